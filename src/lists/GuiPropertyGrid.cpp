/*
 * Shows named values, kept as text, in a scrolled column of rows and lets the user flip, cycle or
 * type them. For typing, a temporary editor is laid over the value cell as a child of the root
 * window, and commitInlineEdit or cancelInlineEdit ends it through detachEditor. User changes and
 * setValueTextOf report through emitChanged, while setValueByName and getRowMutable send nothing.
 * Painting records what it drew in mCellCache, and update compares the rows with that to notice
 * silent edits. A change to the row count or row height must be followed by updateMetrics, which
 * keeps content height and scroll offset in step.
 */
#include "GuiPropertyGrid.h"

#include "GuiDraw.h"
#include "GuiTextTexture.h"
#include "GuiWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "GuiPGTextEditor.h"

// Sections: rows · value text by name · metrics and scrolling · inline editing · events · drawing.

GuiPropertyGrid::GuiPropertyGrid(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color bgColor,
                                 TTF_Font* font, FT_Face editFace)
    : GuiObject(parent, id, x, y, width, height, bgColor), mFont(font), mEditFace(editFace), mBgColor(bgColor) {
    updateMetrics();
}

GuiPropertyGrid::~GuiPropertyGrid() {
    // The editor is a child of the root window and would commit into this grid on focus loss.
    detachEditor();
}

// ---- Rows ---------------------------------------------------------------------------------------

int GuiPropertyGrid::addRow(PropertyRow row) {
    mRows.push_back(std::move(row));
    updateMetrics();
    invalidate();                            // the new row or at least the scroll bar shows
    return getRowCount() - 1;
}

// The braces hold type, name, value, readOnly, options and choiceIndex in that order. findRow
// passes over sections, so a title does not answer to a lookup by name.
int GuiPropertyGrid::addSection(const std::string& title) { return addRow({Section, title, "", true, {}, -1}); }

int GuiPropertyGrid::addString(const std::string& name, const std::string& value, bool readOnly) {
    return addRow({String, name, value, readOnly, {}, -1});
}

int GuiPropertyGrid::addInt(const std::string& name, int value, bool readOnly) {
    return addRow({Int, name, std::to_string(value), readOnly, {}, -1});
}

// std::to_string writes six decimals, 0.5 as 0.500000, with the decimal sign of the C locale;
// getValueTextOf accepts a comma when it reads the text back.
int GuiPropertyGrid::addFloat(const std::string& name, double value, bool readOnly) {
    return addRow({Float, name, std::to_string(value), readOnly, {}, -1});
}

int GuiPropertyGrid::addBool(const std::string& name, bool value, bool readOnly) {
    return addRow({Bool, name, value ? "true" : "false", readOnly, {}, -1});
}

// An index out of range moves to the nearest option: with three options 9 becomes 2 and -3 becomes
// 0. Without options the row keeps an empty value and index -1, and flipOrCycle leaves it alone.
int GuiPropertyGrid::addChoice(const std::string& name, const std::vector<std::string>& options, int selectedIndex,
                               bool readOnly) {
    PropertyRow row{Choice, name, "", readOnly, options, -1};
    if (!options.empty()) {
        row.choiceIndex = std::clamp(selectedIndex, 0, int(options.size()) - 1);
        row.value = options[size_t(row.choiceIndex)];
    }
    return addRow(std::move(row));
}

void GuiPropertyGrid::clear() {
    // Done before the rows go, since mEditingRow refers to one of them. Text being typed is
    // dropped, not committed.
    cancelInlineEdit();
    mRows.clear();
    mCellCache.clear();
    mScrollY = 0;
    mSelectedRow = -1;
    updateMetrics();
    invalidate();
}

// The pointer leads into mRows, so adding a row or clearing the grid can leave it dangling; keep
// the index instead.
const GuiPropertyGrid::PropertyRow* GuiPropertyGrid::getRow(int index) const {
    if (index < 0 || index >= getRowCount()) return nullptr;
    return &mRows[size_t(index)];
}

GuiPropertyGrid::PropertyRow* GuiPropertyGrid::getRowMutable(int index) {
    if (index < 0 || index >= getRowCount()) return nullptr;
    // Written to now, most likely; a write made later through the same pointer is caught by
    // update(), which compares the rows on screen with what was drawn.
    invalidate();
    return &mRows[size_t(index)];
}

