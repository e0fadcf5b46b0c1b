// Drawing helpers shared by the widgets. On GL renderers the solid shapes are drawn from the
// white texel of the text drawn last (GuiTexelFill.h), so that text and shapes share one state;
// the pixels are those of the plain SDL calls. While drawing is paused they draw nothing.
#pragma once

#include <SDL.h>

#include "GuiTexelFill.h"

constexpr long GUI_TEXEL_FILL_MAX_AREA = 16384;   // pixels; larger fills stay solid

// SDL_RenderFillRect with the pixels it would give, drawn faster. On GL small fills come from the
// texel, large ones are drawn solid (through a texture each pixel costs more than a change of
// state saves). An opaque colour covers what is below the same with blending or without, so a
// fill takes the mode that is cheaper: on GL blending, as every fill and text there does
// (switching costs as much as switching textures, and llvmpipe compiles its shaders per mode);
// elsewhere none, which spares the software renderer blending each pixel.
inline int GuiFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    if (GuiDrawingPaused(r)) return 0;
    if (rect && long(rect->w) * rect->h <= GUI_TEXEL_FILL_MAX_AREA && GuiFillFromTexel(r, *rect)) return 0;
    Uint8 red, green, blue, alpha;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_GetRenderDrawColor(r, &red, &green, &blue, &alpha) != 0 || alpha != 255 ||
        SDL_GetRenderDrawBlendMode(r, &mode) != 0 || (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE))
        return SDL_RenderFillRect(r, rect);
    const SDL_BlendMode cheaper = GuiTexelFillsPay(r) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (mode == cheaper) return SDL_RenderFillRect(r, rect);
    SDL_SetRenderDrawBlendMode(r, cheaper);
    const int result = SDL_RenderFillRect(r, rect);
    SDL_SetRenderDrawBlendMode(r, mode);
    return result;
}

// SDL_RenderDrawLine: a horizontal or vertical line covers both end points, as SDL draws it.
inline int GuiDrawLine(SDL_Renderer* r, int x1, int y1, int x2, int y2) {
    if (GuiDrawingPaused(r)) return 0;
    if (x1 == x2 || y1 == y2) {
        const SDL_Rect line{x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, (x1 < x2 ? x2 - x1 : x1 - x2) + 1,
                            (y1 < y2 ? y2 - y1 : y1 - y2) + 1};
        if (GuiFillFromTexel(r, line)) return 0;
    }
    return SDL_RenderDrawLine(r, x1, y1, x2, y2);
}

// SDL_RenderDrawRect: for a rectangle of at least 2 x 2 pixels SDL draws four sides that do not
// overlap (thinner ones have pixels drawn twice and stay with SDL).
inline int GuiDrawRect(SDL_Renderer* r, const SDL_Rect* rect) {
    if (GuiDrawingPaused(r)) return 0;
    if (rect && rect->w >= 2 && rect->h >= 2) {
        const SDL_Rect top{rect->x, rect->y, rect->w, 1};
        if (GuiFillFromTexel(r, top)) {
            const SDL_Rect sides[3] = {{rect->x, rect->y + rect->h - 1, rect->w, 1},
                                       {rect->x, rect->y + 1, 1, rect->h - 2},
                                       {rect->x + rect->w - 1, rect->y + 1, 1, rect->h - 2}};
            for (const SDL_Rect& side : sides)
                if (side.h > 0 && !GuiFillFromTexel(r, side)) SDL_RenderFillRect(r, &side);
            return 0;
        }
    }
    return SDL_RenderDrawRect(r, rect);
}

// Whether box lies inside area (an empty box lies anywhere). A clip that holds everything drawn
// under it changes no pixel, and every change of clip costs the GL driver a copy of its whole
// drawing state: widgets set one only where their content would cross it.
inline bool GuiRectWithin(const SDL_Rect& box, const SDL_Rect& area) {
    if (box.w <= 0 || box.h <= 0) return true;
    return box.x >= area.x && box.y >= area.y && (long long)box.x + box.w <= (long long)area.x + area.w &&
           (long long)box.y + box.h <= (long long)area.y + area.h;
}
