// Splitter windows: the sash's start, clamps and value text, pane geometry, dragging with the left
// button, which pane a point belongs to, hover across the panes, and the sash's colours.
#include "GuiButton.h"
#include "GuiSplitterWindow.h"
#include "LayoutProbe.h"

#include <limits>

namespace {
const SDL_Color PANEL_GREY{230, 230, 230, 255};

class Splitter : public LayoutTest {
protected:
    // Places each splitter at (20, 30). Sash positions count from the splitter's own left or top
    // edge, while mX, mY and the mouse coordinates are those of the window, which is why 20 or 30
    // is added in the expectations.
    static GuiSplitterWindow* split(int w, int h, int orientation = GUI_SPLITTER_VERTICAL) {
        return add(new GuiSplitterWindow(nullptr, -1, 20, 30, w, h, PANEL_GREY, orientation));
    }
};
}  // namespace

// The sash is 6 thick and stays between 20 and the length less 26, which leaves each pane at least
// 20: for 400 that is 20 to 374. Pane 2 starts right after the sash, at 200 + 6 = 206 from the
// splitter's edge.
TEST_F(Splitter, SashStartsHalfwayAndIsClampedToLeaveBothPanes) {
    GuiSplitterWindow* s = split(400, 100);
    EXPECT_EQ(s->getSashPosition(), 200);
    EXPECT_EQ(s->getPane1()->rect().w, 200);
    EXPECT_EQ(s->getPane2()->mX, 20 + 206);
    EXPECT_EQ(s->getPane2()->mWidth, 194);
    struct Case {
        int set, expected;
    };
    const Case cases[] = {{0, 20}, {-50, 20}, {20, 20}, {374, 374}, {375, 374}, {100000, 374}};
    for (const Case& c : cases) {
        s->setSashPosition(c.set);
        EXPECT_EQ(s->getSashPosition(), c.expected) << "set " << c.set;
        EXPECT_EQ(s->getPane2()->mX + s->getPane2()->mWidth, 420) << "pane 2 ends at the right edge";
    }

    // At 24 wide the two limits cross, as 24 - 26 = -2 lies below 20. The lower limit wins, and
    // pane 2, which would be 24 - 26 = -2 wide, is held at 1.
    GuiSplitterWindow* narrow = split(24, 100);
    EXPECT_EQ(narrow->getSashPosition(), 20);
    EXPECT_EQ(narrow->getPane2()->mWidth, 1);

    GuiSplitterWindow* tall = split(100, 300, GUI_SPLITTER_HORIZONTAL);
    EXPECT_EQ(tall->getSashPosition(), 150);
    EXPECT_EQ(tall->getPane1()->mHeight, 150);
    EXPECT_EQ(tall->getPane2()->mY, 30 + 156);
    EXPECT_EQ(tall->getPane2()->mHeight, 144);
    EXPECT_EQ(tall->getPane2()->mWidth, 100);
}

// The rows run on one splitter, one after the other, so a refused text must show the position left
// by the row before: "abc" still finds 150. Finite numbers far beyond the range of int are
// accepted and clamped, while infinities, nan and trailing characters are refused.
TEST_F(Splitter, ValueTextIsTheRoundedClampedSashPosition) {
    GuiSplitterWindow* s = split(400, 100);
    struct Case {
        const char* text;
        bool accepted;
        int expected;
    };
    const Case cases[] = {
        {"150.6", true, 151}, {"150.4", true, 150}, {"abc", false, 150}, {"", false, 150},
        {"1e300", true, 374},  {"-1e300", true, 20}, {"inf", false, 20}, {"-inf", false, 20},
        {"nan", false, 20},    {"99", true, 99},     {"99 ", false, 99},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s->setValueText(c.text), c.accepted) << "'" << c.text << "'";
        EXPECT_EQ(s->getSashPosition(), c.expected) << "'" << c.text << "'";
        std::string out;
        EXPECT_TRUE(s->getValueText(out));
        EXPECT_EQ(out, std::to_string(c.expected));
    }
}

// Pane 1 covers 200 pixels, offsets 0 to 199, and the sash the next six, 200 to 205. Having no gap
// between the panes' answers means a point on the sash still finds a pane.
TEST_F(Splitter, PointsOnTheSashBelongToPaneTwo) {
    GuiSplitterWindow* s = split(400, 100);
    EXPECT_EQ(s->paneAt(20 + 199, 50), s->getPane1());
    EXPECT_EQ(s->paneAt(20 + 200, 50), s->getPane2());
    EXPECT_EQ(s->paneAt(20 + 205, 50), s->getPane2());
    const SDL_Rect sash = s->sashRect();
    EXPECT_EQ(sash.x, 220);
    EXPECT_EQ(sash.w, 6);
    EXPECT_EQ(sash.h, 100);
}

// The drag adds the pointer's travel since the press to the position the sash had then, so it does
// not jump to the pointer: 200 + (263 - 223) = 240. The move to x = 0 leaves the splitter, which
// starts at 20, and the drag still goes on.
TEST_F(Splitter, LeftDragMovesTheSashRelativeToItsStart) {
    GuiSplitterWindow* s = split(400, 100);
    engine->mouseDown(223, 60, SDL_BUTTON_RIGHT);  // other buttons never drag
    engine->mouseMove(123, 60);
    engine->mouseUp(123, 60, SDL_BUTTON_RIGHT);
    EXPECT_EQ(s->getSashPosition(), 200);

    engine->mouseDown(223, 60);              // 3 pixels into the sash
    engine->mouseMove(263, 60);
    EXPECT_EQ(s->getSashPosition(), 240);
    engine->mouseMove(0, 60);
    EXPECT_EQ(s->getSashPosition(), 20);
    engine->mouseMove(399, 60);
    engine->mouseUp(399, 60);
    EXPECT_EQ(s->getSashPosition(), 374);   // 200 + 176, clamped to 400 - 26
    engine->mouseMove(300, 60);
    EXPECT_EQ(s->getSashPosition(), 374) << "released: no more dragging";
}

