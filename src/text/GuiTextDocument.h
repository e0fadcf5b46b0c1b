// The text control's content, kept as pieces: runs of at most about a kilobyte of one paragraph
// (the text between line feeds), with running sums of their code points, bytes, visual lines and
// paragraph ends, and a tree of their advances, so that an edit, a lookup by index, byte, line or
// x, and an append at the end cost in proportion to the piece touched and the log of the text,
// however long the paragraph. A word-wrapped control keeps each paragraph in one piece, as its
// lines depend on all of it.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Running sums over a sequence of counts: point updates, prefix sums and searches in log time.
class GuiTextPrefixSums {
public:
    void assign(const std::vector<int64_t>& values);
    void push_back(int64_t value);
    void pop_back();
    void add(size_t i, int64_t delta);
    int64_t prefix(size_t n) const;          // sum of the first n values
    int64_t total() const { return mTotal; }
    size_t size() const { return mSize; }
    // The number of leading values whose sum stays at or below target (values are not negative).
    size_t countAtMost(int64_t target) const;

private:
    // The total and the last value are kept apart, so that work at the end of the text (a log
    // taking lines) costs the same however long the text is.
    std::vector<int64_t> mTree;              // 1-based Fenwick tree; mTree[0] unused
    std::vector<int64_t> mValues;
    size_t mSize = 0;
    int64_t mTotal = 0;
};

// The advances of a row of pieces and their right ends (from each piece's pen start): sums of
// advances over a range, the rightmost end over a range measured from its first piece, and the
// piece where a pen position is reached, each in log time.
class GuiTextAdvanceTree {
public:
    static constexpr int64_t NONE = INT64_MIN / 4;   // a piece without entries

    void assign(const std::vector<int64_t>& advances, const std::vector<int64_t>& rights);
    void set(size_t i, int64_t advance, int64_t right);
    void push_back(int64_t advance, int64_t right);
    void pop_back();
    size_t size() const { return mSize; }
    int64_t sum(size_t from, size_t to) const;
    int64_t rightmost(size_t from, size_t to) const;   // NONE when no piece there has entries
    // The first piece i >= from whose end (sum over [from, i]) lies beyond x; the last when none.
    size_t pieceEndingAfter(size_t from, int64_t x) const;

private:
    struct Node {
        int64_t sum = 0;
        int64_t best = NONE;
    };
    static Node join(const Node& a, const Node& b);
    void pull(size_t leaf);

    std::vector<Node> mNodes;                // 1-based; leaves from mCap
    size_t mCap = 0, mSize = 0;
};

class GuiTextDocument {
public:
    // One laid-out code point of a piece: x from the piece's pen start, the visual line inside
    // the paragraph.
    struct Entry {
        int32_t x = 0;
        int32_t line = 0;
        int32_t width = 0;
        FT_ULong codepoint = 0;
    };
    struct Piece {
        std::string bytes;                   // never a line feed; starts and ends on characters
        int codepoints = 0;
        bool endsParagraph = true;           // a line feed or the end of the text follows
        bool laidOut = false;                // the figures below are valid
        bool entriesValid = false;
        int lines = 1;                       // visual lines: the paragraph's on its first piece, else 0
        int advance = 0;                     // pen movement over the piece
        int lead = 0;                        // x of its first entry
        int inner = INT_MIN;                 // right end of its entries but one continued by the next piece
        int right = INT_MIN;                 // right end of all its entries
        FT_ULong lastCodepoint = 0;          // as laid out
        bool registered = false;             // on a paragraph's first piece: paraRight is in the widths
        int paraRight = INT_MIN;
        std::vector<Entry> entries;          // while entriesValid
    };
    static constexpr size_t PIECE_BYTES = 1024;   // longest piece where paragraphs are split
    static constexpr size_t PIECE_CUT = 768;      // the size they are cut to
    static constexpr size_t PIECE_MERGE = 128;    // a piece smaller after an edit takes a neighbour in
    static constexpr size_t CACHED_ENTRIES = 256; // pieces whose entries are kept at a time

    explicit GuiTextDocument(bool splitLines = true) : mSplit(splitLines) { clear(); }

    // Whether line feeds start paragraphs (not in password mode, where the text is one line).
    void setSplitLines(bool split);
    // Whether paragraphs are cut into pieces (not while word-wrapping); before any text is set.
    void setSplitPieces(bool split) { mPieceBytes = split ? PIECE_BYTES : 0; }
    void clear();
    void assign(const std::string& text);
    // Replaces the bytes [from, to) (clamped) by insert; returns the byte where insert starts.
    size_t replace(size_t from, size_t to, const std::string& insert);
    const std::string& text() const;         // the whole text, joined on demand
    std::string substring(size_t from, size_t to) const;

    size_t byteSize() const { return size_t(mBytes.total()) - 1; }
    int codepointCount() const { return int(mCodepoints.total()) - 1; }
    bool endsWithLineFeed() const { return mSplit && paragraphCount() > 1 && mPieces.back().bytes.empty(); }
    bool empty() const { return mPieces.size() == 1 && mPieces[0].bytes.empty(); }

