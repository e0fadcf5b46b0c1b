// The HTML scanner: tags, styles, blocks, lists, tables, attributes, entities, colours, and the
// inputs that must neither crash nor slow it down.
#include "HtmlParser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <map>
#include <string>
#include <vector>

namespace {

// The document as text: one line per block, "type:text|text" with runs separated by '|';
// tables as "T[a,b;c]" (cells by ',', rows by ';').
std::string runsText(const std::vector<HtmlRun>& runs) {
    // The bar goes before every run but the first, so a single run shows none and an empty list
    // gives an empty string. A bar inside a run's own text would look the same as a separator.
    std::string s;
    for (size_t i = 0; i < runs.size(); ++i) s += (i ? "|" : "") + runs[i].text;
    return s;
}

std::string describe(const HtmlDocument& doc) {
    std::string out;
    for (const HtmlBlock& b : doc) {
        // The newline goes before each block but the first, so the expected strings need no
        // trailing one. This works because every case below writes at least a prefix such as "P:",
        // which leaves the string non-empty even when a block has no text.
        if (!out.empty()) out += "\n";
        switch (b.type) {
        case HtmlBlockType::Paragraph: out += "P:" + runsText(b.runs); break;
        case HtmlBlockType::Heading: out += "H" + std::to_string(b.headingLevel) + ":" + runsText(b.runs); break;
        case HtmlBlockType::ListItem:
            out += std::string(b.ordered ? "OL" : "UL") + std::to_string(b.listIndex) + ":" + runsText(b.runs);
            break;
        case HtmlBlockType::Image: out += "IMG:" + b.imageSrc; break;
        case HtmlBlockType::Table: {
            out += "T[";
            for (size_t r = 0; r < b.table.rows.size(); ++r) {
                if (r) out += ";";
                // A row that ends early just has fewer commas: rows of two cells and one cell read
                // "A,B;1". The table's border and padding are not written out here, so tests of
                // those read the block directly.
                for (size_t c = 0; c < b.table.rows[r].cells.size(); ++c)
                    out += (c ? "," : "") + runsText(b.table.rows[r].cells[c].runs);
            }
            out += "]";
            break;
        }
        }
    }
    return out;
}

// Most structural tests compare through this one string, which pins the number, order and type of
// the blocks as well as their text.
std::string shape(const std::string& html) { return describe(HtmlParser::parse(html)); }

TEST(HtmlParser, BlocksListsAndTablesTakeTheirShape) {
    // White space is kept as text. The newline between two paragraphs becomes a paragraph of one
    // space, "P: ". In the spaced table, the four spaces outside the cell become four runs in a
    // paragraph that follows the table, hence "P: | | | ". Text after </h2> is still expected as a
    // heading block, and h4 is expected as a plain paragraph.
    const struct {
        const char* html;
        const char* expected;
    } cases[] = {
        {"<p>a</p>\n<p>b</p>", "P:a\nP: \nP:b"},
        {"<h2>T</h2>after", "H2:T\nH2:after"},
        {"<H1>x</H1>", "H1:x"},
        {"<h4>x</h4>", "P:x"},
        {"<ol><li>x<li>y</ol>", "OL1:x\nOL2:y"},
        {"<ul><li>a</li><li>b</li></ul>", "UL1:a\nUL2:b"},
        {"<ul><li>a<ol><li>b</ol><li>c</ul>", "UL1:a\nOL1:b\nOL2:c"},   // lists do not nest
        {"a<br>b<br/>c<br />d", "P:a\nP:b\nP:c\nP:d"},
        {"<img src=\"x.png\">", "IMG:x.png"},
        {"<img alt=x>", ""},
        {"t<img src=a.png>u", "P:t\nIMG:a.png\nP:u"},
        {"<table><tr><td>1</td><td>2</td></tr></table>", "T[1,2]"},
        {"<table><tr><th>A</th><th>B</th></tr><tr><td>1</td></tr></table>", "T[A,B;1]"},
        {"<table><tr><td><img src=i.png>x</td></tr></table>", "IMG:i.png\nT[x]"},
        {"<table> <tr> <td>1</td> </tr> </table>", "T[1]\nP: | | | "},
        {"<td>x</td>", "P:x"},                                      // a cell outside a table is text
        {"<style>p{}</style>after", "P:after"},
        {"<SCRIPT>if (a<b) x();</Script >y</script>z", "P:z"},
        {"<style>never closed", ""},
        {"a<!-- <b>hidden</b> -->b", "P:a|b"},
        {"a<!-- never closed", "P:a"},
        {"x<b", "P:x|<b"},
        {"<div>d</div><html><body>e</body>", "P:d|e"},
    };
    // The markup is printed with a failure, since every row of the table fails at this same line.
    for (const auto& c : cases) EXPECT_EQ(shape(c.html), c.expected) << c.html;
}

TEST(HtmlParser, InlineTagsNestAndCloseByName) {
    // Only inline tags appear, so everything must land in a single block. Each piece of text
    // between two tags becomes a run of its own, even after a closer that matches nothing:
    // </strong> still splits r from s.
    HtmlDocument doc = HtmlParser::parse("<b>x</b>y<B>z</B><b><i>p</b>q<b>r</strong>s</b><em>e</em>");
    ASSERT_EQ(doc.size(), 1u);
    const auto& r = doc[0].runs;
    // This has to stop the test on failure, because the checks below index runs 0 to 7 without
    // testing the size.
    ASSERT_EQ(runsText(r), "x|y|z|p|q|r|s|e");
    EXPECT_TRUE(r[0].bold);
    EXPECT_FALSE(r[1].bold);
    EXPECT_TRUE(r[2].bold);
    EXPECT_TRUE(r[3].bold && r[3].italic);
    EXPECT_FALSE(r[4].bold || r[4].italic);      // </b> also removed the <i> frame above it
    EXPECT_TRUE(r[5].bold);
    EXPECT_TRUE(r[6].bold);                      // </strong> does not end <b>
    EXPECT_TRUE(r[7].italic && !r[7].bold);
}

TEST(HtmlParser, LinksAndFontsColourTheirText) {
    HtmlDocument doc = HtmlParser::parse(
        "<font color=\"cc0000\">r<a href='https://x.test/'>L</a>r2</font><a>noTarget</a>"
        "<font color=\"#CC000080\">h</font><font color=red>n</font><font color=\"#c00\">s</font>");
    // at() throws on an empty document, which fails the test instead of reading past the end. The
    // reference stays valid because doc outlives it.
    const auto& r = doc.at(0).runs;
    ASSERT_EQ(runsText(r), "r|L|r2|noTarget|h|n|s");
    // SDL_Color has no equality operator. Widening the channels to int also makes a failure print
    // numbers rather than characters.
    auto rgba = [](const HtmlRun& run) {
        return std::vector<int>{run.color.r, run.color.g, run.color.b, run.color.a};
    };
    EXPECT_EQ(rgba(r[0]), (std::vector<int>{0xcc, 0, 0, 255}));
    // The link sits inside the red font but shows its own blue, and r2 after </a> must be red
    // again. The colour therefore has to be restored from the enclosing tag, not reset to black.
    EXPECT_EQ(rgba(r[1]), (std::vector<int>{0, 0, 238, 255}));
    EXPECT_TRUE(r[1].underline);
    EXPECT_EQ(r[1].href, "https://x.test/");
    EXPECT_EQ(rgba(r[2]), (std::vector<int>{0xcc, 0, 0, 255}));
    EXPECT_FALSE(r[2].underline);
    EXPECT_TRUE(r[2].href.empty());
    EXPECT_TRUE(r[3].href.empty());
    // An <a> without href is still underlined. Only the empty href tells it from a real link, so
    // code that reacts to links has to look at href.
    EXPECT_TRUE(r[3].underline);
    EXPECT_EQ(rgba(r[4]), (std::vector<int>{0xcc, 0, 0, 0x80}));
    // A colour that does not parse leaves the text in the colour around it. The earlier font tags
    // are closed by now, so that is the default black.
    EXPECT_EQ(rgba(r[5]), (std::vector<int>{0, 0, 0, 255}));
    EXPECT_EQ(rgba(r[6]), (std::vector<int>{0, 0, 0, 255}));
}

TEST(HtmlParser, HexColoursAcceptOnlySixOrEightDigits) {
    // The four channels of a rejected row are placeholders that are not compared. Eight digits
    // carry alpha last, so 12345678 gives alpha 0x78, while six digits give 255. One leading # is
    // optional, and a second one is an error.
    const struct {
        const char* text;
        bool ok;
        int r, g, b, a;
    } cases[] = {
        {"cc0000", true, 0xcc, 0, 0, 255},   {"#CC0000", true, 0xcc, 0, 0, 255},
        {"#12345678", true, 0x12, 0x34, 0x56, 0x78}, {"aBcDeF", true, 0xab, 0xcd, 0xef, 255},
        {"#c00", false, 0, 0, 0, 0},         {"red", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},             {"#", false, 0, 0, 0, 0},
        {"##cc0000", false, 0, 0, 0, 0},     {"cc00zz", false, 0, 0, 0, 0},
        {"cc00000", false, 0, 0, 0, 0},      {" cc0000", false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The starting colour differs from every accepted result, so the check can tell a write
        // from no write. On failure the caller's colour must stay as it was, which lets a caller
        // preset a default.
        SDL_Color col{1, 2, 3, 4};
        EXPECT_EQ(HtmlParser::parseHexColor(c.text, col), c.ok) << c.text;
        if (c.ok)
            EXPECT_TRUE(col.r == c.r && col.g == c.g && col.b == c.b && col.a == c.a) << c.text;
        else
            EXPECT_TRUE(col.r == 1 && col.g == 2 && col.b == 3 && col.a == 4) << c.text;
    }
}

TEST(HtmlParser, EntitiesAreCaseSensitiveAndWhiteSpaceCollapses) {
    // Decoding is a single pass: "&amp;lt;" gives "&lt;" and is not decoded again to "<". &nbsp;
    // counts as white space and merges with its neighbours, and a string of white space alone
    // shrinks to one space rather than to nothing. Numeric and unknown entities stay as written,
    // and a lone & must not swallow the entity after it, so "&&amp;" gives "&&".
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"&amp;lt;", "&lt;"},
        {"&lt;&gt;&quot;&apos;", "<>\"'"},
        {"&#65;", "&#65;"},
        {"&AMP;&Lt;", "&AMP;&Lt;"},
        {"a  \n  b", "a b"},
        {"\t\r\n", " "},
        {"a &nbsp; b", "a b"},
        {"a&nbsp;&nbsp;b", "a b"},
        {"&unknown;", "&unknown;"},
        {"&toolongname;&amp;", "&toolongname;&"},
        {"& amp;", "& amp;"},
        {"x&", "x&"},
        {"&&amp;", "&&"},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlParser::decodeEntitiesAndCollapseWhitespace(c.in), c.out) << c.in;
}

