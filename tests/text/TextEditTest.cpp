// Typing, deleting, moving the caret and selecting with the keyboard, the clipboard, the
// read-only and password restrictions and the change callback, driven by injected events.
#include "TextCtrlFixture.h"

#include "GuiUtf8.h"

#include <functional>

// Builds text controls with make(), sends them injected key presses and text, and checks the text,
// caret and selection that result. Positions count code points, so "Grüße" has length 5 although
// it takes 7 bytes, and (-1, -1) means no selection. key() and keys() send key presses with
// modifiers, while type() delivers text. The clipboard and the SDL modifier state belong to the
// process, not to a control, so they carry over from one control to the next.
CORVANE_SHARED_TEST_WINDOW(TEXT_TEST_W, TEXT_TEST_H);

namespace {
class TextEdit : public TextCtrlFixture {};
}  // namespace

// Follows one caret through every edit: 5 after typing, 4 after Backspace, 2 after two steps left.
// Delete takes the ü ahead of it and leaves it at 2, the line break moves it to 3 and the € to 4.
TEST_F(TextEdit, TypingBackspaceAndDeleteWorkOnWholeCharacters) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE);
    focus(t);
    type("Grüße");
    EXPECT_EQ(t->getText(), "Grüße");
    EXPECT_EQ(t->getCursor(), 5);
    key(SDLK_BACKSPACE);
    EXPECT_EQ(t->getText(), "Grüß");
    keys(SDLK_LEFT, 2);
    key(SDLK_DELETE);
    EXPECT_EQ(t->getText(), "Grß");
    EXPECT_EQ(t->getCursor(), 2);
    key(SDLK_RETURN);
    type("€");
    EXPECT_EQ(t->getText(), "Gr\n€ß");
    EXPECT_EQ(t->getCursor(), 4);
}

// The first four characters take 1, 2, 3 and 4 bytes, so a caret stepping by bytes would go wrong
// at the second press. The line feed counts as a position too, which makes 8 in all.
TEST_F(TextEdit, CaretStepsOverMultiByteCharactersAndLines) {
    // Shift+Right from the start selects exactly the first n code points, whatever their size.
    const std::string text = "aé€😀\nb\xC3z";  // the broken lead byte is stored as U+FFFD
    const std::vector<std::string> prefixes = {"",           "a",           "aé",           "aé€",
                                               "aé€😀",      "aé€😀\n",     "aé€😀\nb",     "aé€😀\nb\uFFFD",
                                               "aé€😀\nb\uFFFDz"};
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, text);
    focus(t);
    for (size_t n = 1; n < prefixes.size(); ++n) {
        t->setCursor(0);
        keys(SDLK_RIGHT, int(n), KMOD_LSHIFT);
        EXPECT_EQ(t->getCursor(), int(n));
        EXPECT_EQ(t->getSelectedText(), prefixes[n]) << n;
    }
    // Right at the end changes nothing, with or without Shift.
    t->setCursor(100);
    EXPECT_EQ(t->getCursor(), 8);
    key(SDLK_RIGHT, KMOD_LSHIFT);
    EXPECT_EQ(t->getCursor(), 8);
    EXPECT_EQ(t->getSelectedText(), "");
}

TEST_F(TextEdit, ABrokenLeadByteIsOneCharacterForBackspace) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "ab\xC3");
    focus(t);
    t->setCursor(3);
    key(SDLK_BACKSPACE);
    EXPECT_EQ(t->getText(), "ab");
    // A stray byte typed next to it is a character of its own: bytes never join a neighbour
    // into one character, so the caret can never end up inside one.
    t->setText("a\xC3");
    t->setCursor(2);
    // 0xC3 0xA4 together would be the UTF-8 form of ä. The first byte was already stored as U+FFFD
    // by setText, so 0xA4 has nothing to complete and becomes a second U+FFFD.
    type("\xA4");
    EXPECT_EQ(t->getText(), "a\uFFFD\uFFFD");
    EXPECT_EQ(t->getCursor(), 3);
}