// Of several rows sharing a name, the first is found.
int GuiPropertyGrid::findRow(const std::string& name) const {
    for (int i = 0; i < getRowCount(); ++i) {
        if (mRows[size_t(i)].type != Section && mRows[size_t(i)].name == name) return i;
    }
    return -1;
}

// Sets the text from code: read-only rows are accepted, the text is not checked against the row's
// type and no command is sent. setValueTextOf is the counterpart that checks and reports.
bool GuiPropertyGrid::setValueByName(const std::string& name, const std::string& newValue) {
    const int i = findRow(name);
    if (i < 0) return false;
    PropertyRow& row = mRows[size_t(i)];
    row.value = newValue;
    // Keeps the next cycle going on from the option now shown.
    if (row.type == Choice) {
        auto it = std::find(row.options.begin(), row.options.end(), newValue);
        if (it != row.options.end()) row.choiceIndex = int(it - row.options.begin());
    }
    invalidate();
    return true;
}

std::string GuiPropertyGrid::getValueByName(const std::string& name) const {
    const int i = findRow(name);
    return i < 0 ? std::string() : mRows[size_t(i)].value;
}

void GuiPropertyGrid::emitChanged(int row) {
    const PropertyRow* r = getRow(row);
    // Copied before the command goes out, because its handler may add or remove rows and leave r
    // dangling; after that r is only tested for null.
    const std::string name = r ? r->name : std::string(), value = r ? r->value : std::string();
    if (mOwner) mOwner->dispatchCommand(GUI_CMD_PROPERTYGRID_CHANGED, mId, row, this);
    // Last: the callback may clear the grid. It hears the row as the command reported it.
    if (!r) return;
    if (std::function<void(const std::string&, const std::string&)> cb = onChange) cb(name, value);
}

void GuiPropertyGrid::flipOrCycle(int index) {
    PropertyRow* row = getRowMutable(index);
    if (!row || row->readOnly) return;
    if (row->type == Bool) {
        // Text other than these three spellings counts as false, so flipping it gives true.
        const bool on = row->value == "true" || row->value == "1" || row->value == "yes";
        row->value = on ? "false" : "true";
    } else if (row->type == Choice && !row->options.empty()) {
        // Wraps around: with three options, index 2 goes to (2 + 1) % 3 = 0. An index of -1 is
        // taken as 0, so the step leads to option 1.
        row->choiceIndex = (std::max(0, row->choiceIndex) + 1) % int(row->options.size());
        row->value = row->options[size_t(row->choiceIndex)];
    } else {
        return;
    }
    invalidate();
    emitChanged(index);
}

// ---- Value text by name -------------------------------------------------------------------------

