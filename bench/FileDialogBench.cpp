// What the open-file dialog costs on a large folder: the time from creating the dialog to its
// first presented frame, and the work of one mouse-wheel notch over its list, for a folder of
// 1 000 and one of 100 000 files.
//
//   corvane_bench_filedialog [--sizes 1000,100000] [--runs R] [--notches N] [--idle 0|1]
//
// The first frame is wall time (median and minimum of R runs). A notch is counted in user-space
// instructions through the CPU's counter when the kernel allows it (perf_event_paranoid <= 2),
// else in CPU time; either way the median over N notches, each followed by one frame. The
// software renderer keeps GL drivers' batching out of the figures. For instruction counts where
// the counter is not available, run it under callgrind twice with --runs 1 --idle 0 and N and 2N
// notches: the difference divided by N is one notch with its frame.
//
// Sections: counters · folders · measuring · main.
#include "BenchKit.h"
#include "Demo.h"
#include "DemoGallery.h"
#include "GuiEngine.h"
#include "GuiFileSystem.h"
#include "GuiListCtrl.h"
#include "GuiOpenFileDialog.h"
#include "GuiWindow.h"

#include <SDL.h>


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// ---------------------------------------------------------------- counters

namespace {

// One loop iteration, in instructions or in nanoseconds of CPU time.
double countFrame(Demo* demo, Cost& cost) {
    cost.start();
    demo->runIteration(false);
    return cost.stop();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// ---------------------------------------------------------------- folders

fs::path makeFolder(size_t files) {
    fs::path dir = fs::temp_directory_path() / ("corvane-bench-files-" + std::to_string(files));
    std::error_code ec;
    if (fs::is_directory(dir, ec) && size_t(std::distance(fs::directory_iterator(dir), {})) == files) return dir;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    char name[64];
    for (size_t i = 0; i < files; ++i) {
        std::snprintf(name, sizeof name, "datei_%06zu.txt", i);
        std::ofstream(dir / name);
    }
    return dir;
}

// ---------------------------------------------------------------- measuring

struct Figures {
    double firstFrameMs = 0, firstFrameMinMs = 0;
    double notch = 0;                        // instructions, or nanoseconds of CPU time
    double idle = 0;                         // the same for a frame without input
    double listingMs = 0;                    // of the first frame: reading and sorting the folder
    size_t entries = 0;
    int scrolled = 0;                        // the list's scroll offset after the notches
};

Figures measure(Demo* demo, const fs::path& dir, int runs, int notches, bool idle, Cost& counter) {
    Figures f;
    std::vector<double> first;
    for (int run = 0; run < runs; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        AppWindow* aw = demo->createAppDialogAs<GuiOpenFileDialog>(demo, "Datei öffnen", SDL_WINDOWPOS_CENTERED,
                                                                   SDL_WINDOWPOS_CENTERED, 480, 420, dir.string(),
                                                                   std::vector<std::string>());
        auto* dlg = aw ? dynamic_cast<GuiOpenFileDialog*>(aw->main_window) : nullptr;
        if (!dlg) {
            std::fprintf(stderr, "corvane_bench_filedialog: no dialog window\n");
            std::exit(1);
        }
        demo->openModal(dlg);
        demo->runIteration(false);           // lays out, renders and presents every window
        first.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        f.entries = dlg->getEntryCount();

        if (run == runs - 1) {
            GuiListCtrl* list = dlg->getListCtrl();
            const int x = list->mX + list->mWidth / 2, y = list->mY + list->mHeight / 2;
            SDL_Event move{};
            move.type = SDL_MOUSEMOTION;
            move.motion.windowID = aw->id;
            move.motion.x = x;
            move.motion.y = y;
            demo->injectEvent(move);
            demo->runIteration(false);
            std::vector<double> perNotch, perIdle;
            for (int i = 0; i < notches; ++i) {
                if (idle) perIdle.push_back(countFrame(demo, counter));
                SDL_Event w{};
                w.type = SDL_MOUSEWHEEL;
                w.wheel.windowID = aw->id;
                w.wheel.y = -1;              // towards the user: down the list
                w.wheel.mouseX = x;
                w.wheel.mouseY = y;
                demo->injectEvent(w);
                perNotch.push_back(countFrame(demo, counter));
            }
            f.notch = median(perNotch);
            f.idle = median(perIdle);
            f.scrolled = list->getScrollY();
        }
        demo->closeModal(dlg, 2);
        demo->requestDestroy(aw->id);
        demo->runIteration(false);
    }
    const auto l0 = std::chrono::steady_clock::now();
    GuiListDirectory(dir, {});
    f.listingMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - l0).count();
    f.firstFrameMs = median(first);
    f.firstFrameMinMs = *std::min_element(first.begin(), first.end());
    return f;
}

}  // namespace

// ---------------------------------------------------------------- main

int main(int argc, char** argv) {
    std::vector<size_t> sizes = {1000, 100000};
    int runs = 5, notches = 40;
    bool idle = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--notches")) notches = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--idle")) idle = std::atoi(argv[i + 1]) != 0;
        else if (!std::strcmp(argv[i], "--sizes")) {
            sizes.clear();
            for (const char* p = argv[i + 1]; *p;) {
                sizes.push_back(std::strtoul(p, const_cast<char**>(&p), 10));
                if (*p == ',') ++p;
            }
        }
    }
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    std::vector<fs::path> folders;
    for (size_t n : sizes) folders.push_back(makeFolder(n));

    Demo* demo = new Demo();
    if (!openMainWindow(demo)) return 1;
    demo->beginLoop();
    Cost counter(false);                     // per notch; under callgrind the run is counted whole
    for (size_t i = 0; i < sizes.size(); ++i) {
        const Figures f = measure(demo, folders[i], runs, notches, idle, counter);
        const char* unit = counter.unit();
        std::printf("%7zu files: first frame %.1f ms (min %.1f of %d; listing %.1f ms), frame with a wheel notch "
                    "%.0f %s, without %.0f (medians of %d), %zu entries, scrolled to %d px\n",
                    sizes[i], f.firstFrameMs, f.firstFrameMinMs, runs, f.listingMs, f.notch, unit, f.idle, notches,
                    f.entries, f.scrolled);
    }
    demo->endLoop();
    delete demo;
    return 0;
}
