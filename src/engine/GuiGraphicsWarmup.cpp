#include "GuiGraphicsWarmup.h"

#include "GuiEngine.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#if defined(_WIN32) || defined(__APPLE__)

bool GuiGraphicsWarmup::wanted() { return false; }
void GuiGraphicsWarmup::start() {}
void GuiGraphicsWarmup::run() {}
void GuiGraphicsWarmup::finish() {}

#else

#include <dlfcn.h>

namespace {
// Xlib and GLX are reached through dlsym: the toolkit does not link them, SDL does.
using XInitThreadsFn = int (*)();
using XOpenDisplayFn = void* (*)(const char*);
using XDefaultScreenFn = int (*)(void*);
using XCloseDisplayFn = int (*)(void*);
using GlxQueryExtensionsStringFn = const char* (*)(void*, int);

template <class Fn>
Fn symbol(void* library, const char* name) {
    return library ? reinterpret_cast<Fn>(dlsym(library, name)) : nullptr;
}
}  // namespace

bool GuiGraphicsWarmup::wanted() {
    if (isRunningUnderWine()) return false;
    const char* off = std::getenv("CORVANE_GL_WARMUP");
    if (off && std::strcmp(off, "0") == 0) return false;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    // SDL tries the drivers the hint lists, else X11 first.
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver && *driver && SDL_strncasecmp(driver, "x11", 3) != 0) return false;
    return GuiRendererWillUseGL();
}

void GuiGraphicsWarmup::start() {
    if (started() || !wanted()) return;
    mX11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    // Xlib must know of threads before its first call anywhere; SDL asks for it as well.
    XInitThreadsFn initThreads = symbol<XInitThreadsFn>(mX11, "XInitThreads");
    if (!initThreads || !initThreads()) {
        finish();
        return;
    }
    mThread = std::thread([this] { run(); });
}

void GuiGraphicsWarmup::run() {
    mGl = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    XOpenDisplayFn openDisplay = symbol<XOpenDisplayFn>(mX11, "XOpenDisplay");
    XDefaultScreenFn defaultScreen = symbol<XDefaultScreenFn>(mX11, "XDefaultScreen");
    GlxQueryExtensionsStringFn query = symbol<GlxQueryExtensionsStringFn>(mGl, "glXQueryExtensionsString");
    if (!openDisplay || !defaultScreen || !query) return;
    mDisplay = openDisplay(nullptr);
    // The first GLX call on a display loads and initialises the driver for its screen.
    if (mDisplay) query(mDisplay, defaultScreen(mDisplay));
}

void GuiGraphicsWarmup::finish() {
    if (mThread.joinable()) mThread.join();
    if (mDisplay) {
        XCloseDisplayFn closeDisplay = symbol<XCloseDisplayFn>(mX11, "XCloseDisplay");
        if (closeDisplay) closeDisplay(mDisplay);
        mDisplay = nullptr;
    }
    // SDL holds libraries of its own; these handles only kept them for the thread.
    if (mGl) dlclose(mGl);
    if (mX11) dlclose(mX11);
    mGl = mX11 = nullptr;
}

#endif
