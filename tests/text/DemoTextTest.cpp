// The demo's text fields as the gallery builds them: texts, places and modes, the focus and
// caret at start, the fields of the "Eingabe" page, the test dialog's field, the two debug lines
// of the Cairo panel, and the event log shown by the read-only field with its trimming.
#include "DemoFixture.h"
#include "DemoText.h"
#include "GuiTextCtrl.h"

#include <sstream>

namespace {
// The null result of field() matters: it comes back both for an unknown name and for an object
// that is no GuiTextCtrl, so each test asserts on it before reading members.
class DemoText : public DemoFixture {
protected:
    GuiTextCtrl* field(const std::string& name) const { return dynamic_cast<GuiTextCtrl*>(named(name)); }
};

// One row of the table: the name looks the control up and also labels failures, because the loop
// would otherwise not tell which field differed.
struct Expected {
    const char* name;
    SDL_Rect rect;
    bool multiLine, readOnly, password, wrap;
};
}  // namespace

TEST_F(DemoText, FieldsStandWhereTheGalleryPutsThem) {
    const std::vector<Expected> fields = {
        {"text", {610, 53, 620, 22}, false, false, false, false},
        {"text_multiline", {610, 79, 620, 100}, true, false, false, false},
        {"log", {610, 513, 620, 100}, true, true, false, false},
    };
    for (const Expected& e : fields) {
        GuiTextCtrl* t = field(e.name);
        // A missing field ends the test here, since the next lines dereference it. The EXPECT
        // lines below go on, so one run shows each wrong value of a field.
        ASSERT_NE(t, nullptr) << e.name;
        EXPECT_EQ(t->mX, e.rect.x) << e.name;
        EXPECT_EQ(t->mY, e.rect.y) << e.name;
        EXPECT_EQ(t->mWidth, e.rect.w) << e.name;
        EXPECT_EQ(t->mHeight, e.rect.h) << e.name;
        EXPECT_EQ(t->isMultiLine(), e.multiLine) << e.name;
        EXPECT_EQ(t->isReadOnly(), e.readOnly) << e.name;
    }
    EXPECT_EQ(value("text"), "Das ist ein Text mit einem\tTab");
    EXPECT_EQ(value("text_multiline"),
              "Das ist ein langer Text mit einem Tab\tund einiges Newlines.\nIch hoffe dies funktioniert problemlos!");
    // The globals text1 and text2 must be the very objects found by name, not merely fields with
    // equal text. Other tests here use text2 directly.
    EXPECT_EQ(text1, field("text"));
    EXPECT_EQ(text2, field("text_multiline"));
}

TEST_F(DemoText, TheMultiLineFieldHasFocusAndCaretAtStart) {
    EXPECT_EQ(root()->getFocus(), field("text_multiline"));
    // The owner is compared as an IEditable, so the cast picks that base of the control.
    EXPECT_EQ(demo->getCaretManager().getOwner(), static_cast<IEditable*>(field("text_multiline")));
}

TEST_F(DemoText, TheInputPageHoldsThePasswordAndTheWrappingField) {
    GuiTextCtrl* pw = field("password");
    GuiTextCtrl* wrap = field("text_wrap");
    ASSERT_NE(pw, nullptr);
    ASSERT_NE(wrap, nullptr);
    EXPECT_TRUE(pw->isPassword());
    EXPECT_EQ(value("password"), "wolken");
    EXPECT_TRUE(wrap->isWordWrap());
    EXPECT_TRUE(wrap->isMultiLine());
    GuiObject* page = wrap->mParent;
    ASSERT_NE(page, nullptr);
    // Positions are taken relative to the page, so the check holds wherever the gallery puts the
    // page itself.
    EXPECT_EQ(pw->mX - page->mX, 90);
    EXPECT_EQ(pw->mY - page->mY, 8);
    EXPECT_EQ(wrap->mX - page->mX, 6);
    EXPECT_EQ(wrap->mWidth, 608);
    // The height depends on the page: a page 300 high would give a field of 258.
    EXPECT_EQ(wrap->mHeight, page->mHeight - 42);
    // rfind with start position 0 can match only at the very beginning, so this is a "starts with"
    // check that leaves the rest of the long text open.
    EXPECT_EQ(value("text_wrap").rfind("Dieses Textfeld bricht", 0), 0u);
    EXPECT_FALSE(wrap->horizontalBar().visible);
}

TEST_F(DemoText, TheCairoPanelGetsTheDebugLinesOfTheMultiLineField) {
    std::string first, second;
    ASSERT_TRUE(textDebugLines(first, second));
    // The caret stands before the first character and -1:-1 stands for no selection, both as index
    // and as byte offset.
    EXPECT_EQ(first, "CursorIndex 0   SelIndex -1:-1   SelByte -1:-1");
    EXPECT_EQ(second, "Scroll 0:0   CP 68");  // 'D'
    // Behind the last character there is no code point to show, which is the edge case of the
    // second line.
    text2->setCursor(text2->getLength());
    textDebugLines(first, second);
    // Only the part from "CP" on is compared, because moving the caret to the end may also change
    // the scroll values in front of it.
    EXPECT_EQ(second.substr(second.find("CP")), "CP invalid");
}

TEST_F(DemoText, TheTestDialogFieldTakesTheFocus) {
    key(SDLK_F3);
    AppWindow* dlg = windowTitled("GuiEngine 2");
    ASSERT_NE(dlg, nullptr);
    // The search starts at the dialog's own root, since the main window has a field called "text"
    // as well.
    auto* t = dynamic_cast<GuiTextCtrl*>(dlg->main_window->findByName("text"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->mX, 10);
    EXPECT_EQ(t->mY, 220);
    EXPECT_EQ(t->mWidth, 1004);
    EXPECT_FALSE(t->isMultiLine());
    EXPECT_EQ(dlg->main_window->getFocus(), t);
}

// Without the fixture's stand-in log: the gallery's own read-only field shows the lines.
TEST(DemoEventLogField, ShowsTheNewest150LinesAfter201AndFollowsThem) {
    Demo* demo = new Demo();
    AppWindow* main = openMainWindow(demo);
    ASSERT_NE(main, nullptr);
    auto* log = dynamic_cast<GuiTextCtrl*>(main->main_window->findByName("log"));
    ASSERT_NE(log, nullptr);
    for (int i = 1; i <= 201; ++i) logEvent("Zeile " + std::to_string(i));
    std::vector<std::string> lines;
    std::istringstream in(log->getText());
    // getline yields no extra empty line for a line feed at the very end, so the count below is
    // that of the logged lines.
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 150u);
    // 201 lines less the newest 150 leave 51 dropped ones, so the first line kept is number 52.
    EXPECT_EQ(lines.front(), "Zeile 52");
    EXPECT_EQ(lines.back(), "Zeile 201");
    EXPECT_EQ(log->getCursor(), log->getLength());
    EXPECT_GT(log->getScrollY(), 0);         // scrolled to the newest line
    delete demo;
    setEventLog(nullptr);
}
