#include "GuiTextFit.h"

#include "GuiObject.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <set>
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

std::set<std::pair<const GuiObject*, std::string>>& seen() {
    static std::set<std::pair<const GuiObject*, std::string>> s;
    return s;
}

std::string describe(const GuiObject* w) {
    std::string s = w ? w->className() : "?";
    if (w && !w->mName.empty()) s += " \"" + w->mName + "\"";
    return s;
}

}  // namespace

bool GuiTextFitCheckOn() {
    int& s = checkState();
    if (s < 0) {
        const char* v = std::getenv("CORVANE_CHECK_TEXT_FIT");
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
    r.widget = describe(widget);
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

std::string GuiTextFitSummary() {
    std::string s;
    for (const GuiTextFitReport& r : reports()) {
        if (r.intended) continue;
        s += r.widget + " \"" + r.text + "\": " + std::to_string(r.textWidth) + " px in " + std::to_string(r.room) +
             " px\n";
    }
    return s;
}
