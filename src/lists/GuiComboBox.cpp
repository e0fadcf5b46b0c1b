#include "GuiComboBox.h"

#include "GuiComboBoxDropDown.h"
#include "GuiDraw.h"
#include "GuiEngine.h"
#include "GuiTextMeasure.h"
#include "GuiWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <unordered_map>

// ---- Arrow picture, one texture per renderer ----------------------------------------------------

namespace {

// XPM header: 9 columns, 9 rows, 2 colours, 1 character per pixel. Dots are transparent, so the
// arrow area's fill shows through.
const char* const g_combo_arrow_down_xpm[] = {
    "9 9 2 1",
    ". c None",
    "# c #000000",
    ".........",
    "#########",
    ".#######.",
    "..#####..",
    "...###...",
    "....#....",
    ".........",
    ".........",
    ".........",
};

const char* const* g_arrowPicture = g_combo_arrow_down_xpm;

// An entry with a null tex records a failed load; renderArrow then draws no arrow.
struct ComboArrowTexture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;                        // 0 when unusable
};

std::unordered_map<SDL_Renderer*, ComboArrowTexture>& ComboArrowCache() {
    // Never deleted, so no static destructor can leave later callers with a dead map.
    static auto* cache = new std::unordered_map<SDL_Renderer*, ComboArrowTexture>();  // lives to exit
    return *cache;
}

// The reference points into the map. It survives the insertion of other renderers, but not
// ReleaseArrowTexture for this renderer or SetArrowPicture.
const ComboArrowTexture& EnsureComboArrowTexture(SDL_Renderer* r) {
    auto& cache = ComboArrowCache();
    auto it = cache.find(r);
    if (it != cache.end()) return it->second;
    // Registered before the texture exists, so that no texture is made without a hook to release
    // it.
    GuiAddRendererReleaseHook(&GuiComboBox::ReleaseArrowTexture);
    ComboArrowTexture entry;
    // A failure is stored too: it is logged once per renderer and not retried.
    SDL_Surface* s = IMG_ReadXPMFromArray(const_cast<char**>(g_arrowPicture));
    if (!s) {
        SDL_Log("IMG_ReadXPMFromArray failed: %s", SDL_GetError());
    } else {
        entry.tex = SDL_CreateTextureFromSurface(r, s);
        if (!entry.tex) {
            SDL_Log("SDL_CreateTextureFromSurface failed: %s", SDL_GetError());
        } else {
            entry.w = s->w;
            entry.h = s->h;
            SDL_SetTextureBlendMode(entry.tex, SDL_BLENDMODE_BLEND);
        }
        // Freed whether or not the texture was made; its size has been copied into entry by then.
        SDL_FreeSurface(s);
    }
    return cache.emplace(r, entry).first->second;
}

}  // namespace

void GuiComboBox::ReleaseArrowTexture(SDL_Renderer* r) {
    auto& cache = ComboArrowCache();
    auto it = cache.find(r);
    if (it == cache.end()) return;
    if (it->second.tex) SDL_DestroyTexture(it->second.tex);
    // Failed entries are erased too. Otherwise a new renderer allocated at the same address would
    // inherit the old one's entry.
    cache.erase(it);
}

// Textures are queued, not destroyed on the spot, and the next render makes new ones. Clearing the
// cache also drops stored failures, so loading is tried again. Only the pointer is kept: the xpm
// lines must stay valid while they are in use.
void GuiComboBox::SetArrowPicture(const char* const* xpm) {
    auto& cache = ComboArrowCache();
    for (auto& kv : cache) {
        if (kv.second.tex) EnqueueTextureForDestruction(kv.first, kv.second.tex);
    }
    cache.clear();
    g_arrowPicture = xpm ? xpm : g_combo_arrow_down_xpm;
}

// ---- Items and selection ------------------------------------------------------------------------

GuiComboBox::GuiComboBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color bgColor,
                         SDL_Color textColor, TTF_Font* font, int dropDownHeight)
    : GuiObject(parent, id, x, y, width, height, bgColor), mFont(font), mBgColor(bgColor), mTextColor(textColor),
      mDropDownHeight(dropDownHeight) {}

