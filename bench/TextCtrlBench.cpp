// What the text control costs on texts of 1 KB, 100 KB and 1 MB (about 20 000 lines): typing one
// character in the middle of the text, one paint of the control (a redraw after a change, as the
// render cache asks for it), and taking one more line at the end as the event log does. Then
// one paragraph without line feeds of 1 KB and of 10 MB, in a single-line field, a multi-line
// editor and a wrapping one: a keystroke, a Backspace, a click in the middle of the view and a
// drag motion (goal: 10 MB at most 3 times 1 KB), and setText of 10 MB (goal: 0.3 s). With
// --memory it reports instead what one field holding 50 MB costs at its peak and after, in bytes
// per byte of text (goal: 3), in a process of its own as the peak is the process's.
//
//   corvane_bench_textctrl [--reps N] [--runs R] [--wrap] [--memory] [--set-text] [--paragraph]
//
// --set-text gives only the setText figures, --paragraph only the table of one paragraph, --mode
// only its rows for one kind of control (under callgrind, say).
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

// A focused control of 620 px holding text, the caret in its middle.
GuiTextCtrl* addField(GuiWindow* root, int h, uint32_t flags, const std::string& text) {
    auto* t = root->addChild(new GuiTextCtrl(root, 1, 10, 10, 620, h, SDL_Color{255, 255, 255, 255}, GuiDefaultFace,
                                             flags));
    root->setFocus(t);
    t->setText(text);
    t->setCursor(t->getLength() / 2);
    return t;
}

void removeField(GuiWindow* root, GuiTextCtrl* t) {
    root->setFocus(nullptr);
    root->mChildren.erase(std::find(root->mChildren.begin(), root->mChildren.end(), t));
    delete t;
}

SDL_Event typedX() {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "x");
    return e;
}

SDL_Event backspace() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_BACKSPACE;
    return e;
}

Figures measure(GuiWindow* root, SDL_Renderer* r, size_t bytes, bool wrap, int reps, int runs) {
    const uint32_t flags = uint32_t(GUI_TEXTCTRL_MULTILINE) | (wrap ? uint32_t(GUI_TEXTCTRL_WORDWRAP) : 0u);
    GuiTextCtrl* t = addField(root, 100, flags, textOfSize(bytes));
    Figures f;
    const SDL_Event typed = typedX(), back = backspace();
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
    removeField(root, t);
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

std::string paragraphOfSize(size_t bytes) {
    static const char words[] = "Grüße aus dem Textfeld, mit etwas Füllung und {\"json\":[1,2,3]} ohne Zeilenende. ";
    std::string s;
    s.reserve(bytes + sizeof words);
    while (s.size() < bytes) s += words;
    s.resize(bytes);
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty() && static_cast<unsigned char>(s.back()) >= 0xC0) s.pop_back();
    return s;
}

struct ParagraphFigures {
    double keyUs = 0.0, backUs = 0.0, clickUs = 0.0, dragUs = 0.0;
};

// The cost of one call of op (instructions where the perf counter allows it, else CPU
// nanoseconds: neither depends on what else the machine runs), over reps calls, fewer when one
// call is already long.
Cost gCost(false);

template <class Op>
double perOp(int reps, Op op) {
    gCost.start();
    op(0);
    const double first = gCost.stop();
    if (first > 2e7) reps = std::min(reps, 3);
    gCost.start();
    for (int i = 1; i <= reps; ++i) op(i);
    return gCost.stop() / reps;
}

ParagraphFigures measureParagraph(GuiWindow* root, size_t bytes, uint32_t flags, int reps, int runs) {
    GuiTextCtrl* t = addField(root, (flags & GUI_TEXTCTRL_MULTILINE) ? 100 : 24, flags, paragraphOfSize(bytes));
    ParagraphFigures f;
    const SDL_Event typed = typedX(), back = backspace();
    // Where the caret stands after setCursor: inside the view, on a line of text.
    const SDL_Rect caret = t->caretRect();
    const int cx = std::clamp(caret.x - t->getScrollX(), t->mX + 40, t->mX + 580);
    const int cy = caret.y - t->getScrollY() + caret.h / 2;
    Uint32 clock = 1000;
    auto button = [&](Uint32 type, int x) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = cy;
        e.button.timestamp = clock;
        deliver(t, e);
    };
    std::vector<double> key, del, click, drag;
    for (int run = 0; run < runs; ++run) {
        key.push_back(perOp(reps, [&](int) { deliver(t, typed); }));
        del.push_back(perOp(reps, [&](int) { deliver(t, back); }));
        click.push_back(perOp(reps, [&](int i) {
            clock += 1000;                   // far apart: no double clicks
            button(SDL_MOUSEBUTTONDOWN, cx + (i % 2) * 7);
            button(SDL_MOUSEBUTTONUP, cx + (i % 2) * 7);
        }));
        clock += 1000;
        button(SDL_MOUSEBUTTONDOWN, cx);
        drag.push_back(perOp(reps, [&](int i) {
            SDL_Event m{};
            m.type = SDL_MOUSEMOTION;
            m.motion.state = SDL_BUTTON_LMASK;
            m.motion.x = cx + (i % 5) * 6 - 12;
            m.motion.y = cy;
            deliver(t, m);
        }));
        button(SDL_MOUSEBUTTONUP, cx);
        t->setCursor(t->getLength() / 2);
    }
    f.keyUs = median(key);
    f.backUs = median(del);
    f.clickUs = median(click);
    f.dragUs = median(drag);
    removeField(root, t);
    return f;
}

