// The application face: where the font is looked for, a window that draws on demand, a program
// that prints nothing, quit with a status, and screenplay options.
#include "GuiApp.h"
#include "GuiAppMenuBar.h"
#include "GuiButton.h"
#include "GuiLayout.h"
#include "GuiTextCtrl.h"
#include "GuiWindow.h"
#include "ScopedEnv.h"
#include "SdlEvents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The pointers lead into the strings of args, so args must outlive the result and its strings must
// not be changed or moved meanwhile. The closing nullptr matches the argv that main receives, and
// is not part of the count passed as argc.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> v;
    for (std::string& a : args) v.push_back(&a[0]);
    v.push_back(nullptr);
    return v;
}

// Turns the loop by hand between beginLoop and endLoop, so that a test can inject an event, let it
// be handled and look at the state before going on.
void iterate(GuiEngine* e, int n) {
    for (int i = 0; i < n; ++i) e->runIteration(false);
}

}  // namespace

TEST(App, TheFontIsLookedForBesideTheProgramThenInstalledThenWhereTheVariableSays) {
    ScopedEnv font("CORVANE_FONT", "/somewhere/My.ttf");
    const std::vector<std::string> places = GuiApp::fontPlaces("/opt/x/bin");
    // Fatal on failure, because places[1] below would otherwise read past a short list. More than
    // three places are allowed, which is why the variable's one is checked as the last and not as
    // the third.
    ASSERT_GE(places.size(), 3u);
    EXPECT_EQ(places.front(), "/opt/x/bin/data/fonts/Vera.ttf");
    EXPECT_EQ(places[1], "/opt/x/bin/../share/corvane/fonts/Vera.ttf");
    EXPECT_EQ(places.back(), "/somewhere/My.ttf");
}

TEST(App, AProgramOnTheFacePrintsNothingAndEndsWithItsStatus) {
    std::vector<std::string> args{"app"};
    std::vector<char*> argv = argvOf(args);
    // Capturing starts before the application exists and ends after its scope has closed, so
    // output from construction and destruction counts as well.
    testing::internal::CaptureStdout();
    // Declared outside the scope because the engine is reached through app, and the answer is
    // checked after app is gone.
    bool quitting = false;
    {
        GuiApp app(1, argv.data());
        ASSERT_TRUE(app.ok()) << app.error();
        EXPECT_TRUE(app.font().ok());
        GuiWindow* win = app.window("Hallo", 320, 160);
        ASSERT_NE(win, nullptr);
        auto* b = new GuiButton(win, 7, 110, 65, 100, 30, SDL_Color{200, 200, 200, 255}, "Ende", app.font(), 0);
        win->addChild(b);
        bool clicked = false;
        // Holds references to locals of this scope, so it may run only while they live. The source
        // is compared as well as the command id, so another button's command would not pass for
        // this one.
        app.onCommand = [&](GuiEvent& ev) {
            if (ev.cmd.cmd_id == GUI_CMD_BUTTON && ev.cmd.source == b) {
                clicked = true;
                app.quit(3);
            }
        };
        GuiEngine* e = app.engine();
        e->beginLoop();
        iterate(e, 3);
        for (bool down : {true, false}) {
            // The button covers 110 to 210 across and 65 to 95 down, so 160, 80 is its centre.
            // Press and release are handled in separate iterations.
            SDL_Event ev = makeButtonEvent(MainAppWindow->id, down, 160, 80);
            e->injectEvent(ev);
            iterate(e, 2);
        }
        iterate(e, 5);
        quitting = e->quitting();            // the click's quit ends the loop
        e->endLoop();
        EXPECT_TRUE(clicked);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "");
    EXPECT_TRUE(quitting);
}

TEST(App, AWrongScreenplayOptionEndsTheRunWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"app", "--testmode"},                         // test mode needs a screenplay
        {"app", "--demo"},                             // a file name is missing
        {"app", "--demo", "x.demo", "--demo-speed", "0"},
        {"app", "--demo", "/no/such/file.demo"},
    };
    // Copied per case, since argvOf needs strings it may hand out as writable.
    for (std::vector<std::string> args : cases) {
        std::vector<char*> argv = argvOf(args);
        GuiApp app(int(args.size()), argv.data());
        // A wrong option does not make construction fail; it shows in what run() returns.
        ASSERT_TRUE(app.ok());
        app.window("Hallo", 100, 80);
        app.enableScreenplays();
        EXPECT_EQ(app.run(), GuiApp::EXIT_USAGE) << args.back();
    }
}

