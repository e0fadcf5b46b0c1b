// The root widget of one native window: event routing, focus, mouse capture, hover, popups,
// command dispatch, deferred deletion, drawing with a render cache, tooltips.
#pragma once

#include "GuiObject.h"

#include <string>
#include <vector>

struct AppWindow;
class GuiEngine;

struct HitInfo {
    GuiObject* obj = nullptr;
    int lx = 0, ly = 0;                      // point relative to obj
};

struct GuiLocation {
    SDL_Rect window{0, 0, 0, 0};             // window coordinates
    SDL_Rect screen{0, 0, 0, 0};             // desktop coordinates
    SDL_Point click{0, 0};                   // window coordinates
};

// Roles of widgets that the root window treats specially. The widgets implement them next to
// GuiObject, so the root window needs to know nothing else of their classes.
class GuiMenuBarRole {                       // the menu bar: titles open menus on hover; a press
                                             // on it leaves the keyboard focus where it was
public:
    virtual ~GuiMenuBarRole() = default;
    virtual int activeIndex() const = 0;     // open title, -1 for none
    virtual int hitTopIndex(int x, int y) = 0;  // title under a window point, -1 for none
    virtual void openTopMenuIndex(int index) = 0;
    virtual void clearActive() = 0;
};

class GuiPersistentPopupRole {               // a popup kept alive for reuse when it closes
public:
    virtual ~GuiPersistentPopupRole() = default;
    virtual bool isPersistent() const = 0;
};

class GuiBottomDockRole {                    // the status bar: stays at the window's bottom edge
public:
    virtual ~GuiBottomDockRole() = default;
};

// A widget that sends commands on behalf of named entries (a popup menu) names the entry, so
// that wait_command can match the entry's name instead of the widget's.
class GuiCommandSourceRole {            // names the entry behind a command (a popup menu)
public:
    virtual ~GuiCommandSourceRole() = default;
    // Name of the entry whose id is sourceId (the last one if several); false if there is none.
    virtual bool commandSourceName(int sourceId, std::string& name) const = 0;
};

class GuiWindowFollowerRole {                // keeps its right/bottom distance on window resizes
public:
    virtual ~GuiWindowFollowerRole() = default;
    virtual bool followsWindowWidth() const = 0;
    virtual bool followsWindowHeight() const = 0;

    // Kept by the window: the distances to its right and bottom edge, and the size the window
    // last gave the follower. A window too small for the follower squeezes it to one pixel; the
    // kept distances bring it back when the window grows again.
    int mFollowRightGap = 0;
    int mFollowBottomGap = 0;
    int mFollowSetW = -1;
    int mFollowSetH = -1;
};

class GuiWindow : public GuiObject {
public:
    GuiWindow(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color);
    ~GuiWindow() override;

    GuiObject* addChild(GuiObject* c);
    template <class T>
    T* addChild(T* c) {
        addChild(static_cast<GuiObject*>(c));
        return c;
    }

    void setFocus(GuiObject* obj);
    GuiObject* getFocus() const { return mFocused; }
    void dispatchCommand(int cmd_id, int source_id, gui_param param, GuiObject* source);
    void enqueueDestroy(GuiObject* obj);     // a widget queued twice is deleted once
    void processDestroyQueue();              // deferred to the end of routing while an event is served
    void forgetObject(const GuiObject* obj); // drops focus, hover, capture, grab, popup and queue entries
    bool isChild(const GuiObject* obj) const;
    static bool isLive(const GuiWindow* w);  // the window exists (not yet deleted)

    void openPopup(GuiObject* p);
    void closeTopPopup(bool commit);
    void closeAllPopups(bool commit);
    void closePopupsAfter(GuiObject* keep);
    static bool isPersistentPopup(GuiObject* p);  // kept alive by its menu when it closes
    bool pointInAnyPopup(int x, int y) const;
    GuiObject* topmostPopupAt(int x, int y) const;
    GuiMenuBarRole* findMenuBar() const;
    void cancelMouseCapture();

