/*
 * Drives a running GUI program with seeded random actions and tests its windows between them. On
 * each loop iteration update feeds the runner, waits until the injected input has arrived, records
 * how new windows were first laid out, runs the checks, and then asks for one more action or ends
 * the run. The checks and the choice of targets both rest on probing a window on a grid of points,
 * so they see what can be hit rather than the whole widget tree. A second thread shares the time
 * of the latest update and ends the process when updates stop coming. The first broken check,
 * runner failure or interruption decides the result.
 */
#include "GuiMonkey.h"

#include "GuiDemoRunner.h"
#include "GuiDialog.h"
#include "GuiEngine.h"
#include "GuiPanel.h"
#include "GuiTextCtrl.h"
#include "GuiWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr int SAMPLE_STEP = 12;              // px between the points a window is probed at

// Every widget under a probe point, with its ancestors, and the visible box of each named one.
struct Probe {
    std::set<GuiObject*> widgets;
    std::map<std::string, SDL_Rect> named;   // name -> box of the probe points that hit it
    std::map<std::string, std::vector<SDL_Point>> hits;  // name -> the probe points that hit it
};

// Widens box so that it covers the pixel x, y; a width of 0 means that no point has been taken in
// yet. Points (6,6) and then (30,18) give {6,6,1,1} and then {6,6,25,13}.
void grow(SDL_Rect& box, int x, int y) {
    if (box.w == 0) {
        box = SDL_Rect{x, y, 1, 1};
        return;
    }
    // The far edges must be taken before box.x and box.y move, because they are derived from the
    // old origin.
    const int x1 = std::max(box.x + box.w, x + 1), y1 = std::max(box.y + box.h, y + 1);
    box.x = std::min(box.x, x);
    box.y = std::min(box.y, y);
    box.w = x1 - box.x;
    box.h = y1 - box.y;
}

Probe probe(AppWindow* aw) {
    Probe p;
    GuiWindow* root = aw->main_window;
    if (!root) return p;
    // The grid starts half a step in, at 6, so a window 6 px or less in either direction yields no
    // points and hence no widgets or targets.
    for (int y = SAMPLE_STEP / 2; y < aw->h; y += SAMPLE_STEP) {
        for (int x = SAMPLE_STEP / 2; x < aw->w; x += SAMPLE_STEP) {
            int depth = 0;
            // Walking up from the hit widget also credits its ancestors, so a container fully
            // covered by its children is still found. The root itself is left out, and the depth
            // limit ends the walk even if the parent chain is very long or loops.
            for (GuiObject* o = root->objectAt(x, y); o && o != root && depth < 64; o = o->mParent, ++depth) {
                p.widgets.insert(o);
                if (!o->mName.empty()) {
                    // Widgets that share a name also share one box and one list of points.
                    grow(p.named[o->mName], x, y);
                    p.hits[o->mName].push_back(SDL_Point{x, y});
                }
            }
        }
    }
    return p;
}

