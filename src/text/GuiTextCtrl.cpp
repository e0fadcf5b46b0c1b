// Sections: construction and content · caret and blink · selection and editing · undo and redo ·
// event handling · input methods · diagnostics. Layout, scroll bars and drawing are in
// GuiTextCtrlLayout.cpp, the keys without Ctrl and the standard ones in GuiTextCtrlKeys.cpp.
#include "GuiTextCtrl.h"

#include "GuiEngine.h"
#include "GuiGlyphCache.h"
#include "GuiTextCtrlConstants.h"
#include "GuiUtf8.h"
#include "GuiWindow.h"
#include "tamsel.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace guitextctrl;

// ---------------------------------------------------------------- construction and content

GuiTextCtrl::GuiTextCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, FT_Face face,
                         uint32_t flags)
    : GuiObject(parent, id, x, y, w, h, color), mFace(face) {
    if (flags & GUI_TEXTCTRL_MULTILINE) mMultiLine = true;
    if (flags & GUI_TEXTCTRL_READONLY) mReadOnly = true;
    if (flags & GUI_TEXTCTRL_PASSWORD) {
        mPassword = true;
        mMultiLine = false;                  // a password is one line, whatever else was asked
    }
    if ((flags & GUI_TEXTCTRL_WORDWRAP) && mMultiLine) mWordWrap = true;
    if (flags & GUI_TEXTCTRL_STANDARD_EDITING) mStandard = true;
    mDoc.setSplitLines(!mPassword);
    mDoc.setSplitPieces(!mWordWrap);         // wrapped lines depend on the whole paragraph

    if (mFace) {
        for (int i = 0; i < mFace->num_charmaps; ++i)
            tmPlain("Charmap %d: platform_id = %d, encoding_id = %d", i, mFace->charmaps[i]->platform_id,
                    mFace->charmaps[i]->encoding_id);
    }
    // The flags, the document's split settings and the glyph cache are all in place before
    // refreshLayout below runs the first layout. For a null face the cache is null too.
    mGlyphs = GuiGlyphCache::forFace(mFace);
    const Uint32 now = SDL_GetTicks();
    cursorLastActionTime = now;
    cursorBlinkStartTime = now;
    cursorVisible = true;
    refreshLayout();
}

GuiTextCtrl::~GuiTextCtrl() {
    // A control deleted directly (not through its window's queue) must not stay the caret owner.
    if (GuiWindow::isLive(mOwner)) {
        // The owner is followed only once isLive has confirmed it. Two places can still point at
        // this control, the caret manager and m_prevEditable, and both are cleared here.
        if (GuiEngine* engine = mOwner->getEngine()) {
            engine->getCaretManager().deactivate(this);
            if (engine->m_prevEditable == this) engine->m_prevEditable = nullptr;
        }
    }
}

// Replaces the whole content from code. The history, the composition and the selection are dropped
// even when the text is the same, but mOnTextChanged is called only for a real change, and last,
// when caret, scroll offsets and layout already fit the new text.
void GuiTextCtrl::setText(const std::string& given) {
    std::string repaired;
    const std::string& t = wellFormed(given, repaired);
    const bool changed = t.size() != mDoc.byteSize() || t != mDoc.text();
    if (changed) mDoc.assign(t);
    mUndo.clear();
    mComposition.clear();                           // what code sets is no step the user can undo
    // The caret keeps its index where the new text is long enough and otherwise goes to its end:
    // caret 10 in a text of 4 code points becomes 4.
    mCursorIndex = std::min(mCursorIndex, mDoc.codepointCount());
    resetSelection();
    updateCharPositions_FT();
    if (!mMultiLine) {
        // A single-line field has no scroll bars to clamp its offsets; a shorter text must not
        // leave the view scrolled past its end.
        mScrollX = std::clamp(mScrollX, 0, std::max(0, contentWidth() - mWidth));
        mScrollY = std::clamp(mScrollY, 0, roundToLine(std::max(0, contentHeight() - mHeight)));
    }
    invalidate();
    if (changed && mOnTextChanged) mOnTextChanged();
}

// Adds to the end of the text and takes the caret and the view there. An empty text returns before
// anything is touched, so it neither clears the history nor calls mOnTextChanged.
void GuiTextCtrl::appendText(const std::string& given) {
    if (given.empty()) return;
    std::string repaired;
    const std::string& t = wellFormed(given, repaired);
    mUndo.clear();
    mDoc.replace(mDoc.byteSize(), mDoc.byteSize(), t);
    mCursorIndex = mDoc.codepointCount();
    updateCharPositions_FT();
    resetSelection();
    ensureCursorVisible();
    invalidate();
    if (mOnTextChanged) mOnTextChanged();
}

// Returns given itself when it needs no repair, which saves the copy, and otherwise repaired. The
// result refers to one of the two arguments, so both must outlive its use.
const std::string& GuiTextCtrl::wellFormed(const std::string& given, std::string& repaired) {
    // The text holds only well-formed UTF-8, so that no insertion can join bytes with a
    // neighbour into a character that straddles the caret.
    if (utf8_is_well_formed(given)) return given;
    repaired = given;
    utf8_make_well_formed(repaired);
    return repaired;
}

bool GuiTextCtrl::getValueText(std::string& out) {
    out = mDoc.text();
    return true;
}

