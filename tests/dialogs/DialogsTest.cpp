// The input dialog, the colour picker and the file dialogs inside the demo: sizes, names,
// what Return, Escape and the buttons do, the log lines of their results, and bad input.
#include "DemoFixture.h"
#include "DialogFixtureFolder.h"
#include "GuiButton.h"
#include "GuiColorPickerDialog.h"
#include "GuiColorSwatch.h"
#include "GuiComboBox.h"
#include "GuiInputDialog.h"
#include "GuiLabel.h"
#include "GuiListCtrl.h"
#include "GuiOpenFileDialog.h"
#include "GuiSaveFileDialog.h"
#include "GuiSlider.h"
#include "GuiTextCtrl.h"
#include "GuiTranslation.h"
#include "LogCapture.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Drives the demo's input, colour and file dialogs with synthetic SDL events and checks what they
// show, whether a modal dialog is still open and which lines reach the log. The fixture points
// HOME at a fresh folder before the demo starts and restores it afterwards. A typical test opens a
// dialog by key or menu, finds it with open(), acts through the click and key helpers, and runs an
// iteration where a closed window must go or values must be synchronised. ChoosingDialog is a file
// dialog of the tests' own that reports through a Choices outliving it.
class Dialogs : public DemoFixture {
protected:
    Dialogs() : DemoFixture(true) {}

    // Remembers whether HOME was set at all, separately from its value, so that TearDown() can
    // tell an unset variable from an empty one. Language "C" gives the English texts that the file
    // dialog tests compare with; tests for German switch over themselves.
    void SetUp() override {
        const char* home = std::getenv("HOME");
        mSavedHome = home ? home : "";
        mHadHome = home != nullptr;
        setenv("HOME", folder.str().c_str(), 1);
        DemoFixture::SetUp();
        GuiSetLanguage("C");
    }
    // The demo is shut down while HOME still points at the folder. The folder itself is a member
    // and is removed only when the fixture object is destroyed.
    void TearDown() override {
        DemoFixture::TearDown();
        if (mHadHome)
            setenv("HOME", mSavedHome.c_str(), 1);
        else
            unsetenv("HOME");
        GuiSetLanguage("");
    }

    // Returns the first window in the list whose main window is a D, or nullptr if there is none.
    // Since the cast also matches derived types, open<GuiFileDialog>() finds the open and the save
    // dialog alike.
    template <class D>
    D* open() const {
        for (AppWindow* aw : GuiGlobalWindowList)
            if (auto* d = dynamic_cast<D*>(aw->main_window)) return d;
        return nullptr;
    }
    // Gives nullptr when root is not the main window of a listed window. keyIn(), typeIn() and
    // clickRow() go on with the result directly, so the dialog passed to them must still be open.
    AppWindow* windowOf(GuiObject* root) const {
        for (AppWindow* aw : GuiGlobalWindowList)
            if (aw->main_window == root) return aw;
        return nullptr;
    }
    // Clicks 5 pixels in from the widget's left edge at half its height, taking mX and mY as
    // window coordinates. A failed assertion here leaves only this helper; the calling test runs
    // on.
    void clickOn(GuiWindow* dlg, GuiObject* w, int clicks = 1) {
        AppWindow* aw = windowOf(dlg);
        ASSERT_NE(aw, nullptr);
        const int x = w->mX + 5, y = w->mY + w->mHeight / 2;
        clickAt(aw, x, y, clicks);
    }
    // Sends one motion, one press and one release, all at the same point. The motion comes first
    // so that the pointer is already over the target when the button goes down. clicks is just the
    // count that both button events report and does not repeat them.
    void clickAt(AppWindow* aw, int x, int y, int clicks = 1) {
        const Uint32 id = aw->id;
        send(makeMotionEvent(id, x, y));
        SDL_Event down = makeButtonEvent(id, true, x, y), up = makeButtonEvent(id, false, x, y);
        down.button.clicks = up.button.clicks = Uint8(clicks);
        send(down);
        send(up);
    }
    // Clicks the list row with this label (the first rows are visible in the fixture folder).
    void clickRow(GuiFileDialog* d, const std::string& label, int clicks) {
        GuiListCtrl* list = d->getListCtrl();
        for (int i = 0; i < list->getItemCount(); ++i)
            if (list->getItem(i)->label == label) {
                // Aims at the middle of row i, counted from the list's top, so the list must not
                // be scrolled. With a line height of 20, row 2 would be hit 2 * 20 + 10 = 50
                // pixels down.
                const int y = list->mY + i * list->getLineHeight() + list->getLineHeight() / 2;
                clickAt(windowOf(d), list->mX + 20, y, 1);
                // As with a real mouse, a double click is a full single click followed by a second
                // pair that reports two clicks. The list needs the first one to know which row was
                // hit before.
                if (clicks > 1) clickAt(windowOf(d), list->mX + 20, y, clicks);
                return;
            }
        ADD_FAILURE() << "no row " << label;
    }
    void keyIn(GuiWindow* dlg, SDL_Keycode k) { key(windowOf(dlg), k); }
    void typeIn(GuiWindow* dlg, const std::string& text) { send(makeTextEvent(windowOf(dlg)->id, text)); }

    DialogFixtureFolder folder;

private:
    std::string mSavedHome;
    bool mHadHome = false;
};

// A file dialog of an application's own, deciding on the UTF-8 full path alone. What it saw
// and how it ended outlive it: the demo destroys a closed dialog at once.
struct Choices {
    // Every path the dialog was asked about, in order, including refused ones.
    std::vector<std::string> asked;
    // Set by the test and read afresh at each question, so it can change while the dialog is open.
    bool answer = false;
    // This and the two paths below are filled in by the dialog's destructor, so they mean
    // something only once the closed dialog has been destroyed.
    bool accepted = false;
    std::string selected;
    fs::path native;
};

