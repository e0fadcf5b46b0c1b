// Gallery sections built from containers and panels: the panel with its sizer, the image
// panel, the scrolled panel, the notebook, the splitter and the Cairo panel, and their animation.
#pragma once

#include "DemoGallery.h"

class GuiObject;
class GuiWindow;
class GuiCairoPanel;
class GuiImagePanel;
struct SDL_Renderer;
typedef struct _cairo cairo_t;

extern GuiCairoPanel* cairo_panel;           // `cairo`; null until built (null also stops its drawing)
extern GuiImagePanel* image_panel;           // `image`; null until built (null also stops its swing)
extern int image_center_x;                   // the image panel swings around this x ...
extern int image_swing;                      // ... by this many pixels to each side

// Column 1: "Panel & Sizer" (the panel carries its own frame title).
void buildPanelSection(GuiWindow* root, DemoColumn& col);
// Column 2: "Bildanzeige (GuiImagePanel)".
void buildImageSection(GuiWindow* root, SDL_Renderer* renderer, DemoColumn& col);
// Column 2: "Scrollbares Panel (GuiScrolledPanel)".
void buildScrolledSection(GuiWindow* root, DemoColumn& col);
// Column 3: "Notizbuch (GuiNotebook)" with its six pages; returns the "Eingabe" page (or null),
// into which the text fields are placed.
GuiObject* buildNotebookSection(GuiWindow* root, DemoColumn& col);
// Column 3: "Geteiltes Fenster (GuiSplitterWindow)".
void buildSplitterSection(GuiWindow* root, DemoColumn& col);
// Column 3: "GuiCairoPanel (Custom Drawing)", ending at the bottom of the content area.
void buildCairoSection(GuiWindow* root, DemoColumn& col);
// Per frame: the image panel's swing and the Cairo drawing at time t (seconds since start / 0.3).
// Not moving, both hold their pictures of t = 0 and ask for no frames.
void animateGallery(double t, bool moving = true);
// The image panel's x at time t.
int imageSwingX(double t);
// Draws the Cairo panel's picture at time t into cr (the panel is width x height).
void drawCairoScene(cairo_t* cr, double t);

// Looks up the Cairo scene's font on a thread of its own while the program starts. The first
// lookup reads the whole font configuration (about 25 M instructions), which the first frame
// would otherwise wait for; the scene waits only for what is left of it. One at a time.
class DemoCairoFontWarmup {
public:
    DemoCairoFontWarmup();
    ~DemoCairoFontWarmup();                  // waits for the thread
    DemoCairoFontWarmup(const DemoCairoFontWarmup&) = delete;
    DemoCairoFontWarmup& operator=(const DemoCairoFontWarmup&) = delete;
};
// Waits for a running warm-up; returns at once when none runs.
void demoAwaitCairoFont();
