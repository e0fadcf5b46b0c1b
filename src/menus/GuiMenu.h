// A popup menu: a vertical list of entries shown as a popup of the root window. Choosing an
// entry sends GUI_CMD_MENU with the entry's id; an entry may open a submenu instead, which is
// built afresh every time it opens and destroyed when it closes. Top-level menus of a menu bar
// are persistent: closing them keeps them (and their entries) for the next opening.
#pragma once

#include "GuiMenuItem.h"
#include "GuiMnemonic.h"
#include "GuiObject.h"
#include "GuiTextTexture.h"
#include "GuiWindow.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

class GuiMenu : public GuiObject, public GuiPersistentPopupRole, public GuiCommandSourceRole {
public:
    static constexpr int SUBMENU_WIDTH = 240;
    static constexpr int TEXT_INSET = 8;     // label distance from the left edge

    GuiMenu(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color, std::string label,
            TTF_Font* font);
    ~GuiMenu() override;

    int lineHeight() const;                  // row height; 25 without a usable font
    int rowCount() const { return static_cast<int>(mMenuItems.size()); }
    // Sets the height to fit every row; done when the menu opens, so that the first press
    // already finds it at its full size.
    void fitHeight();
    // Name of the last entry whose id is sourceId; false when none has a name.
    bool entryName(int sourceId, std::string& name) const;
    // The entry whose id is sourceId (the first one), or null.
    const GuiMenuItem* findItem(int sourceId) const;
    // The menu is on its window's popup stack.
    bool isOpen() const;

    // Opens the submenu of row r (closing any deeper one); fromKeyboard highlights its first row.
    void openSubmenu(int r, bool fromKeyboard);
    void chooseItem(int r);

    const char* className() const override { return "GuiMenu"; }
    bool wantsRenderCache() const override { return true; }
    bool isPersistent() const override { return mPersistent; }
    bool commandSourceName(int sourceId, std::string& name) const override { return entryName(sourceId, name); }
    bool partRect(const std::string& name, SDL_Rect& out) override;
    void render(SDL_Renderer* r) override;
    void handleEvent(GuiEvent& ev) override;
    void onMouseLeave() override;

    std::string mLabel;                      // the title ("submenu" for submenus); not drawn
    bool mIsPressed = false;                 // cleared on every release; not otherwise used
    int mSelectedItem = -1;                  // not otherwise used
    TTF_Font* mFont = nullptr;               // not owned
    SDL_Color mBaseColor{0, 0, 0, 255};
    std::vector<GuiMenuItem*> mMenuItems;    // owned; null entries are empty rows
    int mHoveredItem = -1;                   // highlighted row, -1 = none
    bool mPersistent = false;                // survives being closed (menus of a menu bar)
    GuiMenu* mParentMenu = nullptr;          // the menu that opened this one as a submenu
    int mParentIndex = -1;                   // row of the parent that opened it
    GuiMenu* mOpenChild = nullptr;           // the open submenu; reset when that submenu closes

protected:
    // Makes the (empty) submenu for a row; subclasses may give their submenus their own type.
    virtual GuiMenu* createSubmenu(GuiWindow* root, int x, int y);

private:
    struct RowCache {
        std::string label;                   // the label the fields below were made for
        TTF_Font* font = nullptr;
        bool measured = false;
        GuiMnemonicLayout layout;
        GuiTextTexture normal;               // black text
        GuiTextTexture hovered;              // white text
    };

    int rowAt(int y) const;                  // row under a window y, -1 outside the rows
    GuiWindow* root() const;
    void setHovered(int row);
    void closeDeeper();                      // closes every submenu opened from this menu
    void onPress(const SDL_MouseButtonEvent& e);
    void onMotion(const SDL_MouseMotionEvent& e);
    void onKey(const SDL_KeyboardEvent& e);
    bool tryMnemonic(const SDL_KeyboardEvent& e);
    void activateHovered();                  // Enter, Space, keypad Enter
    void moveHighlight(int delta);
    RowCache& rowCache(size_t i, const std::string& label);
    void drawRow(SDL_Renderer* r, size_t i, const GuiMenuItem& item, int lh, bool hovered);

    std::vector<std::unique_ptr<RowCache>> mRows;
};
