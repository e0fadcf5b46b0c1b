// The recorder: single gestures on a made-up scene with the exact lines each writes, the tokens
// it writes, and real input in the demo recorded and then replayed by the runner.
#include "GuiDemoRunner.h"
#include "GuiRecorderSteps.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Windows, named places and popups as a test lays them out. A press on a named place aims at
// its name and lands at its centre; anywhere else it aims at the point.
class FakeScene : public GuiRecorderScene {
public:
    struct Window {
        Uint32 id;
        std::string title;
    };
    struct Place {
        std::string name;
        SDL_Rect rect;
    };
    // The id must not be 0, because popupAt() returns 0 where there is no popup.
    struct Popup {
        std::uintptr_t id;
        SDL_Rect rect;
    };

    std::vector<Uint32> windowIds() const override {
        std::vector<Uint32> ids;
        for (const Window& w : windows) ids.push_back(w.id);
        return ids;
    }
    // For an unknown id the title is left as it was and only the result tells the caller.
    bool windowTitle(Uint32 id, std::string& title) const override {
        for (const Window& w : windows) {
            if (w.id == id) {
                title = w.title;
                return true;
            }
        }
        return false;
    }
    // The first place that contains the point wins, whatever the window. With "ok" at 10, 10 and
    // 40 by 20, a press at 20, 15 gives "move_to ok" and the point 30, 20, not the point pressed.
    Aim aimAt(Uint32, int x, int y) const override {
        for (const Place& p : places) {
            if (inside(p.rect, x, y)) {
                std::string token;
                // The result is not checked, so a place needs a name that quoteToken() can write;
                // one with a line feed would not do.
                GuiRecorderSteps::quoteToken(p.name, token);
                return Aim{"move_to " + token, p.rect.x + p.rect.w / 2, p.rect.y + p.rect.h / 2};
            }
        }
        return Aim{"move " + std::to_string(x) + " " + std::to_string(y), x, y};
    }
    std::uintptr_t popupAt(Uint32, int x, int y) const override {
        for (const Popup& p : popups)
            if (inside(p.rect, x, y)) return p.id;
        return 0;
    }

    std::vector<Window> windows{{1, "Haupt"}};
    // "file_new" lies within the popup 77 (y from 30 to 129) and "ok" ends at y 29, just above it.
    // The popup gesture relies on this: its pointer starts on "ok", enters the popup on bare
    // ground and ends on "file_new".
    std::vector<Place> places{{"ok", {10, 10, 40, 20}}, {"file_new", {0, 50, 100, 20}}};
    std::vector<Popup> popups{{77, {0, 30, 100, 100}}};

private:
    // The right and bottom edges are outside: "ok" covers x from 10 to 49 and y from 10 to 29.
    // Neighbours that share an edge therefore never both claim a point.
    static bool inside(const SDL_Rect& r, int x, int y) {
        return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
    }
};

// One thing that happens to the recorder: an event, a command, or a window coming or going.
struct Act {
    // The kind decides which of the fields below record() reads; the others keep their defaults.
    // Only an event carries a time, so commands and window changes take their place from the order
    // in the list.
    enum Kind { Event, Command, OpenWindow, CloseWindow } kind = Event;
    SDL_Event e{};
    int cmd = 0;
    std::string text;                        // the command's source, the window's title
    Uint32 window = 0;
};

