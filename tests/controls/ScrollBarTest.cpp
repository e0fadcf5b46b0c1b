// Scroll-bar geometry: thumb placement and rounding, hit tests, drags and page clicks.
#include "GuiScrollBar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// A vertical bar 200 px long at (10, 20): content 1000 in a viewport of 200 gives a 40 px thumb.
GuiScrollBar standardBar(int scrollPos) {
    GuiScrollBar bar(GuiScrollBar::Vertical, 16);
    bar.layout(10, 20, 14, 200, 1000, 200, scrollPos, -1);
    return bar;
}

}  // namespace

TEST(ScrollBar, LayoutPlacesThumb) {
    struct Case {
        const char* what;
        GuiScrollBar::Orientation o;
        int minThumb;
        SDL_Rect track;
        int content, viewport, pos, range;
        SDL_Rect thumb;
    };
    const std::vector<Case> cases = {
        {"middle of a vertical bar", GuiScrollBar::Vertical, 16, {10, 20, 14, 200}, 1000, 200, 400, -1, {10, 100, 14, 40}},
        {"top", GuiScrollBar::Vertical, 16, {10, 20, 14, 200}, 1000, 200, 0, -1, {10, 20, 14, 40}},
        {"bottom", GuiScrollBar::Vertical, 16, {10, 20, 14, 200}, 1000, 200, 800, -1, {10, 180, 14, 40}},
        {"horizontal bar", GuiScrollBar::Horizontal, 16, {5, 50, 300, 12}, 900, 300, 300, -1, {105, 50, 100, 12}},
        {"minimum thumb wins over the ratio", GuiScrollBar::Vertical, 20, {0, 0, 10, 100}, 10000, 100, 0, -1, {0, 0, 10, 20}},
        {"no content: thumb fills the track", GuiScrollBar::Vertical, 16, {10, 20, 14, 200}, 0, 200, 0, -1, {10, 20, 14, 200}},
        {"content smaller than viewport", GuiScrollBar::Horizontal, 16, {0, 0, 200, 10}, 100, 200, 50, -1, {0, 0, 400, 10}},
        {"minimum thumb longer than the track", GuiScrollBar::Vertical, 300, {10, 20, 14, 200}, 1000, 200, 400, -1, {10, 20, 14, 300}},
        {"scroll range 0 acts as 1", GuiScrollBar::Vertical, 16, {10, 20, 14, 200}, 1000, 200, 1, 0, {10, 180, 14, 40}},
        {"explicit scroll range", GuiScrollBar::Vertical, 16, {10, 20, 14, 200}, 1000, 200, 100, 400, {10, 60, 14, 40}},
        // 98 * 0.25 = 24.5 and 73 * 0.5 = 36.5: halves round away from zero, not to even or down.
        {"halves round away from zero", GuiScrollBar::Vertical, 16, {0, 0, 10, 98}, 400, 100, 150, -1, {0, 37, 10, 25}},
        // 100 * 2147483647 / 1 is far beyond int: the length saturates instead of wrapping.
        {"tiny content under a huge viewport", GuiScrollBar::Vertical, 16, {0, 0, 10, 100}, 1, 2147483647, 0, -1,
         {0, 0, 10, 2147483647}},
    };
    for (const Case& c : cases) {
        GuiScrollBar bar(c.o, c.minThumb);
        bar.layout(c.track.x, c.track.y, c.track.w, c.track.h, c.content, c.viewport, c.pos, c.range);
        const SDL_Rect t = bar.thumbRect();
        EXPECT_TRUE(sameRect(t, c.thumb)) << c.what << ": got " << t.x << "," << t.y << " " << t.w << "x" << t.h;
        EXPECT_TRUE(sameRect(bar.trackRect(), c.track)) << c.what;
    }
}

