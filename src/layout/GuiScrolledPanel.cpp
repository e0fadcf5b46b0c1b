/*
 * Shows a viewport onto a larger virtual area and scrolls by moving the children themselves. Their
 * window coordinates are relative to a content origin, the panel position minus the scroll offset,
 * and followContentOrigin() turns each change of that origin into a shift. layout() works in a
 * fixed order, each step relying on the one before: virtual size, visible bars, clamped offsets,
 * and last the sizer. Mouse presses and drags are offered to the bars before the children.
 */
#include "GuiScrolledPanel.h"

#include "GuiDraw.h"
#include "GuiPanel.h"
#include "GuiWindow.h"

#include <algorithm>

namespace {
const SDL_Color TRACK_COLOR{230, 230, 230, 255};
const SDL_Color THUMB_COLOR{160, 160, 160, 255};

// Touching edges do not count: with an area from x 0 to 100, a child starting at 100 is outside.
bool intersects(const GuiObject* c, const SDL_Rect& area) {
    return c->mX < area.x + area.w && c->mX + c->mWidth > area.x && c->mY < area.y + area.h &&
           c->mY + c->mHeight > area.y;
}
}  // namespace

// The virtual area starts as large as the panel, so no bar is needed until the content or the
// panel changes size.
GuiScrolledPanel::GuiScrolledPanel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color)
    : GuiObject(parent, id, x, y, w, h, color), mVirtualWidth(std::max(0, w)), mVirtualHeight(std::max(0, h)),
      mPlacedOriginX(x), mPlacedOriginY(y) {}

GuiScrolledPanel::~GuiScrolledPanel() {
    std::vector<GuiObject*> children;
    children.swap(mChildren);
    // Cleared along with the list before any child is deleted, so that nothing here points at a
    // dying child.
    mMouseCaptureChild = mLastHoverChild = nullptr;
    for (GuiObject* c : children) delete c;
    delete mSizer;
    mSizer = nullptr;
}

// ---------------------------------------------------------------- children and layout

GuiObject* GuiScrolledPanel::addChild(GuiObject* c) {
    if (!c || c == this) return c;
    if (std::find(mChildren.begin(), mChildren.end(), c) != mChildren.end()) return c;
    c->mParent = this;
    c->mOwner = mOwner;
    // Converts virtual to window coordinates with the current offset: a child at virtual y 200, in
    // a panel at y 50 scrolled by 120, lands at 130.
    c->mX += mX - mScrollX;
    c->mY += mY - mScrollY;
    c->refreshLayout();
    mChildren.push_back(c);
    return c;
}

void GuiScrolledPanel::setSizer(GuiSizer* sizer) {
    if (sizer == mSizer) return;
    delete mSizer;
    mSizer = sizer;
    layout();
}

// Negative sizes count as 0. With a sizer set, layout() replaces these values at once by the
// sizer's minimum size.
void GuiScrolledPanel::setVirtualSize(int w, int h) {
    mVirtualWidth = std::max(0, w);
    mVirtualHeight = std::max(0, h);
    layout();
}

// One difference covers both causes, a moved panel and a changed offset. Scrolling from 0 to 40
// with the panel at y 50 takes the origin from 50 to 10, so the children go up by 40. A second
// call finds no difference.
void GuiScrolledPanel::followContentOrigin() {
    const int ox = mX - mScrollX, oy = mY - mScrollY;
    const int dx = ox - mPlacedOriginX, dy = oy - mPlacedOriginY;
    mPlacedOriginX = ox;
    mPlacedOriginY = oy;
    if (dx != 0 || dy != 0) GuiPanel::moveChildren(mChildren, dx, dy);
}

void GuiScrolledPanel::layout() {
    const bool hadV = mVScroll.visible, hadH = mHScroll.visible;
    if (mSizer) {
        int w = 0, h = 0;
        mSizer->getMinSize(w, h);
        mVirtualWidth = std::max(0, w);
        mVirtualHeight = std::max(0, h);
    }
    // Each bar takes room from the other direction, so each decision assumes the other bar
    // whenever the content overflows that way.
    const bool wider = mWidth < mVirtualWidth, taller = mHeight < mVirtualHeight;
    // For a 200 by 100 panel with 190 by 150 of content, the vertical bar shows because 100 is
    // less than 150. It leaves a width of 186, less than 190, so the horizontal bar shows too,
    // although 190 would have fitted without the other bar.
    mVScroll.visible = mHeight - (wider ? SCROLLBAR_SIZE : 0) < mVirtualHeight;
    mHScroll.visible = mWidth - (taller ? SCROLLBAR_SIZE : 0) < mVirtualWidth;
    // A drag left open on a hidden bar would carry on as soon as the bar came back.
    if (!mVScroll.visible) mVScroll.endDrag();
    if (!mHScroll.visible) mHScroll.endDrag();
    // A bar that comes or goes changes the picture even where the offsets stay.
    if (mVScroll.visible != hadV || mHScroll.visible != hadH) invalidate();
    // Called with unchanged offsets on purpose: the limits may have shrunk, and the bars must be
    // placed for the panel's present position and size.
    scrollTo(mScrollX, mScrollY);
    if (mSizer) {
        // The sizer gets at least the viewport, so stretching items fill it when the content is
        // small. This must follow scrollTo(), because the origin uses the clamped offsets.
        GuiPanel::layoutChildren(*this, mChildren, *mSizer, mX - mScrollX, mY - mScrollY,
                                 std::max(mVirtualWidth, viewportWidth()), std::max(mVirtualHeight, viewportHeight()));
    }
}

