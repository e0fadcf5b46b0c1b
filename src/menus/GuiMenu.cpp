// Sections: life cycle · geometry and lookup · submenus and choosing · events · drawing.
#include "GuiMenu.h"

#include "GuiDraw.h"
#include "GuiMenuBar.h"

#include <algorithm>
#include <utility>

namespace {
const SDL_Color HIGHLIGHT_FILL{0, 0, 150, 255};
const SDL_Color HIGHLIGHT_EDGE{160, 160, 200, 255};
const SDL_Color TEXT_BLACK{0, 0, 0, 255};
const SDL_Color TEXT_WHITE{255, 255, 255, 255};
constexpr int LINE_HEIGHT_FALLBACK = 25;    // without a font, or with one that reports no line skip
constexpr int LINE_PADDING = 5;

void setColor(SDL_Renderer* r, SDL_Color c) { SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a); }
}  // namespace

// ---- Life cycle ---------------------------------------------------------------------------------

GuiMenu::GuiMenu(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                 std::string label, TTF_Font* font)
    : GuiObject(parent, id, x, y, width, height, color), mLabel(std::move(label)), mFont(font), mBaseColor(color) {}

GuiMenu::~GuiMenu() {
    // Parent and submenu point at each other; whichever dies first unhooks the other, so that
    // neither keeps a pointer to a dead menu.
    if (mParentMenu && mParentMenu->mOpenChild == this) mParentMenu->mOpenChild = nullptr;
    if (mOpenChild && mOpenChild->mParentMenu == this) mOpenChild->mParentMenu = nullptr;
    for (GuiMenuItem* item : mMenuItems) delete item;
    mMenuItems.clear();
}

// ---- Geometry and lookup ------------------------------------------------------------------------

int GuiMenu::lineHeight() const {
    if (!mFont) return LINE_HEIGHT_FALLBACK;
    const int h = TTF_FontLineSkip(mFont) + LINE_PADDING;
    return h > 0 ? h : LINE_HEIGHT_FALLBACK;
}

void GuiMenu::fitHeight() {
    const int h = rowCount() * std::max(1, lineHeight());
    if (h == mHeight) return;
    mHeight = h;
    invalidate();
}

// Divides the distance from the menu's top by the row height: with rows of 25 and mHeight 75, a
// point 60 below the top is in row 2 and one 75 below is outside. x is not tested. The clamp gives
// any surplus of mHeight, as after rows were removed, to the last row.
int GuiMenu::rowAt(int y) const {
    const int n = rowCount();
    const int dy = y - mY;
    if (n == 0 || dy < 0 || dy >= mHeight) return -1;
    return std::clamp(dy / std::max(1, lineHeight()), 0, n - 1);
}

// The first entry with the name wins; without one, out stays as it was. Null rows count in the
// index, so the rectangle matches the row as drawn. An empty name is refused because it would
// match unnamed entries.
bool GuiMenu::partRect(const std::string& name, SDL_Rect& out) {
    if (name.empty()) return false;
    const int lh = std::max(1, lineHeight());
    for (size_t i = 0; i < mMenuItems.size(); ++i) {
        const GuiMenuItem* item = mMenuItems[i];
        if (item && item->mName == name) {
            out = SDL_Rect{mX, mY + int(i) * lh, mWidth, lh};
            return true;
        }
    }
    return false;
}

// Scans on after a match, so a later named entry with the same id replaces an earlier one.
// findItem stops at the first, so with duplicate ids the two can pick different entries. Without a
// match, name keeps its old content.
bool GuiMenu::entryName(int sourceId, std::string& name) const {
    bool found = false;
    for (const GuiMenuItem* item : mMenuItems) {
        if (item && item->mId == sourceId && !item->mName.empty()) {
            name = item->mName;
            found = true;
        }
    }
    return found;
}

const GuiMenuItem* GuiMenu::findItem(int sourceId) const {
    for (const GuiMenuItem* item : mMenuItems) {
        if (item && item->mId == sourceId) return item;
    }
    return nullptr;
}

GuiWindow* GuiMenu::root() const { return GuiWindow::isLive(mOwner) ? mOwner : nullptr; }

// Asks the window's popup stack instead of keeping a flag that could get out of step. A true
// result also means that root() is not null, which closeDeeper relies on.
bool GuiMenu::isOpen() const {
    GuiWindow* w = root();
    if (!w) return false;
    return std::find(w->mPopupStack.begin(), w->mPopupStack.end(), this) != w->mPopupStack.end();
}

