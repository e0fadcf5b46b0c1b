// The monkey's choices: the same seed gives the same actions, and every action is a valid
// screenplay whose texts read back exactly.
#include "GuiDemoRunner.h"
#include "GuiMonkeyMoves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each target carries its name, its rectangle and the point at its centre: button1 at 10, 10 with
// 80 by 24 has 50, 22. The current size equals the start size, so the view is that of a window
// nobody has resized.
GuiMonkeyView gallery() {
    GuiMonkeyView v;
    v.windowTitle = "GuiEngine";
    v.width = v.startWidth = 1900;
    v.height = v.startHeight = 960;
    v.targets = {{"button1", {10, 10, 80, 24}, {50, 22}}, {"search", {100, 10, 200, 24}, {200, 22}}, {"slider", {10, 50, 300, 20}, {160, 60}}};
    v.windows = {"GuiEngine", "Testdialog"};
    return v;
}

bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte alone tells the length: 0xC3 gives 2, 0xE2 gives 3. A stray continuation
        // byte, 0xC0, 0xC1 and 0xF5 upwards give 0, which the next line turns into a failure.
        const size_t n = c < 0x80 ? 1 : (c >= 0xC2 && c < 0xE0) ? 2 : (c >= 0xE0 && c < 0xF0) ? 3 : (c >= 0xF0 && c < 0xF5) ? 4 : 0;
        // Must come before the loop below: a character cut off at the end of the string fails
        // here, so s[i + k] stays within it.
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// A new generator for each call and the same view for each action, so the result depends on the
// seed and the count alone.
std::string play(uint64_t seed, int actions) {
    GuiMonkeyMoves moves(seed);
    const GuiMonkeyView v = gallery();
    std::string all;
    for (int i = 0; i < actions; ++i) all += moves.next(v);
    return all;
}

}  // namespace

TEST(Monkey, TheSameSeedPlaysTheSameActionsAndAnotherSeedOthers) {
    EXPECT_EQ(play(7, 300), play(7, 300));
    EXPECT_NE(play(7, 300), play(8, 300));
}

TEST(Monkey, EveryActionIsAValidScreenplay) {
    for (uint64_t seed : {1ull, 2ull, 3ull, 0xFFFFFFFFFFFFFFFFull}) {
        const std::string text = play(seed, 2000);
        GuiDemoRunner runner(nullptr);
        EXPECT_TRUE(runner.loadFromString(text)) << "seed " << seed << ": " << runner.error();
        // A lower bound, as one action may write more than one step.
        EXPECT_GE(runner.steps().size(), 2000u);
    }
}

TEST(Monkey, RandomTextStaysWithinItsBytesAndReadsBackThroughTheTokenizer) {
    GuiMonkeyMoves moves(42);
    // Gathered over all rounds, since a single text need not hold either kind.
    bool sawMultiByte = false, sawInvalid = false;
    for (int i = 0; i < 2000; ++i) {
        const std::string t = moves.randomText(31);
        ASSERT_FALSE(t.empty());
        ASSERT_LE(t.size(), 31u);
        for (unsigned char c : t) {
            ASSERT_NE(c, '"');
            ASSERT_NE(c, '\n');
            ASSERT_NE(c, '\r');
            ASSERT_NE(c, 0);
            if (c >= 0xC2 && c <= 0xF4) sawMultiByte = true;
        }
        // Broken UTF-8 has to occur as well, and it must survive quoting and tokenizing byte for
        // byte like the rest.
        if (!validUtf8(t)) sawInvalid = true;
        std::vector<std::string> tokens;
        ASSERT_TRUE(GuiDemoRunner::tokenize("type " + GuiMonkeyMoves::quote(t), tokens));
        ASSERT_EQ(tokens.size(), 2u);
        EXPECT_EQ(tokens[1], t);
    }
    EXPECT_TRUE(sawMultiByte);
    EXPECT_TRUE(sawInvalid);
}

TEST(Monkey, ANameWithAQuoteIsQuotedSoThatItReadsBack) {
    std::vector<std::string> tokens;
    ASSERT_TRUE(GuiDemoRunner::tokenize("move_to " + GuiMonkeyMoves::quote("search \"x\""), tokens));
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1], "search \"x\"");
}
