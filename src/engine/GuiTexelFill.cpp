/*
 * Draws solid fills as tinted copies of one noted texel and makes textures in the pixel order that
 * suits the renderer. A text drawer notes its texture after drawing it; a later fill on the same
 * renderer checks that note, the cached answer about the renderer and the current blend state, and
 * either copies the texel or returns false so that the caller fills plainly. The note, the pause
 * and the cached answers are globals keyed by raw pointers, so the forget functions must run when
 * a texture or renderer goes away, before its address can be used again.
 */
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
// One note for all renderers: noting a texture on a second window replaces the first window's,
// whose next fill is then refused until it notes again.
Noted gNoted;
const SDL_Renderer* gPaused = nullptr;     // one pause at a time: text batches do not nest
// Renderers asked so far, with the answer; a handful at most (one per window).
std::vector<std::pair<SDL_Renderer*, bool>> gPays;
}  // namespace

bool GuiTexelFillsPay(SDL_Renderer* r) {
    if (!r) return false;
    for (const auto& known : gPays)
        if (known.first == r) return known.second;
    SDL_RendererInfo info;
    // Comparing six characters accepts "opengl" as well as "opengles" and "opengles2". A failed
    // query counts as false and is remembered too, so it is not asked again.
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

void GuiSetDrawingPaused(SDL_Renderer* r, bool paused) {
    // Ending a pause on a renderer that is not the paused one leaves the other's pause in place.
    if (paused) gPaused = r;
    else if (gPaused == r) gPaused = nullptr;
}

bool GuiDrawingPaused(const SDL_Renderer* r) { return r && gPaused == r; }

void GuiForgetTexelRenderer(SDL_Renderer* r) {
    if (gNoted.renderer == r) gNoted = Noted{};
    if (gPaused == r) gPaused = nullptr;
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
    // With alpha 255 blending gives source * 1 + target * 0, the same as no blending. With alpha
    // 128 and no blending the plain fill would overwrite while the copy would mix, so that case is
    // refused.
    if (mode != SDL_BLENDMODE_BLEND && !(mode == SDL_BLENDMODE_NONE && alpha == 255)) return false;
    SDL_BlendMode textureMode = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    // The copy blends by the texture's own mode, not the draw mode. Linear sampling would bleed
    // neighbouring texels into the stretched one, and a texture cannot be read while it is the
    // render target.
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

Uint32 GuiTextureFormat(SDL_Renderer* r) {
    return GuiTexelFillsPay(r) ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
}

void GuiSwapRedAndBlue(const void* from, int fromPitch, void* to, int toPitch, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const Uint32* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from) + size_t(y) * fromPitch);
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to) + size_t(y) * toPitch);
        for (int x = 0; x < w; ++x) {
            const Uint32 p = in[x];
            // Alpha and green stay, red and blue trade places: 0x80112233 becomes 0x80332211.
            out[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
        }
    }
}

namespace {
// The texture of a picture whose pixels are given in `format`, with the picture's modulation and
// blending, as SDL_CreateTextureFromSurface gives it.
SDL_Texture* textureOfPixels(SDL_Renderer* r, SDL_Surface* picture, Uint32 format, const void* pixels, int pitch) {
    SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, picture->w, picture->h);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, pixels, pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    Uint8 red = 255, green = 255, blue = 255, alpha = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceColorMod(picture, &red, &green, &blue);
    SDL_GetSurfaceAlphaMod(picture, &alpha);
    SDL_GetSurfaceBlendMode(picture, &mode);
    SDL_SetTextureColorMod(t, red, green, blue);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_SetTextureBlendMode(t, mode);
    return t;
}

bool swappable(Uint32 a, Uint32 b) {
    return (a == SDL_PIXELFORMAT_ARGB8888 && b == SDL_PIXELFORMAT_ABGR8888) ||
           (a == SDL_PIXELFORMAT_ABGR8888 && b == SDL_PIXELFORMAT_ARGB8888);
}
}  // namespace

SDL_Texture* GuiCreatePictureTexture(SDL_Renderer* r, SDL_Surface* picture) {
    if (!r || !picture) return nullptr;
    const Uint32 format = picture->format->format, wanted = GuiTextureFormat(r);
    if (format == wanted) return SDL_CreateTextureFromSurface(r, picture);
    // A bare swap would lose a colour key, and a surface that must be locked has no directly
    // readable pixels; both go through the conversion below.
    if (swappable(format, wanted) && !SDL_HasColorKey(picture) && !SDL_MUSTLOCK(picture)) {
        std::vector<Uint32> swapped(size_t(picture->w) * size_t(picture->h));
        GuiSwapRedAndBlue(picture->pixels, picture->pitch, swapped.data(), picture->w * 4, picture->w, picture->h);
        return textureOfPixels(r, picture, wanted, swapped.data(), picture->w * 4);
    }
    // The same conversion SDL_CreateTextureFromSurface makes for formats it cannot take as they are
    // (a colour key becomes alpha); formats without alpha get opaque alpha.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(picture, wanted, 0);
    // Without a converted copy the picture still gets a texture, from its own format.
    if (!converted) return SDL_CreateTextureFromSurface(r, picture);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, converted);
    SDL_FreeSurface(converted);
    return t;
}
