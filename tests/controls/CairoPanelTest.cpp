// Cairo panels: the surface over the panel's buffer, the upload limit driven by update(now),
// uploads restricted to changes, resizing (also to nothing), retired textures, the pixels shown,
// and following the window's size.
#include "GuiCairoPanel.h"
#include "GuiPresent.h"
#include "GuiTexelFill.h"
#include "LogCapture.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

const SDL_Color WHITE{255, 255, 255, 255};

class CairoPanel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new TestEngine();
        win = engine->openWindow(320, 240);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    void TearDown() override {
        GuiWindow* w = engine->root();
        w->mMouseCapture = w->mLastHover = w->mTooltipTarget = nullptr;
        for (GuiObject* c : w->mChildren) delete c;
        w->mChildren.clear();
        // One test resizes the root, so its size is restored for the next. With the children gone,
        // no panel has to follow it back.
        w->resize(win->renderer, 320, 240);
    }
    // At (10, 20) with the default size the panel covers x 10 to 109 and y 20 to 99. Tests add
    // this offset to turn panel pixels into window pixels.
    static GuiCairoPanel* make(int w = 100, int h = 80) {
        return engine->root()->addChild(new GuiCairoPanel(nullptr, -1, 10, 20, w, h, WHITE, win->renderer));
    }
    // A frame of the panel at time now: the tick, then drawing.
    static void frame(GuiCairoPanel* p, Uint32 now) {
        p->update(now);
        p->render(win->renderer);
    }

    static inline TestEngine* engine = nullptr;
    static inline AppWindow* win = nullptr;
};

}  // namespace

TEST_F(CairoPanel, TargetFpsGivesTheUploadInterval) {
    auto* p = make();
    // The interval is 1000 / fps in whole milliseconds, rounded down: 30 gives 33, 60 gives 16 and
    // 2000 gives 0. An interval of 0 means no limit, and a rate of zero or less gives it as well.
    const std::pair<int, Uint32> cases[] = {{30, 33}, {60, 16}, {1, 1000}, {1000, 1}, {2000, 0}, {0, 0}, {-5, 0}};
    for (const auto& c : cases) {
        p->setTargetFPS(c.first);
        EXPECT_EQ(p->getUpdateInterval(), c.second) << c.first << " fps";
    }
}

TEST_F(CairoPanel, UploadsAtMostOncePerIntervalHoweverOftenItIsDrawn) {
    auto* p = make();
    p->setTargetFPS(30);
    struct Tick {
        Uint32 now;
        bool redraw, uploads;
    };
    // Frames every 16 ms from 1000: uploads at 1000, then 33 ms later or more.
    const Tick ticks[] = {{1000, true, true},  {1016, false, false}, {1032, false, false},
                          {1033, true, true},  {1049, false, false}, {1065, false, false},
                          {1081, true, true},  {1082, false, false}, {5000, true, true}};
    // The wait is counted from the last upload and not on a fixed grid: 1065 is 32 ms after 1033
    // and too early, 1081 is 48 ms after it and uploads, and 1082 has to wait again. The long gap
    // before 5000 brings one upload, with nothing made up for.
    for (const Tick& t : ticks) {
        p->update(t.now);
        EXPECT_EQ(p->needsRedraw(), t.redraw) << "at " << t.now;
        const Uint32 before = p->mUploads;
        p->render(win->renderer);
        EXPECT_EQ(p->mUploads - before, t.uploads ? 1u : 0u) << "at " << t.now;
    }
    p->setTargetFPS(0);
    // Five frames, 1 ms apart; the 4 in the sum below is the number of uploads in the table.
    for (Uint32 now = 6000; now < 6005; ++now) frame(p, now);
    EXPECT_EQ(p->mUploads, 4u + 5u) << "no limit: every frame uploads";
}

