// The standard editing keys and clicks a text control offers when asked: words with Ctrl,
// Ctrl+Home/End, selections that collapse, the keypad Enter, Shift+click, triple click, the
// column kept by vertical moves; and that a control made without the flag keeps its own keys.
#include "TextCtrlFixture.h"

#include <climits>

// Drives text controls with keys, typed text and timed clicks and compares the text, the caret and
// the selection, with positions counted in code points. A table of key sequences runs on controls
// made with the standard editing flag; the other tests cover the same keys without it, presses
// with Shift or in quick succession, and the column that line and page moves return to. A
// selection is a pair of anchor and moving end, and the caret stands at the moving end. Keys go to
// the control with the focus, so a test focuses one before it sends them.
CORVANE_SHARED_TEST_WINDOW(TEXT_TEST_W, TEXT_TEST_H);

namespace {
class StandardEditing : public TextCtrlFixture {
protected:
    // Works only for the child added last, since pop_back does not look at t. The focus goes
    // first, so that the window does not keep a deleted control as its focus, and the list entry
    // goes before the delete, because TearDown deletes whatever is still listed.
    void discard(GuiTextCtrl* t) {
        root()->setFocus(nullptr);
        root()->mChildren.pop_back();
        delete t;
    }
};

// One step of a sequence: a key with modifiers, or typed text when text is set.
struct Act {
    SDL_Keycode key = SDLK_UNKNOWN;
    Uint16 mod = 0;
    const char* text = nullptr;
};
// K makes a key step and T a text step. The loop that runs them looks at the text pointer alone,
// so a key step must leave it null.
Act K(SDL_Keycode k, Uint16 mod = 0) { return Act{k, mod, nullptr}; }
Act T(const char* s) { return Act{SDLK_UNKNOWN, 0, s}; }
constexpr Uint16 C = KMOD_LCTRL, CS = KMOD_LCTRL | KMOD_LSHIFT;
}  // namespace

