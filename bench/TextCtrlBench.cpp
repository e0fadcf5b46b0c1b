// What the text control costs on texts of 1 KB, 100 KB and 1 MB (about 20 000 lines): typing one
// character in the middle of the text, one paint of the control (a redraw after a change, as the
// render cache asks for it), and taking one more line at the end as the event log does.
//
//   corvane_bench_textctrl [--reps N] [--runs R] [--wrap]
//
// Typing and painting are timed per operation (median over R runs of N operations); the
// append figure compares a log of 100 lines with one of 10 000. The goals: typing into 1 MB at
// most 5 times the cost in 1 KB, a paint of it at most 1.2 times, an append to 10 000 lines what
// it costs at 100, and no glyph texture made by a paint that draws no new glyph.
//
// Runs on the offscreen driver with the software renderer unless SDL_VIDEODRIVER or
// SDL_RENDER_DRIVER say otherwise; the paints are flushed, so their drawing is inside the time.
#include "BenchKit.h"
#include "GuiEngine.h"
#include "GuiGlyphCache.h"
#include "GuiTextCtrl.h"
#include "GuiWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

std::string textOfSize(size_t bytes) {
    std::string s;
    for (int i = 0; s.size() < bytes; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "Zeile %05d: Grüße aus dem Textfeld, mit etwas Füllung.\n", i);
        s += line;
    }
    s.resize(bytes);
    return s;
}

struct Figures {
    double typeUs = 0.0;
    double paintUs = 0.0;
    double texturesPerPaint = 0.0;
};

Figures measure(GuiWindow* root, SDL_Renderer* r, size_t bytes, bool wrap, int reps, int runs) {
    const uint32_t flags = uint32_t(GUI_TEXTCTRL_MULTILINE) | (wrap ? uint32_t(GUI_TEXTCTRL_WORDWRAP) : 0u);
    auto* t = root->addChild(new GuiTextCtrl(root, 1, 10, 10, 620, 100, SDL_Color{255, 255, 255, 255}, GuiDefaultFace,
                                             flags));
    root->setFocus(t);
    t->setText(textOfSize(bytes));
    t->setCursor(t->getLength() / 2);
    Figures f;

    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strcpy(typed.text.text, "x");
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_BACKSPACE;
    std::vector<double> typing, painting;
    t->render(r);                            // glyphs of the view made once, before timing
    SDL_RenderFlush(r);
    const uint64_t texturesBefore = GuiGlyphCache::texturesCreated();
    for (int run = 0; run < runs; ++run) {
        auto t0 = Clock::now();
        for (int i = 0; i < reps; ++i) {
            // Typing and taking it back keeps the text the same size from run to run.
            deliver(t, typed);
            deliver(t, back);
        }
        auto t1 = Clock::now();
        typing.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / (2.0 * reps));

        t0 = Clock::now();
        for (int i = 0; i < reps; ++i) {
            t->invalidate();
            t->render(r);
            SDL_RenderFlush(r);
        }
        t1 = Clock::now();
        painting.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / reps);
    }
    f.typeUs = median(typing);
    f.paintUs = median(painting);
    f.texturesPerPaint = double(GuiGlyphCache::texturesCreated() - texturesBefore) / (double(runs) * reps);
    root->setFocus(nullptr);
    root->mChildren.erase(std::find(root->mChildren.begin(), root->mChildren.end(), t));
    delete t;
    return f;
}

// Microseconds per appended line when the log already holds `lines` lines.
double appendCost(GuiWindow* root, int lines, int batch) {
    auto* log = root->addChild(new GuiTextCtrl(root, 2, 10, 10, 620, 100, SDL_Color{255, 255, 255, 255},
                                               GuiDefaultFace, GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_READONLY));
    for (int i = 0; i < lines; ++i) log->appendText((i ? "\n" : "") + std::string("Button: button1 ") + std::to_string(i));
    const auto t0 = Clock::now();
    for (int i = 0; i < batch; ++i) log->appendText("\nButton: button1 " + std::to_string(lines + i));
    const auto t1 = Clock::now();
    root->mChildren.erase(std::find(root->mChildren.begin(), root->mChildren.end(), log));
    delete log;
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / batch;
}

}  // namespace

int main(int argc, char** argv) {
    int reps = 200, runs = 7;
    bool wrap = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--reps") && i + 1 < argc) reps = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--wrap")) wrap = true;
        else {
            std::fprintf(stderr, "usage: corvane_bench_textctrl [--reps N] [--runs R] [--wrap]\n");
            return 2;
        }
    }
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!std::getenv("SDL_RENDER_DRIVER")) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    BenchEngine* engine = new BenchEngine();
    AppWindow* aw = engine->createAppWindow(engine, "TextCtrlBench", 0, 0, 640, 240, SDL_WINDOW_HIDDEN,
                                            SDL_Color{200, 200, 200, 255});
    if (!aw || !GuiDefaultFace) {
        std::fprintf(stderr, "corvane_bench_textctrl: no window or no font (run it beside data/fonts)\n");
        delete engine;
        return 1;
    }
    GuiWindow* root = aw->main_window;

    const size_t sizes[] = {1024, 100 * 1024, 1024 * 1024};
    Figures figures[3];
    std::printf("text control, %s, %d runs of %d operations (medians)\n", wrap ? "word wrap" : "no wrap", runs, reps);
    std::printf("%10s %14s %14s %18s\n", "text", "typing [us]", "paint [us]", "textures/paint");
    measure(root, aw->renderer, sizes[0], wrap, reps, 1);   // warms the caches and the renderer
    for (int i = 0; i < 3; ++i) {
        figures[i] = measure(root, aw->renderer, sizes[i], wrap, reps, runs);
        std::printf("%8zu K %14.2f %14.2f %18.3f\n", sizes[i] / 1024, figures[i].typeUs, figures[i].paintUs,
                    figures[i].texturesPerPaint);
    }
    const double typeRatio = figures[2].typeUs / figures[0].typeUs;
    const double paintRatio = figures[2].paintUs / figures[0].paintUs;
    std::printf("1 MB / 1 KB: typing %.2fx (goal <= 5), paint %.2fx (goal <= 1.2)\n", typeRatio, paintRatio);

    const double at100 = appendCost(root, 100, 1000), at10000 = appendCost(root, 10000, 1000);
    std::printf("appendText: %.2f us per line at 100 lines, %.2f us at 10 000 lines (%.2fx)\n", at100, at10000,
                at10000 / at100);
    delete engine;
    return 0;
}
