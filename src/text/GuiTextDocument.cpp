/*
 * Keeps a text as a row of pieces that is never empty, with sums and a tree running parallel to it
 * to turn indices, bytes, lines and pen positions into pieces. The end of the text counts as a
 * paragraph end, so the byte and code point totals are one more than the text holds. An edit joins
 * the bytes of the pieces it touches, cuts them afresh and brings the sums in step. New pieces
 * have no layout until setLayout supplies their figures and registers their paragraph's right end.
 * While a watch is open, assign and replace call record before they change anything.
 */
#include "GuiTextDocument.h"

#include "GuiUtf8.h"

#include <algorithm>

// ---------------------------------------------------------------- prefix sums

void GuiTextPrefixSums::assign(const std::vector<int64_t>& values) {
    mSize = values.size();
    mValues = values;
    // Built in linear time: when i is reached, its node already holds its children's sums, so it
    // adds its own value and hands the result to its parent, i plus its lowest set bit. Values 3,
    // 1, 4 give nodes 3, 4, 4.
    mTree.assign(mSize + 1, 0);
    mTotal = 0;
    for (size_t i = 1; i <= mSize; ++i) {
        mTree[i] += values[i - 1];
        mTotal += values[i - 1];
        const size_t parent = i + (i & (~i + 1));
        if (parent <= mSize) mTree[parent] += mTree[i];
    }
}

// For i = 4 the lowest bit is 4, so the new node takes the value plus nodes 3 and 2, which cover
// the value at 3 and those at 1 and 2. The existing nodes stay as they are, since none reaches
// past its own index.
void GuiTextPrefixSums::push_back(int64_t value) {
    const size_t i = mSize + 1;
    const size_t low = i & (~i + 1);
    // Node i sums the values (i - low, i]: the new one and the nodes on the way down from i - 1
    // to i - low, which are few on average.
    int64_t node = value;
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
    // An index out of range is ignored, so the total cannot drift from the values.
    if (i >= mSize) return;
    mValues[i] += delta;
    mTotal += delta;
    for (size_t j = i + 1; j <= mSize; j += j & (~j + 1)) mTree[j] += delta;
}

int64_t GuiTextPrefixSums::prefix(size_t n) const {
    if (n >= mSize) return mTotal;
    // All values but the last: answered without a walk down the tree, like the whole sum above.
    if (n + 1 == mSize) return mTotal - mValues.back();
    int64_t s = 0;
    for (size_t j = n; j > 0; j -= j & (~j + 1)) s += mTree[j];
    return s;
}

// Walks down the tree by falling powers of two, taking a node whenever its sum still fits in what
// is left of target. With values 5, 1, 3 and target 5, node 2 (6) is too large and node 1 (5)
// fits, giving 1. Zero values after the last one that fits are counted too, so the result is the
// first piece whose own count passes target.
size_t GuiTextPrefixSums::countAtMost(int64_t target) const {
    if (target >= mTotal) return mSize;
    // Target is below the total here, so if everything but the last value fits, the last is what
    // goes over.
    if (mSize && target >= mTotal - mValues.back()) return mSize - 1;
    size_t pos = 0;
    size_t step = 1;
    while (step * 2 <= mSize) step *= 2;
    for (; step; step /= 2) {
        if (pos + step <= mSize && mTree[pos + step] <= target) {
            pos += step;
            target -= mTree[pos];
        }
    }
    return pos;
}

// ---------------------------------------------------------------- advance tree

GuiTextAdvanceTree::Node GuiTextAdvanceTree::join(const Node& a, const Node& b) {
    Node n;
    n.sum = a.sum + b.sum;
    // b's right end is measured from b's pen start, so a's advance shifts it: {10, 12} and {5, 4}
    // join to {15, 14}. NONE is not shifted, or it would no longer compare equal to NONE. A
    // default Node leaves the other side unchanged, and the order of the arguments matters.
    n.best = std::max(a.best, b.best == NONE ? NONE : a.sum + b.best);
    return n;
}

