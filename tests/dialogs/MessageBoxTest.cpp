// Message boxes: what the style word and the text decide (buttons, defaults, Escape, wrapping,
// size), how the demo's policy routes keys and clicks to them, and what they draw.
#include "DemoFixture.h"
#include "GuiButton.h"
#include "GuiLabel.h"
#include "GuiMessageBoxDialog.h"
#include "GuiTranslation.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace {

// std::string's count constructor repeats a single char, but an umlaut takes two bytes in UTF-8,
// so whole strings are repeated here.
std::string rep(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

constexpr int OK = GUI_ID_MODAL_OK, CANCEL = GUI_ID_MODAL_CANCEL, YES = GUI_ID_MODAL_YES, NO = GUI_ID_MODAL_NO;

}  // namespace

// GuiPlanMessageBox turns text and style into a plan without opening a window, so these rules are
// checked on plain data. OK is the fallback: it appears when neither Yes nor No is asked for, even
// if the style names only Cancel. Escape gives Cancel if that button exists, otherwise No,
// otherwise the one button left.
TEST(MessageBoxPlan, ButtonsDefaultsAndEscape) {
    struct Case {
        long style;
        std::vector<int> buttons;
        int defaultIndex;
        ModalResult escape;
    };
    // A default bit pointing past the last button falls back to the first one, not to the nearest:
    // button 3 of two gives index 0. If both default bits are set, the third button wins.
    const Case cases[] = {
        {0, {OK}, 0, ModalResult::Ok},
        {GUI_MB_OK, {OK}, 0, ModalResult::Ok},
        {GUI_MB_CANCEL, {OK, CANCEL}, 0, ModalResult::Cancel},
        {GUI_MB_YES | GUI_MB_CANCEL, {YES, CANCEL}, 0, ModalResult::Cancel},
        {GUI_MB_YES_NO, {YES, NO}, 0, ModalResult::No},
        {GUI_MB_NO, {NO}, 0, ModalResult::No},
        {GUI_MB_YES, {YES}, 0, ModalResult::Yes},
        {GUI_MB_DEFAULT_BUTTON_2, {OK}, 0, ModalResult::Ok},         // one button: no second default
        {GUI_MB_OK_CANCEL | GUI_MB_DEFAULT_BUTTON_3, {OK, CANCEL}, 0, ModalResult::Cancel},
        {135683, {OK, CANCEL}, 1, ModalResult::Cancel},               // the demo's confirmation box
        {267278, {YES, NO, CANCEL}, 2, ModalResult::Cancel},          // the demo's three-way question
        {GUI_MB_YES_NO | GUI_MB_CANCEL | GUI_MB_DEFAULT_BUTTON_2 | GUI_MB_DEFAULT_BUTTON_3, {YES, NO, CANCEL}, 2,
         ModalResult::Cancel},
        {GUI_MB_YES_NO | GUI_MB_DEFAULT_BUTTON_2, {YES, NO}, 1, ModalResult::No},
        {long(0x7ff00000) | GUI_MB_YES, {YES}, 0, ModalResult::Yes},  // unknown bits change nothing
    };
    for (const Case& c : cases) {
        const GuiMessageBoxPlan p = GuiPlanMessageBox("x", c.style);
        EXPECT_EQ(p.buttonIds, c.buttons) << c.style;
        EXPECT_EQ(p.defaultIndex, c.defaultIndex) << c.style;
        EXPECT_EQ(p.escapeResult, c.escape) << c.style;
    }
}

// Lines hold up to 40 bytes and break at blanks: 19 + 1 + 20 = 40 stays together, 20 + 1 + 20 = 41
// is split. Runs of blanks shrink to one and vanish at both ends, a final newline adds no line,
// and a longer word stays whole. Even empty text yields one empty line.
TEST(MessageBoxPlan, Wrapping) {
    const std::string word40(40, 'a'), word60(60, 'b');
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"\n", {""}},
        {"Hallo\n", {"Hallo"}},
        {"eins\n\nzwei", {"eins", "", "zwei"}},
        {"  viel   Luft\t hier  ", {"viel Luft hier"}},
        {"   ", {""}},
        {std::string(20, 'x') + " " + std::string(20, 'y'), {std::string(20, 'x'), std::string(20, 'y')}},  // 41
        {std::string(19, 'x') + " " + std::string(20, 'y'), {std::string(19, 'x') + " " + std::string(20, 'y')}},
        {word60 + " c", {word60, "c"}},
        {"c " + word40, {"c", word40}},
        // Umlauts count by their bytes: 13 x "ä" (26) + " " + 7 x "ü" (14) is 41 bytes.
        {rep("\xC3\xA4", 13) + " " + rep("\xC3\xBC", 7), {rep("\xC3\xA4", 13), rep("\xC3\xBC", 7)}},
        {rep("\xC3\xA4", 13) + " " + rep("\xC3\xBC", 6), {rep("\xC3\xA4", 13) + " " + rep("\xC3\xBC", 6)}},
        {"Gr\xC3\xBC\xC3\x9F" "e \xFF\xFE kaputt", {"Gr\xC3\xBC\xC3\x9F" "e \xFF\xFE kaputt"}},  // bytes kept as they are
    };
    for (const Case& c : cases) EXPECT_EQ(GuiWrapMessage(c.text), c.lines) << c.text;
}

