// A 20 x 20 clickable colour square, and the colour helpers of the colour picker: the preset
// palette, its layout and the "#RRGGBBAA" text form.
#pragma once

#include "GuiObject.h"

#include <functional>
#include <string>
#include <vector>

class GuiColorSwatch : public GuiObject {
public:
    GuiColorSwatch(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color);

    // The hex form of the colour, for screenplays.
    bool getValueText(std::string& out) override;
    const char* className() const override { return "GuiColorSwatch"; }
    void handleEvent(GuiEvent& ev) override;
    void render(SDL_Renderer* r) override;

    bool mPressed = false;
    // Called after the command of a click; empty by default.
    std::function<void()> onClick;
};

// The 16 preset colours, in palette order.
const std::vector<SDL_Color>& GuiPresetPalette();
// The swatch rectangles for a dialog of the given width: rows from (10, 182), 24 px apart.
std::vector<SDL_Rect> GuiPresetLayout(int dialogWidth, size_t count);
// "#RRGGBBAA", upper-case digits.
std::string GuiColorToHex(SDL_Color c);
// One optional "#", then 6 or 8 hex digits (either case); 6 digits keep the alpha of io.
// Anything else is rejected and leaves io alone.
bool GuiParseHexColor(const std::string& text, SDL_Color& io);
