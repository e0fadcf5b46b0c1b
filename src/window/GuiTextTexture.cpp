#include "GuiTextTexture.h"

#include "GuiEngine.h"

#include <functional>

SDL_Texture* GuiCreateTextTexture(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color,
                                  int& w, int& h) {
    w = h = 0;
    if (!r || !font || text.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    GuiCounters.textsRasterised++;
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (t) {
        GuiCounters.texturesCreated++;
        w = s->w;
        h = s->h;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(s);
    return t;
}

bool GuiTextTexture::isFor(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color) const {
    return mTexture && mRenderer == r && mFont == font && mText == text && mColor.r == color.r &&
           mColor.g == color.g && mColor.b == color.b && mColor.a == color.a;
}

bool GuiTextTexture::prepare(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color,
                             const std::string& shown) {
    if (isFor(r, font, text, color)) return true;
    release();
    // A failure leaves the text out of this frame; the next frame tries again.
    mTexture = GuiCreateTextTexture(r, font, shown, color, mW, mH);
    if (!mTexture) return false;
    mRenderer = r;
    mFont = font;
    mText = text;
    mColor = color;
    return true;
}

void GuiTextTexture::draw(SDL_Renderer* r, int x, int y) const {
    if (!mTexture || r != mRenderer) return;
    SDL_Rect dst{x, y, mW, mH};
    SDL_RenderCopy(r, mTexture, nullptr, &dst);
}

void GuiTextTexture::release() {
    if (mTexture) EnqueueTextureForDestruction(mRenderer, mTexture);
    mTexture = nullptr;
    mRenderer = nullptr;
    mFont = nullptr;
    mText.clear();
    mW = mH = 0;
}

// ---- shared cache of changing texts ----

namespace {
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
    Entry made;
    made.texture = GuiCreateTextTexture(r, font, text, color, made.w, made.h);
    if (!made.texture) return nullptr;

    Item* slot = nullptr;
    if (shelf->items.size() < mCapacity) {
        shelf->items.emplace_back();
        slot = &shelf->items.back();
    } else {
        slot = &shelf->items.front();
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
            it = mShelves.erase(it);
        } else {
            ++it;
        }
    }
}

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

GuiTextCache& GuiSharedTextCache() {
    // Never destroyed: textures must not be touched after SDL has stopped; the engine clears it.
    static GuiTextCache* cache = [] {
        GuiAddRendererReleaseHook(releaseSharedTexts);
        return new GuiTextCache();
    }();
    return *cache;
}

SDL_Texture* GuiCachedTextTexture(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color,
                                  int& w, int& h) {
    const GuiTextCache::Entry* e = GuiSharedTextCache().get(r, font, text, color);
    w = e ? e->w : 0;
    h = e ? e->h : 0;
    return e ? e->texture : nullptr;
}