// Leaves the decision about a path to the test: each question is recorded in the Choices and
// answered with its current answer. The Choices is not owned and must outlive the dialog, whose
// destructor still writes to it.
class ChoosingDialog : public GuiFileDialog {
public:
    ChoosingDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color, const std::string& dir,
                   Choices* choices)
        : GuiFileDialog(aw, id, x, y, w, h, color, dir, {}, "Nehmen"), mChoices(choices) {}
    // Copies the results out at the last moment they can be read, since no pointer to the dialog
    // is valid after this.
    ~ChoosingDialog() override {
        mChoices->accepted = wasAccepted();
        mChoices->selected = getSelectedPath();
        mChoices->native = getSelectedNativePath();
    }

protected:
    // Returning true lets the dialog close as accepted, returning false keeps it open. The
    // selected path is stored only on acceptance, so a refused path never shows up as the result.
    bool validateAndAccept(const std::string& fullPath) override {
        mChoices->asked.push_back(fullPath);
        if (mChoices->answer) mSelectedPath = fullPath;
        return mChoices->answer;
    }

private:
    Choices* mChoices;
};

// Collects the labels as displayed, that is with folders in brackets and with invalid bytes
// replaced. getEntryName() gives the name without brackets: ".." for the row "[..]".
std::vector<std::string> listLabels(GuiFileDialog* d) {
    std::vector<std::string> out;
    for (int i = 0; i < d->getListCtrl()->getItemCount(); ++i) out.push_back(d->getListCtrl()->getItem(i)->label);
    return out;
}

}  // namespace

// ---------------------------------------------------------------- input dialog

TEST_F(Dialogs, InputBoxSizesNamesAndCaret) {
    EXPECT_EQ(GuiInputDialog::defaultHeight(GUI_INPUT_NONE), 117);
    EXPECT_EQ(GuiInputDialog::defaultHeight(GUI_INPUT_MULTILINE), 213);
    GuiInputDialog* d = GuiInputBox("Zwei Zeilen:", "Eingabe", "eins\nzwei", GUI_INPUT_MULTILINE);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->mWidth, 420);
    EXPECT_EQ(d->mHeight, 213);
    EXPECT_EQ(d->findByName("input"), d->getTextCtrl());
    EXPECT_EQ(d->findByName("ok"), d->getOkButton());
    EXPECT_EQ(d->findByName("cancel"), d->getCancelButton());
    // The buttons start 16 pixels below the text field, also with the taller multi-line field.
    EXPECT_EQ(d->getTextCtrl()->mY + d->getTextCtrl()->mHeight + 16, d->getOkButton()->mY);
    // The line break counts as one character: 4 + 1 + 4 = 9.
    EXPECT_EQ(d->getTextCtrl()->getCursor(), 9);  // after the last character
    EXPECT_EQ(d->getValue(), "eins\nzwei");
    // Opening the dialog has already moved the caret into its text field, without any click.
    EXPECT_EQ(demo->getCaretManager().getOwner(), d->getTextCtrl());
    EXPECT_EQ(GuiInputBox("zweite", "Zweite", "", 0), nullptr);  // one modal dialog at a time
    keyIn(d, SDLK_ESCAPE);
    EXPECT_EQ(log.lines, std::vector<std::string>{"GuiInputDialog: abgebrochen"});
}

TEST_F(Dialogs, SingleLineReturnAccepts) {
    ASSERT_TRUE(demo->openDemoDialog(main, MENU_DLG_INPUT));
    GuiInputDialog* d = open<GuiInputDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->mHeight, 117);
    // The demo opens this dialog with "Rechteck" in the field and the caret behind it, so the
    // typed X is appended.
    typeIn(d, "X");
    keyIn(d, SDLK_RETURN);
    EXPECT_EQ(log.lines, std::vector<std::string>{"GuiInputDialog: RechteckX"});
    EXPECT_FALSE(demo->hasModal());
}

TEST_F(Dialogs, MultiLineReturnBreaksTheLineAndOkAccepts) {
    ASSERT_TRUE(demo->openDemoDialog(main, MENU_DLG_INPUT_MULTI));
    GuiInputDialog* d = open<GuiInputDialog>();
    ASSERT_NE(d, nullptr);
    d->getTextCtrl()->setText("a");
    // The caret is put behind the "a" explicitly, because Return breaks the line at the caret.
    d->getTextCtrl()->setCursor(1);
    keyIn(d, SDLK_RETURN);
    EXPECT_TRUE(demo->hasModal());
    typeIn(d, "b");
    EXPECT_EQ(d->getValue(), "a\nb");
    clickOn(d, d->getOkButton());
    // The value itself holds a real line break, as checked above; the log line shows it as "|" so
    // that the result stays on one line.
    EXPECT_EQ(log.lines, std::vector<std::string>{"GuiInputDialog: a|b"});
}

TEST_F(Dialogs, MultiLineReturnWithoutFieldFocusAccepts) {
    GuiInputDialog* d = GuiInputBox("p", "Eingabe", "x", GUI_INPUT_MULTILINE);
    ASSERT_NE(d, nullptr);
    // With the focus on the button the text field no longer takes Return for a line break, so the
    // key accepts the dialog even in multi-line mode.
    d->setFocus(d->getOkButton());
    keyIn(d, SDLK_RETURN);
    EXPECT_EQ(log.lines, std::vector<std::string>{"GuiInputDialog: x"});
}

TEST_F(Dialogs, CaretGoesBackToTheMainWindowField) {
    GuiObject* field = nullptr;
    // Takes the first editable text field directly under the root; read-only ones are passed over.
    for (GuiObject* c : root()->mChildren)
        if (auto* t = dynamic_cast<GuiTextCtrl*>(c)) {
            if (!t->isReadOnly()) {
                field = t;
                break;
            }
        }
    if (!field) GTEST_SKIP() << "the gallery has no editable field at the top level";
    root()->setFocus(field);
    // Remembered before the dialog opens, because the dialog takes the caret and has to give it
    // back to this same owner on closing.
    IEditable* before = demo->getCaretManager().getOwner();
    ASSERT_NE(before, nullptr);
    GuiInputDialog* d = GuiInputBox("p", "Eingabe", "", 0);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(demo->getCaretManager().getOwner(), before);
    keyIn(d, SDLK_ESCAPE);
    // Cancelling is enough to bring the caret back; the dialog need not be accepted.
    EXPECT_EQ(demo->getCaretManager().getOwner(), before);
}

