// What the HTML view costs on large documents: parsing and layout per kilobyte of mixed HTML at
// 10 KB and at 1 MB (should stay flat: layout is linear), and one wheel notch with its paint at
// both sizes (should be equal: painting touches only what is visible).
//
//   corvane_bench_html [--notches N] [--kb K]
//
// Then one small document (79 bytes: a paragraph with bold text and a link, a list item) shown
// and painted, as the fuzz target does with every input: on a fresh box each time and on one
// kept box. A fresh box opens its fonts and measures every glyph with cold caches.
//   LP_NUM_THREADS=0 valgrind --tool=callgrind --callgrind-out-file=cg corvane_bench_html --kb 1
// dumps every round on its own: the "totals:" of the dumps triggered by "small-fresh" and by
// "small-kept", each divided by the 20 rounds.
//
// Counts user-space instructions with the CPU's counter where the kernel allows it, else the
// thread's CPU time. Where there is no counter, callgrind counts the two measured functions:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*benchLayout*' corvane_bench_html --kb 10
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*benchNotch*' corvane_bench_html --kb 10
// (the "summary:" line of the output file, divided by the kilobytes or the notches).
//
// Sections: counters · documents · main.
#include "BenchKit.h"
#include "GuiEngine.h"
#include "GuiHtmlBox.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// ---------------------------------------------------------------- counters

namespace {

// ---------------------------------------------------------------- documents

// Mixed HTML of about `bytes` bytes: headings, styled paragraphs with links and entities, lists
// and tables, each chunk a little different.
std::string mixedHtml(size_t bytes) {
    std::string out;
    for (int k = 0; out.size() < bytes; ++k) {
        const std::string n = std::to_string(k);
        out += "<h2>Abschnitt " + n + "</h2><p>Etwas <b>fetter</b>, <i>kursiver</i> und <u>unterstrichener</u> Text " +
               "mit <font color=\"#cc0000\">Farbe</font> &amp; einem <a href=\"https://example.com/" + n +
               "\">Verweis " + n + "</a>. Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod "
               "tempor incididunt ut labore et dolore magna aliqua.</p><ul><li>Punkt " +
               n + "a</li><li>Punkt " + n + "b</li></ul><ol><li>Schritt eins</li><li>Schritt zwei</li></ol>" +
               "<table border=\"1\" cellpadding=\"4\"><tr><th>Spalte A</th><th>Spalte B</th></tr><tr><td>" + n +
               "</td><td>Wert&nbsp;" + n + "</td></tr></table><!-- Kommentar " + n + " -->";
    }
    return out;
}

void wheelNotch(GuiHtmlBox& box) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -1;
    GuiEvent ev;
    ev.raw = &e;
    box.handleEvent(ev);
}

std::vector<unsigned char> gFont;

void loadFont() {
    std::vector<std::string> paths = {"data/fonts/Vera.ttf"};
    if (char* base = SDL_GetBasePath()) {
        paths.insert(paths.begin(), std::string(base) + "data/fonts/Vera.ttf");
        SDL_free(base);
    }
    for (const std::string& p : paths) {
        std::ifstream in(p, std::ios::binary);
        if (!in) continue;
        gFont.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!gFont.empty()) break;
    }
    if (gFont.empty()) {
        std::fprintf(stderr, "corvane_bench_html: data/fonts/Vera.ttf not found\n");
        std::exit(1);
    }
    GuiSetDefaultFontMemory(gFont.data(), gFont.size());
}

// The measured work, kept out of line so that callgrind can count it alone.
__attribute__((noinline)) void benchLayout(GuiHtmlBox& box, const std::string& html) { box.setHtml(html); }

__attribute__((noinline)) void benchSmall(GuiHtmlBox& box, const std::string& html, SDL_Renderer* renderer) {
    box.mWidth = 300;
    box.setHtml(html);
    box.render(renderer);
    box.mWidth = 120;
    box.render(renderer);
    AfterPresentDestroyOld(renderer);
}

__attribute__((noinline)) void benchSmallFresh(GuiHtmlBox& box, const std::string& html, SDL_Renderer* r) {
    benchSmall(box, html, r);
}
__attribute__((noinline)) void benchSmallKept(GuiHtmlBox& box, const std::string& html, SDL_Renderer* r) {
    benchSmall(box, html, r);
}

const char* const kSmallHtml = "<p>Hallo <b>Welt</b> und <a href=\"x\">ein Verweis</a>.</p><ul><li>eins</li></ul>";

__attribute__((noinline)) void benchNotch(GuiHtmlBox& box, SDL_Renderer* renderer) {
    wheelNotch(box);
    box.render(renderer);
}

}  // namespace

// ---------------------------------------------------------------- main

int main(int argc, char** argv) {
    int notches = 40, onlyKb = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--notches") == 0) notches = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--kb") == 0) onlyKb = std::max(1, std::atoi(argv[++i]));
    }
    std::vector<size_t> sizes = {size_t(10) * 1024, size_t(1024) * 1024};
    if (onlyKb) sizes = {size_t(onlyKb) * 1024};
    SDL_Init(0);
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    loadFont();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 700, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "corvane_bench_html: no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    Cost counter;
    std::printf("%-8s %14s %16s %18s\n", "size", "layout/KB", "notch (avg)", "notch (max)");
    for (size_t size : sizes) {
        const std::string html = mixedHtml(size);
        GuiHtmlBox box(nullptr, -1, 0, 0, 640, 259, SDL_Color{255, 255, 255, 255}, renderer);
        box.setHtml(html.substr(0, 64));       // fonts opened outside the measurement
        counter.start();
        benchLayout(box, html);
        const double layout = counter.stop();
        box.render(renderer);
        // Scroll from the middle, where a 10 KB document has as much left as a 1 MB one.
        const int start = std::max(0, box.getContentHeight() / 2 - notches * GuiHtmlBox::kWheelStep / 2);
        for (int y = 0; y < start; y += GuiHtmlBox::kWheelStep) wheelNotch(box);
        box.render(renderer);
        double total = 0, worst = 0;
        for (int i = 0; i < notches; ++i) {
            counter.start();
            benchNotch(box, renderer);
            const double v = counter.stop();
            total += v;
            worst = std::max(worst, v);
            AfterPresentDestroyOld(renderer);
        }
        std::printf("%-8s %14.0f %16.0f %18.0f   %s (%zu bytes, content %d px)\n", (std::to_string(size / 1024) + " KB").c_str(),
                    layout / (double(html.size()) / 1024.0), total / notches, worst, counter.unit(),
                    html.size(), box.getContentHeight());
        AfterPresentDestroyOld(renderer);
        AfterPresentDestroyOld(renderer);
    }
    {
        const int rounds = 20;
        double fresh = 0, kept = 0;
        GuiHtmlBox keptBox(nullptr, -1, 0, 0, 300, 200, SDL_Color{255, 255, 255, 255}, renderer);
        benchSmall(keptBox, kSmallHtml, renderer);   // fonts opened outside the measurement
        for (int i = 0; i < rounds; ++i) {
            GuiHtmlBox box(nullptr, -1, 0, 0, 300, 200, SDL_Color{255, 255, 255, 255}, renderer);
            counter.start();
            benchSmallFresh(box, kSmallHtml, renderer);
            fresh += counter.stop("small-fresh");
            counter.start();
            benchSmallKept(keptBox, kSmallHtml, renderer);
            kept += counter.stop("small-kept");
        }
        std::printf("small document (%zu bytes): fresh box %.0f, kept box %.0f %s\n", std::strlen(kSmallHtml),
                    fresh / rounds, kept / rounds, counter.unit());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
