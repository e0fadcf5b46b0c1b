// The demo's list sections: the search callback's results and status text, and the event-log
// rows and debug line of the list widgets' commands.
#include "Demo.h"
#include "DemoEventLog.h"
#include "DemoLists.h"
#include "GuiComboBox.h"
#include "GuiListCtrl.h"
#include "GuiPropertyGrid.h"
#include "GuiStatusBar.h"
#include "GuiTreeListCtrl.h"
#include "ListsTestKit.h"
#include "LogCapture.h"

#include <string>
#include <vector>

namespace {

// Collects the log text in memory. Appended pieces are joined as they come, so tests can search
// for a row and compare the positions of two rows.
struct LogLines : DemoEventLogSink {
    std::string all;
    void setText(const std::string& t) override { all = t; }
    void appendText(const std::string& t) override { all += t; }
};

class DemoListsTest : public ListsTest {
protected:
    // The base set-up goes first, as the status bar needs the root window. The code under test
    // reaches its status bar and log through globals, so both are pointed at this fixture's own
    // objects.
    void SetUp() override {
        ListsTest::SetUp();
        bar = add(new GuiStatusBar(root(), -1, SDL_Color{240, 240, 240, 255}, GuiDefaultFont));
        bar->setFieldWidths({-1, 200});
        statusbar1 = bar;
        setEventLog(&lines);
    }
    // Reverses the set-up: the globals are cleared while the bar and the sink still exist. The
    // sink is a member and dies with the fixture, so a log left attached would keep a dangling
    // pointer into the next test.
    void TearDown() override {
        setEventLog(nullptr);
        statusbar1 = nullptr;
        ListsTest::TearDown();
    }
    static std::vector<std::string> labels(const GuiListCtrl* l) {
        std::vector<std::string> out;
        for (int i = 0; i < l->getItemCount(); ++i) out.push_back(l->getItem(i)->label);
        return out;
    }
    // Builds a command event by hand, with the id taken from the source widget. Tests pass it
    // straight to the function under test, so param can also be a value the widget would not send.
    static GuiEvent command(int cmd, GuiObject* src, gui_param param) {
        GuiEvent ev;
        ev.type = GE_Command;
        ev.cmd = GuiCommandPayload{cmd, src->mId, param, src};
        return ev;
    }
    GuiStatusBar* bar = nullptr;
    LogLines lines;
};

TEST_F(DemoListsTest, SearchListsMatchingFruitsInOrderAndKeepsAListedSelection) {
    auto* results = add(new GuiListCtrl(nullptr, 5002, 10, 10, 280, 130, SDL_Color{255, 255, 255, 255}, GuiDefaultFont));
    struct Case {
        std::string search;
        std::string selectBefore;
        std::vector<std::string> listed;
        std::string selectedAfter;
    };
    // The search finds text anywhere in the name and ignores ASCII case, so b also finds Traube. A
    // selection survives only if its row is still listed: Birne stays selected under B, while
    // Banane is lost under bi.
    const std::vector<Case> cases = {
        {"b", "", {"Banane", "Birne", "Erdbeere", "Himbeere", "Brombeere", "Heidelbeere", "Traube"}, ""},
        {"B", "Birne", {"Banane", "Birne", "Erdbeere", "Himbeere", "Brombeere", "Heidelbeere", "Traube"}, "Birne"},
        {"bi", "Banane", {"Birne"}, ""},
        {"MELONE", "", {"Honigmelone", "Wassermelone"}, ""},
        // Only ASCII letters fold; the other bytes, passed as unsigned char, compare as they are.
        {"\xc3\x84pfel", "", {}, ""},
        {std::string("\xff", 1), "", {}, ""},
        {"zz", "", {}, ""},
    };
    for (const Case& c : cases) {
        // An empty search lists everything again, so selectBefore can be found after a narrower
        // case. It also keeps the selection, so a case with an empty selectBefore has to follow
        // one that ends with nothing selected.
        demoFillSearchResults(results, "");
        if (!c.selectBefore.empty()) {
            ASSERT_TRUE(results->setValueText(c.selectBefore));
        }
        demoFillSearchResults(results, c.search);
        EXPECT_EQ(labels(results), c.listed) << c.search;
        std::string sel;
        results->getValueText(sel);
        EXPECT_EQ(sel, c.selectedAfter) << c.search;
        // The status text repeats the search as typed, also when nothing was found.
        EXPECT_EQ(bar->getText(0), "Suche: " + c.search);
    }
    demoFillSearchResults(results, "");
    ASSERT_TRUE(results->setValueText("Kiwi"));
    // Filling the list again with the same search must keep both the selected label and its place,
    // row 6 of 20.
    demoFillSearchResults(results, "");
    EXPECT_EQ(results->getItemCount(), 20);
    ASSERT_NE(results->getSelectedItem(), nullptr);
    EXPECT_EQ(results->getSelectedItem()->label, "Kiwi");
    EXPECT_EQ(results->getSelectedIndex(), 6);
}

TEST_F(DemoListsTest, PropertyAndExpansionCommandsHaveTheirLogRows) {
    auto* grid = add(new GuiPropertyGrid(nullptr, -1, 10, 10, 300, 200, SDL_Color{255, 255, 255, 255}, GuiDefaultFont,
                                         GuiDefaultFace));
    grid->setName("properties");
    grid->addSection("Shape");
    grid->addInt("Width", 120, false);
    auto* tree = add(new GuiTreeListCtrl(nullptr, 4001, 10, 220, 300, 100, SDL_Color{240, 240, 240, 255}, GuiDefaultFont));
    tree->setName("tree");
    tree->addItem(-1, 1, {"Dokumente"});
    tree->addItem(0, 11, {"Bericht.docx"});

    grid->setValueTextOf("Width", "7");
    // The command only says which property changed; the 7 in the log row is read from the grid, so
    // the value has to be set first. Param 5 matches no property and must be refused.
    EXPECT_TRUE(logListCommand(command(GUI_CMD_PROPERTYGRID_CHANGED, grid, 1)));
    EXPECT_FALSE(logListCommand(command(GUI_CMD_PROPERTYGRID_CHANGED, grid, 5)));
    tree->setExpanded(0, false, false);
    // The param is the item's id and not its index: id 1 is Dokumente, while index 1 would be
    // Bericht.docx. Both calls pass the same param, so the wording for folded or unfolded comes
    // from the tree's state at the time of the call.
    EXPECT_TRUE(logListCommand(command(GUI_CMD_TREELIST_EXPANDED, tree, 1)));
    tree->setExpanded(0, true, false);
    EXPECT_TRUE(logListCommand(command(GUI_CMD_TREELIST_EXPANDED, tree, 1)));
    EXPECT_FALSE(logListCommand(command(GUI_CMD_TREELIST_EXPANDED, tree, 99)));
    // The right command from the wrong kind of widget must be refused, not treated as if it came
    // from a tree.
    EXPECT_FALSE(logListCommand(command(GUI_CMD_TREELIST_EXPANDED, grid, 1)));
    EXPECT_FALSE(logListCommand(command(GUI_CMD_BUTTON, grid, 1)));
    EXPECT_NE(lines.all.find("properties.Width = 7"), std::string::npos) << lines.all;
    const size_t folded = lines.all.find("Dokumente: eingeklappt");
    const size_t unfolded = lines.all.find("Dokumente: aufgeklappt");
    EXPECT_NE(folded, std::string::npos) << lines.all;
    EXPECT_NE(unfolded, std::string::npos) << lines.all;
    EXPECT_LT(folded, unfolded);
}

TEST_F(DemoListsTest, ComboChangeWritesItsDebugLineForTheEventHook) {
    auto* combo = add(new GuiComboBox(nullptr, 100, 10, 10, 200, 24, SDL_Color{240, 240, 240, 255},
                                      SDL_Color{0, 0, 0, 255}, GuiDefaultFont, 150));
    DebugCapture debug;
    // The combo has no items, so 42 can only come from the command's param; 100 is the widget's
    // id.
    reportComboChange(command(GUI_CMD_COMBOBOX_CHANGED, combo, 42));
    // The line belongs to the application's event hook, whichever helper writes it.
    EXPECT_TRUE(debug.has(" src/DemoLists.cpp:")) << debug.text();
    EXPECT_TRUE(debug.has(": onEvent info: ComboBox 100 changed -> id=42\n")) << debug.text();
}

}  // namespace
