// Label widths from the measuring tables against TTF_SizeUTF8 on the same font: equal for every
// text the tables answer, at every size the toolkit opens, and the shaped width wherever they
// cannot answer (other codepoints, invalid UTF-8, changed or unknown fonts).
#include "GuiEngine.h"
#include "GuiHtmlBox.h"
#include "GuiTextMeasure.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Measures the same text by two routes and requires equal widths: GuiMeasureTextWidthFast, which
// reports whether the tables could answer, and TTF_SizeUTF8, wrapped here with -1 for an error.
// GuiMeasureTextWidth must match the shaped width in both situations. The helpers build large text
// sets for fonts the tables describe, and the tests then move outside that range through the text,
// the font's settings or the font file's bytes. Tests on TextMeasureTest share one engine for the
// suite, while the tests that load font bytes themselves each create their own.
int shapedWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return -1;
    return w;
}

// Encodes one or two bytes, which is enough up to U+07FF; the callers stay at or below U+00FF. For
// U+00F6 the first byte is 0xC0 | 3 = 0xC3 and the second 0x80 | 0x36 = 0xB6.
std::string utf8(unsigned cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

// Printable ASCII, then Latin-1 from U+00A0 without the soft hyphen.
std::vector<std::string> provenCharacters() {
    std::vector<std::string> out;
    // The two loops give 95 characters each, 190 in all. The pair test squares this number, so a
    // wider range here quickly costs run time.
    for (unsigned c = 0x20; c <= 0x7E; ++c) out.push_back(utf8(c));
    for (unsigned c = 0xA0; c <= 0xFF; ++c)
        if (c != 0xAD) out.push_back(utf8(c));
    return out;
}

// Sizes the toolkit opens: the default font, the HTML box's sizes and a spread of the screenplay
// title's sizes (16 and up, from the window size).
std::vector<int> toolkitSizes() {
    // A size that occurs in more than one group is simply checked again.
    std::vector<int> sizes{14};
    for (int s : GuiHtmlBox::kFontSizes) sizes.push_back(s);
    for (int s : {16, 24, 36, 48, 72, 98}) sizes.push_back(s);
    return sizes;
}

// Texts of the kind lists and combo boxes hold.
std::vector<std::string> labelTexts() {
    // Leading, trailing and repeated spaces are included because blanks count towards the width.
    // Literals are split after a hex escape when the next letter is itself a hex digit: without
    // the split, "\x9F" followed by "e" would be read as one longer escape.
    std::vector<std::string> t{" ", "  ", "     ", " a", "a ", "   x   ", "Eintrag LAST ", "\xC2\xA0",
                               "a\xC2\xA0", "Gr\xC3\xB6\xC3\x9F" "e", "\xC3\x9C" "bergr\xC3\xB6\xC3\x9F" "e",
                               "Stra\xC3\x9F" "e", "Fu\xC3\x9Fg\xC3\xA4ngerbr\xC3\xBC" "cke", "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F",
                               "Schlie\xC3\x9F" "en", "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln", "[Ordner]", "[..]",
                               "bericht_2024-03.pdf", "IMG_0001.JPG", "~/.config/corvane/settings.ini",
                               "C:\\Programme\\Datei (1).txt", "AVAVAV", "Tj Ty Yo LT", "WAVE ffi ''\"\"",
                               "jjj", "f/j", "-Q"};
    for (int i = 0; i <= 10000; ++i) t.push_back("Eintrag " + std::to_string(i));
    // Pseudo-random runs over the whole set: kerned neighbours in every combination.
    const std::vector<std::string> chars = provenCharacters();
    // The fixed seed yields the same texts on every run, so a reported mismatch can be reproduced.
    uint32_t r = 12345;
    // The multiplication wraps modulo 2^32, which is well defined for unsigned values. Only the
    // upper 16 bits are returned because the low bits of such a generator repeat after short
    // periods.
    auto next = [&r] { return (r = r * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 2000; ++i) {
        std::string s;
        // Picks 3 to 42 characters, since next() % 40 is 0 to 39. Whole encoded characters are
        // appended, so the result stays valid UTF-8 although its byte length varies.
        for (int n = 3 + int(next() % 40); n > 0; --n) s += chars[next() % chars.size()];
        t.push_back(s);
    }
    // Grows to at least 8000 bytes. The current length modulo 97 selects the text appended next,
    // which varies the content without further random numbers; t already holds far more than 97
    // entries here.
    std::string longText;
    while (longText.size() < 8000) longText += "Die Gr\xC3\xB6\xC3\x9F" "e der Liste \xC3\xA4ndert sich: " + t[longText.size() % 97];
    t.push_back(longText);
    return t;
}

// The engine is created once before the first test of the suite and deleted after the last,
// because opening it for every test would add nothing to the comparison. Tests that change a font
// must therefore open their own and leave GuiDefaultFont as it is.
class TextMeasureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine = new TestEngine(); }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }

    // Every text must take the tables' path and give TTF_SizeUTF8's width.
    static void expectFastAndEqual(TTF_Font* font, const std::vector<std::string>& texts, int size) {
        int mismatches = 0;
        for (const std::string& s : texts) {
            // If the tables do not answer and leave this untouched, the failure message shows -1.
            int fast = -1;
            const bool answered = GuiMeasureTextWidthFast(font, s, fast);
            const int shaped = shapedWidth(font, s);
            if (!answered || fast != shaped) {
                ADD_FAILURE() << "size " << size << " \"" << s << "\": answered " << answered << ", " << fast
                              << " instead of " << shaped;
                // Stops after ten mismatches, as one wrong table entry could otherwise report
                // thousands of texts.
                if (++mismatches == 10) return;
            }
            // The general function has to agree as well, whichever route it takes inside.
            EXPECT_EQ(GuiMeasureTextWidth(font, s), shaped);
        }
    }

    static TestEngine* engine;
};