namespace {

// Changes every comma: 1,5 becomes 1.5, but a grouped 1,234 also turns into 1.234.
std::string commaToDot(std::string s) {
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

}  // namespace

// Gives a form that does not depend on the stored spelling: yes and true both read as 1, and
// numbers are parsed and formatted again. Number text that cannot be parsed comes back as stored.
// For an unknown name out is left alone.
bool GuiPropertyGrid::getValueTextOf(const std::string& key, std::string& out) {
    const int i = findRow(key);
    if (i < 0) return false;
    const PropertyRow& row = mRows[size_t(i)];
    switch (row.type) {
    case Bool:
        out = (row.value == "true" || row.value == "1" || row.value == "yes") ? "1" : "0";
        break;
    case Int:
    case Float: {
        double v = 0.0;
        out = parseValue(commaToDot(row.value), v) ? formatValue(v) : row.value;
        break;
    }
    default:
        out = row.value;
        break;
    }
    return true;
}

// Writes the normalised number to stored only on success. In an Int row 2.5 is refused because its
// floor is 2, and 3000000000 because it lies above the int maximum of 2147483647. Infinity and NaN
// are refused for both types.
bool GuiPropertyGrid::numberText(RowType type, const std::string& text, std::string& stored) {
    double v = 0.0;
    if (!parseValue(text, v) || !std::isfinite(v)) return false;
    // An Int row holds only whole numbers an int can hold.
    if (type == Int && (v != std::floor(v) || v < double(std::numeric_limits<int>::min()) ||
                        v > double(std::numeric_limits<int>::max())))
        return false;
    stored = formatValue(v);
    return true;
}

// Checks first and writes last: an unknown name, a read-only row or unsuitable text returns false
// and leaves the row and an open editor as they were. Accepted text is reported even when it
// equals the old value.
bool GuiPropertyGrid::setValueTextOf(const std::string& key, const std::string& value) {
    const int i = findRow(key);
    if (i < 0) return false;
    PropertyRow& row = mRows[size_t(i)];
    if (row.readOnly) return false;
    std::string stored;
    int choice = row.choiceIndex;
    switch (row.type) {
    case Int:
    case Float:
        if (!numberText(row.type, value, stored)) return false;
        break;
    case Bool: {
        bool b = false;
        if (!parseValue(value, b)) return false;
        stored = b ? "true" : "false";
        break;
    }
    case Choice: {
        auto it = std::find(row.options.begin(), row.options.end(), value);
        if (it == row.options.end()) return false;
        stored = value;
        choice = int(it - row.options.begin());
        break;
    }
    default:
        stored = value;
        break;
    }
    // An editor still open on this row holds older text, which a later commit would write over the
    // new value.
    if (mEditingRow == i) cancelInlineEdit();
    row.value = stored;
    row.choiceIndex = choice;
    invalidate();
    // Comes last because row is a reference into mRows, which a handler may invalidate.
    emitChanged(i);
    return true;
}

// ---- Metrics and scrolling ----------------------------------------------------------------------

void GuiPropertyGrid::updateMetrics() {
    // The row height only grows here, so a smaller one from setRowHeight is raised to suit the
    // font: with a font height of 18, 16 becomes 24.
    if (mFont) mRowH = std::max(mRowH, TTF_FontHeight(mFont) + 6);
    mContentH = int(std::min<long long>((long long)getRowCount() * mRowH, 0x7fffffff));
    clampScroll();
}

// Ten rows of 20 in a grid 120 high allow offsets from 0 to 80. Content shorter than the grid pins
// the offset at 0.
void GuiPropertyGrid::clampScroll() { mScrollY = std::clamp(mScrollY, 0, std::max(0, mContentH - mHeight)); }

// Moves by the least amount that brings the row into view. With rows of 20, a height of 100 and
// mScrollY 0, row 9 ends at 200, so the offset becomes 100.
void GuiPropertyGrid::ensureRowVisible(int index) {
    const long long top = (long long)index * mRowH;
    if (top < mScrollY)
        mScrollY = int(top);
    else if (top + mRowH > (long long)mScrollY + mHeight)
        mScrollY = int(top + mRowH - mHeight);
    clampScroll();
}

void GuiPropertyGrid::setNameColumnWidth(int w) {
    mNameColW = std::max(40, w);
    invalidate();
}

void GuiPropertyGrid::setRowHeight(int h) {
    mRowH = std::max(16, h);
    updateMetrics();
    invalidate();
}

// In window coordinates and not clipped to the grid, so a row scrolled away lies above or below
// it. With mY 50, rows of 20 and mScrollY 30, row 3 starts at 50 + 60 - 30 = 80.
SDL_Rect GuiPropertyGrid::rowRectAbs(int index) const {
    return SDL_Rect{mX, int(mY + (long long)index * mRowH - mScrollY), mWidth, mRowH};
}

// The scroll bar's strip is left out even while the bar is hidden, so the cell keeps its width
// when the bar appears. A grid 300 wide with a strip of 16 and a name column of 120 leaves 160.
SDL_Rect GuiPropertyGrid::valueCellRectAbs(int index) const {
    const SDL_Rect row = rowRectAbs(index);
    return SDL_Rect{mX + mNameColW + 2, row.y + 2, std::max(0, mWidth - mScrollBarW - mNameColW - 4), mRowH - 4};
}

// Run before events are hit-tested and again while painting, because position, size, content and
// offset may have changed in between. A bar no longer needed also gives up its drag.
void GuiPropertyGrid::layoutScrollBar() {
    mVScroll.layout(mX + mWidth - mScrollBarW + 1, mY, mScrollBarW - 2, mHeight, mContentH, mHeight, mScrollY, -1);
    mVScroll.visible = mContentH > mHeight;
    if (!mVScroll.visible) mVScroll.endDrag();
}

// ---- Inline editing -----------------------------------------------------------------------------

void GuiPropertyGrid::detachEditor() {
    // The members are reset before the window is involved, so code that calls back into the grid
    // meanwhile finds no editor and cannot commit a second time.
    GuiPGTextEditor* ed = mEditor;
    mEditor = nullptr;
    mInlineEditor = nullptr;
    mEditingRow = -1;
    if (!ed) return;
    ed->mGrid = nullptr;                     // it must not commit into us any more
    // Queued with the window instead of deleted here, since a commit on Enter comes out of the
    // editor's own event handling. A window that is no longer live is not touched.
    if (GuiWindow::isLive(ed->mOwner)) ed->mOwner->enqueueDestroy(ed);
}

void GuiPropertyGrid::cancelInlineEdit() { detachEditor(); }

void GuiPropertyGrid::commitInlineEdit() {
    if (!mEditor) return;
    // Index and text are fetched first, because detachEditor resets mEditingRow and mEditor.
    const int index = mEditingRow;
    std::string text;
    mEditor->getValueText(text);
    detachEditor();
    // Looked up by index again, as the row may have gone or become read-only while the editor was
    // open.
    PropertyRow* row = getRowMutable(index);
    if (!row || row->readOnly || row->type == Section) return;
    if (text == row->value) return;
    if (mStandardEditing && (row->type == Int || row->type == Float)) {
        // Typed with a decimal comma or a dot alike; text that is no number is refused.
        std::string stored;
        if (!numberText(row->type, commaToDot(text), stored)) return;
        // Compared again once normalised, so the stored number typed with a comma for its dot
        // sends nothing.
        if (stored == row->value) return;
        row->value = stored;
    } else {
        row->value = text;                   // as typed: the editor checks nothing
    }
    invalidate();
    emitChanged(index);
}

void GuiPropertyGrid::beginInlineEdit(int rowIndex, GuiEvent* trigger) {
    // The refusals come before cancelInlineEdit, so a call that cannot start an edit leaves an
    // editor that is already open alone.
    if (!GuiWindow::isLive(mOwner) || !mEditFace) return;
    const PropertyRow* row = getRow(rowIndex);
    if (!row || row->readOnly) return;
    if (row->type != String && row->type != Int && row->type != Float) return;
    cancelInlineEdit();
    GuiWindow* root = mOwner;
    const SDL_Rect cell = valueCellRectAbs(rowIndex);
    // The id combines grid and row: grid 3, row 7 gives 900 + 3000 + 7 = 3907, and ids of
    // different grids stay apart below 1000 rows. The cell is in window coordinates, so the root's
    // own position is subtracted for its child.
    auto* ed = new GuiPGTextEditor(this, root, 900 + 1000 * mId + rowIndex, cell.x - root->mX, cell.y - root->mY,
                                   std::max(1, cell.w), std::max(1, cell.h), SDL_Color{240, 240, 240, 255}, mEditFace,
                                   0);
    ed->setText(row->value);
    root->addChild(ed);
    // Set before setFocus, which can run the focus-loss code of other controls. The later tests of
    // mEditor == ed make sure that this edit is still the current one.
    mEditor = ed;
    mInlineEditor = ed;
    mEditingRow = rowIndex;
    root->setFocus(ed);
    if (mStandardEditing) {
        // Typing replaces the whole value; the click that opened the editor places no caret.
        if (mEditor == ed) ed->setSelection(0, std::numeric_limits<int>::max());
    } else if (trigger && trigger->raw && mEditor == ed) {
        // The caret lands where the user clicked, and the drag that may follow selects.
        root->mMouseCapture = ed;
        // A copy of the click addressed to the editor, with its point made relative to it: x 210
        // on an editor at 200 becomes 10.
        GuiEvent ev = *trigger;
        ev.mEventObject = ed;
        ev.mId = ed->mId;
        ev.x = trigger->raw->button.x - ed->mX;
        ev.y = trigger->raw->button.y - ed->mY;
        ed->handleEvent(ev);
    }
}

// ---- Events -------------------------------------------------------------------------------------

void GuiPropertyGrid::handleEvent(GuiEvent& ev) {
    if (ev.type != GE_RawSDL || !ev.raw) return;
    const SDL_Event& e = *ev.raw;
    layoutScrollBar();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
        const int lx = e.button.x - mX, ly = e.button.y - mY;
        // The strip at the right belongs to the scroll bar even while that is hidden, so a press
        // there neither selects nor edits.
        if (lx >= mWidth - mScrollBarW) {
            if (!mVScroll.visible) break;
            if (mVScroll.hitTestThumb(e.button.x, e.button.y)) {
                mVScroll.beginDrag(e.button.y);
            } else {
                mScrollY = mVScroll.pageClick(e.button.y, mScrollY, mHeight);
                clampScroll();
                invalidate();
            }
            break;
        }
        if (e.button.button == SDL_BUTTON_LEFT)
            onLeftPress(ev, lx, ly);
        else if (e.button.button == SDL_BUTTON_RIGHT)
            onRightPress(lx, ly);
        break;
    }
    case SDL_MOUSEMOTION:
        if (mVScroll.isDragging()) {
            if (!mVScroll.visible) {
                mVScroll.endDrag();
                break;
            }
            mScrollY = mVScroll.dragTo(e.motion.y, mContentH, mHeight, -1);
            clampScroll();
            invalidate();
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) mVScroll.endDrag();
        break;
    case SDL_MOUSEWHEEL:
        onWheel(e.wheel.y);
        break;
    case SDL_KEYDOWN:
        // With an editor open the grid ignores keys. The test for rows gives selectByKey the
        // non-empty range its clamp needs.
        if (!mEditor && !mRows.empty()) selectByKey(e.key.keysym.sym);
        break;
    default:
        break;
    }
}

