// Layout and painting of the HTML view: spacing, list markers, tables, images, the scroll bar,
// resizing, tall documents and the pictures that end up on screen.
#include "HtmlTestKit.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds small HTML fragments in a GuiHtmlBox and checks them twice: first the geometry the layout
// reports (word runs, list markers, grid lines, image rectangles), then the pixels of a drawn
// frame. Layout rectangles are in document coordinates, so a pixel check adds the box's mX and mY
// and, once scrolled, subtracts getScrollY(). Expected heights are built from bodyHeight() and
// fixed gaps, which keeps them independent of the font's size. The content width is the box width
// less 14, the width of the scroll bar. Messages of failed loads are read through a DebugCapture,
// which has to exist before the step that logs.
class HtmlLayout : public HtmlBoxTest {};

// A folder of the test's own, removed with what it holds.
struct TempDir {
    // Stays empty when the folder could not be made; the destructor then runs no command.
    std::string path;
    TempDir() {
        // mkdtemp writes the final name over the six X's, so this has to be a writable array and
        // not a pointer to a literal.
        char name[] = "/tmp/corvane-html-XXXXXX";
        if (mkdtemp(name)) path = name;
    }
    ~TempDir() {
        if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
    }
    // Writes the bytes and returns the full path. The stream is a temporary that closes at the end
    // of its statement, so the content is written out before a caller hands the path to a box.
    std::string file(const std::string& name, const std::vector<unsigned char>& bytes) const {
        std::ofstream(path + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                 std::streamsize(bytes.size()));
        return path + "/" + name;
    }
};

// A debug line of the view's own: the source, the function the line belongs to, the message.
bool hasDebugLine(const DebugCapture& log, const std::string& function, const std::string& message) {
    std::istringstream in(log.text());
    // Source, function and message must all match within one line; parts spread over several lines
    // do not count. The message is compared as a beginning, so an expected text ending in ": "
    // also matches when the library's own reason follows it.
    for (std::string line; std::getline(in, line);)
        if (line.find(" src/GuiHtmlBox.cpp:") != std::string::npos &&
            line.find(": " + function + " error: " + message) != std::string::npos)
            return true;
    return false;
}

// The header of a PNG claiming w x h pixels; nothing after it.
std::vector<unsigned char> pngHeader(uint32_t w, uint32_t h) {
    // The 13 is the length of the header data: two sizes of four bytes each and five single bytes.
    std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores its numbers with the highest byte first: 12000 is 0x2EE0 and becomes 0, 0, 0x2E,
    // 0xE0.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
    // The first five bytes complete the header data; the four zeros after them fill the checksum
    // field and are not computed. The tests using this header expect a refusal that names the
    // claimed size.
    for (unsigned char c : {8, 2, 0, 0, 0, 0, 0, 0, 0}) b.push_back(c);
    return b;
}

TEST_F(HtmlLayout, OneParagraphIsOneLineAndAGap) {
    GuiHtmlBox* b = box("<p>Hallo</p>");
    ASSERT_EQ(b->getLayoutRunCount(), 1);
    EXPECT_EQ(b->getLayoutRunText(0), "Hallo");
    // The gap of 6 below a paragraph counts towards the height even when no block follows.
    EXPECT_EQ(b->getContentHeight(), bodyHeight() + 6);
    EXPECT_FALSE(b->scrollBarVisible());
    EXPECT_EQ(b->getScrollY(), 0);
}

// Where the first word of the second block starts, for blocks written after "<p>a</p>".
TEST_F(HtmlLayout, BlocksAreSpacedByTheirKind) {
    // With a line height of 20, for example, "<p>a</p>" takes 26, so a second paragraph starts at
    // 26 and a heading, with 10 more above it, at 36. A list item adds 22 (b at 48), the picture
    // 30 + 6 (62), the padded table 2 + 20 + 2 + 8 (58), and a table without rows still adds its 8
    // (34).
    const int h = bodyHeight();
    const std::string png = dataUri(solidPng(20, 30, 0, 128, 0));
    const struct {
        std::string second;
        int y;
    } cases[] = {
        {"<p>b</p>", h + 6},
        {"<h2>b</h2>", h + 6 + 10},
        {"<ul><li>a2</li></ul><p>b</p>", (h + 6) + (h + 2)},
        {"<img src=\"" + png + "\"><p>b</p>", (h + 6) + 30 + 6},
        {"<img src=\"missing-picture.png\"><p>b</p>", h + 6},     // takes no space and adds no gap
        {"<img src=\"data:image/png;base64,\"><p>b</p>", h + 6},
        {"<table border=1 cellpadding=2><tr><td>c</td></tr></table><p>b</p>", (h + 6) + (h + 4) + 8},
        {"<table></table><p>b</p>", (h + 6) + 8},
    };
    for (const auto& c : cases) {
        GuiHtmlBox* bx = box("<p>a</p>" + c.second);
        int i = runIndexOf(bx, "b");
        // A missing word has to end the test here, before its index is used to fetch a rectangle.
        ASSERT_GE(i, 0) << c.second;
        EXPECT_EQ(bx->getLayoutRunRect(i).y, c.y) << c.second;
    }
}

