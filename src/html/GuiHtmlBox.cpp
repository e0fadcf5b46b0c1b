// The HTML view. Sections: helpers · construction and document · fonts and images · layout ·
// tiles and painting · selection and links · events.
#include "GuiHtmlBox.h"

#include "GuiDraw.h"
#include "GuiEngine.h"
#include "GuiTexelFill.h"
#include "HtmlParser.h"
#include "HtmlPicture.h"
#include "tamsel.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>

// Before C++17 a static constexpr array also needs this definition outside the class once it is
// indexed at run time, as fontFor does; without it such a build fails to link.
constexpr int GuiHtmlBox::kFontSizes[GuiHtmlBox::kFontSlotCount];

// ---------------------------------------------------------------- helpers

namespace {

constexpr int kParagraphGap = 6;
constexpr int kHeadingGapAbove = 10;
constexpr int kListItemGap = 2;
constexpr int kTableGap = 8;
// List text starts at x = 24 and wraps back to that same x. The marker goes into the free strip on
// the left: a bullet covers x = 9 to 14 (24 - 15, six wide), and a number ends four pixels before
// the text.
constexpr int kListIndent = 24;
constexpr int kBulletOffset = 15;
constexpr int kBulletSize = 6;
constexpr int kNumberGap = 4;
constexpr int kDefaultLineSkip = 16;
constexpr int kExactCharXLimit = 32;         // longer words sum glyph advances instead
constexpr size_t kWordMeasureLimit = 200000; // distinct words kept per layout
const SDL_Color kGridColor{180, 180, 180, 255};
// Drawn over the finished text with alpha blending, so the alpha has to stay well below 255 for
// selected words to remain readable.
const SDL_Color kSelectionColor{51, 153, 255, 90};
const SDL_Color kTrackColor{230, 230, 230, 255};
const SDL_Color kThumbColor{160, 160, 160, 255};

// Length of the UTF-8 sequence at i; a byte that starts no valid sequence is one character.
size_t utf8Step(const std::string& s, size_t i, Uint32* cp = nullptr) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = s.size();
    // The bound is tested before the byte is read, so a sequence cut off by the end of the string
    // fails here and its lead byte counts as one character.
    auto cont = [&](size_t k) { return i + k < n && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
    auto bits = [&](size_t k) { return Uint32(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    // The fallback is U+FFFD with length 1. Every result is therefore at least 1, which is what
    // makes the loops that advance by utf8Step end on any input.
    Uint32 v = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
        v = c;
    } else if (c >= 0xC2 && c <= 0xDF && cont(1)) {
        v = (Uint32(c & 0x1F) << 6) | bits(1);
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF && cont(1) && cont(2)) {
        // The bytes E2 82 AC give 0x2000 | 0x80 | 0x2C = 0x20AC. The test that follows refuses
        // overlong forms (below 0x800) and surrogates, which then count as single bytes.
        Uint32 t = (Uint32(c & 0x0F) << 12) | (bits(1) << 6) | bits(2);
        if (t >= 0x800 && (t < 0xD800 || t > 0xDFFF)) {
            v = t;
            len = 3;
        }
    } else if (c >= 0xF0 && c <= 0xF4 && cont(1) && cont(2) && cont(3)) {
        // The range check is still needed after the lead byte test: F0 80 .. would be an overlong
        // form and F4 90 .. would lie above U+10FFFF.
        Uint32 t = (Uint32(c & 0x07) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
        if (t >= 0x10000 && t <= 0x10FFFF) {
            v = t;
            len = 4;
        }
    }
    if (cp) *cp = v;
    return len;
}

// Steps exactly as measureCharX and codePointSlice do, so for any word, valid UTF-8 or not, the
// count agrees with the number of boundaries measured for it.
int codePointCount(const std::string& s) {
    int count = 0;
    for (size_t i = 0; i < s.size(); i += utf8Step(s, i)) ++count;
    return count;
}

// Byte offsets of the code-point boundaries [from, to) of s.
std::string codePointSlice(const std::string& s, int from, int to) {
    // Walks i in bytes and k in code points together. For "aéb" with from 1 and to 2, i passes 0,
    // 1 and 3, so the slice is bytes 1 to 3, the "é". A to past the end keeps everything up to the
    // end, and a from at or after to gives an empty string.
    size_t i = 0, start = s.size(), end = s.size();
    int k = 0;
    for (; i < s.size(); i += utf8Step(s, i), ++k) {
        if (k == from) start = i;
        if (k == to) {
            end = i;
            break;
        }
    }
    if (k == from && start == s.size()) start = i;
    if (start >= end) return std::string();
    return s.substr(start, end - start);
}

// Half the int range leaves room to add two clamped coordinates without overflow.
int clampInt(int64_t v) { return int(std::max<int64_t>(INT_MIN / 2, std::min<int64_t>(INT_MAX / 2, v))); }

// Only "data:" and names of the form "scheme://" are URLs; "bild:1.png" is a local file, and
// one letter before ':' is a drive.
bool hasUrlScheme(const std::string& src) {
    size_t colon = src.find(':');
    if (colon == std::string::npos || colon < 2 || src.compare(colon, 3, "://") != 0) return false;
    for (size_t k = 0; k < colon; ++k) {
        char c = src[k];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (k > 0 && ((c >= '0' && c <= '9') || c == '+' ||
                                                                                  c == '-' || c == '.'));
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- construction and document

GuiHtmlBox::GuiHtmlBox(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color bg, SDL_Renderer* renderer)
    : GuiObject(parent, id, x, y, w, h, bg), mRenderer(renderer), mBgColor(bg) {}

// Tiles go first because their textures are handed to the destruction queue together with the
// renderer. The fonts are closed last; every laid out word holds a borrowed pointer to one of
// them.
GuiHtmlBox::~GuiHtmlBox() {
    retireTiles();
    freePictures();
    for (TTF_Font*& f : mSizedFonts)
        if (f) TTF_CloseFont(f);
}

// The order matters: old pictures must go before relayout, which loads the new ones into the same
// map. Layout must precede bakeSurface, which marks the current width as done, and the scroll bar
// comes last because it needs the new content height.
void GuiHtmlBox::setHtml(const std::string& html) {
    mDocument = HtmlParser::parse(html);
    freePictures();
    relayout();
    bakeSurface();
    mScrollY = 0;
    updateScrollbarLayout();
    invalidate();
}

void GuiHtmlBox::scrollToTop() {
    mScrollY = 0;
    updateScrollbarLayout();
    invalidate();
}

SDL_Rect GuiHtmlBox::getLayoutRunRect(int i) const {
    if (i < 0 || i >= int(mLayoutRuns.size())) return SDL_Rect{0, 0, 0, 0};
    return mLayoutRuns[size_t(i)].rect;
}

std::string GuiHtmlBox::getLayoutRunText(int i) const {
    if (i < 0 || i >= int(mLayoutRuns.size())) return std::string();
    return mLayoutRuns[size_t(i)].text;
}

bool GuiHtmlBox::getValueText(std::string& out) {
    out = getSelectedText();
    return true;
}

// "scroll" is the one part known here; for another name out is left as it was.
bool GuiHtmlBox::getValueTextOf(const std::string& part, std::string& out) {
    if (part != "scroll") return false;
    out = std::to_string(mScrollY);
    return true;
}

// ---------------------------------------------------------------- fonts and images

// One font object per slot and style: switching styles on one font would flush SDL_ttf's
// glyph cache on every run.
TTF_Font* GuiHtmlBox::fontFor(int headingLevel, int styleFlags) {
    // Each slot owns eight consecutive entries, one for each mix of the bold, italic and underline
    // bits, so a style never spills into the next slot. Heading levels other than 1 to 3 use the
    // body size.
    int slot = headingLevel == 1 ? FontH1 : headingLevel == 2 ? FontH2 : headingLevel == 3 ? FontH3 : FontBody;
    int idx = slot * 8 + (styleFlags & 7);
    if (!mFontTried[idx]) {
        // Set before the attempt, so a font that cannot be opened is tried once and afterwards
        // answered with null. layoutRunsWrapped then falls back to the unstyled font of that size.
        mFontTried[idx] = true;
        mSizedFonts[idx] = GuiOpenFontAtSize(kFontSizes[slot]);
        if (mSizedFonts[idx]) TTF_SetFontStyle(mSizedFonts[idx], styleFlags & 7);
    }
    return mSizedFonts[idx];
}

// Returns a surface the caller must free, or null after the reason has been logged. Everything
// that does not begin with "data:" is treated as a file name.
SDL_Surface* GuiHtmlBox::loadImageSurface(const std::string& src) {
    std::string why;
    if (src.compare(0, 5, "data:") != 0) {
        SDL_Surface* s = nullptr;
        // Only local files: a URL is never fetched.
        if (hasUrlScheme(src))
            why = "not a local file";
        else if (SDL_RWops* rw = HtmlPicture::openRegularFile(src, why))
            s = HtmlPicture::decode(rw, HtmlPicture::fileTypeOf(src), kMaxImagePixels, why);
        if (!s) tmError("GuiHtmlBox: IMG_Load failed for '%s': %s", src.c_str(), why.c_str());
        return s;
    }
    size_t at = src.find("base64,");
    if (at == std::string::npos) {
        tmError("GuiHtmlBox: unsupported data URI (no base64 payload)");
        return nullptr;
    }
    // Base64 decodes to fewer bytes than it has characters, so the payload's own length is room
    // enough. The extra byte keeps the buffer from being empty when nothing follows the comma.
    std::vector<unsigned char> bytes(src.size() - (at + 7) + 1);
    int n = tmBase64Decode(src.c_str() + at + 7, bytes.data(), bytes.size());
    if (n <= 0) {
        tmError("GuiHtmlBox: base64 decode failed for inline image");
        return nullptr;
    }
    // SDL reads these bytes in place and does not copy them, so the vector has to live until
    // decoding is finished.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), n);
    SDL_Surface* s = rw ? HtmlPicture::decode(rw, nullptr, kMaxImagePixels, why) : nullptr;
    if (!s) tmError("GuiHtmlBox: IMG_Load_RW failed for inline image: %s", rw ? why.c_str() : SDL_GetError());
    return s;
}

// Entries for failed or unkept pictures hold a null surface, which SDL_FreeSurface accepts. The
// pixel count must be reset with the map, or the budget would stay partly used up by pictures that
// are gone.
void GuiHtmlBox::freePictures() {
    for (auto& p : mImages) SDL_FreeSurface(p.second.surface);
    mImages.clear();
    mKeptImagePixels = 0;
}

// A picture is kept at the size it is shown, never larger, and only while all kept pictures
// stay within a budget; the rest are decoded again when their tiles are painted.
const GuiHtmlBox::Picture* GuiHtmlBox::pictureFor(const std::string& src, int cw) {
    // Returns the entry with its shown size set, or null for a picture that failed. The entry may
    // have no surface even on success, so a caller may rely on shownW and shownH but must check
    // surface before drawing. Blocks naming the same source share one entry.
    auto found = mImages.find(src);
    if (found == mImages.end()) {
        Picture p;
        p.surface = loadImageSurface(src);   // failures are remembered too: reported once
        if (p.surface) {
            p.ok = true;
            p.naturalW = p.surface->w;
            p.naturalH = p.surface->h;
        }
        found = mImages.emplace(src, p).first;
    }
    Picture& p = found->second;
    if (!p.ok) return nullptr;
    int w = p.naturalW, h = p.naturalH;
    // Only shrinks, keeping the proportions: 1600 by 900 in a column of 800 becomes 800 by 450.
    // Very flat pictures keep a height of at least 1, and the product is taken in 64 bits so that
    // it cannot overflow.
    if (w > cw && w != 0) {
        h = int(std::max<int64_t>(1, int64_t(h) * cw / w));
        w = cw;
    }
    // This also returns entries over the budget, whose surface is null, so laying out again at an
    // unchanged size does not decode them again.
    if (p.shownW == w && p.shownH == h) return &p;
    // Another size: start again from the original, decoding it again unless it is at hand.
    mKeptImagePixels -= p.keptPixels;
    p.keptPixels = 0;
    SDL_Surface* original = p.surface;
    p.surface = nullptr;
    // A surface that was already scaled is no source for another size, as scaling it again would
    // lose more detail. Only one that still has the natural size is reused.
    if (original && (original->w != p.naturalW || original->h != p.naturalH)) {
        SDL_FreeSurface(original);
        original = nullptr;
    }
    if (!original) original = loadImageSurface(src);
    if (original && (original->w != p.naturalW || original->h != p.naturalH)) {
        SDL_FreeSurface(original);           // the file changed meanwhile
        original = nullptr;
    }
    // From here two surfaces may exist. If scaling made a new one, or failed and gave null, the
    // original is freed on the next line; if the size already fits, both names mean the same
    // surface and it is kept.
    p.surface = original && (original->w != w || original->h != h) ? HtmlPicture::scale(original, w, h) : original;
    if (p.surface != original) SDL_FreeSurface(original);
    if (!p.surface) {
        // The entry stays in the map as failed, so neither layout nor painting tries this source
        // again until freePictures empties the map.
        p.ok = false;
        return nullptr;
    }
    p.shownW = w;
    p.shownH = h;
    const int64_t pixels = int64_t(w) * h;
    // The shown size was recorded before this test, so a picture dropped here still takes its
    // place in the layout and bakeTile can scale a fresh copy to it.
    if (mKeptImagePixels + pixels > kKeptImagePixels) {
        SDL_FreeSurface(p.surface);          // over the budget: each tile decodes it afresh
        p.surface = nullptr;
    } else {
        p.keptPixels = pixels;
        mKeptImagePixels += pixels;
    }
    return &p;
}

// ---------------------------------------------------------------- layout

const GuiHtmlBox::WordMeasure& GuiHtmlBox::measureWord(TTF_Font* font, const std::string& word) {
    // The raw bytes of the font pointer come first in the key. They have a fixed length, so the
    // same word in another size or style gets its own entry and two different pairs cannot form
    // one key.
    std::string key(reinterpret_cast<const char*>(&font), sizeof font);
    key += word;
    auto it = mWordMeasures.find(key);
    if (it != mWordMeasures.end()) return it->second;
    // Starting over bounds the memory, but it ends every reference handed out before. Callers must
    // copy what they need before they ask for the next word.
    if (mWordMeasures.size() >= kWordMeasureLimit) mWordMeasures.clear();
    WordMeasure m;
    TTF_SizeUTF8(font, word.c_str(), &m.w, &m.h);
    measureCharX(font, word, m.w, m.charX);
    return mWordMeasures.emplace(std::move(key), std::move(m)).first->second;
}

// Fills out with the x of every code point boundary, from 0 at the start to the end of the word,
// so it has one entry more than the word has code points. Selection, hit testing and clipping to
// the tile all index this list.
void GuiHtmlBox::measureCharX(TTF_Font* font, const std::string& word, int width, std::vector<int>& out) {
    out.clear();
    out.push_back(0);
    int count = codePointCount(word);
    if (count <= kExactCharXLimit) {
        for (size_t i = 0; i < word.size();) {
            i += utf8Step(word, i);
            int w = 0, h = 0;
            // Measuring the whole prefix, not the single glyph, lets kerning and rounding enter
            // each boundary just as they do in the drawn word.
            TTF_SizeUTF8(font, word.substr(0, i).c_str(), &w, &h);
            out.push_back(w);
        }
        return;
    }
    // A long word: prefix measuring would be quadratic, so the advances are summed. The sum
    // drifts from the drawn width (bold adds a pixel per glyph to each advance, not to the
    // drawn word), so the drift is spread evenly and the last boundary is the drawn width.
    int x = 0;
    Uint32 prev = 0;
    for (size_t i = 0; i < word.size();) {
        Uint32 cp = 0;
        i += utf8Step(word, i, &cp);
        int minx, maxx, miny, maxy, advance = 0;
        if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
        if (prev) x += TTF_GetFontKerningSizeGlyphs32(font, prev, cp);
        x += advance;
        prev = cp;
        out.push_back(x);
    }
    // With 40 code points, a sum of 440 and a drawn width of 400 the drift is 40. Boundary 10 at x
    // = 110 moves to 110 - 40 * 10 / 40 = 100, and the last one lands on 400. The clamps keep the
    // boundaries from running backwards or past the width, so no selection rectangle gets a
    // negative width.
    const int64_t drift = int64_t(out.back()) - width;
    for (size_t k = 1; k < out.size(); ++k)
        out[k] = std::min(width, std::max(out[k - 1], clampInt(out[k] - drift * int64_t(k) / count)));
}

// Places words from left to right in document coordinates, appends them to mLayoutRuns and returns
// the height used. Callers stack blocks by adding that height, and table cells use the same path
// with their own startX and width.
int GuiHtmlBox::layoutRunsWrapped(const std::vector<HtmlRun>& runs, int startX, int startY, int width,
                                  int headingLevel) {
    TTF_Font* base = fontFor(headingLevel, 0);
    if (!base) return 0;
    int lineSkip = TTF_FontLineSkip(base);
    if (lineSkip < 1) lineSkip = kDefaultLineSkip;
    int lineX = startX, lineY = startY, lineHeight = 0;
    bool firstOfBlock = true;
    bool pendingWrap = false;                // a wrap whose first word turned out empty
    const int64_t right = int64_t(startX) + width;
    for (const HtmlRun& run : runs) {
        int flags = (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0) |
                    (run.underline ? TTF_STYLE_UNDERLINE : 0);
        TTF_Font* font = fontFor(headingLevel, flags);
        if (!font) font = base;
        const std::string& t = run.text;
        size_t start = 0;
        while (start < t.size()) {
            // Searching from start + 1 leaves each space at the front of the word after it: "Hello
            // big world" gives "Hello", " big" and " world". The spaces are thus measured, drawn
            // and copied as part of the words.
            size_t end = t.find(' ', start + 1);
            if (end == std::string::npos) end = t.size();
            std::string word = t.substr(start, end - start);
            start = end;
            // A space at the start of a line would indent it, so it is dropped before measuring.
            if (lineX == startX && word[0] == ' ') word.erase(0, 1);
            if (word.empty()) continue;
            const WordMeasure* m = &measureWord(font, word);
            bool wrapped = pendingWrap;
            // With startX 0, width 100 and lineX 80, a word of 30 would end at 110 and wraps,
            // while one of 20 ends at exactly 100 and stays. The first word of a line is placed
            // whatever its width, so an overlong word cannot wrap without end.
            if (lineX != startX && int64_t(lineX) + m->w > right) {
                lineY += lineHeight ? lineHeight : lineSkip;
                lineX = startX;
                lineHeight = 0;
                wrapped = true;
                if (word[0] == ' ') {
                    word.erase(0, 1);
                    if (word.empty()) {
                        // The word was just the space at which the line broke. The wrap is
                        // remembered for the next word, or that word would lack its line start
                        // mark and getSelectedText would join it to the one before.
                        pendingWrap = !firstOfBlock;
                        continue;
                    }
                    // Without its space the word is narrower and its boundaries differ, so the
                    // first measurement no longer fits.
                    m = &measureWord(font, word);
                }
            }
            pendingWrap = false;
            const int w = m->w, h = m->h;
            PositionedRun pr;
            pr.rect = SDL_Rect{lineX, lineY, w, h};
            pr.font = font;
            pr.styleFlags = flags;
            pr.color = run.color;
            // These two flags decide what getSelectedText puts before the word: a newline at a
            // block start, a space at a wrapped line whose own space was dropped. Each table cell
            // is laid out by a call of its own and so begins as a new block.
            pr.blockStart = firstOfBlock;
            pr.wrappedLineStart = !firstOfBlock && wrapped;
            firstOfBlock = false;
            pr.charX = m->charX;
            pr.text = std::move(word);
            // Links are recorded word by word, so one that wraps over several lines is clickable
            // on each of them and not in the empty space beside them. This has to happen before pr
            // is moved away below.
            if (!run.href.empty()) mLinkRegions.push_back(LinkRegion{pr.rect, run.href});
            mMaxRunHeight = std::max(mMaxRunHeight, h);
            mLayoutRuns.push_back(std::move(pr));
            lineX = clampInt(int64_t(lineX) + w);
            lineHeight = std::max(lineHeight, h);
        }
    }
    // A block without words, such as an empty paragraph, still takes one line of height.
    if (lineHeight == 0) lineHeight = lineSkip;
    return lineY + lineHeight - startY;
}

// Works in two passes: first the natural width of each column over all rows, then the placing of
// the cells at the final column positions. A table without any cell reports height 0 and adds no
// lines.
void GuiHtmlBox::layoutTable(const HtmlTableBlock& table, int startX, int startY, int width, int& height) {
    height = 0;
    size_t columns = 0;
    for (const HtmlTableRow& row : table.rows) columns = std::max(columns, row.cells.size());
    if (columns == 0) return;
    const int pad = std::max(0, table.cellPadding);
    TTF_Font* body = fontFor(0, 0);
    std::vector<int64_t> colW(columns, 0);
    for (const HtmlTableRow& row : table.rows)
        for (size_t c = 0; c < row.cells.size(); ++c) {
            int64_t w = 0;
            if (body)
                for (const HtmlRun& run : row.cells[c].runs) {
                    int rw = 0, rh = 0;
                    TTF_SizeUTF8(body, run.text.c_str(), &rw, &rh);
                    w += rw;
                }
            colW[c] = std::max(colW[c], body ? w + 2 * pad : 0);
        }
    int64_t sum = 0;
    for (int64_t w : colW) sum += w;
    int64_t tableW = sum;
    // If the natural widths do not fit, all columns become equal: 200, 50 and 50 in a width of 240
    // become 80 each. The minimum of 1 keeps columns usable when there are more of them than
    // pixels, and the table is then wider than asked.
    if (sum > width) {
        int64_t each = std::max<int64_t>(1, width / int64_t(columns));
        std::fill(colW.begin(), colW.end(), each);
        tableW = each * int64_t(columns);
    }
    std::vector<int> colX(columns);
    int64_t x = startX;
    for (size_t c = 0; c < columns; ++c) {
        colX[c] = clampInt(x);
        x += colW[c];
    }
    const bool grid = table.border > 0;
    const int tw = clampInt(tableW);
    int rowY = startY;
    for (const HtmlTableRow& row : table.rows) {
        int rowH = 0;
        for (size_t c = 0; c < row.cells.size(); ++c) {
            int cw = clampInt(std::max<int64_t>(1, colW[c] - 2 * pad));
            // The cells of a row all start at the same y, and the tallest one sets the row's
            // height. docPosAtMouse therefore sees their first lines as one line.
            rowH = std::max(rowH, layoutRunsWrapped(row.cells[c].runs, colX[c] + pad, rowY + pad, cw, 0));
        }
        rowY += rowH + 2 * pad;
        // The line under the last row lies at startY + height, one pixel below the reported
        // height; it falls into the gap that relayout adds after a table.
        if (grid) mTableGridLines.push_back(SDL_Rect{startX, rowY, tw, 1});
    }
    height = rowY - startY;
    if (grid) {
        mTableGridLines.push_back(SDL_Rect{startX, startY, tw, 1});
        mTableGridLines.push_back(SDL_Rect{startX, startY, 1, height});
        mTableGridLines.push_back(SDL_Rect{startX + tw - 1, startY, 1, height});
        for (size_t c = 0; c < columns; ++c) mTableGridLines.push_back(SDL_Rect{colX[c], startY, 1, height});
    }
}

// Rebuilds every positioned list from mDocument and then the tile index. The selection is dropped
// because it refers to words by index, and those indexes change. Loaded pictures stay and are
// rescaled by pictureFor if the width asks for it.
void GuiHtmlBox::relayout() {
    mLayoutRuns.clear();
    mLayoutImages.clear();
    mListMarkers.clear();
    mTableGridLines.clear();
    mLinkRegions.clear();
    mMaxRunHeight = 0;
    mWordMeasures.clear();
    clearSelection();
    // Room for the scroll bar is reserved even while it is hidden. Otherwise its appearance would
    // narrow the text, change the height and so could decide again whether it is needed.
    const int cw = std::max(1, mWidth - kScrollBarWidth);
    int pen = 0;
    for (const HtmlBlock& b : mDocument) {
        switch (b.type) {
        case HtmlBlockType::Paragraph:
            pen += layoutRunsWrapped(b.runs, 0, pen, cw, 0) + kParagraphGap;
            break;
        case HtmlBlockType::Heading:
            pen += kHeadingGapAbove;
            pen += layoutRunsWrapped(b.runs, 0, pen, cw, b.headingLevel) + kParagraphGap;
            break;
        case HtmlBlockType::ListItem: {
            int h = layoutRunsWrapped(b.runs, kListIndent, pen, std::max(1, cw - kListIndent), 0);
            // The rectangle begins where the text does; bakeTile draws the marker to the left of
            // it. Its height is that of the whole item, which centres a bullet on all its lines.
            mListMarkers.push_back(ListMarker{SDL_Rect{kListIndent, pen, kListIndent, h}, b.ordered, b.listIndex});
            pen += h + kListItemGap;
            break;
        }
        case HtmlBlockType::Image: {
            const Picture* pic = pictureFor(b.imageSrc, cw);
            if (!pic) break;                 // a failed image takes no space and adds no gap
            const int w = pic->shownW, h = pic->shownH;
            mLayoutImages.push_back(PositionedImage{SDL_Rect{0, pen, w, h}, b.imageSrc});
            pen = clampInt(int64_t(pen) + h + kParagraphGap);
            break;
        }
        case HtmlBlockType::Table: {
            int h = 0;
            layoutTable(b.table, 0, pen, cw, h);
            pen += h + kTableGap;
            break;
        }
        }
    }
    // At least 1, so that an empty document still has one tile and the index nt - 1 is valid in
    // indexTiles.
    mContentHeight = std::max(1, pen);
    mWordMeasures.clear();                   // only a layout needs them
    indexTiles();
}

// Which tile paints what, so that painting a tile and finding words near a point cost only
// what lies there.
void GuiHtmlBox::indexTiles() {
    // Division rounded up: content one pixel taller than a tile needs two tiles.
    const int nt = (mContentHeight + kTileHeight - 1) / kTileHeight;
    // The textures must be handed over before assign replaces the tiles, which would lose the only
    // pointers to them.
    retireTiles();
    mTiles.assign(size_t(nt), Tile());
    mTileRuns.assign(size_t(nt), std::vector<int>());
    mTileLinks.assign(size_t(nt), std::vector<int>());
    // Lists a rectangle in each tile it touches, so a tall picture appears in several tiles and
    // each one paints its own part.
    auto span = [&](const SDL_Rect& r, std::vector<int> Tile::*list, int idx) {
        if (r.w <= 0 || r.h <= 0 || r.x >= mWidth) return;
        int t0 = std::max(0, tileOf(r.y)), t1 = std::min(nt - 1, tileOf(r.y + r.h - 1));
        for (int t = t0; t <= t1; ++t) (mTiles[size_t(t)].*list).push_back(idx);
    };
    // Words, like links, are listed once, under the tile that holds their top edge. Readers
    // therefore also look at the tile before, which finds every word as long as none is taller
    // than a tile. The indexes in each list rise, and docPosAtMouse relies on that order.
    for (size_t i = 0; i < mLayoutRuns.size(); ++i)
        mTileRuns[size_t(std::min(nt - 1, tileOf(mLayoutRuns[i].rect.y)))].push_back(int(i));
    for (size_t i = 0; i < mLinkRegions.size(); ++i)
        mTileLinks[size_t(std::min(nt - 1, tileOf(mLinkRegions[i].rect.y)))].push_back(int(i));
    for (size_t i = 0; i < mLayoutImages.size(); ++i) span(mLayoutImages[i].rect, &Tile::images, int(i));
    for (size_t i = 0; i < mListMarkers.size(); ++i) {
        SDL_Rect r = mListMarkers[i].rect;
        r.x = 0;                             // the marker is drawn left of its rectangle
        // A number is drawn at its own height even beside lower text, so the rectangle is made at
        // least 32 pixels tall to reach the next tile if the label does.
        r.h = std::max(r.h, 2 * kDefaultLineSkip);
        span(r, &Tile::markers, int(i));
    }
    for (size_t i = 0; i < mTableGridLines.size(); ++i) span(mTableGridLines[i], &Tile::lines, int(i));
}

// ---------------------------------------------------------------- tiles and painting

void GuiHtmlBox::retireTiles() {
    // The queue takes over the texture, and the pointer is cleared so that a second call cannot
    // enqueue it again. Clearing baked makes render paint the tile anew.
    for (Tile& t : mTiles) {
        if (t.texture) EnqueueTextureForDestruction(mRenderer, t.texture);
        t.texture = nullptr;
        t.baked = false;
    }
}

// The old picture goes at once; tiles are painted when they first come into view.
void GuiHtmlBox::bakeSurface() {
    retireTiles();
    mLastBakedWidth = mWidth;
}

// Paints one tile in memory and turns it into a texture. Everything is positioned in document
// coordinates and moved up by y0; whatever sticks out above or below is clipped by the surface.
// Later steps cover earlier ones: words, markers, pictures, grid lines.
void GuiHtmlBox::bakeTile(int t) {
    Tile& tile = mTiles[size_t(t)];
    // Set before anything can fail, so a tile that cannot be created is not tried and logged on
    // every frame; render skips it for want of a texture.
    tile.baked = true;
    const int y0 = t * kTileHeight;
    const int th = std::min(kTileHeight, mContentHeight - y0);
    const int tw = std::max(1, mWidth);
    // Drawn with source rectangles, so the pixel more where a side is a power of two never shows.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, GuiAvoidPowerOfTwo(tw), GuiAvoidPowerOfTwo(th), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        tmErrorIn("bakeSurface", "GuiHtmlBox: SDL_CreateRGBSurfaceWithFormat failed: %s", SDL_GetError());
        return;
    }
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, mBgColor.r, mBgColor.g, mBgColor.b, mBgColor.a));

    auto paintWord = [&](const PositionedRun& pr) {
        if (!pr.font || pr.rect.x >= tw || pr.rect.y >= y0 + th || pr.rect.y + pr.rect.h <= y0) return;
        // Only the part that fits the tile's width is rasterised: one huge word stays cheap.
        int fit = 0;
        while (fit + 1 < int(pr.charX.size()) && pr.rect.x + pr.charX[size_t(fit)] < tw) ++fit;
        // fit counts the characters that begin left of the tile's right edge. For boundaries 0,
        // 10, 20, 30, a word at x = 85 and a width of 100, the starts 85 and 95 are inside and 105
        // is not, so two characters are drawn and the second is cut by the edge.
        std::string text = fit + 1 >= int(pr.charX.size()) ? pr.text : codePointSlice(pr.text, 0, fit);
        if (text.empty()) return;
        SDL_Surface* g = TTF_RenderUTF8_Blended(pr.font, text.c_str(), pr.color);
        if (!g) return;
        SDL_Rect dst{pr.rect.x, pr.rect.y - y0, g->w, g->h};
        SDL_BlitSurface(g, nullptr, s, &dst);
        SDL_FreeSurface(g);
    };
    // The tile before is included for words that begin there and reach into this one. Such a word
    // is painted in both tiles, and each keeps its own half.
    for (int home = std::max(0, t - 1); home <= t; ++home)
        for (int i : mTileRuns[size_t(home)]) paintWord(mLayoutRuns[size_t(i)]);

    TTF_Font* body = fontFor(0, 0);
    const Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    for (int i : tile.markers) {
        const ListMarker& m = mListMarkers[size_t(i)];
        if (!m.ordered) {
            // Subtracting 3, half the bullet, centres it: an item 20 pixels high gets its bullet
            // at rows 7 to 12.
            SDL_Rect sq{m.rect.x - kBulletOffset, m.rect.y + std::max(0, m.rect.h / 2 - 3) - y0, kBulletSize,
                        kBulletSize};
            SDL_FillRect(s, &sq, black);
        } else if (body) {
            std::string label = std::to_string(m.index) + ".";
            SDL_Surface* g = TTF_RenderUTF8_Blended(body, label.c_str(), SDL_Color{0, 0, 0, 255});
            if (g) {
                // Numbers are aligned by their right edge, so the dots of "9." and "10." stand
                // under each other.
                SDL_Rect dst{m.rect.x - kNumberGap - g->w, m.rect.y - y0, g->w, g->h};
                SDL_BlitSurface(g, nullptr, s, &dst);
                SDL_FreeSurface(g);
            }
        }
    }
    for (int i : tile.images) {
        const PositionedImage& pi = mLayoutImages[size_t(i)];
        auto found = mImages.find(pi.src);
        if (found == mImages.end() || !found->second.ok) continue;
        const Picture& pic = found->second;
        SDL_Surface* img = pic.surface;
        if (!img) {
            // Not kept: decoded and scaled for this tile alone.
            img = loadImageSurface(pi.src);
            // The layout has already reserved pi.rect, so the fresh copy is brought to that size.
            // If scaling fails, img becomes null and the picture is left out of this tile.
            if (img && (img->w != pi.rect.w || img->h != pi.rect.h)) {
                SDL_Surface* scaled = HtmlPicture::scale(img, pi.rect.w, pi.rect.h);
                SDL_FreeSurface(img);
                img = scaled;
            }
            if (!img) continue;
        }
        HtmlPicture::paint(img, img->w != pic.naturalW || img->h != pic.naturalH, SDL_Rect{pi.rect.x, pi.rect.y - y0,
                                                                                   pi.rect.w, pi.rect.h}, s);
        // Only a copy decoded for this tile is freed; the kept surface belongs to mImages and is
        // needed by other tiles.
        if (img != pic.surface) SDL_FreeSurface(img);
    }
    const Uint32 grid = SDL_MapRGBA(s->format, kGridColor.r, kGridColor.g, kGridColor.b, kGridColor.a);
    for (int i : tile.lines) {
        SDL_Rect r = mTableGridLines[size_t(i)];
        r.y -= y0;
        SDL_FillRect(s, &r, grid);
    }
    if (mRenderer) {
        tile.texture = GuiCreatePictureTexture(mRenderer, s);
        if (tile.texture)
            SDL_SetTextureBlendMode(tile.texture, SDL_BLENDMODE_BLEND);
        else
            tmErrorIn("bakeSurface", "GuiHtmlBox: SDL_CreateTextureFromSurface failed: %s", SDL_GetError());
    }
    SDL_FreeSurface(s);
}

void GuiHtmlBox::updateScrollbarLayout() {
    const int maxScroll = std::max(0, mContentHeight - mHeight);
    // This is where the scroll position gets its limits. Code that scrolls may store any value in
    // mScrollY but has to call this before using it: with 1000 pixels of content in a height of
    // 300, it is held to 0 to 700.
    mScrollY = std::max(0, std::min(mScrollY, maxScroll));
    mVScroll.visible = mContentHeight > mHeight;
    if (!mVScroll.visible)
        mVScroll.endDrag();
    else
        mVScroll.layout(mX + mWidth - kScrollBarWidth, mY, kScrollBarWidth, mHeight, mContentHeight, mHeight, mScrollY,
                        -1);
    mLastHeight = mHeight;
}

// Brings layout and scroll bar up to date without drawing, for when positions are needed before
// the next render.
void GuiHtmlBox::refreshLayout() {
    if (mWidth != mLastBakedWidth) {
        relayout();
        bakeSurface();
    }
    updateScrollbarLayout();
}

void GuiHtmlBox::render(SDL_Renderer* r) {
    if (!mRenderer || !r) return;
    if (mWidth != mLastBakedWidth) {
        relayout();
        bakeSurface();
    }
    updateScrollbarLayout();                 // cheap, and follows moves and height changes
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, mBgColor.r, mBgColor.g, mBgColor.b, mBgColor.a);
    SDL_Rect box = rect();
    GuiFillRect(r, &box);
    // Content shorter than the box is copied only to its end; the background filled above shows
    // below it.
    const int h = std::max(0, std::min(mHeight, mContentHeight - mScrollY));
    if (h > 0 && !mTiles.empty()) {
        const int nt = int(mTiles.size());
        // Tiles are painted here the first time they come into view, so a long document costs only
        // what has been scrolled to.
        for (int t = tileOf(mScrollY); t <= std::min(nt - 1, tileOf(mScrollY + h - 1)); ++t) {
            Tile& tile = mTiles[size_t(t)];
            if (!tile.baked) bakeTile(t);
            if (!tile.texture) continue;
            const int y0 = t * kTileHeight;
            // If tiles were 512 high, a scroll of 500 and a box of 100 would take rows 500 to 511
            // of tile 0 for the top 12 pixels and rows 0 to 87 of tile 1 for the rest.
            const int top = std::max(mScrollY, y0);
            const int bottom = std::min({mScrollY + h, y0 + kTileHeight, mContentHeight});
            if (bottom <= top) continue;
            SDL_Rect src{0, top - y0, std::max(1, mWidth), bottom - top};
            SDL_Rect dst{mX, mY + top - mScrollY, std::max(1, mWidth), bottom - top};
            SDL_RenderCopy(r, tile.texture, &src, &dst);
        }
    }
    // Drawn over the tiles and not into them, so a changing selection needs no repainting of
    // tiles.
    renderSelection(r);
    if (mVScroll.visible) mVScroll.render(r, kTrackColor, kThumbColor);
}

// ---------------------------------------------------------------- selection and links

void GuiHtmlBox::clearSelection() {
    mSelStartRun = mSelEndRun = -1;
    mSelStartChar = mSelEndChar = 0;
    mIsSelecting = false;
}

bool GuiHtmlBox::hasSelection() const {
    // Equal ends are a mere caret, as a plain click leaves it, and do not count as a selection.
    return mSelStartRun >= 0 && mSelEndRun >= 0 && (mSelStartRun != mSelEndRun || mSelStartChar != mSelEndChar);
}

// Gives the part [from, to) of one word, with a not after b. For a selection from word 2,
// character 3 to word 4, character 1, word 2 runs from 3 to its end, word 3 is whole and word 4
// gives its first character.
void GuiHtmlBox::selectionRange(int run, const DocPos& a, const DocPos& b, int& from, int& to) const {
    const int count = int(mLayoutRuns[size_t(run)].charX.size()) - 1;
    from = run == a.run ? a.ch : 0;
    to = run == b.run ? b.ch : count;
    from = std::max(0, std::min(from, count));
    to = std::max(0, std::min(to, count));
}

std::string GuiHtmlBox::getSelectedText() const {
    if (!hasSelection()) return std::string();
    DocPos a{mSelStartRun, mSelStartChar}, b{mSelEndRun, mSelEndChar};
    // Dragging upwards or to the left leaves the end before the start, while selectionRange needs
    // them in document order.
    if (docPosBefore(b, a)) std::swap(a, b);
    std::string out;
    const int last = std::min(b.run, int(mLayoutRuns.size()) - 1);
    for (int i = a.run; i <= last; ++i) {
        const PositionedRun& pr = mLayoutRuns[size_t(i)];
        if (i > a.run) {
            // Words that follow on the same line get nothing here, because their space is part of
            // their own text.
            if (pr.blockStart)
                out += '\n';
            else if (pr.wrappedLineStart)
                out += ' ';
        }
        int from, to;
        selectionRange(i, a, b, from, to);
        if (from < to) out += codePointSlice(pr.text, from, to);
    }
    return out;
}

void GuiHtmlBox::renderSelection(SDL_Renderer* r) {
    if (!hasSelection() || mTileRuns.empty()) return;
    DocPos a{mSelStartRun, mSelStartChar}, b{mSelEndRun, mSelEndChar};
    if (docPosBefore(b, a)) std::swap(a, b);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, kSelectionColor.r, kSelectionColor.g, kSelectionColor.b, kSelectionColor.a);
    const int nt = int(mTileRuns.size());
    // Begins one tile early, since a word is listed under the tile of its top edge and may reach
    // down into view.
    const int t0 = std::max(0, tileOf(mScrollY) - 1), t1 = std::min(nt - 1, tileOf(mScrollY + mHeight));
    for (int t = t0; t <= t1; ++t)
        for (int i : mTileRuns[size_t(t)]) {
            if (i < a.run || i > b.run) continue;
            const PositionedRun& pr = mLayoutRuns[size_t(i)];
            int from, to;
            selectionRange(i, a, b, from, to);
            if (from >= to) continue;
            int top = mY + pr.rect.y - mScrollY, bottom = top + pr.rect.h;
            // Clipped by hand to the box, or a half scrolled line would be tinted beyond its upper
            // or lower edge.
            top = std::max(top, mY);
            bottom = std::min(bottom, mY + mHeight);
            if (bottom <= top) continue;
            SDL_Rect sel{mX + pr.rect.x + pr.charX[size_t(from)], top, pr.charX[size_t(to)] - pr.charX[size_t(from)],
                         bottom - top};
            GuiFillRect(r, &sel);
        }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}

