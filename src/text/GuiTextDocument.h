// The text control's content, kept as paragraphs (the text between line feeds) with running
// sums of their code points, bytes and visual lines, so that an edit, a lookup by index, byte
// or line, and an append at the end cost in proportion to the paragraph touched, not the text.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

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

class GuiTextDocument {
public:
    // One laid-out code point of a paragraph: x from the line start, the visual line inside
    // the paragraph.
    struct Entry {
        int32_t x = 0;
        int32_t line = 0;
        int32_t width = 0;
        FT_ULong codepoint = 0;
    };
    struct Paragraph {
        std::string bytes;                   // without the line feed that ends it
        int codepoints = 0;
        bool laidOut = false;
        int lines = 1;                       // visual lines, at least 1
        int right = 0;                       // largest right end of an entry, from the line start
        std::vector<Entry> entries;          // valid while laidOut
    };

    explicit GuiTextDocument(bool splitLines = true) : mSplit(splitLines) { clear(); }

    // Whether line feeds start paragraphs (not in password mode, where the text is one line).
    void setSplitLines(bool split);
    void clear();
    void assign(const std::string& text);
    // Replaces the bytes [from, to) (clamped) by insert; returns the byte where insert starts.
    size_t replace(size_t from, size_t to, const std::string& insert);
    const std::string& text() const;         // the whole text, joined on demand
    std::string substring(size_t from, size_t to) const;

    size_t byteSize() const { return size_t(mBytes.total()) - 1; }
    int codepointCount() const { return int(mCodepoints.total()) - 1; }
    bool endsWithLineFeed() const { return mSplit && mParas.size() > 1 && mParas.back().bytes.empty(); }
    bool empty() const { return mParas.size() == 1 && mParas[0].bytes.empty(); }

    size_t byteOfIndex(int index) const;     // clamped to the text
    int indexOfByte(size_t byte) const;      // code points before byte (which lies on a boundary)

    size_t paragraphCount() const { return mParas.size(); }
    const Paragraph& paragraph(size_t k) const { return mParas[k]; }
    Paragraph& paragraph(size_t k) { return mParas[k]; }
    int firstIndexOf(size_t k) const { return int(mCodepoints.prefix(k)); }
    size_t firstByteOf(size_t k) const { return size_t(mBytes.prefix(k)); }
    int firstLineOf(size_t k) const { return int(mLines.prefix(k)); }
    size_t paragraphOfIndex(int index) const;   // the paragraph holding index (its line feed included)
    size_t paragraphOfByte(size_t byte) const;
    size_t paragraphOfLine(int line) const;
    int lineCount() const { return int(mLines.total()); }
    // Records a paragraph's new layout (line count and right end) in the sums.
    void setLayout(size_t k, int lines, int right);
    void invalidateLayouts();                // every paragraph is laid out again when asked
    size_t unlaidCount() const { return mUnlaid; }
    size_t firstUnlaidHint() const { return mFirstUnlaid; }   // no paragraph before it needs layout
    void clearUnlaidHint() { mFirstUnlaid = mUnlaid ? mFirstUnlaid : mParas.size(); }
    int widestRight() const { return mRights.empty() ? 0 : mRights.rbegin()->first; }

    // Change watch: between begin and end, records what the edits replaced, so that end can
    // tell whether the text differs from the one at begin without a copy of it.
    void beginWatch();
    bool endWatch();                         // true when the text changed since beginWatch
    bool watching() const { return mWatchDepth > 0; }

    uint64_t revision() const { return mRevision; }

private:
    std::vector<std::string> splitText(const std::string& s) const;
    void rebuildSums();
    void noteRight(int right, int delta);
    void record(size_t from, size_t to);

    bool mSplit = true;
    std::vector<Paragraph> mParas;
    GuiTextPrefixSums mCodepoints;           // code points of each paragraph plus its line feed
    GuiTextPrefixSums mBytes;                // bytes of each paragraph plus its line feed
    GuiTextPrefixSums mLines;                // visual lines of each paragraph
    std::map<int, int> mRights;              // right ends of laid-out paragraphs, with counts
    size_t mUnlaid = 0;                      // paragraphs whose layout is not valid
    size_t mFirstUnlaid = 0;
    mutable std::string mJoined;
    mutable bool mJoinedValid = true;
    uint64_t mRevision = 0;

    int mWatchDepth = 0;
    bool mWatchTouched = false;
    size_t mWatchLo = 0;                     // first byte that may differ
    size_t mWatchSuffix = 0;                 // bytes at the end that are untouched
    std::string mWatchOld;                   // what the span held at beginWatch
};
