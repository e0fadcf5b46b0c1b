// Where the text control puts every code point: one entry each (an end-of-text entry only after a
// trailing line feed), tabs of 40 px, word wrap at the last blank or between glyphs, password
// bullets, and the scroll ranges that follow from the layout.
#include "TextCtrlFixture.h"

#include <map>

CORVANE_SHARED_TEST_WINDOW(TEXT_TEST_W, TEXT_TEST_H);

namespace {
class TextLayout : public TextCtrlFixture {
protected:
    // Visual line of each entry, counted from the first line.
    static std::vector<int> linesOf(GuiTextCtrl* t) {
        std::vector<int> out;
        const int first = t->mY + 5 + t->FT_Ascent();
        for (int i = 0; i < t->charMetricsCount(); ++i) out.push_back((t->charMetricsAt(i).y - first) / t->FT_LineH());
        return out;
    }
    // x of entry i relative to the text's left edge, in an unwrapped wide control.
    int unwrappedX(const std::string& text, int i) {
        GuiTextCtrl* wide = make(GUI_TEXTCTRL_NONE, text, SDL_Rect{0, 300, 600, 22});
        const int x = wide->charMetricsAt(i).x - (wide->mX + 5);
        root()->mChildren.pop_back();
        delete wide;
        return x;
    }
};
}  // namespace

TEST_F(TextLayout, OneEntryPerCodePointAndOneAfterATrailingLineFeed) {
    struct Case {
        std::string text;
        std::vector<FT_ULong> codepoints;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"a", {'a'}},
        {"a\n", {'a', '\n', ' '}},
        {"\n", {'\n', ' '}},
        {"a\nb", {'a', '\n', 'b'}},
        {"ä€😀", {0xE4, 0x20AC, 0x1F600}},
        {"x\xC3", {'x', 0xFFFD}},
        {std::string("a\0b", 3), {'a', 0, 'b'}},
    };
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE);
    for (const Case& c : cases) {
        t->setText(c.text);
        std::vector<FT_ULong> got;
        for (int i = 0; i < t->charMetricsCount(); ++i) got.push_back(t->charMetricsAt(i).codepoint);
        EXPECT_EQ(got, c.codepoints) << "text of " << c.text.size() << " bytes";
    }
}

TEST_F(TextLayout, LinesStartAtTheMarginOneLineHeightApart) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, "a\n");
    const int h = t->FT_LineH();
    ASSERT_GT(h, 0);
    EXPECT_EQ(t->charMetricsAt(0).y, t->mY + 5 + t->FT_Ascent());
    // The end-of-text entry lets the caret stand at the start of the empty second line.
    EXPECT_EQ(t->charMetricsAt(2).x, t->mX + 5);
    EXPECT_EQ(t->charMetricsAt(2).y, t->charMetricsAt(0).y + h);
    EXPECT_EQ(t->charMetricsAt(1).width, 0);
}

TEST_F(TextLayout, ATabAdvancesFortyPixelsWhereverItStarts) {
    const int bearing = unwrappedX("b", 0);
    for (const std::string text : {"\tb", "a\tb", "Wörter\tb"}) {
        GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, text, SDL_Rect{20, 20, 400, 22});
        const int tab = t->charMetricsCount() - 2;
        EXPECT_EQ(t->charMetricsAt(tab).width, 40) << text;
        EXPECT_EQ(t->charMetricsAt(tab + 1).x - t->charMetricsAt(tab).x, 40 + bearing) << text;
    }
}

TEST_F(TextLayout, WordWrapBreaksAtTheLastBlankOrBetweenGlyphs) {
    const int adv = unwrappedX("aa", 1) - unwrappedX("aa", 0);
    struct Case {
        const char* what;
        std::string text;
        int width;
        std::vector<int> lines;
    };
    const std::vector<Case> cases = {
        {"second word moves, its space stays", "aaa bbb", 22 + unwrappedX("aaa bbb", 4) + 2, {0, 0, 0, 0, 1, 1, 1}},
        {"a long word is broken between glyphs", "aaaaaaaaaa", 22 + adv * 4 + adv / 2,
         {0, 0, 0, 0, 1, 1, 1, 1, 2, 2}},
        {"a glyph wider than the line stays alone", "WW", 23, {0, 1}},
        {"trailing spaces run past the edge", "aaa     b", 22 + 3 * adv + 2, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"a tab is a break", "aaa\tbbb", 22 + unwrappedX("aaa\tbbb", 3) + 40 + 2, {0, 0, 0, 0, 1, 1, 1}},
        {"line feeds still break", "aa\nbb", 400, {0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP, c.text, SDL_Rect{20, 20, c.width, 200});
        EXPECT_EQ(linesOf(t), c.lines) << c.what;
        // Every wrapped line begins at the left margin (plus the glyph's own bearing).
        for (size_t i = 1; i < c.lines.size(); ++i) {
            if (c.lines[i] == c.lines[i - 1] || t->charMetricsAt(int(i - 1)).codepoint == '\n') continue;
            EXPECT_LE(t->charMetricsAt(int(i)).x - (t->mX + 5), 3) << c.what << " entry " << i;
        }
        EXPECT_FALSE(t->horizontalBar().visible) << c.what;
    }
}

TEST_F(TextLayout, WordWrapWithoutMultiLineDoesNothing) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_WORDWRAP, "ein ganz langer Text, der nie umbricht", SDL_Rect{20, 20, 80, 22});
    EXPECT_FALSE(t->isWordWrap());
    for (int line : linesOf(t)) EXPECT_EQ(line, 0);
}

