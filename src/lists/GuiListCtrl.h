// A vertical list of text items with one optional selection, scroll bars that appear when
// needed, wheel scrolling and selection by click. A selection the user changes (a click on
// another row, or a screenplay's value) sends GUI_CMD_LIST_SELECTED with the item's id; one set
// from code sends nothing. Handles no keys; the combo box's drop-down subclasses it.
#pragma once

#include "GuiObject.h"
#include "GuiScrollBar.h"
#include "GuiTextTexture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GuiListCtrl : public GuiObject {
public:
    struct Item {
        int id;                              // the caller's id; need not be unique
        std::string label;                   // UTF-8
    };

    static constexpr int kBarThickness = 14;

    GuiListCtrl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color bgColor, TTF_Font* font);
    ~GuiListCtrl() override;

    int addItem(int id, std::string label);  // returns the new index; a temporary label is moved in
    void clear();

    int getItemCount() const { return int(items().size()); }
    const Item* getItem(int index) const;
    const Item* getSelectedItem() const { return getItem(mSelectedIndex); }
    int getSelectedIndex() const { return mSelectedIndex; }
    int getSelectedId() const;
    void setSelectedIndex(int index);        // out of range clears; sends nothing

    void scrollToTop();
    void ensureSelectionVisible();
    int hitTestItemIndex(int mouseX, int mouseY) const;  // window point; -1 for none

    int getScrollX() const { return mScrollX; }
    int getScrollY() const { return mScrollY; }
    int getLineHeight() const { return mLineHeight; }
    int getContentWidth() const { return mContentWidth; }
    SDL_Rect viewportRect() const;           // the widget minus the shown bars
    const GuiScrollBar& verticalBar() const { return mVScroll; }
    const GuiScrollBar& horizontalBar() const { return mHScroll; }
    // Text textures currently kept for rows (only the rows last drawn keep one).
    size_t cachedRowCount() const { return mRowCache.size(); }

    // onSelect follows GUI_CMD_LIST_SELECTED with the row's index; onActivate follows a
    // double-click on the selected row. Empty by default.
    std::function<void(int)> onSelect;
    std::function<void(int)> onActivate;

    const char* className() const override { return "GuiListCtrl"; }
    bool wantsRenderCache() const override { return true; }
    bool batchesText() const override { return true; }
    bool wantsMouseWheel() const override { return true; }
    void render(SDL_Renderer* r) override;
    void handleEvent(GuiEvent& ev) override;
    void refreshLayout() override;
    bool getValueText(std::string& out) override;
    bool setValueText(const std::string& value) override;

protected:
    // Shows the items another owner keeps (a combo box's, for its drop-down) instead of its own,
    // without copying them; their widest label is known already. The owner must call it again
    // after it changes them, and with null before they go.
    void showItemsOf(const std::vector<Item>* items, int widestLabel);
    const std::vector<Item>& items() const { return mShownItems ? *mShownItems : mItems; }
    void updateScrollbarsLayout();
    void onMouseDown(const SDL_MouseButtonEvent& b);
    void onMouseMotion(const SDL_MouseMotionEvent& m);
    void onWheel(const SDL_MouseWheelEvent& w);

    int mContentWidth = 0;                   // widest label measured so far; 0 after clear
    int mContentHeight = 0;                  // item count x line height
    bool mLayoutDirty = true;                // scroll bars need a layout before the next draw
    std::vector<Item> mItems;
    const std::vector<Item>* mShownItems = nullptr;  // not owned; shown instead of mItems
    SDL_Color mBgColor;
    SDL_Color mFgColor{0, 0, 0, 255};
    SDL_Color mSelBg{0, 120, 215, 255};
    SDL_Color mSelFg{255, 255, 255, 255};
    TTF_Font* mFont = nullptr;               // not owned
    int mLineHeight = 20;
    int mScrollX = 0, mScrollY = 0;
    GuiScrollBar mVScroll{GuiScrollBar::Vertical, 16};
    GuiScrollBar mHScroll{GuiScrollBar::Horizontal, 16};
    int mSelectedIndex = -1;
    bool mSendsSelection = true;             // false: the owner reports the choice (drop-down)

private:
    // The command and onSelect for a row the user chose; the last thing its callers do.
    void selectedByUser(int index);
    void paint(SDL_Renderer* r);            // render, run twice when texts are new
    struct RowText {
        GuiTextTexture tex;
        std::string failedLabel;             // a label that could not be rasterised is not retried
        bool failed = false;
    };

    void recomputeLineHeight();
    int measure(const std::string& label) const;
    void drawRow(SDL_Renderer* r, int index, int y, int effW);

    // Rasterised labels of the rows drawn last, by item index; rows scrolled away lose theirs.
    std::unordered_map<int, std::unique_ptr<RowText>> mRowCache;
};
