/*
 * Shows items as a tree in its first column, with further columns beside it, under a header and
 * with two scroll bars. Items sit in one flat vector and refer to parent and children by index;
 * visibleOrder flattens the expanded part into rows, and geometry, hit tests and drawing all work
 * on those rows. Changes set dirty flags, and the row order and scroll layout are rebuilt when
 * next needed. Input changes the selection, an expanded flag or a scroll offset, after which
 * updateScrollbarsLayout clamps the offsets and places the bars. Commands and callbacks can
 * re-enter the tree, so they are sent after its own state is settled.
 */
#include "GuiTreeListCtrl.h"

#include "GuiDraw.h"
#include "GuiTextTexture.h"
#include "GuiWindow.h"

#include <algorithm>

// Sections: items and columns · paths and value text · geometry · drawing · events.

GuiTreeListCtrl::GuiTreeListCtrl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color bgColor,
                                 TTF_Font* font)
    : GuiObject(parent, id, x, y, width, height, bgColor), mBgColor(bgColor), mFont(font) {
    // Must come first: the scroll layout multiplies the row count by the line height.
    recomputeLineHeight();
    updateScrollbarsLayout();
}

GuiTreeListCtrl::~GuiTreeListCtrl() = default;

// ---- Items and columns --------------------------------------------------------------------------

int GuiTreeListCtrl::addColumn(const std::string& title, int width) {
    mColumns.push_back(Column{title, width});
    // Cached rows hold one cell per column, so they are dropped here; renderHeader resizes the
    // header's cache itself.
    mCellCache.clear();
    mLayoutDirty = true;
    ensureLayout();
    invalidate();
    return int(mColumns.size()) - 1;
}

// The width is stored unchecked. A column of width 0 shows nothing, because renderRow skips cells
// without a positive width.
void GuiTreeListCtrl::setColumnWidth(int columnIndex, int width) {
    if (columnIndex < 0 || columnIndex >= getColumnCount()) return;
    mColumns[size_t(columnIndex)].width = width;
    mLayoutDirty = true;
    ensureLayout();
    invalidate();
}

const GuiTreeListCtrl::Column* GuiTreeListCtrl::getColumn(int index) const {
    if (index < 0 || index >= getColumnCount()) return nullptr;
    return &mColumns[size_t(index)];
}

// The parent must have been added before, so a parent's index is always lower than its children's;
// setValueText depends on that. Any other parentIndex makes a root item. New items start expanded.
// The layout is only marked dirty, so filling a large tree does not rebuild the row order for each
// item.
int GuiTreeListCtrl::addItem(int parentIndex, int id, const std::vector<std::string>& columnTexts) {
    const int index = getItemCount();
    const bool valid = parentIndex >= 0 && parentIndex < index;
    Item item{id, columnTexts, valid ? parentIndex : -1, {}, true, 0};
    if (valid) {
        item.depth = mItems[size_t(parentIndex)].depth + 1;
        mItems[size_t(parentIndex)].children.push_back(index);
    } else {
        mRoots.push_back(index);
    }
    // May reallocate mItems, so a pointer or reference to an item must not be kept across addItem.
    mItems.push_back(std::move(item));
    mOrderDirty = mLayoutDirty = true;
    invalidate();
    return index;
}

void GuiTreeListCtrl::clear() {
    mItems.clear();
    mRoots.clear();
    mCellCache.clear();
    mSelectedIndex = -1;
    mScrollX = mScrollY = 0;
    mOrderDirty = mLayoutDirty = true;
    // Laid out at once, so bars that are no longer needed are hidden and any drag on them ends.
    ensureLayout();
    invalidate();
}

const GuiTreeListCtrl::Item* GuiTreeListCtrl::getItem(int index) const {
    if (index < 0 || index >= getItemCount()) return nullptr;
    return &mItems[size_t(index)];
}

