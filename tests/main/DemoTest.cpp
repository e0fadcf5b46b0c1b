// The demo engine's hooks: the main window it builds, the event log of commands and toggles,
// the counter button, the modal policy around the test dialog and the quit commands.
#include "DemoFixture.h"
#include "LogCapture.h"
#include "Demo.h"
#include "DemoEventLog.h"
#include "DemoGallery.h"
#include "GuiButton.h"
#include "GuiDialog.h"
#include "GuiGauge.h"
#include "GuiLabel.h"
#include "GuiStatusBar.h"
#include "GuiWindow.h"
#include "global.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const SDL_Color GREY{192, 192, 192, 255};

// Adds two shortcuts to DemoFixture. The tests use the fixture's main window, demo engine and log,
// and send input through its click and key helpers.
class DemoApp : public DemoFixture {
protected:
    DemoApp() : DemoFixture(true) {}

    // The name doubles as label and as widget name, which is what the log prints after "Button: ".
    // Clicks must land in the 100 x 25 rectangle: a button at (10, 53) covers y 53 to 77, so a
    // click at (50, 60) hits it and one at (50, 90) does not.
    GuiButton* addButton(AppWindow* aw, const std::string& name, int id, int x, int y, int flags = 0) {
        GuiButton* b = new GuiButton(root(aw), id, x, y, 100, 25, GREY, name, GuiDefaultFont, flags);
        b->setName(name);
        root(aw)->addChild(b);
        return b;
    }
    // Returns nullptr when no window of that title exists, so callers assert on the result before
    // they use it.
    AppWindow* openTestDialogByKey() {
        key(main, SDLK_F3);
        return windowTitled("GuiEngine 2");
    }
};
}  // namespace

TEST_F(DemoApp, MainWindowIsGreyWithItsStatusBar) {
    EXPECT_EQ(MainAppWindow, main);
    EXPECT_EQ(main->title, "GuiEngine");
    EXPECT_EQ(main->w, DEMO_MAIN_W);
    EXPECT_EQ(main->h, DEMO_MAIN_H);
    EXPECT_TRUE(SDL_GetWindowFlags(main->window) & SDL_WINDOW_RESIZABLE);

    GuiStatusBar* bar = dynamic_cast<GuiStatusBar*>(root(main)->findByName("statusbar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->mY, 938);
    EXPECT_EQ(bar->mWidth, DEMO_MAIN_W);
    EXPECT_EQ(bar->getText(0), "Bereit");
    EXPECT_EQ(bar->getText(1), "corvane Demo");

    // The pixel is read right after drawing and before a present, because SDL leaves the back
    // buffer undefined once it has been presented.
    root(main)->render(main->renderer);
    Uint32 px = 0;
    SDL_Rect at{300, 400, 1, 1};   // between columns 1 and 2
    // The pitch of 4 is one ARGB8888 pixel, which is all the 1 x 1 rectangle holds.
    ASSERT_EQ(SDL_RenderReadPixels(main->renderer, &at, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0);
    EXPECT_EQ(px, 0xFFC8C8C8u);              // background (200, 200, 200)
}

TEST_F(DemoApp, ButtonCommandsAndTogglesAreLogged) {
    addButton(main, "button1", 0, 10, 53);
    GuiButton* toggle = addButton(main, "button2", 0, 10, 82, GUI_BUTTON_FLAG_TOGGLE);
    logToggles(toggle);
    // With an empty name the log falls back to "GuiButton", the last line expected below.
    GuiButton* unnamed = addButton(main, "", 0, 10, 111);
    (void)unnamed;

    click(main, 50, 60);
    // Two clicks on the toggle switch it on and off again, which gives "an" and then "aus" and no
    // "Button: " line.
    click(main, 50, 90);
    click(main, 50, 90);
    click(main, 50, 120);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Button: button1", "button2: an", "button2: aus",
                                                   "Button: GuiButton"}));
}

TEST_F(DemoApp, TheDebugLinesOfTheEventHookNameOnEvent) {
    addButton(main, "button1", 0, 10, 53);
    // The capture has to exist before the input is sent, or the lines of the hook would be missed.
    DebugCapture debug;
    click(main, 50, 60);
    key(main, SDLK_f);
    const std::string text = debug.text();
    EXPECT_NE(text.find(": onEvent info: EVENT FROM GuiButton"), std::string::npos) << text;
    EXPECT_NE(text.find(": onEvent info: KEY PRESSED"), std::string::npos) << text;
    // Whichever helper of the hook writes a line, the line names the hook.
    size_t lines = 0;
    for (size_t at = text.find(" src/Demo.cpp:"); at != std::string::npos; at = text.find(" src/Demo.cpp:", at + 1)) {
        // When the last line has no line feed, find returns npos and substr simply takes the rest
        // of the text.
        const std::string line = text.substr(at, text.find('\n', at) - at);
        EXPECT_NE(line.find(": onEvent info: "), std::string::npos) << line;
        ++lines;
    }
    // Without a minimum the loop could find no line at all and still pass.
    EXPECT_GE(lines, 3u);
}

