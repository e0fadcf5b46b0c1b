// Push, toggle and auto-repeat buttons, check boxes, radio buttons and button groups: what a
// press and a release do, the repeat timing, the value texts and the mutual exclusion.
#include "GuiButton.h"
#include "GuiButtonGroup.h"
#include "GuiCheckBox.h"
#include "GuiImageButton.h"
#include "GuiRadioButton.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the button widgets inside one test window and checks four outputs: the commands they
// send, the callbacks they run, what they print and their pressed state. Mouse input reaches a
// button in two ways: through the engine, which picks the widget under the pointer, or through
// deliver(), which hands an event to one widget and lets a test choose the ticks itself. Commands
// gather in the engine's list, which the tests share, so it is cleared before each test and
// between cases that count anew. Buttons placed in the root window are deleted after each test,
// while logs and groups are locals of the test body and go earlier.
const SDL_Color GREY{200, 200, 200, 255};

class ButtonTest : public ::testing::Test {
protected:
    // Runs once for the suite, so the tests share one window and must leave no widget or window
    // state behind for the next one.
    static void SetUpTestSuite() {
        engine = new TestEngine();
        engine->openWindow(320, 240);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    // Without this, buttonCommands() would also count what an earlier test sent.
    void SetUp() override { engine->commands.clear(); }
    // Focus, mouse capture, hover and tooltip target may point at a child, so they are reset
    // before the children are deleted. The list is emptied last, because after the loop it holds
    // only dead pointers.
    void TearDown() override {
        GuiWindow* w = root();
        w->setFocus(nullptr);
        w->mMouseCapture = w->mLastHover = w->mTooltipTarget = nullptr;
        for (GuiObject* c : w->mChildren) delete c;
        w->mChildren.clear();
    }

    static GuiWindow* root() { return engine->root(); }
    template <class T>
    static T* add(T* w) {
        // From here on the window's child list holds the widget and TearDown deletes it. A test
        // must not delete it as well, only destroy it through the window's queue.
        return root()->addChild(w);
    }
    // The rectangle is the same on each call, so several pushed buttons lie on top of one another.
    // Tests that make more than one use deliver() to name the one they mean. The point (60, 42)
    // used throughout lies well inside.
    static GuiButton* push(int flags = 0, int id = 7) {
        return add(new GuiButton(nullptr, id, 20, 30, 100, 25, GREY, "OK", GuiDefaultFont, flags));
    }
    // Counts since the list was last cleared. Other kinds of command are skipped, so they cannot
    // upset an expected number.
    static int buttonCommands() {
        int n = 0;
        for (const auto& c : engine->commands)
            if (c.cmd_id == GUI_CMD_BUTTON) ++n;
        return n;
    }

    // Delivers a raw mouse event straight to a widget, without the loop (and its own updates).
    static void deliver(GuiObject* w, Uint32 type, int x, int y) {
        // Value-initialised, so the fields not set below are zero rather than stray stack
        // contents.
        SDL_Event e{};
        e.type = type;
        e.button.windowID = engine->root()->windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        GuiEvent ev;
        // The widget gets a pointer to this local event, which is valid only until handleEvent()
        // returns.
        ev.raw = &e;
        // The raw event keeps window coordinates while these are relative to the widget: (60, 42)
        // on a button at (20, 30) becomes (40, 12).
        ev.x = x - w->mX;
        ev.y = y - w->mY;
        w->handleEvent(ev);
    }

    static TestEngine* engine;
};
TestEngine* ButtonTest::engine = nullptr;

// Records the onToggled calls of any number of buttons, in order.
struct ToggleLog {
    std::vector<std::pair<GuiButton*, bool>> calls;
    void watch(GuiButton* b) {
        // The callback holds a pointer to this log, so the log must stay where it is and outlive
        // the last toggle of the button. Nothing unregisters it.
        b->onToggled.push_back([this](GuiButton* src, bool state) { calls.emplace_back(src, state); });
    }
};

}  // namespace