// Edges may touch: a widget that ends exactly at the border counts as inside.
bool within(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

std::string checkText(GuiTextCtrl* t) {
    const int len = t->getLength();
    const int caret = t->getCursor();
    const std::pair<int, int> sel = t->getSelection();
    // Selection ends may be -1, unlike the caret, which must lie in 0..len; len itself is valid
    // for both, as the place after the last character.
    auto bad = [len](int i) { return i < -1 || i > len; };
    if (caret < 0 || caret > len || bad(sel.first) || bad(sel.second)) {
        return "Schreibmarke oder Auswahl außerhalb des Textes in " + t->describe() + " (Marke " +
               std::to_string(caret) + ", Auswahl " + std::to_string(sel.first) + ".." + std::to_string(sel.second) +
               ", Länge " + std::to_string(len) + ")";
    }
    return std::string();
}

// Returns the first broken rule it meets, or an empty string. The window must have a main_window;
// check skips those without one. Without laidOut the layout rules are not tested.
std::string checkWindow(AppWindow* aw, bool otherModal, const GuiMonkey::FirstSight* laidOut) {
    GuiWindow* root = aw->main_window;
    for (GuiObject* popup : root->mPopupStack) {
        if (popup->mOwner != root) return "Popup " + popup->describe() + " gehört nicht zu \"" + aw->title + "\"";
        if (otherModal) return "Popup " + popup->describe() + " offen in \"" + aw->title + "\" hinter einem modalen Dialog";
    }
    const Probe p = probe(aw);
    for (GuiObject* o : p.widgets) {
        std::string value;
        if (!o->mName.empty()) o->getValueText(value);  // must read without harm, whatever it says
        if (auto* t = dynamic_cast<GuiTextCtrl*>(o)) {
            const std::string broken = checkText(t);
            if (!broken.empty()) return broken;
        }
    }
    // Back at the size it was first seen at (or larger), every top-level widget that lay inside
    // the window then lies inside it again.
    if (laidOut && aw->w >= laidOut->size.x && aw->h >= laidOut->size.y) {
        const SDL_Rect window{0, 0, aw->w, aw->h};
        for (GuiObject* c : root->mChildren) {
            // The remembered pointers are only looked up, never dereferenced, so a widget
            // destroyed since the first sight does no harm. Widgets without an area are passed
            // over.
            if (!laidOut->inside.count(c) || c->mWidth <= 0 || c->mHeight <= 0) continue;
            if (!within(c->rect(), window)) return c->describe() + " liegt außerhalb von \"" + aw->title + "\"";
        }
        // And a panel whose sizer placed its children inside it then places them inside it now.
        for (GuiObject* o : p.widgets) {
            // Only panels hit by the probe are tested, but with their present children, including
            // those added after the first sight.
            if (!laidOut->heldPanels.count(o)) continue;
            auto* panel = dynamic_cast<GuiPanel*>(o);
            if (!panel) continue;
            for (GuiObject* c : panel->mChildren) {
                if (c->mWidth > 0 && c->mHeight > 0 && !within(c->rect(), panel->rect()))
                    return c->describe() + " liegt außerhalb seines Panels " + panel->describe();
            }
        }
    }
    return std::string();
}

Uint32 ticks() { return SDL_GetTicks(); }

}  // namespace

// A negative step count becomes 0, which still gets one round of checks before the run ends.
GuiMonkey::GuiMonkey(GuiEngine* engine, GuiDemoRunner* runner, uint64_t seed, int steps)
    : mEngine(engine), mRunner(runner), mMoves(seed), mSeed(seed), mSteps(steps < 0 ? 0 : steps) {}

GuiMonkey::GuiMonkey(GuiEngine* engine, GuiDemoRunner* runner)
    : mEngine(engine), mRunner(runner), mMoves(0), mChecksOnly(true) {}

GuiMonkey::~GuiMonkey() {
    // The program ended by itself (an action closed it): what was played replays to the same end.
    if (!mDone && !mChecksOnly) {
        write("finish\n");
        SDL_Log("Affe: das Programm endete nach Schritt %d, keine Prüfung verletzt", mPlayed);
    }
    // The flag has to be set before the join, or the thread would never leave its loop. The join
    // itself is needed because destroying a joinable std::thread terminates the program; it may
    // wait out one 200 ms sleep.
    mStopWatch = true;
    if (mWatch.joinable()) mWatch.join();
    if (mOut) std::fclose(mOut);
}

bool GuiMonkey::writeScreenplayTo(const std::string& path) {
    if (mOut) std::fclose(mOut);
    mOut = std::fopen(path.c_str(), "wb");
    if (!mOut) return false;
    write("# Affe, Startwert " + std::to_string(mSeed) + ", " + std::to_string(mSteps) + " Schritte\n");
    return true;
}

void GuiMonkey::write(const std::string& lines) {
    if (!mOut) return;
    std::fputs(lines.c_str(), mOut);
    std::fflush(mOut);                       // a crash must leave what led to it
}

