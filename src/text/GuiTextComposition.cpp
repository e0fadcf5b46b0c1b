/*
 * Holds the text an input method is composing and paints it over the control's line. The incoming
 * bytes are cut, repaired and stored by set, which also clamps the cursor to them; offsets turns
 * the text into pen positions, and draw uses those to place the glyphs, the underline and the
 * cursor. Both walk the text one code point at a time in the same way, so entry k of the offsets
 * belongs to the k-th code point drawn.
 */
#include "GuiTextComposition.h"

#include "GuiDraw.h"
#include "GuiGlyphCache.h"
#include "GuiTexelFill.h"
#include "GuiUtf8.h"

#include <algorithm>
#include <cstring>

void GuiTextComposition::set(const char* text, size_t maxBytes, int start) {
    mText.assign(text ? text : "", text ? strnlen(text, maxBytes) : 0);
    // The repair follows the cut, because a cut at maxBytes can split a character.
    utf8_make_well_formed(mText);
    mCursor = std::clamp(start, 0, countCodepoints(mText));
}

void GuiTextComposition::clear() {
    mText.clear();
    mCursor = 0;
}

std::vector<int> GuiTextComposition::offsets(GuiGlyphCache* glyphs) const {
    std::vector<int> out{0};
    // Advances of 7 and 5 give 0, 7, 12; without a glyph cache each entry stays 0.
    int pen = 0;
    for (size_t i = 0; i < mText.size();) {
        unsigned long cp = 0;
        i += std::max<size_t>(1, read_utf8_char(mText.data() + i, mText.size() - i, &cp));
        if (glyphs) {
            const GuiGlyphInfo& g = glyphs->glyph(cp);
            pen += g.loaded ? g.advance : 0;
        }
        out.push_back(pen);
    }
    return out;
}

void GuiTextComposition::draw(SDL_Renderer* r, GuiGlyphCache* glyphs, int x, int baseline, int top, int lineH) const {
    if (!r || !active()) return;
    const std::vector<int> at = offsets(glyphs);
    const int width = std::max(1, at.back());
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    const SDL_Rect under{x, top, width + 1, lineH};
    GuiFillRect(r, &under);
    if (glyphs) {
        size_t k = 0;
        for (size_t i = 0; i < mText.size(); ++k) {
            unsigned long cp = 0;
            i += std::max<size_t>(1, read_utf8_char(mText.data() + i, mText.size() - i, &cp));
            const GuiGlyphInfo& g = glyphs->glyph(cp);
            if (!g.drawable) continue;
            const GuiGlyphSprite* sp = glyphs->sprite(r, cp);
            if (!sp) continue;
            const SDL_Rect dst{x + at[k] + g.left, baseline - g.top, g.width, g.rows};
            SDL_SetTextureColorMod(sp->texture, 0, 0, 0);
            SDL_RenderCopy(r, sp->texture, &sp->src, &dst);
            GuiNoteTexelTexture(r, sp->texture, sp->texel.x, sp->texel.y);
        }
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    // The underline stays inside the line box: top 10, height 16 and baseline 25 give 25, not 27.
    const int underlineY = std::min(top + lineH - 1, baseline + 2);
    const SDL_Rect underline{x, underlineY, width, 1};
    GuiFillRect(r, &underline);
    const SDL_Rect cursor{x + at[size_t(std::min<int>(mCursor, int(at.size()) - 1))], top, 1, lineH};
    GuiFillRect(r, &cursor);
}
