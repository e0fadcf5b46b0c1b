// The GL warm-up thread: started only where SDL will use GL on an X11 display, and, on a real X
// server (the _x11 run), the driver it loaded serves the engine's windows.
#include "GuiEngine.h"
#include "GuiGraphicsWarmup.h"
#include "ScopedEnv.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool onX11() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string(driver) == "x11" && std::getenv("DISPLAY");
}

}  // namespace

TEST(GraphicsWarmup, StartsOnlyWhereSdlWillUseGlOnX11) {
    struct Case {
        const char* name;
        const char* display;
        const char* videoDriver;
        const char* renderDriver;
        const char* wine;
        const char* warmup;
        bool wanted;
    };
    const Case cases[] = {
        {"X11, GL", ":7", "x11", "opengl", nullptr, nullptr, true},
        {"X11 by default, GL", ":7", nullptr, "opengl", nullptr, nullptr, true},
        {"X11 named in capitals", ":7", "X11", "opengl", nullptr, nullptr, true},
        {"no display", nullptr, "x11", "opengl", nullptr, nullptr, false},
        {"empty display", "", "x11", "opengl", nullptr, nullptr, false},
        {"offscreen", ":7", "offscreen", "opengl", nullptr, nullptr, false},
        {"Wayland", ":7", "wayland", "opengl", nullptr, nullptr, false},
        {"software renderer", ":7", "x11", "software", nullptr, nullptr, false},
        {"GLES renderer (the same driver)", ":7", "x11", "opengles2", nullptr, nullptr, true},
        {"under Wine", ":7", "x11", "opengl", "someone", nullptr, false},
        {"switched off", ":7", "x11", "opengl", nullptr, "0", false},
        {"switch left on", ":7", "x11", "opengl", nullptr, "1", true},
    };
    for (const Case& c : cases) {
        ScopedEnv display("DISPLAY", c.display);
        ScopedEnv video("SDL_VIDEODRIVER", c.videoDriver);
        ScopedEnv render("SDL_RENDER_DRIVER", c.renderDriver);
        ScopedEnv wine("WINEUSERNAME", c.wine);
        ScopedEnv warmup("CORVANE_GL_WARMUP", c.warmup);
        EXPECT_EQ(GuiGraphicsWarmup::wanted(), c.wanted) << c.name;
        GuiGraphicsWarmup w;
        if (!c.wanted) {
            w.start();
            EXPECT_FALSE(w.started()) << c.name;
        }
    }
}

TEST(GraphicsWarmup, FinishWithoutStartAndTwiceIsHarmless) {
    GuiGraphicsWarmup w;
    w.finish();
    w.finish();
    EXPECT_FALSE(w.started());
}

TEST(GraphicsWarmup, OnX11TheEnginesWindowsDrawAfterTheWarmup) {
    if (!onX11()) GTEST_SKIP() << "needs an X server (the _x11 run)";
    ScopedEnv render("SDL_RENDER_DRIVER", "opengl");
    {
        // On its own: the thread starts, loads the driver and lets go of its display.
        GuiGraphicsWarmup w;
        ASSERT_TRUE(GuiGraphicsWarmup::wanted());
        w.start();
        EXPECT_TRUE(w.started());
        w.finish();
        EXPECT_FALSE(w.started());
    }
    // In the engine, started before SDL and finished by the first window's renderer, twice in a
    // row (the second engine finds the driver already loaded or loads it again).
    for (int round = 0; round < 2; ++round) {
        TestEngine eng;
        AppWindow* aw = eng.openWindow(64, 48);
        ASSERT_NE(aw, nullptr);
        SDL_RendererInfo info{};
        ASSERT_EQ(SDL_GetRendererInfo(aw->renderer, &info), 0);
        EXPECT_STREQ(info.name, "opengl");
        SDL_SetRenderDrawColor(aw->renderer, 10, 120, 230, 255);
        SDL_RenderClear(aw->renderer);
        Uint32 px = 0;
        const SDL_Rect one{5, 5, 1, 1};
        ASSERT_EQ(SDL_RenderReadPixels(aw->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0);
        EXPECT_EQ(px, 0xff0a78e6u) << "round " << round;
    }
}
