// A program built on the toolkit that draws only when frameNeeded() says so: one window, one
// button; or, with --demo, the whole gallery with its animations stopped. Left alone for a while
// it reports the CPU it used, as a share of one core, and the frames it presented.
//   corvane_bench_idle [SECONDS] [--demo]   (default 10 s)
#include "Demo.h"
#include "DemoGallery.h"
#include "GuiButton.h"
#include "GuiEngine.h"
#include "GuiWindow.h"

#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double processCpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
}

class Hello : public GuiEngine {
public:
    Uint32 endAt = 0;
    long drawn = 0, iterations = 0;
    void onFrame(AppWindow* aw) override {
        ++iterations;
        if (aw->main_window) aw->main_window->update(SDL_GetTicks());
        if (SDL_GetTicks() >= endAt) shutdown();
        if (!frameNeeded()) return;          // nothing changed: no drawing, no present
        ++drawn;
        aw->main_window->render(aw->renderer);
        SDL_RenderPresent(aw->renderer);
    }
    void onEvent(AppWindow* aw, GuiEvent& ev) override {
        if (ev.type == GE_Command) {
            shutdown();                      // a click on the button ends the program
            return;
        }
        if (ev.raw && aw && aw->main_window) aw->main_window->handleEvent(ev);
    }
};

// The gallery as the program shows it, resting: its own frame hook decides what to draw.
class RestingGallery : public Demo {
public:
    Uint32 endAt = 0;
    long drawn = 0, iterations = 0;          // its frames are counted by the presents
    void onFrame(AppWindow* aw) override {
        ++iterations;
        Demo::onFrame(aw);
        if (SDL_GetTicks() >= endAt) shutdown();
    }
};

// Lets app settle for settleMs, then runs it alone for seconds and prints what that cost.
template <class App>
void measureIdle(const char* what, App& app, AppWindow* aw, Uint32 settleMs, double seconds) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(aw->renderer, &info);
    app.endAt = SDL_GetTicks() + settleMs;
    app.run();
    const double cpu0 = processCpuSeconds();
    const Uint32 t0 = SDL_GetTicks();
    const Uint64 presents0 = aw->presents;
    const long drawn0 = app.drawn, iterations0 = app.iterations;
    app.endAt = t0 + Uint32(seconds * 1000.0);
    app.mQuit = app.mQuitRequest = false;
    app.run();
    const double wall = (SDL_GetTicks() - t0) / 1000.0;
    const double cpu = processCpuSeconds() - cpu0;
    // A program that presents with SDL_RenderPresent counts its frames itself.
    const long frames = aw->presents > presents0 ? long(aw->presents - presents0) : app.drawn - drawn0;
    std::printf("%s %.1f s, renderer %s: %.2f %% of a core, %ld frames presented of %ld iterations\n", what, wall,
                info.name, wall > 0 ? 100.0 * cpu / wall : 0.0, frames, app.iterations - iterations0);
}

int restingGallery(double seconds) {
    RestingGallery demo;
    demo.setAnimations(false);
    AppWindow* aw = openMainWindow(&demo);
    if (!aw) return 2;
    // Two seconds settle the window and make the cache pictures; then the count starts.
    measureIdle("gallery resting", demo, aw, 2000, seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10.0;
    bool gallery = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--demo")
            gallery = true;
        else
            seconds = std::atof(argv[i]);
    }
    if (const char* base = SDL_GetBasePath()) {
        if (chdir(base) != 0) std::fprintf(stderr, "corvane_bench_idle: cannot change into %s\n", base);
    }
    if (gallery) return restingGallery(seconds);
    Hello app;
    app.setFramesOnDemand(true);
    AppWindow* aw = app.createAppWindow(&app, "Hallo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320, 200,
                                        SDL_WINDOW_SHOWN, SDL_Color{200, 200, 200, 255});
    if (!aw) return 2;
    MainAppWindow = aw;
    aw->main_window->addChild(new GuiButton(nullptr, 1, 110, 80, 100, 30, SDL_Color{192, 192, 192, 255}, "Ende",
                                            GuiDefaultFont, 0));
    // The first second settles the window (map, expose, the first pictures); then the count starts.
    measureIdle("idle", app, aw, 1000, seconds);
    return 0;
}
