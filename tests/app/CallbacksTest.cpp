// The widgets' callbacks: each fires once per act of the user, after the widget's command (where
// it has one), and not for the same change made from code. Input is injected as SDL events into
// a headless engine, so that the root window's routing is part of what is tested.
#include "GuiButton.h"
#include "GuiCheckBox.h"
#include "GuiColorSwatch.h"
#include "GuiComboBox.h"
#include "GuiHtmlBox.h"
#include "GuiImageButton.h"
#include "GuiListCtrl.h"
#include "GuiNotebook.h"
#include "GuiPropertyGrid.h"
#include "GuiRadioButton.h"
#include "GuiSlider.h"
#include "GuiSpinBox.h"
#include "GuiTreeListCtrl.h"
#include "SdlEvents.h"
#include "SharedTestWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The widgets below start at 20, 20 and are at most 300 by 200, so they lie inside this area.
CORVANE_SHARED_TEST_WINDOW(480, 360);

namespace {

const SDL_Color GREY{200, 200, 200, 255};
const SDL_Color WHITE{255, 255, 255, 255};
const SDL_Color BLACK{0, 0, 0, 255};

// Shared by the callbacks of every test here, so it is cleared just before the act whose calls are
// to be counted.
std::vector<std::string> gLog;

// What a callback heard, and the command the engine had seen last when it was called.
void record(const std::string& what) {
    // An empty command list gives 0 and thus no suffix. A callback that ran before its widget's
    // command would be logged without "after", or with an older command, and the comparison would
    // fail. This relies on the commands being cleared before the act.
    const int cmd = gEngine->commands.empty() ? 0 : gEngine->commands.back().cmd_id;
    gLog.push_back(cmd ? what + " after " + std::to_string(cmd) : what);
}

std::string str(int i) { return std::to_string(i); }

// The widgets are constructed with a null parent and join the root window here. The concrete type
// is returned so that creation and wiring can be written in one go.
template <class T>
T* add(T* w) {
    gEngine->root()->addChild(w);
    return w;
}

// A point of w where hit holds (scanned in 2-pixel steps); the widget's centre when none does.
SDL_Point pointWhere(const GuiObject* w, const std::function<bool(int, int)>& hit) {
    // Scans row by row from one pixel inside the edge, so the topmost hit wins and then the
    // leftmost. A target only one pixel wide or high can be missed.
    for (int y = w->mY + 1; y < w->mY + w->mHeight; y += 2)
        for (int x = w->mX + 1; x < w->mX + w->mWidth; x += 2)
            if (hit(x, y)) return SDL_Point{x, y};
    // The fallback does not fail by itself; a click there shows up as a wrong log.
    return SDL_Point{w->mX + w->mWidth / 2, w->mY + w->mHeight / 2};
}

void clickAt(SDL_Point p) { gEngine->click(p.x, p.y); }

// Sends four events: an ordinary press and release, then a second pair marked with a click count
// of 2. SDL reports a double click the same way, so a widget hears the first click before it can
// know of the second.
void doubleClickAt(SDL_Point p) {
    clickAt(p);
    for (bool down : {true, false}) {
        SDL_Event e = makeButtonEvent(MainAppWindow->id, down, p.x, p.y);
        e.button.clicks = 2;
        gEngine->send(e);
    }
}

SDL_Point centre(const GuiObject* w) { return SDL_Point{w->mX + w->mWidth / 2, w->mY + w->mHeight / 2}; }

// What one case does once its widget is made and wired: the user's act, then the same kind of
// change made from code (empty where there is none).
struct Acts {
    // Both functions run after make has returned, so they capture the widget pointer by value.
    std::function<void()> user;
    std::function<void()> fromCode;
};

// The widget is made by a function and not in the table, so it comes into being only when its turn
// has come and the widget of the case before is gone.
struct Case {
    const char* what;
    std::function<Acts()> make;
    std::vector<std::string> heard;          // by the user's act, in order
};

// Ids run from 10 to 12 while rows run from 0 to 2, so a test can tell whether it was given an id
// or a row. The callbacks report rows.
GuiListCtrl* list3() {
    auto* l = add(new GuiListCtrl(nullptr, 5, 20, 20, 200, 150, WHITE, GuiDefaultFont));
    for (int i = 0; i < 3; ++i) l->addItem(10 + i, "Zeile " + str(i));
    l->onSelect = [](int i) { record("select " + str(i)); };
    l->onActivate = [](int i) { record("activate " + str(i)); };
    return l;
}

SDL_Point rowOf(GuiListCtrl* l, int row) {
    return pointWhere(l, [l, row](int x, int y) { return l->hitTestItemIndex(x, y) == row; });
}

GuiTreeListCtrl* tree3() {
    auto* t = add(new GuiTreeListCtrl(nullptr, 6, 20, 20, 240, 150, WHITE, GuiDefaultFont));
    t->addColumn("Name", 200);
    for (int i = 0; i < 3; ++i) t->addItem(-1, 20 + i, {"Ordner " + str(i)});
    t->onSelect = [](int i) { record("select " + str(i)); };
    t->onActivate = [](int i) { record("activate " + str(i)); };
    return t;
}

// The expander is left out, because a click there would be aimed at opening the item and not at
// choosing it. The row is tested for being non-negative before it is used to look up the item.
SDL_Point rowOf(GuiTreeListCtrl* t, int item) {
    return pointWhere(t, [t, item](int x, int y) {
        const int row = t->hitTestRow(x, y);
        return row >= 0 && t->getItemIndexAtRow(row) == item && !t->hitTestTwisty(x, item);
    });
}

class Callbacks : public ::testing::Test {
protected:
    // The window's own way out for every widget: forgotten by focus, hover and capture first.
    void TearDown() override {
        // Popups go first, then the children are marked and the queue is worked off. The loop
        // walks mChildren itself, so requestDestroy must not change that list; removal belongs to
        // processDestroyQueue. The main test also calls this between its cases, so it must work
        // repeatedly and with no children.
        GuiWindow* w = gEngine->root();
        w->closeAllPopups(false);
        for (GuiObject* c : w->mChildren) c->requestDestroy();
        w->processDestroyQueue();
        ASSERT_TRUE(w->mChildren.empty());
        gEngine->step(2);
    }
};

// Each table entry makes and wires one widget and returns its acts; the loop at the end performs
// them and compares the log. An expected text with "after" demands that the command was sent
// first, and one without it demands that no command was sent by then.
TEST_F(Callbacks, FireOncePerUserActAfterTheCommandAndNeverForChangesFromCode) {
    const std::string button = str(GUI_CMD_BUTTON);
    const std::vector<Case> cases = {
        {"push button", [] {
             auto* b = add(new GuiButton(nullptr, 1, 20, 20, 120, 30, GREY, "OK", GuiDefaultFont, 0));
             b->onClick = [] { record("click"); };
             return Acts{[b] { clickAt(centre(b)); }, [b] { b->setLabel("Weiter"); }};
         }, {"click after " + button}},
        {"image button", [] {
             auto* b = add(new GuiImageButton(nullptr, 2, 20, 20, 40, 40, GREY, MainAppWindow->renderer, 0));
             b->onClick = [] { record("click"); };
             return Acts{[b] { clickAt(centre(b)); }, {}};
         }, {"click after " + button}},
        {"toggle button", [] {
             auto* b = add(new GuiButton(nullptr, 3, 20, 20, 120, 30, GREY, "Fett", GuiDefaultFont,
                                         GUI_BUTTON_FLAG_TOGGLE));
             b->onToggle = [](bool on) { record("toggle " + str(on)); };
             b->onClick = [] { record("click"); };     // a toggle sends no command: no click
             // Puts the state back through the field itself, which must not be taken for a toggle.
             return Acts{[b] { clickAt(centre(b)); }, [b] { b->mIsPressed = false; b->invalidate(); }};
         }, {"toggle 1"}},
        {"check box", [] {
             auto* c = add(new GuiCheckBox(nullptr, 4, 20, 20, 160, 24, GREY, "Newsletter", GuiDefaultFont, 0));
             c->onToggle = [](bool on) { record("toggle " + str(on)); };
             return Acts{[c] { clickAt(centre(c)); }, {}};
         }, {"toggle 1"}},
        {"radio button", [] {
             auto* r = add(new GuiRadioButton(nullptr, 5, 20, 20, 160, 24, GREY, "Rot", GuiDefaultFont, 0));
             r->onToggle = [](bool on) { record("toggle " + str(on)); };
             return Acts{[r] { clickAt(centre(r)); }, {}};
         }, {"toggle 1"}},
        {"slider drag", [] {
             auto* s = add(new GuiSlider(nullptr, 6, 20, 20, 200, 24, GREY, WHITE, BLACK, 0, 100, 0,
                                         GUI_SLIDER_HORIZONTAL));
             // The exact value depends on the slider's geometry, so a truth value is logged
             // instead: 1 means that the value is above the minimum and that getValue() already
             // returns it during the callback.
             s->onChange = [s](double v) { record("change " + str(v > 0 && v == s->getValue())); };
             return Acts{[s] {
                             // Press, move and release together must give a single entry, so the
                             // callback belongs to the finished drag and not to its intermediate
                             // positions.
                             gEngine->mouseDown(s->mX + 100, s->mY + 12);
                             gEngine->mouseMove(s->mX + 150, s->mY + 12);
                             gEngine->mouseUp(s->mX + 150, s->mY + 12);
                         },
                         [s] { s->setValue(30); }};
         }, {"change 1 after " + str(GUI_CMD_SLIDER_CHANGED)}},
        {"spin box", [] {
             // Range 0 to 10, starting at 4 with a step of 1, so one step up is heard as "change
             // 5".
             auto* s = add(new GuiSpinBox(nullptr, 7, 20, 20, 120, 30, WHITE, BLACK, BLACK, GuiDefaultFont, 0, 10,
                                          4, 1));
             s->onChange = [](double v) { record("change " + str(int(v))); };
             // The upper half of the arrows, then the lower one at its minimum (nothing changes).
             return Acts{[s] {
                             // The click lands 4 pixels from the right edge and the top, on the
                             // upper arrow. setValue(0) then moves to the minimum silently, so the
                             // last click, 4 pixels above the bottom, has nothing to change and
                             // must add no entry.
                             gEngine->click(s->mX + s->mWidth - 4, s->mY + 4);
                             s->setValue(0);
                             gEngine->click(s->mX + s->mWidth - 4, s->mY + s->mHeight - 4);
                         },
                         [s] { s->setValue(7); s->increment(); s->decrement(); }};
         }, {"change 5"}},
        {"combo box drop-down", [] {
             auto* c = add(new GuiComboBox(nullptr, 8, 20, 20, 200, 24, WHITE, BLACK, GuiDefaultFont, 120));
             for (int i = 0; i < 3; ++i) c->addItem(30 + i, "Land " + str(i));
             c->onSelect = [](int i) { record("select " + str(i)); };
             c->onChange = [](const std::string& label) { record("change " + label); };
             c->onActivate = [](int i) { record("activate " + str(i)); };
             return Acts{[c] {
                             // The first click opens the list; the engine has to step before the
                             // drop-down can be fetched and its rows found.
                             clickAt(centre(c));
                             gEngine->step(2);
                             GuiListCtrl* dd = c->getDropDown();
                             // A fatal assertion needs a function returning void, which this
                             // lambda is. It leaves the lambda only; the loop goes on and compares
                             // the log.
                             ASSERT_NE(dd, nullptr);
                             // One choice calls three callbacks in a fixed order, select, change,
                             // activate, and the command precedes them all.
                             clickAt(rowOf(dd, 2));
                         },
                         [c] { c->setSelectedIndex(1, false); c->setSelectedId(30, false); }};
         }, {"select 2 after " + str(GUI_CMD_COMBOBOX_CHANGED), "change Land 2 after " + str(GUI_CMD_COMBOBOX_CHANGED),
             "activate 2 after " + str(GUI_CMD_COMBOBOX_CHANGED)}},
        {"combo box key", [] {
             auto* c = add(new GuiComboBox(nullptr, 9, 20, 20, 200, 24, WHITE, BLACK, GuiDefaultFont, 120));
             for (int i = 0; i < 3; ++i) c->addItem(30 + i, "Land " + str(i));
             // Starts on the last entry so that the up key has somewhere to go: 2 becomes 1.
             // Choosing by key selects without activating, so onActivate is wired to prove its
             // silence.
             c->setSelectedIndex(2, false);
             c->onSelect = [](int i) { record("select " + str(i)); };
             c->onActivate = [](int i) { record("activate " + str(i)); };
             return Acts{[c] {
                             gEngine->root()->setFocus(c);
                             c->mHasFocus = true;
                             gEngine->key(SDLK_UP);
                         },
                         {}};
         }, {"select 1 after " + str(GUI_CMD_COMBOBOX_CHANGED)}},
        {"list click", [] {
             GuiListCtrl* l = list3();
             return Acts{[l] {
                             clickAt(rowOf(l, 1));
                             // The second click makes a callback fired per click, and not per
                             // change, visible as a second entry.
                             clickAt(rowOf(l, 1));   // the row chosen already: nothing new
                         },
                         [l] { l->setSelectedIndex(2); }};
         }, {"select 1 after " + str(GUI_CMD_LIST_SELECTED)}},
        {"list double-click", [] {
             GuiListCtrl* l = list3();
             // The second click hits the row already chosen, so there is one select and then the
             // activation.
             return Acts{[l] { doubleClickAt(rowOf(l, 2)); }, {}};
         }, {"select 2 after " + str(GUI_CMD_LIST_SELECTED), "activate 2 after " + str(GUI_CMD_LIST_SELECTED)}},
        {"tree click", [] {
             GuiTreeListCtrl* t = tree3();
             return Acts{[t] { clickAt(rowOf(t, 1)); }, [t] { t->setSelectedIndex(2, false); }};
         }, {"select 1 after " + str(GUI_CMD_TREELIST_SELECTED)}},
        {"tree double-click", [] {
             GuiTreeListCtrl* t = tree3();
             // Unlike the list, the tree reports a selection for both clicks, even on the same
             // item, before it activates.
             return Acts{[t] { doubleClickAt(rowOf(t, 0)); }, {}};
         }, {"select 0 after " + str(GUI_CMD_TREELIST_SELECTED), "select 0 after " + str(GUI_CMD_TREELIST_SELECTED),
             "activate 0 after " + str(GUI_CMD_TREELIST_SELECTED)}},
        {"notebook tab", [] {
             auto* n = add(new GuiNotebook(nullptr, 10, 20, 20, 300, 200, GREY, GuiDefaultFont));
             n->addPage("Eins", "eins");
             n->addPage("Zwei", "zwei");
             n->refreshLayout();
             n->onSelect = [](int i) { record("select " + str(i)); };
             return Acts{[n] {
                             // The rectangle is read when the act runs, after the layout. The
                             // second click on the tab now active must stay silent.
                             const SDL_Rect tab = n->tabRect(1);
                             clickAt(SDL_Point{tab.x + tab.w / 2, tab.y + tab.h / 2});
                             clickAt(SDL_Point{tab.x + tab.w / 2, tab.y + tab.h / 2});
                         },
                         [n] { n->setActiveIndex(0); }};
         }, {"select 1"}},
        {"property grid", [] {
             auto* g = add(new GuiPropertyGrid(nullptr, 11, 20, 20, 300, 200, WHITE, GuiDefaultFont, nullptr));
             g->addBool("Sichtbar", false, false);
             g->onChange = [](const std::string& name, const std::string& value) {
                 record("change " + name + "=" + value);
             };
             return Acts{[g] {
                             // Aims 20 pixels into the value column and half a row down, at the
                             // first and only row.
                             const int x = g->mX + g->getNameColumnWidth() + 20, y = g->mY + g->mRowH / 2;
                             gEngine->mouseDown(x, y, SDL_BUTTON_RIGHT);
                             // The right button flips the value from false to true. Setting it
                             // back to "false" from code is a real change too, yet must not be
                             // heard.
                             gEngine->mouseUp(x, y, SDL_BUTTON_RIGHT);
                         },
                         [g] { g->setValueByName("Sichtbar", "false"); }};
         }, {"change Sichtbar=true after " + str(GUI_CMD_PROPERTYGRID_CHANGED)}},
        {"HTML link", [] {
             auto* h = add(new GuiHtmlBox(nullptr, 12, 20, 20, 300, 200, WHITE, MainAppWindow->renderer));
             h->setHtml("<p><a href=\"ziel.html\">Weiter zum Ziel</a></p>");
             h->onLink = [](const std::string& href) { record("link " + href); };
             return Acts{[h] {
                             gEngine->step(2);    // laid out
                             std::string href;
                             // hitTestLink needs a string to write the target into; it is not
                             // looked at, since the target to be checked arrives through onLink.
                             clickAt(pointWhere(h, [h, &href](int x, int y) { return h->hitTestLink(x, y, href); }));
                         },
                         [h] { h->setHtml("<p><a href=\"b.html\">b</a></p>"); }};
         }, {"link ziel.html"}},
        {"colour swatch", [] {
             auto* s = add(new GuiColorSwatch(nullptr, 13, 20, 20, 20, 20, SDL_Color{255, 0, 0, 255}));
             s->onClick = [] { record("click"); };
             return Acts{[s] { clickAt(centre(s)); }, {}};
         }, {"click after " + button}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gLog.clear();
        Acts acts = c.make();
        // Steps before the commands are cleared, so that anything sent while the widget settles
        // cannot appear as the "after" of the user's act.
        gEngine->step(2);
        gEngine->commands.clear();
        acts.user();
        gEngine->step(2);
        EXPECT_EQ(gLog, c.heard);
        // Runs on the same widget in the state the user's act left it in. The spin box, for
        // instance, stands at 0 here.
        if (acts.fromCode) {
            gLog.clear();
            // Commands are counted and not cleared, so a change from code must neither call back
            // nor send a command.
            const size_t sent = gEngine->commands.size();
            acts.fromCode();
            gEngine->step(2);
            EXPECT_EQ(gLog, std::vector<std::string>{});
            EXPECT_EQ(gEngine->commands.size(), sent);
        }
        // The cases put their widgets in the same place, so one left behind could overlap the next
        // and take its click.
        TearDown();
    }
}

// A list that its command handler clears (a browser showing another folder) must not be touched
// after the callback either.
TEST_F(Callbacks, AListClearedByItsCommandHandlerCallsBackWithTheRowChosen) {
    // The row has to be worked out before the command goes out: when the callback runs, the
    // handler has emptied the list and row 2 no longer exists.
    GuiListCtrl* l = list3();
    gEngine->step(2);
    gEngine->onCommand = [l](AppWindow*, GuiEvent& ev) {
        if (ev.cmd.cmd_id == GUI_CMD_LIST_SELECTED) l->clear();
    };
    gLog.clear();
    gEngine->commands.clear();
    clickAt(rowOf(l, 2));
    // The engine is shared and the lambda holds l, which TearDown destroys. Resetting comes before
    // the fatal assertion, whose early return would otherwise leave the handler in place.
    gEngine->onCommand = nullptr;
    ASSERT_EQ(gEngine->commands.size(), 1u);
    EXPECT_EQ(gEngine->commands.back().param, 12);   // the item's id
    EXPECT_EQ(gEngine->commands.back().source, l);
    // The callback gets row 2 while the command carried id 12, that is 10 + 2.
    EXPECT_EQ(gLog, std::vector<std::string>{"select 2 after " + str(GUI_CMD_LIST_SELECTED)});
    EXPECT_EQ(l->getItemCount(), 0);
}

// A screenplay's value stands for the user's choice: the list sends its command for it, once.
TEST_F(Callbacks, AListValueSetByAScreenplaySendsItsCommandOnce) {
    GuiListCtrl* l = list3();
    gLog.clear();
    gEngine->commands.clear();
    EXPECT_TRUE(l->setValueText("Zeile 1"));
    // Setting the value already chosen succeeds but changes nothing, so it sends nothing.
    EXPECT_TRUE(l->setValueText("Zeile 1"));
    // An unknown label is refused; the single command and single log entry below show that it also
    // left no trace.
    EXPECT_FALSE(l->setValueText("keine"));
    ASSERT_EQ(gEngine->commands.size(), 1u);
    EXPECT_EQ(gEngine->commands[0].cmd_id, GUI_CMD_LIST_SELECTED);
    EXPECT_EQ(gEngine->commands[0].param, 11);
    EXPECT_EQ(gLog, std::vector<std::string>{"select 1 after " + str(GUI_CMD_LIST_SELECTED)});
}

}  // namespace
