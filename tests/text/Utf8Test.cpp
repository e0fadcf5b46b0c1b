// How the text control counts UTF-8: well-formed sequences are one code point, every other
// byte is one U+FFFD of its own, and no walk ever stops inside the text or runs past it.
#include "GuiUtf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct Decode {
    const char* what;
    std::string bytes;
    std::vector<unsigned long> codepoints;   // one per step
    std::vector<size_t> sizes;               // bytes of each step
};

const std::vector<Decode> DECODES = {
    {"ASCII", "Ab", {'A', 'b'}, {1, 1}},
    {"NUL is a character", std::string("a\0b", 3), {'a', 0, 'b'}, {1, 1, 1}},
    {"two, three and four bytes", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE4, 0x20AC, 0x1F600}, {2, 3, 4}},
    {"stray continuation byte", "\x80x", {0xFFFD, 'x'}, {1, 1}},
    {"lead byte at the end", "a\xC3", {'a', 0xFFFD}, {1, 1}},
    {"lead byte before ASCII", "\xC3x", {0xFFFD, 'x'}, {1, 1}},
    {"truncated three-byte sequence", "\xE2\x82", {0xFFFD, 0xFFFD}, {1, 1}},
    {"broken four-byte sequence", "\xF0\x9F\x98x", {0xFFFD, 0xFFFD, 0xFFFD, 'x'}, {1, 1, 1, 1}},
    {"lead bytes F8 to FF", "\xF8\xFF\xFE", {0xFFFD, 0xFFFD, 0xFFFD}, {1, 1, 1}},
    {"overlong forms are not checked", "\xC0\x80", {0}, {2}},
    {"surrogates are not checked", "\xED\xA0\x80", {0xD800}, {3}},
    {"line feed ends a broken sequence", "\xE2\n\xAC", {0xFFFD, '\n', 0xFFFD}, {1, 1, 1}},
};
}  // namespace

TEST(Utf8, DecodesEachSequenceOrOneBadByte) {
    for (const Decode& d : DECODES) {
        std::vector<unsigned long> cps;
        std::vector<size_t> sizes;
        for (size_t i = 0; i < d.bytes.size();) {
            unsigned long cp = 0;
            size_t n = read_utf8_char(d.bytes.data() + i, d.bytes.size() - i, &cp);
            ASSERT_GT(n, 0u) << d.what;
            cps.push_back(cp);
            sizes.push_back(n);
            i += n;
        }
        EXPECT_EQ(cps, d.codepoints) << d.what;
        EXPECT_EQ(sizes, d.sizes) << d.what;
        EXPECT_EQ(countCodepoints(d.bytes), int(d.codepoints.size())) << d.what;
    }
}

TEST(Utf8, NothingLeftIsReplacementOfZeroBytes) {
    unsigned long cp = 0;
    EXPECT_EQ(read_utf8_char("", 0, &cp), 0u);
    EXPECT_EQ(cp, 0xFFFDul);
    // A sequence is never read past the bytes given, even when the buffer goes on.
    EXPECT_EQ(read_utf8_char("\xE2\x82\xAC", 2, &cp), 1u);
    EXPECT_EQ(cp, 0xFFFDul);
}

TEST(Utf8, IndexToByteOffsetStopsAtTheEnd) {
    const std::string s = "a\xC3\xA4\xE2\x82\xAC\xC3";  // a, ä, €, a broken lead byte
    const std::vector<std::pair<int, size_t>> cases = {{0, 0}, {1, 1}, {2, 3}, {3, 6}, {4, 7}, {5, 7}, {100, 7}};
    for (const auto& c : cases) EXPECT_EQ(utf8_char_index_to_byte_offset(s, c.first), c.second) << c.first;
}

TEST(Utf8, EncodesWhatItDecodes) {
    for (unsigned long cp : {0x41ul, 0xE4ul, 0x7FFul, 0x800ul, 0x20ACul, 0xFFFFul, 0x10000ul, 0x1F600ul, 0x10FFFFul}) {
        const std::string s = utf8_encode(cp);
        unsigned long back = 0;
        EXPECT_EQ(read_utf8_char(s.data(), s.size(), &back), s.size()) << cp;
        EXPECT_EQ(back, cp);
    }
    EXPECT_EQ(utf8_encode(0x110000), "\xEF\xBF\xBD");
}

TEST(Utf8, MakingTextWellFormedReplacesEachByteThatStartsNoCharacter) {
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        const char* what;
        std::string in, out;
        bool sameCount;                      // the old count already took each bad byte alone
    } cases[] = {
        {"empty", "", "", true},
        {"well-formed stays", "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", true},
        {"stray continuation", "\x80x", r + "x", true},
        {"truncated at the end", "a\xE2\x82", "a" + r + r, true},
        {"overlong two bytes", "\xC0\x80", r + r, false},
        {"overlong three bytes", "\xE0\x80\xAF", r + r + r, false},
        {"surrogate", "\xED\xA0\x80", r + r + r, false},
        {"just below the surrogates", "\xED\x9F\xBF", "\xED\x9F\xBF", true},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r, false},
        {"lead bytes F5 to FF", "\xF5\xFF", r + r, true},
        {"NUL is a character", std::string("a\0b", 3), std::string("a\0b", 3), true},
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        EXPECT_EQ(utf8_make_well_formed(s), c.in != c.out) << c.what;
        EXPECT_EQ(s, c.out) << c.what;
        EXPECT_TRUE(utf8_is_well_formed(s)) << c.what;
        // Each replaced byte stays one character, as the control counted it before.
        if (c.sameCount) {
            EXPECT_EQ(countCodepoints(s), countCodepoints(c.in)) << c.what;
        }
    }
}
