// The property grid and its in-place editor: read-back formats, what setValueTextOf refuses,
// flipping and cycling, keyboard and wheel scrolling, the ellipsis and steady frames.
#include "GuiPGTextEditor.h"
#include "GuiPropertyGrid.h"
#include "GuiTextCtrl.h"
#include "ListsTestKit.h"

#include <string>
#include <vector>

namespace {

const SDL_Color WHITE{255, 255, 255, 255};

// Each grid goes under the root window through add, so the inherited TearDown empties it away.
// Table-driven tests that build one grid per case call TearDown themselves between cases.
class PropertyGridTest : public ListsTest {
protected:
    // Rows: 0 section "Shape", 1 "Name", 2 "Width", 3 "Show Position", 4 "Flow Type", 5 "Ratio",
    // 6 "Locked" (read-only int), 7 "Empty" (choice without options).
    static GuiPropertyGrid* shape(TTF_Font* font = nullptr) {
        // The font defaults to null, so most tests run without drawing text. The face is a
        // separate argument and is the one in-place editing depends on: with a null face a click
        // selects the row but opens no editor.
        auto* g = add(new GuiPropertyGrid(nullptr, 7, 10, 10, 300, 200, WHITE, font, GuiDefaultFace));
        g->addSection("Shape");
        g->addString("Name", "PMASTER", false);
        g->addInt("Width", 120, false);
        g->addBool("Show Position", true, false);
        // The number after the options is the starting index, so 1 shows "Constant".
        g->addChoice("Flow Type", {"None", "Constant", "Pulse"}, 1, false);
        g->addFloat("Ratio", 0.1, false);
        g->addInt("Locked", 5, true);
        // Index 3 points at nothing in an empty option list; the row must end up with the text ""
        // and choiceIndex -1.
        g->addChoice("Empty", {}, 3, false);
        return g;
    }
    // Collects the parameters of the change commands in the order they were sent; for this command
    // the parameter is the row index. SetUp clears the command list only once per test, so the
    // result covers everything since then unless a test clears it itself.
    static std::vector<gui_param> changes() {
        std::vector<gui_param> out;
        for (const auto& c : engine->commands)
            if (c.cmd_id == GUI_CMD_PROPERTYGRID_CHANGED) out.push_back(c.param);
        return out;
    }
    static std::string read(GuiPropertyGrid* g, const std::string& key) {
        std::string v = "<none>";
        if (!g->getValueTextOf(key, v)) return "<false>";
        return v;
    }
    // Window point in the value column (or name column) of row i.
    static int rowY(GuiPropertyGrid* g, int i) { return g->rowRectAbs(i).y + 5; }
};

TEST_F(PropertyGridTest, RowsStoreTheirValuesAsText) {
    GuiPropertyGrid* g = shape();
    EXPECT_EQ(g->getRowCount(), 8);
    EXPECT_EQ(g->getRow(2)->value, "120");
    EXPECT_EQ(g->getRow(3)->value, "true");
    EXPECT_EQ(g->getRow(4)->value, "Constant");
    EXPECT_EQ(g->getRow(4)->choiceIndex, 1);
    // A float is stored with six decimals. getValueTextOf shortens it on reading, which the next
    // test checks.
    EXPECT_EQ(g->getRow(5)->value, "0.100000");
    EXPECT_EQ(g->getRow(7)->value, "");
    EXPECT_EQ(g->getRow(7)->choiceIndex, -1);
    EXPECT_TRUE(g->getRow(0)->readOnly);
    EXPECT_EQ(g->getRow(8), nullptr);
    EXPECT_EQ(g->getRowMutable(-1), nullptr);
    // An index past the end is clamped to the last option: 9 with two options becomes 1, so "b" is
    // shown.
    g->addChoice("Clamped", {"a", "b"}, 9, false);
    EXPECT_EQ(g->getRow(8)->value, "b");
    // Too small sizes are raised to a minimum instead of being refused: 10 becomes 40 for the name
    // column, and 3 becomes 16 for the row height below.
    g->setNameColumnWidth(10);
    EXPECT_EQ(g->getNameColumnWidth(), 40);
    g->setRowHeight(3);
    EXPECT_EQ(g->getRowHeight(), 16);
}

TEST_F(PropertyGridTest, ReadBackFormats) {
    GuiPropertyGrid* g = shape();
    g->addFloat("Big", 1.5, false);
    struct Case {
        const char* key;
        const char* stored;  // set through setValueByName first, or null
        const char* read;
    };
    // The cases share one grid and run in order, so a null stored value reads whatever the row
    // holds by then. Numeric rows turn a decimal comma into a dot and drop needless decimals, so
    // "1,0" in an Int row reads "1", while text that is no number comes back as stored. A Bool
    // reads "1" for "true", "yes" or "1"; the match is case-sensitive, so "TRUE" reads "0". String
    // rows keep their comma.
    const std::vector<Case> cases = {
        {"Ratio", nullptr, "0.1"},     {"Big", nullptr, "1.5"},        {"Ratio", "3,25", "3.25"},
        {"Width", nullptr, "120"},     {"Width", "abc", "abc"},        {"Width", "1,0", "1"},
        {"Show Position", nullptr, "1"}, {"Show Position", "yes", "1"}, {"Show Position", "1", "1"},
        {"Show Position", "no", "0"},  {"Show Position", "TRUE", "0"}, {"Name", nullptr, "PMASTER"},
        {"Name", "3,25", "3,25"},      {"Flow Type", nullptr, "Constant"}, {"Shape", nullptr, "<false>"},
        {"Nichts", nullptr, "<false>"},
    };
    for (const Case& c : cases) {
        if (c.stored) {
            EXPECT_TRUE(g->setValueByName(c.key, c.stored)) << c.key;
        }
        EXPECT_EQ(read(g, c.key), c.read) << c.key << " = " << (c.stored ? c.stored : "(initial)");
    }
    // This covers all the stored cases above: setting by name is silent, unlike setValueTextOf,
    // which sends a change command for each value it accepts here.
    EXPECT_TRUE(engine->commands.empty()) << "setValueByName sends nothing";
    EXPECT_FALSE(g->setValueByName("Shape", "x")) << "sections have no value";
    EXPECT_EQ(g->getValueByName("Nichts"), "");
}

// setValueTextOf is the strict way in: it checks the text against the row's type, puts it into a
// standard form and reports the change. A refused text must leave the old value in place.
TEST_F(PropertyGridTest, SetValueTextOfRefusesWhatTheRowCannotHold) {
    struct Case {
        const char* key;
        const char* value;
        bool ok;
        // Null for a section or an unknown key, where there is no row value to compare.
        const char* stored;  // the row's value afterwards
    };
    // Order matters, because each stored value is what the previous cases left. An Int takes any
    // notation that gives a whole number in the 32-bit range: "1e3" becomes "1000" and -2147483648
    // fits, but 2147483648 is one too many. A Float needs a dot here, although setValueByName
    // stores "3,25". A choice needs the exact option text, so a row without options refuses even
    // "", which is what it already holds.
    const std::vector<Case> cases = {
        {"Width", "2.5", false, "120"},       {"Width", "7", true, "7"},
        {"Width", "inf", false, "7"},         {"Width", "1e20", false, "7"},
        {"Width", "-2147483648", true, "-2147483648"}, {"Width", "2147483648", false, "-2147483648"},
        {"Width", "abc", false, "-2147483648"}, {"Width", "", false, "-2147483648"},
        {"Width", "1e3", true, "1000"},       {"Width", "5x", false, "1000"},
        {"Ratio", "x", false, "0.100000"},    {"Ratio", "2.50", true, "2.5"},
        {"Ratio", "3,25", false, "2.5"},      {"Ratio", "nan", false, "2.5"},
        {"Show Position", "yes", false, "true"}, {"Show Position", "0", true, "false"},
        {"Show Position", "true", true, "true"},
        {"Flow Type", "pulse", false, "Constant"}, {"Flow Type", "Pulse", true, "Pulse"},
        {"Empty", "", false, ""},             {"Empty", "x", false, ""},
        {"Name", "", true, ""},               {"Locked", "6", false, "5"},
        {"Shape", "x", false, nullptr},       {"Nichts", "x", false, nullptr},
    };
    GuiPropertyGrid* g = shape();
    std::vector<gui_param> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(g->setValueTextOf(c.key, c.value), c.ok) << c.key << " <- " << c.value;
        if (c.stored) {
            EXPECT_EQ(g->getValueByName(c.key), c.stored) << c.key << " <- " << c.value;
        }
        // An accepted case must send exactly one command with its row's index. Each accepted text
        // in the table differs from the value before it, so the list says nothing about setting an
        // equal value.
        if (c.ok) {
            for (int i = 0; i < g->getRowCount(); ++i)
                if (g->getRow(i)->type != GuiPropertyGrid::Section && g->getRow(i)->name == c.key) expected.push_back(i);
        }
    }
    EXPECT_EQ(changes(), expected);
    // The index has to follow the text: "Pulse" is option 2.
    EXPECT_EQ(g->getRow(4)->choiceIndex, 2);
}

