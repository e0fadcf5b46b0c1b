/*
 * Builds the menu bars of the main window and the test dialog, and turns a chosen menu command
 * into a row of the event log. Both bars are children of their window but own their menus, which
 * are made without a parent and kept between openings. The main bar is also kept in menubar1,
 * which openFileMenu uses and the bar's destructor clears. A command travels back as an event
 * whose source is the menu; its entry is found by id, logged, and for two ids also applied to the
 * text field with the caret.
 */
#include "DemoMenus.h"

#include "Demo.h"
#include "DemoEventLog.h"
#include "DemoGallery.h"
#include "GuiEngine.h"
#include "GuiMenu.h"
#include "GuiMenuBar.h"
#include "GuiTextCtrl.h"
#include "GuiWindow.h"
#include "global.h"

#include <string>
#include <vector>

// Set at the end of buildMenuBar and set back to null when that bar is destroyed.
GuiMenuBar* menubar1 = nullptr;

namespace {

// A menu bar that owns the menus of its titles. The window detaches an open menu before it
// deletes its children, so each menu is deleted here, once; one still held by a window (a parent
// set) is that window's to delete.
class DemoMenuBar : public GuiMenuBar {
public:
    using GuiMenuBar::GuiMenuBar;
    ~DemoMenuBar() override {
        // The test dialog's bar is of this class too, so the pointer is cleared only by the bar it
        // names. Closing the dialog leaves the main bar reachable.
        if (menubar1 == this) menubar1 = nullptr;
        for (TopMenu& t : mItems) {
            if (t.menu && !t.menu->mParent) delete t.menu;
            // Cleared in both cases, so that the base class's destructor, which runs next, finds
            // no pointer to a deleted menu.
            t.menu = nullptr;
        }
    }
};

struct Entry {
    const char* label;
    int id;
    const char* name;
};

int cmd(Command c) { return int(c); }

// The menu gets no parent, which is what marks it as the bar's to delete.
GuiMenu* makeMenu(const char* label, int width, const char* name) {
    auto* m = new GuiMenu(nullptr, -1, 0, 0, width, 0, DEMO_LIGHT_GREY, label, GuiDefaultFont);
    m->setName(name);
    m->mPersistent = true;                   // kept for the next opening
    return m;
}

void addEntries(GuiMenu* m, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) m->mMenuItems.push_back((new GuiMenuItem(e.id, e.label))->setName(e.name));
}

// Rebuilt from empty on every opening, so it never shows its entries twice.
void buildRecent(GuiMenu& sub) {
    // The vector holds plain pointers, so clearing it alone would leak the old entries.
    for (GuiMenuItem* item : sub.mMenuItems) delete item;
    sub.mMenuItems.clear();
    addEntries(&sub, {{"Didel &1", 1100, "recent1"}, {"Didel &2", 1101, "recent2"}, {"Didel &3", 1102, "recent3"}});
}

// The submenu starts without entries; buildRecent is handed over as the function that fills it.
GuiMenuItem* recentEntry() {
    return (new GuiMenuItem(0, "Zu&letzt verwendet", true, buildRecent))->setName("file_recent");
}

// The prefix keeps entry names apart: "edit" gives edit_undo, edit_redo and edit_advanced, "help"
// gives help_undo and so on. The ids differ as well, so the entries under "&Hilfe" are logged but
// do not act on a text field.
GuiMenu* editMenu(const char* label, const char* name, int undo, int redo, const char* prefix) {
    GuiMenu* m = makeMenu(label, 220, name);
    const std::string p = prefix;
    const std::string undoName = p + "_undo", redoName = p + "_redo", advName = p + "_advanced";
    addEntries(m, {{"Rückgängig", undo, undoName.c_str()},
                   {"Wiederholen", redo, redoName.c_str()},
                   {"Erweitert", 0, advName.c_str()}});
    return m;
}

GuiMenuBar* newBar(GuiWindow* root) {
    auto* bar = new DemoMenuBar(root, -1, DEMO_LIGHT_GREY, "MenuBar", GuiDefaultFont);
    root->addChild(bar);
    return bar;
}

}  // namespace

