// The cut-off text check: with CORVANE_CHECK_TEXT_FIT=1 every widget that draws a text wider
// than the room it draws it in reports it once, with its name and both widths. Texts that a
// widget means to cut (a label's start truncation, a property grid's "…") are reported as
// intended and do not count.
#pragma once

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
// The reports that are not intended, one line each ("" when there are none).
std::string GuiTextFitSummary();
