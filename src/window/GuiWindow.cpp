// The root widget of one native window.
//
// Sections: life cycle and the live-window registry · children and lookup · focus and commands ·
// deferred destruction · popups and capture · routing · locate and resize · rendering with the
// render cache · tooltips.
#include "GuiWindow.h"
#include "GuiDraw.h"
#include "GuiTextTexture.h"

#include "GuiCaretManager.h"
#include "GuiEngine.h"
#include "tamsel.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

constexpr int RESIZE_COOLDOWN_FRAMES = 15;   // frames drawn directly after every resize
constexpr Uint32 TOOLTIP_DELAY_MS = 500;     // hover time before a tooltip shows
constexpr int TOOLTIP_OFFSET_X = 14;         // box offset from the pointer
constexpr int TOOLTIP_OFFSET_Y = 18;
constexpr int TOOLTIP_PAD_X = 6;
constexpr int TOOLTIP_PAD_Y = 3;
constexpr int MAX_PARENT_CHAIN = 4096;       // a longer mParent chain is a cycle, not a tree
constexpr int CACHE_OVERHANG = 1;            // outlines reach one pixel past the right and bottom
constexpr int CACHE_FILLS_PER_FRAME = 4;     // new widget pictures made per frame
constexpr int CACHE_DIRECT_AFTER = 3;        // frames of change in a row before drawing directly
constexpr size_t MAX_DAMAGE_AREAS = 32;      // more areas to redraw: the frame is drawn whole

// Widgets may outlive the window they were attached to (a popup kept for reuse by its menu);
// their destructor asks here before it touches the window.
std::unordered_set<const GuiWindow*>& liveWindows() {
    static auto* live = new std::unordered_set<const GuiWindow*>();  // never freed: used until exit
    return *live;
}

template <class T>
void eraseAll(std::vector<T*>& v, const GuiObject* obj) {
    v.erase(std::remove(v.begin(), v.end(), obj), v.end());
}

bool textureSize(SDL_Texture* t, int& w, int& h) {
    w = h = 0;
    return t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0;
}

}  // namespace

// ---- Life cycle ---------------------------------------------------------------------------------

GuiWindow::GuiWindow(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color)
    : GuiObject(nullptr, id, x, y, w, h, color), mAppWindow(aw), mEngine(aw ? aw->gui_engine : nullptr) {
    liveWindows().insert(this);
    resetPaintCounts();
}

GuiWindow::~GuiWindow() {
    // Persistent popups belong to their menus, not to the window: they leave it before the
    // children are deleted, so their owner deletes them once.
    for (GuiObject* p : std::vector<GuiObject*>(mPopupStack)) {
        if (!isPersistentPopup(p)) continue;
        eraseAll(mPopupStack, p);
        detachPersistentPopup(p);
        if (p->mOwner == this) p->mOwner = nullptr;
    }
    // Children that die may still ask the window to forget them, so the window stays
    // registered, with its lists already emptied, until the last child is gone.
    std::vector<GuiObject*> children;
    children.swap(mChildren);
    mDestroyQueue.clear();
    mPopupStack.clear();
    mFocused = mMouseCapture = mLastHover = mInputGrab = mActivePopup = mTooltipTarget = nullptr;
    for (GuiObject* c : children) delete c;
    mChildren.clear();

    SDL_Renderer* r = mCacheRenderer ? mCacheRenderer : (mAppWindow ? mAppWindow->renderer : nullptr);
    if (mCacheScratch) {
        EnqueueTextureForDestruction(r, mCacheScratch);
        mCacheScratch = nullptr;
    }
    liveWindows().erase(this);
}

bool GuiWindow::isLive(const GuiWindow* w) { return w && liveWindows().count(w) != 0; }

Uint32 GuiWindow::windowId() const {
    if (!mAppWindow) return 0;
    if (mAppWindow->id) return mAppWindow->id;
    return mAppWindow->window ? SDL_GetWindowID(mAppWindow->window) : 0;
}

void GuiWindow::resetPaintCounts() {
    static unsigned lastEpoch = 0;           // 0 is no period: a widget never painted counts 0
    if (++lastEpoch == 0) ++lastEpoch;
    mPaintEpoch = lastEpoch;
    mPaintsTotal = 0;
    mRedrawsTotal = 0;
    mRedrawnNames.clear();
}

void GuiWindow::countRedraw(const GuiObject* o) {
    ++mRedrawsTotal;
    const size_t MAX_NAMES = 24;
    if (mRedrawnNames.size() >= MAX_NAMES) return;
    mRedrawnNames.push_back(o->describe());
}

void GuiWindow::addOverlayArea(const SDL_Rect& area) {
    mOverlayTold = true;
    SDL_Rect inside;
    const SDL_Rect whole{0, 0, mWidth, mHeight};
    if (SDL_IntersectRect(&area, &whole, &inside)) mOverlayAreas.push_back(inside);
}

// ---- Children and lookup ------------------------------------------------------------------------

GuiObject* GuiWindow::addChild(GuiObject* c) {
    if (!c || c == this) return c;
    if (std::find(mChildren.begin(), mChildren.end(), c) != mChildren.end()) return c;  // owned once
    c->mParent = this;
    c->mOwner = this;
    c->mX += mX;
    c->mY += mY;
    c->refreshLayout();
    mChildren.push_back(c);
    return c;
}

