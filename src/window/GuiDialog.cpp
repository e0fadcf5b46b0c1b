#include "GuiDialog.h"

#include "GuiEngine.h"

GuiDialog::GuiDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color)
    : GuiWindow(aw, id, x, y, w, h, color) {}

void GuiDialog::onAccept() { closeWith(ModalResult::Ok); }

void GuiDialog::onCancel() { closeWith(ModalResult::Cancel); }

void GuiDialog::onCommand(GuiEvent&) {}

void GuiDialog::closeWith(ModalResult r) {
    mResult = r;
    // The application may request this window's destruction while handling the close
    // command; destruction is deferred, so this object outlives the call.
    if (GuiEngine* engine = getEngine()) engine->closeModal(this, static_cast<int>(r));
}