TEST_F(HtmlLayout, WordsWrapAtTheContentWidthAndKeepTheirSpaces) {
    GuiHtmlBox* b = box("<p>eins zwei drei vier fuenf sechs sieben acht neun zehn elf zwoelf</p>", 200);
    const auto& runs = b->layoutRuns();
    ASSERT_GT(runs.size(), 3u);
    int lines = 1;
    for (size_t i = 0; i < runs.size(); ++i) {
        // 186 is the content width of a 200 pixel box.
        EXPECT_LE(runs[i].rect.x + runs[i].rect.w, 200 - 14) << runs[i].text;
        // The two flags exclude each other: the paragraph's first word is a block start, and the
        // first word of each later line is a wrapped line start.
        EXPECT_EQ(runs[i].blockStart, i == 0);
        const bool lineStart = runs[i].rect.x == 0;
        if (i > 0 && lineStart) ++lines;
        EXPECT_EQ(runs[i].wrappedLineStart, i > 0 && lineStart) << runs[i].text;
        // A space belongs to the word after it, giving runs such as " zwei". A word that begins a
        // line has lost its space, so text[0] tells the two cases apart.
        EXPECT_EQ(runs[i].text[0] == ' ', !lineStart) << runs[i].text;
        // charX holds the boundaries between characters, one more than there are characters:
        // "eins" has five, from its left edge to its right edge. Bytes can stand for characters
        // here because the text is ASCII.
        EXPECT_EQ(runs[i].charX.size(), runs[i].text.size() + 1);
        EXPECT_EQ(runs[i].charX.back(), runs[i].rect.w);
    }
    EXPECT_GT(lines, 1);
    // An index before the first or past the last run yields an empty rectangle or an empty text,
    // so callers may ask without checking the range.
    EXPECT_EQ(b->getLayoutRunRect(-1).w, 0);
    EXPECT_EQ(b->getLayoutRunText(int(runs.size())), "");
}

TEST_F(HtmlLayout, ListMarkersSitLeftOfTheIndent) {
    GuiHtmlBox* b = box("<ul><li>Punkt</li></ul><ol><li>eins</li><li>zwei</li></ol>");
    const auto& m = b->listMarkers();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_FALSE(m[0].ordered);
    EXPECT_TRUE(m[1].ordered && m[1].index == 1 && m[2].index == 2);
    EXPECT_EQ(b->getLayoutRunRect(0).x, 24);
    // The marker's rectangle starts at the indent, where the item's text starts; the marker itself
    // is painted to the left of it.
    EXPECT_EQ(m[0].rect.x, 24);
    EXPECT_EQ(m[0].rect.w, 24);
    EXPECT_EQ(m[0].rect.h, bodyHeight());

    // The bullet covers x = 9 to 14 of the content, which leaves 9 pixels before the text at 24.
    std::vector<Uint32> p = draw(b);
    // The bullet: a 6 x 6 black square at x - 15, centred on the item.
    const int bx = b->mX + 24 - 15, by = b->mY + m[0].rect.y + m[0].rect.h / 2 - 3;
    EXPECT_EQ(count(p, SDL_Rect{bx, by, 6, 6}, 0x000000), 36);
    // The same 36 pixels in a square one pixel larger on each side show that the bullet has no
    // black rim beyond its 6 x 6.
    EXPECT_EQ(count(p, SDL_Rect{bx - 1, by - 1, 8, 8}, 0x000000), 36);
    // The numbers end 4 px left of the indent.
    for (int k = 1; k <= 2; ++k) {
        // The strip covers the 24 pixels of the indent: digits may darken columns 0 to 19, while
        // 20 to 23 must stay light. Counting starts at k = 1 because m[0] is the bullet.
        SDL_Rect row{b->mX, b->mY + m[size_t(k)].rect.y, 24, m[size_t(k)].rect.h};
        int darkLeft = 0, darkGap = 0;
        for (int y = row.y; y < row.y + row.h; ++y)
            for (int x = row.x; x < row.x + 24; ++x) {
                // The lowest byte is blue; for black text on white it is as good as a brightness,
                // and it also catches smoothed edges that are not pure black.
                bool dark = (px(p, x, y) & 0xFF) < 128;
                if (x < row.x + 20)
                    darkLeft += dark;
                else
                    darkGap += dark;
            }
        EXPECT_GT(darkLeft, 5) << k;
        EXPECT_EQ(darkGap, 0) << k;
    }
}

