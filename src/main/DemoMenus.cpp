#include "DemoMenus.h"

// Placeholder until the section is built.

GuiMenuBar* menubar1 = nullptr;

void buildMenuBar(Demo*, GuiWindow*) {}
void buildTestDialogMenuBar(GuiWindow*) {}
void openFileMenu() {}
bool logMenuCommand(const GuiEvent&) { return false; }
