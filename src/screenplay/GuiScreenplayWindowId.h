// The native id of a window, for tools that record or drive the program from outside.
#pragma once

#include <SDL.h>

// The X11 window id; false where the window system is not X11 or SDL cannot tell.
bool GuiScreenplayNativeWindowId(SDL_Window* window, unsigned long long& id);
