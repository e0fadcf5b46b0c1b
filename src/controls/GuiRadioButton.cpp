#include "GuiRadioButton.h"

#include <utility>
#include <vector>

GuiRadioButton::GuiRadioButton(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                               std::string label, TTF_Font* font, int flags)
    : GuiButton(parent, id, x, y, width, height, color, std::move(label), font, flags | GUI_BUTTON_FLAG_TOGGLE) {}

void GuiRadioButton::handleEvent(GuiEvent& ev) { handlePressOnly(ev); }

void GuiRadioButton::fillCircle(SDL_Renderer* r, int cx, int cy, int radius) {
    if (!r || radius < 0) return;
    // Reused: drawn every frame, the circles must not cost an allocation each (one thread).
    static std::vector<SDL_Point> points;
    points.clear();
    points.reserve(size_t(2 * radius + 1) * size_t(2 * radius + 1));
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius) points.push_back(SDL_Point{cx + dx, cy + dy});
    // One batch instead of a call per point; the pixels are the same.
    SDL_RenderDrawPoints(r, points.data(), int(points.size()));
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