TestEngine* TextMeasureTest::engine = nullptr;

TEST_F(TextMeasureTest, TablesGiveTheShapedWidthAtEveryToolkitSize) {
    const std::vector<std::string> chars = provenCharacters();
    std::vector<std::string> pairs;
    // All 190 * 190 = 36100 ordered pairs. Both orders are needed because kerning for "AV" and
    // "VA" is looked up separately.
    for (const std::string& a : chars)
        for (const std::string& b : chars) pairs.push_back(a + b);
    const std::vector<std::string> labels = labelTexts();
    for (int size : toolkitSizes()) {
        TTF_Font* font = GuiOpenFontAtSize(size);
        ASSERT_NE(font, nullptr) << size;
        expectFastAndEqual(font, chars, size);
        expectFastAndEqual(font, pairs, size);
        expectFastAndEqual(font, labels, size);
        TTF_CloseFont(font);
    }
    // The engine's own font is registered too.
    expectFastAndEqual(GuiDefaultFont, {"Eintrag 0", "Eintrag LAST", " "}, 14);
}

TEST_F(TextMeasureTest, TextsOutsideTheTablesGetTheShapedWidth) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text contains at least one byte sequence the tables must refuse, often among ordinary
    // letters, so one such place has to reject the whole text. Some are valid UTF-8 just outside
    // the range: C4 80 is U+0100, one past U+00FF, and C2 85 is U+0085, between the two covered
    // blocks. Others are malformed: C0 AF would decode to a slash but is overlong.
    const std::vector<Case> cases{
        {"lone continuation byte", "a\x80" "b"},
        {"lead byte at the end", "Gr\xC3"},
        {"lead byte before ASCII", "\xC3" "a"},
        {"overlong slash", "\xC0\xAF"},
        {"invalid byte", "a\xFF" "b"},
        {"surrogate", "\xED\xA0\x80"},
        {"truncated three-byte form", "x\xE6\x97"},
        {"CJK", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
        {"Latin Extended-A", "\xC4\x80" "bc"},
        {"combining acute", "e\xCC\x81"},
        {"emoji", "Gut \xF0\x9F\x98\x80"},
        {"soft hyphen", "Trenn\xC2\xAD" "ung"},
        {"C1 control", "a\xC2\x85" "b"},
        {"tab", "a\tb"},
        {"new line", "a\nb"},
        {"delete", "Eintrag\x7F"},
    };
    for (int size : {14, 28}) {
        TTF_Font* font = GuiOpenFontAtSize(size);
        ASSERT_NE(font, nullptr);
        for (const Case& c : cases) {
            // An arbitrary marker no width can equal. It must still be there after the call, which
            // shows that a refusal leaves the output argument alone.
            int fast = -7;
            EXPECT_FALSE(GuiMeasureTextWidthFast(font, c.text, fast)) << c.what;
            EXPECT_EQ(fast, -7) << c.what;
            EXPECT_EQ(GuiMeasureTextWidth(font, c.text), shapedWidth(font, c.text)) << c.what << " at " << size;
        }
        TTF_CloseFont(font);
    }

    // Like TTF_SizeUTF8, measuring stops at a NUL; an empty text is 0 wide.
    const std::string withNul("Ab\0Zzzz", 7);
    int w = -1;
    // withNul really holds 7 bytes because its length is passed explicitly; built from the literal
    // alone it would end at the NUL and test nothing.
    EXPECT_TRUE(GuiMeasureTextWidthFast(GuiDefaultFont, withNul, w));
    EXPECT_EQ(w, shapedWidth(GuiDefaultFont, "Ab"));
    EXPECT_EQ(GuiMeasureTextWidth(GuiDefaultFont, ""), 0);
    // Without a font the width is 0 even though the text is not empty.
    EXPECT_EQ(GuiMeasureTextWidth(nullptr, "Eintrag 0"), 0);
}

