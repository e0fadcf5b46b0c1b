/*
 * Builds and opens a dialog with one text field. GuiInputBox creates the window through the main
 * window's engine, makes it modal and focuses the field. Accepting and cancelling store the
 * outcome before closing, while the text stays in the field and is read from there. handleEvent
 * raises a flag while it runs, and onAccept uses it to tell an accept that arises inside event
 * handling from one called from outside.
 */
#include "GuiInputDialog.h"

#include "GuiButton.h"
#include "GuiEngine.h"
#include "GuiLabel.h"
#include "GuiTextCtrl.h"
#include "GuiTranslation.h"
#include "tamsel.h"

namespace {
constexpr int PADDING = 12, LABEL_HEIGHT = 20, GAP = 8, LINE_HEIGHT = 24, MULTILINE_HEIGHT = 120;
constexpr int BUTTON_WIDTH = 100, BUTTON_HEIGHT = 25;
const SDL_Color BUTTON_COLOR{192, 192, 192, 255};
}  // namespace

GuiInputDialog::GuiInputDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                               const std::string& message, const std::string& value, long style)
    : GuiDialog(aw, id, x, y, w, h, color), mStyle(style) {
    const bool multi = (style & GUI_INPUT_MULTILINE) != 0;
    addChild(new GuiLabel(this, -1, PADDING, PADDING, w - 2 * PADDING, LABEL_HEIGHT, SDL_Color{0, 0, 0, 255}, message,
                          GuiDefaultFont, 0));
    // The field starts at 12 + 20 + 8 = 40. With the default heights, 117 and 213, it ends at 64
    // or 160, which is 16 pixels above the buttons in both modes.
    mTextCtrl = addChild(new GuiTextCtrl(this, -1, PADDING, PADDING + LABEL_HEIGHT + GAP, w - 2 * PADDING,
                                         multi ? MULTILINE_HEIGHT : LINE_HEIGHT, SDL_Color{255, 255, 255, 255},
                                         GuiDefaultFace, multi ? GUI_TEXTCTRL_MULTILINE : GUI_TEXTCTRL_NONE));
    // At the default width of 420 OK spans 200 to 300 and Cancel 308 to 408, leaving 12 pixels at
    // the right edge and, with h - 37, 12 below.
    mOkButton = addChild(new GuiButton(this, GUI_ID_MODAL_OK, w - 220, h - 37, BUTTON_WIDTH, BUTTON_HEIGHT,
                                       BUTTON_COLOR, GuiTr("OK"), GuiDefaultFont, 0));
    mCancelButton = addChild(new GuiButton(this, GUI_ID_MODAL_CANCEL, w - 112, h - 37, BUTTON_WIDTH, BUTTON_HEIGHT,
                                           BUTTON_COLOR, GuiTr("Cancel"), GuiDefaultFont, 0));
    mTextCtrl->setName("input");
    mOkButton->setName("ok");
    mCancelButton->setName("cancel");
    mTextCtrl->appendText(value);            // the caret ends up after the value
}

std::string GuiInputDialog::getValue() const {
    std::string v;
    // Gives the field's text after a cancel as well, so wasAccepted() decides whether it counts.
    if (mTextCtrl) mTextCtrl->getValueText(v);
    return v;
}

void GuiInputDialog::onAccept() {
    // An accept raised while handleEvent runs closes the dialog even in multi-line mode.
    if (!mInHandleEvent && (mStyle & GUI_INPUT_MULTILINE) && mTextCtrl && mTextCtrl->mHasFocus) {
        // Return came through the dialog protocol: in a multi-line field it is a line break.
        SDL_Event e{};
        // ev.raw points at this local event, so it is valid only during the call below, which goes
        // straight to the field and not through the dialog's own handleEvent.
        e.type = SDL_KEYDOWN;
        e.key.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.windowID = windowId();
        e.key.keysym.sym = SDLK_RETURN;
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        GuiEvent ev;
        ev.type = GE_RawSDL;
        ev.window_id = e.key.windowID;
        ev.raw = &e;
        ev.mEventObject = mTextCtrl;
        ev.mId = mTextCtrl->mId;
        mTextCtrl->handleEvent(ev);
        return;
    }
    // Set before closeWith, so code reacting to the close already sees the final answer.
    mAccepted = true;
    closeWith(ModalResult::Ok);
}

void GuiInputDialog::onCancel() {
    mAccepted = false;
    closeWith(ModalResult::Cancel);
}

void GuiInputDialog::handleEvent(GuiEvent& ev) {
    const bool outer = mInHandleEvent;
    mInHandleEvent = true;
    GuiDialog::handleEvent(ev);
    // Restores the earlier value instead of false, so a nested call does not clear the flag for
    // the outer one.
    mInHandleEvent = outer;
}

GuiInputDialog* GuiInputBox(const std::string& message, const std::string& caption, const std::string& value,
                            long style) {
    if (!MainAppWindow || !MainAppWindow->gui_engine) {
        tmWarn("GuiInputBox \"%s\": no main window", caption.c_str());
        return nullptr;
    }
    GuiEngine* engine = MainAppWindow->gui_engine;
    if (engine->hasModal()) {
        tmWarn("GuiInputBox \"%s\": another dialog is open", caption.c_str());
        return nullptr;
    }
    AppWindow* aw = nullptr;
    try {
        // The same style sizes the window and picks the field, so both count on the same field
        // height.
        aw = engine->createAppDialogAs<GuiInputDialog>(engine, caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                       GuiInputDialog::defaultWidth(),
                                                       GuiInputDialog::defaultHeight(style), message, value, style);
    } catch (const std::exception& e) {
        tmWarn("GuiInputBox \"%s\": %s", caption.c_str(), e.what());
        return nullptr;
    }
    // A missing window and a main_window of another type both end as null here.
    auto* dlg = aw ? dynamic_cast<GuiInputDialog*>(aw->main_window) : nullptr;
    if (!dlg) {
        tmWarn("GuiInputBox \"%s\": the window cannot be created", caption.c_str());
        return nullptr;
    }
    engine->openModal(dlg);
    dlg->setFocus(dlg->getTextCtrl());
    return dlg;
}
