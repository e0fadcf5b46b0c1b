/*
 * Draws a rectangle with an optional titled frame and passes layout, drawing, lookups and mouse
 * events on to the widgets it owns. Children keep window coordinates, so a change of the panel's
 * position is first turned into a shift of the children, after which the sizer, if there is one,
 * places them anew. A press makes the topmost child under the pointer the capture, which then gets
 * all motion until the release. The static helpers work on the child list and hover pointer passed
 * in, so other containers can use them on their own state.
 */
#include "GuiPanel.h"

#include "GuiDraw.h"
#include "GuiWindow.h"

#include <algorithm>

namespace {
const SDL_Color FRAME_COLOR{120, 120, 120, 255};
const SDL_Color TITLE_COLOR{0, 0, 0, 255};
}  // namespace

GuiPanel::GuiPanel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, std::string title,
                   TTF_Font* font)
    : GuiObject(parent, id, x, y, w, h, color), mTitle(std::move(title)), mTitleFont(font), mChildOriginX(x),
      mChildOriginY(y) {}

// The list and both child pointers are emptied before the first delete, so code reached from a
// child's destructor finds no half-deleted children here. The sizer goes last and deletes only its
// nested sizers, not the widgets.
GuiPanel::~GuiPanel() {
    std::vector<GuiObject*> children;
    children.swap(mChildren);
    mMouseCaptureChild = mLastHoverChild = nullptr;
    for (GuiObject* c : children) delete c;
    delete mSizer;
    mSizer = nullptr;
}

// ---------------------------------------------------------------- children and layout

GuiObject* GuiPanel::addChild(GuiObject* c) {
    if (!c || c == this) return c;
    if (std::find(mChildren.begin(), mChildren.end(), c) != mChildren.end()) return c;  // owned once
    c->mParent = this;
    c->mOwner = mOwner;
    // A child given at (5, 8) in a panel at (100, 50) ends up at (105, 58) in the window.
    c->mX += mX;
    c->mY += mY;
    // The child's position was written directly, so a child that is a container must bring its own
    // content along. The panel's sizer does not run here; it places only widgets that were added
    // to it as well.
    c->refreshLayout();
    mChildren.push_back(c);
    return c;
}

void GuiPanel::setSizer(GuiSizer* sizer) {
    if (sizer == mSizer) return;             // deleting it would leave the panel holding a dead sizer
    delete mSizer;
    // Takes effect at once. With null the children stay where the last layout left them.
    mSizer = sizer;
    layout();
}

// The room below the title starts 4 pixels under the text: with a font 16 high and the panel at y
// 50, the content begins at 70. The test matches the one in render(), so space is reserved exactly
// when a frame is drawn.
int GuiPanel::contentTop() const {
    if (mTitle.empty() || !mTitleFont) return mY;
    return mY + TTF_FontHeight(mTitleFont) + 4;
}

void GuiPanel::layout() {
    if (!mSizer) return;
    const int top = contentTop();
    // The height is what remains under the title; it goes negative when the panel is shorter than
    // that, and the sizers then count no spare room.
    layoutChildren(*this, mChildren, *mSizer, mX, top, mWidth, mY + mHeight - top);
}

void GuiPanel::layoutChildren(GuiObject& container, const std::vector<GuiObject*>& children, GuiSizer& sizer, int x,
                              int y, int w, int h) {
    // Sizers write the widgets' fields directly and request no redraw, so the rectangles are
    // compared before and after. One difference is enough, as the whole container is redrawn.
    std::vector<SDL_Rect> before;
    before.reserve(children.size());
    for (const GuiObject* c : children) before.push_back(c->rect());
    sizer.layout(x, y, w, h);
    for (size_t i = 0; i < children.size(); ++i) {
        const SDL_Rect now = children[i]->rect();
        if (!SDL_RectEquals(&now, &before[i])) {
            container.invalidate();
            return;
        }
    }
}

// The stored origin is the position the children were last placed for. If it says x 100 and the
// panel is now at 130, the children move by 30. It is updated before the move, so a repeated call
// finds no difference and does nothing.
void GuiPanel::followPosition() {
    const int dx = mX - mChildOriginX, dy = mY - mChildOriginY;
    mChildOriginX = mX;
    mChildOriginY = mY;
    if (dx != 0 || dy != 0) moveChildren(mChildren, dx, dy);
}