TEST_F(TextMeasureTest, FontsTheTablesDoNotDescribeGetTheShapedWidth) {
    const std::vector<std::string> texts{"Eintrag 17", "AVAVA Tj", "Gr\xC3\xB6\xC3\x9F" "e  ", "W"};
    // The expected width comes from the same font in its current state, so it follows a bold or
    // resized font. Only the refusal by the tables and the agreement of the general function are
    // fixed expectations.
    auto expectShapedOnly = [&](TTF_Font* font, const char* what) {
        for (const std::string& s : texts) {
            int fast = 0;
            EXPECT_FALSE(GuiMeasureTextWidthFast(font, s, fast)) << what << ": " << s;
            EXPECT_EQ(GuiMeasureTextWidth(font, s), shapedWidth(font, s)) << what << ": " << s;
        }
    };

    // A font the toolkit did not open, even from the same file and size.
    TTF_Font* own = TTF_OpenFont("data/fonts/Vera.ttf", 14);
    // The path is relative, so the test must run in the directory that contains data/fonts.
    ASSERT_NE(own, nullptr);
    expectShapedOnly(own, "unregistered");
    TTF_CloseFont(own);

    // A registered font changed after it was opened; put back, the tables apply again.
    TTF_Font* font = GuiOpenFontAtSize(18);
    ASSERT_NE(font, nullptr);
    // Plain function pointers suffice because the lambdas below capture nothing.
    struct Change {
        const char* what;
        void (*apply)(TTF_Font*);
        void (*undo)(TTF_Font*);
    };
    // Every undo must restore the state the font had when opened, since all changes share one
    // font. That is why the size goes back to 18, the value given to GuiOpenFontAtSize.
    const Change changes[] = {
        {"bold", [](TTF_Font* f) { TTF_SetFontStyle(f, TTF_STYLE_BOLD); },
         [](TTF_Font* f) { TTF_SetFontStyle(f, TTF_STYLE_NORMAL); }},
        {"italic", [](TTF_Font* f) { TTF_SetFontStyle(f, TTF_STYLE_ITALIC); },
         [](TTF_Font* f) { TTF_SetFontStyle(f, TTF_STYLE_NORMAL); }},
        {"outline", [](TTF_Font* f) { TTF_SetFontOutline(f, 1); }, [](TTF_Font* f) { TTF_SetFontOutline(f, 0); }},
        {"light hinting", [](TTF_Font* f) { TTF_SetFontHinting(f, TTF_HINTING_LIGHT); },
         [](TTF_Font* f) { TTF_SetFontHinting(f, TTF_HINTING_NORMAL); }},
        {"no hinting", [](TTF_Font* f) { TTF_SetFontHinting(f, TTF_HINTING_NONE); },
         [](TTF_Font* f) { TTF_SetFontHinting(f, TTF_HINTING_NORMAL); }},
        {"no kerning", [](TTF_Font* f) { TTF_SetFontKerning(f, 0); }, [](TTF_Font* f) { TTF_SetFontKerning(f, 1); }},
        {"another size", [](TTF_Font* f) { TTF_SetFontSize(f, 30); }, [](TTF_Font* f) { TTF_SetFontSize(f, 18); }},
        {"SDF", [](TTF_Font* f) { TTF_SetFontSDF(f, SDL_TRUE); }, [](TTF_Font* f) { TTF_SetFontSDF(f, SDL_FALSE); }},
    };
    for (const Change& c : changes) {
        c.apply(font);
        expectShapedOnly(font, c.what);
        c.undo(font);
        // Checks that the refusal was not permanent and that the next change starts from a font
        // the tables describe.
        expectFastAndEqual(font, texts, 18);
    }
    TTF_CloseFont(font);
}

