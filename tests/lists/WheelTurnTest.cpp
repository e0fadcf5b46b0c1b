// Wheel turns of any size over every scrolling widget: a turn towards the user ends at the far
// edge, one away from the user at the start, however many notches it has (a step times the
// notches no longer wraps round in int).
#include "GuiComboBox.h"
#include "GuiListCtrl.h"
#include "GuiPropertyGrid.h"
#include "GuiScrolledPanel.h"
#include "GuiTreeListCtrl.h"
#include "ListsTestKit.h"

#include <climits>
#include <functional>
#include <string>

namespace {

const SDL_Color PALE{240, 240, 240, 255};

class WheelTurnTest : public ListsTest {
public:
    using ListsTest::root;
};

// Lists and trees as wide as they are long, so that they scroll both ways.
GuiObject* list() {
    auto* l = WheelTurnTest::root()->addChild(new GuiListCtrl(nullptr, 1, 10, 10, 200, 150, PALE, GuiDefaultFont));
    for (int i = 0; i < 300; ++i) l->addItem(i, std::string(60, 'W') + std::to_string(i));
    return l;
}

GuiObject* tree() {
    auto* t = WheelTurnTest::root()->addChild(new GuiTreeListCtrl(nullptr, 2, 10, 10, 200, 150, PALE, GuiDefaultFont));
    t->addColumn("Name", 300);
    t->addColumn("Typ", 300);
    for (int i = 0; i < 300; ++i) t->addItem(-1, i, {"Zeile " + std::to_string(i), "Ordner"});
    return t;
}

// The widget added last, as its own type.
template <class T>
T* last() {
    return static_cast<T*>(WheelTurnTest::root()->mChildren.back());
}

struct Scroller {
    GuiObject* widget;                       // receives the wheel events
    std::function<int()> pos;                // the offset along the axis turned
};

}  // namespace

TEST_F(WheelTurnTest, HugeTurnsEndAtTheEdgeTheyTurnTowards) {
    ASSERT_NE(GuiDefaultFont, nullptr);
    struct Case {
        const char* what;
        bool sideways;                       // the wheel's x amount instead of its y
        std::function<Scroller()> make;
    };
    const Case cases[] = {
        {"scrolled panel", false,
         [] {
             auto* p = add(new GuiScrolledPanel(nullptr, -1, 50, 50, 200, 100, PALE));
             p->setVirtualSize(600, 4000);
             return Scroller{p, [p] { return p->getScrollY(); }};
         }},
        {"scrolled panel sideways", true,
         [] {
             auto* p = add(new GuiScrolledPanel(nullptr, -1, 50, 50, 200, 100, PALE));
             p->setVirtualSize(6000, 400);
             return Scroller{p, [p] { return p->getScrollX(); }};
         }},
        {"list", false, [] { return Scroller{list(), [] { return last<GuiListCtrl>()->getScrollY(); }}; }},
        {"list sideways", true, [] { return Scroller{list(), [] { return last<GuiListCtrl>()->getScrollX(); }}; }},
        {"tree list", false, [] { return Scroller{tree(), [] { return last<GuiTreeListCtrl>()->getScrollY(); }}; }},
        {"tree list sideways", true,
         [] { return Scroller{tree(), [] { return last<GuiTreeListCtrl>()->getScrollX(); }}; }},
        {"property grid", false,
         [] {
             auto* g = add(new GuiPropertyGrid(nullptr, 3, 10, 10, 300, 200, PALE, GuiDefaultFont, nullptr));
             for (int i = 0; i < 300; ++i) g->addInt("Wert " + std::to_string(i), i, false);
             return Scroller{g, [g] { return g->getScrollY(); }};
         }},
        {"combo box drop-down", false,
         [] {
             auto* c = add(new GuiComboBox(nullptr, 100, 20, 30, 200, 24, PALE, SDL_Color{0, 0, 0, 255},
                                           GuiDefaultFont, 150));
             for (int i = 0; i < 300; ++i) c->addItem(i, "Eintrag " + std::to_string(i));
             c->openDropDown();
             GuiListCtrl* dd = c->getDropDown();
             return Scroller{dd, [dd] { return dd->getScrollY(); }};
         }},
    };
    const int turns[] = {-60000000, 60000000, INT_MIN, INT_MAX, -2147483647, 1073741824};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Scroller s = c.make();
        ASSERT_NE(s.widget, nullptr);
        auto turn = [&](int notches) {
            deliver(s.widget, c.sideways ? wheel(0, notches) : wheel(notches));
            return s.pos();
        };
        // The far edge, reached by a turn that fits int however it is multiplied.
        const int end = turn(-100000);
        ASSERT_GT(end, 100);
        ASSERT_EQ(turn(100000), 0);
        for (int n : turns) {
            SCOPED_TRACE(n);
            turn(100000);
            turn(-3);                        // from somewhere in the middle
            ASSERT_GT(s.pos(), 0);
            ASSERT_LT(s.pos(), end);
            EXPECT_EQ(turn(n), n < 0 ? end : 0);
        }
        TearDown();
    }
}