// Right presses on the value column change Bool and choice rows directly. The change happens on
// the press, so some steps below check the value without sending a release.
TEST_F(PropertyGridTest, RightClickFlipsAndCyclesLeftClickDoesNot) {
    GuiPropertyGrid* g = shape();
    // Window x 210 lies in the value column; the x of 40 used below lies in the name column.
    const int valueX = 10 + 200;
    engine->click(valueX, rowY(g, 3));                       // left on the Bool value
    EXPECT_EQ(g->getRow(3)->value, "true");
    EXPECT_EQ(g->getSelectedRow(), 3);
    engine->mouseDown(valueX, rowY(g, 3), SDL_BUTTON_RIGHT);
    engine->mouseUp(valueX, rowY(g, 3), SDL_BUTTON_RIGHT);
    EXPECT_EQ(g->getRow(3)->value, "false");
    engine->mouseDown(40, rowY(g, 3), SDL_BUTTON_RIGHT);     // right on the name: only selects
    EXPECT_EQ(g->getRow(3)->value, "false");
    // Three steps through three options come back to the start: Constant (1), Pulse (2), None (0),
    // Constant (1).
    for (int i = 0; i < 3; ++i) {
        engine->mouseDown(valueX, rowY(g, 4), SDL_BUTTON_RIGHT);
        engine->mouseUp(valueX, rowY(g, 4), SDL_BUTTON_RIGHT);
    }
    EXPECT_EQ(g->getRow(4)->value, "Constant");
    EXPECT_EQ(g->getRow(4)->choiceIndex, 1);
    engine->mouseDown(valueX, rowY(g, 6), SDL_BUTTON_RIGHT);  // read-only
    engine->mouseDown(valueX, rowY(g, 7), SDL_BUTTON_RIGHT);  // no options
    EXPECT_EQ(g->getRow(7)->value, "");
    // One flip of row 3 and three steps of row 4. The left click, the press on the name, the
    // read-only row and the choice without options sent nothing.
    EXPECT_EQ(changes(), (std::vector<gui_param>{3, 4, 4, 4}));
    // A Bool stored as yes reads as on, so it flips to false.
    g->setValueByName("Show Position", "yes");
    engine->mouseDown(valueX, rowY(g, 3), SDL_BUTTON_RIGHT);
    EXPECT_EQ(g->getRow(3)->value, "false");
}

