// Shared by the HTML view's tests: one headless window, boxes placed on it, PNG pictures made on
// the fly and embedded as data URIs, and raw events delivered straight to a box.
#pragma once

#include "GuiEngine.h"
#include "GuiHtmlBox.h"
#include "TestEngine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::string base64Encode(const std::vector<unsigned char>& bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes make four characters of six bits each. A last group of one byte, 0x4D, gives v =
    // 0x4D0000 and the indices 19 and 16, so "TQ==". Empty input gives an empty string.
    for (size_t i = 0; i < bytes.size(); i += 3) {
        unsigned v = unsigned(bytes[i]) << 16;
        // Bytes beyond the end count as zero bits; the = signs below mark them as absent.
        if (i + 1 < bytes.size()) v |= unsigned(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

// A w x h RGB PNG of one colour.
inline std::vector<unsigned char> solidPng(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    std::vector<unsigned char> out;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return out;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    // SDL_RWFromMem cannot grow its memory, so the buffer must hold the whole file from the start.
    // Four bytes a pixel plus 4096 leaves room above the three bytes of raw RGB, even for tiny
    // pictures.
    std::vector<unsigned char> buf(size_t(w) * h * 4 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
    // The 0 leaves the stream open, because its position is needed afterwards: it is the number of
    // bytes written, and only those are copied. If any step fails the result stays empty.
    if (rw && IMG_SavePNG_RW(s, rw, 0) == 0) out.assign(buf.begin(), buf.begin() + SDL_RWtell(rw));
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

inline std::string dataUri(const std::vector<unsigned char>& png) {
    return "data:image/png;base64," + base64Encode(png);
}

class HtmlBoxTest : public ::testing::Test {
protected:
    static constexpr int kWinW = 700, kWinH = 500;
    // The engine and its window are made once per suite and shared by its tests, so anything a
    // test changes on the window has to be undone in TearDown.
    static void SetUpTestSuite() {
        engine = new TestEngine();
        engine->openWindow(kWinW, kWinH);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    void TearDown() override {
        // Focus and the window's pointers to objects are cleared before the children are deleted,
        // since any of them may still refer to a box from the test.
        GuiWindow* w = root();
        w->setFocus(nullptr);
        w->mMouseCapture = w->mLastHover = w->mTooltipTarget = nullptr;
        for (GuiObject* c : w->mChildren) delete c;
        w->mChildren.clear();
    }
    static GuiWindow* root() { return engine->root(); }
    // Needs an open window: front() on an empty list is undefined.
    static AppWindow* window() { return GuiGlobalWindowList.front(); }

    static GuiHtmlBox* box(const std::string& html, int w = 400, int h = 300, int x = 10, int y = 10) {
        // The box becomes a child of the root and is deleted in TearDown, so a test must not
        // delete it itself.
        auto* b = root()->addChild(new GuiHtmlBox(root(), -1, x, y, w, h, SDL_Color{255, 255, 255, 255},
                                                  window()->renderer));
        b->setHtml(html);
        return b;
    }
    static std::vector<Uint32> draw(GuiHtmlBox* b) { return TestEngine::drawAlone(window(), b, 0x102030); }
    static Uint32 px(const std::vector<Uint32>& p, int x, int y) { return TestEngine::pixel(p, kWinW, x, y); }
    // How many pixels of the window rectangle have exactly this colour.
    static int count(const std::vector<Uint32>& p, SDL_Rect r, Uint32 rgb) {
        // The rectangle is cut to the window, so parts outside count as nothing instead of reading
        // beyond the pixels.
        int n = 0;
        for (int y = std::max(0, r.y); y < std::min(kWinH, r.y + r.h); ++y)
            for (int x = std::max(0, r.x); x < std::min(kWinW, r.x + r.w); ++x)
                if (px(p, x, y) == rgb) ++n;
        return n;
    }

    // Body text metrics as the box measures them.
    static int bodyHeight() {
        // Opens a font of its own and closes it again. The result is 0 if the font cannot be
        // opened.
        TTF_Font* f = GuiOpenFontAtSize(GuiHtmlBox::kFontSizes[GuiHtmlBox::FontBody]);
        int h = f ? TTF_FontHeight(f) : 0;
        if (f) TTF_CloseFont(f);
        return h;
    }

    // A raw event handed straight to the box, without the router.
    static void deliver(GuiObject* w, Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that belongs to the
        // type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        GuiEvent ev;
        // The raw event lives on this stack frame, so the pointer is good only during handleEvent.
        // It keeps window coordinates, while x and y below are relative to the object.
        ev.raw = &e;
        ev.x = x - w->mX;
        ev.y = y - w->mY;
        w->handleEvent(ev);
    }
    static void drag(GuiObject* w, int x0, int y0, int x1, int y1, Uint8 button = SDL_BUTTON_LEFT) {
        // A single move jumps straight to the end point, with no positions in between.
        deliver(w, SDL_MOUSEBUTTONDOWN, x0, y0, button);
        deliver(w, SDL_MOUSEMOTION, x1, y1, button);
        deliver(w, SDL_MOUSEBUTTONUP, x1, y1, button);
    }
    static void key(GuiObject* w, SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        GuiEvent ev;
        ev.raw = &e;
        w->handleEvent(ev);
    }
    static void wheel(GuiObject* w, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = dy;
        GuiEvent ev;
        ev.raw = &e;
        w->handleEvent(ev);
    }
    // Window point inside the word i at code-point boundary k (the middle of the line).
    static SDL_Point at(GuiHtmlBox* b, int i, int k) {
        const PositionedRun& pr = b->layoutRuns().at(size_t(i));
        // Runs are placed in the unscrolled content, so the scroll offset is taken off y only.
        // With mY 10, rect.y 100, scroll 60 and height 16 the point is at y = 58. A wrong i or k
        // makes at() throw.
        return SDL_Point{b->mX + pr.rect.x + pr.charX.at(size_t(k)), b->mY + pr.rect.y - b->getScrollY() + pr.rect.h / 2};
    }
    static int runIndexOf(GuiHtmlBox* b, const std::string& word) {
        // Returns the first run with exactly this text. The -1 for no match makes at() above
        // throw, as it turns into a huge index.
        for (int i = 0; i < b->getLayoutRunCount(); ++i)
            if (b->getLayoutRunText(i) == word) return i;
        return -1;
    }

    static TestEngine* engine;
};
// Being inline, the definition can stand in a header that several test files include.
inline TestEngine* HtmlBoxTest::engine = nullptr;
