// The HTML view under the mouse and the keyboard: selecting, copying, links, wheel and bar.
#include "HtmlTestKit.h"
#include "SdlEvents.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Lays out small documents in a GuiHtmlBox, feeds it mouse, key and wheel events, and checks what
// the box then reports: selected text, clipboard, nearest word, link hit, scroll offset. Word
// rectangles are in document coordinates, so a test turns them into pointer positions by adding
// the box's origin and, once scrolled, taking off the scroll offset. Positions are pairs of a run
// index and a character boundary within that run. A plain scan over every word serves as the
// reference for the box's faster lookup.
class HtmlInteraction : public HtmlBoxTest {
protected:
    // A known text goes in first, so a test can tell a refused copy from one that happened.
    void SetUp() override { SDL_SetClipboardText("unchanged"); }
    static std::string clipboard() {
        // SDL hands over memory the caller must release with SDL_free, so the text is copied into
        // a string before that.
        char* t = SDL_GetClipboardText();
        std::string s = t ? t : "";
        SDL_free(t);
        return s;
    }
    static void copy(GuiHtmlBox* b) { key(b, SDLK_c, KMOD_LCTRL); }
};

TEST_F(HtmlInteraction, DraggingAcrossBlocksCopiesTailLineFeedAndHead) {
    GuiHtmlBox* b = box("<p>Erster Absatz</p><p>Zweiter Absatz</p>");
    const int first = runIndexOf(b, " Absatz"), second = runIndexOf(b, "Zweiter");
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // Runs keep their leading space: boundary 3 of " Absatz" lies after " Ab", leaving "satz", and
    // boundary 4 of "Zweiter" lies after "Zwei".
    const SDL_Point from = at(b, first, 3), to = at(b, second, 4);
    drag(b, from.x, from.y, to.x, to.y);
    ASSERT_TRUE(b->hasSelection());
    EXPECT_EQ(b->getSelectedText(), "satz\nZwei");
    copy(b);
    EXPECT_EQ(clipboard(), "satz\nZwei");

    // Backwards: the same text.
    drag(b, to.x, to.y, from.x, from.y);
    EXPECT_EQ(b->getSelectedText(), "satz\nZwei");
}

TEST_F(HtmlInteraction, AWrapPointCopiesAsOneSpace) {
    GuiHtmlBox* b = box("<p>alpha beta gamma delta epsilon zeta eta theta iota kappa lambda</p>", 160);
    int wrapped = -1;
    // Starts at 1 because the test needs the run before the wrap as well.
    for (int i = 1; i < b->getLayoutRunCount(); ++i)
        if (b->layoutRuns()[size_t(i)].wrappedLineStart) {
            wrapped = i;
            break;
        }
    ASSERT_GT(wrapped, 0);
    const SDL_Point from = at(b, wrapped - 1, 0);
    // charX holds one boundary more than the run has characters, so its last index is the right
    // edge of the word.
    const int n = int(b->layoutRuns()[size_t(wrapped)].charX.size()) - 1;
    const SDL_Point to = at(b, wrapped, n);
    // One pixel past the last boundary, so that the whole word is taken.
    drag(b, from.x, from.y, to.x + 1, to.y);
    std::string prev = b->getLayoutRunText(wrapped - 1), next = b->getLayoutRunText(wrapped);
    EXPECT_EQ(b->getSelectedText(), prev + " " + next);
}

TEST_F(HtmlInteraction, TableCellsCopyOnLinesOfTheirOwn) {
    GuiHtmlBox* b = box("<table><tr><td>links</td><td>rechts</td></tr></table>");
    // Both cells stand in the same row, yet the copy must separate them with a line feed. 6 is the
    // length of "rechts", so the drag ends behind its last letter.
    const SDL_Point from = at(b, 0, 0), to = at(b, 1, 6);
    drag(b, from.x, from.y, to.x + 2, to.y);
    EXPECT_EQ(b->getSelectedText(), "links\nrechts");
}