bool GuiTextCtrl::setValueText(const std::string& v) {
    setText(v);
    return true;
}

void GuiTextCtrl::refreshLayout() { updateCharPositions_FT(); }

// ---------------------------------------------------------------- caret and blink

void GuiTextCtrl::update(Uint32 now) {
    mLastTick = now;
    GuiEngine* engine = engineOf(this);
    if (!engine) return;
    // Events report the rectangle as well; doing it on each update also catches moves made from
    // code, such as setText.
    reportInputRect();
    // The caret is wanted while the manager allows this control and the engine has the focus. A
    // change must last CARET_SETTLE_MS before mCaretShown follows it; if the old state returns
    // sooner the wait is cancelled, so a brief focus change does not make the caret flicker.
    const bool wanted = engine->getCaretManager().allow(this) && engine->mEngineFocus;
    if (wanted == mCaretShown) {
        mCaretPendingSince = 0;
    } else if (mCaretPendingSince == 0) {
        // Zero means that no change is pending, so a change first seen at tick 0 is stored as 1.
        mCaretPendingSince = now ? now : 1;
    } else if (now - mCaretPendingSince >= CARET_SETTLE_MS) {
        mCaretShown = wanted;
        mCaretPendingSince = 0;
        if (mCaretShown) {
            cursorVisible = true;
            cursorBlinkStartTime = now;
            // Dating the last action back makes the solid period count as already over, so a caret
            // that has just appeared starts with one full blink phase and then blinks.
            cursorLastActionTime = now - SOLID_AFTER_ACTION_MS;
        }
        invalidate();
    }
    // This only asks for a redraw and leaves cursorVisible alone. A redraw is due when the solid
    // period is over and the blink phase has run out, or when a recent action finds the caret
    // hidden. While text is selected no blinking is asked for.
    if (mCaretShown && mSelStartIndex == mSelEndIndex) {
        const Uint32 sinceAction = now - cursorLastActionTime;
        const Uint32 sincePhase = now - cursorBlinkStartTime;
        if ((sinceAction >= SOLID_AFTER_ACTION_MS && sincePhase >= BLINK_PHASE_MS) ||
            (sinceAction < SOLID_AFTER_ACTION_MS && !cursorVisible))
            invalidate();
    }
}

Uint32 GuiTextCtrl::clockNow() const {
    // The frame's tick from update, or the clock if that is behind (before the first frame).
    const Uint32 ticks = SDL_GetTicks();
    // The signed difference keeps the order right when the 32-bit tick counter wraps: a frame tick
    // of 5 against a clock of 0xFFFFFFF0 gives 21, so the frame's tick counts as the later one.
    return Sint32(mLastTick - ticks) > 0 ? mLastTick : ticks;
}

void GuiTextCtrl::restartBlink() {
    cursorLastActionTime = clockNow();
    cursorVisible = true;
}

// ---------------------------------------------------------------- selection and editing

bool GuiTextCtrl::hasSelection() const {
    // An index of -1 means no selection. Two equal indices are what a plain click leaves, an
    // anchor ready for a drag, and do not count as a selection either.
    return mSelStartIndex != -1 && mSelEndIndex != -1 && mSelStartIndex != mSelEndIndex;
}

void GuiTextCtrl::resetSelection() {
    mSelStartIndex = mSelEndIndex = -1;
    mSelStartByte = mSelEndByte = -1;
    invalidate();
}

// Sets the code point indices and their byte offsets together, so that the two never disagree: in
// "aéb" index 2 is byte 3. The anchor may lie behind the end, and nothing is clamped or reordered
// here. Code that changes one index by hand must update its byte offset too, as onDragMotion does.
void GuiTextCtrl::setSelectionIndices(int anchor, int end) {
    mSelStartIndex = anchor;
    mSelEndIndex = end;
    mSelStartByte = anchor < 0 ? -1 : int(mDoc.byteOfIndex(anchor));
    mSelEndByte = end < 0 ? -1 : int(mDoc.byteOfIndex(end));
    invalidate();
}

// Brings the selection into text order and inside the current text: anchor 9 and end 4 in a text
// of 7 code points become 4 and 7. Which end was the anchor is lost, so this must not run while a
// selection is still to be extended from its anchor.
void GuiTextCtrl::normalizeSelection() {
    if (mSelStartIndex < 0 && mSelEndIndex < 0) return;
    const int count = mDoc.codepointCount();
    int a = std::clamp(mSelStartIndex, 0, count), b = std::clamp(mSelEndIndex, 0, count);
    if (b < a) std::swap(a, b);
    setSelectionIndices(a, b);
}

// Reads the selection in either direction without changing it, unlike getSelectedText, which
// normalizes the stored one.
std::string GuiTextCtrl::selectedBytes() const {
    if (mPassword || mSelStartByte < 0 || mSelEndByte < 0) return std::string();
    return mDoc.substring(size_t(std::min(mSelStartByte, mSelEndByte)), size_t(std::max(mSelStartByte, mSelEndByte)));
}

// Besides returning the text, this leaves the stored selection in order, which
// deleteSelectionIfAny relies on. A password gives an empty string, which keeps it out of the
// clipboard and the log.
std::string GuiTextCtrl::getSelectedText() {
    if (mPassword) return std::string();
    normalizeSelection();
    if (mSelStartIndex < 0 || mSelEndIndex < 0 || mSelStartIndex == mSelEndIndex) return std::string();
    return mDoc.substring(size_t(mSelStartByte), size_t(mSelEndByte));
}

