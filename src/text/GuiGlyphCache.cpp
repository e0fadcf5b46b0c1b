#include "GuiGlyphCache.h"

#include "GuiEngine.h"
#include "GuiTexelFill.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {
constexpr size_t MISSING_REMEMBERED = 1 << 16;
// A page holds a few hundred glyphs of text sizes; a glyph larger than that gets a page of its own.
constexpr int PAGE_SIZE = 256;
constexpr int GUTTER = 1;                    // transparent pixels between neighbours
uint64_t gTexturesCreated = 0;
uint64_t gGlyphsLoaded = 0;
uint64_t gGlyphsUploaded = 0;
}  // namespace

// Every cache by face. A face is told apart from a later one at the same address through its
// finaliser, which the registry installs (keeping any finaliser that was there before).
struct GuiGlyphCacheRegistry {
    struct FaceCaches {
        FT_Generic previous{};
        std::vector<std::unique_ptr<GuiGlyphCache>> bySize;
    };
    std::unordered_map<FT_Face, FaceCaches> faces;
    bool hookInstalled = false;

    static GuiGlyphCacheRegistry& get() {
        static GuiGlyphCacheRegistry r;
        return r;
    }

    static void faceDone(void* object) {
        FT_Face face = static_cast<FT_Face>(object);
        GuiGlyphCacheRegistry& reg = get();
        auto it = reg.faces.find(face);
        if (it == reg.faces.end()) return;
        FT_Generic previous = it->second.previous;
        reg.faces.erase(it);
        if (previous.finalizer) {
            face->generic = previous;
            previous.finalizer(object);
        }
    }

    static void rendererGone(SDL_Renderer* r) {
        for (auto& f : get().faces)
            for (auto& c : f.second.bySize) {
                auto it = c->mAtlases.find(r);
                if (it == c->mAtlases.end()) continue;
                for (auto& page : it->second.pages)
                    if (page.texture) {
                        GuiForgetTexelTexture(page.texture);
                        SDL_DestroyTexture(page.texture);
                    }
                c->mAtlases.erase(it);
            }
    }
};

GuiGlyphCache* GuiGlyphCache::forFace(FT_Face face) {
    if (!face || !face->size) return nullptr;
    GuiGlyphCacheRegistry& reg = GuiGlyphCacheRegistry::get();
    if (!reg.hookInstalled) {
        GuiAddRendererReleaseHook(&GuiGlyphCacheRegistry::rendererGone);
        reg.hookInstalled = true;
    }
    auto it = reg.faces.find(face);
    if (it == reg.faces.end()) {
        GuiGlyphCacheRegistry::FaceCaches fc;
        fc.previous = face->generic;
        it = reg.faces.emplace(face, std::move(fc)).first;
        face->generic.data = nullptr;
        face->generic.finalizer = &GuiGlyphCacheRegistry::faceDone;
    }
    const FT_Size_Metrics& m = face->size->metrics;
    for (auto& c : it->second.bySize) {
        const FT_Size_Metrics& cm = c->mFace->size->metrics;
        (void)cm;
        if (c->mAscent == int(m.ascender >> 6) && c->mLineHeight == int(m.height >> 6) &&
            c->mDescent == int(-(m.descender >> 6)) && c->mSizeKey == (uint64_t(m.x_ppem) << 16 | m.y_ppem))
            return c.get();
    }
    it->second.bySize.emplace_back(new GuiGlyphCache(face));
    return it->second.bySize.back().get();
}

GuiGlyphCache::GuiGlyphCache(FT_Face face) : mFace(face) {
    const FT_Size_Metrics& m = face->size->metrics;
    mAscent = int(m.ascender >> 6);
    mDescent = int(-(m.descender >> 6));
    mLineHeight = int(m.height >> 6);
    mSizeKey = uint64_t(m.x_ppem) << 16 | m.y_ppem;
    mHasKerning = FT_HAS_KERNING(face);
}