TEST_F(HtmlInteraction, CopyNeedsFocusCtrlAndASelection) {
    GuiHtmlBox* b = box("<p>Text zum Kopieren</p>");
    key(b, SDLK_c, KMOD_LCTRL);
    EXPECT_EQ(clipboard(), "unchanged");                      // no selection
    const SDL_Point a = at(b, 0, 0), e = at(b, 0, 4);
    drag(b, a.x, a.y, e.x, e.y);
    // From here a selection exists, so each refusal comes from the one condition missing: first
    // Ctrl, then the right letter, then focus. The copy at the end shows that the selection was
    // there all along.
    key(b, SDLK_c, 0);
    key(b, SDLK_x, KMOD_RCTRL);
    EXPECT_EQ(clipboard(), "unchanged");
    b->mHasFocus = false;
    copy(b);
    EXPECT_EQ(clipboard(), "unchanged");
    b->mHasFocus = true;
    key(b, SDLK_c, KMOD_RCTRL);
    EXPECT_EQ(clipboard(), "Text");
}

TEST_F(HtmlInteraction, PositionsAreFoundNearThePointer) {
    GuiHtmlBox* b = box("<p>oben</p><p>eins zwei</p>", 400, 300);
    // The runs are "oben", "eins" and " zwei"; the last has five characters with its space, so
    // boundary 5 is its end.
    const SDL_Rect zwei = b->getLayoutRunRect(2);
    // Below the last line: the nearest word of that line, by x.
    DocPos p = b->docPosAtMouse(b->mX + zwei.x + zwei.w + 50, b->mY + 250);
    EXPECT_EQ(p.run, 2);
    EXPECT_EQ(p.ch, 5);
    p = b->docPosAtMouse(b->mX + 1, b->mY + 250);
    EXPECT_EQ(p.run, 1);
    EXPECT_EQ(p.ch, 0);
    // Within a word, the nearer boundary.
    const PositionedRun& eins = b->layoutRuns()[1];
    // One pixel left of the middle between boundaries 1 and 2, so boundary 1 is still the nearer.
    p = b->docPosAtMouse(b->mX + eins.rect.x + (eins.charX[1] + eins.charX[2]) / 2 - 1, b->mY + eins.rect.y);
    EXPECT_EQ(p.run, 1);
    EXPECT_EQ(p.ch, 1);
    // Far above: the first line.
    EXPECT_EQ(b->docPosAtMouse(b->mX, b->mY - 1000).run, 0);

    // Without any words there is no position to find: the run is -1, and a drag must not turn that
    // into a selection.
    GuiHtmlBox* empty = box("");
    EXPECT_EQ(empty->docPosAtMouse(empty->mX + 5, empty->mY + 5).run, -1);
    drag(empty, empty->mX + 5, empty->mY + 5, empty->mX + 50, empty->mY + 20);
    EXPECT_FALSE(empty->hasSelection());
}

// The nearest word as the plain rule finds it: smallest vertical distance (earliest on ties),
// then along that line the first word reaching right of x, then the nearer boundary.
DocPos nearestByScanningAll(GuiHtmlBox* b, int x, int y) {
    // With no words the default position is returned untouched.
    DocPos pos;
    const auto& runs = b->layoutRuns();
    if (runs.empty()) return pos;
    // The pointer in document coordinates, widened first so that adding the scroll offset cannot
    // overflow. Only the vertical axis scrolls.
    const long long dy = (long long)y + b->getScrollY() - b->mY, lx = x - b->mX;
    long long best = -1;
    int winner = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const SDL_Rect& r = runs[i].rect;
        // Rows are half-open, and the + 1 makes both sides count alike: for a word at y 10 with
        // height 5, row 9 and row 15 are each at distance 1, while rows 10 to 14 are at 0.
        long long d = dy >= r.y && dy < r.y + r.h ? 0 : dy < r.y ? r.y - dy : dy - (r.y + r.h) + 1;
        // Strictly less, so the earliest word keeps a tie.
        if (best < 0 || d < best) {
            best = d;
            winner = int(i);
        }
    }
    int chosen = -1, last = -1;
    for (size_t i = 0; i < runs.size(); ++i) {
        // A line is the set of words with exactly the winner's top edge.
        if (runs[i].rect.y != runs[size_t(winner)].rect.y) continue;
        last = int(i);
        if (runs[i].rect.x + runs[i].rect.w > lx) {
            chosen = int(i);
            break;
        }
    }
    // When x lies right of every word on the line, the last one is taken.
    pos.run = chosen < 0 ? last : chosen;
    const PositionedRun& pr = runs[size_t(pos.run)];
    // Starts at the end of the word; the loop moves it to the first boundary whose midpoint to the
    // next lies right of x. With boundaries 0, 10 and 20, an offset of 4 gives 0, 12 gives 1, and
    // 15 gives 2.
    pos.ch = int(pr.charX.size()) - 1;
    for (int k = 0; k + 1 < int(pr.charX.size()); ++k)
        if (lx - pr.rect.x < (pr.charX[size_t(k)] + pr.charX[size_t(k + 1)]) / 2) {
            pos.ch = k;
            break;
        }
    return pos;
}