    bool hitTestLocal(int x, int y, HitInfo& out) const;
    bool locate(const GuiObject* target, GuiLocation& out);
    bool locate(const GuiObject* target, const SDL_Rect& rect, GuiLocation& out);
    GuiEngine* getEngine() const { return mEngine; }
    Uint32 windowId() const;                 // SDL id of the native window, 0 without one

    const char* className() const override { return "GuiWindow"; }
    GuiObject* objectAt(int x, int y) override;
    GuiObject* findByName(const std::string& name) override;
    bool findPart(const std::string& part, GuiObject*& owner, SDL_Rect& out) override;
    void handleEvent(GuiEvent& ev) override;
    void update(Uint32 now) override;
    void render(SDL_Renderer* r) override;
    // What a window subclass (a dialog) draws over its widgets: after them, before the tooltip
    // and the screenplay's overlay, which stay on top.
    virtual void renderDecorations(SDL_Renderer*) {}
    virtual bool hasDecorations() const { return false; }  // true where renderDecorations draws
    void resize(SDL_Renderer* r, int w, int h) override;

    // Paint counts (GuiObject::paintCount): every widget of the window starts again from 0.
    void resetPaintCounts();
    unsigned paintCountTotal() const { return mPaintsTotal; }  // of all its widgets since the reset
    unsigned paintEpoch() const { return mPaintEpoch; }
    void countPaint() { ++mPaintsTotal; }
    unsigned redrawCountTotal() const { return mRedrawsTotal; }  // GuiObject::redrawCount, summed
    void countRedraw(const GuiObject* o);
    // Who was redrawn since the reset, as "Class \"name\"" (the first few): what a failed count names.
    const std::vector<std::string>& redrawnNames() const { return mRedrawnNames; }
    // What the loop observer drew over the last frame or draws over this one (window coordinates):
    // told before the frame, so that a frame that redraws only what changed repairs it too.
    void addOverlayArea(const SDL_Rect& area);

    // Tooltip box position for a pointer at (mx, my) in a window of winW x winH.
    static SDL_Point tooltipPosition(int mx, int my, int boxW, int boxH, int winW, int winH);

    std::vector<GuiObject*> mChildren;       // owned; drawn in order, hit-tested in reverse
    std::vector<GuiObject*> mDestroyQueue;
    AppWindow* mAppWindow = nullptr;
    GuiObject* mFocused = nullptr;
    GuiObject* mMouseCapture = nullptr;
    GuiObject* mLastHover = nullptr;
    std::vector<GuiObject*> mPopupStack;     // bottom to top
    GuiObject* mInputGrab = nullptr;
    GuiObject* mActivePopup = nullptr;
    GuiEngine* mEngine = nullptr;

    SDL_Texture* mCacheScratch = nullptr;    // owned; retired when replaced
    bool mRenderCacheDecided = false;
    bool mRenderCacheEnabled = true;
    int mResizeCooldownFrames = 0;
    bool mCacheUsedLastFrame = false;        // whether the last render went through the cache
    bool mRenderedOnce = false;              // a first frame was drawn (it makes no pictures)
    SDL_Renderer* mCacheRenderer = nullptr;  // renderer that made mCacheScratch
    bool mDirectCacheDraw = false;           // pictures drawn straight into their textures
    bool mDirectCacheDecided = false;        // mDirectCacheDraw chosen for the renderer
    bool mOutputSizeStale = true;            // renderer output size to be read again
    int mOutputW = 0, mOutputH = 0;          // renderer output size, for the redraw line

    // The part of the window a cached widget's picture covers: its rectangle with the outline's
    // overhang, clipped to the window.
    SDL_Rect cacheArea(const GuiObject* c) const;

