// What one frame of the demo's main window costs: the real gallery, stepped through the engine's
// loop without pacing, once with the render cache on and once with it off.
//
//   corvane_bench_gallery [--frames N] [--runs R] [--warmup W] [--cache on|off|both] [--still] [--whole]
//
// Per setting it prints the wall time and the main thread's CPU time per frame (median, minimum
// and maximum of R runs of N frames), the share of SDL_RenderPresent in the wall time, and how
// many strings were rasterised, textures created and render targets switched per frame.
// --still stops the gauge animation, so that no widget changes and the cache is never redrawn.
// --whole draws every frame whole, as where the back buffer is not kept between frames.
//
// Frames are never finished with glFinish: on the offscreen driver the GL renderer finishes
// frames late and in batches, so a run spans many frames and only whole-run averages are taken.
// For figures that do not wobble, run it under callgrind with LP_NUM_THREADS=0 (bench/callgrind.sh).
//
// Sections: counting hooks · measuring · main.
#include "Demo.h"
#include "DemoGallery.h"
#include "GuiEngine.h"
#include "GuiWindow.h"
#include "tamsel.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ctime>
#include <string>
#include <vector>

// ---------------------------------------------------------------- counting hooks

// These definitions take the place of the libraries' functions for the toolkit linked into this
// program; each counts its calls and hands on to the library's own function.
namespace {
struct Counts {
    long textRenders = 0;
    long texturesMade = 0;
    long targetSwitches = 0;
    long allocations = 0;                    // C++ heap allocations (the toolkit's and the demo's)
    double presentSeconds = 0.0;
};
Counts gCounts;

template <class F>
F nextSymbol(const char* name) {
    void* p = dlsym(RTLD_NEXT, name);
    if (!p) {
        std::fprintf(stderr, "corvane_bench_gallery: %s not found\n", name);
        std::abort();
    }
    F f;
    std::memcpy(&f, &p, sizeof f);
    return f;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }
}  // namespace

extern "C" {
SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
    static auto real = nextSymbol<SDL_Surface* (*)(TTF_Font*, const char*, SDL_Color)>("TTF_RenderUTF8_Blended");
    ++gCounts.textRenders;
    return real(font, text, fg);
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* s) {
    static auto real = nextSymbol<SDL_Texture* (*)(SDL_Renderer*, SDL_Surface*)>("SDL_CreateTextureFromSurface");
    ++gCounts.texturesMade;
    return real(r, s);
}

int SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
    static auto real = nextSymbol<int (*)(SDL_Renderer*, SDL_Texture*)>("SDL_SetRenderTarget");
    ++gCounts.targetSwitches;
    return real(r, t);
}

void SDL_RenderPresent(SDL_Renderer* r) {
    static auto real = nextSymbol<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    const auto start = std::chrono::steady_clock::now();
    real(r);
    gCounts.presentSeconds += seconds(std::chrono::steady_clock::now() - start);
}
}

// Counting allocations replaces the global operators; GCC takes the free() in the replaced
// delete for a mismatch with new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++gCounts.allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// ---------------------------------------------------------------- measuring