// Cycling starts from choiceIndex, not from the text, so setValueByName must keep the index in
// step whenever the text is one of the options.
TEST_F(PropertyGridTest, ChoiceSetByNameCyclesOnFromTheShownOption) {
    GuiPropertyGrid* g = shape();
    g->setValueByName("Flow Type", "Pulse");
    EXPECT_EQ(g->getRow(4)->choiceIndex, 2);
    g->setValueByName("Flow Type", "Unbekannt");
    EXPECT_EQ(g->getRow(4)->choiceIndex, 2) << "text that is no option leaves the index";
    g->setValueByName("Flow Type", "Pulse");
    root()->setFocus(g);
    // Setting the field directly selects the row without a mouse click. Enter on a choice row then
    // cycles it as a right press does, here from the last option, 2, round to 0.
    g->mSelectedRow = 4;
    engine->key(SDLK_RETURN);
    EXPECT_EQ(g->getRow(4)->value, "None");
    EXPECT_EQ(g->getRow(4)->choiceIndex, 0);
}

TEST_F(PropertyGridTest, KeysMoveTheSelectionAndPageByWholeRows) {
    auto* g = add(new GuiPropertyGrid(nullptr, 7, 10, 10, 300, 200, WHITE, nullptr, GuiDefaultFace));
    g->addSection("Kopf");
    // Counting from 1 makes the number in the name equal to the row index, since the section takes
    // row 0.
    for (int i = 1; i < 20; ++i) g->addString("Eintrag " + std::to_string(i), "Dummy", false);
    root()->setFocus(g);
    struct Case {
        SDL_Keycode key;
        int selected;
    };
    // Each key starts from the row the previous one left. A page is the number of whole rows that
    // fit, and the ends clamp: 0, 9, 18, then 19 instead of 27. PageUp from 19 gives 10.
    const std::vector<Case> cases = {
        {SDLK_PAGEDOWN, 0},  // from none: row 0
        {SDLK_PAGEDOWN, 9},  // 200 / 22 = 9 rows
        {SDLK_PAGEDOWN, 18}, {SDLK_PAGEDOWN, 19}, {SDLK_DOWN, 19}, {SDLK_HOME, 0},
        {SDLK_UP, 0},        {SDLK_END, 19},      {SDLK_PAGEUP, 10}, {SDLK_UP, 9},
        {SDLK_HOME, 0},      {SDLK_RETURN, 0},    // Enter on a section does nothing
        {SDLK_DOWN, 1},
    };
    for (const Case& c : cases) {
        engine->key(c.key);
        EXPECT_EQ(g->getSelectedRow(), c.selected) << SDL_GetKeyName(c.key);
        // Rows are 22 high and the grid 200, so the two checks mean that the selected row is in
        // view from top to bottom. For row 19 the top is 418, so the scroll position must lie
        // between 240 and 418.
        const int top = g->getSelectedRow() * 22;
        EXPECT_LE(g->getScrollY(), top);
        EXPECT_GE(g->getScrollY() + 200, top + 22);
    }
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(g->getInlineEditor(), nullptr);
}