// The box looks only near the pointer; it must find what scanning every word finds, across
// tile edges, tables, big gaps and points outside the box.
TEST_F(HtmlInteraction, NearestPositionsMatchAScanOfEveryWord) {
    std::string html;
    for (int i = 0; i < 120; ++i) {
        html += "<p>Absatz " + std::to_string(i) + " mit <a href=\"l" + std::to_string(i) + "\">Verweis</a> und Text</p>";
        if (i % 17 == 0) html += "<img src=\"" + dataUri(solidPng(10, 700, 9, 9, 9)) + "\">";
        if (i % 23 == 0) html += "<table cellpadding=3><tr><td>a b c</td><td>d</td></tr><tr><td>e</td></tr></table>";
    }
    GuiHtmlBox* b = box(html, 300, 400);
    // Guarantees at least three tile edges for the last loop to probe.
    ASSERT_GT(b->getContentHeight(), 3 * GuiHtmlBox::kTileHeight);
    // A fixed seed gives the same points on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition, and the shift drops the low bits, which vary least in such a
    // generator.
    Uint32 seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % Uint32(n));
    };
    for (int scroll = 0; scroll < 6; ++scroll) {
        for (int i = 0; i < 60; ++i) {
            // The range reaches 20 pixels past the left and right sides and 50 past the top and
            // bottom of the 300 by 400 box.
            const int x = b->mX - 20 + next(340), y = b->mY - 50 + next(500);
            DocPos got = b->docPosAtMouse(x, y), want = nearestByScanningAll(b, x, y);
            ASSERT_EQ(got.run, want.run) << x << "," << y << " scroll " << b->getScrollY();
            ASSERT_EQ(got.ch, want.ch) << x << "," << y;
            std::string href, wantHref;
            bool hit = b->hitTestLink(x, y, href);
            bool wantHit = false;
            const int px = x - b->mX, py = y + b->getScrollY() - b->mY;
            // A link counts only while the pointer is inside the box, and the first region that
            // holds the point wins, which matters if regions overlap.
            if (b->contains(x, y))
                for (const LinkRegion& l : b->linkRegions())
                    if (px >= l.rect.x && px < l.rect.x + l.rect.w && py >= l.rect.y && py < l.rect.y + l.rect.h) {
                        wantHit = true;
                        wantHref = l.href;
                        break;
                    }
            ASSERT_EQ(hit, wantHit) << x << "," << y;
            if (hit) {
                ASSERT_EQ(href, wantHref);
            }
        }
        // Thirty notches of 40 pixels move the view 1200 pixels on before the next round, or to
        // the end if that is nearer.
        for (int k = 0; k < 30; ++k) wheel(b, -1);
    }
    // Every tile edge, just above and below.
    b->scrollToTop();
    for (int t = 1; t * GuiHtmlBox::kTileHeight < b->getContentHeight(); ++t)
        for (int d : {-2, -1, 0, 1, 2}) {
            // At scroll offset 0 the document row is simply y less the box's top. Most of these
            // rows lie below the visible box, where positions must still be found.
            const int y = b->mY + t * GuiHtmlBox::kTileHeight + d;
            DocPos got = b->docPosAtMouse(b->mX + 30, y), want = nearestByScanningAll(b, b->mX + 30, y);
            EXPECT_EQ(got.run, want.run) << t << " " << d;
            EXPECT_EQ(got.ch, want.ch) << t << " " << d;
        }
}

