/*
 * Turns the toggle button into a check box: the constructor forces the toggle flag, a press goes
 * through handlePressOnly, and render draws the box and caption, adding the cross while mIsPressed
 * is set.
 */
#include "GuiCheckBox.h"

#include "GuiDraw.h"

#include <utility>

GuiCheckBox::GuiCheckBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                         std::string label, TTF_Font* font, int flags)
    : GuiButton(parent, id, x, y, width, height, color, std::move(label), font, flags | GUI_BUTTON_FLAG_TOGGLE) {}

void GuiCheckBox::handleEvent(GuiEvent& ev) { handlePressOnly(ev); }

void GuiCheckBox::render(SDL_Renderer* r) {
    if (!r) return;
    // The box has a fixed size; the widget's width and height only widen the clickable area.
    const int x = mX, y = mY;
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_Rect inside{x + 2, y + 2, 12, 12};
    GuiFillRect(r, &inside);

    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_Rect outer{x, y, 16, 16};
    SDL_Rect inner{x + 1, y + 1, 14, 14};
    GuiDrawRect(r, &outer);
    GuiDrawRect(r, &inner);

    if (mIsPressed) {
        // Three lines, each shifted by one pixel, thicken either diagonal; with o from -1 to 1
        // they span rows y to y + 15, so the cross stays within the box.
        for (int o = -1; o <= 1; ++o) {
            GuiDrawLine(r, x + 1, y + 1 + o, x + 14, y + 14 + o);
            GuiDrawLine(r, x + 1, y + 14 - o, x + 14, y + 1 - o);
        }
    }

    renderCaption(r, x + 25, y);
}