void GuiScrolledPanel::scrollTo(int x, int y) {
    // With a virtual width of 500 and a viewport of 186 the offset ends at 314. Content that fits
    // gives 0, which also keeps the range valid for the clamp.
    const int maxX = std::max(0, mVirtualWidth - viewportWidth());
    const int maxY = std::max(0, mVirtualHeight - viewportHeight());
    const int nx = std::clamp(x, 0, maxX), ny = std::clamp(y, 0, maxY);
    if (nx != mScrollX || ny != mScrollY) {
        mScrollX = nx;
        mScrollY = ny;
        invalidate();
    }
    // Only positions change: the children are moved, never laid out again.
    followContentOrigin();
    // Each track is only as long as the viewport, which keeps the corner between the two bars
    // free.
    const int vw = viewportWidth(), vh = viewportHeight();
    if (mVScroll.visible)
        mVScroll.layout(mX + vw, mY, SCROLLBAR_SIZE, vh, mVirtualHeight, vh, mScrollY, -1);
    if (mHScroll.visible)
        mHScroll.layout(mX, mY + vh, vw, SCROLLBAR_SIZE, mVirtualWidth, vw, mScrollX, -1);
}

void GuiScrolledPanel::refreshLayout() {
    // Moved from outside: children follow the content origin, bars follow the panel.
    followContentOrigin();
    // The size may have changed together with the position, so the bars and the sizer are worked
    // out again.
    layout();
}

void GuiScrolledPanel::resize(SDL_Renderer* r, int w, int h) {
    GuiObject::resize(r, w, h);
    layout();
}

// ---------------------------------------------------------------- lookup

GuiObject* GuiScrolledPanel::wheelTargetAt(int x, int y) {
    GuiObject* c = GuiPanel::childAt(mChildren, viewport(), x, y);
    // Over a bar or bare area the panel takes the wheel itself. Otherwise the child is asked
    // first, so the innermost scrolled panel wins.
    if (!c) return this;
    GuiObject* t = c->wheelTargetAt(x, y);
    return t ? t : this;
}

GuiObject* GuiScrolledPanel::tooltipTarget() { return mLastHoverChild ? mLastHoverChild->tooltipTarget() : this; }

GuiObject* GuiScrolledPanel::findByName(const std::string& name) {
    if (GuiObject* self = GuiObject::findByName(name)) return self;
    return findByNameIn(mChildren, name);
}

bool GuiScrolledPanel::findPart(const std::string& part, GuiObject*& owner, SDL_Rect& out) {
    return findPartIn(mChildren, part, owner, out) || GuiObject::findPart(part, owner, out);
}

GuiObject* GuiScrolledPanel::objectAt(int x, int y) {
    // The viewport leaves out the bars, so a child lying beneath one is not found there.
    if (GuiObject* c = GuiPanel::childAt(mChildren, viewport(), x, y)) {
        if (GuiObject* o = c->objectAt(x, y)) return o;
    }
    return GuiObject::objectAt(x, y);
}

// ---------------------------------------------------------------- update and drawing

void GuiScrolledPanel::update(Uint32 now) {
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->update(now);
}

void GuiScrolledPanel::render(SDL_Renderer* r) {
    if (!r || mWidth <= 0 || mHeight <= 0) return;
    SDL_SetRenderDrawColor(r, mColor.r, mColor.g, mColor.b, mColor.a);
    const SDL_Rect box = rect();
    GuiFillRect(r, &box);
    {
        const SDL_Rect view = viewport();
        // The clip lives only in this block. Its destructor must run before the bars are drawn, as
        // they lie outside the viewport.
        GuiPanel::Clip clip(r, view);
        if (!clip.empty()) {
            // Children outside the viewport cost nothing to draw.
            for (size_t i = 0; i < mChildren.size(); ++i) {
                if (intersects(mChildren[i], view)) mChildren[i]->paintPicture(r);
            }
        }
    }
    if (mVScroll.visible) mVScroll.render(r, TRACK_COLOR, THUMB_COLOR);
    if (mHScroll.visible) mHScroll.render(r, TRACK_COLOR, THUMB_COLOR);
    if (mVScroll.visible && mHScroll.visible) {
        // Neither track covers this square, so it is filled separately in the track colour.
        const SDL_Rect corner{mVScroll.mTrackX, mHScroll.mTrackY, SCROLLBAR_SIZE, SCROLLBAR_SIZE};
        SDL_SetRenderDrawColor(r, TRACK_COLOR.r, TRACK_COLOR.g, TRACK_COLOR.b, TRACK_COLOR.a);
        GuiFillRect(r, &corner);
    }
}