void GuiTextAdvanceTree::assign(const std::vector<int64_t>& advances, const std::vector<int64_t>& rights) {
    mSize = advances.size();
    mCap = 1;
    while (mCap < mSize) mCap *= 2;
    // Leaves past mSize stay default nodes, which add nothing to the sums or right ends above
    // them.
    mNodes.assign(2 * mCap, Node());
    for (size_t i = 0; i < mSize; ++i) mNodes[mCap + i] = Node{advances[i], rights[i]};
    for (size_t i = mCap - 1; i > 0; --i) mNodes[i] = join(mNodes[2 * i], mNodes[2 * i + 1]);
}

void GuiTextAdvanceTree::pull(size_t leaf) {
    // Rejoins the ancestors of the leaf from the bottom up, as each one reads both its children.
    // With one leaf that leaf is also the root, and the loop does nothing.
    for (size_t i = (mCap + leaf) / 2; i > 0; i /= 2) mNodes[i] = join(mNodes[2 * i], mNodes[2 * i + 1]);
}

void GuiTextAdvanceTree::set(size_t i, int64_t advance, int64_t right) {
    if (i >= mSize) return;
    mNodes[mCap + i] = Node{advance, right};
    pull(i);
}

void GuiTextAdvanceTree::push_back(int64_t advance, int64_t right) {
    // Also true of a tree never assigned, where both are 0; assign then makes room for one leaf.
    if (mSize == mCap) {
        // Full: twice the room, so that a row growing at its end costs little per piece.
        std::vector<int64_t> adv(mSize + 1), rights(mSize + 1);
        for (size_t i = 0; i < mSize; ++i) {
            adv[i] = mNodes[mCap + i].sum;
            rights[i] = mNodes[mCap + i].best;
        }
        adv[mSize] = advance;
        rights[mSize] = right;
        assign(adv, rights);             // the room doubles: the next power of two
        return;
    }
    // Counted first, because set ignores an index at or past mSize.
    ++mSize;
    set(mSize - 1, advance, right);
}

void GuiTextAdvanceTree::pop_back() {
    // The leaf is made neutral before the size shrinks: its ancestors would otherwise keep its
    // advance, and set would refuse the index afterwards.
    if (!mSize) return;
    set(mSize - 1, 0, NONE);
    --mSize;
}

int64_t GuiTextAdvanceTree::sum(size_t from, size_t to) const {
    int64_t s = 0;
    to = std::min(to, mSize);
    // Climbs from both ends of [from, to): a left bound that is a right child, or a right bound
    // that has a left sibling inside the range, is taken on its own, and the rest is covered by
    // the parents. An empty or reversed range gives 0.
    for (size_t l = from + mCap, r = to + mCap; l < r; l /= 2, r /= 2) {
        if (l & 1) s += mNodes[l++].sum;
        if (r & 1) s += mNodes[--r].sum;
    }
    return s;
}

int64_t GuiTextAdvanceTree::rightmost(size_t from, size_t to) const {
    // Two partial results, because join depends on order: nodes from the left bound are appended
    // to left, those from the right bound are put before right. The result is measured from the
    // pen start of piece from.
    Node left, right;
    to = std::min(to, mSize);
    for (size_t l = from + mCap, r = to + mCap; l < r; l /= 2, r /= 2) {
        if (l & 1) left = join(left, mNodes[l++]);
        if (r & 1) right = join(mNodes[--r], right);
    }
    return join(left, right).best;
}

size_t GuiTextAdvanceTree::pieceEndingAfter(size_t from, int64_t x) const {
    if (mSize == 0) return 0;
    // Turns x into a distance from the start of the whole row, so the search can start at the
    // root. With advances 10, 20, 30, from = 1 and x = 5, target is 15: the first leaf (10) is
    // passed, the second reaches 30, and piece 1 is the answer.
    const int64_t target = x + sum(0, from);
    if (mNodes[1].sum <= target) return mSize - 1;
    size_t i = 1;
    int64_t acc = 0;
    while (i < mCap) {
        if (acc + mNodes[2 * i].sum > target) {
            i = 2 * i;
        } else {
            acc += mNodes[2 * i].sum;
            i = 2 * i + 1;
        }
    }
    // A negative x can lead to a leaf before from, so the result is held at from or later.
    return std::min(std::max(i - mCap, from), mSize - 1);
}

