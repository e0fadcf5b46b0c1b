// The demo's menus: every title and entry of the main menu bar, the rebuilt "Zuletzt verwendet"
// submenu, Alt+D, the event-log rows, the entry names the screenplay runner sees, "Beenden", and
// the test dialog's own menu bar, also when its window or the program goes away with a menu open.
#include "DemoFixture.h"
#include "DemoMenus.h"
#include "GuiDemoRunner.h"
#include "GuiMenu.h"
#include "GuiMenuBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One expected row of a menu. The label is compared with the stored text, so its "&" marker
// counts, and an id of 0 does not by itself mean a submenu: "Erweitert" has 0 too.
struct ExpectedEntry {
    const char* label;
    int id;
    const char* name;
};
// One menu of a bar and its rows. The title is the bar's text with the "&" marker, the label is
// the menu's own text, and the two are checked separately because they can differ: "&Hilfe" stands
// over a menu labelled "Help".
struct ExpectedMenu {
    const char* title;
    const char* label;
    int width;
    const char* name;
    std::vector<ExpectedEntry> entries;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The ids are plain numbers, so renumbering a command in the demo fails the
// comparison here.
const std::vector<ExpectedMenu>& mainMenus() {
    static const std::vector<ExpectedMenu> menus = {
        {"&Datei", "Datei", 220, "file",
         {{"&Neu", 257, "file_new"},
          {"Ö&ffnen...", 258, "file_open"},
          {"Zu&letzt verwendet", 0, "file_recent"},
          {"&Speichern...", 259, "file_save"},
          {"Beenden", 65534, "file_quit"}}},
        {"&Bearbeiten", "Bearbeiten", 220, "edit",
         {{"Rückgängig", 2001, "edit_undo"}, {"Wiederholen", 2002, "edit_redo"}, {"Erweitert", 0, "edit_advanced"}}},
        {"D&ialoge", "Dialoge", 300, "dialogs",
         {{"Datei öffnen... (F7)", 8192, "dlg_open"},
          {"Datei öffnen, nur .png...", 8193, "dlg_open_png"},
          {"Datei speichern... (F8)", 8194, "dlg_save"},
          {"Farbe wählen... (F9)", 8195, "dlg_color"},
          {"Testdialog... (F3)", 8196, "dlg_test"},
          {"Meldung: Information, OK", 8197, "dlg_msg_ok"},
          {"Meldung: Warnung, Enter bricht ab", 8198, "dlg_msg_ok_cancel"},
          {"Meldung: Frage, Ja/Nein", 8199, "dlg_msg_yes_no"},
          {"Meldung: Fehler, Ja/Nein/Abbrechen", 8200, "dlg_msg_yes_no_cancel"},
          {"Meldung: im Vordergrund", 8201, "dlg_msg_on_top"},
          {"Eingabe...", 8202, "dlg_input"},
          {"Eingabe, mehrzeilig...", 8203, "dlg_input_multi"}}},
        {"&Hilfe", "Help", 220, "help",
         {{"Rückgängig", 2003, "help_undo"}, {"Wiederholen", 2004, "help_redo"}, {"Erweitert", 0, "help_advanced"}}},
    };
    return menus;
}

// Compares a whole bar with a table, in order. An ASSERT leaves only this helper, not the calling
// test, which carries on after the call with the failure recorded.
void expectMenus(GuiMenuBar* bar, const std::vector<ExpectedMenu>& expected) {
    ASSERT_NE(bar, nullptr);
    // The loop runs over the expected menus and indexes the bar with the same i, so unequal sizes
    // must stop here before an access goes past the end. The row loop below relies on its own size
    // check in the same way.
    ASSERT_EQ(bar->mItems.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const ExpectedMenu& s = expected[i];
        SCOPED_TRACE(s.title);
        EXPECT_EQ(bar->mItems[i].label, s.title);
        GuiMenu* m = bar->mItems[i].menu;
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->mLabel, s.label);
        EXPECT_EQ(m->mWidth, s.width);
        EXPECT_EQ(m->getName(), s.name);
        EXPECT_TRUE(m->isPersistent());
        ASSERT_EQ(m->mMenuItems.size(), s.entries.size());
        for (size_t j = 0; j < s.entries.size(); ++j) {
            const GuiMenuItem* item = m->mMenuItems[j];
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->mLabel, s.entries[j].label);
            EXPECT_EQ(item->mId, s.entries[j].id);
            EXPECT_EQ(item->mName, s.entries[j].name);
            // Exactly the row named "file_recent" must carry a submenu; a flag on any other row
            // fails just as a missing one does.
            EXPECT_EQ(item->mHasSubmenu, item->mName == "file_recent") << item->mName;
        }
    }
}

