#include "GuiCairoPanel.h"

#include "GuiEngine.h"
#include "tamsel.h"

#include <algorithm>

GuiCairoPanel::GuiCairoPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                             SDL_Renderer* renderer)
    : GuiObject(parent, id, x, y, width, height, color) {
    resize(renderer, width, height);
}

GuiCairoPanel::~GuiCairoPanel() {
    releaseSurface();
    releaseTexture();
}

void GuiCairoPanel::setTargetFPS(int fps) { mUpdateIntervalMs = fps > 0 ? Uint32(1000 / fps) : 0; }

bool GuiCairoPanel::needsRedraw(Uint32 now) const {
    if (mUpdateIntervalMs == 0 || !mUploadedOnce) return true;
    return now - mLastUpdateTicks >= mUpdateIntervalMs;
}

void GuiCairoPanel::setFollowWindowSize(bool width, bool height) {
    mFollowWindowWidth = width;
    mFollowWindowHeight = height;
}

void GuiCairoPanel::contentChanged() {
    mContentChanged = true;
    invalidate();
}

void GuiCairoPanel::releaseSurface() {
    if (mCr) cairo_destroy(mCr);
    if (mCSurface) cairo_surface_destroy(mCSurface);
    mCr = nullptr;
    mCSurface = nullptr;
    mPixels.clear();
    mPixels.shrink_to_fit();
    mStride = 0;
}

void GuiCairoPanel::releaseTexture() {
    // The frame being built may still copy it.
    if (mTexture) EnqueueTextureForDestruction(mTextureRenderer, mTexture);
    mTexture = nullptr;
    mTextureRenderer = nullptr;
}

bool GuiCairoPanel::ensureTexture(SDL_Renderer* r) {
    if (mTexture && mTextureRenderer == r) return true;
    if (!mTexture && mTextureFailedFor == r && r) return false;  // tried at this size; not again every frame
    releaseTexture();
    if (!r) return false;
    mTexture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, mWidth, mHeight);
    if (!mTexture) {
        tmError("SDL_CreateTexture failed: %s", SDL_GetError());
        mTextureFailedFor = r;
        return false;
    }
    SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);  // the panel is opaque
    mTextureRenderer = r;
    mContentChanged = true;
    return true;
}

void GuiCairoPanel::resize(SDL_Renderer* r, int w, int h) {
    // A width below 1 would give a negative stride and a huge allocation.
    w = std::max(1, w);
    h = std::max(1, h);
    GuiObject::resize(r, w, h);
    releaseTexture();
    mTextureFailedFor = nullptr;
    releaseSurface();

    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    if (stride > 0) {
        mPixels.assign(size_t(stride) * size_t(h), 0);  // never uploaded uninitialised
        cairo_surface_t* s = cairo_image_surface_create_for_data(mPixels.data(), CAIRO_FORMAT_ARGB32, w, h, stride);
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            mCSurface = s;
            mStride = stride;
            mCr = cairo_create(s);
        } else {
            tmError("cairo_image_surface_create_for_data failed for %dx%d", w, h);
            cairo_surface_destroy(s);
            mPixels.clear();
        }
    } else {
        tmError("cairo_format_stride_for_width failed for width %d", w);
    }
    if (r) ensureTexture(r);
    mContentChanged = true;
    mUploadedOnce = false;
    invalidate();
}

void GuiCairoPanel::update(Uint32 now) {
    mTicks = now;
    mHaveTicks = true;
    // A picture held back by the frame limit is uploaded by a later render: ask for it.
    if (mCSurface && needsRedraw(now) && (mContentChanged || !mUploadOnlyWhenChanged)) invalidate();
}

void GuiCairoPanel::render(SDL_Renderer* r) {
    if (!r || !ensureTexture(r)) return;
    const Uint32 now = clock();
    if (mCSurface && needsRedraw(now) && (mContentChanged || !mUploadOnlyWhenChanged)) {
        cairo_surface_flush(mCSurface);
        SDL_UpdateTexture(mTexture, nullptr, mPixels.data(), mStride);
        mLastUpdateTicks = now;
        mContentChanged = false;
        mUploadedOnce = true;
        ++mUploads;
    }
    const SDL_Rect box = rect();
    SDL_RenderCopy(r, mTexture, nullptr, &box);
}