void GuiTextCtrl::setCursor(int index) {
    // The open run is closed first, so that what is typed at the new place does not continue the
    // undo step of the old one.
    mUndo.closeRun();
    mCursorIndex = std::clamp(index, 0, mDoc.codepointCount());
    resetSelection();
    restartBlink();
    ensureCursorVisible();
}

// The caret goes to end, which may lie before anchor: 8 and 3 select backwards and leave the caret
// at 3.
void GuiTextCtrl::setSelection(int anchor, int end) {
    mUndo.closeRun();
    const int count = mDoc.codepointCount();
    anchor = std::clamp(anchor, 0, count);
    end = std::clamp(end, 0, count);
    setSelectionIndices(anchor, end);
    mCursorIndex = end;
    ensureCursorVisible();
}

void GuiTextCtrl::selectAll() {
    if (mDoc.empty()) return;
    mUndo.closeRun();
    setSelectionIndices(0, mDoc.codepointCount());
    mCursorIndex = mSelEndIndex;
}

// Replaces the bytes from..to and lays the text out again. Only the sign of caretAfterBytes
// counts: a negative value puts the caret where the change starts, any other behind the inserted
// bytes. The selection is not adjusted to the new text, so the callers reset it afterwards.
void GuiTextCtrl::replaceBytes(size_t from, size_t to, const std::string& insert, int caretAfterBytes) {
    // Every edit is in the history, or the steps in it would no longer fit the text: one made
    // from code outside an action is a step of its own; a read-only control keeps none.
    const bool ownStep = !mReadOnly && !mUndo.recording();
    if (mReadOnly) mUndo.clear();
    if (ownStep) mUndo.begin(GuiTextUndo::Other, mEventTime, undoState());
    if (mUndo.recording()) {
        // The removed bytes have to be read before the document drops them. The range is held to
        // the text, so that the step describes what was really there: 8 to 20 in a text of 10
        // bytes is recorded as 8 to 10.
        const size_t end = std::min(to, mDoc.byteSize()), start = std::min(from, end);
        mUndo.record(start, mDoc.substring(start, end), insert);
    }
    const size_t at = mDoc.replace(from, to, insert);
    // The caret goes where the inserted bytes end, counted in the new text: bytes that join a
    // neighbour into one character never leave it inside that character.
    mCursorIndex = caretAfterBytes < 0 ? mDoc.indexOfByte(at) : mDoc.indexOfByte(at + insert.size());
    updateCharPositions_FT();
    // The step ends after the caret has moved, because the state taken here is the one redo
    // restores.
    if (ownStep) mUndo.end(undoState());
}

// Tells whether anything was deleted. On both paths the selection is normalized before its byte
// offsets are used, on the second one inside getSelectedText. The caret ends where the deleted
// text began, which is where callers insert next.
bool GuiTextCtrl::deleteSelectionIfAny() {
    if (mPassword && mStandard) {
        // Nothing of a password can be copied, but what is selected can be replaced.
        if (!hasSelection()) return false;
        normalizeSelection();
    } else if (getSelectedText().empty()) {
        return false;
    }
    replaceBytes(size_t(mSelStartByte), size_t(mSelEndByte), std::string(), -1);
    resetSelection();
    invalidate();
    return true;
}

void GuiTextCtrl::insertAtCursor(const std::string& given) {
    std::string repaired;
    const std::string& t = wellFormed(given, repaired);
    // One scope around the deletion and the insertion makes replacing a selection a single undo
    // step. None is opened inside a step that is already being recorded, nor for a read-only
    // control, whose text code may still change.
    EditScope step(mUndo.recording() || mReadOnly ? nullptr : this, GuiTextUndo::Other);
    deleteSelectionIfAny();
    // The offset is taken only now, because the deletion above has moved the caret.
    replaceBytes(mDoc.byteOfIndex(mCursorIndex), mDoc.byteOfIndex(mCursorIndex), t, 1);
    ensureCursorVisible();
    resetSelection();
}

// With shift the anchor stays and only the end moves. If there is no anchor yet, the old caret
// position becomes it, so it has to be stored before the caret changes: from 3 to 7 selects 3 to
// 7, and going on to 1 selects from 3 back to 1.
void GuiTextCtrl::moveCaretTo(int index, bool shift) {
    mUndo.closeRun();
    index = std::clamp(index, 0, mDoc.codepointCount());
    if (shift) {
        if (mSelStartIndex == -1 || mSelEndIndex == -1) setSelectionIndices(mCursorIndex, mCursorIndex);
        mCursorIndex = index;
        setSelectionIndices(mSelStartIndex, index);
    } else {
        mCursorIndex = index;
        resetSelection();
    }
}

