// A program built on the toolkit that draws only when frameNeeded() says so: one window, one
// button. Left alone for a while it reports the CPU it used, as a share of one core.
//   corvane_bench_idle [SECONDS]            (default 10; run it from the folder with data/fonts)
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

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (const char* base = SDL_GetBasePath()) {
        if (chdir(base) != 0) std::fprintf(stderr, "corvane_bench_idle: cannot change into %s\n", base);
    }
    Hello app;
    app.setFramesOnDemand(true);
    AppWindow* aw = app.createAppWindow(&app, "Hallo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320, 200,
                                        SDL_WINDOW_SHOWN, SDL_Color{200, 200, 200, 255});
    if (!aw) return 2;
    MainAppWindow = aw;
    aw->main_window->addChild(new GuiButton(nullptr, 1, 110, 80, 100, 30, SDL_Color{192, 192, 192, 255}, "Ende",
                                            GuiDefaultFont, 0));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(aw->renderer, &info);
    // The first second settles the window (map, expose, the first pictures); then the count starts.
    app.endAt = SDL_GetTicks() + 1000;
    app.run();
    const double cpu0 = processCpuSeconds();
    const Uint32 t0 = SDL_GetTicks();
    const long drawn0 = app.drawn;
    app.endAt = t0 + Uint32(seconds * 1000.0);
    app.mQuit = app.mQuitRequest = false;
    app.run();
    const double wall = (SDL_GetTicks() - t0) / 1000.0;
    const double cpu = processCpuSeconds() - cpu0;
    std::printf("idle %.1f s, renderer %s: %.2f %% of a core, %ld frames drawn of %ld iterations\n", wall, info.name,
                wall > 0 ? 100.0 * cpu / wall : 0.0, app.drawn - drawn0, app.iterations);
    return 0;
}