GuiGlyphCache::~GuiGlyphCache() {
    // The face is going; its renderers may still be drawing the frame that used these.
    for (auto& a : mAtlases)
        for (auto& page : a.second.pages)
            if (page.texture) EnqueueTextureForDestruction(a.first, page.texture);
}

uint64_t GuiGlyphCache::texturesCreated() { return gTexturesCreated; }
uint64_t GuiGlyphCache::glyphsLoaded() { return gGlyphsLoaded; }
uint64_t GuiGlyphCache::glyphsUploaded() { return gGlyphsUploaded; }

const GuiGlyphInfo& GuiGlyphCache::glyph(FT_ULong cp) {
    if (cp < 256 && mLatin[cp]) return *mLatin[cp];
    FT_UInt index = 0;
    auto it = mIndexOf.find(cp);
    if (it != mIndexOf.end()) {
        index = it->second;
    } else {
        index = FT_Get_Char_Index(mFace, cp);
        // Code points without a glyph are remembered too, up to a bound, so that hostile text
        // full of distinct missing characters cannot grow the cache without limit.
        if (index || mIndexOf.size() < MISSING_REMEMBERED) mIndexOf.emplace(cp, index);
    }
    const GuiGlyphInfo& g = byIndex(index);
    if (cp < 256) mLatin[cp] = &g;           // map nodes never move
    return g;
}

const GuiGlyphInfo& GuiGlyphCache::byIndex(FT_UInt index) {
    auto it = mGlyphs.find(index);
    if (it != mGlyphs.end()) return it->second;
    GuiGlyphInfo info;
    info.index = index;
    // The pixel size may have been changed by someone else since this cache was made.
    const FT_Size_Metrics& m = mFace->size->metrics;
    const bool sizeMatches = (uint64_t(m.x_ppem) << 16 | m.y_ppem) == mSizeKey;
    ++gGlyphsLoaded;
    if (sizeMatches && FT_Load_Glyph(mFace, index, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = mFace->glyph;
        info.loaded = true;
        info.left = slot->bitmap_left;
        info.top = slot->bitmap_top;
        info.width = int(slot->bitmap.width);
        info.rows = int(slot->bitmap.rows);
        info.advance = int(slot->advance.x >> 6);
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.width > 0 && bm.rows > 0 && bm.buffer) {
            info.drawable = true;
            Bitmap& b = mBitmaps[index];
            b.width = int(bm.width);
            b.rows = int(bm.rows);
            b.coverage.resize(size_t(b.width) * b.rows);
            for (int y = 0; y < b.rows; ++y) {
                const unsigned char* src = bm.buffer + (bm.pitch >= 0 ? y * bm.pitch : (b.rows - 1 - y) * -bm.pitch);
                std::memcpy(&b.coverage[size_t(y) * b.width], src, size_t(b.width));
            }
        }
    }
    return mGlyphs.emplace(index, info).first->second;
}

int GuiGlyphCache::kerning(FT_UInt previous, FT_UInt current) {
    if (!mHasKerning) return 0;
    const uint64_t key = uint64_t(previous) << 32 | current;
    KernSlot& slot = mKernRecent[(previous * 31u + current) % KERN_SLOTS];
    if (slot.key == key) return slot.value;
    auto it = mKerning.find(key);
    if (it != mKerning.end()) {
        slot = KernSlot{key, it->second};
        return it->second;
    }
    FT_Vector delta{0, 0};
    int k = 0;
    if (FT_Get_Kerning(mFace, previous, current, FT_KERNING_DEFAULT, &delta) == 0) k = int(delta.x >> 6);
    mKerning.emplace(key, k);
    slot = KernSlot{key, k};
    return k;
}

size_t GuiGlyphCache::pageCount(SDL_Renderer* r) const {
    auto it = mAtlases.find(r);
    return it == mAtlases.end() ? 0 : it->second.pages.size();
}

