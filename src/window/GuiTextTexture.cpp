/*
 * Turns strings into SDL textures and keeps them for reuse: one texture per text, one page shared
 * by a batch, or a cache with a shelf per renderer and font. While a GuiTextBatch is open for the
 * renderer, GuiTextTexture::prepare only rasterises and queues; the batch's destructor builds the
 * page and gives each text its place, so drawing has to come after it. Replaced textures are
 * enqueued for destruction, since the current frame may still draw them. A white texel below the
 * texts is noted on drawing, for fills to use.
 */
#include "GuiTextTexture.h"
#include "GuiTextFit.h"

#include "GuiEngine.h"
#include "GuiTexelFill.h"

#include <algorithm>
#include <cstring>

#include <functional>

namespace {
SDL_Surface* rasterise(TTF_Font* font, const std::string& text, SDL_Color color) {
    if (!font || text.empty()) return nullptr;
    GuiCounters.textsRasterised++;
    return TTF_RenderUTF8_Blended(font, text.c_str(), color);
}

SDL_Texture* textureOf(SDL_Renderer* r, SDL_Surface* pixels) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, pixels);
    if (!t) return nullptr;
    GuiCounters.texturesCreated++;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Texts (32-bit surfaces from SDL_ttf) copied to their places on one surface of the given width
// in r's texture format (GuiTextureFormat), with the white texel at the left of one more row below
// them; null when a text cannot be copied. No side is a power of two (GuiAvoidPowerOfTwo): the
// extra pixels stay transparent.
SDL_Surface* composeTexts(SDL_Renderer* r, const std::vector<SDL_Surface*>& texts, const std::vector<SDL_Rect>& at,
                          int width, int texelY) {
    const Uint32 format = GuiTextureFormat(r);
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, GuiAvoidPowerOfTwo(width), GuiAvoidPowerOfTwo(texelY + 1),
                                                       32, format);
    if (!page) return nullptr;
    for (size_t i = 0; i < texts.size(); ++i) {
        SDL_Surface* s = texts[i];
        // Both copies below rely on 4-byte ARGB pixels, so another format gives up the page. The
        // surfaces in texts stay with the caller on success and on failure.
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(s) != 0) {
            SDL_FreeSurface(page);
            return nullptr;
        }
        Uint8* to = static_cast<Uint8*>(page->pixels) + size_t(at[i].y) * page->pitch + size_t(at[i].x) * 4;
        // Rows are copied one by one because page and text may differ in pitch; a page in the
        // other format needs red and blue exchanged on the way.
        if (format == SDL_PIXELFORMAT_ARGB8888) {
            for (int row = 0; row < s->h; ++row)
                std::memcpy(to + size_t(row) * page->pitch, static_cast<const Uint8*>(s->pixels) + size_t(row) * s->pitch,
                            size_t(s->w) * 4);
        } else {
            GuiSwapRedAndBlue(s->pixels, s->pitch, to, page->pitch, s->w, s->h);
        }
        SDL_UnlockSurface(s);
    }
    *reinterpret_cast<Uint32*>(static_cast<Uint8*>(page->pixels) + size_t(texelY) * page->pitch) =
        SDL_MapRGBA(page->format, 255, 255, 255, 255);
    return page;
}
}  // namespace

SDL_Texture* GuiCreateTextTexture(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color,
                                  int& w, int& h) {
    w = h = 0;
    if (!r) return nullptr;
    SDL_Surface* s = rasterise(font, text, color);
    if (!s) return nullptr;
    // With the white texel row where fills are drawn from it; a failure only costs them the shortcut.
    SDL_Surface* taller = GuiTexelFillsPay(r) ? composeTexts(r, {s}, {SDL_Rect{0, 0, s->w, s->h}}, s->w, s->h) : nullptr;
    // The plain surface is used when the taller one was not wanted or could not be made. w and h
    // are the text's own size, without texel row or padding.
    SDL_Texture* t = textureOf(r, taller ? taller : s);
    if (taller) SDL_FreeSurface(taller);
    if (t) {
        w = s->w;
        h = s->h;
        GuiNoteTextOfTexture(t, text);
    }
    SDL_FreeSurface(s);
    return t;
}

bool GuiTextTexture::isFor(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color) const {
    return made() && mRenderer == r && mFont == font && mText == text && mColor.r == color.r &&
           mColor.g == color.g && mColor.b == color.b && mColor.a == color.a;
}