void GuiPanel::reposition(int x, int y, int w, int h) {
    mX = x;
    mY = y;
    mWidth = w;
    mHeight = h;
    // The shift comes before the layout because without a sizer it is the only thing that moves
    // the children.
    followPosition();
    layout();
}

void GuiPanel::refreshLayout() {
    // Whoever moved the panel (a sizer, a scrolled panel, a splitter) wrote mX/mY directly.
    followPosition();
    // Needed even when the position is unchanged, since a sizer may have written a new width or
    // height before calling this.
    layout();
}

void GuiPanel::resize(SDL_Renderer* r, int w, int h) {
    GuiObject::resize(r, w, h);
    layout();
}

void GuiPanel::setTitle(const std::string& title) {
    if (title == mTitle) return;
    mTitle = title;
    invalidate();
}

void GuiPanel::setTitleFont(TTF_Font* font) {
    if (font == mTitleFont) return;
    mTitleFont = font;
    invalidate();
}

void GuiPanel::moveChildren(const std::vector<GuiObject*>& children, int dx, int dy) {
    for (GuiObject* c : children) {
        c->mX += dx;
        c->mY += dy;
        // A nested container compares its new position with its stored origin and shifts its own
        // children, so the move travels down the tree level by level.
        c->refreshLayout();
    }
}

// ---------------------------------------------------------------- lookup

GuiObject* GuiPanel::childAt(const std::vector<GuiObject*>& children, const SDL_Rect& area, int x, int y) {
    // A child that overhangs the container is not hit outside of it.
    if (x < area.x || y < area.y || x >= area.x + area.w || y >= area.y + area.h) return nullptr;
    // The last child is drawn on top, so the search runs backwards to find the one the user sees.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->contains(x, y)) return *it;
    }
    return nullptr;
}

GuiObject* GuiPanel::tooltipTarget() { return mLastHoverChild ? mLastHoverChild->tooltipTarget() : this; }

GuiObject* GuiPanel::findByName(const std::string& name) {
    // The panel's own name wins over an equal one among its children; findPart() asks in the
    // opposite order, children first.
    if (GuiObject* self = GuiObject::findByName(name)) return self;
    return findByNameIn(mChildren, name);
}

bool GuiPanel::findPart(const std::string& part, GuiObject*& owner, SDL_Rect& out) {
    return findPartIn(mChildren, part, owner, out) || GuiObject::findPart(part, owner, out);
}

GuiObject* GuiPanel::objectAt(int x, int y) {
    if (GuiObject* c = childAt(mChildren, rect(), x, y)) {
        if (GuiObject* o = c->objectAt(x, y)) return o;
    }
    return GuiObject::objectAt(x, y);
}

GuiObject* GuiPanel::wheelTargetAt(int x, int y) {
    GuiObject* c = childAt(mChildren, rect(), x, y);
    // The panel never offers itself. Null tells a scrolled panel further up to take the wheel.
    return c ? c->wheelTargetAt(x, y) : nullptr;
}

// ---------------------------------------------------------------- update and drawing

void GuiPanel::update(Uint32 now) {
    // An index survives the list growing during a child's update, where an iterator could dangle.
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->update(now);
}

GuiPanel::Clip::Clip(SDL_Renderer* r, const SDL_Rect& area) : mRenderer(r) {
    mHadClip = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
    SDL_Rect clip = area;
    if (mHadClip) {
        SDL_RenderGetClipRect(r, &mOld);
        // Nested containers clip within their container, never beyond it.
        if (!SDL_IntersectRect(&mOld, &area, &clip)) clip = SDL_Rect{0, 0, 0, 0};
    }
    // With nothing left to show, the renderer's clip is not touched, so callers must test empty()
    // and skip their drawing. Otherwise an old clip of x 0 to 100 and an area of 80 to 130 leave
    // 80 to 100.
    mEmpty = clip.w <= 0 || clip.h <= 0;
    if (!mEmpty) SDL_RenderSetClipRect(r, &clip);
}

GuiPanel::Clip::~Clip() {
    if (mEmpty) return;
    // A null rectangle switches clipping off again if it was off before.
    SDL_RenderSetClipRect(mRenderer, mHadClip ? &mOld : nullptr);
}