// Scrolls just far enough to bring the caret's line box inside the view, less FOLLOW_MARGIN and
// any visible scroll bar. It depends on a current layout, so edits run updateCharPositions_FT
// first.
void GuiTextCtrl::ensureCursorVisible() {
    const int h = FT_LineH();
    if (entryCount() == 0 || h <= 0) return;
    int x = 0, baseline = 0;
    caretPoint(x, baseline);
    const int boxTop = baseline - FT_Ascent() + TEXT_Y_OFFSET, boxBottom = boxTop + h;
    const int left = mX + FOLLOW_MARGIN;
    const int right = mX + mWidth - (mVScroll.visible ? SCROLLBAR_THICKNESS : 0) - FOLLOW_MARGIN;
    const int top = mY + FOLLOW_MARGIN;
    const int bottom = mY + mHeight - (mHScroll.visible ? SCROLLBAR_THICKNESS : 0) - FOLLOW_MARGIN;
    // The caret point does not include scrolling, so the offset is taken off for the test: x 260
    // against a right limit of 200 at offset 0 scrolls to 60.
    if (x - mScrollX < left) mScrollX = std::max(0, x - left);
    else if (x - mScrollX > right) mScrollX = std::max(0, x - right);
    if (boxTop - mScrollY < top) mScrollY = std::max(0, boxTop - top);
    else if (boxBottom - mScrollY > bottom) mScrollY = std::max(0, boxBottom - bottom);
    mScrollY = roundToLine(mScrollY);
    if (mWordWrap) mScrollX = 0;
    const int effW = effectiveWidth(), effH = effectiveHeight();
    // These clamps come after the rounding and the margins, so that neither can leave the view
    // past the end of the content.
    mScrollX = std::clamp(mScrollX, 0, std::max(0, contentWidth() - effW));
    mScrollY = std::clamp(mScrollY, 0, snappedMaxScrollY(contentHeight(), effH));
    updateScrollbarsLayout();
    invalidate();
}

// Scrolls while a selection is dragged to within 23 pixels of an edge or beyond it. Each axis is
// handled by itself, so a corner scrolls both ways.
void GuiTextCtrl::autoScrollWhileSelecting(int mx, int my) {
    const int h = FT_LineH();
    if (h <= 0) return;
    const int left = mX, top = mY, right = mX + effectiveWidth(), bottom = mY + effectiveHeight();
    const int maxX = std::max(0, contentWidth() - effectiveWidth());
    const int maxY = maxScrollY();
    int sy = mScrollY, sx = mScrollX;
    if (my <= top + 23) {
        // The further out the pointer, the faster: 10 pixels inside the top edge gives 14 / 8 = 1
        // line, 16 pixels above it gives 40 / 8 = 5, held to 4.
        const int lines = std::clamp((top - my + 24) / 8, 1, 4);
        sy = std::max(0, mScrollY - lines * h);
    } else if (my >= bottom - 23) {
        const int lines = std::clamp((my + 24 - bottom) / 8, 1, 4);
        sy = std::min(maxY, mScrollY + lines * h);
    }
    if (mx <= left + 23) {
        // Sideways the speed is in pixels: exactly on the left edge it is 24 / 4 = 6, and it stays
        // between 4 and 40.
        const int px = std::clamp((left - mx + 24) / 4, 4, 40);
        sx = std::max(0, mScrollX - px);
    } else if (mx >= right - 23) {
        const int px = std::clamp((mx + 24 - right) / 4, 4, 40);
        sx = std::min(maxX, mScrollX + px);
    }
    sy = roundToLine(sy);
    if (sx == mScrollX && sy == mScrollY) return;
    mScrollX = sx;
    mScrollY = sy;
    updateScrollbarsLayout();
    invalidate();
}

void GuiTextCtrl::loseFocus() {
    // Without a press of its own, a drag or release that still arrives leaves the selection alone.
    mOwnPress = false;
    mComposition.clear();
    resetSelection();
}

// ---------------------------------------------------------------- undo and redo

GuiTextCtrl::EditScope::EditScope(GuiTextCtrl* ctrl, GuiTextUndo::Kind kind) : mCtrl(ctrl) {
    // A null control makes the scope do nothing, so callers can choose by a condition whether to
    // record and still declare one scope. The state before the edit is taken here, the one after
    // it in the destructor.
    if (mCtrl) mCtrl->mUndo.begin(kind, mCtrl->mEventTime, mCtrl->undoState());
}

GuiTextCtrl::EditScope::~EditScope() {
    if (mCtrl) mCtrl->mUndo.end(mCtrl->undoState());
}

GuiTextUndo::State GuiTextCtrl::undoState() const {
    GuiTextUndo::State s;
    s.caret = mCursorIndex;
    // The byte offsets are not kept; restoreUndoState works them out again from the indices
    // through setSelectionIndices.
    s.anchor = mSelStartIndex;
    s.end = mSelEndIndex;
    s.scrollX = mScrollX;
    s.scrollY = mScrollY;
    return s;
}

void GuiTextCtrl::restoreUndoState(const GuiTextUndo::State& s) {
    mComposition.clear();                    // composed for a text that is gone
    // The layout comes first, because the document has just been changed directly and what follows
    // works on the new text.
    updateCharPositions_FT();
    const int count = mDoc.codepointCount();
    mCursorIndex = std::clamp(s.caret, 0, count);
    if (s.anchor < 0 || s.end < 0) resetSelection();
    else setSelectionIndices(std::clamp(s.anchor, 0, count), std::clamp(s.end, 0, count));
    // Only the lower limit is enforced here; updateScrollbarsLayout clamps to the content.
    mScrollX = std::max(0, s.scrollX);
    mScrollY = std::max(0, s.scrollY);
    updateScrollbarsLayout();
    restartBlink();
    invalidate();
}

