// The text control's keyboard: the keys that edit and move without Ctrl, and the standard
// editing keys with Ctrl that the control's flag switches on (Ctrl keys of its own: GuiTextCtrl.cpp).
#include "GuiTextCtrl.h"

#include "GuiTextWords.h"
#include "GuiUtf8.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

// Turns key presses into caret moves and edits, with onKey taking the plain keys and
// onStandardCtrlKey the Ctrl ones. Targets are worked out as code point indexes and handed to
// moveCaretTo, or converted to byte offsets for replaceBytes. The word searches scan bytes piece
// by piece and convert back to an index at the end. Vertical moves go through caretLine and
// nearestOn, and share a remembered x that has to be stored after the caret has moved.
int GuiTextCtrl::wordStartBefore(int index) {
    if (mPassword) return 0;                 // a password shows no words
    size_t byte = mDoc.byteOfIndex(index);
    size_t c = mDoc.pieceOfByte(byte);
    size_t pos = byte - mDoc.firstByteOf(c);
    // Back over what separates words (line feeds included), then over the word before it,
    // which goes on across pieces but not across a line feed.
    for (;;) {
        pos = guiSkipBack(mDoc.piece(c).bytes, pos, false);
        if (pos > 0 || c == 0) break;
        --c;
        pos = mDoc.piece(c).bytes.size();
    }
    for (;;) {
        pos = guiSkipBack(mDoc.piece(c).bytes, pos, true);
        if (pos > 0 || mDoc.startsParagraph(c)) break;
        --c;
        pos = mDoc.piece(c).bytes.size();
    }
    return mDoc.indexOfByte(mDoc.firstByteOf(c) + pos);
}

// Mirror of wordStartBefore: first over separators, then over the word behind them. In "ab cd",
// index 2 gives 5, while index 0 gives 2 because there is nothing to skip first. For a password
// the answer is the end of the text, so Ctrl+Delete takes everything after the caret.
int GuiTextCtrl::wordEndAfter(int index) {
    if (mPassword) return mDoc.codepointCount();
    size_t byte = mDoc.byteOfIndex(index);
    size_t c = mDoc.pieceOfByte(byte);
    size_t pos = byte - mDoc.firstByteOf(c);
    for (;;) {
        pos = guiSkipForward(mDoc.piece(c).bytes, pos, false);
        if (pos < mDoc.piece(c).bytes.size() || c + 1 >= mDoc.pieceCount()) break;
        ++c;
        pos = 0;
    }
    for (;;) {
        pos = guiSkipForward(mDoc.piece(c).bytes, pos, true);
        // A position at the piece's end may still be mid-word, so the scan goes on only if the
        // paragraph does; a line feed ends the word.
        if (pos < mDoc.piece(c).bytes.size() || !mDoc.continued(c)) break;
        ++c;
        pos = 0;
    }
    return mDoc.indexOfByte(mDoc.firstByteOf(c) + pos);
}

// A selection wins over index, which is then ignored. Otherwise index may lie on either side of
// the caret: caret 7 and index 3 remove code points 3 to 6.
void GuiTextCtrl::deleteTo(int index) {
    if (mReadOnly) return;
    if (deleteSelectionIfAny()) {
        ensureCursorVisible();
        return;
    }
    const int a = std::min(index, mCursorIndex), b = std::max(index, mCursorIndex);
    if (a == b) return;
    replaceBytes(mDoc.byteOfIndex(a), mDoc.byteOfIndex(b), std::string(), -1);
    resetSelection();
    ensureCursorVisible();
}

// Returns false only for keys it doesn't know, leaving them to the caller. A known key counts as
// handled even if nothing changed, as with a deletion in a read-only control.
bool GuiTextCtrl::onStandardCtrlKey(SDL_Keycode key, bool shift) {
    switch (key) {
    case SDLK_LEFT:
        moveCaretTo(wordStartBefore(mCursorIndex), shift);
        break;
    case SDLK_RIGHT:
        moveCaretTo(wordEndAfter(mCursorIndex), shift);
        break;
    case SDLK_HOME:
        moveCaretTo(0, shift);
        break;
    case SDLK_END:
        moveCaretTo(mDoc.codepointCount(), shift);
        break;
    case SDLK_BACKSPACE:
        deleteTo(wordStartBefore(mCursorIndex));
        break;
    case SDLK_DELETE:
        deleteTo(wordEndAfter(mCursorIndex));
        break;
    case SDLK_z:
        if (shift) redo();
        else undo();
        break;
    case SDLK_y:
        redo();
        break;
    default:
        return false;
    }
    ensureCursorVisible();
    restartBlink();
    return true;
}

