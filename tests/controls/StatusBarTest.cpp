// Status bar: field layout, texts and their range errors, drawing through the render cache.
#include "LogCapture.h"
#include "GuiStatusBar.h"
#include "SharedTestWindow.h"
#include "tamsel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Checks a status bar whose fields have either a fixed pixel width or, when the width is negative,
// a share of what the fixed ones leave over. The layout and field tests work on bars outside the
// shared window and read the results back through the bar's own accessors and mCacheDirty. The
// drawing tests render and judge the pixels with at(), same() and anyInk(). Tests that hang a bar
// into the shared window's root destroy it at the end, and the resize test also restores the
// root's size, because later tests use the same window.
CORVANE_SHARED_TEST_WINDOW(400, 200);

// px is indexed in rows of gWin->w pixels, so it has to be a readback of the whole window.
SDL_Color at(const std::vector<Uint32>& px, int x, int y) {
    return TestEngine::color(TestEngine::pixel(px, gWin->w, x, y));
}

bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A pixel counts as ink when all three channels are below 100, so dark text passes while the
// background (240) and the separators (160) do not. The right and bottom edges of r are exclusive.
// The black line on the bar's top row would count as well, so callers start one row below it.
bool anyInk(const std::vector<Uint32>& px, const SDL_Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            SDL_Color c = at(px, x, y);
            if (c.r < 100 && c.g < 100 && c.b < 100) return true;
        }
    return false;
}

}  // namespace

TEST(StatusBarLayout, FixedAndStretchingFields) {
    struct Case {
        const char* what;
        int barWidth;
        std::vector<int> widths;
        std::vector<int> xs, ws;
    };
    // In the first case the stretching field gets 500 - 100 - 80 = 320, and the third field starts
    // at 100 + 320 = 420. Shares are rounded down and the last stretching field takes the rest:
    // 100 over three gives 33, 33 and 34. A negative width means stretching whatever its size, as
    // -5 shows, and the share never drops below 0.
    const std::vector<Case> cases = {
        {"one stretch between fixed fields", 500, {100, -1, 80}, {0, 100, 420}, {100, 320, 80}},
        {"the last stretching field takes the remainder", 301, {-1, -1}, {0, 150}, {150, 151}},
        {"three stretching fields", 100, {-1, -1, -1}, {0, 33, 66}, {33, 33, 34}},
        {"fixed fields wider than the bar keep their widths", 500, {300, 300}, {0, 300}, {300, 300}},
        {"stretching fields get nothing when the fixed ones overflow", 500, {300, -5, 300}, {0, 300, 300},
         {300, 0, 300}},
        {"only fixed fields leave the rest empty", 500, {50, 60}, {0, 50}, {50, 60}},
        {"zero-width fixed field", 200, {0, -1}, {0, 0}, {0, 200}},
        {"no fields", 500, {}, {}, {}},
    };
    for (const Case& c : cases) {
        GuiStatusBar bar(nullptr, -1, SDL_Color{240, 240, 240, 255}, GuiDefaultFont);
        // No parent supplies a width here, so the case sets it before the fields are laid out.
        bar.mWidth = c.barWidth;
        bar.setFieldWidths(c.widths);
        // Asserted, because the loop below indexes the fields by the expected count.
        ASSERT_EQ(bar.fieldCount(), c.xs.size()) << c.what;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(bar.field(i).x, c.xs[i]) << c.what << ", field " << i;
            EXPECT_EQ(bar.field(i).w, c.ws[i]) << c.what << ", field " << i;
        }
    }
}