// The press is the same in each case and only the release point varies. A command needs 20 < x <
// 120 and 30 < y < 55, so the first column and row of the button do not count: x = 20 sends
// nothing, x = 21 does.
TEST_F(ButtonTest, ReleaseSendsCommandOnlyStrictlyInside) {
    // The button covers x 20..119 and y 30..54.
    struct Case {
        int x, y;
        bool sends;
    };
    const std::vector<Case> cases = {
        {20, 40, false}, {21, 40, true},  {120, 40, false}, {119, 40, true},  {60, 30, false},
        {60, 31, true},  {60, 55, false}, {60, 54, true},   {300, 200, false}, {60, 42, true},
    };
    GuiButton* b = push();
    for (const Case& c : cases) {
        engine->commands.clear();
        engine->mouseDown(60, 42);
        EXPECT_TRUE(b->mIsPressed);
        engine->mouseUp(c.x, c.y);
        // The button comes up wherever the pointer is released; only the command depends on the
        // place.
        EXPECT_FALSE(b->mIsPressed) << c.x << "," << c.y;
        // Stops the test on a mismatch, since back() below must not be called on an empty list.
        ASSERT_EQ(buttonCommands(), c.sends ? 1 : 0) << c.x << "," << c.y;
        if (c.sends) {
            const auto& cmd = engine->commands.back();
            EXPECT_EQ(cmd.source_id, 7);
            EXPECT_EQ(cmd.param, 0);
            EXPECT_EQ(cmd.source, b);
        }
    }
}

TEST_F(ButtonTest, PressWritesButtonDownAndCallsCallbacksInOrder) {
    GuiButton* b = push();
    std::vector<std::string> order;
    b->onToggled.push_back([&](GuiButton* src, bool state) {
        EXPECT_EQ(src, b);
        order.push_back(std::string("first ") + (state ? "1" : "0"));
    });
    b->onToggled.push_back([&](GuiButton*, bool state) { order.push_back(std::string("second ") + (state ? "1" : "0")); });

    // Each capture must be ended by GetCapturedStdout() before the next one starts; until then the
    // output does not reach the console.
    testing::internal::CaptureStdout();
    engine->mouseDown(60, 42);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("BUTTON DOWN\n"), std::string::npos) << out;
    EXPECT_EQ(order, (std::vector<std::string>{"first 1", "second 1"}));

    engine->mouseUp(60, 42);  // releases call nobody
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(ButtonTest, ToggleButtonFlipsOnPressAndSendsNothing) {
    GuiButton* b = push(GUI_BUTTON_FLAG_TOGGLE);
    ToggleLog log;
    log.watch(b);
    // Each click is a press and a release, so two clicks that give exactly two log entries show
    // that the press alone reports.
    engine->click(60, 42);
    EXPECT_TRUE(b->mIsPressed);  // the release does not undo it
    engine->click(60, 42);
    EXPECT_FALSE(b->mIsPressed);
    EXPECT_EQ(buttonCommands(), 0);
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_TRUE(log.calls[0].second);
    EXPECT_FALSE(log.calls[1].second);
}

