#include "DemoText.h"

// Placeholder until the section is built.

GuiTextCtrl* text1 = nullptr;
GuiTextCtrl* text2 = nullptr;

void buildTextSection(GuiWindow*, DemoColumn& col) { demoReserveSection(col, true, 22 + 4 + 100); }
void buildEventLogSection(GuiWindow*, DemoColumn& col) { demoReserveSection(col, true, 100); }
void buildInputPage(GuiWindow*, GuiObject*) {}
GuiObject* buildTestDialogText(GuiWindow*) { return nullptr; }
void focusStartField(GuiWindow*) {}
bool textDebugLines(std::string&, std::string&) { return false; }
