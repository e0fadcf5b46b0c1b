// The menu bar: title geometry, opening by index, label, next and previous, switching by hover,
// reopening by a press on the open title, what ends an open menu, parts and pixels.
#include "GuiCaretManager.h"
#include "MenuTestSupport.h"

namespace {

using MenuBarTest = MenuFixture;

// A failed measurement gives -1, so the expected title width becomes 23 instead of the 24 an empty
// title has, and the comparison can't pass by accident.
int textWidth(TTF_Font* font, const char* text) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text, &w, &h) != 0) return -1;
    return w;
}

TEST_F(MenuBarTest, TitlesAreTextWidthPlus24SideBySide) {
    struct Case {
        TTF_Font* font;
        std::vector<const char*> labels;
        std::vector<const char*> shown;      // what is measured
    };
    // The shown texts are written out by hand to pin down the marker rules: a single & vanishes,
    // && leaves one &, and a lone & leaves nothing, so that title is only its 24 pixels of
    // padding.
    const Case cases[] = {
        {GuiDefaultFont, {"&Datei", "&Bearbeiten"}, {"Datei", "Bearbeiten"}},
        {GuiDefaultFont, {"D&ialoge", "&&Mehr", "", "&"}, {"Dialoge", "&Mehr", "", ""}},
        {nullptr, {"&Datei", "&Bearbeiten", "&Hilfe"}, {"", "", ""}},  // no font: text measures 0
    };
    for (const Case& c : cases) {
        GuiMenuBar b(root(), -1, GREY, "MenuBar", c.font);
        for (const char* l : c.labels) b.addTopMenu(l, nullptr);
        int x = 0;
        for (size_t i = 0; i < c.labels.size(); ++i) {
            SCOPED_TRACE(c.labels[i]);
            // The condition keeps a null font and an empty string away from SDL_ttf. Without a
            // font the three titles are 24 wide each and start at 0, 24 and 48.
            const int w = (c.font && *c.shown[i] ? textWidth(c.font, c.shown[i]) : 0) + 24;
            EXPECT_EQ(b.mItems[i].x, x);
            EXPECT_EQ(b.mItems[i].w, w);
            x += w;
        }
        EXPECT_EQ(b.mX, 0);
        EXPECT_EQ(b.mHeight, 25);
    }
    // The bar takes its parent's width on every layout.
    bar->refreshLayout();
    // 640 is the width the fixture opens its window with.
    EXPECT_EQ(bar->mWidth, 640);
}

TEST_F(MenuBarTest, NextAndPreviousWrapAround) {
    struct Case {
        int active;                          // before; -1 = none
        bool next;
        int expected;
    };
    // The fixture's bar has titles 0 to 2. With none active, next starts at the first and previous
    // at the last; otherwise 2 steps on to 0 and 0 steps back to 2.
    const Case cases[] = {{-1, true, 0}, {0, true, 1}, {2, true, 0}, {-1, false, 2}, {0, false, 2}, {1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.active) + (c.next ? " next" : " prev"));
        // The cases with active -1 open nothing themselves, so they rely on this call to leave no
        // title active from the case before.
        root()->closeAllPopups(true);
        if (c.active >= 0) {
            ASSERT_TRUE(bar->openTopMenuIndex(size_t(c.active)));
        }
        EXPECT_TRUE(c.next ? bar->openNextTopMenu() : bar->openPrevTopMenu());
        EXPECT_EQ(bar->activeIndex(), c.expected);
        ASSERT_EQ(root()->mPopupStack.size(), 1u);  // the previous menu closed
        EXPECT_EQ(root()->mPopupStack[0], bar->mItems[size_t(c.expected)].menu);
    }
}

TEST_F(MenuBarTest, OpensByExactLabelBelowItsTitle) {
    EXPECT_FALSE(bar->openTopMenuLabel("Bearbeiten"));   // markers are part of the label
    EXPECT_FALSE(bar->openTopMenuLabel("&bearbeiten"));
    EXPECT_EQ(bar->activeIndex(), -1);
    // Text input is switched on first, so the check after opening shows that the menu turned it
    // off.
    SDL_StartTextInput();
    ASSERT_TRUE(bar->openTopMenuLabel("&Bearbeiten"));
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(bar->activeIndex(), 1);
    // A persistent menu is taken out of the window when it closes but is not deleted. That matters
    // here because the fixture's unique_ptr owns it.
    EXPECT_TRUE(edit->isPersistent());
    EXPECT_EQ(edit->mParent, root());
    // The menu hangs from the left edge of its own title, flush with the bottom of the 25 pixel
    // high bar.
    EXPECT_EQ(edit->mX, bar->mItems[1].x);
    EXPECT_EQ(edit->mY, 25);
    EXPECT_EQ(edit->mWidth, 220);
    EXPECT_EQ(grab(), edit);
}