// Times are in milliseconds, as in SDL's own events. The click count is given by hand because no
// SDL runs behind the test to count it: 2 marks the second press of a double click.
Act press(Uint32 t, int x, int y, Uint8 clicks = 1, Uint8 button = SDL_BUTTON_LEFT, Uint32 window = 1) {
    Act a;
    a.e.type = SDL_MOUSEBUTTONDOWN;
    a.e.button.timestamp = t;
    a.e.button.windowID = window;
    a.e.button.button = button;
    a.e.button.state = SDL_PRESSED;
    a.e.button.clicks = clicks;
    a.e.button.x = x;
    a.e.button.y = y;
    return a;
}
// Built from press(), then turned into a release: both use the same button part of the event, so
// only type and state differ.
Act release(Uint32 t, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 window = 1) {
    Act a = press(t, x, y, 1, button, window);
    a.e.type = SDL_MOUSEBUTTONUP;
    a.e.button.state = SDL_RELEASED;
    return a;
}
Act motion(Uint32 t, int x, int y) {
    Act a;
    a.e.type = SDL_MOUSEMOTION;
    a.e.motion.timestamp = t;
    a.e.motion.windowID = 1;
    a.e.motion.x = x;
    a.e.motion.y = y;
    return a;
}
// The pointer's place travels in mouseX and mouseY; the event's own x and y are amounts of
// turning, and a negative y turns towards the user.
Act wheel(Uint32 t, int x, int y, int dy) {
    Act a;
    a.e.type = SDL_MOUSEWHEEL;
    a.e.wheel.timestamp = t;
    a.e.wheel.windowID = 1;
    a.e.wheel.y = dy;
    a.e.wheel.mouseX = x;
    a.e.wheel.mouseY = y;
    return a;
}
Act key(Uint32 t, SDL_Keycode sym, Uint16 mod = 0, Uint32 window = 1) {
    Act a;
    a.e.type = SDL_KEYDOWN;
    a.e.key.timestamp = t;
    a.e.key.windowID = window;
    a.e.key.state = SDL_PRESSED;
    a.e.key.keysym.sym = sym;
    a.e.key.keysym.mod = mod;
    return a;
}
Act keyUp(Uint32 t, SDL_Keycode sym) {
    Act a = key(t, sym);
    a.e.type = SDL_KEYUP;
    a.e.key.state = SDL_RELEASED;
    return a;
}
// SDL's text event holds 32 bytes with the closing zero, so anything beyond 31 bytes is cut off
// here, even inside a character. Longer texts have to be given as several events, as the gestures
// below do.
Act text(Uint32 t, const std::string& utf8) {
    Act a;
    a.e.type = SDL_TEXTINPUT;
    a.e.text.timestamp = t;
    a.e.text.windowID = 1;
    SDL_strlcpy(a.e.text.text, utf8.c_str(), sizeof a.e.text.text);
    return a;
}
Act command(int cmd, const std::string& source) {
    Act a;
    a.kind = Act::Command;
    a.cmd = cmd;
    a.text = source;
    return a;
}
Act openWindow(Uint32 id, const std::string& title) {
    Act a;
    a.kind = Act::OpenWindow;
    a.window = id;
    a.text = title;
    return a;
}
Act closeWindow(Uint32 id) {
    Act a;
    a.kind = Act::CloseWindow;
    a.window = id;
    return a;
}

// Plays the acts in order against a new scene and returns the lines written. The scene has to
// outlive the steps that were given it, hence the order of the two declarations.
std::vector<std::string> record(const std::vector<Act>& acts,
                                const std::vector<GuiRecorderSteps::Change>& changes = {}) {
    FakeScene scene;
    GuiRecorderSteps steps(scene);
    for (const Act& a : acts) {
        switch (a.kind) {
        case Act::Event: steps.event(a.e); break;
        case Act::Command: steps.command(a.cmd, a.text); break;
        // Only the scene changes; the steps get no call. They can learn of the window only by
        // asking the scene, which is how "wait_window" and "wait_window_closed" come about in the
        // dialog gesture.
        case Act::OpenWindow: scene.windows.push_back({a.window, a.text}); break;
        case Act::CloseWindow:
            for (size_t i = 0; i < scene.windows.size(); ++i)
                if (scene.windows[i].id == a.window) scene.windows.erase(scene.windows.begin() + long(i));
            break;
        }
    }
    // Has to come before lines() is read: the expectations for the changes and the closing
    // "finish" are written here.
    steps.finish(changes);
    return steps.lines();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// Whether the runner at hand reads `double_click` (the step the language is being given).
bool runnerKnowsDoubleClick() {
    // Without an engine the runner can still parse, and parsing is all that is asked of it: a step
    // it does not know makes the load fail.
    GuiDemoRunner runner(nullptr);
    return runner.loadFromString("double_click\n");
}

struct Gesture {
    const char* what;
    std::vector<Act> acts;
    std::vector<std::string> lines;          // without the final `finish`
};

}  // namespace

