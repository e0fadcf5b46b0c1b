// The demo's main window and the widget gallery inside it.
#pragma once

#include <SDL.h>

struct AppWindow;
class Demo;
class GuiWindow;

constexpr int DEMO_MAIN_W = 1900;
constexpr int DEMO_MAIN_H = 960;
constexpr int DEMO_STATUSBAR_H = 22;
constexpr int DEMO_CONTENT_TOP = 35;         // below the menu bar
constexpr int DEMO_CONTENT_BOTTOM = 928;     // above the status bar, with a gap of 10

// Creates the main window "GuiEngine", stores it in MainAppWindow and builds its content.
// Throws std::runtime_error with SDL's error text, or returns null, when the window cannot be made.
AppWindow* openMainWindow(Demo* demo);

// Fills the main window's root: menu bar, the four gallery columns, status bar, initial focus.
void buildGallery(Demo* demo, AppWindow* aw);

// ---------------------------------------------------------------- building blocks of the sections

constexpr int DEMO_SECTION_LABEL_H = 18;
constexpr int DEMO_SECTION_GAP = 10;         // between the last widget of a section and the next

extern const SDL_Color DEMO_LIGHT_GREY;      // buttons and the menu bar
extern const SDL_Color DEMO_PALE_GREY;       // lists, combo box, search field, tree, status bar
extern const SDL_Color DEMO_PANEL_GREY;
extern const SDL_Color DEMO_WHITE;
extern const SDL_Color DEMO_BLACK;

// A gallery column: sections are stacked downwards from the top of the content area.
struct DemoColumn {
    int x;
    int width;
    int y = DEMO_CONTENT_TOP;                // where the next section starts
};

// The section title spans the column; the section's widgets start below it.
void demoSectionLabel(GuiWindow* root, DemoColumn& col, const char* title);
// The next section starts a gap below bottom.
void demoEndSection(DemoColumn& col, int bottom);
// A section that is not built keeps its room, so that the sections below stay in place.
void demoReserveSection(DemoColumn& col, bool labelled, int contentHeight);

// Names a widget, gives it its tooltip and adds it to parent (a root window or a container).
template <class P, class T>
T* demoPlace(P* parent, T* w, const char* name, const char* tooltip) {
    if (name) w->setName(name);
    if (tooltip) w->setTooltip(tooltip);
    parent->addChild(w);
    return w;
}