void GuiPropertyGrid::onLeftPress(GuiEvent& ev, int lx, int ly) {
    if (mRowH < 1) return;
    // With mScrollY 30 and rows of 20, a press 50 below the top gives 80 / 20, row 4. A press
    // above the grid is caught by ly < 0, since with a scrolled grid the sum could still name a
    // row.
    const long long index = ((long long)ly + mScrollY) / mRowH;
    if (ly < 0 || index >= getRowCount()) {
        cancelInlineEdit();
        mSelectedRow = -1;
        invalidate();
        return;
    }
    const int i = int(index);
    mSelectedRow = i;
    invalidate();
    const PropertyRow& row = mRows[size_t(i)];
    // Only String, Int and Float cells open an editor on a left press. Bool and Choice rows are
    // merely selected and change by a right press or Return.
    if (row.type != Section && lx >= mNameColW) {
        if (row.readOnly) return;
        if (row.type == String || row.type == Int || row.type == Float) {
            beginInlineEdit(i, &ev);
            return;
        }
    }
    cancelInlineEdit();
}

void GuiPropertyGrid::onRightPress(int lx, int ly) {
    if (mRowH < 1 || ly < 0) return;
    const long long index = ((long long)ly + mScrollY) / mRowH;
    if (index >= getRowCount()) return;
    const int i = int(index);
    mSelectedRow = i;
    invalidate();
    // On the name column a right press only selects. flipOrCycle itself ignores read-only rows and
    // those that are typed.
    if (lx >= mNameColW) flipOrCycle(i);
}

