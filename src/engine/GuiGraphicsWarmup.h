// Loads the GL driver on a thread of its own while the engine starts SDL, so that the first
// window does not wait for it. On an X11 display a GL driver loads and initialises on the first
// GL call (on machines without a GPU: Mesa with LLVM, tens of milliseconds); the thread makes
// that call on a display connection of its own, and the driver stays loaded for SDL's.
// Nothing happens where it cannot help: no X11 display, a renderer other than GL, Windows; nor
// with CORVANE_GL_WARMUP=0 in the environment.
#pragma once

#include <thread>

class GuiGraphicsWarmup {
public:
    GuiGraphicsWarmup() = default;
    ~GuiGraphicsWarmup() { finish(); }
    GuiGraphicsWarmup(const GuiGraphicsWarmup&) = delete;
    GuiGraphicsWarmup& operator=(const GuiGraphicsWarmup&) = delete;

    // Starts the thread when SDL is going to use GL on X11. Before SDL_Init.
    void start();
    // Waits for the thread and closes its display; the driver stays loaded for SDL's windows.
    // Call it once a GL renderer exists, or at shut-down; later calls do nothing.
    void finish();
    bool started() const { return mThread.joinable(); }

    // Whether start() would start the thread, from the environment and the render hint.
    static bool wanted();

private:
    void run();

    std::thread mThread;
    void* mX11 = nullptr;                    // dlopen handles
    void* mGl = nullptr;
    void* mDisplay = nullptr;                // the thread's own connection, closed by finish()
};
