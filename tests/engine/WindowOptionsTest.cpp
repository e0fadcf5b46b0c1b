// The --window-size option, the start size, dialog placement arithmetic and the fullscreen key.
#include "EngineTestKit.h"
#include "GuiDemoRunner.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An argv the test owns, with room for the terminating null.
struct Args {
    // The pointers in ptrs refer to the characters held by strings, so strings must not change
    // after construction, and a copied Args would still point into the object it was copied from.
    // &s[0] is valid for an empty string too, where it refers to the terminating null.
    explicit Args(std::vector<std::string> a) : strings(std::move(a)) {
        for (auto& s : strings) ptrs.push_back(&s[0]);
        ptrs.push_back(nullptr);
        argc = int(strings.size());
    }
    // Reads through ptrs and argc rather than strings, because the parser edits the pointer array
    // and the count. The result is therefore the command line as the rest of the program would see
    // it.
    std::vector<std::string> rest() const {
        std::vector<std::string> out;
        for (int i = 0; i < argc; ++i) out.push_back(ptrs[i]);
        return out;
    }
    std::vector<std::string> strings;
    std::vector<char*> ptrs;
    int argc = 0;
};

// The value initialisation zeroes the fields not set here. Passing repeat as true lets a test ask
// whether the key is consumed without switching the window, since a held key is swallowed and does
// not toggle.
SDL_Event keyDown(SDL_Keycode sym, Uint16 mod, Uint32 window, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// SDL's desktop fullscreen mask includes the plain SDL_WINDOW_FULLSCREEN bit, so either kind of
// fullscreen gives true.
bool isFullscreen(SDL_Window* w) { return SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP; }

}  // namespace

// The accepted range is 1 to 8192 for both sides, so the table holds both limits and the values
// just outside them, 0 and 8193. The match is strict: a capital X, a leading blank, a sign or
// trailing text makes the whole value fail.
TEST(WindowSizeOption, ParseTable) {
    const struct {
        const char* text;
        bool ok;
        int w, h;
        bool fullscreen;
    } cases[] = {
        {"800x600", true, 800, 600, false},
        {"1x1", true, 1, 1, false},
        {"8192x8192", true, 8192, 8192, false},
        {"fullscreen", true, 0, 0, true},
        {"0x600", false, 0, 0, false},
        {"800x0", false, 0, 0, false},
        {"8193x600", false, 0, 0, false},
        {"800x8193", false, 0, 0, false},
        {"800X600", false, 0, 0, false},
        {"800x600x", false, 0, 0, false},
        {"800", false, 0, 0, false},
        {"800x", false, 0, 0, false},
        {"x600", false, 0, 0, false},
        {"800xx600", false, 0, 0, false},
        {" 800x600", false, 0, 0, false},
        {"-800x600", false, 0, 0, false},
        {"99999999999x600", false, 0, 0, false},
        {"Fullscreen", false, 0, 0, false},
        {"", false, 0, 0, false},
    };
    for (const auto& c : cases) {
        // No row expects -7, so a value left over from here shows that the parser did not write.
        // The fullscreen row has to overwrite it with 0 in both outputs.
        int w = -7, h = -7;
        bool fs = false;
        bool ok = GuiEngine::parseWindowSize(c.text, w, h, fs);
        EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.text;
            EXPECT_EQ(h, c.h) << c.text;
            EXPECT_EQ(fs, c.fullscreen) << c.text;
        } else {
            EXPECT_EQ(w, -7) << "outputs untouched on failure: " << c.text;
            EXPECT_EQ(h, -7) << c.text;
        }
    }
}