double setTextMs(GuiWindow* root, size_t bytes, uint32_t flags) {
    const std::string text = paragraphOfSize(bytes);
    auto* t = root->addChild(new GuiTextCtrl(root, 4, 10, 10, 620, 100, SDL_Color{255, 255, 255, 255}, GuiDefaultFace,
                                             flags));
    const auto t0 = Clock::now();
    t->setText(text);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    root->mChildren.erase(std::find(root->mChildren.begin(), root->mChildren.end(), t));
    delete t;
    return ms;
}

long statusKb(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (!std::strncmp(line, field, n)) kb = std::atol(line + n + 1);
    std::fclose(f);
    return kb;
}

// One field given 50 MB, typed into and painted: its peak and what it keeps, per byte of text.
void measureMemory(GuiWindow* root, SDL_Renderer* r, uint32_t flags) {
    const size_t bytes = 50u * 1024 * 1024;
    std::string text = paragraphOfSize(bytes);
    const long before = statusKb("VmRSS:");
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {   // the peak starts again from here
        std::fputs("5", f);
        std::fclose(f);
    }
    GuiTextCtrl* t = addField(root, 100, flags, text);
    const SDL_Event typed = typedX();
    deliver(t, typed);
    t->render(r);
    const long peak = statusKb("VmHWM:"), after = statusKb("VmRSS:");
    std::printf("50 MB in one field (flags %u): peak %.2f, held %.2f bytes per byte of text (goal <= 3)\n",
                unsigned(flags), double(peak - before) * 1024.0 / double(bytes),
                double(after - before) * 1024.0 / double(bytes));
    removeField(root, t);
}

}  // namespace

int main(int argc, char** argv) {
    int reps = 200, runs = 7;
    bool wrap = false, memory = false, setTextOnly = false, paragraphOnly = false;
    const char* onlyMode = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--reps") && i + 1 < argc) reps = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--wrap")) wrap = true;
        else if (!std::strcmp(argv[i], "--memory")) memory = true;
        else if (!std::strcmp(argv[i], "--set-text")) setTextOnly = true;
        else if (!std::strcmp(argv[i], "--paragraph")) paragraphOnly = true;
        else if (!std::strcmp(argv[i], "--mode") && i + 1 < argc) onlyMode = argv[++i];
        else {
            std::fprintf(stderr, "usage: corvane_bench_textctrl [--reps N] [--runs R] [--wrap] [--memory] [--set-text] [--paragraph] [--mode single-line|multi-line|word]\n");
            return 2;
        }
    }
    BenchEngine* engine = nullptr;
    AppWindow* aw = benchWindow(engine, "corvane_bench_textctrl", 640, 240);
    if (!aw) return 1;
    GuiWindow* root = aw->main_window;
    if (memory) {
        measureMemory(root, aw->renderer, wrap ? GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP : GUI_TEXTCTRL_MULTILINE);
        delete engine;
        return 0;
    }

    struct Mode {
        const char* name;
        uint32_t flags;
    };
    const Mode modes[] = {{"single-line", GUI_TEXTCTRL_NONE},
                          {"multi-line", GUI_TEXTCTRL_MULTILINE},
                          {"word wrap", GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP}};
    const size_t big = 10u * 1024 * 1024;
    if (setTextOnly) {
        for (const Mode& m : modes)
            std::printf("setText of 10 MB, %s: %.1f ms (goal <= 300)\n", m.name, setTextMs(root, big, m.flags));
        delete engine;
        return 0;
    }

    const size_t sizes[] = {1024, 100 * 1024, 1024 * 1024};
    Figures figures[3];
    if (!paragraphOnly) {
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
    }

    std::printf("\none paragraph, 1 KB and 10 MB [%s per event, medians]\n", gCost.unit());
    std::printf("%-12s %6s %12s %12s %12s %12s\n", "control", "text", "keystroke", "Backspace", "click", "drag");
    std::fflush(stdout);
    for (const Mode& m : modes) {
        if (onlyMode && std::strncmp(m.name, onlyMode, std::strlen(onlyMode)) != 0) continue;
        const ParagraphFigures small = measureParagraph(root, 1024, m.flags, reps, runs);
        const ParagraphFigures large = measureParagraph(root, big, m.flags, reps, runs);
        std::printf("%-12s %6s %12.0f %12.0f %12.0f %12.0f\n", m.name, "1 KB", small.keyUs, small.backUs,
                    small.clickUs, small.dragUs);
        std::printf("%-12s %6s %12.0f %12.0f %12.0f %12.0f\n", m.name, "10 MB", large.keyUs, large.backUs,
                    large.clickUs, large.dragUs);
        std::printf("%-12s %6s %11.2fx %11.2fx %11.2fx %11.2fx (goal <= 3)\n", m.name, "ratio",
                    large.keyUs / small.keyUs, large.backUs / small.backUs, large.clickUs / small.clickUs,
                    large.dragUs / small.dragUs);
        std::fflush(stdout);
    }
    if (!paragraphOnly)
        for (const Mode& m : modes)
            std::printf("setText of 10 MB, %s: %.1f ms (goal <= 300)\n", m.name, setTextMs(root, big, m.flags));
    delete engine;
    return 0;
}
