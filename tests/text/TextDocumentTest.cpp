// The paragraph store under the text control: its running sums, edits across paragraphs, the
// lookups by index, byte and line, and the change watch, each checked against a plain string.
#include "GuiTextDocument.h"
#include "GuiUtf8.h"

#include <gtest/gtest.h>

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

// The document is driven by byte offsets that may fall inside a character, so it must match
// std::string even where an edit cuts one apart.
TEST(TextDocument, EditsLookupsAndWatchAgreeWithAPlainString) {
    for (bool split : {true, false}) {
        std::mt19937 rng(split ? 11 : 12);
        // With split the text is divided at line feeds; without it everything stays in one
        // paragraph, whatever it contains.
        GuiTextDocument doc(split);
        std::string plain;
        for (int round = 0; round < 3000; ++round) {
            size_t from = plain.empty() ? 0 : rng() % (plain.size() + 1);
            // to lies between from and the size, both included, so deletions up to the end and
            // empty ranges occur.
            size_t to = from + (plain.size() > from ? rng() % (plain.size() - from + 1) : 0);
            // About a third of the rounds become pure insertions.
            if (rng() % 3 == 0) to = from;
            const std::string ins = randomPiece(rng);

            doc.beginWatch();
            // The watch is judged against the text before both edits, because the second may undo
            // the first.
            const std::string before = plain;
            doc.replace(from, to, ins);
            plain.replace(from, to - from, ins);
            if (rng() % 2) {                  // a second edit in the same event
                const size_t f2 = plain.empty() ? 0 : rng() % (plain.size() + 1);
                // Removes at most two bytes and is clipped to the end of the text.
                const size_t t2 = std::min(plain.size(), f2 + rng() % 3);
                doc.replace(f2, t2, "");
                plain.erase(f2, t2 - f2);
            }
            ASSERT_EQ(doc.endWatch(), plain != before) << "round " << round;

            ASSERT_EQ(doc.text(), plain) << "round " << round;
            ASSERT_EQ(doc.byteSize(), plain.size());
            ASSERT_EQ(doc.codepointCount(), countCodepoints(plain));
            // An unsplit document reports false here even if its last byte is a line feed.
            ASSERT_EQ(doc.endsWithLineFeed(), split && plain.size() > 0 && plain.back() == '\n');
            if (split) ASSERT_EQ(doc.paragraphCount(), size_t(std::count(plain.begin(), plain.end(), '\n')) + 1);
            else ASSERT_EQ(doc.paragraphCount(), 1u);
            const int count = doc.codepointCount();
            // The loop goes one index past the end, where the byte offset must agree with the
            // helper's too.
            for (int i = 0; i <= count + 1; ++i)
                ASSERT_EQ(doc.byteOfIndex(i), utf8_char_index_to_byte_offset(plain, i)) << "round " << round << " index " << i;
            const size_t a = plain.empty() ? 0 : rng() % plain.size();
            // A range reaching past the end is cut off, just as substr does it.
            ASSERT_EQ(doc.substring(a, a + 5), plain.substr(a, 5));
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
