// Box and grid sizers: the arithmetic of minimum sizes, shares of the spare room, borders,
// centring and overhang, grid shapes, and that layout can be repeated after a shrink.
#include "GuiObject.h"
#include "GuiSizer.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A widget that counts how the sizer treats it.
struct Probe : GuiObject {
    // Built without a parent, so no widget tree owns or deletes a probe: whoever creates it must
    // delete it. The optional flag has to outlive the probe, because the destructor writes through
    // the pointer.
    Probe(int w, int h, bool* deleted = nullptr)
        : GuiObject(nullptr, -1, 0, 0, w, h, SDL_Color{0, 0, 0, 255}), deleted(deleted) {}
    ~Probe() override {
        if (deleted) *deleted = true;
    }
    // Counts and does not call the base version, so a count of 1 means exactly one call reached
    // this widget.
    void refreshLayout() override { ++refreshes; }
    void resize(SDL_Renderer*, int, int) override { ++resizes; }
    int refreshes = 0, resizes = 0;
    bool* deleted;
};

// Owns the probes of one test, since sizers never delete widgets. Each probe sits behind its own
// pointer, so the raw pointers from make() stay valid when the vector grows. A sizer holding these
// probes has to be gone before this object is.
struct Widgets {
    std::vector<std::unique_ptr<Probe>> all;
    Probe* make(int w, int h) {
        all.push_back(std::make_unique<Probe>(w, h));
        return all.back().get();
    }
};

SDL_Rect box(const GuiObject* o) { return o->rect(); }

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Compares all four values at once and prints both rectangles on failure. The first argument is
// evaluated once, into r_, while the expected values are evaluated again for the message, so they
// should have no side effects. The do/while makes the macro a single statement.
#define EXPECT_RECT(actual, ex, ey, ew, eh)                                                            \
    do {                                                                                               \
        const SDL_Rect r_ = (actual);                                                                  \
        EXPECT_TRUE(sameRect(r_, SDL_Rect{ex, ey, ew, eh}))                                            \
            << "got " << r_.x << "," << r_.y << " " << r_.w << "x" << r_.h << " expected " << (ex) << "," \
            << (ey) << " " << (ew) << "x" << (eh);                                                     \
    } while (0)

}  // namespace

