// A text control on the shared test window, driven by injected input with a clock of its own,
// so that two presses are a double click only when a test says so.
#pragma once

#include "GuiTextCtrl.h"
#include "SdlEvents.h"
#include "SharedTestWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

constexpr int TEXT_TEST_W = 640;
constexpr int TEXT_TEST_H = 480;

class TextCtrlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mClock = SDL_GetTicks() + 100000;
        SDL_SetModState(KMOD_NONE);
        SDL_SetClipboardText("");
    }
    void TearDown() override {
        SDL_SetModState(KMOD_NONE);
        GuiWindow* w = gEngine->root();
        w->setFocus(nullptr);
        w->mMouseCapture = w->mLastHover = w->mTooltipTarget = nullptr;
        for (GuiObject* c : w->mChildren) delete c;
        w->mChildren.clear();
    }

    static GuiWindow* root() { return gEngine->root(); }
    static Uint32 winId() { return MainAppWindow->id; }

    GuiTextCtrl* make(uint32_t flags, const std::string& text = "", SDL_Rect r = SDL_Rect{20, 20, 300, 100},
                      FT_Face face = GuiDefaultFace) {
        auto* t = root()->addChild(new GuiTextCtrl(root(), 7, r.x, r.y, r.w, r.h, SDL_Color{255, 255, 255, 255}, face,
                                                   flags));
        t->setText(text);
        return t;
    }
    // Focus and caret as a click would give them, without placing the caret.
    static void focus(GuiTextCtrl* t) { root()->setFocus(t); }

    static void type(const std::string& s) { gEngine->send(makeTextEvent(winId(), s)); }
    static void key(SDL_Keycode k, Uint16 mod = 0) { gEngine->key(k, mod); }
    static void keys(SDL_Keycode k, int times, Uint16 mod = 0) {
        for (int i = 0; i < times; ++i) key(k, mod);
    }

    // Mouse input; each press happens gapMs after the previous one on the fixture's clock.
    void press(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 gapMs = 1000) {
        mClock += gapMs;
        SDL_Event e = makeButtonEvent(winId(), true, x, y, button);
        e.button.timestamp = mClock;
        gEngine->send(e);
    }
    void release(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e = makeButtonEvent(winId(), false, x, y, button);
        e.button.timestamp = mClock;
        gEngine->send(e);
    }
    void drag(int x, int y) {
        SDL_Event e = makeMotionEvent(winId(), x, y);
        e.motion.state = SDL_BUTTON_LMASK;
        gEngine->send(e);
    }
    void click(int x, int y, Uint32 gapMs = 1000) {
        press(x, y, SDL_BUTTON_LEFT, gapMs);
        release(x, y);
    }

    static std::string clipboard() {
        char* c = SDL_GetClipboardText();
        std::string s = c ? c : "";
        SDL_free(c);
        return s;
    }

    // Window point at the middle of entry i's line box, at its left edge plus dx.
    static SDL_Point pointAt(GuiTextCtrl* t, int i, int dx = 1) {
        const CharMetrics m = t->charMetricsAt(i);
        return SDL_Point{m.x + dx - t->getScrollX(), m.y - t->FT_Ascent() - 3 + t->FT_LineH() / 2 - t->getScrollY()};
    }

    Uint32 mClock = 0;
};