// The width is 8 per byte of the longest line plus margins and icon space, and at least 320; the
// button row can widen it. The height is 20 per line plus 75, and at least 130: "kurz" would need
// only 4 x 8 + 32 = 64 by 20 + 75 = 95, so both minimums apply.
TEST(MessageBoxPlan, Sizes) {
    struct Case {
        std::string text;
        long style;
        int w, h;
    };
    const std::string line40(40, 'm');
    const Case cases[] = {
        {"kurz", 0, 320, 130},
        {line40, 0, 352, 130},                                   // 320 text + 32
        {line40, GUI_MB_ICON_INFO, 396, 130},                    // + 44 icon space
        {std::string(60, 'w'), 0, 452, 130},                     // text width capped at 420
        {"a\nb\nc", 0, 320, 135},                                // 3 x 20 + 75
        {"x", GUI_MB_YES_NO | GUI_MB_CANCEL, 356, 130},          // 3 x 100 + 2 x 12 + 32
        {"x", GUI_MB_ICON_ERROR, 320, 130},                      // icon height 32 + 75 < 130
    };
    for (const Case& c : cases) {
        const GuiMessageBoxPlan p = GuiPlanMessageBox(c.text, c.style);
        EXPECT_EQ(p.width, c.w) << c.text;
        EXPECT_EQ(p.height, c.h) << c.text;
    }
    // A huge text is cut to a box that still fits a screen.
    std::string huge;
    // Every seventh word ends in a newline, which alone gives 2858 line breaks before any
    // wrapping.
    for (int i = 0; i < 20000; ++i) huge += "Wort" + std::to_string(i) + (i % 7 ? " " : "\n");
    const GuiMessageBoxPlan p = GuiPlanMessageBox(huge, 0);
    EXPECT_EQ(p.lines.size(), size_t(GUI_MB_MAX_LINES));
    // The last line is the ellipsis U+2026. It counts towards the limit, so it takes the place of
    // a text line.
    EXPECT_EQ(p.lines.back(), "\xE2\x80\xA6");
    EXPECT_EQ(p.height, 20 * GUI_MB_MAX_LINES + 75);
}

TEST(MessageBoxPlan, NoMainWindowGivesNull) {
    // MainAppWindow is global, so it must be put back for the tests that follow. The check in
    // between is an EXPECT, which doesn't return early and so can't skip the restore.
    AppWindow* saved = MainAppWindow;
    MainAppWindow = nullptr;
    EXPECT_EQ(GuiMessageBox("Text", "Titel", 0, -1, -1), nullptr);
    MainAppWindow = saved;
}

namespace {

// Drives real boxes through the demo. The helpers look the box up in the global window list on
// each call instead of keeping a pointer, because the window is destroyed in a demo iteration
// after the box closes.
class MessageBoxes : public DemoFixture {
protected:
    MessageBoxes() : DemoFixture(true) {}

    void SetUp() override {
        DemoFixture::SetUp();
        // The expected captions and log lines are German, so the language is set before a test
        // opens its first box.
        GuiSetLanguage("de");
    }
    void TearDown() override {
        GuiSetLanguage("");
        DemoFixture::TearDown();
    }