TEST(StatusBarLayout, ConstructionAndParentWidth) {
    GuiStatusBar lone(nullptr, 7, SDL_Color{1, 2, 3, 255}, nullptr);
    EXPECT_EQ(lone.mX, 0);
    EXPECT_EQ(lone.mY, 0);
    EXPECT_EQ(lone.mWidth, 100);
    EXPECT_EQ(lone.mHeight, GuiStatusBar::STATUSBAR_H);
    // A new bar already has one empty field, and its negative width makes it stretch.
    ASSERT_EQ(lone.fieldCount(), 1u);
    EXPECT_LT(lone.field(0).width, 0);
    EXPECT_EQ(lone.getText(0), "");
    EXPECT_STREQ(lone.className(), "GuiStatusBar");
    EXPECT_TRUE(lone.wantsRenderCache());

    // A bar without a parent is 100 wide, but under this one it takes the parent's 640, which
    // leaves 640 - 200 = 440 for the stretching field.
    GuiObject parent(nullptr, -1, 0, 0, 640, 480, SDL_Color{0, 0, 0, 255});
    GuiStatusBar bar(&parent, -1, SDL_Color{240, 240, 240, 255}, nullptr);
    bar.setFieldWidths({-1, 200});
    EXPECT_EQ(bar.mWidth, 640);
    EXPECT_EQ(bar.field(0).w, 440);
    EXPECT_EQ(bar.field(1).x, 440);
}

TEST(StatusBarFields, CountKeepsTextsWidthsDropThem) {
    GuiStatusBar bar(nullptr, -1, SDL_Color{240, 240, 240, 255}, nullptr);
    bar.mWidth = 300;
    bar.setFieldWidths({100, -1});
    bar.setText("links", 0);
    bar.setText("rechts", 1);

    // Changing the count keeps the existing widths and texts. The widths are now 100, stretch,
    // stretch, so the 200 left of 300 are split into 100 each.
    bar.setFieldCount(3);
    ASSERT_EQ(bar.fieldCount(), 3u);
    EXPECT_EQ(bar.getText(0), "links");
    EXPECT_EQ(bar.getText(1), "rechts");
    EXPECT_EQ(bar.getText(2), "");
    EXPECT_EQ(bar.field(1).w, 100);          // the new field stretches too
    EXPECT_EQ(bar.field(2).w, 100);

    bar.setFieldCount(1);
    ASSERT_EQ(bar.fieldCount(), 1u);
    EXPECT_EQ(bar.getText(0), "links");
    EXPECT_EQ(bar.field(0).w, 100);

    // Setting widths starts the fields afresh: "links" is gone although field 0 still exists, and
    // that field now stretches over 300 - 50 = 250.
    bar.setFieldWidths({-1, 50});
    EXPECT_EQ(bar.getText(0), "");
    EXPECT_EQ(bar.field(0).w, 250);
}

TEST(StatusBarFields, TextChangesInvalidate) {
    GuiStatusBar bar(nullptr, -1, SDL_Color{240, 240, 240, 255}, nullptr);
    // Cleared by hand, so that only the call that follows can have set it again.
    bar.mCacheDirty = false;
    bar.setText("Bereit", 0);
    EXPECT_TRUE(bar.mCacheDirty);
    EXPECT_EQ(bar.getText(0), "Bereit");
    bar.mCacheDirty = false;
    bar.setFieldCount(2);
    EXPECT_TRUE(bar.mCacheDirty);
}

TEST(StatusBarFields, OutOfRangeIndexLogsAndChangesNothing) {
    GuiStatusBar bar(nullptr, -1, SDL_Color{240, 240, 240, 255}, nullptr);
    bar.setFieldWidths({-1, -1, -1});
    bar.setText("a", 0);
    bar.mCacheDirty = false;

    DebugCapture log;
    bar.setText("boom", 5);
    // Both results are held as references so that their addresses can be compared below. Index 3
    // is the first one past the end of three fields, the edge an off-by-one check would let
    // through.
    const std::string& missing = bar.getText(5);
    const std::string& again = bar.getText(3);
    const std::string lines = log.text();

    EXPECT_NE(lines.find("error: GuiStatusBar::setText: field index 5 out of range (count=3)"), std::string::npos)
        << lines;
    EXPECT_NE(lines.find("error: GuiStatusBar::getText: field index 5 out of range (count=3)"), std::string::npos)
        << lines;
    EXPECT_NE(lines.find("error: GuiStatusBar::getText: field index 3 out of range (count=3)"), std::string::npos)
        << lines;
    EXPECT_EQ(missing, "");
    EXPECT_EQ(&missing, &again);             // one empty string that outlives every call
    // A rejected text must not cost a redraw either.
    EXPECT_FALSE(bar.mCacheDirty);
    ASSERT_EQ(bar.fieldCount(), 3u);
    EXPECT_EQ(bar.getText(0), "a");
    EXPECT_EQ(bar.getText(1), "");
    EXPECT_EQ(bar.getText(2), "");
}