TEST_F(TextEdit, ShiftSelectionsKeepTheirAnchor) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "0123456789");
    focus(t);
    t->setCursor(5);
    keys(SDLK_LEFT, 2, KMOD_LSHIFT);
    // The pair holds the anchor first and the moving end second, so a selection made leftwards has
    // the larger number in front.
    EXPECT_EQ(t->getSelection(), std::make_pair(5, 3));
    EXPECT_EQ(t->getCursor(), 3);
    key(SDLK_c, KMOD_LCTRL);                 // copying orders the selection
    EXPECT_EQ(t->getSelection(), std::make_pair(3, 5));
    EXPECT_EQ(clipboard(), "34");
    key(SDLK_RIGHT);                         // a move without Shift drops the selection
    EXPECT_EQ(t->getSelection(), std::make_pair(-1, -1));
    EXPECT_EQ(t->getCursor(), 4);
    key(SDLK_END, KMOD_LSHIFT);              // a new selection anchors at the caret
    EXPECT_EQ(t->getSelectedText(), "456789");
    // The anchor is still 4: End had stretched the selection to 10, and Home swings the moving end
    // over to 0.
    key(SDLK_HOME, KMOD_LSHIFT);
    EXPECT_EQ(t->getSelectedText(), "0123");
}

// The second line covers positions 12 to 14 and the third starts at 15. Down looks for the nearest
// x, which depends on glyph widths, so the landing spot on the third line is only bounded from
// below.
TEST_F(TextEdit, HomeEndUpDownAndPagingFollowVisualLines) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, "erste Zeile\nzw\ndritte Zeile", SDL_Rect{20, 20, 300, 200});
    focus(t);
    t->setCursor(8);                         // in "erste Zeile", after "erste Ze"
    key(SDLK_END);
    EXPECT_EQ(t->getCursor(), 11);           // before the line feed
    key(SDLK_HOME);
    EXPECT_EQ(t->getCursor(), 0);
    key(SDLK_UP);
    EXPECT_EQ(t->getCursor(), 0);            // first line: stays
    t->setCursor(8);
    key(SDLK_DOWN);
    EXPECT_EQ(t->getCursor(), 14);           // "zw" is short: its line feed is nearest
    key(SDLK_DOWN);
    const int onThird = t->getCursor();
    EXPECT_GE(onThird, 15);
    key(SDLK_DOWN);
    EXPECT_EQ(t->getCursor(), onThird);      // last line: stays
    key(SDLK_PAGEDOWN);
    EXPECT_EQ(t->getCursor(), t->getLength());   // no line a page below: the end
    key(SDLK_PAGEUP);
    EXPECT_EQ(t->getCursor(), 0);
}

TEST_F(TextEdit, EndOnAWrappedLineStopsBeforeItsTrailingSpace) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP, "aaaa bbbb", SDL_Rect{20, 20, 70, 200});
    ASSERT_NE(t->charMetricsAt(5).y, t->charMetricsAt(0).y) << "the control must wrap this text";
    focus(t);
    t->setCursor(1);
    key(SDLK_END);
    // The blank at 4 still belongs to the first visual line, and the end of that line is before
    // it. Position 5 would already show the caret on the second line.
    EXPECT_EQ(t->getCursor(), 4);
    key(SDLK_DOWN);
    key(SDLK_END);
    EXPECT_EQ(t->getCursor(), 9);
}

TEST_F(TextEdit, ClipboardCopyCutPasteAndSelectAll) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "Hallo Welt");
    focus(t);
    key(SDLK_a, KMOD_LCTRL);
    EXPECT_EQ(t->getSelectedText(), "Hallo Welt");
    EXPECT_EQ(t->getCursor(), 10);
    t->setSelection(0, 6);
    key(SDLK_x, KMOD_LCTRL);
    EXPECT_EQ(clipboard(), "Hallo ");
    EXPECT_EQ(t->getText(), "Welt");
    t->setCursor(4);
    key(SDLK_v, KMOD_LCTRL | KMOD_LSHIFT);   // letter keys ignore Shift
    EXPECT_EQ(t->getText(), "WeltHallo ");
    EXPECT_EQ(t->getCursor(), 10);
    // Pasting over a selection replaces it.
    t->setSelection(0, 4);
    // The clipboard still holds "Hallo " from the cut, as pasting does not use it up. The right
    // Ctrl key works like the left one.
    key(SDLK_v, KMOD_RCTRL);
    EXPECT_EQ(t->getText(), "Hallo Hallo ");
    // Ctrl+A on an empty text does nothing; copying nothing leaves the clipboard alone.
    t->setText("");
    key(SDLK_a, KMOD_LCTRL);
    EXPECT_EQ(t->getSelection(), std::make_pair(-1, -1));
    key(SDLK_c, KMOD_LCTRL);
    EXPECT_EQ(clipboard(), "Hallo ");
}

