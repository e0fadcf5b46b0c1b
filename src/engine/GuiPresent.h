// How a window's frame reaches the screen. Where the back buffer keeps its pixels from one frame
// to the next, the root window redraws only the widgets that changed and only that part of the
// window is shown anew; elsewhere every frame is drawn whole and swapped.
//
//   SDL's software renderer            draws into the window surface, which is kept
//   the offscreen driver's GL          a pixel buffer: a swap leaves it as it was
//   GL on X11 with MESA_copy_sub_buffer  the changed part is copied to the window, never swapped
//   everything else                    swapped; the next frame is drawn whole
//
// A window presented with SDL_RenderPresent instead keeps working: its root window then sees no
// kept back buffer and draws every frame whole. Code that draws into a window's back buffer
// outside its root window's render sets aw->backBufferKept to false first.
#pragma once

#include <SDL.h>

struct AppWindow;

enum GuiPresentMode {
    GUI_PRESENT_SWAP = 0,                    // back buffer undefined after a present
    GUI_PRESENT_KEPT = 1,                    // present shows the whole buffer and keeps it
    GUI_PRESENT_COPY_AREA = 2,               // present copies the drawn area; the buffer stays
};

// The mode for aw's renderer (also chosen by the first GuiPresent).
GuiPresentMode GuiChoosePresentMode(AppWindow* aw);

// Shows what the root window drew this frame (aw->presentArea) and records whether the back
// buffer still holds it.
void GuiPresent(AppWindow* aw);
