// Gallery sections built from text fields: the two text fields of column 3, the event log,
// the fields of the notebook's "Eingabe" page and the test dialog's field.
#pragma once

#include "DemoGallery.h"

#include <string>

class GuiObject;
class GuiWindow;
class GuiTextCtrl;

extern GuiTextCtrl* text1;                   // the single-line field `text`; null until built
extern GuiTextCtrl* text2;                   // the multi-line field `text_multiline`

// Column 3: "Textfelder (GuiTextCtrl)".
void buildTextSection(GuiWindow* root, DemoColumn& col);
// Column 3: "Ereignisse (GuiTextCtrl, schreibgeschützt)", attached to logEvent.
void buildEventLogSection(GuiWindow* root, DemoColumn& col);
// The notebook's "Eingabe" page: `password` and `text_wrap`. page may be null.
void buildInputPage(GuiWindow* root, GuiObject* page);
// The test dialog's single-line field `text`; returns it (or null) so that it can take the focus.
GuiObject* buildTestDialogText(GuiWindow* root);
// Start-up focus and caret: `text_multiline`.
void focusStartField(GuiWindow* root);
// The two debug lines of `text2` drawn by the Cairo panel; false while there is no text2. The
// strings are assigned only when a line changed: kept between calls, they allocate nothing.
bool textDebugLines(std::string& first, std::string& second);