// ---- Submenus and choosing ----------------------------------------------------------------------

GuiMenu* GuiMenu::createSubmenu(GuiWindow* rootWindow, int x, int y) {
    // The root window is the parent, not this menu; colour and font are passed on. The height
    // stays 0 until openSubmenu has run the builder and calls fitHeight.
    return new GuiMenu(rootWindow, -1, x, y, SUBMENU_WIDTH, 0, mBaseColor, "submenu", mFont);
}

void GuiMenu::closeDeeper() {
    // On a closed menu closePopupsAfter would close everything, menus of other owners included.
    if (isOpen()) root()->closePopupsAfter(this);
    mOpenChild = nullptr;
}

// Closes what is open beyond this menu, has the builder fill an empty submenu, and only then sizes
// and shows it. An invalid or null row returns before anything is closed, so an open submenu
// stays.
void GuiMenu::openSubmenu(int r, bool fromKeyboard) {
    GuiWindow* w = root();
    if (!w || r < 0 || r >= rowCount() || !mMenuItems[size_t(r)]) return;
    if (!isOpen()) return;                   // a closing menu opens nothing any more
    w->closePopupsAfter(this);
    mOpenChild = nullptr;
    const GuiMenuItem* item = mMenuItems[size_t(r)];
    const int lh = std::max(1, lineHeight());
    // Overlaps this menu's right edge by two pixels, level with the row: from a menu at x 100, y
    // 25, width 240 with rows of 25, row 3 opens its submenu at x 338, y 100.
    GuiMenu* sub = createSubmenu(w, mX + mWidth - 2, mY + r * lh);
    sub->mPersistent = false;
    sub->mParentMenu = this;
    sub->mParentIndex = r;
    // The copy keeps the callable alive while it runs, even if the builder deletes the entry it
    // came from.
    std::function<void(GuiMenu&)> build = item->mBuildSubmenu;  // the builder may change our rows
    if (build) build(*sub);
    if (!isOpen() || !GuiWindow::isLive(w)) {
        // The builder closed this menu: the submenu never shows.
        delete sub;
        return;
    }
    sub->fitHeight();
    if (fromKeyboard && sub->rowCount() > 0) sub->mHoveredItem = 0;
    w->openPopup(sub);
    mOpenChild = sub;
}

void GuiMenu::chooseItem(int r) {
    if (r < 0 || r >= rowCount()) return;
    const GuiMenuItem* item = mMenuItems[size_t(r)];
    if (!item || item->mHasSubmenu) return;
    // Read before the command goes out, because its handler may change or delete the entries.
    const int id = item->mId;
    // The application hears the command while the menus are still open.
    if (GuiWindow* w = root()) {
        w->dispatchCommand(GUI_CMD_MENU, id, 0, this);
        // The handler may have closed the window, so w is tested again before it is used.
        if (GuiWindow::isLive(w)) w->closeAllPopups(true);
    }
    mOpenChild = nullptr;
    mHoveredItem = -1;
    invalidate();
}

void GuiMenu::setHovered(int row) {
    if (row == mHoveredItem) return;
    mHoveredItem = row;
    invalidate();
}

// ---- Events -------------------------------------------------------------------------------------

void GuiMenu::handleEvent(GuiEvent& ev) {
    if (ev.type != GE_RawSDL || !ev.raw) return;
    const SDL_Event& e = *ev.raw;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: onPress(e.button); break;
    case SDL_MOUSEBUTTONUP: mIsPressed = false; break;
    case SDL_MOUSEMOTION: onMotion(e.motion); break;
    case SDL_KEYDOWN: onKey(e.key); break;
    default: break;
    }
}

void GuiMenu::onMouseLeave() {
    mHoveredItem = -1;
    invalidate();
}

void GuiMenu::onPress(const SDL_MouseButtonEvent& e) {
    // A submenu opened by hovering takes the grab while the pointer still rests on its parent's
    // row; a press there belongs to the menu under the pointer, not to the row of the submenu
    // that happens to lie at the same height.
    if (GuiWindow* w = root()) {
        // The comparison with this ends the hand-over: the other menu finds itself topmost at the
        // same point and goes on to its own rows. A popup that is no GuiMenu gives null, and the
        // press stays here.
        if (auto* under = dynamic_cast<GuiMenu*>(w->topmostPopupAt(e.x, e.y)); under && under != this) {
            under->onPress(e);
            return;
        }
    }
    // Otherwise only the height decides: a press beside the menu still picks the row there.
    const int row = rowAt(e.y);
    if (row >= 0) chooseItem(row);           // submenu rows and empty rows ignore clicks
}

