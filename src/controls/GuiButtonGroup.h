// Makes a set of buttons mutually exclusive: a change of any member releases all the others.
// Not a widget and owns nothing; the members must outlive their use through the group.
#pragma once

#include <memory>
#include <vector>

class GuiButton;

class GuiButtonGroup {
public:
    GuiButtonGroup();
    GuiButtonGroup(const GuiButtonGroup&) = delete;
    GuiButtonGroup& operator=(const GuiButtonGroup&) = delete;

    void add(GuiButton* b);
    // The first member, in the order of add, that is pressed; null when none is.
    GuiButton* getSelected();

    void onButtonToggled(GuiButton* src, bool state);

    std::vector<GuiButton*> mButtons;        // not owned, in the order of add
    GuiButton* selected = nullptr;           // not maintained: getSelected() asks the members
    bool allowNone = false;                  // not consulted: the pressed member can always be released

private:
    // The members' callbacks hold this weakly, so a member that outlives its group does not
    // call into freed memory.
    std::shared_ptr<GuiButtonGroup*> mSelf;
};