TEST(Recorder, EachGestureWritesItsLines) {
    // 40 bytes, more than one event or one "type" line can hold. The gesture sends it as two
    // events of 20 bytes, which splits between characters.
    std::string ae20;
    for (int i = 0; i < 20; ++i) ae20 += "\xC3\xA4";  // ä, two bytes each
    // What the 40 bytes must become: 15 characters make 30 bytes and a sixteenth would make 32,
    // over the limit of 31. The other 5 go to a second line.
    std::string ae15, ae5;
    for (int i = 0; i < 15; ++i) ae15 += "\xC3\xA4";
    for (int i = 0; i < 5; ++i) ae5 += "\xC3\xA4";
    // With "a" in front, ten of these make exactly 31 bytes and fit on one line. With "ab" in
    // front, nine make 29 and a tenth would make 32, so it moves to a line of its own.
    std::string euro9, euro10;
    for (int i = 0; i < 9; ++i) euro9 += "\xE2\x82\xAC";  // €, three bytes each
    euro10 = euro9 + "\xE2\x82\xAC";

    // The times decide the lines. In the drag, the motion at 1100 comes 0.1 s after the press and
    // is written; the one at 1150 is only 50 ms later and is passed over; the one at 1250 is 150
    // ms after the last written, which rounds to 0.2. The release at 1260 adds a move of 0.0 so
    // that the button goes up at the right place. A wait counts from the end of the input before:
    // a release at 1080 and a press at 2430 leave 1350 ms, written as 1.4.
    const Gesture gestures[] = {
        {"click on a named button",
         {motion(900, 20, 15), press(1000, 20, 15), release(1100, 21, 16)},
         {"window Haupt", "move_to ok", "click"}},
        {"click on empty space", {press(1000, 200, 150), release(1080, 200, 150)},
         {"window Haupt", "move 200 150", "click"}},
        {"right click", {press(1000, 200, 150, 1, SDL_BUTTON_RIGHT), release(1080, 200, 150, SDL_BUTTON_RIGHT)},
         {"window Haupt", "move 200 150", "click right"}},
        {"double click as SDL counts it",
         {press(1000, 200, 150), release(1050, 200, 150), press(1200, 201, 150, 2), release(1250, 201, 150)},
         {"window Haupt", "move 200 150", "double_click"}},
        {"double click on a button that reports each click",
         {press(1000, 20, 15), release(1050, 20, 15), command(GUI_CMD_BUTTON, "ok"), press(1200, 20, 15, 2),
          release(1250, 20, 15), command(GUI_CMD_BUTTON, "ok")},
         {"window Haupt", "move_to ok", "double_click", "wait_command button ok 5"}},
        {"two single clicks are no double click",
         {press(1000, 200, 150), release(1050, 200, 150), press(1200, 200, 150), release(1250, 200, 150)},
         {"window Haupt", "move 200 150", "click", "click"}},
        {"a press held too long", {press(1000, 200, 150), release(1700, 200, 150)},
         {"window Haupt", "move 200 150", "mouse_down", "wait 0.7", "mouse_up"}},
        {"a drag, one move per tenth of a second",
         {press(1000, 100, 100), motion(1050, 103, 100), motion(1100, 120, 100), motion(1150, 130, 100),
          motion(1250, 150, 100), release(1260, 152, 100)},
         {"window Haupt", "move 100 100", "mouse_down", "move 120 100 0.1", "move 150 100 0.2", "move 152 100 0.0",
          "mouse_up"}},
        {"a quick press and release 10 px apart", {press(1000, 200, 200), release(1100, 210, 200)},
         {"window Haupt", "move 200 200", "mouse_down", "move 210 200 0.1", "mouse_up"}},
        {"a drag that waits before letting go",
         {press(1000, 100, 100), motion(1100, 140, 100), release(1600, 140, 100)},
         {"window Haupt", "move 100 100", "mouse_down", "move 140 100 0.1", "wait 0.5", "mouse_up"}},
        {"wheel bursts, one line per pause",
         {wheel(1000, 200, 150, -1), wheel(1100, 200, 150, -1), wheel(1200, 201, 150, -1), wheel(1700, 200, 150, 2)},
         {"window Haupt", "move 200 150", "wheel -3", "wait 0.5", "wheel 2"}},
        {"wheel turns elsewhere aim again",
         {wheel(1000, 200, 150, 1), wheel(1100, 20, 15, 1)},
         {"window Haupt", "move 200 150", "wheel 1", "move_to ok", "wheel 1"}},
        {"keys with modifiers and quoted names",
         {key(1000, SDLK_s, KMOD_LCTRL), key(1010, SDLK_PLUS, KMOD_LCTRL), key(1020, SDLK_KP_ENTER),
          key(1030, SDLK_a, KMOD_LCTRL | KMOD_LSHIFT), key(1040, SDLK_LSHIFT, KMOD_LSHIFT), key(1050, SDLK_F3),
          key(1060, SDLK_d, KMOD_LALT), key(1070, SDLK_RETURN, KMOD_RCTRL), key(1080, SDLK_QUOTEDBL, KMOD_LSHIFT),
          keyUp(1090, SDLK_QUOTEDBL)},
         {"window Haupt", "key ctrl+s", "key ctrl++", "key \"Keypad Enter\"", "key ctrl+shift+a", "key F3",
          "key alt+d", "key ctrl+Return", "key shift+\""}},
        {"a key that typed text is the text",
         {key(1000, SDLK_g, KMOD_LSHIFT), text(1000, "G"), keyUp(1010, SDLK_g), key(1020, SDLK_r), text(1020, "r"),
          keyUp(1030, SDLK_r)},
         {"window Haupt", "type Gr"}},
        {"text merged up to 31 bytes, never inside a character",
         {text(1000, ae20.substr(0, 20)), text(1010, ae20.substr(20))},
         {"window Haupt", "type " + ae15, "type " + ae5}},
        {"three-byte characters at the limit",
         {text(1000, "a" + euro10), text(1100, "ab"), text(1110, euro10)},
         {"window Haupt", "type a" + euro10, "type ab" + euro9, "type \xE2\x82\xAC"}},
        {"blanks and quotes are quoted", {text(1000, "Sie sagte \"ja\"")},
         {"window Haupt", "type \"Sie sagte \\\"ja\\\"\""}},
        {"a backslash before a quote starts a bare piece", {text(1000, "a \\\"b")},
         {"window Haupt", "type \"a \"", "type \\\"b"}},
        {"a line feed cannot be typed", {text(1000, "a\nb")}, {"window Haupt", "type a", "type b"}},
        {"a pause in typing", {text(1000, "Hal"), text(1500, "lo")},
         {"window Haupt", "type Hal", "wait 0.5", "type lo"}},
        {"a pause between inputs, rounded to a tenth",
         {press(1000, 200, 150), release(1080, 200, 150), press(2430, 200, 150), release(2500, 200, 150)},
         {"window Haupt", "move 200 150", "click", "wait 1.4", "click"}},
        {"commands after an input, each once, named ones only",
         {command(GUI_CMD_BUTTON, "early"), press(1000, 20, 15), release(1050, 20, 15), command(GUI_CMD_BUTTON, "ok"),
          command(GUI_CMD_BUTTON, "ok"), command(GUI_CMD_MODAL_CLOSED, ""), command(4711, "ok"),
          command(GUI_CMD_MENU, "Datei neu"), key(1100, SDLK_ESCAPE)},
         {"window Haupt", "move_to ok", "click", "wait_command button ok 5", "wait_command modal_closed 5",
          "wait_command menu \"Datei neu\" 5", "key Escape"}},
        {"a command set off by a key follows the key",
         {key(1000, SDLK_F5), command(GUI_CMD_MENU, "reload"), keyUp(1010, SDLK_F5)},
         {"window Haupt", "key F5", "wait_command menu reload 5"}},
        {"a dialog that opens and closes",
         {key(1000, SDLK_F3), openWindow(2, "Dialog 2"), key(1100, SDLK_ESCAPE, 0, 2), closeWindow(2),
          press(1200, 20, 15), release(1250, 20, 15)},
         {"window Haupt", "key F3", "wait_window \"Dialog 2\" 5", "window \"Dialog 2\"", "key Escape",
          "wait_window_closed \"Dialog 2\" 5", "window Haupt", "move_to ok", "click"}},
        {"the pointer passes into a popup before its entry",
         {motion(900, 20, 10), motion(1000, 22, 35), motion(1050, 30, 45), motion(1100, 40, 60), press(1200, 40, 60),
          release(1250, 40, 60)},
         {"window Haupt", "move 22 35", "move_to file_new", "click"}},
        {"input to a window that does not exist", {key(1000, SDLK_a, 0, 9), press(1100, 5, 5, 1, 1, 9)}, {}},
    };
    // Asked once for the whole table, since the answer does not depend on the gesture.
    const bool replayable = runnerKnowsDoubleClick();
    for (const Gesture& g : gestures) {
        std::vector<std::string> expected = g.lines;
        // Every recording ends this way, even the one whose input names an unknown window and
        // writes nothing else.
        expected.push_back("finish");
        const std::vector<std::string> lines = record(g.acts);
        EXPECT_EQ(lines, expected) << g.what;
        // What is written reads back as a screenplay.
        const std::string text = joined(lines);
        // Only the reading back is skipped; the lines themselves have been compared above.
        if (!replayable && text.find("double_click") != std::string::npos) continue;
        GuiDemoRunner runner(nullptr);
        EXPECT_TRUE(runner.loadFromString(text)) << g.what << ": " << runner.error();
    }
}

