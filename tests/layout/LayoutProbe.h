// Test helpers of the layout tests: a widget that records what reaches it, and one engine with a
// window whose root is emptied after every test.
#pragma once

#include "GuiObject.h"
#include "GuiWindow.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

// Records the events, hover changes, updates and drawing that reach it.
struct Probe : GuiObject {
    struct Seen {
        Uint32 type;
        int x, y;                            // widget-local coordinates set by the router
    };
    Probe(int x, int y, int w, int h, SDL_Color color = SDL_Color{255, 0, 0, 255})
        : GuiObject(nullptr, -1, x, y, w, h, color) {}

    void handleEvent(GuiEvent& ev) override {
        if (ev.raw) seen.push_back(Seen{ev.raw->type, ev.x, ev.y});
    }
    void onMouseEnter(int, int) override { ++enters; }
    void onMouseLeave() override { ++leaves; }
    void update(Uint32) override { ++updates; }
    void render(SDL_Renderer* r) override {
        ++renders;
        GuiObject::render(r);
    }
    bool wantsMouseWheel() const override { return wheel; }
    int count(Uint32 type) const {
        int n = 0;
        for (const Seen& s : seen)
            if (s.type == type) ++n;
        return n;
    }
    const Seen* last(Uint32 type) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->type == type) return &*it;
        return nullptr;
    }

    std::vector<Seen> seen;
    int enters = 0, leaves = 0, updates = 0, renders = 0;
    bool wheel = false;
};

// One engine and window for the whole test program; every test starts with an empty root.
class LayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new TestEngine();
        win = engine->openWindow(400, 300);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
        win = nullptr;
    }
    void SetUp() override { engine->commands.clear(); }
    void TearDown() override {
        GuiWindow* w = root();
        w->setFocus(nullptr);
        w->mMouseCapture = w->mLastHover = w->mTooltipTarget = nullptr;
        std::vector<GuiObject*> children;
        children.swap(w->mChildren);
        for (GuiObject* c : children) delete c;
    }
    static GuiWindow* root() { return engine->root(); }
    template <class T>
    static T* add(T* w) {
        return root()->addChild(w);
    }
    static int commandsOf(int cmd, const GuiObject* source) {
        int n = 0;
        for (const auto& c : engine->commands)
            if (c.cmd_id == cmd && c.source == source) ++n;
        return n;
    }
    // Hands a raw mouse event straight to w, as a container above it would.
    static void deliver(GuiObject* w, Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        GuiEvent ev;
        ev.raw = &e;
        ev.x = x - w->mX;
        ev.y = y - w->mY;
        w->handleEvent(ev);
    }

    static inline TestEngine* engine = nullptr;
    static inline AppWindow* win = nullptr;
};