// Helpers for driving the menus by keyboard, on the software renderer. Those taking a window fall
// back to the main window when given null.
class DemoMenus : public DemoFixture {
protected:
    DemoMenus() : DemoFixture(true) {}

    // Sends the press and the release with the same modifier. Passing another modifier lets a test
    // check that D alone, or with Ctrl or Shift, opens nothing.
    void altD(AppWindow* aw = nullptr, Uint16 mod = KMOD_LALT) {
        const Uint32 id = (aw ? aw : main)->id;
        send(makeKeyEvent(id, true, SDLK_d, mod));
        send(makeKeyEvent(id, false, SDLK_d, mod));
    }
    // A submenu is recognised by having a parent menu, which a menu opened from the bar lacks. The
    // result is null when only top-level menus, or none, are open in that window.
    GuiMenu* openSubmenu(AppWindow* aw = nullptr) const {
        for (GuiObject* p : root(aw)->mPopupStack)
            if (auto* m = dynamic_cast<GuiMenu*>(p); m && m->mParentMenu) return m;
        return nullptr;
    }
    // A null row becomes the text "<null>", so a comparison fails with a readable list instead of
    // crashing.
    static std::vector<std::string> labels(const GuiMenu* m) {
        std::vector<std::string> out;
        for (const GuiMenuItem* item : m->mMenuItems) out.push_back(item ? item->mLabel : "<null>");
        return out;
    }
    // Finds the dialog by its title, so the result is null if F3 opened nothing; callers assert on
    // it before use.
    AppWindow* openTestDialog() {
        key(main, SDLK_F3);
        return windowTitled("GuiEngine 2");
    }
};

TEST_F(DemoMenus, MainMenuBarHoldsEveryEntry) {
    ASSERT_EQ(menubar1, root()->mChildren.at(0));
    EXPECT_EQ(menubar1->mLabel, "MenuBar");
    EXPECT_EQ(menubar1->mBaseColor.r, 192);
    EXPECT_EQ(menubar1->mWidth, DEMO_MAIN_W);
    expectMenus(menubar1, mainMenus());
}

TEST_F(DemoMenus, AltDOpensTheFileMenu) {
    struct Case {
        Uint16 mod;
        bool opens;
    };
    for (const Case& c : {Case{KMOD_LALT, true}, Case{KMOD_RALT, true}, Case{KMOD_NONE, false},
                          Case{KMOD_LCTRL, false}, Case{KMOD_LSHIFT, false}}) {
        SCOPED_TRACE(c.mod);
        // Each case must start with nothing open. Otherwise the menu opened by the Right Alt case
        // would still be active when D without a modifier is expected to give -1.
        root()->closeAllPopups(true);
        altD(main, c.mod);
        EXPECT_EQ(menubar1->activeIndex(), c.opens ? 0 : -1);
        EXPECT_EQ(root()->mPopupStack.size(), c.opens ? 1u : 0u);
    }
    EXPECT_TRUE(log.lines.empty());          // the Alt+D press itself chose nothing
}

