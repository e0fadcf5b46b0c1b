#include "DemoDialogs.h"
#include "Demo.h"

// Placeholder until the section is built.

bool openDemoMessageBox(Demo*, AppWindow*, int) { return false; }
void openF4MessageBox(Demo*, AppWindow*) {}
bool describeDialogResult(const GuiEvent&, std::string&) { return false; }

void Demo::openFileDialog(AppWindow*, const std::vector<std::string>&) {}
void Demo::openSaveDialog(AppWindow*) {}
void Demo::openColorDialog(AppWindow*) {}
