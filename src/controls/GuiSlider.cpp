/*
 * Maps pointer positions to a value between two bounds and draws that value as a knob on a groove.
 * A press or a drag move goes through updateValueFromMouse() and setFraction() to setValue();
 * drawing takes the opposite way, from getFraction() to knobRect(). During a drag the value
 * changes silently, and sendChanged() reports it once the button is released. setValueText()
 * reports at once, as if a drag had ended.
 */
#include "GuiSlider.h"

#include "GuiDraw.h"
#include "GuiValueRange.h"

#include "GuiWindow.h"

#include <algorithm>
#include <cmath>

GuiSlider::GuiSlider(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color backgroundColor,
                     SDL_Color fillColor, SDL_Color knobColor, double minValue, double maxValue, double value,
                     GuiSliderOrientation orient)
    : GuiObject(parent, id, x, y, width, height, backgroundColor),
      mBackgroundColor(backgroundColor),
      mFillColor(fillColor),
      mKnobColor(knobColor),
      mOrientation(orient) {
    // Infinite bounds are taken as given; a NaN bound or value would make every comparison lie.
    if (std::isnan(minValue)) minValue = 0.0;
    // Runs after the minimum is repaired, since the fallback builds on it: bounds 10 and 5 become
    // 10 and 11. std::clamp below needs the bounds in order.
    if (std::isnan(maxValue) || minValue >= maxValue) maxValue = minValue + 1;
    if (std::isnan(value)) value = minValue;
    mMinValue = minValue;
    mMaxValue = maxValue;
    mValue = std::clamp(value, mMinValue, mMaxValue);
}

// A slider destroyed in the middle of a drag never gets its button release, so the mouse capture
// has to be given back here.
GuiSlider::~GuiSlider() {
    if (mDragging) SDL_CaptureMouse(SDL_FALSE);
}

void GuiSlider::setRange(double minValue, double maxValue) {
    if (GuiApplyRange(minValue, maxValue, mMinValue, mMaxValue, mValue)) invalidate();
}

void GuiSlider::setValue(double v) {
    if (GuiApplyValue(v, mMinValue, mMaxValue, mValue)) invalidate();
}

// Turns a share of the range into a value: 0.25 of 20..100 is 20 + 80 * 0.25 = 40. NaN is turned
// away first because std::clamp would not catch it.
void GuiSlider::setFraction(double fraction) {
    if (std::isnan(fraction)) return;
    fraction = std::clamp(fraction, 0.0, 1.0);
    setValue(mMinValue + (mMaxValue - mMinValue) * fraction);
}

double GuiSlider::getFraction() const {
    // The bounds can be equal despite the constructor's check: at 1e300, adding 1 changes nothing.
    // The division would then be 0 / 0.
    if (mMaxValue == mMinValue) return 0.0;
    double f = (mValue - mMinValue) / (mMaxValue - mMinValue);
    return std::isfinite(f) ? f : 0.0;       // an infinite range has no meaningful position
}

void GuiSlider::setOrientation(GuiSliderOrientation orient) {
    if (orient == mOrientation) return;
    mOrientation = orient;
    invalidate();
}

void GuiSlider::setColors(SDL_Color backgroundColor, SDL_Color fillColor, SDL_Color knobColor) {
    mBackgroundColor = backgroundColor;
    mFillColor = fillColor;
    mKnobColor = knobColor;
    invalidate();
}

bool GuiSlider::getValueText(std::string& out) {
    out = formatValue(mValue);
    return true;
}

// Text that does not parse leaves the value alone and reports nothing. Text that parses is
// reported even when the value stays the same.
bool GuiSlider::setValueText(const std::string& text) {
    double v = 0.0;
    if (!parseValue(text, v)) return false;
    setValue(v);
    sendChanged();
    return true;
}

// Leaves two pixels on either side across the slider. The result is zero or negative for a slider
// at most 4 pixels thick, which render() checks for.
int GuiSlider::knobSize() const { return mOrientation == GUI_SLIDER_VERTICAL ? mWidth - 4 : mHeight - 4; }