TEST_F(ButtonTest, AutoRepeatFollowsTheTicksItIsGiven) {
    GuiButton* b = push(GUI_BUTTON_FLAG_AUTOREPEAT, 5001);
    // Delivered directly so that no update from the loop, running on real time, can fire a repeat
    // between the simulated ones.
    deliver(b, SDL_MOUSEBUTTONDOWN, 60, 42);
    ASSERT_TRUE(b->mIsPressed);
    // The simulated times are counted from the tick the button itself stored, so the result does
    // not depend on how fast the test runs.
    const Uint32 t0 = b->mPressStartTicks;

    std::vector<Uint32> fired;
    // Steps of 16 ms stand for frames. 400 is 25 steps, so the first repeat falls exactly on an
    // update.
    for (Uint32 t = 16; t <= 1000; t += 16) {
        const int before = buttonCommands();
        b->update(t0 + t);
        if (buttonCommands() > before) fired.push_back(t);
    }
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.front(), 400u);  // the first update at or after 400 ms
    // The pause is 60 ms, but repeats happen only on updates: 448 is just 48 ms after 400, so the
    // next one comes at 464. Gaps therefore lie between 60 and 75 ms.
    for (size_t i = 1; i < fired.size(); ++i) {
        EXPECT_GE(fired[i] - fired[i - 1], 60u);
        EXPECT_LT(fired[i] - fired[i - 1], 60u + 16u);  // the next update that may fire does
    }
    // 400 + 9 * 64 = 976; an eleventh would need 1040, which is past the loop's end.
    EXPECT_EQ(fired.size(), 10u);  // 400, 464, ..., 976
    for (const auto& c : engine->commands) EXPECT_EQ(c.source_id, 5001);

    deliver(b, SDL_MOUSEBUTTONUP, 60, 42);  // inside, but the repeats were the clicks
    // The loop above notes only that the count rose. Still finding 10 here proves that each of
    // those updates sent a single command and that the release added none.
    EXPECT_EQ(buttonCommands(), 10);
    b->update(t0 + 2000);  // released: no more repeats
    EXPECT_EQ(buttonCommands(), 10);
}

TEST_F(ButtonTest, AutoRepeatReleasedEarlyIsOneClick) {
    GuiButton* b = push(GUI_BUTTON_FLAG_AUTOREPEAT);
    deliver(b, SDL_MOUSEBUTTONDOWN, 60, 42);
    // One millisecond short of the delay, so no repeat has fired and the release still counts as
    // the click.
    b->update(b->mPressStartTicks + 399);
    EXPECT_EQ(buttonCommands(), 0);
    deliver(b, SDL_MOUSEBUTTONUP, 60, 42);
    EXPECT_EQ(buttonCommands(), 1);

    // A new press re-arms the timer and forgets the earlier repeats.
    deliver(b, SDL_MOUSEBUTTONDOWN, 60, 42);
    // Exactly 400 ms after the new press one repeat fires, which with the earlier click makes 2.
    // Had the old start time been kept, the timing would be off; had the old state been kept, the
    // release below could be judged wrongly.
    b->update(b->mPressStartTicks + 400);
    EXPECT_EQ(buttonCommands(), 2);
    deliver(b, SDL_MOUSEBUTTONUP, 500, 500);  // the pointer is not consulted while repeating
    // A full delay after the press would fire again if the button were still held; the release has
    // ended that.
    b->update(b->mPressStartTicks + 400);
    EXPECT_EQ(buttonCommands(), 2);
}

TEST_F(ButtonTest, ToggleWithAutoRepeatLogsAndNeverRepeats) {
    struct Case {
        const char* what;
        // A factory rather than a finished button, so that construction happens inside the capture
        // below. The check box and the radio button are given auto-repeat alone and must still
        // report the combination, since they are toggles by nature.
        GuiButton* (*make)();
    };
    const std::vector<Case> cases = {
        {"button",
         [] { return new GuiButton(nullptr, 42, 20, 30, 100, 25, GREY, "T", GuiDefaultFont,
                                   GUI_BUTTON_FLAG_TOGGLE | GUI_BUTTON_FLAG_AUTOREPEAT); }},
        {"check box",
         [] { return static_cast<GuiButton*>(
                  new GuiCheckBox(nullptr, 42, 20, 30, 100, 25, GREY, "T", GuiDefaultFont, GUI_BUTTON_FLAG_AUTOREPEAT)); }},
        {"radio button",
         [] { return static_cast<GuiButton*>(new GuiRadioButton(nullptr, 42, 20, 30, 100, 25, GREY, "T",
                                                                GuiDefaultFont, GUI_BUTTON_FLAG_AUTOREPEAT)); }},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        GuiButton* b = add(c.make());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("error: GuiButton 42: GUI_BUTTON_FLAG_TOGGLE + GUI_BUTTON_FLAG_AUTOREPEAT combined - not "
                           "supported (see GuiButton), auto-repeat will be ignored"),
                  std::string::npos)
            << c.what << ": " << out;
        deliver(b, SDL_MOUSEBUTTONDOWN, 60, 42);
        EXPECT_TRUE(b->mIsPressed) << c.what;
        // Runs far past the 400 ms delay. The commands are not cleared between cases, so the zero
        // below covers the earlier buttons too.
        for (Uint32 t = 0; t <= 2000; t += 100) b->update(SDL_GetTicks() + t);
        EXPECT_EQ(buttonCommands(), 0) << c.what;
    }
}

