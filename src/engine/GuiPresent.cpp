#include "GuiPresent.h"

#include "GuiEngine.h"

#include <cstring>

namespace {

// GLX entry points, fetched through SDL so that nothing links against libGL. Display and
// drawable are opaque here.
using GetCurrentDisplayFn = void* (*)();
using GetCurrentDrawableFn = unsigned long (*)();
using QueryExtensionsFn = const char* (*)(void*, int);
using CopySubBufferFn = void (*)(void*, unsigned long, int, int, int, int);

struct Glx {
    bool looked = false;
    GetCurrentDisplayFn currentDisplay = nullptr;
    GetCurrentDrawableFn currentDrawable = nullptr;
    CopySubBufferFn copySubBuffer = nullptr;
};

Glx& glx() {
    static Glx g;
    return g;
}

bool hasWord(const char* list, const char* word) {
    const size_t n = std::strlen(word);
    for (const char* p = list; p && (p = std::strstr(p, word)) != nullptr; p += n) {
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[n] == '\0' || p[n] == ' ';
        if (startOk && endOk) return true;
    }
    return false;
}

// Needs the renderer's context to be current (right after the renderer was made or drew).
bool lookUpCopySubBuffer() {
    Glx& g = glx();
    if (g.looked) return g.copySubBuffer != nullptr;
    g.looked = true;
    g.currentDisplay = reinterpret_cast<GetCurrentDisplayFn>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    g.currentDrawable = reinterpret_cast<GetCurrentDrawableFn>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto query = reinterpret_cast<QueryExtensionsFn>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    void* display = g.currentDisplay ? g.currentDisplay() : nullptr;
    if (!display || !g.currentDrawable || !query) return false;
    // The X server's default screen: SDL's windows are made there.
    if (!hasWord(query(display, 0), "GLX_MESA_copy_sub_buffer")) return false;
    g.copySubBuffer = reinterpret_cast<CopySubBufferFn>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    return g.copySubBuffer != nullptr;
}

bool copyArea(AppWindow* aw) {
    Glx& g = glx();
    // The area is copied from the drawable that is current: it must be this window's.
    if (SDL_GL_GetCurrentWindow() != aw->window) return false;
    void* display = g.currentDisplay();
    const unsigned long drawable = g.currentDrawable();
    if (!display || !drawable) return false;
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(aw->renderer, &ow, &oh) != 0 || ow < 1 || oh < 1) return false;
    SDL_Rect a = aw->presentArea;
    if (ow != aw->w || oh != aw->h) a = SDL_Rect{0, 0, ow, oh};  // scaled: the whole window
    const SDL_Rect whole{0, 0, ow, oh};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&a, &whole, &clipped)) return true;
    g.copySubBuffer(display, drawable, clipped.x, oh - clipped.y - clipped.h, clipped.w, clipped.h);
    return true;
}

}  // namespace

GuiPresentMode GuiChoosePresentMode(AppWindow* aw) {
    if (!aw || !aw->renderer) return GUI_PRESENT_SWAP;
    if (aw->presentMode >= 0) return GuiPresentMode(aw->presentMode);
    GuiPresentMode mode = GUI_PRESENT_SWAP;
    SDL_RendererInfo info;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (SDL_GetRendererInfo(aw->renderer, &info) == 0) {
        const bool gl = info.name && std::strncmp(info.name, "opengl", 6) == 0;
        if (info.flags & SDL_RENDERER_SOFTWARE) mode = GUI_PRESENT_KEPT;
        else if (gl && driver && std::strcmp(driver, "offscreen") == 0) mode = GUI_PRESENT_KEPT;
        else if (gl && driver && std::strcmp(driver, "x11") == 0 && SDL_GL_GetCurrentWindow() == aw->window &&
                 lookUpCopySubBuffer())
            mode = GUI_PRESENT_COPY_AREA;
    }
    aw->presentMode = mode;
    return mode;
}

void GuiPresent(AppWindow* aw) {
    if (!aw || !aw->renderer) return;
    SDL_Renderer* r = aw->renderer;
    const GuiPresentMode mode = GuiChoosePresentMode(aw);
    bool kept = false;
    if (mode == GUI_PRESENT_COPY_AREA && aw->presents > 0) {
        SDL_RenderFlush(r);
        const bool nothing = aw->presentArea.w < 1 || aw->presentArea.h < 1;
        kept = nothing || copyArea(aw);
        if (!kept) SDL_RenderPresent(r);  // a swap: the next frame is drawn whole
    } else {
        // The very first frame is swapped even where areas are copied later: a window shows its
        // first picture the usual way.
        SDL_RenderPresent(r);
        kept = mode == GUI_PRESENT_KEPT;
    }
    aw->backBufferKept = kept;
    ++aw->presents;
}