// A word cut by a tile edge belongs to both tiles: its lower half must answer too.
TEST_F(HtmlInteraction, WordsAcrossATileEdgeAnswerInBothHalves) {
    std::string html;
    for (int i = 0; i < 200; ++i) html += "<p><a href=\"z" + std::to_string(i) + "\">Verweis</a></p>";
    // Tall enough to show the first two tile edges at once, because hitTestLink answers only
    // inside the box.
    GuiHtmlBox* b = box(html, 300, 2 * GuiHtmlBox::kTileHeight + 100, 10, 10);
    int straddling = 0;
    for (int i = 0; i < b->getLayoutRunCount(); ++i) {
        const SDL_Rect r = b->getLayoutRunRect(i);
        // Skips words whose first and last pixel rows share a tile, and words reaching below the
        // box. A word of height 12 that starts 5 rows above an edge passes: it has 5 rows in one
        // tile and 7 in the next.
        if (r.y / GuiHtmlBox::kTileHeight == (r.y + r.h - 1) / GuiHtmlBox::kTileHeight || r.y + r.h > b->mHeight) continue;
        ++straddling;
        // The last pixel row of the word, which lies in the lower tile.
        const int x = b->mX + r.x + r.w / 2, y = b->mY + r.y + r.h - 1;
        EXPECT_EQ(b->docPosAtMouse(x, y).run, i);
        std::string href;
        EXPECT_TRUE(b->hitTestLink(x, y, href));
        // Each paragraph is a single one-word run, so run i carries link i.
        EXPECT_EQ(href, "z" + std::to_string(i));
    }
    // Without a word on an edge the loop would have checked nothing.
    ASSERT_GT(straddling, 0);
}

// Word under the press, offsets of the release, the button, and whether the handler is called.
TEST_F(HtmlInteraction, ALinkClickCallsTheHandlerOnlyWithinThreePixels) {
    // The pairs pin the distance down as a straight line: (2,2) is about 2.8 pixels and still a
    // click, though its offsets add up to 4; (2,3) is about 3.6 and no click, though neither
    // offset exceeds 3.
    const struct {
        int dx, dy;
        Uint8 button;
        bool called;
    } cases[] = {
        {0, 0, SDL_BUTTON_LEFT, true},  {3, 0, SDL_BUTTON_LEFT, true},  {0, -3, SDL_BUTTON_LEFT, true},
        {2, 2, SDL_BUTTON_LEFT, true},  {4, 0, SDL_BUTTON_LEFT, false}, {2, 3, SDL_BUTTON_LEFT, false},
        {0, 0, SDL_BUTTON_RIGHT, true},
    };
    for (const auto& c : cases) {
        // A new box for each case, so no selection or press carries over.
        GuiHtmlBox* b = box("<p>Ein <a href=\"https://example.com/ziel\">Verweis</a> hier</p>");
        std::vector<std::string> calls;
        b->setLinkHandler([&](const std::string& href) { calls.push_back(href); });
        const SDL_Rect r = b->getLayoutRunRect(runIndexOf(b, "Verweis"));
        const int x = b->mX + r.x + r.w / 2, y = b->mY + r.y + r.h / 2;
        drag(b, x, y, x + c.dx, y + c.dy, c.button);
        ASSERT_EQ(calls.size(), c.called ? 1u : 0u) << c.dx << "," << c.dy;
        if (c.called) {
            EXPECT_EQ(calls[0], "https://example.com/ziel");
        }
    }
}

TEST_F(HtmlInteraction, ADragThatStartsOnALinkSelects) {
    GuiHtmlBox* b = box("<p><a href=\"x\">Verweis</a> und weiter</p>");
    int calls = 0;
    b->setLinkHandler([&](const std::string&) { ++calls; });
    // The runs are "Verweis", " und" and " weiter": the drag goes from behind the "V" to behind "
    // we".
    const SDL_Point from = at(b, 0, 1), to = at(b, 2, 3);
    drag(b, from.x, from.y, to.x, to.y);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(b->getSelectedText(), "erweis und we");
    std::string href;
    // Same line, but over a word outside the link; the next check is one pixel left of the box.
    EXPECT_FALSE(b->hitTestLink(b->mX + b->getLayoutRunRect(2).x + 2, from.y, href));
    EXPECT_FALSE(b->hitTestLink(b->mX - 1, from.y, href));
    EXPECT_TRUE(b->hitTestLink(from.x, from.y, href));
    EXPECT_EQ(href, "x");
}