TEST(Recorder, ChangedValuesBecomeExpectationsPerWindow) {
    // The order and the odd values matter. Going to "Dialog 2" and back to "Haupt" needs a window
    // line each time, the empty value must appear as a pair of quotes, and the value with a line
    // feed must leave no line at all, since a step cannot span two.
    const std::vector<GuiRecorderSteps::Change> changes = {
        {"Haupt", "slider", "81.25"}, {"Haupt", "text", "Gr\xC3\xBC\xC3\x9F" "e"}, {"Dialog 2", "name", "a b"},
        {"Haupt", "leer", ""}, {"Haupt", "log", "zwei\nZeilen"}};
    // The click leaves "Haupt" as the current window, so the first expectations follow without a
    // second window line. "Dialog 2" is not in the scene; its title comes from the change alone.
    const std::vector<std::string> lines = record({press(1000, 20, 15), release(1050, 20, 15)}, changes);
    const std::vector<std::string> expected = {
        "window Haupt", "move_to ok", "click", "expect slider 81.25", "expect text Gr\xC3\xBC\xC3\x9F" "e",
        "window \"Dialog 2\"", "expect name \"a b\"", "window Haupt", "expect leer \"\"", "finish"};
    EXPECT_EQ(lines, expected);
    // Without any input, the expectations still name their window.
    EXPECT_EQ(record({}, {{"Haupt", "slider", "3"}}),
              (std::vector<std::string>{"window Haupt", "expect slider 3", "finish"}));
}

