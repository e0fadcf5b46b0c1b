// The tree list: which rows show after expanding and collapsing, escaped paths, twisty hits,
// the commands, value texts, cell clipping, deep chains and bad input.
#include "GuiTreeListCtrl.h"
#include "ListsTestKit.h"

#include <string>
#include <vector>

namespace {

// Builds small tree lists, drives them through direct calls, simulated clicks and raw events, and
// compares the shown rows, the logged commands or the drawn pixels with fixed expectations. Two
// kinds of number run through the tests: methods take an item's index, its place in the order of
// adding, while commands and shownIds report its id. The tests that use the explorer tree rely on
// its exact order of adding, so an item inserted there shifts the indices they pass. Commands pile
// up in the shared engine until a test clears them.
const SDL_Color PALE{240, 240, 240, 255};

class TreeListCtrlTest : public ListsTest {
protected:
    // The explorer tree of the demo: Dokumente(0) {Bericht(2), Rechnung(3), Archiv(4) {alt(5)}},
    // Bilder(1) {urlaub(6), profil(7)}, readme(8).
    static GuiTreeListCtrl* explorer(int w = 400, int h = 260, bool columns = true) {
        auto* t = add(new GuiTreeListCtrl(nullptr, 4001, 10, 10, w, h, PALE, GuiDefaultFont));
        if (columns) {
            t->addColumn("Name", 200);
            t->addColumn("Typ", 100);
            t->addColumn("Größe", 80);
        }
        t->addItem(-1, 1, {"Dokumente", "Ordner", ""});
        t->addItem(-1, 2, {"Bilder", "Ordner", ""});
        t->addItem(0, 11, {"Bericht.docx", "Word-Dokument", "128 KB"});
        t->addItem(0, 12, {"Rechnung.pdf", "PDF-Dokument", "64 KB"});
        t->addItem(0, 13, {"Archiv", "Ordner", ""});
        t->addItem(4, 131, {"alt.docx", "Word-Dokument", "32 KB"});
        t->addItem(1, 21, {"urlaub.png", "PNG-Bild", "2,1 MB"});
        t->addItem(1, 22, {"profil.jpg", "JPEG-Bild", "512 KB"});
        t->addItem(-1, 3, {"readme.txt", "Textdatei", "2 KB"});
        return t;
    }
    // Goes from row to item index to id, so it checks the row mapping as well as the row count. In
    // the fully expanded explorer tree row 4 is item 5, which gives id 131.
    static std::vector<int> shownIds(const GuiTreeListCtrl* t) {
        std::vector<int> out;
        for (int r = 0; r < t->getRowCount(); ++r) out.push_back(t->getItem(t->getItemIndexAtRow(r))->id);
        return out;
    }
    // Keeps the order of sending and drops other controls' command kinds, so a test can compare
    // the whole sequence at once. The second value of a pair is the item's id.
    static std::vector<std::pair<int, gui_param>> treeCommands() {
        std::vector<std::pair<int, gui_param>> out;
        for (const auto& c : engine->commands)
            if (c.cmd_id == GUI_CMD_TREELIST_SELECTED || c.cmd_id == GUI_CMD_TREELIST_EXPANDED)
                out.emplace_back(c.cmd_id, c.param);
        return out;
    }
    // Window y of the middle of a shown row.
    static int rowY(const GuiTreeListCtrl* t, int row) {
        // Rows start below the header and move up by the scroll offset, so the result holds only
        // until the next scroll or layout change; take it afresh for each click. A row scrolled
        // out of view gives a y outside the row area.
        return t->mY + t->getHeaderHeight() + row * t->getLineHeight() + t->getLineHeight() / 2 - t->getScrollY();
    }
};

const int SEL = GUI_CMD_TREELIST_SELECTED, EXP = GUI_CMD_TREELIST_EXPANDED;

TEST_F(TreeListCtrlTest, RowsShownAfterExpandAndCollapseSequences) {
    // One call of setExpanded; item is an index, so {4, false} collapses Archiv, whose id is 13.
    struct Step {
        int item;
        bool expanded;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<int> shown;
    };
    // Collapsing an item must leave the state of the items below it alone. With Archiv (4) and
    // then Dokumente (0) collapsed, expanding 0 again brings back 11, 12 and 13, but not 131,
    // because Archiv is still closed.
    const std::vector<Case> cases = {
        {"all new items are expanded", {}, {1, 11, 12, 13, 131, 2, 21, 22, 3}},
        {"collapsing hides every descendant", {{0, false}}, {1, 2, 21, 22, 3}},
        {"collapsing an inner item", {{4, false}}, {1, 11, 12, 13, 2, 21, 22, 3}},
        {"a collapsed grandparent hides all", {{4, false}, {0, false}}, {1, 2, 21, 22, 3}},
        {"expanding shows only what its own parents allow", {{4, false}, {0, false}, {0, true}},
         {1, 11, 12, 13, 2, 21, 22, 3}},
        {"an inner item expanded under a collapsed parent stays hidden",
         {{0, false}, {4, false}, {4, true}}, {1, 2, 21, 22, 3}},
        {"leaf state does not matter", {{8, false}, {2, false}}, {1, 11, 12, 13, 131, 2, 21, 22, 3}},
    };
    for (const Case& c : cases) {
        GuiTreeListCtrl* t = explorer();
        for (const Step& s : c.steps) t->setExpanded(s.item, s.expanded, false);
        EXPECT_EQ(shownIds(t), c.shown) << c.what;
        // Each case needs a fresh tree with everything expanded. GoogleTest calls TearDown once
        // more after the test body, so the fixture's version has to bear repeated calls.
        TearDown();
    }
}

TEST_F(TreeListCtrlTest, InvalidParentsMakeTopLevelItemsAndChildrenShowAtOnce) {
    auto* t = add(new GuiTreeListCtrl(nullptr, 1, 10, 10, 300, 200, PALE, GuiDefaultFont));
    EXPECT_EQ(t->addItem(-1, 1, {"a"}), 0);
    EXPECT_EQ(t->addItem(5, 2, {"b"}), 1);   // beyond the last item
    EXPECT_EQ(t->addItem(-9, 3, {"c"}), 2);
    // The parent is the index 1, the item with id 2, and not the item whose id is 1. Ids may
    // repeat because the tree links its items by index.
    EXPECT_EQ(t->addItem(1, 1, {"d"}), 3);    // duplicate id
    EXPECT_EQ(t->getItem(1)->parent, -1);
    EXPECT_EQ(t->getItem(3)->depth, 1);
    // The child added last comes directly after its parent, ahead of the top-level item 2: the
    // rows follow the tree and not the order of adding.
    EXPECT_EQ(shownIds(t), (std::vector<int>{1, 2, 1, 3}));
    EXPECT_EQ(t->getItem(99), nullptr);
    EXPECT_FALSE(t->isExpanded(99));
    // These calls ask for a command to be sent, yet an index out of range must change nothing and
    // send nothing, as the empty command list below confirms.
    t->setExpanded(99, false, true);
    t->toggleExpanded(-1, true);
    t->setSelectedIndex(99, true);
    EXPECT_EQ(t->getSelectedId(), -1);
    EXPECT_TRUE(engine->commands.empty());
}

TEST_F(TreeListCtrlTest, PathsEscapeSlashAndBackslash) {
    auto* t = add(new GuiTreeListCtrl(nullptr, 1, 10, 10, 300, 200, PALE, GuiDefaultFont));
    t->addColumn("Name", 200);
    const int docs = t->addItem(-1, 1, {"Docs"});
    // A slash inside a name has to be told apart from the separator. This item and the b under a
    // further down would otherwise share the path Docs/a/b.
    const int ab = t->addItem(docs, 2, {"a/b"});
    const int back = t->addItem(ab, 3, {"c\\d"});
    const int plain = t->addItem(docs, 4, {"a"});
    const int b = t->addItem(plain, 5, {"b"});
    const int none = t->addItem(-1, 6, {});
    struct Case {
        int item;
        std::string path;
    };
    // The C++ literals double each backslash once more: the path of c\d really ends in c\\d, and
    // the slash in a/b really reads \/.
    const std::vector<Case> cases = {
        {docs, "Docs"}, {ab, "Docs/a\\/b"}, {back, "Docs/a\\/b/c\\\\d"}, {plain, "Docs/a"}, {b, "Docs/a/b"}, {none, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t->itemPath(c.item), c.path);
        // The item without texts has an empty path, and setting an empty text clears the
        // selection, so this one cannot make the round trip.
        if (c.path.empty()) continue;
        EXPECT_TRUE(t->setValueText(c.path)) << c.path;
        EXPECT_EQ(t->getSelectedIndex(), c.item) << c.path;
        std::string v;
        t->getValueText(v);
        EXPECT_EQ(v, c.path);
    }
    // Text that names nothing: false, the selection stays.
    t->setSelectedIndex(b, false);
    // Names must match in full, with case, and empty parts name nothing. The last entry leads to
    // the existing item c\d but writes its backslash unescaped, so it is refused as well.
    for (const char* bad : {"Docs/a/b/", "Docs/c\\d", "Docs/a\\b", "Docs\\", "docs", "/Docs", "Docs//a", "Docs/a\\/b/c\\d"}) {
        EXPECT_FALSE(t->setValueText(bad)) << bad;
        EXPECT_EQ(t->getSelectedIndex(), b) << bad;
    }
    // Empty text counts as a valid value meaning no selection, hence true and index -1, unlike the
    // refused paths above.
    EXPECT_TRUE(t->setValueText(""));
    EXPECT_EQ(t->getSelectedIndex(), -1);
}

TEST_F(TreeListCtrlTest, TwistyIsHitByXAloneOnItemsWithChildren) {
    GuiTreeListCtrl* t = explorer();
    // Twisty of a depth-0 item at x 10 + 4 = 14 .. 21; of Archiv (depth 1) at 30 .. 37.
    struct Case {
        int x, item;
        bool hit;
    };
    // Each pair of x values straddles an edge of the 8 px wide area. One level deeper moves it 16
    // px to the right, from 14 to 30.
    const std::vector<Case> cases = {
        {13, 0, false}, {14, 0, true}, {21, 0, true}, {22, 0, false},
        {29, 4, false}, {30, 4, true}, {37, 4, true}, {38, 4, false},
        {14, 8, false},   // readme has no children
        {14, 99, false},
    };
    for (const Case& c : cases) EXPECT_EQ(t->hitTestTwisty(c.x, c.item), c.hit) << c.x << " item " << c.item;
    auto* bare = explorer(400, 260, false);
    EXPECT_FALSE(bare->hitTestTwisty(14, 0)) << "no columns, no twisty hit";
}

TEST_F(TreeListCtrlTest, ClicksToggleOnTheTwistyAndSelectElsewhereAnyButton) {
    GuiTreeListCtrl* t = explorer();
    // x 16 lies within the twisty's 14 to 21. The right button then toggles the same item back,
    // which leaves all nine rows showing for the clicks that follow.
    engine->click(16, rowY(t, 0));                          // Dokumente's twisty
    EXPECT_FALSE(t->isExpanded(0));
    engine->mouseDown(16, rowY(t, 0), SDL_BUTTON_RIGHT);
    engine->mouseUp(16, rowY(t, 0), SDL_BUTTON_RIGHT);
    EXPECT_TRUE(t->isExpanded(0));
    engine->click(120, rowY(t, 0));                         // its text
    engine->click(300, rowY(t, 0));                         // the same row again, another column
    // Collapsing and expanding send the same command with the same id, so a receiver has to ask
    // isExpanded for the direction. Clicking a row that is already selected sends its selection
    // again.
    EXPECT_EQ(treeCommands(),
              (std::vector<std::pair<int, gui_param>>{{EXP, 1}, {EXP, 1}, {SEL, 1}, {SEL, 1}}));
    EXPECT_EQ(t->getSelectedId(), 1);
    std::string v;
    t->getValueText(v);
    EXPECT_EQ(v, "Dokumente");
    // Below the last row: nothing.
    engine->commands.clear();
    // The nine items fill rows 0 to 8, so row 9 is the first empty place below them.
    engine->click(120, rowY(t, 9) + 5);
    EXPECT_TRUE(treeCommands().empty());

    // Without columns: no header, and the twisty click selects.
    TearDown();
    t = explorer(400, 260, false);
    EXPECT_EQ(t->getHeaderHeight(), 0);
    engine->click(16, rowY(t, 0));
    EXPECT_TRUE(t->isExpanded(0));
    EXPECT_EQ(treeCommands(), (std::vector<std::pair<int, gui_param>>{{SEL, 1}}));
}

TEST_F(TreeListCtrlTest, SetValueTextExpandsCollapsedAncestorsTopDownThenSelects) {
    GuiTreeListCtrl* t = explorer(400, 3 * 21 + 21);        // room for few rows
    // Archiv is closed before its parent, so both levels on the way to alt.docx need opening. The
    // last argument false keeps this setup out of the command list checked below.
    t->setExpanded(4, false, false);
    t->setExpanded(0, false, false);
    t->setExpanded(1, false, false);
    EXPECT_TRUE(t->setValueText("Dokumente/Archiv/alt.docx"));
    EXPECT_EQ(treeCommands(),
              (std::vector<std::pair<int, gui_param>>{{EXP, 1}, {EXP, 13}, {SEL, 131}}));
    EXPECT_FALSE(t->isExpanded(1)) << "unrelated items keep their state";
    const int row = 4;                                     // Dokumente, Bericht, Rechnung, Archiv, alt
    EXPECT_EQ(t->getItemIndexAtRow(row), 5);
    const SDL_Rect vp = t->rowViewport();
    // Together the two checks demand that the whole row is in view: its top not above the scroll
    // offset, its bottom not below the viewport. At a line height of 21, row 4 spans 84 to 105.
    EXPECT_LE(t->getScrollY(), row * t->getLineHeight());
    EXPECT_GE(t->getScrollY() + vp.h, (row + 1) * t->getLineHeight());
    engine->commands.clear();
    EXPECT_TRUE(t->setValueText("Dokumente/Archiv/alt.docx"));
    EXPECT_EQ(treeCommands(), (std::vector<std::pair<int, gui_param>>{{SEL, 131}})) << "expanded already";
    EXPECT_FALSE(t->setValueText("Dokumente/Archiv/neu.docx"));
    // A path starts at the top level; the tail of a longer path finds nothing, even though Archiv
    // exists further down.
    EXPECT_FALSE(t->setValueText("Archiv/alt.docx"));
}

TEST_F(TreeListCtrlTest, ASelectionHiddenByCollapsingIsKept) {
    GuiTreeListCtrl* t = explorer(400, 80);
    t->setSelectedIndex(5, false);
    t->setExpanded(0, false, true);
    EXPECT_EQ(t->getSelectedIndex(), 5);
    const int before = t->getScrollY();
    // The selected item has no row while Dokumente is closed, so there is nothing to scroll to and
    // the offset must stay.
    t->ensureSelectionVisible();
    EXPECT_EQ(t->getScrollY(), before);
    std::string v;
    t->getValueText(v);
    EXPECT_EQ(v, "Dokumente/Archiv/alt.docx");
}

TEST_F(TreeListCtrlTest, HeaderStaysCleanOverAHalfScrolledSelectedFirstRow) {
    GuiTreeListCtrl* t = explorer(400, 100);
    t->setSelectedIndex(0, false);
    const int lh = t->getLineHeight();
    // Sets the offset directly to get half a row, then lets the layout run. The assertion after it
    // makes sure the offset was not clamped, since at 0 the header test would prove nothing.
    t->mScrollY = lh / 2;
    t->refreshLayout();
    ASSERT_EQ(t->getScrollY(), lh / 2);
    const std::vector<Uint32> px = TestEngine::drawAlone(MainAppWindow, t, 0x000000);
    const int W = MainAppWindow->w;
    // The selected row's white text must not appear in the header above the row viewport.
    for (int y = t->mY; y < t->mY + t->getHeaderHeight(); ++y)
        for (int x = t->mX; x < t->mX + 380; ++x)
            ASSERT_NE(TestEngine::pixel(px, W, x, y), 0xFFFFFFu) << x << "," << y;
    // The visible half of the row is drawn selected.
    EXPECT_EQ(TestEngine::pixel(px, W, t->mX + 2, t->mY + t->getHeaderHeight() + 1), 0x0078D7u);
}

TEST_F(TreeListCtrlTest, ALongCellTextIsCutAtItsColumn) {
    auto* t = add(new GuiTreeListCtrl(nullptr, 1, 10, 10, 400, 200, PALE, GuiDefaultFont));
    t->addColumn("A", 80);
    t->addColumn("B", 100);
    t->addItem(-1, 1, {std::string(40, 'W'), ""});
    t->addItem(-1, 2, {"", std::string(40, 'M')});
    const std::vector<Uint32> px = TestEngine::drawAlone(MainAppWindow, t, 0x000000);
    const int W = MainAppWindow->w;
    const int lh = t->getLineHeight();
    const int row0 = t->mY + t->getHeaderHeight();
    bool textInFirst = false;
    for (int y = row0; y < row0 + lh; ++y) {
        // Column B starts at x 90 and its cell in this row is empty, so a pixel that differs from
        // the PALE background there can only be spill from column A.
        for (int x = 10 + 80; x < 10 + 180 - 1; ++x)
            ASSERT_EQ(TestEngine::pixel(px, W, x, y), 0xF0F0F0u) << x << "," << y;
        for (int x = 10 + 40; x < 10 + 79; ++x)
            if (TestEngine::pixel(px, W, x, y) != 0xF0F0F0u) textInFirst = true;
    }
    // Without this, a tree that drew no text at all would pass the clipping checks.
    EXPECT_TRUE(textInFirst);
    // The second row's text stops at the second column's right edge.
    for (int y = row0 + lh; y < row0 + 2 * lh; ++y)
        for (int x = 10 + 180; x < 10 + 400; ++x)
            ASSERT_EQ(TestEngine::pixel(px, W, x, y), 0xF0F0F0u) << x << "," << y;
}

TEST_F(TreeListCtrlTest, ATwistyAcrossTheColumnEdgeIsCutThere) {
    // Deep enough that the twisty of the fifth level starts 6 px before the first column ends;
    // its text lies beyond the edge and is not drawn at all.
    auto* t = add(new GuiTreeListCtrl(nullptr, 1, 10, 10, 400, 200, PALE, GuiDefaultFont));
    t->addColumn("A", 74);
    t->addColumn("B", 100);
    // Builds a single chain, each item the parent of the next; level 0 gets parent -1. The sixth
    // item is there so that the fifth has a child and therefore a twisty.
    for (int level = 0; level < 6; ++level) t->addItem(level - 1, level + 1, {"x", "Ordner"});
    for (int level = 0; level < 5; ++level) t->setExpanded(level, true, false);
    ASSERT_EQ(t->getRowCount(), 6);
    const std::vector<Uint32> px = TestEngine::drawAlone(MainAppWindow, t, 0x000000);
    const int W = MainAppWindow->w;
    const int lh = t->getLineHeight();
    const int row4 = t->mY + t->getHeaderHeight() + 4 * lh;
    // The edge is at 84 and the twisty starts at 78, so with its 8 px it would reach 2 px into the
    // second column if it were not cut.
    const int edge = 10 + 74, twisty = 10 + 4 + 16 * 4;
    bool twistyShows = false;
    for (int y = row4; y < row4 + lh; ++y) {
        for (int x = twisty; x < edge; ++x)
            if (TestEngine::pixel(px, W, x, y) != 0xF0F0F0u) twistyShows = true;
        // The second column's own text starts 4 px in; nothing of the twisty may reach it.
        for (int x = edge; x < edge + 4; ++x) ASSERT_EQ(TestEngine::pixel(px, W, x, y), 0xF0F0F0u) << x << "," << y;
    }
    EXPECT_TRUE(twistyShows);
}

TEST_F(TreeListCtrlTest, ASteadyRedrawRasterisesNothing) {
    GuiTreeListCtrl* t = explorer();
    t->render(renderer());
    // The first render may rasterise each text once; counting from here shows whether the second
    // one reuses them all.
    listskit::gRasterised = 0;
    t->render(renderer());
    EXPECT_EQ(listskit::gRasterised, 0);
    t->setSelectedIndex(8, false);
    t->render(renderer());
    EXPECT_EQ(listskit::gRasterised, 3) << "the selected row's three texts, in the selection colour";
}

TEST_F(TreeListCtrlTest, AChainOfAHundredThousandNestedItems) {
    auto* t = add(new GuiTreeListCtrl(nullptr, 1, 10, 10, 400, 200, PALE, GuiDefaultFont));
    t->addColumn("Name", 200);
    const int n = 100000;
    // Recursion by level could exhaust the stack at this depth, and work that grows with an item's
    // depth would add up to about five billion steps over the chain.
    for (int i = 0; i < n; ++i) t->addItem(i - 1, i, {"n"});
    EXPECT_EQ(t->getRowCount(), n);
    t->setExpanded(0, false, false);
    EXPECT_EQ(t->getRowCount(), 1);
    std::string path = "n";
    for (int i = 1; i < n; ++i) path += "/n";
    EXPECT_EQ(t->itemPath(n - 1), path);
    // Item 0 was collapsed above, so this also has to reopen it, which brings the row count from 1
    // back to n.
    EXPECT_TRUE(t->setValueText(path));
    EXPECT_EQ(t->getSelectedIndex(), n - 1);
    EXPECT_EQ(t->getRowCount(), n);
    t->render(renderer());
}

TEST_F(TreeListCtrlTest, BadColumnsDrawWithoutFailing) {
    auto* t = add(new GuiTreeListCtrl(nullptr, 1, 10, 10, 300, 200, PALE, GuiDefaultFont));
    t->addColumn("Neg", -50);
    t->addColumn("", 0);
    t->addColumn("Ok", 100);
    // There is no column 7: the call must neither fail nor create one, and the count of 3 at the
    // end confirms it.
    t->setColumnWidth(7, 10);
    EXPECT_EQ(t->getColumn(7), nullptr);
    // The first text is not valid UTF-8, and there are four texts for three columns. The item
    // after it has none at all.
    t->addItem(-1, 1, {std::string("\xff\xfe", 2), "", "x", "extra"});
    t->addItem(0, 2, {});
    t->render(renderer());
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -3;
    deliver(t, e);
    // x 100 is clear of the twisty, and y is 2 px into the first row. Selecting item 0 shows that
    // the wheel did not scroll two rows that fit anyway.
    deliver(t, button(true, 100, 10 + t->getHeaderHeight() + 2));
    EXPECT_EQ(t->getSelectedIndex(), 0);
    // Clearing removes the items but keeps the columns, and the empty tree must still draw.
    t->clear();
    EXPECT_EQ(t->getRowCount(), 0);
    EXPECT_EQ(t->getColumnCount(), 3);
    t->render(renderer());
}

}  // namespace
