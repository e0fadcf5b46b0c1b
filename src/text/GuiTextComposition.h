// What an input method is composing in a text control: the text it shows at the caret before
// it commits it (SDL_TEXTEDITING), with a cursor of its own. None of it is part of the value.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

class GuiGlyphCache;

class GuiTextComposition {
public:
    // Takes the event's composition; an empty text ends it. start is the cursor in code points.
    void set(const char* text, size_t maxBytes, int start);
    void clear();
    bool active() const { return !mText.empty(); }
    const std::string& text() const { return mText; }
    int cursor() const { return mCursor; }   // in code points, 0 .. length

    // Pen offsets of each code point's start, and of the end, from where the text starts.
    std::vector<int> offsets(GuiGlyphCache* glyphs) const;

    // Draws it with its left edge at x on the line box from top of height lineH: white under
    // it, black glyphs on the baseline, a 1 px underline below them and a 1 px cursor.
    void draw(SDL_Renderer* r, GuiGlyphCache* glyphs, int x, int baseline, int top, int lineH) const;

private:
    std::string mText;
    int mCursor = 0;
};