TEST_F(PropertyGridTest, WheelAndScrollBarColumnScrollWithinTheContent) {
    auto* g = add(new GuiPropertyGrid(nullptr, 7, 10, 10, 300, 200, WHITE, nullptr, GuiDefaultFace));
    // Twenty rows of 22 make 440 pixels of content in a height of 200, which leaves 240 as the
    // largest scroll position.
    for (int i = 0; i < 20; ++i) g->addString("Eintrag " + std::to_string(i), "Dummy", false);
    // Render first, because the bar's visibility and its thumb rectangle are read below.
    g->render(renderer());
    ASSERT_TRUE(g->verticalBar().visible);
    engine->wheel(100, 100, -1);
    EXPECT_EQ(g->getScrollY(), 22);
    engine->wheel(100, 100, -50);
    EXPECT_EQ(g->getScrollY(), 240) << "20 x 22 - 200";
    engine->wheel(100, 100, 50);
    EXPECT_EQ(g->getScrollY(), 0);
    // A press in the bar's column below the thumb pages by the grid's height.
    const SDL_Rect thumb = g->verticalBar().thumbRect();
    // Five pixels inside the grid's right edge at 310. The first page moves from 0 to 200; the
    // second click would reach 400 and is clamped to 240.
    engine->click(10 + 300 - 5, thumb.y + thumb.h + 10);
    EXPECT_EQ(g->getScrollY(), 200);
    EXPECT_EQ(g->getSelectedRow(), -1) << "the bar's column selects nothing";
    engine->click(10 + 300 - 5, 10 + 195);
    EXPECT_EQ(g->getScrollY(), 240);
    // A press below the last row clears the selection.
    g->mSelectedRow = 3;
    engine->wheel(100, 100, 50);
    // Placed below the first grid, which ends at y 210, so the click reaches this one. Its single
    // row ends at 272 and the click at 330 is on the empty area under it.
    auto* few = add(new GuiPropertyGrid(nullptr, 8, 10, 250, 300, 100, WHITE, nullptr, GuiDefaultFace));
    few->addString("a", "b", false);
    few->mSelectedRow = 0;
    engine->click(100, 250 + 80);
    EXPECT_EQ(few->getSelectedRow(), -1);
}

