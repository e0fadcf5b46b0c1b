// What the root window puts on screen, read back pixel by pixel: frames through the render
// cache against direct frames, stale pictures of widgets that do not invalidate, the cooldown
// after a resize, and the tooltip's delay and placement.
#include "LogCapture.h"
#include "SdlEvents.h"
#include "TestEngine.h"
#include "WindowTestWidgets.h"
#include "tamsel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace wintest;

// Size of the window the suite shares. A test that resizes it has to bring it back to this.
constexpr int W = 320, H = 240;
const SDL_Color RED{220, 30, 30, 255};
const SDL_Color BLUE{30, 30, 220, 255};
const SDL_Color GREEN{30, 200, 30, 255};
// Written without alpha, to be compared with pixels from frame(), which masks the alpha away.
constexpr Uint32 TIP_FILL = 0xFFFFE1;
constexpr Uint32 BLACK = 0x000000;

// An opaque picture with an off-centre mark, so that a misplaced copy shows.
class Tile : public Probe {
public:
    Tile(int x, int y, int w, int h, SDL_Color c, bool cached) : Probe(1, x, y, w, h, c) { cache = cached; }
    const char* className() const override { return "Tile"; }
    void render(SDL_Renderer* r) override {
        // The count is how tests tell a redraw from a copy: copying the cached picture does not
        // come through here.
        ++renders;
        SDL_SetRenderDrawColor(r, mColor.r, mColor.g, mColor.b, 255);
        const SDL_Rect box = rect();
        SDL_RenderFillRect(r, &box);
        SDL_SetRenderDrawColor(r, 250, 250, 0, 255);
        // A 60x40 tile at 10,10 gets its mark at 13,12 with 20x10 pixels. Mark and rising diagonal
        // make a shifted, mirrored or scaled copy differ from a direct drawing.
        const SDL_Rect mark{mX + 3, mY + 2, mWidth / 3, mHeight / 4};
        SDL_RenderFillRect(r, &mark);
        SDL_RenderDrawLine(r, mX, mY + mHeight - 1, mX + mWidth - 1, mY);
    }
};

// One engine and one window serve the whole suite. SetUp therefore restores the cache settings and
// TearDown empties the window, so that a test finds no widgets, popups or focus from the one
// before.
class WindowRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new TestEngine();
        engine->openWindow(W, H);
        engine->renderAndRead();             // shown once: from now on frames make pictures
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    void SetUp() override {
        // A resize in an earlier test leaves a cooldown running, during which frames bypass the
        // cache; at zero the first frame of a test can use it.
        root()->mResizeCooldownFrames = 0;
        root()->mRenderCacheEnabled = true;
    }
    void TearDown() override {
        GuiWindow* w = root();
        w->closeAllPopups(false);
        w->setFocus(nullptr);
        // The loop walks a copy of the child list, since destroying widgets changes the original.
        for (GuiObject* c : std::vector<GuiObject*>(w->mChildren)) w->enqueueDestroy(c);
        w->processDestroyQueue();
        w->update(0);
        AfterPresentDestroyOld(renderer());
    }

    static GuiWindow* root() { return engine->root(); }
    static SDL_Color grey() { return root()->mColor; }
    static SDL_Renderer* renderer() { return MainAppWindow->renderer; }
    template <class T>
    static T* add(T* w) {
        return root()->addChild(w);
    }
    static std::vector<Uint32> frame() {
        std::vector<Uint32> px = engine->renderAndRead();
        for (Uint32& p : px) p &= 0xFFFFFF;
        return px;
    }
    // Rows lie one after another: in a 320 wide window, 60,60 is index 60 * 320 + 60 = 19260. The
    // width is read from the window, so this also holds after a resize.
    static Uint32 at(const std::vector<Uint32>& px, int x, int y) { return px[size_t(y) * MainAppWindow->w + x]; }
    // Packs a colour the way frame() returns pixels: RED becomes 0xDC1E1E.
    static Uint32 rgb(SDL_Color c) { return Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b; }
    // Empty when equal, else where the first difference is.
    static std::string diff(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        if (a.size() != b.size()) return "sizes differ";
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                char msg[96];
                // The index is turned back into a position: 19260 in a 320 wide window gives
                // 60,60.
                snprintf(msg, sizeof msg, "first difference at %zu,%zu: %06x vs %06x", i % MainAppWindow->w,
                         i / MainAppWindow->w, a[i], b[i]);
                return msg;
            }
        }
        return "";
    }
    // The event is a local copy and ev points to it, so it stays valid until handleEvent returns,
    // and no longer.
    static void deliver(SDL_Event e) {
        GuiEvent ev;
        ev.raw = &e;
        root()->handleEvent(ev);
    }
    static void motion(int x, int y) { deliver(makeMotionEvent(MainAppWindow->id, x, y)); }
    static void button(Uint32 type, int x, int y) {
        deliver(makeButtonEvent(MainAppWindow->id, type == SDL_MOUSEBUTTONDOWN, x, y));
    }
    // Zero means there is no scratch texture yet.
    static int scratchWidth() {
        int w = 0, h = 0;
        if (root()->mCacheScratch) SDL_QueryTexture(root()->mCacheScratch, nullptr, nullptr, &w, &h);
        return w;
    }
    static int scratchHeight() {
        int w = 0, h = 0;
        if (root()->mCacheScratch) SDL_QueryTexture(root()->mCacheScratch, nullptr, nullptr, &w, &h);
        return h;
    }
    // Both steps are needed: the first changes the application window, the second tells the root
    // widget its new size.
    static void resizeTo(int w, int h) {
        engine->resizeAppWindow(MainAppWindow, w, h);
        root()->resize(renderer(), w, h);
    }

    static TestEngine* engine;
};
TestEngine* WindowRender::engine = nullptr;