// ---------------------------------------------------------------- colour picker

TEST(ColorHex, ParseAndFormat) {
    const SDL_Color start{1, 2, 3, 77};
    struct Case {
        const char* text;
        bool ok;
        SDL_Color result;
    };
    // Eight digits set all four channels, six leave the alpha that was there, hence 77 in the
    // results of "00FF00" and "#aBcDeF". The hash is optional and letter case does not matter: aB,
    // cD, eF are 171, 205, 239. Any other length, a second hash, blanks or non-hex characters are
    // refused.
    const Case cases[] = {
        {"#FF000080", true, {255, 0, 0, 128}}, {"ff000080", true, {255, 0, 0, 128}},
        {"00FF00", true, {0, 255, 0, 77}},     {"#aBcDeF", true, {171, 205, 239, 77}},
        {"#", false, start},                   {"", false, start},
        {"#12345", false, start},              {"#GG0000", false, start},
        {"#FF0000FF00", false, start},         {"##FF0000", false, start},
        {"#12", false, start},                 {" #FF0000", false, start},
        {"#FF00 0", false, start},             {"#FF000\xC3\xA4", false, start},
    };
    for (const Case& c : cases) {
        // Each case starts from the same colour, because a refused text must leave it untouched,
        // alpha included.
        SDL_Color io = start;
        EXPECT_EQ(GuiParseHexColor(c.text, io), c.ok) << c.text;
        EXPECT_EQ(GuiColorToHex(io), GuiColorToHex(c.result)) << c.text;
    }
    // Each channel becomes two upper-case digits: 40, 90, 220, 255 are 28, 5A, DC, FF. Small
    // values are padded, so 10 becomes 0A, and the alpha is written even when it is 0 or 255.
    EXPECT_EQ(GuiColorToHex({40, 90, 220, 255}), "#285ADCFF");
    EXPECT_EQ(GuiColorToHex({0, 10, 171, 0}), "#000AAB00");
}

TEST(ColorSwatches, Geometry) {
    const std::vector<SDL_Rect> at = GuiPresetLayout(320, 16);
    ASSERT_EQ(at.size(), 16u);
    // Twelve swatches fit into the first row at a step of 24. The last starts at 10 + 24 * 11 =
    // 274; the next would start at 298, and 298 + 19 = 317 is past the limit of 320 - 10 = 310, so
    // it opens a new row.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(at[i].x, 10 + 24 * i) << i;
        EXPECT_EQ(at[i].y, 182) << i;
    }
    EXPECT_EQ(at[12].x, 10);
    EXPECT_EQ(at[12].y, 206);
    EXPECT_EQ(at[15].x, 82);
    EXPECT_EQ(at[15].w, 20);
    // With a width of 100 the swatches start at 10, 34 and 58. The fourth would start at 82, and
    // 82 + 19 = 101 is not below 90, so it wraps to x = 10, one row of 24 further down.
    const std::vector<SDL_Rect> narrow = GuiPresetLayout(100, 4);  // x + 19 >= 90 starts a row
    EXPECT_EQ(narrow[3].x, 10);
    EXPECT_EQ(narrow[3].y, 206);
    EXPECT_EQ(GuiPresetPalette().size(), 16u);
    EXPECT_EQ(GuiColorToHex(GuiPresetPalette()[4]), "#285ADCFF");
}

TEST_F(Dialogs, ColorPickerStartsWithTheInitialColour) {
    key(SDLK_F9);
    GuiColorPickerDialog* d = open<GuiColorPickerDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->mWidth, 320);
    EXPECT_EQ(d->mHeight, 310);
    EXPECT_EQ(d->getHexCtrl()->getText(), "#285ADCFF");
    std::vector<std::string> numbers;
    // The number labels beside the sliders have no names here, so they are picked out by their x
    // position, 44 pixels from the right edge. The children's order then gives red, green, blue
    // and alpha.
    for (GuiObject* c : d->mChildren)
        if (auto* l = dynamic_cast<GuiLabel*>(c))
            if (l->mX == 320 - 44) numbers.push_back(l->getLabel());
    EXPECT_EQ(numbers, (std::vector<std::string>{"40", "90", "220", "255"}));
    ASSERT_EQ(d->getPresetCount(), 16u);
    EXPECT_EQ(d->getPresetRect(12).x, 10);
    EXPECT_EQ(d->getPresetRect(12).y, 206);
    EXPECT_EQ(d->findByName("red"), d->getRedSlider());
    EXPECT_EQ(d->findByName("hex"), d->getHexCtrl());
    // Accepting without touching anything has to log the colour the dialog was opened with.
    keyIn(d, SDLK_RETURN);
    EXPECT_EQ(log.lines, std::vector<std::string>{"GuiColorPickerDialog: #285ADCFF"});
}

