/*
 * Records texts that are drawn wider than the room they get. A text drawer calls
 * GuiCheckDrawnText, which cuts the painting widget's rectangle down to the clip in effect and
 * passes the visible width to GuiCheckTextFit; that drops what fits or was already seen and
 * appends a report. The painting widget must be set before drawing starts, or the drawn text goes
 * unchecked. Reports, check state and the texture-to-text map are statics without a lock.
 */
#include "GuiTextFit.h"

#include "GuiObject.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <unordered_map>
#include <utility>

namespace {

int& checkState() {
    static int state = -1;                   // -1: not read yet
    return state;
}

std::vector<GuiTextFitReport>& reports() {
    static std::vector<GuiTextFitReport> all;
    return all;
}

// The key is the widget's address with the text, so a widget reports again when its text changes.
std::set<std::pair<const GuiObject*, std::string>>& seen() {
    static std::set<std::pair<const GuiObject*, std::string>> s;
    return s;
}

}  // namespace

bool GuiTextFitCheckOn() {
    int& s = checkState();
    if (s < 0) {
        const char* v = std::getenv("CORVANE_CHECK_TEXT_FIT");
        // Unset, empty and "0" mean off; another value, such as "1", means on. The result is kept,
        // so a later change of the variable has no effect.
        s = v && std::strcmp(v, "0") != 0 && *v ? 1 : 0;
    }
    return s == 1;
}

void GuiSetTextFitCheck(bool on) { checkState() = on ? 1 : 0; }

void GuiCheckTextFit(const GuiObject* widget, const std::string& text, int textWidth, int room, bool intended) {
    if (!GuiTextFitCheckOn() || textWidth <= room || text.empty()) return;
    // A widget drawn every frame reports a text once, not once a frame.
    if (!seen().insert({widget, text}).second) return;
    GuiTextFitReport r;
    r.widget = widget ? widget->describe() : "?";
    r.text = text;
    r.textWidth = textWidth;
    r.room = room;
    r.intended = intended;
    if (!intended)
        SDL_Log("Text passt nicht: %s \"%s\": %d px in %d px", r.widget.c_str(), text.c_str(), textWidth, room);
    reports().push_back(std::move(r));
}

const std::vector<GuiTextFitReport>& GuiTextFitReports() { return reports(); }

void GuiClearTextFitReports() {
    reports().clear();
    seen().clear();
}

std::string GuiTextFitSummary(const std::function<bool(const GuiTextFitReport&)>& skip) {
    std::string s;
    for (const GuiTextFitReport& r : reports()) {
        if (r.intended || (skip && skip(r))) continue;
        s += r.widget + " \"" + r.text + "\": " + std::to_string(r.textWidth) + " px in " + std::to_string(r.room) +
             " px\n";
    }
    return s;
}

namespace {

const GuiObject*& painting() {
    static const GuiObject* w = nullptr;
    return w;
}

std::unordered_map<const SDL_Texture*, std::string>& textureTexts() {
    static std::unordered_map<const SDL_Texture*, std::string> m;
    return m;
}

}  // namespace

const GuiObject* GuiPaintingWidget() { return painting(); }

void GuiSetPaintingWidget(const GuiObject* widget) { painting() = widget; }

void GuiCheckDrawnText(SDL_Renderer* r, const std::string& text, int x, int w) {
    const GuiObject* widget = painting();
    if (!GuiTextFitCheckOn() || !widget || !r || w < 1) return;
    SDL_Rect room = widget->rect();
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(r, &clip);
        SDL_Rect both;
        if (!SDL_IntersectRect(&room, &clip, &both)) return;  // drawn nowhere: nothing is cut
        room = both;
    }
    // Cut on either side: what shows of the text's span is its room.
    if (x >= room.x && x + w <= room.x + room.w) return;
    // Text at x = 90 with w = 40 in a room from 0 to 100 shows min(130, 100) - max(90, 0) = 10
    // pixels. The outer max gives 0 for a text wholly beside the room.
    const int shown = std::max(0, std::min(x + w, room.x + room.w) - std::max(x, room.x));
    GuiCheckTextFit(widget, text, w, shown);
}

void GuiNoteTextOfTexture(const SDL_Texture* t, const std::string& text) {
    if (!t || !GuiTextFitCheckOn()) return;
    auto& m = textureTexts();
    if (m.size() > 100000) m.clear();        // pointers of retired textures come back
    m[t] = text;
}

// An unknown texture gives an empty text, which GuiCheckTextFit ignores.
std::string GuiTextOfTexture(const SDL_Texture* t) {
    auto& m = textureTexts();
    auto it = m.find(t);
    return it == m.end() ? std::string() : it->second;
}