// Returns -1 without a selection, so an item that itself has id -1 cannot be told apart from none.
int GuiTreeListCtrl::getSelectedId() const {
    const Item* it = getSelectedItem();
    return it ? it->id : -1;
}

// itemIndex must be valid, as it is not checked. The owner receives the item's id, while onSelect
// receives its index.
void GuiTreeListCtrl::sendCommand(int cmd, int itemIndex) {
    if (mOwner) mOwner->dispatchCommand(cmd, mId, mItems[size_t(itemIndex)].id, this);
    if (cmd != GUI_CMD_TREELIST_SELECTED) return;
    // The callback is copied first, so a handler that replaces onSelect does not destroy the
    // function while it runs.
    if (std::function<void(int)> cb = onSelect) cb(itemIndex);   // last: it may clear the tree
}

// An index out of range clears the selection and sends no command, whatever the flag says.
// Selecting the item that is already selected does send the command again.
void GuiTreeListCtrl::setSelectedIndex(int index, bool sendCommandFlag) {
    if (!getItem(index)) {
        mSelectedIndex = -1;
        invalidate();
        return;
    }
    mSelectedIndex = index;
    ensureSelectionVisible();
    invalidate();
    if (sendCommandFlag) sendCommand(GUI_CMD_TREELIST_SELECTED, index);
}

void GuiTreeListCtrl::setExpanded(int index, bool expanded, bool sendCommandFlag) {
    // An unchanged state returns early, so no command goes out for it; setValueText can therefore
    // expand all ancestors without reporting those already open.
    if (!getItem(index) || mItems[size_t(index)].expanded == expanded) return;
    mItems[size_t(index)].expanded = expanded;
    mOrderDirty = mLayoutDirty = true;
    // Collapsing can shorten the content below the current scroll offset; the layout pulls the
    // offset back. The selection stays, even on an item that is now hidden.
    ensureLayout();
    invalidate();
    if (sendCommandFlag) sendCommand(GUI_CMD_TREELIST_EXPANDED, index);
}

bool GuiTreeListCtrl::isExpanded(int index) const {
    const Item* it = getItem(index);
    return it && it->expanded;
}

void GuiTreeListCtrl::toggleExpanded(int index, bool sendCommandFlag) {
    if (!getItem(index)) return;
    setExpanded(index, !isExpanded(index), sendCommandFlag);
}

// Returns the cached list itself, which the next call after a change rewrites in place. Do not
// hold the reference across anything that adds, clears, expands or sends a command.
const std::vector<int>& GuiTreeListCtrl::visibleOrder() const {
    if (!mOrderDirty) return mVisibleOrder;
    mOrderDirty = false;
    mVisibleOrder.clear();
    // Depth first with an explicit stack: a deep chain must not exhaust the call stack.
    std::vector<int> stack(mRoots.rbegin(), mRoots.rend());
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        mVisibleOrder.push_back(i);
        const Item& it = mItems[size_t(i)];
        // Children are pushed in reverse so that the first is popped next. With roots 0 and 3, and
        // items 1 and 2 under 0, the stack starts as 3, 0; popping 0 pushes 2, 1, and the rows
        // come out as 0, 1, 2, 3.
        if (it.expanded) stack.insert(stack.end(), it.children.rbegin(), it.children.rend());
    }
    return mVisibleOrder;
}

int GuiTreeListCtrl::getRowCount() const { return int(visibleOrder().size()); }

int GuiTreeListCtrl::getItemIndexAtRow(int row) const {
    const std::vector<int>& order = visibleOrder();
    if (row < 0 || row >= int(order.size())) return -1;
    return order[size_t(row)];
}

// Inverse of getItemIndexAtRow. Walking up the parents settles hidden items without searching the
// row list; for a visible item the search is linear. An invalid index skips the walk, is not found
// and gives -1.
int GuiTreeListCtrl::rowOfItem(int index) const {
    const std::vector<int>& order = visibleOrder();
    // Hidden when an ancestor is collapsed.
    for (int p = getItem(index) ? mItems[size_t(index)].parent : -1; p >= 0; p = mItems[size_t(p)].parent) {
        if (!mItems[size_t(p)].expanded) return -1;
    }
    auto it = std::find(order.begin(), order.end(), index);
    return it == order.end() ? -1 : int(it - order.begin());
}

