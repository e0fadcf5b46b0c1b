// Sections: frame hook · event hook (commands, modal policy, raw events) · dialogs · toggles.
#include "Demo.h"

#include "DemoDialogs.h"
#include "DemoEventLog.h"
#include "DemoLayout.h"
#include "DemoLists.h"
#include "DemoMenus.h"
#include "DemoText.h"
#include "GuiButton.h"
#include "GuiButtonGroup.h"
#include "GuiDemoRunner.h"
#include "GuiDialog.h"
#include "GuiGauge.h"
#include "GuiLabel.h"
#include "GuiMenuBar.h"
#include "GuiPresent.h"
#include "GuiSlider.h"
#include "GuiWindow.h"
#include "global.h"
#include "tamsel.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

// Drives the demo's frames and routes its events. A frame first moves the widgets on and then
// draws the window if something asked for it. Commands are logged before they are handled, and
// while a dialog is modal both commands and raw SDL events are diverted to onModalEvent. Raw input
// passes trackFocus before a widget sees it, which keeps the active window id current. A dialog's
// answer comes back as GUI_CMD_MODAL_CLOSED; its handler reads the result and then asks for the
// window to be destroyed.
int g_autoRepeatCounter = 0;
GuiLabel* autoRepeatCounterLabel = nullptr;
GuiStatusBar* statusbar1 = nullptr;

namespace {
const SDL_Color LIGHT_GREY{192, 192, 192, 255};
const SDL_Color DIALOG_GREY{200, 200, 200, 255};

// Null for a null window as well as for one whose main window is no GuiDialog, so callers test one
// pointer.
GuiDialog* dialogOf(AppWindow* aw) { return aw ? dynamic_cast<GuiDialog*>(aw->main_window) : nullptr; }

const char* resultWord(int result) {
    switch (ModalResult(result)) {
    case ModalResult::Ok: return "OK";
    case ModalResult::Yes: return "Ja";
    case ModalResult::No: return "Nein";
    default: return "Abbrechen";
    }
}
}  // namespace

Demo::Demo() {
    setFramesOnDemand(true);
    const char* animations = std::getenv("CORVANE_ANIMATIONS");
    // An unset variable leaves animations on, and so does a text such as "00"; just the exact text
    // "0" turns them off. The null test has to come first because strcmp needs a real string.
    mAnimations = !(animations && std::strcmp(animations, "0") == 0);
}

Demo::~Demo() {
    // The gallery pointers name widgets that the engine's destructor is about to delete.
    setEventLog(nullptr);
    // The two groups are owned here and deleted while their buttons still exist, since the base
    // class destructor runs after this body. Gauges, label and status bar belong to the widgets,
    // so their pointers are cleared without a delete.
    delete mBG;
    mBG = nullptr;
    delete mRadioGroup;
    mRadioGroup = nullptr;
    mGauge = mGauge2 = nullptr;
    autoRepeatCounterLabel = nullptr;
    statusbar1 = nullptr;
}

// ---------------------------------------------------------------- frame hook

void Demo::onFrame(AppWindow* aw) {
    GuiWindow* root = aw->main_window;
    // Updates and gauge steps come before the frameNeeded test, so a change they ask for can be
    // drawn in this same call.
    if (root) root->update(SDL_GetTicks());

    if (mAnimations) {
        if (mGauge2) mGauge2->setProgress(mGaugeCounter);
        if (mGauge) mGauge->setProgress(mGaugeCounter);
        mGaugeCounter += 1.0;
        // 100 is still shown: 99 steps to 100, and the next step makes 101, which becomes 0.
        if (mGaugeCounter > 100.0) mGaugeCounter = 0.0;
    }
    // Time is counted in units of 300 ms, so 1500 ms after the start gives 5.0. The call is made
    // with animations off too; the flag tells the gallery.
    animateGallery(double(SDL_GetTicks() - GuiGlobalStartTime) / 300.0, mAnimations);

    // Every change asked for this frame (invalidate, an event, a playing screenplay).
    if (!frameNeeded()) return;
    if (root) root->render(aw->renderer);
    GuiPresent(aw);
}