TEST(StatusBarDrawing, TopLineSeparatorsAndClippedTexts) {
    GuiWindow* root = gEngine->root(gWin);
    const SDL_Color pale{240, 240, 240, 255};
    auto* bar = root->addChild(new GuiStatusBar(nullptr, -1, pale, GuiDefaultFont));
    bar->mY = gWin->h - GuiStatusBar::STATUSBAR_H;
    bar->setFieldWidths({100, -1, 80});      // in 400: x = 0, 100, 320
    ASSERT_EQ(bar->mWidth, 400);
    const int y = bar->mY, h = bar->mHeight;
    bar->setText("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 0);
    auto px = gEngine->renderAndRead(gWin);

    // The top row is black across the whole width, over the fields and at the bar's last column
    // alike.
    for (int x : {0, 150, 399}) EXPECT_TRUE(same(at(px, x, y), SDL_Color{0, 0, 0, 255})) << x;
    const SDL_Color grey{160, 160, 160, 255};
    // A separator sits in the last column of its field: 100 - 1 = 99 and 320 - 1 = 319. It stops
    // short of the top line, so the row right below that line still has the background colour.
    for (int sx : {99, 319}) {
        EXPECT_TRUE(same(at(px, sx, y + 3), grey)) << sx;
        EXPECT_TRUE(same(at(px, sx, y + h - 4), grey)) << sx;
        EXPECT_TRUE(same(at(px, sx, y + 1), pale)) << sx;
    }
    EXPECT_TRUE(same(at(px, 399, y + h / 2), pale)) << "the last field has no separator";
    EXPECT_TRUE(same(at(px, 200, y + h / 2), pale));

    // A long text stays inside its field.
    EXPECT_TRUE(anyInk(px, SDL_Rect{0, y + 1, 99, h - 1}));
    // The middle field without its separator covers columns 100 to 318, hence the width of 219.
    // Ink there would be text spilling over from field 0.
    EXPECT_FALSE(anyInk(px, SDL_Rect{100, y + 1, 219, h - 1}));

    // The bar is render-cached: a new text must show up, starting at the field's padding.
    bar->setText("Bereit", 1);
    px = gEngine->renderAndRead(gWin);
    EXPECT_TRUE(anyInk(px, SDL_Rect{100, y + 1, 219, h - 1}));
    EXPECT_FALSE(anyInk(px, SDL_Rect{100, y + 1, GuiStatusBar::PADDING, h - 1}));

    root->enqueueDestroy(bar);
    root->processDestroyQueue();
}

TEST(StatusBarDrawing, AFittingTextStaysUnderTheContainersClip) {
    // The text fits its field, so the field sets no clip of its own: the container's clip still
    // cuts it, and is the clip after the bar as before.
    const SDL_Color pale{240, 240, 240, 255};
    GuiStatusBar bar(nullptr, -1, pale, GuiDefaultFont);
    bar.mY = 50;
    bar.mWidth = 300;
    bar.setFieldWidths({-1});
    bar.setText("WWWW", 0);
    SDL_Renderer* r = gWin->renderer;
    const SDL_Rect outer{0, 0, 20, 200};
    // Draws the bar straight to the window under the given clip, or under none for nullptr, and
    // returns the pixels. It also checks that the bar leaves the clip state as it found it.
    auto shot = [&](const SDL_Rect* clip) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        // 16, 32, 48 is the 0x102030 that the pixel comparison below expects wherever nothing was
        // drawn.
        SDL_SetRenderDrawColor(r, 16, 32, 48, 255);
        SDL_RenderClear(r);
        SDL_RenderSetClipRect(r, clip);
        bar.render(r);
        SDL_Rect after{0, 0, 0, 0};
        SDL_RenderGetClipRect(r, &after);
        EXPECT_EQ(SDL_RenderIsClipEnabled(r), clip ? SDL_TRUE : SDL_FALSE);
        if (clip) {
            EXPECT_TRUE(SDL_RectEquals(&after, clip));
        }
        // The clip is taken off again so that it does not reach into the next shot or a later
        // test.
        SDL_RenderSetClipRect(r, nullptr);
        std::vector<Uint32> px(size_t(gWin->w) * gWin->h);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), gWin->w * 4);
        return px;
    };
    const std::vector<Uint32> whole = shot(nullptr), cut = shot(&outer);
    // Without ink to the right of x = 20 in the unclipped picture, the comparison below would
    // prove nothing about clipping.
    ASSERT_TRUE(anyInk(whole, SDL_Rect{20, 51, 40, bar.mHeight - 1})) << "the text reaches past the clip's edge";
    // Left of x = 20 both pictures must agree; from there on the clipped one may show only the
    // clear colour.
    for (int y = 0; y < gWin->h; ++y)
        for (int x = 0; x < gWin->w; ++x)
            ASSERT_EQ(TestEngine::pixel(cut, gWin->w, x, y),
                      x < 20 ? TestEngine::pixel(whole, gWin->w, x, y) : 0xFF102030u) << x << "," << y;
}

