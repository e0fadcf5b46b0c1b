// Plays a screenplay inside the running program.
#pragma once

#include "GuiObject.h"

#include <string>

struct AppWindow;
class GuiEngine;

// The engine pointer is stored but not owned, since the destructor is defaulted and deletes
// nothing.
class GuiDemoRunner {
public:
    enum State { Idle = 0, Running = 1, Finished = 2, Failed = 3, Interrupted = 4 };

    explicit GuiDemoRunner(GuiEngine* engine);
    ~GuiDemoRunner();

    State state() const { return mState; }
    // True for one of the five states only, so Finished, Failed and Interrupted read the same as
    // Idle here.
    bool running() const { return mState == Running; }
    const std::string& error() const { return mError; }

    void update(Uint32 now);
    bool acceptRealEvent(const SDL_Event& e);
    void observeCommand(const GuiEvent& ev);
    void drawOverlay(AppWindow* aw, SDL_Renderer* r);
    void releaseFonts();

private:
    GuiEngine* mEngine = nullptr;
    std::string mError;
    State mState = Idle;
};