// text is the key and shown is what gets rasterised, so a different shown under the same text
// keeps the old picture. Inside an open batch the size is known at once, but mTexture stays null
// until the batch ends.
bool GuiTextTexture::prepare(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color,
                             const std::string& shown) {
    if (isFor(r, font, text, color)) return true;
    release();
    if (GuiTextBatch* batch = GuiTextBatch::open(r)) {
        SDL_Surface* pixels = rasterise(font, shown, color);
        if (!pixels) return false;
        mW = pixels->w;
        mH = pixels->h;
        mPending = true;
        // The batch owns the surface from here and frees it in drop or in its destructor.
        batch->add(this, pixels);
    } else {
        // A failure leaves the text out of this frame; the next frame tries again.
        mTexture = GuiCreateTextTexture(r, font, shown, color, mW, mH);
        if (!mTexture) return false;
        mSrc = SDL_Rect{0, 0, mW, mH};
    }
    mRenderer = r;
    mFont = font;
    mText = text;
    mColor = color;
    return true;
}

void GuiDrawTextTexture(SDL_Renderer* r, SDL_Texture* t, int w, int h, int x, int y) {
    if (!t) return;
    const SDL_Rect src{0, 0, w, h};
    const SDL_Rect dst{x, y, w, h};
    SDL_RenderCopy(r, t, &src, &dst);
    if (GuiTextFitCheckOn() && !GuiDrawingPaused(r)) GuiCheckDrawnText(r, GuiTextOfTexture(t), x, w);
    int textureW = 0, textureH = 0;
    // The height tells whether there is a texel row: a plain texture is h high, one from
    // composeTexts GuiAvoidPowerOfTwo(h + 1). So h must be the height that came with the texture.
    if (SDL_QueryTexture(t, nullptr, nullptr, &textureW, &textureH) == 0 && textureH == GuiAvoidPowerOfTwo(h + 1))
        GuiNoteTexelTexture(r, t, 0, h);
}

void GuiTextTexture::draw(SDL_Renderer* r, int x, int y) const {
    // A text still waiting in a batch has no texture and draws nothing; a texture works only with
    // the renderer that made it.
    if (!mTexture || r != mRenderer) return;
    if (!mPage) {
        GuiDrawTextTexture(r, mTexture, mW, mH, x, y);
        return;
    }
    const SDL_Rect dst{x, y, mW, mH};
    SDL_RenderCopy(r, mTexture, &mSrc, &dst);
    GuiNoteTexelTexture(r, mTexture, 0, mPage->texelY);
    if (GuiTextFitCheckOn() && !GuiDrawingPaused(r)) GuiCheckDrawnText(r, mText, x, mW);
}

void GuiTextTexture::release() {
    if (mPending) {
        // The batch holds a bare pointer to this object, so the entry must go before the object is
        // reused or destroyed. mRenderer has to be still set here, since it finds the batch.
        if (GuiTextBatch* batch = GuiTextBatch::open(mRenderer)) batch->drop(this);
        mPending = false;
    }
    if (mPage) {
        // The texts on a page own it together: with three of them, live drops from 3 to 0 and the
        // third release retires the texture.
        if (--mPage->live == 0) {
            EnqueueTextureForDestruction(mPage->renderer, mPage->texture);
            delete mPage;
        }
        mPage = nullptr;
    } else if (mTexture) {
        EnqueueTextureForDestruction(mRenderer, mTexture);
    }
    mTexture = nullptr;
    mSrc = SDL_Rect{0, 0, 0, 0};
    mRenderer = nullptr;
    mFont = nullptr;
    mText.clear();
    mW = mH = 0;
}

// ---- batches ----

namespace {
GuiTextBatch* gOpenBatch = nullptr;
bool gBatchesOn = true;
constexpr int PAGE_MAX_WIDTH = 1024;        // wider texts set the page's width themselves
}  // namespace

void GuiSetTextBatches(bool on) { gBatchesOn = on; }

bool GuiBatchesPay(SDL_Renderer* r) { return gBatchesOn && GuiTexelFillsPay(r); }

// A batch stays inactive when another is open or batching does not pay. Texts then join the open
// batch if it has the same renderer, or get their textures at once.
GuiTextBatch::GuiTextBatch(SDL_Renderer* r) : mRenderer(r) {
    if (!r || gOpenBatch || !GuiBatchesPay(r)) return;
    mActive = true;
    gOpenBatch = this;
}

GuiTextBatch* GuiTextBatch::open(SDL_Renderer* r) {
    return gOpenBatch && r && gOpenBatch->mRenderer == r ? gOpenBatch : nullptr;
}