TEST_F(MenuBarTest, AltWithAnUnderlinedLetterOpensItsTitleAlsoOverAnotherMenu) {
    // The fixture already has titles 0 to 2, so these three become 3, 4 and 5, the indexes the
    // table below refers to.
    bar->addTopMenu("D&ialoge", newMenu("dialogs", 220));
    bar->addTopMenu("Ohne", newMenu("plain", 220));          // underlines nothing
    bar->addTopMenu("&Leer", nullptr);                       // nothing to open
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        int openBefore;                      // -1: none
        int opens;                           // -1: the key is not the bar's
    };
    // Either Alt key counts. Shift and Num Lock held with it change nothing, while Ctrl or GUI
    // held with it makes the bar refuse the key.
    const Case cases[] = {
        {SDLK_d, KMOD_LALT, -1, 0},
        {SDLK_b, KMOD_RALT, -1, 1},
        {SDLK_h, KMOD_LALT, 0, 2},           // another menu was open: it switches
        {SDLK_i, KMOD_LALT, -1, 3},          // the underline need not be the first letter
        {SDLK_i, KMOD_LALT | KMOD_LSHIFT | KMOD_NUM, -1, 3},
        {SDLK_b, KMOD_NONE, -1, -1},         // without Alt it is the focus's key
        {SDLK_b, KMOD_LALT | KMOD_LCTRL, -1, -1},
        {SDLK_b, KMOD_LALT | KMOD_LGUI, -1, -1},
        {SDLK_o, KMOD_LALT, -1, -1},         // "Ohne" shows no underline
        {SDLK_l, KMOD_LALT, -1, -1},         // "&Leer" has no menu
        {SDLK_x, KMOD_LALT, 1, -1},          // no title: the open menu stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.key)) + " mod " + std::to_string(c.mod));
        // Open popups and the active title are separate states. Both are reset, so a case with
        // openBefore -1 starts with an empty stack and no title marked.
        root()->closeAllPopups(false);
        bar->clearActive();
        if (c.openBefore >= 0) {
            ASSERT_TRUE(bar->openTopMenuIndex(size_t(c.openBefore)));
        }
        EXPECT_EQ(bar->openByMnemonic(c.key, c.mod), c.opens >= 0);
        // A refused key must leave things as they were: Alt+X over title 1 still expects 1 and its
        // menu alone on the stack, while Alt+H over title 0 expects 2.
        const int active = c.opens >= 0 ? c.opens : c.openBefore;
        EXPECT_EQ(bar->activeIndex(), active);
        ASSERT_EQ(root()->mPopupStack.size(), active >= 0 ? 1u : 0u);
        if (active >= 0) {
            EXPECT_EQ(root()->mPopupStack[0], bar->mItems[size_t(active)].menu);
        }
    }
    EXPECT_EQ(GuiMenuBar::of(root()), bar);
    EXPECT_EQ(GuiMenuBar::of(nullptr), nullptr);
}

TEST_F(MenuBarTest, TitlesWithoutMenuOrBarWithoutWindowOpenNothing) {
    bar->addTopMenu("&Leer", nullptr);
    EXPECT_FALSE(bar->openTopMenuIndex(size_t(3)));
    EXPECT_FALSE(bar->openTopMenuIndex(size_t(99)));
    EXPECT_FALSE(bar->openTopMenuLabel("&Leer"));
    clickAt(bar->mItems[3].x + 5, 10);
    EXPECT_EQ(bar->activeIndex(), -1);
    EXPECT_TRUE(root()->mPopupStack.empty());
    // Stepping onto it from the title before finds nothing to open.
    ASSERT_TRUE(bar->openTopMenuIndex(size_t(2)));
    // The step goes from 2 to 3, which has no menu. It fails there instead of skipping on to title
    // 0, and title 2 stays active.
    EXPECT_FALSE(bar->openNextTopMenu());
    EXPECT_EQ(bar->activeIndex(), 2);

    // With a null parent the bar has no window to put a popup in, so even a title that has a menu
    // can't open it.
    GuiMenuBar loose(nullptr, -1, GREY, "MenuBar", GuiDefaultFont);
    GuiMenu m(nullptr, -1, 0, 0, 100, 0, GREY, "m", GuiDefaultFont);
    loose.addTopMenu("&M", &m);
    EXPECT_FALSE(loose.openTopMenuIndex(size_t(0)));
    EXPECT_FALSE(loose.openNextTopMenu());

    // A bar with no titles has no index to wrap to, so both steps must fail cleanly. The window's
    // child list holds it, and TearDown deletes it from there.
    GuiMenuBar* none = root()->addChild(new GuiMenuBar(root(), -1, GREY, "leer", GuiDefaultFont));
    EXPECT_FALSE(none->openNextTopMenu());
    EXPECT_FALSE(none->openPrevTopMenu());
    EXPECT_FALSE(none->openTopMenuLabel(""));
    EXPECT_EQ(none->hitTopIndex(5, 5), -1);
    TestEngine::drawAlone(MainAppWindow, none, 0x808080);
}

