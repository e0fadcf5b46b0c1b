// A headless engine for widget and engine tests: a real window on the offscreen driver,
// events injected by hand and iterations stepped without sleeping.
#pragma once

#include "GuiEngine.h"
#include "GuiWindow.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

class TestEngine : public GuiEngine {
public:
    struct Seen {
        int cmd_id;
        int source_id;
        gui_param param;
        GuiObject* source;
        Uint32 window_id;
    };

    void onFrame(AppWindow* aw) override;
    void onEvent(AppWindow* aw, GuiEvent& ev) override;

    // Opens a window (the main window unless one exists) of w x h with a grey root.
    AppWindow* openWindow(int w = 400, int h = 300, const std::string& title = "Test");
    GuiWindow* root(AppWindow* aw = nullptr) const;

    // One loop iteration per call, without pacing.
    void step(int iterations = 1);
    // Injects and steps until the injection queue is empty.
    void send(const SDL_Event& e);

    void mouseMove(int x, int y, AppWindow* aw = nullptr);
    void mouseDown(int x, int y, Uint8 button = SDL_BUTTON_LEFT, AppWindow* aw = nullptr);
    void mouseUp(int x, int y, Uint8 button = SDL_BUTTON_LEFT, AppWindow* aw = nullptr);
    void click(int x, int y, AppWindow* aw = nullptr);
    void key(SDL_Keycode sym, Uint16 mod = 0, AppWindow* aw = nullptr, bool repeat = false);
    void text(const std::string& utf8, AppWindow* aw = nullptr);
    void wheel(int x, int y, int dy, AppWindow* aw = nullptr);

    // Renders the window now (without the engine loop) and reads its pixels back.
    std::vector<Uint32> renderAndRead(AppWindow* aw = nullptr);
    // What the window's back buffer holds now (ARGB).
    static std::vector<Uint32> readPixels(AppWindow* aw);
    // Deletes every widget of the root window and forgets focus, hover, capture and popups, so that
    // the next test case starts from an empty window.
    static void emptyRoot(GuiWindow* w);
    // One frame of the root window through the toolkit's presenter; drawnWhole forces a whole
    // frame. Returns the pixels it drew, read before the present.
    static std::vector<Uint32> presentFrame(AppWindow* aw, bool drawnWhole = false);
    // Draws one widget alone on a window cleared to rgb, without the root window's render
    // cache, so that pixels outside the widget's rectangle show too; returns 0xRRGGBB pixels.
    static std::vector<Uint32> drawAlone(AppWindow* aw, GuiObject* w, Uint32 rgb);
    static Uint32 pixel(const std::vector<Uint32>& px, int w, int x, int y) { return px[size_t(y) * w + x]; }
    static SDL_Color color(Uint32 argb);

    std::vector<Seen> commands;              // every command the application hook saw
    std::vector<GuiEvent> rawSeen;           // copies of raw events seen (raw pointer cleared)
    std::vector<SDL_Event> rawEvents;        // the SDL events themselves
    std::function<void(AppWindow*, GuiEvent&)> onCommand;  // optional extra reaction
    bool passRaw = true;                     // hand raw events to the root window

private:
    Uint32 windowOf(AppWindow* aw) const;
};
