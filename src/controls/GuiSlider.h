// A draggable knob over a value range; reports the end of a drag with GUI_CMD_SLIDER_CHANGED.
#pragma once

#include "GuiObject.h"

#include <functional>
#include <string>

enum GuiSliderOrientation {
    GUI_SLIDER_HORIZONTAL = 0,               // minimum at the left
    GUI_SLIDER_VERTICAL = 1,                 // minimum at the top
};

class GuiSlider : public GuiObject {
public:
    GuiSlider(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color backgroundColor,
              SDL_Color fillColor, SDL_Color knobColor, double minValue, double maxValue, double value,
              GuiSliderOrientation orient);
    ~GuiSlider() override;

    void setRange(double minValue, double maxValue);  // ignored unless finite
    double getMinValue() const { return mMinValue; }
    double getMaxValue() const { return mMaxValue; }
    void setValue(double v);                 // clamps; NaN is ignored; sends nothing
    double getValue() const { return mValue; }
    void setFraction(double fraction);       // 0..1 of the range
    double getFraction() const;

    void setOrientation(GuiSliderOrientation orient);
    void setColors(SDL_Color backgroundColor, SDL_Color fillColor, SDL_Color knobColor);
    bool isDragging() const { return mDragging; }

    // The knob square in window coordinates, as it is drawn.
    SDL_Rect knobRect() const;

    const char* className() const override { return "GuiSlider"; }
    bool wantsRenderCache() const override { return true; }
    bool getValueText(std::string& out) override;
    bool setValueText(const std::string& text) override;  // also sends the command
    void handleEvent(GuiEvent& ev) override;
    void render(SDL_Renderer* r) override;
    void refreshLayout() override {}

    double mMinValue = 0.0;
    double mMaxValue = 100.0;
    double mValue = 0.0;
    SDL_Color mBackgroundColor{0, 0, 0, 255};
    SDL_Color mFillColor{0, 0, 0, 255};      // the groove
    SDL_Color mKnobColor{0, 0, 0, 255};
    GuiSliderOrientation mOrientation = GUI_SLIDER_HORIZONTAL;
    bool mDragging = false;
    int mLastMouseX = 0, mLastMouseY = 0;    // last pointer position seen during a drag
    // Called with the value after the command of a finished drag (or a screenplay's value).
    std::function<void(double)> onChange;

private:
    int knobSize() const;
    void updateValueFromMouse(int px, int py);
    void sendChanged();
};