    // Returns the first message box window in the list, so a closed box has to be gone before a
    // new one is looked up.
    AppWindow* dialogWindow() const {
        for (AppWindow* aw : GuiGlobalWindowList)
            if (dynamic_cast<GuiMessageBoxDialog*>(aw->main_window)) return aw;
        return nullptr;
    }
    GuiMessageBoxDialog* box() const {
        AppWindow* aw = dialogWindow();
        // The static_cast holds because dialogWindow() has already checked the type with
        // dynamic_cast.
        return aw ? static_cast<GuiMessageBoxDialog*>(aw->main_window) : nullptr;
    }
    GuiMessageBoxDialog* openMenu(int id) {
        // An EXPECT, because gtest's ASSERT macros can't be used in a function that returns a
        // value. Callers have to check the result for null themselves.
        EXPECT_TRUE(demo->openDemoDialog(main, id));
        // This iteration also removes a box closed just before, so box() finds the new one even if
        // the test ran no iteration in between.
        demo->runIteration(false);
        return box();
    }
    // Looks the button up by object name, which doesn't change with the language, and clicks its
    // middle. A failed ASSERT leaves only this helper, not the calling test.
    void clickButton(const std::string& name) {
        AppWindow* aw = dialogWindow();
        ASSERT_NE(aw, nullptr);
        GuiObject* b = aw->main_window->findByName(name);
        ASSERT_NE(b, nullptr) << name;
        click(aw, b->mX + b->mWidth / 2, b->mY + b->mHeight / 2);
    }
    std::string caption(const std::string& name) const {
        GuiObject* b = box() ? box()->findByName(name) : nullptr;
        // A missing box or button gives a text that matches no caption, so the comparison fails
        // instead of the test crashing.
        return b ? static_cast<GuiButton*>(b)->getLabel() : "<none>";
    }
};

}  // namespace

// A menu id opens the box, a key or click closes it, and the result arrives as a log line. The
// modal state ends at once, but the window stays until the next iteration, so the two are checked
// before and after runIteration.
TEST_F(MessageBoxes, KeysAndButtonsGiveTheirResults) {
    struct Case {
        int menu;
        const char* action;                  // "escape", "return" or a button name
        const char* line;
    };
    // Return follows the default button: the Yes/No box answers "Ja", while the three-button box,
    // whose default is the third, answers "Abbrechen".
    const Case cases[] = {
        {MENU_DLG_MSG_OK, "escape", "Dialog: OK"},
        {MENU_DLG_MSG_OK, "return", "Dialog: OK"},
        {MENU_DLG_MSG_OK_CANCEL, "return", "Dialog: Abbrechen"},  // its default is button 2
        {MENU_DLG_MSG_OK_CANCEL, "ok", "Dialog: OK"},             // a click ignores the default
        {MENU_DLG_MSG_OK_CANCEL, "escape", "Dialog: Abbrechen"},
        {MENU_DLG_MSG_YES_NO, "yes", "Dialog: Ja"},
        {MENU_DLG_MSG_YES_NO, "no", "Dialog: Nein"},
        {MENU_DLG_MSG_YES_NO, "escape", "Dialog: Nein"},
        {MENU_DLG_MSG_YES_NO, "return", "Dialog: Ja"},
        {MENU_DLG_MSG_YES_NO_CANCEL, "return", "Dialog: Abbrechen"},
        {MENU_DLG_MSG_YES_NO_CANCEL, "no", "Dialog: Nein"},
        {MENU_DLG_MSG_YES_NO_CANCEL, "cancel", "Dialog: Abbrechen"},
        {MENU_DLG_MSG_ON_TOP, "ok", "Dialog: OK"},
    };
    for (const Case& c : cases) {
        // Starts each round with an empty log, so the comparison below also catches a result that
        // is reported twice.
        log.lines.clear();
        ASSERT_NE(openMenu(c.menu), nullptr) << c.menu;
        ASSERT_TRUE(demo->hasModal());
        const std::string a = c.action;
        if (a == "escape")
            key(dialogWindow(), SDLK_ESCAPE);
        else if (a == "return")
            key(dialogWindow(), SDLK_RETURN);
        else
            clickButton(a);
        EXPECT_EQ(log.lines, std::vector<std::string>{c.line}) << c.menu << " " << a;
        EXPECT_FALSE(demo->hasModal());
        demo->runIteration(false);
        EXPECT_EQ(dialogWindow(), nullptr) << "the closed box's window is destroyed";
    }
}

TEST_F(MessageBoxes, CaptionsAreTranslatedAndButtonsCentred) {
    GuiMessageBoxDialog* b = openMenu(MENU_DLG_MSG_YES_NO_CANCEL);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(caption("yes"), "Ja");
    EXPECT_EQ(caption("no"), "Nein");
    EXPECT_EQ(caption("cancel"), "Abbrechen");
    EXPECT_EQ(dialogWindow()->title, "Frage");
    // 36 bytes x 8 + icon 44 + 32 = 364 wide: the row of 3 x 100 + 2 x 12 starts at 20.
    EXPECT_EQ(b->mWidth, 364);
    EXPECT_EQ(b->findByName("yes")->mX, 20);
    // One button and one gap further on: 20 + 100 + 12 = 132.
    EXPECT_EQ(b->findByName("no")->mX, 132);
    EXPECT_EQ(b->findByName("cancel")->mY, b->mHeight - 41);
    EXPECT_EQ(b->getDefaultButton(), b->findByName("cancel"));
    // The box has to be closed first, since a second modal box is refused while one is open.
    key(dialogWindow(), SDLK_ESCAPE);

    // The caption is expected to follow the language set before the box is opened; with "C" it
    // stays in English.
    GuiSetLanguage("C");
    openMenu(MENU_DLG_MSG_OK_CANCEL);
    EXPECT_EQ(caption("cancel"), "Cancel");
    key(dialogWindow(), SDLK_ESCAPE);
}