TEST_F(HtmlLayout, TablesMeasureColumnsAndDrawAOnePixelGrid) {
    // The opening tag is left out so that the same rows can be tried with different attributes.
    // The second row has one cell less than the first, yet the grid keeps two columns.
    const std::string table = "<tr><td>Spalte A</td><td>B</td></tr><tr><td>1</td></tr></table>";
    GuiHtmlBox* plain = box("<table cellpadding=6>" + table);
    EXPECT_TRUE(plain->tableGridLines().empty());
    const SDL_Rect a = plain->getLayoutRunRect(runIndexOf(plain, "Spalte"));
    EXPECT_EQ(a.x, 6);
    EXPECT_EQ(a.y, 6);
    const SDL_Rect bCell = plain->getLayoutRunRect(runIndexOf(plain, "B"));
    const SDL_Rect one = plain->getLayoutRunRect(runIndexOf(plain, "1"));
    EXPECT_EQ(bCell.y, a.y);
    EXPECT_EQ(one.x, 6);
    // Top padding, text and bottom padding of the first row, then the top padding of the second.
    // No border width enters the sum.
    EXPECT_EQ(one.y, 6 + a.h + 6 + 6);

    // The border value only switches the grid on: 5 must give the same one-pixel lines as 1.
    for (const char* border : {"1", "5"}) {
        GuiHtmlBox* g = box(std::string("<table cellpadding=6 border=") + border + ">" + table);
        const auto& lines = g->tableGridLines();
        ASSERT_EQ(lines.size(), 2u + 3u + 2u) << border;   // two rows, top, left, right, two columns
        for (const SDL_Rect& r : lines) EXPECT_TRUE(r.w == 1 || r.h == 1) << border;
        // The row lines come first, and this one is the lower edge of row one: a text height of 20
        // puts it at 32. The top line follows the row lines, so its index equals the number of
        // rows, here 2.
        EXPECT_EQ(lines[0].y, 6 + a.h + 6);
        EXPECT_EQ(lines[6].x, bCell.x - 6);                  // the second column's left edge
        std::vector<Uint32> p = draw(g);
        const SDL_Rect top = lines[2];
        EXPECT_EQ(count(p, SDL_Rect{g->mX + top.x, g->mY + top.y, top.w, 1}, 0xB4B4B4), top.w) << border;
        const SDL_Rect left = lines[3];
        EXPECT_EQ(count(p, SDL_Rect{g->mX + left.x, g->mY + left.y, 1, left.h}, 0xB4B4B4), left.h) << border;
    }
}

TEST_F(HtmlLayout, ATooWideTableGetsEqualColumns) {
    const std::string cell = "<td>" + std::string(60, 'w') + "</td>";
    GuiHtmlBox* b = box("<table border=1><tr>" + cell + cell + cell + "</tr></table>", 300);
    // 286 / 3 is cut to 95, so the columns start at 0, 95 and 190 and the table is 285 wide, one
    // pixel short of the content width.
    const int cw = 300 - 14, each = cw / 3;
    const auto& lines = b->tableGridLines();
    ASSERT_FALSE(lines.empty());
    // With a single row the top line has index 1, not 2 as in the two-row table above.
    EXPECT_EQ(lines[1].w, 3 * each);                          // the top line spans the table
    const auto& runs = b->layoutRuns();
    // A word too wide for its column is not broken up: three cells give three runs.
    ASSERT_EQ(runs.size(), 3u);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(runs[size_t(c)].rect.x, c * each);
}

