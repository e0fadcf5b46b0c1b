// Plays a screenplay inside the running program: a line-oriented script that moves a simulated
// pointer, clicks, types, waits for windows, commands and values, and checks values.
#pragma once

#include "GuiLoopObserver.h"
#include "GuiObject.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

struct AppWindow;
class GuiEngine;
class GuiWindow;

class GuiDemoRunner : public GuiLoopObserver {
public:
    enum State { Idle = 0, Running = 1, Finished = 2, Failed = 3, Interrupted = 4 };

    enum class Command {
        Scene,
        Wait,
        Window,
        Move,
        MoveTo,
        MouseSpeed,
        Click,
        MouseDown,
        MouseUp,
        Wheel,
        Key,
        Type,
        WaitWindow,
        WaitWindowClosed,
        WaitCommand,
        Set,
        Expect,
        WaitValue,
        Finish,
        DoubleClick,                         // after the others, so that their values stay
        Resize,
        ExpectImage,
        ExpectRedraws,
        Clipboard,
    };

    struct Step {
        Command command = Command::Finish;
        std::vector<std::string> args;       // tokens after the command word, unquoted
        int line = 0;                        // 1-based physical line number
    };

    struct Seen {
        int cmd = 0;
        std::string source;                  // sender's name, or its menu entry's; may be empty
    };

    static constexpr double CLICK_HOLD = 0.12;           // s the click holds the button
    static constexpr double CLICK_PULSE = 0.35;          // s the click pulse lives
    static constexpr double DEFAULT_MOUSE_SPEED = 500.0; // px/s
    static constexpr double MIN_MOVE_TIME = 0.5;         // s, shortest automatic movement
    static constexpr double MAX_MOVE_TIME = 2.0;         // s, longest automatic movement
    static constexpr double MAX_FRAME_STEP = 0.05;       // s one update may advance at most
    static constexpr Uint32 TITLE_MS = 2500;             // ms a scene title stays
    static constexpr Uint32 TITLE_FADE_MS = 300;         // ms of fade-in and fade-out
    // A movement delivers the pointer's path as motions this far apart (or, on very long paths,
    // as many as MAX_PATH_MOTIONS), whatever the frame rate: widgets crossed on the way see it.
    static constexpr double MOTION_SPACING = 8.0;        // px
    static constexpr int MAX_PATH_MOTIONS = 2048;

    explicit GuiDemoRunner(GuiEngine* engine);
    ~GuiDemoRunner() override;
    GuiDemoRunner(const GuiDemoRunner&) = delete;
    GuiDemoRunner& operator=(const GuiDemoRunner&) = delete;

    // Loading. On failure the step list is empty and error() names the line.
    bool load(const std::string& path);
    // The bytes of a screenplay file, without parsing them; false when it is no readable regular file.
    static bool readScreenplay(const std::string& path, std::string& text);
    bool loadFromString(const std::string& text);
    // More steps after the loaded ones; a run that ran out of steps (without `finish`) goes on
    // with them. On a parse error nothing is added and error() names the line.
    bool appendFromString(const std::string& text);
    const std::vector<Step>& steps() const { return mSteps; }

    void setSpeed(double factor);            // ignored unless a positive number
    double speed() const { return mSpeed; }
    State state() const { return mState; }
    bool running() const override { return mState == Running; }
    const std::string& error() const { return mError; }
    const std::string& sceneTitle() const { return mSceneTitle; }
    // Test mode: a screenplay that runs out of steps without `finish` also asks the program to
    // quit, and endedWithoutFinish() tells the caller so.
    void setQuitAtEnd(bool on) { mQuitAtEnd = on; }
    bool endedWithoutFinish() const { return mEndedWithoutFinish; }
    // The program is asked to end from outside (a signal): the run stops as interrupted.
    void interrupt();

    // What a test or a trace wants to see of the run.
    size_t currentStep() const { return mIndex; }
    double stepDuration() const { return mDuration; }
    float cursorX() const { return mCursorX; }
    float cursorY() const { return mCursorY; }
    Uint32 selectedWindow() const { return mWindowId; }
    Uint32 heldButtons() const { return mButtons; }
    const std::vector<Seen>& seenCommands() const { return mSeenCommands; }

    // Engine hooks.
    void update(Uint32 now) override;
    bool acceptRealEvent(const SDL_Event& e) override;
    void observeCommand(const GuiEvent& ev) override;
    void drawOverlay(AppWindow* aw, SDL_Renderer* r) override;
    void releaseFonts() override;

    // Where the screenplay came from (its folder holds the reference pictures of expect_image)
    // and the log file (its folder takes the pictures of a mismatch); empty: not known.
    void setScreenplayPath(const std::string& path) { mScreenplayPath = path; }
    void setLogPath(const std::string& path) { mLogPath = path; }
    // Seconds an expect_image or expect_redraws waits for a frame of its window.
    static constexpr double FRAME_WAIT = 10.0;

    // The language, usable on its own.
    static bool tokenize(const std::string& line, std::vector<std::string>& tokens);
    static bool parseKey(const std::string& text, SDL_Keycode& key, Uint16& mods);
    static const char* commandName(Command c);
    // The name wait_command knows a widget command by ("button"), or null for an unnamed one.
    static const char* commandIdName(int cmd);
    // The readable file-name form of a window or scene title used for GUI_DEMO_SHOTS pictures.
    static std::string shotNamePart(const std::string& title);
    // The longest beginning of a title that fits into room pixels in font, cut with "…" when it
    // is not the whole title; only about room characters are ever measured.
    static std::string fitTitle(TTF_Font* font, const std::string& title, int room);

private:
    bool parseText(const std::string& text, int firstLine);
    bool parseLine(const std::string& line, int lineNo);
    bool loadError(int lineNo, const std::string& message);

