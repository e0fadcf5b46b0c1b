// Scrolled panels: when each bar shows, clamped offsets, the wheel, paging on the tracks,
// thumb drags, children moved by scrolling, hit tests and drawing limited to the viewport.
#include "GuiButton.h"
#include "GuiScrolledPanel.h"
#include "GuiSizer.h"
#include "LayoutProbe.h"

namespace {
const SDL_Color WHITE{255, 255, 255, 255};

class ScrolledPanel : public LayoutTest {
protected:
    // A 200 x 100 panel at 50, 50 with the given virtual size.
    static GuiScrolledPanel* panel(int vw, int vh) {
        // The viewport is 200 x 100 without bars, 186 wide beside a vertical bar and 86 high above
        // a horizontal one. The expected values below are built on these numbers.
        auto* p = add(new GuiScrolledPanel(nullptr, -1, 50, 50, 200, 100, WHITE));
        p->setVirtualSize(vw, vh);
        return p;
    }
};
}  // namespace

TEST_F(ScrolledPanel, EachBarShowsWhenTheContentOverflowsThatWay) {
    struct Case {
        int vw, vh;
        bool v, h;
        const char* what;
    };
    // Each bar takes 14 pixels from the other direction, so one bar can bring up the second. For
    // 187 x 300, 300 > 100 shows the vertical bar, which leaves 200 - 14 = 186 < 187, so the
    // horizontal one shows too. Testing each direction once against the full size would miss this.
    const Case cases[] = {
        {200, 100, false, false, "content fits exactly"},
        {186, 300, true, false, "taller, and narrow enough for the vertical bar"},
        {187, 300, true, true, "taller, and too wide once the vertical bar takes 14"},
        {300, 86, false, true, "wider, and low enough for the horizontal bar"},
        {300, 87, true, true, "wider, and too high once the horizontal bar takes 14"},
        {201, 100, true, true, "one pixel wider: the horizontal bar needs the vertical one"},
        {0, 0, false, false, "empty content"},
        {-50, -50, false, false, "negative sizes count as 0"},
    };
    for (const Case& c : cases) {
        GuiScrolledPanel* p = panel(c.vw, c.vh);
        EXPECT_EQ(p->isVScrollVisible(), c.v) << c.what;
        EXPECT_EQ(p->isHScrollVisible(), c.h) << c.what;
        EXPECT_EQ(p->viewportWidth(), c.v ? 186 : 200) << c.what;
        EXPECT_EQ(p->viewportHeight(), c.h ? 86 : 100) << c.what;
        EXPECT_GE(p->getVirtualWidth(), 0);
        EXPECT_GE(p->getVirtualHeight(), 0);
    }
}

TEST_F(ScrolledPanel, OffsetsAreClampedToTheContent) {
    GuiScrolledPanel* p = panel(186, 400);   // only the vertical bar: max offsets 0 and 300
    struct Case {
        int x, y, ex, ey;
    };
    // The two directions are clamped separately: in the last row x falls from 50 to 0 while y
    // keeps its 300, the largest offset allowed.
    const Case cases[] = {{0, 120, 0, 120}, {0, 1000, 0, 300}, {-5, -5, 0, 0}, {50, 300, 0, 300}};
    for (const Case& c : cases) {
        p->scrollTo(c.x, c.y);
        EXPECT_EQ(p->getScrollX(), c.ex);
        EXPECT_EQ(p->getScrollY(), c.ey);
    }
    p->setVirtualSize(186, 150);             // shrinking the content clamps the offset
    // The last row above left the offset at 300. The shorter content allows only 150 - 100 = 50,
    // and the offset must drop without another call to scrollTo.
    EXPECT_EQ(p->getScrollY(), 50);
}

TEST_F(ScrolledPanel, ScrollingMovesTheChildrenAndTheThumb) {
    GuiScrolledPanel* p = panel(186, 400);
    auto* c = p->addChild(new Probe(10, 200, 50, 20));  // virtual coordinates
    // Virtual coordinates are added to the panel's corner: 50 + 10 and 50 + 200. The child is
    // placed this way although y 250 is below the visible part.
    EXPECT_EQ(c->mX, 60);
    EXPECT_EQ(c->mY, 250);
    const SDL_Rect thumb0 = p->getVScrollThumbRect();
    EXPECT_EQ(thumb0.x, 50 + 186);
    EXPECT_EQ(thumb0.y, 50);
    EXPECT_EQ(thumb0.h, 25);                 // 100 * 100 / 400
    p->scrollTo(0, 150);
    EXPECT_EQ(c->mY, 100);
    // The thumb can travel 100 - 25 = 75 pixels for 300 pixels of offset. Halfway is 37.5, which
    // rounds up to 38.
    EXPECT_EQ(p->getVScrollThumbRect().y, 50 + 38);  // 75 * 150 / 300, rounded
    auto* later = p->addChild(new Probe(0, 150, 10, 10));
    // 50 + 150 less the offset of 150.
    EXPECT_EQ(later->mY, 50) << "added while scrolled: still virtual coordinates";
}

