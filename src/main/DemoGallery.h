// The demo's main window and the widget gallery inside it.
#pragma once

struct AppWindow;
class Demo;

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
