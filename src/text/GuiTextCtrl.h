// The toolkit's text editing widget: single-line field, multi-line editor with scroll bars,
// word-wrapping view, read-only log and password field. It measures and draws its glyphs with
// FreeType and owns the caret while the caret manager grants it.
//
// Sections: flags and layout entries · public API · GuiObject overrides · editing helpers · state.
#pragma once

#include "GuiCaretManager.h"
#include "GuiObject.h"
#include "GuiScrollBar.h"
#include "GuiTextComposition.h"
#include "GuiTextDocument.h"
#include "GuiTextUndo.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class GuiGlyphCache;

enum GuiTextCtrlFlags : uint32_t {
    GUI_TEXTCTRL_NONE      = 0,              // single-line, editable
    GUI_TEXTCTRL_MULTILINE = 1 << 0,         // several lines, Return inserts a line feed, scroll bars
    GUI_TEXTCTRL_READONLY  = 1 << 1,         // no edits by the user; selecting and copying still work
    GUI_TEXTCTRL_PASSWORD  = 1 << 2,         // bullets, single-line, nothing can be copied or cut
    GUI_TEXTCTRL_WORDWRAP  = 1 << 3,         // wraps at the right edge; only with GUI_TEXTCTRL_MULTILINE
    // The keys people know from other editors: words with Ctrl, Ctrl+Home/End, undo and redo
    // keys, Shift+click, triple click, keypad Enter; see setStandardEditing.
    GUI_TEXTCTRL_STANDARD_EDITING = 1 << 4,
};

// The layout entry of one code point, in window coordinates before scrolling.
struct CharMetrics {
    int32_t x = 0;                           // glyph's left edge: pen position plus left bearing
    int32_t y = 0;                           // baseline of its line
    int32_t width = 0;                       // max(bitmap width, advance); 40 for a tab; 0 for a line break
    FT_ULong codepoint = 0;                  // as laid out (the bullet or * in password mode)
};

class GuiTextCtrl : public GuiObject, public IEditable {
public:
    static constexpr int TAB_WIDTH_PX = 40;
    static constexpr int TEXT_Y_OFFSET = -3;
    static constexpr int SCROLLBAR_THICKNESS = 12;
    static constexpr int SCROLLBAR_MIN_THUMB = 20;

    GuiTextCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, FT_Face face,
                uint32_t flags);
    ~GuiTextCtrl() override;

    // Content. Each may be invalid UTF-8: every byte that starts no well-formed character is
    // stored as U+FFFD.
    void setText(const std::string& t);      // keeps the caret (clamped), clears the selection
    void appendText(const std::string& t);   // caret to the end, scrolled into view
    const std::string& getText() const { return mDoc.text(); }
    int getLength() const { return mDoc.codepointCount(); }   // in code points
    bool isEmpty() const { return mDoc.empty(); }

    // Caret and selection, as code-point indices.
    int getCursor() const { return mCursorIndex; }
    void setCursor(int index);               // clamped; clears the selection and shows the caret there
    std::pair<int, int> getSelection() const { return {mSelStartIndex, mSelEndIndex}; }
    void setSelection(int anchor, int end);  // clamped; the caret goes to end
    void selectAll();
    bool hasSelection() const;
    std::string getSelectedText();           // empty in password mode
    std::string selectedBytes() const;       // the same, in either order, without normalising
    void resetSelection();
    void normalizeSelection();
    bool deleteSelectionIfAny();
    void insertAtCursor(const std::string& t);  // as if typed (also into a read-only control)

    // Standard editing (off unless asked for): Ctrl+Left/Right move by words and Ctrl+Backspace/
    // Delete delete to a word's edge, Ctrl+Home/End go to the text's ends (Shift extends each
    // move), Ctrl+Z undoes and Ctrl+Y or Ctrl+Shift+Z redoes, Shift+click extends the selection,
    // a triple click selects the line (the paragraph in a multi-line control), Left/Right
    // collapse a selection to its edge, the keypad Enter is Return, and Up/Down/Page Up/Down
    // keep the caret's x over short lines; a password field's selection is replaced by typing.
    void setStandardEditing(bool on) { mStandard = on; }
    bool isStandardEditing() const { return mStandard; }

    // Undo and redo of the user's edits (typing runs, deletions, pastes, cuts, line breaks);
    // the caret, selection and scroll come back with the text. setText and appendText clear
    // the history; a read-only control has none to offer.
    bool undo();
    bool redo();
    bool canUndo() const { return !mReadOnly && mUndo.canUndo(); }
    bool canRedo() const { return !mReadOnly && mUndo.canRedo(); }
    GuiTextUndo& undoHistory() { return mUndo; }

    bool isReadOnly() const { return mReadOnly; }
    void setReadOnly(bool on) { mReadOnly = on; }
    bool isMultiLine() const { return mMultiLine; }
    bool isPassword() const { return mPassword; }
    bool isWordWrap() const { return mWordWrap; }
    FT_Face getFace() const { return mFace; }

    // Layout: one entry per code point, plus one after a trailing line feed.
    int charMetricsCount() const;
    CharMetrics charMetricsAt(int index) const;
    int getCharIndexAtMouse(int x, int y);
    int caretAtLineEnd(int lastOnLine);
    std::pair<int, int> getWordBounds(int index);
    SDL_Rect caretRect() const;              // where the caret is drawn, window coordinates, unscrolled

    // Scrolling.
    int getScrollX() const { return mScrollX; }
    int getScrollY() const { return mScrollY; }
    void setScroll(int x, int y);            // clamped like every scroll
    void ensureCursorVisible();
    void autoScrollWhileSelecting(int x, int y);
    const GuiScrollBar& verticalBar() const { return mVScroll; }
    const GuiScrollBar& horizontalBar() const { return mHScroll; }

    // An input method's composition, shown at the caret until it is committed or dropped.
    const GuiTextComposition& composition() const { return mComposition; }
    SDL_Rect inputRect() const;              // what the candidate window should stay beside, window coordinates

    bool isCaretShown() const { return mCaretShown; }
    bool isCaretBlinkVisible() const { return cursorVisible; }

    // Face metrics in whole pixels (0 without a face).
    int FT_Ascent() const;
    int FT_Descent() const;
    int FT_LineH() const;

    // Two lines for on-screen diagnostics: caret, selection indices and bytes; scroll and the
    // code point at the caret. Static buffers, overwritten by the next call.
    const char** debugString();
    void debugInfo();

    // Called after the content changed: by setText (when different), appendText, and once per
    // handled event after which the text differs. May be empty.
    std::function<void()> mOnTextChanged;
    // Called with the new text after an edit by the user is complete (an event, undo, redo);
    // not for setText, appendText or edits made from code. May be empty.
    std::function<void(std::string)> onChange;

    const char* className() const override { return "GuiTextCtrl"; }
    bool wantsRenderCache() const override { return true; }
    bool wantsMouseWheel() const override { return mMultiLine; }
    bool getValueText(std::string& out) override;
    bool setValueText(const std::string& v) override;
    void handleEvent(GuiEvent& e) override;
    void loseFocus() override;
    void update(Uint32 now) override;
    void render(SDL_Renderer* r) override;
    void refreshLayout() override;