TEST_F(WindowRender, CachedFrameEqualsDirectFrame) {
    // The root settles whether to use its cache while drawing, so a frame has to pass before the
    // flags can be checked.
    frame();
    ASSERT_TRUE(root()->mRenderCacheDecided);
    ASSERT_TRUE(root()->mRenderCacheEnabled) << "this renderer is accelerated and keeps the cache on";

    // The first three overlap in a chain: a covers x 10 to 69, b 50 to 109 and c 90 to 129. Since
    // b is drawn directly between two cached ones, a wrong order of copies and direct drawing
    // would show.
    auto* a = add(new Tile(10, 10, 60, 40, RED, true));
    auto* b = add(new Tile(50, 30, 60, 40, GREEN, false));  // direct, over a
    auto* c = add(new Tile(90, 50, 40, 40, BLUE, true));    // cached, over b
    auto* d = add(new Tile(200, 20, 90, 70, RED, true));
    auto* e = add(new Tile(290, 200, 60, 60, GREEN, true)); // partly outside the window

    const auto first = frame();
    ASSERT_TRUE(root()->mCacheUsedLastFrame);
    EXPECT_EQ(a->renders, 1);
    EXPECT_FALSE(a->mCacheDirty);
    ASSERT_NE(a->mCacheTexture, nullptr);
    const auto second = frame();
    EXPECT_EQ(a->renders, 1) << "a clean cache is copied, not redrawn";
    EXPECT_EQ(c->renders, 1);
    EXPECT_EQ(d->renders, 1);
    // One is not cached, and e reaches x 350 in a 320 wide window, so neither has a picture to
    // copy; both are drawn in each of the two frames.
    EXPECT_EQ(b->renders, 2);
    EXPECT_EQ(e->renders, 2);

    // With the cache off, the same widgets are drawn straight to the window, which gives the
    // reference for both earlier frames.
    root()->mRenderCacheEnabled = false;
    const auto direct = frame();
    EXPECT_FALSE(root()->mCacheUsedLastFrame);
    EXPECT_EQ(a->renders, 2);
    EXPECT_EQ(diff(first, direct), "");
    EXPECT_EQ(diff(second, direct), "");
    // Equal frames could both be blank, so two points are checked that lie off the marks, the
    // diagonals and the overlaps.
    EXPECT_EQ(at(direct, 40, 25), rgb(RED)) << "the picture itself is there";
    EXPECT_EQ(at(direct, 120, 85), rgb(BLUE));
}

