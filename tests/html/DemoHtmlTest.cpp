// The gallery's HTML view: its document as the demo builds it, what it shows, and its link handler.
#include "DemoFixture.h"
#include "GuiHtmlBox.h"
#include "LogCapture.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the gallery's own HTML box, looked up by name, from parsed document to painted pixels to
// a click. Words are located by their text among the laid-out runs, and a run's rectangle plus the
// box's mX and mY gives window coordinates. No scroll offset is subtracted, so the box has to
// stand at its top.
class DemoHtml : public DemoFixture {
protected:
    // The cast also gives null when the name belongs to another kind of widget.
    GuiHtmlBox* html() const { return dynamic_cast<GuiHtmlBox*>(named("html")); }
    // Compares the whole run, so a word that carries a leading space must be searched with it. A
    // miss gives -1, whose rectangle is empty, and the callers' check for a positive width then
    // stops the test.
    int runIndexOf(const std::string& word) const {
        for (int i = 0; i < html()->getLayoutRunCount(); ++i)
            if (html()->getLayoutRunText(i) == word) return i;
        return -1;
    }
};

TEST_F(DemoHtml, TheDocumentHasEveryPieceInOrder) {
    GuiHtmlBox* b = html();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect().x, 1250);
    EXPECT_EQ(b->rect().y, 669);
    EXPECT_EQ(b->rect().w, 640);
    EXPECT_EQ(b->rect().h, 259);
    EXPECT_EQ(b->mTooltipText, "HTML-Subset-Anzeige");
    const HtmlDocument& doc = b->getDocument();
    std::vector<std::string> shape;
    for (const HtmlBlock& blk : doc) {
        std::string text;
        for (const HtmlRun& r : blk.runs) text += r.text;
        // Type number, colon, joined run text: one vector comparison covers order, kind and
        // wording. Tables and images have no runs of their own and appear as "4:" and "3:".
        shape.push_back(std::to_string(int(blk.type)) + ":" + text);
    }
    const std::vector<std::string> expected = {
        "1:Überschrift 1",
        "1:Überschrift 2",
        "1:Überschrift 3",
        "0:Etwas fetter, kursiver, unterstrichener und roter Text mit einem Link.",
        "0:Text mit der Maus markieren, Strg+C kopiert ihn.",
        "2:Erster Punkt",
        "2:Zweiter Punkt",
        "2:Schritt eins",
        "2:Schritt zwei",
        "4:",
        "0:Bild aus einer Datei:",
        "3:",
        "0:Bild als Base64 im Text:",
        "3:",
    };
    EXPECT_EQ(shape, expected);
    // Stops here on a wrong count, because the lines below index blocks up to 13.
    ASSERT_EQ(doc.size(), expected.size());
    EXPECT_EQ(doc[1].headingLevel, 2);
    EXPECT_EQ(doc[9].table.border, 1);
    EXPECT_EQ(doc[9].table.cellPadding, 6);
    ASSERT_EQ(doc[9].table.rows.size(), 2u);
    EXPECT_EQ(doc[9].table.rows[0].cells[0].runs[0].text, "Spalte A");
    EXPECT_EQ(doc[11].imageSrc, "orvik_small.png");
    // The first 22 characters are exactly the URI's prefix; the payload itself is not compared.
    EXPECT_EQ(doc[13].imageSrc.compare(0, 22, "data:image/png;base64,"), 0);
    // Both images load: the file beside the program and the inline 24 x 24 picture.
    ASSERT_EQ(b->layoutImages().size(), 2u);
    EXPECT_EQ(b->layoutImages()[1].rect.w, 24);
    EXPECT_EQ(b->layoutImages()[1].rect.h, 24);
    EXPECT_TRUE(b->scrollBarVisible());
}

TEST_F(DemoHtml, TheRedWordIsRed) {
    GuiHtmlBox* b = html();
    const SDL_Rect r = b->getLayoutRunRect(runIndexOf("roter"));
    ASSERT_GT(r.w, 0);
    std::vector<Uint32> px = TestEngine::drawAlone(main, b, 0);
    int red = 0;
    // Each exact match adds 1. Smoothed glyph edges blend with the background and do not match, so
    // a handful of pure pixels is enough.
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) red += TestEngine::pixel(px, main->w, b->mX + r.x + x, b->mY + r.y + y) == 0xCC0000;
    EXPECT_GT(red, 5);
}

TEST_F(DemoHtml, AClickOnTheLinkLogsItsTarget) {
    GuiHtmlBox* b = html();
    const SDL_Rect r = b->getLayoutRunRect(runIndexOf("Link"));
    ASSERT_GT(r.w, 0);
    // Created before the click so that it is listening when the link is followed.
    DebugCapture debug;
    click(b->mX + r.x + r.w / 2, b->mY + r.y + r.h / 2);
    EXPECT_TRUE(log.has("Link: https://www.example.com/"));
    EXPECT_TRUE(debug.has("info: GuiHtmlBox link clicked: https://www.example.com/")) << debug.text();
}

}  // namespace
