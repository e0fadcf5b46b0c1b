// Message boxes: a text, a caption, an icon and up to three buttons in a modal dialog window.
// GuiMessageBox builds, opens and returns one; the result arrives later as GUI_CMD_MODAL_CLOSED.
#pragma once

#include "GuiDialog.h"

#include <string>
#include <vector>

class GuiMessageBoxDialog : public GuiDialog {
public:
    GuiMessageBoxDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color, long style);
    ~GuiMessageBoxDialog() override;

    ModalResult getDefaultResult() const { return mDefaultResult; }
    ModalResult getEscapeResult() const { return mEscapeResult; }
    GuiObject* getDefaultButton() const { return mDefaultButton; }
    bool marksDefault() const { return mMarkDefault; }
    long getStyle() const { return mStyle; }
    void setDefaultButton(GuiObject* button, ModalResult result, bool mark);
    void setEscapeResult(ModalResult r) { mEscapeResult = r; }

    // Return gives the default button's result; a click on OK (inside our own event
    // handling) gives Ok whatever the default is.
    void onAccept() override;
    void onCancel() override;
    void onCommand(GuiEvent& ev) override;
    void handleEvent(GuiEvent& ev) override;
    void renderDecorations(SDL_Renderer* r) override;
    bool hasDecorations() const override { return true; }
    const char* className() const override { return "GuiMessageBoxDialog"; }

private:
    long mStyle = 0;
    ModalResult mDefaultResult = ModalResult::Ok;
    ModalResult mEscapeResult = ModalResult::Cancel;
    GuiObject* mDefaultButton = nullptr;     // not owned
    bool mMarkDefault = false;
    bool mInHandleEvent = false;
    SDL_Texture* mIconTexture = nullptr;     // owned; retired with the dialog
    SDL_Renderer* mIconRenderer = nullptr;   // the renderer that made mIconTexture
};

// What a message box will show, decided from the text and the style alone.
struct GuiMessageBoxPlan {
    std::vector<int> buttonIds;              // GUI_ID_MODAL_*, left to right
    std::vector<std::string> lines;          // wrapped text, at least one line
    int width = 0, height = 0;               // box size
    int iconSpace = 0;                       // 44 with an icon, else 0
    int defaultIndex = 0;                    // index into buttonIds
    ModalResult escapeResult = ModalResult::Cancel;
};

constexpr int GUI_MB_WRAP_COLUMN = 40;       // bytes per line
constexpr int GUI_MB_MAX_LINES = 40;         // a longer text ends in an ellipsis line

GuiMessageBoxPlan GuiPlanMessageBox(const std::string& message, long style);
std::vector<std::string> GuiWrapMessage(const std::string& message, size_t column = GUI_MB_WRAP_COLUMN);
ModalResult GuiModalResultOfButton(int buttonId);  // 0 Cancel, 1 Ok, 2 Yes, 3 No, else Ok
const char* GuiMessageBoxButtonName(int buttonId); // "ok", "yes", "no", "cancel"

// x, y relative to the usable area of the main window's display; negative centres that axis,
// GUI_MB_CENTER centres both. Null (with a debug line) when there is no main window, when
// another modal dialog is open or when the window cannot be created.
GuiMessageBoxDialog* GuiMessageBox(const std::string& message, const std::string& caption, long style, int x, int y);

// The icon for the style's icon bits (error over warning over question over information),
// or null without one. Exposed for tests.
SDL_Texture* GuiCreateMessageBoxIcon(SDL_Renderer* r, long style);