TEST_F(WindowRender, AWindowsFirstFrameDrawsDirectlyAndTheNextMakesThePictures) {
    // The first frame is the one a user waits for at start-up: making pictures would only delay it.
    AppWindow* second = engine->openWindow(160, 120, "Zweit");
    ASSERT_NE(second, nullptr);
    GuiWindow* other = second->main_window;
    // Without a cooldown, the direct drawing below can come just from this being the window's
    // first frame.
    other->mResizeCooldownFrames = 0;
    auto* tile = other->addChild(new Tile(10, 10, 40, 30, SDL_Color{200, 0, 0, 255}, true));
    const std::vector<Uint32> first = engine->renderAndRead(second);
    EXPECT_EQ(tile->renders, 1);
    EXPECT_EQ(tile->mCacheTexture, nullptr);
    const std::vector<Uint32> next = engine->renderAndRead(second);
    EXPECT_EQ(tile->renders, 2) << "drawn into its new picture";
    EXPECT_NE(tile->mCacheTexture, nullptr);
    // The frame drawn directly and the one drawn by way of the new picture must look the same.
    EXPECT_EQ(first, next);
    engine->renderAndRead(second);
    EXPECT_EQ(tile->renders, 2) << "then copied";
    ASSERT_TRUE(engine->destroyWindow(second->id));
}

TEST_F(WindowRender, CachedWidgetKeepsItsPictureUntilItInvalidates) {
    auto* cached = add(new Tile(20, 20, 50, 50, RED, true));
    auto* direct = add(new Tile(120, 20, 50, 50, RED, false));
    frame();
    cached->mColor = BLUE;                   // changed behind the cache's back
    direct->mColor = BLUE;
    auto px = frame();
    EXPECT_EQ(at(px, 60, 60), rgb(RED)) << "proof that the cache is used: the old picture stays";
    EXPECT_EQ(at(px, 160, 60), rgb(BLUE));
    EXPECT_EQ(cached->renders, 1);

    cached->invalidate();
    px = frame();
    EXPECT_EQ(at(px, 60, 60), rgb(BLUE));
    EXPECT_EQ(cached->renders, 2);

    cached->resize(renderer(), 80, 60);      // a new size needs a new texture, hence a redraw
    // The dirty flag is cleared by hand, so that the size alone is left as a reason for the
    // redraw.
    cached->mCacheDirty = false;
    px = frame();
    EXPECT_EQ(cached->renders, 3);
    // This point lies outside the old 50x50 area, which ended at 69, and inside the new one, which
    // reaches 99,79.
    EXPECT_EQ(at(px, 95, 75), rgb(BLUE));
}

TEST_F(WindowRender, WidgetChangingEveryFrameIsDrawnDirectlyUntilItRests) {
    auto* t = add(new Tile(20, 20, 60, 40, RED, true));
    frame();
    // Noted to show at the end that the texture was kept through the direct drawing and used
    // again.
    SDL_Texture* picture = t->mCacheTexture;
    ASSERT_NE(picture, nullptr);
    // Neighbouring colours differ, and the first differs from the tile's RED, so a picture left
    // over from the previous frame would fail the check.
    const SDL_Color colours[] = {BLUE, GREEN, RED, BLUE, GREEN};
    for (const SDL_Color& c : colours) {
        t->mColor = c;
        t->invalidate();
        const auto px = frame();
        EXPECT_EQ(at(px, 70, 50), rgb(c)) << "every change shows";
    }
    EXPECT_TRUE(t->mCacheStale) << "changing every frame, it is drawn directly";
    // One drawing made the first picture and each of the five changes added one; drawing both to
    // the picture and to the window would count more.
    EXPECT_EQ(t->renders, 1 + 5);
    const auto resting = frame();            // no change: the picture catches up once
    EXPECT_FALSE(t->mCacheStale);
    // The count is noted instead of fixed; what matters is that the following frame adds nothing
    // to it.
    const int afterCatchUp = t->renders;
    const auto copied = frame();
    EXPECT_EQ(t->renders, afterCatchUp) << "then it is copied again";
    EXPECT_EQ(t->mCacheTexture, picture) << "the same texture, not a new one";
    EXPECT_EQ(diff(resting, copied), "");
    EXPECT_EQ(at(copied, 70, 50), rgb(GREEN));
}

