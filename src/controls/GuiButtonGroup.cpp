#include "GuiButtonGroup.h"

#include "GuiButton.h"
#include "tamsel.h"

#include <algorithm>

GuiButtonGroup::GuiButtonGroup() : mSelf(std::make_shared<GuiButtonGroup*>(this)) {}

void GuiButtonGroup::add(GuiButton* b) {
    if (!b) return;
    mButtons.push_back(b);
    std::weak_ptr<GuiButtonGroup*> self = mSelf;
    b->onToggled.push_back([self](GuiButton* src, bool state) {
        auto group = self.lock();
        if (group) (*group)->onButtonToggled(src, state);
    });
    // A member destroyed before the group leaves it; a group gone first is not called.
    b->onDestroyed.push_back([self](GuiButton* gone) {
        auto group = self.lock();
        if (!group) return;
        auto& v = (*group)->mButtons;
        v.erase(std::remove(v.begin(), v.end(), gone), v.end());
        if ((*group)->selected == gone) (*group)->selected = nullptr;
    });
}

void GuiButtonGroup::onButtonToggled(GuiButton* src, bool) {
    // The others are released quietly: their own callbacks are not called.
    for (GuiButton* b : mButtons) {
        if (b == src) continue;
        b->mIsPressed = false;
        b->invalidate();
        tmInfo("Button toggled");
    }
}

GuiButton* GuiButtonGroup::getSelected() {
    for (GuiButton* b : mButtons)
        if (b->mIsPressed) return b;
    return nullptr;
}
