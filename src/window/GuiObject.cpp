/*
 * Supplies the default behaviour of a widget: damage marks, painting with counters, values as
 * text, and lookup by name or position. Invalidating marks the widget and its ancestors and asks
 * the engine for a frame; paintPicture() later counts the pass and calls render(). mOwner can
 * outlast the window it points at, so the destructor and the counters ask GuiWindow::isLive()
 * before using it.
 */
#include "GuiObject.h"

#include "GuiDraw.h"
#include "GuiEngine.h"
#include "GuiTexelFill.h"
#include "GuiTextFit.h"
#include "GuiWindow.h"
#include "tamsel.h"

#include <clocale>
#include <cstdio>
#include <locale>
#include <sstream>

namespace {
constexpr int MAX_PARENT_CHAIN = 4096;         // a longer mParent chain is a cycle, not a tree
}

GuiObject::GuiObject(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color)
    : mX(x), mY(y), mClientX(x), mClientY(y), mWidth(w), mHeight(h), mParent(parent), mId(id), mColor(color) {}

GuiObject::~GuiObject() {
    // The owner may be gone already (a popup kept by its menu outlives the window).
    GuiWindow* owner = GuiWindow::isLive(mOwner) ? mOwner : nullptr;
    // The frame being built may still use the picture: retire it, never destroy it here.
    if (mCacheTexture) {
        if (owner && owner->mAppWindow && owner->mAppWindow->renderer)
            EnqueueTextureForDestruction(owner->mAppWindow->renderer, mCacheTexture);
        mCacheTexture = nullptr;
    }
    // No focus, hover, capture or popup entry may point at a dead widget.
    if (owner) owner->forgetObject(this);
}

void GuiObject::invalidate() { markDamaged(nullptr); }

void GuiObject::invalidateArea(const SDL_Rect& area) {
    // An empty area leaves no mark and asks for no frame.
    if (area.w < 1 || area.h < 1) return;
    markDamaged(&area);
}

// A null area damages the whole widget. Otherwise the area grows a bounding box: 10 x 10 at 0,0
// and 10 x 10 at 20,0 become 30 x 10, gap included. Ancestors get the same numbers untranslated,
// so area must be in coordinates they share.
void GuiObject::markDamaged(const SDL_Rect* area) {
    mCacheDirty = true;
    mPictureChanged = true;
    // The root window reads the marks on its own children; the walk is bounded in case of a cycle.
    int depth = 0;
    for (GuiObject* o = this; o && depth < MAX_PARENT_CHAIN; o = o->mParent, ++depth) {
        if (!area) o->mDamaged = true;
        else if (o->mDamagedArea.w < 1 || o->mDamagedArea.h < 1) o->mDamagedArea = *area;
        else SDL_UnionRect(&o->mDamagedArea, area, &o->mDamagedArea);
    }
    GuiEngine::requestFrame();
}

void GuiObject::requestDestroy() {
    // Only queues the widget with its window; without an owner nothing happens.
    if (mOwner) mOwner->enqueueDestroy(this);
}

std::string GuiObject::formatValue(double v) {
    std::ostringstream os;
    // Keeps the decimal point whatever the global locale is; a comma would not be read back by
    // parseValue().
    os.imbue(std::locale::classic());
    // Fifteen digits show 0.1 as "0.1"; seventeen would show 0.10000000000000001.
    os.precision(15);
    os << v;
    return os.str();
}

bool GuiObject::parseValue(const std::string& text, double& out) {
    if (text.empty()) return false;
    std::istringstream is(text);
    is.imbue(std::locale::classic());
    // Parsed into a local so that out keeps its value on failure. Leading blanks are skipped by
    // >>, so " 5" is accepted while "5 " is not.
    double v = 0.0;
    is >> v;
    if (is.fail()) return false;
    if (is.peek() != std::char_traits<char>::eof()) return false;  // nothing may follow, not even a blank
    out = v;
    return true;
}

// Case counts: "True" is refused and out stays as it was.
bool GuiObject::parseValue(const std::string& text, bool& out) {
    if (text == "1" || text == "true") {
        out = true;
        return true;
    }
    if (text == "0" || text == "false") {
        out = false;
        return true;
    }
    return false;
}

GuiObject* GuiObject::findByName(const std::string& name) {
    // An empty name matches nothing, or a search for it would return the first unnamed widget.
    return !name.empty() && name == mName ? this : nullptr;
}

