// Kept apart from the runner: SDL_syswm.h pulls in Xlib, whose macros (None, Window, Status)
// would clash with the toolkit's own names.
#include "GuiScreenplayWindowId.h"

#include <SDL_syswm.h>

bool GuiScreenplayNativeWindowId(SDL_Window* window, unsigned long long& id) {
    if (!window) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        id = static_cast<unsigned long long>(info.info.x11.window);
        return true;
    }
#endif
    return false;
}
