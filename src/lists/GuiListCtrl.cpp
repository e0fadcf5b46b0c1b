/*
 * Keeps a scrolled column of text rows, its own or borrowed through showItemsOf, and turns window
 * points into row indices. Input handlers change the scroll offsets or the selection, then
 * updateScrollbarsLayout clamps the offsets and places both bars before a redraw is requested.
 * Adding or swapping items only sets mLayoutDirty, and the layout is caught up by the next paint,
 * mouse press or scroll to the selection. Painting touches only the rows in view and keeps their
 * text in mRowCache.
 */
#include "GuiListCtrl.h"

#include "GuiDraw.h"
#include "GuiTextTexture.h"
#include "GuiTextMeasure.h"
#include "GuiWindow.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

GuiListCtrl::GuiListCtrl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color bgColor,
                         TTF_Font* font)
    : GuiObject(parent, id, x, y, width, height, bgColor), mBgColor(bgColor), mFont(font) {
    updateScrollbarsLayout();
}

GuiListCtrl::~GuiListCtrl() = default;

// ---- Items and selection ------------------------------------------------------------------------

int GuiListCtrl::measure(const std::string& label) const {
    return GuiMeasureTextWidth(mFont, label);
}

int GuiListCtrl::addItem(int id, std::string label) {
    // Measured once here: layouts use the kept maximum, so their cost does not grow with the list.
    mContentWidth = std::max(mContentWidth, measure(label));
    // The move leaves label unspecified, so it has to come after the measuring.
    mItems.push_back(Item{id, std::move(label)});
    mContentHeight = getItemCount() * mLineHeight;
    mLayoutDirty = true;
    invalidate();
    return getItemCount() - 1;
}

// The cache is keyed by row index, and an index may now name another item, so it is emptied. A
// selection still in range keeps its index. widestLabel replaces the known maximum instead of
// raising it.
void GuiListCtrl::showItemsOf(const std::vector<Item>* items, int widestLabel) {
    mShownItems = items;
    mRowCache.clear();
    if (mSelectedIndex >= getItemCount()) mSelectedIndex = -1;
    mContentWidth = std::max(0, widestLabel);
    mContentHeight = getItemCount() * mLineHeight;
    mLayoutDirty = true;
    invalidate();
}

// Also lets go of borrowed items without touching them: the list falls back to its own vector,
// which is now empty.
void GuiListCtrl::clear() {
    mItems.clear();
    mShownItems = nullptr;
    mRowCache.clear();
    mSelectedIndex = -1;
    mScrollX = mScrollY = 0;
    mContentWidth = mContentHeight = 0;
    updateScrollbarsLayout();
    invalidate();
}

const GuiListCtrl::Item* GuiListCtrl::getItem(int index) const {
    if (index < 0 || index >= getItemCount()) return nullptr;
    return &items()[size_t(index)];
}

// An item whose own id is -1 reads the same as no selection; getSelectedIndex tells them apart.
int GuiListCtrl::getSelectedId() const {
    const Item* it = getSelectedItem();
    return it ? it->id : -1;
}

void GuiListCtrl::setSelectedIndex(int index) {
    if (index < 0 || index >= getItemCount()) {
        mSelectedIndex = -1;
    } else {
        mSelectedIndex = index;
        ensureSelectionVisible();
    }
    invalidate();
}

void GuiListCtrl::scrollToTop() {
    mScrollY = 0;
    updateScrollbarsLayout();
    invalidate();
}

// Scrolls just far enough to bring the row into view. With rows of 20, a view 100 high and
// mScrollY 0, row 7 spans 140 to 160, so mScrollY becomes 60 and rows 3 to 7 show.
void GuiListCtrl::ensureSelectionVisible() {
    if (!getSelectedItem()) return;
    // Items added since the last layout may have brought the horizontal bar.
    if (mLayoutDirty) {
        updateScrollbarsLayout();
        mLayoutDirty = false;
    }
    const int effH = mHeight - (mHScroll.visible ? kBarThickness : 0);
    if (effH <= 0) return;
    const int lh = mLineHeight;
    const long long rowTop = (long long)mSelectedIndex * lh;
    if (rowTop < mScrollY)
        mScrollY = int(rowTop);
    else if (rowTop + lh > (long long)mScrollY + effH)
        mScrollY = int(rowTop + lh - effH);
    updateScrollbarsLayout();
    invalidate();
}

bool GuiListCtrl::getValueText(std::string& out) {
    const Item* it = getSelectedItem();
    out = it ? it->label : std::string();
    return true;
}

// Picks the first item with exactly this label, so later duplicates cannot be reached this way. An
// empty value clears the selection without a command; an unknown label returns false and changes
// nothing.
bool GuiListCtrl::setValueText(const std::string& value) {
    if (value.empty()) {
        setSelectedIndex(-1);
        return true;
    }
    for (int i = 0; i < getItemCount(); ++i) {
        if (items()[size_t(i)].label == value) {
            const int before = mSelectedIndex;
            setSelectedIndex(i);
            if (i != before) selectedByUser(i);
            return true;
        }
    }
    return false;
}