TEST(TextMeasure, FontFromMemoryIsMeasuredByTheTables) {
    std::ifstream in("data/fonts/Vera.ttf", std::ios::binary);
    ASSERT_TRUE(in) << "run beside data/fonts/Vera.ttf";
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Set before the engine exists, so that the engine opens its default font from these bytes.
    GuiSetDefaultFontMemory(bytes.data(), bytes.size());
    {
        // The inner block ends the engine while bytes is still alive and before the memory font is
        // withdrawn below.
        TestEngine eng;
        ASSERT_NE(GuiDefaultFont, nullptr);
        for (const char* s : {"Eintrag 42", "\xC3\x84pfel und Birnen ", "Yo! AV"}) {
            int w = -1;
            EXPECT_TRUE(GuiMeasureTextWidthFast(GuiDefaultFont, s, w)) << s;
            EXPECT_EQ(w, shapedWidth(GuiDefaultFont, s)) << s;
        }
    }
    // The setting is global; without this, engines created later would still be pointed at bytes
    // that are gone.
    GuiSetDefaultFontMemory(nullptr, 0);
}

// The font file with one change to its table directory or its kerning table.
struct FontPatch {
    const char* what;
    // Returns false if the table to be changed is missing, so the test stops instead of passing
    // with an unpatched font.
    bool (*apply)(std::vector<unsigned char>& font);
};

// Finds a table's record in the font's directory. The table count is a big-endian 16-bit number at
// byte 4, and records of 16 bytes follow from byte 12, each starting with its tag: the third is at
// 12 + 32 = 44. A result of 0 can mean "not found" because no record starts before 12.
size_t tableEntry(const std::vector<unsigned char>& f, const char* tag) {
    const size_t tables = size_t(f[4] << 8 | f[5]);
    for (size_t i = 0; i < tables; ++i)
        if (std::equal(tag, tag + 4, f.begin() + 12 + 16 * i)) return 12 + 16 * i;
    return 0;
}

// Overwrites only the four tag bytes, so the table keeps its place and content and merely claims
// to be another kind. Both names must have at least four characters.
bool renameTable(std::vector<unsigned char>& f, const char* from, const char* to) {
    const size_t e = tableEntry(f, from);
    if (!e) return false;
    std::copy(to, to + 4, f.begin() + e);
    return true;
}