TEST_F(HtmlLayout, WideImagesAreScaledToTheContentWidth) {
    GuiHtmlBox* b = box("<img src=\"" + dataUri(solidPng(600, 101, 0, 0, 255)) + "\">", 400);
    ASSERT_EQ(b->layoutImages().size(), 1u);
    const SDL_Rect r = b->layoutImages()[0].rect;
    EXPECT_EQ(r.w, 386);
    // 101 * 386 / 600 is 64.98 and must be cut to 64, not rounded to 65, so the order of
    // multiplying and dividing matters.
    EXPECT_EQ(r.h, 101 * 386 / 600);
    EXPECT_EQ(b->getContentHeight(), r.h + 6);
    std::vector<Uint32> p = draw(b);
    EXPECT_EQ(count(p, SDL_Rect{b->mX, b->mY, 386, r.h}, 0x0000FF), 386 * r.h);
    EXPECT_EQ(count(p, SDL_Rect{b->mX + 386, b->mY, 1, r.h}, 0x0000FF), 0);
}

TEST_F(HtmlLayout, BadImageSourcesShowNothingAndSayWhy) {
    TempDir dir;
    const std::string png = base64Encode(solidPng(8, 8, 1, 2, 3));
    const std::string folder = dir.path + "/folder.png";
    mkdir(folder.c_str(), 0700);
    const std::string claimsHuge = dir.file("huge.png", pngHeader(12000, 12000));
    // The cases follow the stages at which a load can stop: the form of the URI, the base64 text,
    // the kind of file, the size in the header and the decoding. The limit of 16777216 pixels is
    // 4096 x 4096, so 4097 x 4096 exceeds it by a single column.
    const struct {
        std::string src;
        std::string line;
    } cases[] = {
        {"data:image/png," + png, "GuiHtmlBox: unsupported data URI (no base64 payload)"},
        {"data:image/png;base64,", "GuiHtmlBox: base64 decode failed for inline image"},
        {"data:image/png;base64,%41%42", "GuiHtmlBox: base64 decode failed for inline image"},
        {"data:image/png;base64," + png.substr(0, png.size() - 2), "GuiHtmlBox: base64 decode failed for inline image"},
        {"data:image/png;base64,TWFu", "GuiHtmlBox: IMG_Load_RW failed for inline image: "},
        {"no-such-picture.png", "GuiHtmlBox: IMG_Load failed for 'no-such-picture.png': "},
        {"https://example.com/orvik_small.png", "GuiHtmlBox: IMG_Load failed for 'https://example.com/orvik_small.png': not a local file"},
        {folder, "GuiHtmlBox: IMG_Load failed for '" + folder + "': not a regular file"},
        {"/dev/zero", "GuiHtmlBox: IMG_Load failed for '/dev/zero': not a regular file"},
        // Refused from the header, before 576 MB are decoded.
        {claimsHuge, "GuiHtmlBox: IMG_Load failed for '" + claimsHuge + "': picture of 12000 x 12000 pixels is larger than 16777216 pixels"},
        {"data:image/png;base64," + base64Encode(pngHeader(4097, 4096)),
         "GuiHtmlBox: IMG_Load_RW failed for inline image: picture of 4097 x 4096 pixels is larger than 16777216 pixels"},
    };
    for (const auto& c : cases) {
        // Each case has its own capture, opened before the box is built, so that a message from an
        // earlier case cannot satisfy a later one.
        DebugCapture log;
        GuiHtmlBox* b = box("<img src=\"" + c.src + "\">");
        EXPECT_TRUE(b->layoutImages().empty()) << c.src;
        // A document that shows nothing reports a height of 1, not 0; a picture that failed to
        // load adds neither height nor gap.
        EXPECT_EQ(b->getContentHeight(), 1) << c.src;
        EXPECT_TRUE(hasDebugLine(log, "loadImageSurface", c.line)) << c.src << "\n" << log.text();
    }
}

