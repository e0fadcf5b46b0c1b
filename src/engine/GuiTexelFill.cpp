#include "GuiTexelFill.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {
struct Noted {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Rect texel{0, 0, 1, 1};
};
Noted gNoted;
// Renderers asked so far, with the answer; a handful at most (one per window).
std::vector<std::pair<SDL_Renderer*, bool>> gPays;
}  // namespace

bool GuiTexelFillsPay(SDL_Renderer* r) {
    if (!r) return false;
    for (const auto& known : gPays)
        if (known.first == r) return known.second;
    SDL_RendererInfo info;
    const bool pays = SDL_GetRendererInfo(r, &info) == 0 && info.name && std::strncmp(info.name, "opengl", 6) == 0;
    gPays.emplace_back(r, pays);
    return pays;
}

void GuiNoteTexelTexture(SDL_Renderer* r, SDL_Texture* t, int x, int y) {
    gNoted.renderer = r;
    gNoted.texture = t;
    gNoted.texel = SDL_Rect{x, y, 1, 1};
}

void GuiForgetTexelTexture(SDL_Texture* t) {
    if (t && gNoted.texture == t) gNoted = Noted{};
}

void GuiForgetTexelRenderer(SDL_Renderer* r) {
    if (gNoted.renderer == r) gNoted = Noted{};
    gPays.erase(std::remove_if(gPays.begin(), gPays.end(), [r](const auto& known) { return known.first == r; }),
                gPays.end());
}

bool GuiFillFromTexel(SDL_Renderer* r, const SDL_Rect& rect) {
    SDL_Texture* t = gNoted.texture;
    if (!r || gNoted.renderer != r || !t || !GuiTexelFillsPay(r)) return false;
    Uint8 red, green, blue, alpha;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_GetRenderDrawColor(r, &red, &green, &blue, &alpha) != 0 || SDL_GetRenderDrawBlendMode(r, &mode) != 0)
        return false;
    if (mode != SDL_BLENDMODE_BLEND && !(mode == SDL_BLENDMODE_NONE && alpha == 255)) return false;
    SDL_BlendMode textureMode = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    if (SDL_GetTextureBlendMode(t, &textureMode) != 0 || textureMode != SDL_BLENDMODE_BLEND ||
        SDL_GetTextureScaleMode(t, &scale) != 0 || scale != SDL_ScaleModeNearest || SDL_GetRenderTarget(r) == t)
        return false;
    // The texture may be shared and tinted by its owner: its modulation is put back at once.
    Uint8 modR, modG, modB, modA;
    SDL_GetTextureColorMod(t, &modR, &modG, &modB);
    SDL_GetTextureAlphaMod(t, &modA);
    SDL_SetTextureColorMod(t, red, green, blue);
    SDL_SetTextureAlphaMod(t, alpha);
    const int result = SDL_RenderCopy(r, t, &gNoted.texel, &rect);
    SDL_SetTextureColorMod(t, modR, modG, modB);
    SDL_SetTextureAlphaMod(t, modA);
    return result == 0;
}

SDL_Texture* GuiCreatePictureTexture(SDL_Renderer* r, SDL_Surface* picture) {
    if (!r || !picture) return nullptr;
    if (picture->format->format == SDL_PIXELFORMAT_ARGB8888) return SDL_CreateTextureFromSurface(r, picture);
    // The same conversion SDL_CreateTextureFromSurface makes for formats it cannot take as they are
    // (a colour key becomes alpha); formats without alpha get opaque alpha.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return SDL_CreateTextureFromSurface(r, picture);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, argb);
    SDL_FreeSurface(argb);
    return t;
}