    // Running.
    bool startRun(Uint32 now);
    void startStep();
    bool continueStep(double progress);
    void advance();
    void fail(const std::string& reason);
    bool endOnQuitRequest();
    void stop(State s);
    void startMove(const Step& st);

    // Pointer, windows and injected input.
    AppWindow* selectedAppWindow() const;
    AppWindow* findWindowByTitle(const std::string& title) const;
    void selectWindow(AppWindow* aw);
    void followWindow();
    bool toWindow(int& x, int& y) const;
    void deliverPath(double eased, bool end);
    void deliverMotion(double x, double y);
    void pushButton(int button, bool down, int clicks = 1);
    void pushKey(const std::string& text);
    void pushWheel(int steps);
    void resizeWindow(const std::string& width, const std::string& height);
    void pushText(const std::string& text);

    // Values.
    bool resolveControl(const std::string& ref, GuiObject*& obj, std::string& key, bool& hasKey);
    bool readValue(const std::string& ref, std::string& out, GuiObject** obj = nullptr, std::string* key = nullptr,
                   bool* hasKey = nullptr);

    // Reports and pictures.
    void trace(const Step& st);
    void logScene(const std::string& title);
    void writeWindowId(AppWindow* aw);
    void drawSceneTitle(AppWindow* aw, SDL_Renderer* r, std::vector<SDL_Rect>& drawn);
    void closeTitleFont();
    std::string describeObject(GuiWindow* root, GuiObject* obj) const;
    std::string whatIsHit(GuiWindow* root, const SDL_Rect& rect) const;
    void requestShots(const std::string& label, Uint32 delayMs = 0);
    void requestEndShots();
    // expect_image and expect_redraws: judged at the end of a frame of the selected window,
    // before the overlay is drawn over it.
    void startFrameCheck(const Step& st);
    void judgeFrameCheck(AppWindow* aw, SDL_Renderer* r);
    void judgeImage(AppWindow* aw, SDL_Renderer* r);
    void judgeRedraws(AppWindow* aw);
    std::string screenplayFolder() const;
    std::string mismatchFolder() const;
    void resetPaintCounts();
    // The overlay's areas: those drawn in a window last, and those the pointer takes now.
    void pointerAreas(AppWindow* aw, std::vector<SDL_Rect>& out) const;
    void tellOverlayAreas();
    void saveShot(AppWindow* aw, SDL_Renderer* r, Uint32 ms, const std::string& label);

    GuiEngine* mEngine = nullptr;
    std::vector<Step> mSteps;
    std::string mError;
    State mState = Idle;
    double mSpeed = 1.0;
    double mMouseSpeed = DEFAULT_MOUSE_SPEED;
    size_t mIndex = 0;
    bool mStarted = false;
    bool mTrace = false;
    std::string mScenesPath;
    std::string mStartGate;
    std::string mWindowIdPath;
    bool mWindowIdWritten = false;
    Uint32 mStartTicks = 0;
    Uint32 mLastTicks = 0;
    Uint32 mFrames = 0;
    double mElapsed = 0.0;
    double mDuration = 0.0;
    Uint32 mWindowId = 0;
    float mCursorX = 0.0f, mCursorY = 0.0f;
    float mStartX = 0.0f, mStartY = 0.0f;
    float mTargetX = 0.0f, mTargetY = 0.0f;
    double mPathSent = 0.0;                  // px of the movement's path delivered as motions
    double mPathSpacing = MOTION_SPACING;    // px between them
    int mSentX = 0, mSentY = 0;              // window position of the latest motion delivered
    Uint32 mFollowedWindow = 0;
    int mFollowedX = 0, mFollowedY = 0;
    Uint32 mButtons = 0;
    double mClickPulse = 0.0;
    std::string mSceneTitle;
    Uint32 mSceneTicks = 0;
    Uint32 mSceneSerial = 0;                 // counts the scenes started
    std::string mTitleShown;                 // what of the title fits the window
    int mTitleShownRoom = -1;                // the room it was fitted to; -1: not fitted yet
    TTF_Font* mTitleFont = nullptr;          // owned
    int mTitleFontSize = 0;
    std::vector<Seen> mSeenCommands;
    bool mQuitAtEnd = false;
    bool mEndedWithoutFinish = false;

    // Screenshots (GUI_DEMO_SHOTS): taken when the window's frame is complete.
    struct PendingShot {
        Uint32 window = 0;
        Uint32 ms = 0;
        std::string name;                    // file-name part of the label
        Uint32 scene = 0;                    // the scene it waits for
    };
    std::string mShotsDir;
    std::vector<PendingShot> mPendingShots;
    bool mSceneOpen = false;                 // a scene began and its end picture is owed
    std::string mSceneName;

    std::string mScreenplayPath;
    std::string mLogPath;
    bool mUpdateImages = false;              // CORVANE_UPDATE_IMAGES=1
    struct FrameCheck {
        bool pending = false;                // waits for a frame of its window
        bool judged = false;
        Uint32 window = 0;
        std::string verdict;                 // empty: it held
    };
    FrameCheck mCheck;
    struct OverlayDrawn {
        Uint32 window = 0;
        std::vector<SDL_Rect> areas;
    };
    std::vector<OverlayDrawn> mOverlayDrawn;
};