TEST(StatusBarDrawing, FieldsFarBeyondTheBarDoNotWrapIntoView) {
    // Positions beyond int: summed in 32 bits the second separator would land at x = 17 and the
    // second text somewhere to the left.
    const SDL_Color pale{240, 240, 240, 255};
    GuiStatusBar bar(nullptr, -1, pale, GuiDefaultFont);
    bar.mX = 20;
    bar.mY = 50;
    bar.mWidth = 300;
    // The second field ends at 20 + 2 * 2147483647 = 4294967314, which is 18 modulo 2^32, so a
    // wrapped separator in its last column would come out at x = 17.
    bar.setFieldWidths({2147483647, 2147483647, 2147483647});
    bar.setText("WWWW", 1);
    bar.setText("WWWW", 2);
    const auto px = TestEngine::drawAlone(gWin, &bar, 0x102030);
    // These are the columns left of the bar, where a wrapped separator or text would show up.
    for (int x = 0; x < 20; ++x)
        for (int y = 50; y < 50 + bar.mHeight; ++y)
            ASSERT_EQ(TestEngine::pixel(px, gWin->w, x, y), 0x102030u) << x << "," << y;
    // 0xA0A0A0 is the separator grey of 160. The first field alone is wider than the bar, so no
    // separator may appear within its 300 columns.
    for (int x = 20; x < 320; ++x)
        ASSERT_NE(TestEngine::pixel(px, gWin->w, x, 50 + bar.mHeight / 2), 0xA0A0A0u) << "separator at " << x;
}

TEST(StatusBarDrawing, RootResizeKeepsTheBarAtTheBottom) {
    GuiWindow* root = gEngine->root(gWin);
    auto* bar = root->addChild(new GuiStatusBar(nullptr, -1, SDL_Color{240, 240, 240, 255}, GuiDefaultFont));
    bar->setFieldWidths({-1, 200});
    // The bar's position is not set beforehand: the root's resize has to move it to the bottom and
    // widen it, after which 600 - 200 = 400 is left for the stretching field.
    root->resize(gWin->renderer, 600, 300);
    EXPECT_EQ(bar->mY, 300 - GuiStatusBar::STATUSBAR_H);
    EXPECT_EQ(bar->mWidth, 600);
    EXPECT_EQ(bar->field(0).w, 400);
    EXPECT_EQ(bar->field(1).x, 400);
    // Brings the root back to the window's own size for the tests that follow.
    root->resize(gWin->renderer, gWin->w, gWin->h);
    root->enqueueDestroy(bar);
    root->processDestroyQueue();
}
