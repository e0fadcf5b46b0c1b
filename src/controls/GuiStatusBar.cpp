/*
 * Lays out and draws a horizontal strip of text fields along the width of the parent. Any change
 * to the fields goes through refreshLayout(), which turns the requested widths into an x and w per
 * field and then invalidates; setText() leaves the layout alone and only invalidates. render()
 * trusts those computed positions, so code that edits mFields directly must call refreshLayout()
 * before the next draw.
 */
#include "GuiStatusBar.h"
#include "GuiDraw.h"
#include "GuiTextTexture.h"

#include "GuiEngine.h"
#include "tamsel.h"

#include <algorithm>
#include <climits>

// Starts with a single field, which stretches because Field's default width is -1. mFields must be
// built before the layout call in the body.
GuiStatusBar::GuiStatusBar(GuiObject* parent, int id, SDL_Color color, TTF_Font* font)
    : GuiObject(parent, id, 0, 0, 100, STATUSBAR_H, color), mFields(1), mFont(font), mBaseColor(color) {
    refreshLayout();
}

void GuiStatusBar::setFieldWidths(const std::vector<int>& widths) {
    mFields.assign(widths.size(), Field{});
    for (size_t i = 0; i < widths.size(); ++i) mFields[i].width = widths[i];
    refreshLayout();
}

void GuiStatusBar::setFieldCount(size_t n) {
    // Fields that remain keep their text and width; added ones are empty and stretch.
    mFields.resize(n);
    refreshLayout();
}

void GuiStatusBar::setText(const std::string& text, size_t field) {
    if (field >= mFields.size()) {
        tmError("GuiStatusBar::setText: field index %zu out of range (count=%zu)", field, mFields.size());
        return;
    }
    // Setting the same text again must not invalidate, or a caller that repeats its status would
    // force a redraw each time.
    if (mFields[field].text == text) return;
    mFields[field].text = text;
    invalidate();
}

// Returns a reference into mFields, so it holds only until the fields are replaced or resized. A
// bad index yields a shared empty string.
const std::string& GuiStatusBar::getText(size_t field) const {
    static const std::string empty;
    if (field >= mFields.size()) {
        tmError("GuiStatusBar::getText: field index %zu out of range (count=%zu)", field, mFields.size());
        return empty;
    }
    return mFields[field].text;
}

void GuiStatusBar::refreshLayout() {
    if (mParent) mWidth = mParent->mWidth;

    // 64-bit sums: absurd fixed widths must not overflow into negative positions.
    long long fixedSum = 0;
    long long stretchCount = 0;
    for (const Field& f : mFields) {
        if (f.width >= 0)
            fixedSum += f.width;
        else
            ++stretchCount;
    }
    // Fixed fields wider than the bar leave nothing to share, so stretching fields get width 0,
    // not a negative one. With width 401 and fields {100, -1, -1}, 301 remain: share is 150 and
    // extra 1, giving widths 100, 150, 151 at x 0, 100, 250.
    long long remaining = std::max(0LL, mWidth - fixedSum);
    long long share = stretchCount > 0 ? remaining / stretchCount : 0;
    long long extra = stretchCount > 0 ? remaining % stretchCount : 0;

    long long x = 0;
    long long stretchSeen = 0;
    for (Field& f : mFields) {
        long long w = f.width;
        if (f.width < 0) {
            ++stretchSeen;
            w = share + (stretchSeen == stretchCount ? extra : 0);
        }
        f.x = int(std::min<long long>(x, INT_MAX));
        f.w = int(w);
        x += w;
    }
    invalidate();
}

void GuiStatusBar::render(SDL_Renderer* r) {
    const int x = mX, y = mY, w = mWidth, h = mHeight;

    SDL_Rect box{x, y, w, h};
    SDL_SetRenderDrawColor(r, mColor.r, mColor.g, mColor.b, mColor.a);
    GuiFillRect(r, &box);

    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    GuiDrawLine(r, x, y, x + w - 1, y);

    // Positions are summed in 64 bits, as in the layout: a field far right of the bar must
    // not wrap around into view. What lies beyond the bar is not drawn at all.
    const long long right = (long long)x + w;
    SDL_SetRenderDrawColor(r, 160, 160, 160, 255);
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty list. The last
    // field gets no separator.
    for (size_t i = 0; i + 1 < mFields.size(); ++i) {
        const long long sx = (long long)x + mFields[i].x + mFields[i].w - 1;
        if (sx < x || sx >= right) continue;
        GuiDrawLine(r, int(sx), y + 3, int(sx), y + h - 3);
    }

    if (!mFont) return;

    // The bar may sit inside a container that clips: restore its clip instead of dropping it.
    SDL_Rect outerClip{0, 0, 0, 0};
    const bool hadClip = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
    if (hadClip) SDL_RenderGetClipRect(r, &outerClip);

    for (const Field& f : mFields) {
        if (f.text.empty()) continue;
        const long long left = (long long)x + f.x;
        if (left >= right || f.w <= 0) continue;
        int tw = 0, th = 0;
        SDL_Texture* t = GuiCachedTextTexture(r, mFont, f.text, SDL_Color{0, 0, 0, 255}, tw, th);
        if (!t) continue;

        // The clip ends at the bar's right edge even when the field runs past it.
        SDL_Rect clip{int(left), y, int(std::min<long long>(f.w, right - left)), h};
        const SDL_Rect inner = clip;
        const SDL_Rect text{int(left) + PADDING, y + (h - th) / 2, tw, th};
        if (GuiRectWithin(text, inner)) {    // the field's clip would cut nothing
            GuiDrawTextTexture(r, t, tw, th, text.x, text.y);
            continue;
        }
        // Overlap with the container's clip is computed by hand, since setting a clip replaces the
        // earlier one. No overlap gives an empty rectangle, and the text is skipped.
        if (hadClip && !SDL_IntersectRect(&inner, &outerClip, &clip)) clip = SDL_Rect{0, 0, 0, 0};
        if (clip.w > 0 && clip.h > 0) {
            SDL_RenderSetClipRect(r, &clip);
            GuiDrawTextTexture(r, t, tw, th, text.x, text.y);
        }
        // Put back inside the loop, because the shortcut above draws under whatever clip is
        // current. A null rectangle turns clipping off.
        SDL_RenderSetClipRect(r, hadClip ? &outerClip : nullptr);
    }
}
