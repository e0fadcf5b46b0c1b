// The monkey's checks catch what they name: a widget placed outside its panel or window once
// the window is back at the size it was first seen at, and nothing while all is in place.
#include "GuiButton.h"
#include "GuiMonkey.h"
#include "GuiPanel.h"
#include "GuiSizer.h"
#include "GuiWindow.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <map>

namespace {
const SDL_Color GREY{200, 200, 200, 255};
}

TEST(MonkeyCheck, AWidgetOutsideItsPanelOrWindowAtTheFirstSizeIsReported) {
    TestEngine eng;
    AppWindow* aw = eng.openWindow(400, 300);
    GuiWindow* root = eng.root(aw);
    auto* panel = root->addChild(new GuiPanel(root, -1, 10, 10, 200, 120, GREY, "", GuiDefaultFont));
    auto* a = new GuiButton(panel, -1, 0, 0, 80, 24, GREY, "A", GuiDefaultFont, 0);
    a->setName("a");
    panel->addChild(a);
    auto* sizer = new GuiBoxSizer(GUI_SIZER_VERTICAL, 4);
    sizer->add(a, 0, GUI_SIZER_ALL, 4);
    panel->setSizer(sizer);
    eng.step(2);

    std::map<Uint32, GuiMonkey::FirstSight> first{{aw->id, GuiMonkey::sightOf(aw)}};
    EXPECT_EQ(GuiMonkey::check(&eng, &first), "");

    a->mX += 500;                            // a layout that put the child past the panel's edge
    EXPECT_NE(GuiMonkey::check(&eng, &first).find("liegt außerhalb seines Panels"), std::string::npos);
    a->mX -= 500;
    EXPECT_EQ(GuiMonkey::check(&eng, &first), "");

    panel->mY += 400;                        // and a top-level widget past the window's edge
    EXPECT_NE(GuiMonkey::check(&eng, &first).find("liegt außerhalb von \"Test\""), std::string::npos);
    EXPECT_EQ(GuiMonkey::check(&eng), "");   // without a first sight nothing is known to be wrong
    panel->mY -= 400;
}