TEST_F(CairoPanel, UploadsOnlyAfterAChangeWhenAskedTo) {
    auto* p = make();
    // By default the panel uploads at each due frame, as the test above shows. With this set, it
    // waits for contentChanged.
    p->setUploadOnlyWhenChanged(true);
    frame(p, 100);
    EXPECT_EQ(p->mUploads, 1u) << "a new surface is a change";
    frame(p, 200);
    frame(p, 300);
    EXPECT_EQ(p->mUploads, 1u) << "the same pixels are shown without uploading";
    p->contentChanged();
    frame(p, 400);
    EXPECT_EQ(p->mUploads, 2u);
    frame(p, 500);
    EXPECT_EQ(p->mUploads, 2u);
}

TEST_F(CairoPanel, ShowsWhatWasDrawnAfterARedraw) {
    auto* p = make(200, 100);
    cairo_t* cr = p->mCr;
    ASSERT_NE(cr, nullptr);
    // SOURCE replaces the pixels, alpha included, where the default operator would blend over
    // them. The save and restore confine it to this paint, so the red rectangle is drawn with the
    // operator set before.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, 50, 50);
    cairo_fill(cr);
    p->contentChanged();
    p->update(1);
    const auto px = TestEngine::drawAlone(win, p, 0x0000FF);
    auto at = [&](int x, int y) { return TestEngine::pixel(px, win->w, x, y); };
    // In the window the red square covers x 10 to 59 and y 20 to 69, so (59, 69) is its last pixel
    // and (60, 70) is already white. (209, 119) is the panel's last pixel, with the blue
    // background right beside it.
    EXPECT_EQ(at(10, 20), 0xFF0000u);
    EXPECT_EQ(at(59, 69), 0xFF0000u);
    EXPECT_EQ(at(60, 70), 0xFFFFFFu);
    EXPECT_EQ(at(209, 119), 0xFFFFFFu);
    EXPECT_EQ(at(210, 119), 0x0000FFu) << "nothing outside the panel";
}

// Pictures larger than one upload band, whole and in part: every row must land in its own place
// (a band that took the wrong rows of the picture shows them shifted).
TEST_F(CairoPanel, EveryRowOfALargePictureArrivesInItsPlace) {
    auto* p = make(290, 200);
    p->setUploadOnlyWhenChanged(true);
    // Gives each row its own colour: red follows y, which stays below 200, so a row that landed
    // elsewhere cannot match. The salt changes green and blue, which tells the second drawing from
    // the first.
    auto rows = [&](int x0, int y0, int w, int h, int salt) {
        for (int y = y0; y < y0 + h; ++y) {
            cairo_set_source_rgb(p->mCr, (y % 256) / 255.0, ((y * 7 + salt) % 256) / 255.0, salt / 255.0);
            cairo_rectangle(p->mCr, x0, y, w, 1);
            cairo_fill(p->mCr);
        }
        cairo_set_source_rgb(p->mCr, 1, 1, 0);
        cairo_rectangle(p->mCr, x0 + w - 3, y0, 3, h);   // a column that tells the bands' width apart
        cairo_fill(p->mCr);
        p->contentChanged();
    };
    auto expect = [&](const char* what) {
        SCOPED_TRACE(what);
        const auto px = TestEngine::drawAlone(win, p, 0x0000FF);
        // Cairo may hold back drawing, so the surface is flushed before its buffer is read
        // directly.
        cairo_surface_flush(p->mCSurface);
        int wrong = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 290; ++x) {
                Uint32 want;
                // memcpy avoids reading a byte buffer through a Uint32 pointer. The comparison
                // ignores the top byte. Each mismatch raises wrong, but only the first three are
                // reported, so a shifted band does not flood the output.
                std::memcpy(&want, p->pixels() + size_t(y) * p->getStride() + size_t(x) * 4, 4);
                if ((want & 0xFFFFFFu) != TestEngine::pixel(px, win->w, 10 + x, 20 + y) && ++wrong <= 3)
                    ADD_FAILURE() << "at " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0);
    };
    rows(0, 0, 290, 200, 0);
    p->update(1);
    expect("whole");
    // Columns 17 to 217 and rows 33 to 182. The pixels around them keep the first drawing, so
    // checking the whole panel also shows that the partial upload left them alone.
    rows(17, 33, 201, 150, 90);              // a part that spans several bands
    p->update(2);
    expect("a part");
}

