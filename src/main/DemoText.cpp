/*
 * Creates the gallery's text fields and connects one of them, a read-only field, to the event log.
 * The section builders place their fields at the column's current position and then pass the lower
 * edge to demoEndSection. The globals text1 and text2 are set by buildTextSection; focusStartField
 * and textDebugLines do nothing useful until it has run. Log lines travel from the event log
 * through the sink object to the field.
 */
#include "DemoText.h"

#include "DemoEventLog.h"
#include "GuiEngine.h"
#include "GuiPanel.h"
#include "GuiTextCtrl.h"
#include "GuiWindow.h"

#include <algorithm>

GuiTextCtrl* text1 = nullptr;
GuiTextCtrl* text2 = nullptr;

namespace {
// The event log's lines go to the read-only text field through its own setText and appendText,
// so the field keeps following the newest line.
class TextCtrlLogSink : public DemoEventLogSink {
public:
    // Borrows the field and does not delete it, so the field has to live as long as lines are
    // logged through this sink.
    explicit TextCtrlLogSink(GuiTextCtrl* ctrl) : mCtrl(ctrl) {}
    void setText(const std::string& text) override { mCtrl->setText(text); }
    void appendText(const std::string& text) override { mCtrl->appendText(text); }
    GuiTextCtrl* ctrl() const { return mCtrl; }

private:
    GuiTextCtrl* mCtrl;
};

TextCtrlLogSink* gLogSink = nullptr;         // kept for the program's lifetime once made

constexpr int TEXT1_H = 22;
constexpr int TEXT2_H = 100;
constexpr int FIELD_GAP = 4;
constexpr int LOG_H = 100;
}  // namespace

// Stacks the two fields below the label. With col.y at 100 after the label, the second field
// starts at 100 + 22 + 4 = 126 and the section ends at 226.
void buildTextSection(GuiWindow* root, DemoColumn& col) {
    demoSectionLabel(root, col, "Textfelder (GuiTextCtrl)");
    text1 = demoPlace(root,
                      new GuiTextCtrl(root, -1, col.x, col.y, col.width, TEXT1_H, DEMO_WHITE, GuiDefaultFace,
                                      GUI_TEXTCTRL_NONE),
                      "text", "Einzeiliges Textfeld");
    text1->setText("Das ist ein Text mit einem\tTab");
    const int y2 = col.y + TEXT1_H + FIELD_GAP;
    text2 = demoPlace(root,
                      new GuiTextCtrl(root, -1, col.x, y2, col.width, TEXT2_H, DEMO_WHITE, GuiDefaultFace,
                                      GUI_TEXTCTRL_MULTILINE),
                      "text_multiline", "Mehrzeiliges Textfeld");
    text2->setText("Das ist ein langer Text mit einem Tab\tund einiges Newlines.\nIch hoffe dies funktioniert problemlos!");
    demoEndSection(col, y2 + TEXT2_H);
}

void buildEventLogSection(GuiWindow* root, DemoColumn& col) {
    demoSectionLabel(root, col, "Ereignisse (GuiTextCtrl, schreibgeschützt)");
    GuiTextCtrl* log = demoPlace(root,
                                 new GuiTextCtrl(root, -1, col.x, col.y, col.width, LOG_H, DEMO_WHITE, GuiDefaultFace,
                                                 GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_READONLY),
                                 "log", "Was die Controls melden (appendText)");
    // On a second build the old sink is replaced, but its field is left alone, since the sink only
    // points to it. On the first build the pointer is null and the delete does nothing.
    delete gLogSink;
    gLogSink = new TextCtrlLogSink(log);
    setEventLog(gLogSink);
    demoEndSection(col, col.y + LOG_H);
}

// The cast gives null for a null page as well as for an object that is not a panel; in both cases
// nothing is built.
void buildInputPage(GuiWindow*, GuiObject* page) {
    GuiPanel* panel = dynamic_cast<GuiPanel*>(page);
    if (!panel) return;
    // Positions are relative to the page; the page places them.
    GuiTextCtrl* password = demoPlace(panel,
                                      new GuiTextCtrl(panel, -1, 90, 8, 240, 22, DEMO_PALE_GREY, GuiDefaultFace,
                                                      GUI_TEXTCTRL_PASSWORD),
                                      "password", "Zeigt Punkte, lässt sich nicht kopieren");
    password->setText("wolken");
    // The height leaves 6 pixels below the field: on a page 200 high it is 158, so the field runs
    // from 36 to 194. On a page lower than 42 the height is held at 0 instead of going negative.
    GuiTextCtrl* wrap = demoPlace(panel,
                                  new GuiTextCtrl(panel, -1, 6, 36, 608, std::max(0, panel->mHeight - 42), DEMO_PALE_GREY,
                                                  GuiDefaultFace, GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP),
                                  "text_wrap", "Mehrzeilig mit Wortumbruch");
    wrap->setText(
        "Dieses Textfeld bricht lange Zeilen am Wortende um und braucht deshalb keinen waagrechten Rollbalken. "
        "Ein Wort, das breiter als das Feld ist, wird mitten im Wort getrennt: "
        "Donaudampfschifffahrtsgesellschaftskapitänswitwenrentenversicherungsanstaltsbeamtenausbildungsverordnungs"
        "änderungsgesetz. Tippen Sie hier weiter, um den Umbruch zu sehen.");
}

// Does not touch text1, which keeps naming the main window's field although both are called
// "text".
GuiObject* buildTestDialogText(GuiWindow* root) {
    if (!root) return nullptr;
    return demoPlace(root,
                     new GuiTextCtrl(root, -1, 10, 220, 1004, 22, DEMO_WHITE, GuiDefaultFace, GUI_TEXTCTRL_NONE),
                     "text", "Textfeld im Testdialog");
}

// Focus and caret are set in separate steps; if the root has no engine, only the focus is set.
void focusStartField(GuiWindow* root) {
    if (!root || !text2) return;
    root->setFocus(text2);
    if (GuiEngine* engine = root->getEngine()) engine->getCaretManager().activate(text2);
}

// When it returns false, both strings keep their old content, so the caller has to check the
// result before drawing them.
bool textDebugLines(std::string& first, std::string& second) {
    if (!text2) return false;
    // Assigned only when changed, so that strings kept by the caller keep their buffers.
    const char** lines = text2->debugString();
    // Compares the characters, not the pointers, so a line with unchanged text causes no
    // assignment even if it is stored elsewhere.
    if (first != lines[0]) first = lines[0];
    if (second != lines[1]) second = lines[1];
    return true;
}
