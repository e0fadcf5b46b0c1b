// Panels: the content area under the frame title, children placed relative to the panel and
// moved with it, routing of motion, presses and releases to the child under the pointer, hover,
// hit tests that stop at the panel's edge, and drawing (frame, title gap, clipping).
#include "GuiButton.h"
#include "GuiPanel.h"
#include "GuiScrolledPanel.h"
#include "GuiSizer.h"
#include "LayoutProbe.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace {
// 230 is 0xE6, so the panel's fill reads as 0xE6E6E6 in the pixel checks below.
const SDL_Color PANEL_GREY{230, 230, 230, 255};
const SDL_Color BUTTON_GREY{192, 192, 192, 255};

// Adds no helpers, but gives these tests a suite of their own: googletest runs SetUpTestSuite
// before the first of them and TearDownTestSuite after the last.
class Panel : public LayoutTest {};
}  // namespace

TEST_F(Panel, ContentStartsBelowTheTitleOnlyWithTitleAndFont) {
    const int fh = TTF_FontHeight(GuiDefaultFont);
    struct Case {
        const char* title;
        TTF_Font* font;
        int top;
    };
    // The title row takes the font height plus 4 pixels, and only when there is both a text and a
    // font to draw it with. In the other two rows the content starts at the panel's own y, 50.
    const Case cases[] = {{"Panel & Sizer", GuiDefaultFont, 50 + fh + 4}, {"", GuiDefaultFont, 50}, {"Titel", nullptr, 50}};
    for (const Case& c : cases) {
        auto* p = add(new GuiPanel(nullptr, -1, 10, 50, 200, 80, PANEL_GREY, c.title, c.font));
        EXPECT_EQ(p->contentTop(), c.top) << "title '" << c.title << "'";
        auto* child = p->addChild(new Probe(0, 0, 20, 10));
        // A single item with proportion 1 and the expand flag gets the whole content area, so the
        // child's rectangle shows where the layout believes the content begins.
        auto* sizer = new GuiBoxSizer(GUI_SIZER_VERTICAL, 0);
        sizer->add(child, 1, GUI_SIZER_EXPAND, 0);
        p->setSizer(sizer);
        EXPECT_EQ(child->mY, c.top);
        // The panel's bottom edge is at 50 + 80 = 130. With a font height of 16, for example, the
        // content starts at 70 and the child is 60 high.
        EXPECT_EQ(child->mHeight, 50 + 80 - c.top);
    }
}

TEST_F(Panel, ChildrenArePlacedRelativeAndTakeThePanelsOwner) {
    auto* p = add(new GuiPanel(nullptr, -1, 30, 40, 200, 100, PANEL_GREY, "", nullptr));
    auto* child = p->addChild(new Probe(5, 6, 20, 10));
    // The child was given panel-relative coordinates; addChild turns them into window coordinates,
    // 30 + 5 and 40 + 6.
    EXPECT_EQ(child->mX, 35);
    EXPECT_EQ(child->mY, 46);
    EXPECT_EQ(child->mParent, p);
    EXPECT_EQ(child->mOwner, root());
    // Adding a child again must return it without a second entry in mChildren.
    EXPECT_EQ(p->addChild(child), child);
    EXPECT_EQ(p->mChildren.size(), 1u) << "a child is owned once";
}

TEST_F(Panel, ChildAddedBeforeThePanelIsInAWindowSendsNoCommands) {
    auto* p = new GuiPanel(nullptr, -1, 10, 10, 200, 100, PANEL_GREY, "", nullptr);
    // The panel has no owner yet, so the button gets none either.
    auto* early = p->addChild(new GuiButton(nullptr, 1, 10, 10, 80, 25, BUTTON_GREY, "früh", GuiDefaultFont, 0));
    // Putting the panel into the window does not hand the owner on to children it already has.
    // Only the button added after this line gets the root as its owner and can report its clicks.
    add(p);
    auto* late = p->addChild(new GuiButton(nullptr, 2, 100, 10, 80, 25, BUTTON_GREY, "spät", GuiDefaultFont, 0));
    EXPECT_EQ(early->mOwner, nullptr);
    // Both clicks hit their button: the early one covers x 20 to 99, the late one x 110 to 189,
    // both y 20 to 44.
    engine->click(40, 30);
    engine->click(140, 30);
    EXPECT_EQ(commandsOf(GUI_CMD_BUTTON, early), 0);
    EXPECT_EQ(commandsOf(GUI_CMD_BUTTON, late), 1);
}

