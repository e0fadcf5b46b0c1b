// The gallery's container sections: where the panels, their children and pages sit, that the
// columns end where the sections below expect them, and the animation of the image and Cairo
// panels.
#include "DemoFixture.h"
#include "DemoLayout.h"
#include "GuiButton.h"
#include "GuiCairoPanel.h"
#include "GuiImagePanel.h"
#include "GuiNotebook.h"
#include "GuiPanel.h"
#include "GuiScrolledPanel.h"
#include "GuiSplitterWindow.h"

#include <SDL_ttf.h>

#include <cmath>

namespace {

// Looks widgets up by name and compares their rectangles in window coordinates, so the numbers
// below are absolute positions, not offsets within a container.
class GalleryLayout : public DemoFixture {
protected:
    GalleryLayout() : DemoFixture(true) {}
    SDL_Rect at(const std::string& name) const {
        GuiObject* o = named(name);
        EXPECT_NE(o, nullptr) << name;
        // A missing widget gives a rectangle that matches no expected one, so the test goes on and
        // reports the name instead of crashing. ASSERT_NE cannot be used here, because the
        // function returns a value.
        return o ? o->rect() : SDL_Rect{-1, -1, -1, -1};
    }
    void expectRect(const std::string& name, int x, int y, int w, int h) const {
        const SDL_Rect r = at(name);
        EXPECT_EQ(r.x, x) << name;
        EXPECT_EQ(r.y, y) << name;
        EXPECT_EQ(r.w, w) << name;
        EXPECT_EQ(r.h, h) << name;
    }
};

}  // namespace