TEST_F(Dialogs, HexFieldDrivesTheSlidersWhileFocused) {
    key(SDLK_F9);
    GuiColorPickerDialog* d = open<GuiColorPickerDialog>();
    ASSERT_NE(d, nullptr);
    // The text is taken over into the sliders only while this field has the focus; without it the
    // sliders write the field instead.
    d->setFocus(d->getHexCtrl());
    struct Step {
        const char* text;
        SDL_Color sliders;
    };
    // The steps run on one dialog, each starting from the colour the one before left. The alpha of
    // 128 comes from the first step and survives the six-digit text and both refused ones.
    const Step steps[] = {
        {"#FF000080", {255, 0, 0, 128}},
        {"00FF00", {0, 255, 0, 128}},        // alpha stays
        {"#12", {0, 255, 0, 128}},           // half-typed: ignored
        {"#GG0000", {0, 255, 0, 128}},
    };
    for (const Step& s : steps) {
        d->getHexCtrl()->setText(s.text);
        // Setting the text alone changes no slider; the iteration brings the dialog's update,
        // which parses it.
        demo->runIteration(false);
        const SDL_Color got = d->getSelectedColor();
        EXPECT_EQ(GuiColorToHex(got), GuiColorToHex(s.sliders)) << s.text;
        EXPECT_EQ(d->getAlphaSlider()->getValue(), s.sliders.a) << s.text;
        EXPECT_EQ(d->getHexCtrl()->getText(), s.text) << "the field keeps what was typed";
    }
    // A slider moved while the invalid text sits in the focused field does not re-parse it.
    d->getRedSlider()->setValue(7);
    demo->runIteration(false);
    EXPECT_EQ(d->getSelectedColor().r, 7);
    // Once the focus leaves, the field is rewritten from the sliders, which replaces the invalid
    // "#GG0000". Red 7, green 255, blue 0 and alpha 128 give "#07FF0080".
    d->setFocus(d->getOkButton());
    demo->runIteration(false);
    EXPECT_EQ(d->getHexCtrl()->getText(), "#07FF0080");
}

TEST_F(Dialogs, SwatchClicksPickWithoutClosing) {
    key(SDLK_F9);
    GuiColorPickerDialog* d = open<GuiColorPickerDialog>();
    ASSERT_NE(d, nullptr);
    // Swatches 0 and 1 share their ids with the modal Cancel and OK buttons.
    for (size_t i : {size_t(0), size_t(1), size_t(9)}) {
        const SDL_Rect r = d->getPresetRect(i);
        // Swatches are 20 wide, so an offset of 10 hits the middle.
        clickAt(windowOf(d), r.x + 10, r.y + 10);
        // The hex field follows the picked colour only after an iteration.
        demo->runIteration(false);
        ASSERT_TRUE(demo->hasModal()) << i;
        EXPECT_EQ(GuiColorToHex(d->getSelectedColor()), GuiColorToHex(d->getPresetColor(i))) << i;
        EXPECT_EQ(d->getHexCtrl()->getText(), GuiColorToHex(d->getPresetColor(i)));
    }
    // Press on one swatch, release outside: nothing.
    const SDL_Rect r = d->getPresetRect(2);
    send(makeMotionEvent(windowOf(d)->id, r.x + 5, r.y + 5));
    send(makeButtonEvent(windowOf(d)->id, true, r.x + 5, r.y + 5));
    // The release is sent by hand because clickAt() uses one point for both events. Rows are 24
    // apart, so 40 pixels below the swatch's top is already beyond the start of the next row, and
    // no other swatch may be picked there either.
    send(makeButtonEvent(windowOf(d)->id, false, r.x + 5, r.y + 40));
    demo->runIteration(false);
    // Still the colour of swatch 9, the last one that was properly clicked.
    EXPECT_EQ(GuiColorToHex(d->getSelectedColor()), "#E68C1EFF");
    // Picking a swatch is not a result yet; a line is logged only when the dialog closes.
    EXPECT_TRUE(log.lines.empty());
    clickOn(d, d->getCancelButton());
    EXPECT_EQ(log.lines, std::vector<std::string>{"GuiColorPickerDialog: abgebrochen"});
}

TEST_F(Dialogs, PreviewShowsTheCheckerboardUnderTransparency) {
    key(SDLK_F9);
    GuiColorPickerDialog* d = open<GuiColorPickerDialog>();
    ASSERT_NE(d, nullptr);
    // An alpha of 0 makes the chosen colour vanish, so that the pattern below it can be checked on
    // its own.
    d->getAlphaSlider()->setValue(0);
    // The preview takes the slider's value over in update(), so it has to run before drawing.
    d->update(SDL_GetTicks());
    AppWindow* aw = windowOf(d);
    // The green background appears in neither the border nor the pattern, so a spot the preview
    // left undrawn would fail the comparisons.
    std::vector<Uint32> px = TestEngine::drawAlone(aw, d, 0x00FF00);
    EXPECT_EQ(TestEngine::pixel(px, aw->w, 10, 10), 0x505050u);  // border
    EXPECT_EQ(TestEngine::pixel(px, aw->w, 12, 12), 0xC8C8C8u);  // first cell grey
    EXPECT_EQ(TestEngine::pixel(px, aw->w, 20, 12), 0xFFFFFFu);
    // One cell to the right of the first the colour turns white, and one cell further down it is
    // grey again.
    EXPECT_EQ(TestEngine::pixel(px, aw->w, 20, 20), 0xC8C8C8u);
    EXPECT_EQ(TestEngine::pixel(px, aw->w, 76, 52), 0xFFFFFFu);  // the cut last cell
    // At full alpha the pattern has to disappear: the points that were grey and white now show the
    // same colour.
    d->getAlphaSlider()->setValue(255);
    d->update(SDL_GetTicks());
    px = TestEngine::drawAlone(aw, d, 0x00FF00);
    EXPECT_EQ(TestEngine::pixel(px, aw->w, 12, 12), 0x285ADCu);
    EXPECT_EQ(TestEngine::pixel(px, aw->w, 20, 12), 0x285ADCu);
}

// ---------------------------------------------------------------- file dialogs

