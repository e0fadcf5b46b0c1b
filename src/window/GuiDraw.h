// Drawing helpers shared by the widgets.
#pragma once

#include <SDL.h>

// SDL_RenderFillRect with the pixels it would give, drawn faster: an opaque colour under the
// blending mode covers what is below exactly as a plain copy does, so the fill skips the blending
// (which the software renderer does per pixel and llvmpipe in its fragment stage).
inline int GuiFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    Uint8 red, green, blue, alpha;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_GetRenderDrawColor(r, &red, &green, &blue, &alpha) != 0 || alpha != 255 ||
        SDL_GetRenderDrawBlendMode(r, &mode) != 0 || mode != SDL_BLENDMODE_BLEND)
        return SDL_RenderFillRect(r, rect);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const int result = SDL_RenderFillRect(r, rect);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return result;
}