// Follows the pointer by height alone, since rowAt ignores x. A submenu row opens its submenu, a
// command row closes an open one, and a point above or below the rows clears the highlight as
// well.
void GuiMenu::onMotion(const SDL_MouseMotionEvent& e) {
    if (rowCount() == 0) {
        mHoveredItem = -1;
        invalidate();
        return;
    }
    const int row = rowAt(e.y);
    if (row < 0) {
        closeDeeper();
        mHoveredItem = -1;
        invalidate();
        return;
    }
    // Without this return, every small movement within a submenu row would close the submenu and
    // build it anew.
    if (row == mHoveredItem) return;
    mHoveredItem = row;
    invalidate();
    const GuiMenuItem* item = mMenuItems[size_t(row)];
    if (!item) return;                       // an empty row only moves the highlight
    if (item->mHasSubmenu)
        openSubmenu(row, false);
    else
        closeDeeper();
}

// Takes the first entry whose marked character fits the key. Case is ignored, and with Ctrl, Alt
// or GUI held nothing matches. "&Open" answers to the O key; a label without a marker gives code
// point 0, which fits no key.
bool GuiMenu::tryMnemonic(const SDL_KeyboardEvent& e) {
    for (size_t i = 0; i < mMenuItems.size(); ++i) {
        const GuiMenuItem* item = mMenuItems[i];
        if (!item || !GuiMnemonicMatches(GuiMnemonicCodePoint(item->mLabel), e.keysym.sym, e.keysym.mod)) continue;
        if (item->mHasSubmenu) {
            openSubmenu(int(i), false);
            setHovered(int(i));
        } else {
            chooseItem(int(i));
        }
        // Leaves the loop at once, because the handler or builder that just ran may have changed
        // mMenuItems.
        return true;
    }
    return false;
}

void GuiMenu::activateHovered() {
    const int h = mHoveredItem;
    if (h < 0 || h >= rowCount() || !mMenuItems[size_t(h)]) return;
    if (mMenuItems[size_t(h)]->mHasSubmenu)
        openSubmenu(h, true);
    else
        chooseItem(h);
}

// Wraps at both ends: with four rows, Down on row 3 gives (3 + 1 + 4) % 4 = 0 and Up on row 0
// gives 3. Adding n keeps the dividend from going negative. Null rows are not skipped. Expects at
// least one row, which onKey ensures.
void GuiMenu::moveHighlight(int delta) {
    const int n = rowCount();
    int next;
    if (mHoveredItem < 0 || mHoveredItem >= n)
        next = delta > 0 ? 0 : n - 1;
    else
        next = (mHoveredItem + delta + n) % n;
    if (next == mHoveredItem) return;
    mHoveredItem = next;
    // An open submenu belongs to the row the highlight has just left, so it must not stay.
    closeDeeper();
    invalidate();
}

void GuiMenu::onKey(const SDL_KeyboardEvent& e) {
    GuiWindow* w = root();
    const SDL_Keycode key = e.keysym.sym;
    // Escape works in an empty menu too: the menu holds the keyboard until it closes.
    if (key == SDLK_ESCAPE) {
        if (w) w->closeAllPopups(true);
        mOpenChild = nullptr;
        mHoveredItem = -1;
        invalidate();
        return;
    }
    if (rowCount() == 0) return;
    if (tryMnemonic(e)) return;
    GuiMenuBar* bar = w ? dynamic_cast<GuiMenuBar*>(w->findMenuBar()) : nullptr;
    const bool hoveredSub = mHoveredItem >= 0 && mHoveredItem < rowCount() && mMenuItems[size_t(mHoveredItem)] &&
                            mMenuItems[size_t(mHoveredItem)]->mHasSubmenu;
    switch (key) {
    case SDLK_RETURN:
    case SDLK_SPACE:
    case SDLK_KP_ENTER:
        activateHovered();
        break;
    case SDLK_RIGHT:
        // Right opens the highlighted submenu. On other rows it moves on to the bar's next title,
        // but only from a top-level menu; inside a submenu it does nothing there.
        if (hoveredSub)
            openSubmenu(mHoveredItem, true);
        else if (!mParentMenu && bar)
            bar->openNextTopMenu();
        break;
    case SDLK_LEFT:
        if (mParentMenu) {
            // Closes this submenu (and anything it opened), wherever the keyboard grab sat.
            GuiMenu* parent = mParentMenu;
            // closePopupsAfter leaves this submenu on top, so that closeTopPopup removes exactly
            // this one. Without the isOpen test, it would be some other popup that gets closed.
            if (w && isOpen()) {
                w->closePopupsAfter(this);
                w->closeTopPopup(false);
            }
            // Closing may have destroyed this submenu, so its address is only compared here and no
            // member is read.
            if (parent->mOpenChild == this) parent->mOpenChild = nullptr;
        } else if (bar) {
            bar->openPrevTopMenu();
        }
        break;
    case SDLK_DOWN: moveHighlight(+1); break;
    case SDLK_UP: moveHighlight(-1); break;
    default: break;
    }
}

