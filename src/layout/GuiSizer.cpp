/*
 * Computes sizes and positions for widgets and nested sizers, in two passes. getMinSize adds up
 * what the items need, borders included, and layout divides the given rectangle into cells and
 * hands each to placeItem, which writes the widget's geometry or calls the nested sizer's layout.
 * Each item remembers the size it last gave its widget, which keeps a stretched size from being
 * taken for the widget's minimum. Nested sizers are owned, widgets are not.
 */
#include "GuiSizer.h"

#include "GuiObject.h"

#include <algorithm>

namespace {

int side(const GuiSizerItem& item, unsigned flag) { return (item.flags & flag) ? item.border : 0; }

// The widget's own minimum along one axis: the size it had when added, unless it was given
// another size from outside since the last layout.
int widgetMin(int current, int placed, int recorded) { return current != placed ? current : recorded; }

}  // namespace

// ---------------------------------------------------------------- GuiSizer

GuiSizer::~GuiSizer() {
    // Widgets are left alone, as their container deletes them; for widget items the pointer is
    // expected to be null, which delete ignores.
    for (GuiSizerItem& item : mItems) delete item.sizer;
}

void GuiSizer::add(GuiObject* widget, int proportion, unsigned flags, int border) {
    GuiSizerItem item;
    item.widget = widget;
    item.proportion = std::max(0, proportion);  // a negative share would exceed the room
    item.border = border;
    item.flags = flags;
    if (widget) {
        item.minW = widget->mWidth;
        item.minH = widget->mHeight;
    }
    mItems.push_back(item);
}

void GuiSizer::add(GuiSizer* sizer, int proportion, unsigned flags, int border) {
    if (sizer == this) return;               // a sizer inside itself would be deleted twice
    GuiSizerItem item;
    item.sizer = sizer;
    item.proportion = std::max(0, proportion);
    item.border = border;
    item.flags = flags;
    mItems.push_back(item);
}

// A widget 50 wide with a border of 5 on the left and right needs 60. An item with neither widget
// nor sizer measures as its borders alone, and with a proportion it acts as stretchable blank
// space.
void GuiSizer::itemMinSize(const GuiSizerItem& item, int& w, int& h) {
    w = h = 0;
    if (item.sizer) {
        item.sizer->getMinSize(w, h);
    } else if (item.widget) {
        w = widgetMin(item.widget->mWidth, item.placedW, item.minW);
        h = widgetMin(item.widget->mHeight, item.placedH, item.minH);
    }
    w += side(item, GUI_SIZER_LEFT) + side(item, GUI_SIZER_RIGHT);
    h += side(item, GUI_SIZER_TOP) + side(item, GUI_SIZER_BOTTOM);
}

void GuiSizer::placeItem(GuiSizerItem& item, int x, int y, int w, int h, bool expandH, bool expandV) {
    const int left = side(item, GUI_SIZER_LEFT), top = side(item, GUI_SIZER_TOP);
    const int ix = x + left, iy = y + top;
    const int iw = std::max(0, w - left - side(item, GUI_SIZER_RIGHT));
    const int ih = std::max(0, h - top - side(item, GUI_SIZER_BOTTOM));
    if (item.sizer) {
        item.sizer->layout(ix, iy, iw, ih);
        return;
    }
    GuiObject* wd = item.widget;
    if (!wd) return;
    // Must run before the size is overwritten. A widget added at 40 and stretched to 90 still has
    // 90 at the next layout, equal to the placed size, so its minimum stays 40 and it can shrink
    // again. If other code has set it to 60 meanwhile, 60 becomes the minimum.
    item.minW = widgetMin(wd->mWidth, item.placedW, item.minW);
    item.minH = widgetMin(wd->mHeight, item.placedH, item.minH);
    const int ww = expandH ? iw : item.minW;
    const int wh = expandV ? ih : item.minH;
    // In a cell 100 wide at x 10 with borders of 5, the inner area starts at 15 and is 90 wide; an
    // unexpanded widget of 40 is centred at 40.
    wd->mWidth = ww;
    wd->mHeight = wh;
    // Truncating toward zero: a widget larger than its cell overhangs equally on both sides.
    wd->mX = ix + (iw - ww) / 2;
    wd->mY = iy + (ih - wh) / 2;
    // Stored before refreshLayout, so a size the widget gives itself there counts as a change from
    // outside.
    item.placedW = ww;
    item.placedH = wh;
    wd->refreshLayout();
}

// ---------------------------------------------------------------- GuiBoxSizer

GuiBoxSizer::GuiBoxSizer(GuiSizerOrientation orientation, int spacing)
    : mOrientation(orientation), mSpacing(spacing) {}

// Lengths add up along the orientation, and the largest counts across it. A row of 30 by 20 and 50
// by 35 with spacing 4 needs 84 by 35.
void GuiBoxSizer::getMinSize(int& w, int& h) const {
    int along = 0, across = 0;
    for (size_t i = 0; i < mItems.size(); ++i) {
        int iw = 0, ih = 0;
        itemMinSize(mItems[i], iw, ih);
        const bool row = mOrientation == GUI_SIZER_HORIZONTAL;
        along += row ? iw : ih;
        across = std::max(across, row ? ih : iw);
        if (i > 0) along += mSpacing;
    }
    w = mOrientation == GUI_SIZER_HORIZONTAL ? along : across;
    h = mOrientation == GUI_SIZER_HORIZONTAL ? across : along;
}