bool GuiWindow::isChild(const GuiObject* obj) const {
    return std::find(mChildren.begin(), mChildren.end(), obj) != mChildren.end();
}

bool GuiWindow::hitTestLocal(int x, int y, HitInfo& out) const {
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        GuiObject* c = *it;
        if (c->contains(x, y)) {
            out.obj = c;
            out.lx = x - c->mX;
            out.ly = y - c->mY;
            return true;
        }
    }
    return false;
}

GuiObject* GuiWindow::objectAt(int x, int y) {
    HitInfo hit;
    if (hitTestLocal(x, y, hit)) {
        if (GuiObject* o = hit.obj->objectAt(x, y)) return o;
    }
    return GuiObject::objectAt(x, y);
}

GuiObject* GuiWindow::findByName(const std::string& name) {
    if (GuiObject* self = GuiObject::findByName(name)) return self;
    return findByNameIn(mChildren, name);
}

bool GuiWindow::findPart(const std::string& part, GuiObject*& owner, SDL_Rect& out) {
    for (auto it = mPopupStack.rbegin(); it != mPopupStack.rend(); ++it) {
        if ((*it)->findPart(part, owner, out)) return true;
    }
    return findPartIn(mChildren, part, owner, out);
}

GuiMenuBarRole* GuiWindow::findMenuBar() const {
    for (GuiObject* c : mChildren) {
        if (auto* bar = dynamic_cast<GuiMenuBarRole*>(c)) return bar;
    }
    return nullptr;
}

// ---- Focus and commands -------------------------------------------------------------------------

void GuiWindow::setFocus(GuiObject* obj) {
    if (obj == mFocused) return;
    tmInfo("Setting focus");
    if (GuiObject* prev = mFocused) {
        prev->mHasFocus = false;
        prev->loseFocus();
        prev->invalidate();
    }
    for (GuiObject* c : mChildren) c->mHasFocus = false;
    mFocused = obj;
    if (obj) {
        obj->mHasFocus = true;
        obj->invalidate();
    }
    if (mEngine) {
        if (auto* editable = dynamic_cast<IEditable*>(obj))
            mEngine->getCaretManager().activate(editable);
        else
            mEngine->getCaretManager().deactivate(nullptr);
    }
}

void GuiWindow::dispatchCommand(int cmd_id, int source_id, gui_param param, GuiObject* source) {
    // A modal dialog elsewhere silences every other window.
    if (mEngine && mEngine->m_modal && mEngine->m_modal != this) return;
    GuiEvent ev;
    ev.type = GE_Command;
    ev.window_id = windowId();
    ev.mId = -1;
    ev.cmd.cmd_id = cmd_id;
    ev.cmd.source_id = source_id;
    ev.cmd.param = param;
    ev.cmd.source = source ? source : this;
    if (!mEngine) return;
    if (GuiLoopObserver* observer = mEngine->loopObserver()) observer->observeCommand(ev);
    mEngine->onEvent(mAppWindow, ev);
}

// ---- Deferred destruction -----------------------------------------------------------------------

void GuiWindow::enqueueDestroy(GuiObject* obj) {
    if (!obj || obj == this) return;
    if (std::find(mDestroyQueue.begin(), mDestroyQueue.end(), obj) != mDestroyQueue.end()) return;
    mDestroyQueue.push_back(obj);
}

void GuiWindow::processDestroyQueue() {
    // Inside routing the widget being served may be the one queued; the outermost
    // handleEvent empties the queue when every handler has returned.
    if (mRouteDepth > 0) return;
    flushDestroyQueue();
}

void GuiWindow::flushDestroyQueue() {
    // One at a time from the front: a destructor may queue more widgets, or delete one that is
    // queued (forgetObject then takes it out of the queue).
    while (!mDestroyQueue.empty()) {
        GuiObject* obj = mDestroyQueue.front();
        mDestroyQueue.erase(mDestroyQueue.begin());
        if (!isChild(obj)) {
            // A nested widget belongs to its container, a detached popup to whoever keeps it.
            tmWarn("not a child of the window, not deleted: %s", obj->className());
            continue;
        }
        if (mEngine) {
            if (auto* editable = dynamic_cast<IEditable*>(obj)) mEngine->getCaretManager().deactivate(editable);
        }
        forgetObject(obj);
        eraseAll(mChildren, obj);
        delete obj;
    }
}

void GuiWindow::forgetObject(const GuiObject* obj) {
    if (!obj) return;
    if (mFocused == obj) mFocused = nullptr;
    if (mLastHover == obj) mLastHover = nullptr;
    if (mMouseCapture == obj) mMouseCapture = nullptr;
    if (mInputGrab == obj) mInputGrab = nullptr;
    if (mActivePopup == obj) mActivePopup = nullptr;
    if (mTooltipTarget == obj) {
        mTooltipTarget = nullptr;
        mTooltipVisible = false;
    }
    eraseAll(mPopupStack, obj);
    eraseAll(mDestroyQueue, obj);
    // mChildren is left alone: whoever deletes a child directly is walking that list.
}

// ---- Popups and capture -------------------------------------------------------------------------

void GuiWindow::openPopup(GuiObject* p) {
    if (!p || p == this) return;
    SDL_StopTextInput();
    p->mOwner = this;
    if (!isChild(p)) addChild(p);
    eraseAll(mPopupStack, p);                // opened twice: it moves to the top, listed once
    mPopupStack.push_back(p);
    mInputGrab = mActivePopup = p;
}

