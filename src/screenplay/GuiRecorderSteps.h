// Turns what a person does (SDL input events with their timestamps, and the commands the
// application receives) into screenplay lines that replay it. It knows the program only through
// a GuiRecorderScene, so that it can be fed events and a made-up scene directly.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// What the steps ask of the running program about windows and the widgets under the pointer.
class GuiRecorderScene {
public:
    // Where a press at a window point aims: a line that brings the replay's pointer there
    // (`move_to NAME` or `move X Y`) and the window point that line lands on.
    struct Aim {
        std::string line;
        int x = 0, y = 0;
    };

    virtual ~GuiRecorderScene() = default;
    virtual std::vector<Uint32> windowIds() const = 0;            // the windows that exist now
    virtual bool windowTitle(Uint32 id, std::string& title) const = 0;  // false: no such window
    virtual Aim aimAt(Uint32 id, int x, int y) const = 0;
    // The open popup (a menu) under a window point; 0 for none.
    virtual std::uintptr_t popupAt(Uint32 id, int x, int y) const = 0;
};

class GuiRecorderSteps {
public:
    static constexpr Uint32 CLICK_MS = 500;      // press and release within this are a click...
    static constexpr int CLICK_SLOP = 4;         // ...when the pointer stayed within this many px
    static constexpr Uint32 PAUSE_MS = 300;      // a longer pause between inputs becomes `wait`
    static constexpr Uint32 DRAG_SAMPLE_MS = 100;  // a drag is written as one move per this time
    static constexpr size_t TYPE_MAX_BYTES = 31; // what one `type` line may carry
    static constexpr const char* TIMEOUT = "5";  // seconds the waiting lines allow

    // One expectation written at the end: a named widget of a window whose value changed.
    struct Change {
        std::string window;
        std::string name;
        std::string value;
    };

    explicit GuiRecorderSteps(const GuiRecorderScene& scene);

    // Every SDL event the program receives, before it is handled. The stop key is not passed in.
    void event(const SDL_Event& e);
    // A command the application receives (its name in the language, or its number), with the
    // name of the widget or menu entry that sent it (may be empty).
    void command(int cmdId, const std::string& source);
    // Closes open gestures, writes the expectations and `finish`. Nothing is taken after it.
    void finish(const std::vector<Change>& changes);
    bool finished() const { return mFinished; }

    const std::vector<std::string>& lines() const { return mLines; }

    // A token as the screenplay tokenizer reads it back: bare where it can be, quoted otherwise;
    // false for the few texts no token can carry (a line feed, a backslash before a quote).
    static bool quoteToken(const std::string& text, std::string& out);
    // The `key` argument for a key with modifiers; false for keys the language cannot name.
    static bool keyToken(SDL_Keycode sym, Uint16 mods, std::string& out);
    // Seconds with one decimal, the form `wait` and `move` take.
    static std::string seconds(Uint32 ms);

private:
    struct Press {
        bool active = false;
        Uint8 button = SDL_BUTTON_LEFT;
        Uint32 window = 0;
        int x = 0, y = 0;
        Uint32 time = 0;
        bool secondOfDouble = false;         // SDL counts it as the second press of a double click
        bool dragging = false;               // `mouse_down` is written: no click any more
        int farthest = 0;                    // largest distance from the press point so far
        int lastX = 0, lastY = 0;            // the drag's newest point and the one written last
        Uint32 lastTime = 0;
        int writtenX = 0, writtenY = 0;
        Uint32 writtenTime = 0;
    };

    void onButtonDown(const SDL_MouseButtonEvent& b);
    void onButtonUp(const SDL_MouseButtonEvent& b);
    void onMotion(const SDL_MouseMotionEvent& m);
    void onWheel(const SDL_MouseWheelEvent& w);
    void onKeyDown(const SDL_KeyboardEvent& k);
    void onText(const SDL_TextInputEvent& t);

    // The windows with their titles at one moment.
    struct Windows {
        std::vector<Uint32> ids;
        std::vector<std::string> titles;
        bool title(Uint32 id, std::string& out) const;
    };
    Windows windowsNow() const;

    // What every input writes before itself: the commands the last one caused, the pause, the
    // windows that came and went (now: the windows when the input came) and the target window.
    // False when the window is unknown.
    bool beginInput(Uint32 window, Uint32 time, const Windows& now);
    bool beginInput(Uint32 window, Uint32 time) { return beginInput(window, time, windowsNow()); }
    void aim(Uint32 window, int x, int y);
    void flushKey();
    void flushText();
    void flushWheel();
    void flushCommands();
    void startDrag();
    void writeDragPoint(int x, int y, Uint32 time);
    void emit(const std::string& line) { mLines.push_back(line); }
    std::string buttonSuffix(Uint8 button) const;

    const GuiRecorderScene& mScene;
    std::vector<std::string> mLines;
    bool mFinished = false;

    bool mAnyInput = false;
    Uint32 mLastInputTime = 0;
    Uint32 mWindow = 0;                      // target of the last `window` line
    std::string mWindowTitle;
    Windows mWindowsAtInput;                 // the windows when the last input came

    // The replay's pointer: the last aiming line and where it landed.
    std::string mPointerLine;
    int mPointerX = 0, mPointerY = 0;

    // Popups the real pointer entered since the last input, in order: replays must pass them
    // too, since hovering a menu row opens its submenu.
    struct Waypoint {
        Uint32 window;
        int x, y;
    };
    std::vector<Waypoint> mWaypoints;
    std::uintptr_t mPopupUnderPointer = 0;

    Press mPress;
    bool mLastWasClick = false;              // the newest line is a `click` of mLastClickButton
    Uint8 mLastClickButton = 0;
    int mLastClickX = 0, mLastClickY = 0;

    // A key press waits for the next event: when that is the text it typed, only the text counts.
    bool mKeyPending = false;
    std::string mPendingKey;
    Uint32 mPendingKeyWindow = 0;
    Uint32 mPendingKeyTime = 0;
    Windows mPendingKeyWindows;              // a key may close its window before it is written

    std::string mText;                       // typed since the last other input
    Uint32 mTextWindow = 0;
    Uint32 mTextTime = 0;
    int mWheel = 0;                          // turned since the last other input
    Uint32 mWheelWindow = 0;
    int mWheelX = 0, mWheelY = 0;
    Uint32 mWheelTime = 0;

    struct SeenCommand {
        int cmd;
        std::string source;
    };
    std::vector<SeenCommand> mCommands;      // after the last input, each once
};