bool GuiTextCtrl::undo() {
    if (mReadOnly) return false;
    const GuiTextUndo::Step* step = mUndo.takeUndo();
    if (!step) return false;
    // The edits below go straight to the document and not through replaceBytes, which would record
    // them as new steps. The guard reports them to the callbacks as one change.
    TextChangeGuard guard(this);
    // Each position refers to the text as the edits before it left it, so the last one is taken
    // back first. If a step removed "abc" at 0 and then inserted "x" there, "x" has to go before
    // "abc" returns.
    for (auto it = step->edits.rbegin(); it != step->edits.rend(); ++it)
        mDoc.replace(it->pos, it->pos + it->inserted.size(), it->removed);
    restoreUndoState(step->before);
    return true;
}

bool GuiTextCtrl::redo() {
    if (mReadOnly) return false;
    const GuiTextUndo::Step* step = mUndo.takeRedo();
    if (!step) return false;
    TextChangeGuard guard(this);
    // Redo replays the edits in their first order, each replacing the bytes it removed at the
    // time.
    for (const GuiTextUndo::Edit& e : step->edits) mDoc.replace(e.pos, e.pos + e.removed.size(), e.inserted);
    restoreUndoState(step->after);
    return true;
}

// ---------------------------------------------------------------- event handling

GuiTextCtrl::TextChangeGuard::TextChangeGuard(GuiTextCtrl* ctrl) : mCtrl(ctrl) { mCtrl->mDoc.beginWatch(); }

// Reports at most once for a guarded action, however many edits it made. The control is still used
// after the first callback, so a callback must not delete it.
GuiTextCtrl::TextChangeGuard::~TextChangeGuard() {
    if (!mCtrl->mDoc.endWatch()) return;
    if (mCtrl->mOnTextChanged) mCtrl->mOnTextChanged();
    if (mCtrl->onChange) mCtrl->onChange(mCtrl->mDoc.text());
}

bool GuiTextCtrl::ctrlHeld(Uint16 mod) const { return (mod & KMOD_CTRL) != 0; }

namespace {
// The undo step a key makes, when it edits at all; keys that only move or undo make none.
bool editingKey(SDL_Keycode k, bool ctrl, bool standard, GuiTextUndo::Kind& kind) {
    kind = GuiTextUndo::Other;
    // Without standard editing, onCtrlKey ignores Ctrl with Backspace or Delete, so they count as
    // edits only with it.
    if (ctrl) return k == SDLK_v || k == SDLK_x || (standard && (k == SDLK_BACKSPACE || k == SDLK_DELETE));
    switch (k) {
    case SDLK_BACKSPACE:
    case SDLK_DELETE:
        kind = GuiTextUndo::Deleting;
        return true;
    case SDLK_TAB:
        kind = GuiTextUndo::Typing;
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return true;
    default:
        return false;
    }
}
}  // namespace

void GuiTextCtrl::handleEvent(GuiEvent& ev) {
    if (ev.type != GE_RawSDL || !ev.raw) return;
    // Locals are destroyed in reverse order: the edit scope of a case closes its undo step, then
    // the input rectangle is reported, and this guard calls the callbacks last. The order of the
    // declarations matters for that.
    TextChangeGuard guard(this);
    struct AfterEvent {
        GuiTextCtrl* ctrl;
        ~AfterEvent() { ctrl->reportInputRect(); }
    } after{this};
    const SDL_Event& e = *ev.raw;
    // Event times (or the frame's tick where an event has none) decide where a typing run ends.
    mEventTime = e.common.timestamp ? e.common.timestamp : mLastTick;
    switch (e.type) {
    case SDL_MOUSEWHEEL:
        if (mMultiLine) onWheel(e.wheel);
        return;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) return;
        if (GuiEngine* engine = engineOf(this)) engine->getCaretManager().activate(this);
        mHasFocus = true;
        // The scroll bars are asked before the text, so a press on them gives the control the
        // focus but leaves caret and selection as they are.
        if (onScrollBarPress(e.button.x, e.button.y)) return;
        onTextPress(e.button.x, e.button.y, e.button.timestamp ? e.button.timestamp : SDL_GetTicks());
        return;
    case SDL_MOUSEMOTION:
        // A thumb being dragged takes the motion first. Selecting needs the left button held and a
        // press that began in this control's text.
        if (onThumbDrag(e.motion.x, e.motion.y)) return;
        if ((e.motion.state & SDL_BUTTON_LMASK) && mHasFocus && mOwnPress && !mScrollbarInteraction)
            onDragMotion(e.motion.x, e.motion.y);
        return;
    case SDL_MOUSEBUTTONUP:
        onRelease(e.button.x, e.button.y, e.button.button);
        return;
    case SDL_TEXTEDITING:
        onComposition(e.edit);
        return;
    case SDL_TEXTINPUT: {
        // Typing over a selection starts a run of its own, which the next keystrokes continue.
        EditScope step(this, GuiTextUndo::Typing);
        if (mHasFocus) mComposition.clear();     // the input method commits what it composed
        onTextInput(e.text.text);
        return;
    }
    case SDL_KEYDOWN: {
        if (!mHasFocus) return;
        invalidate();
        const SDL_Keycode k = e.key.keysym.sym;
        const bool ctrl = ctrlHeld(e.key.keysym.mod), shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        if (k == SDLK_ESCAPE && mComposition.active()) {
            mComposition.clear();            // Escape drops the composition, and only that
            return;
        }
        GuiTextUndo::Kind kind = GuiTextUndo::Other;
        const bool edits = !mReadOnly && editingKey(k, ctrl, mStandard, kind);
        // Keys that do not edit get an inert scope. When a selection is being replaced or deleted
        // the step is of kind Other, whatever kind the key itself would have.
        EditScope step(edits ? this : nullptr, hasSelection() ? GuiTextUndo::Other : kind);
        if (ctrl) {
            // Ctrl with Alt is AltGr on Windows: those keys type characters, they are no shortcuts.
            const bool letter = k == SDLK_a || k == SDLK_c || k == SDLK_v || k == SDLK_x || k == SDLK_z || k == SDLK_y;
            // The character such a key types arrives as SDL_TEXTINPUT, where onTextInput lets Ctrl
            // with Alt through.
            if (letter && (e.key.keysym.mod & KMOD_ALT)) return;
            if (mStandard && onStandardCtrlKey(k, shift)) return;
            onCtrlKey(k);
            return;
        }
        onKey(k, shift);
        restartBlink();
        return;
    }
    default:
        return;
    }
}

