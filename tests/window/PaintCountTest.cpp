// Paint counts: every paint of a widget's own picture counts once, into its cache texture or
// straight to the window; copying a cached picture and the paused runs that only prepare texts
// count nothing; a reset starts every widget of the window, nested ones too, from 0. On the
// software renderer and on GL with the cache drawn into the picture, through the scratch
// texture, and off.
#include "GuiButton.h"
#include "GuiTexelFill.h"
#include "TestEngine.h"
#include "WindowTestWidgets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace wintest;

// A button that counts its render runs, paused ones apart.
class CountingButton : public GuiButton {
public:
    CountingButton(int x, int y) : GuiButton(nullptr, 3, x, y, 80, 25, GREY, "Zählen", GuiDefaultFont, 0) {}
    void render(SDL_Renderer* r) override {
        ++(GuiDrawingPaused(r) ? pausedRuns : runs);
        GuiButton::render(r);
    }
    int runs = 0, pausedRuns = 0;
};

// A container that paints its children through the counted paint, as containers may.
class Box : public Clipper {
public:
    Box(int x, int y, int w, int h) : Clipper(4, x, y, w, h, SDL_Color{240, 240, 240, 255}) {}
    void render(SDL_Renderer* r) override {
        GuiObject::render(r);
        for (GuiObject* k : kids) k->paintPicture(r);
    }
};

struct Renderer {
    const char* name;
    const char* driver;
    std::function<void(GuiWindow*)> choose;  // after the window decided on its cache
    bool cached;                             // pictures are copied from the cache
};

TEST(PaintCount, CountsEveryPaintOfTheOwnPictureOnce) {
    const Renderer setups[] = {
        {"software", "software", [](GuiWindow*) {}, false},
        {"GL, cache drawn into the picture", "opengl", [](GuiWindow* w) { w->mDirectCacheDraw = true; }, true},
        {"GL, cache through the scratch texture", "opengl", [](GuiWindow* w) { w->mDirectCacheDraw = false; }, true},
        {"GL, cache off", "opengl", [](GuiWindow* w) { w->mRenderCacheEnabled = false; }, false},
    };
    for (const Renderer& s : setups) {
        SCOPED_TRACE(s.name);
        setenv("SDL_RENDER_DRIVER", s.driver, 1);  // before SDL starts
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        auto* engine = new TestEngine();
        AppWindow* aw = engine->openWindow(320, 200);
        ASSERT_NE(aw, nullptr);
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRendererInfo(aw->renderer, &info), 0);
        ASSERT_EQ(std::strncmp(info.name, s.driver, std::strlen(s.driver)), 0) << info.name;
        GuiWindow* root = engine->root();
        root->mResizeCooldownFrames = 0;

        auto* plain = root->addChild(new Probe(1, 10, 10, 40, 30));
        auto* cached = root->addChild(new Probe(2, 60, 10, 40, 30));
        cached->cache = true;
        auto* button = root->addChild(new CountingButton(110, 10));
        auto* box = root->addChild(new Box(10, 60, 200, 100));
        auto* kid = box->add(new Probe(5, 10, 10, 30, 20));
        const std::vector<GuiObject*> all{plain, cached, button, box, kid};
        EXPECT_EQ(cached->paintCount(), 0u) << "never painted";

        engine->renderAndRead();                 // decides on the cache
        s.choose(root);
        for (int i = 0; i < 6; ++i) engine->renderAndRead();  // every picture made

        root->resetPaintCounts();
        EXPECT_EQ(root->paintCountTotal(), 0u);
        for (GuiObject* o : all) EXPECT_EQ(o->paintCount(), 0u) << o->className();

        // A steady frame: cached pictures are copied, the others painted.
        engine->renderAndRead();
        const unsigned ifDirect = s.cached ? 0 : 1;
        EXPECT_EQ(plain->paintCount(), 1u);
        EXPECT_EQ(cached->paintCount(), ifDirect);
        EXPECT_EQ(button->paintCount(), ifDirect);
        EXPECT_EQ(box->paintCount(), 1u);
        EXPECT_EQ(kid->paintCount(), 1u) << "painted by its container";
        EXPECT_EQ(root->paintCountTotal(), 3u + 2 * ifDirect);

        // A changed button is painted once, whatever ran before to prepare its texts.
        root->resetPaintCounts();
        button->setLabel("Neu gezählt");
        button->runs = button->pausedRuns = 0;
        engine->renderAndRead();
        EXPECT_EQ(button->paintCount(), 1u);
        EXPECT_EQ(button->runs, 1);
        EXPECT_EQ(button->pausedRuns, GuiTexelFillsPay(aw->renderer) ? 1 : 0) << "the texts' run counts nothing";
        engine->renderAndRead();
        EXPECT_EQ(button->paintCount(), 1u + ifDirect);

        // The counts of one window's reset stay with it.
        AppWindow* other = engine->openWindow(100, 80, "Zweit");
        engine->root(other)->resetPaintCounts();
        EXPECT_EQ(button->paintCount(), 1u + ifDirect);
        delete engine;
    }
    unsetenv("SDL_RENDER_DRIVER");
}


