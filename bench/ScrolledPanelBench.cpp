// What one wheel notch costs on a scrolled panel full of buttons: the notch is routed through the
// root window, the panel scrolls, and one frame is drawn. Run it for 1 000 and 10 000 children
// to see how the cost grows with children that are not visible.
//
//   corvane_bench_scrolledpanel [--children N] [--notches K]
//
// Prints the wall time per notch. For instruction counts that do not wobble, run it under
// callgrind with collection off at the start; only the notches are counted:
//   valgrind --tool=callgrind --collect-atstart=no corvane_bench_scrolledpanel --children 10000
#include "BenchKit.h"
#include "GuiButton.h"
#include "GuiEngine.h"
#include "GuiScrolledPanel.h"
#include "GuiSizer.h"
#include "GuiWindow.h"

#include <SDL.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class RoutingEngine : public GuiEngine {
public:
    void onFrame(AppWindow* aw) override {
        aw->main_window->update(SDL_GetTicks());
        aw->main_window->render(aw->renderer);
        SDL_RenderPresent(aw->renderer);
    }
    void onEvent(AppWindow* aw, GuiEvent& ev) override {
        if (ev.type == GE_RawSDL && ev.raw && aw->main_window) aw->main_window->handleEvent(ev);
    }
};

// One notch: the wheel event and the frame that shows it.
__attribute__((noinline)) void notch(RoutingEngine& engine, const SDL_Event& e) {
    engine.injectEvent(e);
    engine.runIteration(false);
}

}  // namespace

int main(int argc, char** argv) {
    int children = 1000, notches = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--children") children = std::atoi(argv[i + 1]);
        else if (a == "--notches") notches = std::atoi(argv[i + 1]);
    }
    if (children < 1 || notches < 1) {
        std::fprintf(stderr, "Usage: corvane_bench_scrolledpanel [--children N] [--notches K]\n");
        return 2;
    }
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);

    RoutingEngine engine;
    AppWindow* aw = engine.createAppWindow(&engine, "ScrolledPanelBench", 0, 0, 400, 300, SDL_WINDOW_HIDDEN,
                                           SDL_Color{200, 200, 200, 255});
    if (!aw) return 1;
    GuiWindow* root = aw->main_window;
    auto* panel = root->addChild(new GuiScrolledPanel(root, -1, 10, 10, 280, 150, SDL_Color{255, 255, 255, 255}));
    auto* sizer = new GuiBoxSizer(GUI_SIZER_VERTICAL, 4);
    for (int i = 0; i < children; ++i) {
        auto* b = panel->addChild(new GuiButton(panel, 0, 0, 0, 254, 25, SDL_Color{192, 192, 192, 255},
                                                "Eintrag " + std::to_string(i), GuiDefaultFont, 0));
        sizer->add(b, 0, GUI_SIZER_ALL, 4);
    }
    panel->setSizer(sizer);
    engine.beginLoop();
    for (int i = 0; i < 10; ++i) engine.runIteration(false);  // captions of the first rows made

    const Uint32 id = aw->id;
    const auto t0 = std::chrono::steady_clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < notches; ++i) notch(engine, wheelAt(id, 100, 60, (i / 50) % 2 ? 1 : -1));
    CALLGRIND_TOGGLE_COLLECT;
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    std::printf("children %d, notches %d: %.1f us per notch (scroll offset now %d)\n", children, notches,
                us / notches, panel->getScrollY());
    engine.endLoop();
    return 0;
}
