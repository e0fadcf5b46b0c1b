// The whole gallery as the program builds it: every section title at its row, every named widget
// of columns 1 to 4 with its class, place, id, tooltip and start value (the screenplays and the
// tour aim at these), and the end of each column above the status bar.
#include "DemoFixture.h"
#include "GuiLabel.h"
#include "GuiObject.h"
#include "GuiWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares the finished gallery with literal tables: each table test walks rows of expected values
// and looks the matching object up, section titles by their text and widgets by their name. A
// failed lookup ends the test at once, because the checks after it dereference the result, while
// the other checks carry on and report each mismatch of a row. The last two tests cover what a
// table of fixed numbers can't express: positions relative to each other, child order and focus.
class GalleryTable : public DemoFixture {
protected:
    GalleryTable() : DemoFixture(true) {}

    // Looks through the root's direct children only, so a label nested in a panel is not found.
    // The height check keeps an ordinary label with the same text from passing as a section title;
    // the first match in child order wins.
    const GuiLabel* sectionTitle(const std::string& title) const {
        for (GuiObject* o : root()->mChildren) {
            const GuiLabel* l = dynamic_cast<const GuiLabel*>(o);
            if (l && l->getLabel() == title && l->mHeight == DEMO_SECTION_LABEL_H) return l;
        }
        return nullptr;
    }
};

// Must lie outside every real position and size, because a table cell equal to it skips the
// comparison.
constexpr int ANY = -9999;                   // not fixed by the gallery (laid out by a sizer)

}  // namespace

TEST_F(GalleryTable, EverySectionTitleSpansItsColumnAtItsRow) {
    struct Case {
        const char* title;
        int x, y, w;
    };
    // Each column starts 20 pixels after the one before it ends: 10 + 280 + 20 = 310, 310 + 280 +
    // 20 = 610 and 610 + 620 + 20 = 1250.
    const Case cases[] = {
        {"Buttons", 10, 35, 280},
        {"Checkboxen & Radiobuttons", 10, 146, 280},
        {"ComboBox", 10, 308, 280},
        {"Slider & SpinBox", 10, 360, 280},
        {"Gauges & Labels", 10, 566, 280},
        {"Liste (GuiListCtrl)", 310, 35, 280},
        {"Suche (GuiSearchCtrl)", 310, 263, 280},
        {"Bildanzeige (GuiImagePanel)", 310, 449, 280},
        {"Scrollbares Panel (GuiScrolledPanel)", 310, 627, 280},
        {"Textfelder (GuiTextCtrl)", 610, 35, 620},
        {"Notizbuch (GuiNotebook)", 610, 189, 620},
        {"Geteiltes Fenster (GuiSplitterWindow)", 610, 367, 620},
        {"Ereignisse (GuiTextCtrl, schreibgeschützt)", 610, 495, 620},
        {"GuiCairoPanel (Custom Drawing)", 610, 623, 620},
        {"TreeListCtrl (GuiTreeListCtrl)", 1250, 35, 640},
        {"PropertyGrid", 1250, 323, 640},
        {"HTML-Anzeige (GuiHtmlBox)", 1250, 651, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const GuiLabel* l = sectionTitle(c.title);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->mX, c.x);
        EXPECT_EQ(l->mY, c.y);
        EXPECT_EQ(l->mWidth, c.w);
        EXPECT_EQ(l->mFlags, 0);
    }
    // The panel carries its own frame title instead of a section label.
    EXPECT_EQ(sectionTitle("Panel & Sizer"), nullptr);
}

