/*
 * Turns a stream of seeded random numbers into screenplay commands that fit the window being
 * shown. Each call to next draws a button and a roll from 0 to 99, and the roll selects the kind
 * of action; helpers then draw the point, key, text or size. All draws come from one generator, so
 * the number and order of draws are part of what a seed means: adding a draw or reordering a table
 * changes every run after it. The only other state is whether the last resize shrank the window.
 */
#include "GuiMonkeyMoves.h"

#include <algorithm>

// splitmix64: small, fast, and the same numbers on every platform.
uint64_t GuiMonkeyRandom::next() {
    // Only this addition changes the state, wrapping modulo 2^64; the scrambling below works on
    // the copy, so even a seed of 0 gives varied numbers.
    uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int GuiMonkeyRandom::below(int n) {
    // Returns without drawing, so such a call does not advance the generator.
    if (n <= 0) return 0;
    return static_cast<int>(next() % static_cast<uint64_t>(n));
}

int GuiMonkeyRandom::between(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    // For -6..6 this is -6 + below(13), so both ends can occur.
    return lo + below(hi - lo + 1);
}

namespace {

const char* const KEYS[] = {
    "Left",   "Right",  "Up",     "Down",   "Home",   "End",    "PageUp", "PageDown", "Tab",    "shift+Tab",
    "Return", "Escape", "Delete", "Backspace", "F3",  "F4",     "F6",     "F7",       "F8",     "F9",
    "F11",    "alt+d",  "alt+b",  "alt+i",  "alt+h",  "ctrl+a", "ctrl+c", "ctrl+v",   "ctrl+x", "ctrl+z",
    "shift+Left", "shift+Right", "ctrl+Home", "ctrl+End", "Space",
};

// Pieces random text is made of: ASCII, letters of two and three bytes, a four-byte character,
// combining marks (alone they attach to whatever stands before them).
const char* const PIECES[] = {
    "a", "b", "Z", "7", " ", ".", "-", "\xC3\xA4", "\xC3\x9F", "\xC3\x89", "\xD0\x96", "\xE2\x82\xAC",
    "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xCC\x81", "\xCC\x88", "\xE2\x80\x8B",
};

// The repeats are weights: six of eight draws give left, one right and one middle.
const char* const BUTTONS[] = {"left", "left", "left", "left", "left", "left", "right", "middle"};

}  // namespace

std::string GuiMonkeyMoves::quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // A quote inside the text would end the token early, so a"b becomes "a\"b".
        if (c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string GuiMonkeyMoves::randomText(int maxBytes) {
    std::string s;
    const int pieces = mRandom.between(1, 8);
    for (int i = 0; i < pieces; ++i) {
        std::string piece;
        if (mRandom.chance(10)) {
            // A lone byte that UTF-8 does not allow there.
            piece.assign(1, static_cast<char>(mRandom.between(0x80, 0xFF)));
        } else {
            piece = PIECES[mRandom.below(int(sizeof PIECES / sizeof *PIECES))];
        }
        // Stops at the first piece that does not fit whole, so no character is cut in half. Eight
        // four-byte pieces make 32 bytes, so a limit of 31 drops the eighth, while 64 is never
        // reached.
        if (int(s.size() + piece.size()) > maxBytes) break;
        s += piece;
    }
    if (s.empty()) s = "x";
    return s;
}

std::string GuiMonkeyMoves::randomPoint(const GuiMonkeyView& view, int& x, int& y) {
    // The max keeps a draw happening for an empty window too, since below(0) would use up no
    // number; the result is then 0.
    x = mRandom.below(std::max(1, view.width));
    y = mRandom.below(std::max(1, view.height));
    return "move " + std::to_string(x) + " " + std::to_string(y) + " 0.05\n";
}

std::string GuiMonkeyMoves::aimAt(const GuiMonkeyView& view, int& x, int& y) {
    // One aim in four ignores the targets, which also reaches unnamed widgets and bare background.
    // With no targets the chance is not drawn at all.
    if (view.targets.empty() || mRandom.chance(25)) return randomPoint(view, x, y);
    const GuiMonkeyView::Target& t = view.targets[size_t(mRandom.below(int(view.targets.size())))];
    // Where the widget was seen, not its centre, which a popup or a neighbour may cover; the
    // comment names the widget for whoever reads the screenplay.
    x = t.at.x;
    y = t.at.y;
    return "# " + t.name + "\nmove " + std::to_string(x) + " " + std::to_string(y) + " 0.05\n";
}

std::string GuiMonkeyMoves::key() {
    if (mRandom.chance(30)) {
        const char letter = static_cast<char>('a' + mRandom.below(26));
        return std::string("key ") + letter + "\n";
    }
    return std::string("key ") + quote(KEYS[mRandom.below(int(sizeof KEYS / sizeof *KEYS))]) + "\n";
}

std::string GuiMonkeyMoves::resize(const GuiMonkeyView& view) {
    int w = view.startWidth, h = view.startHeight;
    // Resizes alternate: the first picks 1x1 or a random size up to the start size, the next goes
    // back. From 800x600 that could be 1 1 and then 800 600.
    if (!mShrunk) {
        const bool tiny = mRandom.chance(40);
        w = tiny ? 1 : mRandom.between(1, std::max(1, view.startWidth));
        h = tiny ? 1 : mRandom.between(1, std::max(1, view.startHeight));
    }
    mShrunk = !mShrunk;
    return "resize " + std::to_string(std::max(1, w)) + " " + std::to_string(std::max(1, h)) + "\n";
}

std::string GuiMonkeyMoves::next(const GuiMonkeyView& view) {
    int x = 0, y = 0;
    // Button and roll are drawn before any branch, so they use up two numbers even when the action
    // needs neither.
    const std::string button = BUTTONS[mRandom.below(int(sizeof BUTTONS / sizeof *BUTTONS))];
    const int roll = mRandom.below(100);
    // A tiny window comes back soon, so most actions have something to aim at.
    if (mShrunk && mRandom.chance(50)) return resize(view);
    // The bounds are cumulative percentages: 30 clicks, 6 double clicks, 6 drags, 8 wheel turns,
    // 22 keys, 12 typed texts, 2 pastes, 4 resizes, 6 window switches, and 4 plain moves.
    if (roll < 30) return aimAt(view, x, y) + (button == "left" ? "click\n" : "click " + button + "\n");
    if (roll < 36) return aimAt(view, x, y) + "double_click\n";
    if (roll < 42) {
        std::string s = aimAt(view, x, y) + "mouse_down\n";
        int tx = 0, ty = 0;
        s += randomPoint(view, tx, ty);
        return s + "mouse_up\n";
    }
    if (roll < 50) {
        int steps = mRandom.between(-6, 6);
        // A wheel of 0 would do nothing, so it becomes 1; three in a hundred turns are replaced by
        // a huge one in either direction.
        if (steps == 0) steps = 1;
        if (mRandom.chance(3)) steps = mRandom.chance(50) ? -60000000 : 60000000;
        return aimAt(view, x, y) + "wheel " + std::to_string(steps) + "\n";
    }
    if (roll < 72) return key();
    if (roll < 84) return "type " + quote(randomText(31)) + "\n";
    if (roll < 86) return "clipboard " + quote(randomText(64)) + "\nkey ctrl+v\n";
    if (roll < 90) return resize(view);
    // With a single window there is nothing to switch to, and these rolls fall through to a plain
    // move.
    if (roll < 96 && view.windows.size() > 1) {
        const std::string& title = view.windows[size_t(mRandom.below(int(view.windows.size())))];
        return "window " + quote(title) + "\n";
    }
    return randomPoint(view, x, y);
}