// ---------------------------------------------------------------- storage

void GuiTextDocument::setSplitLines(bool split) {
    if (split == mSplit) return;
    // Taken while the pieces still follow the old setting; assign then cuts the same text by the
    // new one.
    std::string all = text();
    mSplit = split;
    assign(all);
}

void GuiTextDocument::clear() {
    mCached.clear();
    // One empty piece that ends its paragraph: its byte sum is 1, so byteSize gives 0, and the
    // lookups have a piece to return.
    mPieces.assign(1, Piece());
    mRights.clear();
    mUnlaid = 1;
    mFirstUnlaid = 0;
    rebuildSums();
    mJoined.clear();
    mJoinedValid = true;
    ++mRevision;
}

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

// A paragraph up to mPieceBytes long stays whole; a longer one is shared out evenly. 2000 bytes
// give 3 pieces, with ends at 666, 1333 and 2000 if those fall on character starts. The pieces
// come out below the limit, which leaves room for typing before the next cut.
void GuiTextDocument::cutPieces(const char* s, size_t n, bool startsPara, bool endsPara, std::vector<Piece>& out) const {
    auto continuation = [&](size_t j) { return j < n && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80; };
    const size_t pieces = (mPieceBytes && n > mPieceBytes) ? (n + PIECE_CUT - 1) / PIECE_CUT : 1;
    size_t at = 0;
    // The i == 0 case lets an empty paragraph still get its one empty piece.
    for (size_t i = 0; i < pieces && (at < n || i == 0); ++i) {
        size_t end = i + 1 == pieces ? n : at + (n - at) / (pieces - i);
        // Cut before a byte that starts a character: no character is ever read across pieces.
        while (end > at && continuation(end)) --end;
        // Stepping back came to the start of the piece, so the cut goes forward past the next
        // character start instead; an empty piece here would make no progress.
        if (end == at && i + 1 < pieces)
            for (end = at + 1; continuation(end);) ++end;
        Piece p;
        p.bytes.assign(s + at, end - at);
        p.codepoints = countCodepoints(p.bytes);
        // The paragraph's lines are carried by its first piece, and its later pieces count 0,
        // which pieceOfLine relies on.
        p.lines = (startsPara && at == 0) ? 1 : 0;
        p.endsParagraph = endsPara && end >= n;
        out.push_back(std::move(p));
        at = end;
    }
}