void GuiTextCtrl::onKey(SDL_Keycode key, bool shift) {
    const int count = mDoc.codepointCount();
    const int entries = entryCount();
    if (mStandard && key == SDLK_KP_ENTER) key = SDLK_RETURN;
    if (mStandard && !shift && hasSelection() && (key == SDLK_LEFT || key == SDLK_RIGHT)) {
        // A selection collapses to the edge the arrow points to.
        const int edge = key == SDLK_LEFT ? std::min(mSelStartIndex, mSelEndIndex) : std::max(mSelStartIndex, mSelEndIndex);
        moveCaretTo(edge, false);
        ensureCursorVisible();
        return;
    }
    switch (key) {
    case SDLK_BACKSPACE:
        if (mReadOnly) break;
        if (deleteSelectionIfAny()) break;
        if (mCursorIndex > 0) {
            // Both ends come from code point indexes, so a character of several UTF-8 bytes goes
            // as a whole.
            replaceBytes(mDoc.byteOfIndex(mCursorIndex - 1), mDoc.byteOfIndex(mCursorIndex), std::string(), -1);
            ensureCursorVisible();
            resetSelection();
        }
        break;
    case SDLK_TAB:
        if (mReadOnly) break;
        insertAtCursor("\t");
        break;
    case SDLK_RETURN:
        if (!mMultiLine || mReadOnly) break;
        // The selection goes too, so that a later Shift move anchors at the new caret.
        insertAtCursor("\n");
        break;
    case SDLK_DELETE:
        if (mReadOnly) break;
        if (!deleteSelectionIfAny() && mCursorIndex < count) {
            replaceBytes(mDoc.byteOfIndex(mCursorIndex), mDoc.byteOfIndex(mCursorIndex + 1), std::string(), -1);
            resetSelection();
        }
        ensureCursorVisible();
        break;
    case SDLK_SCROLLLOCK:
        debugInfo();
        break;
    case SDLK_HOME:
        if (entries > 0) {
            int first = 0, last = -1;
            // The caret may stand one past the last entry: in "abc" it can be at 3 while the
            // entries end at 2, hence the clamp.
            lineRange(entryLine(std::min(mCursorIndex, entries - 1)), first, last);
            moveCaretTo(first <= last ? first : 0, shift);
            ensureCursorVisible();
        }
        break;
    case SDLK_END:
        if (entries > 0) {
            int first = 0, last = -1;
            lineRange(entryLine(std::min(mCursorIndex, entries - 1)), first, last);
            // In "ab\ncd" End on the first line gives 2, before the line feed, and on the second
            // 5. After a trailing line feed the extra entry would give count + 1, so the result is
            // capped.
            moveCaretTo(first <= last ? std::min(caretAtLineEnd(last), count) : count, shift);
            ensureCursorVisible();
        }
        break;
    case SDLK_RIGHT:
        if (mCursorIndex < count) moveCaretTo(mCursorIndex + 1, shift);
        ensureCursorVisible();
        break;
    case SDLK_LEFT:
        moveCaretTo(std::max(0, mCursorIndex - 1), shift);
        ensureCursorVisible();
        break;
    case SDLK_UP:
    case SDLK_DOWN:
        if (entries > 0) moveVertically(key == SDLK_UP ? -1 : 1, shift);
        break;
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
        // movePage divides by the line height, so it must not be reached with zero.
        if (entries > 0 && FT_LineH() >= 1) movePage(key == SDLK_PAGEUP ? -1 : 1, shift);
        break;
    default:
        break;
    }
}

// Needs at least one entry, as it looks up entries - 1. Returns the line and sets goalX to the x
// that vertical moves should aim for.
int GuiTextCtrl::caretLine(int& goalX) {
    const int entries = entryCount();
    int x = 0, baseline = 0;
    caretPoint(x, baseline);
    goalX = keptCaretX(x);
    // The line the caret's point lies on (after a trailing line feed, the next).
    int line = entryLine(std::min(mCursorIndex, entries - 1));
    if (mCursorIndex >= entries) {
        CharMetrics last;
        if (entryAt(entries - 1, last) && baseline != last.y) line += 1;
    }
    return line;
}

void GuiTextCtrl::moveVertically(int direction, bool shift) {
    const int h = FT_LineH();
    const int entries = entryCount();
    int goal = 0;
    const int line = caretLine(goal);
    // Beyond the first or last line nothing is found (-1), and the caret stays where it is.
    const int found = nearestOn(line + direction, goal);
    if (found >= 0) {
        moveCaretTo(found, shift);
        restartBlink();
    }
    keepCaretX(goal);
    if (h > 0) {
        CharMetrics at1;
        entryAt(std::min(mCursorIndex, entries - 1), at1);
        const int caretTop = at1.y - FT_Ascent();
        const int caretBottom = caretTop + h;
        const int maxY = maxScrollY();
        // Scrolls one line once the caret comes within 19 px of the edge. With mY 0, height 200
        // and no scroll, a caret bottom at 181 triggers it.
        if (direction > 0 && caretBottom - mScrollY >= mY + mHeight - 19)
            mScrollY = roundToLine(std::min(mScrollY + h, maxY));
        else if (direction < 0 && caretTop - mScrollY <= mY + 19)
            mScrollY = roundToLine(std::max(0, mScrollY - h));
    }
    ensureCursorVisible();
}

void GuiTextCtrl::movePage(int direction, bool shift) {
    const int h = FT_LineH();
    // A page is the height less 40 px in whole lines, at least one: height 200 with 16 px lines
    // gives 10.
    const int lines = std::max(1, std::max(0, mHeight - 40) / h);
    const int delta = direction * lines;
    int goal = 0;
    const int line = caretLine(goal);
    int found = nearestOn(line + delta, goal);
    // A page past either end goes to the very start or end of the text.
    if (found < 0) found = direction < 0 ? 0 : mDoc.codepointCount();
    moveCaretTo(found, shift);
    keepCaretX(goal);
    // The view scrolls by as many lines as the caret was asked to move, so the caret keeps its
    // height in the view unless a limit is hit.
    mScrollY = roundToLine(std::clamp(mScrollY + delta * h, 0, maxScrollY()));
    ensureCursorVisible();
    restartBlink();
}

int GuiTextCtrl::keptCaretX(int caretX) const {
    // The column a run of vertical moves started in, while the caret stands where the last
    // one put it; short lines on the way do not pull it to the left.
    return mStandard && mGoalX >= 0 && mGoalCaret == mCursorIndex ? mGoalX : caretX;
}

// Call after moveCaretTo: the index stored here must be the new one, or keptCaretX will discard x
// on the next move.
void GuiTextCtrl::keepCaretX(int x) {
    mGoalX = x;
    mGoalCaret = mCursorIndex;
}