TEST_F(PropertyGridTest, EllipsisCutsBetweenCharacters) {
    ASSERT_NE(GuiDefaultFont, nullptr);
    // Each of these letters takes two bytes in UTF-8, so an odd number of bytes before the dots
    // shows that a character was split.
    const std::string umlauts = "ÄÖÜäöüßÄÖÜäöüßÄÖÜäöüß";
    int full = 0, h = 0, dots = 0;
    TTF_SizeUTF8(GuiDefaultFont, umlauts.c_str(), &full, &h);
    TTF_SizeUTF8(GuiDefaultFont, "...", &dots, &h);
    // Tries every width from nothing to slightly more than the whole text needs. There are three
    // outcomes: the full text when it fits, an empty string when there is room for no more than
    // the dots, and otherwise a prefix followed by the dots.
    for (int maxW = 0; maxW <= full + 2; ++maxW) {
        const std::string out = GuiPropertyGrid::ellipsizeToWidth(GuiDefaultFont, umlauts, maxW);
        if (maxW >= full) {
            EXPECT_EQ(out, umlauts);
            continue;
        }
        if (maxW <= dots) {
            EXPECT_EQ(out, "") << maxW;
            continue;
        }
        ASSERT_GE(out.size(), 3u) << maxW;
        EXPECT_EQ(out.substr(out.size() - 3), "...") << maxW;
        // The prefix may be empty when the dots fit but no letter does beside them.
        const std::string prefix = out.substr(0, out.size() - 3);
        EXPECT_EQ(prefix, umlauts.substr(0, prefix.size())) << maxW;
        EXPECT_EQ(prefix.size() % 2, 0u) << "cut inside a character at width " << maxW;
        int w = 0;
        TTF_SizeUTF8(GuiDefaultFont, out.c_str(), &w, &h);
        EXPECT_LE(w, maxW);
    }
    // Without a font nothing can be measured, so the result is empty however wide the space is.
    EXPECT_EQ(GuiPropertyGrid::ellipsizeToWidth(nullptr, "abc", 100), "");
    EXPECT_EQ(GuiPropertyGrid::ellipsizeToWidth(GuiDefaultFont, "", 100), "");
}

TEST_F(PropertyGridTest, ALongNameEndsInDotsAndASteadyFrameRasterisesNothing) {
    GuiPropertyGrid* g = shape(GuiDefaultFont);
    g->addString("Ein sehr langer Name, der nicht in die Spalte passt", "Wert", false);
    g->render(renderer());
    // Reset only after the first render, which has to measure and rasterise every text once. The
    // two frames after it must manage with what was kept.
    listskit::gRasterised = 0;
    listskit::gMeasures = 0;
    g->render(renderer());
    g->render(renderer());
    EXPECT_EQ(listskit::gRasterised, 0);
    EXPECT_EQ(listskit::gMeasures, 0);
    // The name column is 160 wide and 16 of that is not available to the text. This call measures
    // text itself, so it has to come after the check on gMeasures.
    const std::string cut = GuiPropertyGrid::ellipsizeToWidth(GuiDefaultFont, g->getRow(8)->name, 160 - 16);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    // A changed value rasterises that one cell again.
    g->setValueByName("Name", "neu");
    g->render(renderer());
    // The rasterising count has run since the reset before the steady frames, so 1 means that no
    // other cell was drawn anew.
    EXPECT_EQ(listskit::gRasterised, 1);
}

TEST_F(PropertyGridTest, ClearEmptiesAndBadRowsDoNotFail) {
    GuiPropertyGrid* g = shape(GuiDefaultFont);
    // Bytes that are not valid UTF-8 as the name, and a value far wider than its cell: rendering
    // must get through both.
    g->addString(std::string("\xff\xfe", 2), std::string(5000, 'W'), false);
    g->render(renderer());
    g->clear();
    EXPECT_EQ(g->getRowCount(), 0);
    EXPECT_EQ(g->getSelectedRow(), -1);
    engine->key(SDLK_DOWN);
    engine->click(100, 50);
    g->render(renderer());
    EXPECT_TRUE(changes().empty());
}