void GuiPropertyGrid::onWheel(int wy) {
    if (wy == 0) return;
    mScrollY = GuiScrollBar::wheelTo(mScrollY, wy, mRowH);
    clampScroll();
    invalidate();
    // The editor sits at a fixed place in the window and would not follow its row, so its text is
    // committed. That happens before the focus moves, so the editor has already let go of the grid
    // when it loses the focus; the keys then come to the grid.
    if (mEditor) {
        commitInlineEdit();
        if (GuiWindow::isLive(mOwner)) mOwner->setFocus(this);
    }
}

void GuiPropertyGrid::selectByKey(SDL_Keycode key) {
    const int last = getRowCount() - 1;
    // Counts the whole rows that fit: a height of 190 with rows of 20 pages by 9. A grid lower
    // than one row still moves by 1.
    const int page = std::max(1, mRowH > 0 ? mHeight / mRowH : 1);
    // Negative when no row is selected; the arrow and page keys then start at the first row.
    const int cur = mSelectedRow;
    int target = cur;
    switch (key) {
    case SDLK_UP:
        target = cur < 0 ? 0 : cur - 1;
        break;
    case SDLK_DOWN:
        target = cur < 0 ? 0 : cur + 1;
        break;
    case SDLK_PAGEUP:
        target = cur < 0 ? 0 : cur - page;
        break;
    case SDLK_PAGEDOWN:
        target = cur < 0 ? 0 : cur + page;
        break;
    case SDLK_HOME:
        target = 0;
        break;
    case SDLK_END:
        target = last;
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: {
        const PropertyRow* row = getRow(cur);
        if (!row || row->readOnly) return;
        if (row->type == Bool || row->type == Choice)
            flipOrCycle(cur);
        else if (row->type == String || row->type == Int || row->type == Float)
            beginInlineEdit(cur, nullptr);
        return;
    }
    default:
        return;
    }
    // Steps past either end are settled here: Page Down by 9 from row 7 of ten rows gives 16 and
    // lands on row 9.
    mSelectedRow = std::clamp(target, 0, last);
    ensureRowVisible(mSelectedRow);
    invalidate();
}

