// Input methods: the composition an input method shows at the caret before committing it,
// replaced, committed, cancelled by Escape or by the focus leaving, never part of the value;
// the place reported for the candidate window; and what is drawn.
#include "GuiGlyphCache.h"
#include "TextCtrlFixture.h"

#include <functional>

// Sends composition events, typed text and keys through the engine to a text control and compares
// the value, the caret, the composition, the rectangle kept for the candidate window and the
// pixels drawn. A composition lives beside the value until text input commits it, so the value
// must not change while one is shown. The tests focus a control before they compose, because the
// caret and its rectangle go with the focus. The engine, its caret manager and SDL's text input
// state are shared, so what one control leaves behind can reach the next.
CORVANE_SHARED_TEST_WINDOW(TEXT_TEST_W, TEXT_TEST_H);

namespace {
class InputMethod : public TextCtrlFixture {
protected:
    // The start is a cursor counted in characters, not bytes: "にほ" with 2 means after both
    // characters, although they take six bytes. SDL_strlcpy cuts text too long for the event's
    // fixed buffer and still terminates it, so test strings have to be short.
    static void compose(const std::string& s, int start) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        e.edit.windowID = winId();
        SDL_strlcpy(e.edit.text, s.c_str(), sizeof e.edit.text);
        e.edit.start = start;
        e.edit.length = 0;
        gEngine->send(e);
    }
    static GuiCaretManager& carets() { return gEngine->getCaretManager(); }
};
}  // namespace

TEST_F(InputMethod, CompositionSequences) {
    struct Case {
        const char* what;
        std::function<void(GuiTextCtrl*)> steps;
        std::string text;                    // the value afterwards
        std::string composing;
        int caret;
    };
    // The steps start with "ab" and the caret at 1. While a composition is shown the caret stays
    // 1, since its characters have no index in the value. Committing "日本" there gives "a日本b" and
    // the caret 1 + 2 = 3.
    const std::vector<Case> cases = {
        {"shown, not part of the value", [](GuiTextCtrl*) { compose("にほ", 2); }, "ab", "にほ", 1},
        {"replaced by the next composition",
         [](GuiTextCtrl*) {
             compose("にほ", 2);
             compose("日本", 1);
         },
         "ab", "日本", 1},
        {"committed by text input",
         [](GuiTextCtrl*) {
             compose("にほん", 3);
             type("日本");
         },
         "a日本b", "", 3},
        {"ended by an empty composition",
         [](GuiTextCtrl*) {
             compose("ü", 1);
             compose("", 0);
         },
         "ab", "", 1},
        {"Escape drops it and does nothing else",
         [](GuiTextCtrl* t) {
             // The selection moves the caret to 2, so the expected 2 shows that Escape left it
             // there; the unchanged "ab" shows that composing over a selection does not delete it.
             t->setSelection(0, 2);
             compose("x", 1);
             key(SDLK_ESCAPE);
         },
         "ab", "", 2},
        {"losing the focus drops it",
         [](GuiTextCtrl*) {
             compose("x", 1);
             root()->setFocus(nullptr);
         },
         "ab", "", 1},
        {"undo after a commit takes the committed text",
         [](GuiTextCtrl* t) {
             compose("かな", 2);
             type("仮名");
             t->undo();
         },
         "ab", "", 1},
        {"a cursor beyond the composition stays at its end", [](GuiTextCtrl*) { compose("ab", 9); }, "ab", "ab", 1},
    };
    for (const Case& c : cases) {
        GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "ab");
        focus(t);
        t->setCursor(1);
        c.steps(t);
        EXPECT_EQ(t->getText(), c.text) << c.what;
        EXPECT_EQ(t->composition().text(), c.composing) << c.what;
        EXPECT_EQ(t->getCursor(), c.caret) << c.what;
        root()->setFocus(nullptr);
        // Taken out of the child list before the delete, or the fixture's TearDown would delete it
        // again. pop_back is right only while t is the child added last.
        root()->mChildren.pop_back();
        delete t;
    }
    // A read-only control has to ignore the event altogether: no active composition, and its
    // cursor still 0.
    GuiTextCtrl* t = make(GUI_TEXTCTRL_READONLY, "fest");
    focus(t);
    compose("x", 1);
    EXPECT_FALSE(t->composition().active());
    EXPECT_EQ(t->composition().cursor(), 0);
}