// ---- In-place editing ---------------------------------------------------------------------------

class PropertyEditTest : public PropertyGridTest {
protected:
    // Null whenever no editor is open, which is how the tests below tell that one was closed.
    static GuiTextCtrl* editor(GuiPropertyGrid* g) { return g->getInlineEditor(); }
    static void valueClick(GuiPropertyGrid* g, int row) { engine->click(10 + 220, rowY(g, row)); }
    // Deletes what the window queued (closed editors) as the end of an event would.
    static void settle() { root()->processDestroyQueue(); }
};

TEST_F(PropertyEditTest, ClickOpensTheEditorOverTheValueCell) {
    GuiPropertyGrid* g = shape();
    valueClick(g, 1);
    GuiTextCtrl* ed = editor(g);
    ASSERT_NE(ed, nullptr);
    EXPECT_STREQ(ed->className(), "GuiPGTextEditor");
    const SDL_Rect cell = g->valueCellRectAbs(1);
    EXPECT_EQ(ed->mX, cell.x);
    EXPECT_EQ(ed->mY, cell.y);
    EXPECT_EQ(ed->mWidth, cell.w);
    EXPECT_EQ(ed->mHeight, cell.h);
    // The editor's id is built from the grid's id and the row: 900 + 1000 * 7 + 1 = 7901 for row 1
    // of grid 7.
    EXPECT_EQ(ed->mId, 900 + 1000 * 7 + 1);
    EXPECT_EQ(ed->getText(), "PMASTER");
    EXPECT_EQ(root()->getFocus(), ed);
    EXPECT_EQ(g->getEditingRow(), 1);
    EXPECT_EQ(g->getSelectedRow(), 1);
    // Not for read-only rows, sections, names, booleans or choices.
    for (int row : {0, 3, 4, 6}) {
        // The first pass also closes the editor left open on row 1. Its text was not changed, so
        // no command follows.
        valueClick(g, row);
        EXPECT_EQ(editor(g), nullptr) << row;
    }
    // Row 2 is editable, but the click is in its name column, which only selects.
    engine->click(40, rowY(g, 2));
    EXPECT_EQ(editor(g), nullptr);
    EXPECT_TRUE(changes().empty()) << "closing this way commits nothing";
}

TEST_F(PropertyEditTest, CommitAndCancelPaths) {
    struct Case {
        const char* what;
        int row;
        std::string typed;
        SDL_Keycode finish;      // 0: wheel
        std::string value;       // the row's value afterwards
        std::vector<gui_param> sent;
    };
    // The editor starts with the stored text, not the shortened one: row 5 holds "0.100000", so
    // typing 9 at the end gives "0.1000009". Letters in an Int row are kept because standard
    // editing is off here.
    const std::vector<Case> cases = {
        {"Enter commits", 1, "X", SDLK_RETURN, "PMASTERX", {1}},
        {"keypad Enter commits", 1, "Y", SDLK_KP_ENTER, "PMASTERY", {1}},
        {"Escape cancels", 1, "Z", SDLK_ESCAPE, "PMASTER", {}},
        {"unchanged text sends nothing", 1, "", SDLK_RETURN, "PMASTER", {}},
        {"letters in an Int row are kept", 2, "abc", SDLK_RETURN, "120abc", {2}},
        {"the wheel commits", 5, "9", 0, "0.1000009", {5}},
    };
    for (const Case& c : cases) {
        // Each case compares the complete list of commands, so those of the case before must go
        // first.
        engine->commands.clear();
        GuiPropertyGrid* g = shape();
        valueClick(g, c.row);
        ASSERT_NE(editor(g), nullptr) << c.what;
        // End moves the caret behind the last character, so the typed text is appended: "PMASTER"
        // and "X" give "PMASTERX".
        engine->key(SDLK_END);
        if (!c.typed.empty()) engine->text(c.typed);
        if (c.finish)
            engine->key(c.finish);
        else
            engine->wheel(100, 100, -1);
        EXPECT_EQ(editor(g), nullptr) << c.what;
        EXPECT_EQ(g->getRow(c.row)->value, c.value) << c.what;
        EXPECT_EQ(changes(), c.sent) << c.what;
        // Closing the editor hands the focus back to the grid, so its keys go on working.
        EXPECT_EQ(root()->getFocus(), g) << c.what;
        EXPECT_TRUE(root()->isChild(g));
        // No settle() is called before this check: the closed editor must be deleted by the end of
        // the event that closed it.
        EXPECT_EQ(root()->mChildren.size(), 1u) << c.what << ": the editor is gone";
        // Empties the window, so that the next case's grid is again the only child.
        TearDown();
    }
}