// ---- Drawing ------------------------------------------------------------------------------------

GuiMenu::RowCache& GuiMenu::rowCache(size_t i, const std::string& label) {
    if (mRows.size() <= i) mRows.resize(i + 1);
    // Held by pointer, so that a cache stays where it is when mRows grows.
    if (!mRows[i]) mRows[i] = std::make_unique<RowCache>();
    RowCache& rc = *mRows[i];
    if (!rc.measured || rc.label != label || rc.font != mFont) {
        rc.measured = true;
        rc.label = label;
        rc.font = mFont;
        rc.layout.measure(label, mFont);
    }
    return rc;
}

// Draws over the background and highlight that render has already painted. If there is no font or
// prepare fails, the submenu arrow still appears.
void GuiMenu::drawRow(SDL_Renderer* r, size_t i, const GuiMenuItem& item, int lh, bool hovered) {
    RowCache& rc = rowCache(i, item.mLabel);
    const int rowY = mY + int(i) * lh;
    GuiTextTexture& tex = hovered ? rc.hovered : rc.normal;
    if (mFont && tex.prepare(r, mFont, item.mLabel, hovered ? TEXT_WHITE : TEXT_BLACK, rc.layout.text)) {
        const int tx = mX + TEXT_INSET;
        const int ty = rowY + (lh - tex.height()) / 2;
        tex.draw(r, tx, ty);
        if (rc.layout.underlineW > 0) {
            setColor(r, TEXT_BLACK);
            const int uy = ty + tex.height() - 2;
            GuiDrawLine(r, tx + rc.layout.underlineX, uy, tx + rc.layout.underlineX + rc.layout.underlineW - 1, uy);
        }
    }
    if (item.mHasSubmenu) {
        setColor(r, TEXT_BLACK);
        // Arrowhead pointing right: with mX 0 and mWidth 240 both strokes run from x 225 to the
        // tip at 230, starting four pixels above and below the row's middle.
        const int ax = mX + mWidth - 9;
        const int ay = rowY + lh / 2;
        GuiDrawLine(r, ax - 6, ay - 4, ax - 1, ay);
        GuiDrawLine(r, ax - 6, ay + 4, ax - 1, ay);
    }
}

void GuiMenu::render(SDL_Renderer* r) {
    if (!r) return;
    const int lh = std::max(1, lineHeight());
    const int n = rowCount();
    // Worked out again at each drawing, since entries may have been added or removed after
    // fitHeight ran.
    mHeight = n * lh;
    const int x = mX, y = mY, w = mWidth;
    setColor(r, mBaseColor);
    SDL_Rect bg{x, y, w, mHeight};
    GuiFillRect(r, &bg);
    setColor(r, TEXT_BLACK);
    GuiDrawLine(r, x, y + mHeight - 1, x + w - 1, y + mHeight - 1);

    if (mHoveredItem >= 0 && mHoveredItem < n) {
        const int top = y + mHoveredItem * lh;
        setColor(r, HIGHLIGHT_FILL);
        SDL_Rect hl{x + 1, top, w - 2, lh};
        GuiFillRect(r, &hl);
        setColor(r, HIGHLIGHT_EDGE);
        GuiDrawLine(r, x + 1, top, x + w - 2, top);
        GuiDrawLine(r, x + 1, top + lh - 1, x + w - 2, top + lh - 1);
    }
    // Frees the caches of rows that no longer exist; rowCache itself only lets the list grow.
    if (mRows.size() > mMenuItems.size()) mRows.resize(mMenuItems.size());
    for (size_t i = 0; i < mMenuItems.size(); ++i) {
        // A null entry draws nothing but keeps its height, so later rows stay where rowAt and
        // partRect expect them.
        if (mMenuItems[i]) drawRow(r, i, *mMenuItems[i], lh, int(i) == mHoveredItem);
    }
}
