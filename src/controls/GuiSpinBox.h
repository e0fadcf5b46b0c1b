// A number field with "+" and "-" buttons that repeat while held.
#pragma once

#include "GuiObject.h"

#include <SDL_ttf.h>

#include <functional>
#include <string>

class GuiSpinBox : public GuiObject {
public:
    GuiSpinBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color backgroundColor,
               SDL_Color borderColor, SDL_Color textColor, TTF_Font* font, double minValue, double maxValue,
               double value, double step);

    void setRange(double minValue, double maxValue);  // ignored unless finite
    double getMinValue() const { return mMinValue; }
    double getMaxValue() const { return mMaxValue; }
    void setValue(double v);                 // clamps; NaN is ignored
    double getValue() const { return mValue; }
    void setStep(double step);               // only positive finite steps are taken
    double getStep() const { return mStep; }
    void increment();
    void decrement();

    void setColors(SDL_Color backgroundColor, SDL_Color borderColor, SDL_Color textColor);
    void setFont(TTF_Font* font);

    // The displayed text: two decimals when the step has a fractional part, else none.
    std::string formatValue() const;
    using GuiObject::formatValue;

    const char* className() const override { return "GuiSpinBox"; }
    bool wantsRenderCache() const override { return true; }
    bool getValueText(std::string& out) override;
    bool setValueText(const std::string& text) override;
    void handleEvent(GuiEvent& ev) override;
    void update(Uint32 now) override;
    void render(SDL_Renderer* r) override;
    void resize(SDL_Renderer* r, int w, int h) override;
    void refreshLayout() override { updateLayout(); }

    double mMinValue = 0.0;
    double mMaxValue = 100.0;
    double mValue = 0.0;
    double mStep = 1.0;
    SDL_Color mBackgroundColor{0, 0, 0, 255};
    SDL_Color mBorderColor{0, 0, 0, 255};
    SDL_Color mTextColor{0, 0, 0, 255};
    TTF_Font* mFont = nullptr;               // not owned
    int mButtonWidth = 16;
    SDL_Rect mUpRect{0, 0, 0, 0};            // window coordinates
    SDL_Rect mDownRect{0, 0, 0, 0};
    SDL_Rect mTextRect{0, 0, 0, 0};
    bool mUpPressed = false;
    bool mDownPressed = false;
    Uint32 mPressStartTicks = 0;
    Uint32 mLastRepeatTicks = 0;
    Uint32 mRepeatDelay = 400;               // ms held before the first repeat
    Uint32 mRepeatInterval = 60;             // ms between repeats
    // Called with the new value when a press, a repeat or a screenplay changed it (the spin box
    // sends no command); empty by default.
    std::function<void(double)> onChange;

private:
    void updateLayout();
    void repeatIfDue(Uint32 now);
    void pressAt(int px, int py);
    // Calls onChange when the value differs from before; the last thing its callers do.
    void changedByUser(double before);
    enum class Place { Right, Centre, CentreRaised };
    void drawText(SDL_Renderer* r, const std::string& text, const SDL_Rect& area, Place place);
};
