// The range and value rules the gauge, the slider and the spin box share, and their value texts.
#include "GuiGauge.h"
#include "GuiSlider.h"
#include "GuiSpinBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Grey is passed for all three colour arguments, because the tests below check values, flags and
// texts and never look at pixels.
const SDL_Color kGrey{200, 200, 200, 255};
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each control starts with the range 0..100 and the value 0.
std::unique_ptr<GuiGauge> make(GuiGauge*) {
    // The pointer parameter only selects the overload and is never read. No range or value is
    // passed here, so the gauge's own defaults must supply 0..100 and 0, while the slider and the
    // spin box get theirs as arguments.
    return std::make_unique<GuiGauge>(nullptr, 1, 0, 0, 100, 20, kGrey, kGrey, kGrey, nullptr,
                                      GUI_GAUGE_HORIZONTAL);
}
std::unique_ptr<GuiSlider> make(GuiSlider*) {
    return std::make_unique<GuiSlider>(nullptr, 1, 0, 0, 100, 20, kGrey, kGrey, kGrey, 0.0, 100.0, 0.0,
                                       GUI_SLIDER_HORIZONTAL);
}
std::unique_ptr<GuiSpinBox> make(GuiSpinBox*) {
    return std::make_unique<GuiSpinBox>(nullptr, 1, 0, 0, 90, 24, kGrey, kGrey, kGrey, nullptr, 0.0, 100.0, 0.0,
                                        1.0);
}

// Fixture for one control type. The typed null pointer picks the matching make() overload, so
// adding a control means adding an overload above and a type to Controls. Each test gets a fresh
// control.
template <class T>
class ValueControl : public ::testing::Test {
protected:
    std::unique_ptr<T> w = make(static_cast<T*>(nullptr));
};

using Controls = ::testing::Types<GuiGauge, GuiSlider, GuiSpinBox>;
TYPED_TEST_SUITE(ValueControl, Controls);

}  // namespace

TYPED_TEST(ValueControl, SetRangeAcceptsOnlyFiniteBoundsAndClamps) {
    struct Case {
        const char* what;
        double lo, hi, valueBefore;
        double wantLo, wantHi, wantValue;
    };
    // A range with max <= min keeps its minimum and becomes one wide: 10..2 turns into 10..11, and
    // the value 50 is then clamped to 11. In the last row both bounds are finite, but 1e308 -
    // (-1e308) = 2e308 is beyond the largest double and becomes infinite, so the call must change
    // nothing.
    const std::vector<Case> cases = {
        {"empty range widens by one", 5, 5, 0, 5, 6, 5},
        {"reversed bounds widen from the minimum", 10, 2, 50, 10, 11, 11},
        {"value above the new range", 20, 30, 50, 20, 30, 30},
        {"value below the new range", 20, 30, 0, 20, 30, 20},
        {"negative range", -10, -5, 0, -10, -5, -5},
        {"infinite maximum is ignored", 0, kInf, 50, 0, 100, 50},
        {"infinite minimum is ignored", -kInf, 5, 50, 0, 100, 50},
        {"NaN minimum is ignored", kNaN, 5, 50, 0, 100, 50},
        {"NaN maximum is ignored", 0, kNaN, 50, 0, 100, 50},
        {"a difference that overflows is ignored", -1e308, 1e308, 50, 0, 100, 50},
    };
    for (const Case& c : cases) {
        // A new control per case, since the rows for ignored ranges expect the initial 0..100 to
        // be still in place.
        auto w = make(static_cast<TypeParam*>(nullptr));
        // The value goes in while the range is still 0..100, so any later change to it is the work
        // of setRange.
        w->setValue(c.valueBefore);
        w->setRange(c.lo, c.hi);
        EXPECT_EQ(w->getMinValue(), c.wantLo) << c.what;
        EXPECT_EQ(w->getMaxValue(), c.wantHi) << c.what;
        EXPECT_EQ(w->getValue(), c.wantValue) << c.what;
    }
}

