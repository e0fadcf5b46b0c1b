// Paragraphs longer than the pieces the text is kept in: an unwrapped control must lay out, hit
// and edit them exactly as one laid out whole. The reference is a wrapping control so wide that
// nothing wraps, which keeps every paragraph in one piece.
#include "GuiUtf8.h"
#include "TextCtrlFixture.h"

CORVANE_SHARED_TEST_WINDOW(TEXT_TEST_W, TEXT_TEST_H);

namespace {
// Text of about n bytes with kerning pairs, umlauts, four-byte characters, tabs and spaces, so
// that piece boundaries fall between every kind of neighbour.
std::string mixedText(size_t n, unsigned seed) {
    static const char* const parts[] = {"AV", "To", "Wa", "ä", "😀", "\t", " ", "Füße", "yv", "LT", ".", "x"};
    std::string s;
    unsigned v = seed;
    while (s.size() < n) {
        v = v * 1103515245u + 12345u;
        s += parts[(v >> 16) % (sizeof parts / sizeof parts[0])];
    }
    return s;
}

class LongParagraph : public TextCtrlFixture {
protected:
    void SetUp() override {
        TextCtrlFixture::SetUp();
        pieces = make(GUI_TEXTCTRL_MULTILINE, "", SDL_Rect{20, 20, 300, 100});
        whole = make(GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP, "", SDL_Rect{20, 20, 1000000, 100});
    }
    void setBoth(const std::string& s) {
        pieces->setText(s);
        whole->setText(s);
    }
    // Every entry, and the hit test at points all along each line, agree.
    void expectSameLayout(const char* what) {
        pieces->setScroll(0, 0);             // edits scroll the caret into view, the wide one does not
        whole->setScroll(0, 0);
        ASSERT_EQ(pieces->getText(), whole->getText()) << what;
        ASSERT_EQ(pieces->charMetricsCount(), whole->charMetricsCount()) << what;
        for (int i = 0; i < pieces->charMetricsCount(); ++i) {
            const CharMetrics a = pieces->charMetricsAt(i), b = whole->charMetricsAt(i);
            ASSERT_EQ(a.x, b.x) << what << ", entry " << i;
            ASSERT_EQ(a.y, b.y) << what << ", entry " << i;
            ASSERT_EQ(a.width, b.width) << what << ", entry " << i;
            ASSERT_EQ(a.codepoint, b.codepoint) << what << ", entry " << i;
        }
        const int lines = (pieces->charMetricsAt(pieces->charMetricsCount() - 1).y - pieces->charMetricsAt(0).y) /
                              pieces->FT_LineH() + 1;
        const int right = pieces->charMetricsAt(pieces->charMetricsCount() - 1).x;
        for (int line = 0; line < lines; ++line) {
            const int y = pieces->mY + 5 - 3 + line * pieces->FT_LineH() + pieces->FT_LineH() / 2;
            for (int x = pieces->mX - 20; x < right + 40; x += 7)
                ASSERT_EQ(pieces->getCharIndexAtMouse(x, y), whole->getCharIndexAtMouse(x, y))
                    << what << ", line " << line << ", x " << x;
        }
    }

    GuiTextCtrl* pieces = nullptr;
    GuiTextCtrl* whole = nullptr;
};
}  // namespace

TEST_F(LongParagraph, LaysOutAndHitsAsOneWhole) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"one paragraph of 5 KB", mixedText(5000, 1)},
        {"long paragraphs between short ones", "kurz\n" + mixedText(3000, 2) + "\n\n" + mixedText(2500, 3) + "\nEnde\n"},
        {"one long word", std::string(4000, 'W') + " " + std::string(2100, 'a')},
        {"characters of four bytes only", [] {
             std::string s;
             for (int i = 0; i < 1500; ++i) s += "😀";
             return s;
         }()},
    };
    for (const Case& c : cases) {
        setBoth(c.text);
        expectSameLayout(c.what);
    }
}

TEST_F(LongParagraph, EditsAcrossPiecesKeepTextAndLayout) {
    // Typing, deleting and pasting at and across the places where pieces meet, until pieces
    // split and merge; the text is checked against a plain string after each step.
    std::string model = mixedText(6000, 4);
    setBoth(model);
    struct Edit {
        const char* what;
        int from, to;                        // code points replaced
        std::string insert;
    };
    const std::vector<Edit> edits = {
        {"a letter at a piece's end", 700, 700, "V"},
        {"a letter taken back", 700, 701, ""},
        {"a deletion over two pieces", 600, 1700, ""},
        {"a paste that splits a piece", 1000, 1000, mixedText(2500, 5)},
        {"most of the text", 10, 5000, ""},
        {"a line feed inside a long paragraph", 300, 300, "\n"},
        {"the line feed taken out", 300, 301, ""},
        {"a kerning neighbour changed", 766, 767, "A"},
        {"everything but a little", 3, 100000, ""},
    };
    for (const Edit& e : edits) {
        for (GuiTextCtrl* t : {pieces, whole}) {
            const int n = t->getLength();
            t->setSelection(std::min(e.from, n), std::min(e.to, n));
            t->deleteSelectionIfAny();
            t->insertAtCursor(e.insert);
        }
        const int n = countCodepoints(model);
        const size_t a = utf8_char_index_to_byte_offset(model, std::min(e.from, n));
        const size_t b = utf8_char_index_to_byte_offset(model, std::min(e.to, n));
        model.replace(a, b - a, e.insert);
        ASSERT_EQ(pieces->getText(), model) << e.what;
        expectSameLayout(e.what);
        EXPECT_EQ(pieces->getCursor(), whole->getCursor()) << e.what;
    }
    // Undo walks back through the same texts.
    while (pieces->canUndo()) {
        pieces->undo();
        whole->undo();
        expectSameLayout("after undo");
    }
    EXPECT_EQ(pieces->getText(), mixedText(6000, 4));
}

TEST_F(LongParagraph, WordKeysCrossPiecesButNotLineFeeds) {
    // Cases: text, caret, key, where the caret lands.
    struct Case {
        std::string text;
        int caret;
        SDL_Keycode key;
        int expected;
    };
    const std::string word(3000, 'w');
    const std::vector<Case> cases = {
        {"ab " + word, 3003, SDLK_LEFT, 3},
        {word + " ab", 0, SDLK_RIGHT, 3000},
        {word + "\n" + word, 6001, SDLK_LEFT, 3001},
        {word + "\n" + word, 0, SDLK_RIGHT, 3000},
        {"x" + std::string(2000, ' ') + "y", 2001, SDLK_LEFT, 0},
    };
    for (const Case& c : cases) {
        GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_STANDARD_EDITING, c.text);
        focus(t);
        t->setCursor(c.caret);
        key(c.key, KMOD_LCTRL);
        EXPECT_EQ(t->getCursor(), c.expected) << c.text.size() << " bytes, from " << c.caret;
    }
}
