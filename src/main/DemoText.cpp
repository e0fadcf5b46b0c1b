#include "DemoText.h"

#include "DemoEventLog.h"
#include "GuiEngine.h"
#include "GuiTextCtrl.h"
#include "GuiWindow.h"

GuiTextCtrl* text1 = nullptr;
GuiTextCtrl* text2 = nullptr;

namespace {
// The event log's lines go to the read-only text field through its own setText and appendText,
// so the field keeps following the newest line.
class TextCtrlLogSink : public DemoEventLogSink {
public:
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
    delete gLogSink;
    gLogSink = new TextCtrlLogSink(log);
    setEventLog(gLogSink);
    demoEndSection(col, col.y + LOG_H);
}

void buildInputPage(GuiWindow*, GuiObject*) {}

GuiObject* buildTestDialogText(GuiWindow* root) {
    if (!root) return nullptr;
    return demoPlace(root,
                     new GuiTextCtrl(root, -1, 10, 220, 1004, 22, DEMO_WHITE, GuiDefaultFace, GUI_TEXTCTRL_NONE),
                     "text", "Textfeld im Testdialog");
}

void focusStartField(GuiWindow* root) {
    if (!root || !text2) return;
    root->setFocus(text2);
    if (GuiEngine* engine = root->getEngine()) engine->getCaretManager().activate(text2);
}

bool textDebugLines(std::string& first, std::string& second) {
    if (!text2) return false;
    const char** lines = text2->debugString();
    first = lines[0];
    second = lines[1];
    return true;
}