TEST_F(DemoApp, CounterButtonCountsIntoItsLabel) {
    addButton(main, "counter", DEMO_COUNTER_BUTTON_ID, 10, 111, GUI_BUTTON_FLAG_AUTOREPEAT);
    GuiLabel* label = new GuiLabel(root(main), -1, 120, 111, 60, 25, GREY, "0", GuiDefaultFont, 0);
    root(main)->addChild(label);
    autoRepeatCounterLabel = label;
    // Each click counts exactly once although the button repeats while held, so three clicks give
    // 3.
    for (int i = 0; i < 3; ++i) click(main, 50, 120);
    EXPECT_EQ(g_autoRepeatCounter, 3);
    EXPECT_EQ(label->getLabel(), "3");
    // The pointer is global and the label belongs to this test's window, so it is cleared before
    // the window goes.
    autoRepeatCounterLabel = nullptr;
}

TEST_F(DemoApp, GaugesAdvanceOncePerWindowAndFrame) {
    GuiGauge* gauge = new GuiGauge(root(main), 1001, 10, 584, 280, 24, GREY, GREY, GREY, GuiDefaultFont,
                                   GUI_GAUGE_HORIZONTAL);
    root(main)->addChild(gauge);
    demo->mGauge = gauge;
    demo->runIteration(false);
    // Only differences are compared, so it does not matter where the gauge stood before the first
    // frame.
    const double first = gauge->getProgressPercent();
    demo->runIteration(false);
    EXPECT_DOUBLE_EQ(gauge->getProgressPercent(), first + 1);

    AppWindow* second = demo->createAppWindow(demo, "Zweites", 0, 0, 200, 100, SDL_WINDOW_SHOWN, GREY);
    ASSERT_NE(second, nullptr);
    demo->runIteration(false);
    // The new baseline is taken after a frame with both windows open. From there one iteration
    // adds 2, one step for each window.
    const double withTwo = gauge->getProgressPercent();
    demo->runIteration(false);
    EXPECT_DOUBLE_EQ(gauge->getProgressPercent(), withTwo + 2);
}

TEST_F(DemoApp, TestDialogIsModalUntilClosed) {
    // Covers x 400 to 499 and y 400 to 424, so the clicks at (450, 410) hit it.
    GuiButton* probe = addButton(main, "probe", 0, 400, 400);
    (void)probe;
    AppWindow* dlg = openTestDialogByKey();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(demo->hasModal());
    EXPECT_EQ(demo->m_modal, root(dlg));
    EXPECT_NE(dynamic_cast<GuiDialog*>(root(dlg)), nullptr);
    EXPECT_NE(root(dlg)->findByName("ok"), nullptr);
    EXPECT_NE(root(dlg)->findByName("cancel"), nullptr);

    // Input for the main window goes nowhere while the dialog is open.
    click(main, 450, 410);
    // A second F3 would open another dialog; the window count of 2 below shows that it did not.
    key(main, SDLK_F3);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(GuiGlobalWindowList.size(), 2u);

    key(dlg, SDLK_ESCAPE);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Dialog: Abbrechen"}));
    EXPECT_FALSE(demo->hasModal());
    EXPECT_EQ(windowTitled("GuiEngine 2"), nullptr);  // its window was destroyed

    // The same click now gets through, which proves that the silence above came from the modal
    // dialog and not from a missed button.
    click(main, 450, 410);
    EXPECT_TRUE(log.has("Button: probe"));
}

TEST_F(DemoApp, TestDialogClosesByKeysAndButtons) {
    struct Case {
        const char* how;
        SDL_Keycode key;                     // 0: click the button at (x, y)
        int x, y;
        const char* logged;
    };
    const Case cases[] = {
        {"Escape", SDLK_ESCAPE, 0, 0, "Dialog: Abbrechen"},
        {"Return", SDLK_RETURN, 0, 0, "Dialog: OK"},
        {"Ok", 0, 60, 62, "Dialog: OK"},
        {"Cancel", 0, 60, 92, "Dialog: Abbrechen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Cleared for each round, because the check below compares the whole log with a single
        // line.
        log.lines.clear();
        // Opening works only if the round before released the modal state, since F3 on the main
        // window is ignored while a dialog is open.
        AppWindow* dlg = openTestDialogByKey();
        ASSERT_NE(dlg, nullptr);
        if (c.key)
            key(dlg, c.key);
        else
            click(dlg, c.x, c.y);
        EXPECT_EQ(log.lines, (std::vector<std::string>{c.logged}));
        EXPECT_FALSE(demo->hasModal());
        EXPECT_EQ(windowTitled("GuiEngine 2"), nullptr);
    }
}

TEST_F(DemoApp, QuitCommandEndsTheProgramFromTheMainWindowOnly) {
    AppWindow* other = demo->createAppDialog(demo, "Neben", 0, 0, 200, 100, SDL_WINDOW_SHOWN, GREY);
    ASSERT_NE(other, nullptr);
    root(other)->dispatchCommand(GUI_CMD_MENU, int(Command::AppQuit), 0, nullptr);
    // The window's absence is checked after one more iteration, while the quit request below is
    // expected straight after the command.
    demo->runIteration(false);
    EXPECT_EQ(windowTitled("Neben"), nullptr);  // a window other than the main one just closes
    EXPECT_FALSE(demo->mQuitRequest);

    root(main)->dispatchCommand(GUI_CMD_MENU, int(Command::AppQuit), 0, nullptr);
    EXPECT_TRUE(demo->mQuitRequest);
}
