#include "GuiGlyphCache.h"

#include "GuiEngine.h"

#include <cstring>
#include <memory>

namespace {
constexpr size_t MISSING_REMEMBERED = 1 << 16;
uint64_t gTexturesCreated = 0;
uint64_t gGlyphsLoaded = 0;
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
                auto it = c->mTextures.find(r);
                if (it == c->mTextures.end()) continue;
                for (auto& t : it->second)
                    if (t.second) SDL_DestroyTexture(t.second);
                c->mTextures.erase(it);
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
    for (auto& r : mTextures)
        for (auto& t : r.second)
            if (t.second) EnqueueTextureForDestruction(r.first, t.second);
}

uint64_t GuiGlyphCache::texturesCreated() { return gTexturesCreated; }
uint64_t GuiGlyphCache::glyphsLoaded() { return gGlyphsLoaded; }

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
    auto it = mKerning.find(key);
    if (it != mKerning.end()) return it->second;
    FT_Vector delta{0, 0};
    int k = 0;
    if (FT_Get_Kerning(mFace, previous, current, FT_KERNING_DEFAULT, &delta) == 0) k = int(delta.x >> 6);
    mKerning.emplace(key, k);
    return k;
}

SDL_Texture* GuiGlyphCache::texture(SDL_Renderer* r, FT_ULong cp) {
    if (!r) return nullptr;
    const GuiGlyphInfo& g = glyph(cp);
    auto& perRenderer = mTextures[r];
    auto it = perRenderer.find(g.index);
    if (it != perRenderer.end()) return it->second;
    SDL_Texture* tex = nullptr;
    auto bit = mBitmaps.find(g.index);
    if (g.drawable && bit != mBitmaps.end()) {
        const Bitmap& b = bit->second;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, b.width, b.rows, 32, SDL_PIXELFORMAT_RGBA32);
        if (s) {
            for (int y = 0; y < b.rows; ++y) {
                Uint8* row = static_cast<Uint8*>(s->pixels) + size_t(y) * s->pitch;
                for (int x = 0; x < b.width; ++x) {
                    row[x * 4 + 0] = 255;
                    row[x * 4 + 1] = 255;
                    row[x * 4 + 2] = 255;
                    row[x * 4 + 3] = b.coverage[size_t(y) * b.width + x];
                }
            }
            tex = SDL_CreateTextureFromSurface(r, s);
            SDL_FreeSurface(s);
            if (tex) {
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                ++gTexturesCreated;
            }
        }
    }
    // A failure is remembered too, so that a broken glyph costs one attempt, not one per paint.
    perRenderer.emplace(g.index, tex);
    return tex;
}
