// Labels: start truncation of long paths, UTF-8 safety, the shortened-text cache, drawing.
#include "GuiLabel.h"
#include "SharedTestWindow.h"

#include <gtest/gtest.h>
#include <utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Checks which text a GuiLabel shows and what it draws. The truncation tests build labels outside
// the window and call displayText(), with widths measured in the same font, so a label can be made
// exactly as wide as a given string. The drawing tests add labels to the shared window's root,
// render a frame and search the pixels for dark text, then destroy the labels so that the next
// test starts with an empty row. The last test calls render() directly and follows the texture
// through the retired count.
const std::string kEll = "\xE2\x80\xA6";

// The ink searches below scan x from 0 to 399, so the window must stay at least 400 pixels wide.
CORVANE_SHARED_TEST_WINDOW(400, 200);

int textWidth(const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(GuiDefaultFont, s.c_str(), &w, &h);
    return w;
}

// The label has no parent and is not added to the root; the caller holds it by value and it goes
// away with the scope.
GuiLabel makeLabel(const std::string& text, int width, int flags = GUI_LABEL_TRUNCATE_START) {
    return GuiLabel(nullptr, -1, 0, 0, width, 20, SDL_Color{255, 255, 255, 255}, text, GuiDefaultFont, flags);
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap for a tail longer than
    // the text. An empty tail counts as a match.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The bounding box of dark pixels in a rectangle of a read-back picture; w < 0 when there is none.
SDL_Rect inkBox(const std::vector<Uint32>& px, int winW, const SDL_Rect& area) {
    // The start values lie outside any picture, so the first dark pixel sets all four limits. If
    // none is found x1 stays -1, which gives the negative width.
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            SDL_Color c = TestEngine::color(TestEngine::pixel(px, winW, x, y));
            // All three channels must be below 100, so pale, blended glyph edges are left out and
            // the box can be slightly smaller than the measured text. A saturated red background
            // does not count as ink either.
            if (c.r < 100 && c.g < 100 && c.b < 100) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    if (x1 < 0) return SDL_Rect{0, 0, -1, -1};
    // Both ends are included: ink from x 20 to 29 is 10 wide.
    return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void discard(GuiObject* w) {
    GuiWindow* root = gEngine->root(gWin);
    // Queueing alone leaves the widget in place; processing the queue at once destroys it before
    // the next test draws.
    root->enqueueDestroy(w);
    root->processDestroyQueue();
}

}  // namespace

TEST(LabelTruncation, CutsAtTheFirstFittingPositionThenAtTheNextSeparator) {
    const std::string longDir(40, 'a');
    struct Case {
        const char* what;
        std::string text;
        std::string widthOf;                 // the label is exactly as wide as this text
        std::string expected;
    };
    // The cut is first the earliest character from which the ellipsis plus the rest fits, then it
    // moves forward to the next separator, which stays visible. In the second case "bb/c.txt" is
    // the longest tail that fits, so "/c.txt" is shown. A separator already at the cut stays
    // there. If the next one is the final byte, moving would leave a bare "/", so the cut remains
    // at "aaaa/".
    const std::vector<Case> cases = {
        {"whole text fits at exactly its width", "short.txt", "short.txt", "short.txt"},
        {"separator behind the cut", "/data/" + longDir + "bbb/c.txt", kEll + "bb/c.txt", kEll + "/c.txt"},
        {"separator right at the cut", longDir + "/x/y.txt", kEll + "/x/y.txt", kEll + "/x/y.txt"},
        {"backslashes count as separators", "C:\\" + longDir + "\\bb\\report.doc", kEll + "b\\report.doc",
         kEll + "\\report.doc"},
        {"a separator as the last byte is not used", longDir + "/", kEll + "aaaa/", kEll + "aaaa/"},
        {"earlier separators do not pull the cut back", "x/" + longDir + "/", kEll + "aaa/", kEll + "aaa/"},
        {"two-byte characters stay whole", [] {
             std::string s;
             for (int i = 0; i < 20; ++i) s += "\xC3\xA4\xC3\xB6\xC3\xBC";  // äöü
             return s;
         }(),
         kEll + "\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC", kEll + "\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC"},
        {"three-byte characters stay whole", [] {
             std::string s;
             for (int i = 0; i < 30; ++i) s += "\xE2\x82\xAC";  // €
             return s;
         }(),
         kEll + "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", kEll + "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        GuiLabel label = makeLabel(c.text, textWidth(c.widthOf));
        EXPECT_EQ(label.displayText(), c.expected) << c.what;
    }
}

TEST(LabelTruncation, TooNarrowForAnyTailShowsOnlyTheEllipsis) {
    // The ellipsis is the minimum result: it is shown even when it is wider than the label. At
    // exactly its own width there is no room left for a character behind it.
    for (int width : {0, textWidth(kEll) - 1, textWidth(kEll)}) {
        GuiLabel label = makeLabel("/usr/share/doc/readme.txt", width);
        EXPECT_EQ(label.displayText(), kEll) << "width " << width;
    }
}

TEST(LabelTruncation, NeedsTheFlagAndAFont) {
    const std::string text = "/a/very/long/path/that/does/not/fit/anywhere.txt";
    GuiLabel plain = makeLabel(text, 40, 0);
    EXPECT_EQ(plain.displayText(), text);
    // Without a font nothing can be measured, so the text stays whole despite the flag.
    GuiLabel noFont(nullptr, -1, 0, 0, 40, 20, SDL_Color{0, 0, 0, 255}, text, nullptr, GUI_LABEL_TRUNCATE_START);
    EXPECT_EQ(noFont.displayText(), text);
}

// Over every width, the result is valid UTF-8, an ellipsis plus a real tail of the text, and fits.
TEST(LabelTruncation, EveryWidthGivesAFittingTailOnACharacterBoundary) {
    // The literal is broken after \x9C because a hex escape takes in every hex digit that follows,
    // and the "be" of the next word would become part of it.
    const std::string text = "/home/j\xC3\xBCrgen/\xC3\x9C" "bersicht \xE2\x82\xAC/na\xC3\xAF" "ve/"
                             "\xE8\xB3\x87\xE6\x96\x99/\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB.txt";
    ASSERT_TRUE(utf8::is_valid(text.begin(), text.end()));
    const int full = textWidth(text);
    // Widths stop short of the full text, so each label in the loop must truncate, and the checks
    // for the ellipsis hold without exception.
    for (int width = 0; width < full; width += 3) {
        GuiLabel label = makeLabel(text, width);
        const std::string shown = label.displayText();
        SCOPED_TRACE("width " + std::to_string(width) + ": " + shown);
        // A cut inside a character would leave continuation bytes right after the ellipsis, which
        // is not valid UTF-8.
        ASSERT_TRUE(utf8::is_valid(shown.begin(), shown.end()));
        ASSERT_EQ(shown.compare(0, kEll.size(), kEll), 0);
        const std::string tail = shown.substr(kEll.size());
        EXPECT_TRUE(endsWith(text, tail));
        // An ellipsis with no tail may be wider than the label, so the width is checked only when
        // some text follows it.
        if (!tail.empty()) {
            EXPECT_LE(textWidth(shown), width);
        }
    }
}

TEST(LabelTruncation, InvalidUtf8IsShownWithReplacementsAndNeverSplit) {
    const std::vector<std::string> texts = {
        "\xFF\xFE/some/where/on/the/disk/file.txt",
        "/some/where/\xE2\x82/on/the/disk/file.txt",          // a three-byte character cut short
        "\x80\x80\x80/some/where/on/the/disk/file.txt",       // lone continuation bytes
        "/some/where/on/the/disk/file.txt\xC3",               // ends inside a character
    };
    for (const std::string& text : texts) {
        // 30 pixels checks validity alone, 120 must still leave room for the file name, and 2000
        // takes the whole text, which shows that bad bytes are also replaced when nothing is cut.
        for (int width : {30, 120, 2000}) {
            GuiLabel label = makeLabel(text, width);
            const std::string shown = label.displayText();
            SCOPED_TRACE(shown);
            EXPECT_TRUE(utf8::is_valid(shown.begin(), shown.end()));
            if (width == 120) {
                // A search rather than an end comparison, because the last text has a replacement
                // character after the file name.
                EXPECT_NE(shown.find("file.txt"), std::string::npos);
            }
            if (width == 2000) {
                EXPECT_NE(shown.find("/disk/"), std::string::npos);
            }
        }
    }
}

TEST(LabelTruncation, CachesUntilTextOrWidthChanges) {
    GuiLabel label = makeLabel("/usr/local/share/corvane/data/fonts/Vera.ttf", 120);
    const std::string first = label.displayText();
    // The text must really be shortened at 120 pixels, or the comparison of sizes further down
    // would say nothing.
    ASSERT_NE(first, label.mLabel);

    // A planted cache entry is returned as long as it is valid: nothing is measured again.
    label.mDisplayText = "planted";
    EXPECT_EQ(label.displayText(), "planted");
    EXPECT_EQ(label.displayText(), "planted");

    // The width is written straight to the member with no setter to report it, so displayText()
    // itself has to notice that its cached text belongs to another width.
    label.mWidth = 160;
    EXPECT_NE(label.displayText(), "planted");
    const std::string wider = label.displayText();
    // Equal is allowed: both widths can end up at the same separator.
    EXPECT_GE(wider.size(), first.size());

    // Planted again with the width unchanged, so this time the new text alone must discard the
    // entry.
    label.mDisplayText = "planted";
    label.setValueText("/tmp/x");
    EXPECT_EQ(label.displayText(), "/tmp/x");
}

TEST(Label, ValueTextIsTheWholeUntruncatedText) {
    GuiLabel label = makeLabel("/a/long/long/long/long/long/path.txt", 50);
    std::string out;
    EXPECT_TRUE(label.getValueText(out));
    EXPECT_EQ(out, "/a/long/long/long/long/long/path.txt");
    // Cleared by hand so that the check below proves setValueText() set it.
    label.mCacheDirty = false;
    EXPECT_TRUE(label.setValueText("neu"));
    EXPECT_TRUE(label.getValueText(out));
    EXPECT_EQ(out, "neu");
    EXPECT_TRUE(label.mCacheDirty);          // a frame is requested for the change
    EXPECT_STREQ(label.className(), "GuiLabel");
    EXPECT_FALSE(label.wantsRenderCache());
}

TEST(LabelDrawing, AlignsLeftOrCentresAndTruncationKeepsTheTextInside) {
    GuiWindow* root = gEngine->root(gWin);
    const SDL_Rect row{20, 20, 200, 30};
    const std::string hello = "Hello";
    const int tw = textWidth(hello);

    // The four labels sit 40 pixels apart and are 30 high, so one frame serves them all and no ink
    // search reaches into a neighbour's row.
    auto* left = root->addChild(new GuiLabel(nullptr, -1, row.x, row.y, row.w, row.h,
                                             SDL_Color{255, 0, 0, 255}, hello, GuiDefaultFont,
                                             GUI_LABEL_ALIGN_LEFT));
    auto* centred = root->addChild(new GuiLabel(nullptr, -1, row.x, row.y + 40, row.w, row.h,
                                                SDL_Color{255, 0, 0, 255}, hello, GuiDefaultFont, 0));
    const std::string path = "/usr/local/share/corvane/data/fonts/Vera.ttf";
    auto* cut = root->addChild(new GuiLabel(nullptr, -1, row.x, row.y + 80, 120, row.h, SDL_Color{255, 0, 0, 255},
                                            path, GuiDefaultFont, GUI_LABEL_TRUNCATE_START));
    auto* overflow = root->addChild(new GuiLabel(nullptr, -1, row.x, row.y + 120, 120, row.h,
                                                 SDL_Color{255, 0, 0, 255}, path, GuiDefaultFont, 0));
    auto px = gEngine->renderAndRead(gWin);

    SDL_Rect a = inkBox(px, gWin->w, SDL_Rect{0, row.y, 400, row.h});
    ASSERT_GT(a.w, 0);
    // A few pixels are allowed because a glyph need not start exactly at its origin.
    EXPECT_LE(std::abs(a.x - row.x), 2);
    EXPECT_LE(a.w, tw + 1);
    EXPECT_LE(std::abs((a.y + a.h / 2) - (row.y + row.h / 2)), 3);  // vertically centred

    SDL_Rect b = inkBox(px, gWin->w, SDL_Rect{0, row.y + 40, 400, row.h});
    ASSERT_GT(b.w, 0);
    EXPECT_LE(std::abs(b.x - (row.x + (row.w - tw) / 2)), 2);

    // No background is drawn: the label's colour never appears.
    for (int x = row.x; x < row.x + row.w; ++x) {
        SDL_Color c = TestEngine::color(TestEngine::pixel(px, gWin->w, x, row.y + 1));
        EXPECT_FALSE(c.r == 255 && c.g == 0 && c.b == 0);
    }

    // The search covers the full window width, so text that left the label on either side would be
    // found.
    SDL_Rect c = inkBox(px, gWin->w, SDL_Rect{0, row.y + 80, 400, row.h});
    ASSERT_GT(c.w, 0);
    EXPECT_GE(c.x, row.x);
    EXPECT_LE(c.x + c.w, row.x + 120);
    SDL_Rect d = inkBox(px, gWin->w, SDL_Rect{0, row.y + 120, 400, row.h});
    EXPECT_GT(d.x + d.w, row.x + 120) << "without the flag the text overflows";

    for (GuiObject* w : std::vector<GuiObject*>{left, centred, cut, overflow}) discard(w);
}

TEST(LabelDrawing, EmptyTextDrawsNothingAndInvalidTextDrawsSafely) {
    GuiWindow* root = gEngine->root(gWin);
    auto* label = root->addChild(new GuiLabel(nullptr, -1, 20, 20, 200, 30, SDL_Color{0, 0, 0, 255}, "",
                                              GuiDefaultFont, GUI_LABEL_ALIGN_LEFT));
    auto px = gEngine->renderAndRead(gWin);
    // A negative width means that no dark pixel was found.
    EXPECT_LT(inkBox(px, gWin->w, SDL_Rect{0, 20, 400, 30}).w, 0);

    // \xFF cannot occur in UTF-8, and \xC3 opens a two-byte character that "(" does not complete.
    label->setValueText("ab\xFF\xC3(cd");
    px = gEngine->renderAndRead(gWin);
    EXPECT_GT(inkBox(px, gWin->w, SDL_Rect{0, 20, 400, 30}).w, 0);

    label->setValueText("ok");
    px = gEngine->renderAndRead(gWin);
    SDL_Rect box = inkBox(px, gWin->w, SDL_Rect{0, 20, 400, 30});
    EXPECT_GT(box.w, 0);
    // A box no wider than "ok" also shows that the longer text of the previous frame is gone.
    EXPECT_LE(box.w, textWidth("ok") + 1);
    discard(label);
}

// The rasterised text is kept while it is unchanged; replaced and dead textures are retired.
TEST(LabelDrawing, ReusesItsTextureUntilTheTextChanges) {
    SDL_Renderer* r = gWin->renderer;
    // This label does not join the root, so the test calls render() and delete itself.
    auto* label = new GuiLabel(nullptr, -1, 10, 10, 200, 20, SDL_Color{0, 0, 0, 255}, "eins", GuiDefaultFont, 0);
    const size_t before = GuiRetiredTextureCount(r);
    label->render(r);
    label->render(r);
    label->render(r);
    // Rasterising again would have retired the texture of the previous call, so an unchanged count
    // means that three renders shared one.
    EXPECT_EQ(GuiRetiredTextureCount(r), before);
    label->setValueText("zwei");
    label->render(r);
    EXPECT_EQ(GuiRetiredTextureCount(r), before + 1);
    delete label;
    // The second one is the texture for "zwei", handed over by the destructor.
    EXPECT_EQ(GuiRetiredTextureCount(r), before + 2);
    SDL_RenderPresent(r);
}
