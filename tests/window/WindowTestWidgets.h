// Small widgets for the root window tests: a probe that records what reaches it, an editor,
// a clipping container, and stand-ins for the menu bar, a kept popup and a window follower.
#pragma once

#include "GuiCaretManager.h"
#include "GuiWindow.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace wintest {

const SDL_Color GREY{200, 200, 200, 255};

// Stands in for a real widget: the router's calls land in public counters and in got, which a test
// reads back afterwards. The flags, part and onEvent are set from outside to choose how the probe
// answers.
class Probe : public GuiObject {
public:
    struct Got {
        Uint32 type;
        Uint8 button;
        int rawX, rawY;                      // the SDL event's own coordinates (0 where it has none)
        int x, y;                            // what the router wrote
        int mId;
        GuiObject* obj;
    };

    Probe(int id, int x, int y, int w, int h, SDL_Color c = GREY) : GuiObject(nullptr, id, x, y, w, h, c) {}
    // The counter lives outside the probe, so a test can still read it once the probe is gone. It
    // must outlive the probe.
    ~Probe() override {
        if (deaths) ++*deaths;
    }

    size_t count(Uint32 type) const {
        return size_t(std::count_if(got.begin(), got.end(), [type](const Got& g) { return g.type == type; }));
    }
    // Searches from the newest entry back. The pointer goes into got, so the next recorded event
    // may invalidate it; null means no such event came.
    const Got* last(Uint32 type) const {
        for (auto it = got.rbegin(); it != got.rend(); ++it)
            if (it->type == type) return &*it;
        return nullptr;
    }

    bool wantsMouseWheel() const override { return wheel; }
    bool wantsRenderCache() const override { return cache; }
    const char* className() const override { return "Probe"; }
    // With part left empty the probe answers no name, not even an empty one, and out stays
    // untouched.
    bool partRect(const std::string& p, SDL_Rect& out) override {
        if (part.empty() || p != part) return false;
        out = partBox;
        return true;
    }
    void handleEvent(GuiEvent& ev) override {
        // An event without an SDL event behind it is recorded as type 0. Position and target are
        // copied here, before onEvent can change them.
        Got g{ev.raw ? ev.raw->type : 0u, 0, 0, 0, ev.x, ev.y, ev.mId, ev.mEventObject};
        if (ev.raw && (g.type == SDL_MOUSEBUTTONDOWN || g.type == SDL_MOUSEBUTTONUP)) {
            g.button = ev.raw->button.button;
            g.rawX = ev.raw->button.x;
            g.rawY = ev.raw->button.y;
        } else if (ev.raw && g.type == SDL_MOUSEMOTION) {
            g.rawX = ev.raw->motion.x;
            g.rawY = ev.raw->motion.y;
        }
        // Recorded before the hook runs, so onEvent already finds the current event in got.
        got.push_back(g);
        if (onEvent) onEvent(*this, ev);
    }
    void onMouseEnter(int lx, int ly) override {
        ++enters;
        enterX = lx;
        enterY = ly;
    }
    void onMouseLeave() override { ++leaves; }
    void loseFocus() override { ++lostFocus; }
    void render(SDL_Renderer* r) override {
        ++renders;
        GuiObject::render(r);
    }

    std::vector<Got> got;
    int enters = 0, leaves = 0, lostFocus = 0, renders = 0;
    int enterX = -1, enterY = -1;
    bool wheel = false;
    bool cache = false;
    std::string part;                        // the one part name this probe answers
    SDL_Rect partBox{0, 0, 0, 0};
    int* deaths = nullptr;                   // counted up by the destructor
    std::function<void(Probe&, GuiEvent&)> onEvent;
};

// Adds only the IEditable base to a probe, so code that looks for that interface finds it while
// events are still recorded.
class Editor : public Probe, public IEditable {
public:
    using Probe::Probe;
};

// A container that owns its children, clips their drawing to itself and answers hit tests
// with the deepest child. Add it to the window before adding children to it.
class Clipper : public GuiObject {
public:
    Clipper(int id, int x, int y, int w, int h, SDL_Color c = GREY) : GuiObject(nullptr, id, x, y, w, h, c) {}
    ~Clipper() override {
        for (GuiObject* k : kids) delete k;
    }