TEST_F(MessageBoxes, F4OpensCaptionWithWrappedLabels) {
    key(SDLK_F4);
    GuiMessageBoxDialog* b = box();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(dialogWindow()->title, "Caption");
    std::vector<std::string> labels;
    // The box holds one label per wrapped line, in order, and a blank line in the text keeps its
    // own empty label.
    for (GuiObject* c : b->mChildren)
        if (auto* l = dynamic_cast<GuiLabel*>(c)) labels.push_back(l->getLabel());
    EXPECT_EQ(labels, (std::vector<std::string>{"Das ist nur eine simple MessageBox mit",
                                                "einem sehr langen Text um zu sehen ob",  // + " die" is 41
                                                "die Zeilentrennung gut funktioniert!", "", "Hier geht es weiter!"}));
    EXPECT_EQ(b->mWidth, 336);               // 38 bytes x 8 + 32
    // Five lines, the empty one included: 5 x 20 + 75 = 175.
    EXPECT_EQ(b->mHeight, 175);
    // With a single button there is no choice to point out, so no default is marked.
    EXPECT_FALSE(b->marksDefault());
    key(dialogWindow(), SDLK_ESCAPE);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Dialog: OK"});
}

TEST_F(MessageBoxes, MainWindowGetsNothingWhileABoxIsOpen) {
    // The probe covers 0..40 in both directions, so the clicks at 20,20 hit its middle. The same
    // click is sent with the box open and again after it closes; the second one shows that the
    // first was silent because of the box.
    auto* probe = root()->addChild(new GuiButton(root(), 4242, 0, 0, 40, 40, SDL_Color{1, 2, 3, 255}, "p",
                                                 GuiDefaultFont, 0));
    // The log shows this name and not the label "p", so it must match the expected line below.
    probe->setName("probe");
    openMenu(MENU_DLG_MSG_OK);
    click(20, 20);
    key(SDLK_F4);                            // no second box from the main window's keys
    EXPECT_TRUE(log.lines.empty());
    int boxes = 0;
    // Adds 1 for each message box window, so a second one opened by F4 would show up even if it
    // logged nothing.
    for (AppWindow* aw : GuiGlobalWindowList) boxes += dynamic_cast<GuiMessageBoxDialog*>(aw->main_window) != nullptr;
    EXPECT_EQ(boxes, 1);
    key(dialogWindow(), SDLK_RETURN);
    // Needs no iteration before it, because closing the box frees the main window's input at once.
    click(20, 20);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Dialog: OK", "Button: probe"}));
}

// The refused request returns null and leaves the first box in charge: it is still the modal one
// and still answers. Nothing is queued, so closing it ends the modal state.
TEST_F(MessageBoxes, SecondModalRequestIsRefused) {
    GuiMessageBoxDialog* first = openMenu(MENU_DLG_MSG_YES_NO);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GuiMessageBox("zweite", "Zweite", 0, -1, -1), nullptr);
    EXPECT_EQ(demo->m_modal, first);
    key(dialogWindow(), SDLK_ESCAPE);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Dialog: Nein"});
    EXPECT_FALSE(demo->hasModal());
}

TEST_F(MessageBoxes, BadTextsStillOpen) {
    // In order: no text, one word far beyond the width cap, broken UTF-8 (a lead byte followed by
    // "(" and a three-byte character cut short), and far more newlines than a box shows.
    const std::string texts[] = {"", std::string(100000, 'x'), "\xFF\xC3(\xE2\x82", std::string(5000, '\n')};
    for (const std::string& t : texts) {
        GuiMessageBoxDialog* b = GuiMessageBox(t, "Test", 0, 10, 10);
        ASSERT_NE(b, nullptr);
        demo->runIteration(false);
        key(dialogWindow(), SDLK_ESCAPE);
        // Destroys the closed box; otherwise dialogWindow() could find it again in the next round.
        demo->runIteration(false);
    }
    // The log isn't cleared between texts, so four lines mean one result for each.
    EXPECT_EQ(log.lines.size(), 4u);
}