TEST_F(PropertyEditTest, ClickOnAnotherValueCommitsThenOpensThere) {
    GuiPropertyGrid* g = shape();
    valueClick(g, 1);
    engine->key(SDLK_END);
    engine->text("1");
    // The press outside the open editor commits row 1 first and then opens a new editor on row 2,
    // so exactly one change command is sent.
    valueClick(g, 2);
    EXPECT_EQ(g->getRow(1)->value, "PMASTER1");
    EXPECT_EQ(changes(), (std::vector<gui_param>{1}));
    ASSERT_NE(editor(g), nullptr);
    EXPECT_EQ(g->getEditingRow(), 2);
    EXPECT_EQ(editor(g)->getText(), "120");
    // Typed with a comma, read back with a dot.
    valueClick(g, 5);
    engine->key(SDLK_HOME);
    engine->key(SDLK_END);
    // Eight backspaces remove the eight characters of "0.100000".
    for (int i = 0; i < 8; ++i) engine->key(SDLK_BACKSPACE);
    engine->text("3,25");
    engine->key(SDLK_RETURN);
    // Without standard editing the row keeps the text as typed, comma included. Only reading it
    // through getValueTextOf turns it into "3.25".
    EXPECT_EQ(g->getRow(5)->value, "3,25");
    std::string v;
    EXPECT_TRUE(g->getValueTextOf("Ratio", v));
    EXPECT_EQ(v, "3.25");
    settle();
    EXPECT_EQ(root()->mChildren.size(), 1u);
}