TYPED_TEST(ValueControl, SetValueClampsIgnoresNaNAndInvalidates) {
    // The fixture base depends on the type parameter, so its member is found only through this->.
    auto& w = this->w;
    w->setValue(42.5);
    EXPECT_EQ(w->getValue(), 42.5);
    // NaN cannot be clamped because it compares false with both bounds, so the previous 42.5 has
    // to stay. The infinities below do have an order and end at the nearer bound.
    w->setValue(kNaN);
    EXPECT_EQ(w->getValue(), 42.5);
    w->setValue(1e9);
    EXPECT_EQ(w->getValue(), 100);
    w->setValue(-kInf);
    EXPECT_EQ(w->getValue(), 0);
    w->setValue(kInf);
    EXPECT_EQ(w->getValue(), 100);

    // The flag is cleared by hand before each call, so finding it set again proves that this very
    // call set it.
    w->mCacheDirty = false;
    w->setValue(10);
    EXPECT_TRUE(w->mCacheDirty) << "a changed value must redraw the cached picture";
    w->mCacheDirty = false;
    // The value 10 also lies inside 0..50 and does not move, so the range change alone has to mark
    // the cache dirty.
    w->setRange(0, 50);
    EXPECT_TRUE(w->mCacheDirty);
    EXPECT_TRUE(w->wantsRenderCache());
}

TYPED_TEST(ValueControl, ValueTextsRoundTrip) {
    auto& w = this->w;
    struct Out {
        double value;
        const char* text;
    };
    // The expected texts are what printf's %.15g gives: 100.0 / 3 stops after 15 significant
    // digits, and 1e-7 switches to exponent form. All values lie inside 0..100, so clamping does
    // not alter them.
    for (const Out& o : std::vector<Out>{{50, "50"}, {0.5, "0.5"}, {33.5, "33.5"}, {100.0 / 3, "33.3333333333333"},
                                         {1e-7, "1e-07"}, {0, "0"}}) {
        w->setValue(o.value);
        std::string out;
        EXPECT_TRUE(w->getValueText(out));
        EXPECT_EQ(out, o.text);
    }

    struct In {
        const char* text;
        bool ok;
        double value;                        // the value afterwards (it starts at 7)
    };
    // Leading blanks are accepted, but anything after the number, even one blank, rejects the
    // whole text. A number outside the range still counts as accepted and is clamped: "-3" stores
    // 0 and "250" stores 100.
    const std::vector<In> inputs = {
        {"12", true, 12},   {"  12", true, 12}, {"1e1", true, 10},  {"-3", true, 0},   {"250", true, 100},
        {"12abc", false, 7}, {"12 ", false, 7}, {"", false, 7},     {"abc", false, 7}, {"1,5", false, 7},
    };
    for (const In& in : inputs) {
        // No accepted row ends at 7, so a 7 afterwards means that the text left the value alone.
        w->setValue(7);
        EXPECT_EQ(w->setValueText(in.text), in.ok) << "'" << in.text << "'";
        EXPECT_EQ(w->getValue(), in.value) << "'" << in.text << "'";
    }
}

TEST(ValueControlConstruction, SliderAndSpinBoxRepairTheirRanges) {
    struct Case {
        double lo, hi, value;
        double wantLo, wantHi, wantValue;
    };
    // The constructors repair a range as setRange does: 10..0 becomes 10..11, and the value 3
    // rises to 10. A NaN value has no earlier value to fall back on here, so it becomes the
    // minimum.
    const std::vector<Case> cases = {
        {5, 5, 5, 5, 6, 5},   {10, 0, 3, 10, 11, 10}, {0, 10, 20, 0, 10, 10},
        {0, 10, -1, 0, 10, 0}, {0, 10, kNaN, 0, 10, 0},
    };
    for (const Case& c : cases) {
        GuiSlider s(nullptr, 1, 0, 0, 100, 20, kGrey, kGrey, kGrey, c.lo, c.hi, c.value, GUI_SLIDER_HORIZONTAL);
        EXPECT_EQ(s.getMinValue(), c.wantLo);
        EXPECT_EQ(s.getMaxValue(), c.wantHi);
        EXPECT_EQ(s.getValue(), c.wantValue);
        GuiSpinBox b(nullptr, 1, 0, 0, 90, 24, kGrey, kGrey, kGrey, nullptr, c.lo, c.hi, c.value, 1);
        EXPECT_EQ(b.getMinValue(), c.wantLo);
        EXPECT_EQ(b.getMaxValue(), c.wantHi);
        EXPECT_EQ(b.getValue(), c.wantValue);
    }
}