// On a miss href is left unchanged, so the caller has to clear it first. Where links overlap, the
// one earliest in the document wins.
bool GuiHtmlBox::hitTestLink(int x, int y, std::string& href) const {
    if (!contains(x, y) || mTileLinks.empty()) return false;
    const int px = x - mX, py = y + mScrollY - mY;
    const int nt = int(mTileLinks.size());
    int best = -1;
    for (int t = std::max(0, tileOf(py) - 1); t <= std::min(nt - 1, tileOf(py)); ++t)
        for (int i : mTileLinks[size_t(t)]) {
            const SDL_Rect& rc = mLinkRegions[size_t(i)].rect;
            if (px >= rc.x && px < rc.x + rc.w && py >= rc.y && py < rc.y + rc.h && (best < 0 || i < best)) best = i;
        }
    if (best < 0) return false;
    href = mLinkRegions[size_t(best)].href.str();
    return true;
}

// Finds the word nearest in height, then the word on that line by x, then the character. A point
// outside the text thus still gives a position, which lets a selection be dragged past the edges
// of the text.
DocPos GuiHtmlBox::docPosAtMouse(int x, int y) const {
    DocPos pos;
    if (mLayoutRuns.empty()) return pos;
    const int64_t docY = int64_t(y) + mScrollY - mY;
    const int64_t localX = int64_t(x) - mX;
    auto distance = [&](const SDL_Rect& rc) -> int64_t {
        if (docY >= rc.y && docY < int64_t(rc.y) + rc.h) return 0;
        if (docY < rc.y) return rc.y - docY;
        return docY - (int64_t(rc.y) + rc.h) + 1;
    };
    // Words whose top lies in tile t are no nearer than this.
    auto lowerBound = [&](int t) -> int64_t {
        // The tallest word's height is added at the bottom because a word listed in this tile may
        // reach that far below it. Without it the search could pass over the nearest word.
        int64_t top = int64_t(t) * kTileHeight, bottom = top + kTileHeight + mMaxRunHeight;
        if (docY < top) return top - docY;
        if (docY >= bottom) return docY - bottom + 1;
        return 0;
    };
    const int nt = int(mTileRuns.size());
    const int start = int(std::max<int64_t>(0, std::min<int64_t>(nt - 1, docY / kTileHeight)));
    int64_t best = INT64_MAX;
    int winner = -1;
    // Searches outwards from the start tile, one step up and down at a time. Tiles that cannot
    // beat the best distance are skipped, and the search ends when this holds on both sides. An
    // equal bound is still searched, since a tie goes to the lower index. As there is at least one
    // word, winner is set by then.
    for (int d = 0;; ++d) {
        bool any = false;
        for (int t : {start - d, start + d}) {
            if (t < 0 || t >= nt || (d == 0 && t != start) || lowerBound(t) > best) continue;
            any = true;
            for (int i : mTileRuns[size_t(t)]) {
                int64_t dist = distance(mLayoutRuns[size_t(i)].rect);
                if (dist < best || (dist == best && i < winner)) {
                    best = dist;
                    winner = i;
                }
            }
        }
        if (!any && (start - d < 0 || lowerBound(start - d) > best) && (start + d >= nt || lowerBound(start + d) > best))
            break;
    }
    const int lineTop = mLayoutRuns[size_t(winner)].rect.y;
    int chosen = -1, lastOfLine = -1;
    for (int i : mTileRuns[size_t(std::min(nt - 1, tileOf(lineTop)))]) {
        const SDL_Rect& rc = mLayoutRuns[size_t(i)].rect;
        if (rc.y != lineTop) continue;
        lastOfLine = i;
        // Takes the first word on the line that ends right of the point. A point left of the line
        // gives its first word, one in a gap the word after it, and one beyond the end falls
        // through to lastOfLine.
        if (int64_t(rc.x) + rc.w > localX) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) chosen = lastOfLine;
    const PositionedRun& pr = mLayoutRuns[size_t(chosen)];
    pos.run = chosen;
    const int count = int(pr.charX.size()) - 1;
    pos.ch = count;
    // The caret goes to the nearer side of a character. For boundaries 0, 10, 20 an offset of 4
    // gives position 0, 5 to 14 gives 1, and from 15 on the position is the end of the word.
    for (int k = 0; k < count; ++k)
        if (localX - pr.rect.x < (pr.charX[size_t(k)] + pr.charX[size_t(k + 1)]) / 2) {
            pos.ch = k;
            break;
        }
    return pos;
}