// ---------------------------------------------------------------- event hook

void Demo::onEvent(AppWindow* aw, GuiEvent& ev) {
    if (ev.type == GE_Command) {
        onCommand(aw, ev);
        return;
    }
    // The raw handlers dereference ev.raw without a test, so an event that is neither a command
    // nor backed by an SDL event has to stop here.
    if (!ev.raw) return;
    if (hasModal())
        onModalEvent(aw, ev);
    else
        onRawEvent(aw, ev);
}

void Demo::logCommand(const GuiEvent& ev) {
    // Widgets inside a modal dialog leave no lines; the dialog gets one line for its result in
    // onModalClosed.
    if (hasModal()) return;
    GuiObject* src = ev.cmd.source;
    if (!src) return;
    const std::string name = src->getName().empty() ? std::string(src->className()) : src->getName();
    switch (ev.cmd.cmd_id) {
    case GUI_CMD_BUTTON:
        logEvent("Button: " + name);
        break;
    case GUI_CMD_MENU:
        logMenuCommand(ev);
        break;
    case GUI_CMD_COMBOBOX_CHANGED:
    case GUI_CMD_SLIDER_CHANGED:
    case GUI_CMD_TREELIST_SELECTED: {
        std::string value;
        src->getValueText(value);
        logEvent(name + " = " + value);
        break;
    }
    default:
        logListCommand(ev);
        break;
    }
}

void Demo::onCommand(AppWindow* aw, GuiEvent& ev) {
    logCommand(ev);
    switch (ev.cmd.cmd_id) {
    case GUI_CMD_MODAL_CLOSED:
        // Returns at once because source_id holds a ModalResult here, not a widget id, and must
        // not be compared with the command ids below.
        onModalClosed(aw, ev);
        return;
    case GUI_CMD_COMBOBOX_CHANGED:
        reportComboChange(ev);
        break;
    case GUI_CMD_SLIDER_CHANGED:
        if (GuiSlider* s = dynamic_cast<GuiSlider*>(ev.cmd.source))
            tmInfoIn("onEvent", "Slider %d changed -> value=%.2f", s->mId, s->getValue());
        break;
    case GUI_CMD_BUTTON:
        if (ev.cmd.source_id == DEMO_COUNTER_BUTTON_ID) {
            // Counted before the label is tested, so presses are not lost while the label is null.
            ++g_autoRepeatCounter;
            if (autoRepeatCounterLabel) autoRepeatCounterLabel->setLabel(std::to_string(g_autoRepeatCounter));
        }
        break;
    default:
        break;
    }

    // Placed after the switch, so a slider in a dialog is still traced. Commands from a window
    // without a dialog end in onModalEvent, which keeps the main menu from quitting or opening
    // more dialogs meanwhile.
    if (hasModal()) {
        onModalEvent(aw, ev);
        return;
    }

    GuiObject* src = ev.cmd.source;
    if (src) {
        tmInfoIn("onEvent", "EVENT FROM %s [%d] window-id:%d", src->className(), src->mId, int(ev.window_id));
        // Decides what AppQuit means: from the main window it ends the application, from another
        // window it closes just that window.
        const bool fromMain = MainAppWindow && ev.window_id == MainAppWindow->id;
        if (fromMain) {
            // The menu test keeps a button whose id happens to be 8192 from opening the file
            // dialog. An id that openDemoDialog does not know falls through to the quit test.
            if (ev.cmd.cmd_id == GUI_CMD_MENU && openDemoDialog(aw, ev.cmd.source_id)) return;
            if (ev.cmd.source_id == int(Command::AppQuit)) {
                tmInfoIn("onEvent", "Demo-app shutdown");
                shutdown();
            }
        } else if (ev.cmd.source_id == int(Command::AppQuit)) {
            tmInfoIn("onEvent", "Closing window");
            requestDestroy(ev.window_id);
        }
    } else {
        tmInfoIn("onEvent", "EVENT FROM *NULL* !");
    }
    tmInfoIn("onEvent", "cmd-id:%d   source_id:%d   param: %d", ev.cmd.cmd_id, ev.cmd.source_id, int(ev.cmd.param));
}