// Children are created with coordinates inside their pane, but mX holds the place in the window.
// Moving the sash must therefore shift pane 2's children along with it, while those in pane 1 stay
// where they are.
TEST_F(Splitter, ButtonsInBothPanesGetTheirClicksAndMoveWithTheSash) {
    GuiSplitterWindow* s = split(400, 100);
    auto* left = s->getPane1()->addChild(new GuiButton(nullptr, 1, 10, 10, 100, 25, PANEL_GREY, "L", GuiDefaultFont, 0));
    auto* right = s->getPane2()->addChild(new GuiButton(nullptr, 2, 10, 10, 100, 25, PANEL_GREY, "R", GuiDefaultFont, 0));
    EXPECT_EQ(right->mX, 20 + 206 + 10);
    engine->click(left->mX + 5, left->mY + 5);
    engine->click(right->mX + 5, right->mY + 5);
    EXPECT_EQ(commandsOf(GUI_CMD_BUTTON, left), 1);
    EXPECT_EQ(commandsOf(GUI_CMD_BUTTON, right), 1);
    s->setSashPosition(100);
    EXPECT_EQ(right->mX, 20 + 106 + 10);
    EXPECT_EQ(left->mX, 30);
}

// With the sash at 50, pane 1 ends at x = 70 and pane 2 starts at 76. The wide child spans 30 to
// 230, so x = 150 lies within its rectangle yet belongs to pane 2; the pane is chosen first, and
// its children after that.
TEST_F(Splitter, HoverStaysWithThePaneUnderThePointer) {
    GuiSplitterWindow* s = split(400, 100);
    s->setSashPosition(50);
    // Pane 1 is 50 wide; this child overhangs far into pane 2.
    auto* wide = s->getPane1()->addChild(new Probe(10, 10, 200, 30));
    auto* other = s->getPane2()->addChild(new Probe(100, 10, 50, 30));
    engine->mouseMove(40, 50);
    EXPECT_EQ(wide->enters, 1);
    engine->mouseMove(150, 50);              // over pane 2, over the overhang
    EXPECT_EQ(wide->leaves, 1);
    EXPECT_EQ(wide->enters, 1);
    EXPECT_EQ(s->getPane1()->getLastHoverChild(), nullptr);
    EXPECT_EQ(s->tooltipTarget(), s->getPane2());
    engine->mouseMove(200, 50);
    EXPECT_EQ(other->enters, 1);
    EXPECT_EQ(s->tooltipTarget(), other);
    EXPECT_EQ(s->objectAt(150, 50), s->getPane2());

    engine->mouseMove(390, 290);             // off the splitter: the hovered child leaves
    EXPECT_EQ(other->leaves, 1);
    EXPECT_EQ(s->getPane2()->getLastHoverChild(), nullptr);
}

// The press at x = 40 goes to the probe in pane 1, and the motion and release at 300 must still
// reach it although they lie over pane 2. The release arrives relative to the probe's left edge at
// 30, so its x is 270, beyond the probe's width.
TEST_F(Splitter, PressedPaneKeepsMotionAndRelease) {
    GuiSplitterWindow* s = split(400, 100);
    auto* a = s->getPane1()->addChild(new Probe(10, 10, 50, 30));
    engine->mouseDown(40, 50);
    engine->mouseMove(300, 50);
    engine->mouseUp(300, 50);
    EXPECT_EQ(a->count(SDL_MOUSEMOTION), 1);
    EXPECT_EQ(a->count(SDL_MOUSEBUTTONUP), 1);
    EXPECT_EQ(a->last(SDL_MOUSEBUTTONUP)->x, 300 - 30);
}

TEST_F(Splitter, DrawsBothPanesAndTheSash) {
    GuiSplitterWindow* s = split(400, 100);
    // A colour of its own for pane 2 tells the panes apart, and the blue background would show
    // wherever neither pane nor sash was painted.
    s->getPane2()->mColor = SDL_Color{0, 255, 0, 255};
    const auto px = TestEngine::drawAlone(win, s, 0x0000FF);
    auto at = [&](int x, int y) { return TestEngine::pixel(px, win->w, x, y); };
    EXPECT_EQ(at(100, 60), 0xE6E6E6u);
    EXPECT_EQ(at(222, 60), 0xC8C8C8u) << "sash fill";
    EXPECT_EQ(at(220, 60), 0x787878u) << "sash outline, left";
    EXPECT_EQ(at(225, 60), 0x787878u) << "sash outline, right";
    EXPECT_EQ(at(300, 60), 0x00FF00u);
}

// A new size applies the limits again: 350 is beyond 200 - 26 = 174, so the sash moves back and
// pane 2 keeps its 20 pixels.
TEST_F(Splitter, ResizeKeepsTheSashInRange) {
    GuiSplitterWindow* s = split(400, 100);
    s->setSashPosition(350);
    s->resize(win->renderer, 200, 80);
    EXPECT_EQ(s->getSashPosition(), 174);
    EXPECT_EQ(s->getPane2()->mWidth, 20);
    EXPECT_EQ(s->getPane1()->mHeight, 80);
}