TEST(BoxSizer, SharesTheSpareRoomByProportionWithTheRemainderToTheLastProportionalItem) {
    struct Case {
        const char* what;
        std::vector<int> proportions;        // items of minimum width 50, spacing 4
        int width;
        std::vector<int> xs, ws;             // expected, from x = 10
    };
    // Three items of 50 and two gaps of 4 need 158, so a width of 200 leaves 42 to share. With 168
    // the spare 10 gives 3 each and the last item 4. With 169 the spare 11 splits into 5 and 6
    // between the first two items, and the third starts at 10 + 55 + 4 + 56 + 4 = 129. At width
    // 100 there is no spare, and the row ends at 168 although its room ends at 110.
    const Case cases[] = {
        {"0, 1, 2 over 200: spare 42 as 14 and 28", {0, 1, 2}, 200, {10, 64, 132}, {50, 64, 78}},
        {"no proportion leaves the spare room empty at the end", {0, 0, 0}, 200, {10, 64, 118}, {50, 50, 50}},
        {"1, 1, 1 over spare 10: the last takes the rounding", {1, 1, 1}, 168, {10, 67, 124}, {53, 53, 54}},
        {"the last proportional item need not be the last item", {1, 1, 0}, 169, {10, 69, 129}, {55, 56, 50}},
        {"a negative proportion counts as none", {-3, 1, 0}, 200, {10, 64, 160}, {50, 92, 50}},
        {"too little room: minimum lengths, overflowing", {1, 1, 1}, 100, {10, 64, 118}, {50, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Widgets w;
        GuiBoxSizer s(GUI_SIZER_HORIZONTAL, 4);
        for (int p : c.proportions) s.add(w.make(50, 20), p, 0, 0);
        s.layout(10, 5, c.width, 30);
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(w.all[i]->mX, c.xs[i]) << "item " << i;
            EXPECT_EQ(w.all[i]->mWidth, c.ws[i]) << "item " << i;
            // The row starts at y = 5 and is 30 high, so a 20-high item is moved down by (30 - 20)
            // / 2 = 5.
            EXPECT_EQ(w.all[i]->mY, 10) << "centred across the row";
            EXPECT_GE(w.all[i]->mWidth, 0);
        }
    }
}

TEST(BoxSizer, ColumnDistributesHeightsAndExpandsAcrossOnlyWithTheFlag) {
    Widgets w;
    GuiBoxSizer s(GUI_SIZER_VERTICAL, 2);
    Probe* a = w.make(40, 10);
    Probe* b = w.make(40, 10);
    s.add(a, 0, 0, 0);
    s.add(b, 1, GUI_SIZER_EXPAND, 0);
    int mw = 0, mh = 0;
    // Across the column the widest item counts, 40; along it the heights and the gap add up, 10 +
    // 2 + 10 = 22.
    s.getMinSize(mw, mh);
    EXPECT_EQ(mw, 40);
    EXPECT_EQ(mh, 22);
    // Height 50 against a minimum of 22 leaves 28, all for b as the only item with a proportion:
    // 10 + 28 = 38. It starts below a and the gap, at 100 + 10 + 2 = 112.
    s.layout(0, 100, 100, 50);
    EXPECT_RECT(box(a), 30, 100, 40, 10);    // centred, not expanded across
    EXPECT_RECT(box(b), 0, 112, 100, 38);    // expanded across, takes the spare 28
}

TEST(BoxSizer, BordersApplyOnlyOnFlaggedSides) {
    struct Case {
        const char* what;
        unsigned flags;
        SDL_Rect expected;                   // one 40 x 20 item, border 5, proportion 1, row over 0,0 100x40
        int minW, minH;
    };
    // A flagged side takes 5 from the item's room and adds 5 to the minimum; an unflagged side
    // does neither. Along the row the item fills what is left, such as 100 - 5 = 95 for one side.
    // Across it, y stays 10 without the expand flag whether all borders count or none: (40 - 20) /
    // 2 = 10, and 5 + (30 - 20) / 2 = 10.
    const Case cases[] = {
        {"all sides", GUI_SIZER_ALL, {5, 10, 90, 20}, 50, 30},
        {"left only", GUI_SIZER_LEFT, {5, 10, 95, 20}, 45, 20},
        {"right only", GUI_SIZER_RIGHT, {0, 10, 95, 20}, 45, 20},
        {"top and expand", GUI_SIZER_TOP | GUI_SIZER_EXPAND, {0, 5, 100, 35}, 40, 25},
        {"bottom and expand", GUI_SIZER_BOTTOM | GUI_SIZER_EXPAND, {0, 0, 100, 35}, 40, 25},
        {"all and expand", GUI_SIZER_ALL | GUI_SIZER_EXPAND, {5, 5, 90, 30}, 50, 30},
        {"no flags: the border is ignored", 0, {0, 10, 100, 20}, 40, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Widgets w;
        GuiBoxSizer s(GUI_SIZER_HORIZONTAL, 0);
        Probe* p = w.make(40, 20);
        s.add(p, 1, c.flags, 5);
        int mw = 0, mh = 0;
        s.getMinSize(mw, mh);
        EXPECT_EQ(mw, c.minW);
        EXPECT_EQ(mh, c.minH);
        s.layout(0, 0, 100, 40);
        EXPECT_RECT(box(p), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
    }
}

TEST(BoxSizer, WidgetLargerThanItsCellOverhangsEquallyOnBothSides) {
    Widgets w;
    GuiBoxSizer s(GUI_SIZER_VERTICAL, 0);
    Probe* wide = w.make(100, 10);
    Probe* odd = w.make(61, 10);
    s.add(wide, 0, 0, 0);
    s.add(odd, 0, 0, 0);
    s.layout(0, 0, 60, 20);
    // Without the expand flag a widget keeps its own width even when the cell is narrower: (60 -
    // 100) / 2 = -20 puts 20 pixels outside on each side.
    EXPECT_EQ(wide->mX, -20);
    EXPECT_EQ(wide->mWidth, 100);
    EXPECT_EQ(odd->mX, 0);                   // (60 - 61) / 2 truncates toward zero
}

TEST(BoxSizer, ShrinkThenGrowGivesTheFirstLayoutBack) {
    Widgets w;
    GuiBoxSizer s(GUI_SIZER_HORIZONTAL, 4);
    Probe* a = w.make(60, 25);
    Probe* b = w.make(60, 25);
    Probe* c = w.make(60, 25);
    s.add(a, 0, GUI_SIZER_ALL, 4);
    s.add(b, 1, GUI_SIZER_ALL | GUI_SIZER_EXPAND, 4);
    s.add(c, 0, GUI_SIZER_ALL, 4);
    // Each item needs 60 + 2 * 4 = 68 across, so the minimum is 3 * 68 + 2 * 4 = 212. The spare 68
    // goes to b, making it 128 wide; its height is 50 less two borders, 42.
    s.layout(0, 0, 280, 50);
    const SDL_Rect first[] = {box(a), box(b), box(c)};
    EXPECT_EQ(b->mWidth, 128);
    EXPECT_EQ(b->mHeight, 42);

    s.layout(0, 0, 150, 30);                 // smaller than the grown sizes
    EXPECT_EQ(b->mWidth, 60) << "the grown width must not become the new minimum";
    // The two directions differ when room is short. Along the row b stops at its minimum of 60,
    // but across it an expanded item follows the row, 30 - 8 = 22, even below its own 25.
    EXPECT_EQ(b->mHeight, 22);
    int mw = 0, mh = 0;
    s.getMinSize(mw, mh);
    // The minimum still comes from the original 60 x 25 sizes, 25 + 8 = 33 high, although b is
    // only 22 high at this moment.
    EXPECT_EQ(mw, 212);
    EXPECT_EQ(mh, 33);

    s.layout(0, 0, 280, 50);
    const SDL_Rect again[] = {box(a), box(b), box(c)};
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(sameRect(first[i], again[i])) << "item " << i;
}

TEST(BoxSizer, SizeSetFromOutsideBecomesTheNewMinimum) {
    Widgets w;
    GuiBoxSizer s(GUI_SIZER_HORIZONTAL, 0);
    Probe* a = w.make(30, 10);
    Probe* b = w.make(30, 10);
    s.add(a, 1, 0, 0);
    s.add(b, 0, 0, 0);
    // The two items need 60, so the spare 40 goes to a, which becomes 70 wide.
    s.layout(0, 0, 100, 10);
    EXPECT_EQ(a->mWidth, 70);
    // The sizer must tell a width it assigned itself, which leaves the minimum alone, from one set
    // by someone else. Here 50 differs from the 70 it gave out, so 50 becomes the minimum. The
    // next layout has only 40 to offer, so a stays at 50 and b follows directly after it.
    a->mWidth = 50;                          // the application resized it
    s.layout(0, 0, 40, 10);
    EXPECT_EQ(a->mWidth, 50);
    EXPECT_EQ(b->mX, 50);
}

TEST(Sizer, LayoutRefreshesWidgetsWithoutResizingThem) {
    Widgets w;
    GuiBoxSizer s(GUI_SIZER_HORIZONTAL, 0);
    Probe* p = w.make(10, 10);
    s.add(p, 1, GUI_SIZER_EXPAND, 0);
    // The new size arrives in the widget's fields together with one refreshLayout() call. resize()
    // must stay out of it.
    s.layout(0, 0, 50, 50);
    EXPECT_EQ(p->refreshes, 1);
    EXPECT_EQ(p->resizes, 0);
    EXPECT_EQ(p->mWidth, 50);
}

TEST(Sizer, EmptySizersAndEmptyItemsMeasureZeroAndPlaceNothing) {
    GuiBoxSizer row(GUI_SIZER_HORIZONTAL, 7);
    GuiGridSizer grid(0, 0, 3, 3);
    // Starting from -1 shows that getMinSize() really writes zeros and does not leave its
    // arguments alone when there are no items. The gap of 7 must not count either, as gaps lie
    // only between items.
    int w = -1, h = -1;
    row.getMinSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    row.layout(0, 0, 100, 100);
    grid.getMinSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    grid.layout(0, 0, 100, 100);

    // An item with neither a widget nor a sizer counts as size 0 (plus its borders).
    Widgets ws;
    GuiBoxSizer s(GUI_SIZER_HORIZONTAL, 2);
    // The cast picks the widget overload; a bare nullptr would fit the sizer overload just as well
    // and not compile.
    s.add(static_cast<GuiObject*>(nullptr), 1, GUI_SIZER_ALL, 3);
    Probe* p = ws.make(20, 10);
    s.add(p, 0, 0, 0);
    s.getMinSize(w, h);
    EXPECT_EQ(w, 6 + 2 + 20);
    EXPECT_EQ(h, 10);
    // The minimum of 28 leaves 72 of the 100. The empty item grows to 72 plus its borders of 6,
    // and after the gap of 2 the probe starts at 80.
    s.layout(0, 0, 100, 10);
    EXPECT_EQ(p->mX, 80);                    // the empty item took the spare room
}

TEST(Sizer, DeletingASizerDeletesNestedSizersButNoWidgets) {
    // Reports its own deletion. The outer sizer deletes it through a base pointer, which reaches
    // this destructor because the base one is virtual.
    struct CountedSizer : GuiBoxSizer {
        explicit CountedSizer(bool* gone) : GuiBoxSizer(GUI_SIZER_VERTICAL, 0), gone(gone) {}
        ~CountedSizer() override { *gone = true; }
        bool* gone;
    };
    bool innerGone = false, widgetGone = false;
    // Kept out of Widgets so that the test decides when it dies: it has to survive the sizers, and
    // is deleted only after the flag has been checked.
    auto* widget = new Probe(10, 10, &widgetGone);
    {
        auto* outer = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 0);
        auto* inner = new CountedSizer(&innerGone);
        inner->add(widget, 0, 0, 0);
        outer->add(inner, 1, GUI_SIZER_EXPAND, 0);
        outer->add(outer, 0, 0, 0);          // refused: it would own itself
        EXPECT_EQ(outer->mItems.size(), 1u);
        delete outer;
    }
    EXPECT_TRUE(innerGone);
    EXPECT_FALSE(widgetGone);
    delete widget;
}

TEST(Sizer, NestedSizerIsLaidOutOverItsWholeInnerRectangle) {
    Widgets w;
    auto* outer = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 4);
    auto* inner = new GuiBoxSizer(GUI_SIZER_VERTICAL, 4);
    Probe* top = w.make(60, 25);
    Probe* bottom = w.make(60, 25);
    Probe* side = w.make(60, 25);
    inner->add(top, 1, GUI_SIZER_EXPAND, 0);
    inner->add(bottom, 1, GUI_SIZER_EXPAND, 0);
    outer->add(side, 1, GUI_SIZER_EXPAND, 0);
    outer->add(inner, 1, GUI_SIZER_ALL | GUI_SIZER_EXPAND, 6);
    int mw = 0, mh = 0;
    // The inner column needs 60 x (25 + 4 + 25), which its borders of 6 turn into 72 x 66. The
    // outer row adds widths and takes the larger height.
    outer->getMinSize(mw, mh);
    EXPECT_EQ(mw, 60 + 4 + 72);
    EXPECT_EQ(mh, 66);
    outer->layout(0, 0, 200, 100);
    // spare 64 split 32 / 32: side 92 wide, the inner sizer's cell 104 (92 inside its borders)
    EXPECT_RECT(box(side), 0, 0, 92, 100);
    // The inner cell starts at 92 + 4 = 96, and its border moves the content to 102. Of the 88
    // pixels of inner height 54 are needed; the spare 34 gives each item 17, so both are 42 high
    // and the second starts at 6 + 42 + 4 = 52.
    EXPECT_RECT(box(top), 102, 6, 92, 42);
    EXPECT_RECT(box(bottom), 102, 52, 92, 42);
    delete outer;
}

TEST(GridSizer, ShapeFollowsTheItemsWhereRowsOrColumnsAreNotFixed) {
    struct Case {
        int items, rows, cols;
        int expRows, expCols;
    };
    // A count of zero or less means not fixed. One open count is the item count divided by the
    // other, rounded up: 5 items in 2 columns take 3 rows. With both open everything goes into one
    // row, and there is at least one column even without items. Two fixed counts stand even when
    // the items do not fit, as with 3 items in 1 x 2.
    const Case cases[] = {
        {5, 0, 2, 3, 2}, {5, 2, 0, 2, 3}, {0, 0, 0, 1, 1}, {4, 0, 0, 1, 4},
        {3, 1, 2, 1, 2}, {7, -1, 3, 3, 3}, {6, 2, 3, 2, 3}, {1, -4, -4, 1, 1},
    };
    for (const Case& c : cases) {
        Widgets w;
        GuiGridSizer g(c.rows, c.cols, 0, 0);
        for (int i = 0; i < c.items; ++i) g.add(w.make(10, 10), 0, 0, 0);
        int rows = 0, cols = 0;
        g.shape(rows, cols);
        EXPECT_EQ(rows, c.expRows) << c.items << " items, rows " << c.rows << ", cols " << c.cols;
        EXPECT_EQ(cols, c.expCols) << c.items << " items, rows " << c.rows << ", cols " << c.cols;
    }
}

TEST(GridSizer, SpareRoomGoesEvenlyWithTheRemainderToTheFirstTracks) {
    Widgets w;
    // The arguments are rows, columns, vertical gap and horizontal gap, so the minimum is 3 * 10 +
    // 2 * 1 = 32 by 2 * 5 + 2 = 12.
    GuiGridSizer g(2, 3, 2, 1);
    for (int i = 0; i < 6; ++i) g.add(w.make(10, 5), 0, GUI_SIZER_EXPAND, 0);
    int mw = 0, mh = 0;
    g.getMinSize(mw, mh);
    EXPECT_EQ(mw, 32);
    EXPECT_EQ(mh, 12);
    g.layout(100, 200, 42, 15);              // spare 10 over 3 columns: 4, 3, 3; spare 3 over 2 rows: 2, 1
    EXPECT_RECT(box(w.all[0].get()), 100, 200, 14, 7);
    EXPECT_RECT(box(w.all[1].get()), 115, 200, 13, 7);
    EXPECT_RECT(box(w.all[2].get()), 129, 200, 13, 7);
    // Items fill the grid row by row, so index 5 is the second row's last cell. Its y is 200 + 7 +
    // 2 = 209.
    EXPECT_RECT(box(w.all[5].get()), 129, 209, 13, 6);
}

TEST(GridSizer, ItemsBeyondTheLastRowAreNotPlacedButWidenTheirColumn) {
    Widgets w;
    GuiGridSizer g(1, 2, 0, 0);
    Probe* a = w.make(10, 10);
    Probe* b = w.make(10, 10);
    Probe* extra = w.make(80, 90);
    // A marker position no layout here would produce, so a placed extra item would be noticed. As
    // the third item of two columns it counts towards column 0.
    extra->mX = 555;
    g.add(a, 0, 0, 0);
    g.add(b, 0, 0, 0);
    g.add(extra, 0, 0, 0);
    int mw = 0, mh = 0;
    g.getMinSize(mw, mh);
    EXPECT_EQ(mw, 90);                       // column 0 is as wide as the extra item
    EXPECT_EQ(mh, 10);                       // but its height does not count
    g.layout(0, 0, 90, 10);
    EXPECT_EQ(a->mX, 35);                    // centred in the 80-pixel column
    EXPECT_EQ(b->mX, 80);
    EXPECT_EQ(extra->mX, 555);
    EXPECT_EQ(extra->refreshes, 0);
}

TEST(GridSizer, NonExpandingItemsAreCentredInTheirCells) {
    Widgets w;
    GuiGridSizer g(2, 2, 0, 0);
    Probe* big = w.make(40, 30);
    Probe* small = w.make(10, 10);
    g.add(big, 0, 0, 0);
    g.add(small, 0, 0, 0);
    g.layout(0, 0, 80, 40);                  // columns 40, 10 + 15 each; rows 30, 0 (row 2 empty) + 5 each
    // The cells are 55 and 25 wide and 35 high. The big item is moved by (55 - 40) / 2 = 7 and (35
    // - 30) / 2 = 2, the small one to 55 + (25 - 10) / 2 = 62 and (35 - 10) / 2 = 12. Odd
    // leftovers round down.
    EXPECT_RECT(box(big), 7, 2, 40, 30);
    EXPECT_RECT(box(small), 62, 12, 10, 10);
}

TEST(Sizer, ASizerHeldTwiceOrInsideItselfIsRefusedWithAnErrorLine) {
    // Each of these would delete a sizer twice (or for ever) when the outermost one goes.
    DebugCapture log;
    tamsel_debug_filter |= TM_DEBUG_ERROR;
    auto* a = new GuiBoxSizer(GUI_SIZER_VERTICAL, 0);
    auto* b = new GuiBoxSizer(GUI_SIZER_VERTICAL, 0);
    auto* c = new GuiGridSizer(0, 2, 0, 0);
    // Builds the chain a holds b holds c. The refusals below need a look through all levels, not
    // just at the direct items, and must leave the item lists unchanged, as the sizes checked
    // afterwards show.
    EXPECT_TRUE(a->add(b, 0, 0, 0));
    EXPECT_TRUE(b->add(c, 0, 0, 0));
    EXPECT_FALSE(a->add(b, 0, 0, 0)) << "the same sizer twice";
    EXPECT_FALSE(a->add(c, 0, 0, 0)) << "a sizer held deeper down";
    EXPECT_FALSE(b->add(a, 0, 0, 0)) << "A in B in A";
    EXPECT_FALSE(c->add(a, 0, 0, 0)) << "A in B in C in A";
    EXPECT_FALSE(c->add(c, 0, 0, 0)) << "inside itself";
    EXPECT_FALSE(a->add(static_cast<GuiSizer*>(nullptr), 0, 0, 0));
    EXPECT_EQ(a->mItems.size(), 1u);
    EXPECT_EQ(b->mItems.size(), 1u);
    EXPECT_EQ(c->mItems.size(), 0u);
    EXPECT_TRUE(log.has("src/GuiSizer.cpp")) << log.text();
    EXPECT_TRUE(log.has("error")) << log.text();
    Widgets w;
    Probe* p = w.make(10, 10);
    c->add(p, 0, 0, 0);
    // A cycle would make this recursion endless, and a sizer held twice would place the probe
    // twice. One refresh shows that neither got in.
    a->layout(0, 0, 50, 50);                 // still a tree: lays out and ends
    EXPECT_EQ(p->refreshes, 1);
    delete a;                                // deletes b and c once each
}

TEST(GridSizer, HugeRowAndColumnCountsMeasureAndLayOutByTheItemsPresent) {
    struct Case {
        int rows, cols, vgap, hgap;
        int expW, expH;                      // minimum size, held within int
        int secondX, secondY;                // where the second item lands in a 200 x 100 layout
    };
    // Gaps can exceed int: a gap of 2 between INT_MAX rows must be held at INT_MAX, not wrap to a
    // negative number. The same holds for positions, as in the last case, where the second item
    // would start at 10 + INT_MAX. Where spare room exists, the first tracks get one pixel each,
    // so the second item starts at 11.
    const Case cases[] = {
        // One column of three; the rows past the items are empty, 0 high, each with its gap and
        // its pixel of the spare room.
        {INT_MAX, 0, 0, 0, 10, 30, 0, 11},
        {INT_MAX, 0, 2, 0, 10, INT_MAX, 0, 12},
        {INT_MAX, INT_MAX, 0, 0, 30, 10, 11, 0},
        {0, INT_MAX, 0, 3, INT_MAX, 10, 13, 0},
        {3, INT_MAX, 0, 0, 30, 10, 11, 0},
        {INT_MAX, 1, INT_MAX, 0, 10, INT_MAX, 0, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.cols) + " cols");
        Widgets w;
        // The work has to depend on the three items and not on the track counts; storing one int
        // per track would already take about 8 GB here.
        GuiGridSizer g(c.rows, c.cols, c.vgap, c.hgap);
        // Expanding puts each item at its cell's corner, so the positions below are those of the
        // tracks. Centred in the single 200-wide column, an item would sit at x = 95 instead.
        for (int i = 0; i < 3; ++i) g.add(w.make(10, 10), 0, GUI_SIZER_EXPAND, 0);
        int mw = 0, mh = 0;
        g.getMinSize(mw, mh);
        EXPECT_EQ(mw, c.expW);
        EXPECT_EQ(mh, c.expH);
        g.layout(0, 0, 200, 100);
        EXPECT_EQ(w.all[1]->mX, c.secondX);
        EXPECT_EQ(w.all[1]->mY, c.secondY);
    }
}
