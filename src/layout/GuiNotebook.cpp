/*
 * Shows a row of tabs above a stack of panels of which one is active. Pages are owned here and all
 * share the area below the tabs; refreshLayout gives every tab its place and every page its
 * geometry, hidden ones included. Drawing, updates and mouse events go to the active page only,
 * while lookups by name search all of them. setActiveIndex switches silently; activateByUser,
 * behind clicks and setValueText, also tells onSelect, which may rebuild the pages, so nothing may
 * use an old page pointer after it.
 */
#include "GuiNotebook.h"

#include "GuiDraw.h"
#include "GuiWindow.h"

#include <algorithm>

namespace {
const SDL_Color PAGE_FILL{255, 255, 255, 255};
const SDL_Color LINE_COLOR{120, 120, 120, 255};
// The same white as PAGE_FILL, so the active tab and its page look like one sheet.
const SDL_Color ACTIVE_TAB{255, 255, 255, 255};
const SDL_Color INACTIVE_TAB{210, 210, 210, 255};
const SDL_Color LABEL_COLOR{0, 0, 0, 255};

void setColor(SDL_Renderer* r, SDL_Color c) { SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a); }

// Sends a made-up mouse move to (-1, -1), so that the page sees the pointer as gone. The event
// lives on this stack frame, so ev.raw is valid only during the call.
void sendLeave(GuiPanel* page) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = -1;
    e.motion.y = -1;
    GuiEvent ev;
    ev.raw = &e;
    GuiPanel::deliverTo(page, ev, -1, -1);
}
}  // namespace

GuiNotebook::GuiNotebook(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, TTF_Font* font)
    : GuiObject(parent, id, x, y, w, h, color), mFont(font), mBaseColor(color) {}

// The tabs are moved out first, so a call back into the notebook while a page is being deleted
// finds no tabs rather than dangling pages.
GuiNotebook::~GuiNotebook() {
    std::vector<Tab> tabs;
    tabs.swap(mTabs);
    mActiveIndex = -1;
    for (Tab& t : tabs) delete t.page;
}

// ---------------------------------------------------------------- pages

GuiPanel* GuiNotebook::addPage(const std::string& label, const std::string& name) {
    // The notebook keeps ownership of the returned panel. The height is held at 1 or more even
    // when the notebook is lower than its tabs.
    auto* page = new GuiPanel(this, -1, mX, mY + TAB_HEIGHT, mWidth, std::max(1, mHeight - TAB_HEIGHT), mBaseColor,
                              "", nullptr);
    page->mOwner = mOwner;
    Tab tab;
    tab.label = label;
    tab.name = name;
    tab.page = page;
    tab.text = std::make_unique<GuiTextTexture>();
    mTabs.push_back(std::move(tab));
    // The first page becomes active directly, without taking the focus or calling onSelect.
    if (mActiveIndex < 0) mActiveIndex = int(mTabs.size()) - 1;
    refreshLayout();
    invalidate();
    return page;
}

GuiPanel* GuiNotebook::getPage(int index) const {
    if (index < 0 || index >= int(mTabs.size())) return nullptr;
    return mTabs[size_t(index)].page;
}

// Unnamed tabs cannot be found, as an empty name matches nothing. Among equal names the first
// wins.
int GuiNotebook::findTab(const std::string& name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < mTabs.size(); ++i) {
        if (mTabs[i].name == name) return int(i);
    }
    return -1;
}

void GuiNotebook::setActiveIndex(int index) {
    if (index < 0 || index >= int(mTabs.size()) || index == mActiveIndex) return;
    // The page going away must not keep a hovered child lit.
    if (GuiPanel* old = getActivePage()) sendLeave(old);
    mActiveIndex = index;
    invalidate();
    if (mOwner) mOwner->setFocus(this);
}

void GuiNotebook::activateByUser(int index) {
    const int before = mActiveIndex;
    setActiveIndex(index);
    // Unchanged means the index was out of range or already active, so onSelect hears only of real
    // switches.
    if (mActiveIndex == before) return;
    // Called through a copy, so the callback may replace onSelect while it runs.
    if (std::function<void(int)> cb = onSelect) cb(index);   // last: it may rebuild the pages
}

// The index is not checked. t.x counts from the notebook's left edge, hence the added mX.
SDL_Rect GuiNotebook::tabRect(int index) const {
    const Tab& t = mTabs[size_t(index)];
    return SDL_Rect{mX + t.x, mY, t.w, TAB_HEIGHT};
}

// The right edge is exclusive, so neighbours never both match: with widths 50 and 60, an x of mX +
// 50 belongs to the second tab.
int GuiNotebook::tabAt(int x, int y) const {
    if (y < mY || y > mY + TAB_HEIGHT - 1) return -1;
    for (size_t i = 0; i < mTabs.size(); ++i) {
        const Tab& t = mTabs[i];
        if (x >= mX + t.x && x < mX + t.x + t.w) return int(i);
    }
    return -1;
}

// Must run after any change to the tabs, the position or the size. Tabs sit side by side, each as
// wide as its label plus padding on both sides; without a font or label only the padding remains.
void GuiNotebook::refreshLayout() {
    int x = 0;
    for (Tab& t : mTabs) {
        int tw = 0, th = 0;
        if (mFont && !t.label.empty()) TTF_SizeUTF8(mFont, t.label.c_str(), &tw, &th);
        t.x = x;
        t.w = tw + 2 * TAB_PADDING;
        x += t.w;
        t.page->mParent = this;
        t.page->mOwner = mOwner;
        t.page->mX = mX;
        t.page->mY = mY + TAB_HEIGHT;
        t.page->mWidth = mWidth;
        t.page->mHeight = std::max(1, mHeight - TAB_HEIGHT);
        // Moves the page's children along with it, then re-runs its sizer.
        t.page->refreshLayout();
    }
}