TEST_F(Dialogs, OpenDialogListsHomeWithItsWidgets) {
    key(SDLK_F7);
    GuiOpenFileDialog* d = open<GuiOpenFileDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(windowOf(d)->title, "Datei öffnen");
    EXPECT_EQ(d->getCurrentDir(), folder.str());
    // Folders come before files, and upper case sorts before lower case in both groups: Zed before
    // sub, Bild.PNG before b.txt. Names with a leading dot and the two links that lead nowhere are
    // not listed. The two invalid bytes in the bad name appear as one U+FFFD each.
    std::vector<std::string> expect = {"[..]", "[Zed]"};
    // Its place is between Zed and sub, so it has to be added before the rest.
    if (folder.hasLocked()) expect.push_back("[locked]");
    for (const char* n : {"[sub]", "A.txt", "Bild.PNG", "b.txt", "bad\xEF\xBF\xBD\xEF\xBF\xBDname.txt"})
        expect.push_back(n);
    EXPECT_EQ(listLabels(d), expect);
    // The parent row counts as an entry too, and it is entry 0.
    EXPECT_EQ(d->getEntryCount(), expect.size());
    EXPECT_TRUE(d->isEntryDir(0));
    EXPECT_EQ(d->getEntryName(0), "..");
    for (const char* n : {"drive", "path", "files", "filename", "warning", "ok", "cancel"})
        EXPECT_NE(d->findByName(n), nullptr) << n;
    EXPECT_EQ(d->getDriveCombo()->getSelectedLabel(), "/");
    EXPECT_EQ(static_cast<GuiLabel*>(d->findByName("path"))->getLabel(), folder.str());
    EXPECT_EQ(d->getOkButton()->getLabel(), "Open");
    EXPECT_EQ(d->getWarningText(), "");
}

TEST_F(Dialogs, ClicksInTheList) {
    key(SDLK_F7);
    GuiOpenFileDialog* d = open<GuiOpenFileDialog>();
    ASSERT_NE(d, nullptr);
    clickRow(d, "[sub]", 1);                 // a single click on a folder changes nothing
    EXPECT_EQ(d->getCurrentDir(), folder.str());
    EXPECT_EQ(d->getFilenameText(), "");
    clickRow(d, "b.txt", 1);
    EXPECT_EQ(d->getFilenameText(), "b.txt");
    // Entering the folder also drops the "b.txt" that the click before had put into the name
    // field.
    clickRow(d, "[sub]", 2);
    EXPECT_EQ(d->getCurrentDir(), folder.str() + "/sub");
    EXPECT_EQ(d->getFilenameText(), "");
    EXPECT_EQ(listLabels(d), (std::vector<std::string>{"[..]", "inner.txt"}));
    clickRow(d, "[..]", 2);
    EXPECT_EQ(d->getCurrentDir(), folder.str());
    // On a file the second click accepts at once, without the button.
    clickRow(d, "A.txt", 2);
    EXPECT_FALSE(demo->hasModal());
    EXPECT_EQ(log.lines, std::vector<std::string>{"GuiOpenFileDialog: " + folder.str() + "/A.txt"});
}

TEST_F(Dialogs, DoubleClicksOpenFoldersAndChooseFiles) {
    // Each case: a fresh dialog, one double click (a press and release, then a pair reporting
    // two clicks) on a row, and what the dialog does with it.
    struct Case {
        SDL_Keycode dialog;
        const char* row;
        std::string dir;                     // the folder shown afterwards ("" = closed)
        std::string warning;
        std::string logged;
    };
    const std::string exists = "The file already exists. Click \"Save\" again to overwrite it.";
    // The F7 rows concern the open dialog, the F8 rows the save dialog. An empty dir marks the
    // cases in which the double click must close the dialog, and only those have a line to log.
    const Case cases[] = {
        {SDLK_F7, "[sub]", folder.str() + "/sub", "", ""},
        {SDLK_F7, "[..]", folder.path().parent_path().string(), "", ""},
        {SDLK_F7, "b.txt", "", "", "GuiOpenFileDialog: " + folder.str() + "/b.txt"},
        {SDLK_F8, "[Zed]", folder.str() + "/Zed", "", ""},
        {SDLK_F8, "b.txt", folder.str(), exists, ""},  // an existing file: asked first
    };
    for (const Case& c : cases) {
        // The log gathers lines over the whole test, so it is emptied for each case to be compared
        // exactly.
        log.lines.clear();
        key(c.dialog);
        auto* d = open<GuiFileDialog>();
        ASSERT_NE(d, nullptr) << c.row;
        clickRow(d, c.row, 2);
        if (c.dir.empty()) {
            EXPECT_FALSE(demo->hasModal()) << c.row;
            EXPECT_EQ(log.lines, std::vector<std::string>{c.logged}) << c.row;
            // The closed dialog's window goes at the next iteration. Without that, open() could
            // find the old dialog when the next case looks for its own.
            demo->runIteration(false);
            continue;
        }
        ASSERT_TRUE(demo->hasModal()) << c.row;
        EXPECT_EQ(d->getCurrentDir(), c.dir) << c.row;
        EXPECT_EQ(d->getWarningText(), c.warning) << c.row;
        if (c.warning == exists) {
            // The name field holds the same path as at the first attempt, so this one counts as
            // the confirmation.
            clickRow(d, c.row, 2);           // the second double click overwrites
            EXPECT_FALSE(demo->hasModal());
            EXPECT_EQ(log.lines, std::vector<std::string>{"GuiSaveFileDialog: " + folder.str() + "/b.txt"});
            demo->runIteration(false);
            continue;
        }
        keyIn(d, SDLK_ESCAPE);
        demo->runIteration(false);
    }
}

TEST_F(Dialogs, DoubleClickNeedsTheSameRowTwice) {
    key(SDLK_F7);
    GuiOpenFileDialog* d = open<GuiOpenFileDialog>();
    ASSERT_NE(d, nullptr);
    clickRow(d, "A.txt", 1);
    // A second press reported as a double click, but on another row, is a single click.
    GuiListCtrl* list = d->getListCtrl();
    // Row 1 comes right after "[..]". Had the reported count of two been enough, the dialog would
    // now show the Zed folder.
    clickAt(windowOf(d), list->mX + 20, list->mY + 1 * list->getLineHeight() + 3, 2);  // "[Zed]"
    EXPECT_EQ(d->getCurrentDir(), folder.str());
    EXPECT_TRUE(demo->hasModal());
}

