// Frames that redraw only what changed, where the presenter keeps the back buffer (the offscreen
// driver; GL on X11, where only the drawn area is copied to the window): which part of the window
// a frame draws, and that the window then shows exactly what a frame drawn whole shows:
// overlapping and translucent neighbours, moves, nested widgets, children that come and go, input,
// and a window presented without the toolkit's presenter. The X11 case runs on a virtual X server.
#include "GuiPresent.h"
#include "SdlEvents.h"
#include "TestEngine.h"
#include "WindowTestWidgets.h"

#include "X11Pixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace wintest;

constexpr int W = 320, H = 240;

class PartialRedraw : public ::testing::Test {
public:  // the case tables below reach in through lambdas
    void SetUp() override {
        engine = new TestEngine();
        aw = engine->openWindow(W, H);
        ASSERT_NE(aw, nullptr);
        ASSERT_NE(GuiChoosePresentMode(aw), GUI_PRESENT_SWAP) << "needs a renderer that keeps the back buffer";
        root()->mResizeCooldownFrames = 0;
        a = root()->addChild(new Probe(1, 20, 20, 60, 40, SDL_Color{220, 30, 30, 255}));
        veil = root()->addChild(new Probe(2, 60, 40, 60, 40, SDL_Color{30, 30, 220, 128}));  // over a, translucent
        b = root()->addChild(new Probe(3, 200, 20, 50, 50, SDL_Color{30, 200, 30, 255}));
        box = root()->addChild(new Clipper(4, 150, 130, 120, 80, SDL_Color{240, 240, 240, 255}));
        inner = box->add(new Probe(5, 10, 10, 30, 20, SDL_Color{0, 0, 0, 255}));
        frame();
        frame();                             // the first frame after a change of children is whole
    }
    void TearDown() override {
        delete engine;
        engine = nullptr;
    }

    GuiWindow* root() const { return aw->main_window; }
    void frame() { TestEngine::presentFrame(aw); }
    std::vector<Uint32> shown() const { return TestEngine::readPixels(aw); }
    std::vector<Uint32> wholeFrame() { return TestEngine::presentFrame(aw, true); }
    static std::string area(const SDL_Rect& r) {
        return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
    }
    static int differing(const std::vector<Uint32>& x, const std::vector<Uint32>& y) {
        int n = 0;
        for (size_t i = 0; i < x.size(); ++i) n += x[i] != y[i];
        return n;
    }

    TestEngine* engine = nullptr;
    AppWindow* aw = nullptr;
    Probe* a = nullptr;
    Probe* veil = nullptr;
    Probe* b = nullptr;
    Clipper* box = nullptr;
    Probe* inner = nullptr;
};

}  // namespace

TEST_F(PartialRedraw, EachChangeRedrawsItsAreaAndWhatTouchesItAndShowsTheWholeFramesPicture) {
    struct Case {
        const char* what;
        std::function<void(PartialRedraw&)> change;
        const char* drawn;                   // the area the frame drew and showed
    };
    const Case cases[] = {
        {"nothing", [](PartialRedraw&) {}, "0,0 0x0"},
        // Areas reach one pixel past the right and bottom edge (outlines).
        {"a lone widget", [](PartialRedraw& t) { t.b->mColor = SDL_Color{90, 90, 0, 255}; t.b->invalidate(); },
         "200,20 51x51"},
        // The translucent neighbour is drawn once over fresh background, never over itself.
        {"under a translucent neighbour",
         [](PartialRedraw& t) { t.a->mColor = SDL_Color{250, 160, 0, 255}; t.a->invalidate(); }, "20,20 101x61"},
        {"the neighbour on top",
         [](PartialRedraw& t) { t.veil->mColor = SDL_Color{0, 160, 160, 100}; t.veil->invalidate(); },
         "20,20 101x61"},
        // The place it left shows the background again.
        {"moved", [](PartialRedraw& t) { t.b->mX += 30; t.b->mY += 5; }, "200,20 81x56"},
        {"grown", [](PartialRedraw& t) { t.b->mHeight += 20; }, "230,25 51x71"},
        // A widget inside a container: the container (the root window's child) is drawn again.
        {"nested", [](PartialRedraw& t) { t.inner->mColor = SDL_Color{255, 0, 255, 255}; t.inner->invalidate(); },
         "150,130 121x81"},
        // A widget that says which part of it changed is redrawn there alone, clipped to it, unless
        // a neighbour that must be redrawn touches it.
        {"part of a widget", [](PartialRedraw& t) { t.b->invalidateArea(SDL_Rect{235, 30, 10, 8}); }, "235,30 10x8"},
        {"part under a translucent neighbour",
         [](PartialRedraw& t) { t.a->invalidateArea(SDL_Rect{70, 45, 5, 5}); }, "20,20 101x61"},
        {"two apart",
         [](PartialRedraw& t) {
             t.b->invalidate();
             t.inner->invalidate();
         },
         "150,25 131x186"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*this);
        frame();
        EXPECT_EQ(area(aw->presentArea), c.drawn);
        const std::vector<Uint32> partial = shown();
        EXPECT_EQ(differing(partial, wholeFrame()), 0);
        EXPECT_EQ(area(aw->presentArea), "0,0 " + std::to_string(W) + "x" + std::to_string(H));
        frame();                             // settles: nothing left to draw
        EXPECT_EQ(area(aw->presentArea), "0,0 0x0");
    }
}