// Redraws count the paints of a changed picture only: the same figures with the cache on and
// off, whatever repairs the frame makes (a whole frame, the overlay's areas, a stale picture
// catching up).
TEST(PaintCount, RedrawsAreTheSameWithAndWithoutTheCache) {
    const Renderer setups[] = {
        {"software", "software", [](GuiWindow*) {}, false},
        {"GL, cache drawn into the picture", "opengl", [](GuiWindow* w) { w->mDirectCacheDraw = true; }, true},
        {"GL, cache through the scratch texture", "opengl", [](GuiWindow* w) { w->mDirectCacheDraw = false; }, true},
    };
    for (const Renderer& s : setups) {
        SCOPED_TRACE(s.name);
        setenv("SDL_RENDER_DRIVER", s.driver, 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        auto* engine = new TestEngine();
        AppWindow* aw = engine->openWindow(320, 200);
        ASSERT_NE(aw, nullptr);
        GuiWindow* root = engine->root();
        root->mResizeCooldownFrames = 0;
        auto* plain = root->addChild(new Probe(1, 10, 10, 40, 30));
        auto* button = root->addChild(new CountingButton(110, 10));
        auto* box = root->addChild(new Box(10, 60, 200, 100));
        auto* kid = box->add(new Probe(5, 10, 10, 30, 20));
        auto* sibling = box->add(new Probe(6, 50, 10, 30, 20));
        engine->renderAndRead();
        s.choose(root);
        for (int i = 0; i < 6; ++i) engine->renderAndRead();

        struct Case {
            const char* what;
            std::function<void()> act;
            unsigned plain, button, box, kid, sibling;
        };
        const Case cases[] = {
            {"steady whole frames", [] {}, 0, 0, 0, 0, 0},
            {"a changed button", [&] { button->setLabel("Neu"); }, 0, 1, 0, 0, 0},
            {"a changed child: its container repaints it, itself unchanged", [&] { kid->invalidate(); }, 0, 0, 0, 1, 0},
            {"a changed part", [&] { plain->invalidateArea(SDL_Rect{12, 12, 5, 5}); }, 1, 0, 0, 0, 0},
            {"the overlay's areas over everything", [&] { root->addOverlayArea(SDL_Rect{0, 0, 320, 200}); }, 0, 0, 0, 0, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            root->resetPaintCounts();
            c.act();
            TestEngine::presentFrame(aw);
            for (int i = 0; i < 3; ++i) TestEngine::presentFrame(aw, i == 1);
            EXPECT_EQ(plain->redrawCount(), c.plain);
            EXPECT_EQ(button->redrawCount(), c.button);
            EXPECT_EQ(box->redrawCount(), c.box);
            EXPECT_EQ(kid->redrawCount(), c.kid);
            EXPECT_EQ(sibling->redrawCount(), c.sibling);
            EXPECT_EQ(root->redrawCountTotal(), c.plain + c.button + c.box + c.kid + c.sibling);
        }

        // A picture changing every frame is drawn directly after a while, then catches up in its
        // cache once it stops: one redraw per change, none for the catching up.
        root->resetPaintCounts();
        const int changes = 12;
        for (int i = 0; i < changes; ++i) {
            button->setLabel(i % 2 ? "Eins" : "Zwei");
            TestEngine::presentFrame(aw);
        }
        for (int i = 0; i < 4; ++i) TestEngine::presentFrame(aw);
        EXPECT_EQ(button->redrawCount(), unsigned(changes));
        EXPECT_EQ(root->redrawCountTotal(), unsigned(changes));
        ASSERT_FALSE(root->redrawnNames().empty());
        EXPECT_EQ(root->redrawnNames().front(), "GuiButton");
        delete engine;
    }
    unsetenv("SDL_RENDER_DRIVER");
}

}  // namespace
