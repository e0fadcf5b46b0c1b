// Shared by the list tests: one headless window per test program, emptied after each test, and
// counters of the text measurements and rasterisations the toolkit asks SDL_ttf for.
// Include it from exactly one source file per test program: it replaces two SDL_ttf functions.
#pragma once

#include "GuiEngine.h"
#include "GuiWindow.h"
#include "TestEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

namespace listskit {
inline long gMeasures = 0;
inline long gRasterised = 0;

template <class F>
F next(const char* name) {
    void* p = dlsym(RTLD_NEXT, name);
    F f;
    std::memcpy(&f, &p, sizeof f);
    return f;
}
}  // namespace listskit

// These take the place of SDL_ttf's functions for the toolkit linked into the test program.
extern "C" int TTF_SizeUTF8(TTF_Font* font, const char* text, int* w, int* h) {
    static auto real = listskit::next<int (*)(TTF_Font*, const char*, int*, int*)>("TTF_SizeUTF8");
    ++listskit::gMeasures;
    return real(font, text, w, h);
}
extern "C" SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
    static auto real = listskit::next<SDL_Surface* (*)(TTF_Font*, const char*, SDL_Color)>("TTF_RenderUTF8_Blended");
    ++listskit::gRasterised;
    return real(font, text, fg);
}

class ListsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new TestEngine();
        engine->openWindow(480, 360);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    void SetUp() override { engine->commands.clear(); }
    void TearDown() override {
        TestEngine::emptyRoot(root());
    }

    static GuiWindow* root() { return engine->root(); }
    static SDL_Renderer* renderer() { return MainAppWindow->renderer; }
    template <class T>
    static T* add(T* w) {
        return root()->addChild(w);
    }
    static int commandsOf(int cmd) {
        int n = 0;
        for (const auto& c : engine->commands)
            if (c.cmd_id == cmd) ++n;
        return n;
    }
    // Delivers a raw event straight to a widget, as the root window would with local coordinates.
    static void deliver(GuiObject* w, const SDL_Event& e, int x = 0, int y = 0) {
        GuiEvent ev;
        ev.raw = &e;
        ev.x = x - w->mX;
        ev.y = y - w->mY;
        ev.mEventObject = w;
        ev.mId = w->mId;
        w->handleEvent(ev);
    }
    static SDL_Event button(bool down, int x, int y, Uint8 b = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = b;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event wheel(int dy, int dx = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = dy;
        e.wheel.x = dx;
        return e;
    }
    static SDL_Event keyDown(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        return e;
    }

    static TestEngine* engine;
};
inline TestEngine* ListsTest::engine = nullptr;