    // Redrawing only what changed, where the back buffer still holds the previous frame (the
    // presenter says so in mAppWindow->backBufferKept): each child with the area it covered when
    // it was last drawn, and this frame's areas to redraw.
    struct DrawnChild {
        const GuiObject* child;
        SDL_Rect area;
    };
    std::vector<DrawnChild> mDrawnChildren;
    std::vector<SDL_Rect> mDamage;
    enum : unsigned char { REDRAW_NONE, REDRAW_PART, REDRAW_WHOLE };
    std::vector<unsigned char> mRedrawChild; // per child: how this frame's partial redraw draws it
    std::vector<SDL_Rect> mRedrawPart;       // per child drawn in part: that part
    bool mPartialRedraw = true;              // false: every frame is drawn whole
    bool mWholeFrameNext = true;             // an event or a resize: the next frame is drawn whole
    bool mTooltipDrawn = false;
    SDL_Rect mTooltipBox{0, 0, 0, 0};        // where the tooltip was drawn last
    bool mTooltipShows = false;              // this frame's tooltip and its box
    SDL_Rect mTooltipNow{0, 0, 0, 0};
    SDL_Color mDrawnColor{0, 0, 0, 0};       // the background of the last frame

    GuiObject* mTooltipTarget = nullptr;
    Uint32 mHoverStartTicks = 0;
    bool mTooltipVisible = false;
    int mTooltipMouseX = 0, mTooltipMouseY = 0;

private:
    void deliver(GuiObject* target, GuiEvent& ev);
    void deliverLocal(GuiObject* target, GuiEvent& ev, int mx, int my);
    void routeWindowEvent(GuiEvent& ev, const SDL_Event& e);
    void routeMotion(GuiEvent& ev, const SDL_Event& e);
    void routeButtonDown(GuiEvent& ev, const SDL_Event& e);
    void routeButtonUp(GuiEvent& ev, const SDL_Event& e);
    void routeWheel(GuiEvent& ev, const SDL_Event& e);
    void hoverLeave();
    void closePopupsBehindModal();           // a modal dialog of another window is open
    void detachPersistentPopup(GuiObject* p);  // out of the children, its picture retired
    void flushDestroyQueue();
    bool ensureScratch(SDL_Renderer* r);
    bool ensureChildCache(SDL_Renderer* r, GuiObject* c);
    bool redrawChildCache(SDL_Renderer* r, GuiObject* c);        // through the scratch texture
    bool redrawChildCacheDirect(SDL_Renderer* r, GuiObject* c);  // straight into the picture
    bool refreshCaches(SDL_Renderer* r);
    void prepareTexts(SDL_Renderer* r);
    bool insideWindow(const GuiObject* c) const;
    void logRedraw(SDL_Renderer* r, const GuiObject* c);
    void updateTooltip(Uint32 now);
    bool tooltipBox(SDL_Rect& box) const;    // false: no tooltip shows
    void renderTooltip(SDL_Renderer* r);     // this frame's tooltip (render measures it)
    void drawChild(SDL_Renderer* r, GuiObject* c, bool useCache);
    bool mayRedrawPart(SDL_Renderer* r, bool useCache) const;
    bool collectDamage();                    // false: the frame must be drawn whole
    void addDamage(const SDL_Rect& area);
    bool touchesDamage(const SDL_Rect& area) const;
    bool touchesDamageOutside(const SDL_Rect& area, const SDL_Rect& own) const;
    void renderWhole(SDL_Renderer* r, bool useCache);
    void renderDamage(SDL_Renderer* r, bool useCache);
    void rememberDrawn();

    int mRouteDepth = 0;                     // nested handleEvent calls in progress
    // Count periods are numbered across all windows, so that a popup moved to another window
    // never mistakes that window's period for its own.
    unsigned mPaintEpoch = 0;
    unsigned mPaintsTotal = 0;
    unsigned mRedrawsTotal = 0;
    std::vector<std::string> mRedrawnNames;
    std::vector<SDL_Rect> mOverlayAreas;
    bool mOverlayTold = false;               // the observer told its areas for this frame
};
