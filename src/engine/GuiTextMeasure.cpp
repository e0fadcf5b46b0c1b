// Sections: tables · building a table · registry · measuring.
#include "GuiTextMeasure.h"

#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Tables

// Within these limits the pen position (26.6 in an int, as SDL_ttf keeps it) cannot overflow and
// every kerning value fits the table's 16 bits.
constexpr int kMaxPixelSize = 512;
constexpr size_t kMaxTextBytes = 16384;
constexpr unsigned kCodepoints = 256;        // printable ASCII and Latin-1
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;  // SDL_ttf's normal hinting

// SDL_ttf's FT_FLOOR: (x & -64) / 64, which is the arithmetic shift, also below zero.
inline int ftFloor(long x) { return int(x >> 6); }
inline int ftCeil(long x) { return ftFloor(x + 63); }

struct Glyph {
    int advance = 0;                         // 26.6, as HarfBuzz's FreeType functions give it
    int16_t left = 0;                        // pixels from the pen to the glyph box
    int16_t width = 0;                       // pixels
    uint8_t slot = 0;                        // row and column in the kerning table
    bool present = false;                    // false outside the proven set or without a glyph
    bool loaded = false;                     // advance and box read (on first use)
    bool known = false;                      // loaded, and usable
    FT_UInt index = 0;                       // the font's glyph
};

// One font file at one pixel size.
struct Table {
    int pixelSize = 0;
    std::string path;                        // absolute; empty for a font in memory
    const unsigned char* memory = nullptr;
    size_t memorySize = 0;

    bool built = false;
    bool usable = false;                     // false: every text falls back
    Glyph glyphs[kCodepoints];               // by codepoint
    size_t slots = 0;                        // glyphs present
    // 26.6 by (left slot, right slot), and one more row of zeros for a glyph without a left
    // neighbour, so that measuring never asks whether there is one.
    std::vector<int16_t> kern;
    // Kept open for glyphs read on first use: loading a glyph runs its hinting program, and a
    // table that read them all at once would pay for some 190 glyphs to measure a few. A face in
    // memory reads the registered bytes, which stay valid while they are registered.
    FT_Face face = nullptr;

    Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    ~Table() {
        if (face) FT_Done_Face(face);
    }
};

// What a registered font looked like when it was opened. A different font can later come to the
// same address, or the font can be changed; both show here, and then the tables do not apply.
struct FontEntry {
    Table* table = nullptr;
    int height = 0, ascent = 0, descent = 0;
    std::string family, style;
};

// Whether codepoint cp is one the tables answer for: printable ASCII and Latin-1 without the
// soft hyphen, which HarfBuzz hides as a default-ignorable character.
bool inProvenSet(unsigned cp) {
    return (cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0xFF && cp != 0xAD);
}

// ---------------------------------------------------------------------------------------------
// Building a table

bool hasSfntTable(FT_Face face, FT_ULong tag) {
    FT_ULong len = 0;
    return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &len) == 0;
}

// The Unicode charmap SDL_ttf picks when it opens a font, in its order of preference; a symbol
// charmap is refused, HarfBuzz maps codepoints to it in ways of its own.
bool selectCharmapLikeSdlTtf(FT_Face face) {
    auto pick = [&](int platform, int encoding) -> FT_CharMap {
        for (int i = 0; i < face->num_charmaps; ++i) {
            FT_CharMap cm = face->charmaps[i];
            if (cm->platform_id == platform && (encoding < 0 || cm->encoding_id == encoding)) return cm;
        }
        return nullptr;
    };
    FT_CharMap cm = pick(3, 10);
    if (!cm) cm = pick(3, 1);
    if (!cm && pick(3, 0)) return false;
    if (!cm) cm = pick(0, -1);
    return cm && FT_Set_Charmap(face, cm) == 0;
}

uint16_t be16(const unsigned char* p) { return uint16_t((p[0] << 8) | p[1]); }