// ---- Paths and value text -----------------------------------------------------------------------

namespace {

// Makes a text usable as one path segment: a/b becomes a\/b, so its slash is not taken for a
// level. splitPath undoes this.
std::string escapeSegment(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '/' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// Splits a path at unescaped slashes; false when a backslash escapes anything but / or \,
// since no item path can contain that.
bool splitPath(const std::string& path, std::vector<std::string>& out) {
    // Starts with one empty segment, so neighbouring or trailing slashes yield empty segments,
    // which match items with an empty first column. For example, a\/b/c splits into "a/b" and "c".
    out.assign(1, std::string());
    for (size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (c == '\\') {
            // A backslash at the very end has nothing to escape and is refused too.
            if (i + 1 >= path.size() || (path[i + 1] != '/' && path[i + 1] != '\\')) return false;
            out.back() += path[++i];
        } else if (c == '/') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return true;
}

const std::string& firstColumn(const GuiTreeListCtrl::Item& it) {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string empty;
    return it.columns.empty() ? empty : it.columns.front();
}

}  // namespace

// Collects indexes from the item up to its root, then writes them in reverse. Siblings with the
// same first column share one path, and setValueText resolves it to the one added first.
std::string GuiTreeListCtrl::itemPath(int index) const {
    if (!getItem(index)) return std::string();
    std::vector<int> chain;
    for (int i = index; i >= 0; i = mItems[size_t(i)].parent) chain.push_back(i);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) out += '/';
        out += escapeSegment(firstColumn(mItems[size_t(*it)]));
    }
    return out;
}

bool GuiTreeListCtrl::getValueText(std::string& out) {
    out = itemPath(mSelectedIndex);
    return true;
}

// Selects by path, as itemPath writes it. Empty text clears the selection silently; a match
// expands the ancestors and selects with commands. An unknown or malformed path returns false and
// leaves the tree as it was.
bool GuiTreeListCtrl::setValueText(const std::string& value) {
    if (value.empty()) {
        setSelectedIndex(-1, false);
        return true;
    }
    std::vector<std::string> parts;
    if (!splitPath(value, parts)) return false;
    // One pass in index order (a parent always comes before its children): an item matches the
    // path's prefix when its text matches at its depth and its parent matches the prefix above.
    const int n = getItemCount();
    // prefix[i] is 1 when item i and its ancestors match the first depth + 1 segments. For "a/b",
    // a root "a" is marked at depth 0; a child "b" at depth 1, the last segment's depth, is then
    // the result.
    std::vector<char> prefix(size_t(n), 0);
    int found = -1;
    for (int i = 0; i < n && found < 0; ++i) {
        const Item& it = mItems[size_t(i)];
        if (it.depth >= int(parts.size())) continue;
        if (it.parent >= 0 && !prefix[size_t(it.parent)]) continue;
        if (firstColumn(it) != parts[size_t(it.depth)]) continue;
        prefix[size_t(i)] = 1;
        if (it.depth == int(parts.size()) - 1) found = i;
    }
    if (found < 0) return false;
    // Gathered before anything is expanded, because setExpanded sends commands whose handlers may
    // change the items during the walk. They are then opened from the root down.
    std::vector<int> ancestors;
    for (int p = mItems[size_t(found)].parent; p >= 0; p = mItems[size_t(p)].parent) ancestors.push_back(p);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        if (*it < getItemCount()) setExpanded(*it, true, true);
    }
    // A command handler may have cleared the tree meanwhile.
    if (found < getItemCount()) setSelectedIndex(found, true);
    return true;
}

// ---- Geometry -----------------------------------------------------------------------------------