    size_t byteOfIndex(int index) const;     // clamped to the text
    int indexOfByte(size_t byte) const;      // code points before byte (which lies on a boundary)

    size_t paragraphCount() const { return size_t(mEnds.total()); }
    size_t pieceCount() const { return mPieces.size(); }
    const Piece& piece(size_t c) const { return mPieces[c]; }
    Piece& piece(size_t c) { return mPieces[c]; }
    int firstIndexOf(size_t c) const { return int(mCodepoints.prefix(c)); }
    size_t firstByteOf(size_t c) const { return size_t(mBytes.prefix(c)); }
    int firstLineOf(size_t c) const { return int(mLines.prefix(c)); }
    size_t pieceOfIndex(int index) const;    // the piece holding index (its paragraph's line feed included)
    size_t pieceOfByte(size_t byte) const;
    size_t pieceOfLine(int line) const;      // the first piece of the paragraph holding the line
    int lineCount() const { return int(mLines.total()); }
    // The paragraph of a piece, and its first and last pieces.
    size_t paragraphOf(size_t c) const { return size_t(mEnds.prefix(c)); }
    size_t paragraphStart(size_t c) const;
    size_t paragraphLast(size_t c) const;
    bool startsParagraph(size_t c) const { return c == 0 || mPieces[c - 1].endsParagraph; }
    bool continued(size_t c) const { return !mPieces[c].endsParagraph; }   // the next piece goes on its line
    int xOf(size_t c) const { return penAt(paragraphStart(c), c); }   // pen start in its paragraph
    int penAt(size_t head, size_t c) const { return int(mAdvances.sum(head, c)); }   // head: c's paragraph's first
    // The first piece of [head, last] (one paragraph) whose end lies beyond x from head's start.
    size_t pieceEndingAfter(size_t head, size_t last, int x) const {
        return std::min(mAdvances.pieceEndingAfter(head, x), last);
    }

    // Records a piece's new layout (its paragraph's lines on a first piece, else 0; its advance
    // and right end) in the sums; setRight changes only the right end.
    void setLayout(size_t c, int lines, int advance, int right);
    void setRight(size_t c, int right);
    void noteEntries(size_t c);              // c's entries are built: older ones may go
    void invalidateLayouts();                // every piece is laid out again when asked
    size_t unlaidCount() const { return mUnlaid; }
    size_t firstUnlaidHint() const { return mFirstUnlaid; }   // no piece before it needs layout
    void clearUnlaidHint() { mFirstUnlaid = mUnlaid ? mFirstUnlaid : mPieces.size(); }
    int widestRight() const { return mRights.empty() ? 0 : mRights.rbegin()->first; }

    // Change watch: between begin and end, records what the edits replaced, so that end can
    // tell whether the text differs from the one at begin without a copy of it.
    void beginWatch();
    bool endWatch();                         // true when the text changed since beginWatch
    bool watching() const { return mWatchDepth > 0; }

    uint64_t revision() const { return mRevision; }

private:
    std::vector<std::string> splitText(const std::string& s) const;
    // Cuts one paragraph's bytes into pieces, appended to out; the last one ends the paragraph
    // when endsParagraph says so.
    void cutPieces(const char* s, size_t n, bool startsPara, bool endsPara, std::vector<Piece>& out) const;
    void rebuildSums();
    void noteRight(int right, int delta);
    void registerParagraph(size_t c);
    void unregister(size_t c);
    void dropEntries();
    void record(size_t from, size_t to);

    bool mSplit = true;
    size_t mPieceBytes = 0;                  // 0: a paragraph is one piece
    std::vector<Piece> mPieces;
    GuiTextPrefixSums mCodepoints;           // code points of each piece, plus 1 where it ends a paragraph
    GuiTextPrefixSums mBytes;                // bytes of each piece, plus 1 where it ends a paragraph
    GuiTextPrefixSums mLines;                // visual lines starting in each piece
    GuiTextPrefixSums mEnds;                 // 1 where a piece ends a paragraph
    GuiTextAdvanceTree mAdvances;
    std::map<int, int> mRights;              // right ends of laid-out paragraphs, with counts
    size_t mUnlaid = 0;                      // pieces whose layout is not valid
    size_t mFirstUnlaid = 0;
    std::vector<size_t> mCached;             // pieces whose entries may be valid
    // The last answers of paragraphStart and paragraphLast (piece, answer), until the next edit:
    // a drag asks them for the same pieces event after event.
    mutable size_t mStartOf[2] = {SIZE_MAX, 0}, mLastOf[2] = {SIZE_MAX, 0};
    void forgetParagraphs() { mStartOf[0] = mLastOf[0] = SIZE_MAX; }
    mutable std::string mJoined;
    mutable bool mJoinedValid = true;
    uint64_t mRevision = 0;

    int mWatchDepth = 0;
    bool mWatchTouched = false;
    size_t mWatchLo = 0;                     // first byte that may differ
    size_t mWatchSuffix = 0;                 // bytes at the end that are untouched
    std::string mWatchOld;                   // what the span held at beginWatch
};