void GuiNotebook::resize(SDL_Renderer* r, int w, int h) {
    GuiObject::resize(r, w, h);
    // Comes after the base call because it works from the notebook's own width and height.
    refreshLayout();
}

// ---------------------------------------------------------------- value text and lookup

bool GuiNotebook::getValueText(std::string& out) {
    out.clear();
    if (!getActivePage()) return true;
    const Tab& t = mTabs[size_t(mActiveIndex)];
    // The name goes first, just as setValueText looks for names before labels.
    out = t.name.empty() ? t.label : t.name;
    return true;
}

// All names are tried before any label, so a name beats an equal label on an earlier tab. Choosing
// the tab already active succeeds without calling onSelect.
bool GuiNotebook::setValueText(const std::string& text) {
    int index = findTab(text);
    for (size_t i = 0; index < 0 && i < mTabs.size(); ++i) {
        if (mTabs[i].label == text) index = int(i);
    }
    if (index < 0) return false;
    activateByUser(index);
    return true;
}

bool GuiNotebook::partRect(const std::string& part, SDL_Rect& out) {
    const int index = findTab(part);
    if (index < 0) return false;
    out = tabRect(index);
    return true;
}

// Hidden pages are searched too, so a part may be found that is not on screen.
bool GuiNotebook::findPart(const std::string& part, GuiObject*& owner, SDL_Rect& out) {
    if (GuiObject::findPart(part, owner, out)) return true;
    for (Tab& t : mTabs) {
        if (t.page->findPart(part, owner, out)) return true;
    }
    return false;
}

GuiObject* GuiNotebook::findByName(const std::string& name) {
    if (GuiObject* self = GuiObject::findByName(name)) return self;
    for (Tab& t : mTabs) {
        if (GuiObject* o = t.page->findByName(name)) return o;
    }
    return nullptr;
}

GuiObject* GuiNotebook::objectAt(int x, int y) {
    // The page's children are asked first; the notebook answers for the tab strip and whatever the
    // page does not claim.
    if (GuiPanel* p = getActivePage()) {
        if (GuiObject* o = p->objectAt(x, y)) return o;
    }
    return GuiObject::objectAt(x, y);
}

GuiObject* GuiNotebook::wheelTargetAt(int x, int y) {
    GuiPanel* p = getActivePage();
    return p ? p->wheelTargetAt(x, y) : nullptr;
}

GuiObject* GuiNotebook::tooltipTarget() {
    GuiPanel* p = getActivePage();
    return p ? p->tooltipTarget() : this;
}

// ---------------------------------------------------------------- update and drawing

void GuiNotebook::update(Uint32 now) {
    if (GuiPanel* p = getActivePage()) p->update(now);
}

bool GuiNotebook::batchesText() const {
    const GuiPanel* page = getActivePage();
    return !page || page->batchesText();
}

void GuiNotebook::render(SDL_Renderer* r) {
    if (!r) return;
    const SDL_Rect area{mX, mY + TAB_HEIGHT, mWidth, std::max(0, mHeight - TAB_HEIGHT)};
    setColor(r, PAGE_FILL);
    GuiFillRect(r, &area);
    setColor(r, LINE_COLOR);
    GuiDrawRect(r, &area);

    for (size_t i = 0; i < mTabs.size(); ++i) {
        Tab& t = mTabs[i];
        const bool active = int(i) == mActiveIndex;
        const SDL_Rect box = tabRect(int(i));
        setColor(r, active ? ACTIVE_TAB : INACTIVE_TAB);
        GuiFillRect(r, &box);
        // Lines include their end points, so a box at 10 that is 50 wide ends at 59.
        const int right = box.x + box.w - 1, bottom = box.y + box.h - 1;
        setColor(r, LINE_COLOR);
        GuiDrawLine(r, box.x, box.y, box.x, bottom);
        GuiDrawLine(r, box.x, box.y, right, box.y);
        GuiDrawLine(r, right, box.y, right, bottom);
        if (!active) GuiDrawLine(r, box.x, bottom, right, bottom);  // the active tab opens into the page
        if (mFont && t.text->prepare(r, mFont, t.label, LABEL_COLOR)) {
            t.text->draw(r, box.x + (box.w - t.text->width()) / 2, box.y + (box.h - t.text->height()) / 2);
        }
    }
    // Drawn last, so that the page's content lies over the fill laid down above.
    if (GuiPanel* p = getActivePage()) p->paintPicture(r);
}

// ---------------------------------------------------------------- events

void GuiNotebook::onMouseLeave() {
    GuiObject::onMouseLeave();
    if (GuiPanel* p = getActivePage()) sendLeave(p);
}

void GuiNotebook::handleEvent(GuiEvent& ev) {
    if (!ev.raw) return;
    const SDL_Event& e = *ev.raw;
    GuiPanel* page = getActivePage();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (page) GuiPanel::deliverTo(page, ev, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            // Not tested against the tabs, so a page also gets the release of a press that began
            // in it and ended over the strip.
            if (page) GuiPanel::deliverTo(page, ev, e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button != SDL_BUTTON_LEFT) break;
            const int tab = tabAt(e.button.x, e.button.y);
            if (tab >= 0) {
                // Leaves at once: the callback may have deleted the panel that page points to.
                activateByUser(tab);
                break;
            }
            if (page) GuiPanel::deliverTo(page, ev, e.button.x, e.button.y);
            break;
        }
        default: break;
    }
}