void GuiTreeListCtrl::recomputeLineHeight() {
    if (!mFont) {
        mLineHeight = 20;
        return;
    }
    int skip = TTF_FontLineSkip(mFont);
    if (skip <= 0) skip = TTF_FontHeight(mFont);
    // Adds 4 pixels of room to the font's line: a skip of 15 gives rows of 19. If the font reports
    // no usable height, 24 is used.
    mLineHeight = skip > 0 ? skip + 4 : 24;
}

void GuiTreeListCtrl::refreshLayout() {
    recomputeLineHeight();
    updateScrollbarsLayout();
    invalidate();
}

int GuiTreeListCtrl::contentWidth() const {
    // Summed in 64 bits and clamped, so huge widths cannot overflow int and a negative total
    // counts as 0.
    long long sum = 0;
    for (const Column& c : mColumns) sum += c.width;
    return int(std::clamp<long long>(sum, 0, 0x7fffffff));
}

void GuiTreeListCtrl::ensureLayout() const {
    // The const hit tests and rowViewport need a current layout as well, hence the cast.
    if (mLayoutDirty) const_cast<GuiTreeListCtrl*>(this)->updateScrollbarsLayout();
}

void GuiTreeListCtrl::updateScrollbarsLayout() {
    mLayoutDirty = false;
    const int lh = mLineHeight;
    const int header = getHeaderHeight();
    const int contentH = int(std::min<long long>((long long)getRowCount() * lh, 0x7fffffff));
    const int contentW = contentWidth();
    const int w = mWidth, h = mHeight - header;

    // Each bar takes room from the other direction, so the need is tested twice. With bars 10
    // thick, a 100 by 100 area and content 120 wide and 95 high, the first test finds only the
    // horizontal bar; that leaves 90 in height, so the second finds the vertical one too, and the
    // final area is 90 by 90.
    bool needV = contentH > h;
    bool needH = contentW > w;
    int effW = w - (needV ? kBarThickness : 0);
    int effH = h - (needH ? kBarThickness : 0);
    needV = contentH > effH;
    needH = contentW > effW;
    effW = w - (needV ? kBarThickness : 0);
    effH = h - (needH ? kBarThickness : 0);

    mVScroll.visible = needV;
    mHScroll.visible = needH;
    // onMouseMotion asks only whether a bar is dragging, so a bar that disappears must give up its
    // drag or it would go on scrolling.
    if (!needV) mVScroll.endDrag();
    if (!needH) mHScroll.endDrag();
    // The one place that bounds the offsets: wheel, drag and page clicks store raw values and rely
    // on this call. The inner max keeps the upper bound from falling below 0 when the content
    // fits, as std::clamp requires.
    mScrollY = std::clamp(mScrollY, 0, std::max(0, contentH - effH));
    mScrollX = std::clamp(mScrollX, 0, std::max(0, contentW - effW));
    // Done after the clamp, so the thumbs show the final offsets. The bars stop short of each
    // other and leave a corner that paint fills.
    mVScroll.layout(mX + effW, mY + header, kBarThickness, effH, contentH, effH, mScrollY, -1);
    mHScroll.layout(mX, mY + header + effH, effW, kBarThickness, contentW, effW, mScrollX, -1);
}

// The area where rows appear, without header and bars. Its height can be zero or less in a very
// low control, which paint checks before drawing rows.
SDL_Rect GuiTreeListCtrl::rowViewport() const {
    ensureLayout();
    const int header = getHeaderHeight();
    return SDL_Rect{mX, mY + header, mWidth - (mVScroll.visible ? kBarThickness : 0),
                    mHeight - header - (mHScroll.visible ? kBarThickness : 0)};
}

void GuiTreeListCtrl::scrollToTop() {
    mScrollY = 0;
    updateScrollbarsLayout();
    invalidate();
}

