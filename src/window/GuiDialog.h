// The root widget of a modal dialog window: accept, cancel and command reactions that end the
// modal state with a result.
#pragma once

#include "GuiWindow.h"

class GuiDialog : public GuiWindow {
public:
    GuiDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color);

    // The result the dialog closed with; None while it is open.
    ModalResult getResult() const { return mResult; }

    virtual void onAccept();                 // closes with Ok
    virtual void onCancel();                 // closes with Cancel
    virtual void onCommand(GuiEvent& ev);    // no reaction

    const char* className() const override { return "GuiDialog"; }

protected:
    // Records the result, then ends the modal state (which sends GUI_CMD_MODAL_CLOSED).
    void closeWith(ModalResult r);

    ModalResult mResult = ModalResult::None;
};
