// A panel whose pixels the application draws with cairo: an ARGB32 image surface over a buffer
// of the panel's size, uploaded into a texture no more often than the panel allows.
// Draw into mCr when needsRedraw() is true; call contentChanged() afterwards when uploads are
// restricted to changes.
#pragma once

#include "GuiObject.h"
#include "GuiWindow.h"

#include <SDL.h>
#include <cairo.h>

#include <vector>

class GuiCairoPanel : public GuiObject, public GuiWindowFollowerRole {
public:
    GuiCairoPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                  SDL_Renderer* renderer);
    ~GuiCairoPanel() override;

    void setTargetFPS(int fps);              // 0 or less: no limit
    Uint32 getUpdateInterval() const { return mUpdateIntervalMs; }
    bool needsRedraw() const { return needsRedraw(clock()); }
    bool needsRedraw(Uint32 now) const;
    void setUploadOnlyWhenChanged(bool on) { mUploadOnlyWhenChanged = on; }
    void setFollowWindowSize(bool width, bool height);
    void contentChanged();
    void setFocus(GuiObject*) {}
    int getStride() const { return mStride; }
    const unsigned char* pixels() const { return mPixels.data(); }

    const char* className() const override { return "GuiCairoPanel"; }
    bool wantsRenderCache() const override { return false; }
    // Sizes below 1 x 1 are raised to it. Drawn content is lost; the application draws again.
    void resize(SDL_Renderer* r, int w, int h) override;
    void update(Uint32 now) override;
    void render(SDL_Renderer* r) override;
    void handleEvent(GuiEvent&) override {}
    bool followsWindowWidth() const override { return mFollowWindowWidth; }
    bool followsWindowHeight() const override { return mFollowWindowHeight; }

    std::vector<unsigned char> mPixels;      // stride x height bytes, zero-filled on every resize
    cairo_surface_t* mCSurface = nullptr;
    cairo_t* mCr = nullptr;                  // public drawing context; null when the surface failed
    SDL_Texture* mTexture = nullptr;         // static; no blending unless every pixel is opaque; retired when replaced
    int mStride = 0;
    Uint32 mUpdateIntervalMs = 0;            // minimum time between uploads; 0 = no limit
    Uint32 mLastUpdateTicks = 0;
    bool mUploadOnlyWhenChanged = false;
    bool mContentChanged = true;
    bool mFollowWindowWidth = true;
    bool mFollowWindowHeight = true;
    Uint32 mUploads = 0;                     // uploads so far, for tests and benchmarks

private:
    Uint32 clock() const { return mHaveTicks ? mTicks : SDL_GetTicks(); }
    bool uploadDue(Uint32 now) const;
    void announceUpload();                   // says which part of the picture the next upload changes
    void upload();
    void noteOpacity(const SDL_Rect& area);  // recounts the area's rows, then picks the blend mode
    void releaseSurface();
    void releaseTexture();
    bool ensureTexture(SDL_Renderer* r);

    SDL_Renderer* mTextureRenderer = nullptr;
    SDL_Renderer* mTextureFailedFor = nullptr;  // creation failed for this renderer at this size
    Uint32 mTicks = 0;                       // time of the last update(now)
    bool mHaveTicks = false;
    bool mUploadedOnce = false;              // the first picture is never held back
    // With uploads restricted to changes: the pixels the texture holds, and the part of the panel
    // (panel coordinates) the next upload changes, announced before the frame draws.
    std::vector<unsigned char> mShown;
    static constexpr int kUploadBandPixels = 16384;  // the most an upload band holds
    std::vector<Uint32> mUploadOrder;        // a band of the area in the texture's channel order, when it differs
    SDL_Rect mUploadArea{0, 0, 0, 0};
    bool mUploadAnnounced = false;
    // Rows of the texture with a pixel that is not opaque. With none, the texture is drawn blended
    // on GL: the same pixels, and the same shader as every text there.
    std::vector<bool> mTranslucentRow;
    int mTranslucentRows = 0;
};