void GuiTreeListCtrl::ensureSelectionVisible() {
    if (!getSelectedItem()) return;
    ensureLayout();
    const int row = rowOfItem(mSelectedIndex);
    if (row < 0) return;                     // hidden under a collapsed ancestor
    const int effH = mHeight - getHeaderHeight() - (mHScroll.visible ? kBarThickness : 0);
    if (effH <= 0) return;
    const int lh = mLineHeight;
    const long long rowTop = (long long)row * lh;
    // Scrolls no further than needed. With rows of 20, a view of 100 and offset 0, row 6 starts at
    // 120 and ends at 140, so the offset becomes 40 and the row sits at the bottom edge.
    if (rowTop < mScrollY)
        mScrollY = int(rowTop);
    else if (rowTop + lh > (long long)mScrollY + effH)
        mScrollY = int(rowTop + lh - effH);
    updateScrollbarsLayout();
    invalidate();
}

int GuiTreeListCtrl::hitTestRow(int mouseX, int mouseY) const {
    const SDL_Rect vp = rowViewport();
    if (mouseX < vp.x || mouseX >= vp.x + vp.w || mouseY < vp.y || mouseY >= vp.y + vp.h) return -1;
    if (mLineHeight < 1) return -1;
    // The viewport test above keeps this offset from going negative. With mY 10, a header of 20,
    // scroll 30 and rows of 20, mouseY 55 gives 55 / 20, which is row 2. The result is a row, not
    // an item index.
    const long long row = ((long long)mouseY + mScrollY - getHeaderHeight() - mY) / mLineHeight;
    if (row < 0 || row >= getRowCount()) return -1;
    return int(row);
}

bool GuiTreeListCtrl::hitTestTwisty(int mouseX, int itemIndex) const {
    const Item* it = getItem(itemIndex);
    if (!it || it->children.empty() || mColumns.empty()) return false;
    // Has to agree with where renderRow puts the box: 4 pixels in, 16 more per level, 8 wide.
    // Unscrolled at mX 0, depth 2 covers x from 36 to 43. The caller has already settled the row,
    // so only x is tested.
    const long long tx = (long long)mX - mScrollX + 4 + 16LL * it->depth;
    return tx <= mouseX && mouseX <= tx + 7;
}

// ---- Drawing ------------------------------------------------------------------------------------

bool GuiTreeListCtrl::prepareText(SDL_Renderer* r, CellText& cell, const std::string& text, SDL_Color color) {
    if (text.empty() || !mFont) return false;
    // A text that could not be prepared is remembered with its colour, so it is not tried again on
    // each frame. A different text or colour gets a new attempt.
    const bool sameFailure = cell.failed && cell.failedText == text && cell.failedColor.r == color.r &&
                             cell.failedColor.g == color.g && cell.failedColor.b == color.b &&
                             cell.failedColor.a == color.a;
    if (sameFailure) return false;
    if (!cell.tex.prepare(r, mFont, text, color)) {
        cell.failed = true;
        cell.failedText = text;
        cell.failedColor = color;
        return false;
    }
    cell.failed = false;
    return true;
}

void GuiTreeListCtrl::drawText(SDL_Renderer* r, CellText& cell, const std::string& text, SDL_Color color, int x,
                               int y, int h) {
    // Centres the text vertically: in a height of 24, a text 16 high starts 4 pixels down.
    if (prepareText(r, cell, text, color)) cell.tex.draw(r, x, y + (h - cell.tex.height()) / 2);
}

static void setColor(SDL_Renderer* r, SDL_Color c) { SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a); }

