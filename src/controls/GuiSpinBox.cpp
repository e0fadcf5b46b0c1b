/*
 * Edits a number through two buttons, timed repeats and text input, and draws it with the buttons.
 * A press steps once at once, and repeatIfDue() goes on stepping while the button is held, driven
 * by both update() and handleEvent(). These paths and setValueText() note the old value and end in
 * changedByUser(), which calls onChange only for a real change; direct calls of setValue(),
 * increment() or decrement() do not call it. The rectangles from updateLayout() serve both hit
 * tests and drawing, so they must be renewed when position or size changes.
 */
#include "GuiSpinBox.h"
#include "GuiDraw.h"
#include "GuiTextTexture.h"

#include "GuiValueRange.h"

#include "GuiEngine.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace {

// The far edges are outside, so the row where the two buttons meet belongs to the lower one alone.
bool inHalfOpen(const SDL_Rect& r, int px, int py) {
    return px >= r.x && px < r.x + r.w && py >= r.y && py < r.y + r.h;
}

}  // namespace

GuiSpinBox::GuiSpinBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color backgroundColor,
                       SDL_Color borderColor, SDL_Color textColor, TTF_Font* font, double minValue,
                       double maxValue, double value, double step)
    : GuiObject(parent, id, x, y, width, height, backgroundColor),
      mBackgroundColor(backgroundColor),
      mBorderColor(borderColor),
      mTextColor(textColor),
      mFont(font) {
    // NaN bounds, values or steps would make every comparison lie; infinities are taken as given.
    if (std::isnan(minValue)) minValue = 0.0;
    // Equal or reversed bounds are widened upwards, so 10 and 10 become 10 and 11; the clamp below
    // needs them in order.
    if (std::isnan(maxValue) || minValue >= maxValue) maxValue = minValue + 1;
    if (std::isnan(value)) value = minValue;
    // Written as a negated comparison so that NaN is caught together with zero and negative steps.
    if (!(step > 0) || !std::isfinite(step)) step = 1;
    mMinValue = minValue;
    mMaxValue = maxValue;
    mStep = step;
    mValue = std::clamp(value, mMinValue, mMaxValue);
    updateLayout();
}

void GuiSpinBox::setRange(double minValue, double maxValue) {
    if (GuiApplyRange(minValue, maxValue, mMinValue, mMaxValue, mValue)) invalidate();
}

void GuiSpinBox::setValue(double v) {
    if (GuiApplyValue(v, mMinValue, mMaxValue, mValue)) invalidate();
}

// A step that cannot be used keeps the current one, while the constructor falls back to 1.
void GuiSpinBox::setStep(double step) {
    if (!(step > 0) || !std::isfinite(step)) return;
    if (step == mStep) return;
    mStep = step;
    invalidate();                            // the number of decimals may change
}

// A step past a bound lands on the bound, and later steps count from there: with maximum 10 and
// step 1, 9.5 goes up to 10 and then down to 9.
void GuiSpinBox::increment() { setValue(mValue + mStep); }
void GuiSpinBox::decrement() { setValue(mValue - mStep); }

void GuiSpinBox::setColors(SDL_Color backgroundColor, SDL_Color borderColor, SDL_Color textColor) {
    mBackgroundColor = backgroundColor;
    mBorderColor = borderColor;
    mTextColor = textColor;
    invalidate();
}

void GuiSpinBox::setFont(TTF_Font* font) {
    if (font == mFont) return;
    mFont = font;
    invalidate();
}

std::string GuiSpinBox::formatValue() const {
    // The classic locale: a German locale must not turn 1.50 into 1,50.
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os.setf(std::ios::fixed, std::ios::floatfield);
    // A step of 0.25 shows two decimals, a step of 5 none. Only the text is rounded: with step 1 a
    // value of 2.7 shows as 3 but stays 2.7.
    os.precision(mStep != std::floor(mStep) ? 2 : 0);
    os << mValue;
    return os.str();
}

// Uses the base class's formatter, so the step does not cut decimals off the value as it does in
// the displayed text.
bool GuiSpinBox::getValueText(std::string& out) {
    out = GuiObject::formatValue(mValue);
    return true;
}

bool GuiSpinBox::setValueText(const std::string& text) {
    double v = 0.0;
    if (!parseValue(text, v)) return false;
    const double before = mValue;
    setValue(v);
    changedByUser(before);
    return true;
}

// Buttons take a third of the width, held between 16 and 24 pixels: width 60 gives 20, width 90
// gives 24, and width 30 gives 10, raised to 16.
void GuiSpinBox::updateLayout() {
    int bw = std::min(24, mWidth / 3);
    if (bw <= 15) bw = 16;
    mButtonWidth = bw;
    mUpRect = SDL_Rect{mX + mWidth - bw, mY, bw, mHeight / 2};
    // Takes the rest of the height, so an odd height leaves no gap: 25 splits into 12 and 13.
    mDownRect = SDL_Rect{mX + mWidth - bw, mY + mHeight / 2, bw, mHeight - mHeight / 2};
    mTextRect = SDL_Rect{mX + 4, mY + 2, mWidth - bw - 8, mHeight - 4};
    invalidate();
}

void GuiSpinBox::resize(SDL_Renderer* r, int w, int h) {
    GuiObject::resize(r, w, h);
    updateLayout();                          // the button rectangles hang on the size
}

