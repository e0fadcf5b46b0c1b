// The drop-down list of a combo box: a list control that reports the user's choice back to its
// combo box and closes on Escape.
#pragma once

#include "GuiListCtrl.h"

class GuiComboBox;

class GuiComboBoxDropDown : public GuiListCtrl {
public:
    GuiComboBoxDropDown(GuiComboBox* combo, int id, int x, int y, int w, int h, SDL_Color bgColor, TTF_Font* font);
    ~GuiComboBoxDropDown() override;

    const char* className() const override { return "GuiComboBoxDropDown"; }
    void handleEvent(GuiEvent& ev) override;

    GuiComboBox* mCombo = nullptr;           // null once the combo box is gone

private:
    friend class GuiComboBox;
    using GuiListCtrl::showItemsOf;
};