// ---- Drawing ------------------------------------------------------------------------------------

void GuiPropertyGrid::update(Uint32) {
    // Rows can be changed behind our back through getRowMutable's pointer: the rows on screen
    // are compared with what was drawn of them, which costs only what is visible.
    for (const auto& [index, cells] : mCellCache) {
        // The options and the read-only flag are not compared, because paint shows neither. One
        // difference is enough to redraw the grid.
        const PropertyRow* row = getRow(index);
        if (!row || row->type != cells->type || row->name != cells->name.text || row->value != cells->value.text) {
            invalidate();
            return;
        }
    }
}

// Returns the text itself when it fits, otherwise a shortened beginning with three dots, or
// nothing when the dots leave no room for text.
std::string GuiPropertyGrid::ellipsizeToWidth(TTF_Font* font, const std::string& s, int maxW) {
    if (!font || s.empty() || maxW <= 0) return std::string();
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0 && w <= maxW) return s;
    int dotsW = 0;
    if (TTF_SizeUTF8(font, "...", &dotsW, &h) != 0 || dotsW >= maxW) return std::string();
    // Cuts only between characters: a cut inside a UTF-8 sequence would show a broken glyph.
    std::vector<size_t> cuts;
    for (size_t i = 0; i < s.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx. In é, bytes C3 A9, only C3 counts as a
        // start, so no cut falls between the two.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) cuts.push_back(i);
    }
    cuts.push_back(s.size());
    size_t lo = 0, hi = cuts.size() - 1, best = 0;
    // Binary search for the longest beginning that fits, which relies on the width growing with
    // the text. For Hello with room for three letters and the dots, 2 fits, 4 does not and 3 fits,
    // which gives Hel and the dots.
    while (lo <= hi) {
        const size_t mid = lo + (hi - lo) / 2;
        const std::string candidate = s.substr(0, cuts[mid]) + "...";
        if (TTF_SizeUTF8(font, candidate.c_str(), &w, &h) == 0 && w <= maxW) {
            best = mid;
            lo = mid + 1;
        } else {
            // hi is unsigned, so taking 1 from 0 would wrap around to a huge index. best is still
            // 0 then, and only the dots are returned.
            if (mid == 0) break;
            hi = mid - 1;
        }
    }
    return s.substr(0, cuts[best]) + "...";
}

void GuiPropertyGrid::drawTextClipped(SDL_Renderer* r, CellText& cell, const std::string& text, int x, int y,
                                      int maxW) {
    // The text is kept even without a font (nothing is shown then): update() compares it.
    if (cell.text != text || cell.maxW != maxW) {
        cell.text = text;
        cell.maxW = maxW;
        // Measured only when the text or the width has changed, so redrawing unchanged rows skips
        // the search.
        cell.shown = ellipsizeToWidth(mFont, text, maxW);
        cell.failed = false;
    }
    if (cell.shown.empty() || cell.failed) return;
    if (!cell.tex.prepare(r, mFont, cell.shown, SDL_Color{20, 20, 20, 255})) {
        cell.failed = true;                  // not tried again until the text or width changes
        return;
    }
    cell.tex.draw(r, x, y);
}

