// Drawing helpers shared by the widgets. On GL renderers the solid shapes are drawn from the
// white texel of the text drawn last (GuiTexelFill.h), so that text and shapes share one state;
// the pixels are those of the plain SDL calls.
#pragma once

#include <SDL.h>

#include "GuiTexelFill.h"

constexpr long GUI_TEXEL_FILL_MAX_AREA = 16384;   // pixels; larger fills stay solid

// SDL_RenderFillRect with the pixels it would give, drawn faster. On GL small fills come from the
// texel, large ones are drawn solid (through a texture each pixel costs more than a change of
// state saves), and both keep the blending: switching it costs as much as switching textures.
// Elsewhere an opaque colour under the blending mode covers what is below exactly as a plain copy
// does, so the fill skips the blending, which the software renderer does per pixel.
inline int GuiFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    if (rect && long(rect->w) * rect->h <= GUI_TEXEL_FILL_MAX_AREA && GuiFillFromTexel(r, *rect)) return 0;
    Uint8 red, green, blue, alpha;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_GetRenderDrawColor(r, &red, &green, &blue, &alpha) != 0 || alpha != 255 ||
        SDL_GetRenderDrawBlendMode(r, &mode) != 0 || mode != SDL_BLENDMODE_BLEND || GuiTexelFillsPay(r))
        return SDL_RenderFillRect(r, rect);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const int result = SDL_RenderFillRect(r, rect);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return result;
}

// SDL_RenderDrawLine: a horizontal or vertical line covers both end points, as SDL draws it.
inline int GuiDrawLine(SDL_Renderer* r, int x1, int y1, int x2, int y2) {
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