TEST_F(ScrolledPanel, WheelScrolls40PixelsPerNotch) {
    GuiScrolledPanel* p = panel(400, 400);
    struct Step {
        int dy;
        int expected;
    };
    // The steps build on one another, so their order matters: 40, then 40 + 80 = 120, then a jump
    // far past the end held at 400 - 86 = 314, then back by 120 to 194. The first step scrolls up
    // from the top and changes nothing.
    const Step steps[] = {{1, 0}, {-1, 40}, {-2, 120}, {-100, 314}, {3, 194}};
    for (const Step& s : steps) {
        engine->wheel(100, 80, s.dy);
        EXPECT_EQ(p->getScrollY(), s.expected) << "wheel " << s.dy;
    }
    // Built by hand to carry a sideways turn only. Its y is 0, so the vertical offset must stay at
    // 194 while two notches of 40 move the horizontal one to 80.
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = -2;                          // sideways
    GuiEvent ev;
    ev.raw = &e;
    p->handleEvent(ev);
    EXPECT_EQ(p->getScrollX(), 80);
    EXPECT_EQ(p->getScrollY(), 194);
}

TEST_F(ScrolledPanel, WheelGoesToTheChildThatWantsItElseToThePanel) {
    GuiScrolledPanel* p = panel(186, 400);
    auto* plain = p->addChild(new Probe(0, 0, 50, 20));
    auto* wheely = p->addChild(new Probe(60, 0, 50, 20));
    wheely->wheel = true;
    // The point is over a child that does not want the wheel, so the panel takes it, just as it
    // does over empty content at 200, 120.
    EXPECT_EQ(p->wheelTargetAt(60, 60), p);
    EXPECT_EQ(p->wheelTargetAt(120, 60), wheely);
    EXPECT_EQ(p->wheelTargetAt(200, 120), p);
    EXPECT_EQ(plain->count(SDL_MOUSEWHEEL), 0);
}

TEST_F(ScrolledPanel, TrackClicksPageByTheViewportAndTheThumbDrags) {
    GuiScrolledPanel* p = panel(186, 400);   // viewport 100 high, max offset 300
    // The vertical bar starts at x 236 and is 14 wide; 5 pixels in is well inside it.
    const int barX = 50 + 186 + 5;
    p->scrollTo(0, 150);
    // One page is the viewport's height: 150 + 100 = 250. The next would give 350 and is held at
    // 300.
    engine->click(barX, 145);                // below the thumb (88 ... 113)
    EXPECT_EQ(p->getScrollY(), 250);
    engine->click(barX, 145);
    EXPECT_EQ(p->getScrollY(), 300) << "paging past the end is clamped";
    engine->click(barX, 52);                 // above the thumb
    EXPECT_EQ(p->getScrollY(), 200);
    // From 200 two pages lead to 100 and then 0. After the first, the thumb starts at 50 + 25 =
    // 75, so y 52 is still above it.
    engine->click(barX, 52);
    engine->click(barX, 52);
    EXPECT_EQ(p->getScrollY(), 0) << "never below 0";

    const SDL_Rect thumb = p->getVScrollThumbRect();
    engine->mouseDown(barX, thumb.y + 5);
    // 25 of 75 pixels of travel is a third of the way, which gives 100 of the 300 pixels of
    // offset. The drag counts from the point of the press, so grabbing the thumb 5 pixels down
    // does not make it jump.
    engine->mouseMove(barX, thumb.y + 5 + 25);  // a quarter of the free track (75)
    EXPECT_EQ(p->getScrollY(), 100);
    engine->mouseUp(barX, thumb.y + 30);
    engine->mouseMove(barX, thumb.y + 60);
    EXPECT_EQ(p->getScrollY(), 100) << "the drag ended with the release";
}

TEST_F(ScrolledPanel, ClicksOutsideTheViewportDoNotReachChildren) {
    GuiScrolledPanel* p = panel(400, 400);   // both bars: viewport 186 x 86
    auto* under = add(new Probe(0, 0, 1, 1));  // keeps the root from focusing nothing
    (void)under;
    // Covers y 120 to 159, while the viewport ends at y 135. Its lower part lies under the
    // horizontal bar at y 141, and there the bar must win both the hit test and the click.
    auto* b = p->addChild(new GuiButton(nullptr, 9, 0, 70, 250, 40, SDL_Color{192, 192, 192, 255}, "B",
                                        GuiDefaultFont, 0));
    const int hBarY = 50 + 86 + 5;
    EXPECT_EQ(p->objectAt(200, hBarY), p);
    EXPECT_EQ(p->objectAt(200, 125), b);
    engine->click(200, hBarY);               // on the horizontal track past the thumb, over the button
    EXPECT_EQ(commandsOf(GUI_CMD_BUTTON, b), 0);
    // One page across is the viewport's width, 186. The largest offset is 400 - 186 = 214, so
    // nothing is clamped.
    EXPECT_EQ(p->getScrollX(), 186) << "the click paged the horizontal bar";
    p->scrollTo(0, 0);
    engine->click(100, 125);
    EXPECT_EQ(commandsOf(GUI_CMD_BUTTON, b), 1);
}