TEST_F(StandardEditing, KeySequences) {
    struct Case {
        const char* what;
        uint32_t flags;
        std::string text;
        std::pair<int, int> start;           // caret, or a selection (anchor, end) when they differ
        std::vector<Act> acts;
        std::string expectText;
        int expectCaret;
        std::pair<int, int> expectSel;       // (-1, -1): none
    };
    const uint32_t ML = GUI_TEXTCTRL_MULTILINE;
    const std::string koeln = "Grüße aus Köln";   // 14 code points, words at 0-5, 6-9, 10-14
    const std::pair<int, int> none{-1, -1};
    // Words are left at their ends going right and at their starts going left: in koeln Ctrl+Right
    // stops at 5, 9 and 14, Ctrl+Left from 14 at 10 and 6. The deleting keys remove what the move
    // would cross, so Ctrl+Backspace at 10 takes "aus " and leaves "Grüße Köln". A password shows
    // no word limits: Ctrl+Left in "ab cd" goes to 0, not 3. The empty text ends with (0, 0)
    // instead of none, because Ctrl+Shift+Home sets an anchor even when the caret cannot move.
    const std::vector<Case> cases = {
        {"Ctrl+Right ends each word", 0, koeln, {0, 0}, {K(SDLK_RIGHT, C)}, koeln, 5, none},
        {"Ctrl+Right thrice", 0, koeln, {0, 0}, {K(SDLK_RIGHT, C), K(SDLK_RIGHT, C), K(SDLK_RIGHT, C)}, koeln, 14, none},
        {"Ctrl+Right at the end stays", 0, koeln, {14, 14}, {K(SDLK_RIGHT, C)}, koeln, 14, none},
        {"Ctrl+Left starts each word", 0, koeln, {14, 14}, {K(SDLK_LEFT, C), K(SDLK_LEFT, C)}, koeln, 6, none},
        {"Ctrl+Left inside a word", 0, koeln, {12, 12}, {K(SDLK_LEFT, C)}, koeln, 10, none},
        {"Ctrl+Left at the start stays", 0, koeln, {0, 0}, {K(SDLK_LEFT, C)}, koeln, 0, none},
        {"Ctrl+Shift+Right extends", 0, koeln, {0, 0}, {K(SDLK_RIGHT, CS), K(SDLK_RIGHT, CS)}, koeln, 9, {0, 9}},
        {"Ctrl+Shift+Left extends", 0, koeln, {14, 14}, {K(SDLK_LEFT, CS)}, koeln, 10, {14, 10}},
        {"Ctrl+Backspace to the word's start", 0, koeln, {14, 14}, {K(SDLK_BACKSPACE, C)}, "Grüße aus ", 10, none},
        {"Ctrl+Backspace over the gap", 0, koeln, {10, 10}, {K(SDLK_BACKSPACE, C)}, "Grüße Köln", 6, none},
        {"Ctrl+Delete to the word's end", 0, koeln, {0, 0}, {K(SDLK_DELETE, C)}, " aus Köln", 0, none},
        {"Ctrl+Delete over the gap", 0, koeln, {5, 5}, {K(SDLK_DELETE, C)}, "Grüße Köln", 5, none},
        {"Ctrl+Delete deletes a selection", 0, koeln, {2, 4}, {K(SDLK_DELETE, C)}, "Gre aus Köln", 2, none},
        {"Ctrl+End and Ctrl+Shift+Home", 0, koeln, {3, 3}, {K(SDLK_END, C), K(SDLK_HOME, CS)}, koeln, 0, {14, 0}},
        {"Ctrl+Home", ML, "a\nb\nc", {5, 5}, {K(SDLK_HOME, C)}, "a\nb\nc", 0, none},
        {"Left collapses to the start", 0, koeln, {8, 2}, {K(SDLK_LEFT)}, koeln, 2, none},
        {"Right collapses to the end", 0, koeln, {8, 2}, {K(SDLK_RIGHT)}, koeln, 8, none},
        {"Shift+Left still extends", 0, koeln, {2, 8}, {K(SDLK_LEFT, KMOD_LSHIFT)}, koeln, 7, {2, 7}},
        {"emoji and accents are word characters", 0, "a😀b, çé", {0, 0}, {K(SDLK_RIGHT, C), K(SDLK_RIGHT, C)}, "a😀b, çé", 7,
         none},
        {"punctuation and spaces are not", 0, "x – „y“", {7, 7}, {K(SDLK_LEFT, C), K(SDLK_LEFT, C)}, "x – „y“", 0, none},
        {"words cross line feeds forwards", ML, "eins zwei\ndrei", {9, 9}, {K(SDLK_RIGHT, C)}, "eins zwei\ndrei", 14, none},
        {"and backwards", ML, "eins zwei\ndrei", {10, 10}, {K(SDLK_LEFT, C)}, "eins zwei\ndrei", 5, none},
        {"Ctrl+Backspace joins lines", ML, "eins\n\ndrei", {6, 6}, {K(SDLK_BACKSPACE, C)}, "drei", 0, none},
        {"empty text", ML, "", {0, 0},
         {K(SDLK_LEFT, C), K(SDLK_RIGHT, C), K(SDLK_BACKSPACE, C), K(SDLK_DELETE, C), K(SDLK_END, C), K(SDLK_HOME, CS)}, "",
         0, {0, 0}},
        {"keypad Enter is Return", ML, "ab", {1, 1}, {K(SDLK_KP_ENTER)}, "a\nb", 2, none},
        {"keypad Enter in a field does nothing", 0, "ab", {1, 1}, {K(SDLK_KP_ENTER)}, "ab", 1, none},
        {"typing over a password's whole selection replaces it", GUI_TEXTCTRL_PASSWORD, "geheim", {0, 0},
         {K(SDLK_a, C), T("neu")}, "neu", 3, none},
        {"Backspace over a password's selection", GUI_TEXTCTRL_PASSWORD, "geheim", {1, 5}, {K(SDLK_BACKSPACE)}, "gm", 1, none},
        {"Ctrl+Left in a password goes to its start", GUI_TEXTCTRL_PASSWORD, "ab cd", {5, 5}, {K(SDLK_LEFT, C)}, "ab cd", 0,
         none},
        {"read-only: words move, nothing is deleted", GUI_TEXTCTRL_READONLY, koeln, {14, 14},
         {K(SDLK_BACKSPACE, C), K(SDLK_LEFT, C)}, koeln, 10, none},
    };
    for (const Case& c : cases) {
        GuiTextCtrl* t = make(c.flags | GUI_TEXTCTRL_STANDARD_EDITING, c.text);
        focus(t);
        // Equal numbers mean a bare caret, so no selection is set that could change what the first
        // key does.
        if (c.start.first == c.start.second) t->setCursor(c.start.first);
        else t->setSelection(c.start.first, c.start.second);
        for (const Act& a : c.acts) {
            if (a.text) type(a.text);
            else key(a.key, a.mod);
        }
        EXPECT_EQ(t->getText(), c.expectText) << c.what;
        EXPECT_EQ(t->getCursor(), c.expectCaret) << c.what;
        // The order of the pair counts: Ctrl+Shift+Left from 14 must give (14, 10), with the
        // anchor first although it lies behind the caret.
        EXPECT_EQ(t->getSelection(), c.expectSel) << c.what;
        discard(t);
    }
}