TEST(WindowSizeOption, TakenFromTheArguments) {
    TestEngine eng;
    Args a({"prog", "--log", "a.txt", "--window-size", "800x600", "--testmode"});
    ASSERT_TRUE(eng.takeCommandLineOptions(a.argc, a.ptrs.data()));
    // Six arguments go in and the option takes its value with it, so 6 - 2 = 4 remain. The ones
    // behind the pair move up in their old order, and the terminating null has to move with them
    // to index 4.
    EXPECT_EQ(a.argc, 4);
    EXPECT_EQ(a.rest(), (std::vector<std::string>{"prog", "--log", "a.txt", "--testmode"}));
    EXPECT_EQ(a.ptrs[4], nullptr);
    EXPECT_EQ(eng.mStartW, 800);
    EXPECT_EQ(eng.mStartH, 600);
    EXPECT_FALSE(eng.mStartFullscreen);

    Args fs({"prog", "--window-size", "fullscreen"});
    ASSERT_TRUE(eng.takeCommandLineOptions(fs.argc, fs.ptrs.data()));
    EXPECT_EQ(fs.argc, 1);
    EXPECT_EQ(fs.ptrs[1], nullptr);
    EXPECT_TRUE(eng.mStartFullscreen);

    // A command line without the option is a success too, not an error, and it passes through
    // unchanged.
    Args none({"prog", "--demo", "x.demo"});
    ASSERT_TRUE(eng.takeCommandLineOptions(none.argc, none.ptrs.data()));
    EXPECT_EQ(none.rest(), (std::vector<std::string>{"prog", "--demo", "x.demo"}));
}

// Each rejection has to return false and log exactly one message. In the first row both sizes are
// valid, so it is the repetition alone that fails. A missing value gets the same message as a
// malformed one.
TEST(WindowSizeOption, RejectedWithItsMessage) {
    const char* twice = "--window-size darf nur einmal angegeben werden";
    const char* bad = "--window-size braucht BREITExHOEHE (1 bis 8192) oder fullscreen";
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"prog", "--window-size", "800x600", "--window-size", "640x480"}, twice},
        {{"prog", "--window-size"}, bad},
        {{"prog", "--window-size", "800X600"}, bad},
        {{"prog", "--window-size", "0x600", "--testmode"}, bad},
    };
    TestEngine eng;
    for (const auto& c : cases) {
        Args a(c.args);
        // Created anew for each row, so the count of 1 covers this row's message alone. The
        // engine, in contrast, is shared: a rejected row must not make the next one look like a
        // repeated option.
        SdlLogCapture log;
        EXPECT_FALSE(eng.takeCommandLineOptions(a.argc, a.ptrs.data())) << c.args.back();
        // An ASSERT rather than an EXPECT, because messages[0] below would be out of range on an
        // empty log.
        ASSERT_EQ(log.messages.size(), 1u) << c.args.back();
        EXPECT_EQ(log.messages[0], c.message);
    }
}

