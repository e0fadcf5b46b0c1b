/*
 * Turns raw events on the open list into calls on the combo box in mCombo. Return and a left click
 * that moves the selection hand over the selected index, Escape closes without committing, and the
 * rest goes to the base list.
 */
#include "GuiComboBoxDropDown.h"

#include "GuiComboBox.h"

GuiComboBoxDropDown::GuiComboBoxDropDown(GuiComboBox* combo, int id, int x, int y, int w, int h, SDL_Color bgColor,
                                         TTF_Font* font)
    : GuiListCtrl(combo ? combo->mParent : nullptr, id, x, y, w, h, bgColor, font), mCombo(combo) {
    mSendsSelection = false;                 // the combo box sends its own command
}

GuiComboBoxDropDown::~GuiComboBoxDropDown() {
    // The combo box keeps a pointer here that it does not own, so it has to hear that this object
    // is going.
    if (mCombo) mCombo->onDropDownDestroyed(this);
}

void GuiComboBoxDropDown::handleEvent(GuiEvent& ev) {
    if (ev.type != GE_RawSDL || !ev.raw) return;
    const SDL_Event& e = *ev.raw;
    if (e.type == SDL_KEYDOWN) {
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_ESCAPE) {
            if (mCombo) mCombo->closeDropDown(false);
            return;
        }
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
            if (!mCombo) return;
            if (getSelectedIndex() >= 0)
                mCombo->onDropDownSelected(getSelectedIndex());
            else
                mCombo->closeDropDown(false);
            return;
        }
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        // Read before the base class handles the click and overwrites it; a press on a scroll bar
        // leaves both values equal and reports nothing.
        const int before = getSelectedIndex();
        GuiListCtrl::handleEvent(ev);
        const int now = getSelectedIndex();
        // Clicking the row that is selected already keeps the list open.
        if (now >= 0 && now != before && mCombo) mCombo->onDropDownSelected(now);
        return;
    }
    GuiListCtrl::handleEvent(ev);
}