TEST_F(MenuBarTest, PointerSwitchesMenusAlongTheBar) {
    clickAt(titleCentre(0).x, titleCentre(0).y);
    ASSERT_EQ(bar->activeIndex(), 0);
    ASSERT_EQ(grab(), file);
    EXPECT_EQ(root()->mMouseCapture, nullptr);  // the release ended the press on the bar

    // The first menu still holds the input grab when this motion arrives. Reaching another title
    // is enough to swap the menus, with no press.
    motion(titleCentre(1).x, titleCentre(1).y);
    EXPECT_EQ(bar->activeIndex(), 1);
    EXPECT_EQ(grab(), edit);
    EXPECT_FALSE(root()->isChild(file));

    // Past the last title nothing changes.
    motion(bar->mItems[2].x + bar->mItems[2].w + 40, 12);
    EXPECT_EQ(bar->activeIndex(), 1);
    EXPECT_EQ(grab(), edit);

    // A press on the open title reopens the same menu.
    clickAt(titleCentre(1).x, titleCentre(1).y);
    EXPECT_EQ(bar->activeIndex(), 1);
    EXPECT_EQ(root()->mPopupStack.size(), 1u);
    EXPECT_EQ(grab(), edit);
    EXPECT_TRUE(engine->commands.empty());   // the bar sends nothing itself
}

TEST_F(MenuBarTest, ChoiceEscapeAndOutsideClickClearTheTitle) {
    struct Way {
        const char* name;
        std::function<void(MenuFixture&)> end;
        // Source id of the entry chosen, or -1, which lastCommand() returns when nothing was sent.
        int command;
    };
    const Way ways[] = {
        {"choice", [](MenuFixture&) { press(SDLK_e); }, 11},
        {"Escape", [](MenuFixture&) { press(SDLK_ESCAPE); }, -1},
        {"outside press", [](MenuFixture&) { clickAt(500, 300); }, -1},
        {"submenu choice", [](MenuFixture&) {
             // S opens the "&Sub" row's submenu, and A then chooses "&Alpha" in it, whose id is
             // 21.
             press(SDLK_s);
             press(SDLK_a);
         }, 21},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        engine->commands.clear();
        // Text input is off even before the menu opens, yet is expected on afterwards: closing
        // switches it on and does not merely restore the earlier state.
        SDL_StopTextInput();
        openFile();
        w.end(*this);
        EXPECT_EQ(bar->activeIndex(), -1);
        EXPECT_TRUE(root()->mPopupStack.empty());
        EXPECT_TRUE(SDL_IsTextInputActive());
        EXPECT_EQ(lastCommand(), w.command);
    }
    // Closing a single popup keeps the title.
    openFile();
    root()->closeTopPopup(false);
    EXPECT_EQ(bar->activeIndex(), 0);
}

// A widget that takes typed text: the caret follows the keyboard focus to it.
struct Field : GuiObject, IEditable {
    // The field covers x 300 to 499 and y 200 to 229, so the click at 310, 210 in the test below
    // lands in it.
    Field() : GuiObject(nullptr, 5, 300, 200, 200, 30, MenuFixture::GREY) {}
    void handleEvent(GuiEvent& ev) override {
        // Only text events are recorded, so key presses meant for the menus leave no trace in the
        // typed text.
        if (ev.raw && ev.raw->type == SDL_TEXTINPUT) typed += ev.raw->text.text;
    }
    std::string typed;
};

