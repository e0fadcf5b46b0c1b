// The list control: scroll-bar decisions, hit tests, wheel and page scrolling, selection
// scrolling, value texts, and that scrolling and steady frames measure and rasterise nothing.
#include "GuiListCtrl.h"
#include "ListsTestKit.h"

#include <string>
#include <vector>

namespace {

const SDL_Color PALE{240, 240, 240, 255};

class ListCtrlTest : public ListsTest {
protected:
    static GuiListCtrl* list(int w, int h, TTF_Font* font, int items, const std::string& prefix = "Eintrag ") {
        auto* l = add(new GuiListCtrl(nullptr, 42, 10, 10, w, h, PALE, font));
        for (int i = 0; i < items; ++i) l->addItem(i, prefix + std::to_string(i));
        return l;
    }
    static int textWidth(const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(GuiDefaultFont, s.c_str(), &w, &h);
        return w;
    }
    static void layout(GuiListCtrl* l) { l->render(renderer()); }
};

TEST_F(ListCtrlTest, ScrollBarsAppearOnlyWhenNeededAndTheSecondPassCountsTheOtherBar) {
    ASSERT_NE(GuiDefaultFont, nullptr);
    const int lh = GuiListCtrl(nullptr, 0, 0, 0, 10, 10, PALE, GuiDefaultFont).getLineHeight();
    const std::string wide(40, 'W');
    const int wideW = textWidth(wide);
    struct Case {
        const char* what;
        int rows;            // plain short rows
        bool withWide;       // one more row with the wide label
        int w, h;
        bool v, hbar;
    };
    const std::vector<Case> cases = {
        {"empty list", 0, false, 200, 100, false, false},
        {"rows fit exactly", 4, false, 200, 4 * lh, false, false},
        {"one row too many", 5, false, 200, 4 * lh, true, false},
        {"wide label alone brings the horizontal bar", 1, true, wideW - 1, 4 * lh, false, true},
        // The rows fit the full height but not the height left above the horizontal bar.
        {"horizontal bar forces the vertical one", 3, true, wideW - 1, 4 * lh + 5, true, true},
        // The vertical bar's 14 pixels make the label too wide.
        {"vertical bar forces the horizontal one", 6, true, wideW + 7, 4 * lh, true, true},
        {"wide label fits", 1, true, wideW, 4 * lh, false, false},
    };
    for (const Case& c : cases) {
        auto* l = list(c.w, c.h, GuiDefaultFont, c.rows, "a");
        if (c.withWide) l->addItem(99, wide);
        layout(l);
        EXPECT_EQ(l->verticalBar().visible, c.v) << c.what;
        EXPECT_EQ(l->horizontalBar().visible, c.hbar) << c.what;
        const SDL_Rect vp = l->viewportRect();
        EXPECT_EQ(vp.w, c.w - (c.v ? 14 : 0)) << c.what;
        EXPECT_EQ(vp.h, c.h - (c.hbar ? 14 : 0)) << c.what;
        TearDown();
    }
}

TEST_F(ListCtrlTest, TenRowsOfTwentyInAHundredPixelsScrollAHundred) {
    GuiListCtrl* l = list(200, 100, nullptr, 10);   // no font: rows are 20 high
    layout(l);
    EXPECT_EQ(l->getLineHeight(), 20);
    EXPECT_TRUE(l->verticalBar().visible);
    EXPECT_EQ(l->viewportRect().w, 186);
    deliver(l, wheel(-50));
    EXPECT_EQ(l->getScrollY(), 100);
    deliver(l, wheel(1));
    EXPECT_EQ(l->getScrollY(), 80);
    deliver(l, wheel(-1));
    deliver(l, wheel(-1));
    EXPECT_EQ(l->getScrollY(), 100) << "clamped at the bottom";
    deliver(l, wheel(30));
    EXPECT_EQ(l->getScrollY(), 0);
}

TEST_F(ListCtrlTest, ShiftWheelScrollsBothWaysAndAHorizontalAmountOnlySideways) {
    GuiListCtrl* l = list(100, 100, GuiDefaultFont, 50, "Ein ziemlich langer Eintrag Nummer ");
    layout(l);
    ASSERT_TRUE(l->horizontalBar().visible);
    const int lh = l->getLineHeight();
    SDL_SetModState(KMOD_LSHIFT);
    deliver(l, wheel(-1));
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(l->getScrollY(), lh);
    EXPECT_EQ(l->getScrollX(), 40);
    deliver(l, wheel(0, -1));
    EXPECT_EQ(l->getScrollY(), lh);
    EXPECT_EQ(l->getScrollX(), 80);
    deliver(l, wheel(0, 100));
    EXPECT_EQ(l->getScrollX(), 0);
}

TEST_F(ListCtrlTest, HitTestsOnTheViewportEdgesAndTheCornerSquare) {
    // Both bars: 20 rows of 20 at (10, 10) 150 x 100, one wide label. Viewport 136 x 86.
    GuiListCtrl* l = list(150, 100, nullptr, 20);
    // Without a font nothing is measured, so give the content width by a list that has one.
    auto* wide = list(150, 100, GuiDefaultFont, 20, "Ein sehr langer Eintrag mit Nummer ");
    layout(l);
    layout(wide);
    ASSERT_FALSE(l->horizontalBar().visible);
    ASSERT_TRUE(wide->horizontalBar().visible);
    ASSERT_TRUE(wide->verticalBar().visible);
    const int lh = wide->getLineHeight();
    struct Case {
        int x, y, row;
    };
    const std::vector<Case> cases = {
        {10, 10, 0},             // top-left corner included
        {9, 10, -1},  {10, 9, -1},
        {145, 10, 0},            // last column before the vertical bar
        {146, 10, -1},           // the vertical bar
        {10, 10 + lh, 1},
        {10, 95, 85 / lh},       // last row of the viewport
        {10, 96, -1},            // the horizontal bar
        {150, 100, -1},          // the corner square
        {159, 109, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(wide->hitTestItemIndex(c.x, c.y), c.row) << c.x << "," << c.y;

    // A press in the corner square selects nothing and scrolls nothing.
    wide->setSelectedIndex(-1);
    deliver(wide, button(true, 152, 102));
    EXPECT_EQ(wide->getSelectedIndex(), -1);
    EXPECT_EQ(wide->getScrollX(), 0);
    EXPECT_EQ(wide->getScrollY(), 0);
}

TEST_F(ListCtrlTest, PressSelectsTheRowAndBelowTheLastItemKeepsTheSelection) {
    GuiListCtrl* l = list(200, 200, nullptr, 3);
    deliver(l, button(true, 20, 10 + 25));
    EXPECT_EQ(l->getSelectedIndex(), 1);
    EXPECT_EQ(l->getSelectedId(), 1);
    deliver(l, button(true, 20, 10 + 150));
    EXPECT_EQ(l->getSelectedIndex(), 1);
    l->setSelectedIndex(3);
    EXPECT_EQ(l->getSelectedIndex(), -1);
    EXPECT_EQ(l->getSelectedId(), -1);
    EXPECT_EQ(l->getSelectedItem(), nullptr);
    l->setSelectedIndex(-7);
    EXPECT_EQ(l->getSelectedIndex(), -1);
}

TEST_F(ListCtrlTest, PageClicksMoveByTrackHeightLessALineAndStopAtTheBottom) {
    GuiListCtrl* l = list(200, 100, nullptr, 12);   // content 240, max scroll 140
    layout(l);
    const SDL_Rect thumb = l->verticalBar().thumbRect();
    const int x = thumb.x + 2;
    deliver(l, button(true, x, thumb.y + thumb.h + 1));
    EXPECT_EQ(l->getScrollY(), 100 - 20);
    deliver(l, button(true, x, 10 + 99));
    EXPECT_EQ(l->getScrollY(), 140);
    const SDL_Rect t2 = l->verticalBar().thumbRect();
    deliver(l, button(true, x, t2.y - 1));
    EXPECT_EQ(l->getScrollY(), 60);
}

TEST_F(ListCtrlTest, ThumbDragFollowsThePointer) {
    GuiListCtrl* l = list(200, 100, nullptr, 20);   // content 400, max 300, thumb 25 of 100
    layout(l);
    const SDL_Rect thumb = l->verticalBar().thumbRect();
    deliver(l, button(true, thumb.x + 2, thumb.y + 2));
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = thumb.x + 2;
    m.motion.y = thumb.y + 2 + 1000;
    deliver(l, m);
    EXPECT_EQ(l->getScrollY(), 300);
    deliver(l, button(false, 0, 0));
    m.motion.y = thumb.y;
    deliver(l, m);
    EXPECT_EQ(l->getScrollY(), 300) << "motion after the release does not drag";
}

TEST_F(ListCtrlTest, SelectionScrollsIntoViewWithTheRowFlushToTheEdge) {
    struct Case {
        int select;
        int scrollBefore;
        int scrollAfter;
    };
    // 100 rows of 20 in a 200 x 110 list: viewport 110 high.
    const std::vector<Case> cases = {
        {99, 0, 100 * 20 - 110},   // last row: its bottom on the viewport's bottom
        {0, 500, 0},
        {29, 500, 500},            // visible already: no scroll
        {30, 500, 31 * 20 - 110},  // partly visible: scrolled up to its bottom
        {40, 500, 41 * 20 - 110},
    };
    for (const Case& c : cases) {
        GuiListCtrl* l = list(200, 110, nullptr, 100);
        layout(l);
        for (int i = 0; i < c.scrollBefore / 20; ++i) deliver(l, wheel(-1));
        ASSERT_EQ(l->getScrollY(), c.scrollBefore);
        l->setSelectedIndex(c.select);
        EXPECT_EQ(l->getScrollY(), c.scrollAfter) << c.select;
        TearDown();
    }
    // Straight after filling, before any draw: the pending layout counts.
    GuiListCtrl* l = list(200, 110, nullptr, 100);
    l->setSelectedIndex(99);
    EXPECT_EQ(l->getScrollY(), 100 * 20 - 110);
}

TEST_F(ListCtrlTest, ValueTextsSelectTheFirstMatchAndRefuseUnknownLabels) {
    GuiListCtrl* l = add(new GuiListCtrl(nullptr, 1, 10, 10, 200, 100, PALE, GuiDefaultFont));
    l->addItem(10, "Apfel");
    l->addItem(20, "Birne");
    l->addItem(30, "Apfel");
    struct Case {
        const char* set;
        bool ok;
        int selected;
    };
    const std::vector<Case> cases = {
        {"Birne", true, 1}, {"Apfel", true, 0}, {"Kiwi", false, 0}, {"apfel", false, 0},
        {"", true, -1},     {"Kiwi", false, -1}, {"Apfel ", false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(l->setValueText(c.set), c.ok) << c.set;
        EXPECT_EQ(l->getSelectedIndex(), c.selected) << c.set;
        std::string v = "x";
        EXPECT_TRUE(l->getValueText(v));
        EXPECT_EQ(v, c.selected < 0 ? "" : l->getItem(c.selected)->label);
    }
}

TEST_F(ListCtrlTest, ScrollingMeasuresNoLabelAndASteadyRedrawRasterisesNothing) {
    GuiListCtrl* l = list(200, 200, GuiDefaultFont, 10001);
    layout(l);
    listskit::gMeasures = 0;
    for (int i = 0; i < 20; ++i) deliver(l, wheel(-1));
    const SDL_Rect thumb = l->verticalBar().thumbRect();
    deliver(l, button(true, thumb.x + 2, thumb.y + thumb.h + 5));   // page click
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    deliver(l, button(true, thumb.x + 2, l->verticalBar().thumbRect().y + 1));
    for (int i = 0; i < 10; ++i) {
        m.motion.y = l->verticalBar().thumbRect().y + 3;
        deliver(l, m);
    }
    layout(l);
    EXPECT_EQ(listskit::gMeasures, 0);

    // Rows keep their text; only rows scrolled in are rasterised.
    listskit::gRasterised = 0;
    layout(l);
    EXPECT_EQ(listskit::gRasterised, 0);
    EXPECT_LE(l->cachedRowCount(), size_t(200 / l->getLineHeight() + 2));
    deliver(l, wheel(-1));
    layout(l);
    EXPECT_EQ(listskit::gRasterised, 1);

    // The widest width is still kept: a later wider label brings the horizontal bar.
    l->addItem(0, std::string(60, 'M'));
    layout(l);
    EXPECT_TRUE(l->horizontalBar().visible);
    l->clear();
    layout(l);
    EXPECT_EQ(l->getContentWidth(), 0);
    EXPECT_FALSE(l->horizontalBar().visible);
    EXPECT_EQ(l->cachedRowCount(), 0u);
}

TEST_F(ListCtrlTest, BadLabelsAndAnEmptyListDrawWithoutFailing) {
    GuiListCtrl* empty = list(200, 100, GuiDefaultFont, 0);
    layout(empty);
    deliver(empty, button(true, 20, 20));
    deliver(empty, wheel(-3));
    EXPECT_EQ(empty->getSelectedIndex(), -1);
    EXPECT_EQ(empty->getScrollY(), 0);

    GuiListCtrl* l = list(200, 100, GuiDefaultFont, 0);
    l->addItem(1, "");
    l->addItem(2, std::string("\xff\xfe bad \xc3", 8));
    l->addItem(3, std::string("ok \xe2\x82", 5));
    l->addItem(4, std::string(20000, 'W'));   // far wider than any texture may be
    l->addItem(5, "Birne");
    l->setSelectedIndex(3);
    const std::vector<Uint32> px = TestEngine::drawAlone(MainAppWindow, l, 0x000000);
    // The row fills are there even where no text could be drawn.
    EXPECT_EQ(TestEngine::pixel(px, MainAppWindow->w, 12, 10 + 1), 0xF0F0F0u);
    const int lh = l->getLineHeight();
    EXPECT_EQ(TestEngine::pixel(px, MainAppWindow->w, 12, 10 + (3 - l->getScrollY() / lh) * lh + 1), 0x0078D7u);
    // A label that failed is not tried again on the next draw.
    listskit::gRasterised = 0;
    l->invalidate();
    layout(l);
    EXPECT_EQ(listskit::gRasterised, 0);
}

}  // namespace
