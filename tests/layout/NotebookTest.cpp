// Notebooks: tab geometry, selection by click, by name and by label, the value text, tab parts,
// and that only the active page is updated, drawn and given input.
#include "GuiButton.h"
#include "GuiNotebook.h"
#include "LayoutProbe.h"

#include <SDL_ttf.h>

namespace {
const SDL_Color WHITE{255, 255, 255, 255};

// Widgets made here with new are handed to the root by add(), and the TearDown of LayoutTest
// deletes them, so no test deletes a widget itself.
class Notebook : public LayoutTest {
protected:
    // Tabs "Allgemein" (tab_general), "Erweitert" (tab_advanced), "Ohne Namen" (no name).
    static GuiNotebook* notebook() {
        // The numbers in the tests rest on this rectangle: the strip takes y 30 to 55 and the
        // pages start at y 56. Changing it means changing those coordinates too.
        auto* nb = add(new GuiNotebook(nullptr, -1, 20, 30, 360, 150, WHITE, GuiDefaultFont));
        nb->addPage("Allgemein", "tab_general");
        nb->addPage("Erweitert", "tab_advanced");
        // With an empty name this tab can be selected only through its label, and it has no part
        // name.
        nb->addPage("Ohne Namen", "");
        return nb;
    }
    // Measures with the font the notebook uses, so the expected tab widths follow the installed
    // font instead of fixed pixel counts.
    static int labelWidth(const char* text) {
        int w = 0, h = 0;
        TTF_SizeUTF8(GuiDefaultFont, text, &w, &h);
        return w;
    }
};
}  // namespace

TEST_F(Notebook, TabsAreLabelWidthPlusTwentyAndPagesFillTheAreaBelowTheStrip) {
    GuiNotebook* nb = notebook();
    const char* labels[] = {"Allgemein", "Erweitert", "Ohne Namen"};
    // Sums the widths so far: each tab must start exactly where the one before it ends, without a
    // gap.
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        const SDL_Rect r = nb->tabRect(i);
        EXPECT_EQ(r.x, 20 + x);
        EXPECT_EQ(r.y, 30);
        EXPECT_EQ(r.w, labelWidth(labels[i]) + 20);
        EXPECT_EQ(r.h, 26);
        x += r.w;
        GuiPanel* page = nb->getPage(i);
        // The 26-pixel strip comes off the top: 30 + 26 = 56 for the y, 150 - 26 = 124 for the
        // height.
        EXPECT_EQ(page->rect().y, 56);
        EXPECT_EQ(page->mWidth, 360);
        EXPECT_EQ(page->mHeight, 124);
        EXPECT_EQ(page->mOwner, root());
    }
    EXPECT_EQ(nb->getActiveIndex(), 0) << "the first page added becomes active";
    EXPECT_EQ(nb->getPage(3), nullptr);
    EXPECT_EQ(nb->getPage(-1), nullptr);

    // Without a font the label counts as 0 wide, which leaves the 20 pixels of padding. The height
    // of 10 is less than the strip, so 10 - 26 would be -16; the page is expected to stop at 1
    // instead.
    auto* fontless = add(new GuiNotebook(nullptr, -1, 0, 0, 100, 10, WHITE, nullptr));
    fontless->addPage("A", "a");
    EXPECT_EQ(fontless->tabRect(0).w, 20);
    EXPECT_EQ(fontless->getPage(0)->mHeight, 1);
}

TEST_F(Notebook, ValueTextSelectsByNameFirstThenByLabel) {
    GuiNotebook* nb = notebook();
    nb->addPage("tab_general", "trick");     // a label that equals another tab's name
    struct Case {
        const char* text;
        bool accepted;
        int index;
        const char* value;
    };
    // The rows share one notebook and run in order. A refused text must leave the active tab
    // alone, so "nirgends" and "" still expect index 0, which the "tab_general" row before them
    // selected. Reordering the rows changes what these two must expect.
    const Case cases[] = {
        {"tab_advanced", true, 1, "tab_advanced"}, {"Allgemein", true, 0, "tab_general"},
        {"Ohne Namen", true, 2, "Ohne Namen"},     {"tab_general", true, 0, "tab_general"},
        {"nirgends", false, 0, "tab_general"},     {"", false, 0, "tab_general"},
        {"trick", true, 3, "trick"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nb->setValueText(c.text), c.accepted) << "'" << c.text << "'";
        EXPECT_EQ(nb->getActiveIndex(), c.index) << "'" << c.text << "'";
        // The value read back is the tab's name, or its label when the name is empty: "Allgemein"
        // reads back as "tab_general", but "Ohne Namen" reads back as itself.
        std::string out;
        EXPECT_TRUE(nb->getValueText(out));
        EXPECT_EQ(out, c.value);
    }
    // Tab 2 has an empty name, yet an empty search text must not match it.
    EXPECT_EQ(nb->findTab(""), -1);
    EXPECT_EQ(nb->findTab("tab_advanced"), 1);
}

