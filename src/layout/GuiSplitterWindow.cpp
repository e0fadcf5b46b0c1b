#include "GuiSplitterWindow.h"

#include "GuiDraw.h"

#include <algorithm>
#include <cmath>

namespace {
const SDL_Color SASH_FILL{200, 200, 200, 255};
const SDL_Color SASH_OUTLINE{120, 120, 120, 255};

// A real motion outside every child, so that the pane's hovered child leaves.
void sendLeave(GuiPanel* pane) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = -1;
    e.motion.y = -1;
    GuiEvent ev;
    // ev.raw points at the local e, so this event is valid only until deliverTo returns.
    ev.raw = &e;
    GuiPanel::deliverTo(pane, ev, -1, -1);
}
}  // namespace

GuiSplitterWindow::GuiSplitterWindow(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color,
                                     int orientation)
    : GuiObject(parent, id, x, y, w, h, color), mOrientation(orientation) {
    // Both panes start with the splitter's whole rectangle as a placeholder; refreshLayout below
    // gives them their real share.
    mPane1 = new GuiPanel(this, -1, x, y, w, h, color, "", nullptr);
    mPane2 = new GuiPanel(this, -1, x, y, w, h, color, "", nullptr);
    refreshLayout();
}

GuiSplitterWindow::~GuiSplitterWindow() {
    // These two only borrow the panes, so they are cleared before the panes go away.
    mMouseCaptureChild = mLastHoverPane = nullptr;
    delete mPane1;
    delete mPane2;
}

// Leaves room for the sash and a minimal pane 2: an extent of 200 gives 200 - 6 - 20 = 174. An
// extent of 30 would give 4, so the outer max returns 20; std::clamp needs its upper bound not to
// lie below the lower one.
int GuiSplitterWindow::maxSash() const { return std::max(MIN_PANE_SIZE, extent() - SASH_SIZE - MIN_PANE_SIZE); }

void GuiSplitterWindow::setSashPosition(int pos) {
    mSashPosition = pos;
    refreshLayout();
    invalidate();
}

void GuiSplitterWindow::refreshLayout() {
    for (GuiPanel* p : {mPane1, mPane2}) {
        p->mParent = this;
        // Repeated on each layout, because the splitter's owner may be set or changed after the
        // panes were made.
        p->mOwner = mOwner;
    }
    // Centred only once. Later layouts keep the pixel position: a splitter 400 wide starts at 200,
    // and growing it to 600 gives all the new room to pane 2.
    if (!mSashInitialized) {
        mSashPosition = extent() / 2;
        mSashInitialized = true;
    }
    mSashPosition = std::clamp(mSashPosition, MIN_PANE_SIZE, maxSash());
    const int s = mSashPosition;
    if (mOrientation == GUI_SPLITTER_VERTICAL) {
        mPane1->reposition(mX, mY, s, mHeight);
        // With a width of 400 and s = 200, pane 2 starts at mX + 206 and is 194 wide. In a
        // splitter 24 wide, s is held at 20 and the rest would be -2, hence the floor of 1.
        mPane2->reposition(mX + s + SASH_SIZE, mY, std::max(1, mWidth - s - SASH_SIZE), mHeight);
    } else {
        mPane1->reposition(mX, mY, mWidth, s);
        mPane2->reposition(mX, mY + s + SASH_SIZE, mWidth, std::max(1, mHeight - s - SASH_SIZE));
    }
}

void GuiSplitterWindow::resize(SDL_Renderer*, int w, int h) {
    mWidth = w;
    mHeight = h;
    refreshLayout();
}

SDL_Rect GuiSplitterWindow::sashRect() const {
    if (mOrientation == GUI_SPLITTER_VERTICAL) return SDL_Rect{mX + mSashPosition, mY, SASH_SIZE, mHeight};
    return SDL_Rect{mX, mY + mSashPosition, mWidth, SASH_SIZE};
}

// Compares only along the splitter's direction, so a point outside the splitter still yields a
// pane and the result is never null.
GuiPanel* GuiSplitterWindow::paneAt(int x, int y) const {
    const int edge = mOrientation == GUI_SPLITTER_VERTICAL ? mX : mY;
    return along(x, y) < edge + mSashPosition ? mPane1 : mPane2;
}

// ---------------------------------------------------------------- value text

bool GuiSplitterWindow::getValueText(std::string& out) {
    out = formatValue(mSashPosition);
    return true;
}

bool GuiSplitterWindow::setValueText(const std::string& text) {
    double v = 0.0;
    // NaN would pass through std::clamp unchanged, so it is refused here together with the
    // infinities.
    if (!parseValue(text, v) || !std::isfinite(v)) return false;
    // Clamped while still a double: converting a huge value to int is undefined.
    v = std::clamp(v, double(MIN_PANE_SIZE), double(maxSash()));
    setSashPosition(int(std::lround(v)));
    return true;
}