TEST_F(GalleryTable, EveryNamedWidgetHasItsClassPlaceIdTooltipAndStartValue) {
    struct Case {
        const char* name;
        const char* cls;
        SDL_Rect rect;                       // ANY where a sizer or the pane decides
        int id;
        const char* tooltip;
        const char* value;                   // null: not checked
    };
    // The first widget under a title starts 18 pixels below it, as the list at 53 under 35 and the
    // combo at 326 under 308. The image is centred in its column: 310 + (280 - 150) / 2 = 375.
    // Columns 3 and 4 both end at 928, from 641 + 287 and 669 + 259.
    const Case cases[] = {
        // column 1, the sections that are not plain controls
        {"panel", "GuiPanel", {10, 228, 280, 70}, -1, "Ein Panel mit horizontalem Sizer", nullptr},
        {"panel_a", "GuiButton", {ANY, ANY, 60, 25}, 0, "Button A auf einem Panel", nullptr},
        {"panel_b", "GuiButton", {ANY, ANY, ANY, 25}, 0, "Button B (wächst mit dem Sizer)", nullptr},
        {"panel_c", "GuiButton", {ANY, ANY, ANY, 25}, 0, "Button C auf einem Panel", nullptr},
        {"combo", "GuiComboBox", {10, 326, 280, 24}, 100, "Klicken zum Aufklappen", "Eintrag 0"},
        // column 2
        {"list", "GuiListCtrl", {310, 53, 280, 200}, 42, "10001 Einträge", ""},
        {"search", "GuiSearchCtrl", {310, 281, 280, 24}, 5001, "Obstsorte suchen", ""},
        {"search_results", "GuiListCtrl", {310, 309, 280, 130}, 5002, "Suchergebnisse", ""},
        {"image", "GuiImagePanel", {375, 467, 150, 150}, -1, "orvik_small.png", nullptr},
        {"scrolled", "GuiScrolledPanel", {310, 645, 280, 150}, -1, "Scrollbarer Bereich mit 10 Einträgen", nullptr},
        {"row0", "GuiButton", {ANY, ANY, 254, 25}, 0, "Eintrag Nr. 0", nullptr},
        {"row9", "GuiButton", {ANY, ANY, 254, 25}, 0, "Eintrag Nr. 9", nullptr},
        // column 3
        {"text", "GuiTextCtrl", {610, 53, 620, 22}, -1, "Einzeiliges Textfeld", "Das ist ein Text mit einem\tTab"},
        {"text_multiline", "GuiTextCtrl", {610, 79, 620, 100}, -1, "Mehrzeiliges Textfeld",
         "Das ist ein langer Text mit einem Tab\tund einiges Newlines.\nIch hoffe dies funktioniert problemlos!"},
        {"notebook", "GuiNotebook", {610, 207, 620, 150}, -1, "", "tab_general"},
        {"splitter", "GuiSplitterWindow", {610, 385, 620, 100}, -1, "", "310"},
        {"left", "GuiButton", {ANY, ANY, 100, 25}, 0, "Button in der linken Pane", nullptr},
        {"right", "GuiButton", {ANY, ANY, 100, 25}, 0, "Button in der rechten Pane", nullptr},
        {"log", "GuiTextCtrl", {610, 513, 620, 100}, -1, "Was die Controls melden (appendText)", nullptr},
        {"cairo", "GuiCairoPanel", {610, 641, 620, 287}, -1, "Live-Animation (Cairo)", nullptr},
        // column 4
        {"tree", "GuiTreeListCtrl", {1250, 53, 640, 260}, 4001, "Explorer-artige Baumansicht", ""},
        {"properties", "GuiPropertyGrid", {1250, 341, 640, 300}, -1, "Eigenschaften", nullptr},
        {"html", "GuiHtmlBox", {1250, 669, 640, 259}, -1, "HTML-Subset-Anzeige", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiObject* o = named(c.name);
        ASSERT_NE(o, nullptr);
        EXPECT_STREQ(o->className(), c.cls);
        const int got[] = {o->mX, o->mY, o->mWidth, o->mHeight};
        const int want[] = {c.rect.x, c.rect.y, c.rect.w, c.rect.h};
        for (int i = 0; i < 4; ++i) {
            if (want[i] != ANY) {
                // Indexing the literal with 0, 3, 6 and 9 picks x, y, w or h, so a failure names
                // the field that differs.
                EXPECT_EQ(got[i], want[i]) << "x, y, w, h"[i * 3];
            }
        }
        EXPECT_EQ(o->mId, c.id);
        EXPECT_EQ(o->mTooltipText, c.tooltip);
        // Only a null pointer skips this check; an empty expected text is still compared.
        if (c.value) {
            std::string v;
            EXPECT_TRUE(o->getValueText(v));
            EXPECT_EQ(v, c.value);
        }
    }
}

TEST_F(GalleryTable, PanelButtonsShareTheRowAndOnlyBGrows) {
    GuiObject* a = named("panel_a");
    GuiObject* b = named("panel_b");
    GuiObject* c = named("panel_c");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->mY, b->mY);
    EXPECT_EQ(b->mY, c->mY);
    // Borders of 4 on each side and a spacing of 4 between the items, inside the 280-pixel panel.
    EXPECT_EQ(a->mX, 14);
    // Behind A's 60 pixels come its right border, the spacing and B's left border, which puts B at
    // 14 + 60 + 12 = 86.
    EXPECT_EQ(b->mX, a->mX + 60 + 4 + 4 + 4);
    // C's right edge at 286 leaves just its border to the panel's edge, which holds only if the
    // growing item has used up the spare width.
    EXPECT_EQ(c->mX + c->mWidth, 10 + 280 - 4);
    EXPECT_GT(b->mWidth, 60);
}

TEST_F(GalleryTable, TheMenuBarIsTheFirstChildAndTheMultiLineFieldHasTheFocus) {
    // Has to end the test on an empty list, since front() on one is undefined.
    ASSERT_FALSE(root()->mChildren.empty());
    EXPECT_STREQ(root()->mChildren.front()->className(), "GuiMenuBar");
    EXPECT_EQ(root()->getFocus(), named("text_multiline"));
}
