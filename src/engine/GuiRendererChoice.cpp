#include "GuiRendererChoice.h"

#include "GuiEngine.h"
#include "tamsel.h"

#include <SDL_opengl.h>

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <dirent.h>
#include <unistd.h>
#endif

namespace {

bool namesGl(const std::string& driver) { return SDL_strncasecmp(driver.c_str(), "opengl", 6) == 0; }

std::string lower(std::string s) {
    for (char& c : s) c = char(SDL_tolower(static_cast<unsigned char>(c)));
    return s;
}

GuiRendererDecision software(std::string reason) {
    return GuiRendererDecision{GuiRendererKind::Software, false, std::move(reason)};
}

GuiRendererDecision accelerated(const GuiRendererProbe& p, std::string reason) {
    return GuiRendererDecision{GuiRendererKind::Accelerated, namesGl(p.firstAccelerated), std::move(reason)};
}

std::string& deviceRoot() {
    static std::string root = "/dev";
    return root;
}

#if defined(__linux__)
// Nodes a GPU driver makes: DRM render and card nodes, NVIDIA's own, Qualcomm's and Mali's.
bool isGpuNode(const char* folder, const char* name) {
    if (std::strcmp(folder, "dri") == 0) return std::strncmp(name, "renderD", 7) == 0 || std::strncmp(name, "card", 4) == 0;
    if (std::strncmp(name, "nvidia", 6) == 0) return name[6] >= '0' && name[6] <= '9';
    return std::strcmp(name, "kgsl-3d0") == 0 || std::strncmp(name, "mali", 4) == 0;
}

// The first node under root/folder this process may open for drawing; render nodes first.
std::string findGpuNode(const std::string& root, const char* folder) {
    const std::string dir = *folder ? root + "/" + folder : root;
    DIR* d = opendir(dir.c_str());
    if (!d) return {};
    std::string render, other;
    while (dirent* e = readdir(d)) {
        if (!isGpuNode(folder, e->d_name)) continue;
        const std::string path = dir + "/" + e->d_name;
        if (access(path.c_str(), R_OK | W_OK) != 0) continue;  // Mesa could not use it either
        std::string& slot = std::strncmp(e->d_name, "renderD", 7) == 0 ? render : other;
        if (slot.empty()) slot = path;
    }
    closedir(d);
    return render.empty() ? other : render;
}
#endif

}  // namespace

bool GuiIsCpuRasteriser(const std::string& glRenderer) {
    const std::string s = lower(glRenderer);
    return s.find("llvmpipe") != std::string::npos || s.find("softpipe") != std::string::npos ||
           s.find("swiftshader") != std::string::npos;
}

GuiRendererDecision GuiChooseRenderer(const GuiRendererProbe& p) {
    if (!p.renderDriver.empty()) {
        const std::string why = "SDL_RENDER_DRIVER=" + p.renderDriver;
        if (SDL_strcasecmp(p.renderDriver.c_str(), "software") == 0) return software(why);
        // SDL takes the named driver whatever else is asked for.
        return GuiRendererDecision{GuiRendererKind::Accelerated, namesGl(p.renderDriver), why};
    }
    // Under Wine windows keep the software renderer they always had; only SDL's own hint wins.
    if (p.underWine) return software("running under Wine");
    std::string note;
    if (!p.corvaneRenderer.empty()) {
        const std::string why = "CORVANE_RENDERER=" + p.corvaneRenderer;
        if (SDL_strcasecmp(p.corvaneRenderer.c_str(), "software") == 0) return software(why);
        if (SDL_strcasecmp(p.corvaneRenderer.c_str(), "gl") == 0) return accelerated(p, why);
        note = " (" + why + " is neither gl nor software)";
    }
    if (!p.glRenderer.empty() && GuiIsCpuRasteriser(p.glRenderer))
        return software("the GL renderer is " + p.glRenderer + ", which draws on the CPU" + note);
    if (!p.devicesKnown) return accelerated(p, "device nodes are not looked for here" + note);
    if (p.gpuDevice.empty()) return software("no GPU device node" + note);
    return accelerated(p, "GPU device " + p.gpuDevice + note);
}

void GuiSetRendererDeviceRoot(const char* root) { deviceRoot() = root ? root : "/dev"; }

GuiRendererProbe GuiProbeRenderer(const char* devRoot) {
    GuiRendererProbe p;
    if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) p.renderDriver = hint;
    if (const char* own = std::getenv("CORVANE_RENDERER")) p.corvaneRenderer = own;
    p.underWine = isRunningUnderWine();
    p.firstAccelerated.clear();
    const int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n && p.firstAccelerated.empty(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) && info.name)
            p.firstAccelerated = info.name;
    }
#if defined(__linux__)
    const std::string root = devRoot ? devRoot : deviceRoot();
    p.gpuDevice = findGpuNode(root, "dri");
    if (p.gpuDevice.empty()) p.gpuDevice = findGpuNode(root, "");
#else
    (void)devRoot;
    p.devicesKnown = false;
#endif
    return p;
}

std::string GuiCurrentGlRenderer() {
    typedef const GLubyte*(APIENTRY * GetStringFn)(GLenum);
    if (!SDL_GL_GetCurrentContext()) return {};
    auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* s = getString ? getString(GL_RENDERER) : nullptr;
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

bool GuiCreateWindowAndRenderer(const std::string& title, int x, int y, int w, int h, Uint32 flags,
                                SDL_Window*& window, SDL_Renderer*& renderer) {
    window = nullptr;
    renderer = nullptr;
    GuiRendererProbe probe = GuiProbeRenderer();
    GuiRendererDecision choice = GuiChooseRenderer(probe);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool soft = choice.kind == GuiRendererKind::Software;
        // Read once, when SDL makes the first window surface: without it SDL's software renderer
        // shows its pixels through an OpenGL texture, which costs more than drawing them.
        if (soft) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // A GL renderer attached to a window made without SDL_WINDOW_OPENGL makes SDL destroy the
        // window and create it again; asking for the flag up front spares that.
        const Uint32 glFlag = !soft && choice.gl && !(flags & SDL_WINDOW_OPENGL) ? SDL_WINDOW_OPENGL : 0;
        window = SDL_CreateWindow(title.c_str(), x, y, w, h, flags | glFlag);
        if (!window && glFlag) window = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
        if (!window) return false;
        renderer = SDL_CreateRenderer(window, -1, soft ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
        if (!renderer && !soft) {
            // A machine without any GPU driver must still run.
            tmWarn("No accelerated renderer (%s), using the software renderer", SDL_GetError());
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
            if (renderer) choice = software("no accelerated renderer could be made");
        }
        if (!renderer) {
            const std::string err = SDL_GetError();
            SDL_DestroyWindow(window);
            window = nullptr;
            SDL_SetError("%s", err.c_str());
            return false;
        }
        SDL_RendererInfo info;
        if (attempt > 0 || soft || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || !namesGl(info.name))
            break;
        // A device node without a driver of its own (a display-only card) leaves GL to llvmpipe;
        // only the context that now exists can say so.
        probe.glRenderer = GuiCurrentGlRenderer();
        const GuiRendererDecision again = GuiChooseRenderer(probe);
        if (again.kind != GuiRendererKind::Software) break;
        choice = again;
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        renderer = nullptr;
        window = nullptr;
    }
    tmInfo("Renderer: %s, because %s", choice.kind == GuiRendererKind::Software ? "software" : "accelerated",
           choice.reason.c_str());
    return true;
}
