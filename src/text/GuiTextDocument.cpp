/*
 * Holds a text as a list of paragraphs with three Fenwick-tree sums beside it, so that a code
 * point index, a byte or a visual line can be turned into a paragraph and back. Edits go through
 * replace(), assign() or clear(), which update the paragraphs, sums, layout counters and revision
 * together; text() joins the paragraphs again only when asked after an edit. replace() and
 * assign() call record() before they touch the paragraphs, because it reads the old bytes. Each
 * paragraph counts one extra byte and code point for a line feed, even the last, so the totals are
 * one larger than the text.
 */
#include "GuiTextDocument.h"

#include "GuiUtf8.h"

#include <algorithm>

// ---------------------------------------------------------------- prefix sums

void GuiTextPrefixSums::assign(const std::vector<int64_t>& values) {
    mSize = values.size();
    mValues = values;
    mTree.assign(mSize + 1, 0);
    mTotal = 0;
    // Linear build: by the time node i is reached, the nodes below it have added themselves, so it
    // is complete and can be passed on to its parent. i & (~i + 1) is the lowest set bit of i.
    // Values {3, 1, 4} give nodes 3, 4, 4: node 1 passes its 3 to node 2, and the parent of nodes
    // 2 and 3 is 4, past the end.
    for (size_t i = 1; i <= mSize; ++i) {
        mTree[i] += values[i - 1];
        mTotal += values[i - 1];
        const size_t parent = i + (i & (~i + 1));
        if (parent <= mSize) mTree[parent] += mTree[i];
    }
}

void GuiTextPrefixSums::push_back(int64_t value) {
    const size_t i = mSize + 1;
    const size_t low = i & (~i + 1);
    // Node i sums the values (i - low, i]: the new one and the nodes on the way down from i - 1
    // to i - low, which are few on average.
    int64_t node = value;
    // Appending 5 to {3, 1, 4} makes node 4 with low 4, so it takes 5 + mTree[3] + mTree[2] = 5 +
    // 4 + 4 = 13, the sum of all four values.
    for (size_t j = i - 1; j > i - low; j -= j & (~j + 1)) node += mTree[j];
    if (mTree.empty()) mTree.push_back(0);   // the unused node 0 of a tree never assigned
    mTree.push_back(node);
    mValues.push_back(value);
    mTotal += value;
    mSize = i;
}

void GuiTextPrefixSums::pop_back() {
    if (!mSize) return;
    mTotal -= mValues.back();
    mValues.pop_back();
    --mSize;
    mTree.resize(mSize + 1);                 // no node below covers the dropped value
}

void GuiTextPrefixSums::add(size_t i, int64_t delta) {
    if (i >= mSize) return;
    mValues[i] += delta;
    mTotal += delta;
    for (size_t j = i + 1; j <= mSize; j += j & (~j + 1)) mTree[j] += delta;
}

int64_t GuiTextPrefixSums::prefix(size_t n) const {
    if (n >= mSize) return mTotal;
    if (n + 1 == mSize) return mTotal - mValues.back();
    int64_t s = 0;
    // Each step clears the lowest set bit of j: prefix(6) in a longer tree adds node 6 (values 5
    // and 6) and node 4 (values 1 to 4).
    for (size_t j = n; j > 0; j -= j & (~j + 1)) s += mTree[j];
    return s;
}

size_t GuiTextPrefixSums::countAtMost(int64_t target) const {
    if (target >= mTotal) return mSize;
    if (mSize && target >= mTotal - mValues.back()) return mSize - 1;
    size_t pos = 0;
    size_t step = 1;
    while (step * 2 <= mSize) step *= 2;
    // Walks down from the largest power of two, taking a node whenever its whole sum still fits in
    // what is left of target. With {3, 1, 4} and target 3, node 2 (sum 4) is too large and node 1
    // (sum 3) fits, so the result is 1. This relies on the values not being negative.
    for (; step; step /= 2) {
        if (pos + step <= mSize && mTree[pos + step] <= target) {
            pos += step;
            target -= mTree[pos];
        }
    }
    return pos;
}

// ---------------------------------------------------------------- storage