// ---- Geometry -----------------------------------------------------------------------------------

void GuiListCtrl::recomputeLineHeight() {
    if (!mFont) {
        mLineHeight = 20;
        return;
    }
    int skip = TTF_FontLineSkip(mFont);
    if (skip <= 0) skip = TTF_FontHeight(mFont);
    // A line skip of 18 gives rows of 22. The fallbacks keep the height above zero, as rows are
    // found by dividing by it.
    mLineHeight = skip > 0 ? skip + 4 : 24;
}

void GuiListCtrl::refreshLayout() {
    recomputeLineHeight();
    updateScrollbarsLayout();
    invalidate();
}

void GuiListCtrl::updateScrollbarsLayout() {
    // Refreshed first because the content height, and with it the whole layout, is derived from
    // the row height.
    recomputeLineHeight();
    const long long contentHL = (long long)getItemCount() * mLineHeight;
    const int contentH = int(std::min<long long>(contentHL, 0x7fffffff));
    mContentHeight = contentH;
    const int contentW = mContentWidth;
    const int w = mWidth, h = mHeight;

    // Each bar takes room from the other direction, so one can call for the other. In a 100 by 100
    // list with content 110 wide and 95 high, the first round asks only for the horizontal bar;
    // that leaves 86 of height, 95 no longer fits, and the second round adds the vertical bar.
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
    // A bar that vanishes in mid-drag must drop the drag, or later mouse motion would go on
    // scrolling by it.
    if (!needV) mVScroll.endDrag();
    if (!needH) mHScroll.endDrag();

    // Callers may set an offset out of range and leave the limits to this step. The inner max
    // keeps the upper bound at 0 or more when the content is smaller than the view, since
    // std::clamp needs ordered bounds.
    mScrollY = std::clamp(mScrollY, 0, std::max(0, contentH - effH));
    mScrollX = std::clamp(mScrollX, 0, std::max(0, contentW - effW));

    mVScroll.layout(mX + effW, mY, kBarThickness, effH, contentH, effH, mScrollY, -1);
    mHScroll.layout(mX, mY + effH, effW, kBarThickness, contentW, effW, mScrollX, -1);
}

SDL_Rect GuiListCtrl::viewportRect() const {
    return SDL_Rect{mX, mY, mWidth - (mVScroll.visible ? kBarThickness : 0),
                    mHeight - (mHScroll.visible ? kBarThickness : 0)};
}

int GuiListCtrl::hitTestItemIndex(int mouseX, int mouseY) const {
    const SDL_Rect vp = viewportRect();
    // A point on a visible bar counts as no row. Past this test mouseY is not above mY, so with mY
    // 10, rows of 20 and mScrollY 30, mouseY 45 gives 65 / 20, row 3.
    if (mouseX < vp.x || mouseX >= vp.x + vp.w || mouseY < vp.y || mouseY >= vp.y + vp.h) return -1;
    if (mLineHeight < 1) return -1;
    const long long row = ((long long)mouseY + mScrollY - mY) / mLineHeight;
    if (row < 0 || row >= getItemCount()) return -1;
    return int(row);
}

// ---- Drawing ------------------------------------------------------------------------------------

void GuiListCtrl::drawRow(SDL_Renderer* r, int index, int y, int effW) {
    const bool selected = index == mSelectedIndex;
    const SDL_Color bg = selected ? mSelBg : mBgColor;
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, bg.a);
    SDL_Rect row{mX, y, effW, mLineHeight};
    GuiFillRect(r, &row);

    const std::string& label = items()[size_t(index)].label;
    // Made when a row is first drawn and reused while it stays in view. A failure is remembered
    // together with its label, so a changed label gets a new attempt.
    auto& slot = mRowCache[index];
    if (!slot) slot.reset(new RowText());
    if (slot->failed && slot->failedLabel == label) return;
    const SDL_Color fg = selected ? mSelFg : mFgColor;
    // An empty label, or one too wide for a texture, draws no text and is not tried again.
    if (!slot->tex.prepare(r, mFont, label, fg)) {
        slot->failed = true;
        slot->failedLabel = label;
        return;
    }
    slot->failed = false;
    slot->tex.draw(r, mX - mScrollX + 4, y + (mLineHeight - slot->tex.height()) / 2);
}

void GuiListCtrl::render(SDL_Renderer* r) {
    if (!r) return;
    // Rows of new text are made on one texture first, so that drawing them switches no texture.
    GuiPaintBatched(r, *this, [this, r] { paint(r); });
}

