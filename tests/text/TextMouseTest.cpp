// The text control under the mouse: placing the caret, drag and double-click selections, which
// releases may touch the selection, the wheel, the scroll bars and scrolling while dragging.
#include "LogCapture.h"
#include "TextCtrlFixture.h"

#include <climits>
#include <map>
#include <set>
#include <sstream>

// Injects presses, drags, releases and wheel turns at pixel positions and checks caret, selection
// and scroll offset. The text positions come from the control's own layout, through pointAt() and
// charMetricsAt(), so the expectations do not depend on the font's glyph widths. A press sets the
// anchor, motion moves the other end, and the release puts the pair in order. click() joins a
// press and a release and can take the time in milliseconds since the click before. Scroll offsets
// are pixels, measured against FT_LineH().
CORVANE_SHARED_TEST_WINDOW(TEXT_TEST_W, TEXT_TEST_H);

namespace {
class TextMouse : public TextCtrlFixture {
protected:
    // Joins "Zeile 0", "Zeile 1" and so on with line feeds. None follows the last line, so the
    // control gets exactly n lines and no empty one below them.
    static std::string lines(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += (i ? "\n" : "") + std::string("Zeile ") + std::to_string(i);
        return s;
    }
};
}  // namespace

TEST_F(TextMouse, AClickPutsTheCaretAtTheNearestGap) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, "Wasser\nab");
    const CharMetrics s = t->charMetricsAt(2), next = t->charMetricsAt(3);
    const int y = pointAt(t, 2).y;
    // The pointer goes one pixel to either side of the midpoint between the starts of entries 2
    // and 3. Left of it the caret lands before entry 2, right of it before entry 3.
    click((s.x + next.x) / 2 - 1, y);
    EXPECT_EQ(t->getCursor(), 2);
    click((s.x + next.x) / 2 + 1, y);
    EXPECT_EQ(t->getCursor(), 3);
    click(t->mX + t->mWidth - 20, y);        // right of the line: before its line feed
    EXPECT_EQ(t->getCursor(), 6);
    click(t->mX + 40, t->mY + t->mHeight - 5);   // below the last line: the end
    EXPECT_EQ(t->getCursor(), 9);
    // focus() is not called in this test: the clicks themselves must bring the focus and the
    // caret.
    EXPECT_EQ(gEngine->getCaretManager().getOwner(), static_cast<IEditable*>(t));
    EXPECT_TRUE(t->mHasFocus);
}

TEST_F(TextMouse, DraggingSelectsAndTheCaretMovesAtTheRelease) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "0123456789");
    const SDL_Point a = pointAt(t, 4), b = pointAt(t, 1);
    press(a.x, a.y);
    drag(b.x, b.y);
    EXPECT_EQ(t->getSelection(), std::make_pair(4, 1));
    EXPECT_EQ(t->getCursor(), 4);            // not yet
    release(b.x, b.y);
    EXPECT_EQ(t->getSelection(), std::make_pair(1, 4));   // ordered ...
    EXPECT_EQ(t->getCursor(), 4);            // ... and the caret at its larger end
    EXPECT_EQ(t->getSelectedText(), "123");
}

TEST_F(TextMouse, WordBounds) {
    struct Case {
        std::string text;
        int index;
        std::pair<int, int> bounds;
    };
    // Bounds are code point positions with the end exclusive. The word at the index comes first,
    // then a word ending right before it; with neither, the result is empty at the index. In "x
    // (y) z" index 4 is the closing bracket, right after the y at 3, so the bounds are (3, 4). An
    // index below 0 gives (0, 0).
    const std::vector<Case> cases = {
        {"Hallo Welt", 2, {0, 5}},
        {"Hallo Welt", 5, {0, 5}},           // on the gap after a word: that word
        {"Hallo Welt", 7, {6, 10}},
        {"Hallo Welt", 99, {6, 10}},         // beyond the end: the last entry
        {"  ab", 0, {0, 0}},                 // a leading blank at 0: empty, at the index
        {"  ab", 1, {1, 1}},
        {"a.b,c", 2, {2, 3}},
        {"Grüße, Welt!", 3, {0, 5}},         // non-ASCII letters are word characters
        {"x (y) z", 4, {3, 4}},
        {"", 0, {0, 0}},
        {"abc", -1, {0, 0}},
    };
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE);
    for (const Case& c : cases) {
        t->setText(c.text);
        EXPECT_EQ(t->getWordBounds(c.index), c.bounds) << c.text << " at " << c.index;
    }
}

