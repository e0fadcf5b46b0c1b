// Glyph metrics and glyph textures of one FreeType face at one pixel size, kept for the life of
// the face, so that laying out and drawing text loads and rasterises each glyph once.
#pragma once

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <unordered_map>
#include <vector>

// Where a glyph's pixels lie: a rectangle of one of the cache's atlas pages.
struct GuiGlyphSprite {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{0, 0, 0, 0};
    SDL_Point texel{0, 0};                   // an opaque white texel of the page (GuiTexelFill.h)
};

struct GuiGlyphInfo {
    FT_UInt index = 0;                       // glyph index (0 when the face has none for the code point)
    bool loaded = false;                     // the glyph loaded and rendered
    int left = 0;                            // bitmap left bearing
    int top = 0;                             // bitmap top above the baseline
    int width = 0;                           // bitmap width
    int rows = 0;                            // bitmap height
    int advance = 0;                         // pen advance in whole pixels
    bool drawable = false;                   // an 8-bit grey bitmap with pixels
};

class GuiGlyphCache {
public:
    // The cache of face at its current pixel size; null for a null face. Caches live until the
    // face is destroyed (FT_Done_Face), which drops them and retires their textures.
    static GuiGlyphCache* forFace(FT_Face face);

    const GuiGlyphInfo& glyph(FT_ULong cp);
    bool hasGlyph(FT_ULong cp) { return glyph(cp).index != 0; }
    int kerning(FT_UInt previous, FT_UInt current);   // default-mode kerning x in whole pixels
    bool hasKerning() const { return mHasKerning; }
    // A white glyph with its coverage as alpha, uploaded once per renderer into an atlas page
    // shared by the face's other glyphs at this size, so that a run of text draws from one
    // texture; null when the glyph has no grey pixels or cannot be uploaded. The page is shared:
    // tint it with SDL_SetTextureColorMod before each copy.
    const GuiGlyphSprite* sprite(SDL_Renderer* r, FT_ULong cp);
    size_t pageCount(SDL_Renderer* r) const;  // atlas pages made for r (for tests)

    int ascent() const { return mAscent; }
    int descent() const { return mDescent; }
    int lineHeight() const { return mLineHeight; }
    FT_Face face() const { return mFace; }

    static uint64_t texturesCreated();       // atlas pages over all caches, for tests and benchmarks
    static uint64_t glyphsLoaded();
    static uint64_t glyphsUploaded();        // glyphs put on a page, over all caches

    GuiGlyphCache(FT_Face face);
    ~GuiGlyphCache();
    GuiGlyphCache(const GuiGlyphCache&) = delete;
    GuiGlyphCache& operator=(const GuiGlyphCache&) = delete;

private:
    struct Bitmap {
        int width = 0, rows = 0;
        std::vector<unsigned char> coverage;
    };
    const GuiGlyphInfo& byIndex(FT_UInt index);

    FT_Face mFace;
    int mAscent = 0, mDescent = 0, mLineHeight = 0;
    uint64_t mSizeKey = 0;                   // x and y pixels per em
    bool mHasKerning = false;
    // Glyphs are kept by glyph index, so that code points the face lacks (all glyph 0) share one
    // entry, however many of them a text holds.
    const GuiGlyphInfo* mLatin[256] = {};    // the common code points without hashing
    std::unordered_map<FT_ULong, FT_UInt> mIndexOf;
    std::unordered_map<FT_UInt, GuiGlyphInfo> mGlyphs;
    std::unordered_map<uint64_t, int> mKerning;
    // The pairs met last, without hashing: laying out a long text asks for the same few again
    // and again.
    struct KernSlot {
        uint64_t key = ~uint64_t(0);
        int value = 0;
    };
    static constexpr size_t KERN_SLOTS = 1024;
    KernSlot mKernRecent[KERN_SLOTS];
    std::unordered_map<FT_UInt, Bitmap> mBitmaps;
    struct Page {
        SDL_Texture* texture = nullptr;
        Uint32 format = 0;
        int width = 0, height = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;   // glyphs are packed in rows (shelves)
    };
    struct Atlas {
        std::vector<Page> pages;
        std::unordered_map<FT_UInt, GuiGlyphSprite> sprites;   // a null texture: no pixels
    };
    bool place(SDL_Renderer* r, Atlas& atlas, int w, int h, GuiGlyphSprite& out);
    bool openPage(SDL_Renderer* r, Atlas& atlas, SDL_Surface* pixels, int w, int h);
    void preload(SDL_Renderer* r, Atlas& atlas);
    std::unordered_map<SDL_Renderer*, Atlas> mAtlases;

    friend struct GuiGlyphCacheRegistry;
};