namespace {
// offset - notches * step, in 64 bits: a huge turn must reach the end it points to, not wrap
// around to the other one. The scroll bars' layout clamps to the content afterwards.
int scrolledBy(int offset, Sint32 notches, int step) {
    // A positive notch count scrolls back: offset 30 with step 20 goes to 10 for one notch, and
    // for two to -10, held to 0.
    const int64_t v = int64_t(offset) - int64_t(notches) * int64_t(step);
    return int(std::clamp<int64_t>(v, 0, INT_MAX));
}
}  // namespace

void GuiTextCtrl::onWheel(const SDL_MouseWheelEvent& w) {
    const int h = FT_LineH();
    const int step = h < 1 ? 16 : h;
    mScrollY = scrolledBy(mScrollY, w.y, step);
    if (w.x != 0 || (SDL_GetModState() & KMOD_SHIFT)) {
        const Sint32 amount = w.x != 0 ? w.x : w.y;
        mScrollX = scrolledBy(mScrollX, amount, TAB_WIDTH_PX);
    }
    updateScrollbarsLayout();
}

// Returns true when a scroll bar took the press. mScrollbarInteraction then stays set until the
// release, which keeps motion and release from touching the selection. The thumb is tested before
// the track it lies on.
bool GuiTextCtrl::onScrollBarPress(int mx, int my) {
    const int h = FT_LineH();
    if (mVScroll.visible && mVScroll.hitTestThumb(mx, my)) {
        mScrollbarInteraction = true;
        mVScroll.beginDrag(my);
        return true;
    }
    if (mVScroll.visible && mVScroll.hitTestTrack(mx, my)) {
        mScrollbarInteraction = true;
        // A page leaves one line of the old view visible: height 200 and line height 20, with no
        // horizontal bar, move by 180. The minimum of 1 keeps a very small control scrolling.
        const int page = std::max(1, mHeight - (mHScroll.visible ? SCROLLBAR_THICKNESS : 0) - h);
        mScrollY = mVScroll.pageClick(my, mScrollY, page);
        updateScrollbarsLayout();
        return true;
    }
    if (mHScroll.visible && mHScroll.hitTestThumb(mx, my)) {
        mScrollbarInteraction = true;
        mHScroll.beginDrag(mx);
        return true;
    }
    if (mHScroll.visible && mHScroll.hitTestTrack(mx, my)) {
        mScrollbarInteraction = true;
        const int page = std::max(1, mWidth - (mVScroll.visible ? SCROLLBAR_THICKNESS : 0) - TAB_WIDTH_PX);
        mScrollX = mHScroll.pageClick(mx, mScrollX, page);
        updateScrollbarsLayout();
        return true;
    }
    return false;
}

bool GuiTextCtrl::onThumbDrag(int mx, int my) {
    // The drag state decides here, not the pointer's position, so a drag goes on when the pointer
    // leaves the bar.
    if (mVScroll.isDragging()) {
        const int contentH = contentHeight();
        const int trackH = mVScroll.trackRect().h;
        mScrollY = roundToLine(mVScroll.dragTo(my, contentH, trackH, snappedMaxScrollY(contentH, trackH)));
        updateScrollbarsLayout();
        return true;
    }
    if (mHScroll.isDragging()) {
        mScrollX = mHScroll.dragTo(mx, contentWidth(), mHScroll.trackRect().w, -1);
        updateScrollbarsLayout();
        return true;
    }
    return false;
}

