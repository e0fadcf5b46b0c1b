// One line of text as a texture: made once and kept until its text, font, colour or renderer
// changes, so that widgets drawn every frame do not rasterise the same text every frame.
#pragma once

#include "GuiObject.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Rasterises text (blended) into a new texture and reports the text's size; null for an empty
// text, a missing font or renderer, or when SDL_ttf or the renderer fails. The caller retires it.
// Where fills are drawn from texels (GuiTexelFill.h) the texture has one row more below the text,
// with an opaque white texel at its left: draw it with GuiDrawTextTexture.
SDL_Texture* GuiCreateTextTexture(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color,
                                  int& w, int& h);
// Draws a texture of GuiCreateTextTexture showing a w x h text with its top left at (x, y).
void GuiDrawTextTexture(SDL_Renderer* r, SDL_Texture* t, int w, int h, int x, int y);

class GuiTextBatch;

// The texture that a batch's texts share; it goes when the last of them does.
struct GuiTextPage {
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    int texelY;                              // the white texel's row (at x 0)
    int live;                                // texts still on it
};

class GuiTextTexture {
public:
    GuiTextTexture() = default;
    ~GuiTextTexture() { release(); }
    GuiTextTexture(const GuiTextTexture&) = delete;  // owns its texture
    GuiTextTexture& operator=(const GuiTextTexture&) = delete;

    bool isFor(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color) const;
    // Makes the texture show text; false when there is nothing to draw.
    bool prepare(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color) {
        return prepare(r, font, text, color, text);
    }
    // The same, keyed by text but rasterising shown (a cleaned-up form of the text).
    bool prepare(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color,
                 const std::string& shown);
    void draw(SDL_Renderer* r, int x, int y) const;
    int width() const { return mW; }
    int height() const { return mH; }
    // The texture and where on it the text lies: texts prepared in a batch share one texture.
    SDL_Texture* texture() const { return mTexture; }
    SDL_Rect source() const { return mSrc; }
    void release();                          // retires the texture; the frame may still use it

private:
    friend class GuiTextBatch;
    bool made() const { return mTexture || mPending; }

    SDL_Texture* mTexture = nullptr;
    SDL_Rect mSrc{0, 0, 0, 0};
    GuiTextPage* mPage = nullptr;            // the shared texture of a batch, or null
    bool mPending = false;                   // prepared in an open batch: no texture until it closes
    SDL_Renderer* mRenderer = nullptr;
    TTF_Font* mFont = nullptr;
    std::string mText;
    SDL_Color mColor{0, 0, 0, 0};
    int mW = 0, mH = 0;
};

// Texts prepared (GuiTextTexture::prepare) while a batch is open on a renderer that pays for
// texture changes (GuiTexelFillsPay) are rasterised at once but get their texture only when the
// batch closes: all of them one texture, made in one go, so that drawing them one after the other
// needs no change of texture. Until then they draw nothing. One batch at a time; a batch opened
// inside another one does nothing.
class GuiTextBatch {
public:
    explicit GuiTextBatch(SDL_Renderer* r);
    ~GuiTextBatch();                         // makes the shared texture
    GuiTextBatch(const GuiTextBatch&) = delete;
    GuiTextBatch& operator=(const GuiTextBatch&) = delete;

    static GuiTextBatch* open(SDL_Renderer* r);   // the batch open on r, or null
    void add(GuiTextTexture* t, SDL_Surface* pixels);
    void drop(GuiTextTexture* t);

private:
    struct Pending {
        GuiTextTexture* text;
        SDL_Surface* pixels;
    };
    SDL_Renderer* mRenderer = nullptr;
    bool mActive = false;
    std::vector<Pending> mPending;
};

bool GuiBatchesPay(SDL_Renderer* r);
void GuiSetTextBatches(bool on);             // on by default; off draws every text on its own
// Drawing paused: an empty viewport, so that SDL drops copies and texel fills; resumed with the
// viewport and clip there were.
void GuiPauseDrawing(SDL_Renderer* r, SDL_Rect& viewport, SDL_Rect& clip, bool& clipped);
void GuiResumeDrawing(SDL_Renderer* r, const SDL_Rect& viewport, const SDL_Rect& clip, bool clipped);