void GuiTreeListCtrl::renderHeader(SDL_Renderer* r, int effW) {
    const int header = getHeaderHeight();
    SDL_Rect clip{mX, mY, effW, header};
    SDL_RenderSetClipRect(r, &clip);
    setColor(r, mHeaderBg);
    GuiFillRect(r, &clip);
    if (mHeaderCache.size() != mColumns.size()) mHeaderCache.resize(mColumns.size());
    long long colX = (long long)mX - mScrollX;
    for (size_t c = 0; c < mColumns.size(); ++c) {
        if (!mHeaderCache[c]) mHeaderCache[c].reset(new CellText());
        // Columns starting beyond the right edge prepare no text. Those scrolled off to the left
        // are left to the clip.
        if (colX < mX + effW) drawText(r, *mHeaderCache[c], mColumns[c].title, mHeaderFg, int(colX + 4), mY, header);
        colX += mColumns[c].width;
        setColor(r, mGridColor);
        // The separator takes the column's last pixel: a column from 0 with width 100 has its line
        // at x 99. The range test also keeps the 64-bit position within int for the cast.
        if (colX - 1 >= mX - 1 && colX - 1 <= mX + effW)
            GuiDrawLine(r, int(colX - 1), mY, int(colX - 1), mY + header - 1);
    }
    setColor(r, mGridColor);
    GuiDrawLine(r, mX, mY + header - 1, mX + effW, mY + header - 1);
    SDL_RenderSetClipRect(r, nullptr);
}

void GuiTreeListCtrl::renderRow(SDL_Renderer* r, int itemIndex, int y, const SDL_Rect& vp) {
    const Item& item = mItems[size_t(itemIndex)];
    const bool selected = itemIndex == mSelectedIndex;
    const int lh = mLineHeight;
    setColor(r, selected ? mSelBg : mBgColor);
    SDL_Rect fill{mX, y, vp.w, lh};
    GuiFillRect(r, &fill);
    const SDL_Color fg = selected ? mSelFg : mFgColor;

    // Without columns a row still has one cell, as wide as the viewport, showing the item's first
    // text.
    const int cells = std::max(1, getColumnCount());
    // Keyed by item, not by row, so a text stays prepared while scrolling or expanding moves its
    // row.
    auto& cache = mCellCache[itemIndex];
    if (int(cache.size()) != cells) cache.resize(size_t(cells));
    long long colX = (long long)mX - mScrollX;
    for (int c = 0; c < cells; ++c) {
        const int cellW = mColumns.empty() ? vp.w : mColumns[size_t(c)].width;
        // The cell, cut to the row viewport: a half-hidden top row must not paint over the
        // header, and a long text must not run into the next column.
        SDL_Rect cell{int(std::clamp<long long>(colX, -0x3fffffff, 0x3fffffff)), y, std::max(0, cellW), lh};
        SDL_Rect clip;
        // Columns scrolled out of view fail this test, so no text is prepared for them.
        if (cellW > 0 && SDL_IntersectRect(&cell, &vp, &clip)) {
            long long textX = colX + 4;
            SDL_Rect twisty{0, 0, 0, 0};
            if (c == 0) {
                // The second 16 is added even for an item without children, so the texts of
                // siblings line up. At depth 2 the box starts 36 pixels into the column and the
                // text 52.
                textX += 16LL * item.depth;
                if (!item.children.empty())
                    twisty = SDL_Rect{int(std::min<long long>(textX, 0x3fffffff)), y + (lh - 8) / 2, 8, 8};
                textX += 16;
            }
            if (!cache[size_t(c)]) cache[size_t(c)].reset(new CellText());
            CellText& cellText = *cache[size_t(c)];
            // An item may have fewer texts than there are columns; the missing ones read as empty.
            // The const reference keeps the temporary string alive to the end of the block.
            const std::string& text = size_t(c) < item.columns.size() ? item.columns[size_t(c)] : std::string();
            const bool hasText = textX < clip.x + clip.w && prepareText(r, cellText, text, fg);
            SDL_Rect textBox{int(std::min<long long>(textX, 0x3fffffff)), 0, 0, 0};
            if (hasText) textBox = SDL_Rect{textBox.x, y + (lh - cellText.tex.height()) / 2, cellText.tex.width(),
                                            cellText.tex.height()};
            // The row viewport is the clip already: cutting to the cell is needed only where its
            // content would cross the cell's visible part.
            const bool cut = !GuiRectWithin(twisty, clip) || !GuiRectWithin(textBox, clip);
            if (cut) SDL_RenderSetClipRect(r, &clip);
            if (twisty.w > 0) {
                setColor(r, mTwistyColor);
                const int tx = twisty.x, ty = twisty.y;
                GuiDrawRect(r, &twisty);
                GuiDrawLine(r, tx + 2, ty + 4, tx + 6, ty + 4);
                // The extra vertical stroke turns the minus of an expanded item into the plus of a
                // collapsed one.
                if (!item.expanded) GuiDrawLine(r, tx + 4, ty + 2, tx + 4, ty + 6);
            }
            if (hasText) cellText.tex.draw(r, textBox.x, textBox.y);
            // Back to the viewport, not to no clip: the following cells and rows count on it to
            // stay off the header and the bars.
            if (cut) SDL_RenderSetClipRect(r, &vp);
        }
        colX += cellW;
    }
}

