/*
 * Draws a bar filled in proportion to where a value lies in its range. Percentages, fractions and
 * parsed text are turned into a value and passed to setValue, while render works back from the
 * stored value through getFraction. Changes that affect the look invalidate the gauge, because its
 * drawing may come from the render cache.
 */
#include "GuiGauge.h"
#include "GuiDraw.h"
#include "GuiTextTexture.h"

#include "GuiValueRange.h"

#include "GuiEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

GuiGauge::GuiGauge(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color backgroundColor,
                   SDL_Color fillColor, SDL_Color borderColor, TTF_Font* font, GuiGaugeOrientation orient)
    : GuiObject(parent, id, x, y, width, height, backgroundColor),
      mBackgroundColor(backgroundColor),
      mFillColor(fillColor),
      mBorderColor(borderColor),
      mOrientation(orient),
      mFont(font) {}

void GuiGauge::setRange(double minValue, double maxValue) {
    if (GuiApplyRange(minValue, maxValue, mMinValue, mMaxValue, mValue)) invalidate();
}

void GuiGauge::setValue(double v) {
    if (GuiApplyValue(v, mMinValue, mMaxValue, mValue)) invalidate();
}

void GuiGauge::setProgress(double percent) {
    // NaN is caught first because std::clamp would let it through; infinities end at 0 or 100.
    // With a range of 20 to 70, 50 percent gives 20 + 50 * 50 / 100 = 45.
    if (std::isnan(percent)) return;
    percent = std::clamp(percent, 0.0, 100.0);
    setValue(mMinValue + (mMaxValue - mMinValue) * percent / 100.0);
}

void GuiGauge::setFraction(double fraction) {
    if (std::isnan(fraction)) return;
    fraction = std::clamp(fraction, 0.0, 1.0);
    setValue(mMinValue + (mMaxValue - mMinValue) * fraction);
}

double GuiGauge::getFraction() const {
    // A range of zero width reads as empty, which avoids dividing by zero.
    if (mMaxValue == mMinValue) return 0.0;
    return (mValue - mMinValue) / (mMaxValue - mMinValue);
}

double GuiGauge::getProgressPercent() const { return getFraction() * 100.0; }

void GuiGauge::setShowText(bool show) {
    if (show == mShowText) return;
    mShowText = show;
    invalidate();
}

void GuiGauge::setOrientation(GuiGaugeOrientation orient) {
    if (orient == mOrientation) return;
    mOrientation = orient;
    invalidate();
}

void GuiGauge::setColors(SDL_Color backgroundColor, SDL_Color fillColor, SDL_Color borderColor) {
    mBackgroundColor = backgroundColor;
    mFillColor = fillColor;
    mBorderColor = borderColor;
    invalidate();
}

void GuiGauge::setFont(TTF_Font* font) {
    if (font == mFont) return;
    mFont = font;
    invalidate();
}

bool GuiGauge::getValueText(std::string& out) {
    out = formatValue(mValue);
    return true;
}

bool GuiGauge::setValueText(const std::string& text) {
    double v = 0.0;
    // Text that does not parse leaves the value as it was.
    if (!parseValue(text, v)) return false;
    setValue(v);
    return true;
}

void GuiGauge::render(SDL_Renderer* r) {
    const int x = mX, y = mY, w = mWidth, h = mHeight;
    SDL_Rect box{x, y, w, h};
    SDL_SetRenderDrawColor(r, mBackgroundColor.r, mBackgroundColor.g, mBackgroundColor.b, mBackgroundColor.a);
    GuiFillRect(r, &box);
    SDL_SetRenderDrawColor(r, mBorderColor.r, mBorderColor.g, mBorderColor.b, mBorderColor.a);
    GuiDrawRect(r, &box);

    const double f = std::clamp(getFraction(), 0.0, 1.0);
    SDL_Rect fill;
    if (mOrientation == GUI_GAUGE_VERTICAL) {
        // The bar grows up from just above the bottom border. With h = 102 and f = 0.25, fh is 25
        // and the fill starts at y + 76, so its last row is y + 100 and the border keeps y + 101.
        int fh = int(std::floor((h - 2) * f));
        fill = SDL_Rect{x + 1, y + h - fh - 1, w - 2, fh};
    } else {
        fill = SDL_Rect{x + 1, y + 1, int(std::floor((w - 2) * f)), h - 2};
    }
    // Nothing is filled when the fraction rounds down to no pixels or the border leaves no room
    // inside.
    if (fill.w > 0 && fill.h > 0) {
        SDL_SetRenderDrawColor(r, mFillColor.r, mFillColor.g, mFillColor.b, mFillColor.a);
        GuiFillRect(r, &fill);
    }

    if (!mShowText || !mFont) return;
    char text[32];
    // The text is rounded but the bar is floored: at 99.6 percent it reads 100% while a bar 100
    // pixels long still lacks its last pixel.
    std::snprintf(text, sizeof text, "%.0f%%", getProgressPercent());
    int tw = 0, th = 0;
    // From the shared cache: the 101 percentages are rasterised once each, not every frame.
    SDL_Texture* t = GuiCachedTextTexture(r, mFont, text, SDL_Color{0, 0, 0, 255}, tw, th);
    if (!t) return;
    GuiDrawTextTexture(r, t, tw, th, x + (w - tw) / 2, y + (h - th) / 2);
}