TEST_F(Panel, MovingAPanelMovesItsChildrenAndNestedPanelsWithIt) {
    auto* outer = add(new GuiPanel(nullptr, -1, 0, 0, 300, 200, PANEL_GREY, "", nullptr));
    auto* inner = outer->addChild(new GuiPanel(nullptr, -1, 0, 0, 100, 60, PANEL_GREY, "", nullptr));
    auto* deep = inner->addChild(new GuiPanel(nullptr, -1, 10, 10, 50, 30, PANEL_GREY, "", nullptr));
    auto* leaf = deep->addChild(new Probe(3, 4, 10, 10));
    // Stays out of the sizer below, so it shows the effect of the panel's own move without any
    // layout.
    auto* free = outer->addChild(new Probe(250, 150, 10, 10));
    EXPECT_EQ(leaf->mX, 13);

    // A sizer writes the inner panel's position directly and refreshes it.
    auto* sizer = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 0);
    // The border of 20 on all sides sets inner's x. Across the sizer's direction the panel is
    // centred, and the equal borders above and below do not change that.
    sizer->add(inner, 0, GUI_SIZER_ALL, 20);
    outer->setSizer(sizer);
    EXPECT_EQ(inner->mX, 20);
    EXPECT_EQ(inner->mY, 70);                // centred: (200 - 60) / 2
    EXPECT_EQ(deep->mX, 30);
    // The shift goes down both levels: 20 + 10 + 3 = 33 across, and 70 + 10 + 4 = 84 down.
    EXPECT_EQ(leaf->mX, 33);
    EXPECT_EQ(leaf->mY, 84);

    // Moves the panel and runs its sizer again. Every descendant must shift exactly once: leaf
    // goes from 33, 84 to 133, 134. Adding the shift on top of what the new layout already did
    // would move it twice.
    outer->reposition(100, 50, 300, 200);
    EXPECT_EQ(free->mX, 350);
    EXPECT_EQ(free->mY, 200);
    EXPECT_EQ(leaf->mX, 133);
    EXPECT_EQ(leaf->mY, 134);
}

TEST_F(Panel, SettingTheSameSizerAgainKeepsIt) {
    auto* p = add(new GuiPanel(nullptr, -1, 0, 0, 200, 100, PANEL_GREY, "", nullptr));
    auto* child = p->addChild(new Probe(0, 0, 20, 10));
    auto* sizer = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 0);
    sizer->add(child, 1, 0, 0);
    p->setSizer(sizer);
    // The panel owns its sizer, so replacing one frees it. Passing the same pointer must not free
    // the object that is about to be kept.
    p->setSizer(sizer);
    ASSERT_EQ(p->getSizer(), sizer);
    p->reposition(0, 0, 100, 100);           // uses the sizer: must still be alive
    EXPECT_EQ(child->mWidth, 100);
    p->setSizer(nullptr);
    EXPECT_EQ(p->getSizer(), nullptr);
}

