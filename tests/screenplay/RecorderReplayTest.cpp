// Real input into the demo with the recorder on, then the recording played by the runner in
// test mode on a fresh demo: it must pass and leave the widgets as the person left them.
#include "DemoFixture.h"
#include "DemoMain.h"
#include "GuiDemoRunner.h"
#include "GuiRecorder.h"
#include "GuiRecorderWidgets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RecorderReplay : public DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        char tmpl[] = "/tmp/corvane-recorder-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        clock = SDL_GetTicks();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        DemoFixture::TearDown();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Into SDL's own queue, as the window system delivers input, with the time the test gives it
    // (SDL_PushEvent would stamp the wall clock). The engine then takes it like any real event.
    void push(SDL_Event e, Uint32 after = 40) {
        clock += after;
        e.common.timestamp = clock;
        ASSERT_EQ(SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0), 1);
        for (int guard = 0; guard < 100 && SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
             ++guard)
            demo->runIteration(false);
        demo->runIteration(false);
    }
    void moveTo(AppWindow* aw, int x, int y) { push(makeMotionEvent(aw->id, x, y)); }
    void clickAt(AppWindow* aw, int x, int y, Uint32 after = 400) {
        push(makeMotionEvent(aw->id, x, y), after);
        push(makeButtonEvent(aw->id, true, x, y), 40);
        push(makeButtonEvent(aw->id, false, x, y), 80);
    }
    static SDL_Point centre(const SDL_Rect& r) { return SDL_Point{r.x + r.w / 2, r.y + r.h / 2}; }
    SDL_Rect rectOf(AppWindow* aw, const std::string& name) {
        GuiWindow* r = aw->main_window;
        if (GuiObject* o = r->findByName(name)) return o->rect();
        GuiObject* owner = nullptr;
        SDL_Rect rect{0, 0, 0, 0};
        EXPECT_TRUE(r->findPart(name, owner, rect)) << name;
        return rect;
    }
    void clickName(AppWindow* aw, const std::string& name) {
        const SDL_Point p = centre(rectOf(aw, name));
        clickAt(aw, p.x, p.y);
    }
    void keyPress(SDL_Keycode sym, Uint16 mod = 0, AppWindow* aw = nullptr) {
        const Uint32 id = (aw ? aw : main)->id;
        push(makeKeyEvent(id, true, sym, mod), 300);
        push(makeKeyEvent(id, false, sym, mod), 60);
    }
    // Typing as SDL reports it: the key, the text it typed, the key let go.
    void typeText(const std::vector<std::pair<SDL_Keycode, std::string>>& keys) {
        for (const auto& k : keys) {
            push(makeKeyEvent(main->id, true, k.first), 120);
            push(makeTextEvent(main->id, k.second), 0);
            push(makeKeyEvent(main->id, false, k.first), 50);
        }
    }

    std::map<std::string, std::string> namedValues(AppWindow* aw) {
        std::map<std::string, std::string> values;
        for (GuiObject* o : GuiRecorderNamedWidgets(aw->main_window)) {
            std::string v;
            if (o->getValueText(v)) values[o->getName()] = v;
        }
        return values;
    }

    fs::path dir;
    Uint32 clock = 0;
};

}  // namespace

