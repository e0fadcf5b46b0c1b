/*
 * Gives a program one object that finds the default font, starts the engine, opens windows and
 * dialogs, and turns the outcome of the loop into an exit status. The nested Engine receives
 * frames and events and calls back into GuiApp: keys go to keyActivates, commands to routeCommand,
 * close requests to wantsClose. Windows and enableScreenplays come before run(), which starts a
 * screenplay, recording or monkey and then enters the engine's loop. If the constructor fails,
 * mEngine stays null, window() returns null and run() returns EXIT_USAGE. Dialogs answer later,
 * through callbacks that wait in mDialogDone for the closing command.
 */
#include "GuiApp.h"

#include "GuiButton.h"
#include "GuiDemoRunner.h"
#include "GuiMonkey.h"
#include "GuiRecorder.h"
#include "GuiDialog.h"
#include "GuiLayout.h"
#include "GuiMenuBar.h"
#include "GuiMessageBoxDialog.h"
#include "GuiOpenFileDialog.h"
#include "GuiPresent.h"
#include "GuiSaveFileDialog.h"
#include "GuiTextCtrl.h"
#include "GuiWindow.h"

#include "tamsel.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#ifndef CORVANE_INSTALL_FONT_DIR
#define CORVANE_INSTALL_FONT_DIR ""
#endif

// The engine under the face: frames on demand, raw events to the window they name, modal
// dialogs with Escape and Return, commands to the application's handler.
class GuiApp::Engine : public GuiEngine {
public:
    explicit Engine(GuiApp* app) : mApp(app) {}

    void onFrame(AppWindow* aw) override {
        GuiWindow* root = aw->main_window;
        if (!root) return;
        // Runs before the frameNeeded test, so a change made by onUpdate can still be drawn in
        // this same frame. Tying it to the main window keeps it from running again for every open
        // dialog.
        if (aw == MainAppWindow && mApp->onUpdate) mApp->onUpdate();
        root->update(SDL_GetTicks());
        const GuiLoopObserver* o = loopObserver();
        // Without a need for a frame nothing is drawn or presented, except while an observer is
        // running.
        if (!frameNeeded() && !(o && o->running())) return;
        root->render(aw->renderer);
        GuiPresent(aw);
    }

    void onEvent(AppWindow* aw, GuiEvent& ev) override {
        if (ev.type == GE_Command) {
            onCommandEvent(aw, ev);
            return;
        }
        if (!ev.raw || !aw || !aw->main_window) return;
        const SDL_Event& e = *ev.raw;
        if (e.type == SDL_QUIT) {
            // The application's answer decides whether the loop ends; a running screenplay is
            // interrupted only if it does.
            mQuitRequest = mApp->wantsClose();
            if (GuiDemoRunner* r = demoRunner(); r && mQuitRequest) r->interrupt();
            return;
        }
        // The engine turns a window's close request into a quit and the event into NONE: only
        // the main window ends the program, and it may ask first; a dialog's close cancels it.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_NONE && mQuitRequest && e.window.windowID) {
            if (aw != MainAppWindow) {
                // Takes back the quit the engine has already set, so closing a dialog's window
                // leaves the program running.
                mQuitRequest = false;
                if (auto* dlg = dynamic_cast<GuiDialog*>(aw->main_window); dlg && dlg == m_modal) dlg->onCancel();
            } else {
                mQuitRequest = mApp->wantsClose();
            }
            return;
        }
        if (e.type == SDL_MOUSEBUTTONDOWN) m_activeId = e.button.windowID;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_activeId = e.window.windowID;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) return;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            GuiLayout::applyAll(aw->main_window);
        // With a modal dialog open, Escape and Return go to the dialog and other events of its
        // window fall through to handleEvent. Default buttons and menu mnemonics are reached only
        // when no dialog is open.
        if (hasModal()) {
            auto* dlg = dynamic_cast<GuiDialog*>(aw->main_window);
            if (!dlg || dlg != m_modal) return;  // the other windows wait for the dialog
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) {
                dlg->onCancel();
                return;
            }
            if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) {
                dlg->onAccept();
                return;
            }
        } else if (mApp->keyActivates(aw->main_window, e)) {
            return;
        } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            GuiMenuBar* bar = GuiMenuBar::of(aw->main_window);
            if (bar && bar->openByMnemonic(e.key.keysym.sym, e.key.keysym.mod)) return;
        }
        aw->main_window->handleEvent(ev);
    }

