// Playing screenplays in a headless window: timing through chosen update ticks, the pointer and
// its movements, injected input, seen commands, values, windows, real input, the start gate,
// the scenes file, trace lines, the overlay and the screenshots.
#include "LogCapture.h"
#include "GuiDemoRunner.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

// Last: it brings in Xlib, whose macros would clash with names above.
#include <SDL_syswm.h>

namespace {

// A widget with a name, a value text, named parts and sub-values, that records what it receives
// and can send a button command when a press is released over it.
class ValueWidget : public GuiObject {
public:
    // Built without a parent; the fixture's add() makes it a child of a root window afterwards.
    ValueWidget(const std::string& name, int x, int y, int w, int h, int id = -1)
        : GuiObject(nullptr, id, x, y, w, h, SDL_Color{90, 90, 90, 255}) {
        setName(name);
    }

    // This name shows up in the runner's texts, as in: trifft ValueWidget "oben". Changing it
    // breaks the expected messages.
    const char* className() const override { return "ValueWidget"; }
    // False means that the widget has no value at all, which the runner reports as "hat keinen
    // Wert"; out is then left as it was. An empty string is a value like others.
    bool getValueText(std::string& out) override {
        if (!hasValue) return false;
        out = value;
        return true;
    }
    // Counts the attempt before it may refuse, so writes == 0 proves that the runner did not even
    // try. A refusal with hasValue set stands for a text that the control rejects.
    bool setValueText(const std::string& text) override {
        ++writes;
        if (!hasValue || !accepts) return false;
        value = text;
        return true;
    }
    // Looks up with find() and not with [], which would create the part just by asking for it.
    bool getValueTextOf(const std::string& part, std::string& out) override {
        auto it = parts.find(part);
        if (it == parts.end()) return false;
        out = it->second;
        return true;
    }
    // Parts are not made by writing to them: a test has to put them into parts first. Refused
    // attempts are counted here too.
    bool setValueTextOf(const std::string& part, const std::string& text) override {
        ++writes;
        auto it = parts.find(part);
        if (it == parts.end()) return false;
        it->second = text;
        return true;
    }
    bool partRect(const std::string& part, SDL_Rect& out) override {
        // rowName and farPart are empty by default, so without this check an empty part name would
        // match them.
        if (part.empty()) return false;
        // Integer halves: a widget at 40,40 of 60 x 30 has its lower half at y 55 with height 15,
        // and that has its centre at y 55 + 7 = 62.
        if (part == rowName) out = SDL_Rect{mX, mY + mHeight / 2, mWidth, mHeight / 2};
        else if (part == farPart) out = SDL_Rect{600, 600, 10, 10};
        else return false;
        return true;
    }
    void handleEvent(GuiEvent& ev) override {
        if (!ev.raw) return;
        // Stores a copy, because the event behind raw belongs to the caller and the tests look at
        // it long after the call.
        events.push_back(*ev.raw);
        // The command leaves during the release itself, so the runner sees it after the press of
        // the same click. That order is what the wait_command tests rest on.
        if (ev.raw->type == SDL_MOUSEBUTTONUP && commandOnRelease && mOwner)
            mOwner->dispatchCommand(GUI_CMD_BUTTON, mId, 0, this);
    }

    std::string value;
    bool hasValue = true;
    bool accepts = true;
    int writes = 0;
    std::map<std::string, std::string> parts;
    std::string rowName;                     // the lower half
    std::string farPart;                     // a part far outside the window
    bool commandOnRelease = false;
    std::vector<SDL_Event> events;
};

// A popup-menu stand-in: its commands come from entries that carry their own names.
class MenuWidget : public ValueWidget, public GuiCommandSourceRole {
public:
    using ValueWidget::ValueWidget;
    // Entry 7 alone has a name of its own. For other ids the answer is false, and the runner falls
    // back to the name of the widget.
    bool commandSourceName(int sourceId, std::string& name) const override {
        if (sourceId != 7) return false;
        name = "datei_oeffnen";
        return true;
    }
};

const char* const ENV_VARS[] = {"GUI_DEMO_TRACE", "GUI_DEMO_SCENES", "GUI_DEMO_START_GATE", "GUI_DEMO_WINDOW_ID_FILE",
                                "GUI_DEMO_SHOTS", "CORVANE_UPDATE_IMAGES"};

// Gives each test a fresh engine with one 400 x 300 window and a clock that moves only in tick().
// The usual order is: add widgets, set variables, play() a script, tick, then check the state, the
// error text and what the widgets recorded.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : ENV_VARS) unsetenv(v);
        engine = std::make_unique<TestEngine>();
        main = engine->openWindow(400, 300, "Haupt");
        ASSERT_NE(main, nullptr);
        // The runner is not attached, so that only the ticks given here drive it; commands reach it
        // the way the root window would hand them over.
        engine->onCommand = [this](AppWindow*, GuiEvent& ev) {
            // Commands can arrive before play() has made a runner, and a test may close windows or
            // dispatch by hand, so the pointer is checked each time.
            if (runner) runner->observeCommand(ev);
        };
        // Process id and test name keep test processes that run at the same time out of each
        // other's directories.
        tmp = std::filesystem::temp_directory_path() /
              ("corvane-runner-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are used again, so a directory left by an aborted run may already be there.
        std::filesystem::remove_all(tmp);
        std::filesystem::create_directories(tmp);
    }
    void TearDown() override {
        // The engine holds a plain pointer to an attached runner, so it is detached before the
        // runner goes. The runner in turn was built on the engine and therefore goes before it.
        if (engine && engine->demoRunner()) engine->setDemoRunner(nullptr);
        runner.reset();
        engine.reset();
        for (const char* v : ENV_VARS) unsetenv(v);
        std::filesystem::remove_all(tmp);
    }

    GuiWindow* root(AppWindow* aw = nullptr) const { return engine->root(aw); }

    template <class W>
    W* add(W* w, AppWindow* aw = nullptr) {
        // The root's list of children holds the widget from here on, and clearWidgets() deletes
        // what is in that list. The returned pointer keeps the widget's own type, so tests can
        // read its records.
        return root(aw)->addChild(w);
    }

    // Empties the root between the cases of a table. Pointers to widgets from earlier add() calls
    // are dead afterwards.
    void clearWidgets() {
        GuiWindow* w = root();
        w->setFocus(nullptr);
        // These point at children without owning them, so they are dropped before the deletes;
        // left alone they would dangle into the next case.
        w->mMouseCapture = w->mLastHover = w->mTooltipTarget = nullptr;
        for (GuiObject* c : w->mChildren) delete c;
        w->mChildren.clear();
    }

    // Builds a new runner for the script but does not start it: the run begins with the first
    // tick. The clock is not set back, so tests measure differences of now. The returned reference
    // allows further settings before that first tick, as in play(script).setQuitAtEnd(true).
    GuiDemoRunner& play(const std::string& script, double speed = 1.0) {
        // A run that failed or reached finish has asked the engine to quit. Left set, the request
        // would spoil the quit checks of the next run and could stop tick() from delivering its
        // events.
        engine->mQuitRequest = engine->mQuit = false;
        // The old runner is gone before the new one is built. Assigning directly would construct
        // the second while the first still exists.
        runner.reset();
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        EXPECT_TRUE(runner->loadFromString(script)) << runner->error();
        runner->setSpeed(speed);
        return *runner;
    }

    // One frame: the runner advances by ms, then the engine takes every event it injected.
    void tick(Uint32 ms = 10) {
        now += ms;
        runner->update(now);
        // The limit of 100 steps keeps a queue that refills itself from hanging the test. Once the
        // engine is quitting, remaining events stay where they are.
        for (int guard = 0; guard < 100 && !engine->injectedEmpty() && !engine->quitting(); ++guard) engine->step();
    }

    // Idle counts as playing, because the runner stays in that state until its first tick and also
    // while the start gate holds. Without it the loops below would end before the run began.
    bool playing() const { return runner->state() == GuiDemoRunner::Idle || runner->running(); }
    // The run ended failed with exactly error, or finished when error is empty.
    void expectEnd(const std::string& script, const std::string& error) const {
        // The message is compared as a whole, including its line number. On an unexpected failure
        // the runner's own error is printed next to the script.
        if (!error.empty()) {
            EXPECT_EQ(runner->state(), GuiDemoRunner::Failed) << script;
            EXPECT_EQ(runner->error(), error) << script;
        } else {
            EXPECT_EQ(runner->state(), GuiDemoRunner::Finished) << script << ": " << runner->error();
        }
    }

    // Ticks until the current step is `index` or the run is over; returns the time of that tick.
    Uint32 tickUntilStep(size_t index, Uint32 ms = 10, Uint32 limit = 60000) {
        // The condition is checked before each tick, so a step already reached costs no time.
        // Reaching the limit raises no failure here; the caller's checks have to notice it. ms
        // must be above 0, or spent would not grow.
        for (Uint32 spent = 0; playing() && runner->currentStep() < index && spent < limit; spent += ms) tick(ms);
        return now;
    }