TEST_F(PartialRedraw, ChildrenComingAndGoingInputAndForeignPresentsGiveWholeFrames) {
    const std::string whole = "0,0 " + std::to_string(W) + "x" + std::to_string(H);
    struct Case {
        const char* what;
        std::function<void(PartialRedraw&)> change;
    };
    const Case cases[] = {
        {"a child added", [](PartialRedraw& t) { t.root()->addChild(new Probe(6, 5, 150, 40, 40)); }},
        {"a child removed",
         [](PartialRedraw& t) {
             GuiObject* last = t.root()->mChildren.back();
             t.root()->mChildren.pop_back();
             delete last;
         }},
        {"pointer moved",
         [](PartialRedraw& t) {
             SDL_Event e = makeMotionEvent(t.aw->id, 5, 5);
             GuiEvent ev;
             ev.raw = &e;
             ev.window_id = t.aw->id;
             t.root()->handleEvent(ev);
         }},
        {"presented with SDL_RenderPresent",
         [](PartialRedraw& t) {
             t.root()->render(t.aw->renderer);
             SDL_RenderPresent(t.aw->renderer);
             t.b->invalidate();
         }},
        {"the window's colour",
         [](PartialRedraw& t) {
             t.root()->mColor.g = Uint8(t.root()->mColor.g + 10);
             t.root()->invalidate();
         }},
        {"switched off", [](PartialRedraw& t) { t.root()->mPartialRedraw = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*this);
        frame();
        EXPECT_EQ(area(aw->presentArea), whole);
        root()->mPartialRedraw = true;
        frame();
    }
}

// What the X server shows in the window (not the back buffer) after frames that copy only their
// drawn area there: the same as a frame drawn whole.
TEST_F(PartialRedraw, X11WindowShowsTheWholeFramesPictureAfterAreaCopies) {
    if (GuiChoosePresentMode(aw) != GUI_PRESENT_COPY_AREA)
        GTEST_SKIP() << "needs GL on X11 with GLX_MESA_copy_sub_buffer";
    std::vector<Uint32> shownNow;
    ASSERT_TRUE(x11WindowPixels(aw->window, W, H, shownNow)) << "the X server gives the window's pixels";
    auto rgb = [](std::vector<Uint32> px) {
        for (Uint32& p : px) p &= 0xFFFFFFu;
        return px;
    };
    const std::function<void()> changes[] = {
        [&] { b->mColor = SDL_Color{90, 90, 0, 255}; b->invalidate(); },
        [&] { a->mColor = SDL_Color{250, 160, 0, 255}; a->invalidate(); },
        [&] { b->mX += 40; },
        [&] { inner->mColor = SDL_Color{255, 0, 255, 255}; inner->invalidate(); },
        [&] { b->invalidateArea(SDL_Rect{b->mX + 2, b->mY + 2, 6, 6}); },
    };
    for (size_t i = 0; i < sizeof changes / sizeof changes[0]; ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        frame();
        ASSERT_LT(size_t(aw->presentArea.w) * size_t(aw->presentArea.h), size_t(W) * H) << "a partial frame";
        ASSERT_TRUE(x11WindowPixels(aw->window, W, H, shownNow));
        EXPECT_EQ(differing(shownNow, rgb(wholeFrame())), 0);
    }
}
