// The demo's standard dialogs and the event-log lines of their results.
#include "DemoDialogs.h"

#include "Demo.h"
#include "GuiColorPickerDialog.h"
#include "GuiFileDialog.h"
#include "GuiInputDialog.h"
#include "GuiMessageBoxDialog.h"
#include "GuiOpenFileDialog.h"
#include "GuiSaveFileDialog.h"
#include "tamsel.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Opens dialogs by menu id and puts their results into words. Message and input boxes come from
// two constant tables that openDemoMessageBox searches, while the file and colour dialogs share
// the openDialog template, which creates the window and then makes it modal. The openers do not
// hand back the user's answer. It arrives later with the close command, and describeDialogResult
// reads it from the dialog that sent it, choosing by that dialog's class.
struct DemoMessageBox {
    int menuId;
    const char* text;
    const char* caption;
    long style;
};

const char* const QUESTION = "Soll die Demo wirklich weiterlaufen?";

// A menuId may appear just once across both tables, since the first match wins and this table is
// searched first. An id that openDemoDialog handles in its own switch never gets here.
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

struct DemoInputBox {
    int menuId;
    const char* prompt;
    const char* caption;
    const char* value;
    long style;
};

const DemoInputBox INPUT_BOXES[] = {
    {MENU_DLG_INPUT, "Neuer Name:", "Eingabe", "Rechteck", GUI_INPUT_NONE},
    {MENU_DLG_INPUT_MULTI, "Beschriftung (Enter beginnt eine neue Zeile):", "Eingabe, mehrzeilig", "Erste Zeile",
     GUI_INPUT_MULTILINE},
};

void cannotOpen(const char* title) { SDL_Log("Fenster \"%s\" kann nicht angelegt werden", title); }

void openMessageBox(const char* text, const char* caption, long style, int x, int y) {
    if (!GuiMessageBox(text, caption, style, x, y)) cannotOpen(caption);
}

// The file dialogs start in the user's home folder.
std::string initialFolder() {
    // getenv gives null when HOME is not set, and a std::string must not be built from null.
    const char* home = std::getenv("HOME");
    return home ? home : "/";
}

// Creates a dialog window of class D centred over the main window and opens it modally; a
// window that cannot be made is logged and the demo carries on.
template <class D, class... Args>
D* openDialog(Demo* demo, const char* title, int w, int h, Args&&... args) {
    if (demo->hasModal()) return nullptr;    // stacking would lose the open dialog's state
    AppWindow* aw = nullptr;
    try {
        aw = demo->createAppDialogAs<D>(demo, title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        SDL_Log("Fenster \"%s\" kann nicht angelegt werden: %s", title, e.what());
        return nullptr;
    }
    // A null window and a main window of another class both end in the same log line.
    D* dlg = aw ? dynamic_cast<D*>(aw->main_window) : nullptr;
    if (!dlg) {
        cannotOpen(title);
        return nullptr;
    }
    // Comes last, so a dialog that could not be made does not leave the demo blocked by a modal
    // state.
    demo->openModal(dlg);
    return dlg;
}

}  // namespace

bool openDemoMessageBox(Demo*, AppWindow*, int menuId) {
    for (const DemoMessageBox& m : MESSAGE_BOXES)
        if (m.menuId == menuId) {
            openMessageBox(m.text, m.caption, m.style, -1, -1);
            // True says that the id is known, not that the box opened; a failure has been logged
            // by then, and the caller need not look further.
            return true;
        }
    for (const DemoInputBox& b : INPUT_BOXES)
        if (b.menuId == menuId) {
            if (!GuiInputBox(b.prompt, b.caption, b.value, b.style)) cannotOpen(b.caption);
            return true;
        }
    return false;
}

void openF4MessageBox(Demo*, AppWindow*) {
    openMessageBox("Das ist nur eine simple MessageBox mit einem sehr langen Text um zu sehen ob die "
                   "Zeilentrennung gut funktioniert!\n\nHier geht es weiter!",
                   "Caption", GUI_MB_CENTER, 200, 800);
}

bool describeDialogResult(const GuiEvent& ev, std::string& line) {
    GuiObject* src = ev.cmd.source;
    // Ok alone is not enough: the dialog must also report wasAccepted, otherwise the line says
    // "abgebrochen" and the value is dropped.
    const bool ok = ModalResult(ev.cmd.source_id) == ModalResult::Ok;
    std::string value;
    bool accepted = false;
    if (auto* f = dynamic_cast<GuiFileDialog*>(src)) {
        accepted = ok && f->wasAccepted();
        value = f->getSelectedPath();
    } else if (auto* c = dynamic_cast<GuiColorPickerDialog*>(src)) {
        accepted = ok && c->wasAccepted();
        const SDL_Color col = c->getSelectedColor();
        // Needs 10 bytes: "#", eight hex digits and the final zero. The colour 40, 90, 220, 255
        // becomes "#285ADCFF".
        char hex[16];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", col.r, col.g, col.b, col.a);
        value = hex;
    } else if (auto* in = dynamic_cast<GuiInputDialog*>(src)) {
        accepted = ok && in->wasAccepted();
        value = in->getValue();
        // Keeps a multi-line input on one log line: "Erste Zeile" and "Ende" on two lines become
        // "Erste Zeile|Ende".
        for (char& ch : value)
            if (ch == '\n') ch = '|';
        line = std::string(in->className()) + ": " + (accepted ? value : "abgebrochen");
        return true;
    } else {
        // Also reached for a null source, as the casts then give null; line stays untouched and
        // the caller words the result itself.
        return false;
    }
    if (accepted)
        tmInfoIn("onEvent", "%s: %s", src->className(), value.c_str());
    else
        tmInfoIn("onEvent", "%s: abgebrochen", src->className());
    line = std::string(src->className()) + ": " + (accepted ? value : "abgebrochen");
    return true;
}

void Demo::openFileDialog(AppWindow*, const std::vector<std::string>& extensions) {
    openDialog<GuiOpenFileDialog>(this, "Datei öffnen", 480, 420, initialFolder(), extensions);
}

void Demo::openSaveDialog(AppWindow*) {
    // The empty list is written with its type because a bare {} cannot be deduced by the
    // forwarding template.
    openDialog<GuiSaveFileDialog>(this, "Datei speichern", 480, 420, initialFolder(), std::vector<std::string>(),
                                  std::string("unbenannt.txt"));
}

void Demo::openColorDialog(AppWindow*) {
    // The returned pointer is not kept, because onModalClosed has the window destroyed after
    // logging the colour.
    openDialog<GuiColorPickerDialog>(this, "Farbe wählen", 320, 310, SDL_Color{40, 90, 220, 255});
}