TEST_F(TextEdit, PasteKeepsLineBreaksOnlyWhereTheyCanStand) {
    struct Case {
        const char* what;
        uint32_t flags;
        std::string clip;
        std::string expect;
    };
    // A field of one line turns each CR and each LF into a blank of its own, so the pair gives
    // two. The password flag wins over the multi-line flag, so that row gets a blank as well. In
    // the last row 0xC3 calls for a second byte, but "(" cannot be one, so 0xC3 is replaced alone
    // and the bracket survives.
    const std::vector<Case> cases = {
        {"single-line CR LF gives two spaces", GUI_TEXTCTRL_NONE, "a\r\nb", "[a  b]"},
        {"single-line LF and CR", GUI_TEXTCTRL_NONE, "1\n2\r3", "[1 2 3]"},
        {"multi-line keeps both bytes", GUI_TEXTCTRL_MULTILINE, "a\r\nb", "[a\r\nb]"},
        {"password is single-line", GUI_TEXTCTRL_PASSWORD | GUI_TEXTCTRL_MULTILINE, "x\ny", "[x y]"},
        {"read-only takes nothing", GUI_TEXTCTRL_READONLY | GUI_TEXTCTRL_MULTILINE, "zz", "[]"},
        {"invalid UTF-8 arrives as U+FFFD", GUI_TEXTCTRL_MULTILINE, "\xFF\xC3(", "[\uFFFD\uFFFD(]"},
    };
    for (const Case& c : cases) {
        GuiTextCtrl* t = make(c.flags, "[]");
        focus(t);
        t->setCursor(1);
        SDL_SetClipboardText(c.clip.c_str());
        key(SDLK_v, KMOD_LCTRL);
        EXPECT_EQ(t->getText(), c.expect) << c.what;
    }
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "[]");
    focus(t);
    SDL_SetClipboardText("");
    key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(t->getText(), "[]");
}

TEST_F(TextEdit, ReadOnlySelectsAndCopiesButNeverEdits) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_READONLY, "fest");
    focus(t);
    t->setCursor(2);
    type("x");
    for (SDL_Keycode k : {SDLK_BACKSPACE, SDLK_DELETE, SDLK_TAB, SDLK_RETURN}) key(k);
    key(SDLK_a, KMOD_LCTRL);
    // Cut does nothing at all here: it neither removes the selected text nor copies it, while
    // Ctrl+C on the same selection does copy.
    key(SDLK_x, KMOD_LCTRL);
    EXPECT_EQ(t->getText(), "fest");
    EXPECT_EQ(clipboard(), "");
    key(SDLK_c, KMOD_LCTRL);
    EXPECT_EQ(clipboard(), "fest");
}

TEST_F(TextEdit, PasswordNeverCopiesOrCutsAndDeletesOneCharacter) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_PASSWORD, "wolken");
    focus(t);
    SDL_SetClipboardText("vorher");
    key(SDLK_a, KMOD_LCTRL);
    EXPECT_EQ(t->getSelection(), std::make_pair(0, 6));
    EXPECT_EQ(t->getSelectedText(), "");
    key(SDLK_c, KMOD_LCTRL);
    key(SDLK_x, KMOD_LCTRL);
    EXPECT_EQ(clipboard(), "vorher");
    EXPECT_EQ(t->getText(), "wolken");
    // The selection is never deleted as a whole: Backspace takes one code point.
    key(SDLK_BACKSPACE);
    EXPECT_EQ(t->getText(), "wolke");
    t->setSelection(0, 5);
    // In an ordinary field the "!" would replace the five selected characters. Here it is added at
    // the caret after "wolke" and the selection is dropped.
    type("!");
    EXPECT_EQ(t->getText(), "wolke!");
    EXPECT_EQ(t->getSelection(), std::make_pair(-1, -1));
}