TEST_F(Dialogs, NamesThatAreNotUtf8) {
    key(SDLK_F7);
    GuiOpenFileDialog* d = open<GuiOpenFileDialog>();
    ASSERT_NE(d, nullptr);
    // Shown with U+FFFD, opened by its own bytes.
    clickRow(d, "bad\xEF\xBF\xBD\xEF\xBF\xBDname.txt", 1);
    d->onAccept();                           // as Return does; the window goes at the next iteration
    EXPECT_FALSE(demo->hasModal());
    // The native path keeps the file's real bytes, so it can be opened, while the logged path is
    // the readable form with replacement characters, which names no existing file.
    EXPECT_EQ(d->getSelectedNativePath(), folder.path() / DialogFixtureFolder::BAD_NAME);
    EXPECT_EQ(log.lines, std::vector<std::string>{"GuiOpenFileDialog: " + folder.str() +
                                                  "/bad\xEF\xBF\xBD\xEF\xBF\xBDname.txt"});
    demo->runIteration(false);

    // Invalid UTF-8 put into the field is refused.
    key(SDLK_F7);
    d = open<GuiOpenFileDialog>();
    ASSERT_NE(d, nullptr);
    // This dialog is fresh and no row has been picked, so the field's text is all it has to go on.
    d->getFilenameCtrl()->setText(DialogFixtureFolder::BAD_NAME);
    keyIn(d, SDLK_RETURN);
    EXPECT_TRUE(demo->hasModal());
    EXPECT_NE(d->getWarningText(), "");
}

TEST_F(Dialogs, OpenDialogWarningsAndTypedPaths) {
    key(SDLK_F7);
    GuiOpenFileDialog* d = open<GuiOpenFileDialog>();
    ASSERT_NE(d, nullptr);
    struct Case {
        std::string typed;
        std::string warning;
    };
    // All six run on the same open dialog. A link without a target, a link to itself, a name
    // beyond the system's length limit and a path that goes through a file make the lookup fail in
    // different ways. Each has to end in the same warning and not in an exception.
    const Case cases[] = {
        {"", "Please select a file."},
        {"fehlt.txt", "File not found."},
        {"broken", "File not found."},
        {"loop", "File not found."},
        {std::string(4096, 'n'), "File not found."},
        {"A.txt/x", "File not found."},
    };
    for (const Case& c : cases) {
        d->getFilenameCtrl()->setText(c.typed);
        keyIn(d, SDLK_RETURN);
        ASSERT_TRUE(demo->hasModal()) << c.typed;
        // The message is cut to 20 characters because one of the names is 4096 long.
        EXPECT_EQ(d->getWarningText(), c.warning) << c.typed.substr(0, 20);
    }
    // A typed folder name enters it; an absolute path is used as it is.
    d->getFilenameCtrl()->setText("sub");
    keyIn(d, SDLK_RETURN);
    EXPECT_EQ(d->getCurrentDir(), folder.str() + "/sub");
    EXPECT_EQ(d->getFilenameText(), "");
    // Changing the folder also clears the warning the last failed name left behind.
    EXPECT_EQ(d->getWarningText(), "");
    // The dialog now shows "sub", where there is no b.txt, so success proves that the absolute
    // path was not joined to the current folder.
    d->getFilenameCtrl()->setText(folder.str() + "/b.txt");
    keyIn(d, SDLK_RETURN);
    EXPECT_EQ(log.lines, std::vector<std::string>{"GuiOpenFileDialog: " + folder.str() + "/b.txt"});
}

TEST_F(Dialogs, WarningsAreTranslated) {
    // Set before the dialog opens, so that its buttons are built with the German labels.
    GuiSetLanguage("de_DE");
    key(SDLK_F7);
    GuiOpenFileDialog* d = open<GuiOpenFileDialog>();
    ASSERT_NE(d, nullptr);
    // The literal is split because an f is a hex digit: in one piece, the escape would run on into
    // "ffnen".
    EXPECT_EQ(d->getOkButton()->getLabel(), "\xC3\x96" "ffnen");
    EXPECT_EQ(d->getCancelButton()->getLabel(), "Abbrechen");
    keyIn(d, SDLK_RETURN);
    EXPECT_EQ(d->getWarningText(), "Bitte eine Datei ausw\xC3\xA4hlen.");
    d->getDriveCombo()->setValueText("/");   // sends the combo box command: navigate to the root
    EXPECT_EQ(d->getCurrentDir(), "/");
    // The root has no parent, so the list does not begin with a way up.
    EXPECT_NE(listLabels(d).front(), "[..]");
}

TEST_F(Dialogs, UnreadableFolderWarnsAndListsNothing) {
    if (!folder.hasLocked()) GTEST_SKIP() << "running as root: every folder is readable";
    key(SDLK_F7);
    GuiOpenFileDialog* d = open<GuiOpenFileDialog>();
    ASSERT_NE(d, nullptr);
    clickRow(d, "[locked]", 2);
    EXPECT_EQ(d->getWarningText(), "Cannot read directory: " + folder.str() + "/locked");
    // Not even "[..]" is offered when the folder cannot be read.
    EXPECT_TRUE(listLabels(d).empty());
}

TEST_F(Dialogs, HomeThatDoesNotExist) {
    // The demo is already running at this point, so the dialog must look at HOME when it opens and
    // not once at startup. TearDown() restores the variable.
    setenv("HOME", "/does/not/exist", 1);
    key(SDLK_F7);
    GuiOpenFileDialog* d = open<GuiOpenFileDialog>();
    ASSERT_NE(d, nullptr);
    // The missing folder stays the current one; the dialog does not fall back to an existing
    // parent.
    EXPECT_EQ(d->getCurrentDir(), "/does/not/exist");
    EXPECT_EQ(d->getWarningText(), "Cannot read directory: /does/not/exist");
    EXPECT_TRUE(listLabels(d).empty());
    d->getFilenameCtrl()->setText("/does/not");
    keyIn(d, SDLK_RETURN);
    EXPECT_EQ(d->getWarningText(), "File not found.");
    // A failed folder does not block the dialog: Escape still closes it and logs the cancellation.
    keyIn(d, SDLK_ESCAPE);
    EXPECT_EQ(log.lines, std::vector<std::string>{"GuiOpenFileDialog: abgebrochen"});
}