// ---------------------------------------------------------------- events

void GuiHtmlBox::handleEvent(GuiEvent& ev) {
    if (ev.type != GE_RawSDL || !ev.raw) return;
    const SDL_Event& e = *ev.raw;
    switch (e.type) {
    case SDL_KEYDOWN: onKeyDown(e.key); break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.y != 0) {
            // A positive wheel step means up, hence the minus. The sum is taken in 64 bits, and
            // updateScrollbarLayout then brings it into the valid range.
            mScrollY = clampInt(int64_t(mScrollY) - int64_t(e.wheel.y) * kWheelStep);
            updateScrollbarLayout();
            invalidate();
        }
        break;
    case SDL_MOUSEBUTTONDOWN: onButtonDown(e.button.x, e.button.y); break;
    case SDL_MOUSEMOTION: onMotion(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONUP: onButtonUp(e.button.x, e.button.y); break;
    default: break;
    }
}

void GuiHtmlBox::onKeyDown(const SDL_KeyboardEvent& e) {
    // Without a selection nothing is copied, so Ctrl+C after a plain click leaves the clipboard as
    // it is.
    if (!mHasFocus || !(e.keysym.mod & KMOD_CTRL) || e.keysym.sym != SDLK_c || !hasSelection()) return;
    SDL_SetClipboardText(getSelectedText().c_str());
}