TEST_F(TextEdit, ReturnDropsTheAnchorOfAnEarlierClick) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, "abcd");
    const SDL_Point p = pointAt(t, 2);
    click(p.x, p.y);                         // anchors an empty selection at 2
    ASSERT_EQ(t->getSelection(), std::make_pair(2, 2));
    key(SDLK_RETURN);
    // Return splits the text into "ab" and "cd" and puts the caret at 3. An anchor left at 2 would
    // make the selection cover the line break too and give "\nc".
    key(SDLK_RIGHT, KMOD_LSHIFT);
    // The new selection starts at the caret after the line break, not at the old click.
    EXPECT_EQ(t->getSelectedText(), "c");
}

TEST_F(TextEdit, TabInsertsATabAlsoInASingleLineField) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "ab");
    focus(t);
    t->setCursor(1);
    key(SDLK_TAB);
    EXPECT_EQ(t->getText(), "a\tb");
    key(SDLK_RETURN);                        // no line breaks in a single-line field
    key(SDLK_KP_ENTER);
    EXPECT_EQ(t->getText(), "a\tb");
}

TEST_F(TextEdit, CtrlHoldsBackTypingButAltGrTypes) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE);
    focus(t);
    // An SDL text event carries no modifiers, so a held Ctrl has to be read from the global
    // modifier state, which is set here before typing.
    SDL_SetModState(KMOD_LCTRL);
    type("a");
    EXPECT_EQ(t->getText(), "");
    // Windows reports AltGr as Ctrl with Alt: @, €, {, [ and \ must still arrive.
    SDL_SetModState(SDL_Keymod(KMOD_LCTRL | KMOD_RALT));
    type("@");
    type("€");
    EXPECT_EQ(t->getText(), "@€");
    // AltGr+A types a character on some layouts; it is no Select All.
    key(SDLK_a, KMOD_LCTRL | KMOD_RALT);
    EXPECT_EQ(t->getSelection(), std::make_pair(-1, -1));
}

TEST_F(TextEdit, KeysWithEveryModifierNeverCorruptTheText) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, "ä€\n😀x");
    focus(t);
    const Uint16 mods[] = {0, KMOD_LSHIFT, KMOD_LCTRL, KMOD_LALT, KMOD_LGUI, KMOD_CAPS, KMOD_NUM, KMOD_MODE,
                           Uint16(KMOD_LCTRL | KMOD_LSHIFT | KMOD_LALT | KMOD_LGUI)};
    // With the 9 modifier values this gives 108 presses. Keys that edit, such as Backspace or
    // Return, are left out. Plain z must not enter a letter either: letters arrive as text, not as
    // key presses.
    const SDL_Keycode ks[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_HOME, SDLK_END, SDLK_PAGEUP,
                              SDLK_PAGEDOWN, SDLK_F5, SDLK_ESCAPE, SDLK_INSERT, SDLK_z};
    for (Uint16 m : mods)
        for (SDL_Keycode k : ks) {
            // Nothing is reset between presses, so each key meets the caret and selection the
            // earlier ones left.
            key(k, m);
            ASSERT_EQ(t->getText(), "ä€\n😀x");
            ASSERT_GE(t->getCursor(), 0);
            ASSERT_LE(t->getCursor(), t->getLength());
        }
}