void GuiTextDocument::assign(const std::string& t) {
    // Must come first: record reads the old text out of the pieces that are about to go.
    if (mWatchDepth) record(0, byteSize());
    mCached.clear();
    mPieces.clear();
    size_t start = 0;
    for (;;) {
        const size_t nl = mSplit ? t.find('\n', start) : std::string::npos;
        const size_t end = nl == std::string::npos ? t.size() : nl;
        cutPieces(t.data() + start, end - start, true, true, mPieces);
        // Text ending in a line feed has passed through here once more with an empty rest, so it
        // ends in an empty paragraph.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    mRights.clear();
    mUnlaid = mPieces.size();
    mFirstUnlaid = 0;
    rebuildSums();
    // Joined again only when asked: a copy here would double what a long text costs.
    std::string().swap(mJoined);
    mJoinedValid = false;
    ++mRevision;
}

void GuiTextDocument::rebuildSums() {
    forgetParagraphs();
    const size_t n = mPieces.size();
    std::vector<int64_t> cps(n), bytes(n), lines(n), ends(n), adv(n), rights(n);
    for (size_t c = 0; c < n; ++c) {
        const Piece& p = mPieces[c];
        const int end = p.endsParagraph ? 1 : 0;
        cps[c] = p.codepoints + end;
        bytes[c] = int64_t(p.bytes.size()) + end;
        lines[c] = p.lines;
        ends[c] = end;
        // A piece without a valid layout counts as no advance and no right end, so old figures
        // never reach the tree.
        adv[c] = p.laidOut ? p.advance : 0;
        rights[c] = p.laidOut && p.right != INT_MIN ? p.right : GuiTextAdvanceTree::NONE;
    }
    mCodepoints.assign(cps);
    mBytes.assign(bytes);
    mLines.assign(lines);
    mEnds.assign(ends);
    mAdvances.assign(adv, rights);
}

// mRights works as a sorted multiset: paragraphs of equal width share a count, and an entry goes
// when its count reaches 0, so the last key stays the widest one registered.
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

void GuiTextDocument::unregister(size_t c) {
    Piece& p = mPieces[c];
    // Takes out the width that was registered, not the present one, or the counts in mRights would
    // go wrong.
    if (p.registered) noteRight(p.paraRight, -1);
    p.registered = false;
}

void GuiTextDocument::registerParagraph(size_t c) {
    const size_t first = paragraphStart(c), last = paragraphLast(c);
    // The right end of the whole paragraph from its start; pieces not laid out yet count as NONE,
    // so the width can still change as the others are laid out.
    const int64_t best = mAdvances.rightmost(first, last + 1);
    const int right = best == GuiTextAdvanceTree::NONE ? INT_MIN : int(best);
    Piece& head = mPieces[first];
    if (head.registered && head.paraRight == right) return;
    // Before paraRight is overwritten, as unregister needs the old value.
    unregister(first);
    head.paraRight = right;
    head.registered = true;
    noteRight(right, +1);
}

void GuiTextDocument::dropEntries() {
    for (size_t c : mCached) {
        if (c >= mPieces.size()) continue;
        mPieces[c].entriesValid = false;
        // Swapped with an empty vector to give the memory back; clear would keep the capacity.
        std::vector<Entry>().swap(mPieces[c].entries);
    }
    mCached.clear();
}

void GuiTextDocument::noteEntries(size_t c) {
    // At the limit all the listed entries go at once, which needs no record of their age.
    if (mCached.size() >= CACHED_ENTRIES) dropEntries();
    mCached.push_back(c);
}

namespace {
unsigned long lastCodepointOf(const std::string& s) {
    if (s.empty()) return 0;
    size_t at = s.size() - 1;
    // A character has at most three continuation bytes, so damaged text cannot send this far back.
    for (size_t back = 0; back < 3 && at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80; ++back) --at;
    unsigned long cp = 0;
    read_utf8_char(s.data() + at, s.size() - at, &cp);
    return cp;
}
}  // namespace

size_t GuiTextDocument::replace(size_t from, size_t to, const std::string& insert) {
    const size_t size = byteSize();
    from = std::min(from, size);
    to = std::min(std::max(to, from), size);
    if (from == to && insert.empty()) return from;
    if (mWatchDepth) record(from, to);
    forgetParagraphs();

    // A byte on the border of two pieces belongs to the later one, while a paragraph's line feed
    // belongs to the piece before it. Deleting a line feed therefore spans both paragraphs, and
    // joining their bytes merges them.
    size_t cs = pieceOfByte(from), ce = pieceOfByte(to);
    const size_t os = from - firstByteOf(cs), oe = to - firstByteOf(ce);
    // What stays small after the edit takes a neighbour of its paragraph in, so that deleting
    // leaves no crumbs of pieces.
    const size_t estimate = os + insert.size() + (mPieces[ce].bytes.size() - oe);
    // Neighbours are taken from the same paragraph only, as the line feed between two paragraphs
    // is not in the bytes and would be lost. Cutting a 600-byte piece down to 100 bytes is below
    // PIECE_MERGE and takes in both sides where they exist.
    const bool takeLeft = mPieceBytes && estimate < PIECE_MERGE && cs > 0 && !mPieces[cs - 1].endsParagraph;
    const bool takeRight = mPieceBytes && estimate < PIECE_MERGE && !mPieces[ce].endsParagraph;
    std::string joined;
    if (takeLeft) joined = mPieces[cs - 1].bytes;
    joined.append(mPieces[cs].bytes, 0, os);
    joined += insert;
    joined.append(mPieces[ce].bytes, oe, std::string::npos);
    if (takeRight) joined += mPieces[ce + 1].bytes;
    if (takeLeft) --cs;
    if (takeRight) ++ce;

    const bool headStarts = startsParagraph(cs);
    const bool tailEnds = mPieces[ce].endsParagraph;
    // Read after the range is final and before the pieces are replaced, for the kerning check at
    // the end.
    const unsigned long oldLast = lastCodepointOf(mPieces[ce].bytes);
    std::vector<Piece> fresh;
    size_t start = 0;
    bool firstPart = true;
    for (;;) {
        const size_t nl = mSplit ? joined.find('\n', start) : std::string::npos;
        const size_t end = nl == std::string::npos ? joined.size() : nl;
        cutPieces(joined.data() + start, end - start, firstPart ? headStarts : true,
                  nl == std::string::npos ? tailEnds : true, fresh);
        firstPart = false;
        if (nl == std::string::npos) break;
        start = nl + 1;
    }

    // Widths and the unlaid count are settled while the old pieces are still in place. A paragraph
    // that starts before cs keeps its registered width until setLayout runs on one of its pieces.
    for (size_t c = cs; c <= ce; ++c) {
        if (startsParagraph(c)) unregister(c);
        if (!mPieces[c].laidOut) --mUnlaid;
    }
    mUnlaid += fresh.size();
    mFirstUnlaid = std::min(mFirstUnlaid, cs);

    const size_t oldCount = ce - cs + 1;
    if (fresh.size() == oldCount) {
        // The common case of typing: the same pieces, new contents; the sums move by the difference.
        for (size_t i = 0; i < fresh.size(); ++i) {
            const size_t c = cs + i;
            Piece& p = mPieces[c];
            const int oldEnd = p.endsParagraph ? 1 : 0, newEnd = fresh[i].endsParagraph ? 1 : 0;
            // Differences against the old piece, so these must be taken before it is overwritten.
            // Typing one ASCII letter adds 1 to the code points and 1 to the bytes.
            mCodepoints.add(c, fresh[i].codepoints + newEnd - p.codepoints - oldEnd);
            mBytes.add(c, int64_t(fresh[i].bytes.size()) + newEnd - int64_t(p.bytes.size()) - oldEnd);
            mLines.add(c, fresh[i].lines - p.lines);
            mEnds.add(c, newEnd - oldEnd);
            mAdvances.set(c, 0, GuiTextAdvanceTree::NONE);
            p = std::move(fresh[i]);
        }
    } else {
        dropEntries();                       // indices move: the cache list would point astray
        // Appending "b" and a line feed to "a" and a line feed drops the empty last piece and adds
        // "b" and a new empty one; the sums before them are not touched.
        if (ce + 1 == mPieces.size()) {
            // At the end (a log taking a line): trim and extend the sums instead of rebuilding them.
            for (size_t c = cs; c <= ce; ++c) {
                mCodepoints.pop_back();
                mBytes.pop_back();
                mLines.pop_back();
                mEnds.pop_back();
                mAdvances.pop_back();
            }
            mPieces.resize(cs);
            for (Piece& p : fresh) {
                const int end = p.endsParagraph ? 1 : 0;
                mCodepoints.push_back(p.codepoints + end);
                mBytes.push_back(int64_t(p.bytes.size()) + end);
                mLines.push_back(p.lines);
                mEnds.push_back(end);
                mAdvances.push_back(0, GuiTextAdvanceTree::NONE);
                mPieces.push_back(std::move(p));
            }
        } else {
            mPieces.erase(mPieces.begin() + long(cs), mPieces.begin() + long(ce) + 1);
            mPieces.insert(mPieces.begin() + long(cs), std::make_move_iterator(fresh.begin()),
                           std::make_move_iterator(fresh.end()));
            // Indices after the edit have moved, so every sum is built again; pieces still laid
            // out bring their advances along.
            rebuildSums();
        }
    }
    // The piece going on after the edit kerns against the new last character.
    const size_t after = cs + fresh.size();
    if (after < mPieces.size() && !startsParagraph(after) && mPieces[after].laidOut &&
        lastCodepointOf(mPieces[after - 1].bytes) != oldLast) {
        mPieces[after].laidOut = false;
        mPieces[after].entriesValid = false;
        ++mUnlaid;
    }
    mJoinedValid = false;
    std::string().swap(mJoined);
    ++mRevision;
    return from;
}

const std::string& GuiTextDocument::text() const {
    if (!mJoinedValid) {
        mJoined.clear();
        mJoined.reserve(byteSize());
        for (size_t c = 0; c < mPieces.size(); ++c) {
            mJoined += mPieces[c].bytes;
            // The last piece ends a paragraph too, but the end of the text has no line feed to
            // write.
            if (mPieces[c].endsParagraph && c + 1 < mPieces.size()) mJoined += '\n';
        }
        mJoinedValid = true;
    }
    return mJoined;
}

std::string GuiTextDocument::substring(size_t from, size_t to) const {
    const size_t size = byteSize();
    from = std::min(from, size);
    to = std::min(std::max(to, from), size);
    if (mJoinedValid) return mJoined.substr(from, to - from);
    std::string out;
    if (from == to) return out;
    out.reserve(to - from);
    size_t c = pieceOfByte(from);
    size_t pos = from;
    size_t start = firstByteOf(c);
    while (pos < to && c < mPieces.size()) {
        const std::string& b = mPieces[c].bytes;
        // When pos stands on the line feed, this is the end of the bytes: nothing is taken, and
        // the line feed is added below. From "ab" and "cd" on two lines, [2, 4) gives the line
        // feed and "c".
        const size_t a = std::min(pos - start, b.size());
        const size_t take = std::min(b.size() - a, to - pos);
        out.append(b, a, take);
        pos += take;
        start += b.size();
        if (pos < to && mPieces[c].endsParagraph && c + 1 < mPieces.size()) {
            out += '\n';
            ++pos;
        }
        if (mPieces[c].endsParagraph) ++start;
        ++c;
    }
    return out;
}

// ---------------------------------------------------------------- lookups

size_t GuiTextDocument::pieceOfIndex(int index) const {
    if (index <= 0) return 0;
    return std::min(mCodepoints.countAtMost(index), mPieces.size() - 1);
}

size_t GuiTextDocument::pieceOfByte(size_t byte) const {
    return std::min(mBytes.countAtMost(int64_t(byte)), mPieces.size() - 1);
}

size_t GuiTextDocument::pieceOfLine(int line) const {
    if (line <= 0) return 0;
    return std::min(mLines.countAtMost(line), mPieces.size() - 1);
}

size_t GuiTextDocument::paragraphStart(size_t c) const {
    if (startsParagraph(c)) return c;
    if (mStartOf[0] == c) return mStartOf[1];
    const size_t k = paragraphOf(c);
    mStartOf[0] = c;
    // k paragraphs end before c, and countAtMost(k - 1) is the piece with the k-th end, so the
    // start is one further. With ends 0, 1, 0, 0, 1 and c = 3, k is 1, the end is at piece 1 and
    // the paragraph starts at piece 2.
    mStartOf[1] = k == 0 ? 0 : mEnds.countAtMost(int64_t(k) - 1) + 1;
    return mStartOf[1];
}

size_t GuiTextDocument::paragraphLast(size_t c) const {
    // The piece ending c's paragraph: the first from c on with a paragraph end.
    if (mPieces[c].endsParagraph) return c;
    if (mLastOf[0] == c) return mLastOf[1];
    mLastOf[0] = c;
    mLastOf[1] = std::min(mEnds.countAtMost(int64_t(paragraphOf(c))), mPieces.size() - 1);
    return mLastOf[1];
}

size_t GuiTextDocument::byteOfIndex(int index) const {
    if (index <= 0) return 0;
    if (index >= codepointCount()) return byteSize();
    const size_t c = pieceOfIndex(index);
    const int within = index - firstIndexOf(c);
    const Piece& p = mPieces[c];
    if (within >= p.codepoints) return firstByteOf(c) + p.bytes.size();   // before its line feed
    return firstByteOf(c) + utf8_char_index_to_byte_offset(p.bytes, within);
}

int GuiTextDocument::indexOfByte(size_t byte) const {
    if (byte >= byteSize()) return codepointCount();
    const size_t c = pieceOfByte(byte);
    const size_t within = byte - firstByteOf(c);
    const Piece& p = mPieces[c];
    // On a line feed, within equals the piece's size, so all its code points are counted and the
    // line feed is not.
    return firstIndexOf(c) + countCodepoints(p.bytes.data(), std::min(within, p.bytes.size()));
}

void GuiTextDocument::setLayout(size_t c, int lines, int advance, int right) {
    Piece& p = mPieces[c];
    if (!p.laidOut) --mUnlaid;
    // Keeps the rule that a first piece has at least one line and the others none, whatever the
    // caller passes.
    lines = startsParagraph(c) ? std::max(1, lines) : 0;
    // The sum moves by the difference, so p.lines must still hold the old count here.
    mLines.add(c, lines - p.lines);
    p.lines = lines;
    p.advance = advance;
    p.right = right;
    p.laidOut = true;
    mAdvances.set(c, advance, right == INT_MIN ? GuiTextAdvanceTree::NONE : right);
    // Last, because it reads the paragraph's right end from the tree just updated.
    registerParagraph(c);
}

void GuiTextDocument::setRight(size_t c, int right) {
    Piece& p = mPieces[c];
    if (p.right == right) return;
    p.right = right;
    mAdvances.set(c, p.advance, right == INT_MIN ? GuiTextAdvanceTree::NONE : right);
    registerParagraph(c);
}

void GuiTextDocument::invalidateLayouts() {
    for (Piece& p : mPieces) {
        p.laidOut = false;
        // Reset together with mRights below; a head still marked registered would later take a
        // width out that is no longer counted. The line counts stay, in step with mLines, until
        // setLayout replaces them.
        p.registered = false;
        p.entriesValid = false;
        std::vector<Entry>().swap(p.entries);
    }
    mCached.clear();
    mRights.clear();
    mUnlaid = mPieces.size();
    mFirstUnlaid = 0;
}

// ---------------------------------------------------------------- change watch

void GuiTextDocument::beginWatch() {
    // Watches nest: the outermost one starts the record, and inner ones join it.
    if (mWatchDepth++) return;
    mWatchTouched = false;
    mWatchOld.clear();
}

void GuiTextDocument::record(size_t from, size_t to) {
    const size_t size = byteSize();
    if (!mWatchTouched) {
        mWatchTouched = true;
        mWatchLo = from;
        // The end of the span is kept as a distance from the end of the text, so it stays right
        // when edits inside the span change the length.
        mWatchSuffix = size - to;
        mWatchOld = substring(from, to);
        return;
    }
    // Widen the span to cover this edit too; what joins it was untouched, so equals the old text.
    const size_t hi = size - mWatchSuffix;
    const size_t lo2 = std::min(mWatchLo, from);
    const size_t hi2 = std::max(hi, to);
    // Example: in "hello world", "hello" becomes "hi", then the rest from the space on is
    // replaced. The old text was "hello"; [2, 8) of "hi world" is added to it, giving "hello
    // world" again.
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
    // Lengths first, which often spares the copy. Edits that cancel out compare equal, so the text
    // then counts as unchanged.
    bool changed = hi - mWatchLo != mWatchOld.size() || substring(mWatchLo, hi) != mWatchOld;
    mWatchOld.clear();
    return changed;
}