TEST_F(WindowRender, WidgetPartlyOutsideTheWindowIsDrawnEveryFrame) {
    // It spans x -10 to 39, so its left edge is cut off. The corner tile sticks out by 20 pixels
    // to the right and below, while the third lies wholly inside and is drawn once.
    auto* left = add(new Tile(-10, 20, 50, 30, RED, true));
    auto* corner = add(new Tile(W - 20, H - 20, 40, 40, BLUE, true));
    auto* inside = add(new Tile(100, 100, 40, 40, GREEN, true));
    std::vector<Uint32> px;
    for (int i = 0; i < 3; ++i) px = frame();
    EXPECT_EQ(left->renders, 3);
    EXPECT_EQ(corner->renders, 3);
    EXPECT_EQ(inside->renders, 1);
    EXPECT_EQ(at(px, 35, 45), rgb(RED));
    EXPECT_EQ(at(px, W - 1, H - 10), rgb(BLUE));
}

TEST_F(WindowRender, ResizeDrawsFifteenFramesDirectThenRebuildsTheScratch) {
    // The scratch path, which renderers without shifted viewports take.
    frame();
    // The window is shared by the suite, so the setting is noted here and put back at the end.
    const bool direct = root()->mDirectCacheDraw;
    root()->mDirectCacheDraw = false;
    auto* t = add(new Tile(20, 20, 60, 40, RED, true));
    frame();
    ASSERT_EQ(scratchWidth(), W);
    ASSERT_EQ(scratchHeight(), H);
    const int before = t->renders;

    DebugCapture log;
    resizeTo(240, 180);
    for (int i = 1; i <= 15; ++i) {
        frame();
        EXPECT_FALSE(root()->mCacheUsedLastFrame) << "frame " << i;
        EXPECT_EQ(t->renders, before + i) << "frame " << i << " is drawn directly";
        // At this point the widget is drawn directly anyway. The change matters later: the picture
        // from before the resize is red, and the 16th frame must not copy it.
        if (i == 5) {
            t->mColor = BLUE;                // changed while the cache is out of use
            t->invalidate();
        }
    }
    // Still 320 wide although the window is now 240: rebuilding during a drag would make a new
    // texture for each size passed through.
    EXPECT_EQ(scratchWidth(), W) << "the scratch texture waits for the size to settle";
    EXPECT_EQ(log.text().find("mCacheScratch neu"), std::string::npos);

    const auto cached = frame();
    EXPECT_TRUE(root()->mCacheUsedLastFrame) << "the 16th frame uses the cache again";
    EXPECT_EQ(at(cached, 70, 50), rgb(BLUE)) << "a change made during the cooldown is not lost";
    EXPECT_EQ(scratchWidth(), 240);
    EXPECT_EQ(scratchHeight(), 180);
    // The log names the old and new size, which shows a single step from 320x240 instead of sizes
    // in between.
    EXPECT_NE(log.text().find("[resize-diag] mCacheScratch neu: 320x240 -> 240x180"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("[resize-diag] redraw Tile rect=20,20 60x40 logicalSize=240x180"), std::string::npos)
        << log.text();
    // A direct frame at the new size is the reference; the scratch path must match it pixel for
    // pixel.
    root()->mRenderCacheEnabled = false;
    EXPECT_EQ(diff(cached, frame()), "") << "the rebuilt cache draws what a direct frame draws";

    // Going back to full size starts another cooldown, which the next SetUp clears.
    resizeTo(W, H);
    root()->mDirectCacheDraw = direct;
}

// A frame like a button's: its right and bottom lines lie one pixel outside its rectangle.
class Outlined : public Probe {
public:
    Outlined(int x, int y, int w, int h, bool clipsText) : Probe(1, x, y, w, h, GREEN), mClips(clipsText) {
        cache = true;
    }
    const char* className() const override { return "Outlined"; }
    void render(SDL_Renderer* r) override {
        ++renders;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        // For 30,30 with 50x20 this line runs along y 50 and the next along x 80. Both are one
        // past the rectangle's last pixel, so a picture of just 50x20 would lose them.
        SDL_RenderDrawLine(r, mX, mY + mHeight, mX + mWidth, mY + mHeight);
        SDL_RenderDrawLine(r, mX + mWidth, mY, mX + mWidth, mY + mHeight);
        if (!mClips) return;
        // Clip rectangles are given in window coordinates, as everywhere.
        const SDL_Rect clip{mX + 5, mY + 5, 10, 10};
        // The fill below covers the whole widget, but the clip lets through x and y 35 to 44 for a
        // widget at 30,30. Were the clip not shifted along with the picture, the blue square would
        // land elsewhere or vanish.
        SDL_RenderSetClipRect(r, &clip);
        SDL_SetRenderDrawColor(r, 30, 30, 220, 255);
        const SDL_Rect big{mX, mY, mWidth, mHeight};
        SDL_RenderFillRect(r, &big);
        SDL_RenderSetClipRect(r, nullptr);
    }
    bool mClips;
};

TEST_F(WindowRender, PictureCoversTheOutlineOverhangAndClipsInWindowCoordinates) {
    // One round takes the direct path and one the scratch path. Where the renderer has no direct
    // path, direct && was makes both rounds use the scratch.
    for (bool direct : {true, false}) {
        frame();
        const bool was = root()->mDirectCacheDraw;
        root()->mDirectCacheDraw = direct && was;  // the scratch path, and the direct one where there is one
        auto* o = add(new Outlined(30, 30, 50, 20, true));
        // Its outline would lie at x 320 and y 240, just past the last column and row.
        add(new Outlined(W - 40, H - 20, 40, 20, false));  // the overhang falls outside the window
        const auto cached = frame();
        ASSERT_TRUE(root()->mCacheUsedLastFrame);
        ASSERT_EQ(o->renders, 1);
        EXPECT_EQ(at(cached, 80, 50), BLACK) << "the corner pixel outside the rectangle";
        EXPECT_EQ(at(cached, 40, 40), rgb(BLUE));
        // At x 34 the point is one pixel left of the clip, so the background shows there, though
        // the fill rectangle covers it.
        EXPECT_EQ(at(cached, 34, 40), rgb(WindowRender::grey())) << "clipped away";
        root()->mRenderCacheEnabled = false;
        EXPECT_EQ(diff(cached, frame()), "") << (direct ? "direct" : "scratch");
        root()->mRenderCacheEnabled = true;
        root()->mDirectCacheDraw = was;
        // Called by hand to empty the window between the rounds; the framework's own call
        // afterwards then finds no widgets left.
        TearDown();
    }
}

TEST_F(WindowRender, TooltipAppearsAfterFiveHundredMillisecondsOfHover) {
    auto* tip = add(new Probe(1, 20, 20, 200, 100));
    tip->setTooltip("Hilfe");
    auto* silent = add(new Probe(2, 20, 150, 200, 50));
    const int mx = 30, my = 30;
    // For the pointer at 30,30 the box starts at 44,48. The check looks two pixels further in,
    // past the outline.
    const int bx = mx + 14, by = my + 18;    // box corner below right of the pointer
    auto boxShown = [&](const std::vector<Uint32>& px) { return at(px, bx + 2, by + 2) == TIP_FILL; };

    motion(mx, my);
    // The first update after the motion starts the wait, so the times given count from 10000:
    // 10499 is 499 ms, 10500 is 500.
    root()->update(10000);
    EXPECT_FALSE(boxShown(frame()));
    root()->update(10499);
    EXPECT_FALSE(root()->mTooltipVisible);
    EXPECT_FALSE(boxShown(frame())) << "499 ms are not enough";
    root()->update(10500);
    EXPECT_TRUE(root()->mTooltipVisible);
    auto px = frame();
    EXPECT_TRUE(boxShown(px)) << "500 ms show the box";
    EXPECT_EQ(at(px, bx, by), BLACK) << "outlined";
    // Counted once the box is up; the three frames below redraw it and must reuse its text.
    const Uint64 rasterised = GuiCounters.textsRasterised;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(boxShown(frame()));
    EXPECT_EQ(GuiCounters.textsRasterised, rasterised) << "a tooltip that stays up is rasterised once";

    // A press hides it and starts the wait afresh once the button is up.
    button(SDL_MOUSEBUTTONDOWN, mx, my);
    EXPECT_FALSE(root()->mTooltipVisible);
    root()->update(10600);
    EXPECT_FALSE(boxShown(frame()));
    button(SDL_MOUSEBUTTONUP, mx, my);
    // The first update after the release starts a new wait at 11000. Time spent before or during
    // the press does not count, so 11499 is too early and 11500 is enough.
    root()->update(11000);
    root()->update(11499);
    EXPECT_FALSE(root()->mTooltipVisible);
    root()->update(11500);
    EXPECT_TRUE(root()->mTooltipVisible);

    // Moving within the same widget keeps it up and it follows the pointer.
    motion(mx + 40, my + 10);
    root()->update(11501);
    px = frame();
    EXPECT_TRUE(root()->mTooltipVisible);
    // The pointer moved by 40,10, so the box now starts at 84,58 and the point checked is 86,60.
    EXPECT_EQ(at(px, bx + 40 + 2, by + 10 + 2), TIP_FILL);

    // An open popup hides it on the next update.
    root()->openPopup(new Probe(9, 250, 10, 50, 50));
    root()->update(11600);
    EXPECT_FALSE(root()->mTooltipVisible);
    root()->closeAllPopups(false);
    root()->processDestroyQueue();

    // A widget without tooltip text never shows one.
    motion(30, 160);
    // The hover lasts up to 70 seconds. The widget is still recorded as the target, so it is the
    // missing text, not a missed hover, that keeps the box away.
    for (Uint32 t : {20000u, 20500u, 90000u}) root()->update(t);
    EXPECT_EQ(root()->mTooltipTarget, silent);
    EXPECT_FALSE(root()->mTooltipVisible);
    EXPECT_FALSE(at(frame(), 30 + 14 + 2, 160 + 18 + 2) == TIP_FILL);
}

TEST_F(WindowRender, TooltipStaysInsideTheWindow) {
    struct Case {
        int mx, my, boxW, boxH, winW, winH;
        int x, y;
    };
    // The box goes 14 right and 18 below the pointer, then is pulled back inside. Pointer x 390
    // would give 404 to 454, so x becomes 400 - 50 = 350; pointer y 290 becomes 300 - 20 = 280. At
    // 336,262 the box ends exactly at 400,300 and stays. In a 30 wide window 30 - 50 is negative,
    // so the position stops at 0.
    const Case cases[] = {
        {10, 10, 50, 20, 400, 300, 24, 28},     // below right of the pointer
        {390, 10, 50, 20, 400, 300, 350, 28},   // right edge: shifted left
        {10, 290, 50, 20, 400, 300, 24, 280},   // bottom edge: shifted up
        {399, 299, 50, 20, 400, 300, 350, 280}, // bottom-right corner
        {336, 262, 50, 20, 400, 300, 350, 280}, // exactly fits
        {5, 5, 50, 20, 30, 10, 0, 0},           // window smaller than the box
        {0, 0, 50, 20, 50, 20, 0, 0},           // window just the box's size
    };
    for (const Case& c : cases) {
        const SDL_Point p = GuiWindow::tooltipPosition(c.mx, c.my, c.boxW, c.boxH, c.winW, c.winH);
        EXPECT_EQ(p.x, c.x) << c.mx << "," << c.my << " in " << c.winW << "x" << c.winH;
        EXPECT_EQ(p.y, c.y) << c.mx << "," << c.my << " in " << c.winW << "x" << c.winH;
    }

    // The widget fills the window, so the pointer is over it even three pixels from the corner.
    auto* tip = add(new Probe(1, 0, 0, W, H));
    tip->setTooltip("Hilfe am Rand");
    motion(W - 3, H - 3);
    root()->update(5000);
    root()->update(5500);
    const auto px = frame();
    // The same rule seen on screen: the box is pushed back until its last column and row are the
    // window's own.
    EXPECT_EQ(at(px, W - 1, H - 1), BLACK) << "the box's outline ends at the window's corner";
    EXPECT_EQ(at(px, W - 3, H - 3), TIP_FILL);
}

}  // namespace
