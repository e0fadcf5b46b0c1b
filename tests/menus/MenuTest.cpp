// Popup menus: keyboard navigation, mnemonics, the mouse, submenus made and destroyed, commands
// sent before the menus close, and menus that are empty, unnamed, fontless or ownerless.
#include "GuiButton.h"
#include "MenuTestSupport.h"

#include <sstream>

namespace {

using MenuTest = MenuFixture;

SDL_Keycode keyNamed(const std::string& k) {
    if (k == "Down") return SDLK_DOWN;
    if (k == "Up") return SDLK_UP;
    if (k == "Left") return SDLK_LEFT;
    if (k == "Right") return SDLK_RIGHT;
    if (k == "Return") return SDLK_RETURN;
    if (k == "Space") return SDLK_SPACE;
    if (k == "KPEnter") return SDLK_KP_ENTER;
    if (k == "Escape") return SDLK_ESCAPE;
    return SDL_Keycode(k[0]);
}

struct NavCase {
    const char* keys;
    const char* grab;                        // "file", "edit", "help", "sub" or "none"
    int grabHover;                           // highlighted row of the grab
    int fileHover;
    int command;                             // last command's source id, -1 for none
};

TEST_F(MenuTest, KeyboardNavigation) {
    const NavCase cases[] = {
        {"Down", "file", 0, 0, -1},
        {"Down Down Down Down", "file", 0, 0, -1},   // wraps past the last row
        {"Up", "file", 2, 2, -1},
        {"Up Up Up", "file", 0, 0, -1},
        {"Return", "file", -1, -1, -1},              // nothing highlighted: nothing happens
        {"Down Return", "none", -1, -1, 11},
        {"Down Down Return", "sub", 0, 1, -1},       // a submenu opened by key starts on its first row
        {"Down Down Space", "sub", 0, 1, -1},
        {"Down Down KPEnter", "sub", 0, 1, -1},
        {"Down Down Right", "sub", 0, 1, -1},
        {"Down Down Right Down Down", "sub", 2, 1, -1},
        {"Down Down Right Up", "sub", 2, 1, -1},
        {"Down Down Right Right", "sub", 0, 1, -1},  // a submenu does not step the menu bar
        {"Down Down Right Left", "file", 1, 1, -1},
        {"Down Down Right Left Down", "file", 2, 2, -1},
        {"Down Down Right Return", "none", -1, 1, 21},
        {"Down Down Right Escape", "none", -1, 1, -1},
        {"s", "sub", -1, 1, -1},                     // by mnemonic: no row highlighted
        {"s b", "none", -1, 1, 22},
        {"s Down Down Down Return", "none", -1, 1, 23},
        {"d", "none", -1, -1, 13},
        {"Escape", "none", -1, -1, -1},
        {"Right", "edit", -1, -1, -1},
        {"Down Right", "edit", -1, 0, -1},           // a row without submenu steps to the next title
        {"Left", "help", -1, -1, -1},                // wraps to the last title
        {"Right Right Right", "file", -1, -1, -1},
        {"Right f", "none", -1, -1, 32},
        {"x", "file", -1, -1, -1},
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.keys);
        file->mHoveredItem = edit->mHoveredItem = help->mHoveredItem = -1;
        engine->commands.clear();
        root()->closeAllPopups(true);
        root()->processDestroyQueue();
        openFile();
        std::istringstream keys(c.keys);
        for (std::string k; keys >> k;) press(keyNamed(k));

        GuiMenu* g = grab();
        const std::string grabName = !g ? "none" : g->mParentMenu ? "sub" : g->getName();
        EXPECT_EQ(grabName, c.grab);
        if (g) {
            EXPECT_EQ(g->mHoveredItem, c.grabHover);
        }
        EXPECT_EQ(file->mHoveredItem, c.fileHover);
        EXPECT_EQ(lastCommand(), c.command);
        // The parent always knows its open submenu, and nothing else.
        EXPECT_EQ(file->mOpenChild, openSub());
        EXPECT_EQ(CountingMenu::alive, openSub() ? 1 : 0);
    }
}

