#include "GuiCairoPanel.h"

#include "GuiEngine.h"
#include "GuiTexelFill.h"
#include "tamsel.h"

#include <algorithm>
#include <cstring>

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
    GuiEngine::requestFrame();
    if (uploadDue(clock())) announceUpload();
}

bool GuiCairoPanel::uploadDue(Uint32 now) const {
    return mCSurface && needsRedraw(now) && (mContentChanged || !mUploadOnlyWhenChanged);
}

void GuiCairoPanel::announceUpload() {
    mUploadAnnounced = true;
    cairo_surface_flush(mCSurface);
    const bool compare = mUploadOnlyWhenChanged && mUploadedOnce && mShown.size() == mPixels.size();
    if (!compare) {
        mUploadArea = SDL_Rect{0, 0, mWidth, mHeight};
        invalidate();
        return;
    }
    // The rows and columns that differ from what the texture shows: a drawing that moves a small
    // shape uploads and redraws that much, not the whole panel.
    int top = mHeight, bottom = -1, left = mWidth, right = -1;
    for (int y = 0; y < mHeight; ++y) {
        const size_t row = size_t(y) * size_t(mStride);
        const Uint32* now = reinterpret_cast<const Uint32*>(mPixels.data() + row);
        const Uint32* was = reinterpret_cast<const Uint32*>(mShown.data() + row);
        if (std::memcmp(now, was, size_t(mWidth) * 4) == 0) continue;
        top = std::min(top, y);
        bottom = y;
        int l = 0, r = mWidth - 1;
        while (now[l] == was[l]) ++l;
        while (now[r] == was[r]) --r;
        left = std::min(left, l);
        right = std::max(right, r);
    }
    if (bottom < 0) {
        // Drawn again as it was: the texture already shows it, so this upload moves nothing.
        mUploadAnnounced = false;
        mContentChanged = false;
        mLastUpdateTicks = clock();
        ++mUploads;
        return;
    }
    mUploadArea = SDL_Rect{left, top, right - left + 1, bottom - top + 1};
    invalidateArea(SDL_Rect{mX + left, mY + top, mUploadArea.w, mUploadArea.h});
}

void GuiCairoPanel::upload() {
    if (!mUploadAnnounced) {
        // Drawn without an announcement (render called on its own): the whole picture.
        cairo_surface_flush(mCSurface);
        mUploadArea = SDL_Rect{0, 0, mWidth, mHeight};
    }
    const SDL_Rect& a = mUploadArea;
    if (a.w > 0 && a.h > 0) {
        const size_t offset = size_t(a.y) * size_t(mStride) + size_t(a.x) * 4;
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        SDL_QueryTexture(mTexture, &format, nullptr, nullptr, nullptr);
        if (format == SDL_PIXELFORMAT_ARGB8888) {
            SDL_UpdateTexture(mTexture, &a, mPixels.data() + offset, mStride);
        } else {
            // Cairo's order is ARGB; the texture's is the one its renderer takes as it is. The area
            // goes up in bands through a small buffer, not through a third copy of the picture.
            const int bandRows = std::max(1, std::min(a.h, kUploadBandPixels / a.w));
            mUploadOrder.resize(size_t(a.w) * size_t(bandRows));
            for (int y = 0; y < a.h; y += bandRows) {
                const SDL_Rect band{a.x, a.y + y, a.w, std::min(bandRows, a.h - y)};
                GuiSwapRedAndBlue(mPixels.data() + offset + size_t(y) * size_t(mStride), mStride,
                                  mUploadOrder.data(), a.w * 4, band.w, band.h);
                SDL_UpdateTexture(mTexture, &band, mUploadOrder.data(), a.w * 4);
            }
        }
        noteOpacity(a);
        if (mUploadOnlyWhenChanged) {
            if (mShown.size() != mPixels.size()) mShown = mPixels;
            else
                for (int y = a.y; y < a.y + a.h; ++y)
                    std::memcpy(mShown.data() + size_t(y) * mStride + size_t(a.x) * 4,
                                mPixels.data() + size_t(y) * mStride + size_t(a.x) * 4, size_t(a.w) * 4);
        }
    }
    mUploadAnnounced = false;
}

namespace {
// Whether n pixels of cairo's ARGB32 all have full alpha; four at a time, as this runs for every
// changed row of an animation.
bool allOpaque(const Uint32* p, int n) {
    Uint32 all = 0xffffffffu;
    int x = 0;
    for (; x + 4 <= n; x += 4) all &= p[x] & p[x + 1] & p[x + 2] & p[x + 3];
    for (; x < n; ++x) all &= p[x];
    return (all >> 24) == 0xffu;
}
}  // namespace

void GuiCairoPanel::noteOpacity(const SDL_Rect& area) {
    // Elsewhere than on GL the texture is always drawn without blending: nothing to count.
    if (!GuiTexelFillsPay(mTextureRenderer)) return;
    if (mTranslucentRow.size() != size_t(mHeight)) {
        mTranslucentRow.assign(size_t(mHeight), true);   // a new texture holds nothing opaque yet
        mTranslucentRows = mHeight;
    }
    const int x0 = std::max(0, area.x), x1 = std::min(mWidth, area.x + area.w);
    for (int y = std::max(0, area.y); y < std::min(mHeight, area.y + area.h); ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(mPixels.data() + size_t(y) * size_t(mStride));
        const bool was = mTranslucentRow[size_t(y)];
        // A row that was opaque stays so if the area is; one that was not is looked at whole, as
        // what made it translucent may lie beside the area.
        const bool translucent = was ? !allOpaque(row, mWidth) : !allOpaque(row + x0, x1 - x0);
        if (translucent != was) {
            mTranslucentRow[size_t(y)] = translucent;
            mTranslucentRows += translucent ? 1 : -1;
        }
    }
    // Opaque pixels cover what is below alike with blending or without; blended, they share the
    // shader of the texts.
    SDL_SetTextureBlendMode(mTexture, mTranslucentRows == 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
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
    // Static: SDL keeps no copy of its pixels for locking, which the uploads do not use.
    mTexture = SDL_CreateTexture(r, GuiTextureFormat(r), SDL_TEXTUREACCESS_STATIC, mWidth, mHeight);
    if (!mTexture) {
        tmError("SDL_CreateTexture failed: %s", SDL_GetError());
        mTextureFailedFor = r;
        return false;
    }
    SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);  // the panel is opaque
    mTextureRenderer = r;
    mContentChanged = true;
    mShown.clear();                          // a new texture holds nothing yet: upload it whole
    mTranslucentRow.clear();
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
    if (uploadDue(now)) announceUpload();
}

void GuiCairoPanel::render(SDL_Renderer* r) {
    if (!r || !ensureTexture(r)) return;
    const Uint32 now = clock();
    if (uploadDue(now)) {
        upload();
        mLastUpdateTicks = now;
        mContentChanged = false;
        mUploadedOnce = true;
        ++mUploads;
    }
    const SDL_Rect box = rect();
    SDL_RenderCopy(r, mTexture, nullptr, &box);
}