TEST_F(PropertyEditTest, StandardEditingReplacesTheWholeValueAndRefusesNonNumbers) {
    struct Case {
        const char* what;
        bool standard;
        bool byClick;            // opened by a click on the value, else by Enter
        int row;
        std::string typed;
        std::string value;       // the row's value afterwards
        std::vector<gui_param> sent;
    };
    // With standard editing on, typing replaces the old value and Enter checks it by the row's
    // type: an Int row refuses "2.5", and a Float row takes "3,25" but stores "3.25". A refused
    // text leaves the old value and sends nothing. String rows take anything.
    const std::vector<Case> cases = {
        // Off, as grids have always edited: the caret at the start, letters kept.
        {"off: typed before the value", false, false, 2, "9", "9120", {2}},
        {"off: letters kept", false, false, 2, "abc", "abc120", {2}},
        {"on: Enter, typing replaces", true, false, 2, "9", "9", {2}},
        {"on: click, typing replaces", true, true, 2, "75", "75", {2}},
        {"on: a string row replaced too", true, true, 1, "Neu", "Neu", {1}},
        {"on: letters in an Int row refused", true, false, 2, "abc", "120", {}},
        {"on: a fraction in an Int row refused", true, false, 2, "2.5", "120", {}},
        {"on: letters in a Float row refused", true, true, 5, "x1", "0.100000", {}},
        {"on: a decimal comma in a Float row", true, true, 5, "3,25", "3.25", {5}},
        {"on: letters in a string row kept", true, false, 1, "abc", "abc", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->commands.clear();
        GuiPropertyGrid* g = shape();
        EXPECT_FALSE(g->standardEditing()) << "off unless switched on";
        g->setStandardEditing(c.standard);
        if (c.byClick) {
            valueClick(g, c.row);
        } else {
            root()->setFocus(g);
            // One press more than the row index, since the first goes from no selection to row 0:
            // row 2 takes three.
            for (int i = 0; i <= c.row; ++i) engine->key(SDLK_DOWN);  // from none to row 0 first
            engine->key(SDLK_RETURN);
        }
        ASSERT_NE(editor(g), nullptr);
        ASSERT_EQ(g->getEditingRow(), c.row);
        if (!c.byClick) {
            // Opened by Enter, the caret stands behind the text with standard editing and in front
            // of it without. That is why a typed 9 gives "9120" when the mode is off.
            EXPECT_EQ(editor(g)->getCursor(), c.standard ? int(editor(g)->getText().size()) : 0);
        }
        engine->text(c.typed);
        engine->key(SDLK_RETURN);
        // The editor closes on Enter even when the text was refused.
        EXPECT_EQ(editor(g), nullptr);
        EXPECT_EQ(g->getRow(c.row)->value, c.value);
        EXPECT_EQ(changes(), c.sent);
        TearDown();
    }
}

TEST_F(PropertyEditTest, EnterOpensTheEditorAndOtherWaysCloseItWithoutCommitting) {
    GuiPropertyGrid* g = shape();
    root()->setFocus(g);
    engine->key(SDLK_DOWN);
    engine->key(SDLK_DOWN);
    engine->key(SDLK_RETURN);
    ASSERT_NE(editor(g), nullptr);
    EXPECT_EQ(g->getEditingRow(), 1);
    // This text must get lost: the value set from outside wins, and the row ends as "neu".
    engine->text("!");
    // A value set from outside closes the editor on that row without committing.
    EXPECT_TRUE(g->setValueTextOf("Name", "neu"));
    EXPECT_EQ(editor(g), nullptr);
    EXPECT_EQ(g->getRow(1)->value, "neu");
    // The one command comes from setValueTextOf, not from the editor it closed.
    EXPECT_EQ(changes(), (std::vector<gui_param>{1}));
    root()->setFocus(g);
    // Row 1 is still selected, so Enter opens the editor there again.
    engine->key(SDLK_RETURN);
    ASSERT_NE(editor(g), nullptr);
    engine->text("?");
    g->clear();
    EXPECT_EQ(editor(g), nullptr);
    // Taking the focus away after clear() must not commit the typed text, because its row no
    // longer exists. The count of commands stays at 1.
    root()->setFocus(nullptr);
    EXPECT_EQ(changes().size(), 1u);
    settle();
    EXPECT_EQ(root()->mChildren.size(), 1u);
}

TEST_F(PropertyEditTest, NothingIsEditedWithoutAFaceOrWindow) {
    // The last argument is the face; without it the click still selects the row.
    auto* g = add(new GuiPropertyGrid(nullptr, 7, 10, 10, 300, 200, WHITE, nullptr, nullptr));
    g->addString("Name", "a", false);
    valueClick(g, 0);
    EXPECT_EQ(editor(g), nullptr);
    EXPECT_EQ(g->getSelectedRow(), 0);
    // This grid is never added to a window, so there is nowhere to put an editor. Setting values
    // must still work, and the change it reports must not need a window either.
    GuiPropertyGrid loose(nullptr, 1, 0, 0, 300, 200, WHITE, nullptr, GuiDefaultFace);
    loose.addString("Name", "a", false);
    loose.beginInlineEdit(0, nullptr);
    EXPECT_EQ(loose.getInlineEditor(), nullptr);
    loose.addBool("B", false, false);
    EXPECT_TRUE(loose.setValueTextOf("B", "1"));
    EXPECT_EQ(loose.getRow(1)->value, "true");
}

TEST_F(PropertyEditTest, GridDestroyedWhileItsEditorIsOpen) {
    GuiPropertyGrid* g = shape();
    valueClick(g, 1);
    ASSERT_NE(editor(g), nullptr);
    // Leaves an uncommitted edit open, so that a late commit would show up as a change command.
    engine->text("x");
    g->requestDestroy();
    settle();
    // The editor may live on until the window deletes it; losing the focus must not reach the grid.
    root()->setFocus(nullptr);
    // Keys and wheel steps would normally commit through the editor to its grid. Both are sent
    // after the grid is gone and must reach neither.
    engine->key(SDLK_RETURN);
    engine->wheel(100, 100, -1);
    settle();
    EXPECT_TRUE(root()->mChildren.empty());
    // The typed "x" is dropped with the grid and not committed.
    EXPECT_TRUE(changes().empty());
}

}  // namespace