void GuiHtmlBox::onButtonDown(int x, int y) {
    mHasFocus = true;
    // The scroll bar is asked before the text, and both of its cases return early, so using it
    // neither changes the selection nor arms a link.
    if (mVScroll.visible && mVScroll.hitTestThumb(x, y)) {
        mVScroll.beginDrag(mVScroll.primaryCoord(x, y));
        return;
    }
    if (mVScroll.visible && mVScroll.hitTestTrack(x, y)) {
        // A page is 20 pixels less than the height, so some lines stay in view for orientation: a
        // box of 300 moves by 280.
        mScrollY = mVScroll.pageClick(mVScroll.primaryCoord(x, y), mScrollY, std::max(1, mHeight - 20));
        updateScrollbarLayout();
        invalidate();
        return;
    }
    mMouseDownX = x;
    mMouseDownY = y;
    // Needed because hitTestLink does not touch the string on a miss, and an earlier link could
    // otherwise open on release.
    mPendingLinkHref.clear();
    hitTestLink(x, y, mPendingLinkHref);
    DocPos p = docPosAtMouse(x, y);
    // Both ends start at the same place, which removes any older selection; onMotion then moves
    // only the end.
    mSelStartRun = mSelEndRun = p.run;
    mSelStartChar = mSelEndChar = p.ch;
    mIsSelecting = true;
    invalidate();
}