// Makes at most one step a call. A button pressed at tick 1000 first repeats at 1400 or later,
// then no sooner than 60 ms after the previous repeat. Both callers share the same tick fields, so
// being called from two places does not double the rate.
void GuiSpinBox::repeatIfDue(Uint32 now) {
    if (!mUpPressed && !mDownPressed) return;
    // Signed differences: a tick from before the press is not "due" after a wrap-around.
    if (Sint32(now - mPressStartTicks) < Sint32(mRepeatDelay)) return;
    if (Sint32(now - mLastRepeatTicks) < Sint32(mRepeatInterval)) return;
    const double before = mValue;
    if (mUpPressed)
        increment();
    else
        decrement();
    // Set to the current tick instead of being moved on by one interval, so a late call makes a
    // single step and no burst to catch up.
    mLastRepeatTicks = now;
    changedByUser(before);
}

void GuiSpinBox::changedByUser(double before) {
    if (mValue == before) return;            // at a bound: nothing happened
    // The copy keeps the callable alive while it runs, even if it replaces onChange.
    if (std::function<void(double)> cb = onChange) cb(mValue);
}

void GuiSpinBox::update(Uint32 now) { repeatIfDue(now); }

// Clearing both flags first means a press on the text area ends a hold. The outer test includes
// the far edges but the button tests do not, so a press exactly on the right edge steps nothing.
void GuiSpinBox::pressAt(int px, int py) {
    if (px < mX || px > mX + mWidth || py < mY || py > mY + mHeight) return;
    mUpPressed = mDownPressed = false;
    const double before = mValue;
    if (inHalfOpen(mUpRect, px, py)) {
        mUpPressed = true;
        increment();
    } else if (inHalfOpen(mDownRect, px, py)) {
        mDownPressed = true;
        decrement();
    }
    // Both ticks start together, so the longer initial delay alone decides when the first repeat
    // comes.
    if (mUpPressed || mDownPressed) mPressStartTicks = mLastRepeatTicks = SDL_GetTicks();
    invalidate();                            // the pressed button is drawn darker
    changedByUser(before);
}

// The repeat check comes before the filter, so any event, raw or not, can drive a held button.
void GuiSpinBox::handleEvent(GuiEvent& ev) {
    repeatIfDue(SDL_GetTicks());
    if (ev.type != GE_RawSDL || !ev.raw) return;
    const SDL_Event& e = *ev.raw;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        pressAt(e.button.x, e.button.y);
    } else if (e.type == SDL_MOUSEBUTTONUP) {
        // No position test: a release anywhere ends the hold, even after the pointer has left the
        // button.
        mUpPressed = mDownPressed = false;
        invalidate();
    }
}

void GuiSpinBox::drawText(SDL_Renderer* r, const std::string& text, const SDL_Rect& area, Place place) {
    int tw = 0, th = 0;
    SDL_Texture* t = GuiCachedTextTexture(r, mFont, text, mTextColor, tw, th);
    if (!t) return;
    // Right-aligned text wider than its area starts at the area's left edge, so its first digits
    // stay in place and the overflow runs to the right. In an area of 60 at x 4, a text of 20
    // starts at 44.
    int x = place == Place::Right ? std::max(area.x, area.x + area.w - tw) : area.x + (area.w - tw) / 2;
    int y = area.y + (area.h - th) / 2 - (place == Place::CentreRaised ? 1 : 0);
    GuiDrawTextTexture(r, t, tw, th, x, y);
}

void GuiSpinBox::render(SDL_Renderer* r) {
    const int x = mX, y = mY, w = mWidth, h = mHeight;
    SDL_Rect box{x, y, w, h};
    SDL_SetRenderDrawColor(r, mBackgroundColor.r, mBackgroundColor.g, mBackgroundColor.b, mBackgroundColor.a);
    GuiFillRect(r, &box);
    // Both buttons are filled before any line is drawn, as the fills would cover the border and
    // the divider between them.
    for (int i = 0; i < 2; ++i) {
        const bool pressed = i == 0 ? mUpPressed : mDownPressed;
        const SDL_Rect& button = i == 0 ? mUpRect : mDownRect;
        if (pressed)
            SDL_SetRenderDrawColor(r, 180, 180, 180, 255);
        else
            SDL_SetRenderDrawColor(r, mBackgroundColor.r, mBackgroundColor.g, mBackgroundColor.b,
                                   mBackgroundColor.a);
        GuiFillRect(r, &button);
    }

    SDL_SetRenderDrawColor(r, mBorderColor.r, mBorderColor.g, mBorderColor.b, mBorderColor.a);
    GuiDrawRect(r, &box);
    // The column just left of the buttons: at width 90 with buttons of 24 the line is at x + 65
    // and the buttons begin at x + 66.
    const int sx = x + w - 1 - mButtonWidth;
    GuiDrawLine(r, sx, y + 1, sx, y + h - 2);
    const int ly = mUpRect.y + mUpRect.h;
    GuiDrawLine(r, mUpRect.x + 1, ly, mUpRect.x + mUpRect.w - 1, ly);

    // Without a font the box, buttons and lines still appear, only the number and the signs are
    // left out.
    if (!mFont) return;
    drawText(r, formatValue(), mTextRect, Place::Right);
    drawText(r, "+", mUpRect, Place::Centre);
    drawText(r, "-", mDownRect, Place::CentreRaised);
}