TEST_F(CairoPanel, NewSurfaceIsBlackNeverUninitialised) {
    auto* p = make(64, 16);
    ASSERT_EQ(p->mPixels.size(), size_t(p->getStride()) * 16);
    // Alpha is among the bytes checked, so the new surface is transparent black. It must still
    // come out black over the blue background below; blending would let the blue through.
    EXPECT_TRUE(std::all_of(p->mPixels.begin(), p->mPixels.end(), [](unsigned char b) { return b == 0; }));
    p->update(1);
    const auto px = TestEngine::drawAlone(win, p, 0x0000FF);
    EXPECT_EQ(TestEngine::pixel(px, win->w, 20, 25), 0x000000u) << "opaque, drawn without blending";
}

// Drawn blended on GL while every pixel it holds is opaque, which gives the same pixels; without
// blending as soon as one is not, so that no background shows through a hole in the drawing.
TEST_F(CairoPanel, OnlyAFullyOpaquePictureIsDrawnBlended) {
    auto* p = make(120, 60);
    p->setUploadOnlyWhenChanged(true);
    const bool gl = GuiTexelFillsPay(win->renderer);
    Uint32 now = 1;
    auto show = [&](const char* what, bool blended, int x, int y, Uint32 rgb) {
        SCOPED_TRACE(what);
        p->contentChanged();
        p->update(now++);
        const auto px = TestEngine::drawAlone(win, p, 0x0000FF);
        // Starts as a mode that neither outcome uses, so a failed query cannot pass for the right
        // answer.
        SDL_BlendMode mode = SDL_BLENDMODE_ADD;
        SDL_GetTextureBlendMode(p->mTexture, &mode);
        EXPECT_EQ(mode, blended && gl ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        EXPECT_EQ(TestEngine::pixel(px, win->w, 10 + x, 20 + y), rgb);
    };
    auto rect = [&](cairo_operator_t op, double r, double g, double b, int x, int y, int w, int h) {
        cairo_set_operator(p->mCr, op);
        cairo_set_source_rgba(p->mCr, r, g, b, 1);
        cairo_rectangle(p->mCr, x, y, w, h);
        cairo_fill(p->mCr);
    };
    show("nothing drawn", false, 5, 5, 0x000000u);
    rect(CAIRO_OPERATOR_SOURCE, 1, 1, 1, 0, 0, 120, 60);
    rect(CAIRO_OPERATOR_OVER, 1, 0, 0, 10, 10, 20, 20);
    show("painted all over", true, 15, 15, 0xFF0000u);
    // CLEAR sets the alpha of 5 x 1 pixels to 0, and that single row is enough to rule out
    // blending.
    rect(CAIRO_OPERATOR_CLEAR, 0, 0, 0, 50, 22, 5, 1);
    show("a hole one row high", false, 52, 22, 0x000000u);
    // This change is opaque itself but shares row 22 with the hole. Judging by the changed pixels
    // alone would take the picture for opaque and let the background show at (52, 22).
    rect(CAIRO_OPERATOR_OVER, 0, 1, 0, 100, 22, 4, 1);
    show("an opaque change beside the hole, on its row", false, 52, 22, 0x000000u);
    rect(CAIRO_OPERATOR_SOURCE, 0, 0, 1, 50, 22, 5, 1);
    show("the hole painted over", true, 52, 22, 0x0000FFu);
    EXPECT_EQ(TestEngine::pixel(TestEngine::drawAlone(win, p, 0xFF00FF), win->w, 10 + 100, 20 + 22), 0x00FF00u)
        << "the green change";
}

TEST_F(CairoPanel, ResizeRecreatesTheSurfaceAtLeastOneByOne) {
    auto* p = make();
    struct Case {
        int w, h, ew, eh;
    };
    // Each side is raised to 1 on its own, so -10 x 20 becomes 1 x 20.
    const Case cases[] = {{300, 50, 300, 50}, {0, 0, 1, 1}, {-10, 20, 1, 20}, {30, -1, 30, 1}};
    for (const Case& c : cases) {
        const size_t retired = GuiRetiredTextureCount(win->renderer);
        p->resize(win->renderer, c.w, c.h);
        EXPECT_EQ(p->mWidth, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(p->mHeight, c.eh) << c.w << "x" << c.h;
        // At least, because cairo may pad a row. The buffer's size must therefore come from the
        // stride and not from the width.
        EXPECT_GE(p->getStride(), 4 * c.ew);
        EXPECT_EQ(p->mPixels.size(), size_t(p->getStride()) * size_t(c.eh));
        ASSERT_NE(p->mCr, nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(p->mCSurface), c.ew);
        EXPECT_EQ(GuiRetiredTextureCount(win->renderer), retired + 1) << "the old texture is retired";
        frame(p, 10);                        // draws at the new size
    }
}

TEST_F(CairoPanel, WithoutARendererItShowsNothingUntilItGetsOne) {
    auto* p = engine->root()->addChild(new GuiCairoPanel(nullptr, -1, 10, 20, 50, 50, WHITE, nullptr));
    EXPECT_EQ(p->mTexture, nullptr);
    ASSERT_NE(p->mCr, nullptr);
    // Must pass without an upload: the single upload counted below belongs to the next frame,
    // which also makes the texture.
    p->render(nullptr);
    frame(p, 5);
    EXPECT_NE(p->mTexture, nullptr);
    EXPECT_EQ(p->mUploads, 1u);
}

TEST_F(CairoPanel, FollowsTheWindowOnlyInTheChosenDirections) {
    auto* both = make(100, 80);              // ends 210 from the right, 140 from the bottom
    auto* heightOnly = make(100, 80);
    heightOnly->setFollowWindowSize(false, true);
    engine->root()->resize(win->renderer, 420, 300);
    // The distances to the right and bottom edges are kept: 420 - 10 - 210 = 200 and 300 - 20 -
    // 140 = 140.
    EXPECT_EQ(both->mWidth, 200);
    EXPECT_EQ(both->mHeight, 140);
    EXPECT_EQ(heightOnly->mWidth, 100);
    EXPECT_EQ(heightOnly->mHeight, 140);
    EXPECT_EQ(cairo_image_surface_get_height(heightOnly->mCSurface), 140);
    // 100 - 10 - 210 is -120 and 100 - 20 - 140 is -60, so both sides end at the minimum of 1.
    engine->root()->resize(win->renderer, 100, 100);
    EXPECT_EQ(both->mWidth, 1);
    EXPECT_EQ(both->mHeight, 1);
}

TEST_F(CairoPanel, IgnoresEvents) {
    auto* p = make();
    engine->commands.clear();
    engine->click(50, 50);
    engine->mouseDown(50, 50, SDL_BUTTON_RIGHT);
    engine->mouseUp(50, 50, SDL_BUTTON_RIGHT);
    EXPECT_TRUE(engine->commands.empty());
    EXPECT_FALSE(p->wantsRenderCache());
}

TEST_F(CairoPanel, TextureThatCannotBeMadeLeavesThePanelBlank) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(win->renderer, &info);
    // SDL reports 0 when there is no fixed limit, and then no width is certain to fail.
    if (info.max_texture_width == 0) GTEST_SKIP() << "this renderer has no texture size limit";
    auto* p = make(50, 50);
    DebugCapture log;
    // One pixel wider than the limit; a height of 2 keeps the cairo buffer small.
    p->resize(win->renderer, info.max_texture_width + 1, 2);
    EXPECT_EQ(p->mTexture, nullptr);
    EXPECT_TRUE(log.has("SDL_CreateTexture failed: ")) << log.text();
    ASSERT_NE(p->mCr, nullptr) << "the surface is independent of the texture";
    const auto px = TestEngine::drawAlone(win, p, 0x0000FF);
    EXPECT_EQ(TestEngine::pixel(px, win->w, 20, 21), 0x0000FFu);
    // A second capture, so that the message from the resize above is not counted against the
    // renders.
    DebugCapture later;
    for (int i = 0; i < 3; ++i) p->render(win->renderer);
    EXPECT_FALSE(later.has("SDL_CreateTexture failed")) << "one failure, one line";
    p->resize(win->renderer, 50, 50);
    EXPECT_NE(p->mTexture, nullptr);
}

// With uploads restricted to changes, a drawing that changes a small part announces that part
// before the frame: only it is uploaded and redrawn, and the window shows what a whole frame shows.
TEST_F(CairoPanel, ASmallChangeUploadsAndRedrawsOnlyItsPart) {
    auto* p = make(200, 100);
    p->setUploadOnlyWhenChanged(true);
    auto paint = [&](double r, double g, double b, double x, double y, double w, double h) {
        cairo_set_source_rgba(p->mCr, r, g, b, 1);
        cairo_rectangle(p->mCr, x, y, w, h);
        cairo_fill(p->mCr);
        p->contentChanged();
    };
    auto frameOf = [&] { TestEngine::presentFrame(win); };
    paint(1, 1, 1, 0, 0, 200, 100);
    frameOf();
    frameOf();                               // a child was added: that frame was whole
    ASSERT_EQ(GuiChoosePresentMode(win), GUI_PRESENT_KEPT) << "needs the offscreen driver";

    struct Step {
        const char* what;
        std::function<void()> draw;
        Uint32 uploads;                      // added by the frame
        SDL_Rect drawn;                      // window coordinates
    };
    // The order matters: the second step repeats the first one's square, so it uploads but finds
    // no changed pixel and redraws nothing. In the third, the rectangles at x 0 and x 150 are
    // joined into one of 180 x 40, which the panel's place moves to (10, 20).
    const Step steps[] = {
        {"a small square", [&] { paint(1, 0, 0, 30, 40, 8, 6); }, 1, {40, 60, 8, 6}},
        {"the same square again: nothing to move", [&] { paint(1, 0, 0, 30, 40, 8, 6); }, 1, {0, 0, 0, 0}},
        {"two apart",
         [&] {
             paint(0, 0, 1, 0, 0, 2, 2);
             paint(0, 1, 0, 150, 30, 30, 10);
         },
         1, {10, 20, 180, 40}},
        // A new surface and texture hold nothing of the old picture: the upload is whole.
        {"after a resize",
         [&] {
             p->resize(win->renderer, 200, 100);
             paint(1, 1, 1, 0, 0, 200, 100);
         },
         1, {10, 20, 201, 101}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const Uint32 uploads = p->mUploads;
        s.draw();
        frameOf();
        EXPECT_EQ(p->mUploads, uploads + s.uploads);
        // A reference into the window, so it is compared before the whole frame below, which may
        // set it anew.
        const SDL_Rect& a = win->presentArea;
        EXPECT_TRUE(SDL_RectEquals(&a, &s.drawn)) << a.x << "," << a.y << " " << a.w << "x" << a.h;
        // Read before the whole frame replaces it. The two must be equal pixel by pixel, which
        // fails if the partial redraw left anything stale.
        const std::vector<Uint32> partial = TestEngine::readPixels(win);
        EXPECT_EQ(partial, TestEngine::presentFrame(win, true));
    }
}