    // The limit is time on the test clock, not real time: 60000 at 10 ms are at most 6000 ticks.
    // As above, ms must be above 0.
    Uint32 tickUntilEnd(Uint32 ms = 10, Uint32 limit = 60000) {
        for (Uint32 spent = 0; playing() && spent < limit; spent += ms) tick(ms);
        return now;
    }

    // Asks SDL every time and keeps nothing, because one test moves the window in the middle of a
    // run.
    SDL_Point windowPos(AppWindow* aw = nullptr) const {
        SDL_Point p{0, 0};
        SDL_GetWindowPosition((aw ? aw : main)->window, &p.x, &p.y);
        return p;
    }

    // The pointer in window coordinates of the main window.
    SDL_FPoint pointer() const {
        // The runner keeps the pointer in screen coordinates, so the window's position is taken
        // off. With the window at 30,40 a cursor at 230,190 is 200,150 here.
        SDL_Point p = windowPos();
        return SDL_FPoint{runner->cursorX() - p.x, runner->cursorY() - p.y};
    }

    // Draws the window with the overlay on top and reads the picture back.
    std::vector<Uint32> frame(AppWindow* aw = nullptr) {
        if (!aw) aw = main;
        root(aw)->render(aw->renderer);
        // Overlay after the widgets, so that it lies on top, and the read before the present,
        // because the back buffer's content is not defined after SDL_RenderPresent().
        runner->drawOverlay(aw, aw->renderer);
        std::vector<Uint32> px(size_t(aw->w) * aw->h);
        // The pitch is in bytes: four for each ARGB8888 pixel, with no gap between the rows.
        SDL_RenderReadPixels(aw->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), aw->w * 4);
        SDL_RenderPresent(aw->renderer);
        return px;
    }

    // w is the width of the picture in pixels, needed because px is one flat run of rows.
    static SDL_Color at(const std::vector<Uint32>& px, int w, int x, int y) {
        return TestEngine::color(TestEngine::pixel(px, w, x, y));
    }

    // A missing file gives an empty list and not an error, so callers check the number of lines
    // first. A newline at the end of the file adds no extra line.
    static std::vector<std::string> readLines(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

    std::unique_ptr<TestEngine> engine;
    AppWindow* main = nullptr;
    std::unique_ptr<GuiDemoRunner> runner;
    // The test clock in milliseconds. It starts well above zero, so the first default tick falls
    // on 100010, a number that the trace test expects literally.
    Uint32 now = 100000;
    std::filesystem::path tmp;
};

// The argument goes into a local copy first, so a call such as at(...) runs once and not three
// times. The do/while makes the macro one statement. The tolerance leaves room for rounding when
// colours are blended.
#define EXPECT_COLOR(c, R, G, B, tol)                        \
    do {                                                     \
        SDL_Color c_ = (c);                                  \
        EXPECT_NEAR(int(c_.r), (R), (tol)) << "red";         \
        EXPECT_NEAR(int(c_.g), (G), (tol)) << "green";       \
        EXPECT_NEAR(int(c_.b), (B), (tol)) << "blue";        \
    } while (0)

// ---- timing ----

TEST_F(RunnerTest, SpeedFactorDividesWaitAndClickHoldButNotTimeouts) {
    // At factor 2 the wait of 1 s takes 0.5 s and the click is held for 0.06 s, while the time-out
    // stays at its written 5 s.
    play("wait 1\nclick\nwait_window Nirgends 5", 2.0);
    tick();
    ASSERT_TRUE(runner->running());
    EXPECT_DOUBLE_EQ(runner->stepDuration(), 0.5);
    const Uint32 waitStart = now;
    const Uint32 clickStart = tickUntilStep(1);
    // Times are seen in whole ticks of 10 ms, so 20 allows for one tick too many at either end.
    EXPECT_NEAR(double(clickStart - waitStart), 500.0, 20.0);
    EXPECT_DOUBLE_EQ(runner->stepDuration(), 0.06);
    const Uint32 clickEnd = tickUntilStep(2);
    EXPECT_NEAR(double(clickEnd - clickStart), 60.0, 20.0);
    tick();                                  // the release must be taken before the next step
    EXPECT_DOUBLE_EQ(runner->stepDuration(), 5.0);
    const Uint32 timeoutStart = now;
    tickUntilEnd();
    EXPECT_NEAR(double(now - timeoutStart), 5000.0, 20.0);
    EXPECT_EQ(runner->state(), GuiDemoRunner::Failed);
    EXPECT_EQ(runner->error(), "Zeile 3: Zeitüberschreitung bei Öffnen von Fenster \"Nirgends\"");
    // A failed run asks the program to quit as well, even though the script has no finish.
    EXPECT_TRUE(engine->mQuitRequest);
}

TEST_F(RunnerTest, SlowFramesAdvanceAtMostFiftyMilliseconds) {
    // One update counts for at most 50 ms, however late it comes. After the tick that starts the
    // wait, three slow frames give at most 150 of the 200 ms; the fourth completes the wait and
    // the fifth leaves ample time for finish.
    play("wait 0.2\nfinish");
    tick(10);
    for (int i = 0; i < 3; ++i) tick(5000); // frames that took five seconds each
    EXPECT_EQ(runner->currentStep(), 0u);
    tick(5000);
    tick(5000);
    EXPECT_EQ(runner->state(), GuiDemoRunner::Finished);
}

TEST_F(RunnerTest, MoveDurationsFollowDistanceSpeedAndClamps) {
    // The pointer starts at the window centre, 200,150.
    struct Case {
        const char* script;
        double speed;
        double seconds;
    };
    // Without a given time, distance divided by mouse speed is clamped to 0.5 to 2 s, and the
    // speed factor divides the result. The order matters: 2000 px are 4 s, clamped to 2 and halved
    // to 1; halving first would leave 2. A time written in the script is not clamped, so 0.3 stays
    // below the minimum.
    const Case cases[] = {
        {"move 300 150", 1.0, 0.5},          // 100 px would be 0.2 s
        {"move 950 150", 1.0, 1.5},          // 750 px at 500 px/s
        {"move 200 2150", 1.0, 2.0},         // 2000 px would be 4 s
        {"move 200 2150", 2.0, 1.0},
        {"move 300 150 0.3", 1.0, 0.3},
        {"move 300 150 0.3", 2.0, 0.15},
        {"mouse_speed 250\nmove 400 150", 1.0, 0.8},
        {"mouse_speed 1000\nmove 1200 150", 1.0, 1.0},
    };
    for (const Case& c : cases) {
        play(c.script, c.speed);
        tick();
        ASSERT_TRUE(runner->running()) << c.script << ": " << runner->error();
        // mouse_speed takes no time of its own: after a single tick those two scripts are already
        // at their second step.
        EXPECT_EQ(runner->steps()[runner->currentStep()].command, GuiDemoRunner::Command::Move) << c.script;
        EXPECT_NEAR(runner->stepDuration(), c.seconds, 1e-6) << c.script;
    }
}

// ---- the pointer ----

TEST_F(RunnerTest, MoveEasesAlongSmoothstepAndReportsMotion) {
    // Covers the whole window, so every motion on the way is recorded by this one widget.
    ValueWidget* pad = add(new ValueWidget("pad", 0, 0, 400, 300));
    play("move 300 250 1");
    tick();
    // The tick that starts the move does not shift the pointer yet.
    EXPECT_FLOAT_EQ(pointer().x, 200.0f);
    for (int i = 0; i < 10; ++i) tick(25);   // a quarter of the way in time
    // Smoothstep is t * t * (3 - 2 * t). Ten ticks of 25 ms are t = 0.25 of one second, and 0.0625
    // * 2.5 = 0.15625. The ticks stay under the 50 ms cap, so they count in full.
    EXPECT_NEAR(pointer().x, 200.0 + 100.0 * 0.15625, 1e-3);
    EXPECT_NEAR(pointer().y, 150.0 + 100.0 * 0.15625, 1e-3);
    for (int i = 0; i < 10; ++i) tick(25);
    // At half the time the curve is at exactly one half: 200 + 50.
    EXPECT_NEAR(pointer().x, 250.0, 1e-3);
    tickUntilEnd();
    EXPECT_EQ(runner->state(), GuiDemoRunner::Finished);
    EXPECT_FLOAT_EQ(pointer().x, 300.0f);
    EXPECT_FLOAT_EQ(pointer().y, 250.0f);

    // Event positions are whole pixels while the pointer moves in fractions. Adding up the
    // relative parts shows that no rounding gets lost on the way.
    int dx = 0, dy = 0;
    SDL_MouseMotionEvent last{};
    for (const SDL_Event& e : pad->events) {
        if (e.type != SDL_MOUSEMOTION) continue;
        EXPECT_EQ(e.motion.windowID, main->id);
        dx += e.motion.xrel;
        dy += e.motion.yrel;
        last = e.motion;
    }
    EXPECT_EQ(last.x, 300);
    EXPECT_EQ(last.y, 250);
    EXPECT_EQ(dx, 100);                      // relative motion adds up to the whole way
    EXPECT_EQ(dy, 100);
}