TEST_F(MenuBarTest, ClickedTitlesLeaveTheFocusAndTheCaretWhereTheyWere) {
    auto* field = root()->addChild(new Field());
    struct Way {
        const char* name;
        std::function<void(MenuFixture&)> go;
    };
    const Way ways[] = {
        {"title clicked, Escape", [](MenuFixture& f) {
             clickAt(f.titleCentre(0).x, f.titleCentre(0).y);
             press(SDLK_ESCAPE);
         }},
        {"open title clicked again, then another", [](MenuFixture& f) {
             // The second click reopens the same menu and the third changes to "&Hilfe". A single
             // Escape must then be enough to empty the stack.
             clickAt(f.titleCentre(0).x, f.titleCentre(0).y);
             clickAt(f.titleCentre(0).x, f.titleCentre(0).y);
             clickAt(f.titleCentre(2).x, f.titleCentre(2).y);
             press(SDLK_ESCAPE);
         }},
        {"bar clicked beside the titles", [](MenuFixture&) { clickAt(600, 12); }},
        {"title clicked, entry chosen", [](MenuFixture& f) {
             clickAt(f.titleCentre(0).x, f.titleCentre(0).y);
             // The row's centre is worked out only after the title click, because opening is what
             // places the menu below its title.
             const SDL_Point p = rowCentre(f.file, 0);
             clickAt(p.x, p.y);
         }},
    };
    GuiCaretManager& caret = engine->getCaretManager();
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        field->typed.clear();
        // Each case starts from a real click, which gives the field both the focus and the caret.
        // The asserts make sure there is something to lose.
        clickAt(310, 210);
        ASSERT_EQ(root()->getFocus(), field);
        ASSERT_EQ(caret.getOwner(), field);
        w.go(*this);
        EXPECT_TRUE(root()->mPopupStack.empty());
        EXPECT_EQ(root()->getFocus(), field);
        EXPECT_TRUE(field->mHasFocus);
        EXPECT_FALSE(bar->mHasFocus);
        EXPECT_EQ(caret.getOwner(), field);
        // press() sends only key-down events, so the text event that would follow a typed letter
        // is built by hand.
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        SDL_strlcpy(t.text.text, "b", sizeof t.text.text);
        route(t);
        EXPECT_EQ(field->typed, "b") << "typing after the menu reaches the field";
    }
}

TEST_F(MenuBarTest, PartsAreTheTitlesOfNamedMenus) {
    // Parts are looked up by the menu's name, not the title's label. Clearing this name must make
    // both "edit" and the empty string find nothing.
    edit->setName("");
    SDL_Rect r{};
    ASSERT_TRUE(bar->partRect("help", r));
    EXPECT_EQ(r.x, bar->mItems[2].x);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.w, bar->mItems[2].w);
    EXPECT_EQ(r.h, 25);
    EXPECT_FALSE(bar->partRect("edit", r));
    EXPECT_FALSE(bar->partRect("", r));      // the unnamed menu does not answer to ""
    // Edges are half-open: a title owns its first column, the pixel left of it belongs to its
    // neighbour, and row 24 is the last one inside the bar.
    EXPECT_EQ(bar->hitTopIndex(bar->mItems[1].x, 0), 1);
    EXPECT_EQ(bar->hitTopIndex(bar->mItems[1].x - 1, 24), 0);
    EXPECT_EQ(bar->hitTopIndex(bar->mItems[1].x, 25), -1);
}

TEST_F(MenuBarTest, DrawsWhiteBarActiveTitleAndUnderlines) {
    // This marks the title without opening its menu, so the bar can be drawn by itself.
    bar->setActiveIndex(1);
    const std::vector<Uint32> px = TestEngine::drawAlone(MainAppWindow, bar, 0x808080);
    auto at = [&](int x, int y) { return TestEngine::pixel(px, 640, x, y); };
    const GuiMenuBar::TopMenu& t = bar->mItems[1];
    // Two pixels in from the corner is inside the outline and still left of the text, which starts
    // 12 pixels into the title.
    EXPECT_EQ(at(t.x + 2, 2), 0x000096u);    // active title
    EXPECT_EQ(at(t.x, 10), 0xA0A0C8u);       // its outline
    EXPECT_EQ(at(t.x + t.w - 1, 10), 0xA0A0C8u);
    EXPECT_EQ(at(2, 2), 0xFFFFFFu);          // the bar is white whatever its colour
    EXPECT_EQ(at(600, 24), 0x000000u);       // bottom line
    EXPECT_EQ(at(600, 25), 0x808080u);

    // "&Datei": the D is underlined, two pixels above the text's bottom.
    int wD = 0, th = 0;
    TTF_SizeUTF8(GuiDefaultFont, "D", &wD, &th);
    // The text is centred in the bar's 25 rows. If it were 17 high, it would start at row 4 and
    // the underline would lie in row 19.
    const int ty = (25 - th) / 2;
    for (int x = 12; x < 12 + wD; ++x) EXPECT_EQ(at(x, ty + th - 2), 0x000000u) << x;
    // Just past the D the row is white again, so the line runs under the marked letter and not the
    // whole word.
    EXPECT_EQ(at(12 + wD + 1, ty + th - 2), 0xFFFFFFu);
}

TEST_F(MenuBarTest, ReleaseRestoresColourAndLogsMenuUp) {
    // The colour and the pressed flag are set by hand to values the release has to undo; red must
    // go from 1 back to 192.
    bar->mColor = SDL_Color{1, 2, 3, 255};
    bar->mIsPressed = true;
    ::testing::internal::CaptureStdout();
    button(true, 300, 10);                   // not on a title: nothing opens
    button(false, 300, 10);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("MENU UP"), std::string::npos);
    EXPECT_FALSE(bar->mIsPressed);
    EXPECT_EQ(bar->mColor.r, GREY.r);
    EXPECT_EQ(bar->activeIndex(), -1);
}

}  // namespace
