// What the gallery's data widgets hold at start: the long list and the combo box end with
// "Eintrag LAST", the tree's items hang under the right parents, the property grid has its typed
// rows and the hundred filler rows. The table of places and tooltips checks the rest.
#include "DemoFixture.h"
#include "GuiComboBox.h"
#include "GuiListCtrl.h"
#include "GuiPropertyGrid.h"
#include "GuiTreeListCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Looks up widgets of the newly built demo by name, casts them to their concrete types and
// compares their contents with literal tables. No test here sends input, so what they see is the
// starting state. Missing widgets and wrong counts stop a test before it indexes into the
// contents, which keeps a short list from being read past its end.
class DemoContents : public DemoFixture {};

TEST_F(DemoContents, ListAndComboHoldEveryNumberedEntryAndLast) {
    auto* list = dynamic_cast<GuiListCtrl*>(named("list"));
    ASSERT_NE(list, nullptr);
    // Entries 0 to 9999 make ten thousand, and the closing one sits at index 10000. Checking both
    // ends and the count catches a loop that runs one step short or long.
    ASSERT_EQ(list->getItemCount(), 10001);
    EXPECT_EQ(list->getItem(0)->label, "Eintrag 0");
    EXPECT_EQ(list->getItem(9999)->label, "Eintrag 9999");
    EXPECT_EQ(list->getItem(10000)->label, "Eintrag LAST");
    EXPECT_EQ(list->getItem(10000)->id, -1);
    EXPECT_EQ(list->getSelectedItem(), nullptr);

    auto* combo = dynamic_cast<GuiComboBox*>(named("combo"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->getItemCount(), 1001);
    EXPECT_EQ(combo->mItems[999].label, "Eintrag 999");
    EXPECT_EQ(combo->mItems[1000].label, "Eintrag LAST");
    EXPECT_EQ(combo->mItems[1000].id, -1);
    // Unlike the list, which starts with no selection, the combo box starts on its first entry.
    EXPECT_EQ(combo->getSelectedIndex(), 0);
    EXPECT_EQ(value("combo"), "Eintrag 0");
    // Entry 0 was selected without a command: nothing reached the log.
    EXPECT_TRUE(log.lines.empty());

    auto* fruits = dynamic_cast<GuiListCtrl*>(named("search_results"));
    ASSERT_NE(fruits, nullptr);
    EXPECT_EQ(fruits->getItemCount(), 20);
}

TEST_F(DemoContents, TreeItemsHangUnderTheirParents) {
    auto* tree = dynamic_cast<GuiTreeListCtrl*>(named("tree"));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->getColumnCount(), 3);
    const char* titles[] = {"Name", "Typ", "Größe"};
    const int widths[] = {300, 150, 120};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(tree->getColumn(c)->title, titles[c]);
        EXPECT_EQ(tree->getColumn(c)->width, widths[c]);
    }
    // parentId holds the parent's id, with 0 for top level; that works because no item has the id
    // 0.
    struct Row {
        int id, parentId;
        std::vector<std::string> columns;
    };
    // The rows stand in the order of adding, not as displayed: both folders come first, and
    // readme.txt is last.
    const Row rows[] = {
        {1, 0, {"Dokumente", "Ordner", ""}},           {2, 0, {"Bilder", "Ordner", ""}},
        {11, 1, {"Bericht.docx", "Word-Dokument", "128 KB"}}, {12, 1, {"Rechnung.pdf", "PDF-Dokument", "64 KB"}},
        {13, 1, {"Archiv", "Ordner", ""}},             {131, 13, {"alt.docx", "Word-Dokument", "32 KB"}},
        {21, 2, {"urlaub.png", "PNG-Bild", "2,1 MB"}}, {22, 2, {"profil.jpg", "JPEG-Bild", "512 KB"}},
        {3, 0, {"readme.txt", "Textdatei", "2 KB"}},
    };
    ASSERT_EQ(tree->getItemCount(), int(std::size(rows)));
    for (int i = 0; i < tree->getItemCount(); ++i) {
        const GuiTreeListCtrl::Item* item = tree->getItem(i);
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(item->id, rows[i].id);
        std::vector<std::string> cols = item->columns;
        // Padding makes {"Dokumente", "Ordner"} equal to the same row with an empty third text. It
        // would also cut off a fourth text unnoticed.
        cols.resize(3);                      // an empty last column may be left out
        EXPECT_EQ(cols, rows[i].columns);
        // The tree stores the parent as an index, so it is translated to an id first: alt.docx has
        // parent index 4, which is Archiv with id 13.
        const int parentId = item->parent < 0 ? 0 : tree->getItem(item->parent)->id;
        EXPECT_EQ(parentId, rows[i].parentId);
    }
}

TEST_F(DemoContents, PropertyGridHasItsTypedRowsAndTheFillers) {
    auto* grid = dynamic_cast<GuiPropertyGrid*>(named("properties"));
    ASSERT_NE(grid, nullptr);
    // Five typed rows and a hundred fillers.
    ASSERT_EQ(grid->getRowCount(), 105);
    using R = GuiPropertyGrid;
    // A null value means that the row's value is not compared, as for the Bool row.
    struct Row {
        R::RowType type;
        const char* name;
        const char* value;
    };
    const Row head[] = {{R::Section, "Shape", ""},
                        {R::String, "Name", "PMASTER"},
                        {R::Int, "Width", "120"},
                        {R::Bool, "Show Position", nullptr},
                        {R::Choice, "Flow Type", "Constant"}};
    for (int i = 0; i < 5; ++i) {
        const GuiPropertyGrid::PropertyRow* row = grid->getRow(i);
        SCOPED_TRACE(head[i].name);
        EXPECT_EQ(row->type, head[i].type);
        EXPECT_EQ(row->name, head[i].name);
        // Building or comparing a std::string with a null pointer is undefined, so the check has
        // to come first.
        if (head[i].value) {
            EXPECT_EQ(row->value, head[i].value);
        }
        // Row 0 is the section heading, whose read-only flag is left open here.
        if (i > 0) {
            EXPECT_FALSE(row->readOnly);
        }
    }
    const GuiPropertyGrid::PropertyRow* flow = grid->getRow(4);
    EXPECT_EQ(flow->options, (std::vector<std::string>{"None", "Constant", "Pulse"}));
    // The index has to agree with the value text checked above: option 1 is "Constant".
    EXPECT_EQ(flow->choiceIndex, 1);
    for (int i = 0; i < 100; ++i) {
        // Filler i sits behind the five typed rows, so the last one, i = 99, is row 104.
        const GuiPropertyGrid::PropertyRow* row = grid->getRow(5 + i);
        EXPECT_EQ(row->type, R::String);
        EXPECT_EQ(row->name, "Eintrag " + std::to_string(i));
        EXPECT_EQ(row->value, "Dummy");
        EXPECT_FALSE(row->readOnly);
    }
}

}  // namespace