// HarfBuzz scales font units by the size FreeType reports, rounded to its own fixed point.
struct EmScale {
    int64_t mult = 0;
    explicit EmScale(FT_Face face) {
        const uint64_t upem = face->units_per_EM;
        const int xScale = int((uint64_t(face->size->metrics.x_scale) * upem + (1u << 15)) >> 16);
        mult = (int64_t(xScale) << 16) / int64_t(upem);
    }
    int operator()(int v) const { return int((v * mult + 32768) >> 16); }
};

// Reads a `kern` table of one horizontal format-0 subtable into t.kern. Anything else
// (several subtables, cross-stream or minimum values, unsorted pairs, a damaged table) is not
// what the tables reproduce: false.
bool readKerning(FT_Face face, Table& t, const std::vector<std::vector<uint8_t>>& slotsOfGlyph) {
    FT_ULong len = 0;
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &len) != 0) return true;  // nothing kerned
    std::vector<unsigned char> buf(len);
    if (len < 4 || FT_Load_Sfnt_Table(face, TTAG_kern, 0, buf.data(), &len) != 0) return false;
    const unsigned char* p = buf.data();
    if (be16(p) != 0) return false;          // Apple's layout of the table
    const unsigned subtables = be16(p + 2);
    if (subtables == 0) return true;
    if (subtables != 1 || len < 4 + 14) return false;
    const unsigned char* st = p + 4;
    const size_t stLength = be16(st + 2);
    const unsigned coverage = be16(st + 4);
    if (be16(st) != 0 || coverage != 0x0001) return false;
    const size_t pairs = be16(st + 6);
    if (14 + 6 * pairs > stLength || stLength > len - 4) return false;

    const size_t n = t.slots;
    const EmScale scale(face);
    uint32_t lastKey = 0;
    for (size_t i = 0; i < pairs; ++i) {
        const unsigned char* e = st + 14 + 6 * i;
        const unsigned left = be16(e), right = be16(e + 2);
        const uint32_t key = (uint32_t(left) << 16) | right;
        if (i > 0 && key <= lastKey) return false;  // a search over it would be undefined
        lastKey = key;
        if (left >= slotsOfGlyph.size() || right >= slotsOfGlyph.size()) continue;
        const int value = scale(int16_t(be16(e + 4)));
        if (value < INT16_MIN || value > INT16_MAX) return false;
        for (uint8_t a : slotsOfGlyph[left])
            for (uint8_t b : slotsOfGlyph[right]) t.kern[size_t(a) * n + b] = int16_t(value);
    }
    return true;
}

// Reads glyph g's advance and box as SDL_ttf takes them; false where the table cannot follow
// SDL_ttf (a glyph that is no outline, a box beyond 16 bits), which ends the table's use.
bool loadGlyph(Table& t, Glyph& g) {
    g.loaded = true;
    FT_Face face = t.face;
    FT_Fixed adv = 0;
    if (!face || FT_Get_Advance(face, g.index, kLoadFlags, &adv) != 0) return true;  // this glyph falls back
    if (FT_Load_Glyph(face, g.index, kLoadFlags) != 0) return true;
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    // SDL_ttf takes the box from the bitmap fields, which an outline that is only loaded leaves
    // at zero, and then from the metrics.
    long left = slot->bitmap_left, width = slot->bitmap.width;
    if (left == 0 && slot->bitmap_top == 0 && slot->bitmap.rows == 0 && width == 0) {
        const FT_Glyph_Metrics& m = slot->metrics;
        left = ftFloor(m.horiBearingX);
        width = ftCeil(m.horiBearingX + m.width) - left;
    }
    if (left < INT16_MIN || left > INT16_MAX || width < 0 || width > INT16_MAX) return false;
    g.advance = int((adv + (1 << 9)) >> 10);  // 16.16 to 26.6, rounded as HarfBuzz does
    g.left = int16_t(left);
    g.width = int16_t(width);
    g.known = true;
    return true;
}

