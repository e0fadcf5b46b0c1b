/*
 * Shows a picture, scaled to fit, inside the ordinary button frame. The constructor starts with a
 * built-in picture and loadPNG replaces it; both hand their surface to takeSurface, which makes
 * the texture and records its size for render. Without a texture the button still works and draws
 * just its frame.
 */
#include "GuiImageButton.h"

#include "GuiEngine.h"
#include "GuiTexelFill.h"
#include "default_button.h"
#include "tamsel.h"

#include <SDL_image.h>

#include <algorithm>

SDL_Rect fitInto(int px, int py, int pw, int ph, int iw, int ih) {
    if (iw <= 0 || ih <= 0 || pw <= 0 || ph <= 0) return SDL_Rect{px, py, 0, 0};
    // The smaller ratio keeps the proportions and fits both sides: a 200 x 100 picture in a 50 x
    // 50 area gets s = 0.25, so 50 x 25, placed 12 pixels down. At least one pixel is kept, so a
    // very thin picture does not vanish.
    const double s = std::min(double(pw) / double(iw), double(ph) / double(ih));
    const int w = std::max(1, int(double(iw) * s));
    const int h = std::max(1, int(double(ih) * s));
    return SDL_Rect{px + (pw - w) / 2, py + (ph - h) / 2, w, h};
}

GuiImageButton::GuiImageButton(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                               SDL_Renderer* renderer, int flags)
    : GuiButton(parent, id, x, y, width, height, color, std::string(), nullptr, flags) {
    SDL_RWops* rw = SDL_RWFromConstMem(default_button_png, int(default_button_png_size));
    // The 1 makes IMG_Load_RW close the stream, even when loading fails.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        tmError("IMG_Load_RW failed for the built-in picture: %s", IMG_GetError());
        return;
    }
    takeSurface(renderer, s);
}

GuiImageButton::~GuiImageButton() { clearImage(); }

// Takes ownership of s and frees it on success and failure alike. It overwrites mTexture without
// releasing it, so the caller must have let go of an earlier texture first.
bool GuiImageButton::takeSurface(SDL_Renderer* renderer, SDL_Surface* s) {
    SDL_Texture* t = GuiCreatePictureTexture(renderer, s);
    if (!t) {
        tmError("SDL_CreateTextureFromSurface failed: %s", SDL_GetError());
        SDL_FreeSurface(s);
        return false;
    }
    mTexture = t;
    mTextureRenderer = renderer;
    mImgW = s->w;
    mImgH = s->h;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
    return true;
}

void GuiImageButton::releaseTexture() {
    // The frame being built may still draw the old picture, so it is retired, not destroyed.
    if (mTexture) EnqueueTextureForDestruction(mTextureRenderer, mTexture);
    mTexture = nullptr;
    mTextureRenderer = nullptr;
    mImgW = mImgH = 0;
}

bool GuiImageButton::loadPNG(SDL_Renderer* renderer, const std::string& path) {
    releaseTexture();
    invalidate();                            // the old picture is gone, whatever happens next
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        tmError("IMG_Load failed for '%s': %s", path.c_str(), IMG_GetError());
        return false;
    }
    if (!takeSurface(renderer, s)) return false;
    mPath = path;
    tmInfo("Loaded PNG '%s' (%dx%d)", path.c_str(), mImgW, mImgH);
    return true;
}

void GuiImageButton::clearImage() {
    if (!mTexture) return;
    releaseTexture();
    mPath.clear();
    invalidate();
}

void GuiImageButton::render(SDL_Renderer* r) {
    if (!r) return;
    renderFrame(r);
    if (!mTexture) return;
    // Pressed, the picture sinks by one pixel; the area keeps its height.
    const SDL_Rect dst = fitInto(mX + 4, mY + 4 + (mIsPressed ? 1 : 0), mWidth - 8, mHeight - 8, mImgW, mImgH);
    if (dst.w <= 0 || dst.h <= 0) return;
    SDL_RenderCopy(r, mTexture, nullptr, &dst);
}