void GuiListCtrl::paint(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, mBgColor.r, mBgColor.g, mBgColor.b, mBgColor.a);
    SDL_Rect whole = rect();
    GuiFillRect(r, &whole);

    // Has to come before viewportRect, whose size depends on which bars are visible.
    if (mLayoutDirty) {
        updateScrollbarsLayout();
        mLayoutDirty = false;
    }

    const SDL_Rect vp = viewportRect();
    SDL_RenderSetClipRect(r, &vp);
    // An empty range: without a font or rows nothing is drawn, and the pruning below drops every
    // cached row.
    int first = 0, last = -1;
    if (mFont && !items().empty() && mLineHeight > 0) {
        const int lh = mLineHeight;
        // With rows of 20, a view 100 high and mScrollY 50, rows 2 to 7 are drawn, the first
        // starting 10 above the view; the clip rectangle cuts off what sticks out at either end.
        first = mScrollY / lh;
        last = std::min(getItemCount() - 1, (mScrollY + vp.h) / lh);
        const int top = mY - (mScrollY % lh);
        for (int i = first; i <= last; ++i) drawRow(r, i, top + (i - first) * lh, vp.w);
    }
    SDL_RenderSetClipRect(r, nullptr);

    // Only the rows just drawn keep their text.
    for (auto it = mRowCache.begin(); it != mRowCache.end();) {
        if (it->first < first || it->first > last)
            it = mRowCache.erase(it);
        else
            ++it;
    }

    const SDL_Color track{230, 230, 230, 255}, thumb{160, 160, 160, 255};
    if (mVScroll.visible) mVScroll.render(r, track, thumb);
    if (mHScroll.visible) mHScroll.render(r, track, thumb);
    // With both bars shown, the square where they meet belongs to neither, so it is filled here.
    if (mVScroll.visible && mHScroll.visible) {
        SDL_SetRenderDrawColor(r, track.r, track.g, track.b, track.a);
        SDL_Rect corner{mVScroll.mTrackX, mHScroll.mTrackY, kBarThickness, kBarThickness};
        GuiFillRect(r, &corner);
    }
}

// ---- Events -------------------------------------------------------------------------------------

void GuiListCtrl::handleEvent(GuiEvent& ev) {
    if (ev.type != GE_RawSDL || !ev.raw) return;
    const SDL_Event& e = *ev.raw;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        onMouseDown(e.button);
        break;
    case SDL_MOUSEBUTTONUP:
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

void GuiListCtrl::onMouseDown(const SDL_MouseButtonEvent& b) {
    mHasFocus = true;
    // The hit tests below need bar positions that take in items added since the last draw.
    if (mLayoutDirty) {
        updateScrollbarsLayout();
        mLayoutDirty = false;
    }
    const int x = b.x, y = b.y;
    if (mVScroll.visible && mVScroll.hitTestThumb(x, y)) {
        mVScroll.beginDrag(y);
        return;
    }
    if (mVScroll.visible && mVScroll.hitTestTrack(x, y)) {
        // The page is the track less one row, so that a row already seen stays in view: a track of
        // 100 with rows of 20 gives 80. The max keeps the step positive in a very low list.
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
    const int row = hitTestItemIndex(x, y);
    if (row < 0) return;                     // below the last item: the selection stays
    const int before = mSelectedIndex;
    setSelectedIndex(row);
    if (row != before) {
        selectedByUser(row);
    } else if (b.clicks >= 2 && mSendsSelection) {
        // The first click of a double-click on another row selects it; the second finds the row
        // already selected and ends up here.
        if (std::function<void(int)> cb = onActivate) cb(row);
    }
}

// Callers set mSelectedIndex first, so a handler of the command already sees the new selection.
void GuiListCtrl::selectedByUser(int index) {
    if (!mSendsSelection) return;
    const Item* it = getItem(index);
    if (!it) return;
    if (mOwner) mOwner->dispatchCommand(GUI_CMD_LIST_SELECTED, mId, it->id, this);
    // Called through a copy, so a callback that replaces onSelect does not destroy the function it
    // is running in.
    if (std::function<void(int)> cb = onSelect) cb(index);
}

void GuiListCtrl::onMouseMotion(const SDL_MouseMotionEvent& m) {
    if (mVScroll.isDragging()) {
        mScrollY = mVScroll.dragTo(m.y, mContentHeight, mVScroll.mTrackH, -1);
    } else if (mHScroll.isDragging()) {
        mScrollX = mHScroll.dragTo(m.x, mContentWidth, mHScroll.mTrackW, -1);
    } else {
        return;                              // no hover highlight
    }
    updateScrollbarsLayout();
    invalidate();
}

void GuiListCtrl::onWheel(const SDL_MouseWheelEvent& w) {
    const int step = mLineHeight < 1 ? 16 : mLineHeight;
    if (w.y != 0) mScrollY = GuiScrollBar::wheelTo(mScrollY, w.y, step);
    const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
    // Sideways wheel movement takes precedence; with none, holding Shift lets the vertical amount
    // drive mScrollX.
    if (w.x != 0 || shift) mScrollX = GuiScrollBar::wheelTo(mScrollX, w.x != 0 ? w.x : w.y, 40);
    updateScrollbarsLayout();
    invalidate();
}