TEST_F(Dialogs, AnOwnFileDialogDecidesOnTheFullPath) {
    Choices c;
    // The folder and &c are passed on to the constructor behind the window, id, geometry and
    // colour it receives. The dialog gets a window this way but becomes modal only through
    // openModal() below.
    AppWindow* aw = demo->createAppDialogAs<ChoosingDialog>(demo, "Eigene", SDL_WINDOWPOS_CENTERED,
                                                           SDL_WINDOWPOS_CENTERED, 480, 420, folder.str(), &c);
    ASSERT_NE(aw, nullptr);
    auto* d = dynamic_cast<ChoosingDialog*>(aw->main_window);
    ASSERT_NE(d, nullptr);
    demo->openModal(d);
    d->getFilenameCtrl()->setText("neu.txt");
    keyIn(d, SDLK_RETURN);
    // The dialog is asked about the name joined to the current folder, even though no such file
    // exists: the base class does not filter it out first.
    EXPECT_EQ(c.asked, std::vector<std::string>{folder.str() + "/neu.txt"});
    EXPECT_TRUE(demo->hasModal());           // refused: the dialog stays open
    d->getFilenameCtrl()->setText("/anderswo/x.txt");
    clickOn(d, d->getOkButton());
    // Asserted before back() is read; the button must have led to exactly one more question.
    ASSERT_EQ(c.asked.size(), 2u);
    // An absolute path reaches the decision unchanged.
    EXPECT_EQ(c.asked.back(), "/anderswo/x.txt");
    c.answer = true;
    clickRow(d, "A.txt", 2);                 // a double click on a file accepts through it too
    EXPECT_FALSE(demo->hasModal());
    demo->runIteration(false);               // the closed dialog goes
    EXPECT_EQ(c.asked.back(), folder.str() + "/A.txt");
    EXPECT_TRUE(c.accepted);
    EXPECT_EQ(c.selected, folder.str() + "/A.txt");
    // The base class derives the native path from the accepted one, though validateAndAccept() set
    // only the UTF-8 path.
    EXPECT_EQ(c.native, folder.path() / "A.txt");
}

TEST_F(Dialogs, SaveDialogConfirmsOverwriteOnce) {
    key(SDLK_F8);
    GuiSaveFileDialog* d = open<GuiSaveFileDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(windowOf(d)->title, "Datei speichern");
    EXPECT_EQ(d->getFilenameText(), "unbenannt.txt");
    EXPECT_EQ(d->getOkButton()->getLabel(), "Save");
    const std::string exists = "The file already exists. Click \"Save\" again to overwrite it.";
    struct Step {
        std::string typed;                   // "" = leave the field alone
        std::string warning;
    };
    // One dialog runs through all steps, so the order matters: a warning about an existing file
    // arms the confirmation for that path. No two neighbouring steps name the same path, since the
    // second would then overwrite and close the dialog. The overlong name and the link loop cannot
    // be examined at all, which is reported as a folder that cannot be read rather than taken for
    // a free name.
    const Step steps[] = {
        {"A.txt", exists},
        {"b.txt", exists},                   // another name warns again
        {"sub", "This is a folder, not a file name."},
        {"b.txt", exists},                   // the folder cleared the pending confirmation
        {"nirgends/x.txt", "Directory not found: " + folder.str() + "/nirgends"},
        {std::string(4096, 'n'), "Cannot read directory: " + folder.str()},
        {"broken", exists},                  // a dangling link: saving would write through it
        {"loop", "Cannot read directory: " + folder.str() + "/loop"},
        {"b.txt", exists},
    };
    for (const Step& s : steps) {
        d->getFilenameCtrl()->setText(s.typed);
        clickOn(d, d->getOkButton());
        ASSERT_TRUE(demo->hasModal()) << s.typed.substr(0, 20);
        EXPECT_EQ(d->getWarningText(), s.warning) << s.typed.substr(0, 20);
    }
    // The last step left "b.txt" in the field with its warning shown, so this click confirms it.
    clickOn(d, d->getOkButton());            // the second click for the same path
    EXPECT_EQ(log.lines, std::vector<std::string>{"GuiSaveFileDialog: " + folder.str() + "/b.txt"});
    EXPECT_TRUE(fs::exists(folder.path() / "b.txt"));  // chosen, not written
}

