/*
 * Computes where the track and thumb of a scroll bar lie and turns pointer positions back into
 * scroll positions. layout() has to run first, because drawing, hit tests, drags and page clicks
 * read the rectangles it stores. A drag starts with beginDrag() and then asks dragTo() for a
 * position at each pointer move. dragTo(), pageClick() and wheelTo() only return a position; the
 * thumb moves when the owner passes it to layout() again.
 */
#include "GuiScrollBar.h"

#include "GuiDraw.h"

#include <algorithm>
#include <climits>
#include <cmath>

// The ratios are single precision on purpose: owners and their tests expect the thumb to land
// on exactly the pixels this rounding gives.

namespace {
// Rounded to the nearest int, clamped to int's range: a tiny content under a huge viewport
// gives a product far beyond int, and narrowing it would give any value at all.
int roundClamped(float v) {
    // NaN is the one value unequal to itself; std::clamp would let it through to llround, which
    // has no defined result for it.
    if (!(v == v)) return 0;
    // Clamped as double because float cannot hold INT_MAX: it would round up to 2147483648, one
    // past the int range.
    const double d = std::clamp(double(v), double(INT_MIN), double(INT_MAX));
    return int(std::llround(d));
}
}  // namespace

GuiScrollBar::GuiScrollBar(Orientation orientation, int minThumb)
    : mOrientation(orientation), mMinThumb(minThumb) {}

void GuiScrollBar::layout(int trackX, int trackY, int trackW, int trackH, int contentSize, int viewportSize,
                          int scrollPos, int scrollRange) {
    mTrackX = trackX;
    mTrackY = trackY;
    mTrackW = trackW;
    mTrackH = trackH;
    const int extent = trackExtent();

    // A track of 100 with content 400 and viewport 100 gives ratio 0.25 and a thumb of 25. Empty
    // content counts as ratio 1, a thumb as long as the track.
    const float ratio = contentSize <= 0 ? 1.0f : float(viewportSize) / float(contentSize);
    const int thumbLen = std::max(mMinThumb, roundClamped(float(extent) * ratio));

    if (scrollRange < 0) scrollRange = contentSize - viewportSize;
    // At least 1, since it is a divisor below; content that fits its viewport would otherwise give
    // zero or less.
    scrollRange = std::max(1, scrollRange);
    const int range = std::max(1, extent - thumbLen);
    const float t = float(scrollPos) / float(scrollRange);

    const int origin = trackOrigin();
    // With that thumb of 25, scroll position 150 of 300 gives 75 * 0.5 = 37.5, so the thumb starts
    // 38 past the origin. A thumb that fills or exceeds the track stays at the origin.
    const int start = thumbLen < extent ? int(std::clamp<long long>(origin + (long long)roundClamped(float(range) * t), INT_MIN, INT_MAX)) : origin;

    if (mOrientation == Horizontal) {
        mThumbX = start;
        mThumbY = trackY;
        mThumbW = thumbLen;
        mThumbH = trackH;
    } else {
        mThumbX = trackX;
        mThumbY = start;
        mThumbW = trackW;
        mThumbH = thumbLen;
    }
}

void GuiScrollBar::render(SDL_Renderer* r, SDL_Color trackColor, SDL_Color thumbColor) const {
    if (!r) return;
    SDL_Rect track = trackRect();
    SDL_SetRenderDrawColor(r, trackColor.r, trackColor.g, trackColor.b, trackColor.a);
    GuiFillRect(r, &track);
    SDL_Rect thumb = thumbRect();
    SDL_SetRenderDrawColor(r, thumbColor.r, thumbColor.g, thumbColor.b, thumbColor.a);
    GuiFillRect(r, &thumb);
}

// The right and bottom edges are outside, so an empty rectangle is never hit.
static bool inRect(int x, int y, int rx, int ry, int rw, int rh) {
    return x >= rx && x < rx + rw && y >= ry && y < ry + rh;
}

bool GuiScrollBar::hitTestThumb(int mx, int my) const { return inRect(mx, my, mThumbX, mThumbY, mThumbW, mThumbH); }

bool GuiScrollBar::hitTestTrack(int mx, int my) const { return inRect(mx, my, mTrackX, mTrackY, mTrackW, mTrackH); }

// Keeping both the pointer and the thumb start lets dragTo() move the thumb by the distance
// travelled, so it does not jump to the pointer.
void GuiScrollBar::beginDrag(int mouseCoord) {
    mDragging = true;
    mDragStartMouse = mouseCoord;
    mDragStartThumb = thumbStart();
}

// The inverse of layout(), measured from the drag start so that rounding does not add up over many
// moves. With track 0..100, thumb 25 and range 300, a thumb grabbed at pointer 10 while at 0 and
// pulled to 40 starts at 30, which gives 300 * 30 / 75 = 120.
int GuiScrollBar::dragTo(int mouseCoord, int contentSize, int viewportSize, int scrollRange) const {
    const int extent = trackExtent();
    const int thumbLen = thumbLength();
    const int origin = trackOrigin();

    int newStart = mDragStartThumb + (mouseCoord - mDragStartMouse);
    newStart = std::min(newStart, origin + extent - thumbLen);
    newStart = std::max(newStart, origin);   // the track start wins when the thumb is too long

    if (scrollRange < 0) scrollRange = contentSize - viewportSize;
    // Zero is allowed here, unlike in layout(): content that fits then always yields position 0.
    scrollRange = std::max(0, scrollRange);
    const int range = std::max(1, extent - thumbLen);
    return int(std::lround(float(scrollRange) * float(newStart - origin) / float(range)));
}

int GuiScrollBar::pageClick(int mouseCoord, int currentScroll, int step) const {
    const int start = thumbStart();
    if (mouseCoord < start) return std::max(0, currentScroll - step);
    if (mouseCoord > start + thumbLength()) return currentScroll + step;  // the owner clamps on relayout
    return currentScroll;
}

int GuiScrollBar::wheelTo(int pos, int notches, int step) {
    const long long to = (long long)pos - (long long)notches * step;
    return int(std::clamp<long long>(to, INT_MIN, INT_MAX));
}