// ---------------------------------------------------------------- lookup

GuiObject* GuiSplitterWindow::tooltipTarget() { return mLastHoverPane ? mLastHoverPane->tooltipTarget() : this; }

GuiObject* GuiSplitterWindow::findByName(const std::string& name) {
    if (GuiObject* self = GuiObject::findByName(name)) return self;
    if (GuiObject* o = mPane1->findByName(name)) return o;
    return mPane2->findByName(name);
}

bool GuiSplitterWindow::findPart(const std::string& part, GuiObject*& owner, SDL_Rect& out) {
    return mPane1->findPart(part, owner, out) || mPane2->findPart(part, owner, out);
}

GuiObject* GuiSplitterWindow::objectAt(int x, int y) {
    // The pane is asked first so that a nested widget wins over the splitter itself.
    if (GuiObject* o = paneAt(x, y)->objectAt(x, y)) return o;
    return GuiObject::objectAt(x, y);
}

GuiObject* GuiSplitterWindow::wheelTargetAt(int x, int y) { return paneAt(x, y)->wheelTargetAt(x, y); }

// ---------------------------------------------------------------- update and drawing

void GuiSplitterWindow::update(Uint32 now) {
    mPane1->update(now);
    mPane2->update(now);
}

bool GuiSplitterWindow::batchesText() const { return mPane1->batchesText() && mPane2->batchesText(); }

void GuiSplitterWindow::render(SDL_Renderer* r) {
    if (!r) return;
    mPane1->paintPicture(r);
    mPane2->paintPicture(r);
    const SDL_Rect sash = sashRect();
    SDL_SetRenderDrawColor(r, SASH_FILL.r, SASH_FILL.g, SASH_FILL.b, SASH_FILL.a);
    GuiFillRect(r, &sash);
    SDL_SetRenderDrawColor(r, SASH_OUTLINE.r, SASH_OUTLINE.g, SASH_OUTLINE.b, SASH_OUTLINE.a);
    GuiDrawRect(r, &sash);
}

// ---------------------------------------------------------------- events

void GuiSplitterWindow::onMotion(GuiEvent& ev, int px, int py) {
    if (mSashDragging) {
        // Computed from the values stored at the press, not from the previous motion, so clamping
        // in refreshLayout adds up no error. Sash at 100, press at 103, pointer at 150: 100 + (150
        // - 103) = 147.
        mSashPosition = mDragStartSashPos + (along(px, py) - mDragStartMouse);
        refreshLayout();
        invalidate();
        return;
    }
    // While a pane is captured it gets each motion, even outside its rectangle, and the other pane
    // gets none.
    if (mMouseCaptureChild) {
        GuiPanel::deliverTo(mMouseCaptureChild, ev, px, py);
        return;
    }
    GuiPanel* under = paneAt(px, py);
    GuiPanel* other = under == mPane1 ? mPane2 : mPane1;
    // The other pane sees the point first so that it ends its hover; its hit test stops at its
    // own edge, so a child overhanging a narrow pane does not light up over the neighbour.
    GuiPanel::deliverTo(other, ev, px, py);
    mLastHoverPane = under;
    GuiPanel::deliverTo(under, ev, px, py);
}

void GuiSplitterWindow::onMouseLeave() {
    GuiObject::onMouseLeave();
    if (GuiPanel* p = mLastHoverPane) {
        // Cleared before the delivery, so a nested call of onMouseLeave sends no second leave.
        mLastHoverPane = nullptr;
        sendLeave(p);
    }
}

void GuiSplitterWindow::handleEvent(GuiEvent& ev) {
    if (!ev.raw) return;
    const SDL_Event& e = *ev.raw;
    switch (e.type) {
        case SDL_MOUSEMOTION: onMotion(ev, e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button != SDL_BUTTON_LEFT) break;
            const SDL_Rect sash = sashRect();
            const SDL_Point p{e.button.x, e.button.y};
            // Tested before paneAt, which would count a point on the sash as pane 2.
            if (SDL_PointInRect(&p, &sash)) {
                mSashDragging = true;
                mDragStartMouse = along(p.x, p.y);
                mDragStartSashPos = mSashPosition;
                break;
            }
            mMouseCaptureChild = paneAt(p.x, p.y);
            GuiPanel::deliverTo(mMouseCaptureChild, ev, p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (mSashDragging) {
                mSashDragging = false;
            } else if (GuiPanel* pane = mMouseCaptureChild) {
                // Capture ends before the pane's handlers run, so a motion they trigger is routed
                // normally again.
                mMouseCaptureChild = nullptr;
                GuiPanel::deliverTo(pane, ev, e.button.x, e.button.y);
            }
            break;
        default: break;
    }
}