bool buildTable(FT_Face face, Table& t) {
    if (!FT_IS_SFNT(face) || !FT_IS_SCALABLE(face) || FT_HAS_MULTIPLE_MASTERS(face)) return false;
    // With any of these HarfBuzz substitutes or positions by rules the tables do not follow.
    static const FT_ULong kLayoutTables[] = {TTAG_GSUB, TTAG_GPOS, TTAG_GDEF, TTAG_morx,
                                             TTAG_mort, FT_MAKE_TAG('k', 'e', 'r', 'x'), TTAG_trak};
    for (FT_ULong tag : kLayoutTables)
        if (hasSfntTable(face, tag)) return false;
    if (!selectCharmapLikeSdlTtf(face)) return false;
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(t.pixelSize) * 64, 0, 0) != 0) return false;

    std::vector<std::vector<uint8_t>> slotsOfGlyph(size_t(face->num_glyphs));
    int first = -1;
    for (unsigned cp = 0; cp < kCodepoints; ++cp) {
        if (!inProvenSet(cp)) continue;
        const FT_UInt gi = FT_Get_Char_Index(face, cp);
        if (gi == 0 || gi >= slotsOfGlyph.size()) continue;  // HarfBuzz would show a missing glyph
        Glyph& g = t.glyphs[cp];
        g.index = gi;
        g.slot = uint8_t(t.slots++);
        g.present = true;
        slotsOfGlyph[gi].push_back(g.slot);
        if (first < 0) first = int(cp);
    }
    if (t.slots == 0) return false;
    t.kern.assign((t.slots + 1) * t.slots, 0);
    if (!readKerning(face, t, slotsOfGlyph)) return false;
    // One glyph now, so that a font whose glyphs are no outlines at this size is refused at once.
    t.face = face;
    const bool usable = loadGlyph(t, t.glyphs[first]);
    t.face = nullptr;
    return usable;
}

// ---------------------------------------------------------------------------------------------
// Registry

struct Registry {
    FT_Library library = nullptr;
    std::vector<std::unique_ptr<Table>> tables;
    std::unordered_map<TTF_Font*, FontEntry> fonts;
    TTF_Font* lastFont = nullptr;            // the font asked for last, looked up once per run of calls
    FontEntry* lastEntry = nullptr;
};

Registry gRegistry;

Registry& registry() { return gRegistry; }

Table* tableFor(int pixelSize, const std::string& path, const unsigned char* memory, size_t memorySize) {
    Registry& reg = registry();
    for (const auto& t : reg.tables)
        if (t->pixelSize == pixelSize && t->path == path && t->memory == memory && t->memorySize == memorySize)
            return t.get();
    auto t = std::make_unique<Table>();
    t->pixelSize = pixelSize;
    t->path = path;
    t->memory = memory;
    t->memorySize = memorySize;
    reg.tables.push_back(std::move(t));
    return reg.tables.back().get();
}

void build(Table& t) {
    t.built = true;
    FT_Library library = registry().library;
    if (!library) return;
    FT_Face face = nullptr;
    const FT_Error err = t.memory ? FT_New_Memory_Face(library, t.memory, FT_Long(t.memorySize), 0, &face)
                                  : FT_New_Face(library, t.path.c_str(), 0, &face);
    if (err) return;
    t.usable = buildTable(face, t);
    if (t.usable) {
        t.face = face;                       // for the glyphs read on first use
    } else {
        t.kern.clear();
        FT_Done_Face(face);
    }
}

// The registered entry of font, if the font still is what it was when it was opened.
FontEntry* entryFor(TTF_Font* font) {
    Registry& reg = registry();
    FontEntry* e = nullptr;
    if (font == reg.lastFont) {
        e = reg.lastEntry;
    } else {
        auto it = reg.fonts.find(font);
        e = it == reg.fonts.end() ? nullptr : &it->second;
        reg.lastFont = font;
        reg.lastEntry = e;
    }
    if (!e) return nullptr;
    if (TTF_GetFontStyle(font) != TTF_STYLE_NORMAL || TTF_GetFontOutline(font) != 0 ||
        TTF_GetFontHinting(font) != TTF_HINTING_NORMAL || TTF_GetFontKerning(font) == 0 || TTF_GetFontSDF(font))
        return nullptr;
    if (TTF_FontHeight(font) != e->height || TTF_FontAscent(font) != e->ascent || TTF_FontDescent(font) != e->descent)
        return nullptr;
    const char* family = TTF_FontFaceFamilyName(font);
    const char* style = TTF_FontFaceStyleName(font);
    if (!family || !style || std::strcmp(e->family.c_str(), family) != 0 || std::strcmp(e->style.c_str(), style) != 0)
        return nullptr;
    return e;
}

}  // namespace