private:
    // Handles the dialog side of a command first, then passes every command on to the
    // application's handlers, including those a modal dialog has already acted on.
    void onCommandEvent(AppWindow* aw, GuiEvent& ev) {
        if (ev.cmd.cmd_id == GUI_CMD_MODAL_CLOSED) {
            // routeCommand below still hands ev.cmd.source to the dialog's callback, which reads
            // the chosen path from it, so the dialog object has to outlive this call.
            requestDestroy(ev.window_id);
        } else if (aw && hasModal() && aw->main_window == m_modal) {
            auto* dlg = dynamic_cast<GuiDialog*>(aw->main_window);
            if (dlg && ev.cmd.cmd_id == GUI_CMD_BUTTON && ev.cmd.source_id == GUI_ID_MODAL_OK) dlg->onAccept();
            else if (dlg && ev.cmd.cmd_id == GUI_CMD_BUTTON && ev.cmd.source_id == GUI_ID_MODAL_CANCEL) dlg->onCancel();
            else if (dlg) dlg->onCommand(ev);
        }
        mApp->routeCommand(ev);
    }

    GuiApp* mApp;
};

namespace {

// Returns the program's folder without trailing separators, so "/opt/app/bin/" becomes
// "/opt/app/bin"; a lone "/" is kept by the size test. It is empty when SDL cannot tell the path.
// The string from SDL_GetBasePath belongs to the caller and must be released with SDL_free.
std::string executableDir() {
    std::string dir;
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    }
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

// An empty file counts as a failure, so the font search moves on to the next place.
bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

// Accepts a number only if it fills the whole text and lies above 0 and below 1e6: "0.5" passes,
// while "2x" stops before the end and "" consumes nothing. out is written even when the result is
// false.
bool parseSpeed(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text && out > 0.0 && out < 1e6;
}

}  // namespace

// Lists the candidates in order of precedence. For "/usr/bin" the first two are
// "/usr/bin/data/fonts/Vera.ttf" and "/usr/bin/../share/corvane/fonts/Vera.ttf". CORVANE_FONT
// comes last, so it takes effect only when no earlier place yields a font.
std::vector<std::string> GuiApp::fontPlaces(const std::string& exeDir) {
    std::vector<std::string> places;
    if (!exeDir.empty()) {
        places.push_back(exeDir + "/data/fonts/Vera.ttf");
        places.push_back(exeDir + "/../share/corvane/fonts/Vera.ttf");
    }
    if (*CORVANE_INSTALL_FONT_DIR) places.push_back(std::string(CORVANE_INSTALL_FONT_DIR) + "/Vera.ttf");
    if (const char* env = std::getenv("CORVANE_FONT")) {
        if (*env) places.push_back(env);
    }
    return places;
}

GuiApp::GuiApp(int argc, char** argv) {
    for (int i = 0; i < argc && argv && argv[i]; ++i) mArgs.emplace_back(argv[i]);
    // A program on the face says nothing of its own accord; CORVANE_VERBOSE=1 lets the library talk.
    const char* verbose = std::getenv("CORVANE_VERBOSE");
    tmSetLibraryOutput(verbose && *verbose && std::string(verbose) != "0");

    std::string tried;
    // Stops at the first file with content; the places that failed are kept for the error message.
    for (const std::string& place : fontPlaces(executableDir())) {
        if (readFile(place, mFontBytes)) break;
        tried += (tried.empty() ? "" : ", ") + place;
    }
    if (mFontBytes.empty()) {
        mError = "corvane: the default font Vera.ttf was not found; looked in: " + (tried.empty() ? "(nowhere)" : tried) +
                 " (CORVANE_FONT may name the file)";
        std::fprintf(stderr, "%s\n", mError.c_str());
        return;
    }
    GuiSetDefaultFontMemory(mFontBytes.data(), mFontBytes.size());
    try {
        mEngine.reset(new Engine(this));
    } catch (const GuiEngine::Error&) {
        mError = std::string("corvane: the window system did not start: ") + SDL_GetError();
        std::fprintf(stderr, "%s\n", mError.c_str());
        return;
    }
    // From here on onFrame draws only when frameNeeded() or a running observer asks for it.
    mEngine->setFramesOnDemand(true);
}

GuiApp::~GuiApp() {
    // The engine asks its observer to close its fonts: the observers go after the engine.
    mEngine.reset();
    mMonkey.reset();
    mRecorder.reset();
    mRunner.reset();
    // The members are destroyed after this body, so mFontBytes still exists while the default font
    // is unregistered, and the engine that used it is already gone.
    GuiSetDefaultFontMemory(nullptr, 0);
}

