// What the widget benchmarks share: the cost of a measured region (user-space instructions
// from the perf counter where the kernel allows it, else thread CPU time in nanoseconds;
// `unit()` says which; under callgrind every region is also dumped on its own, so its
// instruction count repeats exactly, unless the regions are too many and the run is counted
// whole), an engine whose hooks do nothing, and wheel events delivered straight to one widget.
#pragma once

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(label)
#endif

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "GuiEngine.h"
#include "GuiObject.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

class Cost {
public:
    explicit Cost(bool callgrindRegions = true) : mCallgrindRegions(callgrindRegions) {
        perf_event_attr a{};
        a.type = PERF_TYPE_HARDWARE;
        a.size = sizeof a;
        a.config = PERF_COUNT_HW_INSTRUCTIONS;
        a.disabled = 1;
        a.exclude_kernel = 1;
        a.exclude_hv = 1;
        mFd = int(syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
    }
    ~Cost() {
        if (mFd >= 0) close(mFd);
    }
    const char* unit() const { return mFd >= 0 ? "instructions" : "ns CPU"; }
    void start() {
        if (mCallgrindRegions) CALLGRIND_ZERO_STATS;
        if (mFd >= 0) {
            ioctl(mFd, PERF_EVENT_IOC_RESET, 0);
            ioctl(mFd, PERF_EVENT_IOC_ENABLE, 0);
        } else {
            mStart = cpuNs();
        }
    }
    double stop(const char* label = "region") {
        if (mCallgrindRegions) CALLGRIND_DUMP_STATS_AT(label);
        if (mFd >= 0) {
            ioctl(mFd, PERF_EVENT_IOC_DISABLE, 0);
            long long n = 0;
            if (read(mFd, &n, sizeof n) != sizeof n) return 0;
            return double(n);
        }
        return double(cpuNs() - mStart);
    }

private:
    static long long cpuNs() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return ts.tv_sec * 1000000000LL + ts.tv_nsec;
    }
    bool mCallgrindRegions;
    int mFd = -1;
    long long mStart = 0;
};

class BenchEngine : public GuiEngine {
public:
    void onFrame(AppWindow*) override {}
    void onEvent(AppWindow*, GuiEvent&) override {}
};

// The engine and one hidden window on the offscreen driver's software renderer (unless the
// environment names others), as every widget benchmark starts; null after saying why not.
inline AppWindow* benchWindow(BenchEngine*& engine, const char* program, int w, int h) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    engine = nullptr;
    try {
        engine = new BenchEngine();
    } catch (...) {
        std::fprintf(stderr, "%s: engine cannot start: %s\n", program, SDL_GetError());
        return nullptr;
    }
    AppWindow* aw = engine->createAppWindow(engine, program, 0, 0, w, h, SDL_WINDOW_HIDDEN,
                                            SDL_Color{200, 200, 200, 255});
    if (!aw || !GuiDefaultFont || !GuiDefaultFace) {
        std::fprintf(stderr, "%s: no window or no font (run it beside data/fonts)\n", program);
        delete engine;
        engine = nullptr;
        return nullptr;
    }
    return aw;
}

inline void deliver(GuiObject* w, const SDL_Event& e) {
    GuiEvent ev;
    ev.raw = &e;
    ev.mEventObject = w;
    ev.mId = w->mId;
    w->handleEvent(ev);
}

inline SDL_Event wheelAt(Uint32 window, int x, int y, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = window;
    e.wheel.y = dy;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}

inline SDL_Event wheel(int dy) { return wheelAt(0, 0, 0, dy); }