GuiComboBox::~GuiComboBox() {
    if (!mDropDown) return;
    // The drop-down belongs to the root window; it must neither outlive us on screen nor call back.
    GuiComboBoxDropDown* dd = mDropDown;
    // Cut on this side first, then on the list's side, because the list is deleted later than this
    // box.
    mDropDown = nullptr;
    dd->mCombo = nullptr;
    dd->showItemsOf(nullptr, 0);             // our items go with us
    if (GuiWindow::isLive(mOwner) && mOwner->isChild(dd)) {
        mOwner->forgetObject(dd);
        // Input goes to the popup that is now on top of the stack, if one is left.
        if (!mOwner->mPopupStack.empty()) mOwner->mInputGrab = mOwner->mActivePopup = mOwner->mPopupStack.back();
        mOwner->enqueueDestroy(dd);
    }
}

int GuiComboBox::addItem(int id, const std::string& label) {
    mItems.push_back(Item{id, label});
    // Only the maximum is kept: label widths of 40, 75 and 60 give 75.
    mWidestLabel = std::max(mWidestLabel, GuiMeasureTextWidth(mFont, label));
    if (mDropDown) mDropDown->showItemsOf(&mItems, mWidestLabel);
    // Also applies after the selection was cleared: adding a third item then selects index 0, not
    // the new item.
    if (mSelectedIndex < 0) mSelectedIndex = 0;
    invalidate();
    return getItemCount() - 1;
}

void GuiComboBox::clear() {
    // An open drop-down would show the old rows, and a choice there would pick a wrong item.
    if (mDropDownOpen) closeDropDown(false);
    mItems.clear();
    mWidestLabel = 0;
    mSelectedIndex = -1;
    invalidate();
}

// Returns -1 when nothing is selected, so an item whose own id is -1 cannot be told apart from
// that.
int GuiComboBox::getSelectedId() const {
    if (mSelectedIndex < 0 || mSelectedIndex >= getItemCount()) return -1;
    return mItems[size_t(mSelectedIndex)].id;
}

std::string GuiComboBox::getSelectedLabel() const {
    if (mSelectedIndex < 0 || mSelectedIndex >= getItemCount()) return std::string();
    return mItems[size_t(mSelectedIndex)].label;
}

void GuiComboBox::setSelectedIndex(int index, bool sendCommand) {
    if (index < 0 || index >= getItemCount()) {
        if (mSelectedIndex != -1) invalidate();
        mSelectedIndex = -1;
        return;
    }
    mSelectedIndex = index;
    invalidate();
    if (!sendCommand) return;
    const std::string label = mItems[size_t(index)].label;   // the callees may change the items
    if (mOwner) mOwner->dispatchCommand(GUI_CMD_COMBOBOX_CHANGED, mId, mItems[size_t(index)].id, this);
    if (std::function<void(int)> cb = onSelect) cb(index);
    if (std::function<void(const std::string&)> cb = onChange) cb(label);
}

// The first item with the id wins. An unknown id leaves the selection as it is, whereas an
// out-of-range index clears it.
void GuiComboBox::setSelectedId(int id, bool sendCommand) {
    for (int i = 0; i < getItemCount(); ++i) {
        if (mItems[size_t(i)].id == id) {
            setSelectedIndex(i, sendCommand);
            return;
        }
    }
}

bool GuiComboBox::getValueText(std::string& out) {
    out = getSelectedLabel();
    return true;
}

// Empty text clears the selection without a command, even if some item has an empty label, because
// it is tested before the search. Other text must equal a label exactly; the first match is
// selected, and without a match the selection stays.
bool GuiComboBox::setValueText(const std::string& value) {
    if (value.empty()) {
        setSelectedIndex(-1, true);
        return true;
    }
    for (int i = 0; i < getItemCount(); ++i) {
        if (mItems[size_t(i)].label == value) {
            setSelectedIndex(i, true);
            return true;
        }
    }
    return false;
}

// ---- Drop-down ----------------------------------------------------------------------------------

