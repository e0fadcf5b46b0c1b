/*
 * Arranges widgets and nested sizers in a row, a column or a grid. Minimum sizes are gathered from
 * the innermost sizers outwards; layout() then shares out the spare room and gives each item a
 * cell through placeItem(), which goes on into a nested sizer or writes the widget's rectangle.
 * Each item remembers the size it last gave its widget, so a stretched widget is not taken for one
 * with a larger minimum. A sizer owns the sizers it holds, but not the widgets.
 */
#include "GuiSizer.h"

#include "GuiObject.h"
#include "tamsel.h"

#include <algorithm>
#include <climits>

namespace {

// The border counts only on the sides whose flag is set.
int side(const GuiSizerItem& item, unsigned flag) { return (item.flags & flag) ? item.border : 0; }

// The widget's own minimum along one axis: the size it had when added, unless it was given
// another size from outside since the last layout.
int widgetMin(int current, int placed, int recorded) { return current != placed ? current : recorded; }

}  // namespace

// ---------------------------------------------------------------- GuiSizer

GuiSizer::~GuiSizer() {
    // Deleting a nested sizer deletes those inside it in turn. Widget items have no sizer, and
    // deleting null does nothing.
    for (GuiSizerItem& item : mItems) delete item.sizer;
}

void GuiSizer::add(GuiObject* widget, int proportion, unsigned flags, int border) {
    GuiSizerItem item;
    item.widget = widget;
    item.proportion = std::max(0, proportion);  // a negative share would exceed the room
    item.border = border;
    item.flags = flags;
    // An item without a widget works as a spacer: it takes up its borders and its share of the
    // spare room, and nothing is placed in it.
    if (widget) {
        item.minW = widget->mWidth;
        item.minH = widget->mHeight;
    }
    mItems.push_back(item);
}

bool GuiSizer::add(GuiSizer* sizer, int proportion, unsigned flags, int border) {
    if (!sizer) return false;
    // Two holders would both delete the sizer. On each refusal it is left unchanged and remains
    // the caller's.
    if (sizer->mHolder) {
        tmError("the sizer is held by another sizer already");
        return false;
    }
    // Walks from this sizer up through its holders. If A holds B, adding A to B meets A on the
    // second step and is refused; such a ring would make getMinSize() call itself without end.
    for (const GuiSizer* s = this; s; s = s->mHolder) {
        if (s == sizer) {
            tmError("a sizer cannot hold itself or a sizer that holds it");
            return false;
        }
    }
    sizer->mHolder = this;
    GuiSizerItem item;
    item.sizer = sizer;
    item.proportion = std::max(0, proportion);
    item.border = border;
    item.flags = flags;
    mItems.push_back(item);
    return true;
}

void GuiSizer::itemMinSize(const GuiSizerItem& item, int& w, int& h) {
    w = h = 0;
    if (item.sizer) {
        item.sizer->getMinSize(w, h);
    } else if (item.widget) {
        // A widget added 80 wide and stretched to 200 still reports 80, as 200 is what the layout
        // gave it. Set to 120 from outside, it reports 120.
        w = widgetMin(item.widget->mWidth, item.placedW, item.minW);
        h = widgetMin(item.widget->mHeight, item.placedH, item.minH);
    }
    w += side(item, GUI_SIZER_LEFT) + side(item, GUI_SIZER_RIGHT);
    h += side(item, GUI_SIZER_TOP) + side(item, GUI_SIZER_BOTTOM);
}

void GuiSizer::placeItem(GuiSizerItem& item, int x, int y, int w, int h, bool expandH, bool expandV) {
    const int left = side(item, GUI_SIZER_LEFT), top = side(item, GUI_SIZER_TOP);
    const int ix = x + left, iy = y + top;
    // Borders wider than the cell leave a size of 0, never a negative one.
    const int iw = std::max(0, w - left - side(item, GUI_SIZER_RIGHT));
    const int ih = std::max(0, h - top - side(item, GUI_SIZER_BOTTOM));
    if (item.sizer) {
        item.sizer->layout(ix, iy, iw, ih);
        return;
    }
    GuiObject* wd = item.widget;
    if (!wd) return;
    // Must come before the widget's size is overwritten below, or a size set from outside since
    // the last layout would be lost.
    item.minW = widgetMin(wd->mWidth, item.placedW, item.minW);
    item.minH = widgetMin(wd->mHeight, item.placedH, item.minH);
    // Without expansion the widget keeps its minimum and is centred: 60 wide in a room of 100, it
    // starts 20 in.
    const int ww = expandH ? iw : item.minW;
    const int wh = expandV ? ih : item.minH;
    wd->mWidth = ww;
    wd->mHeight = wh;
    // Truncating toward zero: a widget larger than its cell overhangs equally on both sides.
    wd->mX = ix + (iw - ww) / 2;
    wd->mY = iy + (ih - wh) / 2;
    // Kept for widgetMin(), which tells by them whether someone else has resized the widget since.
    item.placedW = ww;
    item.placedH = wh;
    // The fields were written directly, so a container learns only through this call that its
    // content must follow.
    wd->refreshLayout();
}

// ---------------------------------------------------------------- GuiBoxSizer

GuiBoxSizer::GuiBoxSizer(GuiSizerOrientation orientation, int spacing)
    : mOrientation(orientation), mSpacing(spacing) {}