TEST_F(TextEdit, ChangeCallbackFiresOncePerRealChange) {
    struct Case {
        const char* what;
        std::function<void(GuiTextCtrl*)> act;
        int calls;
        int userCalls = -1;                  // of onChange, which edits from code do not call; -1: as calls
    };
    // Edits from code raise mOnTextChanged but not onChange, except insertAtCursor, which raises
    // neither. Pasting "bc" over the selected "bc" ends at "abc" again and counts 0, while typing
    // over a selection removes and inserts but counts 1. The lambdas capture nothing, so type()
    // and key() must stay callable without a fixture object.
    const std::vector<Case> cases = {
        {"setText to the same text", [](GuiTextCtrl* t) { t->setText("abc"); }, 0},
        {"setText to another text", [](GuiTextCtrl* t) { t->setText("abd"); }, 1, 0},
        {"appendText of nothing", [](GuiTextCtrl* t) { t->appendText(""); }, 0},
        {"appendText", [](GuiTextCtrl* t) { t->appendText("d"); }, 1, 0},
        {"setValueText", [](GuiTextCtrl* t) { t->setValueText("x"); }, 1, 0},
        {"insertAtCursor from code", [](GuiTextCtrl* t) { t->insertAtCursor("y"); }, 0},
        {"typing", [](GuiTextCtrl*) { type("x"); }, 1},
        {"Backspace at the start", [](GuiTextCtrl* t) { t->setCursor(0); key(SDLK_BACKSPACE); }, 0},
        {"Delete at the end", [](GuiTextCtrl* t) { t->setCursor(3); key(SDLK_DELETE); }, 0},
        {"Delete", [](GuiTextCtrl* t) { t->setCursor(0); key(SDLK_DELETE); }, 1},
        {"a caret move", [](GuiTextCtrl*) { key(SDLK_LEFT); }, 0},
        {"cutting", [](GuiTextCtrl*) { key(SDLK_a, KMOD_LCTRL); key(SDLK_x, KMOD_LCTRL); }, 1},
        {"pasting the selected text over itself",
         [](GuiTextCtrl* t) {
             SDL_SetClipboardText("bc");
             t->setSelection(1, 3);
             key(SDLK_v, KMOD_LCTRL);
         },
         0},
        {"typing over a selection (two edits, one event)",
         [](GuiTextCtrl* t) {
             t->setSelection(0, 1);
             type("z");
         },
         1},
    };
    for (const Case& c : cases) {
        GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, "abc");
        focus(t);
        t->setCursor(3);
        int calls = 0, userCalls = 0;
        std::string given;
        // The callbacks go in after the set-up, so only the row's own action is counted, not the
        // initial text.
        t->mOnTextChanged = [&calls] { ++calls; };
        t->onChange = [&](std::string text) {
            ++userCalls;
            given = text;
        };
        c.act(t);
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(userCalls, c.userCalls < 0 ? c.calls : c.userCalls) << c.what;
        if (userCalls) {
            // onChange must hand over the finished text: after typing over a selection that is
            // "zbc", not the "bc" in between.
            EXPECT_EQ(given, t->getText()) << c.what;
        }
    }
}

TEST_F(TextEdit, SetTextKeepsTheCaretWithinTheNewTextAndShowsIt) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "", SDL_Rect{20, 20, 120, 22});
    focus(t);
    t->setText(std::string(300, 'w'));
    // The field is 120 px wide, too narrow for 300 letters, so a caret at the end forces a
    // horizontal offset. Without one, the later check for 0 would prove nothing.
    t->setCursor(300);
    ASSERT_GT(t->getScrollX(), 0);
    t->setSelection(2, 5);
    t->setText("");
    EXPECT_EQ(t->getCursor(), 0);
    EXPECT_EQ(t->getSelection(), std::make_pair(-1, -1));
    // A single-line field has no bars to clamp its offset: setText does, so the caret shows.
    EXPECT_EQ(t->getScrollX(), 0);
    t->setText("ab");
    EXPECT_EQ(t->getCursor(), 0);
}

TEST_F(TextEdit, FollowsTheCaretDownAndKeepsItInView) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, "", SDL_Rect{20, 20, 300, 100});
    focus(t);
    for (int i = 0; i < 20; ++i) {
        type("Zeile");
        key(SDLK_RETURN);
    }
    const int h = t->FT_LineH();
    EXPECT_GT(t->getScrollY(), 0);
    EXPECT_EQ(t->getScrollY() % h, 0);
    const SDL_Rect caret = t->caretRect();
    // caretRect() gives the place in the unscrolled text, so the scroll offset has to come off
    // before comparing with the control's edges.
    EXPECT_GE(caret.y - t->getScrollY(), t->mY);
    EXPECT_LE(caret.y + caret.h - t->getScrollY(), t->mY + t->mHeight);
    // appendText follows the end, as a log does.
    t->setCursor(0);
    EXPECT_EQ(t->getScrollY(), 0);
    t->appendText("neu");
    EXPECT_EQ(t->getCursor(), t->getLength());
    EXPECT_GT(t->getScrollY(), 0);
}