GuiWindow* GuiApp::window(const std::string& title, int w, int h, SDL_Color background) {
    if (!mEngine) return nullptr;
    AppWindow* aw = mEngine->createAppWindow(mEngine.get(), title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                             SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE, background);
    if (!aw) return nullptr;
    // The first window created becomes the main one: onUpdate runs with its frames, and closing it
    // asks onClose.
    if (!MainAppWindow) MainAppWindow = aw;
    return aw->main_window;
}

// Only reads and checks the options; startScreenplay acts on them from run(). Arguments it does
// not know are skipped, which leaves them to the program. A mistake sets mUsageError, and run()
// then returns EXIT_USAGE without entering the loop.
void GuiApp::enableScreenplays() {
    mScreenplays = true;
    for (size_t i = 1; i < mArgs.size(); ++i) {
        const std::string& a = mArgs[i];
        if (a == "--testmode" || a == "-t") {
            mTestMode = true;
        } else if (a == "--demo" && i + 1 < mArgs.size()) {
            mScreenplay = mArgs[++i];
        } else if (a == "--demo-speed" && i + 1 < mArgs.size()) {
            if (!parseSpeed(mArgs[++i].c_str(), mSpeed)) mUsageError = true;
        } else if (a == "--record" && i + 1 < mArgs.size()) {
            mRecordPath = mArgs[++i];
        } else if (a == "--monkey" && i + 1 < mArgs.size()) {
            mMonkeySeed = mArgs[++i];
            // The seed stays a string because an empty one means that no monkey was asked for; "0"
            // is a valid seed. Digits only, so the later strtoull cannot meet a sign or stray
            // text.
            if (mMonkeySeed.empty() || mMonkeySeed.find_first_not_of("0123456789") != std::string::npos)
                mUsageError = true;
        } else if (a == "--monkey-steps" && i + 1 < mArgs.size()) {
            // atoi gives 0 for text that is no number, which the test below rejects as well.
            mMonkeySteps = std::atoi(mArgs[++i].c_str());
            if (mMonkeySteps < 1) mUsageError = true;
        } else if (a == "--monkey-out" && i + 1 < mArgs.size()) {
            mMonkeyOut = mArgs[++i];
        } else if (a == "--monkey-check") {
            // An option that needs a value but stands last fails its i + 1 test above and ends in
            // the branch below as a usage error.
            mMonkeyCheck = true;
        } else if (a == "--demo" || a == "--demo-speed" || a == "--record" || a == "--monkey" ||
                   a == "--monkey-steps" || a == "--monkey-out") {
            mUsageError = true;
        }
    }
    // Test mode judges a screenplay, so it needs one.
    if (mTestMode && mScreenplay.empty()) mUsageError = true;
    // A recording and the monkey take the input a screenplay would give; one at a time.
    const bool playing = mTestMode || !mScreenplay.empty();
    if (!mRecordPath.empty() && (playing || !mMonkeySeed.empty())) mUsageError = true;
    if (!mMonkeySeed.empty() && (playing || mMonkeyCheck)) mUsageError = true;
    // The check watches a screenplay being played; without one it would have nothing to watch.
    if (mMonkeyCheck && !playing) mUsageError = true;
    if (mUsageError)
        std::fprintf(stderr, "Aufruf: [--testmode] [--demo DREHBUCH [--demo-speed FAKTOR]] [--record DATEI]\n"
                             "       [--monkey STARTWERT [--monkey-steps N] [--monkey-out DATEI]] [--monkey-check]\n");
}

