// One row of a popup menu: a command entry, or an entry that opens a submenu built on demand.
#pragma once

#include <functional>
#include <string>

class GuiMenu;

class GuiMenuItem {
public:
    GuiMenuItem(int id, std::string label, bool hasSub = false, std::function<void(GuiMenu&)> builder = {});

    GuiMenuItem* setName(const std::string& name);  // returns the item, for chaining

    int mId = 0;                             // source id of the menu command it sends
    std::string mLabel;                      // UTF-8, with "&" mnemonic markers
    bool mHasSubmenu = false;                // opens a submenu instead of sending a command
    std::function<void(GuiMenu&)> mBuildSubmenu;  // fills a freshly made submenu; may be empty
    std::string mName;                       // part name for screenplays; empty = not addressable
};
