// The demo's standard dialogs and the event-log lines of their results.
#include "DemoDialogs.h"

#include "Demo.h"
#include "GuiMessageBoxDialog.h"
#include "tamsel.h"

namespace {

struct DemoMessageBox {
    int menuId;
    const char* text;
    const char* caption;
    long style;
};

const char* const QUESTION = "Soll die Demo wirklich weiterlaufen?";

const DemoMessageBox MESSAGE_BOXES[] = {
    {MENU_DLG_MSG_OK, "Eine Meldung mit nur einem Button.", "Meldung", GUI_MB_CENTER | GUI_MB_ICON_INFO},
    {MENU_DLG_MSG_OK_CANCEL, "Mit OK bestätigen oder abbrechen. Enter bricht hier ab.", "Bestätigung",
     GUI_MB_OK_CANCEL | GUI_MB_ICON_WARNING | GUI_MB_CENTER | GUI_MB_DEFAULT_BUTTON_2},
    {MENU_DLG_MSG_YES_NO, QUESTION, "Frage", GUI_MB_YES_NO | GUI_MB_ICON_QUESTION | GUI_MB_CENTER},
    {MENU_DLG_MSG_YES_NO_CANCEL, QUESTION, "Frage",
     GUI_MB_YES | GUI_MB_NO | GUI_MB_CANCEL | GUI_MB_ICON_ERROR | GUI_MB_CENTER | GUI_MB_DEFAULT_BUTTON_3},
    {MENU_DLG_MSG_ON_TOP, "Diese Meldung bleibt über allen Fenstern, wenn der Fenstermanager das unterstützt.",
     "Im Vordergrund", GUI_MB_ICON_INFO | GUI_MB_CENTER | GUI_MB_STAY_ON_TOP},
};

void openMessageBox(const char* text, const char* caption, long style, int x, int y) {
    if (!GuiMessageBox(text, caption, style, x, y))
        SDL_Log("Fenster \"%s\" kann nicht angelegt werden", caption);
}

}  // namespace

bool openDemoMessageBox(Demo*, AppWindow*, int menuId) {
    for (const DemoMessageBox& m : MESSAGE_BOXES)
        if (m.menuId == menuId) {
            openMessageBox(m.text, m.caption, m.style, -1, -1);
            return true;
        }
    return false;
}

void openF4MessageBox(Demo*, AppWindow*) {
    openMessageBox("Das ist nur eine simple MessageBox mit einem sehr langen Text um zu sehen ob die "
                   "Zeilentrennung gut funktioniert!\n\nHier geht es weiter!",
                   "Caption", GUI_MB_CENTER, 200, 800);
}

bool describeDialogResult(const GuiEvent&, std::string&) { return false; }

void Demo::openFileDialog(AppWindow*, const std::vector<std::string>&) {}
void Demo::openSaveDialog(AppWindow*) {}
void Demo::openColorDialog(AppWindow*) {}