void GuiTextDocument::setSplitLines(bool split) {
    if (split == mSplit) return;
    std::string all = text();
    mSplit = split;
    // The bytes stay the same and only their division changes: "a\nb" is one paragraph without
    // splitting and two with it. The layouts are dropped and the revision rises all the same.
    assign(all);
}

void GuiTextDocument::clear() {
    // One empty paragraph stands for the empty text. The lookups clamp to mParas.size() - 1, which
    // would wrap around on an empty list.
    mParas.assign(1, Paragraph());
    mRights.clear();
    mUnlaid = 1;
    mFirstUnlaid = 0;
    rebuildSums();
    mJoined.clear();
    mJoinedValid = true;
    ++mRevision;
}

// Returns at least one part. A line feed at the end yields a last empty part, so "a\n" becomes "a"
// and "", and joining the parts with line feeds gives back s exactly.
std::vector<std::string> GuiTextDocument::splitText(const std::string& s) const {
    std::vector<std::string> out;
    if (!mSplit) {
        out.push_back(s);
        return out;
    }
    size_t start = 0;
    for (;;) {
        size_t nl = s.find('\n', start);
        if (nl == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, nl - start));
        start = nl + 1;
    }
}

void GuiTextDocument::assign(const std::string& t) {
    if (mWatchDepth) record(0, byteSize());
    std::vector<std::string> parts = splitText(t);
    mParas.clear();
    mParas.resize(parts.size());
    for (size_t k = 0; k < parts.size(); ++k) {
        mParas[k].bytes.swap(parts[k]);
        mParas[k].codepoints = countCodepoints(mParas[k].bytes);
    }
    mRights.clear();
    mUnlaid = mParas.size();
    mFirstUnlaid = 0;
    rebuildSums();
    mJoined = t;
    mJoinedValid = true;
    ++mRevision;
}

void GuiTextDocument::rebuildSums() {
    std::vector<int64_t> cps(mParas.size()), bytes(mParas.size()), lines(mParas.size());
    for (size_t k = 0; k < mParas.size(); ++k) {
        cps[k] = mParas[k].codepoints + 1;
        bytes[k] = int64_t(mParas[k].bytes.size()) + 1;
        lines[k] = mParas[k].lines;
    }
    mCodepoints.assign(cps);
    mBytes.assign(bytes);
    mLines.assign(lines);
}

// Keeps a count per right end, so that several paragraphs can share one. An entry is erased when
// its count reaches 0, since widestRight() simply reads the largest key.
void GuiTextDocument::noteRight(int right, int delta) {
    auto it = mRights.find(right);
    if (delta > 0) {
        if (it == mRights.end()) mRights.emplace(right, delta);
        else it->second += delta;
    } else if (it != mRights.end()) {
        it->second += delta;
        if (it->second <= 0) mRights.erase(it);
    }
}