TEST_F(TextMouse, ADoubleClickNeedsAtMost399MsAnd3Px) {
    struct Case {
        const char* what;
        Uint32 gap;
        int dx;
        bool word;
    };
    // Each limit has a row on either side, with the other value well inside its range, so a
    // failing row tells which limit moved.
    const std::vector<Case> cases = {
        {"quick and still", 399, 0, true},
        {"quick, 3 px away", 200, 3, true},
        {"400 ms later", 400, 0, false},
        {"4 px away", 100, 4, false},
    };
    for (const Case& c : cases) {
        GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "eins zwei drei");
        const SDL_Point p = pointAt(t, 6);
        click(p.x, p.y);
        click(p.x + c.dx, p.y, c.gap);
        if (c.word) {
            EXPECT_EQ(t->getSelection(), std::make_pair(5, 9)) << c.what;   // the release keeps it
            EXPECT_EQ(t->getCursor(), 9) << c.what;
        } else {
            // Two single clicks may leave an empty selection where the last one landed, so the
            // selected text is compared and not the pair.
            EXPECT_EQ(t->getSelectedText(), "") << c.what;
        }
        root()->mChildren.pop_back();
        root()->setFocus(nullptr);
        delete t;
    }
}

TEST_F(TextMouse, ADoubleClickInAPasswordSelectsAllButCopiesNothing) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_PASSWORD, "ein wort");
    const SDL_Point p = pointAt(t, 2);
    SDL_SetClipboardText("vorher");
    click(p.x, p.y);
    click(p.x, p.y, 100);
    // Word bounds would give (0, 3) for "ein" and so show where the hidden blank lies; the whole
    // text tells only its length.
    EXPECT_EQ(t->getSelection(), std::make_pair(0, 8));
    key(SDLK_c, KMOD_LCTRL);
    EXPECT_EQ(clipboard(), "vorher");
}

TEST_F(TextMouse, OnlyTheReleaseOfItsOwnLeftPressTouchesTheSelection) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "0123456789");
    focus(t);
    t->setSelection(2, 5);
    // A press on the window background and its release, which goes to the focused control.
    press(400, 300);
    // Taking this release for the end of a drag would replace the selection, although the press
    // never reached the text.
    release(400, 300);
    EXPECT_EQ(t->getSelection(), std::make_pair(2, 5));
    // A right click selects nothing.
    const SDL_Point p = pointAt(t, 8);
    press(p.x, p.y, SDL_BUTTON_RIGHT);
    release(p.x, p.y, SDL_BUTTON_RIGHT);
    EXPECT_EQ(t->getSelection(), std::make_pair(2, 5));
    EXPECT_EQ(t->getCursor(), 5);
}

TEST_F(TextMouse, TheWheelScrollsOneLineOnlyInAMultiLineControl) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, lines(30));
    EXPECT_TRUE(t->wantsMouseWheel());
    gEngine->wheel(t->mX + 50, t->mY + 50, -1);
    EXPECT_EQ(t->getScrollY(), t->FT_LineH());
    gEngine->wheel(t->mX + 50, t->mY + 50, 5);
    EXPECT_EQ(t->getScrollY(), 0);
    GuiTextCtrl* single = make(GUI_TEXTCTRL_NONE, lines(30), SDL_Rect{20, 200, 300, 22});
    EXPECT_FALSE(single->wantsMouseWheel());
    focus(single);
    gEngine->wheel(single->mX + 50, single->mY + 10, -1);
    EXPECT_EQ(single->getScrollY(), 0);
}

TEST_F(TextMouse, ThumbDragsStayOnWholeLinesTrackClicksPageByTheViewLessALine) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, lines(60), SDL_Rect{20, 20, 300, 150});
    const int h = t->FT_LineH();
    ASSERT_TRUE(t->verticalBar().visible);
    // The thumb is measured once, at offset 0. Scrolling back at the end of each round keeps the
    // rectangle valid for the next press.
    const SDL_Rect thumb = t->verticalBar().thumbRect();
    const int cx = thumb.x + thumb.w / 2;
    for (int dy : {7, 13, 29, 55}) {
        press(cx, thumb.y + 2);
        drag(cx, thumb.y + 2 + dy);
        EXPECT_EQ(t->getScrollY() % h, 0) << dy;
        EXPECT_GT(t->getScrollY(), 0) << dy;
        release(cx, thumb.y + 2 + dy);
        t->setScroll(0, 0);
    }
    const SDL_Rect track = t->verticalBar().trackRect();
    click(cx, track.y + track.h - 3);
    EXPECT_EQ(t->getScrollY(), 150 - h);     // the view's height less one line: not on a line
    EXPECT_EQ(t->getSelection(), std::make_pair(-1, -1));
}