namespace {
struct Options {
    int frames = 240;
    int runs = 7;
    int warmup = 60;
    bool cacheOn = true;
    bool cacheOff = true;
    bool still = false;
    bool whole = false;                      // every frame drawn whole, as without a kept back buffer
};

struct Run {
    double wallMs = 0, cpuMs = 0, presentShare = 0;   // per frame; share of the wall time
    double textRenders = 0, texturesMade = 0, targetSwitches = 0, allocations = 0;
};

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

Run measure(Demo* demo, int frames) {
    gCounts = Counts{};
    const double cpu0 = threadCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) demo->runIteration(false);
    const double wall = seconds(std::chrono::steady_clock::now() - t0);
    const double cpu = threadCpuSeconds() - cpu0;
    Run r;
    r.wallMs = wall * 1000.0 / frames;
    r.cpuMs = cpu * 1000.0 / frames;
    r.presentShare = wall > 0 ? gCounts.presentSeconds / wall : 0;
    r.textRenders = double(gCounts.textRenders) / frames;
    r.texturesMade = double(gCounts.texturesMade) / frames;
    r.targetSwitches = double(gCounts.targetSwitches) / frames;
    r.allocations = double(gCounts.allocations) / frames;
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Returns false when the engine or the window could not be made.
bool bench(bool cache, const Options& o) {
    Demo* demo = nullptr;
    try {
        demo = new Demo();
    } catch (...) {
        std::fprintf(stderr, "corvane_bench_gallery: engine cannot start: %s\n", SDL_GetError());
        return false;
    }
    AppWindow* main = openMainWindow(demo);
    if (!main) {
        std::fprintf(stderr, "corvane_bench_gallery: no main window: %s\n", SDL_GetError());
        delete demo;
        return false;
    }
    GuiWindow* root = main->main_window;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(main->renderer, &info);
    // Decided here, before the first frame, instead of by the renderer's kind.
    root->mRenderCacheDecided = true;
    root->mRenderCacheEnabled = cache;
    if (o.still) demo->mGauge = demo->mGauge2 = nullptr;  // the frame hook leaves them alone
    root->mPartialRedraw = !o.whole;

    demo->beginLoop();
    for (int i = 0; i < o.warmup; ++i) demo->runIteration(false);
    std::vector<Run> runs;
    for (int i = 0; i < o.runs; ++i) runs.push_back(measure(demo, o.frames));
    const bool used = root->mCacheUsedLastFrame;
    demo->endLoop();
    delete demo;

    auto column = [&](double Run::*field) {
        std::vector<double> v;
        for (const Run& r : runs) v.push_back(r.*field);
        return v;
    };
    const std::vector<double> wall = column(&Run::wallMs), cpu = column(&Run::cpuMs);
    std::printf("%-9s %-8s %7.3f [%6.3f..%6.3f] %7.3f [%6.3f..%6.3f] %5.0f %%  %6.1f %6.1f %6.1f %6.1f\n",
                cache ? "cache on" : "cache off", info.name, median(wall), *std::min_element(wall.begin(), wall.end()),
                *std::max_element(wall.begin(), wall.end()), median(cpu), *std::min_element(cpu.begin(), cpu.end()),
                *std::max_element(cpu.begin(), cpu.end()), 100.0 * median(column(&Run::presentShare)),
                median(column(&Run::textRenders)), median(column(&Run::texturesMade)),
                median(column(&Run::targetSwitches)), median(column(&Run::allocations)));
    if (used != cache) std::printf("          (the window did not use the setting: cache used = %d)\n", int(used));
    return true;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--still") {
            o.still = true;
            continue;
        }
        if (a == "--whole") {
            o.whole = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "--frames") {
            o.frames = std::atoi(v);
        } else if (a == "--runs") {
            o.runs = std::atoi(v);
        } else if (a == "--warmup") {
            o.warmup = std::atoi(v);
        } else if (a == "--cache") {
            const std::string s = v;
            if (s != "on" && s != "off" && s != "both") return false;
            o.cacheOn = s != "off";
            o.cacheOff = s != "on";
        } else {
            return false;
        }
    }
    return o.frames > 0 && o.runs > 0 && o.warmup >= 0;
}
}  // namespace

// ---------------------------------------------------------------- main

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "Usage: corvane_bench_gallery [--frames N] [--runs R] [--warmup W] [--cache on|off|both] [--still] [--whole]\n");
        return 2;
    }
    // The font and the pictures sit beside the executable, as for the program.
    if (char* base = SDL_GetBasePath()) {
        if (chdir(base) != 0) std::fprintf(stderr, "corvane_bench_gallery: cannot change into %s\n", base);
        SDL_free(base);
    }
    // The demo's debug lines stay on, as in the program, but out of the table.
    tmSetDebugFilter(143);
    FILE* sink = std::fopen("/dev/null", "w");
    if (sink) tmSetDebugOut(sink);
    SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_WARN);

    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    const char* lpThreads = SDL_getenv("LP_NUM_THREADS");
    std::printf("gallery %dx%d%s, video driver %s, LP_NUM_THREADS=%s; %d runs of %d frames after %d\n", DEMO_MAIN_W,
                DEMO_MAIN_H, o.still ? " (gauges still)" : "", driver ? driver : "(default)",
                lpThreads ? lpThreads : "-", o.runs, o.frames, o.warmup);
    std::printf("%-9s %-8s %-25s %-25s %-7s %6s %6s %6s %6s\n", "", "renderer", "wall ms/frame (med [min..max])",
                "thread CPU ms/frame", "present", "texts", "texs", "targets", "allocs");
    bool ok = true;
    if (o.cacheOn) ok = bench(true, o) && ok;
    if (o.cacheOff) ok = bench(false, o) && ok;
    tmSetDebugOut(nullptr);
    if (sink) std::fclose(sink);
    return ok ? 0 : 1;
}