void GuiMonkey::startWatch() {
    // Called on every update, but the thread stays joinable even after its loop has ended, so it
    // is started once at most.
    if (!mWatchHang || mWatch.joinable()) return;
    mAlive = ticks();
    mWatch = std::thread([this] {
        while (!mStopWatch) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const Uint32 since = ticks() - mAlive.load();
            if (!mStopWatch && since > HANG_MS) {
                std::fprintf(stderr, "Affe: Prüfung verletzt nach Schritt %d: keine Frame seit %u ms\n", mPlayed,
                             unsigned(since));
                // The main loop is stuck here, so the process ends without destructors or exit
                // handlers. The screenplay is already complete on disk, because write flushes
                // after each action.
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    });
}

GuiMonkey::FirstSight GuiMonkey::sightOf(AppWindow* aw) {
    FirstSight f;
    if (!aw || !aw->main_window) return f;
    f.size = SDL_Point{aw->w, aw->h};
    const SDL_Rect window{0, 0, aw->w, aw->h};
    for (GuiObject* c : aw->main_window->mChildren)
        if (within(c->rect(), window)) f.inside.insert(c);
    for (GuiObject* o : probe(aw).widgets) {
        auto* panel = dynamic_cast<GuiPanel*>(o);
        if (!panel || !panel->getSizer()) continue;
        // A panel with a sizer but no children counts as held; one child outside is enough to
        // leave the panel out for good.
        bool held = true;
        for (GuiObject* c : panel->mChildren) held = held && within(c->rect(), panel->rect());
        if (held) f.heldPanels.insert(panel);
    }
    return f;
}

GuiMonkeyView GuiMonkey::view(GuiEngine* engine, Uint32 windowId) {
    GuiMonkeyView v;
    for (AppWindow* aw : GuiGlobalWindowList) v.windows.push_back(aw->title);
    AppWindow* aw = engine ? engine->byId(windowId) : nullptr;
    // An unknown or closed window id falls back to the main window. The start size is not filled
    // in here; nextAction adds it.
    if (!aw) aw = MainAppWindow;
    if (!aw || !aw->main_window) return v;
    v.windowTitle = aw->title;
    v.width = aw->w;
    v.height = aw->h;
    const Probe p = probe(aw);
    // The map is ordered by name, so the target order does not depend on widget addresses and a
    // seed picks the same targets again.
    for (const auto& n : p.named) {
        // A point that is known to reach the widget: its centre may lie under a popup.
        const std::vector<SDL_Point>& hits = p.hits.at(n.first);
        // The middle hit in scan order: with five points it is the one at index 2. A name enters
        // both maps together, so hits is never empty.
        const SDL_Point at = hits[hits.size() / 2];
        v.targets.push_back(GuiMonkeyView::Target{n.first, n.second, at});
    }
    return v;
}

std::string GuiMonkey::check(GuiEngine* engine, const std::map<Uint32, FirstSight>* firstSizes) {
    int dialogs = 0;
    AppWindow* modal = nullptr;
    for (AppWindow* aw : GuiGlobalWindowList) {
        auto* d = dynamic_cast<GuiDialog*>(aw->main_window);
        // A dialog whose result is already set is on its way out and does not count as open.
        if (d && d->getResult() == ModalResult::None) {
            ++dialogs;
            modal = aw;
        }
    }
    if (dialogs > 1) return "mehr als ein modaler Dialog offen (" + std::to_string(dialogs) + ")";
    for (AppWindow* aw : GuiGlobalWindowList) {
        if (!aw->main_window) continue;
        const FirstSight* laidOut = nullptr;
        if (firstSizes) {
            auto it = firstSizes->find(aw->id);
            if (it != firstSizes->end()) laidOut = &it->second;
        }
        // Popups are forbidden only in windows other than the open dialog, and only while the
        // engine itself reports a modal state.
        const std::string broken = checkWindow(aw, engine && engine->hasModal() && modal && modal != aw, laidOut);
        if (!broken.empty()) return broken;
    }
    return std::string();
}

// Stays true until both the monkey and its runner are through, so a runner that is still busy
// keeps the loop going.
bool GuiMonkey::running() const { return !mDone || (mRunner && mRunner->running()); }

bool GuiMonkey::acceptRealEvent(const SDL_Event& e) { return mRunner ? mRunner->acceptRealEvent(e) : true; }

void GuiMonkey::observeCommand(const GuiEvent& ev) {
    if (mRunner) mRunner->observeCommand(ev);
}

void GuiMonkey::drawOverlay(AppWindow* aw, SDL_Renderer* r) {
    if (mRunner) mRunner->drawOverlay(aw, r);
}

void GuiMonkey::releaseFonts() {
    if (mRunner) mRunner->releaseFonts();
}

// The first call decides the result and later ones are ignored. An empty string means success; any
// other text, even that of an interruption, makes failed() true.
void GuiMonkey::finish(const std::string& broken) {
    if (mDone) return;
    mDone = true;
    mBroken = broken;
    if (!mChecksOnly) write("finish\n");
    if (broken.empty()) {
        SDL_Log("Affe: %d Schritte gespielt, keine Prüfung verletzt", mPlayed);
    } else {
        SDL_Log("Affe: Prüfung verletzt nach Schritt %d: %s", mPlayed, broken.c_str());
    }
    mStopWatch = true;
    if (mEngine) mEngine->mQuitRequest = true;
}

void GuiMonkey::nextAction() {
    // The window input went to has closed (a dialog ended): input goes back to the main window.
    std::string lines;
    // The command goes in front of the action, so a replay switches windows at the same point.
    if (mEngine && !mEngine->byId(mRunner->selectedWindow()) && MainAppWindow)
        lines = "window " + GuiMonkeyMoves::quote(MainAppWindow->title) + "\n";
    GuiMonkeyView v = view(mEngine, mEngine && mEngine->byId(mRunner->selectedWindow()) ? mRunner->selectedWindow()
                                                                                         : (MainAppWindow ? MainAppWindow->id : 0));
    // Resizes come back to the size the main window was first seen at.
    if (MainAppWindow) {
        auto first = mFirstSizes.find(MainAppWindow->id);
        const SDL_Point size = first != mFirstSizes.end() ? first->second.size : SDL_Point{MainAppWindow->w, MainAppWindow->h};
        v.startWidth = size.x;
        v.startHeight = size.y;
    }
    lines += mMoves.next(v);
    ++mPlayed;
    // Written before the runner gets the lines, so an action that crashes the program is already
    // in the file.
    write("# Schritt " + std::to_string(mPlayed) + "\n" + lines);
    if (!mRunner->appendFromString(lines)) finish("ungültige Aktion: " + mRunner->error());
}

void GuiMonkey::update(Uint32 now) {
    mAlive = ticks();
    startWatch();
    if (!mRunner) return;
    mRunner->update(now);
    if (mDone) return;
    const int state = mRunner->state();
    if (state == GuiDemoRunner::Failed) {
        finish("Schritt gescheitert: " + mRunner->error());
        return;
    }
    if (state == GuiDemoRunner::Interrupted) {
        finish("unterbrochen");
        return;
    }
    if (mEngine && !mEngine->injectedEmpty()) return;   // the last action is still arriving
    // Has to come before the checks, which need the first sight. Each window id is recorded once,
    // so later resizes do not move the reference.
    for (AppWindow* aw : GuiGlobalWindowList)
        if (aw->main_window && !mFirstSizes.count(aw->id)) mFirstSizes[aw->id] = sightOf(aw);
    if (mChecksOnly) {
        const std::string broken = check(mEngine, &mFirstSizes);
        if (!broken.empty()) finish(broken);
        else if (state == GuiDemoRunner::Finished) mDone = true;
        return;
    }
    if (state != GuiDemoRunner::Finished) return;       // an action is playing
    const std::string broken = check(mEngine, &mFirstSizes);
    if (!broken.empty()) {
        finish(broken);
        return;
    }
    // Tested after the checks, so the last action is checked too: with two steps the checks pass
    // at 0, 1 and 2 played actions before the run ends.
    if (mPlayed >= mSteps) {
        finish(std::string());
        return;
    }
    nextAction();
}