TEST_F(RunnerTest, MovingTheWindowCarriesPointerAndTarget) {
    play("move 100 100 1");
    tick();
    // 500 of 1000 ms, so the window moves while the pointer is half way.
    for (int i = 0; i < 20; ++i) tick(25);
    const SDL_Point before = windowPos();
    const SDL_FPoint mid = pointer();
    SDL_SetWindowPosition(main->window, before.x + 40, before.y + 30);
    // The position is read back because a driver may ignore or alter the request. Without a real
    // move the checks below would prove nothing.
    const SDL_Point after = windowPos();
    if (after.x != before.x + 40 || after.y != before.y + 30) GTEST_SKIP() << "the video driver cannot move windows";
    // No time passes, so the change comes from the window alone and not from progress along the
    // path.
    tick(0);
    EXPECT_FLOAT_EQ(pointer().x, mid.x);     // same spot of the window
    EXPECT_FLOAT_EQ(pointer().y, mid.y);
    tickUntilEnd();
    // The target 100,100 belongs to the window, so on the screen it ends at the window's new
    // corner plus 100.
    EXPECT_FLOAT_EQ(runner->cursorX(), float(after.x + 100));
    EXPECT_FLOAT_EQ(runner->cursorY(), float(after.y + 100));
}

TEST_F(RunnerTest, MoveToAimsAtWidgetsAndPartsOrSaysWhyNot) {
    ValueWidget* ziel = add(new ValueWidget("ziel", 40, 40, 60, 30));
    ziel->rowName = "zeile2";
    ziel->farPart = "jenseits";
    add(new ValueWidget("unten", 250, 40, 60, 60));
    // Same rectangle as "unten" and added later, so it is the one hit at their common centre
    // 280,70.
    add(new ValueWidget("oben", 250, 40, 60, 60));
    add(new ValueWidget("draussen", 500, 400, 20, 20));
    struct Case {
        const char* script;
        int x, y;                            // where the pointer ends; or the error
        const char* error;
    };
    // A found target still fails when its centre lies outside the window or hits another widget.
    // The first row aims at 40 + 30, 40 + 15; the rows with an error leave x and y unused.
    const Case cases[] = {
        {"move_to ziel 0.1", 70, 55, ""},
        {"move_to zeile2 0.1", 70, 62, ""},
        {"move_to fehlt", 0, 0, "Zeile 1: Control \"fehlt\" nicht gefunden"},
        {"move_to unten", 0, 0, "Zeile 1: Control \"unten\" nicht erreichbar (Mitte 280,70 trifft ValueWidget \"oben\")"},
        // Outside the window but still the root's child, so a hit test finds it there.
        {"move_to draussen", 0, 0,
         "Zeile 1: Control \"draussen\" nicht erreichbar (Mitte 510,410 trifft ValueWidget \"draussen\")"},
        {"move_to jenseits", 0, 0,
         "Zeile 1: Control \"jenseits\" nicht erreichbar (Mitte 605,605 liegt außerhalb des Fensters)"},
    };
    for (const Case& c : cases) {
        play(c.script);
        tickUntilEnd();
        expectEnd(c.script, c.error);
        if (!*c.error) {
            EXPECT_FLOAT_EQ(pointer().x, float(c.x)) << c.script;
            EXPECT_FLOAT_EQ(pointer().y, float(c.y)) << c.script;
        }
    }
}

// ---- injected input ----

TEST_F(RunnerTest, InputStepsBecomeEventsForTheSelectedWindow) {
    ValueWidget* pad = add(new ValueWidget("pad", 0, 0, 400, 300));
    // Keys and text go to the focused widget; without this the pad would see only the mouse
    // events.
    root()->setFocus(pad);
    play("move 50 60 0.1\nmouse_down right\nmouse_up right\nclick\nkey ctrl+shift+s\n"
         "type \"Grüße\"\nwheel -2\nmouse_down middle\nfinish");
    tickUntilEnd();
    ASSERT_EQ(runner->state(), GuiDemoRunner::Finished) << runner->error();

    std::vector<SDL_Event> got;
    for (const SDL_Event& e : pad->events)
        if (e.type != SDL_MOUSEMOTION && e.type != SDL_WINDOWEVENT) got.push_back(e);
    // Two for the right button, two for the click, two for the key, then text, wheel, the middle
    // press and its release at the end. Motion and window events are left out above because their
    // number depends on the ticks.
    ASSERT_EQ(got.size(), 10u);
    const Uint32 buttonTypes[] = {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP};
    const Uint8 buttons[] = {SDL_BUTTON_RIGHT, SDL_BUTTON_RIGHT, SDL_BUTTON_LEFT, SDL_BUTTON_LEFT};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(got[i].type, buttonTypes[i]) << i;
        EXPECT_EQ(got[i].button.button, buttons[i]) << i;
        // Presses sit at even places and releases at odd ones.
        EXPECT_EQ(got[i].button.state, i % 2 ? SDL_RELEASED : SDL_PRESSED) << i;
        EXPECT_EQ(got[i].button.clicks, 1) << i;
        EXPECT_EQ(got[i].button.x, 50) << i;
        EXPECT_EQ(got[i].button.y, 60) << i;
        EXPECT_EQ(got[i].button.windowID, main->id) << i;
    }
    for (int i = 4; i < 6; ++i) {
        EXPECT_EQ(got[i].type, i == 4 ? SDL_KEYDOWN : SDL_KEYUP);
        EXPECT_EQ(got[i].key.state, i == 4 ? SDL_PRESSED : SDL_RELEASED);
        EXPECT_EQ(got[i].key.repeat, 0);
        EXPECT_EQ(got[i].key.keysym.sym, SDLK_s);
        EXPECT_EQ(got[i].key.keysym.scancode, SDL_SCANCODE_S);
        // ctrl and shift become the left-hand modifier bits of the s key. They produce no key
        // events of their own, as the total of ten shows.
        EXPECT_EQ(got[i].key.keysym.mod, KMOD_LCTRL | KMOD_LSHIFT);
        EXPECT_EQ(got[i].key.windowID, main->id);
    }
    EXPECT_EQ(got[6].type, SDL_TEXTINPUT);
    // The text arrives whole in one event, with its two-byte characters intact.
    EXPECT_STREQ(got[6].text.text, "Grüße");
    EXPECT_EQ(got[7].type, SDL_MOUSEWHEEL);
    EXPECT_EQ(got[7].wheel.y, -2);
    EXPECT_EQ(got[7].wheel.x, 0);
    EXPECT_EQ(got[7].wheel.direction, Uint32(SDL_MOUSEWHEEL_NORMAL));
    // The wheel carries the pointer's place, where the move left it.
    EXPECT_EQ(got[7].wheel.mouseX, 50);
    EXPECT_EQ(got[7].wheel.mouseY, 60);
    EXPECT_EQ(got[8].type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(got[8].button.button, SDL_BUTTON_MIDDLE);
    // Ending the run lets go of the button still held.
    EXPECT_EQ(got[9].type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(got[9].button.button, SDL_BUTTON_MIDDLE);
    EXPECT_EQ(runner->heldButtons(), 0u);
    EXPECT_TRUE(engine->mQuitRequest);       // finish asks the program to quit
}

TEST_F(RunnerTest, DoubleClickIsTwoPressesCountedOneAndTwo) {
    ValueWidget* pad = add(new ValueWidget("pad", 0, 0, 400, 300));
    for (const char* button : {"", " right"}) {
        pad->events.clear();
        play("move 70 80 0.1\ndouble_click" + std::string(button) + "\nfinish");
        tickUntilEnd();
        ASSERT_EQ(runner->state(), GuiDemoRunner::Finished) << runner->error();
        std::vector<SDL_MouseButtonEvent> got;
        for (const SDL_Event& e : pad->events)
            if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) got.push_back(e.button);
        ASSERT_EQ(got.size(), 4u) << button;
        const Uint8 expectedButton = *button ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(got[i].type, i % 2 ? SDL_MOUSEBUTTONUP : SDL_MOUSEBUTTONDOWN) << i;
            EXPECT_EQ(got[i].clicks, i < 2 ? 1 : 2) << i;   // as SDL counts a double click
            EXPECT_EQ(got[i].button, expectedButton) << i;
            EXPECT_EQ(got[i].x, 70) << i;
            EXPECT_EQ(got[i].y, 80) << i;
            EXPECT_EQ(got[i].windowID, main->id) << i;
        }
        EXPECT_EQ(runner->heldButtons(), 0u);
    }
}