bool GuiObject::partRect(const std::string&, SDL_Rect&) { return false; }

// owner receives the widget that has the part, not its window, and is set only on success.
bool GuiObject::findPart(const std::string& part, GuiObject*& owner, SDL_Rect& out) {
    if (!partRect(part, out)) return false;
    owner = this;
    return true;
}

// With duplicate names the order of the children decides, as the first hit ends the search.
GuiObject* GuiObject::findByNameIn(const std::vector<GuiObject*>& children, const std::string& name) {
    for (GuiObject* c : children) {
        if (GuiObject* o = c->findByName(name)) return o;
    }
    return nullptr;
}

bool GuiObject::findPartIn(const std::vector<GuiObject*>& children, const std::string& part, GuiObject*& owner,
                           SDL_Rect& out) {
    for (GuiObject* c : children) {
        if (c->findPart(part, owner, out)) return true;
    }
    return false;
}

bool GuiObject::getValueText(std::string&) { return false; }
bool GuiObject::setValueText(const std::string&) { return false; }
bool GuiObject::getValueTextOf(const std::string&, std::string&) { return false; }
bool GuiObject::setValueTextOf(const std::string&, const std::string&) { return false; }

GuiObject* GuiObject::objectAt(int x, int y) { return contains(x, y) ? this : nullptr; }

// The point is not tested here, unlike in objectAt(), so the caller must have settled that it lies
// on this widget.
GuiObject* GuiObject::wheelTargetAt(int, int) { return wantsMouseWheel() ? this : nullptr; }

std::string GuiObject::describe() const {
    std::string d = className();
    if (!mName.empty()) d += " \"" + mName + "\"";
    return d;
}

void GuiObject::update(Uint32) {}

void GuiObject::render(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, mColor.r, mColor.g, mColor.b, mColor.a);
    SDL_Rect box = rect();
    GuiFillRect(r, &box);
}

void GuiObject::paintPicture(SDL_Renderer* r) {
    // While drawing is paused the counters stand still and mPictureChanged stays set, so the
    // change is counted at the next real paint. render() is called either way.
    if (r && !GuiDrawingPaused(r)) {
        // A count from before the window's last reset starts again from 0.
        if (GuiWindow* w = GuiWindow::isLive(mOwner) ? mOwner : nullptr) {
            if (mPaintEpoch != w->paintEpoch()) {
                mPaintEpoch = w->paintEpoch();
                mPaintCount = 0;
                mRedrawCount = 0;
            }
            w->countPaint();
            if (mPictureChanged) w->countRedraw(this);
        }
        ++mPaintCount;
        if (mPictureChanged) ++mRedrawCount;
        mPictureChanged = false;             // before render: a render that invalidates counts again
    }
    // The texts drawn now are measured against this widget's room.
    const GuiObject* outer = GuiPaintingWidget();
    // render() may paint other widgets through this same method, so the previous widget is put
    // back afterwards rather than null.
    GuiSetPaintingWidget(this);
    render(r);
    GuiSetPaintingWidget(outer);
}

// After a reset mPaintCount keeps its old number until the next paint, and the epochs tell: 5
// paints made in epoch 1 read as 0 in epoch 2. With the window gone the last number is returned.
unsigned GuiObject::paintCount() const {
    const GuiWindow* w = GuiWindow::isLive(mOwner) ? mOwner : nullptr;
    return w && mPaintEpoch != w->paintEpoch() ? 0 : mPaintCount;
}

unsigned GuiObject::redrawCount() const {
    const GuiWindow* w = GuiWindow::isLive(mOwner) ? mOwner : nullptr;
    return w && mPaintEpoch != w->paintEpoch() ? 0 : mRedrawCount;
}

// Stores the size but marks no damage.
void GuiObject::resize(SDL_Renderer*, int w, int h) {
    mWidth = w;
    mHeight = h;
}

void GuiObject::handleEvent(GuiEvent&) {}

void GuiObject::onMouseEnter(int, int) { tmInfo("Entering by mouse"); }

void GuiObject::onMouseLeave() { tmInfo("Leaving by mouse"); }

// One child that does not batch decides for the whole list; an empty list gives true.
bool GuiObject::allBatchText(const std::vector<GuiObject*>& children) {
    for (const GuiObject* c : children)
        if (!c->batchesText()) return false;
    return true;
}