// Where batches pay and none is open: runs paint with drawing paused inside a batch, which makes
// every text the paint prepares on one texture. paint must be safe to run twice.
template <class Paint>
void GuiPrepareTexts(SDL_Renderer* r, Paint paint) {
    if (!GuiBatchesPay(r) || GuiTextBatch::open(r)) return;
    SDL_Rect viewport, clip;
    bool clipped = false;
    GuiPauseDrawing(r, viewport, clip, clipped);
    {
        GuiTextBatch batch(r);
        paint();
    }
    GuiResumeDrawing(r, viewport, clip, clipped);
}

// Paints, after preparing its texts on one texture first when they may be new.
template <class Paint>
void GuiPaintBatched(SDL_Renderer* r, bool textsMayBeNew, Paint paint) {
    if (textsMayBeNew) GuiPrepareTexts(r, paint);
    paint();
}

// The same for a widget's render: its texts may be new when it changed, unless a run with drawing
// paused (the window's, for it or for its container) prepared them for this paint already.
template <class Paint>
void GuiPaintBatched(SDL_Renderer* r, GuiObject& widget, Paint paint) {
    if (GuiTextBatch::open(r)) {
        widget.mTextsPrepared = true;        // this is that run
        paint();
        return;
    }
    const bool mayBeNew = widget.mDamaged && !widget.mTextsPrepared;
    widget.mTextsPrepared = false;
    GuiPaintBatched(r, mayBeNew, paint);
}

// Texts that change often but repeat (percentages, counters, status fields): a shared cache of
// text textures per renderer and font, keyed by text and colour. When a font's entries reach
// the capacity the least recently used one is retired (destroyed two presents later), so a
// texture handed out stays valid for the frame being built. Cached textures are shared: draw
// them, never change their blend, colour or alpha modulation.
class GuiTextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };

    static constexpr size_t DEFAULT_CAPACITY = 256;   // per renderer and font

    explicit GuiTextCache(size_t capacity = DEFAULT_CAPACITY) : mCapacity(capacity ? capacity : 1) {}
    ~GuiTextCache() { clear(); }
    GuiTextCache(const GuiTextCache&) = delete;
    GuiTextCache& operator=(const GuiTextCache&) = delete;

    // The texture showing text, rasterised on first use; null for an empty text, a missing font
    // or renderer, or when SDL_ttf or the renderer fails (tried again on the next call).
    const Entry* get(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color);

    void forgetRenderer(SDL_Renderer* r);    // retires every entry of r (before r is destroyed)
    void forgetFont(TTF_Font* font);         // retires every entry of font (before it is closed)
    void clear();                            // retires everything

    size_t capacity() const { return mCapacity; }
    size_t size() const;                     // entries over all renderers and fonts
    size_t size(SDL_Renderer* r, TTF_Font* font) const;
    uint64_t hits() const { return mHits; }
    uint64_t misses() const { return mMisses; }

private:
    struct Item {
        size_t hash = 0;
        std::string text;
        SDL_Color color{0, 0, 0, 0};
        Entry entry;
        uint64_t lastUse = 0;
    };
    struct Shelf {                           // the entries of one renderer and font
        SDL_Renderer* renderer = nullptr;
        TTF_Font* font = nullptr;
        std::vector<Item> items;             // unordered; lastUse orders them
    };

    Shelf* shelfFor(SDL_Renderer* r, TTF_Font* font, bool create);
    static void retire(Shelf& shelf);

    size_t mCapacity;
    std::vector<Shelf> mShelves;
    uint64_t mClock = 0;
    uint64_t mHits = 0, mMisses = 0;
};

// The cache shared by the toolkit's widgets; its entries go with their renderer's window and
// with the engine.
GuiTextCache& GuiSharedTextCache();

// The shared cache's texture for text, its size in w and h; null as GuiTextCache::get. The
// caller draws it and neither retires nor changes it.
SDL_Texture* GuiCachedTextTexture(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color,
                                  int& w, int& h);
