// What the X server shows in an SDL window: read apart from the tests so that Xlib's macros stay
// out of them.
#pragma once

#include <SDL.h>

#include <vector>

// 0xRRGGBB pixels of the window's top-left w x h; false when the window is no X11 window.
bool x11WindowPixels(SDL_Window* window, int w, int h, std::vector<Uint32>& out);
