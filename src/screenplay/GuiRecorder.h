// Records what a person does in a running program as a screenplay that replays it: attached to
// the engine, it sees the real input, the commands and the windows, and writes the file when the
// recording ends (the program quits, a window is closed, or Ctrl+Shift+F12 is pressed).
//
//     GuiRecorder rec(engine, "aufnahme.demo");   // before engine->run()
#pragma once

#include "GuiLoopObserver.h"
#include "GuiRecorderSteps.h"

#include <SDL.h>

#include <string>
#include <vector>

class GuiEngine;

class GuiRecorder : public GuiLoopObserver, public GuiRecorderScene {
public:
    // Attaches itself as the engine's loop observer (in place of a screenplay runner).
    GuiRecorder(GuiEngine* engine, const std::string& path);
    ~GuiRecorder() override;             // ends the recording if it still runs, and detaches
    GuiRecorder(const GuiRecorder&) = delete;
    GuiRecorder& operator=(const GuiRecorder&) = delete;

    // Writes the expectations and `finish`, then the file; false when it could not be written.
    bool stop();
    bool stopped() const { return mSteps.finished(); }
    bool written() const { return mWritten; }
    const std::string& path() const { return mPath; }
    const std::vector<std::string>& lines() const { return mSteps.lines(); }
    // The file's text: a comment with the window size the replay needs, then the lines.
    std::string text() const;

    // The key that ends a recording without being recorded: Ctrl+Shift+F12.
    static bool isStopKey(const SDL_Event& e);
    // One real event, before the program handles it; false when the program must not see it.
    bool record(const SDL_Event& e);

    // Loop observer.
    bool running() const override { return false; }  // frames stay on demand
    bool acceptRealEvent(const SDL_Event& e) override { return record(e); }
    void update(Uint32 now) override;
    void observeCommand(const GuiEvent& ev) override;
    void drawOverlay(AppWindow*, SDL_Renderer*) override {}
    void releaseFonts() override;        // the engine is going away

    // Scene.
    std::vector<Uint32> windowIds() const override;
    bool windowTitle(Uint32 id, std::string& title) const override;
    Aim aimAt(Uint32 id, int x, int y) const override;
    std::uintptr_t popupAt(Uint32 id, int x, int y) const override;

private:
    struct Value {
        std::string window;
        std::string name;
        std::string value;
    };
    std::vector<Value> readValues() const;
    std::vector<GuiRecorderSteps::Change> changes() const;
    void watchValues();
    bool writeFile();

    GuiEngine* mEngine = nullptr;            // null once the engine has gone
    std::string mPath;
    GuiRecorderSteps mSteps;
    std::vector<Value> mStart;               // the named widgets' values when recording began
    bool mStartTaken = false;
    int mStartW = 0, mStartH = 0;            // the main window's size then
    // Values that change on their own (an animation, a counter) are not expected at the end:
    // each loop iteration without input or command compares them with the iteration before.
    std::vector<Value> mLastSeen;
    bool mQuiet = false;
    std::vector<std::pair<std::string, std::string>> mRestless;  // window, name: changed twice alone
    std::vector<std::pair<std::string, std::string>> mChangedAlone;  // changed once alone
    bool mWritten = false;
};