bool GuiComboBox::dropDownOnScreen() const {
    // mDropDown may still be set after the window has closed the list, so the popup stack decides.
    // It can be read only while the window lives.
    if (!mDropDown || !GuiWindow::isLive(mOwner)) return false;
    const auto& stack = mOwner->mPopupStack;
    return std::find(stack.begin(), stack.end(), static_cast<GuiObject*>(mDropDown)) != stack.end();
}

GuiListCtrl* GuiComboBox::getDropDown() const { return dropDownOnScreen() ? mDropDown : nullptr; }

void GuiComboBox::openDropDown() {
    if (mDropDownOpen || !mOwner || mItems.empty()) return;
    auto* dd = new GuiComboBoxDropDown(this, mId, mX, mY + mHeight, mWidth, mDropDownHeight, mBgColor, mFont);
    // Named after its box while open, so that a screenplay can aim at it and picture it.
    if (!mName.empty()) dd->setName(mName + "_liste");
    dd->showItemsOf(&mItems, mWidestLabel);   // shown, not copied: opening costs the visible rows
    // The window adds its own origin; our position is absolute already.
    dd->mX -= mOwner->mX;
    dd->mY -= mOwner->mY;
    mOwner->addChild(dd);
    if (mSelectedIndex >= 0) dd->setSelectedIndex(mSelectedIndex);
    mOwner->openPopup(dd);
    dd->mHasFocus = true;
    mDropDown = dd;
    mDropDownOpen = true;
    invalidate();
}

// The argument is ignored: a choice has already been stored by onDropDownSelected, so closing is
// the same either way.
void GuiComboBox::closeDropDown(bool) {
    if (!mDropDownOpen || !mOwner) return;
    GuiComboBoxDropDown* dd = mDropDown;
    // Reset before the window is involved, so a nested call stops at the first test.
    mDropDownOpen = false;
    mDropDown = nullptr;
    invalidate();
    // The root window may have closed it already (a press outside it, focus loss): then there is
    // nothing to pop, and another popup on top must stay.
    if (!dd || !GuiWindow::isLive(mOwner)) return;
    auto& stack = mOwner->mPopupStack;
    if (!stack.empty() && stack.back() == dd) {
        mOwner->closeTopPopup(true);
    } else if (std::find(stack.begin(), stack.end(), static_cast<GuiObject*>(dd)) != stack.end()) {
        // Buried under another popup: only this list is taken out, and the input goes to the popup
        // on top.
        mOwner->forgetObject(dd);
        if (!stack.empty()) mOwner->mInputGrab = mOwner->mActivePopup = stack.back();
        dd->requestDestroy();
    }
    dd->mCombo = nullptr;                    // queued for deletion: it must not call back
    dd->showItemsOf(nullptr, 0);             // nor show our items once we may be gone
}

void GuiComboBox::onDropDownSelected(int index) {
    setSelectedIndex(index, true);
    closeDropDown(true);
    if (std::function<void(int)> cb = onActivate) cb(index);
}

// Runs inside the list's destructor, and only while its mCombo is still set, as when the window
// deletes the list by itself.
void GuiComboBox::onDropDownDestroyed(GuiComboBoxDropDown* dd) {
    if (mDropDown == dd) mDropDown = nullptr;  // the open flag stays until our next press or focus loss
    dd->showItemsOf(nullptr, 0);
}

// ---- Events -------------------------------------------------------------------------------------

void GuiComboBox::handleEvent(GuiEvent& ev) {
    if (ev.type != GE_RawSDL || !ev.raw) return;
    const SDL_Event& e = *ev.raw;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (e.button.button != SDL_BUTTON_LEFT) return;
        if (contains(e.button.x, e.button.y)) {
            mHasFocus = true;
            // The flag can outlast a list that the window has closed. Such a press only resets the
            // state instead of opening the list again.
            if (mDropDownOpen)
                closeDropDown(true);
            else
                openDropDown();
        } else {
            mHasFocus = false;
        }
    } else if (e.type == SDL_KEYDOWN) {
        if (mHasFocus) onKeyDown(e.key.keysym.sym);
    }
}