TEST_F(DemoMenus, AltWithAnUnderlinedLetterOpensEveryTitleOfTheMainBar) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        int opens;                           // -1: none
    };
    // The keys are the letters after "&" in the titles: b in "&Bearbeiten" is index 1, i in
    // "D&ialoge" 2 and h in "&Hilfe" 3. Alt together with Ctrl must not count as Alt.
    for (const Case& c : {Case{SDLK_b, KMOD_LALT, 1}, Case{SDLK_i, KMOD_RALT, 2}, Case{SDLK_h, KMOD_LALT, 3},
                          Case{SDLK_b, KMOD_NONE, -1}, Case{SDLK_h, KMOD_LALT | KMOD_LCTRL, -1}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        root()->closeAllPopups(true);
        send(makeKeyEvent(main->id, true, c.key, c.mod));
        send(makeKeyEvent(main->id, false, c.key, c.mod));
        EXPECT_EQ(menubar1->activeIndex(), c.opens);
        EXPECT_EQ(root()->mPopupStack.size(), c.opens >= 0 ? 1u : 0u);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(DemoMenus, RecentSubmenuShowsItsThreeEntriesOnceEveryTime) {
    altD();
    // The submenu is rebuilt at each opening, so rows that were appended without clearing the old
    // ones would show up as six labels in the second round.
    for (int opening = 0; opening < 3; ++opening) {
        key(SDLK_l);
        GuiMenu* sub = openSubmenu();
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(labels(sub), (std::vector<std::string>{"Didel &1", "Didel &2", "Didel &3"}));
        EXPECT_EQ(sub->mMenuItems[0]->mId, 1100);
        EXPECT_EQ(sub->mMenuItems[1]->mName, "recent2");
        EXPECT_EQ(sub->mMenuItems[2]->mId, 1102);
        // Left closes only the submenu. The file menu stays open, which is why the next round can
        // press L again without another Alt+D.
        key(SDLK_LEFT);
        ASSERT_EQ(openSubmenu(), nullptr);
    }
}

TEST_F(DemoMenus, ChoicesLogTheirLabelAndNameTheirEntry) {
    std::string seenName;
    altD();
    key(SDLK_l);
    GuiMenu* sub = openSubmenu();
    ASSERT_NE(sub, nullptr);
    auto* role = dynamic_cast<GuiCommandSourceRole*>(sub);
    ASSERT_NE(role, nullptr);
    // 1101 is the id of the second row, so the name comes back as "recent2"; 4711 belongs to no
    // row and must give false.
    EXPECT_TRUE(role->commandSourceName(1101, seenName));
    EXPECT_EQ(seenName, "recent2");
    EXPECT_FALSE(role->commandSourceName(4711, seenName));
    // The digit is the marked character of "Didel &2". Choosing it logs the label without the
    // marker and closes the submenu together with its parent menu.
    key(SDLK_2);
    EXPECT_TRUE(log.has("Menü: Didel 2"));
    EXPECT_TRUE(root()->mPopupStack.empty());
    EXPECT_EQ(menubar1->activeIndex(), -1);

    altD();
    key(SDLK_n);
    EXPECT_TRUE(log.has("Menü: Neu"));

    // The row is the label of the entry with the command's id, every "&" taken out.
    GuiMenu odd(nullptr, -1, 0, 0, 100, 0, DEMO_LIGHT_GREY, "odd", nullptr);
    // The null row must be stepped over, and of the two rows with id 7 the first one wins.
    // Removing each "&" from "A&&B & C&" leaves "AB", two spaces and "C".
    odd.mMenuItems = {nullptr, new GuiMenuItem(7, "A&&B & C&"), new GuiMenuItem(7, "second")};
    GuiEvent ev;
    ev.type = GE_Command;
    ev.cmd.cmd_id = GUI_CMD_MENU;
    ev.cmd.source = &odd;
    ev.cmd.source_id = 7;
    EXPECT_TRUE(logMenuCommand(ev));
    EXPECT_EQ(log.lines.back(), "Menü: AB  C");
    // No row has id 8, so nothing is logged and the result is false.
    ev.cmd.source_id = 8;
    EXPECT_FALSE(logMenuCommand(ev));
    ev.cmd.source = root();
    EXPECT_FALSE(logMenuCommand(ev));
    // The last line is still the one from id 7, so neither refused call wrote to the log.
    EXPECT_EQ(log.lines.back(), "Menü: AB  C");
}

TEST_F(DemoMenus, DialogEntryOpensTheTestDialogAndBeendenQuits) {
    altD();
    // Two steps right lead from "Datei" (0) over "Bearbeiten" (1) to "Dialoge" (2).
    key(SDLK_RIGHT);
    key(SDLK_RIGHT);
    ASSERT_EQ(menubar1->activeIndex(), 2);
    // The first Down lands on the first row, so five presses reach the fifth, "Testdialog...
    // (F3)".
    for (int i = 0; i < 5; ++i) key(SDLK_DOWN);
    key(SDLK_RETURN);
    EXPECT_TRUE(log.has("Menü: Testdialog... (F3)"));
    AppWindow* dlg = windowTitled("GuiEngine 2");
    ASSERT_NE(dlg, nullptr);
    key(dlg, SDLK_ESCAPE);
    EXPECT_EQ(windowTitled("GuiEngine 2"), nullptr);

    altD();
    key(SDLK_UP);                            // "Beenden" is the last row
    // Moving the highlight to the row must not trigger it; only Return does.
    EXPECT_FALSE(demo->quitting());
    key(SDLK_RETURN);
    EXPECT_TRUE(log.has("Menü: Beenden"));
    EXPECT_TRUE(demo->quitting());
}

TEST_F(DemoMenus, TestDialogHasItsOwnMenuBar) {
    AppWindow* dlg = openTestDialog();
    ASSERT_NE(dlg, nullptr);
    auto* bar = dynamic_cast<GuiMenuBar*>(root(dlg)->mChildren.at(0));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->mLabel, "MenuBar");
    EXPECT_EQ(bar->mWidth, 640);
    // The dialog's bar is shorter than the main one: two menus, "&New" in place of "&Neu", and no
    // save or quit row.
    expectMenus(bar, {{"&Datei", "Datei", 220, "file",
                       {{"&New", 257, "file_new"}, {"Ö&ffnen...", 258, "file_open"}, {"Zu&letzt verwendet", 0, "file_recent"}}},
                      {"&Bearbeiten", "Bearbeiten", 220, "edit",
                       {{"Rückgängig", 2001, "edit_undo"}, {"Wiederholen", 2002, "edit_redo"}, {"Erweitert", 0, "edit_advanced"}}}});
    EXPECT_NE(menubar1, bar);                // Alt+D keeps opening the main window's menu

    // Its menu opens by a press on the title; the submenu is the same rebuilt one.
    click(dlg, bar->mItems[0].x + 10, 10);
    ASSERT_EQ(bar->activeIndex(), 0);
    key(dlg, SDLK_l);
    // Each window has its own root and popup stack, so the dialog has to be passed; without it the
    // main window would be searched.
    GuiMenu* sub = openSubmenu(dlg);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->rowCount(), 3);
}