protected:
    // Runs the change callback once if the text differs at the end of the scope.
    class TextChangeGuard {
    public:
        explicit TextChangeGuard(GuiTextCtrl* ctrl);
        ~TextChangeGuard();
        TextChangeGuard(const TextChangeGuard&) = delete;
        TextChangeGuard& operator=(const TextChangeGuard&) = delete;

    private:
        GuiTextCtrl* mCtrl;
    };

    // Event handlers, one per kind; each returns after doing its part.
    void onWheel(const SDL_MouseWheelEvent& w);
    bool onScrollBarPress(int mx, int my);
    bool onThumbDrag(int mx, int my);
    void onTextPress(int mx, int my, Uint32 now);
    void onRelease(int mx, int my, Uint8 button);
    void onDragMotion(int mx, int my);
    void onTextInput(const char* text);
    void onComposition(const SDL_TextEditingEvent& e);
    void reportInputRect();
    void onCtrlKey(SDL_Keycode key);
    bool onStandardCtrlKey(SDL_Keycode key, bool shift);   // false: the key is not one of them
    void onKey(SDL_Keycode key, bool shift);
    int wordStartBefore(int index);
    int wordEndAfter(int index);
    void deleteTo(int index);
    int keptCaretX(int caretX) const;
    int caretLine(int& goalX);               // the caret's visual line; goalX: where vertical moves aim
    int nearestOn(int line, int x);          // the entry of line nearest to x; -1 when it has none
    void keepCaretX(int x);
    void moveVertically(int direction, bool shift);
    void movePage(int direction, bool shift);

    // Model helpers.
    void updateCharPositions_FT();           // rebuild the layout (pieces laid out as needed)
    // Lays out one piece: its advance and right end always, its entries when keep says so.
    void layoutPiece(size_t c, bool keep);
    void ensureLaidOut(size_t c) {
        if (!mDoc.piece(c).laidOut) layoutPiece(c, false);
    }
    void ensureEntries(size_t c) {
        if (!mDoc.piece(c).laidOut || !mDoc.piece(c).entriesValid) layoutPiece(c, true);
    }
    // The line a piece starts on: a piece going on from the one before starts on that one's last line.
    int lineOfPiece(size_t c) const { return mDoc.firstLineOf(c) - (mDoc.startsParagraph(c) ? 0 : 1); }
    int leadAfter(FT_ULong previous, FT_ULong cp);   // x of a piece's first entry after previous
    // One entry of a visual line as walkLine gives it: x from the line start, and the x of the
    // entry after it on the same line when there is one.
    struct LineEntry {
        int index = 0;
        int x = 0;
        int width = 0;
        FT_ULong codepoint = 0;
        bool hasNext = false;
        int nextX = 0;
    };
    // Calls visit for the entries of a line in order, from about fromX (from the line start) on,
    // until it returns false; what lies well before fromX is skipped in log time.
    template <class Visit>
    void walkLine(int line, int fromX, Visit&& visit);
    void layoutAll();
    void updateScrollbarsLayout();
    void renderScrollbars(SDL_Renderer* r);
    void moveCaretTo(int index, bool shift);
    void restartBlink();
    Uint32 clockNow() const;
    static const std::string& wellFormed(const std::string& given, std::string& repaired);
    // Records the edits made while alive as one undo step (or as the next keystroke of a run).
    class EditScope {
    public:
        EditScope(GuiTextCtrl* ctrl, GuiTextUndo::Kind kind);
        ~EditScope();
        EditScope(const EditScope&) = delete;
        EditScope& operator=(const EditScope&) = delete;

    private:
        GuiTextCtrl* mCtrl;
    };
    GuiTextUndo::State undoState() const;
    void restoreUndoState(const GuiTextUndo::State& s);
    void replaceBytes(size_t from, size_t to, const std::string& insert, int caretAfterBytes);
    void setSelectionIndices(int anchor, int end);
    int entryCount() const;
    bool entryAt(int index, CharMetrics& out);   // lays out as needed; false out of range
    int entryLine(int index);                // visual line of an entry
    void lineRange(int line, int& first, int& last);   // entries of a visual line; first > last if none
    void caretPoint(int& x, int& baseline);
    int contentWidth();
    int contentHeight();
    int snappedMaxScrollY(int contentH, int viewportH) const;
    int maxScrollY();                        // for the current content and bars
    int roundToLine(int v) const;
    int effectiveWidth() const;
    int effectiveHeight() const;
    int lineStartX() const { return mX + 5; }
    int baselineOfLine(int line) const { return mY + 5 + FT_Ascent() + line * FT_LineH(); }
    bool ctrlHeld(Uint16 mod) const;
    FT_ULong passwordSubstitute();

    // State, in the order of the data model.
    GuiTextDocument mDoc;
    int mCursorIndex = 0;
    int mSelStartIndex = -1, mSelEndIndex = -1;
    Uint32 cursorLastActionTime = 0;
    Uint32 cursorBlinkStartTime = 0;
    bool cursorVisible = true;
    bool mCaretShown = false;
    Uint32 mCaretPendingSince = 0;
    int mSelStartByte = -1, mSelEndByte = -1;
    Uint32 lastClickTime = 0;
    int lastClickX = -1, lastClickY = -1;
    bool doubleClickActive = false;
    int mScrollX = 0, mScrollY = 0;
    GuiScrollBar mVScroll{GuiScrollBar::Vertical, SCROLLBAR_MIN_THUMB};
    GuiScrollBar mHScroll{GuiScrollBar::Horizontal, SCROLLBAR_MIN_THUMB};
    bool mScrollbarInteraction = false;
    bool mMultiLine = false, mReadOnly = false, mPassword = false, mWordWrap = false;
    FT_Face mFace = nullptr;                 // not owned

    bool mOwnPress = false;                  // the left button went down on this control's text
    GuiGlyphCache* mGlyphs = nullptr;        // of mFace at its size; null without a face
    int mLaidOutWidth = -1;                  // width the wrapped paragraphs were laid out for
    std::vector<GuiTextDocument::Entry> mScratch;   // entries of a piece laid out only to be measured
    FT_ULong mSubstitute = 0;                // password bullet, found on first use
    Uint32 mLastTick = 0;                    // the tick of the last update: the frame's time

    bool mStandard = false;                  // standard editing keys and clicks
    GuiTextUndo mUndo;
    Uint32 mEventTime = 0;                   // of the event being handled, for typing runs
    int mClickCount = 0;                     // presses in quick succession: 1, 2, 3
    int mGoalX = -1, mGoalCaret = -1;        // x kept by vertical moves while the caret stays there
    GuiTextComposition mComposition;
};
