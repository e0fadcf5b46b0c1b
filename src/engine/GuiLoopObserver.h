// What the main loop and the root windows tell an attached observer (the screenplay runner):
// real events before they are handled, one update per iteration, every dispatched command and
// the end of each window's picture. The engine knows the observer only through this interface.
#pragma once

#include <SDL.h>

struct AppWindow;
struct GuiEvent;

class GuiLoopObserver {
public:
    virtual ~GuiLoopObserver() = default;
    virtual bool running() const = 0;                     // while true, every iteration draws
    virtual bool acceptRealEvent(const SDL_Event& e) = 0; // false drops the event
    virtual void update(Uint32 now) = 0;                  // after the iteration's event
    virtual void observeCommand(const GuiEvent& ev) = 0;  // before the application sees it
    virtual void drawOverlay(AppWindow* aw, SDL_Renderer* r) = 0;  // last thing drawn in a window
    virtual void releaseFonts() = 0;                      // before the engine stops SDL_ttf
};