void GuiRegisterFont(FT_Library library, TTF_Font* font, int pixelSize, const char* path,
                     const unsigned char* memory, size_t memorySize) {
    if (!font) return;
    Registry& reg = registry();
    reg.lastFont = nullptr;
    reg.lastEntry = nullptr;
    reg.fonts.erase(font);
    if (!library || pixelSize < 1 || pixelSize > kMaxPixelSize) return;
    if (reg.library && reg.library != library) GuiForgetFonts();
    reg.library = library;

    std::string where;
    if (!memory) {
        if (!path) return;
        // The font was opened relative to the working directory of this moment.
        std::error_code ec;
        std::filesystem::path abs = std::filesystem::absolute(path, ec);
        if (ec) return;
        where = abs.string();
    }
    const char* family = TTF_FontFaceFamilyName(font);
    const char* style = TTF_FontFaceStyleName(font);
    if (!family || !style) return;
    FontEntry e;
    e.table = tableFor(pixelSize, where, memory, memory ? memorySize : 0);
    e.height = TTF_FontHeight(font);
    e.ascent = TTF_FontAscent(font);
    e.descent = TTF_FontDescent(font);
    e.family = family;
    e.style = style;
    reg.fonts.emplace(font, std::move(e));
}

void GuiForgetFonts() {
    Registry& reg = registry();
    reg.fonts.clear();
    reg.tables.clear();
    reg.lastFont = nullptr;
    reg.lastEntry = nullptr;
    reg.library = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Measuring

bool GuiMeasureTextWidthFast(TTF_Font* font, const std::string& text, int& width) {
    if (!font) return false;
    FontEntry* e = entryFor(font);
    if (!e) return false;
    Table& t = *e->table;
    if (!t.built) build(t);
    if (!t.usable) return false;

    // SDL_ttf places each glyph at the floor of its HarfBuzz pen position (kerning included),
    // spans from the smallest left edge, never right of 0, to the largest right edge or the
    // pen's end, whichever is further: trailing spaces count.
    if (text.size() > kMaxTextBytes) return false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.c_str());
    const size_t n = t.slots;
    const int16_t* const kern = t.kern.data();
    const int16_t* kernRow = kern + n * n;   // nothing on the left of the first glyph
    int pen = 0, minx = 0, maxx = 0;
    for (;;) {
        unsigned c = *p;
        if (c == 0) break;                   // TTF_SizeUTF8 reads up to the first NUL
        if (c < 0x80) {
            ++p;
        } else {
            // Only the two-byte forms of U+0080..U+00FF; the byte after a lead is at worst the
            // terminating NUL, so nothing past the string is read.
            if ((c != 0xC2 && c != 0xC3) || (p[1] & 0xC0) != 0x80) return false;
            c = ((c & 0x1F) << 6) | (p[1] & 0x3F);
            p += 2;
        }
        Glyph& g = t.glyphs[c];
        if (!g.loaded && g.present && !loadGlyph(t, g)) {
            t.usable = false;
            t.kern.clear();
            return false;
        }
        if (!g.known) return false;
        pen += kernRow[g.slot];
        const int left = ftFloor(pen) + g.left;
        minx = std::min(minx, left);
        maxx = std::max(maxx, left + g.width);
        pen += g.advance;
        kernRow = kern + g.slot * n;
    }
    maxx = std::max(maxx, ftFloor(pen));
    width = maxx - minx;
    return true;
}

int GuiMeasureTextWidth(TTF_Font* font, const std::string& text) {
    if (!font || text.empty()) return 0;
    int w = 0;
    if (GuiMeasureTextWidthFast(font, text, w)) return w;
    int h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return std::max(0, w);
}
