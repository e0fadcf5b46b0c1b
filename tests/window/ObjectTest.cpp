// The widget base on its own: the value-text number and flag formats, name lookup, the hit test
// at the rectangle's edges and destruction requests of a widget that belongs to no window.
#include "GuiObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <stdexcept>
#include <string>

namespace {

const SDL_Color GREY{200, 200, 200, 255};

TEST(ObjectValueText, FormatsWithFifteenSignificantDigitsAndNoTrailingZeros) {
    struct Case {
        double v;
        const char* text;
    };
    // The fifteen-digit 123456789012345 prints in full. One digit more is rounded and switches to
    // an exponent: 1234567890123456 gives 1.23456789012346e+15.
    const Case cases[] = {
        {0.5, "0.5"},
        {100, "100"},
        {1.0 / 3.0, "0.333333333333333"},
        {1e-7, "1e-07"},
        {-2.25, "-2.25"},
        {0, "0"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346e+15"},
        {2.0 / 3.0, "0.666666666666667"},
    };
    for (const Case& c : cases) EXPECT_EQ(GuiObject::formatValue(c.v), c.text) << c.v;
}

// A global locale with a decimal comma and digit grouping, as a German program might install.
struct CommaNumpunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte value 3, not the character '3', asks for groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

TEST(ObjectValueText, FormatAndParseIgnoreTheGlobalLocale) {
    // The locale takes over the facet and deletes it with its last copy. global() returns the
    // locale that was in force, which is put back below.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    const std::string half = GuiObject::formatValue(0.5);
    // Output that followed this locale would be "1.234.567", and "0,5" for the half.
    const std::string big = GuiObject::formatValue(1234567);
    double v = 0;
    const bool parsed = GuiObject::parseValue("2.5", v);
    // Put back before the expectations, so a failure is printed, and later tests run, under the
    // old locale.
    std::locale::global(saved);
    EXPECT_EQ(half, "0.5");
    EXPECT_EQ(big, "1234567");
    EXPECT_TRUE(parsed);
    EXPECT_EQ(v, 2.5);
}

TEST(ObjectValueText, ParsesOneNumberWithNothingAfterIt) {
    struct Case {
        const char* text;
        bool ok;
        double v;
    };
    // Blanks before the number are skipped, but a character left over after it fails the whole
    // text: "1,5" stops at the comma, "5 " at the blank. "0x10" is refused although strtod would
    // read it as 16.
    const Case cases[] = {
        {"5", true, 5},
        {" 5", true, 5},
        {"\t-0.25", true, -0.25},
        {"1e3", true, 1000},
        {"+7", true, 7},
        {"5 ", false, 0},
        {"5x", false, 0},
        {"1,5", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"abc", false, 0},
        {"-", false, 0},
        {"1e", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects -99, so an output left alone can be told from one set to 0 on failure.
        double out = -99.0;
        EXPECT_EQ(GuiObject::parseValue(std::string(c.text), out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.v : -99.0) << '"' << c.text << "\": output written only on success";
    }
}

TEST(ObjectValueText, FormattedNumbersParseBack) {
    for (double v : {0.5, 100.0, 1.0 / 3.0, 1e-7, -12345.678, 1e300}) {
        double back = 0;
        ASSERT_TRUE(GuiObject::parseValue(GuiObject::formatValue(v), back)) << v;
        // Fifteen digits do not restore every double exactly. One third comes back as
        // 0.333333333333333, off by about 1e-15 of its value, so the tolerance is relative and
        // also holds for 1e300.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
    }
}

TEST(ObjectValueText, FlagsAreExactlyOneZeroTrueFalse) {
    struct Case {
        const char* text;
        bool ok;
        bool v;
    };
    const Case cases[] = {
        {"1", true, true},   {"true", true, true},  {"0", true, false},  {"false", true, false},
        {"True", false, {}}, {"FALSE", false, {}}, {" 1", false, {}},   {"1 ", false, {}},
        {"", false, {}},     {"yes", false, {}},    {"2", false, {}},
    };
    for (const Case& c : cases) {
        // Both starting values are tried, because with one alone a wrongly written flag could
        // equal the value that was there before.
        for (bool initial : {false, true}) {
            bool out = initial;
            EXPECT_EQ(GuiObject::parseValue(std::string(c.text), out), c.ok) << '"' << c.text << '"';
            EXPECT_EQ(out, c.ok ? c.v : initial) << '"' << c.text << "\": output written only on success";
        }
    }
}

TEST(ObjectLookup, EmptyNameNeverMatches) {
    GuiObject unnamed(nullptr, 1, 0, 0, 10, 10, GREY);
    // The empty name must not work as a search for widgets without a name.
    EXPECT_EQ(unnamed.findByName(""), nullptr) << "an unnamed widget is not found by the empty name";
    EXPECT_EQ(unnamed.findByName("x"), nullptr);

    GuiObject named(nullptr, 2, 0, 0, 10, 10, GREY);
    named.setName("ok");
    EXPECT_EQ(named.findByName("ok"), &named);
    EXPECT_EQ(named.findByName("OK"), nullptr);
    EXPECT_EQ(named.findByName(""), nullptr);
}

TEST(ObjectLookup, HitTestIncludesLeftTopEdgesExcludesRightBottom) {
    // The widget covers x from 10 to 39 and y from 20 to 59.
    GuiObject o(nullptr, 1, 10, 20, 30, 40, GREY);
    struct Case {
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        {10, 20, true},  {39, 59, true},  {25, 40, true},   // corners inside, centre
        {40, 30, false}, {20, 60, false}, {40, 60, false},  // x = mX + mWidth, y = mY + mHeight
        {9, 30, false},  {20, 19, false},
    };
    for (const Case& c : cases) EXPECT_EQ(o.objectAt(c.x, c.y), c.hit ? &o : nullptr) << c.x << "," << c.y;

    GuiObject empty(nullptr, 2, 5, 5, 0, 0, GREY);
    EXPECT_EQ(empty.objectAt(5, 5), nullptr) << "a zero-sized widget covers no point";
}

TEST(ObjectLifetime, RequestDestroyWithoutWindowLeavesTheWidgetAlive) {
    auto* o = new GuiObject(nullptr, 1, 0, 0, 10, 10, GREY);
    // With no window there is no queue to take the request, so even two requests leave the test as
    // owner, and it deletes the widget itself.
    o->requestDestroy();
    o->requestDestroy();
    EXPECT_EQ(o->mId, 1);                    // still usable; ASan reports a use after free otherwise
    // Cleared first, so that the flag found below can only come from invalidate().
    o->mCacheDirty = false;
    o->invalidate();
    EXPECT_TRUE(o->mCacheDirty);
    delete o;
}

}  // namespace