void GuiPropertyGrid::render(SDL_Renderer* r) {
    if (!r) return;
    // Rows of new text are made on one texture first, so that drawing them switches no texture.
    GuiPaintBatched(r, *this, [this, r] { paint(r); });
}

void GuiPropertyGrid::paint(SDL_Renderer* r) {
    const int x = mX, y = mY, w = mWidth, h = mHeight, rh = mRowH, s = mScrollY;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, mBgColor.r, mBgColor.g, mBgColor.b, mBgColor.a);
    SDL_Rect whole = rect();
    GuiFillRect(r, &whole);
    SDL_SetRenderDrawColor(r, 80, 80, 80, 255);
    GuiDrawRect(r, &whole);

    SDL_Rect clip{x + 1, y + 1, w - mScrollBarW - 2, h - 2};
    SDL_RenderSetClipRect(r, &clip);
    // Stays an empty range when there are no rows, and the pruning after the loop then empties the
    // cache.
    int first = 0, last = -1;
    if (rh > 0 && !mRows.empty()) {
        first = std::max(0, s / rh);
        last = std::min(getRowCount() - 1, (s + h) / rh);
    }
    SDL_SetRenderDrawColor(r, 120, 120, 120, 255);
    GuiDrawLine(r, x + mNameColW, y, x + mNameColW, y + h);
    const int fh = mFont ? TTF_FontHeight(mFont) : 12;
    for (int i = first; i <= last; ++i) {
        const PropertyRow& row = mRows[size_t(i)];
        SDL_Rect rr = rowRectAbs(i);
        rr.w = w - mScrollBarW;
        if (row.type == Section)
            SDL_SetRenderDrawColor(r, 210, 210, 210, 255);
        else if (i == mSelectedRow)
            SDL_SetRenderDrawColor(r, 190, 220, 255, 255);
        else
            SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        GuiFillRect(r, &rr);
        SDL_SetRenderDrawColor(r, 200, 200, 200, 255);
        GuiDrawLine(r, rr.x, rr.y + rr.h - 1, rr.x + rr.w - 1, rr.y + rr.h - 1);
        auto& cells = mCellCache[i];
        if (!cells) cells.reset(new RowCells());
        // Kept for update, since a change of type can change the row's background while its texts
        // stay the same.
        cells->type = row.type;
        // The text starts 6 inside the column and may be 16 narrower than it, so a name stops at
        // least 10 short of the divider.
        drawTextClipped(r, cells->name, row.name, x + 6, rr.y + (rh - fh) / 2, mNameColW - 16);
        const SDL_Rect cell = valueCellRectAbs(i);
        drawTextClipped(r, cells->value, row.value, cell.x + 5, cell.y + 2, cell.w - 5);
    }
    SDL_RenderSetClipRect(r, nullptr);
    // Rows out of view give up their cached texts, which leaves update only the rows on screen to
    // compare.
    for (auto it = mCellCache.begin(); it != mCellCache.end();)
        it = (it->first < first || it->first > last) ? mCellCache.erase(it) : std::next(it);
    // Drawn a second time because the row backgrounds have covered the first divider.
    SDL_SetRenderDrawColor(r, 120, 120, 120, 255);
    GuiDrawLine(r, x + mNameColW, y, x + mNameColW, y + h);

    layoutScrollBar();
    if (mVScroll.visible) {
        SDL_Rect col{x + w - mScrollBarW, y, mScrollBarW, h};
        SDL_SetRenderDrawColor(r, 230, 230, 230, 255);
        GuiFillRect(r, &col);
        mVScroll.render(r, SDL_Color{230, 230, 230, 255}, SDL_Color{180, 180, 180, 255});
        SDL_SetRenderDrawColor(r, 140, 140, 140, 255);
        GuiDrawRect(r, &col);
    }
}
