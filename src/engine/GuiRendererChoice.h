// Which renderer a window gets. A machine whose GL would be a CPU rasteriser (llvmpipe and its
// kin) draws the same pixels with SDL's software renderer for a fraction of the start-up time,
// memory and CPU, so it gets that one; a machine with a GPU keeps the accelerated renderer.
// The decision is a pure function of what the probe saw, so that every situation can be tried
// on any machine; the probe looks at device nodes and the environment, never at a GL context.
//
//   SDL_RENDER_DRIVER=<name>           that driver, as SDL itself would take it
//   running under Wine                 software
//   CORVANE_RENDERER=gl | software     the accelerated or the software renderer
//   GL renderer string known and a CPU rasteriser   software
//   no GPU device node                 software
//   otherwise                          accelerated
#pragma once

#include <SDL.h>

#include <string>

enum class GuiRendererKind {
    Accelerated,
    Software,
};

// What the probe saw; tests fill one by hand.
struct GuiRendererProbe {
    std::string renderDriver;                // SDL_RENDER_DRIVER as set by the user; empty if unset
    std::string corvaneRenderer;             // CORVANE_RENDERER; empty if unset
    bool underWine = false;
    bool devicesKnown = true;                // false where device nodes are not looked for (not Linux)
    std::string gpuDevice;                   // first usable GPU device node; empty if none
    std::string glRenderer;                  // GL_RENDERER of a context already made; empty if none
    std::string firstAccelerated = "opengl"; // the first accelerated driver SDL lists
};

struct GuiRendererDecision {
    GuiRendererKind kind = GuiRendererKind::Accelerated;
    bool gl = false;                         // the renderer SDL makes is going to be GL
    std::string reason;                      // for the info log
};

GuiRendererDecision GuiChooseRenderer(const GuiRendererProbe& probe);

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
bool GuiIsCpuRasteriser(const std::string& glRenderer);

// Looks at the environment and at the device nodes under devRoot, by default the one set below.
// Costs a few system calls: no library is loaded and no context made.
GuiRendererProbe GuiProbeRenderer(const char* devRoot = nullptr);
// Where windows' probes look for device nodes: /dev, or a folder of made-up nodes (tests); null
// puts /dev back.
void GuiSetRendererDeviceRoot(const char* root);

// The GL_RENDERER string of the current GL context, or empty (no context, not GL).
std::string GuiCurrentGlRenderer();

// Makes the window and its renderer as the decision for this machine says, and logs which
// renderer and why. The software renderer presents without OpenGL. A GL renderer that turns out
// to rasterise on the CPU (a device node without a driver) is replaced by the software one, its
// window made again without OpenGL. Returns false, with both null and SDL's error set, on failure.
bool GuiCreateWindowAndRenderer(const std::string& title, int x, int y, int w, int h, Uint32 flags,
                                SDL_Window*& window, SDL_Renderer*& renderer);