void GuiTextCtrl::onTextPress(int mx, int my, Uint32 now) {
    // A press is a repeat when it is near the last one in both time and place. A lastClickTime of
    // 0 means there was none, which is why a press at tick 0 is stored as 1.
    const bool isDouble = lastClickTime != 0 && now - lastClickTime <= Uint32(DOUBLE_CLICK_MS) &&
                          std::abs(mx - lastClickX) <= DOUBLE_CLICK_PX && std::abs(my - lastClickY) <= DOUBLE_CLICK_PX;
    lastClickTime = now ? now : 1;
    lastClickX = mx;
    lastClickY = my;
    mOwnPress = true;
    mUndo.closeRun();
    // Quick presses count 1, 2, 3 and then 1 again, as 3 % 3 + 1 = 1; a slow or distant one starts
    // over at 1.
    mClickCount = isDouble ? mClickCount % 3 + 1 : 1;
    const int index = getCharIndexAtMouse(mx, my);
    if (mStandard && mClickCount == 3) {
        // The third press selects the line: a field's whole text, an editor's paragraph.
        const size_t c = mDoc.pieceOfIndex(std::min(index, std::max(0, mDoc.codepointCount())));
        // A paragraph can span several pieces, so the selection runs from the start of its first
        // to the end of its last: if the first starts at index 0 and the last at 500 with 40 code
        // points, it covers 0 to 540.
        const size_t end = mDoc.paragraphLast(c);
        const int first = mPassword ? 0 : mDoc.firstIndexOf(mDoc.paragraphStart(c));
        const int last = mPassword ? mDoc.codepointCount() : mDoc.firstIndexOf(end) + mDoc.piece(end).codepoints;
        setSelectionIndices(first, last);
        mCursorIndex = last;
        // Tells onRelease to keep this selection; otherwise the release would move its end to the
        // pointer.
        doubleClickActive = true;
        restartBlink();
    } else if (mStandard && !isDouble && (SDL_GetModState() & KMOD_SHIFT)) {
        // Shift+click extends the selection from its anchor, or from the caret.
        setSelectionIndices(hasSelection() ? mSelStartIndex : mCursorIndex, index);
        mCursorIndex = index;
        doubleClickActive = false;
        restartBlink();
    } else if (isDouble && !(mStandard && mClickCount == 1)) {
        // Without standard editing each quick repeat selects a word, the third press included.
        // With it only the second does, since the third takes the line and the fourth is a plain
        // click again.
        const std::pair<int, int> word = getWordBounds(index);
        setSelectionIndices(word.first, word.second);
        mCursorIndex = std::min(word.second, mDoc.codepointCount());
        doubleClickActive = true;
        restartBlink();
        normalizeSelection();
        if (!mPassword) tmInfoIn("handleEvent", "[%s]", getSelectedText().c_str());
        tmInfoIn("handleEvent", "Motion: %d", index);
    } else {
        // An empty selection at the pointer serves as the anchor that onDragMotion and onRelease
        // extend.
        setSelectionIndices(index, index);
        mCursorIndex = index;
        doubleClickActive = false;
        restartBlink();
    }
    invalidate();
}

void GuiTextCtrl::onRelease(int mx, int my, Uint8 button) {
    // Only the left button selects, and only a release that ends this control's own press: a
    // release after a press elsewhere (a menu, the window background) leaves the selection.
    if (button != SDL_BUTTON_LEFT) return;
    mVScroll.endDrag();
    mHScroll.endDrag();
    // A press on a scroll bar ends here, before any of the selection code.
    if (mScrollbarInteraction) {
        mScrollbarInteraction = false;
        mOwnPress = false;
        return;
    }
    if (!mOwnPress) return;
    mOwnPress = false;
    if (doubleClickActive) {
        doubleClickActive = false;
        return;
    }
    const int index = getCharIndexAtMouse(mx, my);
    setSelectionIndices(mSelStartIndex < 0 ? index : mSelStartIndex, index);
    if (mStandard) {
        mCursorIndex = index;                // the caret at the pointer, the anchor kept
    } else {
        // Without standard editing the selection is put in order and the caret goes to its later
        // end, whichever way it was dragged.
        normalizeSelection();
        mCursorIndex = std::max(0, mSelEndIndex);
    }
    if (mSelStartByte >= 0) tmInfoIn("handleEvent", "[%d - %d]", mSelStartByte, mSelEndByte - mSelStartByte);
    if (!mPassword) tmInfoIn("handleEvent", "[%s]", selectedBytes().c_str());
    tmInfoIn("handleEvent", "Motion: %d", index);
    invalidate();
}

void GuiTextCtrl::onDragMotion(int mx, int my) {
    // Scrolling comes first, so that the index is looked up in the view as it now stands.
    autoScrollWhileSelecting(mx, my);
    const int index = getCharIndexAtMouse(mx, my);
    // Only the end moves; it may pass in front of the anchor. The caret index itself is set on
    // release.
    mSelEndIndex = index;
    mSelEndByte = int(mDoc.byteOfIndex(index));
    restartBlink();
    invalidate();
}

void GuiTextCtrl::onTextInput(const char* text) {
    if (mReadOnly || !mHasFocus) return;
    const Uint16 mod = Uint16(SDL_GetModState());
    // Ctrl alone holds back typing; Ctrl with Alt is how Windows reports AltGr, which types.
    if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT)) return;
    // The length is bounded by the event's fixed array, and the repair follows because such a cut
    // could split a character.
    std::string t(text, strnlen(text, sizeof(SDL_TextInputEvent::text)));
    if (t.empty()) return;
    utf8_make_well_formed(t);
    deleteSelectionIfAny();
    const size_t at = mDoc.byteOfIndex(mCursorIndex);
    replaceBytes(at, at, t, 1);
    ensureCursorVisible();
    resetSelection();
}