// A screenplay's outcome must not depend on how many frames its movements took.
TEST_F(RunnerTest, MovementDeliversTheSamePathWhateverTheFrameRate) {
    ValueWidget* pad = add(new ValueWidget("pad", 0, 0, 400, 300));
    auto motions = [&](const std::vector<Uint32>& frames) {
        pad->events.clear();
        play("move 20 40 0.3\nmove 390 36 0.05\nmove 100 290\nfinish");
        for (size_t i = 0; playing() && i < 100000; ++i) tick(frames[i % frames.size()]);
        EXPECT_EQ(runner->state(), GuiDemoRunner::Finished) << runner->error();
        std::vector<SDL_Point> path;
        for (const SDL_Event& e : pad->events)
            if (e.type == SDL_MOUSEMOTION) path.push_back(SDL_Point{e.motion.x, e.motion.y});
        return path;
    };
    const std::vector<SDL_Point> fast = motions({5});
    ASSERT_GT(fast.size(), 2u);
    // No step of the path is longer than the spacing (and the rounding to pixels).
    SDL_Point previous{200, 150};
    for (const SDL_Point& p : fast) {
        EXPECT_LE(std::hypot(p.x - previous.x, p.y - previous.y), GuiDemoRunner::MOTION_SPACING + 1.5)
            << p.x << "," << p.y;
        previous = p;
    }
    EXPECT_EQ(fast.back().x, 100);
    EXPECT_EQ(fast.back().y, 290);
    // Frames of the slow renderers, and ones that stall, give the very same motions.
    for (const std::vector<Uint32>& frames : {std::vector<Uint32>{16}, std::vector<Uint32>{50},
                                              std::vector<Uint32>{170, 3, 3, 40}, std::vector<Uint32>{5000}}) {
        const std::vector<SDL_Point> other = motions(frames);
        ASSERT_EQ(other.size(), fast.size()) << frames[0];
        for (size_t i = 0; i < fast.size(); ++i) {
            EXPECT_EQ(other[i].x, fast[i].x) << frames[0] << ", motion " << i;
            EXPECT_EQ(other[i].y, fast[i].y) << frames[0] << ", motion " << i;
        }
    }
}

TEST_F(RunnerTest, SeenCommandsCountOnlyAfterTheLatestInput) {
    ValueWidget* a = add(new ValueWidget("knopfA", 20, 20, 80, 40, 11));
    // A click on this button sends a command. knopfB stays silent, so clicking it is new input
    // without a new command.
    a->commandOnRelease = true;
    add(new ValueWidget("knopfB", 220, 20, 80, 40, 12));
    struct Case {
        const char* script;
        const char* error;                   // empty: the run finishes
    };
    // A command can be awaited by name or number, optionally with the name of its source. In the
    // third row a button command does come, but from knopfA, so it does not match; in the sixth
    // the key press after the release makes the earlier command too old. The last row has a
    // time-out of 0 and passes because the command was already seen.
    const Case cases[] = {
        {"move_to knopfA 0.1\nclick\nwait_command button knopfA 1\nfinish", ""},
        {"move_to knopfA 0.1\nclick\nwait_command 1000 1", ""},
        {"move_to knopfA 0.1\nclick\nwait_command button anderer 0.3",
         "Zeile 3: Zeitüberschreitung beim Warten auf Kommando button"},
        {"move_to knopfA 0.1\nclick\nwait_command menu 0.3", "Zeile 3: Zeitüberschreitung beim Warten auf Kommando menu"},
        // A command from before the latest click does not count.
        {"move_to knopfA 0.1\nclick\nmove_to knopfB 0.1\nclick\nwait_command button 0.3",
         "Zeile 5: Zeitüberschreitung beim Warten auf Kommando button"},
        {"move_to knopfA 0.1\nmouse_down\nmouse_up\nkey a\nwait_command 1000 0.3",
         "Zeile 5: Zeitüberschreitung beim Warten auf Kommando 1000"},
        // Releasing and moving are no new input for this purpose.
        {"move_to knopfA 0.1\nmouse_down\nmouse_up\nmove 0 0 0.1\nwait_command button knopfA 0", ""},
    };
    for (const Case& c : cases) {
        // The new runner starts with no seen commands, so a click from the previous case cannot
        // satisfy this one.
        play(c.script);
        tickUntilEnd();
        expectEnd(c.script, c.error);
    }
}

TEST_F(RunnerTest, MenuCommandsAreSeenUnderTheEntryName) {
    MenuWidget* menu = add(new MenuWidget("menu1", 0, 0, 50, 50, 3));
    // Keeps the run going while commands are dispatched by hand.
    play("wait 10");
    tick();
    root()->dispatchCommand(GUI_CMD_MENU, 7, 0, menu);
    // Entry 8 has no name, so the widget's own name is recorded instead.
    root()->dispatchCommand(GUI_CMD_MENU, 8, 0, menu);
    root()->dispatchCommand(GUI_CMD_BUTTON, 1, 0, nullptr);  // the root stands in for the sender
    ASSERT_EQ(runner->seenCommands().size(), 3u);
    EXPECT_EQ(runner->seenCommands()[0].cmd, GUI_CMD_MENU);
    EXPECT_EQ(runner->seenCommands()[0].source, "datei_oeffnen");
    EXPECT_EQ(runner->seenCommands()[1].source, "menu1");
    EXPECT_EQ(runner->seenCommands()[2].source, "");
}

// ---- values ----

TEST_F(RunnerTest, ValueStepsReadWriteAndCompare) {
    struct Case {
        const char* script;
        const char* error;                   // empty: the run finishes
    };
    // A name is first looked up as a whole; if no widget has it, it is split at the dot into
    // widget and part. So "a.b" finds the widget of that name, while "a.c" becomes part c of
    // widget a. The two wait_value rows fail in the first tick, without using up their 10 s.
    const Case cases[] = {
        {"expect wert 1\nexpect leer \"\"\nfinish", ""},
        {"set wert 2\nexpect wert 2", ""},
        {"expect wert 2", "Zeile 1: \"wert\" hat \"1\" statt \"2\""},
        {"set starr x", "Zeile 1: ungültiger Wert \"x\" für Control \"starr\""},
        {"expect fehlt 1", "Zeile 1: Control \"fehlt\" nicht gefunden"},
        {"set wert.farbe blau\nexpect wert.farbe blau", ""},
        {"expect wert.form rund", "Zeile 1: Control \"wert.form\" hat keinen Wert"},
        {"expect a.b ganz\nexpect a.c teilwert", ""},     // the whole name wins over the split
        {"expect fehlt.x 1", "Zeile 1: Control \"fehlt.x\" nicht gefunden"},
        {"wait_value fehlt 1 10", "Zeile 1: Control \"fehlt\" nicht gefunden"},
        {"wait_value stumm 1 10", "Zeile 1: Control \"stumm\" hat keinen Wert"},
    };
    for (const Case& c : cases) {
        // The scripts change values, so each case gets its own set of widgets.
        clearWidgets();
        ValueWidget* wert = add(new ValueWidget("wert", 0, 0, 10, 10));
        wert->value = "1";
        wert->parts["farbe"] = "rot";
        add(new ValueWidget("leer", 0, 20, 10, 10));
        // Readable but not writable: set fails on the text itself and not on a missing value.
        add(new ValueWidget("starr", 0, 40, 10, 10))->accepts = false;
        add(new ValueWidget("stumm", 0, 60, 10, 10))->hasValue = false;
        add(new ValueWidget("a.b", 0, 80, 10, 10))->value = "ganz";
        ValueWidget* a = add(new ValueWidget("a", 0, 100, 10, 10));
        a->value = "teil";
        a->parts["c"] = "teilwert";

        play(c.script);
        // One tick is enough for scripts of two or three value steps.
        tick();                              // value steps never wait
        EXPECT_FALSE(playing()) << c.script;
        expectEnd(c.script, c.error);
    }
}

TEST_F(RunnerTest, SetOnAControlWithoutValueWritesNothing) {
    ValueWidget* stumm = add(new ValueWidget("stumm", 0, 0, 10, 10));
    stumm->hasValue = false;
    SdlLogCapture log;
    play("set stumm 5");
    tick();
    EXPECT_EQ(runner->state(), GuiDemoRunner::Failed);
    EXPECT_EQ(runner->error(), "Zeile 1: Control \"stumm\" hat keinen Wert");
    // The widget counts refused attempts too, so zero means that the runner found out by reading
    // first and did not call the setter.
    EXPECT_EQ(stumm->writes, 0);
    EXPECT_TRUE(log.has("Demo-Fehler in Zeile 1: Control \"stumm\" hat keinen Wert"));
    EXPECT_TRUE(engine->mQuitRequest);
}

TEST_F(RunnerTest, WaitValueWaitsForTheValueUntilItsTimeout) {
    ValueWidget* wert = add(new ValueWidget("wert", 0, 0, 10, 10));
    wert->value = "1";
    play("wait_value wert 2 1\nfinish");
    // 300 of 1000 ms: the wait must still be open when the value changes.
    for (int i = 0; i < 30; ++i) tick();
    EXPECT_TRUE(runner->running());
    wert->value = "2";
    // The same tick sees the new value and goes on through finish.
    tick();
    EXPECT_EQ(runner->state(), GuiDemoRunner::Finished);

    wert->value = "1";
    play("wait_value wert 2 0.2");
    tick();
    // Taken after the tick that starts the step, so only the waiting is measured.
    const Uint32 start = now;
    tickUntilEnd();
    EXPECT_NEAR(double(now - start), 200.0, 20.0);
    // The message names the value found at the end, which shows why the wait was in vain.
    EXPECT_EQ(runner->error(), "Zeile 1: Zeitüberschreitung: \"wert\" hat \"1\" statt \"2\"");

    play("wait_value wert 1 0");             // a time-out of 0 still checks once
    tick();
    EXPECT_EQ(runner->state(), GuiDemoRunner::Finished);
}

// ---- windows ----