size_t GuiTextDocument::replace(size_t from, size_t to, const std::string& insert) {
    const size_t size = byteSize();
    from = std::min(from, size);
    to = std::min(std::max(to, from), size);
    if (from == to && insert.empty()) return from;
    if (mWatchDepth) record(from, to);

    // The edit is reduced to whole paragraphs ks to ke: the head of the first, the insert and the
    // tail of the last are joined and split again. In "ab\ncd", replacing bytes [1, 4) by "X"
    // gives ks 0, ke 1, os 1, oe 1 and the single paragraph "aXd". A line feed belongs to the
    // paragraph it ends, so deleting only byte 2 also spans both paragraphs and merges them.
    const size_t ks = paragraphOfByte(from), ke = paragraphOfByte(to);
    const size_t os = from - firstByteOf(ks), oe = to - firstByteOf(ke);
    std::string joined = mParas[ks].bytes.substr(0, os);
    joined += insert;
    joined.append(mParas[ke].bytes, oe, std::string::npos);
    std::vector<std::string> parts = splitText(joined);

    // Takes the old paragraphs out of the layout counters while their laidOut and right are still
    // the old ones; the new paragraphs then all count as not laid out.
    for (size_t k = ks; k <= ke; ++k) {
        if (mParas[k].laidOut) noteRight(mParas[k].right, -1);
        else --mUnlaid;
    }
    mUnlaid += parts.size();
    mFirstUnlaid = std::min(mFirstUnlaid, ks);

    const size_t oldCount = ke - ks + 1;
    if (parts.size() == oldCount) {
        // The common case of typing: the same paragraphs, new contents; the sums move by the difference.
        for (size_t i = 0; i < parts.size(); ++i) {
            Paragraph& p = mParas[ks + i];
            const int oldCps = p.codepoints;
            const int64_t oldBytes = int64_t(p.bytes.size());
            const int oldLines = p.lines;
            p.bytes.swap(parts[i]);
            p.codepoints = countCodepoints(p.bytes);
            p.laidOut = false;
            p.entries.clear();
            p.lines = 1;
            mCodepoints.add(ks + i, p.codepoints - oldCps);
            mBytes.add(ks + i, int64_t(p.bytes.size()) - oldBytes);
            mLines.add(ks + i, p.lines - oldLines);
        }
    } else {
        std::vector<Paragraph> fresh(parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            fresh[i].bytes.swap(parts[i]);
            fresh[i].codepoints = countCodepoints(fresh[i].bytes);
        }
        if (ke + 1 == mParas.size()) {
            // At the end (a log taking a line): trim and extend the sums instead of rebuilding them.
            for (size_t k = ks; k <= ke; ++k) {
                mCodepoints.pop_back();
                mBytes.pop_back();
                mLines.pop_back();
            }
            mParas.resize(ks);
            for (Paragraph& p : fresh) {
                // The sums take the counts before the paragraph is moved from. Appending "x\n" to
                // "a\n" replaces only the last, empty paragraph by "x" and "", and the sums of "a"
                // are left alone.
                mCodepoints.push_back(p.codepoints + 1);
                mBytes.push_back(int64_t(p.bytes.size()) + 1);
                mLines.push_back(p.lines);
                mParas.push_back(std::move(p));
            }
        } else {
            mParas.erase(mParas.begin() + long(ks), mParas.begin() + long(ke) + 1);
            mParas.insert(mParas.begin() + long(ks), std::make_move_iterator(fresh.begin()),
                          std::make_move_iterator(fresh.end()));
            // Paragraphs after the edit have moved to other positions, which point updates cannot
            // express, so the sums are built again from the whole list.
            rebuildSums();
        }
    }
    mJoinedValid = false;
    ++mRevision;
    return from;
}

// The returned reference shows the current content only until the next edit.
const std::string& GuiTextDocument::text() const {
    if (!mJoinedValid) {
        mJoined.clear();
        mJoined.reserve(byteSize());
        for (size_t k = 0; k < mParas.size(); ++k) {
            if (k) mJoined += '\n';
            mJoined += mParas[k].bytes;
        }
        mJoinedValid = true;
    }
    return mJoined;
}

std::string GuiTextDocument::substring(size_t from, size_t to) const {
    const size_t size = byteSize();
    from = std::min(from, size);
    to = std::min(std::max(to, from), size);
    // A valid joined copy is used, but a stale one is not rebuilt for a short piece; the
    // paragraphs are walked instead. For [1, 4) of "ab\ncd" the loop takes "b", adds the line
    // feed, then takes "c".
    if (mJoinedValid) return mJoined.substr(from, to - from);
    std::string out;
    if (from == to) return out;
    out.reserve(to - from);
    size_t k = paragraphOfByte(from);
    size_t pos = from;
    while (pos < to && k < mParas.size()) {
        const size_t start = firstByteOf(k);
        const std::string& b = mParas[k].bytes;
        const size_t a = pos - start;
        const size_t take = std::min(b.size() - std::min(a, b.size()), to - pos);
        out.append(b, std::min(a, b.size()), take);
        pos += take;
        if (pos < to && k + 1 < mParas.size()) {
            out += '\n';
            ++pos;
        }
        ++k;
    }
    return out;
}

// ---------------------------------------------------------------- lookups

size_t GuiTextDocument::paragraphOfIndex(int index) const {
    if (index <= 0) return 0;
    return std::min(mCodepoints.countAtMost(index), mParas.size() - 1);
}