TEST_F(StandardEditing, WithoutTheFlagTheKeysDoWhatTheyAlwaysDid) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, "Grüße aus Köln\nzwei");
    EXPECT_FALSE(t->isStandardEditing());
    focus(t);
    t->setCursor(3);
    // Ctrl with these keys must do nothing here. If a single one moved the caret or changed the
    // text, the comparison after the loop would fail, unless a later key put it back.
    for (SDL_Keycode k : {SDLK_LEFT, SDLK_RIGHT, SDLK_BACKSPACE, SDLK_DELETE, SDLK_z, SDLK_y}) key(k, C);
    key(SDLK_KP_ENTER);
    EXPECT_EQ(t->getText(), "Grüße aus Köln\nzwei");
    EXPECT_EQ(t->getCursor(), 3);
    key(SDLK_END, C);                        // scrolls home, the caret stays
    EXPECT_EQ(t->getCursor(), 3);
    // The caret is at 6, the selection's end, so Left gives 5. With the flag the same key would
    // collapse the selection to its start, 2.
    t->setSelection(2, 6);
    key(SDLK_LEFT);                          // steps from the caret, the selection goes
    EXPECT_EQ(t->getCursor(), 5);
    GuiTextCtrl* pw = make(GUI_TEXTCTRL_PASSWORD, "geheim", SDL_Rect{20, 200, 200, 24});
    focus(pw);
    // Typing after Ctrl+A adds to the password here; with the flag the same steps leave just
    // "neu".
    key(SDLK_a, C);
    type("neu");
    EXPECT_EQ(pw->getText(), "geheimneu");
    // The flag can be switched on later.
    t->setStandardEditing(true);
    focus(t);
    t->setCursor(0);
    key(SDLK_RIGHT, C);
    EXPECT_EQ(t->getCursor(), 5);
}

