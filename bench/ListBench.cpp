// What the list control and the combo box cost on large data: filling a list of 1 000 000
// entries (labels measured from the font's tables, and shaped one by one for comparison), one
// wheel notch (event and redraw) over 1 000 and over 1 000 000 entries, and opening the combo
// box's drop-down with 1 001 entries next to drawing the rows it shows.
//
//   corvane_bench_list [--notches N] [--fill N] [--large N]
//
// Costs are user-space instructions (perf counter) where the kernel allows it, else thread CPU
// time in nanoseconds; the unit is printed. Under callgrind every measured region is also dumped
// on its own (one callgrind.out.<pid>.<n> per region, its "summary:" line is the instruction
// count), which gives figures that repeat exactly:
//   LP_NUM_THREADS=0 valgrind --tool=callgrind corvane_bench_list --fill 1000
// Runs on the offscreen driver with the software renderer unless the environment says otherwise.
//
// Sections: counters · measuring · main.
#include "BenchKit.h"
#include "GuiComboBox.h"
#include "GuiEngine.h"
#include "GuiListCtrl.h"
#include "GuiWindow.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

// ---------------------------------------------------------------- counters

namespace {

// ---------------------------------------------------------------- measuring

// Instructions of one notch (wheel event and redraw), averaged over notches down and back up
// from the same rows (entry 500 on): both lists show the same labels, so the figures differ only
// by what the size of the list costs.
double notchCost(GuiWindow* root, SDL_Renderer* r, Cost& cost, int entries, int notches) {
    auto* list = root->addChild(new GuiListCtrl(root, 1, 10, 10, 280, 200, SDL_Color{240, 240, 240, 255}, GuiDefaultFont));
    for (int i = 0; i < entries; ++i) list->addItem(-1, "Eintrag " + std::to_string(i));
    list->setSelectedIndex(std::min(500, entries / 2));
    list->render(r);
    for (int i = 0; i < 4; ++i) {           // warm the glyph cache
        deliver(list, wheel(-1));
        list->render(r);
    }
    cost.start();
    for (int i = 0; i < notches; ++i) {
        deliver(list, wheel(i < notches / 2 ? -1 : 1));
        list->render(r);
    }
    const double c = cost.stop(entries > 1000 ? "notch-large" : "notch-small") / notches;
    root->mChildren.pop_back();
    delete list;
    return c;
}

// Filling a list of `entries` labels: wall time and the cost per addItem (label text included).
struct Fill {
    double seconds = 0;
    double perItem = 0;
    long items = 0;
};

Fill fill(TTF_Font* font, Cost& cost, int entries, const char* region) {
    GuiListCtrl list(nullptr, 1, 0, 0, 280, 200, SDL_Color{240, 240, 240, 255}, font);
    Fill f;
    const auto t0 = std::chrono::steady_clock::now();
    cost.start();
    for (int i = 0; i < entries; ++i) list.addItem(-1, "Eintrag " + std::to_string(i));
    const double c = cost.stop(region);
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    f.items = list.getItemCount();
    f.perItem = c / double(f.items);
    return f;
}

void comboCosts(GuiWindow* root, SDL_Renderer* r, Cost& cost, double& open, double& rows) {
    auto* combo = root->addChild(new GuiComboBox(root, 100, 10, 10, 280, 24, SDL_Color{240, 240, 240, 255},
                                                 SDL_Color{0, 0, 0, 255}, GuiDefaultFont, 150));
    for (int i = 0; i < 1000; ++i) combo->addItem(-1, "Eintrag " + std::to_string(i));
    combo->addItem(-1, "Eintrag LAST");
    combo->setSelectedIndex(500, false);
    const int reps = 20;
    double total = 0;
    for (int i = 0; i < reps + 2; ++i) {
        cost.start();
        combo->openDropDown();
        if (GuiListCtrl* dd = combo->getDropDown()) dd->render(r);
        const double c = cost.stop("combo-open");
        combo->closeDropDown(false);
        root->processDestroyQueue();
        if (i >= 2) total += c;             // the first openings warm caches
    }
    open = total / reps;

    // The same rows drawn by a list that holds the same items, filled beforehand.
    total = 0;
    for (int i = 0; i < reps + 2; ++i) {
        GuiListCtrl same(nullptr, 1, 10, 34, 280, 150, SDL_Color{240, 240, 240, 255}, GuiDefaultFont);
        for (int k = 0; k < 1000; ++k) same.addItem(-1, "Eintrag " + std::to_string(k));
        same.addItem(-1, "Eintrag LAST");
        same.setSelectedIndex(500);
        cost.start();
        same.render(r);
        const double c = cost.stop("rows-only");
        if (i >= 2) total += c;
    }
    rows = total / reps;
    root->mChildren.pop_back();
    delete combo;
}

}  // namespace

// ---------------------------------------------------------------- main

int main(int argc, char** argv) {
    int notches = 200, fillCount = 1000000, large = 1000000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--notches")) notches = std::max(2, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--fill")) fillCount = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--large")) large = std::max(1001, std::atoi(argv[i + 1]));
    }
    BenchEngine* engine = nullptr;
    AppWindow* aw = benchWindow(engine, "corvane_bench_list", 400, 300);
    if (!aw) return 1;
    Cost cost;
    GuiWindow* root = aw->main_window;
    // The toolkit's font measures labels from its tables; a font opened past the toolkit is
    // unknown to them, so every label is shaped by TTF_SizeUTF8, as all labels were before.
    const Fill tables = fill(GuiDefaultFont, cost, fillCount, "fill-tables");
    std::printf("fill %ld entries with addItem, measured from tables: %.3f s, %.0f %s per addItem\n", tables.items,
                tables.seconds, tables.perItem, cost.unit());
    if (TTF_Font* shapedFont = TTF_OpenFont("data/fonts/Vera.ttf", 14)) {
        const Fill shaped = fill(shapedFont, cost, fillCount, "fill-shaped");
        std::printf("fill %ld entries with addItem, shaped by TTF_SizeUTF8: %.3f s, %.0f %s per addItem (%.1fx)\n",
                    shaped.items, shaped.seconds, shaped.perItem, cost.unit(), shaped.perItem / tables.perItem);
        TTF_CloseFont(shapedFont);
    }
    const double small = notchCost(root, aw->renderer, cost, 1000, notches);
    const double big = notchCost(root, aw->renderer, cost, large, notches);
    std::printf("wheel notch + redraw, 1000 entries: %12.0f %s\n", small, cost.unit());
    std::printf("wheel notch + redraw, %d entries: %12.0f %s (%.3fx)\n", large, big, cost.unit(), big / small);
    double open = 0, rows = 0;
    comboCosts(root, aw->renderer, cost, open, rows);
    std::printf("combo drop-down open + first draw, 1001 entries: %12.0f %s\n", open, cost.unit());
    std::printf("first draw of a filled list showing the same rows:  %12.0f %s (%.2fx)\n", rows, cost.unit(), open / rows);
    delete engine;
    return 0;
}