TEST_F(TextMouse, MotionWhileOnTheScrollBarSelectsNothing) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, lines(60), SDL_Rect{20, 20, 300, 150});
    focus(t);
    // An empty selection at 3 is like the anchor a click leaves. If the held motion counted as a
    // drag over the text, it would stretch the pair to the pointer and (3, 3) would be lost.
    t->setSelection(3, 3);
    const SDL_Rect track = t->verticalBar().trackRect();
    press(track.x + 5, track.y + track.h - 3);   // pages down
    drag(t->mX + 40, t->mY + 40);            // over the text, button still held
    release(t->mX + 40, t->mY + 40);
    EXPECT_EQ(t->getSelection(), std::make_pair(3, 3));
}

TEST_F(TextMouse, DraggingPastTheTopScrollsByHowFarThePointerIs) {
    struct Case {
        int dy;                              // pointer y relative to the control's top edge
        int lines;
    };
    const std::vector<Case> cases = {{23, 1}, {10, 1}, {0, 3}, {-8, 4}, {-100, 4}};
    for (const Case& c : cases) {
        GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, lines(80), SDL_Rect{20, 100, 300, 150});
        const int h = t->FT_LineH();
        // Twenty lines above the view leave room for the largest step, so no result is cut off at
        // 0.
        t->setScroll(0, 20 * h);
        // The press needs a character that is on screen after scrolling, so its index is looked up
        // from a point inside the view.
        const SDL_Point p = pointAt(t, t->getCharIndexAtMouse(t->mX + 40, t->mY + 75), 1);
        press(p.x, p.y);
        drag(t->mX + 40, t->mY + c.dy);
        EXPECT_EQ(t->getScrollY(), (20 - c.lines) * h) << c.dy;
        release(t->mX + 40, t->mY + c.dy);
        root()->mChildren.pop_back();
        root()->setFocus(nullptr);
        delete t;
    }
}

TEST_F(TextMouse, AboveOrBelowEveryLineTheNearestLineIsHitAtThePointersX) {
    // A field's top and bottom rows lie outside its one line box; so does everything above the
    // first and below the last line of an editor.
    struct Case {
        const char* what;
        uint32_t flags;
        SDL_Rect rect;
        int index;                           // the entry whose left half is pointed at
        int y;                               // relative to the control's top edge; < 0: above
    };
    const std::string two = "Wasser ist nass\nab cd";
    const std::vector<Case> cases = {
        {"field, top row", GUI_TEXTCTRL_NONE, SDL_Rect{20, 20, 300, 24}, 3, 0},
        {"field, bottom row", GUI_TEXTCTRL_NONE, SDL_Rect{20, 20, 300, 24}, 3, 23},
        {"editor, top row", GUI_TEXTCTRL_MULTILINE, SDL_Rect{20, 20, 300, 120}, 4, 0},
        {"editor, above it", GUI_TEXTCTRL_MULTILINE, SDL_Rect{20, 20, 300, 120}, 4, -15},
        {"editor, below the last line", GUI_TEXTCTRL_MULTILINE, SDL_Rect{20, 20, 300, 120}, 18, 110},
    };
    for (const Case& c : cases) {
        GuiTextCtrl* t = make(c.flags, c.flags & GUI_TEXTCTRL_MULTILINE ? two : "Wasser ist nass", c.rect);
        // One pixel past the entry's start is still in its left half, so the nearest gap is the
        // one before it.
        const int x = t->charMetricsAt(c.index).x + 1;
        EXPECT_EQ(t->getCharIndexAtMouse(x, t->mY + c.y), c.index) << c.what;
        root()->mChildren.pop_back();
        delete t;
    }
}

TEST_F(TextMouse, DraggingUpAndLeftOutOfAnEditorSelectsToTheStart) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, lines(3), SDL_Rect{20, 100, 300, 150});
    const SDL_Point p = pointAt(t, 10);
    press(p.x, p.y);
    // Above and to the left of the editor the nearest position is 0. Entry 10 lies two letters
    // into the second line, as "Zeile 0" and its line feed take 8.
    drag(t->mX - 30, t->mY - 30);
    release(t->mX - 30, t->mY - 30);
    EXPECT_EQ(t->getSelection(), std::make_pair(0, 10));
    EXPECT_EQ(t->getSelectedText(), "Zeile 0\nZe");
}

