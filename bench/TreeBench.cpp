// What the tree list costs on large trees: one wheel notch (event and redraw) over 1 000 and
// over 100 000 items, filling them, and collapsing and expanding the root of a chain of 100 000
// nested items.
//
//   corvane_bench_tree [--notches N] [--large N]
//
// Costs are user-space instructions (perf counter) where the kernel allows it, else thread CPU
// time in nanoseconds; the unit is printed. Under callgrind every measured region is also dumped
// on its own (its "summary:" line is the instruction count):
//   LP_NUM_THREADS=0 valgrind --tool=callgrind corvane_bench_tree
// Runs on the offscreen driver with the software renderer unless the environment says otherwise.
//
// Sections: counters · measuring · main.
#include "BenchKit.h"
#include "GuiEngine.h"
#include "GuiTreeListCtrl.h"
#include "GuiWindow.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

// ---------------------------------------------------------------- counters

namespace {

// ---------------------------------------------------------------- measuring

GuiTreeListCtrl* makeTree(GuiWindow* root) {
    auto* t = root->addChild(new GuiTreeListCtrl(root, 1, 10, 10, 640, 260, SDL_Color{240, 240, 240, 255}, GuiDefaultFont));
    t->addColumn("Name", 300);
    t->addColumn("Typ", 150);
    t->addColumn("Größe", 120);
    return t;
}

// Folders of ten files each, all expanded.
double fillFolders(GuiTreeListCtrl* t, int items) {
    const auto t0 = std::chrono::steady_clock::now();
    int folder = -1;
    for (int i = 0; i < items; ++i) {
        if (i % 11 == 0)
            folder = t->addItem(-1, i, {"Ordner " + std::to_string(i), "Ordner", ""});
        else
            t->addItem(folder, i, {"Datei " + std::to_string(i) + ".txt", "Textdatei", "2 KB"});
    }
    t->getRowCount();                        // the shown rows are built on first use
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double notchCost(GuiWindow* root, SDL_Renderer* r, Cost& cost, int items, int notches, double& fillS) {
    GuiTreeListCtrl* t = makeTree(root);
    fillS = fillFolders(t, items);
    t->setSelectedIndex(items / 2, false);
    t->render(r);
    for (int i = 0; i < 4; ++i) {
        deliver(t, wheel(-1));
        t->render(r);
    }
    cost.start();
    for (int i = 0; i < notches; ++i) {
        deliver(t, wheel(i < notches / 2 ? -1 : 1));
        t->render(r);
    }
    const double c = cost.stop(items > 1000 ? "notch-large" : "notch-small") / notches;
    root->mChildren.pop_back();
    delete t;
    return c;
}

void chainCosts(GuiWindow* root, SDL_Renderer* r, int items, double& fillS, double& toggleS) {
    GuiTreeListCtrl* t = makeTree(root);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < items; ++i) t->addItem(i - 1, i, {"n"});
    t->render(r);
    const auto t1 = std::chrono::steady_clock::now();
    t->setExpanded(0, false, false);
    t->render(r);
    t->setExpanded(0, true, false);
    t->render(r);
    const auto t2 = std::chrono::steady_clock::now();
    fillS = std::chrono::duration<double>(t1 - t0).count();
    toggleS = std::chrono::duration<double>(t2 - t1).count();
    root->mChildren.pop_back();
    delete t;
}

}  // namespace

// ---------------------------------------------------------------- main

int main(int argc, char** argv) {
    int notches = 200, large = 100000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--notches")) notches = std::max(2, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--large")) large = std::max(1001, std::atoi(argv[i + 1]));
    }
    BenchEngine* engine = nullptr;
    AppWindow* aw = benchWindow(engine, "corvane_bench_tree", 700, 300);
    if (!aw) return 1;
    Cost cost;
    GuiWindow* root = aw->main_window;
    double fillSmall = 0, fillLarge = 0;
    const double small = notchCost(root, aw->renderer, cost, 1000, notches, fillSmall);
    const double big = notchCost(root, aw->renderer, cost, large, notches, fillLarge);
    std::printf("fill 1000 items: %.4f s, %d items: %.4f s\n", fillSmall, large, fillLarge);
    std::printf("wheel notch + redraw, 1000 items: %12.0f %s\n", small, cost.unit());
    std::printf("wheel notch + redraw, %d items: %12.0f %s (%.3fx)\n", large, big, cost.unit(), big / small);
    double chainFill = 0, chainToggle = 0;
    chainCosts(root, aw->renderer, large, chainFill, chainToggle);
    std::printf("chain of %d nested items: fill and first draw %.4f s, collapse + expand the root %.4f s\n", large,
                chainFill, chainToggle);
    delete engine;
    return 0;
}