void GuiWindow::closeTopPopup(bool) {
    if (mPopupStack.empty()) return;
    GuiObject* p = mPopupStack.back();
    mPopupStack.pop_back();
    if (isPersistentPopup(p)) {
        detachPersistentPopup(p);
    } else {
        p->requestDestroy();
    }
    mInputGrab = mActivePopup = mPopupStack.empty() ? nullptr : mPopupStack.back();
}

bool GuiWindow::isPersistentPopup(GuiObject* p) {
    auto* role = dynamic_cast<GuiPersistentPopupRole*>(p);
    return role && role->isPersistent();
}

void GuiWindow::detachPersistentPopup(GuiObject* p) {
    eraseAll(mChildren, p);
    p->mParent = nullptr;
    // Its picture belongs to this window's renderer; opened in another window it needs a new one.
    if (p->mCacheTexture) {
        EnqueueTextureForDestruction(mAppWindow ? mAppWindow->renderer : mCacheRenderer, p->mCacheTexture);
        p->mCacheTexture = nullptr;
    }
    p->mCacheDirty = true;
}

void GuiWindow::closeAllPopups(bool commit) {
    while (!mPopupStack.empty()) closeTopPopup(commit);
    if (commit) {
        if (GuiMenuBarRole* bar = findMenuBar()) bar->clearActive();
        SDL_StartTextInput();
    }
}

void GuiWindow::closePopupsAfter(GuiObject* keep) {
    while (!mPopupStack.empty() && mPopupStack.back() != keep) closeTopPopup(false);
}

bool GuiWindow::pointInAnyPopup(int x, int y) const {
    for (GuiObject* p : mPopupStack) {
        if (p->contains(x, y)) return true;
    }
    return false;
}

GuiObject* GuiWindow::topmostPopupAt(int x, int y) const {
    for (auto it = mPopupStack.rbegin(); it != mPopupStack.rend(); ++it) {
        if ((*it)->contains(x, y)) return *it;
    }
    return nullptr;
}

void GuiWindow::closePopupsBehindModal() {
    // A menu left open behind a modal dialog would keep the grab, and take the first click
    // after the dialog has closed.
    if (mPopupStack.empty() || !mEngine || !mEngine->m_modal || mEngine->m_modal == this) return;
    closeAllPopups(true);
    processDestroyQueue();
}

void GuiWindow::cancelMouseCapture() {
    if (!mMouseCapture) return;
    GuiObject* captured = mMouseCapture;
    mMouseCapture = nullptr;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_RELEASED;
    e.button.x = -1;
    e.button.y = -1;
    GuiEvent ev;
    ev.raw = &e;
    ++mRouteDepth;
    captured->handleEvent(ev);
    --mRouteDepth;
    processDestroyQueue();
}

// ---- Routing ------------------------------------------------------------------------------------

void GuiWindow::deliver(GuiObject* target, GuiEvent& ev) {
    ev.mId = target->mId;
    ev.mEventObject = target;
    target->handleEvent(ev);
}

void GuiWindow::deliverLocal(GuiObject* target, GuiEvent& ev, int mx, int my) {
    ev.x = mx - target->mX;
    ev.y = my - target->mY;
    deliver(target, ev);
}

void GuiWindow::hoverLeave() {
    GuiObject* old = mLastHover;
    mLastHover = nullptr;
    old->onMouseLeave();
    old->invalidate();
}

void GuiWindow::handleEvent(GuiEvent& ev) {
    if (ev.type != GE_RawSDL || !ev.raw) return;  // commands are not routed down the tree
    const SDL_Event& e = *ev.raw;
    // Input may change any widget; the frame after it is drawn whole.
    mWholeFrameNext = true;
    ++mRouteDepth;
    closePopupsBehindModal();                // the dialog may have opened while this event was handled
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
            if (mInputGrab) deliver(mInputGrab, ev);
            else if (mFocused) deliver(mFocused, ev);
            break;
        case SDL_MOUSEWHEEL: routeWheel(ev, e); break;
        case SDL_WINDOWEVENT: routeWindowEvent(ev, e); break;
        case SDL_MOUSEMOTION: routeMotion(ev, e); break;
        case SDL_MOUSEBUTTONDOWN: routeButtonDown(ev, e); break;
        case SDL_MOUSEBUTTONUP: routeButtonUp(ev, e); break;
        default:
            if (mFocused) deliver(mFocused, ev);
            break;
    }
    --mRouteDepth;
    processDestroyQueue();
}

void GuiWindow::routeWindowEvent(GuiEvent& ev, const SDL_Event& e) {
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        closeAllPopups(true);
        if (mLastHover) hoverLeave();
    }
    // A child may open or close popups while it looks at the event: walk a copy, skip the gone.
    std::vector<GuiObject*> children = mChildren;
    for (GuiObject* c : children) {
        if (isChild(c)) c->handleEvent(ev);
    }
}