TEST(HtmlParser, AttributesParseLikeTheMarkupReads) {
    // Names are lowered and values keep their case. The last duplicate wins, an unclosed quote
    // runs to the end of the input, and a value without a name is skipped while the next name is
    // still read. Entities in values stay undecoded at this level.
    const struct {
        const char* in;
        std::map<std::string, std::string> out;
    } cases[] = {
        {"HREF=\"a b\" Src='c'", {{"href", "a b"}, {"src", "c"}}},
        {"a = 1 b", {{"a", "1"}, {"b", ""}}},
        {"x=1 x=2", {{"x", "2"}}},
        {"t=\"unterminated rest", {{"t", "unterminated rest"}}},
        {"=v k", {{"k", ""}}},
        {"v=&amp;", {{"v", "&amp;"}}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        // A fresh map for each row, since the parser fills the one it is given and entries from an
        // earlier row would spoil the comparison.
        std::map<std::string, std::string> got;
        HtmlParser::parseAttributes(c.in, got);
        EXPECT_EQ(got, c.out) << c.in;
    }
}

TEST(HtmlParser, TableAttributesSaturateAndAreClamped) {
    // Trailing text is ignored, so '3px' gives 3, while text without a leading number and negative
    // values end at 0. The twenty-digit values exceed an int and must end at the upper limits
    // instead of wrapping round.
    const struct {
        const char* attrs;
        int border, padding;
    } cases[] = {
        {"", 0, 0},
        {"border=1 cellpadding=6", 1, 6},
        {"BORDER=\"5\" CellPadding='3px'", 5, 3},
        {"border=x cellpadding=-4", 0, 0},
        {"cellpadding=1000000000", 0, GUI_HTML_MAX_CELLPADDING},
        {"border=99999999999999999999 cellpadding=99999999999999999999", GUI_HTML_MAX_BORDER,
         GUI_HTML_MAX_CELLPADDING},
    };
    for (const auto& c : cases) {
        // The cell and row are left open on purpose: the table must still come out as the one
        // block that is indexed below.
        HtmlDocument doc = HtmlParser::parse(std::string("<table ") + c.attrs + "><tr><td>x</table>");
        ASSERT_EQ(doc.size(), 1u) << c.attrs;
        EXPECT_EQ(doc[0].table.border, c.border) << c.attrs;
        EXPECT_EQ(doc[0].table.cellPadding, c.padding) << c.attrs;
    }
    // One more than the largest 32-bit int, the smallest value that has to saturate. It is checked
    // on the number parser itself, because the clamps above would hide the exact result.
    EXPECT_EQ(HtmlParser::parseLeadingInt("2147483648"), INT_MAX);
}

// Cells and rows still open are closed, never dropped; a nested table keeps the outer one.
TEST(HtmlParser, OpenCellsRowsAndTablesAreClosedNotDropped) {
    // A nested table is finished before the one around it, so T[i] comes first and the outer cell
    // then goes on collecting o2 beside o1. After </tr> no row is open, so the next <td> opens no
    // cell and its text falls out behind the table. Closers with nothing to close leave no block
    // behind.
    const struct {
        const char* html;
        const char* expected;
    } cases[] = {
        {"<table><tr><td>a<td>b</table>", "T[a,b]"},
        {"<table><tr><td>a<tr><td>b</table>", "T[a;b]"},
        {"<table><tr><td>a</td>", "T[a]"},
        {"<table><tr><td>a</tr><td>b</table>", "T[a]\nP:b"},
        {"<table><tr><td>o1<table><tr><td>i</td></tr></table>o2</td></tr></table>", "T[i]\nT[o1|o2]"},
        {"<table><tr><td>x</td></tr></table></table>y", "T[x]\nP:y"},
        {"</td></tr></table>z", "P:z"},
    };
    for (const auto& c : cases) EXPECT_EQ(shape(c.html), c.expected) << c.html;
}

TEST(HtmlParser, EmptyAndOddTagBodiesAreIgnored) {
    // Each odd tag vanishes but still ends the run before it, so the letters stay separate runs in
    // one paragraph.
    EXPECT_EQ(shape("a</>b<>c< >d<//>e<///>f"), "P:a|b|c|d|e|f");
    // A break before any text must not produce an empty paragraph, and <p/> starts a new block
    // just as <p> does.
    EXPECT_EQ(shape("<br/>x<p/>y"), "P:x\nP:y");
}

TEST(HtmlParser, InvalidUtf8PassesThroughAsText) {
    HtmlDocument doc = HtmlParser::parse(std::string("<p>a\xff\xc3(b\xe2\x82</p>", 12));
    ASSERT_EQ(doc.size(), 1u);
    // Three kinds of bad sequence: 0xff never occurs in UTF-8, 0xc3 is followed by "(" instead of
    // a continuation byte, and e2 82 lacks its third byte. All must arrive byte for byte, without
    // replacement characters, so code that draws text has to cope with them.
    EXPECT_EQ(doc[0].runs[0].text, std::string("a\xff\xc3(b\xe2\x82"));
}

// Hostile inputs must stay linear: each grows tenfold and may take at most a generous multiple
// of ten times as long (no wall-clock bound of its own).
TEST(HtmlParser, HostileInputsStayLinear) {
    struct Case {
        const char* name;
        std::string (*make)(size_t n);
    };
    // The lambdas capture nothing and so convert to plain function pointers. Each input repeats a
    // construct that a naive parser would answer by searching its whole stack or the rest of the
    // text again at each step.
    const Case cases[] = {
        {"nested b", [](size_t n) { std::string s; for (size_t i = 0; i < n; ++i) s += "<b>"; return s + "x"; }},
        {"nested ul", [](size_t n) { std::string s; for (size_t i = 0; i < n; ++i) s += "<ul><li>"; return s; }},
        {"unmatched closers", [](size_t n) { std::string s = "<b>"; for (size_t i = 0; i < n; ++i) s += "</i>"; return s; }},
        {"ampersands", [](size_t n) { return std::string(n, '&'); }},
        {"style without >", [](size_t n) { return "<style>" + std::string(n, '<'); }},
        {"open angles", [](size_t n) { return std::string(n, '<') + ">"; }},
        {"nested tables", [](size_t n) { std::string s; for (size_t i = 0; i < n; ++i) s += "<table><tr><td>"; return s; }},
    };
    for (const Case& c : cases) {
        // The clock starts after the input is built and is read before the document is destroyed,
        // so only parsing is measured.
        auto time = [&](size_t n) {
            std::string in = c.make(n);
            auto t0 = std::chrono::steady_clock::now();
            HtmlDocument doc = HtmlParser::parse(in);
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        };
        // The added tenth of a millisecond keeps timer noise on a very short run from making the
        // limit tiny. With 1 ms for the small input the limit is 1.1 * 60 = 66 ms: linear growth
        // needs about 10 ms, quadratic growth about 100 ms.
        double small = time(10000) + 1e-4;
        double large = time(100000);
        EXPECT_LT(large, small * 60) << c.name;
    }
}

TEST(HtmlParser, DeepInlineNestingKeepsStyleAndCloses) {
    std::string s;
    for (int i = 0; i < 100000; ++i) s += "<b>";
    s += "x";
    for (int i = 0; i < 100000; ++i) s += "</b>";
    s += "y";
    HtmlDocument doc = HtmlParser::parse(s);
    ASSERT_EQ(runsText(doc.at(0).runs), "x|y");
    EXPECT_TRUE(doc[0].runs[0].bold);
    // y is plain only if all 100000 open tags were really removed. A depth limit that dropped
    // openers or closers unevenly would show up here or in the check above.
    EXPECT_FALSE(doc[0].runs[1].bold);
}

}  // namespace
