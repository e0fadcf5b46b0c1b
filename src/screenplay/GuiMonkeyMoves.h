// The monkey's choices: random but valid screenplay actions, drawn by a seeded generator from
// what a window shows at the moment. The same seed and the same views give the same lines.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// A generator whose numbers depend on the seed alone (the standard distributions may differ
// between libraries, and a seed must replay the same actions wherever it is built).
class GuiMonkeyRandom {
public:
    explicit GuiMonkeyRandom(uint64_t seed) : mState(seed) {}
    uint64_t next();
    int below(int n);                        // 0 .. n-1; 0 for n <= 0
    int between(int lo, int hi);             // lo .. hi inclusive
    bool chance(int percent) { return below(100) < percent; }

private:
    uint64_t mState;
};

// What the monkey can aim at in the window that takes its input.
struct GuiMonkeyView {
    struct Target {
        std::string name;
        SDL_Rect rect{0, 0, 0, 0};           // window coordinates, the visible part
        SDL_Point at{0, 0};                  // a point where the widget itself is hit
    };
    std::string windowTitle;
    int width = 0, height = 0;               // the window's size
    int startWidth = 0, startHeight = 0;     // the size resizes come back to
    std::vector<Target> targets;             // named, visible widgets
    std::vector<std::string> windows;        // titles of the open windows, creation order
};

class GuiMonkeyMoves {
public:
    explicit GuiMonkeyMoves(uint64_t seed) : mRandom(seed) {}

    // The screenplay lines of the next action, one command a line, each ending in a line feed.
    std::string next(const GuiMonkeyView& view);

    // A token the screenplay tokenizer reads back as exactly text (text holds no line breaks).
    static std::string quote(const std::string& text);
    // Random text of at most maxBytes bytes: ASCII, multi-byte letters, combining marks and,
    // now and then, bytes that are not UTF-8. Never a line break, a NUL or a double quote.
    std::string randomText(int maxBytes);

private:
    std::string aimAt(const GuiMonkeyView& view, int& x, int& y);
    std::string randomPoint(const GuiMonkeyView& view, int& x, int& y);
    std::string key();
    std::string resize(const GuiMonkeyView& view);

    GuiMonkeyRandom mRandom;
    bool mShrunk = false;                    // the last resize made the window tiny
};
