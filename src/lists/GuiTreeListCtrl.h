// A tree of items in rows under a header of titled columns. Items with children show a twisty
// that collapses or expands them. Selecting sends GUI_CMD_TREELIST_SELECTED, expanding or
// collapsing GUI_CMD_TREELIST_EXPANDED, both with the item's id. Screenplays address items by
// their path of first-column texts ("/" between levels, "/" and "\" escaped with "\").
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

class GuiTreeListCtrl : public GuiObject {
public:
    struct Column {
        std::string title;
        int width;                           // pixels
    };
    struct Item {
        int id;                              // the caller's id, sent as command parameter
        std::vector<std::string> columns;    // one text per column; may be shorter or longer
        int parent;                          // index of the parent item, -1 at the top level
        std::vector<int> children;           // indices, in insertion order
        bool expanded;
        int depth;                           // 0 at the top level
    };

    static constexpr int kBarThickness = 14;

    GuiTreeListCtrl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color bgColor,
                    TTF_Font* font);
    ~GuiTreeListCtrl() override;

    int addColumn(const std::string& title, int width);
    void setColumnWidth(int columnIndex, int width);
    const Column* getColumn(int index) const;
    int getColumnCount() const { return int(mColumns.size()); }

    // An invalid parent index (such as -1) makes a top-level item. Returns the new index.
    int addItem(int parentIndex, int id, const std::vector<std::string>& columnTexts);
    void clear();
    int getItemCount() const { return int(mItems.size()); }
    const Item* getItem(int index) const;
    const Item* getSelectedItem() const { return getItem(mSelectedIndex); }
    int getSelectedIndex() const { return mSelectedIndex; }
    int getSelectedId() const;
    void setSelectedIndex(int index, bool sendCommand);
    void setExpanded(int index, bool expanded, bool sendCommand);
    bool isExpanded(int index) const;
    void toggleExpanded(int index, bool sendCommand);

    void scrollToTop();
    void ensureSelectionVisible();
    int getHeaderHeight() const { return mColumns.empty() ? 0 : mLineHeight; }
    int getItemIndexAtRow(int row) const;    // -1 outside the shown rows
    int getRowCount() const;                 // shown rows
    std::string itemPath(int index) const;

    int hitTestRow(int mouseX, int mouseY) const;   // window point; shown row or -1
    bool hitTestTwisty(int mouseX, int itemIndex) const;

    int getScrollX() const { return mScrollX; }
    int getScrollY() const { return mScrollY; }
    int getLineHeight() const { return mLineHeight; }
    SDL_Rect rowViewport() const;
    const GuiScrollBar& verticalBar() const { return mVScroll; }
    const GuiScrollBar& horizontalBar() const { return mHScroll; }

    // onSelect follows GUI_CMD_TREELIST_SELECTED with the item's index; onActivate follows a
    // double-click on an item's row (not its twisty). Empty by default.
    std::function<void(int)> onSelect;
    std::function<void(int)> onActivate;

    const char* className() const override { return "GuiTreeListCtrl"; }
    bool wantsRenderCache() const override { return true; }
    bool batchesText() const override { return true; }
    bool wantsMouseWheel() const override { return true; }
    void render(SDL_Renderer* r) override;
    void handleEvent(GuiEvent& ev) override;
    void refreshLayout() override;
    bool getValueText(std::string& out) override;
    bool setValueText(const std::string& value) override;

private:
    void paint(SDL_Renderer* r);            // render, run twice when texts are new
    struct CellText {
        GuiTextTexture tex;
        bool failed = false;                 // not tried again until the text or colour changes
        std::string failedText;
        SDL_Color failedColor{0, 0, 0, 0};
    };

    const std::vector<int>& visibleOrder() const;
    void ensureLayout() const;
    void updateScrollbarsLayout();
    void recomputeLineHeight();
    int contentWidth() const;
    int rowOfItem(int index) const;
    void onMouseDown(const SDL_MouseButtonEvent& b);
    void onMouseMotion(const SDL_MouseMotionEvent& m);
    void onWheel(const SDL_MouseWheelEvent& w);
    bool prepareText(SDL_Renderer* r, CellText& cell, const std::string& text, SDL_Color color);
    void drawText(SDL_Renderer* r, CellText& cell, const std::string& text, SDL_Color color, int x, int y, int h);
    void renderHeader(SDL_Renderer* r, int effW);
    void renderRow(SDL_Renderer* r, int itemIndex, int y, const SDL_Rect& vp);
    void sendCommand(int cmd, int itemIndex);

public:
    std::vector<Column> mColumns;
    std::vector<Item> mItems;
    std::vector<int> mRoots;
    SDL_Color mBgColor;
    SDL_Color mFgColor{0, 0, 0, 255};
    SDL_Color mSelBg{0, 120, 215, 255};
    SDL_Color mSelFg{255, 255, 255, 255};
    SDL_Color mHeaderBg{225, 225, 225, 255};
    SDL_Color mHeaderFg{0, 0, 0, 255};
    SDL_Color mGridColor{210, 210, 210, 255};
    SDL_Color mTwistyColor{90, 90, 90, 255};
    TTF_Font* mFont = nullptr;               // not owned
    int mLineHeight = 20;
    int mScrollX = 0, mScrollY = 0;
    GuiScrollBar mVScroll{GuiScrollBar::Vertical, 16};
    GuiScrollBar mHScroll{GuiScrollBar::Horizontal, 16};
    int mSelectedIndex = -1;

private:
    // The shown rows are rebuilt when asked for after a change, so that filling a large tree
    // does not walk it once per added item.
    mutable std::vector<int> mVisibleOrder;
    mutable bool mOrderDirty = true;
    mutable bool mLayoutDirty = true;
    // Text of the rows drawn last, by item index, one entry per cell; header titles by column.
    std::unordered_map<int, std::vector<std::unique_ptr<CellText>>> mCellCache;
    std::vector<std::unique_ptr<CellText>> mHeaderCache;
};