// A FIFO would block the load until someone writes to it; it is refused at once instead. Should
// the load block, a writer comes after a minute so that the test ends, and fails.
TEST_F(HtmlLayout, AFifoIsRefusedWithoutWaiting) {
    TempDir dir;
    const std::string fifo = dir.path + "/pipe.png";
    // This has to be checked before the thread starts. A failed ASSERT returns from the test, and
    // destroying a thread that has not been joined ends the whole program, so between start and
    // join there must be no ASSERT.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> done{false}, rescued{false};
    std::thread watchdog([&] {
        // 600 waits of 100 ms make up the minute; done is looked at between them, so a normal run
        // ends the thread within about 100 ms.
        for (int i = 0; i < 600 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (done) return;
        // Set before the FIFO is opened, because opening it is what lets a blocked load go on.
        rescued = true;
        // With O_NONBLOCK the open fails at once when nobody is reading, so the watchdog cannot
        // get stuck itself. Closing the descriptor gives a blocked reader its end of file.
        int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
    });
    DebugCapture log;
    GuiHtmlBox* b = box("<p>a</p><img src=\"" + fifo + "\"><p>b</p>");
    // Must come before join(), which would otherwise wait out the full minute.
    done = true;
    watchdog.join();
    EXPECT_FALSE(rescued);
    EXPECT_TRUE(b->layoutImages().empty());
    EXPECT_EQ(b->getLayoutRunCount(), 2);
    EXPECT_TRUE(hasDebugLine(log, "loadImageSurface", "GuiHtmlBox: IMG_Load failed for '" + fifo + "': not a regular file"))
        << log.text();
}

// Only "data:" and "scheme://" are URLs: a relative name with a colon is a file.
TEST_F(HtmlLayout, ARelativeNameWithAColonIsALocalFile) {
    TempDir dir;
    dir.file("bild:1.png", solidPng(16, 12, 0, 200, 0));
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    // The working directory belongs to the whole process, and other tests load pictures by
    // relative name. It is restored before the checks on the picture, since a failed ASSERT there
    // would leave the later tests in a folder that has been removed.
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    GuiHtmlBox* b = box("<img src=\"bild:1.png\">");
    std::vector<Uint32> p = draw(b);
    ASSERT_EQ(chdir(old), 0);
    ASSERT_EQ(b->layoutImages().size(), 1u);
    EXPECT_EQ(b->layoutImages()[0].rect.w, 16);
    EXPECT_EQ(b->layoutImages()[0].rect.h, 12);
    EXPECT_EQ(count(p, SDL_Rect{b->mX, b->mY, 16, 12}, 0x00C800), 16 * 12);
}

// Pictures are kept at the size they are shown: a wide one scaled once per width, and painted
// from what was kept across tile edges.
TEST_F(HtmlLayout, AScaledPictureIsKeptAtItsShownSizeAndFollowsTheWidth) {
    std::vector<unsigned char> png = solidPng(1200, 1400, 200, 0, 0);
    GuiHtmlBox* b = box("<img src=\"" + dataUri(png) + "\">", 400, 300);
    ASSERT_EQ(b->layoutImages().size(), 1u);
    EXPECT_EQ(b->layoutImages()[0].rect.w, 386);
    // 1400 * 386 / 1200 is cut to 450, taller than the box, so only the first 300 rows can be
    // compared on screen.
    EXPECT_EQ(b->layoutImages()[0].rect.h, 1400 * 386 / 1200);
    const int h = 300;                                        // the picture runs on below the box
    std::vector<Uint32> p = draw(b);
    EXPECT_EQ(count(p, SDL_Rect{b->mX, b->mY, 386, h}, 0xC80000), 386 * h);
    // Only the field is set; the next draw has to notice the new width and lay out again. The
    // picture is then 200 x 233 and fits into the box completely.
    b->mWidth = 214;                                          // content width 200
    p = draw(b);
    ASSERT_EQ(b->layoutImages().size(), 1u);
    EXPECT_EQ(b->layoutImages()[0].rect.w, 200);
    EXPECT_EQ(b->layoutImages()[0].rect.h, 1400 * 200 / 1200);
    EXPECT_EQ(count(p, SDL_Rect{b->mX, b->mY, 200, 1400 * 200 / 1200}, 0xC80000), 200 * (1400 * 200 / 1200));
    EXPECT_EQ(count(p, SDL_Rect{b->mX + 200, b->mY, 1, 100}, 0xC80000), 0);
    // Back at the first width, the picture must have its first size again and not be an
    // enlargement of the narrow one.
    b->mWidth = 400;
    p = draw(b);
    EXPECT_EQ(b->layoutImages()[0].rect.w, 386);
    EXPECT_EQ(count(p, SDL_Rect{b->mX, b->mY, 386, h}, 0xC80000), 386 * h);
}

TEST_F(HtmlLayout, ImagesComeFromLocalFilesAndDataUris) {
    GuiHtmlBox* b = box("<img src=\"orvik_small.png\"><img src=\"" + dataUri(solidPng(24, 24, 0, 200, 0)) + "\">");
    ASSERT_EQ(b->layoutImages().size(), 2u);
    const SDL_Rect inl = b->layoutImages()[1].rect;
    EXPECT_EQ(inl.w, 24);
    EXPECT_EQ(inl.h, 24);
    // The file's height is taken from the layout, so this holds for whatever size the file has:
    // the second picture starts 6 below the first.
    EXPECT_EQ(inl.y, b->layoutImages()[0].rect.h + 6);
    std::vector<Uint32> p = draw(b);
    EXPECT_EQ(count(p, SDL_Rect{b->mX + inl.x, b->mY + inl.y, 24, 24}, 0x00C800), 24 * 24);
}

TEST_F(HtmlLayout, ColouredWordsArePaintedInTheirColour) {
    GuiHtmlBox* b = box("<p>Etwas <font color=\"#cc0000\">roter</font> Text</p>");
    const SDL_Rect red = b->getLayoutRunRect(runIndexOf(b, "roter"));
    const SDL_Rect plain = b->getLayoutRunRect(runIndexOf(b, "Etwas"));
    std::vector<Uint32> p = draw(b);
    // Smoothed glyph edges are blends, so only pixels of the pure colour are counted and a handful
    // is enough.
    EXPECT_GT(count(p, SDL_Rect{b->mX + red.x, b->mY + red.y, red.w, red.h}, 0xCC0000), 5);
    EXPECT_EQ(count(p, SDL_Rect{b->mX + plain.x, b->mY + plain.y, plain.w, plain.h}, 0xCC0000), 0);
    EXPECT_GT(count(p, SDL_Rect{b->mX + plain.x, b->mY + plain.y, plain.w, plain.h}, 0x000000), 5);
}

TEST_F(HtmlLayout, TheScrollBarAppearsOnlyWhenTheContentDoesNotFit) {
    std::string many;
    // The gaps alone add up to 40 * 6 = 240, more than the box's 200, so the content overflows
    // with any font.
    for (int i = 0; i < 40; ++i) many += "<p>Zeile " + std::to_string(i) + "</p>";
    GuiHtmlBox* b = box(many, 300, 200);
    EXPECT_TRUE(b->scrollBarVisible());
    const SDL_Rect track = b->scrollBar().trackRect();
    EXPECT_EQ(track.x, b->mX + 300 - 14);
    EXPECT_EQ(track.w, 14);
    EXPECT_EQ(track.h, 200);
    std::vector<Uint32> p = draw(b);
    // The point lies in the middle of the 14 pixel track and 2 pixels below the thumb's upper end,
    // so it hits the thumb and not the bare track.
    EXPECT_EQ(px(p, track.x + 7, b->scrollBar().thumbRect().y + 2), 0xA0A0A0u);

    GuiHtmlBox* small = box("<p>kurz</p>", 300, 200);
    EXPECT_FALSE(small->scrollBarVisible());
    wheel(small, -3);
    EXPECT_EQ(small->getScrollY(), 0);
}

TEST_F(HtmlLayout, AWidthChangeRewrapsAndClearsTheSelectionAHeightChangeDoesNeither) {
    const std::string text = "<p>eins zwei drei vier fuenf sechs sieben acht neun zehn</p>";
    GuiHtmlBox* b = box(text, 400, 200);
    drag(b, at(b, 0, 1).x, at(b, 0, 1).y, at(b, 2, 2).x, at(b, 2, 2).y);
    ASSERT_TRUE(b->hasSelection());
    const auto before = b->layoutRuns().size();
    const SDL_Rect last = b->getLayoutRunRect(int(before) - 1);

    // The height has no part in wrapping: the selection stays and the last word keeps its y.
    b->mHeight = 100;
    b->refreshLayout();
    EXPECT_TRUE(b->hasSelection());
    EXPECT_EQ(b->getLayoutRunRect(int(before) - 1).y, last.y);

    // The content width falls from 386 to 136, so the text needs more lines and its last word
    // moves down. The number of runs is read afresh afterwards.
    b->mWidth = 150;
    draw(b);                                                  // noticed at the next paint, too
    EXPECT_FALSE(b->hasSelection());
    EXPECT_GT(b->getLayoutRunRect(b->getLayoutRunCount() - 1).y, last.y);
}

// Far taller than one texture may be: the bottom of the page must still show.
TEST_F(HtmlLayout, ATallDocumentShowsToItsEnd) {
    std::string html;
    for (int i = 0; i < 400; ++i) html += "<p>Zeile " + std::to_string(i) + "</p>";
    html += "<p><font color=\"#00cc00\">ENDE</font></p>";
    GuiHtmlBox* b = box(html, 300, 200);
    ASSERT_GT(b->getContentHeight(), 4 * GuiHtmlBox::kTileHeight);
    // Far more notches than needed, so that the scroll position runs into its limit: the content
    // height less the box height.
    for (int i = 0; i < 1000; ++i) wheel(b, -1);
    EXPECT_EQ(b->getScrollY(), b->getContentHeight() - 200);
    const SDL_Rect end = b->getLayoutRunRect(runIndexOf(b, "ENDE"));
    std::vector<Uint32> p = draw(b);
    EXPECT_GT(count(p, SDL_Rect{b->mX + end.x, b->mY + end.y - b->getScrollY(), end.w, end.h}, 0x00CC00), 5);
    // A line that straddles two tiles is drawn whole.
    for (int i = 0; i < b->getLayoutRunCount(); ++i) {
        // Looks for a line that begins above the first tile edge and ends below it.
        SDL_Rect r = b->getLayoutRunRect(i);
        if (r.y < GuiHtmlBox::kTileHeight && r.y + r.h > GuiHtmlBox::kTileHeight) {
            b->scrollToTop();
            // At 40 pixels a notch the line ends up 50 to 89 pixels below the top of the box: for
            // r.y = 1000, 23 notches scroll by 920 and leave it at 80.
            for (int k = 0; k < (r.y - 50) / 40; ++k) wheel(b, -1);
            p = draw(b);
            int dark = 0;
            for (int y = 0; y < r.h; ++y)
                for (int x = 0; x < r.w; ++x) dark += (px(p, b->mX + r.x + x, b->mY + r.y - b->getScrollY() + y) & 0xFF) < 100;
            EXPECT_GT(dark, 10);
            break;
        }
    }
}

// A picture that cannot be made leaves the background, never the previous document.
TEST_F(HtmlLayout, AFailedPictureShowsTheBackground) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window()->renderer, &info);
    // Without a reported limit there is no width at which creating the texture is sure to fail.
    if (info.max_texture_width <= 0) GTEST_SKIP() << "renderer has no texture size limit";
    GuiHtmlBox* b = box("<p><b>WWWWWWWW</b></p>", 300, 100);
    std::vector<Uint32> p = draw(b);
    const SDL_Rect w = b->getLayoutRunRect(0);
    // The word must have been visible first, or its absence later would prove nothing.
    ASSERT_GT(count(p, SDL_Rect{b->mX + w.x, b->mY + w.y, w.w, w.h}, 0x000000), 5);
    // The picture is now wider than a texture may be, so it cannot be created. The check
    // afterwards looks at the word's old place, taken before the change.
    b->mWidth = info.max_texture_width + 64;
    DebugCapture log;
    p = draw(b);
    EXPECT_TRUE(hasDebugLine(log, "bakeSurface", "GuiHtmlBox: SDL_CreateTextureFromSurface failed")) << log.text();
    EXPECT_EQ(count(p, SDL_Rect{b->mX + w.x, b->mY + w.y, w.w, w.h}, 0x000000), 0);
    EXPECT_EQ(count(p, SDL_Rect{b->mX, b->mY, 200, 100}, 0xFFFFFF), 200 * 100);
}