TEST_F(Notebook, TabsAreNamedPartsByNameOnly) {
    GuiNotebook* nb = notebook();
    SDL_Rect r{};
    EXPECT_TRUE(nb->partRect("tab_advanced", r));
    EXPECT_EQ(r.x, nb->tabRect(1).x);
    // A label is good enough for setValueText, but a part is found by its name alone.
    EXPECT_FALSE(nb->partRect("Erweitert", r));
    EXPECT_FALSE(nb->partRect("", r));
    GuiObject* owner = nullptr;
    // The search starts at the root and reports in owner which widget the part belongs to, here
    // the notebook and not one of its pages.
    EXPECT_TRUE(root()->findPart("tab_general", owner, r));
    EXPECT_EQ(owner, nb);
}

TEST_F(Notebook, LeftClicksOnTheStripSwitchTabs) {
    GuiNotebook* nb = notebook();
    // Fills the whole of page 0, so a press that gets past the strip while that page is active is
    // bound to land on this probe and be counted.
    auto* onPage = nb->getPage(0)->addChild(new Probe(0, 0, 360, 124));
    const SDL_Rect second = nb->tabRect(1);
    struct Case {
        int x, y;
        Uint8 button;
        int expected;
        const char* what;
    };
    // The strip covers rows 30 to 55. 30 + 25 is its last row and switches tabs; 30 + 26 is the
    // first row of the page and must not.
    const Case cases[] = {
        {second.x + 2, 30 + 25, SDL_BUTTON_RIGHT, 0, "right clicks are ignored"},
        {second.x + 2, 30 + 25, SDL_BUTTON_LEFT, 1, "last row of the strip"},
        {nb->tabRect(0).x, 30, SDL_BUTTON_LEFT, 0, "first pixel of the first tab"},
        {nb->tabRect(2).x + nb->tabRect(2).w + 5, 40, SDL_BUTTON_LEFT, 0, "right of the last tab"},
        {second.x + 2, 30 + 26, SDL_BUTTON_LEFT, 0, "just below the strip: the page"},
    };
    for (const Case& c : cases) {
        // Back to tab 0 before each row, so that a switch made by one row cannot pass for the
        // result of the next.
        nb->setActiveIndex(0);
        deliver(nb, SDL_MOUSEBUTTONDOWN, c.x, c.y, c.button);
        deliver(nb, SDL_MOUSEBUTTONUP, c.x, c.y, c.button);
        EXPECT_EQ(nb->getActiveIndex(), c.expected) << c.what;
    }
    EXPECT_EQ(onPage->count(SDL_MOUSEBUTTONDOWN), 1) << "only the click below the strip lands on a child of the page";
}

TEST_F(Notebook, OnlyTheActivePageIsUpdatedDrawnAndHit) {
    GuiNotebook* nb = notebook();
    auto* first = nb->getPage(0)->addChild(new Probe(10, 10, 50, 30));
    // Has the same place and size on page 1 as the probe has on page 0. One click point therefore
    // hits both rectangles, and only the active page decides which of them gets it.
    auto* second = nb->getPage(1)->addChild(new GuiButton(nullptr, 4, 10, 10, 50, 30, WHITE, "B", GuiDefaultFont, 0));
    engine->step(3);
    EXPECT_GE(first->updates, 3);
    EXPECT_GE(first->renders, 3);
    engine->click(second->mX + 5, second->mY + 5);
    EXPECT_EQ(commandsOf(GUI_CMD_BUTTON, second), 0) << "the button's page is hidden";
    EXPECT_EQ(first->count(SDL_MOUSEBUTTONDOWN), 1);
    EXPECT_EQ(nb->objectAt(second->mX + 5, second->mY + 5), first);

    nb->setValueText("tab_advanced");
    EXPECT_EQ(root()->getFocus(), nb) << "switching gives the notebook the focus";
    // Taken after the switch, so the drawing and updates from before do not count. Three more
    // steps must leave both numbers unchanged.
    const int updates = first->updates, renders = first->renders;
    engine->step(3);
    EXPECT_EQ(first->updates, updates);
    EXPECT_EQ(first->renders, renders);
    engine->click(second->mX + 5, second->mY + 5);
    EXPECT_EQ(commandsOf(GUI_CMD_BUTTON, second), 1);
}