// The position counts from the usable area of display 0, not from the screen corner. If a panel
// takes 40 pixels at the top, a y of 30 puts the box at 70.
TEST_F(MessageBoxes, UncenteredBoxSitsInTheUsableArea) {
    SDL_Rect usable{0, 0, 0, 0};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    GuiMessageBox("x", "Ort", 0, 20, 30);
    int x = 0, y = 0;
    SDL_GetWindowPosition(dialogWindow()->window, &x, &y);
    EXPECT_EQ(x, usable.x + 20);
    EXPECT_EQ(y, usable.y + 30);
    key(dialogWindow(), SDLK_ESCAPE);
}

TEST_F(MessageBoxes, IconsAndDefaultMarking) {
    struct Case {
        long style;
        int x, y;
        SDL_Color expect;                    // what the icon shows there
    };
    // The coordinates are relative to the icon's own corner. Where two icon bits are set, the
    // sampled colour tells which one was drawn.
    const Case cases[] = {
        {GUI_MB_ICON_ERROR | GUI_MB_ICON_WARNING, 8, 16, {204, 31, 31, 255}},      // error wins
        {GUI_MB_ICON_WARNING | GUI_MB_ICON_QUESTION, 8, 27, {242, 179, 26, 255}},  // warning wins
        {GUI_MB_ICON_WARNING, 16, 25, {0, 0, 0, 255}},                             // its dot
        {GUI_MB_ICON_INFO, 8, 16, {38, 102, 204, 255}},
        {GUI_MB_ICON_INFO, 16, 19, {255, 255, 255, 255}},                          // the stem
        {GUI_MB_ICON_INFO | GUI_MB_ICON_QUESTION, 15, 15, {38, 102, 204, 255}},    // no stem there
        {GUI_MB_ICON_QUESTION, 16, 25, {255, 255, 255, 255}},                      // its dot
    };
    for (const Case& c : cases) {
        // OK and Cancel are added because a box with one button marks no default, and the marking
        // is checked in the same drawing.
        GuiMessageBoxDialog* b = GuiMessageBox("x", "Icon", c.style | GUI_MB_OK_CANCEL, -1, -1);
        ASSERT_NE(b, nullptr);
        AppWindow* aw = dialogWindow();
        const std::vector<Uint32> px = TestEngine::drawAlone(aw, b, 0x00FF00);
        // The icon's corner lies at 16,16 in the box, so the table's 8,16 reads pixel 24,32. The
        // colours may be off by 12 per channel, while the marking below must match exactly.
        const SDL_Color got = TestEngine::color(TestEngine::pixel(px, aw->w, 16 + c.x, 16 + c.y) | 0xFF000000);
        EXPECT_NEAR(got.r, c.expect.r, 12) << c.style;
        EXPECT_NEAR(got.g, c.expect.g, 12) << c.style;
        EXPECT_NEAR(got.b, c.expect.b, 12) << c.style;
        // The default (first) button is marked 2 and 3 px outside, not 1 or 4.
        GuiObject* ok = b->findByName("ok");
        // Samples above the middle of the button, away from the corners of the marking.
        const int mx = ok->mX + ok->mWidth / 2;
        for (int g : {2, 3}) EXPECT_EQ(TestEngine::pixel(px, aw->w, mx, ok->mY - g), 0x2060D0u) << g;
        for (int g : {1, 4}) EXPECT_NE(TestEngine::pixel(px, aw->w, mx, ok->mY - g), 0x2060D0u) << g;
        key(aw, SDLK_ESCAPE);
        // Without this iteration the old window would still be in the list when the next round
        // looks for its box.
        demo->runIteration(false);
    }
    // One button: no marking; no icon bit: the corner is the background.
    GuiMessageBoxDialog* b = GuiMessageBox("x", "Ohne", 0, -1, -1);
    AppWindow* aw = dialogWindow();
    const std::vector<Uint32> px = TestEngine::drawAlone(aw, b, 0x00FF00);
    GuiObject* ok = b->findByName("ok");
    // The middle of the 100 wide button, 2 px above it, where a marking would show.
    EXPECT_EQ(TestEngine::pixel(px, aw->w, ok->mX + 50, ok->mY - 2), 0xC8C8C8u);
    // The same pixel as 8,16 in the icon table, now without an icon.
    EXPECT_EQ(TestEngine::pixel(px, aw->w, 24, 32), 0xC8C8C8u);
    // A style without an icon bit yields no texture, so callers must expect null.
    EXPECT_EQ(GuiCreateMessageBoxIcon(aw->renderer, 0), nullptr);
}