TEST(ScrollBar, HitTestsIncludeLeftTopEdgesOnly) {
    const GuiScrollBar bar = standardBar(400);  // thumb (10, 100, 14, 40), track (10, 20, 14, 200)
    struct Case {
        int x, y;
        bool thumb, track;
    };
    const std::vector<Case> cases = {
        {10, 100, true, true},  {23, 139, true, true},   {24, 100, false, false}, {10, 140, false, true},
        {10, 99, false, true},  {10, 20, false, true},   {23, 219, false, true},  {10, 220, false, false},
        {9, 120, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bar.hitTestThumb(c.x, c.y), c.thumb) << c.x << "," << c.y;
        EXPECT_EQ(bar.hitTestTrack(c.x, c.y), c.track) << c.x << "," << c.y;
    }
}

TEST(ScrollBar, DragMapsPointerToScrollPosition) {
    GuiScrollBar bar = standardBar(400);  // thumb starts at 100 = origin + 80
    EXPECT_FALSE(bar.isDragging());
    bar.beginDrag(300);
    EXPECT_TRUE(bar.isDragging());
    EXPECT_EQ(bar.mDragStartThumb, 100);

    struct Case {
        int mouse, range, expected;
    };
    const std::vector<Case> cases = {
        {300, -1, 400},    // not moved
        {340, -1, 600},    // 40 px of 160 free pixels
        {5000, -1, 800},   // clamped at the track end
        {-5000, -1, 0},    // clamped at the track start
        {340, 400, 300},   // the owner's own range
        {340, 0, 0},       // a range of 0 stays 0 while dragging
        {301, -1, 405},    // 800 / 160 per pixel
    };
    for (const Case& c : cases) EXPECT_EQ(bar.dragTo(c.mouse, 1000, 200, c.range), c.expected) << c.mouse;

    bar.endDrag();
    EXPECT_FALSE(bar.isDragging());
}

TEST(ScrollBar, DragOfAThumbLongerThanTheTrackStaysAtTheStart) {
    GuiScrollBar bar(GuiScrollBar::Horizontal, 300);
    bar.layout(0, 0, 200, 10, 1000, 200, 0, -1);
    bar.beginDrag(50);
    EXPECT_EQ(bar.dragTo(150, 1000, 200, -1), 0);
    EXPECT_EQ(bar.dragTo(-150, 1000, 200, -1), 0);
}

TEST(ScrollBar, PageClickAroundTheThumb) {
    const GuiScrollBar bar = standardBar(400);  // thumb from 100, 40 long
    struct Case {
        int mouse, current, step, expected;
    };
    const std::vector<Case> cases = {
        {99, 400, 200, 200},   // just before the thumb: one page back
        {99, 50, 200, 0},      // never below 0
        {100, 400, 200, 400},  // on the thumb
        {140, 400, 200, 400},  // first pixel after the thumb: neither on it nor past it
        {141, 400, 200, 600},  // one further: a page on
        {141, 700, 200, 900},  // not clamped here; the owner clamps on relayout
    };
    for (const Case& c : cases) EXPECT_EQ(bar.pageClick(c.mouse, c.current, c.step), c.expected) << c.mouse;
}

TEST(ScrollBar, RenderFillsTrackThenThumb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 60, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ASSERT_NE(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);

    GuiScrollBar bar(GuiScrollBar::Vertical, 16);
    bar.layout(10, 5, 8, 50, 100, 50, 50, -1);  // thumb (10, 30, 8, 25)
    bar.render(r, SDL_Color{0, 0, 255, 255}, SDL_Color{255, 0, 0, 255});
    SDL_RenderPresent(r);

    auto at = [s](int x, int y) { return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF; };
    EXPECT_EQ(at(10, 5), 0x0000FFu);   // track
    EXPECT_EQ(at(17, 29), 0x0000FFu);
    EXPECT_EQ(at(10, 30), 0xFF0000u);  // thumb
    EXPECT_EQ(at(17, 54), 0xFF0000u);
    EXPECT_EQ(at(18, 30), 0x000000u);  // nothing drawn outside the track
    EXPECT_EQ(at(10, 55), 0x000000u);
    EXPECT_EQ(at(9, 30), 0x000000u);

    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
}