// ---------------------------------------------------------------- events

void GuiScrolledPanel::onMouseLeave() {
    GuiObject::onMouseLeave();
    GuiPanel::changeHover(mLastHoverChild, nullptr, 0, 0);
}

void GuiScrolledPanel::onMotion(GuiEvent& ev, int px, int py) {
    // A running drag takes all motion, wherever the pointer is, and neither children nor hover
    // hear of it.
    if (mVScroll.visible && mVScroll.isDragging()) {
        scrollTo(mScrollX, mVScroll.dragTo(py, mVirtualHeight, viewportHeight(), -1));
        return;
    }
    if (mHScroll.visible && mHScroll.isDragging()) {
        scrollTo(mHScroll.dragTo(px, mVirtualWidth, viewportWidth(), -1), mScrollY);
        return;
    }
    if (mMouseCaptureChild) {
        GuiPanel::deliverTo(mMouseCaptureChild, ev, px, py);
        return;
    }
    GuiObject* hit = GuiPanel::childAt(mChildren, viewport(), px, py);
    GuiPanel::changeHover(mLastHoverChild, hit, px, py);
    if (hit) GuiPanel::deliverTo(hit, ev, px, py);
}

void GuiScrolledPanel::onButtonDown(GuiEvent& ev, int px, int py) {
    if (mVScroll.visible) {
        // A press on a bar ends here or at the track test below, so it changes no focus and
        // captures no child.
        if (mVScroll.hitTestThumb(px, py)) {
            mVScroll.beginDrag(py);
            return;
        }
        if (mVScroll.hitTestTrack(px, py)) {
            // The page step is kept at 1 or more, since a panel lower than the horizontal bar has
            // a negative viewport height.
            scrollTo(mScrollX, mVScroll.pageClick(py, mScrollY, std::max(1, viewportHeight())));
            return;
        }
    }
    if (mHScroll.visible) {
        if (mHScroll.hitTestThumb(px, py)) {
            mHScroll.beginDrag(px);
            return;
        }
        if (mHScroll.hitTestTrack(px, py)) {
            scrollTo(mHScroll.pageClick(px, mScrollX, std::max(1, viewportWidth())), mScrollY);
            return;
        }
    }
    GuiObject* hit = GuiPanel::childAt(mChildren, viewport(), px, py);
    if (!hit) return;
    if (mOwner) mOwner->setFocus(hit);
    // Set before delivery, so that motion and the release reach this child even when the pointer
    // leaves the viewport.
    mMouseCaptureChild = hit;
    GuiPanel::deliverTo(hit, ev, px, py);
}

void GuiScrolledPanel::onWheel(const SDL_MouseWheelEvent& e) {
    // Positive y turns the wheel away from the user: the content moves back up.
    if (e.y != 0) scrollTo(mScrollX, GuiScrollBar::wheelTo(mScrollY, e.y, WHEEL_STEP));
    // Reads the vertical offset after the line above has changed it, so an event with both
    // directions scrolls both ways.
    if (e.x != 0) scrollTo(GuiScrollBar::wheelTo(mScrollX, e.x, WHEEL_STEP), mScrollY);
}

void GuiScrolledPanel::handleEvent(GuiEvent& ev) {
    if (!ev.raw) return;
    const SDL_Event& e = *ev.raw;
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) GuiPanel::changeHover(mLastHoverChild, nullptr, 0, 0);
            for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->handleEvent(ev);
            break;
        case SDL_MOUSEMOTION: onMotion(ev, e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN: onButtonDown(ev, e.button.x, e.button.y); break;
        case SDL_MOUSEBUTTONUP:
            // Any button's release ends a drag on either bar, and a captured child still gets the
            // release afterwards.
            mVScroll.endDrag();
            mHScroll.endDrag();
            if (GuiObject* c = mMouseCaptureChild) {
                mMouseCaptureChild = nullptr;
                GuiPanel::deliverTo(c, ev, e.button.x, e.button.y);
            }
            break;
        // Children are not asked here; wheelTargetAt() is what finds a nested panel.
        case SDL_MOUSEWHEEL: onWheel(e.wheel); break;
        default: break;
    }
}
