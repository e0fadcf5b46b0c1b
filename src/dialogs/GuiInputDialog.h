// Asks for one text value: a prompt, a single- or multi-line field pre-filled with a value,
// OK and Cancel. The application reads wasAccepted() and getValue() on GUI_CMD_MODAL_CLOSED.
#pragma once

#include "GuiDialog.h"

#include <string>

class GuiButton;
class GuiTextCtrl;

enum {
    GUI_INPUT_NONE = 0,                      // single-line: Return accepts
    GUI_INPUT_MULTILINE = 1,                 // Return in the field inserts a line break
};

class GuiInputDialog : public GuiDialog {
public:
    GuiInputDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color, const std::string& message,
                   const std::string& value, long style);

    static int defaultWidth() { return 420; }
    static int defaultHeight(long style) { return ((style & GUI_INPUT_MULTILINE) ? 120 : 24) + 93; }

    bool wasAccepted() const { return mAccepted; }
    std::string getValue() const;
    GuiTextCtrl* getTextCtrl() const { return mTextCtrl; }
    GuiButton* getOkButton() const { return mOkButton; }
    GuiButton* getCancelButton() const { return mCancelButton; }

    void onAccept() override;
    void onCancel() override;
    void handleEvent(GuiEvent& ev) override;
    const char* className() const override { return "GuiInputDialog"; }

private:
    long mStyle = 0;
    bool mAccepted = false;
    bool mInHandleEvent = false;
    GuiTextCtrl* mTextCtrl = nullptr;        // children, owned by the window
    GuiButton* mOkButton = nullptr;
    GuiButton* mCancelButton = nullptr;
};

// Opens an input dialog over the main window and focuses its field. Null (with a debug line)
// without a main window, while another dialog is modal or when the window cannot be made.
GuiInputDialog* GuiInputBox(const std::string& message, const std::string& caption, const std::string& value,
                            long style);