// Sets up at most one of monkey, recording and screenplay; enableScreenplays has already refused
// their combinations. With none of them asked for it returns true and does nothing. On false a
// message has been printed and run() gives up before the loop.
bool GuiApp::startScreenplay() {
    if (!mMonkeySeed.empty()) {
        mRunner.reset(new GuiDemoRunner(mEngine.get()));
        if (mSpeed > 0.0) mRunner->setSpeed(mSpeed);
        const int steps = mMonkeySteps > 0 ? mMonkeySteps : GuiMonkey::DEFAULT_STEPS;
        // A seed too large for the type becomes the largest value, as strtoull defines it, and
        // does not wrap around.
        mMonkey.reset(new GuiMonkey(mEngine.get(), mRunner.get(), std::strtoull(mMonkeySeed.c_str(), nullptr, 10), steps));
        // The output file is tried before anything is attached to the engine, so a bad path ends
        // the start early.
        if (!mMonkeyOut.empty() && !mMonkey->writeScreenplayTo(mMonkeyOut)) {
            std::fprintf(stderr, "Affen-Datei \"%s\" kann nicht angelegt werden\n", mMonkeyOut.c_str());
            return false;
        }
        mEngine->setDemoRunner(mRunner.get());
        mEngine->setObserverOverRunner(mMonkey.get());
        return true;
    }
    if (!mRecordPath.empty()) {
        mRecorder.reset(new GuiRecorder(mEngine.get(), mRecordPath));
        return true;
    }
    if (mScreenplay.empty()) return true;
    mRunner.reset(new GuiDemoRunner(mEngine.get()));
    // The runner is handed to the engine only after the screenplay has loaded.
    if (!mRunner->load(mScreenplay)) {
        std::fprintf(stderr, "%s\n", mRunner->error().c_str());
        return false;
    }
    if (mSpeed > 0.0) mRunner->setSpeed(mSpeed);
    // Outside test mode the program stays open after the last step of the screenplay.
    mRunner->setQuitAtEnd(mTestMode);
    mEngine->setDemoRunner(mRunner.get());
    if (mMonkeyCheck) {
        // Built without seed and steps, this monkey accompanies the loaded screenplay; its
        // failed() still decides the exit status in run().
        mMonkey.reset(new GuiMonkey(mEngine.get(), mRunner.get()));
        mEngine->setObserverOverRunner(mMonkey.get());
    }
    return true;
}

// Runs the loop, then picks the exit status in order of precedence: an unwritten recording, a
// failed monkey, a failed screenplay, and last the status given to quit().
int GuiApp::run() {
    if (!mEngine || mUsageError) return EXIT_USAGE;
    GuiLayout::applyAll(nullptr);
    if (mScreenplays && !startScreenplay()) return EXIT_USAGE;
    mEngine->run();
    if (mRecorder) {
        // The loop can end while the recording is still open; it has to be stopped before
        // written() is asked.
        if (!mRecorder->stopped()) mRecorder->stop();
        if (!mRecorder->written()) return EXIT_FAILED;
    }
    if (mMonkey && mMonkey->failed()) return EXIT_FAILED;
    // A seeded monkey run that found nothing is a success, whatever status the program passed to
    // quit().
    if (mMonkey && !mMonkeySeed.empty()) return EXIT_OK;
    if (mRunner) {
        const int state = mRunner->state();
        if (state == GuiDemoRunner::Failed) return EXIT_FAILED;
        if (mTestMode) {
            // Passing needs both the Finished state and a screenplay that did not end without its
            // finish. The program's own status still counts then: after quit(3) a completed test
            // returns 3.
            const bool ok = state == GuiDemoRunner::Finished && !mRunner->endedWithoutFinish();
            if (!ok) std::fprintf(stderr, "Testmodus: nicht zu Ende gespielt\n");
            return ok ? mStatus : EXIT_FAILED;
        }
    }
    return mStatus;
}

void GuiApp::quit(int status) {
    // Stored before the early return, so run() reports this status even if the screenplay ends the
    // loop later. The last call wins.
    mStatus = status;
    // In test mode the screenplay decides when the run ends: it may still want to see what the
    // program did last (the command that asked to quit); its finish then ends the run.
    if (mTestMode && mRunner && mRunner->running()) return;
    if (mEngine) mEngine->shutdown();
}

GuiEngine* GuiApp::engine() const { return mEngine.get(); }

// Without an onClose handler closing is allowed; a handler that returns false keeps the program
// open and may call quit() later, as after a question.
bool GuiApp::wantsClose() { return !onClose || onClose(); }

// Keeps one handler per source: a second call replaces the first, and a null source is ignored.
void GuiApp::on(GuiObject* source, std::function<void(const GuiEvent&)> fn) {
    if (source) mHandlers[source] = std::move(fn);
}

void GuiApp::onMenu(int entryId, std::function<void()> fn) { mMenuHandlers[entryId] = std::move(fn); }

// Stored under the button's owner, so each window can have its own. keyActivates looks it up by
// the window that received the key, so the button's mOwner must be that window.
void GuiApp::setDefaultButton(GuiButton* button) {
    if (button && button->mOwner) mDefaultButtons[button->mOwner] = button;
}

void GuiApp::setCancelButton(GuiButton* button) {
    if (button && button->mOwner) mCancelButtons[button->mOwner] = button;
}