TEST_F(TextMouse, AHugeWheelTurnScrollsAllTheWayInItsDirection) {
    // notches × line height overflows 32 bits for the large turns; they must not wrap around.
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, lines(60) + "\n" + std::string(400, 'w'), SDL_Rect{20, 20, 300, 150});
    t->setScroll(1 << 30, 1 << 30);          // clamped to the far ends
    const int maxX = t->getScrollX(), maxY = t->getScrollY();
    ASSERT_GT(maxX, 0);
    ASSERT_GT(maxY, 0);
    struct Case {
        int notches;
        bool shift;
        int fromY, expectY, expectX;         // the turn starts at (0, fromY)
    };
    const int h = t->FT_LineH();
    // At a line height of 11 px, 200000000 notches already exceed 2147483647, the largest 32-bit
    // int. INT_MIN has no positive counterpart, so even changing its sign overflows. The last two
    // numbers of a row are the expected y, then the expected x.
    const std::vector<Case> cases = {
        {-1, false, 0, h, 0},
        {-200000000, false, 0, maxY, 0},
        {INT_MIN, false, 0, maxY, 0},
        {200000000, false, maxY, 0, 0},
        {INT_MAX, false, maxY, 0, 0},
        {-200000000, true, 0, maxY, maxX},   // Shift turns both ways at once
    };
    for (const Case& c : cases) {
        t->setScroll(0, c.fromY);
        // The wheel call takes no modifiers, so Shift goes into SDL's global state and is cleared
        // again before the next row.
        SDL_SetModState(c.shift ? KMOD_LSHIFT : KMOD_NONE);
        gEngine->wheel(t->mX + 50, t->mY + 50, c.notches);
        SDL_SetModState(KMOD_NONE);
        EXPECT_EQ(t->getScrollY(), c.expectY) << c.notches;
        EXPECT_EQ(t->getScrollX(), c.expectX) << c.notches;
    }
}

TEST_F(TextMouse, DebugLinesNameTheFunctionTheyBelongTo) {
    // Lines written by helpers belong to the event they handle.
    const int oldFilter = tamsel_debug_filter;
    tmSetDebugFilter(oldFilter | TM_DEBUG_INFO);
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, "Hallo Welt\nzwei");
    std::string out;
    {
        DebugCapture capture;
        const SDL_Point p = pointAt(t, 2);
        click(p.x, p.y);
        click(p.x, p.y, 100);                // double click
        press(p.x, p.y);
        release(pointAt(t, 8).x, p.y);       // a drag selection's release
        SDL_SetClipboardText("x");
        key(SDLK_v, KMOD_LCTRL);
        key(SDLK_HOME, KMOD_LCTRL);
        key(SDLK_END, KMOD_LCTRL);
        key(SDLK_a, KMOD_LCTRL);
        key(SDLK_SCROLLLOCK);
        out = capture.text();
    }
    // The filter is put back before the checks, because the ASSERT in the loop below returns at
    // once and would skip a later reset.
    tmSetDebugFilter(oldFilter);
    struct Expected {
        std::string message;
        bool whole;                          // the whole message, or its start
        std::string function;
    };
    // Messages with a variable part are matched by their start. "YEP" has to match whole, as its
    // start alone would also catch "YEP2".
    const std::vector<Expected> expected = {
        {"Motion: ", false, "handleEvent"}, {"[Hallo]", true, "handleEvent"}, {"[2 - ", false, "handleEvent"},
        {"V", true, "handleEvent"},         {"YEP", true, "handleEvent"},     {"YEP2", true, "handleEvent"},
        {"MOUSE: ", false, "debugInfo"},    {"SELECTED [", false, "debugInfo"},
    };
    std::map<std::string, std::set<std::string>> seen;   // expected message -> functions named
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const std::string at = " src/GuiTextCtrl.cpp:";
        const size_t p = line.find(at);
        if (p == std::string::npos) continue;
        // In " src/GuiTextCtrl.cpp:120: handleEvent info: YEP" fn points at "handleEvent" and info
        // at the blank after it. Skipping the 7 characters of " info: " then leads to the message
        // "YEP".
        const size_t fn = line.find(": ", p + at.size()) + 2;
        const size_t info = line.find(" info: ", fn);
        ASSERT_NE(info, std::string::npos) << line;
        const std::string function = line.substr(fn, info - fn), message = line.substr(info + 7);
        for (const Expected& e : expected)
            if (e.whole ? message == e.message : message.rfind(e.message, 0) == 0) seen[e.message].insert(function);
    }
    // A message that was never logged gives an empty set, and one logged from two functions gives
    // a set of two, so both cases fail.
    for (const Expected& e : expected)
        EXPECT_EQ(seen[e.message], std::set<std::string>{e.function}) << e.message << "\n" << out;
}