TEST_F(MenuTest, MnemonicsRefuseCtrlAltAndGuiInEveryCombination) {
    const Uint16 bits[] = {KMOD_LSHIFT, KMOD_RSHIFT, KMOD_LCTRL, KMOD_RCTRL, KMOD_LALT, KMOD_RALT,
                           KMOD_LGUI,   KMOD_RGUI,   KMOD_NUM,   KMOD_CAPS,  KMOD_MODE};
    const int n = int(sizeof bits / sizeof bits[0]);
    for (int combo = 0; combo < (1 << n); ++combo) {
        Uint16 mod = 0;
        for (int b = 0; b < n; ++b)
            if (combo & (1 << b)) mod |= bits[b];
        engine->commands.clear();
        root()->closeAllPopups(true);
        openFile();
        press(SDLK_d, mod);
        const bool refused = (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
        ASSERT_EQ(lastCommand(), refused ? -1 : 13) << "mod " << mod;
        ASSERT_EQ(root()->mPopupStack.empty(), !refused) << "mod " << mod;
    }
}

TEST_F(MenuTest, ChoosingSendsTheCommandBeforeTheMenusClose) {
    int stackAtDispatch = -1, activeAtDispatch = -2;
    engine->onCommand = [&](AppWindow*, GuiEvent&) {
        stackAtDispatch = int(root()->mPopupStack.size());
        activeAtDispatch = bar->activeIndex();
    };
    openFile();
    SDL_StopTextInput();
    const SDL_Point p = rowCentre(file, 2);
    clickAt(p.x, p.y);

    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].cmd_id, GUI_CMD_MENU);
    EXPECT_EQ(engine->commands[0].source_id, 13);
    EXPECT_EQ(engine->commands[0].param, 0);
    EXPECT_EQ(engine->commands[0].source, file);
    EXPECT_EQ(stackAtDispatch, 1);
    EXPECT_EQ(activeAtDispatch, 0);
    EXPECT_TRUE(root()->mPopupStack.empty());
    EXPECT_EQ(bar->activeIndex(), -1);
    EXPECT_EQ(file->mHoveredItem, -1);
    EXPECT_TRUE(SDL_IsTextInputActive());
    // Persistent: out of the window but alive, with its rows, ready to open again.
    EXPECT_FALSE(root()->isChild(file));
    EXPECT_EQ(file->mParent, nullptr);
    EXPECT_EQ(file->rowCount(), 3);
    openFile();
    EXPECT_TRUE(root()->isChild(file));
}

TEST_F(MenuTest, ChoiceClicksNothingBehindTheMenu) {
    // The button lies under every row of "Datei"; it holds the focus from a click of its own.
    auto* button = root()->addChild(new GuiButton(root(), 77, 10, 30, 400, 100, GREY, "Unter", GuiDefaultFont, 0));
    clickAt(60, 100);
    ASSERT_EQ(engine->commands.size(), 1u);
    ASSERT_EQ(root()->getFocus(), button);
    struct Way {
        const char* name;
        std::function<void(MenuFixture&)> open;
        int row;
        int command;
    };
    const Way ways[] = {
        {"opened by its title", [](MenuFixture& f) { clickAt(f.titleCentre(0).x, f.titleCentre(0).y); }, 0, 11},
        {"opened from code", [](MenuFixture& f) { f.openFile(); }, 2, 13},
        {"submenu entry", [](MenuFixture& f) {
             f.openFile();
             press(SDLK_s);
         }, -1, 22},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        engine->commands.clear();
        w.open(*this);
        const SDL_Point p = w.row >= 0 ? rowCentre(file, w.row) : rowCentre(openSub(), 1);
        ASSERT_TRUE(button->contains(p.x, p.y));
        clickAt(p.x, p.y);
        ASSERT_EQ(engine->commands.size(), 1u) << "the choice alone, no click of the button";
        EXPECT_EQ(engine->commands[0].cmd_id, GUI_CMD_MENU);
        EXPECT_EQ(engine->commands[0].source_id, w.command);
        EXPECT_FALSE(button->mIsPressed);
        EXPECT_EQ(root()->getFocus(), button);
    }
    engine->commands.clear();
    clickAt(60, 100);
    EXPECT_EQ(engine->commands.size(), 1u) << "the button's own click still counts";
}