void GuiTextBatch::add(GuiTextTexture* t, SDL_Surface* pixels) { mPending.push_back(Pending{t, pixels}); }

void GuiTextBatch::drop(GuiTextTexture* t) {
    for (auto it = mPending.begin(); it != mPending.end(); ++it) {
        if (it->text != t) continue;
        SDL_FreeSurface(it->pixels);
        mPending.erase(it);
        return;
    }
}

GuiTextBatch::~GuiTextBatch() {
    if (!mActive) return;
    // Cleared before the early return, so that an empty batch also makes way for the next one.
    gOpenBatch = nullptr;
    if (mPending.empty()) return;
    // Shelves of texts in the order they came, under one texel row: as wide as the widest text,
    // or as all of them side by side up to PAGE_MAX_WIDTH.
    int widest = 1, sideBySide = 0;
    std::vector<SDL_Surface*> texts;
    for (const Pending& p : mPending) {
        widest = std::max(widest, p.pixels->w);
        sideBySide += p.pixels->w;
        texts.push_back(p.pixels);
    }
    const int width = std::max(widest, std::min(PAGE_MAX_WIDTH, sideBySide));
    std::vector<SDL_Rect> at(mPending.size());
    int x = 0, y = 0, shelf = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Widths 300, 500 and 400 sum to 1200, so width is 1024: the first two fill 800, and the
        // third would reach 1200 and opens a new shelf. With heights 20, 24 and 20 it lands at y =
        // 24, and texelY becomes 44. width is at least the widest text, so a text at x = 0 always
        // fits.
        if (x + texts[i]->w > width) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        at[i] = SDL_Rect{x, y, texts[i]->w, texts[i]->h};
        x += texts[i]->w;
        shelf = std::max(shelf, texts[i]->h);
    }
    const int texelY = y + shelf;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* page = composeTexts(mRenderer, texts, at, width, texelY)) {
        texture = textureOf(mRenderer, page);
        SDL_FreeSurface(page);
    }
    // live starts at the number of queued texts, as each takes one share in the loop below and
    // gives it back in release.
    GuiTextPage* shared = texture ? new GuiTextPage{mRenderer, texture, texelY, int(mPending.size())} : nullptr;
    // Its texts are drawn next: fills before the first of them come from its texel too.
    if (shared) GuiNoteTexelTexture(mRenderer, texture, 0, texelY);
    for (size_t i = 0; i < mPending.size(); ++i) {
        GuiTextTexture* t = mPending[i].text;
        t->mPending = false;
        if (shared) {
            t->mTexture = texture;
            t->mPage = shared;
            t->mSrc = at[i];
        } else {
            // Without the shared texture each text gets one of its own, as outside a batch.
            t->mTexture = textureOf(mRenderer, texts[i]);
            if (t->mTexture) {
                t->mSrc = SDL_Rect{0, 0, t->mW, t->mH};
            } else {
                t->mText.clear();            // tried again on the next prepare
                t->mRenderer = nullptr;
            }
        }
        // Freed only now because the fallback above still needs the pixels when the page has
        // failed.
        SDL_FreeSurface(texts[i]);
    }
    mPending.clear();
}

// Saves viewport and clip for GuiResumeDrawing, then sets an empty viewport while a render runs
// only to prepare texts. clipped is kept apart from clip because an empty rectangle cannot tell an
// empty clip from none.
void GuiPauseDrawing(SDL_Renderer* r, SDL_Rect& viewport, SDL_Rect& clip, bool& clipped) {
    SDL_RenderGetViewport(r, &viewport);
    clipped = SDL_RenderIsClipEnabled(r);
    SDL_RenderGetClipRect(r, &clip);
    const SDL_Rect nothing{0, 0, 0, 0};
    SDL_RenderSetViewport(r, &nothing);
    GuiSetDrawingPaused(r, true);
}

void GuiResumeDrawing(SDL_Renderer* r, const SDL_Rect& viewport, const SDL_Rect& clip, bool clipped) {
    GuiSetDrawingPaused(r, false);
    SDL_RenderSetViewport(r, &viewport);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
}

// ---- shared cache of changing texts ----