TEST_F(RecorderReplay, WhatAPersonDidReplaysToTheSameValues) {
    const std::string path = (dir / "aufnahme.demo").string();
    const std::map<std::string, std::string> before = namedValues(main);
    std::map<std::string, std::string> after;
    {
        GuiRecorder rec(demo, path);
        clickName(main, "button1");
        clickName(main, "button2");
        clickName(main, "checkbox2");

        // The slider's knob (at 25, centred at 60, 390) dragged to the right, then let go.
        moveTo(main, 60, 390);
        push(makeButtonEvent(main->id, true, 60, 390), 300);
        for (int x = 70; x <= 150; x += 10) push(makeMotionEvent(main->id, x, 390), 40);
        push(makeButtonEvent(main->id, false, 150, 390), 60);

        clickName(main, "text");
        typeText({{SDLK_g, "G"}, {SDLK_r, "r"}, {0xFC, "\xC3\xBC"}, {0xDF, "\xC3\x9F"}, {SDLK_e, "e"}});

        // "Datei" by the pointer: its title, straight down into the menu, then the entry.
        const SDL_Point title = centre(rectOf(main, "file"));
        clickAt(main, title.x, title.y);
        for (int dy = 10; dy <= 30; dy += 10) moveTo(main, title.x, title.y + dy);
        clickName(main, "file_new");

        // And by its mnemonic: Alt+D, the submenu by "l", its second entry by "2".
        keyPress(SDLK_d, KMOD_LALT);
        keyPress(SDLK_l);
        keyPress(SDLK_2);

        // The test dialog opens on F3 and closes with its "Ok".
        keyPress(SDLK_F3);
        AppWindow* dialog = windowTitled("GuiEngine 2");
        ASSERT_NE(dialog, nullptr);
        clickName(dialog, "ok");
        ASSERT_EQ(windowTitled("GuiEngine 2"), nullptr);

        clickAt(main, 400, 80);                  // the list's second row
        clickName(main, "tab_info");

        push(makeKeyEvent(main->id, true, SDLK_F12, KMOD_LCTRL | KMOD_LSHIFT), 500);
        EXPECT_TRUE(rec.stopped());
        EXPECT_TRUE(rec.written());
        after = namedValues(main);
    }
    EXPECT_EQ(after.at("checkbox2"), "1");
    EXPECT_EQ(after.at("button2"), "1");
    EXPECT_EQ(after.at("slider"), "81.25");
    const std::string typed = "Gr\xC3\xBC\xC3\x9F" "e";
    EXPECT_EQ(after.at("text").substr(after.at("text").size() - typed.size()), typed);
    EXPECT_EQ(after.at("list"), "Eintrag 1");
    EXPECT_EQ(after.at("notebook"), "tab_info");
    EXPECT_TRUE(log.has("Menü: Neu"));

    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string play = text.str();
    SCOPED_TRACE(play);
    // The file aims at names where it can and waits for what happened.
    const char* const expectedRuns[] = {
        "move_to button1\nclick\nwait_command button button1 5\n",
        "move_to checkbox2\n",
        "mouse_down\n",
        "mouse_up\nwait_command slider_changed slider 5\n",
        "type Gr\xC3\xBC\xC3\x9F" "e\n",
        "move_to file\nclick\n",
        "move_to file_new\nclick\nwait_command menu file_new 5\n",
        "key alt+d\n",
        "key F3\nwait_window \"GuiEngine 2\" 5\n",
        "window \"GuiEngine 2\"\nmove_to ok\nclick\n",
        "wait_window_closed \"GuiEngine 2\" 5\n",
        "window GuiEngine\nmove 400 80\nclick\n",
        "move_to tab_info\nclick\n",
        "expect slider 81.25\n",
        "expect list \"Eintrag 1\"\n",
        "finish\n",
    };
    for (const char* line : expectedRuns)
        EXPECT_NE(play.find(line), std::string::npos) << line;
    EXPECT_EQ(play.find("F12"), std::string::npos);
    // The gauges advance every frame on their own: a replay cannot meet their last value.
    EXPECT_EQ(play.find("expect gauge"), std::string::npos);

    // Played on a fresh demo, the way `corvane --testmode --demo` plays it.
    delete demo;
    demo = new Demo();
    main = openMainWindow(demo);
    ASSERT_NE(main, nullptr);
    setEventLog(&log);
    log.lines.clear();
    demo->beginLoop();
    EXPECT_EQ(namedValues(main), before);
    GuiDemoRunner runner(demo);
    ASSERT_TRUE(runner.load(path)) << runner.error();
    runner.setQuitAtEnd(true);
    runner.setSpeed(4.0);
    demo->setDemoRunner(&runner);
    const Uint32 start = SDL_GetTicks();
    while (!demo->quitting() && SDL_GetTicks() - start < 120000) demo->runIteration(true);
    const std::map<std::string, std::string> replayed = namedValues(main);
    demo->setDemoRunner(nullptr);
    EXPECT_EQ(demoExitStatus(runner.state(), true, runner.endedWithoutFinish()), DEMO_EXIT_OK) << runner.error();
    for (const char* name : {"button2", "checkbox2", "slider", "text", "list", "notebook"})
        EXPECT_EQ(replayed.at(name), after.at(name)) << name;
    EXPECT_TRUE(log.has("Menü: Neu"));
}

TEST_F(RecorderReplay, QuittingEndsTheRecordingWithItsExpectations) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;                    // what SDL makes of Ctrl+C
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = main->id;
    const struct {
        const char* what;
        SDL_Event e;
    } ends[] = {{"Ctrl+C", quit}, {"main window closed", close}};
    for (const auto& end : ends) {
        const std::string path = (dir / "ende.demo").string();
        fs::remove(path);
        GuiRecorder rec(demo, path);
        clickName(main, "checkbox1");
        const std::string value = this->value("checkbox1");
        push(end.e);
        EXPECT_TRUE(rec.written()) << end.what;
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("move_to checkbox1\nclick\nexpect checkbox1 " + value + "\nfinish\n"),
                  std::string::npos)
            << end.what << "\n" << text.str();
        // The next round starts from a program that has not quit.
        demo->mQuitRequest = demo->mQuit = false;
    }
}