void GuiTreeListCtrl::render(SDL_Renderer* r) {
    if (!r) return;
    // Rows of new text are made on one texture first, so that drawing them switches no texture.
    GuiPaintBatched(r, *this, [this, r] { paint(r); });
}

void GuiTreeListCtrl::paint(SDL_Renderer* r) {
    ensureLayout();
    setColor(r, mBgColor);
    SDL_Rect whole = rect();
    GuiFillRect(r, &whole);

    const SDL_Rect vp = rowViewport();
    const int header = getHeaderHeight();
    if (!mColumns.empty()) renderHeader(r, vp.w);

    SDL_RenderSetClipRect(r, &vp);
    const std::vector<int>& order = visibleOrder();
    const int lh = mLineHeight;
    // An empty range until rows are found; if none are drawn, the clean-up below then drops every
    // cached text.
    int first = 0, last = -1;
    if (!order.empty() && lh > 0 && vp.h > 0) {
        // With rows of 20, scroll 50 and a view of 100, rows 2 to 7 are drawn, if there are that
        // many, and the first starts 10 pixels above the viewport. The clip hides what sticks out
        // at either end.
        first = mScrollY / lh;
        last = std::min(int(order.size()) - 1, (mScrollY + vp.h) / lh);
        const int top = mY + header - (mScrollY % lh);
        for (int row = first; row <= last; ++row) renderRow(r, order[size_t(row)], top + (row - first) * lh, vp);
    }
    // Drawn after the rows, whose background fills would cover the lines.
    if (!mColumns.empty()) {
        setColor(r, mGridColor);
        long long colX = (long long)mX - mScrollX;
        for (const Column& c : mColumns) {
            colX += c.width;
            if (colX - 1 >= mX && colX - 1 < mX + vp.w)
                GuiDrawLine(r, int(colX - 1), vp.y, int(colX - 1), vp.y + vp.h - 1);
        }
    }
    SDL_RenderSetClipRect(r, nullptr);

    // Only the rows just drawn keep their text.
    for (auto it = mCellCache.begin(); it != mCellCache.end();) {
        bool shown = false;
        for (int rr = first; rr <= last && !shown; ++rr) shown = order[size_t(rr)] == it->first;
        // erase returns the following entry, which is why the loop header has no increment. This
        // limits the cache to about one screenful of rows.
        it = shown ? std::next(it) : mCellCache.erase(it);
    }

    const SDL_Color track{230, 230, 230, 255}, thumb{160, 160, 160, 255};
    if (mVScroll.visible) mVScroll.render(r, track, thumb);
    if (mHScroll.visible) mHScroll.render(r, track, thumb);
    if (mVScroll.visible && mHScroll.visible) {
        setColor(r, track);
        // Fills the square where the two bars meet, which would otherwise show the list's
        // background.
        SDL_Rect corner{mVScroll.mTrackX, mHScroll.mTrackY, kBarThickness, kBarThickness};
        GuiFillRect(r, &corner);
    }
}

// ---- Events -------------------------------------------------------------------------------------

