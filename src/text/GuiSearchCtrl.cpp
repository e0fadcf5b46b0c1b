/*
 * Draws a search field and hands the editing to an embedded text control that holds the text.
 * refreshLayout copies this field's geometry and owner into that control, so it has to run again
 * after the field moves, resizes or changes window. Text changes come back through the callback
 * set in the constructor, which marks the cached picture for redrawing before it tells the
 * listener. Mouse presses are split in handleEvent between the clear button and the text control.
 */
#include "GuiSearchCtrl.h"

#include "GuiDraw.h"
#include "GuiTextCtrl.h"
#include "GuiWindow.h"

#include <algorithm>
#include <cmath>

GuiSearchCtrl::GuiSearchCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, FT_Face face)
    : GuiObject(parent, id, x, y, w, h, color) {
    // Flags of 0 give an editable single-line control. The y and h passed here lack the vertical
    // inset, which refreshLayout below applies.
    mTextCtrl = new GuiTextCtrl(this, id, x + kIconWidth, y, std::max(1, w - kIconWidth - kClearWidth), h,
                                SDL_Color{255, 255, 255, 255}, face, 0);
    // The lambda keeps a bare this, which stays valid because the destructor deletes the inner
    // control.
    mTextCtrl->mOnTextChanged = [this]() {
        invalidate();
        if (mOnSearchChanged) mOnSearchChanged();
    };
    refreshLayout();
}

GuiSearchCtrl::~GuiSearchCtrl() {
    // The window may still point at the inner control (focus, caret).
    if (GuiWindow::isLive(mOwner)) mOwner->forgetObject(mTextCtrl);
    delete mTextCtrl;
}

const std::string& GuiSearchCtrl::getText() const { return mTextCtrl->getText(); }

void GuiSearchCtrl::setText(const std::string& text) { mTextCtrl->setText(text); }

void GuiSearchCtrl::clear() {
    mTextCtrl->setText("");
    mTextCtrl->setScroll(0, 0);
}

bool GuiSearchCtrl::hasClearButton() const { return !getText().empty(); }

SDL_Rect GuiSearchCtrl::clearButtonRect() const { return SDL_Rect{mX + mWidth - kClearWidth, mY, kClearWidth, mHeight}; }

bool GuiSearchCtrl::getValueText(std::string& out) {
    out = getText();
    return true;
}

bool GuiSearchCtrl::setValueText(const std::string& value) {
    setText(value);
    return true;
}

void GuiSearchCtrl::refreshLayout() {
    mTextCtrl->mParent = this;
    // The inner control finds its engine, and with it the caret manager, through mOwner, so the
    // two owners must agree.
    mTextCtrl->mOwner = mOwner;
    mTextCtrl->mX = mX + kIconWidth;
    mTextCtrl->mY = mY + kVPad;
    mTextCtrl->mWidth = std::max(1, mWidth - kIconWidth - kClearWidth);
    mTextCtrl->mHeight = std::max(1, mHeight - 2 * kVPad);
    mTextCtrl->refreshLayout();
    invalidate();
}

void GuiSearchCtrl::update(Uint32 now) {
    mTextCtrl->update(now);
    // The inner control is drawn as part of this field's cached picture.
    if (mTextCtrl->mCacheDirty) {
        // Moving the flag up and clearing it asks for one redraw; left set, it would invalidate
        // this field on every update.
        invalidate();
        mTextCtrl->mCacheDirty = false;
    }
}

void GuiSearchCtrl::render(SDL_Renderer* r) {
    if (!r) return;
    SDL_Rect box = rect();
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    GuiFillRect(r, &box);

    SDL_SetRenderDrawColor(r, 100, 100, 100, 255);
    const int cx = mX + 10, cy = mY + mHeight / 2, radius = 5;
    // Sixteen steps need 17 points, since the last repeats the first to close the ring.
    SDL_Point ring[17];
    for (int i = 0; i <= 16; ++i) {
        const double a = 2.0 * kPi * i / 16.0;
        ring[i] = SDL_Point{int(std::lround(cx + radius * std::cos(a))), int(std::lround(cy + radius * std::sin(a)))};
    }
    SDL_RenderDrawLines(r, ring, 17);
    const int d = int(std::lround(0.7 * radius));
    GuiDrawLine(r, cx + d, cy + d, cx + radius + d, cy + radius + d);

    mTextCtrl->render(r);

    if (hasClearButton()) {
        const SDL_Rect c = clearButtonRect();
        SDL_SetRenderDrawColor(r, 100, 100, 100, 255);
        GuiDrawLine(r, c.x + 6, c.y + 6, c.x + c.w - 6, c.y + c.h - 6);
        GuiDrawLine(r, c.x + 6, c.y + c.h - 6, c.x + c.w - 6, c.y + 6);
    }
    SDL_SetRenderDrawColor(r, 80, 80, 80, 255);
    // Drawn last because the text control fills its own background white.
    GuiDrawRect(r, &box);
}

void GuiSearchCtrl::focusInner() {
    if (GuiWindow::isLive(mOwner)) mOwner->setFocus(mTextCtrl);
}

void GuiSearchCtrl::forward(GuiEvent& ev) {
    GuiEvent inner = ev;
    inner.mEventObject = mTextCtrl;
    inner.mId = mTextCtrl->mId;
    // Event positions are relative to the receiving control: with mX 100 and the inner control at
    // 120, an x of 30 becomes 10.
    inner.x = ev.x + mX - mTextCtrl->mX;
    inner.y = ev.y + mY - mTextCtrl->mY;
    mTextCtrl->handleEvent(inner);
}

void GuiSearchCtrl::handleEvent(GuiEvent& ev) {
    if (ev.type != GE_RawSDL || !ev.raw) return;
    const SDL_Event& e = *ev.raw;
    switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
        forward(ev);
        break;
    case SDL_MOUSEBUTTONDOWN: {
        if (e.button.button != SDL_BUTTON_LEFT) break;
        const SDL_Rect c = clearButtonRect();
        const bool onClear = e.button.x >= c.x && e.button.x < c.x + c.w && e.button.y >= c.y && e.button.y < c.y + c.h;
        // Without text the clear area has no button, so a press there goes to the text control
        // like one on the text.
        if (onClear && hasClearButton()) {
            clear();
            focusInner();
        } else {
            focusInner();
            forward(ev);
        }
        break;
    }
    default:
        break;                               // keys reach the inner control through the window's focus
    }
}
