// The paragraph store under the text control: its running sums, edits across paragraphs, the
// lookups by index, byte and line, and the change watch, each checked against a plain string.
#include "GuiTextDocument.h"
#include "GuiUtf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

// A fixed seed makes a failing round repeatable. After each operation the sums are compared in
// full with a plain vector that went through the same change.
TEST(TextPrefixSums, AgreeWithPlainSumsThroughPushPopAndUpdates) {
    std::mt19937 rng(7);
    GuiTextPrefixSums sums;
    std::vector<int64_t> plain;
    for (int round = 0; round < 2000; ++round) {
        const int op = int(rng() % 4);
        // An empty vector is forced to push, so pop_back and the modulo by the size below never
        // meet an empty one.
        if (op == 0 || plain.empty()) {
            // Values run from 1 to 9. As none is 0, the sums rise strictly and each limit has just
            // one right count.
            plain.push_back(1 + rng() % 9);
            sums.push_back(plain.back());
        } else if (op == 1) {
            plain.pop_back();
            sums.pop_back();
        } else if (op == 2) {
            const size_t i = rng() % plain.size();
            plain[i] += 1;
            sums.add(i, 1);
        } else {
            sums.assign(plain);
        }
        ASSERT_EQ(sums.size(), plain.size());
        int64_t running = 0;
        // n runs up to and including the size: prefix(0) is 0 and prefix(size) is the total.
        for (size_t n = 0; n <= plain.size(); ++n) {
            ASSERT_EQ(sums.prefix(n), running) << "round " << round << " n " << n;
            if (n < plain.size()) running += plain[n];
        }
        // countAtMost is the paragraph search: the leading values whose sum stays at or below t.
        const int64_t t = int64_t(rng() % uint32_t(running + 2));
        // With the values 3 and 4, a limit of 6 gives 1 and a limit of 7 gives 2. The random limit
        // goes up to the total plus 1, so 0 and "all of them" both come up.
        size_t expect = 0;
        int64_t acc = 0;
        while (expect < plain.size() && acc + plain[expect] <= t) acc += plain[expect++];
        ASSERT_EQ(sums.countAtMost(t), expect) << "t " << t;
    }
}

TEST(TextAdvanceTree, AgreesWithPlainRowsThroughPushPopAndUpdates) {
    // Pieces' advances and right ends (some without entries): sums over ranges, the rightmost
    // end of a range from its first piece, and the piece where a pen position is passed.
    std::mt19937 rng(11);
    GuiTextAdvanceTree tree;
    std::vector<int64_t> adv, right;
    const int64_t none = GuiTextAdvanceTree::NONE;
    for (int round = 0; round < 3000; ++round) {
        const int op = int(rng() % 4);
        const int64_t a = int64_t(rng() % 50), r = rng() % 5 == 0 ? none : int64_t(rng() % 60) - 5;
        if (op == 0 || adv.empty()) {
            adv.push_back(a);
            right.push_back(r);
            tree.push_back(a, r);
        } else if (op == 1) {
            adv.pop_back();
            right.pop_back();
            tree.pop_back();
        } else if (op == 2) {
            const size_t i = rng() % adv.size();
            adv[i] = a;
            right[i] = r;
            tree.set(i, a, r);
        } else {
            tree.assign(adv, right);
        }
        ASSERT_EQ(tree.size(), adv.size());
        if (adv.empty()) continue;
        const size_t from = rng() % adv.size(), to = from + rng() % (adv.size() - from + 1);
        int64_t sum = 0, best = none;
        for (size_t i = from; i < to; ++i) {
            if (right[i] != none) best = std::max(best, sum + right[i]);
            sum += adv[i];
        }
        ASSERT_EQ(tree.sum(from, to), sum) << "round " << round;
        ASSERT_EQ(tree.rightmost(from, to), best) << "round " << round;
        const int64_t x = int64_t(rng() % uint32_t(sum + 20));
        size_t expect = from;
        for (int64_t pen = adv[from]; expect + 1 < adv.size() && pen <= x; pen += adv[++expect]) {
        }
        ASSERT_EQ(tree.pieceEndingAfter(from, x), expect) << "round " << round << " x " << x;
    }
}

namespace {
// Random edits applied to the document and to a std::string side by side.
std::string randomPiece(std::mt19937& rng) {
    // The list mixes whole characters with fragments: \xC3 followed by \xA4 becomes "ä", and
    // \xE2\x82 is a "€" without its last byte. Edits can thus join or break characters at their
    // borders.
    static const char* pieces[] = {"a", "ä", "€", "\n", "\n\n", "xy", "\xC3", "\xA4", "\xE2\x82", " ", "\t", "😀"};
    std::string s;
    const int n = int(rng() % 4);
    for (int i = 0; i < n; ++i) s += pieces[rng() % (sizeof pieces / sizeof pieces[0])];
    return s;
}
}  // namespace