void GuiComboBox::onKeyDown(SDL_Keycode key) {
    if (mDropDownOpen) return;
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
    case SDLK_DOWN:
        openDropDown();
        break;
    case SDLK_UP:
        // Stops at the first item and does nothing without a selection. Unlike Down, which opens
        // the list, Up changes the choice directly and sends the command.
        if (mSelectedIndex > 0) setSelectedIndex(mSelectedIndex - 1, true);
        break;
    default:
        break;
    }
}

void GuiComboBox::loseFocus() {
    // Focus loss counts as cancelling: the list closes and the selection stays.
    if (mDropDownOpen) closeDropDown(false);
    GuiObject::loseFocus();
}

// ---- Drawing ------------------------------------------------------------------------------------

void GuiComboBox::render(SDL_Renderer* r) {
    if (!r) return;
    const int x = mX, y = mY, w = mWidth, h = mHeight, aw = mArrowWidth;
    SDL_Rect box = rect();
    SDL_SetRenderDrawColor(r, mBgColor.r, mBgColor.g, mBgColor.b, mBgColor.a);
    GuiFillRect(r, &box);
    SDL_SetRenderDrawColor(r, mBorderColor.r, mBorderColor.g, mBorderColor.b, mBorderColor.a);
    GuiDrawRect(r, &box);

    const std::string label = getSelectedLabel();
    if (mFont && mSelectedIndex >= 0 && mLabelText.prepare(r, mFont, label, mTextColor)) {
        const int tw = mLabelText.width(), th = mLabelText.height();
        // Long labels are cut off, not scaled, with 3 pixels kept free on each side. A box 120
        // wide with an arrow area of 18 shows at most 96 pixels of text.
        const int visible = std::min(tw, w - aw - 6);
        if (visible > 0) {
            const SDL_Rect at = mLabelText.source();
            SDL_Rect src{at.x, at.y, visible, th};
            SDL_Rect dst{x + 3, y + (h - th) / 2, visible, th};
            SDL_RenderCopy(r, mLabelText.texture(), &src, &dst);
        }
    } else {
        // Without a drawable label the old text texture is given up rather than kept.
        mLabelText.release();
    }
    renderArrow(r);
}

void GuiComboBox::renderArrow(SDL_Renderer* r) {
    const int x = mX, y = mY, w = mWidth, h = mHeight, aw = mArrowWidth;
    // Stops at 0 because a Uint8 would wrap: 200 becomes 185, 10 becomes 0.
    auto darker = [](Uint8 c) { return Uint8(c > 15 ? c - 15 : 0); };
    SDL_SetRenderDrawColor(r, darker(mBgColor.r), darker(mBgColor.g), darker(mBgColor.b), mBgColor.a);
    SDL_Rect area{x + w - aw, y, aw, h};
    GuiFillRect(r, &area);
    SDL_SetRenderDrawColor(r, mBorderColor.r, mBorderColor.g, mBorderColor.b, mBorderColor.a);
    GuiDrawLine(r, x + w - aw, y, x + w - aw, y + h - 1);

    const ComboArrowTexture& arrow = EnsureComboArrowTexture(r);
    // The area and its divider are already drawn, so without a usable texture just the arrow is
    // missing. The 4 is a margin of 2 pixels on each side.
    if (!arrow.tex || arrow.w <= 0 || arrow.h <= 0 || aw - 4 <= 0 || h - 4 <= 0) return;
    // Shrinks to fit but never enlarges. With aw = 18 and h = 24 the ratios exceed 1 and the
    // picture stays 9 by 9; with h = 10 the scale is 6/9 and it becomes 6 by 6.
    float scale = std::min(1.0f, std::min(float(aw - 4) / float(arrow.w), float(h - 4) / float(arrow.h)));
    const int dstW = int(arrow.w * scale + 0.5f), dstH = int(arrow.h * scale + 0.5f);
    const int cx = x + w - aw + aw / 2, cy = y + h / 2;
    SDL_Rect dst{cx - dstW / 2, cy - dstH / 2, dstW, dstH};
    SDL_RenderCopy(r, arrow.tex, nullptr, &dst);
}
