// Labels with "&" markers: the display text, the underlined byte range, and which key presses
// a marked character answers.
#include "GuiMnemonic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ParseCase {
    const char* in;
    const char* out;
    int start;
    int len;
};

TEST(MnemonicTest, ParsesLabels) {
    const ParseCase cases[] = {
        {"&Neu", "Neu", 0, 1},
        {"Ö&ffnen...", "Öffnen...", 2, 1},           // the Ö takes two bytes
        {"&&Word", "&Word", -1, 0},                   // a literal ampersand, no underline
        {"a&b&c", "abc", 2, 1},                       // the last mark wins
        {"abc&", "abc", -1, 0},                       // a trailing mark marks nothing
        {"&", "", -1, 0},
        {"", "", -1, 0},
        {"&Über", "Über", 0, 2},
        {"x&€", "x€", 1, 3},
        {"&\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!", 0, 4},
        {"x&&&y", "x&y", 2, 1},
        {"&&&", "&", -1, 0},
        {"ab&\xC3", "ab\xC3", 2, 1},                  // a character cut off at the end is not read past
        {"&\xE2\x82", "\xE2\x82", 0, 2},
    };
    for (const ParseCase& c : cases) {
        std::string out = "stale";
        int start = 99, len = 99;
        parse_mnemonic(c.in, out, start, len);
        EXPECT_EQ(out, c.out) << c.in;
        EXPECT_EQ(start, c.start) << c.in;
        EXPECT_EQ(len, c.len) << c.in;
    }
}

TEST(MnemonicTest, DecodesTheMarkedCodePoint) {
    EXPECT_EQ(GuiMnemonicCodePoint("Ö&ffnen..."), Uint32('f'));
    EXPECT_EQ(GuiMnemonicCodePoint("&Über"), 0xDCu);
    EXPECT_EQ(GuiMnemonicCodePoint("x&€"), 0x20ACu);
    EXPECT_EQ(GuiMnemonicCodePoint("Beenden"), 0u);
    EXPECT_EQ(GuiMnemonicCodePoint("&\xE9t\xE9"), 0u);  // Latin-1 bytes, not UTF-8: marks nothing usable
    EXPECT_EQ(GuiMnemonicCodePoint("ab&\xC3"), 0u);
}

struct KeyCase {
    const char* label;
    SDL_Keycode key;
    Uint16 mod;
    bool matches;
};

TEST(MnemonicTest, MatchesKeysWithoutCtrlAltOrGui) {
    const KeyCase cases[] = {
        {"Ö&ffnen...", SDLK_f, KMOD_NONE, true},
        {"Ö&ffnen...", SDLK_f, KMOD_LSHIFT, true},
        {"Ö&ffnen...", SDLK_f, KMOD_RSHIFT | KMOD_CAPS | KMOD_NUM, true},
        {"Ö&ffnen...", SDLK_f, KMOD_LCTRL, false},
        {"Ö&ffnen...", SDLK_f, KMOD_RCTRL, false},
        {"Ö&ffnen...", SDLK_f, KMOD_LALT, false},
        {"Ö&ffnen...", SDLK_f, KMOD_RALT, false},
        {"Ö&ffnen...", SDLK_f, KMOD_LGUI, false},
        {"Ö&ffnen...", SDLK_f, KMOD_RGUI | KMOD_SHIFT, false},
        {"Ö&ffnen...", SDLK_g, KMOD_NONE, false},
        {"&Neu", SDLK_n, KMOD_NONE, true},            // upper-case mark, lower-case key code
        {"Didel &2", SDLK_2, KMOD_NONE, true},
        {"&Über", 0xFC, KMOD_NONE, true},             // the ü key
        {"&über", 0xFC, KMOD_SHIFT, true},
        {"&Über", SDLK_u, KMOD_NONE, false},
        {"&\xE9t\xE9", 0xE9, KMOD_NONE, false},
        {"Beenden", SDLK_b, KMOD_NONE, false},
        {"&", SDLK_AMPERSAND, KMOD_NONE, false},
        {"&&x", SDLK_AMPERSAND, KMOD_NONE, false},
        {"&A", SDLK_F1, KMOD_NONE, false},            // scancode-made key codes are no letters
        {"&\xC3\x97", 0xF7, KMOD_NONE, false},        // × and ÷ are no case pair
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(GuiMnemonicMatches(GuiMnemonicCodePoint(c.label), c.key, c.mod), c.matches)
            << c.label << " key " << c.key << " mod " << c.mod;
    }
}

}  // namespace