// Lets Return press the default button and Escape the cancel button of root; true means the key is
// used up and must not reach the widgets. Held keys are ignored, so one long press activates once,
// and an open popup keeps its keys.
bool GuiApp::keyActivates(GuiWindow* root, const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat || !root->mPopupStack.empty()) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    GuiButton* button = nullptr;
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        auto* text = dynamic_cast<GuiTextCtrl*>(root->getFocus());
        if (text && text->isMultiLine()) return false;   // Return is a line feed there
        auto it = mDefaultButtons.find(root);
        if (it != mDefaultButtons.end()) button = it->second;
    } else if (key == SDLK_ESCAPE) {
        auto it = mCancelButtons.find(root);
        if (it != mCancelButtons.end()) button = it->second;
    }
    // The maps hold plain pointers, so the button is activated only while it is still a child of
    // root.
    if (!button || !root->isChild(button)) return false;
    button->activate();
    return true;
}

// Offers a command in turn to the dialog callback, the menu handler, the handler of its source and
// onCommand. No stage consumes it, so a menu choice with its own handler reaches onCommand too.
void GuiApp::routeCommand(GuiEvent& ev) {
    // Copies: a handler may replace itself or open a dialog that adds another.
    if (ev.cmd.cmd_id == GUI_CMD_MODAL_CLOSED) {
        auto done = mDialogDone.find(ev.cmd.source);
        if (done != mDialogDone.end()) {
            // Moved out and erased before the call: the callback runs once, and it may open
            // another dialog, which adds to this same map.
            auto fn = std::move(done->second);
            mDialogDone.erase(done);
            if (fn) fn(ev);
        }
    }
    if (ev.cmd.cmd_id == GUI_CMD_MENU) {
        auto menu = mMenuHandlers.find(ev.cmd.source_id);
        if (menu != mMenuHandlers.end()) {
            auto fn = menu->second;
            if (fn) fn();
        }
    }
    auto it = mHandlers.find(ev.cmd.source);
    if (it != mHandlers.end()) {
        auto fn = it->second;
        if (fn) fn(ev);
    }
    if (onCommand) onCommand(ev);
}

template <class D, class... Args>
D* GuiApp::openDialog(const char* title, int w, int h, Args&&... args) {
    // The caller gets null both here and when the window cannot be created; its callback is then
    // never registered.
    if (!mEngine || mEngine->hasModal()) return nullptr;   // one dialog at a time
    AppWindow* aw = mEngine->createAppDialogAs<D>(mEngine.get(), title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                  w, h, std::forward<Args>(args)...);
    D* dlg = aw ? dynamic_cast<D*>(aw->main_window) : nullptr;
    if (dlg) mEngine->openModal(dlg);
    return dlg;
}

// Returns at once; done receives the result when the closing command arrives, with source_id
// carrying the ModalResult. False means no box was opened and done will not be called.
bool GuiApp::messageBox(const std::string& text, const std::string& caption, long style,
                        std::function<void(ModalResult)> done) {
    GuiMessageBoxDialog* box = mEngine ? GuiMessageBox(text, caption, style, -1, -1) : nullptr;
    if (!box) return false;
    mDialogDone[box] = [done](const GuiEvent& ev) {
        if (done) done(ModalResult(ev.cmd.source_id));
    };
    return true;
}

namespace {

// Wraps a path callback so that it runs only when the dialog closed with Ok and a file was
// accepted. Cancelling calls nothing, so callers get no notice of it.
std::function<void(const GuiEvent&)> whenChosen(std::function<void(const std::string&)> chosen) {
    return [chosen](const GuiEvent& ev) {
        auto* f = dynamic_cast<GuiFileDialog*>(ev.cmd.source);
        if (f && ModalResult(ev.cmd.source_id) == ModalResult::Ok && f->wasAccepted() && chosen)
            chosen(f->getSelectedPath());
    };
}

}  // namespace

// The result tells whether the dialog was opened, not whether a file was chosen; that arrives
// through chosen.
bool GuiApp::openFile(const std::string& folder, const std::vector<std::string>& extensions,
                      std::function<void(const std::string&)> chosen) {
    auto* dlg = openDialog<GuiOpenFileDialog>("Datei öffnen", 480, 420, folder, extensions);
    if (dlg) mDialogDone[dlg] = whenChosen(std::move(chosen));
    return dlg != nullptr;
}

bool GuiApp::saveFile(const std::string& folder, const std::string& name,
                      std::function<void(const std::string&)> chosen) {
    // Passes no extensions, unlike openFile, and hands name to the dialog.
    auto* dlg = openDialog<GuiSaveFileDialog>("Datei speichern", 480, 420, folder, std::vector<std::string>(), name);
    if (dlg) mDialogDone[dlg] = whenChosen(std::move(chosen));
    return dlg != nullptr;
}
