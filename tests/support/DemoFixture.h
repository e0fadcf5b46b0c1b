// The real demo engine with its main window, stepped by hand: for tests of the demo's
// behaviour and of its gallery. The event log goes into a list of lines.
#pragma once

#include "Demo.h"
#include "DemoEventLog.h"
#include "DemoGallery.h"
#include "GuiEngine.h"
#include "GuiWindow.h"
#include "SdlEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

struct EventLogLines : DemoEventLogSink {
    void setText(const std::string&) override {}
    void appendText(const std::string& t) override { lines.push_back(!t.empty() && t[0] == '\n' ? t.substr(1) : t); }
    bool has(const std::string& line) const { return std::count(lines.begin(), lines.end(), line) > 0; }
    std::vector<std::string> lines;
};

class DemoFixture : public ::testing::Test {
protected:
    // Tests of the policy rather than the drawing keep the GL stack out of the process.
    explicit DemoFixture(bool softwareRenderer = false) : mSoftwareRenderer(softwareRenderer) {}

    void SetUp() override {
        if (mSoftwareRenderer) {
            setenv("SDL_RENDER_DRIVER", "software", 1);
            setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        }
        demo = new Demo();
        main = openMainWindow(demo);
        ASSERT_NE(main, nullptr);
        setEventLog(&log);
        demo->beginLoop();
    }
    void TearDown() override {
        delete demo;
        demo = nullptr;
        setEventLog(nullptr);
        g_autoRepeatCounter = 0;
    }

    GuiWindow* root(AppWindow* aw = nullptr) const { return (aw ? aw : main)->main_window; }
    GuiObject* named(const std::string& name) const { return root()->findByName(name); }
    std::string value(const std::string& name) const {
        std::string v = "<none>";
        if (GuiObject* o = named(name)) o->getValueText(v);
        return v;
    }
    AppWindow* windowTitled(const std::string& title) const {
        for (AppWindow* aw : GuiGlobalWindowList)
            if (aw->title == title) return aw;
        return nullptr;
    }

    // Injects e, steps until the engine has taken it, then one more iteration for what it set off.
    void send(const SDL_Event& e) {
        demo->injectEvent(e);
        for (int guard = 0; !demo->injectedEmpty() && guard < 100; ++guard) demo->runIteration(false);
        demo->runIteration(false);
    }
    void mouse(Uint32 type, int x, int y, AppWindow* aw = nullptr) {
        const Uint32 id = (aw ? aw : main)->id;
        send(type == SDL_MOUSEMOTION ? makeMotionEvent(id, x, y)
                                     : makeButtonEvent(id, type == SDL_MOUSEBUTTONDOWN, x, y));
    }
    void click(AppWindow* aw, int x, int y) {
        const Uint32 id = (aw ? aw : main)->id;  // the click may close the window
        send(makeMotionEvent(id, x, y));
        send(makeButtonEvent(id, true, x, y));
        send(makeButtonEvent(id, false, x, y));
    }
    void click(int x, int y) { click(main, x, y); }
    void clickOn(const std::string& name) {
        GuiObject* o = named(name);
        ASSERT_NE(o, nullptr) << name;
        click(o->mX + o->mWidth / 2, o->mY + o->mHeight / 2);
    }
    void key(AppWindow* aw, SDL_Keycode sym) {
        const Uint32 id = aw->id;            // the press may close the window
        send(makeKeyEvent(id, true, sym));
        send(makeKeyEvent(id, false, sym));
    }
    void key(SDL_Keycode sym) { key(main, sym); }

    Demo* demo = nullptr;
    AppWindow* main = nullptr;
    EventLogLines log;

private:
    bool mSoftwareRenderer;
};
