// The cut-off text check: off by default, one report per widget and text, intended cuts apart.
#include "GuiObject.h"
#include "GuiTextFit.h"

#include <gtest/gtest.h>

TEST(TextFit, ReportsEachTooWideTextOnceAndKeepsIntendedCutsApart) {
    GuiSetTextFitCheck(false);
    GuiClearTextFitReports();
    GuiObject label(nullptr, -1, 0, 0, 100, 20, SDL_Color{0, 0, 0, 255});
    label.setName("warning");
    GuiCheckTextFit(&label, "far too long", 312, 244);
    EXPECT_TRUE(GuiTextFitReports().empty());                // off: nothing is looked at

    GuiSetTextFitCheck(true);
    GuiCheckTextFit(&label, "fits", 80, 100);
    GuiCheckTextFit(&label, "exactly", 100, 100);
    GuiCheckTextFit(&label, "far too long", 312, 244);
    GuiCheckTextFit(&label, "far too long", 312, 244);       // the next frame draws it again
    GuiCheckTextFit(&label, "...cut at the start", 150, 100, true);
    ASSERT_EQ(GuiTextFitReports().size(), 2u);
    EXPECT_EQ(GuiTextFitReports()[0].widget, "GuiObject \"warning\"");
    EXPECT_EQ(GuiTextFitReports()[0].textWidth, 312);
    EXPECT_EQ(GuiTextFitReports()[0].room, 244);
    EXPECT_TRUE(GuiTextFitReports()[1].intended);
    EXPECT_EQ(GuiTextFitSummary(), "GuiObject \"warning\" \"far too long\": 312 px in 244 px\n");
    GuiClearTextFitReports();
    GuiSetTextFitCheck(false);
}