TEST_F(ButtonTest, PlainButtonLogsNoFlagError) {
    testing::internal::CaptureStdout();
    push(GUI_BUTTON_FLAG_AUTOREPEAT);
    push(GUI_BUTTON_FLAG_TOGGLE);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("combined"), std::string::npos);
}

TEST_F(ButtonTest, CheckAndRadioToggleOnPressEvenWhenReleasedOutside) {
    // Placed apart because the engine finds the widget by position; overlapping ones could not be
    // told apart by a mouse click.
    GuiButton* kinds[] = {
        add(new GuiCheckBox(nullptr, 1, 20, 30, 128, 25, GREY, "Check", GuiDefaultFont, 0)),
        add(new GuiRadioButton(nullptr, 2, 20, 80, 100, 25, GREY, "Radio", GuiDefaultFont, 0)),
    };
    for (GuiButton* b : kinds) {
        ToggleLog log;
        log.watch(b);
        testing::internal::CaptureStdout();
        engine->mouseDown(b->mX + 5, b->mY + 5);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("BUTTON DOWN\n"), std::string::npos) << b->className();
        // Inside the 320 x 240 window but outside both widgets.
        engine->mouseUp(300, 230);
        EXPECT_TRUE(b->mIsPressed) << b->className();
        engine->click(b->mX + 5, b->mY + 5);
        EXPECT_FALSE(b->mIsPressed) << b->className();
        ASSERT_EQ(log.calls.size(), 2u) << b->className();
        EXPECT_TRUE(log.calls[0].second);
        EXPECT_FALSE(log.calls[1].second);
        EXPECT_EQ(log.calls[0].first, b);
    }
    EXPECT_EQ(buttonCommands(), 0);
}

TEST_F(ButtonTest, ReleaseWithoutItsOwnPressChangesNothing) {
    // A release that reaches a button whose press went elsewhere (a menu entry chosen above it)
    // is no click: nothing is sent, no state flips, nobody is called.
    struct Kind {
        const char* name;
        GuiButton* button;
        bool sendsOnClick;
    };
    // The image buttons take a renderer when they are built, so the table can only be filled once
    // the window exists.
    SDL_Renderer* r = MainAppWindow->renderer;
    const Kind kinds[] = {
        {"push", push(), true},
        {"auto-repeat", push(GUI_BUTTON_FLAG_AUTOREPEAT), true},
        {"toggle", push(GUI_BUTTON_FLAG_TOGGLE), false},
        {"image push", new GuiImageButton(nullptr, 7, 20, 30, 100, 25, GREY, r, 0), true},
        {"image toggle", new GuiImageButton(nullptr, 7, 20, 30, 100, 25, GREY, r, GUI_BUTTON_FLAG_TOGGLE), false},
        {"check box", new GuiCheckBox(nullptr, 7, 20, 30, 100, 25, GREY, "Check", GuiDefaultFont, 0), false},
        {"radio button", new GuiRadioButton(nullptr, 7, 20, 30, 100, 25, GREY, "Radio", GuiDefaultFont, 0), false},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // The first three came from push() and are children already; the others are added only
        // when their turn comes.
        if (!root()->isChild(k.button)) add(k.button);
        ToggleLog log;
        log.watch(k.button);
        engine->commands.clear();
        // A stray release is tried on an unpressed button and then on a checked one. Push buttons
        // cannot be checked, so for them both rounds start unpressed.
        for (bool pressed : {false, true}) {
            k.button->mIsPressed = pressed && k.button->isToggle();  // a checked toggle stays checked
            deliver(k.button, SDL_MOUSEBUTTONUP, 60, 42);
            EXPECT_EQ(k.button->mIsPressed, pressed && k.button->isToggle());
        }
        EXPECT_EQ(buttonCommands(), 0);
        EXPECT_TRUE(log.calls.empty());
        // A toggle left checked by the rounds above would be switched off by the next press
        // instead of on.
        k.button->mIsPressed = false;
        deliver(k.button, SDL_MOUSEBUTTONDOWN, 60, 42);
        deliver(k.button, SDL_MOUSEBUTTONUP, 60, 42);
        deliver(k.button, SDL_MOUSEBUTTONUP, 60, 42);  // a second release is no second click
        EXPECT_EQ(buttonCommands(), k.sendsOnClick ? 1 : 0);
        // Destroyed within the round, while the log its callback points to still exists, and
        // before the next kind is placed on the same spot.
        root()->enqueueDestroy(k.button);
        root()->processDestroyQueue();
    }
}