// The handler runs last, so it may replace the document or delete the box.
TEST_F(HtmlInteraction, TheLinkHandlerMayReplaceTheDocumentOrDeleteTheBox) {
    GuiHtmlBox* b = box("<p><a href=\"neu\">Verweis</a></p>");
    b->setLinkHandler([b](const std::string& href) { b->setHtml("<p>" + href + " geladen</p>"); });
    SDL_Point p = at(b, 0, 2);
    drag(b, p.x, p.y, p.x, p.y);
    // The release must leave nothing of the old press behind: its positions would point into a
    // document that is gone.
    EXPECT_EQ(b->getLayoutRunText(0), "neu");
    EXPECT_FALSE(b->hasSelection());
    EXPECT_FALSE(b->mIsSelecting);

    // Created directly and without a parent, so that the delete in the handler is the only one.
    GuiHtmlBox* doomed = new GuiHtmlBox(nullptr, -1, 10, 10, 300, 100, SDL_Color{255, 255, 255, 255}, window()->renderer);
    doomed->setHtml("<a href=\"weg\">Verweis</a>");
    std::string seen;
    doomed->setLinkHandler([&seen, doomed](const std::string& href) {
        // Copied before the delete, since href may refer to text the box owns. Nothing captured is
        // used after the delete.
        seen = href;
        delete doomed;
    });
    p = at(doomed, 0, 2);
    deliver(doomed, SDL_MOUSEBUTTONDOWN, p.x, p.y);
    // The box is gone once this returns, so only the local string is checked afterwards.
    deliver(doomed, SDL_MOUSEBUTTONUP, p.x, p.y);
    EXPECT_EQ(seen, "weg");
}

// Through the window's routing, as a user's click arrives.
TEST_F(HtmlInteraction, AClickOnTheLinkWordThroughTheWindowCallsTheHandler) {
    GuiHtmlBox* b = box("<p>Text mit einem <a href=\"https://www.example.com/\">Link</a>.</p>");
    std::vector<std::string> calls;
    b->setLinkHandler([&](const std::string& href) { calls.push_back(href); });
    const SDL_Rect r = b->getLayoutRunRect(runIndexOf(b, "Link"));
    const int x = b->mX + r.x + r.w / 2, y = b->mY + r.y + r.h / 2;
    // Unlike the direct deliveries elsewhere, the press has to find the box by its coordinates and
    // also give it the focus.
    engine->mouseMove(x, y);
    engine->mouseDown(x, y);
    EXPECT_TRUE(b->mHasFocus);
    engine->mouseUp(x, y);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "https://www.example.com/");
    // Left of and below the link word: a click there must not add a call.
    engine->mouseDown(x - r.w, y + 20);
    engine->mouseUp(x - r.w, y + 20);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(HtmlInteraction, TheWheelScrollsFortyPixelsANotchWithinTheContent) {
    std::string many;
    for (int i = 0; i < 60; ++i) many += "<p>Zeile " + std::to_string(i) + "</p>";
    GuiHtmlBox* b = box(many, 300, 300);
    // The furthest offset, where the end of the content meets the bottom of the box.
    const int maxScroll = b->getContentHeight() - 300;
    ASSERT_GT(maxScroll, 200);
    wheel(b, -1);
    EXPECT_EQ(b->getScrollY(), 40);
    wheel(b, -2);
    EXPECT_EQ(b->getScrollY(), 120);
    wheel(b, 5);
    EXPECT_EQ(b->getScrollY(), 0);
    wheel(b, -1000000);
    EXPECT_EQ(b->getScrollY(), maxScroll);
    // Turns whose step would overflow an int still scroll their way, to the end.
    for (int turn : {60000000, INT_MAX, -60000000, INT_MIN, 60000000, -INT_MAX}) {
        // At 40 pixels a notch, 60000000 notches are 2400000000 pixels, above INT_MAX, and INT_MIN
        // cannot even be negated. A wrapped product would scroll the wrong way. The last turn goes
        // down, so the checks below start from the end.
        wheel(b, turn);
        EXPECT_EQ(b->getScrollY(), turn > 0 ? 0 : maxScroll) << turn;
    }
    wheel(b, 0);
    EXPECT_EQ(b->getScrollY(), maxScroll);
    engine->wheel(b->mX + 20, b->mY + 20, 3);                 // routed to the box under the pointer
    EXPECT_EQ(b->getScrollY(), maxScroll - 120);
}

