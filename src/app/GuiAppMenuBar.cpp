#include "GuiAppMenuBar.h"

#include "GuiLayout.h"
#include "GuiMenu.h"
#include "GuiMenuItem.h"
#include "GuiWindow.h"

GuiAppMenuBar::GuiAppMenuBar(GuiWindow* window, const GuiFont& font)
    : GuiMenuBar(window, -1, GuiLayout::BUTTON_COLOR, "MenuBar", font), mMenuFont(font) {}

GuiAppMenuBar* GuiAppMenuBar::create(GuiWindow* window, const GuiFont& font) {
    if (!window) return nullptr;
    return window->addChild(new GuiAppMenuBar(window, font));
}

GuiAppMenuBar::~GuiAppMenuBar() {
    // The window detaches an open menu before it deletes its children; one still held by a
    // window (a parent set) is that window's to delete.
    for (TopMenu& t : mItems) {
        if (t.menu && !t.menu->mParent) delete t.menu;
        t.menu = nullptr;
    }
}

GuiMenu* GuiAppMenuBar::menu(const std::string& title, const std::string& name) {
    auto* m = new GuiMenu(nullptr, -1, 0, 0, MENU_WIDTH, 0, GuiLayout::BUTTON_COLOR, title, mMenuFont);
    m->setName(name);
    m->mPersistent = true;                   // kept for the next opening
    addTopMenu(title, m);
    return m;
}

void GuiAppMenuBar::item(GuiMenu* menu, int id, const std::string& label, const std::string& name) {
    if (menu) menu->mMenuItems.push_back((new GuiMenuItem(id, label))->setName(name));
}

void GuiAppMenuBar::separator(GuiMenu* menu) {
    if (menu) menu->mMenuItems.push_back(nullptr);
}