TEST_F(InputMethod, TheCandidateWindowFollowsTheCaretInWindowCoordinates) {
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "Zeile " + std::to_string(i) + "\n";
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, lines, SDL_Rect{30, 40, 300, 150});
    GuiTextCtrl* other = make(GUI_TEXTCTRL_NONE, "", SDL_Rect{30, 300, 200, 24});
    focus(t);
    t->setCursor(0);
    compose("x", 1);
    ASSERT_TRUE(carets().hasInputRect());
    const SDL_Rect first = carets().inputRect();
    EXPECT_EQ(first.x, t->charMetricsAt(0).x);
    // The metrics give the baseline; going up by the ascent and 3 more pixels reaches the top of
    // the line box. Nothing is scrolled yet, so no offset is taken off here.
    EXPECT_EQ(first.y, t->charMetricsAt(0).y - t->FT_Ascent() - 3);
    EXPECT_EQ(first.h, t->FT_LineH());
    key(SDLK_ESCAPE);
    key(SDLK_END);                           // along the line
    EXPECT_GT(carets().inputRect().x, first.x);
    // The text ends in "39\n", so three characters before the end is just in front of "39" on the
    // last line that has text.
    t->setCursor(t->getLength() - 3);        // far down: the view scrolls, the place stays in it
    t->update(SDL_GetTicks());
    ASSERT_GT(t->getScrollY(), 0);
    const SDL_Rect down = carets().inputRect();
    EXPECT_EQ(down.y, t->charMetricsAt(t->getCursor()).y - t->FT_Ascent() - 3 - t->getScrollY());
    EXPECT_GE(down.y, t->mY);
    EXPECT_LT(down.y + down.h, t->mY + t->mHeight);
    // Only the owner of the caret reports.
    other->update(SDL_GetTicks());
    EXPECT_EQ(carets().inputRect().y, down.y);
    focus(other);
    // A change of focus clears the old rectangle at once; the new owner reports its own on its
    // next update.
    EXPECT_FALSE(carets().hasInputRect());
    other->update(SDL_GetTicks());
    EXPECT_EQ(carets().inputRect().y, other->mY + 2);  // an empty field: its caret at the margin
}

TEST_F(InputMethod, TextInputRunsWhileAnEditorHasTheCaret) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "");
    root()->setFocus(nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
    focus(t);
    EXPECT_TRUE(SDL_IsTextInputActive());
    root()->setFocus(nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
    const SDL_Point p{t->mX + 10, t->mY + 10};
    click(p.x, p.y);                         // a press grants the caret too
    EXPECT_TRUE(SDL_IsTextInputActive());
    carets().deactivate(t);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(InputMethod, TheCompositionIsDrawnUnderlinedAtTheCaretWithItsOwnCursor) {
    gEngine->mEngineFocus = true;
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "", SDL_Rect{40, 40, 300, 30});
    focus(t);
    const Uint32 now = SDL_GetTicks();
    t->update(now);
    t->update(now + 50);
    // Dark means all three channels below 80, so neither white nor the 0xA0B0C0 given to drawAlone
    // (160, 176, 192) counts.
    const auto dark = [](Uint32 p) { return ((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80; };
    const auto darkRow = [&](const std::vector<Uint32>& px, int y, int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x) n += dark(TestEngine::pixel(px, TEXT_TEST_W, x, y));
        return n;
    };
    // Measured before composing, so it is the caret's place without a composition, from which the
    // offsets below are added.
    const SDL_Rect caret = t->caretRect();
    const int baseline = caret.y + t->FT_Ascent();
    compose("WWW", 1);
    const std::vector<Uint32> composing = TestEngine::drawAlone(MainAppWindow, t, 0xA0B0C0);
    const int width = t->composition().offsets(GuiGlyphCache::forFace(t->getFace())).back();
    ASSERT_GT(width, 20);
    // The count must equal the width, so a gap of a single pixel fails. A "W" does not reach below
    // the baseline, so the glyphs cannot fill this row.
    EXPECT_EQ(darkRow(composing, baseline + 2, caret.x, caret.x + width), width);   // the underline
    EXPECT_GT(darkRow(composing, baseline - 4, caret.x + 2, caret.x + width), 4);   // the glyphs
    EXPECT_EQ(t->getText(), "");
    // Its cursor after the first W, the caret itself not drawn.
    const int cursorX = caret.x + t->composition().offsets(GuiGlyphCache::forFace(t->getFace()))[1];
    EXPECT_TRUE(dark(TestEngine::pixel(composing, TEXT_TEST_W, cursorX, caret.y + 1)));
    EXPECT_FALSE(dark(TestEngine::pixel(composing, TEXT_TEST_W, caret.x + 1, caret.y + 1)));
    key(SDLK_ESCAPE);
    const std::vector<Uint32> cancelled = TestEngine::drawAlone(MainAppWindow, t, 0xA0B0C0);
    // Starts three pixels in, to leave out the columns where the control's own caret may be drawn
    // again.
    EXPECT_EQ(darkRow(cancelled, baseline + 2, caret.x + 3, caret.x + width), 0);
    gEngine->mEngineFocus = false;
}
