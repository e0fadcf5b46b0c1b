// The gallery's HTML view: the demo document and its link handler.
#pragma once

#include "DemoGallery.h"

class GuiWindow;

// Column 4: "HTML-Anzeige (GuiHtmlBox)", ending at the bottom of the content area.
void buildHtmlSection(GuiWindow* root, DemoColumn& col);