TEST_F(ScrolledPanel, DrawsOnlyVisibleChildrenClippedWithBarsAndCorner) {
    GuiScrolledPanel* p = panel(400, 1000);
    std::vector<Probe*> rows;
    for (int i = 0; i < 50; ++i) rows.push_back(p->addChild(new Probe(0, i * 20, 300, 20)));
    const auto px = TestEngine::drawAlone(win, p, 0x0000FF);
    int drawn = 0;
    for (Probe* r : rows) drawn += r->renders;
    // Row 4 starts at 80, within the 86 visible pixels, and row 5 at 100. Rows out of view are not
    // even asked to draw.
    EXPECT_EQ(drawn, 5) << "rows 0 to 4 touch the 86-pixel viewport";
    auto at = [&](int x, int y) { return TestEngine::pixel(px, win->w, x, y); };
    EXPECT_EQ(at(100, 60), 0xFF0000u) << "a child inside the viewport";
    // In proportion the thumb would be only 86 * 86 / 1000, about 7 pixels long. This pixel is 10
    // below the top of the track, so it also depends on the thumb having a minimum length.
    EXPECT_EQ(at(240, 60), 0xA0A0A0u) << "vertical thumb over the child's overhang";
    EXPECT_EQ(at(240, 130), 0xE6E6E6u) << "vertical track";
    EXPECT_EQ(at(60, 140), 0xA0A0A0u) << "horizontal thumb";
    EXPECT_EQ(at(240, 140), 0xE6E6E6u) << "corner square";
    EXPECT_EQ(at(260, 60), 0x0000FFu) << "nothing outside the panel";
    EXPECT_FALSE(SDL_RenderIsClipEnabled(win->renderer));

    // Now 500 to 585 is visible. Row 24 ends exactly at 500 and must not count as touching; row 25
    // starts there. Row 29 starts at 580 and is partly visible, row 30 starts at 600.
    p->scrollTo(0, 500);
    for (Probe* r : rows) r->renders = 0;
    TestEngine::drawAlone(win, p, 0x0000FF);
    EXPECT_EQ(rows[24]->renders, 0);
    EXPECT_EQ(rows[25]->renders, 1);
    EXPECT_EQ(rows[29]->renders, 1);
    EXPECT_EQ(rows[30]->renders, 0);
}

TEST_F(ScrolledPanel, SizerDecidesTheVirtualSizeAndMovingThePanelMovesTheContent) {
    auto* p = add(new GuiScrolledPanel(nullptr, -1, 10, 20, 280, 150, WHITE));
    auto* sizer = new GuiBoxSizer(GUI_SIZER_VERTICAL, 4);
    std::vector<Probe*> rows;
    for (int i = 0; i < 10; ++i) {
        rows.push_back(p->addChild(new Probe(0, 0, 254, 25)));
        sizer->add(rows.back(), 0, GUI_SIZER_ALL, 4);
    }
    p->setSizer(sizer);
    // A row takes 25 + 2 * 4 = 33 pixels with its border, and the 9 gaps add 4 each, 366 in all.
    // The width is 254 + 8 = 262, which still fits the 280 - 14 = 266 left beside the vertical
    // bar.
    EXPECT_EQ(p->getVirtualHeight(), 10 * 33 + 9 * 4);
    EXPECT_EQ(p->getVirtualWidth(), 262);
    EXPECT_TRUE(p->isVScrollVisible());
    EXPECT_FALSE(p->isHScrollVisible());
    EXPECT_EQ(rows[0]->mX, 10 + 4 + 2);      // centred in the 266-pixel viewport
    // Rows repeat every 33 + 4 = 37 pixels, and the last 4 is the row's own top border.
    EXPECT_EQ(rows[9]->mY, 20 + 9 * 37 + 4);
    p->scrollTo(0, 1000);
    EXPECT_EQ(p->getScrollY(), 366 - 150);
    EXPECT_EQ(rows[9]->mY + 25 + 4, 20 + 150) << "the last row ends at the bottom";

    p->mX += 100;                            // moved by an outer sizer
    p->mY += 10;
    // Nothing follows the direct writes above until this call. It must also keep the scroll
    // offset: the last row ended at 170 before and ends at 180 now, moved by the panel's 10 and no
    // more.
    p->refreshLayout();
    EXPECT_EQ(rows[0]->mX, 116);
    EXPECT_EQ(rows[9]->mY + 29, 180);
    EXPECT_EQ(p->getVScrollThumbRect().x, 110 + 266);
}