// A long target over many words and runs is held once: every run and every word's link
// region refers to the same text (copies took hundreds of megabytes).
TEST_F(HtmlInteraction, ALongLinkTargetIsStoredOnceForAllItsWords) {
    const std::string target = "https://example.com/" + std::string(200000, 'x');
    std::string words;
    for (int i = 0; i < 500; ++i) words += "w <b>w</b> ";
    GuiHtmlBox* b = box("<p><a href=\"" + target + "\">" + words + "</a> danach</p>", 300, 200);
    const auto& runs = b->getDocument().at(0).runs;
    ASSERT_GT(runs.size(), 900u);
    // Equal text would not prove sharing, so the address of the characters is compared.
    const char* stored = runs[0].href.c_str();
    EXPECT_EQ(runs[0].href, target);
    // Stops before the last run, the text after the link, which has no target.
    for (size_t i = 0; i + 1 < runs.size(); ++i) ASSERT_EQ(runs[i].href.c_str(), stored) << i;
    EXPECT_TRUE(runs.back().href.empty());
    // A thousand words need at least one region each.
    ASSERT_GE(b->linkRegions().size(), 1000u);
    for (const LinkRegion& l : b->linkRegions()) ASSERT_EQ(l.href.c_str(), stored);
    std::vector<std::string> calls;
    b->setLinkHandler([&](const std::string& h) { calls.push_back(h); });
    const SDL_Point p = at(b, 0, 0);
    // Press and release at the same point make a click, which must pass on the whole target.
    drag(b, p.x + 1, p.y, p.x + 1, p.y);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], target);
}

TEST_F(HtmlInteraction, TheBarPagesByTheHeightLessTwentyAndDragsItsThumb) {
    std::string many;
    for (int i = 0; i < 80; ++i) many += "<p>Zeile " + std::to_string(i) + "</p>";
    GuiHtmlBox* b = box(many, 300, 300);
    for (int i = 0; i < 10; ++i) wheel(b, -1);
    ASSERT_EQ(b->getScrollY(), 400);
    const SDL_Rect thumb = b->scrollBar().thumbRect();
    // Just above the thumb: pages up by 300 - 20 = 280, from 400 to 120.
    deliver(b, SDL_MOUSEBUTTONDOWN, thumb.x + 5, thumb.y - 2);
    deliver(b, SDL_MOUSEBUTTONUP, thumb.x + 5, thumb.y - 2);
    EXPECT_EQ(b->getScrollY(), 120);
    EXPECT_FALSE(b->hasSelection());
    // The thumb moved with the page, so its rectangle is fetched anew before each press.
    const SDL_Rect t2 = b->scrollBar().thumbRect();
    deliver(b, SDL_MOUSEBUTTONDOWN, t2.x + 5, t2.y + t2.h + 2);
    EXPECT_EQ(b->getScrollY(), 400);

    const SDL_Rect t3 = b->scrollBar().thumbRect();
    deliver(b, SDL_MOUSEBUTTONDOWN, t3.x + 5, t3.y + 1);
    // Far beyond the track: the offset must stop at the end of the content.
    deliver(b, SDL_MOUSEMOTION, t3.x + 5, t3.y + 1 + 5000);
    EXPECT_EQ(b->getScrollY(), b->getContentHeight() - 300);
    deliver(b, SDL_MOUSEBUTTONUP, t3.x + 5, t3.y + 5000);
    // After the release, motion no longer drags, so the offset stays.
    deliver(b, SDL_MOUSEMOTION, t3.x + 5, t3.y);
    EXPECT_EQ(b->getScrollY(), b->getContentHeight() - 300);
}

TEST_F(HtmlInteraction, ScrollingKeepsTheSelectionAndPaintsItAtTheNewOffset) {
    std::string many;
    for (int i = 0; i < 30; ++i) many += "<p>Zeile" + std::to_string(i) + "</p>";
    GuiHtmlBox* b = box(many, 300, 200);
    const SDL_Point a = at(b, 2, 0), e = at(b, 2, 5);
    drag(b, a.x, a.y, e.x, e.y);
    ASSERT_EQ(b->getSelectedText(), "Zeile");
    // One notch moves the content up by 40 pixels, which the pixel position below takes off again.
    wheel(b, -1);
    EXPECT_EQ(b->getSelectedText(), "Zeile");
    std::vector<Uint32> p = draw(b);
    const SDL_Rect r = b->getLayoutRunRect(2);
    // The highlight tints the white background blue.
    const Uint32 c = px(p, b->mX + r.x + 1, b->mY + r.y - 40 + 1);
    EXPECT_LT((c >> 16) & 0xFF, 0xF0u);
    EXPECT_EQ(c & 0xFF, 0xFFu);
    // Nothing outside the box.
    EXPECT_EQ(px(p, b->mX + r.x + 1, b->mY - 2), 0x102030u);
}

}  // namespace