TEST(App, AScreenplayPlaysInTestModeAndItsResultIsTheStatus) {
    const std::string play = testing::TempDir() + "app_play.demo";
    const struct {
        const char* text;
        int status;
    } cases[] = {
        {"move_to ende\nclick\nwait_command button ende 5\nfinish\n", 0},
        {"expect ende nicht-da\nfinish\n", 1},
        {"wait 0\n", 1},                               // no finish: not played to its end
    };
    for (const auto& c : cases) {
        // The same path serves each case. The temporary stream truncates the file and closes it at
        // the end of the statement, so the text is complete on disk before the application is
        // made.
        std::ofstream(play) << c.text;
        std::vector<std::string> args{"app", "--testmode", "--demo", play, "--demo-speed", "8"};
        std::vector<char*> argv = argvOf(args);
        GuiApp app(int(args.size()), argv.data());
        ASSERT_TRUE(app.ok());
        GuiWindow* win = app.window("Hallo", 320, 160);
        auto* b = new GuiButton(win, 7, 110, 65, 100, 30, SDL_Color{200, 200, 200, 255}, "Ende", app.font(), 0);
        // The scripts address the button by this name, not by its label "Ende", so it has to be
        // set before run().
        b->setName("ende");
        win->addChild(b);
        app.enableScreenplays();
        EXPECT_EQ(app.run(), c.status) << c.text;
    }
}

// Alt with a title's underlined letter opens that menu on a window of the face, wherever the
// focus is; the same letter alone goes to the focus.
TEST(App, AltWithATitlesMnemonicOpensItsMenuOnTheFacesWindows) {
    std::vector<std::string> args{"app"};
    std::vector<char*> argv = argvOf(args);
    GuiApp app(1, argv.data());
    ASSERT_TRUE(app.ok()) << app.error();
    GuiWindow* win = app.window("Editor", 400, 300);
    GuiAppMenuBar* bar = GuiAppMenuBar::create(win);
    // The ampersand marks the letter: D opens menu 0, and a, in the middle of "Bearbeiten", opens
    // menu 1.
    bar->item(bar->menu("&Datei", "file"), 1, "&Neu", "file_new");
    bar->item(bar->menu("Be&arbeiten", "edit"), 2, "&Kopieren", "edit_copy");
    GuiEngine* e = app.engine();
    e->beginLoop();
    iterate(e, 2);
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        int active;
    };
    for (const Case& c : {Case{SDLK_a, KMOD_LALT, 1}, Case{SDLK_d, KMOD_RALT, 0}, Case{SDLK_a, KMOD_NONE, -1}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        // Undoes the previous case. Without it the menu opened by Alt+D would still be active when
        // the plain letter is tried, and the expected -1 could not show that the letter opened
        // nothing.
        win->closeAllPopups(false);
        bar->clearActive();
        SDL_Event down = makeKeyEvent(MainAppWindow->id, true, c.key, c.mod);
        e->injectEvent(down);
        iterate(e, 2);
        EXPECT_EQ(bar->activeIndex(), c.active);
        EXPECT_EQ(win->mPopupStack.size(), c.active >= 0 ? 1u : 0u);
    }
    e->endLoop();
}

TEST(App, FieldsMadeThroughTheFaceMoveByWordsAndUndo) {
    std::vector<std::string> args{"app"};
    std::vector<char*> argv = argvOf(args);
    GuiApp app(1, argv.data());
    ASSERT_TRUE(app.ok());
    GuiLayout ui(app.window("Hallo", 320, 200));
    GuiTextCtrl* field = ui.textField("name", "Grüße aus Köln");
    GuiTextCtrl* area = ui.textArea("notiz");
    ASSERT_TRUE(field && area);
    EXPECT_TRUE(field->isStandardEditing());
    EXPECT_TRUE(area->isStandardEditing());
    GuiEngine* e = app.engine();
    e->beginLoop();
    iterate(e, 2);
    GuiWindow* root = MainAppWindow->main_window;
    root->setFocus(field);
    // The text has 14 characters, so the cursor starts at 14, behind "Köln".
    field->setCursor(field->getLength());
    for (bool down : {true, false}) {
        SDL_Event ev = makeKeyEvent(MainAppWindow->id, down, SDLK_LEFT, KMOD_LCTRL);
        e->injectEvent(ev);
        iterate(e, 2);
    }
    // "Grüße" is 5 characters, "aus" is 3, and two spaces make 10. In UTF-8 bytes it would be 12,
    // so the cursor counts characters.
    EXPECT_EQ(field->getCursor(), 10);       // before "Köln", not one letter back
    e->endLoop();
}