TEST_F(ButtonTest, ValueTexts) {
    struct Case {
        const char* what;
        int kind;         // 0 push button, 1 toggle button, 2 check box, 3 radio button
        bool pressed;     // state before
        const char* set;  // null: only read
        bool accepted;
        bool after;
        int callbacks;
    };
    // Only "0", "1", "true" and "false" in exactly this spelling are taken, and only by toggles. A
    // refused text leaves the state alone, and one that matches the current state is accepted
    // without a callback.
    const std::vector<Case> cases = {
        {"push button has no value", 0, false, nullptr, false, false, 0},
        {"push button takes none", 0, false, "1", false, false, 0},
        {"toggle reads 0", 1, false, nullptr, true, false, 0},
        {"toggle reads 1", 1, true, nullptr, true, true, 0},
        {"true on a pressed toggle changes nothing", 1, true, "true", true, true, 0},
        {"yes is not a flag", 1, true, "yes", false, true, 0},
        {"True is not a flag either", 1, false, "True", false, false, 0},
        {"1 presses", 1, false, "1", true, true, 1},
        {"false releases", 1, true, "false", true, false, 1},
        {"check box sets", 2, false, "true", true, true, 1},
        {"check box reads", 2, true, nullptr, true, true, 0},
        {"radio button sets", 3, true, "0", true, false, 1},
        {"radio button rejects blanks", 3, false, " 1", false, false, 0},
    };
    for (const Case& c : cases) {
        GuiButton* b = nullptr;
        switch (c.kind) {
        case 0: b = new GuiButton(nullptr, 1, 0, 0, 50, 20, GREY, "B", GuiDefaultFont, 0); break;
        case 1: b = new GuiButton(nullptr, 1, 0, 0, 50, 20, GREY, "B", GuiDefaultFont, GUI_BUTTON_FLAG_TOGGLE); break;
        case 2: b = new GuiCheckBox(nullptr, 1, 0, 0, 50, 20, GREY, "B", GuiDefaultFont, 0); break;
        default: b = new GuiRadioButton(nullptr, 1, 0, 0, 50, 20, GREY, "B", GuiDefaultFont, 0); break;
        }
        // Set directly and not through setValueText(), so preparing the state calls nobody and the
        // log starts empty.
        b->mIsPressed = c.pressed;
        ToggleLog log;
        log.watch(b);
        if (c.set) {
            EXPECT_EQ(b->setValueText(c.set), c.accepted) << c.what;
        } else {
            // A marker that differs from both "0" and "1", so a getter that returns true without
            // writing is caught.
            std::string out = "untouched";
            EXPECT_EQ(b->getValueText(out), c.accepted) << c.what;
            if (c.accepted) {
                EXPECT_EQ(out, c.pressed ? "1" : "0") << c.what;
            }
        }
        EXPECT_EQ(b->mIsPressed, c.after) << c.what;
        EXPECT_EQ(int(log.calls.size()), c.callbacks) << c.what;
        if (c.callbacks) {
            EXPECT_EQ(log.calls[0].second, c.after) << c.what;
        }
        // These buttons were never added to the window, so TearDown does not know them and the
        // test has to delete them.
        delete b;
    }
}