TEST_F(HtmlLayout, OneHugeWordLaysOutInLinearTime) {
    const std::string word(100000, 'm');
    GuiHtmlBox* b = box("<p>" + word + "</p>", 300, 100);
    ASSERT_EQ(b->getLayoutRunCount(), 1);
    const PositionedRun& pr = b->layoutRuns()[0];
    ASSERT_EQ(pr.charX.size(), word.size() + 1);
    // Steps of 997 sample 101 of the 100001 boundaries; none may lie left of the one before it.
    for (size_t k = 1; k < pr.charX.size(); k += 997) EXPECT_GE(pr.charX[k], pr.charX[k - 1]);
    EXPECT_NEAR(pr.charX.back(), pr.rect.w, pr.rect.w / 50 + 2);
    draw(b);                                                  // only the visible part is rasterised
}

// Long words sum glyph advances; the boundaries still agree with the drawn word in every style
// (bold advances are a pixel wider than bold is drawn).
TEST_F(HtmlLayout, LongWordsPlaceTheirBoundariesWhereTheWordIsDrawn) {
    const std::string word = "Donaudampfschifffahrtsgesellschaftskapitaen";   // 43 letters
    for (const char* tag : {"span", "b", "i", "u"}) {
        const std::string html = std::string("<p><") + tag + ">" + word + "</" + tag + "></p>";
        GuiHtmlBox* b = box(html, 600, 100);
        ASSERT_EQ(b->getLayoutRunCount(), 1) << tag;
        const PositionedRun& pr = b->layoutRuns()[0];
        ASSERT_EQ(pr.charX.size(), word.size() + 1) << tag;
        // The last boundary must match the run's width exactly, while those inside the word may be
        // off by up to 4 pixels.
        EXPECT_EQ(pr.charX.back(), pr.rect.w) << tag;
        for (size_t k = 1; k <= word.size(); ++k) {
            int w = 0, h = 0;
            TTF_SizeUTF8(pr.font, word.substr(0, k).c_str(), &w, &h);
            EXPECT_NEAR(pr.charX[k], w, 4) << tag << " after " << k << " letters";
        }
        // The last letter is found at the word's right edge, and nothing lies past it.
        const SDL_Point end{b->mX + pr.rect.x + pr.rect.w - 2, b->mY + pr.rect.y + pr.rect.h / 2};
        // Two pixels inside the right edge the position is 43, behind the last letter, and not 42
        // in front of it.
        EXPECT_EQ(b->docPosAtMouse(end.x, end.y).ch, int(word.size())) << tag;
        const SDL_Point mid{b->mX + pr.rect.x + pr.rect.w / 2, end.y};
        int w = 0, h = 0;
        // The way back: the letters before the position found at the middle are measured again and
        // must come to about half the word's width.
        TTF_SizeUTF8(pr.font, word.substr(0, size_t(b->docPosAtMouse(mid.x, mid.y).ch)).c_str(), &w, &h);
        EXPECT_NEAR(w, pr.rect.w / 2, 12) << tag;
    }
}