TEST(DialogPlacement, CenterOverTable) {
    const SDL_Rect screen{0, 0, 1024, 768};
    const SDL_Rect none{0, 0, 0, 0};
    const struct {
        const char* what;
        SDL_Rect parent, bounds;
        int w, h, x, y;
    } cases[] = {
        {"centred, no bounds", {100, 100, 400, 300}, none, 200, 100, 200, 200},
        {"no bounds, may leave the screen", {900, 700, 400, 300}, none, 200, 100, 1000, 800},
        {"near the right edge", {900, 100, 400, 300}, screen, 300, 200, 724, 150},
        {"near the bottom left", {-150, 600, 200, 300}, screen, 300, 200, 0, 568},
        {"larger than the area", {0, 0, 1024, 768}, screen, 1500, 1000, 0, 0},
        {"area with an offset", {1100, 50, 200, 100}, {1024, 40, 800, 600}, 400, 300, 1024, 40},
        {"zero-height bounds ignored", {900, 100, 400, 300}, {0, 0, 1024, 0}, 300, 200, 950, 150},
    };
    for (const auto& c : cases) {
        int x = -1, y = -1;
        // The start is parent.x + (parent.w - w) / 2, then it is held within the bounds. Near the
        // right edge: 900 + (400 - 300) / 2 = 950, but 1024 - 300 = 724 is the last place that
        // fits. A dialog larger than the area starts at the area's left and top edge: (1024 -
        // 1500) / 2 = -238 becomes 0. Bounds without a height do not limit anything, so 950 stays.
        GuiCenterOver(c.parent, c.bounds, c.w, c.h, x, y);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
}

TEST(StartWindowSize, AppliedOnceAtTheStartOfTheLoop) {
    TestEngine eng;
    eng.setStartWindowSize(640, 480);
    AppWindow* aw = eng.openWindow(400, 300);
    // The size is requested before the window exists, and opening the window must not use it up.
    // It takes effect in beginLoop().
    EXPECT_FALSE(eng.mStartSizeApplied);
    eng.beginLoop();
    EXPECT_TRUE(eng.mStartSizeApplied);
    int w = 0, h = 0;
    SDL_GetWindowSize(aw->window, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    // The size is kept in three places that must agree: SDL's window, the AppWindow record and the
    // root widget.
    EXPECT_EQ(aw->w, 640);
    EXPECT_EQ(aw->h, 480);
    EXPECT_EQ(eng.root(aw)->mWidth, 640);
    EXPECT_EQ(eng.root(aw)->mHeight, 480);
    int x = 0, y = 0;
    SDL_GetWindowPosition(aw->window, &x, &y);
    // The expected place assumes a display of 1024 by 768, which gives x = 192 and y = 144.
    EXPECT_EQ(x, (1024 - 640) / 2);          // centred on its display
    EXPECT_EQ(y, (768 - 480) / 2);

    eng.setStartWindowSize(500, 400);
    eng.applyStartWindowSize();              // only once
    EXPECT_EQ(aw->w, 640);
}

TEST(StartWindowSize, FullscreenStartResizesTheSurfaces) {
    TestEngine eng;
    AppWindow* aw = eng.openWindow(400, 300);
    eng.setStartFullscreen(true);
    SdlLogCapture log;
    eng.beginLoop();
    int w = 0, h = 0;
    SDL_GetWindowSize(aw->window, &w, &h);
    // Whether desktop fullscreen works depends on the video driver, so both outcomes pass. Success
    // must be silent, and failure must be logged.
    if (isFullscreen(aw->window))
        EXPECT_TRUE(log.messages.empty());
    else
        EXPECT_TRUE(log.contains("Desktop-Vollbild fehlgeschlagen: "));
    EXPECT_EQ(aw->w, w);                     // whatever the outcome, the surfaces match
    EXPECT_EQ(aw->h, h);
    EXPECT_EQ(eng.root(aw)->mWidth, w);
}

TEST(StartWindowSize, NothingRequestedLeavesTheWindowAlone) {
    TestEngine eng;
    AppWindow* aw = eng.openWindow(400, 300);
    eng.beginLoop();
    // The flag records that the start step has run, not that a size was set.
    EXPECT_TRUE(eng.mStartSizeApplied);
    EXPECT_EQ(aw->w, 400);
    EXPECT_FALSE(isFullscreen(aw->window));
}

TEST(FullscreenKey, Decisions) {
    TestEngine eng;
    AppWindow* main = eng.openWindow(400, 300);
    AppWindow* dialog = eng.createAppDialog(&eng, "Dialog", 10, 10, 200, 100, SDL_WINDOW_SHOWN,
                                            SDL_Color{200, 200, 200, 255});
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* what;
        SDL_Event e;
        bool consumed;
    } cases[] = {
        {"plain F11", keyDown(SDLK_F11, 0, main->id), true},
        {"F11 repeat is swallowed", keyDown(SDLK_F11, 0, main->id, true), true},
        {"Num Lock, Caps Lock and Mode do not count", keyDown(SDLK_F11, KMOD_NUM | KMOD_CAPS | KMOD_MODE, main->id, true), true},
        {"left Shift", keyDown(SDLK_F11, KMOD_LSHIFT, main->id), false},
        {"right Ctrl", keyDown(SDLK_F11, KMOD_RCTRL, main->id), false},
        {"left Alt", keyDown(SDLK_F11, KMOD_LALT, main->id), false},
        {"right GUI", keyDown(SDLK_F11, KMOD_RGUI, main->id), false},
        {"in a dialog window", keyDown(SDLK_F11, 0, dialog->id), false},
        {"another key", keyDown(SDLK_F10, 0, main->id), false},
    };
    // The result says whether the key was consumed, not whether the window changed: a repeat gives
    // true without a toggle. Lock keys and Mode are ignored, while Shift, Ctrl, Alt or GUI leaves
    // the key to the widgets.
    for (const auto& c : cases) EXPECT_EQ(eng.handleFullscreenKey(c.e), c.consumed) << c.what;

    // The state field still says SDL_PRESSED, so the refusal has to come from the event type.
    SDL_Event up = keyDown(SDLK_F11, 0, main->id);
    up.type = SDL_KEYUP;
    EXPECT_FALSE(eng.handleFullscreenKey(up));

    eng.openModal(dialog->main_window);
    EXPECT_FALSE(eng.handleFullscreenKey(keyDown(SDLK_F11, 0, main->id))) << "while modal";
    // Closed again so that the checks below are not refused merely because a modal dialog is open.
    eng.closeModal(dialog->main_window, int(ModalResult::Ok));

    GuiDemoRunner runner(&eng);
    eng.setDemoRunner(&runner);
    EXPECT_FALSE(eng.handleFullscreenKey(keyDown(SDLK_F11, 0, main->id))) << "runner attached";
    // Detached for the checks that follow, and because runner is destroyed before eng, which would
    // otherwise be left with a pointer to it.
    eng.setDemoRunner(nullptr);

    // Key code 0 turns the shortcut off, and setting another code turns it on again.
    eng.setFullscreenKey(0);
    EXPECT_FALSE(eng.handleFullscreenKey(keyDown(SDLK_F11, 0, main->id))) << "key disabled";
    eng.setFullscreenKey(SDLK_F12);
    EXPECT_TRUE(eng.handleFullscreenKey(keyDown(SDLK_F12, 0, main->id, true))) << "another key chosen";

    // Comes last because the checks above need the main window. The event still carries the id of
    // a window that is open.
    MainAppWindow = nullptr;
    EXPECT_FALSE(eng.handleFullscreenKey(keyDown(SDLK_F12, 0, main->id))) << "no main window";
}

TEST(FullscreenKey, ConsumedKeysNeverReachTheWidgets) {
    TestEngine eng;
    AppWindow* main = eng.openWindow(400, 300);
    auto* probe = eng.root(main)->addChild(new ProbeWidget(0, 0, 10, 10));
    // With the focus on the probe, an ordinary key ends up in its event list, which makes a
    // swallowed key visible as a missing entry.
    eng.root(main)->setFocus(probe);
    bool before = isFullscreen(main->window);

    eng.send(keyDown(SDLK_F11, 0, main->id, true));        // repeat: swallowed, no toggle
    EXPECT_EQ(isFullscreen(main->window), before);
    eng.send(keyDown(SDLK_F11, KMOD_LSHIFT, main->id));    // with Shift: an ordinary key
    // One entry after two sends proves both halves: the repeat did not arrive and the Shift
    // combination did. It also guards the access to events[0].
    ASSERT_EQ(probe->events.size(), 1u);
    EXPECT_EQ(probe->events[0].key.keysym.mod, KMOD_LSHIFT);

    SdlLogCapture log;
    eng.send(keyDown(SDLK_F11, 0, main->id));              // toggles (if the driver can)
    EXPECT_EQ(probe->events.size(), 1u);
    // An empty log means the switch worked, so the second toggle has to bring back the starting
    // mode. Otherwise the reason must have been logged, and the key still counts as consumed.
    if (log.messages.empty()) {
        EXPECT_NE(isFullscreen(main->window), before);
        eng.toggleFullscreen();
        EXPECT_EQ(isFullscreen(main->window), before);
    } else {
        EXPECT_TRUE(log.contains("Fenstermodus konnte nicht gewechselt werden: "));
    }
}