TEST_F(RunnerTest, WindowsAreFoundByTitle) {
    AppWindow* second = engine->openWindow(200, 150, "Zweit");
    ASSERT_NE(second, nullptr);
    // A widget of the second window, so it can receive the click only if the runner has switched
    // windows.
    ValueWidget* pad = add(new ValueWidget("pad2", 0, 0, 200, 150), second);
    play("window Zweit\nmove 10 12 0.1\nclick\nwindow Haupt\nwait_window Zweit 0\nfinish");
    tick();
    // The window step takes no time: after one tick the move is under way and the second window is
    // selected.
    EXPECT_EQ(runner->selectedWindow(), second->id);
    tickUntilEnd();
    ASSERT_EQ(runner->state(), GuiDemoRunner::Finished) << runner->error();
    EXPECT_EQ(runner->selectedWindow(), main->id);
    auto down = std::find_if(pad->events.begin(), pad->events.end(),
                             [](const SDL_Event& e) { return e.type == SDL_MOUSEBUTTONDOWN; });
    ASSERT_NE(down, pad->events.end());
    EXPECT_EQ(down->button.windowID, second->id);
    // The script's 10,12 are counted from the corner of the selected window.
    EXPECT_EQ(down->button.x, 10);
    EXPECT_EQ(down->button.y, 12);

    play("window Fehlt");
    tick();
    // window does not wait for a window to appear, it fails in the first tick; waiting is left to
    // wait_window.
    EXPECT_EQ(runner->error(), "Zeile 1: Fenster \"Fehlt\" nicht gefunden");

    play("wait_window_closed Zweit 0.1");
    tickUntilEnd();
    EXPECT_EQ(runner->error(), "Zeile 1: Zeitüberschreitung bei Schließen von Fenster \"Zweit\"");

    // The window closes during the wait: the click has nowhere to go and is dropped quietly.
    play("window Zweit\nwait_window_closed Zweit 1\nclick\nkey a\nfinish");
    // These ticks let the script select the window while it is still open. Closed earlier, the
    // first step would fail.
    tick();
    tick();
    engine->requestDestroy(second->id);
    // requestDestroy() only asks; the window goes in this step of the engine.
    engine->step();
    tickUntilEnd();
    EXPECT_EQ(runner->state(), GuiDemoRunner::Finished) << runner->error();
}

TEST_F(RunnerTest, StepsThatNeedAWindowFailWithoutOne) {
    engine->requestDestroy(main->id);
    engine->step();
    // The window object is gone, so the fixture must not keep its old address.
    main = nullptr;
    ASSERT_EQ(MainAppWindow, nullptr);
    setenv("GUI_DEMO_TRACE", "1", 1);
    struct Case {
        const char* script;
        const char* error;
    };
    // Input steps such as click, key and type are skipped without a window, and scene and finish
    // do not need one. Steps that need a position, a control or a wheel target fail at once with
    // their line number.
    const Case cases[] = {
        {"click\nmouse_down\nmouse_up\nkey a\ntype x\nscene ohne\nfinish", ""},
        {"wheel 1", "Zeile 1: kein Fenster ausgewählt"},
        {"move 1 1", "Zeile 1: kein Fenster ausgewählt"},
        {"move_to knopf", "Zeile 1: kein Fenster ausgewählt"},
        {"expect a b", "Zeile 1: kein Fenster ausgewählt"},
        {"set a b", "Zeile 1: kein Fenster ausgewählt"},
        {"wait_value a b 1", "Zeile 1: kein Fenster ausgewählt"},
        {"window Haupt", "Zeile 1: Fenster \"Haupt\" nicht gefunden"},
    };
    for (const Case& c : cases) {
        SdlLogCapture log;
        play(c.script);
        tickUntilEnd();
        EXPECT_EQ(runner->state(), *c.error ? GuiDemoRunner::Failed : GuiDemoRunner::Finished) << c.script;
        EXPECT_EQ(runner->error(), c.error) << c.script;
        // A step is traced even when it goes on to fail.
        EXPECT_FALSE(log.startingWith("Demo-Trace Zeile 1: ").empty()) << c.script;
        // With no window there is no position or pointer to describe, so each line ends in these
        // 15 characters.
        for (const std::string& l : log.startingWith("Demo-Trace"))
            EXPECT_EQ(l.substr(l.size() - 15), " | kein Fenster") << l;
    }
}

// ---- real input ----

TEST_F(RunnerTest, RealInputIsFilteredAndAPressInterrupts) {
    // Both kinds of press interrupt, and each needs a run of its own because an interrupted run
    // does not continue.
    for (Uint32 pressType : {Uint32(SDL_KEYDOWN), Uint32(SDL_MOUSEBUTTONDOWN)}) {
        SdlLogCapture log;
        play("wait 10");
        tick();
        ASSERT_TRUE(runner->running());
        // The system pointer is hidden while the runner draws its own; the interruption below
        // brings it back.
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
        // False means that the event is kept from the program: the real mouse must not disturb the
        // pointer of the running screenplay.
        for (Uint32 t : {Uint32(SDL_MOUSEMOTION), Uint32(SDL_MOUSEBUTTONUP), Uint32(SDL_MOUSEWHEEL)}) {
            SDL_Event e{};
            e.type = t;
            EXPECT_FALSE(runner->acceptRealEvent(e)) << t;
        }
        // These pass through and leave the run going. A key release alone does not interrupt.
        for (Uint32 t : {Uint32(SDL_WINDOWEVENT), Uint32(SDL_KEYUP), Uint32(SDL_TEXTINPUT), Uint32(SDL_QUIT)}) {
            SDL_Event e{};
            e.type = t;
            EXPECT_TRUE(runner->acceptRealEvent(e)) << t;
        }
        EXPECT_TRUE(runner->running());
        SDL_Event press{};
        press.type = pressType;
        // The press ends the run and is handed on as well, so the user's first key or click is not
        // lost.
        EXPECT_TRUE(runner->acceptRealEvent(press));
        EXPECT_EQ(runner->state(), GuiDemoRunner::Interrupted);
        EXPECT_TRUE(log.has("Demo durch Benutzereingabe unterbrochen"));
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        EXPECT_TRUE(runner->acceptRealEvent(motion));  // no longer playing
        tick(1000);
        EXPECT_EQ(runner->state(), GuiDemoRunner::Interrupted);
        EXPECT_FALSE(engine->mQuitRequest);  // the program carries on
    }
}

TEST_F(RunnerTest, RealMotionIsDroppedAndARealKeyReachesTheApplication) {
    play("wait 100");
    // Here the runner is attached, unlike in the other tests, so the engine itself drives it and
    // filters the queue through it. TearDown() detaches it again.
    engine->setDemoRunner(runner.get());
    engine->step();
    ASSERT_TRUE(runner->running());
    // Drops what opening and starting produced, so the search below sees only what follows.
    engine->rawEvents.clear();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = main->id;
    // An unusual place, so this motion cannot be mistaken for one that the runner injected.
    motion.motion.x = 7;
    motion.motion.y = 9;
    SDL_PushEvent(&motion);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = main->id;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_x;
    SDL_PushEvent(&key);
    engine->step(5);
    EXPECT_EQ(runner->state(), GuiDemoRunner::Interrupted);
    bool sawMotion = false, sawKey = false;
    for (const SDL_Event& e : engine->rawEvents) {
        sawMotion |= e.type == SDL_MOUSEMOTION && e.motion.x == 7 && e.motion.y == 9;
        sawKey |= e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_x;
    }
    EXPECT_FALSE(sawMotion);
    EXPECT_TRUE(sawKey);
    EXPECT_FALSE(engine->quitting());
}

TEST_F(RunnerTest, WindowIdFileHoldsTheX11WindowId) {
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "only X11 windows have this id";
    const std::filesystem::path idFile = tmp / "fenster-id";
    setenv("GUI_DEMO_WINDOW_ID_FILE", idFile.c_str(), 1);
    play("wait 1");
    tick();
    SDL_SysWMinfo info;
    // SDL reads this version to learn the layout of the struct, so it has to be filled in before
    // the call.
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(main->window, &info));
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    const std::vector<std::string> lines = readLines(idFile);
    ASSERT_EQ(lines.size(), 1u);
    // The id is written as a plain decimal number. The cast picks one fixed type for
    // std::to_string, whatever integer type X11 uses for a window.
    EXPECT_EQ(lines[0], std::to_string(static_cast<unsigned long long>(info.info.x11.window)));
}

// ---- lifecycle, gate, scenes, trace ----

TEST_F(RunnerTest, EndsFinishedWithoutFinishAndKeepsTheProgramRunning) {
    play("wait 0.1");
    tickUntilEnd();
    EXPECT_EQ(runner->state(), GuiDemoRunner::Finished);
    // Running out of steps is a normal end, but only finish asks the program to quit, unless
    // setQuitAtEnd() was called.
    EXPECT_FALSE(engine->mQuitRequest);
    tick(1000);
    EXPECT_EQ(runner->state(), GuiDemoRunner::Finished);

    play("");
    // An empty screenplay ends in its first tick and does not stay idle.
    tick();
    EXPECT_EQ(runner->state(), GuiDemoRunner::Finished);
}