TEST(Recorder, TokensReadBackAsTheyWereMeant) {
    // Edge cases of quoting: the empty text must still count as a token, blanks and tabs must not
    // split one, and a leading quote or a hash must be taken as text. A backslash is harmless
    // where no quote follows it, and a lone one needs no quotes around it.
    const std::string texts[] = {"plain", "two words", "", "\"", "\"x", "a\"b", "tab\there", "back\\slash",
                                 "two \\\\ back", "cr\rin", "#hash", "\\", "\xC3\xA4 \xC3\xB6"};
    for (const std::string& t : texts) {
        std::string token;
        ASSERT_TRUE(GuiRecorderSteps::quoteToken(t, token)) << t;
        std::vector<std::string> tokens;
        ASSERT_TRUE(GuiDemoRunner::tokenize("type " + token, tokens)) << token;
        // Exactly two: a text lost altogether would give one token, a text split at a blank three.
        ASSERT_EQ(tokens.size(), 2u) << token;
        EXPECT_EQ(tokens[1], t) << token;
    }
    // The blank forces quotes around the last two, and then a backslash stands right before a
    // quote, in the text or at its end before the closing one. There it would be read as an
    // escape, so no single token can carry them. The line feed would end the step.
    const std::string untokenable[] = {"line\nfeed", "a \\\"", "ends \\"};
    for (const std::string& t : untokenable) {
        std::string token;
        EXPECT_FALSE(GuiRecorderSteps::quoteToken(t, token)) << t;
    }
    struct Seconds {
        Uint32 ms;
        const char* text;
    };
    // Always one decimal, with halves rounded up: 49 ms gives 0.0 and 50 ms gives 0.1, while 1350
    // ms is 13.5 tenths and becomes 1.4.
    const Seconds seconds[] = {{0, "0.0"}, {49, "0.0"}, {50, "0.1"}, {301, "0.3"}, {1350, "1.4"}, {12000, "12.0"}};
    for (const Seconds& s : seconds) EXPECT_EQ(GuiRecorderSteps::seconds(s.ms), s.text) << s.ms;
}