TEST_F(GalleryLayout, PanelWithSizerPlacesItsButtonsInARow) {
    expectRect("panel", 10, 228, 280, 70);
    auto* panel = dynamic_cast<GuiPanel*>(named("panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTitle(), "Panel & Sizer");
    // The title takes the font's height plus 4, so y follows the font instead of being fixed.
    const int top = 228 + TTF_FontHeight(GuiDefaultFont) + 4;
    // The 25-pixel buttons are centred between 4-pixel borders, with 298 as the panel's lower edge
    // (228 + 70). A font height of 17, for instance, gives top = 249 and y = 253 + 16 / 2 = 261.
    const int y = top + 4 + (298 - top - 8 - 25) / 2;
    expectRect("panel_a", 14, y, 60, 25);
    // Inside the borders 272 pixels remain. Three buttons of 60 and two gaps of 12 take 204, and
    // the middle button gets the other 68. The third then starts at 86 + 128 + 12 = 226.
    expectRect("panel_b", 86, y, 128, 25);   // 60 plus the spare 68
    expectRect("panel_c", 226, y, 60, 25);
}

TEST_F(GalleryLayout, ImageAndScrolledSectionsKeepColumnTwosRoom) {
    expectRect("image", 375, 467, 150, 150);
    auto* image = dynamic_cast<GuiImagePanel*>(named("image"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image, image_panel);
    EXPECT_TRUE(image->hasImage());
    EXPECT_EQ(image->mColor.a, 0) << "no background";

    expectRect("scrolled", 310, 645, 280, 150);
    auto* scrolled = dynamic_cast<GuiScrolledPanel*>(named("scrolled"));
    ASSERT_NE(scrolled, nullptr);
    EXPECT_TRUE(scrolled->isVScrollVisible());
    EXPECT_FALSE(scrolled->isHScrollVisible());
    // Rows are 25 high with 12 between them. The last ends at 649 + 333 + 25 = 1007, well below
    // the panel's edge at 795, so a vertical bar is needed. They end at x = 570, inside the right
    // edge at 590, so no horizontal one is.
    for (int i = 0; i < 10; ++i) expectRect("row" + std::to_string(i), 316, 649 + 37 * i, 254, 25);
}

TEST_F(GalleryLayout, NotebookHoldsItsSixPagesWithTheirWidgets) {
    auto* nb = dynamic_cast<GuiNotebook*>(named("notebook"));
    ASSERT_NE(nb, nullptr);
    expectRect("notebook", 610, 207, 620, 150);
    const char* names[] = {"tab_general", "tab_advanced", "tab_info", "tab_input", "tab_sizer", "tab_split"};
    const char* labels[] = {"Allgemein", "Erweitert", "Info", "Eingabe", "Sizer", "Splitter"};
    ASSERT_EQ(nb->getPageCount(), 6);
    // Compared by index, so the order of the tabs is fixed too.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(nb->mTabs[size_t(i)].name, names[i]);
        EXPECT_EQ(nb->mTabs[size_t(i)].label, labels[i]);
    }
    EXPECT_EQ(value("notebook"), "tab_general");
    expectRect("option_a", 620, 243, 160, 25);
    expectRect("option_b", 620, 272, 160, 25);
    expectRect("threshold", 620, 272, 200, 24);
    EXPECT_EQ(value("threshold"), "50");

    // Sizer page: a 2 x 3 grid (proportion 3) beside a stack (proportion 1), both inside 6-pixel
    // borders over the 620 x 124 page.
    // The row shares its spare 344 as 258 and 86; the grid's 446 x 112 inside gives columns of
    // 146 and rows of 54, and the stack's 146 x 112 two rows of 54.
    expectRect("cell1", 616, 239, 146, 54);
    // Third column, second row: 616 + 2 * (146 + 4) = 916 and 239 + 54 + 4 = 297.
    expectRect("cell6", 916, 297, 146, 54);
    // The stack ends at 1078 + 146 = 1224, which leaves its 6-pixel border before the page's right
    // edge at 1230.
    expectRect("stack_top", 1078, 239, 146, 54);
    expectRect("stack_bottom", 1078, 297, 146, 54);

    auto* hs = dynamic_cast<GuiSplitterWindow*>(named("splitter_horizontal"));
    ASSERT_NE(hs, nullptr);
    expectRect("splitter_horizontal", 610, 233, 620, 124);
    EXPECT_EQ(hs->getOrientation(), GUI_SPLITTER_HORIZONTAL);
    expectRect("split_top", 620, 241, 100, 25);
    // The upper pane takes half of 124, then come the 6-pixel sash and the same inset of 8 that
    // split_top has from its own pane: y = 309.
    expectRect("split_bottom", 620, 233 + 62 + 6 + 8, 100, 25);
}

TEST_F(GalleryLayout, SplitterAndCairoPanelFillColumnThree) {
    auto* s = dynamic_cast<GuiSplitterWindow*>(named("splitter"));
    ASSERT_NE(s, nullptr);
    expectRect("splitter", 610, 385, 620, 100);
    EXPECT_EQ(s->getSashPosition(), 310);
    expectRect("left", 620, 424, 100, 25);
    // The right pane starts behind the sash, at 610 + 310 + 6 = 926, and its button keeps the
    // 10-pixel inset of the left one.
    expectRect("right", 610 + 316 + 10, 424, 100, 25);
    expectRect("cairo", 610, 641, 620, 287);
    auto* cairo = dynamic_cast<GuiCairoPanel*>(named("cairo"));
    ASSERT_EQ(cairo, cairo_panel);
    EXPECT_FALSE(cairo->followsWindowWidth());
    EXPECT_TRUE(cairo->followsWindowHeight());
}

TEST_F(GalleryLayout, ImageSwingsAroundItsCentre) {
    // The values fit 375 - 65 * sin(t), rounded to the nearest pixel: t = 0.5 gives 343.84 and so
    // 344, where cutting off would give 343. The image moves left for positive t.
    const std::pair<double, int> cases[] = {
        {0.0, 375}, {M_PI / 2, 310}, {-M_PI / 2, 440}, {M_PI / 6, 343}, {0.01, 374}, {0.5, 344}, {1.0, 320}};
    for (const auto& c : cases) EXPECT_EQ(imageSwingX(c.first), c.second) << "t = " << c.first;
    animateGallery(M_PI / 2);
    EXPECT_EQ(image_panel->mX, 310);
}

TEST_F(GalleryLayout, CairoDrawingShowsTheRedSquareOnWhite) {
    demo->runIteration(false);
    const Uint32 uploads = cairo_panel->mUploads;
    cairo_panel->update(cairo_panel->mLastUpdateTicks + 1000);
    animateGallery(0.0);                     // the circle sits at 300, 200
    cairo_panel->render(main->renderer);
    EXPECT_EQ(cairo_panel->mUploads, uploads + 1);
    // The spots lie off the debug text below y = 195 (its font is fontconfig's "Monospace"): the
    // square, plain white, and the circle's inside left of and above its blue radius.
    Uint32 px[3] = {0, 0, 0};
    const SDL_Rect spots[] = {{610 + 10, 641 + 10, 1, 1}, {610 + 100, 641 + 100, 1, 1}, {610 + 280, 641 + 180, 1, 1}};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(SDL_RenderReadPixels(main->renderer, &spots[i], SDL_PIXELFORMAT_ARGB8888, &px[i], 4), 0);
    EXPECT_EQ(px[0] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(px[1] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(px[2] & 0xFFFFFF, 0x7FFF7Fu & 0xFFFFFF) << "half-transparent green over white";

    // Within the 33 ms of the frame limit nothing is drawn or uploaded again.
    cairo_panel->update(cairo_panel->mLastUpdateTicks + 5);
    animateGallery(1.0);
    cairo_panel->render(main->renderer);
    EXPECT_EQ(cairo_panel->mUploads, uploads + 1);
}

TEST_F(GalleryLayout, PanelButtonsSendTheirCommands) {
    // One button sits in a panel and the other in a splitter pane, so both clicks have to pass
    // through a container, and the command has to reach the log from there.
    clickOn("panel_b");
    EXPECT_TRUE(log.has("Button: panel_b"));
    clickOn("left");
    EXPECT_TRUE(log.has("Button: left"));
}