TEST_F(RunnerTest, InTestModeRunningOutOfStepsAsksToQuitAndSaysSo) {
    // The last two have no steps at all; they too count as ended without finish.
    for (const char* script : {"wait 0.1", "", "# nur Kommentar"}) {
        play(script).setQuitAtEnd(true);
        tickUntilEnd();
        EXPECT_EQ(runner->state(), GuiDemoRunner::Finished) << script;
        EXPECT_TRUE(runner->endedWithoutFinish()) << script;
        EXPECT_TRUE(engine->mQuitRequest) << script;
    }
    // Both ways ask to quit, so endedWithoutFinish() is what tells a complete script from one that
    // was cut short.
    play("wait 0.1\nfinish").setQuitAtEnd(true);
    tickUntilEnd();
    EXPECT_FALSE(runner->endedWithoutFinish()) << "finish is the proper end";
    EXPECT_TRUE(engine->mQuitRequest);
}

TEST_F(RunnerTest, InterruptFromOutsideEndsARunningScreenplay) {
    play("wait 10\nfinish");
    tick();
    ASSERT_TRUE(runner->running());
    runner->interrupt();
    EXPECT_EQ(runner->state(), GuiDemoRunner::Interrupted);
    play("finish");
    tickUntilEnd();
    runner->interrupt();                     // an end state stays
    EXPECT_EQ(runner->state(), GuiDemoRunner::Finished);
}

TEST_F(RunnerTest, AQuitRequestDuringAStepEndsTheRunAsInterrupted) {
    // A signal becomes SDL's quit event, which waits in SDL's queue until the loop takes it; the
    // steps after the one it interrupted must not run meanwhile, nor may the run end as finished.
    ValueWidget* pad = add(new ValueWidget("pad", 0, 0, 400, 300));
    for (const char* script : {"wait 0.05\ntype x\nfinish", "wait 0.05"}) {
        pad->events.clear();
        play(script).setQuitAtEnd(true);
        tick();
        ASSERT_TRUE(runner->running()) << script;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
        now += 1000;                         // the step took long; the request came meanwhile
        runner->update(now);
        EXPECT_EQ(runner->state(), GuiDemoRunner::Interrupted) << script;
        EXPECT_TRUE(engine->mQuitRequest) << script;
        EXPECT_EQ(runner->currentStep(), 0u) << script;
        EXPECT_TRUE(engine->injectedEmpty()) << script;  // nothing typed
        EXPECT_EQ(SDL_HasEvent(SDL_QUIT), SDL_TRUE) << "the request stays for the loop";
        SDL_FlushEvent(SDL_QUIT);
    }
}

TEST_F(RunnerTest, StartGateHoldsTheRunUntilTheFileIsGone) {
    const std::filesystem::path gate = tmp / "tor";
    // The file's presence holds the run back. It has to exist before the first tick, or the run
    // would start at once.
    std::ofstream(gate) << "zu";
    const std::filesystem::path idFile = tmp / "fenster-id";
    setenv("GUI_DEMO_START_GATE", gate.c_str(), 1);
    setenv("GUI_DEMO_WINDOW_ID_FILE", idFile.c_str(), 1);
    // Begins before play(), so the message about the window id is caught in whichever tick it
    // appears.
    SdlLogCapture log;
    play("wait 1");
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(runner->state(), GuiDemoRunner::Idle);
    // The window id is dealt with once, even while the gate holds; this video driver has none.
    EXPECT_EQ(log.startingWith("Demo: X11-Fenster-ID nicht verfügbar (" + idFile.string() + ")").size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(idFile));
    std::filesystem::remove(gate);
    tick();
    EXPECT_TRUE(runner->running());
    EXPECT_EQ(runner->currentStep(), 0u);
    // The time spent at the gate is not taken off the first step: it still has its full second.
    EXPECT_DOUBLE_EQ(runner->stepDuration(), 1.0);
}

TEST_F(RunnerTest, ScenesGoToTheScenesFileInsteadOfTheScreen) {
    const std::filesystem::path scenes = tmp / "szenen.txt";
    std::ofstream(scenes) << "alter Inhalt\n";
    setenv("GUI_DEMO_SCENES", scenes.c_str(), 1);
    SdlLogCapture log;
    play("scene Erste\nwait 0.5\nscene \"Zweite Szene\"\nfinish");
    tickUntilEnd();
    ASSERT_EQ(runner->state(), GuiDemoRunner::Finished) << runner->error();
    EXPECT_TRUE(runner->sceneTitle().empty());
    EXPECT_TRUE(log.has("Demo-Szene: Erste"));
    EXPECT_TRUE(log.has("Demo-Szene: Zweite Szene"));
    // Appended to: what was there before the run stays.
    const std::vector<std::string> lines = readLines(scenes);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "alter Inhalt");
    EXPECT_EQ(lines[1], "0\tErste");
    const size_t tab = lines[2].find('\t');
    ASSERT_NE(tab, std::string::npos);
    EXPECT_NEAR(std::stod(lines[2].substr(0, tab)), 500.0, 20.0);
    EXPECT_EQ(lines[2].substr(tab + 1), "Zweite Szene");
}

TEST_F(RunnerTest, TraceLinesDescribeStepWindowAndPointer) {
    // Covers the window's centre, where the pointer starts, but not the target 10,20. So the two
    // lines name different objects under the pointer.
    add(new ValueWidget("mitte", 150, 100, 100, 100));
    setenv("GUI_DEMO_TRACE", "", 1);         // set at all is enough
    SdlLogCapture log;
    play("move 10 20 0.1\nfinish");
    tickUntilEnd();
    const SDL_Point wp = windowPos();
    const std::vector<std::string> lines = log.startingWith("Demo-Trace");
    ASSERT_EQ(lines.size(), 2u);
    std::ostringstream first;
    // Written as the step begins, so the pointer is still at 200,150 although the step is a move.
    // The time is the clock's start of 100000 plus one tick of 10.
    first << "Demo-Trace Zeile 1: move 10 20 0.1 | Frame 1, 100010 ms | Fenster " << wp.x << "," << wp.y
          << " 400x300 | Cursor 200,150 auf ValueWidget \"mitte\"";
    EXPECT_EQ(lines[0], first.str());
    const std::string tail = " | Fenster " + std::to_string(wp.x) + "," + std::to_string(wp.y) +
                             " 400x300 | Cursor 10,20 auf GuiWindow";
    // Only the two ends of this line are compared: the frame number and time between them depend
    // on how many ticks the move took. The root window has no name, so its class name stands
    // alone.
    EXPECT_EQ(lines[1].compare(0, 29, "Demo-Trace Zeile 2: finish | "), 0) << lines[1];
    EXPECT_EQ(lines[1].substr(lines[1].size() - tail.size()), tail);
}

// ---- overlay and screenshots ----

TEST_F(RunnerTest, OverlayDrawsThePointerAndTheClickPulse) {
    play("click\nwait 10");
    tick();
    ASSERT_TRUE(runner->running());
    // The press has just happened: the pulse square has its smallest size and full strength.
    std::vector<Uint32> px = frame();
    const int w = main->w;
    EXPECT_COLOR(at(px, w, 200, 150), 7, 12, 15, 1);    // hot spot: outline
    EXPECT_COLOR(at(px, w, 201, 151), 7, 12, 15, 1);    // the cell is 2 x 2
    // Cells are counted from one and are 2 px wide: x 202 is 200 + 1 * 2, the second cell, and y
    // 154 is 150 + 2 * 2, the third row.
    EXPECT_COLOR(at(px, w, 202, 154), 245, 250, 243, 1);  // row 3, cell 2: fill
    EXPECT_COLOR(at(px, w, 214, 166), 245, 250, 243, 1);  // row 9 "XOOOOOOOX.": last fill cell
    EXPECT_COLOR(at(px, w, 218, 166), 200, 200, 200, 1);  // and its transparent end
    EXPECT_COLOR(at(px, w, 219, 168), 7, 12, 15, 1);      // row 10 reaches the last column
    EXPECT_COLOR(at(px, w, 204, 150), 200, 200, 200, 1);
    EXPECT_COLOR(at(px, w, 188, 150), 240, 208, 91, 1);   // pulse square, 12 px from the pointer
    // Two pixels further in there is background again: the pulse is an outline and not a filled
    // square.
    EXPECT_COLOR(at(px, w, 190, 150), 200, 200, 200, 1);

    // 400 ms on the clock, while the long wait keeps the run and so the pointer alive.
    for (int i = 0; i < 40; ++i) tick();     // the pulse has faded
    px = frame();
    EXPECT_COLOR(at(px, w, 188, 150), 200, 200, 200, 1);
    EXPECT_COLOR(at(px, w, 200, 150), 7, 12, 15, 1);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    runner->acceptRealEvent(key);            // interrupted: no more overlay
    px = frame();
    EXPECT_COLOR(at(px, w, 200, 150), 200, 200, 200, 1);
}