TEST_F(MenuTest, MouseHighlightsByHeightAndOpensSubmenusOnHover) {
    openFile();
    const int lh = file->lineHeight();
    // Left of the menu, at the height of row 2: the grab still sees the row.
    motion(file->mX + file->mWidth + 100, file->mY + 2 * lh + 1);
    EXPECT_EQ(file->mHoveredItem, 2);
    EXPECT_EQ(openSub(), nullptr);

    SDL_Point p = rowCentre(file, 1);
    motion(p.x, p.y);
    GuiMenu* sub = openSub();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mHoveredItem, -1);        // hover opens it with nothing highlighted
    EXPECT_EQ(sub->mParentIndex, 1);
    EXPECT_EQ(sub->mX, file->mX + file->mWidth - 2);
    EXPECT_EQ(sub->mY, file->mY + lh);
    EXPECT_EQ(sub->mWidth, GuiMenu::SUBMENU_WIDTH);
    EXPECT_EQ(sub->mHeight, 3 * sub->lineHeight());  // set when it opened, before any frame
    EXPECT_EQ(builds, 1);

    button(true, p.x, p.y);                  // a press on a submenu row does nothing
    button(false, p.x, p.y);
    EXPECT_TRUE(engine->commands.empty());
    EXPECT_EQ(openSub(), sub);

    const SDL_Point q = rowCentre(sub, 1);
    motion(q.x, q.y);
    EXPECT_EQ(grab(), sub);
    EXPECT_EQ(sub->mHoveredItem, 1);
    clickAt(q.x, q.y);
    EXPECT_EQ(lastCommand(), 22);
    EXPECT_EQ(engine->commands.back().source, sub);
    EXPECT_EQ(CountingMenu::alive, 0);
    EXPECT_EQ(file->mOpenChild, nullptr);
}