TEST_F(TextLayout, PasswordShowsOneBulletPerCodePointOnOneLine) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_PASSWORD, "a\nb", SDL_Rect{20, 20, 200, 22});
    EXPECT_FALSE(t->isMultiLine());
    ASSERT_EQ(t->charMetricsCount(), 3);     // no end-of-text entry, the line feed is a bullet too
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t->charMetricsAt(i).codepoint, 0x2022ul);
        EXPECT_EQ(t->charMetricsAt(i).y, t->charMetricsAt(0).y);
    }
    std::string value;
    EXPECT_TRUE(t->getValueText(value));
    EXPECT_EQ(value, "a\nb");
}

TEST_F(TextLayout, PasswordFallsBackToAnAsteriskWithoutABullet) {
    // The same font through its Mac Roman map has no character U+2022.
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(ft, "data/fonts/Vera.ttf", 0, &face), 0);
    FT_Set_Pixel_Sizes(face, 0, 14);
    ASSERT_EQ(FT_Select_Charmap(face, FT_ENCODING_APPLE_ROMAN), 0);
    ASSERT_EQ(FT_Get_Char_Index(face, 0x2022), 0u);
    {
        GuiTextCtrl t(nullptr, 1, 0, 0, 200, 22, SDL_Color{255, 255, 255, 255}, face, GUI_TEXTCTRL_PASSWORD);
        t.setText("geheim");
        for (int i = 0; i < t.charMetricsCount(); ++i) EXPECT_EQ(t.charMetricsAt(i).codepoint, FT_ULong('*'));
    }
    FT_Done_Face(face);
}

TEST_F(TextLayout, VerticalScrollRangeIsWholeLines) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, "", SDL_Rect{20, 20, 300, 100});
    const int h = t->FT_LineH();
    std::string text = "1";
    for (int i = 2; i <= 6; ++i) text += "\n" + std::to_string(i);   // a little taller than the view
    t->setText(text);
    ASSERT_TRUE(t->verticalBar().visible);
    t->setScroll(0, 100000);
    EXPECT_GT(t->getScrollY(), 0);
    EXPECT_EQ(t->getScrollY() % h, 0);
    // Scrolled to the end, the last line lies whole inside the view.
    const CharMetrics last = t->charMetricsAt(t->charMetricsCount() - 1);
    const int lastBottom = last.y - t->FT_Ascent() - 3 + h - t->getScrollY();
    EXPECT_LE(lastBottom, t->mY + t->mHeight);
    EXPECT_FALSE(t->horizontalBar().visible);
}

TEST_F(TextLayout, AnUnwrappedLongLineGetsAHorizontalBar) {
    const std::string line(200, 'x');
    GuiTextCtrl* plain = make(GUI_TEXTCTRL_MULTILINE, line, SDL_Rect{20, 20, 300, 100});
    EXPECT_TRUE(plain->horizontalBar().visible);
    plain->setScroll(100000, 0);
    EXPECT_GT(plain->getScrollX(), 0);
    GuiTextCtrl* wrapped = make(GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP, line, SDL_Rect{20, 130, 300, 100});
    EXPECT_FALSE(wrapped->horizontalBar().visible);
    wrapped->setScroll(100000, 0);
    EXPECT_EQ(wrapped->getScrollX(), 0);
}

TEST_F(TextLayout, MovingTheControlMovesItsLayout) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, "ab\ncd");
    const CharMetrics before = t->charMetricsAt(3);
    t->mX += 30;
    t->mY += 12;
    t->refreshLayout();
    EXPECT_EQ(t->charMetricsAt(3).x, before.x + 30);
    EXPECT_EQ(t->charMetricsAt(3).y, before.y + 12);
}