TEST_F(Dialogs, LongWarningsStayInTheirRoomAndReadInFullAsTooltip) {
    struct Case {
        const char* lang;
        std::string warning;
    };
    const Case cases[] = {
        {"C", "The file already exists. Click \"Save\" again to overwrite it."},
        {"de_DE", "Datei existiert bereits - nochmal auf \"Speichern\" klicken zum \xC3\x9C" "berschreiben."},
    };
    for (const Case& c : cases) {
        // The language has to be in place before the dialog is opened and the warning produced.
        GuiSetLanguage(c.lang);
        key(SDLK_F8);
        GuiSaveFileDialog* d = open<GuiSaveFileDialog>();
        ASSERT_NE(d, nullptr) << c.lang;
        d->getFilenameCtrl()->setText("A.txt");
        keyIn(d, SDLK_RETURN);
        auto* label = static_cast<GuiLabel*>(d->findByName("warning"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(d->getWarningText(), c.warning) << c.lang;
        // The label may have to shorten the text on screen, so the tooltip carries it whole.
        EXPECT_EQ(label->mTooltipText, c.warning) << c.lang;

        // Drawn alone on green: every pixel of the text lies inside the label, left of the buttons.
        AppWindow* aw = windowOf(d);
        const std::vector<Uint32> px = TestEngine::drawAlone(aw, label, 0x00FF00);
        // The label could reach under the buttons, so the room ends at whichever comes first, its
        // own right edge or the OK button.
        const int right = std::min(label->mX + label->mWidth, d->getOkButton()->mX);
        int inside = 0, outside = 0;
        for (int y = 0; y < aw->h; ++y)
            for (int x = 0; x < aw->w; ++x) {
                // Green is the untouched background; any other colour was drawn by the label.
                if (TestEngine::pixel(px, aw->w, x, y) == 0x00FF00u) continue;
                const bool in = x >= label->mX && x < right && y >= label->mY && y < label->mY + label->mHeight;
                // The conditional picks one of the two counters itself, and the increment applies
                // to that one.
                ++(in ? inside : outside);
            }
        EXPECT_GT(inside, 0) << c.lang;      // some text is shown
        EXPECT_EQ(outside, 0) << c.lang;
        // The dialog is closed and its window removed, so that the next language starts with a new
        // one.
        keyIn(d, SDLK_ESCAPE);
        demo->runIteration(false);
    }
}

TEST_F(Dialogs, SaveDialogAcceptsANewName) {
    key(SDLK_F8);
    GuiSaveFileDialog* d = open<GuiSaveFileDialog>();
    ASSERT_NE(d, nullptr);
    // The dialog suggests a name of its own, which has to be removed to reach the empty case.
    d->getFilenameCtrl()->setText("");
    keyIn(d, SDLK_RETURN);
    EXPECT_EQ(d->getWarningText(), "Please enter a file name.");
    d->getFilenameCtrl()->setText("neu.txt");
    keyIn(d, SDLK_RETURN);
    EXPECT_EQ(log.lines, std::vector<std::string>{"GuiSaveFileDialog: " + folder.str() + "/neu.txt"});
    // Accepting only hands the path over; creating the file is up to the caller.
    EXPECT_FALSE(fs::exists(folder.path() / "neu.txt"));
}

TEST_F(Dialogs, PngFilterFromTheMenu) {
    ASSERT_TRUE(demo->openDemoDialog(main, MENU_DLG_OPEN_PNG));
    GuiOpenFileDialog* d = open<GuiOpenFileDialog>();
    ASSERT_NE(d, nullptr);
    std::vector<std::string> files;
    // Folders are left out because the filter applies to files only and folders stay listed for
    // browsing. The upper-case ending of the file found shows that the filter ignores letter case.
    for (size_t i = 0; i < d->getEntryCount(); ++i)
        if (!d->isEntryDir(i)) files.push_back(d->getEntryName(i));
    EXPECT_EQ(files, std::vector<std::string>{"Bild.PNG"});
}

TEST_F(Dialogs, MenuOpenedDialogsLogTheirResults) {
    struct Case {
        int menu;
        SDL_Keycode key;
        const char* line;
    };
    // Return triggers the default button, which differs: yes in the first dialog, cancel in the
    // second. The line for the save dialog is only a beginning, since the folder's path is known
    // only at run time and is added below.
    const Case cases[] = {
        {MENU_DLG_MSG_YES_NO, SDLK_RETURN, "Dialog: Ja"},
        {MENU_DLG_MSG_OK_CANCEL, SDLK_RETURN, "Dialog: Abbrechen"},
        {MENU_DLG_INPUT, SDLK_RETURN, "GuiInputDialog: Rechteck"},
        {MENU_DLG_INPUT_MULTI, SDLK_ESCAPE, "GuiInputDialog: abgebrochen"},
        {MENU_DLG_COLOR, SDLK_RETURN, "GuiColorPickerDialog: #285ADCFF"},
        {MENU_DLG_SAVE, SDLK_RETURN, "GuiSaveFileDialog: "},
        {MENU_DLG_OPEN, SDLK_ESCAPE, "GuiOpenFileDialog: abgebrochen"},
    };
    for (const Case& c : cases) {
        log.lines.clear();
        ASSERT_TRUE(demo->openDemoDialog(main, c.menu)) << c.menu;
        ASSERT_TRUE(demo->hasModal()) << c.menu;
        AppWindow* aw = nullptr;
        // The dialogs are of different types, so the window is found by comparing its root with
        // the demo's modal object instead of through open().
        for (AppWindow* w : GuiGlobalWindowList)
            if (w != main && root(w) == demo->m_modal) aw = w;
        ASSERT_NE(aw, nullptr);
        key(aw, c.key);
        std::string expect = c.line;
        if (c.menu == MENU_DLG_SAVE) expect += folder.str() + "/unbenannt.txt";
        EXPECT_EQ(log.lines, std::vector<std::string>{expect}) << c.menu;
        demo->runIteration(false);
    }
}

TEST_F(Dialogs, WindowsThatCannotBeMadeAreLoggedAndTheDemoCarriesOn) {
    SdlLogCapture sdlLog;
    // Each key comes with the title of the window it opens, which the error message has to name in
    // quotes.
    const std::pair<SDL_Keycode, const char*> keys[] = {
        {SDLK_F4, "Caption"}, {SDLK_F7, "Datei öffnen"}, {SDLK_F8, "Datei speichern"}, {SDLK_F9, "Farbe wählen"}};
    for (const auto& k : keys) {
        // The failure is switched on for this one key press only, so the rest of the test can make
        // windows normally.
        GuiSimulateWindowFinishFailure(true);
        key(k.first);
        GuiSimulateWindowFinishFailure(false);
        EXPECT_FALSE(demo->hasModal()) << k.second;
        // Only the main window may remain; the one that failed must not stay in the list.
        EXPECT_EQ(GuiGlobalWindowList.size(), 1u) << k.second;
        EXPECT_TRUE(sdlLog.contains(std::string("\"") + k.second + "\"")) << k.second;
    }
    GuiSimulateWindowFinishFailure(true);
    // A failed window is reported to the caller as nullptr, the same answer as for a second modal
    // dialog.
    EXPECT_EQ(GuiInputBox("p", "Eingabe", "", 0), nullptr);
    GuiSimulateWindowFinishFailure(false);
    key(SDLK_F9);                            // and the next one opens
    EXPECT_NE(open<GuiColorPickerDialog>(), nullptr);
}