TEST_F(RunnerTest, SceneTitleFadesInStaysAndGoes) {
    play("scene Titel\nwait 10");
    tick();
    EXPECT_EQ(runner->sceneTitle(), "Titel");
    // 400 x 300 gives the 16 px minimum font; the backdrop reaches 8 px below the text, whose
    // bottom edge sits at 85 % of the height (255).
    std::vector<Uint32> px = frame();
    EXPECT_COLOR(at(px, main->w, 200, 259), 200, 200, 200, 1);  // age 0: invisible
    // Ticks of 50 ms count in full, so the title is now one second old and fully faded in.
    for (int i = 0; i < 20; ++i) tick(50);
    px = frame();
    // The row 259 lies below the text and above the backdrop's edge at 255 + 8 = 263, so no letter
    // can cover it. The colour is 200 * (1 - 153 / 255) = 80.
    EXPECT_COLOR(at(px, main->w, 200, 259), 80, 80, 80, 2);      // black at 153 of 255 over grey
    // Below the edge at 263, so the backdrop does not reach this far.
    EXPECT_COLOR(at(px, main->w, 200, 270), 200, 200, 200, 1);
    // Another 1600 ms make the title 2.6 s old, past its end, while the wait of 10 s is still
    // running.
    for (int i = 0; i < 32; ++i) tick(50);
    px = frame();
    EXPECT_TRUE(runner->sceneTitle().empty());
    EXPECT_COLOR(at(px, main->w, 200, 259), 200, 200, 200, 1);
}

// The window redraws only what changed once no screenplay runs; the end of the run must still
// take its pointer and title off the screen. On both renderers, with the runner attached as the
// program attaches it, frames through the presenter.
TEST_F(RunnerTest, PointerAndTitleAreGoneInTheFrameAfterTheEnd) {
    for (const char* driver : {"software", "opengl"}) {
        setenv("SDL_RENDER_DRIVER", driver, 1);
        const std::string title = std::string("Ende-") + driver;
        AppWindow* aw = engine->openWindow(400, 300, title);
        unsetenv("SDL_RENDER_DRIVER");
        ASSERT_NE(aw, nullptr) << driver;
        // Nothing here injects events, so only the ticks given here drive the attached runner.
        play("window " + title + "\nscene Titel\nwait 1");
        engine->setDemoRunner(runner.get());
        for (int i = 0; i < 20; ++i) tick(50);
        ASSERT_TRUE(runner->running()) << driver;
        const SDL_Point p = windowPos(aw);
        const int px0 = int(runner->cursorX()) - p.x, py0 = int(runner->cursorY()) - p.y;
        ASSERT_TRUE(px0 >= 0 && py0 >= 0 && px0 < aw->w && py0 < 200) << px0 << "," << py0;
        // The title's row at 85 % of the height, where the backdrop or a letter lies.
        std::vector<Uint32> px = TestEngine::presentFrame(aw);
        EXPECT_LT(int(at(px, aw->w, 200, 253).r), 150) << driver << ": the title shows";
        EXPECT_COLOR(at(px, aw->w, px0, py0), 7, 12, 15, 1);  // the pointer's hot spot
        TestEngine::presentFrame(aw);                          // the back buffer holds the overlay
        tickUntilEnd();
        ASSERT_EQ(runner->state(), GuiDemoRunner::Finished) << driver;
        px = TestEngine::presentFrame(aw);
        EXPECT_COLOR(at(px, aw->w, 200, 253), 200, 200, 200, 1);
        EXPECT_COLOR(at(px, aw->w, px0, py0), 200, 200, 200, 1);
        engine->setDemoRunner(nullptr);
        engine->destroyWindow(aw->id);
    }
}

TEST_F(RunnerTest, LongTitlesAreCutToTheWindow) {
    TTF_Font* font = GuiOpenFontAtSize(16);
    ASSERT_NE(font, nullptr);
    auto width = [font](const std::string& text) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        return w;
    };
    const std::string ellipsis = "\xE2\x80\xA6";
    EXPECT_EQ(GuiDemoRunner::fitTitle(font, "Kurz", 400), "Kurz");
    EXPECT_EQ(GuiDemoRunner::fitTitle(font, "", 400), "");
    EXPECT_EQ(GuiDemoRunner::fitTitle(font, "Kurz", 0), "");
    const std::string huge(10 * 1024 * 1024, 'W');
    const std::string umlauts = std::string(1000, 'x') + std::string(3000, '\xC3') + "\xA4";  // broken too
    for (const std::string* text : {&huge, &umlauts}) {
        for (int room : {384, 50, 3}) {
            const std::string cut = GuiDemoRunner::fitTitle(font, *text, room);
            if (cut.empty()) {
                EXPECT_GT(width(ellipsis), room);
                continue;
            }
            EXPECT_LE(width(cut), room) << room;
            ASSERT_GE(cut.size(), ellipsis.size());
            EXPECT_EQ(cut.substr(cut.size() - ellipsis.size()), ellipsis) << room;
            EXPECT_EQ(text->compare(0, cut.size() - ellipsis.size(), cut, 0, cut.size() - ellipsis.size()), 0);
            if (room == 384) {
                EXPECT_GT(width(cut), room - 2 * width("W")) << "as much as fits";
            }
        }
    }
    TTF_CloseFont(font);

    // On screen: a title of megabytes is drawn as far as it fits, backdrop inside the window;
    // the log line names its beginning.
    SdlLogCapture log;
    play("scene \"" + huge + "\"\nwait 10");
    for (int i = 0; i < 20; ++i) tick(50);
    const std::vector<Uint32> px = frame();
    EXPECT_COLOR(at(px, main->w, 200, 259), 80, 80, 80, 2);  // the backdrop below the text
    EXPECT_COLOR(at(px, main->w, 30, 259), 80, 80, 80, 2);   // reaching out to the edges
    EXPECT_COLOR(at(px, main->w, 370, 259), 80, 80, 80, 2);
    EXPECT_TRUE(log.contains("Demo-Szene: WWWW"));
    EXPECT_FALSE(log.contains(std::string(2000, 'W')));
}

TEST_F(RunnerTest, ScreenshotsAtEverySceneAndAtTheEnd) {
    AppWindow* second = engine->openWindow(200, 150, "Zweit");
    const std::filesystem::path shots = tmp / "bilder";
    setenv("GUI_DEMO_SHOTS", shots.c_str(), 1);
    // The scene's picture waits until its title has faded in (300 ms).
    play("scene \"Start 1/2\"\nwait 0.5\nfinish");
    tick();
    frame();
    frame(second);
    for (int i = 0; i < 8; ++i) {
        tick(50);
        frame();
        frame(second);
    }
    tickUntilEnd();
    frame();
    frame(second);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Each scene also ends with a picture of every window, just before the next scene or the end.
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[0].substr(7), "_Haupt_Start_1_2.png");
    EXPECT_EQ(names[1].substr(7), "_Zweit_Start_1_2.png");
    EXPECT_EQ(names[2].substr(7), "_Haupt_Ende.png");
    EXPECT_EQ(names[3].substr(7), "_Haupt_Start_1_2-Ende.png");
    EXPECT_EQ(names[4].substr(7), "_Zweit_Ende.png");
    EXPECT_EQ(names[5].substr(7), "_Zweit_Start_1_2-Ende.png");
    EXPECT_NEAR(std::stod(names[0].substr(0, 7)), 300.0, 20.0);
    EXPECT_NEAR(std::stod(names[2].substr(0, 7)), 500.0, 20.0);
    EXPECT_NEAR(std::stod(names[3].substr(0, 7)), 500.0, 20.0);

    SDL_Surface* img = IMG_Load((shots / names[0]).c_str());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 400);
    EXPECT_EQ(img->h, 300);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    const Uint32* p = static_cast<const Uint32*>(argb->pixels);
    EXPECT_COLOR(TestEngine::color(p[0]), 200, 200, 200, 1);
    EXPECT_COLOR(TestEngine::color(p[150 * (argb->pitch / 4) + 200]), 7, 12, 15, 1);  // with the pointer
    EXPECT_COLOR(TestEngine::color(p[259 * (argb->pitch / 4) + 200]), 80, 80, 80, 2);  // the title at full strength
    SDL_FreeSurface(argb);
    SDL_FreeSurface(img);
}

TEST_F(RunnerTest, SceneEndPicturesComeBeforeTheNextScene) {
    const std::filesystem::path shots = tmp / "bilder";
    setenv("GUI_DEMO_SHOTS", shots.c_str(), 1);
    setenv("GUI_DEMO_SCENES", (tmp / "szenen.txt").c_str(), 1);  // pictures at once, no title
    play("scene Eins\nwait 0.2\nscene Zwei\nwait 0.2\nfinish");
    for (int i = 0; i < 60 && playing(); ++i) {
        tick(20);
        frame();
    }
    frame();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0].substr(7), "_Haupt_Eins.png");
    EXPECT_EQ(names[1].substr(7), "_Haupt_Eins-Ende.png");
    EXPECT_EQ(names[2].substr(7), "_Haupt_Zwei.png");
    EXPECT_EQ(names[3].substr(7), "_Haupt_Ende.png");
    EXPECT_EQ(names[4].substr(7), "_Haupt_Zwei-Ende.png");
    EXPECT_NEAR(std::stod(names[1].substr(0, 7)), 200.0, 30.0);
}

// ---- pictures and redraws ----

