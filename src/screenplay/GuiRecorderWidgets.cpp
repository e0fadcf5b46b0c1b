// The widget tree as the recorder sees it. The containers and the widgets with named parts are
// few; they are asked through their own classes.
#include "GuiRecorderWidgets.h"

#include "GuiButton.h"
#include "GuiMenu.h"
#include "GuiMenuBar.h"
#include "GuiMenuItem.h"
#include "GuiNotebook.h"
#include "GuiPanel.h"
#include "GuiScrolledPanel.h"
#include "GuiSplitterWindow.h"
#include "GuiWindow.h"

#include <SDL.h>

namespace {

// The children in the order findByName visits them.
std::vector<GuiObject*> childrenOf(GuiObject* o) {
    // Classes not listed here count as leaves. A new container class needs a case of its own, or
    // collectNamed will not reach the widgets inside it.
    if (auto* w = dynamic_cast<GuiWindow*>(o)) return w->mChildren;
    if (auto* p = dynamic_cast<GuiPanel*>(o)) return p->mChildren;
    if (auto* p = dynamic_cast<GuiScrolledPanel*>(o)) return p->mChildren;
    if (auto* s = dynamic_cast<GuiSplitterWindow*>(o)) return {s->getPane1(), s->getPane2()};
    if (auto* n = dynamic_cast<GuiNotebook*>(o)) {
        std::vector<GuiObject*> pages;
        for (const GuiNotebook::Tab& t : n->mTabs) pages.push_back(t.page);
        return pages;
    }
    return {};
}

// Adds a widget before its children. When several share a name, only the one findByName returns is
// kept, because a script could not reach the others. Null children are skipped.
void collectNamed(GuiWindow* root, GuiObject* o, std::vector<GuiObject*>& out, int depth) {
    if (!o || depth > 256) return;           // deeper is a cycle, not a layout
    if (!o->getName().empty() && root->findByName(o->getName()) == o) out.push_back(o);
    for (GuiObject* c : childrenOf(o)) collectNamed(root, c, out, depth + 1);
}

// The right and bottom edges lie outside: x = 10 with w = 20 covers 10 to 29, so adjoining parts
// do not both claim a point.
bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

bool partNamed(GuiObject* obj, const std::string& name, int x, int y) {
    SDL_Rect r{0, 0, 0, 0};
    return !name.empty() && obj->partRect(name, r) && inside(r, x, y);
}

// Where the replay's `move_to name` puts the pointer, found the way the runner finds it.
bool landing(GuiWindow* root, const std::string& name, SDL_Point& at) {
    // A widget of that name wins over a part of that name; parts are searched only when no widget
    // has it. at is written only on success.
    GuiObject* owner = root->findByName(name);
    SDL_Rect rect{0, 0, 0, 0};
    if (owner) rect = owner->rect();
    else if (!root->findPart(name, owner, rect) || !owner) return false;
    GuiLocation loc;
    if (!root->locate(owner, rect, loc)) return false;
    at = loc.click;
    return true;
}

bool partUnder(GuiWindow* root, int x, int y, GuiObject*& owner, std::string& name) {
    // Climbs from the innermost widget at the point through its parents, so a part is also found
    // when the hit object is a child of the menu or notebook that owns it.
    for (GuiObject* o = root->objectAt(x, y); o; o = o->mParent) {
        if (GuiRecorderPartAt(o, x, y, name)) {
            owner = o;
            return true;
        }
    }
    return false;
}

GuiRecorderScene::Aim aimByName(const std::string& name, const SDL_Point& at) {
    std::string token;
    GuiRecorderScene::Aim a;
    // An empty line tells the caller that the name fits no token; it then falls back to
    // coordinates.
    if (!GuiRecorderSteps::quoteToken(name, token)) return a;
    a.line = "move_to " + token;
    a.x = at.x;
    a.y = at.y;
    return a;
}

}  // namespace

// A null root gives an empty list.
std::vector<GuiObject*> GuiRecorderNamedWidgets(GuiWindow* root) {
    std::vector<GuiObject*> out;
    if (root) collectNamed(root, root, out, 0);
    return out;
}

// Asks the owner for the rectangle of each named part and takes the first that holds the point.
// name is changed only when the result is true.
bool GuiRecorderPartAt(GuiObject* obj, int x, int y, std::string& name) {
    if (auto* menu = dynamic_cast<GuiMenu*>(obj)) {
        for (const GuiMenuItem* item : menu->mMenuItems) {
            if (item && partNamed(obj, item->mName, x, y)) {
                name = item->mName;
                return true;
            }
        }
    } else if (auto* bar = dynamic_cast<GuiMenuBar*>(obj)) {
        for (const GuiMenuBar::TopMenu& t : bar->mItems) {
            // A title in the bar goes by the name of the menu it opens, so an entry without a menu
            // has no named part.
            if (t.menu && partNamed(obj, t.menu->getName(), x, y)) {
                name = t.menu->getName();
                return true;
            }
        }
    } else if (auto* book = dynamic_cast<GuiNotebook*>(obj)) {
        for (const GuiNotebook::Tab& t : book->mTabs) {
            if (partNamed(obj, t.name, x, y)) {
                name = t.name;
                return true;
            }
        }
    }
    return false;
}

GuiRecorderScene::Aim GuiRecorderAimAt(GuiWindow* root, int x, int y) {
    GuiRecorderScene::Aim byPoint;
    byPoint.line = "move " + std::to_string(x) + " " + std::to_string(y);
    byPoint.x = x;
    byPoint.y = y;
    if (!root) return byPoint;

    SDL_Point at{0, 0};
    GuiObject* owner = nullptr;
    std::string part;
    if (partUnder(root, x, y, owner, part)) {
        GuiObject* landedOwner = nullptr;
        std::string landedPart;
        // Checks the way there and back: the name is looked up as a replay would do it, and the
        // part under the landing point must have the same owner and name. If a second menu has an
        // entry of the same name and the lookup finds that one, the owners differ and the
        // coordinates are used.
        if (landing(root, part, at) && partUnder(root, at.x, at.y, landedOwner, landedPart) &&
            landedOwner == owner && landedPart == part) {
            GuiRecorderScene::Aim a = aimByName(part, at);
            if (!a.line.empty()) return a;
        }
        // Does not go on to the button test: a press on a named part that cannot be aimed at by
        // name stays a point.
        return byPoint;
    }
    // Other widgets act on where they are pressed (a list row, a slider's knob, a caret).
    GuiObject* hit = root->objectAt(x, y);
    // The button must also be what lies at its own click point. If another widget covers that
    // spot, move_to would press the wrong thing.
    if (hit && hit != root && !hit->getName().empty() && dynamic_cast<GuiButton*>(hit) &&
        landing(root, hit->getName(), at) && root->objectAt(at.x, at.y) == hit) {
        // Carries the landing point, not the pressed one: a press at (40,12) on a button whose
        // click point is (60,15) returns 60 and 15, where the replay's pointer will stand.
        GuiRecorderScene::Aim a = aimByName(hit->getName(), at);
        if (!a.line.empty()) return a;
    }
    return byPoint;
}
