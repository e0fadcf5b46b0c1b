/*
 * Provides the clickable preset square and the palette, layout and hex helpers around it. A press
 * arms the square, and a release inside it sends a command to the owner and then runs the optional
 * callback. The hex functions mirror each other: text written by GuiColorToHex parses back to the
 * same colour.
 */
#include "GuiColorSwatch.h"

#include "GuiDraw.h"
#include "GuiWindow.h"

#include <cstdio>

GuiColorSwatch::GuiColorSwatch(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color)
    : GuiObject(parent, id, x, y, w, h, color) {}

bool GuiColorSwatch::getValueText(std::string& out) {
    out = GuiColorToHex(mColor);
    return true;
}

void GuiColorSwatch::handleEvent(GuiEvent& ev) {
    if (ev.type != GE_RawSDL || !ev.raw) return;
    const SDL_Event& e = *ev.raw;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        // Only the release is tested for position, so dragging off the square before letting go
        // cancels the click.
        mPressed = true;
    } else if (e.type == SDL_MOUSEBUTTONUP) {
        // Coordinates are relative to the swatch and the far edges are excluded: a width of 20
        // accepts 0 to 19.
        const bool hit = mPressed && ev.x >= 0 && ev.y >= 0 && ev.x < mWidth && ev.y < mHeight;
        mPressed = false;
        // Last: the command and the callback may rebuild or close the dialog.
        if (!hit) return;
        if (mOwner) mOwner->dispatchCommand(GUI_CMD_BUTTON, mId, 0, this);
        // Calls a copy, so the function object survives its own call even if it replaces onClick
        // or destroys the swatch.
        if (std::function<void()> cb = onClick) cb();
    }
}

void GuiColorSwatch::render(SDL_Renderer* r) {
    const SDL_Rect box = rect();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, mColor.r, mColor.g, mColor.b, mColor.a);
    GuiFillRect(r, &box);
    SDL_SetRenderDrawColor(r, 80, 80, 80, 255);
    GuiDrawRect(r, &box);
    // Leaves blending on, whatever mode was set before the call.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

const std::vector<SDL_Color>& GuiPresetPalette() {
    // Built on the first call and kept, so the returned reference stays valid. The order also
    // determines the swatch ids.
    static const std::vector<SDL_Color> palette = {
        {0, 0, 0, 255},       {255, 255, 255, 255}, {220, 40, 40, 255},   {40, 180, 60, 255},
        {40, 90, 220, 255},   {230, 210, 40, 255},  {40, 200, 200, 255},  {200, 50, 180, 255},
        {128, 128, 128, 255}, {230, 140, 30, 255},  {130, 60, 170, 255},  {120, 80, 40, 255},
        {235, 160, 190, 255}, {200, 200, 200, 255}, {70, 70, 70, 255},    {30, 40, 90, 255},
    };
    return palette;
}

std::vector<SDL_Rect> GuiPresetLayout(int dialogWidth, size_t count) {
    std::vector<SDL_Rect> out;
    int x = 10, y = 182;
    for (size_t i = 0; i < count; ++i) {
        // x + 19 is the swatch's last pixel column, which must stay left of the 10 px margin. At
        // width 300, x = 250 ends at 269 and fits, but 274 would end at 293 and wraps, giving 11
        // per row.
        if (x + 19 >= dialogWidth - 10) {
            x = 10;
            y += 24;
        }
        out.push_back(SDL_Rect{x, y, 20, 20});
        x += 24;
    }
    return out;
}

std::string GuiColorToHex(SDL_Color c) {
    char buf[16];
    // Nine characters and the terminator fit the buffer. For example, (40, 90, 220, 255) becomes
    // "#285ADCFF".
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buf;
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool GuiParseHexColor(const std::string& text, SDL_Color& io) {
    size_t at = !text.empty() && text[0] == '#' ? 1 : 0;
    const size_t digits = text.size() - at;
    // Empty text and a lone "#" have zero digits and are rejected here too.
    if (digits != 6 && digits != 8) return false;
    // Collected in a local array, so a bad digit in a late pair cannot leave io half changed.
    Uint8 v[4] = {0, 0, 0, io.a};
    for (size_t i = 0; i < digits / 2; ++i) {
        const int hi = hexDigit(text[at + 2 * i]), lo = hexDigit(text[at + 2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        // The pair "5A" gives 5 * 16 + 10 = 90.
        v[i] = Uint8(hi * 16 + lo);
    }
    io = SDL_Color{v[0], v[1], v[2], v[3]};
    return true;
}