TEST_F(Panel, RoutesMotionPressAndReleaseWithLocalCoordinates) {
    // With the panel at 20, 20, child a covers 30 to 79 across and b covers 120 to 169, both from
    // y 30 to 59. The pointer positions below are picked from these ranges.
    auto* p = add(new GuiPanel(nullptr, -1, 20, 20, 200, 100, PANEL_GREY, "", nullptr));
    auto* a = p->addChild(new Probe(10, 10, 50, 30));
    auto* b = p->addChild(new Probe(100, 10, 50, 30));

    engine->mouseMove(35, 35);
    ASSERT_NE(a->last(SDL_MOUSEMOTION), nullptr);
    // Children get coordinates relative to themselves: 35 - 20 - 10 = 5.
    EXPECT_EQ(a->last(SDL_MOUSEMOTION)->x, 5);
    EXPECT_EQ(a->last(SDL_MOUSEMOTION)->y, 5);
    EXPECT_EQ(a->enters, 1);
    EXPECT_EQ(p->getLastHoverChild(), a);

    engine->mouseMove(125, 35);              // hover moves from a to b
    EXPECT_EQ(a->leaves, 1);
    EXPECT_EQ(b->enters, 1);

    // The pressed child keeps the motion and the release, wherever the pointer goes.
    engine->mouseDown(125, 35, SDL_BUTTON_RIGHT);
    EXPECT_EQ(root()->getFocus(), b);
    engine->mouseMove(40, 40);
    // b starts at x 120, so the pointer at 40 is 40 - 120 = -80 for it. A pressed widget has to
    // cope with coordinates outside its own area, negative ones included.
    EXPECT_EQ(b->last(SDL_MOUSEMOTION)->x, -80);
    EXPECT_EQ(a->enters, 1) << "no hover change while a child is pressed";
    // Released over a, but the release belongs to b, which got the press.
    engine->mouseUp(40, 40, SDL_BUTTON_RIGHT);
    EXPECT_EQ(b->count(SDL_MOUSEBUTTONUP), 1);
    EXPECT_EQ(a->count(SDL_MOUSEBUTTONUP), 0);

    engine->mouseMove(200, 110);             // inside the panel, over no child
    EXPECT_EQ(p->getLastHoverChild(), nullptr);
}

TEST_F(Panel, HitTestsStopAtThePanelsEdge) {
    auto* p = add(new GuiPanel(nullptr, -1, 20, 20, 100, 50, PANEL_GREY, "", nullptr));
    auto* wide = p->addChild(new Probe(60, 10, 100, 20));  // overhangs the right edge by 60
    // The panel covers x 20 to 119 and the child x 80 to 179. x 100 is in both; x 130 is within
    // the child's rectangle but past the panel's edge, where the child is not visible and must not
    // be hit.
    EXPECT_EQ(p->objectAt(100, 35), wide);
    EXPECT_EQ(p->objectAt(130, 35), nullptr);
    EXPECT_EQ(root()->objectAt(130, 35), root());
    // Goes to the panel directly. The root would not route a point outside the panel to it, so
    // only this way is the panel's own edge check put to the test.
    deliver(p, SDL_MOUSEBUTTONDOWN, 130, 35);
    EXPECT_TRUE(wide->seen.empty());
    deliver(p, SDL_MOUSEMOTION, 130, 35);
    EXPECT_EQ(wide->enters, 0);
    EXPECT_EQ(p->wheelTargetAt(130, 35), nullptr);
}

TEST_F(Panel, LeavingThePanelOrLosingFocusClearsTheHover) {
    auto* p = add(new GuiPanel(nullptr, -1, 20, 20, 200, 100, PANEL_GREY, "", nullptr));
    auto* a = p->addChild(new Probe(10, 10, 50, 30));
    engine->mouseMove(40, 40);
    engine->mouseMove(300, 200);             // off the panel: the root tells the panel
    EXPECT_EQ(a->leaves, 1);
    EXPECT_EQ(p->getLastHoverChild(), nullptr);

    // Hovers the child again, so that the focus event has a hover to clear.
    engine->mouseMove(40, 40);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    GuiEvent ev;
    ev.raw = &e;
    // A window event has no position to route by. The panel passes it to its children and also
    // ends the hover, which makes this the second leave.
    p->handleEvent(ev);
    EXPECT_EQ(a->leaves, 2);
    EXPECT_EQ(a->count(SDL_WINDOWEVENT), 1) << "every child sees the window event";
}