// For "ab\ncd" the byte counts are {3, 3}: byte 2, the line feed, gives paragraph 0 and byte 3
// gives paragraph 1. A byte past the end would give 2 and is clamped to the last paragraph.
size_t GuiTextDocument::paragraphOfByte(size_t byte) const {
    return std::min(mBytes.countAtMost(int64_t(byte)), mParas.size() - 1);
}

size_t GuiTextDocument::paragraphOfLine(int line) const {
    if (line <= 0) return 0;
    return std::min(mLines.countAtMost(line), mParas.size() - 1);
}

size_t GuiTextDocument::byteOfIndex(int index) const {
    if (index <= 0) return 0;
    if (index >= codepointCount()) return byteSize();
    const size_t k = paragraphOfIndex(index);
    const int within = index - firstIndexOf(k);
    const Paragraph& p = mParas[k];
    if (within >= p.codepoints) return firstByteOf(k) + p.bytes.size();   // before its line feed
    return firstByteOf(k) + utf8_char_index_to_byte_offset(p.bytes, within);
}

int GuiTextDocument::indexOfByte(size_t byte) const {
    if (byte >= byteSize()) return codepointCount();
    const size_t k = paragraphOfByte(byte);
    const size_t within = byte - firstByteOf(k);
    const Paragraph& p = mParas[k];
    // The byte has to lie on a code point boundary: a prefix that ends two bytes into a three-byte
    // character would count those bytes as 2 code points.
    return firstIndexOf(k) + countCodepoints(p.bytes.data(), std::min(within, p.bytes.size()));
}

void GuiTextDocument::setLayout(size_t k, int lines, int right) {
    Paragraph& p = mParas[k];
    // The old right end must leave mRights before p.right is overwritten, or its count could no
    // longer be found.
    if (p.laidOut) noteRight(p.right, -1);
    else --mUnlaid;
    lines = std::max(1, lines);
    mLines.add(k, lines - p.lines);
    p.lines = lines;
    p.right = right;
    p.laidOut = true;
    noteRight(right, +1);
}

// The line counts stay as they were, both in the paragraphs and in mLines, so the difference that
// setLayout() adds later is still correct.
void GuiTextDocument::invalidateLayouts() {
    for (Paragraph& p : mParas) {
        p.laidOut = false;
        p.entries.clear();
    }
    mRights.clear();
    mUnlaid = mParas.size();
    mFirstUnlaid = 0;
}

// ---------------------------------------------------------------- change watch

void GuiTextDocument::beginWatch() {
    // Watches nest: an inner begin keeps the span recorded so far, and only the outermost one
    // starts afresh.
    if (mWatchDepth++) return;
    mWatchTouched = false;
    mWatchOld.clear();
}

// Must run before the edit. The changed span is held as a start and a count of untouched bytes at
// the end, which stays true when the length changes. If "c" in "abcdef" becomes "XY", the start is
// 2, the suffix 3 and the old text "c". Deleting byte 5 of "abXYdef" then widens the old text to
// "cde" and leaves a suffix of 1.
void GuiTextDocument::record(size_t from, size_t to) {
    const size_t size = byteSize();
    if (!mWatchTouched) {
        mWatchTouched = true;
        mWatchLo = from;
        mWatchSuffix = size - to;
        mWatchOld = substring(from, to);
        return;
    }
    // Widen the span to cover this edit too; what joins it was untouched, so equals the old text.
    const size_t hi = size - mWatchSuffix;
    const size_t lo2 = std::min(mWatchLo, from);
    const size_t hi2 = std::max(hi, to);
    std::string widened = substring(lo2, mWatchLo);
    widened += mWatchOld;
    widened += substring(hi, hi2);
    mWatchOld.swap(widened);
    mWatchLo = lo2;
    mWatchSuffix = size - hi2;
}

bool GuiTextDocument::endWatch() {
    if (mWatchDepth == 0 || --mWatchDepth > 0) return false;
    if (!mWatchTouched) return false;
    mWatchTouched = false;
    const size_t size = byteSize();
    const size_t hi = size - mWatchSuffix;
    // Lengths are compared first, which spares building the substring when they differ. Edits that
    // cancel each other out leave equal text and report no change.
    bool changed = hi - mWatchLo != mWatchOld.size() || substring(mWatchLo, hi) != mWatchOld;
    mWatchOld.clear();
    return changed;
}