namespace {
// Only a quick filter for get, which still compares colour and text, so a collision cannot return
// a wrong texture. Opaque red packs to 0xFF0000FF before mixing.
size_t hashText(const std::string& text, SDL_Color c) {
    size_t h = std::hash<std::string>()(text);
    const size_t rgba = (size_t(c.r) << 24) | (size_t(c.g) << 16) | (size_t(c.b) << 8) | size_t(c.a);
    return h ^ (rgba + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

GuiTextCache::Shelf* GuiTextCache::shelfFor(SDL_Renderer* r, TTF_Font* font, bool create) {
    for (Shelf& s : mShelves)
        if (s.renderer == r && s.font == font) return &s;
    if (!create) return nullptr;
    mShelves.emplace_back();
    mShelves.back().renderer = r;
    mShelves.back().font = font;
    mShelves.back().items.reserve(mCapacity);
    return &mShelves.back();
}

// The returned entry sits in the shelf, and a later miss may reuse its slot, so copy what is
// needed before the next call.
const GuiTextCache::Entry* GuiTextCache::get(SDL_Renderer* r, TTF_Font* font, const std::string& text,
                                             SDL_Color color) {
    if (!r || !font || text.empty()) return nullptr;
    Shelf* shelf = shelfFor(r, font, true);
    const size_t h = hashText(text, color);
    for (Item& it : shelf->items) {
        if (it.hash == h && sameColor(it.color, color) && it.text == text) {
            it.lastUse = ++mClock;
            ++mHits;
            return &it.entry;
        }
    }
    ++mMisses;
    // Made before a slot is chosen, so a failure evicts nothing.
    Entry made;
    made.texture = GuiCreateTextTexture(r, font, text, color, made.w, made.h);
    if (!made.texture) return nullptr;

    Item* slot = nullptr;
    if (shelf->items.size() < mCapacity) {
        shelf->items.emplace_back();
        slot = &shelf->items.back();
    } else {
        slot = &shelf->items.front();
        // Finds the least recently used item: with lastUse 7, 3 and 9 the one with 3 goes. Hits
        // and inserts both take a new clock value, so no two are equal.
        for (Item& it : shelf->items)
            if (it.lastUse < slot->lastUse) slot = &it;
        EnqueueTextureForDestruction(r, slot->entry.texture);  // may still be drawn this frame
    }
    slot->hash = h;
    slot->text = text;
    slot->color = color;
    slot->entry = made;
    slot->lastUse = ++mClock;
    return &slot->entry;
}

void GuiTextCache::retire(Shelf& shelf) {
    for (Item& it : shelf.items) EnqueueTextureForDestruction(shelf.renderer, it.entry.texture);
    shelf.items.clear();
}

void GuiTextCache::forgetRenderer(SDL_Renderer* r) {
    for (auto it = mShelves.begin(); it != mShelves.end();) {
        if (it->renderer == r) {
            retire(*it);
            // erase returns the next shelf, so only the other branch steps forward.
            it = mShelves.erase(it);
        } else {
            ++it;
        }
    }
}

// Shelves match fonts by address, so a closed font must be forgotten: a later font at the same
// address would otherwise get the old one's textures.
void GuiTextCache::forgetFont(TTF_Font* font) {
    for (auto it = mShelves.begin(); it != mShelves.end();) {
        if (it->font == font) {
            retire(*it);
            it = mShelves.erase(it);
        } else {
            ++it;
        }
    }
}

void GuiTextCache::clear() {
    for (Shelf& s : mShelves) retire(s);
    mShelves.clear();
}

size_t GuiTextCache::size() const {
    size_t n = 0;
    for (const Shelf& s : mShelves) n += s.items.size();
    return n;
}

size_t GuiTextCache::size(SDL_Renderer* r, TTF_Font* font) const {
    for (const Shelf& s : mShelves)
        if (s.renderer == r && s.font == font) return s.items.size();
    return 0;
}

namespace {
void releaseSharedTexts(SDL_Renderer* r) { GuiSharedTextCache().forgetRenderer(r); }
}  // namespace

// The first call creates the cache and registers the hook through which a renderer's shelves are
// dropped.
GuiTextCache& GuiSharedTextCache() {
    // Never destroyed: textures must not be touched after SDL has stopped; the engine clears it.
    static GuiTextCache* cache = [] {
        GuiAddRendererReleaseHook(releaseSharedTexts);
        return new GuiTextCache();
    }();
    return *cache;
}

// The cache keeps ownership, so the caller must not destroy the texture. A later call may evict
// it, so fetch it anew for each frame instead of holding on to it. Failure gives null with w and h
// 0.
SDL_Texture* GuiCachedTextTexture(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color,
                                  int& w, int& h) {
    const GuiTextCache::Entry* e = GuiSharedTextCache().get(r, font, text, color);
    w = e ? e->w : 0;
    h = e ? e->h : 0;
    return e ? e->texture : nullptr;
}