TEST_F(Panel, LookupCoversTheChildrenAndTooltipsFollowTheHover) {
    auto* p = add(new GuiPanel(nullptr, -1, 20, 20, 200, 100, PANEL_GREY, "", nullptr));
    p->setName("panel");
    p->setTooltip("Panel");
    auto* inner = p->addChild(new GuiPanel(nullptr, -1, 0, 0, 100, 50, PANEL_GREY, "", nullptr));
    auto* a = inner->addChild(new Probe(10, 10, 50, 30));
    a->setName("probe");
    EXPECT_EQ(root()->findByName("panel"), p);
    EXPECT_EQ(root()->findByName("probe"), a);
    // Nothing is hovered yet, so the panel answers with itself.
    EXPECT_EQ(p->tooltipTarget(), p);
    engine->mouseMove(35, 35);
    // The target follows the hover through the nested panel down to the innermost child, although
    // that child was given no tooltip text.
    EXPECT_EQ(p->tooltipTarget(), a);
    EXPECT_EQ(root()->objectAt(35, 35), a);
}

TEST_F(Panel, UpdatesEveryChild) {
    auto* p = add(new GuiPanel(nullptr, -1, 0, 0, 200, 100, PANEL_GREY, "", nullptr));
    auto* a = p->addChild(new Probe(0, 0, 10, 10));
    auto* b = p->addChild(new Probe(300, 0, 10, 10));  // outside: still updated
    // Called on the panel directly, so each count is exactly 1 and does not depend on how many
    // frames the engine runs.
    p->update(1234);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 1);
}

TEST_F(Panel, DrawsFrameTitleGapAndClipsItsChildren) {
    auto* p = add(new GuiPanel(nullptr, -1, 20, 20, 200, 80, PANEL_GREY, "Titel", GuiDefaultFont));
    // Covers x 170 to 269, while the panel ends at 219. x 210 must therefore show the child and x
    // 230 must not.
    p->addChild(new Probe(150, 40, 100, 20, SDL_Color{255, 0, 0, 255}));  // overhangs the right edge
    const int fh = TTF_FontHeight(GuiDefaultFont);
    // The top frame line runs through the middle of the title's height, not along the panel's
    // upper edge; with a font height of 16 it is at y 28. The other three lines lie on the panel's
    // outermost pixels, such as x 20 + 200 - 1 = 219.
    const int frameY = 20 + fh / 2;
    const auto px = TestEngine::drawAlone(win, p, 0x0000FF);
    auto at = [&](int x, int y) { return TestEngine::pixel(px, win->w, x, y); };
    EXPECT_EQ(at(200, frameY), 0x787878u) << "top frame line right of the title";
    EXPECT_EQ(at(20, 60), 0x787878u) << "left frame line";
    EXPECT_EQ(at(219, 90), 0x787878u) << "right frame line";
    EXPECT_EQ(at(100, 99), 0x787878u) << "bottom frame line";
    EXPECT_EQ(at(25, frameY), 0xE6E6E6u) << "the gap before the title interrupts the line";
    EXPECT_EQ(at(60, 90), 0xE6E6E6u) << "panel fill";
    EXPECT_EQ(at(210, 65), 0xFF0000u) << "the child inside";
    EXPECT_EQ(at(230, 65), 0x0000FFu) << "nothing outside the panel";
    // A clip left on would cut off whatever is drawn next with the same renderer.
    EXPECT_FALSE(SDL_RenderIsClipEnabled(win->renderer)) << "clipping is switched off again";
}

TEST_F(Panel, WithoutTitleOrFontThereIsNoFrame) {
    auto* p = add(new GuiPanel(nullptr, -1, 20, 20, 200, 80, PANEL_GREY, "Titel", nullptr));
    const auto px = TestEngine::drawAlone(win, p, 0x0000FF);
    // Checks the whole left column, where the frame would run if the title alone were enough to
    // bring it out.
    for (int y = 20; y < 100; ++y) ASSERT_EQ(TestEngine::pixel(px, win->w, 20, y), 0xE6E6E6u) << "y " << y;
}