// These two matter most under the sanitizer build: each open menu is deleted exactly once.
TEST_F(DemoMenus, TestDialogClosesWithItsMenuOpen) {
    AppWindow* dlg = openTestDialog();
    ASSERT_NE(dlg, nullptr);
    auto* bar = dynamic_cast<GuiMenuBar*>(root(dlg)->mChildren.at(0));
    ASSERT_NE(bar, nullptr);
    click(dlg, bar->mItems[0].x + 10, 10);
    key(dlg, SDLK_l);                        // the submenu is open too
    ASSERT_NE(openSubmenu(dlg), nullptr);
    // A single Escape must close the dialog itself, not just the innermost menu. From here on dlg
    // and bar are not used again, and the check looks the window up by title.
    key(dlg, SDLK_ESCAPE);
    EXPECT_EQ(windowTitled("GuiEngine 2"), nullptr);
    EXPECT_TRUE(log.has("Dialog: Abbrechen"));
    altD();                                  // the main window's menus are untouched
    EXPECT_EQ(menubar1->activeIndex(), 0);
}

TEST_F(DemoMenus, ProgramEndsWithMenusOpen) {
    altD();
    key(SDLK_l);
    ASSERT_NE(openSubmenu(), nullptr);
    AppWindow* dlg = openTestDialog();       // F3 works with the menu open
    ASSERT_NE(dlg, nullptr);
    // The modal dialog closed the main window's menus: none keeps the grab behind it.
    EXPECT_TRUE(root()->mPopupStack.empty());
    // A grab left on a closed menu would keep taking the main window's input, so it must be
    // cleared along with the popup stack.
    EXPECT_EQ(root()->mInputGrab, nullptr);
    EXPECT_EQ(menubar1->activeIndex(), -1);
    auto* bar = dynamic_cast<GuiMenuBar*>(root(dlg)->mChildren.at(0));
    ASSERT_NE(bar, nullptr);
    click(dlg, bar->mItems[0].x + 10, 10);
    key(dlg, SDLK_l);
    ASSERT_EQ(bar->activeIndex(), 0);
    ASSERT_NE(openSubmenu(dlg), nullptr);
    // TearDown deletes the engine with both windows and the dialog's open menus.
}

}  // namespace
