// The main window's menu bar, the test dialog's menu bar and the menu rows of the event log.
#pragma once

struct GuiEvent;
class GuiWindow;
class GuiMenuBar;
class Demo;

extern GuiMenuBar* menubar1;                 // the main window's menu bar; null until built

// The main window's menu bar with its four persistent menus; the root's first child.
void buildMenuBar(Demo* demo, GuiWindow* root);
// The test dialog's own menu bar ("&Datei", "&Bearbeiten").
void buildTestDialogMenuBar(GuiWindow* root);
// Alt+D: opens the main menu bar's "&Datei" menu.
void openFileMenu();
// The event-log row of a menu command ("Menü: " + label without "&"); false when it is none.
bool logMenuCommand(const GuiEvent& ev);