    // Takes ownership, so the child must come from new and be added once. Its position is given
    // relative to the container and becomes absolute here: a child made at (10, 5) in a container
    // at (100, 50) ends at (110, 55). mOwner is copied at this moment, so a later change of the
    // container's owner does not reach the child.
    template <class T>
    T* add(T* c) {
        c->mParent = this;
        c->mOwner = mOwner;
        c->mX += mX;
        c->mY += mY;
        kids.push_back(c);
        return c;
    }
    // Unlists the child first so that the destructor does not delete it again, and clears tip so
    // that tooltipTarget never follows a dead pointer.
    void removeAndDelete(GuiObject* c) {
        kids.erase(std::remove(kids.begin(), kids.end(), c), kids.end());
        if (tip == c) tip = nullptr;
        delete c;
    }

    const char* className() const override { return "Clipper"; }
    GuiObject* tooltipTarget() override { return tip ? tip->tooltipTarget() : this; }
    GuiObject* findByName(const std::string& name) override {
        if (GuiObject* self = GuiObject::findByName(name)) return self;
        for (GuiObject* k : kids)
            if (GuiObject* o = k->findByName(name)) return o;
        return nullptr;
    }
    bool findPart(const std::string& part, GuiObject*& owner, SDL_Rect& out) override {
        for (GuiObject* k : kids)
            if (k->findPart(part, owner, out)) return true;
        return false;
    }
    // Children are asked last to first because the last one is drawn on top. The container's own
    // box is tested first, so a child's overhang, which is clipped from view, cannot be hit.
    GuiObject* objectAt(int x, int y) override {
        if (!contains(x, y)) return nullptr;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (GuiObject* o = (*it)->objectAt(x, y)) return o;
        return this;
    }
    // The topmost child under the point settles the answer, even if it returns null; siblings
    // below it are not asked.
    GuiObject* wheelTargetAt(int x, int y) override {
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if ((*it)->contains(x, y)) return (*it)->wheelTargetAt(x, y);
        return GuiObject::wheelTargetAt(x, y);
    }
    void render(SDL_Renderer* r) override {
        GuiObject::render(r);
        const SDL_Rect box = rect();
        // Set after the container has drawn itself, so it limits only the children.
        SDL_RenderSetClipRect(r, &box);
        for (GuiObject* k : kids) k->render(r);
        SDL_RenderSetClipRect(r, nullptr);
    }

    std::vector<GuiObject*> kids;
    GuiObject* tip = nullptr;                // child whose tooltip the container reports
};

// Titles 50 pixels wide side by side along the bar.
class FakeMenuBar : public Probe, public GuiMenuBarRole {
public:
    FakeMenuBar(int x, int y, int w, int h) : Probe(50, x, y, w, h) {}
    int activeIndex() const override { return active; }
    // Title index from the distance to the bar's left edge: with the bar at x 10, x 125 gives 115
    // / 50 = 2, while x 165 gives 3, past the three default titles, so -1. Without the contains
    // check, a point up to 49 pixels left of the bar would divide to 0 and count as the first
    // title.
    int hitTopIndex(int x, int y) override {
        if (!contains(x, y)) return -1;
        const int i = (x - mX) / 50;
        return i < titles ? i : -1;
    }
    // Opens no popup: it logs the index and makes it the one activeIndex reports until clearActive
    // sets -1.
    void openTopMenuIndex(int index) override {
        opened.push_back(index);
        active = index;
    }
    void clearActive() override {
        ++cleared;
        active = -1;
    }
    void refreshLayout() override { ++refreshes; }

    int active = -1;
    int titles = 3;
    int cleared = 0;
    int refreshes = 0;
    std::vector<int> opened;
};

class KeptPopup : public Probe, public GuiPersistentPopupRole {
public:
    using Probe::Probe;
    bool isPersistent() const override { return true; }
};

class Follower : public Probe, public GuiWindowFollowerRole {
public:
    Follower(int x, int y, int w, int h, bool width, bool height) : Probe(60, x, y, w, h), fw(width), fh(height) {}
    bool followsWindowWidth() const override { return fw; }
    bool followsWindowHeight() const override { return fh; }
    // Counts the call, then lets the base class do the real resizing.
    void resize(SDL_Renderer* r, int w, int h) override {
        ++resizes;
        GuiObject::resize(r, w, h);
    }
    bool fw, fh;
    int resizes = 0;
};

}  // namespace wintest