TEST_F(StandardEditing, ShiftClickExtendsAndATripleClickSelectsTheParagraph) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_STANDARD_EDITING, "erste Zeile\nzweite Zeile\ndritte");
    t->setCursor(3);
    focus(t);
    const SDL_Point p = pointAt(t, 13);
    // SDL's mouse button events carry no modifiers, so Shift has to be set in SDL's global
    // keyboard state. It is cleared after the click, or the later plain clicks would extend the
    // selection as well.
    SDL_SetModState(KMOD_LSHIFT);
    click(p.x, p.y);
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(t->getSelection(), std::make_pair(3, 13));
    EXPECT_EQ(t->getCursor(), 13);
    const SDL_Point q = pointAt(t, 1);
    SDL_SetModState(KMOD_LSHIFT);
    click(q.x, q.y);                         // the anchor stays where the selection began
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(t->getSelection(), std::make_pair(3, 1));
    EXPECT_EQ(t->getCursor(), 1);

    // Entry 14 lies inside "zweite", which runs from 12 to 18; its paragraph ends at 24, before
    // the line feed.
    const SDL_Point r = pointAt(t, 14);
    // The default gap of 1000 ms makes this press a first one. The following gaps of 100 ms let
    // the presses count as double and triple.
    click(r.x, r.y);
    click(r.x, r.y, 100);
    EXPECT_EQ(t->getSelectedText(), "zweite");
    click(r.x, r.y, 100);
    EXPECT_EQ(t->getSelectedText(), "zweite Zeile");   // the paragraph, without its line feed
    EXPECT_EQ(t->getCursor(), 24);
    click(r.x, r.y, 100);                    // a fourth press starts over
    EXPECT_EQ(t->getSelectedText(), "");
    EXPECT_EQ(t->getCursor(), 14);

    // Without the flag a third press is another double click.
    t->setStandardEditing(false);
    // The long gap again begins a new series, so the presses made before the flag was switched off
    // do not count.
    click(r.x, r.y);
    click(r.x, r.y, 100);
    click(r.x, r.y, 100);
    EXPECT_EQ(t->getSelectedText(), "zweite");
}

TEST_F(StandardEditing, VerticalMovesKeepTheColumnOverShortLines) {
    const std::string text = "eine lange erste Zeile\nkurz\neine lange dritte Zeile\n\nnoch eine lange Zeile";
    for (bool standard : {true, false}) {
        GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE | (standard ? uint32_t(GUI_TEXTCTRL_STANDARD_EDITING) : 0u), text,
                              SDL_Rect{20, 20, 400, 300});
        focus(t);
        t->setCursor(15);
        const int x = t->charMetricsAt(15).x;
        key(SDLK_DOWN);                      // "kurz" is short: its end
        // The second line runs from 23 to 27, so its end is nearer the margin than the column the
        // caret came from.
        EXPECT_EQ(t->getCursor(), 27);
        key(SDLK_DOWN);
        const int third = t->getCursor();
        if (standard) {
            // The caret can stop only between characters, so the column is met within 8 pixels,
            // not exactly. Without the flag the move goes on from the end of "kurz" and stays well
            // to the left.
            EXPECT_NEAR(t->charMetricsAt(third).x, x, 8);
        } else {
            EXPECT_LT(t->charMetricsAt(third).x, x - 20);
        }
        key(SDLK_DOWN);                      // the empty line
        key(SDLK_DOWN);
        const int fifth = t->getCursor();
        // Two steps up lead over the empty line back to the third. The empty line has no place but
        // the margin, so the column must be remembered apart from the caret.
        key(SDLK_UP);
        key(SDLK_UP);
        if (standard) {
            EXPECT_NEAR(t->charMetricsAt(fifth).x, x, 8);
            EXPECT_NEAR(t->charMetricsAt(t->getCursor()).x, x, 8);
        }
        discard(t);
    }
}

TEST_F(StandardEditing, PageKeysKeepTheColumnToo) {
    std::string text;
    // Long and short lines alternate, so a page move may land on either kind.
    for (int i = 0; i < 40; ++i) text += (i % 2 ? "kurz\n" : "eine recht lange Zeile mit Worten\n");
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_STANDARD_EDITING, text, SDL_Rect{20, 20, 400, 115});
    focus(t);
    t->setCursor(25);
    const int x = t->charMetricsAt(25).x;
    for (int i = 0; i < 3; ++i) {
        key(SDLK_PAGEDOWN);
        const int c = t->getCursor();
        // More than 10 pixels left of the column means a line too short to reach it, where there
        // is no column to compare.
        if (t->charMetricsAt(c).x + 10 < x) continue;   // landed on a short line: at its end
        EXPECT_NEAR(t->charMetricsAt(c).x, x, 8) << i;
    }
    key(SDLK_PAGEUP);
    key(SDLK_PAGEUP);
    key(SDLK_PAGEUP);
    // As many pages up as down must give exactly the starting index, which fails if a short line
    // on the way replaces the remembered column.
    EXPECT_EQ(t->getCursor(), 25);
}