// Reads the big-endian 32-bit file offset stored 8 bytes into the record: 00 01 02 10 gives 66064.
// It returns 0 if the font has no kerning table, which the patches report as failure.
size_t kernOffset(const std::vector<unsigned char>& f) {
    const size_t e = tableEntry(f, "kern");
    return e ? size_t(f[e + 8]) << 24 | size_t(f[e + 9]) << 16 | size_t(f[e + 10]) << 8 | f[e + 11] : 0;
}

TEST(TextMeasure, FontsWithLayoutTheTablesDoNotFollowGetTheShapedWidth) {
    std::ifstream in("data/fonts/Vera.ttf", std::ios::binary);
    ASSERT_TRUE(in) << "run beside data/fonts/Vera.ttf";
    const std::vector<unsigned char> vera((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const FontPatch patches[] = {
        {"unchanged", [](std::vector<unsigned char>&) { return true; }},
        {"GPOS table", [](std::vector<unsigned char>& f) { return renameTable(f, "PCLT", "GPOS"); }},
        {"GSUB table", [](std::vector<unsigned char>& f) { return renameTable(f, "PCLT", "GSUB"); }},
        {"GDEF table", [](std::vector<unsigned char>& f) { return renameTable(f, "PCLT", "GDEF"); }},
        {"cross-stream kerning",
         [](std::vector<unsigned char>& f) {
             const size_t k = kernOffset(f);
             // The first subtable starts after the 4-byte table header, and its coverage flags end
             // at its byte 5. The value 0x05 combines the horizontal bit with the cross-stream
             // bit.
             if (k) f[k + 4 + 5] = 0x05;
             return k != 0;
         }},
        {"two kerning subtables",
         [](std::vector<unsigned char>& f) {
             const size_t k = kernOffset(f);
             // Low byte of the subtable count. Only the count changes; no second subtable is
             // added.
             if (k) f[k + 3] = 2;
             return k != 0;
         }},
        {"kerning pairs out of order",
         [](std::vector<unsigned char>& f) {
             const size_t k = kernOffset(f);
             // Pairs start after 4 + 6 + 8 = 18 header bytes and take 6 bytes each, so this
             // exchanges the first two. The list is then no longer ascending, which a binary
             // search relies on.
             if (k) std::swap_ranges(f.begin() + k + 18, f.begin() + k + 24, f.begin() + k + 24);
             return k != 0;
         }},
    };
    TestEngine eng;
    const std::vector<std::string> texts{"Eintrag 7", "AVATAR Tj", "Gr\xC3\xB6\xC3\x9F" "e "};
    for (const FontPatch& p : patches) {
        // The unpatched font is the control: it shows that the refusals below come from the
        // patches and not from loading a font this way. It is recognised by position, so it must
        // stay first.
        const bool expectTables = &p == &patches[0];
        // A fresh copy for each patch, so that changes do not add up.
        std::vector<unsigned char> bytes = vera;
        ASSERT_TRUE(p.apply(bytes)) << p.what;
        // SDL reads from this buffer without copying it, so bytes must outlive the font, which is
        // closed before the loop body ends.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        // The 1 hands rw to the font, so closing the font closes the stream too.
        TTF_Font* font = TTF_OpenFontRW(rw, 1, 14);
        ASSERT_NE(font, nullptr) << p.what;
        GuiRegisterFont(ft, font, 14, nullptr, bytes.data(), bytes.size());
        for (const std::string& s : texts) {
            int fast = 0;
            EXPECT_EQ(GuiMeasureTextWidthFast(font, s, fast), expectTables) << p.what << ": " << s;
            EXPECT_EQ(GuiMeasureTextWidth(font, s), shapedWidth(font, s)) << p.what << ": " << s;
        }
        TTF_CloseFont(font);
        // Closed fonts are dropped with the bytes, so that no later table describes other ones.
        GuiForgetFonts();
    }
}

}  // namespace
