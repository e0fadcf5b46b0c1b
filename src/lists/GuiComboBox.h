// A box showing the selected one of a list of (id, label) items, with an arrow at its right
// end; a left click opens a drop-down list below it as a popup of the root window. A changed
// choice sends GUI_CMD_COMBOBOX_CHANGED with the chosen item's id.
#pragma once

#include "GuiListCtrl.h"
#include "GuiObject.h"
#include "GuiTextTexture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <vector>

class GuiComboBoxDropDown;

class GuiComboBox : public GuiObject {
public:
    // id: sent as the command parameter; label: UTF-8. The list's own item, so that the drop-down
    // shows the combo box's items without a copy.
    using Item = GuiListCtrl::Item;

    GuiComboBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color bgColor,
                SDL_Color textColor, TTF_Font* font, int dropDownHeight);
    ~GuiComboBox() override;

    int addItem(int id, const std::string& label);   // the first item becomes selected, silently
    void clear();                            // also closes an open drop-down
    int getItemCount() const { return int(mItems.size()); }
    int getSelectedIndex() const { return mSelectedIndex; }
    int getSelectedId() const;
    std::string getSelectedLabel() const;
    // Out of range clears the selection silently; a valid index sends the command when asked,
    // also when it was selected already.
    void setSelectedIndex(int index, bool sendCommand);
    void setSelectedId(int id, bool sendCommand);

    void openDropDown();
    void closeDropDown(bool commit);
    bool isDropDownOpen() const { return mDropDownOpen; }
    GuiListCtrl* getDropDown() const;        // null unless the drop-down is open on screen

    // Called before a renderer is destroyed: destroys and forgets its arrow texture.
    static void ReleaseArrowTexture(SDL_Renderer* r);
    // Replaces the arrow picture (XPM lines) and forgets every cached texture; null restores the
    // built-in one. Lets a broken picture be tried.
    static void SetArrowPicture(const char* const* xpm);

    const char* className() const override { return "GuiComboBox"; }
    bool wantsRenderCache() const override { return true; }
    void render(SDL_Renderer* r) override;
    void handleEvent(GuiEvent& ev) override;
    void loseFocus() override;
    void refreshLayout() override {}
    bool getValueText(std::string& out) override;
    bool setValueText(const std::string& value) override;

    std::vector<Item> mItems;
    int mSelectedIndex = -1;
    TTF_Font* mFont = nullptr;               // not owned
    SDL_Color mBgColor;                      // also the drop-down's background
    SDL_Color mTextColor;
    SDL_Color mBorderColor{80, 80, 80, 255};
    bool mDropDownOpen = false;              // open, or closed by the root window behind our back
    GuiComboBoxDropDown* mDropDown = nullptr;  // owned by the root window as a popup
    int mDropDownHeight = 0;
    int mArrowWidth = 18;
    // Called after the command, with what was chosen: onSelect with its index, onChange with its
    // label; onActivate with its index once the choice was made in the drop-down (click or
    // Return). Empty by default; a selection that sends no command calls none.
    std::function<void(int)> onSelect;
    std::function<void(const std::string&)> onChange;
    std::function<void(int)> onActivate;

private:
    friend class GuiComboBoxDropDown;
    void onDropDownSelected(int index);
    void onDropDownDestroyed(GuiComboBoxDropDown* dd);
    void onKeyDown(SDL_Keycode key);
    bool dropDownOnScreen() const;
    void renderArrow(SDL_Renderer* r);

    int mWidestLabel = 0;                    // measured once per label, handed to the drop-down
    GuiTextTexture mLabelText;
};