TEST(TextDocument, EditsLookupsAndWatchAgreeWithAPlainString) {
    // Whole paragraphs, and paragraphs cut into pieces; these get well-formed text only, as the
    // control gives them, with long runs now and then, so that pieces split and merge.
    for (int mode = 0; mode < 4; ++mode) {
        const bool split = mode % 2 == 0, pieces = mode >= 2;
        std::mt19937 rng(split ? 11 : 12);
        GuiTextDocument doc(split);
        doc.setSplitPieces(pieces);
        std::string plain;
        size_t mostPieces = 0;
        for (int round = 0; round < 3000; ++round) {
            size_t from = plain.empty() ? 0 : rng() % (plain.size() + 1);
            size_t to = from + (plain.size() > from ? rng() % (plain.size() - from + 1) : 0);
            if (rng() % 3 == 0) to = from;
            else if (pieces && rng() % 4) to = std::min(plain.size(), from + rng() % 4);   // short deletions mostly
            std::string ins = randomPiece(rng);
            if (pieces) {
                utf8_make_well_formed(ins);
                if (rng() % 8 == 0) ins += std::string(300 + rng() % 1500, "ab €"[rng() % 3]);
            }
            if (pieces) {
                // Edits land on characters, as the control's do.
                while (from > 0 && from < plain.size() && (static_cast<unsigned char>(plain[from]) & 0xC0) == 0x80) --from;
                while (to < plain.size() && (static_cast<unsigned char>(plain[to]) & 0xC0) == 0x80) ++to;
                to = std::max(to, from);
            }

            doc.beginWatch();
            const std::string before = plain;
            doc.replace(from, to, ins);
            plain.replace(from, to - from, ins);
            if (rng() % 2) {                  // a second edit in the same event
                size_t f2 = plain.empty() ? 0 : rng() % (plain.size() + 1);
                size_t t2 = std::min(plain.size(), f2 + rng() % 3);
                if (pieces) {
                    while (f2 > 0 && f2 < plain.size() && (static_cast<unsigned char>(plain[f2]) & 0xC0) == 0x80) --f2;
                    while (t2 < plain.size() && (static_cast<unsigned char>(plain[t2]) & 0xC0) == 0x80) ++t2;
                }
                doc.replace(f2, t2, "");
                plain.erase(f2, t2 - f2);
            }
            ASSERT_EQ(doc.endWatch(), plain != before) << "round " << round;

            ASSERT_EQ(doc.text(), plain) << "round " << round;
            mostPieces = std::max(mostPieces, doc.pieceCount());
            ASSERT_EQ(doc.byteSize(), plain.size());
            ASSERT_EQ(doc.codepointCount(), countCodepoints(plain));
            ASSERT_EQ(doc.endsWithLineFeed(), split && plain.size() > 0 && plain.back() == '\n');
            if (split) ASSERT_EQ(doc.paragraphCount(), size_t(std::count(plain.begin(), plain.end(), '\n')) + 1);
            else ASSERT_EQ(doc.paragraphCount(), 1u);
            const int count = doc.codepointCount();
            for (int i = 0; i <= count + 1; i += pieces ? 1 + int(rng() % 97) : 1)
                ASSERT_EQ(doc.byteOfIndex(i), utf8_char_index_to_byte_offset(plain, i)) << "round " << round << " index " << i;
            const size_t a = plain.empty() ? 0 : rng() % plain.size();
            ASSERT_EQ(doc.substring(a, a + 5), plain.substr(a, 5));
        }
        if (pieces) {
            EXPECT_GT(mostPieces, 20u) << "the edits must split paragraphs into pieces";
        }
    }
}

TEST(TextDocument, AnEditThatRestoresTheTextIsNoChange) {
    GuiTextDocument doc;
    doc.assign("Hallo\nWelt");
    doc.beginWatch();
    doc.replace(0, 5, "");                   // cut "Hallo" ...
    doc.replace(0, 0, "Hallo");              // ... and paste it back
    EXPECT_FALSE(doc.endWatch());
    doc.beginWatch();
    // The range is replaced, but the bytes stay equal, so the watch must compare content and not
    // count edits.
    doc.replace(6, 10, "Welt");              // the same bytes over themselves
    EXPECT_FALSE(doc.endWatch());
    doc.beginWatch();
    doc.replace(6, 7, "w");
    EXPECT_TRUE(doc.endWatch());
    EXPECT_EQ(doc.text(), "Hallo\nwelt");
}

TEST(TextDocument, IndexOfByteCountsCodePointsBefore) {
    GuiTextDocument doc;
    doc.assign("aä\n€\xC3");
    // The text has 8 bytes and 5 code points: "a" at 0, "ä" at 1, the line feed at 3, "€" at 4 and
    // the lone \xC3 at 7. So byte 7 has four before it, and 99 is limited to the full count of 5.
    const std::vector<std::pair<size_t, int>> cases = {{0, 0}, {1, 1}, {3, 2}, {4, 3}, {7, 4}, {8, 5}, {99, 5}};
    for (const auto& c : cases) EXPECT_EQ(doc.indexOfByte(c.first), c.second) << c.first;
}
