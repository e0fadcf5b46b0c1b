// A menu bar that owns the menus of its titles, made and filled in a few calls:
//
//     GuiAppMenuBar bar(win);
//     GuiMenu* file = bar.menu("&Datei", "file");
//     bar.item(file, 1, "&Neu", "file_new");
//     bar.separator(file);
//
// Entries send GUI_CMD_MENU with their id; GuiApp::onMenu(id, fn) takes them.
#pragma once

#include "GuiFont.h"
#include "GuiMenuBar.h"

#include <string>

class GuiMenu;
class GuiWindow;

/// The menu bar of a window, owning its menus.
class GuiAppMenuBar : public GuiMenuBar {
public:
    /// Width of the menus it makes.
    static constexpr int MENU_WIDTH = 220;

    /// Makes the bar and puts it at the top of window.
    static GuiAppMenuBar* create(GuiWindow* window, const GuiFont& font = GuiFont());
    ~GuiAppMenuBar() override;

    /// A new menu under a title ("&" marks the mnemonic); name: the title's part name.
    GuiMenu* menu(const std::string& title, const std::string& name);
    /// An entry sending GUI_CMD_MENU with id; name: its part name for screenplays.
    void item(GuiMenu* menu, int id, const std::string& label, const std::string& name);
    /// A line between entries.
    void separator(GuiMenu* menu);

private:
    GuiAppMenuBar(GuiWindow* window, const GuiFont& font);
    GuiFont mMenuFont;
};