void buildMenuBar(Demo*, GuiWindow* root) {
    if (!root) return;
    GuiMenuBar* bar = newBar(root);

    GuiMenu* file = makeMenu("Datei", 220, "file");
    addEntries(file, {{"&Neu", cmd(Command::FileNew), "file_new"}, {"Ö&ffnen...", cmd(Command::FileOpen), "file_open"}});
    // Added between two calls of addEntries because the order of adding is the order in the menu:
    // this entry stands third, after "Ö&ffnen...".
    file->mMenuItems.push_back(recentEntry());
    addEntries(file, {{"&Speichern...", cmd(Command::FileSave), "file_save"},
                      {"Beenden", cmd(Command::AppQuit), "file_quit"}});

    GuiMenu* dialogs = makeMenu("Dialoge", 300, "dialogs");
    addEntries(dialogs, {{"Datei öffnen... (F7)", MENU_DLG_OPEN, "dlg_open"},
                         {"Datei öffnen, nur .png...", MENU_DLG_OPEN_PNG, "dlg_open_png"},
                         {"Datei speichern... (F8)", MENU_DLG_SAVE, "dlg_save"},
                         {"Farbe wählen... (F9)", MENU_DLG_COLOR, "dlg_color"},
                         {"Testdialog... (F3)", MENU_DLG_TEST, "dlg_test"},
                         {"Meldung: Information, OK", MENU_DLG_MSG_OK, "dlg_msg_ok"},
                         {"Meldung: Warnung, Enter bricht ab", MENU_DLG_MSG_OK_CANCEL, "dlg_msg_ok_cancel"},
                         {"Meldung: Frage, Ja/Nein", MENU_DLG_MSG_YES_NO, "dlg_msg_yes_no"},
                         {"Meldung: Fehler, Ja/Nein/Abbrechen", MENU_DLG_MSG_YES_NO_CANCEL, "dlg_msg_yes_no_cancel"},
                         {"Meldung: im Vordergrund", MENU_DLG_MSG_ON_TOP, "dlg_msg_on_top"},
                         {"Eingabe...", MENU_DLG_INPUT, "dlg_input"},
                         {"Eingabe, mehrzeilig...", MENU_DLG_INPUT_MULTI, "dlg_input_multi"}});

    // openFileMenu looks this title up by its exact text, "&" included, so both places must change
    // together.
    bar->addTopMenu("&Datei", file);
    bar->addTopMenu("&Bearbeiten", editMenu("Bearbeiten", "edit", 2001, 2002, "edit"));
    bar->addTopMenu("D&ialoge", dialogs);
    bar->addTopMenu("&Hilfe", editMenu("Help", "help", 2003, 2004, "help"));
    menubar1 = bar;
}

// Leaves menubar1 alone, so openFileMenu keeps addressing the main window's bar while the dialog
// is open.
void buildTestDialogMenuBar(GuiWindow* root) {
    if (!root) return;
    GuiMenuBar* bar = newBar(root);
    GuiMenu* file = makeMenu("Datei", 220, "file");
    addEntries(file, {{"&New", cmd(Command::FileNew), "file_new"}, {"Ö&ffnen...", cmd(Command::FileOpen), "file_open"}});
    file->mMenuItems.push_back(recentEntry());
    bar->addTopMenu("&Datei", file);
    bar->addTopMenu("&Bearbeiten", editMenu("Bearbeiten", "edit", 2001, 2002, "edit"));
}

void openFileMenu() {
    if (menubar1) menubar1->openTopMenuLabel("&Datei");
}

bool logMenuCommand(const GuiEvent& ev) {
    auto* menu = dynamic_cast<GuiMenu*>(ev.cmd.source);
    if (!menu) return false;
    const GuiMenuItem* item = menu->findItem(ev.cmd.source_id);
    if (!item) return false;
    std::string label;
    // Dropping single bytes is harmless in UTF-8, where "&" does not occur inside a longer
    // character: "Ö&ffnen..." becomes "Öffnen...".
    for (char c : item->mLabel)
        if (c != '&') label += c;
    logEvent("Menü: " + label);
    // "Rückgängig" and "Wiederholen" of "Bearbeiten" act on the text field that has the caret.
    if (item->mId == 2001 || item->mId == 2002) {
        // A menu without an owner, or a caret that is not in a text field, leaves field null.
        // Nothing is undone then, but the row is already logged and the result is still true.
        GuiEngine* engine = menu->mOwner ? menu->mOwner->getEngine() : nullptr;
        auto* field = engine ? dynamic_cast<GuiTextCtrl*>(engine->getCaretManager().getOwner()) : nullptr;
        if (field && item->mId == 2001) field->undo();
        if (field && item->mId == 2002) field->redo();
    }
    return true;
}