void GuiTreeListCtrl::handleEvent(GuiEvent& ev) {
    if (ev.type != GE_RawSDL || !ev.raw) return;
    const SDL_Event& e = *ev.raw;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        onMouseDown(e.button);
        break;
    case SDL_MOUSEBUTTONUP:
        // Both drags end on any release, wherever the pointer is by then.
        mVScroll.endDrag();
        mHScroll.endDrag();
        break;
    case SDL_MOUSEMOTION:
        onMouseMotion(e.motion);
        break;
    case SDL_MOUSEWHEEL:
        onWheel(e.wheel);
        break;
    default:
        break;
    }
}

void GuiTreeListCtrl::onMouseDown(const SDL_MouseButtonEvent& b) {
    mHasFocus = true;
    // Items may have been added since the last frame, and the tests below need current bar
    // positions.
    ensureLayout();
    const int x = b.x, y = b.y;
    // Bars are tried before rows, and each thumb before its track, so pressing a thumb starts a
    // drag and not a page step.
    if (mVScroll.visible && mVScroll.hitTestThumb(x, y)) {
        mVScroll.beginDrag(y);
        return;
    }
    if (mVScroll.visible && mVScroll.hitTestTrack(x, y)) {
        // The step is the track height less one line, so a row of the old page stays in view: 180
        // for a track of 200 and rows of 20. It is at least 1 even in a tiny control.
        mScrollY = mVScroll.pageClick(y, mScrollY, std::max(1, mVScroll.mTrackH - mLineHeight));
        updateScrollbarsLayout();
        invalidate();
        return;
    }
    if (mHScroll.visible && mHScroll.hitTestThumb(x, y)) {
        mHScroll.beginDrag(x);
        return;
    }
    if (mHScroll.visible && mHScroll.hitTestTrack(x, y)) {
        mScrollX = mHScroll.pageClick(x, mScrollX, std::max(1, mHScroll.mTrackW - 40));
        updateScrollbarsLayout();
        invalidate();
        return;
    }
    const int row = hitTestRow(x, y);
    if (row < 0) return;
    const int item = getItemIndexAtRow(row);
    // A press on the box only expands or collapses; the selection stays where it was.
    if (hitTestTwisty(x, item)) {
        toggleExpanded(item, true);
        return;
    }
    setSelectedIndex(item, true);
    // The second press of a double-click; the handlers above may have cleared the tree.
    if (b.clicks < 2 || mSelectedIndex != item) return;
    // Copied before the call for the same reason as onSelect in sendCommand.
    if (std::function<void(int)> cb = onActivate) cb(item);
}

void GuiTreeListCtrl::onMouseMotion(const SDL_MouseMotionEvent& m) {
    if (mVScroll.isDragging()) {
        // Has to be the same content height that updateScrollbarsLayout uses, or the thumb would
        // not follow the pointer.
        const int contentH = int(std::min<long long>((long long)getRowCount() * mLineHeight, 0x7fffffff));
        mScrollY = mVScroll.dragTo(m.y, contentH, mVScroll.mTrackH, -1);
    } else if (mHScroll.isDragging()) {
        mScrollX = mHScroll.dragTo(m.x, contentWidth(), mHScroll.mTrackW, -1);
    } else {
        // Plain movement without a drag changes nothing, so no redraw is asked for.
        return;
    }
    updateScrollbarsLayout();
    invalidate();
}

void GuiTreeListCtrl::onWheel(const SDL_MouseWheelEvent& w) {
    const int step = mLineHeight < 1 ? 16 : mLineHeight;
    if (w.y != 0) mScrollY = GuiScrollBar::wheelTo(mScrollY, w.y, step);
    const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
    // A sideways wheel amount takes precedence; with Shift held and no such amount, the vertical
    // one drives the horizontal offset.
    if (w.x != 0 || shift) mScrollX = GuiScrollBar::wheelTo(mScrollX, w.x != 0 ? w.x : w.y, 40);
    // The new offsets may lie outside the content until this call clamps them.
    updateScrollbarsLayout();
    invalidate();
}