namespace {
// Packs a w x h glyph into the page's current shelf, or a new shelf below it; false when full.
template <class Page>
bool shelve(Page& p, int w, int h, SDL_Rect& at) {
    if (p.shelfX + w > p.width) {
        p.shelfY += p.shelfHeight + GUTTER;
        p.shelfX = 0;
        p.shelfHeight = 0;
    }
    if (p.shelfX + w > p.width || p.shelfY + h > p.height) return false;
    at = SDL_Rect{p.shelfX, p.shelfY, w, h};
    p.shelfX += w + GUTTER;
    p.shelfHeight = std::max(p.shelfHeight, h);
    return true;
}

// A page's pixels before upload, transparent white, with one row more below the glyphs whose
// first texel is opaque white (for fills drawn from it). In the text textures' format
// (GuiTextureFormat), and no side a power of two (GuiAvoidPowerOfTwo), so that glyphs and texts
// share llvmpipe's shaders; white glyphs have the same bytes in either channel order, so
// paintGlyph paints them in both.
SDL_Surface* blankPage(SDL_Renderer* r, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, GuiAvoidPowerOfTwo(w), GuiAvoidPowerOfTwo(h + 1), 32,
                                                    GuiTextureFormat(r));
    if (!s) return nullptr;
    const Uint32 clear = SDL_MapRGBA(s->format, 255, 255, 255, 0);
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + size_t(y) * s->pitch);
        std::fill(row, row + s->w, clear);
    }
    *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + size_t(h) * s->pitch) =
        SDL_MapRGBA(s->format, 255, 255, 255, 255);
    return s;
}

// A white glyph with its coverage as alpha, w x h pixels of bytes R, G, B, A (RGBA32) at pixels.
void paintGlyph(Uint8* pixels, int pitch, int w, int h, const std::vector<unsigned char>& coverage) {
    for (int y = 0; y < h; ++y) {
        Uint8* row = pixels + size_t(y) * pitch;
        for (int x = 0; x < w; ++x) {
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = coverage[size_t(y) * w + x];
        }
    }
}
}  // namespace

bool GuiGlyphCache::openPage(SDL_Renderer* r, Atlas& atlas, SDL_Surface* pixels, int w, int h) {
    Page p;
    p.width = w;
    p.height = h;
    p.texture = SDL_CreateTextureFromSurface(r, pixels);
    if (!p.texture) return false;
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_QueryTexture(p.texture, &p.format, nullptr, nullptr, nullptr);
    ++gTexturesCreated;
    atlas.pages.push_back(p);
    return true;
}

// Finds room for a w x h glyph on the last page, opening a new shelf or a new page when it is full.
bool GuiGlyphCache::place(SDL_Renderer* r, Atlas& atlas, int w, int h, GuiGlyphSprite& out) {
    if (!atlas.pages.empty() && shelve(atlas.pages.back(), w, h, out.src)) {
        out.texture = atlas.pages.back().texture;
        out.texel = SDL_Point{0, atlas.pages.back().height};
        return true;
    }
    const int pw = std::max(PAGE_SIZE, w), ph = std::max(PAGE_SIZE, h);
    SDL_Surface* s = blankPage(r, pw, ph);
    if (!s) return false;
    const bool opened = openPage(r, atlas, s, pw, ph);
    SDL_FreeSurface(s);
    if (!opened) return false;
    shelve(atlas.pages.back(), w, h, out.src);
    out.texture = atlas.pages.back().texture;
    out.texel = SDL_Point{0, ph};
    return true;
}