void GuiWindow::routeMotion(GuiEvent& ev, const SDL_Event& e) {
    const int mx = e.motion.x, my = e.motion.y;
    mTooltipMouseX = mx;
    mTooltipMouseY = my;
    if (!mPopupStack.empty()) {
        GuiObject* p = topmostPopupAt(mx, my);
        if (p && p != mInputGrab) mInputGrab = mActivePopup = p;
    }
    if (mInputGrab) {
        // Sliding along an open menu bar switches menus without a click.
        if (GuiMenuBarRole* bar = findMenuBar()) {
            const int active = bar->activeIndex();
            if (active >= 0) {
                const int hit = bar->hitTopIndex(mx, my);
                if (hit >= 0 && hit != active) {
                    bar->openTopMenuIndex(hit);
                    return;
                }
            }
        }
        deliver(mInputGrab, ev);
        return;
    }
    if (mMouseCapture) {
        deliverLocal(mMouseCapture, ev, mx, my);
        return;
    }
    HitInfo hit;
    if (hitTestLocal(mx, my, hit)) {
        if (hit.obj != mLastHover) {
            if (mLastHover) hoverLeave();
            mLastHover = hit.obj;
            hit.obj->onMouseEnter(hit.lx, hit.ly);
            hit.obj->invalidate();
        }
        // The enter handler may have closed or removed the widget it entered.
        if (isChild(hit.obj)) deliverLocal(hit.obj, ev, mx, my);
    } else if (mLastHover) {
        hoverLeave();
    }
}

void GuiWindow::routeButtonDown(GuiEvent& ev, const SDL_Event& e) {
    const int mx = e.button.x, my = e.button.y;
    if (mTooltipVisible) GuiEngine::requestFrame();
    mHoverStartTicks = SDL_GetTicks();
    mTooltipVisible = false;
    if (!mPopupStack.empty() && !pointInAnyPopup(mx, my)) {
        closeAllPopups(true);
        if (mRouteDepth == 1) flushDestroyQueue();  // the press goes on to the widget below
    }
    if (mInputGrab) {
        deliverLocal(mInputGrab, ev, mx, my);
        return;
    }
    HitInfo hit;
    if (!hitTestLocal(mx, my, hit)) return;
    // Opening and closing a menu leaves the keyboard focus where it was.
    if (!dynamic_cast<GuiMenuBarRole*>(hit.obj)) setFocus(hit.obj);
    if (!isChild(hit.obj)) return;           // losing focus elsewhere removed it
    mMouseCapture = hit.obj;
    deliverLocal(hit.obj, ev, mx, my);
}

void GuiWindow::routeButtonUp(GuiEvent& ev, const SDL_Event& e) {
    const int mx = e.button.x, my = e.button.y;
    // A release belongs to the widget that got the press. One whose press went to a popup that
    // has closed since (a menu choice), or hit nothing, reaches nobody: the focused widget below
    // would take it for a click of its own.
    if (mInputGrab) {
        deliverLocal(mInputGrab, ev, mx, my);
    } else if (mMouseCapture) {
        deliverLocal(mMouseCapture, ev, mx, my);
    }
    // Every release ends the capture, also one a popup took: a press that opened a menu must
    // not leave its widget holding the mouse once the menu is gone.
    mMouseCapture = nullptr;
}

void GuiWindow::routeWheel(GuiEvent& ev, const SDL_Event& e) {
    if (mInputGrab) {
        deliver(mInputGrab, ev);
        return;
    }
    const int mx = e.wheel.mouseX, my = e.wheel.mouseY;
    GuiObject* target = nullptr;
    HitInfo hit;
    if (hitTestLocal(mx, my, hit)) target = hit.obj->wheelTargetAt(mx, my);
    if (!target) target = mFocused;
    if (target) deliver(target, ev);
}

// ---- Locate and resize --------------------------------------------------------------------------

bool GuiWindow::locate(const GuiObject* target, GuiLocation& out) {
    if (!target) return false;
    return locate(target, target->rect(), out);
}

bool GuiWindow::locate(const GuiObject* target, const SDL_Rect& rect, GuiLocation& out) {
    if (!target) return false;
    SDL_Rect clipped = rect;
    const GuiObject* last = target;
    int depth = 0;
    for (const GuiObject* anc = target->mParent; anc; anc = anc->mParent) {
        if (++depth > MAX_PARENT_CHAIN) return false;
        const SDL_Rect bounds = anc->rect();
        SDL_Rect next;
        if (!SDL_IntersectRect(&clipped, &bounds, &next)) return false;
        clipped = next;
        last = anc;
    }
    if (last != this) return false;
    if (clipped.w < 1 || clipped.h < 1) return false;

    const SDL_Point click{clipped.x + clipped.w / 2, clipped.y + clipped.h / 2};
    // The widget must be what a click there would hit, not something on top of it.
    bool reached = false;
    depth = 0;
    for (const GuiObject* o = objectAt(click.x, click.y); o && depth <= MAX_PARENT_CHAIN; o = o->mParent, ++depth) {
        if (o == target) {
            reached = true;
            break;
        }
    }
    if (!reached) return false;

    int wx = 0, wy = 0;
    if (mAppWindow && mAppWindow->window) SDL_GetWindowPosition(mAppWindow->window, &wx, &wy);
    out.window = clipped;
    out.screen = SDL_Rect{clipped.x + wx, clipped.y + wy, clipped.w, clipped.h};
    out.click = click;
    return true;
}