void GuiTextCtrl::onCtrlKey(SDL_Keycode key) {
    const int h = FT_LineH();
    switch (key) {
    case SDLK_a:
        selectAll();
        break;
    case SDLK_c: {
        const std::string sel = getSelectedText();
        // An empty selection leaves the clipboard as it was, and so does a password, for which
        // getSelectedText returns nothing.
        if (!sel.empty()) SDL_SetClipboardText(sel.c_str());
        break;
    }
    case SDLK_v: {
        tmInfoIn("handleEvent", "V");
        if (mReadOnly) break;
        char* clip = SDL_GetClipboardText();
        // The text is copied at once, so that SDL's buffer is freed before any of the ways out
        // below.
        std::string pasted = clip ? clip : "";
        if (clip) SDL_free(clip);
        if (pasted.empty()) break;
        utf8_make_well_formed(pasted);
        deleteSelectionIfAny();
        // A single-line field takes each line break byte as a space, so "a\r\nb" becomes "a", two
        // spaces and "b". Bytes of longer UTF-8 characters never equal these two, so replacing
        // byte by byte is enough.
        if (!mMultiLine)
            for (char& c : pasted)
                if (c == '\r' || c == '\n') c = ' ';
        const size_t at = mDoc.byteOfIndex(mCursorIndex);
        replaceBytes(at, at, pasted, 1);
        resetSelection();
        break;
    }
    case SDLK_x: {
        if (mReadOnly) break;
        const std::string sel = getSelectedText();
        // For a password the text is empty, so cutting stops here and deletes nothing.
        if (sel.empty()) break;
        SDL_SetClipboardText(sel.c_str());
        deleteSelectionIfAny();
        break;
    }
    case SDLK_HOME:
        tmInfoIn("handleEvent", "YEP");
        ensureCursorVisible();
        break;
    case SDLK_END:
        tmInfoIn("handleEvent", "YEP2");
        mScrollX = mScrollY = 0;
        updateScrollbarsLayout();
        break;
    case SDLK_RIGHT:
        mScrollX += 1;
        updateScrollbarsLayout();
        break;
    case SDLK_LEFT:
        mScrollX = std::max(0, mScrollX - 1);
        updateScrollbarsLayout();
        break;
    case SDLK_DOWN:
        // Ctrl with Up or Down scrolls the view by one line and leaves the caret where it is.
        // Without a line height there is no step to take.
        if (h >= 1) {
            mScrollY = roundToLine(std::min(maxScrollY(), mScrollY + h));
            updateScrollbarsLayout();
        }
        break;
    case SDLK_UP:
        if (h >= 1) {
            mScrollY = roundToLine(std::max(0, mScrollY - h));
            updateScrollbarsLayout();
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- input methods

void GuiTextCtrl::onComposition(const SDL_TextEditingEvent& e) {
    if (mReadOnly || !mHasFocus) return;
    // The composition stays out of the document and the undo history; what is committed arrives
    // later as SDL_TEXTINPUT.
    mComposition.set(e.text, sizeof e.text, e.start);
    invalidate();
}

SDL_Rect GuiTextCtrl::inputRect() const {
    SDL_Rect r = caretRect();
    // The caret rectangle does not include scrolling, so the offsets are taken off to get the
    // place on screen.
    r.x -= mScrollX;
    r.y -= mScrollY;
    // The rectangle widens to cover the composed text. The offsets hold at least the leading 0, so
    // back is valid even without a glyph cache, and the caret's own width then remains.
    if (mComposition.active()) r.w = std::max(r.w, mComposition.offsets(mGlyphs).back());
    return r;
}

void GuiTextCtrl::reportInputRect() {
    GuiEngine* engine = engineOf(this);
    // Only the control the caret manager allows may report, so that others do not replace its
    // rectangle.
    if (!engine || !engine->getCaretManager().allow(this)) return;
    engine->getCaretManager().reportInputRect(this, inputRect());
}

// ---------------------------------------------------------------- diagnostics

const char** GuiTextCtrl::debugString() {
    // The buffers are static and shared by all controls: the next call overwrites them, so the
    // result must be used or copied before that.
    static char line1[160];
    static char line2[160];
    static const char* lines[2] = {line1, line2};
    std::snprintf(line1, sizeof line1, "CursorIndex %ld   SelIndex %d:%d   SelByte %d:%d", long(mCursorIndex),
                  mSelStartIndex, mSelEndIndex, mSelStartByte, mSelEndByte);
    CharMetrics e;
    if (mCursorIndex < entryCount() && entryAt(mCursorIndex, e))
        std::snprintf(line2, sizeof line2, "Scroll %d:%d   CP %lu", mScrollX, mScrollY, (unsigned long)e.codepoint);
    else
        std::snprintf(line2, sizeof line2, "Scroll %d:%d   CP invalid", mScrollX, mScrollY);
    return lines;
}

void GuiTextCtrl::debugInfo() {
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    tmInfo("MOUSE: X=%d, Y=%d", mx, my);
    CharMetrics e;
    if (entryAt(0, e)) tmInfo("DEBUG: %ld %d:%d", (long)e.codepoint, e.x, e.y);
    if (mSelStartByte >= 0 && mSelEndByte >= 0 && !mPassword) {
        // The selection may run backwards here, so the offsets are ordered locally and the stored
        // selection is left alone.
        const size_t a = size_t(std::min(mSelStartByte, mSelEndByte)), b = size_t(std::max(mSelStartByte, mSelEndByte));
        tmInfo("SELECTED [%s]", mDoc.substring(a, b).c_str());
    }
}