// A renderer's first pages start with every Latin-1 glyph that layout has already rasterised,
// painted before the page texture is made. Uploading glyphs one by one while the frame draws
// would stall a renderer whose pending drawing reads that page (llvmpipe finishes the whole
// frame so far before each upload); text beyond Latin-1 still goes up as it is first drawn.
void GuiGlyphCache::preload(SDL_Renderer* r, Atlas& atlas) {
    std::vector<FT_UInt> indices;
    for (const GuiGlyphInfo* g : mLatin)
        if (g && g->drawable && mBitmaps.count(g->index) &&
            std::find(indices.begin(), indices.end(), g->index) == indices.end())
            indices.push_back(g->index);
    struct Pending {
        Page page;
        SDL_Surface* pixels = nullptr;
        std::vector<std::pair<FT_UInt, SDL_Rect>> glyphs;
    };
    std::vector<Pending> pending;
    for (FT_UInt index : indices) {
        const Bitmap& b = mBitmaps[index];
        SDL_Rect at{};
        if (pending.empty() || !shelve(pending.back().page, b.width, b.rows, at)) {
            Pending next;
            next.page.width = std::max(PAGE_SIZE, b.width);
            next.page.height = std::max(PAGE_SIZE, b.rows);
            next.pixels = blankPage(r, next.page.width, next.page.height);
            if (!next.pixels) break;
            pending.push_back(std::move(next));
            shelve(pending.back().page, b.width, b.rows, at);
        }
        SDL_Surface* page = pending.back().pixels;
        paintGlyph(static_cast<Uint8*>(page->pixels) + size_t(at.y) * page->pitch + size_t(at.x) * 4, page->pitch, at.w,
                   at.h, b.coverage);
        pending.back().glyphs.emplace_back(index, at);
    }
    for (Pending& p : pending) {
        if (openPage(r, atlas, p.pixels, p.page.width, p.page.height)) {
            Page& opened = atlas.pages.back();
            opened.shelfX = p.page.shelfX;
            opened.shelfY = p.page.shelfY;
            opened.shelfHeight = p.page.shelfHeight;
            for (const auto& g : p.glyphs) {
                atlas.sprites.emplace(g.first, GuiGlyphSprite{opened.texture, g.second, SDL_Point{0, opened.height}});
                ++gGlyphsUploaded;
            }
        }
        SDL_FreeSurface(p.pixels);
    }
}

const GuiGlyphSprite* GuiGlyphCache::sprite(SDL_Renderer* r, FT_ULong cp) {
    if (!r) return nullptr;
    const GuiGlyphInfo& g = glyph(cp);
    Atlas& atlas = mAtlases[r];
    if (atlas.pages.empty() && atlas.sprites.empty()) preload(r, atlas);
    auto it = atlas.sprites.find(g.index);
    if (it != atlas.sprites.end()) return it->second.texture ? &it->second : nullptr;
    GuiGlyphSprite sp;
    auto bit = mBitmaps.find(g.index);
    if (g.drawable && bit != mBitmaps.end()) {
        const Bitmap& b = bit->second;
        if (place(r, atlas, b.width, b.rows, sp)) {
            std::vector<Uint8> rgba(size_t(b.width) * b.rows * 4);
            paintGlyph(rgba.data(), b.width * 4, b.width, b.rows, b.coverage);
            Uint32 format = SDL_PIXELFORMAT_RGBA32;
            for (const Page& p : atlas.pages)
                if (p.texture == sp.texture) format = p.format;
            std::vector<Uint8> converted;
            const Uint8* pixels = rgba.data();
            int pitch = b.width * 4;
            if (format != SDL_PIXELFORMAT_RGBA32) {
                const int bpp = SDL_BYTESPERPIXEL(format);
                converted.resize(size_t(b.width) * b.rows * bpp);
                if (SDL_ConvertPixels(b.width, b.rows, SDL_PIXELFORMAT_RGBA32, rgba.data(), pitch, format,
                                      converted.data(), b.width * bpp) != 0)
                    sp.texture = nullptr;
                pixels = converted.data();
                pitch = b.width * bpp;
            }
            if (sp.texture && SDL_UpdateTexture(sp.texture, &sp.src, pixels, pitch) != 0) sp.texture = nullptr;
            if (sp.texture) ++gGlyphsUploaded;
        }
    }
    // A failure is remembered too, so that a broken glyph costs one attempt, not one per paint.
    auto done = atlas.sprites.emplace(g.index, sp).first;
    return done->second.texture ? &done->second : nullptr;
}