TEST_F(Notebook, LookupCoversEveryPage) {
    GuiNotebook* nb = notebook();
    nb->setName("notebook");
    // Page 0 is active, so everything inside page 2 is hidden. Lookups by name and by part must go
    // through inactive pages all the same.
    auto* hidden = nb->getPage(2)->addChild(new GuiNotebook(nullptr, -1, 0, 0, 200, 60, WHITE, GuiDefaultFont));
    hidden->addPage("Innen", "inner_tab");
    hidden->setName("inner");
    EXPECT_EQ(root()->findByName("notebook"), nb);
    EXPECT_EQ(root()->findByName("inner"), hidden);
    GuiObject* owner = nullptr;
    SDL_Rect r{};
    EXPECT_TRUE(root()->findPart("inner_tab", owner, r)) << "parts on inactive pages are found";
    EXPECT_EQ(owner, hidden);
    GuiLocation loc;
    EXPECT_FALSE(root()->locate(owner, r, loc)) << "but they cannot be clicked";
}

TEST_F(Notebook, SwitchingPagesEndsTheHoverOfTheOldPage) {
    GuiNotebook* nb = notebook();
    auto* a = nb->getPage(0)->addChild(new Probe(10, 10, 50, 30));
    // The probe covers x 30 to 79 and y 66 to 95 (page at 20, 56 plus 10, 10), so this point is
    // inside it.
    engine->mouseMove(40, 80);
    EXPECT_EQ(a->enters, 1);
    // The leave has to come from the switch itself: the pointer does not move between the two
    // calls.
    nb->setActiveIndex(1);
    EXPECT_EQ(a->leaves, 1);
    // Coming back must start a fresh hover. If the old one were still remembered, the next motion
    // would bring no new enter, and the bookkeeping behind the second leave would be off.
    nb->setActiveIndex(0);
    engine->mouseMove(40, 80);
    engine->mouseMove(390, 290);             // off the notebook
    EXPECT_EQ(a->leaves, 2);
}

TEST_F(Notebook, MovingTheNotebookMovesItsPagesAndTheirChildren) {
    GuiNotebook* nb = notebook();
    auto* a = nb->getPage(1)->addChild(new Probe(10, 10, 50, 30));
    // Writes the position directly, so the pages do not follow until refreshLayout() passes the
    // shift on. Page 1 is inactive, which shows that hidden pages move as well.
    nb->mX += 5;
    nb->mY += 7;
    nb->refreshLayout();
    EXPECT_EQ(nb->getPage(1)->mX, 25);
    EXPECT_EQ(a->mX, 35);
    EXPECT_EQ(a->mY, 30 + 7 + 26 + 10);
}

TEST_F(Notebook, EmptyNotebookHasNoValueAndDrawsItsArea) {
    auto* nb = add(new GuiNotebook(nullptr, -1, 20, 30, 200, 100, WHITE, GuiDefaultFont));
    // Starts with text in it to prove that getValueText overwrites the string even when there is
    // no tab to report.
    std::string out = "x";
    EXPECT_TRUE(nb->getValueText(out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(nb->setValueText("irgendwas"));
    EXPECT_EQ(nb->getActivePage(), nullptr);
    EXPECT_EQ(nb->wheelTargetAt(50, 80), nullptr);
    EXPECT_EQ(nb->tooltipTarget(), nb);
    // This point would be in the strip if there were tabs. Neither the press nor setActiveIndex(0)
    // may select a page that does not exist, so the index stays at -1.
    deliver(nb, SDL_MOUSEBUTTONDOWN, 50, 40);
    nb->setActiveIndex(0);
    EXPECT_EQ(nb->getActiveIndex(), -1);
    // The last argument is the colour of the pixels the widget leaves untouched. It shows at y 40,
    // inside the missing strip, while the page area below has its fill and a grey left edge.
    const auto px = TestEngine::drawAlone(win, nb, 0x0000FF);
    EXPECT_EQ(TestEngine::pixel(px, win->w, 100, 100), 0xFFFFFFu);
    EXPECT_EQ(TestEngine::pixel(px, win->w, 20, 100), 0x787878u);
    EXPECT_EQ(TestEngine::pixel(px, win->w, 100, 40), 0x0000FFu) << "no tabs, no strip";
}

TEST_F(Notebook, DrawsActiveAndInactiveTabs) {
    GuiNotebook* nb = notebook();
    const SDL_Rect a = nb->tabRect(0), b = nb->tabRect(1);
    const auto px = TestEngine::drawAlone(win, nb, 0x0000FF);
    auto at = [&](int x, int y) { return TestEngine::pixel(px, win->w, x, y); };
    EXPECT_EQ(at(a.x + 2, a.y + 2), 0xFFFFFFu) << "active tab";
    EXPECT_EQ(at(b.x + 2, b.y + 2), 0xD2D2D2u) << "inactive tab";
    // Row 25 is the last of the strip's 26 rows. An inactive tab has a grey line there; the active
    // one keeps its fill, so no line parts it from its page.
    EXPECT_EQ(at(b.x + 3, b.y + 25), 0x787878u) << "inactive tab's bottom edge";
    EXPECT_EQ(at(a.x + 3, a.y + 25), 0xFFFFFFu) << "the active tab opens into the page";
    EXPECT_EQ(at(a.x, a.y + 10), 0x787878u) << "left edge";
}