void GuiWindow::resize(SDL_Renderer* r, int w, int h) {
    const int oldW = mWidth, oldH = mHeight;
    GuiObject::resize(r, w, h);
    for (size_t i = 0; i < mChildren.size(); ++i) {
        GuiObject* c = mChildren[i];
        if (dynamic_cast<GuiMenuBarRole*>(c)) {
            c->refreshLayout();
        } else if (dynamic_cast<GuiBottomDockRole*>(c)) {
            c->mY = h - c->mHeight;
            c->refreshLayout();
        } else if (auto* follower = dynamic_cast<GuiWindowFollowerRole*>(c)) {
            // The distances are taken afresh only when the follower's size is not the one this
            // window gave it (first resize, or resized from outside since).
            if (c->mWidth != follower->mFollowSetW || c->mHeight != follower->mFollowSetH) {
                follower->mFollowRightGap = oldW - (c->mX + c->mWidth);
                follower->mFollowBottomGap = oldH - (c->mY + c->mHeight);
            }
            const int newW = follower->followsWindowWidth()
                                 ? std::max(1, w - c->mX - follower->mFollowRightGap) : c->mWidth;
            const int newH = follower->followsWindowHeight()
                                 ? std::max(1, h - c->mY - follower->mFollowBottomGap) : c->mHeight;
            if (newW != c->mWidth || newH != c->mHeight) c->resize(r, newW, newH);
            follower->mFollowSetW = c->mWidth;
            follower->mFollowSetH = c->mHeight;
        }
    }
    mResizeCooldownFrames = RESIZE_COOLDOWN_FRAMES;
    mOutputSizeStale = true;
    mWholeFrameNext = true;
}

// ---- Rendering ----------------------------------------------------------------------------------

void GuiWindow::update(Uint32 now) {
    // Widgets queued outside event delivery (by a screenplay step, a timer in update) would
    // otherwise stay on screen until the next event arrives.
    processDestroyQueue();
    closePopupsBehindModal();
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->update(now);
    updateTooltip(now);
}

SDL_Rect GuiWindow::cacheArea(const GuiObject* c) const {
    // The widget's rectangle and the one-pixel overhang of its outline on the right and at the
    // bottom (lines drawn at mX + mWidth, mY + mHeight), within the window.
    const SDL_Rect grown{c->mX, c->mY, c->mWidth + CACHE_OVERHANG, c->mHeight + CACHE_OVERHANG};
    const SDL_Rect window{0, 0, mWidth, mHeight};
    SDL_Rect area{0, 0, 0, 0};
    if (!SDL_IntersectRect(&grown, &window, &area)) return SDL_Rect{0, 0, 0, 0};
    return area;
}

bool GuiWindow::ensureScratch(SDL_Renderer* r) {
    int oldW = 0, oldH = 0;
    if (mCacheScratch && textureSize(mCacheScratch, oldW, oldH) && oldW == mWidth && oldH == mHeight) return true;
    if (mWidth < 1 || mHeight < 1) return false;
    if (mCacheScratch) {
        EnqueueTextureForDestruction(mCacheRenderer ? mCacheRenderer : r, mCacheScratch);
        mCacheScratch = nullptr;
    }
    tmInfo("[resize-diag] mCacheScratch neu: %dx%d -> %dx%d", oldW, oldH, mWidth, mHeight);
    mCacheScratch = SDL_CreateTexture(r, GuiTextureFormat(r), SDL_TEXTUREACCESS_TARGET, mWidth, mHeight);
    if (!mCacheScratch) return false;
    GuiCounters.texturesCreated++;
    SDL_SetTextureBlendMode(mCacheScratch, SDL_BLENDMODE_NONE);
    mCacheRenderer = r;
    return true;
}

bool GuiWindow::ensureChildCache(SDL_Renderer* r, GuiObject* c) {
    const SDL_Rect area = cacheArea(c);
    int w = 0, h = 0;
    if (c->mCacheTexture && textureSize(c->mCacheTexture, w, h) && w == area.w && h == area.h) return true;
    if (c->mCacheTexture) {
        EnqueueTextureForDestruction(r, c->mCacheTexture);
        c->mCacheTexture = nullptr;
    }
    c->mCacheDirty = true;
    if (area.w < 1 || area.h < 1) return false;
    c->mCacheTexture = SDL_CreateTexture(r, GuiTextureFormat(r), SDL_TEXTUREACCESS_TARGET, area.w, area.h);
    if (!c->mCacheTexture) return false;
    GuiCounters.texturesCreated++;
    SDL_SetTextureBlendMode(c->mCacheTexture, SDL_BLENDMODE_BLEND);
    return true;
}

void GuiWindow::logRedraw(SDL_Renderer* r, const GuiObject* c) {
    // The figures the window keeps, so that the line costs no renderer queries.
    if (mOutputSizeStale) {
        SDL_GetRendererOutputSize(r, &mOutputW, &mOutputH);
        mOutputSizeStale = false;
    }
    const int logW = mAppWindow ? mAppWindow->w : mWidth;
    const int logH = mAppWindow ? mAppWindow->h : mHeight;
    tmInfo("[resize-diag] redraw %s rect=%d,%d %dx%d logicalSize=%dx%d rendererOutput=%dx%d", c->className(), c->mX,
           c->mY, c->mWidth, c->mHeight, logW, logH, mOutputW, mOutputH);
}