TEST_F(Panel, NestedPanelsClipWithinTheirContainer) {
    auto* outer = add(new GuiPanel(nullptr, -1, 20, 20, 100, 100, PANEL_GREY, "", nullptr));
    auto* inner = outer->addChild(new GuiPanel(nullptr, -1, 50, 0, 100, 50, SDL_Color{0, 255, 0, 255}, "", nullptr));
    // Lies at y 80 to 99, below inner's end at 69 but still within outer. The grey at 100, 90 thus
    // proves that inner's own clip was used and not just the outer one.
    inner->addChild(new Probe(0, 60, 100, 20));  // below inner: hidden by inner's clip
    // Lies outside inner's area. If inner's clip stayed in force after inner was drawn, this child
    // would vanish.
    outer->addChild(new Probe(0, 80, 20, 10, SDL_Color{255, 255, 0, 255}));  // drawn after inner
    const auto px = TestEngine::drawAlone(win, outer, 0x0000FF);
    auto at = [&](int x, int y) { return TestEngine::pixel(px, win->w, x, y); };
    EXPECT_EQ(at(100, 40), 0x00FF00u);
    // x 130 is inside inner (70 to 169) but past outer's last column, 119. A nested clip has to be
    // cut down to its container's clip and must not replace it.
    EXPECT_EQ(at(130, 40), 0x0000FFu) << "inner panel clipped by the outer one";
    EXPECT_EQ(at(100, 90), 0xE6E6E6u);
    EXPECT_EQ(at(25, 105), 0xFFFF00u) << "the outer clip is back after the nested panel";
}

TEST_F(Panel, DegenerateSizesDrawNothingOutsideAndDoNotCrash) {
    struct Case {
        int w, h;
    };
    // Empty both ways, empty in one direction, and negative in either or both. Each must act as an
    // area without pixels.
    const Case cases[] = {{0, 0}, {0, 50}, {-20, 30}, {40, -5}, {-1, -1}};
    for (const Case& c : cases) {
        auto* p = add(new GuiPanel(nullptr, -1, 100, 100, c.w, c.h, PANEL_GREY, "Titel", GuiDefaultFont));
        // Reaches from 50, 50 to 249, 249 in the window, far past the panel on all sides, so a
        // lost clip would show up as red pixels.
        p->addChild(new Probe(-50, -50, 200, 200));
        // The single cell meets three items: the probe, a null widget and a nested sizer with
        // nothing in it. The layout must get through all of them.
        auto* sizer = new GuiGridSizer(1, 1, 0, 0);  // more items than cells
        sizer->add(p->mChildren[0], 1, GUI_SIZER_EXPAND, 0);
        sizer->add(static_cast<GuiObject*>(nullptr), 1, 0, 0);
        sizer->add(new GuiBoxSizer(GUI_SIZER_VERTICAL, 0), 1, GUI_SIZER_EXPAND, 0);  // empty nested sizer
        p->setSizer(sizer);
        const auto px = TestEngine::drawAlone(win, p, 0x0000FF);
        int drawn = 0;
        for (Uint32 v : px)
            if (v != 0x0000FFu) ++drawn;
        EXPECT_EQ(drawn, 0) << c.w << "x" << c.h;
        // Has no expectation of its own: routing a press and release at the corner of an empty
        // panel just has to work.
        engine->click(100, 100);
        auto* s = add(new GuiScrolledPanel(nullptr, -1, 100, 100, c.w, c.h, PANEL_GREY));
        s->addChild(new Probe(0, 0, 300, 300));
        s->setVirtualSize(300, 300);
        // Far beyond the content. However small or negative the panel's size is, the clamped
        // offset must not fall below 0.
        s->scrollTo(1000, 1000);
        EXPECT_GE(s->getScrollX(), 0);
        const auto spx = TestEngine::drawAlone(win, s, 0x0000FF);
        // Here the panel's own area may be painted, so only the pixels around it are compared. A
        // negative size counts as 0: with -20 x 30, x >= 100 already holds for everything right of
        // the corner, so the whole window is checked.
        for (int y = 0; y < win->h; ++y)
            for (int x = 0; x < win->w; ++x)
                if (x < 100 || y < 100 || x >= 100 + std::max(0, c.w) || y >= 100 + std::max(0, c.h)) {
                    ASSERT_EQ(TestEngine::pixel(spx, win->w, x, y), 0x0000FFu) << c.w << "x" << c.h << " at " << x << "," << y;
                }
        // Empties the root between cases, so the next click cannot land on panels left from this
        // one. p and s are deleted here. The framework calls TearDown again after the test, which
        // then finds no children.
        TearDown();
    }
}