// A widget of one colour that says how often its picture changed.
class Patch : public GuiObject {
public:
    Patch(int x, int y, int w, int h, SDL_Color c) : GuiObject(nullptr, 7, x, y, w, h, c) {}
    void setColor(SDL_Color c) {
        mColor = c;
        invalidate();
    }
};

TEST_F(RunnerTest, ExpectImageComparesTheWidgetAsShownWithoutThePointer) {
    // Under the pointer, which starts at the window's centre: the picture is read before it is drawn.
    auto* patch = add(new Patch(180, 130, 40, 30, SDL_Color{40, 120, 200, 255}));
    patch->setName("feld");
    const std::filesystem::path play_ = tmp / "bild.demo";
    auto playFile = [&](const std::string& script) {
        { std::ofstream(play_, std::ios::binary) << script; }
        engine->mQuitRequest = engine->mQuit = false;
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        ASSERT_TRUE(runner->load(play_.string())) << runner->error();
        for (int i = 0; i < 100 && playing(); ++i) {
            tick();
            frame();
        }
    };
    const std::string ref = (tmp / "ref" / "feld.png").string();
    auto writeFile = [](const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    };

    // Missing: fails, unless the update switch writes it.
    playFile("expect_image feld ref/feld.png\nfinish");
    expectEnd("missing", "Zeile 1: Referenzbild fehlt: " + ref);
    setenv("CORVANE_UPDATE_IMAGES", "1", 1);
    playFile("expect_image feld ref/feld.png\nfinish");
    expectEnd("written", "");
    unsetenv("CORVANE_UPDATE_IMAGES");
    SDL_Surface* written = IMG_Load(ref.c_str());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->w, 40);
    EXPECT_EQ(written->h, 30);
    SDL_FreeSurface(written);

    struct Case {
        const char* what;
        SDL_Color color;
        std::string script;
        std::string error;                   // empty: it holds
    };
    const Case cases[] = {
        {"the same picture", {40, 120, 200, 255}, "expect_image feld ref/feld.png\nfinish", ""},
        {"within the tolerance", {40, 130, 200, 255}, "expect_image feld ref/feld.png 10\nfinish", ""},
        {"one over the tolerance", {40, 131, 200, 255}, "expect_image feld ref/feld.png 10\nfinish",
         "Zeile 1: Bild weicht ab: 1200 Pixel, größte Abweichung 11 (Toleranz 10, " + ref + ")"},
        {"another size", {40, 120, 200, 255}, "expect_image window ref/feld.png\nfinish",
         "Zeile 1: Bildgröße weicht ab: gezeigt 400x300, Referenz 40x30 (" + ref + ")"},
        {"no PNG", {40, 120, 200, 255}, "expect_image feld text.png\nfinish",
         "Zeile 1: Referenzbild ist kein PNG: " + (tmp / "text.png").string()},
        {"an unknown name", {40, 120, 200, 255}, "expect_image nichts ref/feld.png\nfinish",
         "Zeile 1: Control \"nichts\" nicht gefunden"},
    };
    writeFile(tmp / "text.png", "kein Bild");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        patch->setColor(c.color);
        playFile(c.script);
        expectEnd(c.script, c.error);
    }
    // With the update switch a reference that is there is compared all the same.
    setenv("CORVANE_UPDATE_IMAGES", "1", 1);
    patch->setColor(SDL_Color{0, 0, 0, 255});
    playFile("expect_image feld ref/feld.png\nfinish");
    EXPECT_EQ(runner->state(), GuiDemoRunner::Failed);
    unsetenv("CORVANE_UPDATE_IMAGES");

    // The mismatch's pictures lie beside the screenplay when neither log nor shots folder is set:
    // what was shown, and the differing pixels in red.
    SDL_Surface* out = IMG_Load((tmp / "feld.out.png").c_str());
    SDL_Surface* diff = IMG_Load((tmp / "feld.diff.png").c_str());
    ASSERT_NE(out, nullptr);
    ASSERT_NE(diff, nullptr);
    SDL_Surface* o = SDL_ConvertSurfaceFormat(out, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* d = SDL_ConvertSurfaceFormat(diff, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(static_cast<const Uint32*>(o->pixels)[0] & 0xFFFFFFu, 0x000000u);
    EXPECT_EQ(static_cast<const Uint32*>(d->pixels)[0] & 0xFFFFFFu, 0xFF0000u);
    for (SDL_Surface* x : {out, diff, o, d}) SDL_FreeSurface(x);

    // A shots folder takes them instead.
    setenv("GUI_DEMO_SHOTS", (tmp / "bilder").c_str(), 1);
    playFile("expect_image feld ref/feld.png\nfinish");
    EXPECT_TRUE(std::filesystem::exists(tmp / "bilder" / "feld.diff.png"));
}

TEST_F(RunnerTest, ExpectRedrawsCountsFromTheLatestInput) {
    auto* patch = add(new Patch(10, 10, 40, 30, SDL_Color{40, 120, 200, 255}));
    patch->setName("feld");
    add(new ValueWidget("anderes", 100, 10, 40, 30));
    struct Case {
        std::string script;
        int changes;                         // of the patch, after the script's input step
        std::string error;
    };
    const Case cases[] = {
        {"move 300 200 0\nexpect_redraws feld 0\nexpect_redraws * 0\nfinish", 0, ""},
        {"move 300 200 0\nwait 0.05\nexpect_redraws feld 1\nexpect_redraws * 1\nfinish", 1, ""},
        {"move 300 200 0\nwait 0.05\nexpect_redraws feld 2\nfinish", 1, "Zeile 3: \"feld\" 1 mal neu gezeichnet statt 2 mal"},
        {"move 300 200 0\nwait 0.05\nexpect_redraws * 0\nfinish", 1,
         "Zeile 3: \"*\" 1 mal neu gezeichnet statt 0 mal (GuiObject \"feld\")"},
        {"expect_redraws nichts 0\nfinish", 0, "Zeile 1: Control \"nichts\" nicht gefunden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        root()->render(main->renderer);      // the new widgets' first pictures come before the input
        play(c.script);
        int done = 0;
        for (int i = 0; i < 100 && playing(); ++i) {
            tick();
            // Changes after the input step began count; the ones before it were reset.
            if (runner->currentStep() == 1 && done < c.changes) {
                patch->setColor(SDL_Color{Uint8(done * 40), 0, 0, 255});
                ++done;
            }
            frame();
        }
        expectEnd(c.script, c.error);
    }
}

// While a screenplay plays and no input arrives, frames redraw only what changed: the areas the
// pointer and the fading title took in the frame before are repaired first, so every partial
// frame equals a whole one and the title leaves nothing behind.
TEST_F(RunnerTest, PartialFramesWhilePlayingEqualWholeOnes) {
    // Away from the pointer (at the centre) and the title (near the bottom): their repairs stay small.
    add(new Patch(10, 10, 60, 40, SDL_Color{40, 120, 200, 255}));
    add(new Patch(300, 30, 50, 50, SDL_Color{200, 60, 40, 255}));
    play("scene \"Eine Spur\"\nwait 3");
    engine->setDemoRunner(runner.get());     // the window draws the overlay and asks it where
    int partial = 0, compared = 0;
    std::vector<Uint32> last;
    for (int i = 0; i < 400 && playing(); ++i) {
        tick(20);
        if (!runner->running()) break;
        last = TestEngine::presentFrame(main);
        const bool part = main->presentArea.w < main->w || main->presentArea.h < main->h;
        if (part) ++partial;
        if (part && i % 10 == 5) {           // the same tick drawn whole, while the title fades and stays
            const std::vector<Uint32> whole = TestEngine::presentFrame(main, true);
            EXPECT_TRUE(whole == last) << "frame " << i;
            ++compared;
        }
    }
    engine->setDemoRunner(nullptr);
    EXPECT_GT(partial, 100);
    EXPECT_GT(compared, 10);
    ASSERT_EQ(last.size(), size_t(main->w) * main->h);
    EXPECT_COLOR(at(last, main->w, 200, 253), 200, 200, 200, 0);  // where the title was
    EXPECT_COLOR(at(last, main->w, 201, 151), 7, 12, 15, 1);     // the pointer at the centre
}

TEST(ShotNames, TitlesStayReadable) {
    // Umlauts become two letters and keep a leading capital. A run of characters that do not fit
    // becomes one underscore, and an empty title gives one too, so the part of the file name is
    // not empty.
    const struct {
        const char* title;
        const char* expected;
    } cases[] = {
        {"Wertregler und Z\xC3\xA4hler", "Wertregler_und_Zaehler"},
        {"\xC3\x84rger \xC3\x96l \xC3\x9C \xC3\x9F", "Aerger_Oel_Ue_ss"},
        {"Start 1/2", "Start_1_2"},
        {"a \xE2\x86\x92 b", "a_b"},      // one mark for a blank, a symbol and a blank
        {"\xFF\xFE", "_"},                  // broken UTF-8
        {"", "_"},
    };
    for (const auto& c : cases) EXPECT_EQ(GuiDemoRunner::shotNamePart(c.title), c.expected) << c.title;
    // Long titles are cut to 64 characters, which bounds the length of the file name.
    EXPECT_EQ(GuiDemoRunner::shotNamePart(std::string(100, 'x')).size(), 64u);
}

} // namespace