void Demo::onModalClosed(AppWindow* aw, const GuiEvent& ev) {
    std::string line;
    // Has to run before requestDestroy, because the value is read from the dialog object itself.
    // Dialogs it does not describe, such as message boxes, get the plain word, as in "Dialog: Ja".
    if (!describeDialogResult(ev, line)) line = std::string("Dialog: ") + resultWord(ev.cmd.source_id);
    logEvent(line);
    // Normally the modal state has ended already; this only matters for a dialog that sent the
    // command itself without closing.
    if (aw && aw->main_window) closeModal(aw->main_window, 4711);
    requestDestroy(ev.window_id);
}

bool Demo::trackFocus(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        // Ctrl+C, kill or the session ending: like closing the main window. A screenplay
        // still playing did not reach its end.
        if (GuiDemoRunner* runner = demoRunner()) runner->interrupt();
        mQuitRequest = true;
        return false;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        // A click makes its window the active one without waiting for a focus event.
        m_activeId = e.button.windowID;
        return true;
    }
    if (e.type != SDL_WINDOWEVENT) return true;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        return false;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        m_activeId = e.window.windowID;
        mEngineFocus = true;
        tmInfoIn("onEvent", "Gained focus");
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Focus events of two windows may come in either order. Moving from window 1 to 2, a gain
        // for 2 followed by the loss for 1 keeps 2 active, because 1 no longer matches; the other
        // order passes through 0 and also ends at 2.
        if (e.window.windowID == m_activeId) {
            m_activeId = 0;
            mEngineFocus = false;
            tmInfoIn("onEvent", "Lost focus");
        }
        break;
    default:
        break;
    }
    return true;
}

void Demo::onModalEvent(AppWindow* aw, GuiEvent& ev) {
    GuiDialog* dlg = dialogOf(aw);
    if (ev.type == GE_Command) {
        if (!dlg) return;
        // A source that is no GuiButton gives null here and its command goes to the dialog's own
        // onCommand.
        GuiButton* b = dynamic_cast<GuiButton*>(ev.cmd.source);
        if (ev.cmd.cmd_id == GUI_CMD_BUTTON && b && b->mId == GUI_ID_MODAL_OK)
            dlg->onAccept();
        else if (ev.cmd.cmd_id == GUI_CMD_BUTTON && b && b->mId == GUI_ID_MODAL_CANCEL)
            dlg->onCancel();
        else
            dlg->onCommand(ev);
        return;
    }

    const SDL_Event& e = *ev.raw;
    // Runs before the modal filter, so quitting and focus changes count even for windows that the
    // dialog blocks.
    if (!trackFocus(e)) return;
    // The main window and dialogs that are not the modal one get nothing.
    if (!dlg || dlg != m_modal) return;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) {
        dlg->onCancel();
        return;
    }
    // Return and Escape are taken before the widgets, so a focused field does not see them; what
    // Enter does is left to the dialog's onAccept.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN) {
        dlg->onAccept();
        return;
    }
    tmInfoIn("onEvent", "onEvent: window-id:%d", int(ev.window_id));
    dlg->handleEvent(ev);
}

void Demo::onRawEvent(AppWindow* aw, GuiEvent& ev) {
    const SDL_Event& e = *ev.raw;
    if (!trackFocus(e)) return;
    if (e.type == SDL_WINDOWEVENT) tmInfoIn("onEvent", "SDL_WINDOWEVENT");
    // Shortcuts come first: F3 has already opened its dialog when the same key press reaches the
    // widgets of this window.
    if (e.type == SDL_KEYDOWN) onKeyDown(aw, e.key);
    // The widgets see the function keys too.
    if (aw && aw->main_window) aw->main_window->handleEvent(ev);
}

