// SDL events as a user's input would produce them, for injection into an engine.
#pragma once

#include <SDL.h>

#include <string>

inline SDL_Event makeMotionEvent(Uint32 windowId, int x, int y) {
    // Zeroing leaves the fields not set below at 0, so a motion event reports no relative movement
    // and no held buttons, even between a press and a release.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event makeButtonEvent(Uint32 windowId, bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Each press counts as a single click, however quickly another follows.
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event makeKeyEvent(Uint32 windowId, bool down, SDL_Keycode sym, Uint16 mod = 0, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    // The scancode is looked up in the current keyboard layout; a keycode that no key produces
    // gives SDL_SCANCODE_UNKNOWN.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    return e;
}

inline SDL_Event makeTextEvent(Uint32 windowId, const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId;
    // The event's text field is a fixed array of 32 bytes, so longer input is cut to 31 bytes plus
    // the terminator.
    SDL_strlcpy(e.text.text, utf8.c_str(), sizeof(e.text.text));
    return e;
}

inline SDL_Event makeWheelEvent(Uint32 windowId, int x, int y, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = windowId;
    e.wheel.y = dy;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}
