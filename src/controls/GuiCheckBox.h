// A check box: a toggle button drawn as a 16 x 16 box, crossed when checked, caption to its right.
#pragma once

#include "GuiButton.h"

class GuiCheckBox : public GuiButton {
public:
    // GUI_BUTTON_FLAG_TOGGLE is always added to flags.
    GuiCheckBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                std::string label, TTF_Font* font, int flags);

    bool isChecked() const { return mIsPressed; }

    const char* className() const override { return "GuiCheckBox"; }
    bool getValueText(std::string& out) override { return getPressedValue(out); }
    bool setValueText(const std::string& text) override { return setPressedValue(text); }
    void handleEvent(GuiEvent& ev) override;
    void render(SDL_Renderer* r) override;
};