TEST_F(TextEdit, InvalidUtf8FromEverySourceBecomesOneReplacementPerByte) {
    // The NUL is given with its length, because a plain literal would end there. The a stands in a
    // separate literal, because a hex escape takes all hex digits that follow and would swallow
    // it. The 8 bytes become 8 code points: 5 replacements, the a, the NUL and the line feed.
    const std::string bad = std::string("\xFF", 1) + "a\xC3" + std::string("\0", 1) + "\xE2\x82" + "\n\x80";
    const std::string good = "\uFFFD" "a\uFFFD" + std::string("\0", 1) + "\uFFFD\uFFFD\n\uFFFD";
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE);
    focus(t);
    t->setText(bad);
    EXPECT_EQ(t->getText(), good);
    EXPECT_EQ(t->getLength(), 8);
    t->appendText(bad);
    EXPECT_EQ(t->getText(), good + good);
    EXPECT_TRUE(t->setValueText(bad));
    EXPECT_EQ(t->getText(), good);
    t->setCursor(t->getLength());
    type("\xC3");
    EXPECT_EQ(t->getText(), good + "\uFFFD");
    // Deleting every code point one by one leaves nothing behind, never half a character.
    key(SDLK_END);
    t->setCursor(t->getLength());
    // The text has 9 code points by now, so the last 11 presses meet an empty text and must do no
    // harm.
    for (int i = 0; i < 20; ++i) key(SDLK_BACKSPACE);
    EXPECT_EQ(t->getText(), "");
}

TEST_F(TextEdit, ALargePasteArrivesWhole) {
    std::string big;
    for (int i = 0; big.size() < 2 * 1024 * 1024; ++i) big += "Zeile " + std::to_string(i) + " mit Text äöü\n";
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE);
    focus(t);
    SDL_SetClipboardText(big.c_str());
    key(SDLK_v, KMOD_LCTRL);
    // Comparing bytes also catches a damaged umlaut: ä has 2 bytes, but split into two bad bytes
    // it would become two U+FFFD of 3 bytes each.
    EXPECT_EQ(t->getText().size(), big.size());
    key(SDLK_PAGEDOWN);
    type("!");
    EXPECT_EQ(t->getText().size(), big.size() + 1);
}

TEST_F(TextEdit, TextFromEverySourceIsWellFormedAndTheCaretStaysInside) {
    // Bytes that C++ or the old decoder took for characters but UTF-8 forbids: overlong forms,
    // surrogates, values beyond U+10FFFF; each byte becomes one U+FFFD.
    struct Case {
        const char* what;
        std::function<void(GuiTextCtrl*)> enter;
        std::string expect;
    };
    const std::string r = "\uFFFD";
    // In the first row two replacements are typed, the caret steps back to 1 and two more go in
    // between, which makes 4. 0xED 0xA0 0x80 would encode the surrogate U+D800, and 0xF4 0x90 0x80
    // 0x80 the value U+110000. The last row holds U+10FFFF, the highest code point, which must
    // pass unchanged.
    const std::vector<Case> cases = {
        {"typed after moving left (found by fuzzing)",
         [](GuiTextCtrl*) {
             type("\xA7\xA7");
             key(SDLK_LEFT);
             type("\xED\xA9");
         },
         r + r + r + r},
        {"typed surrogate", [](GuiTextCtrl*) { type("x\xED\xA0\x80"); }, "x" + r + r + r},
        {"typed overlong", [](GuiTextCtrl*) { type("\xC0\x80y"); }, r + r + "y"},
        {"pasted beyond U+10FFFF",
         [](GuiTextCtrl*) {
             SDL_SetClipboardText("\xF4\x90\x80\x80");
             key(SDLK_v, KMOD_LCTRL);
         },
         r + r + r + r},
        {"set", [](GuiTextCtrl* t) { t->setText("\xE0\x80\xAF\xC3\xA4"); }, r + r + r + "ä"},
        {"appended", [](GuiTextCtrl* t) { t->appendText("\xF0\x9F\x98"); }, r + r + r},
        {"inserted", [](GuiTextCtrl* t) { t->insertAtCursor("ok\xFE"); }, "ok" + r},
        {"valid text is untouched", [](GuiTextCtrl* t) { t->setText("ä€😀\xF4\x8F\xBF\xBF"); },
         "ä€😀\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE);
        focus(t);
        c.enter(t);
        EXPECT_EQ(t->getText(), c.expect) << c.what;
        EXPECT_LE(t->getCursor(), t->getLength()) << c.what;
        EXPECT_EQ(t->getLength(), countCodepoints(c.expect)) << c.what;
        EXPECT_TRUE(utf8_is_well_formed(t->getText())) << c.what;
        // The focus is taken away and the control leaves the child list before the delete, so the
        // root keeps no pointer to freed memory. pop_back() relies on this control being the last
        // child.
        root()->setFocus(nullptr);
        root()->mChildren.pop_back();
        delete t;
    }
}