TEST_F(ButtonTest, VisibleChangesInvalidate) {
    GuiButton* b = push(GUI_BUTTON_FLAG_TOGGLE);
    GuiButton* other = push(GUI_BUTTON_FLAG_TOGGLE);
    GuiButtonGroup group;
    group.add(b);
    group.add(other);
    other->mIsPressed = true;

    struct Case {
        const char* what;
        std::function<void()> act;
        GuiButton* watched;
    };
    // The rows run in order on the same two buttons. The first press puts b down, so the press in
    // the second row lets it up again, and the other member must be redrawn even then. The value
    // text row picks the opposite of the current state, since an equal value would change nothing.
    const std::vector<Case> cases = {
        {"press", [&] { deliver(b, SDL_MOUSEBUTTONDOWN, 60, 42); }, b},
        {"group release of the other member", [&] { deliver(b, SDL_MOUSEBUTTONDOWN, 60, 42); }, other},
        {"value text", [&] { b->setValueText(b->mIsPressed ? "0" : "1"); }, b},
        {"background colour", [&] { b->setBackgroundColor(SDL_Color{255, 0, 0, 255}); }, b},
        {"label", [&] { b->setLabel("Other"); }, b},
        {"resize", [&] { b->resize(nullptr, 80, 30); }, b},
    };
    for (const Case& c : cases) {
        // Pressed again for each row, because the row before may have released it and a release
        // needs something to let go.
        other->mIsPressed = true;
        c.watched->mCacheDirty = false;
        c.act();
        EXPECT_TRUE(c.watched->mCacheDirty) << c.what;
    }

    GuiButton* p = push();
    p->mCacheDirty = false;
    deliver(p, SDL_MOUSEBUTTONDOWN, 60, 42);
    EXPECT_TRUE(p->mCacheDirty) << "push press";
    // Cleared between press and release so that each has to mark the button by itself.
    p->mCacheDirty = false;
    deliver(p, SDL_MOUSEBUTTONUP, 500, 500);
    EXPECT_TRUE(p->mCacheDirty) << "push release outside";
    EXPECT_FALSE(p->mIsPressed);
}

TEST_F(ButtonTest, RadioGroupSelectsOneAndAllowsNone) {
    GuiRadioButton* r[3];
    // The buttons start at y = 20, 50 and 80 and are 25 high, so the clicks at 55 and 85 land on
    // the second and the third.
    for (int i = 0; i < 3; ++i)
        r[i] = add(new GuiRadioButton(nullptr, 10 + i, 20, 20 + 30 * i, 100, 25, GREY, "Radio", GuiDefaultFont, 0));
    GuiButtonGroup group;
    for (GuiRadioButton* b : r) group.add(b);
    EXPECT_EQ(group.getSelected(), nullptr);

    engine->click(25, 55);  // the second
    EXPECT_EQ(group.getSelected(), r[1]);

    ToggleLog log;
    // Watched only now, so the click that selected the second button is not in the log.
    for (GuiRadioButton* b : r) log.watch(b);
    testing::internal::CaptureStdout();
    engine->click(25, 85);  // the third
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(r[2]->mIsPressed);
    EXPECT_FALSE(r[1]->mIsPressed);
    EXPECT_EQ(group.getSelected(), r[2]);
    // Only the pressed member reports; the released ones do so quietly, with an info line each.
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].first, r[2]);
    // Two lines for the two other members, although only the second was down: the first gets its
    // line as well.
    size_t lines = 0;
    for (size_t at = out.find("info: Button toggled"); at != std::string::npos;
         at = out.find("info: Button toggled", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u) << out;

    engine->click(25, 85);  // the third again: none is left
    EXPECT_FALSE(r[2]->mIsPressed);
    EXPECT_EQ(group.getSelected(), nullptr);
}