// The knob keeps one pixel clear at each end. A horizontal slider of 200 x 24 has a knob of 20 and
// a travel of 178; at fraction 0.5 the knob starts at mX + 1 + 89.
SDL_Rect GuiSlider::knobRect() const {
    const int k = knobSize();
    const double f = std::clamp(getFraction(), 0.0, 1.0);
    if (mOrientation == GUI_SLIDER_VERTICAL) {
        int travel = std::max(0, mHeight - k - 2);
        return SDL_Rect{mX + (mWidth - k) / 2, mY + 1 + int(std::floor(travel * f)), k, k};
    }
    int travel = std::max(0, mWidth - k - 2);
    return SDL_Rect{mX + 1 + int(std::floor(travel * f)), mY + (mHeight - k) / 2, k, k};
}

// Takes the pointer as the centre of the knob, so half a knob at each end maps to the bound there.
// At 200 x 24 the half is 10 and the track 180: a pointer at mX + 100 gives 90 / 180 = 0.5, and
// one at mX + 5 gives a negative fraction that setFraction() clamps to 0.
void GuiSlider::updateValueFromMouse(int px, int py) {
    const int half = knobSize() / 2;
    if (mOrientation == GUI_SLIDER_VERTICAL) {
        int track = mHeight - 2 * half;
        if (track > 0) setFraction(double(py - half - mY) / track);
    } else {
        int track = mWidth - 2 * half;
        if (track > 0) setFraction(double(px - half - mX) / track);
    }
}

void GuiSlider::sendChanged() {
    // Receivers read the value from the slider; nothing here runs after the dispatch and the
    // callback, which may destroy widgets.
    if (mOwner) mOwner->dispatchCommand(GUI_CMD_SLIDER_CHANGED, mId, -1, this);
    // Calls a copy, so the running callable stays alive even if it assigns a new onChange.
    if (std::function<void(double)> cb = onChange) cb(mValue);
}

void GuiSlider::handleEvent(GuiEvent& ev) {
    if (ev.type != GE_RawSDL || !ev.raw) return;
    const SDL_Event& e = *ev.raw;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
        const int px = e.button.x, py = e.button.y;
        if (px < mX || px > mX + mWidth || py < mY || py > mY + mHeight) return;
        mDragging = true;
        mLastMouseX = px;
        mLastMouseY = py;
        updateValueFromMouse(px, py);
        SDL_CaptureMouse(SDL_TRUE);          // the drag goes on outside the window
        break;
    }
    // No bounds test here: a drag that leaves the slider goes on, and setFraction() holds the
    // value at the nearer end.
    case SDL_MOUSEMOTION:
        if (!mDragging) return;
        mLastMouseX = e.motion.x;
        mLastMouseY = e.motion.y;
        updateValueFromMouse(mLastMouseX, mLastMouseY);
        break;
    case SDL_MOUSEBUTTONUP:
        // A release without a press on this slider belongs to something else and must not send a
        // change.
        if (!mDragging) return;
        // The drag is fully ended before the report, so receivers see isDragging() as false.
        mDragging = false;
        SDL_CaptureMouse(SDL_FALSE);
        sendChanged();
        break;
    default:
        break;
    }
}

void GuiSlider::render(SDL_Renderer* r) {
    const int x = mX, y = mY, w = mWidth, h = mHeight;
    SDL_Rect box{x, y, w, h};
    SDL_SetRenderDrawColor(r, mBackgroundColor.r, mBackgroundColor.g, mBackgroundColor.b, mBackgroundColor.a);
    GuiFillRect(r, &box);

    SDL_Rect groove = mOrientation == GUI_SLIDER_VERTICAL ? SDL_Rect{x + w / 2 - 3, y, 6, h}
                                                          : SDL_Rect{x, y + h / 2 - 3, w, 6};
    SDL_SetRenderDrawColor(r, mFillColor.r, mFillColor.g, mFillColor.b, mFillColor.a);
    GuiFillRect(r, &groove);

    SDL_Rect knob = knobRect();
    if (knob.w > 0) {                        // a slider thinner than its margins has no knob
        SDL_SetRenderDrawColor(r, mKnobColor.r, mKnobColor.g, mKnobColor.b, mKnobColor.a);
        GuiFillRect(r, &knob);
    }

    // Drawn last because the groove runs the full length and would cover the outline at its ends.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    GuiDrawRect(r, &box);
}
