/*
 * Stores what describes one menu row, moving label and builder in; the name is set separately
 * afterwards.
 */
#include "GuiMenuItem.h"

#include <utility>

GuiMenuItem::GuiMenuItem(int id, std::string label, bool hasSub, std::function<void(GuiMenu&)> builder)
    : mId(id), mLabel(std::move(label)), mHasSubmenu(hasSub), mBuildSubmenu(std::move(builder)) {}

GuiMenuItem* GuiMenuItem::setName(const std::string& name) {
    mName = name;
    return this;
}
