// The cut-off text check: with CORVANE_CHECK_TEXT_FIT=1 every widget that draws a text wider
// than the room it draws it in reports it once, with its name and both widths. Texts that a
// widget means to cut (a label's start truncation, a property grid's "…") are reported as
// intended and do not count.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

class GuiObject;

struct GuiTextFitReport {
    std::string widget;                      // class and name
    std::string text;
    int textWidth = 0;
    int room = 0;
    bool intended = false;
};

bool GuiTextFitCheckOn();
void GuiSetTextFitCheck(bool on);            // for tests; otherwise the variable decides

// Called where a widget draws text into a room of room pixels; cheap when the check is off.
void GuiCheckTextFit(const GuiObject* widget, const std::string& text, int textWidth, int room,
                     bool intended = false);

// What was reported since the last clear, in order (each widget and text once).
const std::vector<GuiTextFitReport>& GuiTextFitReports();
void GuiClearTextFitReports();
// The reports that are not intended, one line each ("" when there are none); skip, when given,
// leaves out more of them.
std::string GuiTextFitSummary(const std::function<bool(const GuiTextFitReport&)>& skip = nullptr);

// The widget whose own picture is being painted (GuiObject::paintPicture keeps it), or null.
const GuiObject* GuiPaintingWidget();
void GuiSetPaintingWidget(const GuiObject* widget);

// Where a text texture is drawn: w pixels of text at x, against the room the painting widget
// gives it (its rectangle within the clip in effect); a report's room is what shows of the text.
// The text drawers call it for every text.
void GuiCheckDrawnText(SDL_Renderer* r, const std::string& text, int x, int w);
// The text a texture of GuiCreateTextTexture shows, kept while the check is on (for its reports).
void GuiNoteTextOfTexture(const SDL_Texture* t, const std::string& text);
std::string GuiTextOfTexture(const SDL_Texture* t);