bool GuiWindow::redrawChildCacheDirect(SDL_Renderer* r, GuiObject* c) {
    logRedraw(r, c);
    if (SDL_SetRenderTarget(r, c->mCacheTexture) != 0) return false;
    const SDL_Rect area = cacheArea(c);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // The viewport moves the window's coordinates onto the texture, clip rectangles included,
    // so the widget draws at its usual position straight into its picture.
    const SDL_Rect shifted{-area.x, -area.y, area.x + area.w, area.y + area.h};
    SDL_RenderSetViewport(r, &shifted);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    c->paintPicture(r);
    SDL_RenderSetClipRect(r, nullptr);
    const SDL_Rect whole{0, 0, area.w, area.h};
    SDL_RenderSetViewport(r, &whole);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    c->mCacheDirty = false;
    return true;
}

bool GuiWindow::redrawChildCache(SDL_Renderer* r, GuiObject* c) {
    logRedraw(r, c);
    if (!ensureScratch(r)) return false;
    if (SDL_SetRenderTarget(r, mCacheScratch) != 0) return false;
    const SDL_Rect area = cacheArea(c);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    GuiFillRect(r, &area);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    c->paintPicture(r);
    if (SDL_SetRenderTarget(r, c->mCacheTexture) != 0) {
        SDL_SetRenderTarget(r, nullptr);
        return false;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, area.w, area.h};
    SDL_RenderCopy(r, mCacheScratch, &area, &whole);
    c->mCacheDirty = false;
    return true;
}

bool GuiWindow::refreshCaches(SDL_Renderer* r) {
    // Every dirty picture is redrawn before the window is drawn, so the window is the render
    // target once per frame and the pictures follow one another.
    bool switched = false;
    int fills = 0;
    for (size_t i = 0; i < mChildren.size(); ++i) {
        GuiObject* c = mChildren[i];
        if (!c->wantsRenderCache() || !insideWindow(c)) continue;
        const bool fresh = !c->mCacheTexture;
        // At start-up many pictures are new: a few are made per frame, the others are drawn
        // directly until their turn comes (same pixels either way).
        if (fresh && (fills >= CACHE_FILLS_PER_FRAME || !mRenderedOnce)) continue;
        if (!ensureChildCache(r, c)) continue;
        if (!c->mCacheDirty) {
            c->mCacheDirtyStreak = 0;
            if (!c->mCacheStale) continue;   // it stopped changing: its picture catches up once
        } else if (++c->mCacheDirtyStreak >= CACHE_DIRECT_AFTER && !fresh) {
            // A picture redrawn every frame only adds a render-target switch (a full flush on
            // software rasterisers): while the widget keeps changing it is drawn directly.
            c->mCacheDirty = false;
            c->mCacheStale = true;
            continue;
        }
        if (fresh) ++fills;
        switched = true;
        const bool ok = mDirectCacheDraw ? redrawChildCacheDirect(r, c) : redrawChildCache(r, c);
        if (ok) c->mCacheStale = false;
        else c->mCacheDirty = true;
    }
    if (switched) SDL_SetRenderTarget(r, nullptr);
    return switched;
}

bool GuiWindow::insideWindow(const GuiObject* c) const {
    return !(c->mX < 0 || c->mY < 0 || c->mX + c->mWidth > mWidth || c->mY + c->mHeight > mHeight);
}

void GuiWindow::render(SDL_Renderer* r) {
    if (!r) return;

    if (!mRenderCacheDecided || !mDirectCacheDecided) {
        SDL_RendererInfo info;
        const bool haveInfo = SDL_GetRendererInfo(r, &info) == 0;
        if (!mRenderCacheDecided) {
            // Software renderers gain nothing from render targets.
            mRenderCacheEnabled = !(haveInfo && (info.flags & SDL_RENDERER_SOFTWARE));
            mRenderCacheDecided = true;
        }
        if (!mDirectCacheDecided) {
            // Drawing through a shifted viewport needs a renderer that accepts negative viewport
            // origins; the others redraw through the window-sized scratch texture.
            mDirectCacheDraw = haveInfo && info.name &&
                               (std::strncmp(info.name, "opengl", 6) == 0 || std::strcmp(info.name, "direct3d11") == 0 ||
                                std::strcmp(info.name, "direct3d12") == 0 || std::strcmp(info.name, "metal") == 0);
            mDirectCacheDecided = true;
        }
    }
    bool useCache = mRenderCacheEnabled && mResizeCooldownFrames < 1;
    if (mResizeCooldownFrames >= 1) --mResizeCooldownFrames;
    prepareTexts(r);
    if (useCache) refreshCaches(r);

    mTooltipShows = tooltipBox(mTooltipNow);     // measured once for the whole frame
    if (mayRedrawPart(r, useCache) && collectDamage()) renderDamage(r, useCache);
    else renderWhole(r, useCache);
    mCacheUsedLastFrame = useCache;
    mRenderedOnce = true;
    rememberDrawn();
}

void GuiWindow::prepareTexts(SDL_Renderer* r) {
    // The changed widgets that allow it run once with drawing paused inside one text batch: their
    // new texts land on one texture, so the frame draws them without switching textures.
    auto joins = [](const GuiObject* c) { return c->mDamaged && c->batchesText(); };
    if (std::none_of(mChildren.begin(), mChildren.end(), joins)) return;
    GuiPrepareTexts(r, [this, r, &joins] {
        for (GuiObject* c : mChildren)
            if (joins(c)) c->render(r);
    });
}