void Demo::onKeyDown(AppWindow* aw, const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
    case SDLK_F3:
        openTestDialog(aw);
        break;
    case SDLK_F4:
        openF4MessageBox(this, aw);
        break;
    case SDLK_F6:
        if (mBG) {
            if (GuiButton* b = mBG->getSelected()) tmInfoIn("onEvent", "BUTTON %d", b->mId);
        }
        break;
    case SDLK_F7:
        openFileDialog(aw, {});
        break;
    case SDLK_F8:
        openSaveDialog(aw);
        break;
    case SDLK_F9:
        openColorDialog(aw);
        break;
    case SDLK_d:
        if (key.keysym.mod & KMOD_ALT) openFileMenu();
        break;
    case SDLK_f:
        tmInfoIn("onEvent", "KEY PRESSED");
        break;
    default:
        // Alt with the letter a title underlines opens its menu ("&Hilfe": Alt+H).
        if (aw && !key.repeat) {
            // Key repeats are excluded, so holding the keys does not trigger the menu again and
            // again. The bar is null in a window without a menu bar.
            if (GuiMenuBar* bar = GuiMenuBar::of(aw->main_window)) bar->openByMnemonic(key.keysym.sym, key.keysym.mod);
        }
        break;
    }
}

// ---------------------------------------------------------------- dialogs

bool Demo::openDemoDialog(AppWindow* aw, int menuId) {
    switch (menuId) {
    case int(Command::FileOpen):
    case MENU_DLG_OPEN:
        openFileDialog(aw, {});
        return true;
    case int(Command::FileSave):
    case MENU_DLG_SAVE:
        openSaveDialog(aw);
        return true;
    case MENU_DLG_OPEN_PNG:
        openFileDialog(aw, {".png"});
        return true;
    case MENU_DLG_COLOR:
        openColorDialog(aw);
        return true;
    case MENU_DLG_TEST:
        openTestDialog(aw);
        return true;
    default:
        // False from here means that the id belongs to no demo dialog, and onCommand carries on
        // with it.
        return openDemoMessageBox(this, aw, menuId);
    }
}

// Has no hasModal test of its own: onKeyDown and openDemoDialog are reached from the event hook
// after a modal dialog has been ruled out. A new caller must check that first.
void Demo::openTestDialog(AppWindow*) {
    const char* title = "GuiEngine 2";
    AppWindow* dw = nullptr;
    try {
        dw = createAppDialog(this, title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                             SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE, DIALOG_GREY);
    } catch (const std::exception& e) {
        SDL_Log("Fenster \"%s\" kann nicht angelegt werden: %s", title, e.what());
        return;
    }
    if (!dw || !dw->main_window) {
        SDL_Log("Fenster \"%s\" kann nicht angelegt werden: %s", title, SDL_GetError());
        return;
    }
    GuiWindow* root = dw->main_window;

    buildTestDialogMenuBar(root);
    // onModalEvent recognises the two buttons by these ids; with another id a click would go to
    // the dialog's onCommand instead of onAccept or onCancel.
    GuiButton* ok = root->addChild(new GuiButton(root, GUI_ID_MODAL_OK, 10, 50, 100, 25, LIGHT_GREY, "Ok",
                                                 GuiDefaultFont, 0));
    ok->setTooltip("Übernehmen und schließen");
    ok->setName("ok");
    GuiButton* cancel = root->addChild(new GuiButton(root, GUI_ID_MODAL_CANCEL, 10, 80, 100, 25, LIGHT_GREY,
                                                     "Cancel", GuiDefaultFont, 0));
    cancel->setTooltip("Verwerfen und schließen");
    cancel->setName("cancel");
    GuiObject* field = buildTestDialogText(root);

    openModal(root);
    // Set once the dialog is modal. Without a field the focus stays as openModal left it.
    if (field) root->setFocus(field);
}

// ---------------------------------------------------------------- toggles

void logToggles(GuiButton* b) {
    if (!b) return;
    // Appends to the handlers already there, so calling this twice for a button logs its toggles
    // twice. The name is read at each toggle, so a later rename shows up.
    b->onToggled.push_back([](GuiButton* src, bool pressed) {
        logEvent(src->getName() + (pressed ? ": an" : ": aus"));
    });
}