void GuiHtmlBox::onMotion(int x, int y) {
    if (mVScroll.isDragging()) {
        mScrollY = mVScroll.dragTo(mVScroll.primaryCoord(x, y), mContentHeight, mHeight, -1);
        updateScrollbarLayout();
        invalidate();
    } else if (mIsSelecting) {
        DocPos p = docPosAtMouse(x, y);
        mSelEndRun = p.run;
        mSelEndChar = p.ch;
        invalidate();
    }
}

void GuiHtmlBox::onButtonUp(int x, int y) {
    mVScroll.endDrag();
    std::string href = std::move(mPendingLinkHref);
    mPendingLinkHref.clear();
    // A press on the scroll bar never set this flag, so letting go of it cannot open a link.
    if (!mIsSelecting) return;
    mIsSelecting = false;
    const int64_t dx = int64_t(x) - mMouseDownX, dy = int64_t(y) - mMouseDownY;
    // Up to 3 pixels of movement still count as a click: 2 and 2 give 8 and open the link, while 3
    // and 1 give 10 and are a drag. The link is the one under the press, not the release.
    if (dx * dx + dy * dy > 9 || href.empty()) return;
    // Last thing done here: the handler may replace the document or delete this box, so both
    // are copied first.
    std::function<void(const std::string&)> handler = mOnLinkClicked, callback = onLink;
    if (handler) handler(href);
    if (callback) callback(href);
}