void GuiWindow::drawChild(SDL_Renderer* r, GuiObject* c, bool useCache) {
    // Drawn directly: no cache this frame, a widget that wants none, one partly outside the
    // window (its picture would be cut) or one whose picture is not ready yet.
    if (!useCache || !c->wantsRenderCache() || !insideWindow(c) || !c->mCacheTexture || c->mCacheDirty ||
        c->mCacheStale) {
        c->paintPicture(r);
        return;
    }
    const SDL_Rect area = cacheArea(c);
    SDL_RenderCopy(r, c->mCacheTexture, nullptr, &area);
}

void GuiWindow::renderWhole(SDL_Renderer* r, bool useCache) {
    // The background: a clear costs a fraction of a full-window fill on GL rasterisers. The
    // fill covered the whole target unclipped, so the clip goes first.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, mColor.r, mColor.g, mColor.b, mColor.a);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

    for (size_t i = 0; i < mChildren.size(); ++i) drawChild(r, mChildren[i], useCache);
    renderDecorations(r);

    renderTooltip(r);
    if (mEngine) {
        if (GuiLoopObserver* observer = mEngine->loopObserver()) observer->drawOverlay(mAppWindow, r);
    }
    if (mAppWindow) mAppWindow->presentArea = SDL_Rect{0, 0, mWidth, mHeight};
}

bool GuiWindow::mayRedrawPart(SDL_Renderer* r, bool useCache) const {
    if (!mPartialRedraw || mWholeFrameNext || !mAppWindow || !mAppWindow->backBufferKept) return false;
    if (mAppWindow->renderer != r || SDL_GetRenderTarget(r)) return false;
    // A switch between cached and direct drawing changes nothing on screen, but the pictures
    // are not proven equal until one whole frame was drawn.
    if (useCache != mCacheUsedLastFrame || hasDecorations()) return false;
    // The screenplay's pointer and titles are drawn over everything, every frame: the frame can
    // redraw only what changed when the observer told where it drew and will draw.
    if (mEngine) {
        if (GuiLoopObserver* observer = mEngine->loopObserver())
            if (observer->running() && !mOverlayTold) return false;
    }
    return true;
}

void GuiWindow::addDamage(const SDL_Rect& area) {
    if (area.w < 1 || area.h < 1) return;
    for (const SDL_Rect& d : mDamage) {
        SDL_Rect common;
        if (SDL_IntersectRect(&area, &d, &common) && common.w == area.w && common.h == area.h) return;
    }
    mDamage.push_back(area);
}

bool GuiWindow::touchesDamage(const SDL_Rect& area) const {
    for (const SDL_Rect& d : mDamage)
        if (SDL_HasIntersection(&area, &d)) return true;
    return false;
}

bool GuiWindow::collectDamage() {
    mDamage.clear();
    if (std::memcmp(&mColor, &mDrawnColor, sizeof mColor) != 0) return false;  // a new background
    if (mDrawnChildren.size() != mChildren.size()) return false;  // a child came or went
    mRedrawChild.assign(mChildren.size(), REDRAW_NONE);
    mRedrawPart.resize(mChildren.size());
    for (size_t i = 0; i < mChildren.size(); ++i) {
        GuiObject* c = mChildren[i];
        const DrawnChild& drawn = mDrawnChildren[i];
        if (drawn.child != c) return false;
        const SDL_Rect area = cacheArea(c);
        SDL_Rect part{0, 0, 0, 0};
        if (!SDL_RectEquals(&area, &drawn.area)) {
            addDamage(drawn.area);                  // moved or resized: where it was, where it is
            addDamage(area);
        } else if (c->mDamaged) {
            addDamage(area);
        } else if (SDL_IntersectRect(&c->mDamagedArea, &area, &part)) {
            // Only a part changed: that part alone is redrawn, unless something else touches it.
            addDamage(part);
            mRedrawChild[i] = REDRAW_PART;
            mRedrawPart[i] = part;
        }
    }
    for (const SDL_Rect& o : mOverlayAreas) addDamage(o);
    const SDL_Rect& tip = mTooltipNow;
    const bool tipShows = mTooltipShows;
    if (tipShows != mTooltipDrawn || (tipShows && !SDL_RectEquals(&tip, &mTooltipBox))) {
        if (mTooltipDrawn) addDamage(mTooltipBox);
        if (tipShows) addDamage(tip);
    }

    // Whatever touches a redrawn area is redrawn whole, so every redrawn child lies inside the
    // areas and over the background, as in a whole frame.
    for (bool grew = !mDamage.empty(); grew;) {
        grew = false;
        for (size_t i = 0; i < mChildren.size(); ++i) {
            if (mRedrawChild[i] == REDRAW_WHOLE) continue;
            const SDL_Rect area = cacheArea(mChildren[i]);
            if (mRedrawChild[i] == REDRAW_PART ? !touchesDamageOutside(area, mRedrawPart[i]) : !touchesDamage(area))
                continue;
            mRedrawChild[i] = REDRAW_WHOLE;
            const size_t before = mDamage.size();
            addDamage(area);
            grew = grew || mDamage.size() != before;
        }
        if (tipShows && touchesDamage(tip)) {
            const size_t before = mDamage.size();
            addDamage(tip);
            grew = grew || mDamage.size() != before;
        }
        // Many scattered areas cost more than one whole frame.
        if (mDamage.size() > MAX_DAMAGE_AREAS) return false;
    }
    return true;
}

