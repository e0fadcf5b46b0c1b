// A radio button: a toggle button drawn as a ring, with a dot when selected. Mutual exclusion
// comes from a GuiButtonGroup.
#pragma once

#include "GuiButton.h"

class GuiRadioButton : public GuiButton {
public:
    // GUI_BUTTON_FLAG_TOGGLE is always added to flags.
    GuiRadioButton(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                   std::string label, TTF_Font* font, int flags);

    bool isSelected() const { return mIsPressed; }

    // Every point within radius of the centre (dx*dx + dy*dy <= radius*radius), in the draw colour.
    static void fillCircle(SDL_Renderer* r, int cx, int cy, int radius);
    // A disc of the border colour with a disc one pixel smaller of the inside colour on top.
    static void drawCircleRing(SDL_Renderer* r, int cx, int cy, int radius, SDL_Color border, SDL_Color inside);

    const char* className() const override { return "GuiRadioButton"; }
    bool getValueText(std::string& out) override { return getPressedValue(out); }
    bool setValueText(const std::string& text) override { return setPressedValue(text); }
    void handleEvent(GuiEvent& ev) override;
    void render(SDL_Renderer* r) override;
};