TEST_F(HtmlLayout, InvalidUtf8CountsEachBadByteAsOneCharacter) {
    GuiHtmlBox* b = box(std::string("<p>a\xff\xc3(b\xe2\x82 \xc3\xa4</p>"));
    ASSERT_EQ(b->getLayoutRunCount(), 2);
    // The seven are a, 0xFF, 0xC3, the bracket, b, 0xE2 and 0x82. The bracket does not continue
    // 0xC3, and the sequence begun by 0xE2 is cut off by the space, so each of its two bytes
    // counts alone.
    EXPECT_EQ(b->layoutRuns()[0].charX.size(), 7u + 1);
    EXPECT_EQ(b->layoutRuns()[1].charX.size(), 2u + 1);       // " ä"
    draw(b);
}

TEST_F(HtmlLayout, WithoutAFontNothingIsLaidOutOrDrawn) {
    const unsigned char* oldData = GuiDefaultFontMemory;
    const size_t oldSize = GuiDefaultFontMemorySize;
    static const unsigned char kNotAFont[16] = {1, 2, 3};
    // The default font is shared by the whole program, so the old one is put back right after the
    // box is built and before any check. The array is static so that its bytes outlive the call.
    GuiSetDefaultFontMemory(kNotAFont, sizeof kNotAFont);
    GuiHtmlBox* b = box("<h1>x</h1><p>y</p><ol><li>z</li></ol><table border=1><tr><td>t</td></tr></table>");
    GuiSetDefaultFontMemory(oldData, oldSize);
    EXPECT_EQ(b->getLayoutRunCount(), 0);
    EXPECT_GE(b->getContentHeight(), 1);
    // The old font is back by now, yet the box must still paint no text, since its layout was made
    // without one.
    std::vector<Uint32> p = draw(b);
    EXPECT_EQ(count(p, SDL_Rect{b->mX, b->mY, 300, 100}, 0x000000), 0);
}

}  // namespace
