// A progress bar over a value range, with an optional percentage text.
#pragma once

#include "GuiObject.h"

#include <SDL_ttf.h>

#include <string>

enum GuiGaugeOrientation {
    GUI_GAUGE_HORIZONTAL = 0,                // fills from the left
    GUI_GAUGE_VERTICAL = 1,                  // fills from the bottom
};

class GuiGauge : public GuiObject {
public:
    GuiGauge(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color backgroundColor,
             SDL_Color fillColor, SDL_Color borderColor, TTF_Font* font, GuiGaugeOrientation orient);

    void setRange(double minValue, double maxValue);  // ignored unless finite
    double getMinValue() const { return mMinValue; }
    double getMaxValue() const { return mMaxValue; }
    void setValue(double v);                 // clamps; NaN is ignored
    double getValue() const { return mValue; }
    void setProgress(double percent);        // 0..100 of the range
    double getProgressPercent() const;
    void setFraction(double fraction);       // 0..1 of the range
    double getFraction() const;

    void setShowText(bool show);
    void setOrientation(GuiGaugeOrientation orient);
    void setColors(SDL_Color backgroundColor, SDL_Color fillColor, SDL_Color borderColor);
    void setFont(TTF_Font* font);

    const char* className() const override { return "GuiGauge"; }
    bool wantsRenderCache() const override { return true; }
    bool getValueText(std::string& out) override;
    bool setValueText(const std::string& text) override;
    void handleEvent(GuiEvent&) override {}
    void render(SDL_Renderer* r) override;
    void refreshLayout() override {}

    double mMinValue = 0.0;
    double mMaxValue = 100.0;
    double mValue = 0.0;
    SDL_Color mBackgroundColor{0, 0, 0, 255};
    SDL_Color mFillColor{0, 0, 0, 255};
    SDL_Color mBorderColor{0, 0, 0, 255};
    bool mShowText = true;
    GuiGaugeOrientation mOrientation = GUI_GAUGE_HORIZONTAL;
    TTF_Font* mFont = nullptr;               // not owned; no text without it
};
