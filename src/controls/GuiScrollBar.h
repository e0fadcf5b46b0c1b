// Scroll-bar geometry for scrolling widgets: where track and thumb lie, how they are drawn and
// hit, and how thumb drags and track clicks turn into scroll positions. Not a widget: the
// owner keeps the scroll position, the content size and whether the bar is shown.
#pragma once

#include <SDL.h>

class GuiScrollBar {
public:
    enum Orientation {
        Vertical = 0,
        Horizontal = 1,
    };

    GuiScrollBar(Orientation orientation, int minThumb);

    // A negative scrollRange stands for contentSize - viewportSize.
    void layout(int trackX, int trackY, int trackW, int trackH, int contentSize, int viewportSize,
                int scrollPos, int scrollRange);
    void render(SDL_Renderer* r, SDL_Color trackColor, SDL_Color thumbColor) const;

    bool hitTestThumb(int mx, int my) const;
    bool hitTestTrack(int mx, int my) const;

    void beginDrag(int mouseCoord);
    bool isDragging() const { return mDragging; }
    void endDrag() { mDragging = false; }
    int dragTo(int mouseCoord, int contentSize, int viewportSize, int scrollRange) const;
    int pageClick(int mouseCoord, int currentScroll, int step) const;
    // The position a wheel turn of `notches` moves to, pos - notches * step: computed in 64 bits
    // and held within int, so that a huge turn ends at an edge instead of wrapping round. The
    // owner still clamps it to its content.
    static int wheelTo(int pos, int notches, int step);

    SDL_Rect trackRect() const { return SDL_Rect{mTrackX, mTrackY, mTrackW, mTrackH}; }
    SDL_Rect thumbRect() const { return SDL_Rect{mThumbX, mThumbY, mThumbW, mThumbH}; }
    Orientation orientation() const { return mOrientation; }

    // The coordinate along the bar: x for a horizontal bar, y for a vertical one.
    int primaryCoord(int x, int y) const { return mOrientation == Horizontal ? x : y; }

    bool visible = false;                    // kept by the owner; the bar itself never reads it
    Orientation mOrientation = Vertical;
    int mMinThumb = 0;
    int mTrackX = 0, mTrackY = 0, mTrackW = 0, mTrackH = 0;
    int mThumbX = 0, mThumbY = 0, mThumbW = 0, mThumbH = 0;
    bool mDragging = false;
    int mDragStartMouse = 0;                 // pointer coordinate along the bar at the drag start
    int mDragStartThumb = 0;                 // thumb start along the bar at the drag start

private:
    int trackOrigin() const { return mOrientation == Horizontal ? mTrackX : mTrackY; }
    int trackExtent() const { return mOrientation == Horizontal ? mTrackW : mTrackH; }
    int thumbStart() const { return mOrientation == Horizontal ? mThumbX : mThumbY; }
    int thumbLength() const { return mOrientation == Horizontal ? mThumbW : mThumbH; }
};