void GuiBoxSizer::layout(int x, int y, int w, int h) {
    if (mItems.empty()) return;
    const bool row = mOrientation == GUI_SIZER_HORIZONTAL;
    const int available = row ? w : h;

    std::vector<int> lengths(mItems.size());
    long long minTotal = mSpacing * (long long)(mItems.size() - 1);
    long long proportionSum = 0;
    int lastProportional = -1;
    for (size_t i = 0; i < mItems.size(); ++i) {
        int iw = 0, ih = 0;
        itemMinSize(mItems[i], iw, ih);
        lengths[i] = row ? iw : ih;
        minTotal += lengths[i];
        proportionSum += mItems[i].proportion;
        if (mItems[i].proportion > 0) lastProportional = int(i);
    }
    // With too little room the spare is zero: items keep their minimum lengths and run past the
    // end.
    const long long spare = std::max<long long>(0, available - minTotal);

    long long given = 0;
    int cursor = row ? x : y;
    for (size_t i = 0; i < mItems.size(); ++i) {
        GuiSizerItem& item = mItems[i];
        int length = lengths[i];
        // Three items of minimum 20 with spacing 5 need 70. In a row of 171 the spare is 101;
        // equal proportions give 33, 33 and 35, so the lengths 53, 53 and 55 plus spacing fill 171
        // exactly.
        if (proportionSum > 0 && item.proportion > 0) {
            // Rounding remainders go to the last proportional item, so the shares add up.
            const long long share =
                int(i) == lastProportional ? spare - given : item.proportion * spare / proportionSum;
            given += share;
            length += int(share);
        }
        // The flag matters only across the box; along it an item always fills its cell, which is
        // its minimum plus any share.
        const bool expand = (item.flags & GUI_SIZER_EXPAND) != 0;
        if (row)
            placeItem(item, cursor, y, length, h, true, expand);
        else
            placeItem(item, x, cursor, w, length, expand, true);
        cursor += length + mSpacing;
    }
}

// ---------------------------------------------------------------- GuiGridSizer

GuiGridSizer::GuiGridSizer(int rows, int cols, int vgap, int hgap)
    : mRows(rows), mCols(cols), mVGap(vgap), mHGap(hgap) {}

// A dimension that is not positive is derived by rounding up: 7 items in 3 columns need 3 rows,
// and 7 items in 2 rows need 4 columns. With neither given, everything goes in one row. The lower
// limit of 1 keeps an empty grid from causing a division by zero.
void GuiGridSizer::shape(int& rows, int& cols) const {
    const int n = int(mItems.size());
    if (mCols > 0) {
        cols = mCols;
    } else {
        const int r = mRows > 0 ? mRows : 1;
        cols = std::max(1, (n + r - 1) / r);
    }
    rows = mRows > 0 ? mRows : std::max(1, (n + cols - 1) / cols);
}

void GuiGridSizer::trackSizes(int rows, int cols, std::vector<int>& colW, std::vector<int>& rowH) const {
    colW.assign(size_t(cols), 0);
    rowH.assign(size_t(rows), 0);
    for (size_t i = 0; i < mItems.size(); ++i) {
        int iw = 0, ih = 0;
        itemMinSize(mItems[i], iw, ih);
        // Cells fill row by row: with 3 columns, item 5 goes to row 1, column 2.
        const size_t r = i / size_t(cols), c = i % size_t(cols);
        colW[c] = std::max(colW[c], iw);     // every item counts for its column
        // Items past the last row get no cell, so they add no height.
        if (r < size_t(rows)) rowH[r] = std::max(rowH[r], ih);
    }
}

void GuiGridSizer::getMinSize(int& w, int& h) const {
    int rows = 0, cols = 0;
    shape(rows, cols);
    std::vector<int> colW, rowH;
    trackSizes(rows, cols, colW, rowH);
    w = mHGap * (cols - 1);
    h = mVGap * (rows - 1);
    for (int cw : colW) w += cw;
    for (int rh : rowH) h += rh;
}

void GuiGridSizer::layout(int x, int y, int w, int h) {
    if (mItems.empty()) return;
    int rows = 0, cols = 0;
    shape(rows, cols);
    std::vector<int> colW, rowH;
    trackSizes(rows, cols, colW, rowH);
    int minW = 0, minH = 0;
    getMinSize(minW, minH);

    // Spare room is shared evenly; the first tracks take the remainder one pixel each.
    const int spareW = std::max(0, w - minW), spareH = std::max(0, h - minH);
    // A spare width of 11 over 3 columns adds 4, 4 and 3. With too little room the tracks keep
    // their minimum sizes and overrun the area.
    for (int c = 0; c < cols; ++c) colW[size_t(c)] += spareW / cols + (c < spareW % cols ? 1 : 0);
    for (int r = 0; r < rows; ++r) rowH[size_t(r)] += spareH / rows + (r < spareH % rows ? 1 : 0);

    std::vector<int> colX(static_cast<size_t>(cols)), rowY(static_cast<size_t>(rows));
    // Running sums with the gap added: columns of 40 and 30 with a gap of 5, starting at x 10,
    // begin at 10 and 55.
    for (int c = 0, cx = x; c < cols; ++c) {
        colX[size_t(c)] = cx;
        cx += colW[size_t(c)] + mHGap;
    }
    for (int r = 0, ry = y; r < rows; ++r) {
        rowY[size_t(r)] = ry;
        ry += rowH[size_t(r)] + mVGap;
    }
    for (size_t i = 0; i < mItems.size(); ++i) {
        const size_t r = i / size_t(cols), c = i % size_t(cols);
        if (r >= size_t(rows)) break;        // more items than cells: the rest stay where they are
        // Here the flag stretches the item in both directions, unlike in a box.
        const bool expand = (mItems[i].flags & GUI_SIZER_EXPAND) != 0;
        placeItem(mItems[i], colX[c], rowY[r], colW[c], rowH[r], expand, expand);
    }
}
