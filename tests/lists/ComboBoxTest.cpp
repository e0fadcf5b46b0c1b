// The combo box: silent first selection, keyboard, value texts, the drop-down's open/choose/close
// paths (also when the root window closed it first), the label cut, the arrow picture and its
// per-renderer texture.
#include "GuiComboBox.h"
#include "GuiComboBoxDropDown.h"
#include "LogCapture.h"
#include "ListsTestKit.h"

#include <string>
#include <vector>

namespace {

const SDL_Color PALE{240, 240, 240, 255};
const SDL_Color BLACK{0, 0, 0, 255};

class ComboBoxTest : public ListsTest {
protected:
    // At (20, 30), 200 x 24, drop-down 150 high.
    static GuiComboBox* combo(const std::vector<int>& ids) {
        auto* c = add(new GuiComboBox(nullptr, 100, 20, 30, 200, 24, PALE, BLACK, GuiDefaultFont, 150));
        for (int id : ids) c->addItem(id, "Eintrag " + std::to_string(id));
        return c;
    }
    static std::vector<gui_param> comboParams() {
        std::vector<gui_param> out;
        for (const auto& c : engine->commands)
            if (c.cmd_id == GUI_CMD_COMBOBOX_CHANGED) out.push_back(c.param);
        return out;
    }
};

TEST_F(ComboBoxTest, FirstItemIsSelectedSilently) {
    GuiComboBox* c = combo({});
    EXPECT_EQ(c->getSelectedId(), -1);
    EXPECT_EQ(c->getSelectedLabel(), "");
    c->addItem(7, "sieben");
    c->addItem(8, "acht");
    EXPECT_EQ(c->getSelectedIndex(), 0);
    EXPECT_EQ(c->getSelectedId(), 7);
    EXPECT_TRUE(comboParams().empty());
}

TEST_F(ComboBoxTest, KeyboardOpensOnEnterSpaceDownAndUpStepsBackWithCommand) {
    struct Case {
        SDL_Keycode key;
        int selectedBefore;
        bool focused;
        bool opens;
        int selectedAfter;
        std::vector<gui_param> sent;
    };
    const std::vector<Case> cases = {
        {SDLK_UP, 1, true, false, 0, {10}},
        {SDLK_UP, 0, true, false, 0, {}},
        {SDLK_UP, 2, false, false, 2, {}},
        {SDLK_DOWN, 1, true, true, 1, {}},
        {SDLK_RETURN, 1, true, true, 1, {}},
        {SDLK_KP_ENTER, 1, true, true, 1, {}},
        {SDLK_SPACE, 1, true, true, 1, {}},
        {SDLK_DOWN, 1, false, false, 1, {}},
        {SDLK_a, 1, true, false, 1, {}},
    };
    for (const Case& k : cases) {
        engine->commands.clear();
        GuiComboBox* c = combo({10, 20, 30});
        c->setSelectedIndex(k.selectedBefore, false);
        c->mHasFocus = k.focused;
        deliver(c, keyDown(k.key));
        EXPECT_EQ(c->isDropDownOpen(), k.opens) << SDL_GetKeyName(k.key);
        EXPECT_EQ(c->getDropDown() != nullptr, k.opens) << SDL_GetKeyName(k.key);
        EXPECT_EQ(c->getSelectedIndex(), k.selectedAfter) << SDL_GetKeyName(k.key);
        EXPECT_EQ(comboParams(), k.sent) << SDL_GetKeyName(k.key);
        if (k.opens) {
            // With the drop-down open the box's own keys do nothing.
            deliver(c, keyDown(SDLK_UP));
            EXPECT_EQ(c->getSelectedIndex(), k.selectedAfter);
        }
        TearDown();
    }
}

TEST_F(ComboBoxTest, ValueTextsSendEvenWhenUnchangedAndEmptyClearsSilently) {
    GuiComboBox* c = combo({10, 20, 30});
    EXPECT_TRUE(c->setValueText("Eintrag 20"));
    EXPECT_TRUE(c->setValueText("Eintrag 20"));
    EXPECT_EQ(comboParams(), (std::vector<gui_param>{20, 20}));
    EXPECT_FALSE(c->setValueText("Eintrag 99"));
    EXPECT_EQ(c->getSelectedIndex(), 1);
    std::string v;
    EXPECT_TRUE(c->getValueText(v));
    EXPECT_EQ(v, "Eintrag 20");
    EXPECT_TRUE(c->setValueText(""));
    EXPECT_EQ(c->getSelectedIndex(), -1);
    EXPECT_EQ(comboParams().size(), 2u);
    EXPECT_TRUE(c->getValueText(v));
    EXPECT_EQ(v, "");

    c->setSelectedIndex(1, true);
    c->setSelectedIndex(3, true);
    EXPECT_EQ(c->getSelectedIndex(), -1);
    EXPECT_EQ(comboParams().size(), 3u);
    c->setSelectedId(30, true);
    c->setSelectedId(31, true);
    EXPECT_EQ(c->getSelectedId(), 30);
    EXPECT_EQ(comboParams(), (std::vector<gui_param>{20, 20, 20, 30}));
}

TEST_F(ComboBoxTest, LeftClickOpensTheDropDownBelowWithTheSelectionInView) {
    std::vector<int> ids;
    for (int i = 0; i < 1001; ++i) ids.push_back(i);
    GuiComboBox* c = combo(ids);
    c->setSelectedIndex(500, false);
    engine->mouseDown(50, 40, SDL_BUTTON_RIGHT);
    engine->mouseUp(50, 40, SDL_BUTTON_RIGHT);
    EXPECT_FALSE(c->isDropDownOpen());
    engine->click(50, 40);
    GuiListCtrl* dd = c->getDropDown();
    ASSERT_NE(dd, nullptr);
    EXPECT_EQ(dd->mX, 20);
    EXPECT_EQ(dd->mY, 54);
    EXPECT_EQ(dd->mWidth, 200);
    EXPECT_EQ(dd->mHeight, 150);
    EXPECT_EQ(dd->getItemCount(), 1001);
    EXPECT_EQ(dd->getSelectedIndex(), 500);
    const int lh = dd->getLineHeight();
    EXPECT_LE(dd->getScrollY(), 500 * lh);
    EXPECT_GE(dd->getScrollY() + dd->viewportRect().h, 501 * lh);
    EXPECT_EQ(root()->mInputGrab, dd);
    EXPECT_TRUE(comboParams().empty());
    // A second click on the box closes it.
    engine->click(50, 40);
    EXPECT_FALSE(c->isDropDownOpen());
    EXPECT_EQ(c->getDropDown(), nullptr);
    EXPECT_TRUE(root()->mPopupStack.empty());
}

TEST_F(ComboBoxTest, ChoosingInTheDropDown) {
    GuiComboBox* c = combo({10, 20, 30});
    c->setSelectedIndex(1, false);
    c->openDropDown();
    GuiListCtrl* dd = c->getDropDown();
    ASSERT_NE(dd, nullptr);
    const int lh = dd->getLineHeight();
    const int rowY = [&](int i) { return 54 + i * lh + lh / 2; }(1);

    // The selected row again: stays open, nothing sent.
    engine->click(50, rowY);
    EXPECT_NE(c->getDropDown(), nullptr);
    EXPECT_TRUE(comboParams().empty());
    // Another mouse button moves the highlight without choosing.
    engine->mouseDown(50, 54 + 2 * lh + 2, SDL_BUTTON_RIGHT);
    EXPECT_NE(c->getDropDown(), nullptr);
    EXPECT_EQ(dd->getSelectedIndex(), 2);
    EXPECT_EQ(c->getSelectedIndex(), 1);
    // Enter chooses the highlighted row and closes.
    engine->key(SDLK_RETURN);
    EXPECT_EQ(c->getDropDown(), nullptr);
    EXPECT_EQ(c->getSelectedIndex(), 2);
    EXPECT_EQ(comboParams(), (std::vector<gui_param>{30}));
    EXPECT_TRUE(root()->mPopupStack.empty());

    // A click on another row chooses it and closes.
    c->openDropDown();
    engine->click(50, 54 + 0 * lh + 2);
    EXPECT_FALSE(c->isDropDownOpen());
    EXPECT_EQ(c->getSelectedId(), 10);
    EXPECT_EQ(comboParams(), (std::vector<gui_param>{30, 10}));

    // Escape closes without a command; Enter on the unchanged row sends again.
    c->openDropDown();
    engine->key(SDLK_ESCAPE);
    EXPECT_FALSE(c->isDropDownOpen());
    c->openDropDown();
    engine->key(SDLK_RETURN);
    EXPECT_EQ(comboParams(), (std::vector<gui_param>{30, 10, 10}));
}

TEST_F(ComboBoxTest, NoDropDownOverAnEmptyBoxOrWithoutWindow) {
    GuiComboBox* c = combo({});
    engine->click(50, 40);
    EXPECT_FALSE(c->isDropDownOpen());
    EXPECT_TRUE(root()->mPopupStack.empty());
    GuiComboBox loose(nullptr, 1, 0, 0, 100, 24, PALE, BLACK, GuiDefaultFont, 100);
    loose.addItem(1, "a");
    loose.openDropDown();
    EXPECT_FALSE(loose.isDropDownOpen());
}

TEST_F(ComboBoxTest, ClearClosesTheOpenDropDown) {
    GuiComboBox* c = combo({10, 20, 30});
    c->openDropDown();
    ASSERT_NE(c->getDropDown(), nullptr);
    c->clear();
    EXPECT_FALSE(c->isDropDownOpen());
    EXPECT_EQ(c->getDropDown(), nullptr);
    EXPECT_TRUE(root()->mPopupStack.empty());
    EXPECT_EQ(c->getSelectedIndex(), -1);
    root()->processDestroyQueue();
    EXPECT_EQ(root()->mChildren.size(), 1u);
}

TEST_F(ComboBoxTest, ClosingAfterTheRootWindowClosedItTouchesNoOtherPopup) {
    GuiComboBox* c = combo({10, 20, 30});
    c->openDropDown();
    GuiObject* dd = c->getDropDown();
    // The window closes every popup itself (as on focus loss) and deletes the drop-down.
    root()->closeAllPopups(true);
    root()->processDestroyQueue();
    EXPECT_TRUE(c->isDropDownOpen()) << "the box learns of it only on its next press or focus loss";
    EXPECT_EQ(c->getDropDown(), nullptr);
    // Another popup opens meanwhile; closing the box's state must leave it alone.
    auto* other = new GuiObject(nullptr, 5, 300, 200, 50, 50, PALE);
    root()->openPopup(other);
    c->closeDropDown(false);
    EXPECT_FALSE(c->isDropDownOpen());
    ASSERT_EQ(root()->mPopupStack.size(), 1u);
    EXPECT_EQ(root()->mPopupStack.back(), other);
    (void)dd;

    // The same through a press on the box while its drop-down was closed behind its back.
    root()->closeAllPopups(false);
    root()->processDestroyQueue();
    c->openDropDown();
    root()->closeAllPopups(true);
    engine->click(50, 40);
    EXPECT_FALSE(c->isDropDownOpen());
    EXPECT_TRUE(root()->mPopupStack.empty());
}

TEST_F(ComboBoxTest, AClickElsewhereClosesAndLeavesNoDanglingDropDown) {
    GuiComboBox* c = combo({10, 20, 30});
    auto* other = add(new GuiComboBox(nullptr, 101, 20, 250, 200, 24, PALE, BLACK, GuiDefaultFont, 50));
    other->addItem(1, "x");
    engine->click(50, 40);
    ASSERT_TRUE(c->isDropDownOpen());
    engine->click(50, 260);                  // outside the drop-down, on the other box
    EXPECT_FALSE(c->isDropDownOpen());
    EXPECT_EQ(c->getDropDown(), nullptr);
    EXPECT_TRUE(other->isDropDownOpen());
    EXPECT_TRUE(comboParams().empty());
}

// The drop-down shows the box's own items rather than a copy: what is added while it is open
// shows at once, and a closed drop-down waiting for deletion shows none of them.
TEST_F(ComboBoxTest, TheDropDownShowsTheBoxsItemsWithoutACopy) {
    GuiComboBox* c = combo({10, 20, 30});
    c->openDropDown();
    GuiListCtrl* dd = c->getDropDown();
    ASSERT_NE(dd, nullptr);
    EXPECT_EQ(dd->getItemCount(), 3);
    EXPECT_EQ(&dd->getItem(0)->label, &c->mItems[0].label);
    c->addItem(40, "Eintrag 40 mit einer langen Beschriftung");
    ASSERT_EQ(dd->getItemCount(), 4);
    EXPECT_EQ(dd->getItem(3)->id, 40);
    EXPECT_GT(dd->getContentWidth(), 200);
    c->closeDropDown(false);
    EXPECT_EQ(dd->getItemCount(), 0);
    EXPECT_EQ(c->getItemCount(), 4);
    engine->step(2);
}

TEST_F(ComboBoxTest, BoxDestroyedWhileItsDropDownIsOpen) {
    GuiComboBox* c = combo({10, 20, 30});
    c->openDropDown();
    ASSERT_EQ(root()->mPopupStack.size(), 1u);
    c->requestDestroy();
    root()->processDestroyQueue();
    EXPECT_TRUE(root()->mPopupStack.empty());
    root()->processDestroyQueue();
    EXPECT_TRUE(root()->mChildren.empty());
    engine->key(SDLK_RETURN);
    engine->click(50, 70);
}

TEST_F(ComboBoxTest, ArrowSitsUnscaledAndTheLabelStopsSixPixelsBeforeIt) {
    GuiComboBox* c = combo({});
    c->addItem(1, std::string(80, 'W'));
    const std::vector<Uint32> px = TestEngine::drawAlone(MainAppWindow, c, 0x000000);
    const int W = MainAppWindow->w;
    const int x = 20, y = 30, w = 200, aw = 18;
    // Arrow: 9 x 9 with its top-left at (x + w - 18 + 5, y + 8); row 2 is all black.
    const int ax = x + w - aw + 5, ay = y + 8;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(TestEngine::pixel(px, W, ax + i, ay + 1), 0x000000u) << i;
    EXPECT_EQ(TestEngine::pixel(px, W, ax + 4, ay + 5), 0x000000u);
    EXPECT_EQ(TestEngine::pixel(px, W, ax, ay), 0xE1E1E1u) << "transparent pixels show the darkened area";
    EXPECT_EQ(TestEngine::pixel(px, W, ax + 4, ay + 6), 0xE1E1E1u);
    // Label: text pixels reach close to the cut, none lie in the last three pixels before the arrow area.
    bool textNearCut = false;
    for (int yy = y + 1; yy < y + 23; ++yy) {
        for (int xx = x + w - aw - 3; xx < x + w - aw; ++xx)
            EXPECT_EQ(TestEngine::pixel(px, W, xx, yy), 0xF0F0F0u) << xx << "," << yy;
        for (int xx = x + w - aw - 10; xx < x + w - aw - 3; ++xx)
            if (TestEngine::pixel(px, W, xx, yy) != 0xF0F0F0u) textNearCut = true;
    }
    EXPECT_TRUE(textNearCut);
    EXPECT_EQ(TestEngine::pixel(px, W, x, y + 5), 0x505050u) << "border";
}

TEST_F(ComboBoxTest, ABrokenArrowPictureIsLoggedOncePerRendererAndReleasedWithIt) {
    static const char* const broken[] = {"kein Bild"};
    GuiComboBox* c = combo({10});
    SdlLogCapture log;
    GuiComboBox::SetArrowPicture(broken);
    c->render(renderer());
    c->render(renderer());
    EXPECT_EQ(log.startingWith("IMG_ReadXPMFromArray failed").size(), 1u);
    // The engine's release hook forgets the entry, so a new renderer would try again.
    GuiReleaseRendererCaches(renderer());
    c->render(renderer());
    EXPECT_EQ(log.startingWith("IMG_ReadXPMFromArray failed").size(), 2u);
    GuiComboBox::SetArrowPicture(nullptr);
    const std::vector<Uint32> px = TestEngine::drawAlone(MainAppWindow, c, 0x000000);
    EXPECT_EQ(TestEngine::pixel(px, MainAppWindow->w, 20 + 200 - 18 + 5, 30 + 9), 0x000000u);
}

}  // namespace