// Every way a submenu closes deletes it and leaves its parent without a pointer to it.
TEST_F(MenuTest, ClosedSubmenusAreDestroyedAndForgotten) {
    struct Way {
        const char* name;
        std::function<void(MenuFixture&)> close;
    };
    const Way ways[] = {
        {"Left", [](MenuFixture&) { press(SDLK_LEFT); }},
        {"Escape", [](MenuFixture&) { press(SDLK_ESCAPE); }},
        {"choice", [](MenuFixture&) { press(SDLK_a); }},
        {"outside press", [](MenuFixture&) { clickAt(600, 380); }},
        {"other row", [](MenuFixture& f) {
             const SDL_Point p = rowCentre(f.file, 0);
             motion(p.x, p.y);
         }},
        {"below the menu", [](MenuFixture& f) {
             motion(rowCentre(f.file, 1).x, rowCentre(f.file, 1).y);  // through the parent
             motion(20, f.file->mY + f.file->mHeight + 40);
         }},
        {"Down in the parent", [](MenuFixture& f) {
             motion(rowCentre(f.file, 1).x, rowCentre(f.file, 1).y);  // grab back to the parent
             press(SDLK_DOWN);
         }},
        {"other title", [](MenuFixture& f) { motion(f.titleCentre(2).x, f.titleCentre(2).y); }},
        {"focus lost", [](MenuFixture&) {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
             route(e);
         }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        root()->closeAllPopups(true);
        root()->processDestroyQueue();
        openFile();
        press(SDLK_s);
        ASSERT_NE(openSub(), nullptr);
        ASSERT_EQ(file->mOpenChild, openSub());
        w.close(*this);
        EXPECT_EQ(openSub(), nullptr);
        EXPECT_EQ(file->mOpenChild, nullptr);
        EXPECT_EQ(CountingMenu::alive, 0);
    }
}

TEST_F(MenuTest, SubmenuIsBuiltAfreshOnEveryOpening) {
    openFile();
    for (int opening = 1; opening <= 3; ++opening) {
        motion(rowCentre(file, 0).x, rowCentre(file, 0).y);
        motion(rowCentre(file, 1).x, rowCentre(file, 1).y);
        ASSERT_NE(openSub(), nullptr);
        EXPECT_EQ(openSub()->rowCount(), 3);
        EXPECT_EQ(builds, opening);
        EXPECT_EQ(CountingMenu::alive, 1);
    }
}

TEST_F(MenuTest, MenuHeightIsSetWhenItOpens) {
    EXPECT_EQ(file->mHeight, 0);
    openFile();
    EXPECT_EQ(file->mHeight, 3 * file->lineHeight());
    // An early press, before any frame was drawn, lands on the row and not outside the menu.
    const SDL_Point p = rowCentre(file, 2);
    button(true, p.x, p.y);
    EXPECT_EQ(lastCommand(), 13);
}

TEST_F(MenuTest, SubmenuThatOpensWhileItsParentClosesIsDropped) {
    file->mMenuItems.push_back(new GuiMenuItem(0, "&Zu", true, [](GuiMenu& m) {
        m.mMenuItems.push_back(new GuiMenuItem(99, "&X"));
        root()->closeAllPopups(true);      // the parent closes while its submenu is being made
    }));
    openFile();
    press(SDLK_z);
    EXPECT_TRUE(root()->mPopupStack.empty());
    EXPECT_EQ(file->mOpenChild, nullptr);
    EXPECT_EQ(CountingMenu::alive, 0);
    press(SDLK_x);
    EXPECT_TRUE(engine->commands.empty());
}

TEST_F(MenuTest, EmptyMenusAndOddEntriesDoNoHarm) {
    GuiMenu* empty = newMenu("empty", 100);
    bar->addTopMenu("&Leer", empty);
    ASSERT_TRUE(bar->openTopMenuLabel("&Leer"));
    EXPECT_EQ(empty->mHeight, 0);
    for (SDL_Keycode k : {SDLK_DOWN, SDLK_UP, SDLK_RETURN, SDLK_RIGHT, SDLK_LEFT, SDLK_a, SDLK_SPACE}) press(k);
    motion(empty->mX + 5, empty->mY + 5);
    EXPECT_EQ(empty->mHoveredItem, -1);
    EXPECT_EQ(grab(), empty);
    TestEngine::drawAlone(MainAppWindow, empty, 0x808080);
    press(SDLK_ESCAPE);                      // an empty menu still lets go of the keyboard
    EXPECT_TRUE(root()->mPopupStack.empty());

    // Rows with no label, with only a mark, and no entry at all.
    for (GuiMenuItem* item : file->mMenuItems) delete item;
    file->mMenuItems = {new GuiMenuItem(1, ""), new GuiMenuItem(2, "&"), nullptr, new GuiMenuItem(4, "&&")};
    openFile();
    EXPECT_EQ(file->mHeight, 4 * file->lineHeight());
    TestEngine::drawAlone(MainAppWindow, file, 0x808080);
    press(SDLK_AMPERSAND);
    EXPECT_TRUE(engine->commands.empty());
    press(SDLK_DOWN);
    press(SDLK_DOWN);
    press(SDLK_DOWN);
    EXPECT_EQ(file->mHoveredItem, 2);        // the arrow keys do not skip an empty row
    press(SDLK_RETURN);
    EXPECT_TRUE(engine->commands.empty());
    const SDL_Point p = rowCentre(file, 2);
    button(true, p.x, p.y);
    EXPECT_TRUE(engine->commands.empty());
    EXPECT_EQ(grab(), file);
    const SDL_Point q = rowCentre(file, 1);
    button(true, q.x, q.y);
    EXPECT_EQ(lastCommand(), 2);
}

TEST_F(MenuTest, CommandsNameTheEntryThatSentThem) {
    // A screenplay's wait_command matches the entry's name through this role, for any menu.
    GuiCommandSourceRole* role = file;
    std::string name;
    EXPECT_TRUE(role->commandSourceName(13, name));
    EXPECT_EQ(name, "three");
    openFile();
    press(SDLK_s);
    ASSERT_NE(openSub(), nullptr);
    GuiCommandSourceRole* subRole = openSub();
    EXPECT_TRUE(subRole->commandSourceName(23, name));
    EXPECT_EQ(name, "gamma");
    EXPECT_FALSE(role->commandSourceName(99, name));
}

TEST_F(MenuTest, PartRectsNameRowsOnly) {
    file->mMenuItems.insert(file->mMenuItems.begin(), nullptr);
    file->mMenuItems.push_back(new GuiMenuItem(14, "Vier"));  // unnamed
    openFile();
    const int lh = file->lineHeight();
    SDL_Rect r{};
    ASSERT_TRUE(file->partRect("three", r));
    EXPECT_EQ(r.x, file->mX);
    EXPECT_EQ(r.y, file->mY + 3 * lh);
    EXPECT_EQ(r.w, 220);
    EXPECT_EQ(r.h, lh);
    EXPECT_FALSE(file->partRect("", r));     // unnamed rows are not addressable
    EXPECT_FALSE(file->partRect("gamma", r));
    GuiObject* owner = nullptr;
    ASSERT_TRUE(root()->findPart("one", owner, r));
    EXPECT_EQ(owner, file);
    press(SDLK_s);
    ASSERT_TRUE(root()->findPart("gamma", owner, r));
    EXPECT_EQ(owner, openSub());
}

TEST_F(MenuTest, MenusWithoutWindowOrFontStayQuiet) {
    GuiMenu loose(nullptr, 5, 10, 10, 100, 0, GREY, "lose", nullptr);
    loose.mMenuItems = {new GuiMenuItem(1, "&A"), new GuiMenuItem(2, "&B", true, [](GuiMenu&) {})};
    EXPECT_EQ(loose.lineHeight(), 25);
    loose.fitHeight();
    EXPECT_EQ(loose.mHeight, 50);
    loose.chooseItem(0);
    loose.openSubmenu(1, true);
    EXPECT_TRUE(engine->commands.empty());
    EXPECT_EQ(loose.mOpenChild, nullptr);
    const std::vector<Uint32> px = TestEngine::drawAlone(MainAppWindow, &loose, 0x808080);
    EXPECT_EQ(TestEngine::pixel(px, 640, 50, 20), 0xC0C0C0u);

    file->mFont = nullptr;                   // a window whose default font is missing
    openFile();
    EXPECT_EQ(file->mHeight, 75);
    press(SDLK_s);
    ASSERT_NE(openSub(), nullptr);
    EXPECT_EQ(openSub()->lineHeight(), 25);
    root()->render(MainAppWindow->renderer);
}

TEST_F(MenuTest, DrawsRowsHighlightUnderlineAndChevron) {
    file->mX = 20;
    file->mY = 30;
    file->mWidth = 160;
    file->fitHeight();
    file->mHoveredItem = 1;
    const int lh = file->lineHeight();
    const std::vector<Uint32> px = TestEngine::drawAlone(MainAppWindow, file, 0x808080);
    auto at = [&](int x, int y) { return TestEngine::pixel(px, 640, x, y); };
    const int right = 20 + 160 - 3;
    EXPECT_EQ(at(right, 30 + lh / 2), 0xC0C0C0u);             // background
    EXPECT_EQ(at(right, 30 + lh + lh / 2), 0x000096u);        // highlighted row
    EXPECT_EQ(at(right, 30 + lh), 0xA0A0C8u);                 // its top edge
    EXPECT_EQ(at(right, 30 + 2 * lh - 1), 0xA0A0C8u);         // its bottom edge
    EXPECT_EQ(at(20, 30 + lh + lh / 2), 0xC0C0C0u);           // the highlight leaves the outer columns
    EXPECT_EQ(at(right, 30 + 3 * lh - 1), 0x000000u);         // bottom line
    EXPECT_EQ(at(20 - 1, 30 + 5), 0x808080u);                 // no border beside the menu
    const int ax = 20 + 160 - 9, ay = 30 + lh + lh / 2;
    EXPECT_EQ(at(ax - 1, ay), 0x000000u);                     // chevron tip
    EXPECT_EQ(at(ax - 6, ay - 4), 0x000000u);

    // White text on the highlighted row, black text on the others.
    bool white = false, black = false;
    for (int y = 30 + lh; y < 30 + 2 * lh; ++y)
        for (int x = 28; x < 80; ++x) white = white || at(x, y) == 0xFFFFFFu;
    for (int y = 30; y < 30 + lh; ++y)
        for (int x = 28; x < 80; ++x) black = black || at(x, y) == 0x000000u;
    EXPECT_TRUE(white);
    EXPECT_TRUE(black);

    // The underline of "&Eins" runs under the E, two pixels above the text's bottom.
    int th = 0, wE = 0;
    TTF_SizeUTF8(GuiDefaultFont, "E", &wE, &th);
    const int ty = 30 + (lh - th) / 2;
    for (int x = 28; x < 28 + wE; ++x) EXPECT_EQ(at(x, ty + th - 2), 0x000000u) << x;
    EXPECT_NE(at(28 + wE + 1, ty + th - 2), 0x000000u);
}

}  // namespace