// Lengths add up along the box and the largest counts across it: a row of 50 by 20 and 70 by 30
// with spacing 5 needs 125 by 30.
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
    // Also guards the item count minus one below, which would wrap around for an empty list.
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
    // When the room is too small nothing shrinks: the items keep their minimum lengths and run
    // past the end.
    const long long spare = std::max<long long>(0, available - minTotal);

    long long given = 0;
    int cursor = row ? x : y;
    for (size_t i = 0; i < mItems.size(); ++i) {
        GuiSizerItem& item = mItems[i];
        int length = lengths[i];
        // The share comes on top of the minimum. A spare of 100 over three items of proportion 1
        // gives 33, 33 and 34.
        if (proportionSum > 0 && item.proportion > 0) {
            // Rounding remainders go to the last proportional item, so the shares add up.
            const long long share =
                int(i) == lastProportional ? spare - given : item.proportion * spare / proportionSum;
            given += share;
            length += int(share);
        }
        // The flag matters only across the box. Along it a widget always fills its length, which
        // without a proportion is just its minimum.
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

namespace {

// Sums are built in 64 bits and cut to the int range here, so huge gaps or track counts cannot
// wrap to the opposite sign.
int toInt(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

// A fixed count is kept, a missing one follows from the items, rounded up: 7 items in 3 columns
// need 3 rows. With neither given, everything goes into one row. Both results are at least 1, so
// callers may divide by them.
void GuiGridSizer::shape(int& rows, int& cols) const {
    const long long n = (long long)mItems.size();
    if (mCols > 0) {
        cols = mCols;
    } else {
        const long long r = mRows > 0 ? mRows : 1;
        cols = toInt(std::max(1LL, (n + r - 1) / r));
    }
    rows = mRows > 0 ? mRows : toInt(std::max(1LL, (n + cols - 1) / cols));
}

// Limits the tracks to those that can hold items, so a large fixed count does not size the
// vectors: 3 items in 10 columns use 3 columns and 1 row.
void GuiGridSizer::usedShape(int rows, int cols, int& usedRows, int& usedCols) const {
    const long long n = (long long)mItems.size();
    usedCols = int(std::min<long long>(cols, std::max(1LL, n)));
    usedRows = int(std::min<long long>(rows, std::max(1LL, (n + cols - 1) / cols)));
}

void GuiGridSizer::trackSizes(int rows, int cols, std::vector<int>& colW, std::vector<int>& rowH) const {
    int usedRows = 0, usedCols = 0;
    usedShape(rows, cols, usedRows, usedCols);
    colW.assign(size_t(usedCols), 0);
    rowH.assign(size_t(usedRows), 0);
    for (size_t i = 0; i < mItems.size(); ++i) {
        int iw = 0, ih = 0;
        itemMinSize(mItems[i], iw, ih);
        // Items fill the grid row by row: with 3 columns, item 4 sits in row 1, column 1, counted
        // from 0.
        const size_t r = i / size_t(cols), c = i % size_t(cols);
        colW[c] = std::max(colW[c], iw);     // every item counts for its column
        if (r < size_t(usedRows)) rowH[r] = std::max(rowH[r], ih);
    }
}

void GuiGridSizer::getMinSize(int& w, int& h) const {
    int rows = 0, cols = 0;
    shape(rows, cols);
    std::vector<int> colW, rowH;
    trackSizes(rows, cols, colW, rowH);
    // Tracks without items are 0 wide but keep their gaps.
    long long lw = (long long)mHGap * (cols - 1), lh = (long long)mVGap * (rows - 1);
    for (int cw : colW) lw += cw;
    for (int rh : rowH) lh += rh;
    w = toInt(lw);
    h = toInt(lh);
}

void GuiGridSizer::layout(int x, int y, int w, int h) {
    if (mItems.empty()) return;
    int rows = 0, cols = 0;
    shape(rows, cols);
    std::vector<int> colW, rowH;
    trackSizes(rows, cols, colW, rowH);
    int minW = 0, minH = 0;
    getMinSize(minW, minH);

    // Spare room is shared evenly over all tracks, empty ones too; the first tracks take the
    // remainder one pixel each.
    const long long spareW = std::max<long long>(0, (long long)w - minW), spareH = std::max<long long>(0, (long long)h - minH);
    // Spare room of 10 over 4 columns gives 3, 3, 2 and 2. The division uses the full column
    // count, so the share of empty columns stays free at the end.
    for (size_t c = 0; c < colW.size(); ++c)
        colW[c] = toInt(colW[c] + spareW / cols + ((long long)c < spareW % cols ? 1 : 0));
    for (size_t r = 0; r < rowH.size(); ++r)
        rowH[r] = toInt(rowH[r] + spareH / rows + ((long long)r < spareH % rows ? 1 : 0));

    std::vector<int> colX(colW.size()), rowY(rowH.size());
    // The running positions are 64 bits wide and cut only when stored.
    long long cx = x, ry = y;
    for (size_t c = 0; c < colW.size(); ++c) {
        colX[c] = toInt(cx);
        cx += (long long)colW[c] + mHGap;
    }
    for (size_t r = 0; r < rowH.size(); ++r) {
        rowY[r] = toInt(ry);
        ry += (long long)rowH[r] + mVGap;
    }
    for (size_t i = 0; i < mItems.size(); ++i) {
        const size_t r = i / size_t(cols), c = i % size_t(cols);
        if (r >= rowH.size()) break;         // more items than cells: the rest stay where they are
        // In a grid the one flag stretches the widget both ways; without it the widget is centred
        // in its cell.
        const bool expand = (mItems[i].flags & GUI_SIZER_EXPAND) != 0;
        placeItem(mItems[i], colX[c], rowY[r], colW[c], rowH[r], expand, expand);
    }
}