TEST_F(ButtonTest, GroupReleasesOthersOnPushPressAndValueText) {
    GuiButton* t1 = add(new GuiButton(nullptr, 1, 20, 20, 100, 25, GREY, "T1", GuiDefaultFont, GUI_BUTTON_FLAG_TOGGLE));
    GuiButton* t2 = add(new GuiButton(nullptr, 2, 20, 60, 100, 25, GREY, "T2", GuiDefaultFont, GUI_BUTTON_FLAG_TOGGLE));
    GuiButton* p = add(new GuiButton(nullptr, 3, 20, 100, 100, 25, GREY, "P", GuiDefaultFont, 0));
    GuiButtonGroup group;
    group.add(t1);
    group.add(t2);
    group.add(p);

    ASSERT_TRUE(t1->setValueText("1"));
    EXPECT_EQ(group.getSelected(), t1);
    ASSERT_TRUE(t2->setValueText("1"));  // a value text releases the others too
    EXPECT_FALSE(t1->mIsPressed);
    EXPECT_EQ(group.getSelected(), t2);

    // The push button spans y 100 to 124, so this press hits it and neither toggle.
    engine->mouseDown(60, 110);  // a push member releases the others while it is held
    EXPECT_FALSE(t2->mIsPressed);
    EXPECT_EQ(group.getSelected(), p);
    engine->mouseUp(60, 110);
    // The push button counts as selected only while held, and releasing it does not bring the
    // earlier toggle back.
    EXPECT_EQ(group.getSelected(), nullptr);
    EXPECT_EQ(buttonCommands(), 1);
}

TEST_F(ButtonTest, MemberOutlivingItsGroupStillWorks) {
    GuiButton* b = push(GUI_BUTTON_FLAG_TOGGLE);
    {
        // The inner block ends the group's life while the button lives on in the window, as also
        // happens at the end of the other tests with a local group.
        GuiButtonGroup group;
        group.add(b);
    }
    deliver(b, SDL_MOUSEBUTTONDOWN, 60, 42);  // the group's callback must not reach freed memory
    EXPECT_TRUE(b->mIsPressed);
}

TEST_F(ButtonTest, GroupForgetsAMemberDestroyedFirst) {
    GuiButton* a = add(new GuiButton(nullptr, 1, 20, 20, 100, 25, GREY, "A", GuiDefaultFont, GUI_BUTTON_FLAG_TOGGLE));
    GuiButton* b = add(new GuiButton(nullptr, 2, 20, 60, 100, 25, GREY, "B", GuiDefaultFont, GUI_BUTTON_FLAG_TOGGLE));
    GuiButtonGroup group;
    group.add(a);
    group.add(b);
    root()->enqueueDestroy(a);
    // Runs the queue at once, so the button is gone before the group is looked at.
    root()->processDestroyQueue();
    ASSERT_EQ(group.mButtons.size(), 1u);
    EXPECT_EQ(group.mButtons[0], b);
    ASSERT_TRUE(b->setValueText("1"));       // releasing the others must not reach the dead one
    EXPECT_EQ(group.getSelected(), b);
}

TEST_F(ButtonTest, CallbackMayAddCallbacks) {
    GuiButton* b = push(GUI_BUTTON_FLAG_TOGGLE);
    int later = 0;
    b->onToggled.push_back([&](GuiButton* src, bool) {
        // Sixteen additions make it likely that the list moves its storage during the walk, so a
        // reference or iterator kept across a call would dangle. The count of 16 also shows that
        // callbacks added during a press run within that same press.
        for (int i = 0; i < 16; ++i) src->onToggled.push_back([&](GuiButton*, bool) { ++later; });
    });
    deliver(b, SDL_MOUSEBUTTONDOWN, 60, 42);  // the list grows while it is walked
    EXPECT_EQ(later, 16);
}
