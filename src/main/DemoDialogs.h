// The demo's standard dialogs: message boxes, input boxes, file dialogs and the colour picker,
// and the event-log lines of their results.
#pragma once

#include <string>

struct AppWindow;
struct GuiEvent;
class Demo;

// The message and input boxes of the "Dialoge" menu (8197 ... 8203); false for any other id.
bool openDemoMessageBox(Demo* demo, AppWindow* aw, int menuId);
// F4: the long message box "Caption" at 200, 800.
void openF4MessageBox(Demo* demo, AppWindow* aw);
// The event-log line of a closed file, colour or input dialog (GUI_CMD_MODAL_CLOSED); false
// for any other source, whose line is "Dialog: " + the result word.
bool describeDialogResult(const GuiEvent& ev, std::string& line);
