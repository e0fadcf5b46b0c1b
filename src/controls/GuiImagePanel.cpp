/*
 * Keeps one texture made from a PNG and draws it, aspect-fitted, over an optional fill. Loading
 * and clearing both go through releaseTexture, which queues the old texture together with the
 * renderer it was made on, so the texture, its renderer and the picture size change as a unit.
 * render asks imageRect for the destination whenever it runs, so a panel that was moved or resized
 * needs no extra step.
 */
#include "GuiImagePanel.h"

#include "GuiDraw.h"
#include "GuiEngine.h"
#include "GuiImageButton.h"
#include "GuiTexelFill.h"
#include "GuiWindow.h"
#include "tamsel.h"

#include <SDL_image.h>

GuiImagePanel::GuiImagePanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color)
    : GuiObject(parent, id, x, y, width, height, SDL_Color{color.r, color.g, color.b, 0}) {}

GuiImagePanel::~GuiImagePanel() { clearImage(); }

void GuiImagePanel::releaseTexture() {
    // The frame being built may still draw the old picture.
    if (mTexture) EnqueueTextureForDestruction(mTextureRenderer, mTexture);
    mTexture = nullptr;
    mTextureRenderer = nullptr;
    mImgW = mImgH = 0;
}

bool GuiImagePanel::loadPNG(SDL_Renderer* renderer, const std::string& path) {
    // The old picture goes before the file is opened, so both failure returns below leave no
    // texture and a 0 x 0 size; mPath changes only on success.
    releaseTexture();
    invalidate();
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        tmError("IMG_Load failed for '%s': %s", path.c_str(), IMG_GetError());
        return false;
    }
    SDL_Texture* t = renderer ? GuiCreatePictureTexture(renderer, s) : nullptr;
    if (!t) {
        tmError("SDL_CreateTextureFromSurface failed: %s", SDL_GetError());
        SDL_FreeSurface(s);
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    mTexture = t;
    mTextureRenderer = renderer;
    // The size comes from the surface, so it has to be read before the surface is freed.
    mImgW = s->w;
    mImgH = s->h;
    SDL_FreeSurface(s);
    mPath = path;
    tmInfo("Loaded PNG '%s' (%dx%d)", path.c_str(), mImgW, mImgH);
    return true;
}

void GuiImagePanel::clearImage() {
    if (!mTexture) return;
    releaseTexture();
    mPath.clear();
    invalidate();
}

SDL_Rect GuiImagePanel::imageRect() const {
    if (!mTexture) return SDL_Rect{mX, mY, 0, 0};
    // A 200 x 100 picture in a 100 x 100 panel is drawn 100 x 50, starting 25 pixels below the
    // top.
    return fitInto(mX, mY, mWidth, mHeight, mImgW, mImgH);
}

void GuiImagePanel::render(SDL_Renderer* r) {
    if (!r) return;
    if (mColor.a != 0) {
        SDL_SetRenderDrawColor(r, mColor.r, mColor.g, mColor.b, mColor.a);
        const SDL_Rect box = rect();
        GuiFillRect(r, &box);
    }
    if (!mTexture) return;
    const SDL_Rect dst = imageRect();
    if (dst.w <= 0 || dst.h <= 0) return;
    SDL_RenderCopy(r, mTexture, nullptr, &dst);
}

void GuiImagePanel::handleEvent(GuiEvent& ev) {
    if (!ev.raw || ev.raw->type != SDL_MOUSEBUTTONDOWN) return;
    if (mOwner) mOwner->dispatchCommand(GUI_CMD_IMAGE_PANEL, mId, 0, this);
}