void GuiPanel::render(SDL_Renderer* r) {
    if (!r || mWidth <= 0 || mHeight <= 0) return;  // an empty panel shows nothing, not even its children
    SDL_SetRenderDrawColor(r, mColor.r, mColor.g, mColor.b, mColor.a);
    const SDL_Rect box = rect();
    GuiFillRect(r, &box);

    if (!mTitle.empty() && mTitleFont) {
        const int fh = TTF_FontHeight(mTitleFont);
        // The top line runs through the middle of the title: with y 50 and a font 16 high it lies
        // at 58, and the gap reaches from 50 to 66.
        const int fy = mY + fh / 2;
        const int right = mX + mWidth - 1, bottom = mY + mHeight - 1;
        SDL_SetRenderDrawColor(r, FRAME_COLOR.r, FRAME_COLOR.g, FRAME_COLOR.b, FRAME_COLOR.a);
        GuiDrawLine(r, mX, fy, right, fy);
        GuiDrawLine(r, mX, fy, mX, bottom);
        GuiDrawLine(r, right, fy, right, bottom);
        GuiDrawLine(r, mX, bottom, right, bottom);
        if (mTitleTexture.prepare(r, mTitleFont, mTitle, TITLE_COLOR)) {
            // The title sits in a gap of the frame line.
            const SDL_Rect gap{mX + 4, fy - fh / 2, mTitleTexture.width() + 4, fh};
            SDL_SetRenderDrawColor(r, mColor.r, mColor.g, mColor.b, mColor.a);
            GuiFillRect(r, &gap);
            mTitleTexture.draw(r, mX + 6, mY);
        }
    }

    Clip clip(r, box);
    if (clip.empty()) return;
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->paintPicture(r);
}

// ---------------------------------------------------------------- events

void GuiPanel::deliverTo(GuiObject* child, GuiEvent& ev, int px, int py) {
    // Containers read the pointer from the raw event in window coordinates, so these relative
    // values do not add up through nested levels.
    ev.x = px - child->mX;
    ev.y = py - child->mY;
    ev.mId = child->mId;
    ev.mEventObject = child;
    child->handleEvent(ev);
}

void GuiPanel::changeHover(GuiObject*& hover, GuiObject* now, int px, int py) {
    if (now == hover) return;
    if (GuiObject* old = hover) {
        // Cleared before the call, so that code run by onMouseLeave() no longer sees the old child
        // as hovered.
        hover = nullptr;
        old->onMouseLeave();
        old->invalidate();
    }
    hover = now;
    if (now) {
        now->onMouseEnter(px - now->mX, py - now->mY);
        now->invalidate();
    }
}

void GuiPanel::onMouseLeave() {
    GuiObject::onMouseLeave();
    GuiObject* none = nullptr;
    changeHover(mLastHoverChild, none, 0, 0);
}

void GuiPanel::onMotion(GuiEvent& ev, int px, int py) {
    // While a button is held the pressed child gets the motion even outside the panel, and the
    // hover stays as it was.
    if (mMouseCaptureChild) {
        deliverTo(mMouseCaptureChild, ev, px, py);
        return;
    }
    GuiObject* hit = childAt(mChildren, rect(), px, py);
    changeHover(mLastHoverChild, hit, px, py);
    if (hit) deliverTo(hit, ev, px, py);
}

void GuiPanel::onButtonDown(GuiEvent& ev, int px, int py) {
    GuiObject* hit = childAt(mChildren, rect(), px, py);
    if (!hit) return;
    // Focus moves before the child sees the press. A press on bare panel area returned above and
    // leaves the focus alone.
    if (mOwner) mOwner->setFocus(hit);
    mMouseCaptureChild = hit;
    deliverTo(hit, ev, px, py);
}

void GuiPanel::handleEvent(GuiEvent& ev) {
    if (!ev.raw) return;
    const SDL_Event& e = *ev.raw;
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) changeHover(mLastHoverChild, nullptr, 0, 0);
            for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->handleEvent(ev);
            break;
        case SDL_MOUSEMOTION: onMotion(ev, e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN: onButtonDown(ev, e.button.x, e.button.y); break;
        case SDL_MOUSEBUTTONUP:
            if (GuiObject* c = mMouseCaptureChild) {
                // Released before delivery, so the child's handler already finds the press ended.
                // A release without a captured child is dropped.
                mMouseCaptureChild = nullptr;
                deliverTo(c, ev, e.button.x, e.button.y);
            }
            break;
        default: break;
    }
}
