// What scrolling a property grid costs on many rows: frames of one wheel notch each (event,
// update and redraw), down and up in turn around row 500, over a grid of 1 000 and one of
// 100 000 rows. Both grids show the same rows, so the figures differ only by what the number of
// rows costs; the goal is a ratio of at most 1.05.
//
//   corvane_bench_propertygrid [--rows N] [--frames F]
//
// Without --rows it measures both sizes and prints the costs per frame and their ratio: user-space
// instructions (perf counter) where the kernel allows it, else thread CPU time in nanoseconds; the
// unit is printed. With --rows it builds that one grid and draws F frames, for callgrind, whose
// counts repeat exactly: two runs of F and 2F frames, and the difference cancels the start-up and
// the filling of the rows:
//   LP_NUM_THREADS=0 valgrind --tool=callgrind corvane_bench_propertygrid --rows 100000 --frames 200
//   LP_NUM_THREADS=0 valgrind --tool=callgrind corvane_bench_propertygrid --rows 100000 --frames 400
// (summary 400 - summary 200) / 200 is one frame's cost.
// Runs on the offscreen driver with the software renderer unless the environment says otherwise.
#include "BenchKit.h"
#include "GuiEngine.h"
#include "GuiPropertyGrid.h"
#include "GuiWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

GuiPropertyGrid* makeGrid(GuiWindow* root, SDL_Renderer* r, int rows) {
    auto* g = root->addChild(new GuiPropertyGrid(root, 1, 10, 10, 360, 260, SDL_Color{255, 255, 255, 255},
                                                 GuiDefaultFont, GuiDefaultFace));
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 10) {
        case 0: g->addSection("Abschnitt " + n); break;
        case 3: g->addBool("Schalter " + n, i % 4 == 0, false); break;
        case 6: g->addChoice("Auswahl " + n, {"Rot", "Grün", "Blau"}, i % 3, false); break;
        case 8: g->addFloat("Anteil " + n, i / 7.0, false); break;
        default: g->addInt("Wert " + n, i, false); break;
        }
    }
    // To row 500, then warm the texts of the rows the frames will show.
    deliver(g, wheel(-500));
    for (int i = 0; i < 4; ++i) {
        deliver(g, wheel(i % 2 ? 1 : -1));
        g->update(0);
        g->render(r);
    }
    return g;
}

// Frame i scrolls one notch down when i is even, back up when odd.
void frames(GuiPropertyGrid* g, SDL_Renderer* r, int count) {
    for (int i = 0; i < count; ++i) {
        deliver(g, wheel(i % 2 ? 1 : -1));
        g->update(Uint32(16 * i));
        g->render(r);
    }
}

double perFrame(GuiWindow* root, SDL_Renderer* r, Cost& cost, int rows, int count) {
    GuiPropertyGrid* g = makeGrid(root, r, rows);
    frames(g, r, 8);
    cost.start();
    frames(g, r, count);
    const double c = cost.stop(rows > 1000 ? "frames-large" : "frames-small") / count;
    root->mChildren.pop_back();
    delete g;
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    int rows = 0, count = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--rows")) rows = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--frames")) count = std::max(2, std::atoi(argv[i + 1]));
    }
    BenchEngine* engine = nullptr;
    AppWindow* aw = benchWindow(engine, "corvane_bench_propertygrid", 400, 300);
    if (!aw) return 1;
    GuiWindow* root = aw->main_window;
    if (rows > 0) {
        // One grid for a callgrind run: the whole run is counted.
        GuiPropertyGrid* g = makeGrid(root, aw->renderer, rows);
        frames(g, aw->renderer, count);
        std::printf("%d frames over %d rows\n", count, rows);
    } else {
        Cost cost;
        const double small = perFrame(root, aw->renderer, cost, 1000, count);
        const double large = perFrame(root, aw->renderer, cost, 100000, count);
        std::printf("wheel notch + update + redraw, 1000 rows:   %12.0f %s\n", small, cost.unit());
        std::printf("wheel notch + update + redraw, 100000 rows: %12.0f %s (%.3fx)\n", large, cost.unit(),
                    large / small);
    }
    delete engine;
    return 0;
}