bool GuiWindow::touchesDamageOutside(const SDL_Rect& area, const SDL_Rect& own) const {
    for (const SDL_Rect& d : mDamage) {
        SDL_Rect inOwn;
        if (!SDL_HasIntersection(&area, &d)) continue;
        if (SDL_IntersectRect(&d, &own, &inOwn) && SDL_RectEquals(&inOwn, &d)) continue;
        return true;
    }
    return false;
}

void GuiWindow::renderDamage(SDL_Renderer* r, bool useCache) {
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, mColor.r, mColor.g, mColor.b, mColor.a);
    for (const SDL_Rect& d : mDamage) {
        GuiFillRect(r, &d);
        SDL_UnionRect(&bounds, &d, &bounds);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < mChildren.size(); ++i) {
        if (mRedrawChild[i] == REDRAW_WHOLE) {
            drawChild(r, mChildren[i], useCache);
        } else if (mRedrawChild[i] == REDRAW_PART) {
            SDL_RenderSetClipRect(r, &mRedrawPart[i]);
            drawChild(r, mChildren[i], useCache);
            SDL_RenderSetClipRect(r, nullptr);
        }
    }
    if (mTooltipShows && touchesDamage(mTooltipNow)) renderTooltip(r);
    // Nothing of the overlay shows while no screenplay runs, but pictures it still owes are taken.
    if (mEngine) {
        if (GuiLoopObserver* observer = mEngine->loopObserver()) observer->drawOverlay(mAppWindow, r);
    }
    if (mAppWindow) mAppWindow->presentArea = bounds;
}

void GuiWindow::rememberDrawn() {
    mDrawnChildren.resize(mChildren.size());
    for (size_t i = 0; i < mChildren.size(); ++i) {
        mDrawnChildren[i] = DrawnChild{mChildren[i], cacheArea(mChildren[i])};
        mChildren[i]->mDamaged = false;
        mChildren[i]->mDamagedArea = SDL_Rect{0, 0, 0, 0};
    }
    mTooltipDrawn = mTooltipShows;
    mTooltipBox = mTooltipNow;
    mWholeFrameNext = false;
    mDamagedArea = SDL_Rect{0, 0, 0, 0};        // the window's own marks are never read
    mDrawnColor = mColor;
    mOverlayAreas.clear();
    mOverlayTold = false;
    // Until the presenter says otherwise, the back buffer is not the frame just drawn.
    if (mAppWindow) mAppWindow->backBufferKept = false;
}

// ---- Tooltips -----------------------------------------------------------------------------------

void GuiWindow::updateTooltip(Uint32 now) {
    const bool wasVisible = mTooltipVisible;
    GuiObject* candidate = nullptr;
    if (mLastHover && mPopupStack.empty() && !mInputGrab && !mMouseCapture) candidate = mLastHover->tooltipTarget();
    if (candidate != mTooltipTarget) {
        mTooltipTarget = candidate;
        mHoverStartTicks = now;
        mTooltipVisible = false;
    }
    if (!mTooltipTarget || mTooltipTarget->mTooltipText.empty()) {
        mTooltipVisible = false;
    } else if (!mTooltipVisible && Sint32(now - mHoverStartTicks) >= Sint32(TOOLTIP_DELAY_MS)) {
        // Signed difference: a press stamps real ticks, and ticks wrap after 49 days.
        mTooltipVisible = true;
    }
    if (wasVisible != mTooltipVisible) GuiEngine::requestFrame();
}

SDL_Point GuiWindow::tooltipPosition(int mx, int my, int boxW, int boxH, int winW, int winH) {
    int x = mx + TOOLTIP_OFFSET_X;
    int y = my + TOOLTIP_OFFSET_Y;
    if (winW < mx + boxW + TOOLTIP_OFFSET_X) x = winW - boxW;
    if (winH < y + boxH) y = winH - boxH;
    return SDL_Point{std::max(0, x), std::max(0, y)};
}

bool GuiWindow::tooltipBox(SDL_Rect& box) const {
    if (!mTooltipVisible || !mTooltipTarget || mTooltipTarget->mTooltipText.empty() || !GuiDefaultFont) return false;
    int tw = 0, th = 0;
    if (TTF_SizeUTF8(GuiDefaultFont, mTooltipTarget->mTooltipText.c_str(), &tw, &th) != 0) return false;
    const int boxW = tw + 2 * TOOLTIP_PAD_X, boxH = th + 2 * TOOLTIP_PAD_Y;
    const SDL_Point at = tooltipPosition(mTooltipMouseX, mTooltipMouseY, boxW, boxH, mWidth, mHeight);
    box = SDL_Rect{at.x, at.y, boxW, boxH};
    return true;
}

void GuiWindow::renderTooltip(SDL_Renderer* r) {
    if (!mTooltipShows || !mTooltipTarget) return;
    const SDL_Rect& box = mTooltipNow;
    const std::string& text = mTooltipTarget->mTooltipText;
    const SDL_Point at{box.x, box.y};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 255, 255, 225, 255);
    GuiFillRect(r, &box);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    GuiDrawRect(r, &box);

    // From the shared cache: a tooltip that stays up is rasterised once, not every frame.
    int textW = 0, textH = 0;
    if (SDL_Texture* tex = GuiCachedTextTexture(r, GuiDefaultFont, text, SDL_Color{0, 0, 0, 255}, textW, textH)) {
        GuiDrawTextTexture(r, tex, textW, textH, at.x + TOOLTIP_PAD_X, at.y + TOOLTIP_PAD_Y);
    }
}
