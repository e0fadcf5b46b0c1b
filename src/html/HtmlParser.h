// Turns HTML-subset text into the document model in one forward scan. It never fails: what it
// does not understand it ignores or shows as text, and it stays linear on any input.
#pragma once

#include "HtmlDocument.h"

#include <SDL.h>

#include <map>
#include <string>

constexpr int GUI_HTML_MAX_STYLE_DEPTH = 4096;   // deeper inline nesting keeps its style, unframed
constexpr int GUI_HTML_MAX_TABLE_DEPTH = 64;     // deeper tables close the one they sit in
constexpr int GUI_HTML_MAX_BORDER = 100;
constexpr int GUI_HTML_MAX_CELLPADDING = 100;    // keeps a hostile padding from asking for huge surfaces

class HtmlParser {
public:
    static HtmlDocument parse(const std::string& html);

    // "#rrggbb", "rrggbb", "#rrggbbaa" or "rrggbbaa"; anything else leaves out unchanged.
    static bool parseHexColor(const std::string& text, SDL_Color& out);
    // Names lower-cased; a later duplicate wins; values are used as written.
    static void parseAttributes(const std::string& text, std::map<std::string, std::string>& out);
    static std::string decodeEntitiesAndCollapseWhitespace(const std::string& text);
    // Leading decimal digits, saturating instead of overflowing; 0 when there are none.
    static int parseLeadingInt(const std::string& text);
};
