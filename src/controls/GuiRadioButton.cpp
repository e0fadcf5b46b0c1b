#include "GuiRadioButton.h"

#include "GuiDraw.h"

#include <utility>

GuiRadioButton::GuiRadioButton(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                               std::string label, TTF_Font* font, int flags)
    : GuiButton(parent, id, x, y, width, height, color, std::move(label), font, flags | GUI_BUTTON_FLAG_TOGGLE) {}

void GuiRadioButton::handleEvent(GuiEvent& ev) { handlePressOnly(ev); }

void GuiRadioButton::fillCircle(SDL_Renderer* r, int cx, int cy, int radius) {
    if (!r || radius < 0) return;
    // One span a row: the pixels of the points inside the circle, each drawn once, and on GL from
    // the texel the text shares (points would take a shader of their own).
    for (int dy = -radius; dy <= radius; ++dy) {
        int dx = 0;
        while ((dx + 1) * (dx + 1) + dy * dy <= radius * radius) ++dx;
        const SDL_Rect span{cx - dx, cy + dy, 2 * dx + 1, 1};
        GuiFillRect(r, &span);
    }
}

void GuiRadioButton::drawCircleRing(SDL_Renderer* r, int cx, int cy, int radius, SDL_Color border,
                                    SDL_Color inside) {
    SDL_SetRenderDrawColor(r, border.r, border.g, border.b, border.a);
    fillCircle(r, cx, cy, radius);
    SDL_SetRenderDrawColor(r, inside.r, inside.g, inside.b, inside.a);
    fillCircle(r, cx, cy, radius - 1);
}

void GuiRadioButton::render(SDL_Renderer* r) {
    if (!r) return;
    const int x = mX, y = mY;
    drawCircleRing(r, x + 8, y + 8, 8, SDL_Color{0, 0, 0, 255}, SDL_Color{255, 255, 255, 255});
    if (mIsPressed) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        fillCircle(r, x + 8, y + 8, 4);
    }
    int tw = 0, th = 0;
    if (captionSize(r, tw, th)) renderCaption(r, x + 24, y + (16 - th) / 2);
}
