#include "GuiApp.h"

#include "GuiDemoRunner.h"
#include "GuiDialog.h"
#include "GuiPresent.h"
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
        root->update(SDL_GetTicks());
        const GuiLoopObserver* o = loopObserver();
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
            if (GuiDemoRunner* r = demoRunner()) r->interrupt();
            mQuitRequest = true;
            return;
        }
        if (e.type == SDL_MOUSEBUTTONDOWN) m_activeId = e.button.windowID;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_activeId = e.window.windowID;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) return;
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
        }
        aw->main_window->handleEvent(ev);
    }

private:
    void onCommandEvent(AppWindow* aw, GuiEvent& ev) {
        if (ev.cmd.cmd_id == GUI_CMD_MODAL_CLOSED) {
            requestDestroy(ev.window_id);
        } else if (aw && hasModal() && aw->main_window == m_modal) {
            auto* dlg = dynamic_cast<GuiDialog*>(aw->main_window);
            if (dlg && ev.cmd.cmd_id == GUI_CMD_BUTTON && ev.cmd.source_id == GUI_ID_MODAL_OK) dlg->onAccept();
            else if (dlg && ev.cmd.cmd_id == GUI_CMD_BUTTON && ev.cmd.source_id == GUI_ID_MODAL_CANCEL) dlg->onCancel();
            else if (dlg) dlg->onCommand(ev);
        }
        if (mApp->onCommand) mApp->onCommand(ev);
    }

    GuiApp* mApp;
};

namespace {

std::string executableDir() {
    std::string dir;
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    }
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

bool parseSpeed(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text && out > 0.0 && out < 1e6;
}

}  // namespace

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
    mEngine->setFramesOnDemand(true);
}

GuiApp::~GuiApp() {
    // The engine asks the runner to close its fonts: the runner goes after the engine.
    mEngine.reset();
    mRunner.reset();
    GuiSetDefaultFontMemory(nullptr, 0);
}

GuiWindow* GuiApp::window(const std::string& title, int w, int h, SDL_Color background) {
    if (!mEngine) return nullptr;
    AppWindow* aw = mEngine->createAppWindow(mEngine.get(), title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                             SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE, background);
    if (!aw) return nullptr;
    if (!MainAppWindow) MainAppWindow = aw;
    return aw->main_window;
}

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
        } else if (a == "--demo" || a == "--demo-speed") {
            mUsageError = true;
        }
    }
    if (mTestMode && mScreenplay.empty()) mUsageError = true;
    if (mUsageError) std::fprintf(stderr, "Aufruf: [--testmode] [--demo DREHBUCH [--demo-speed FAKTOR]]\n");
}

bool GuiApp::startScreenplay() {
    if (mScreenplay.empty()) return true;
    mRunner.reset(new GuiDemoRunner(mEngine.get()));
    if (!mRunner->load(mScreenplay)) {
        std::fprintf(stderr, "%s\n", mRunner->error().c_str());
        return false;
    }
    if (mSpeed > 0.0) mRunner->setSpeed(mSpeed);
    mRunner->setQuitAtEnd(mTestMode);
    mEngine->setDemoRunner(mRunner.get());
    return true;
}

int GuiApp::run() {
    if (!mEngine || mUsageError) return EXIT_USAGE;
    if (mScreenplays && !startScreenplay()) return EXIT_USAGE;
    mEngine->run();
    if (mRunner) {
        const int state = mRunner->state();
        if (state == GuiDemoRunner::Failed) return EXIT_FAILED;
        if (mTestMode) {
            const bool ok = state == GuiDemoRunner::Finished && !mRunner->endedWithoutFinish();
            if (!ok) std::fprintf(stderr, "Testmodus: nicht zu Ende gespielt\n");
            return ok ? mStatus : EXIT_FAILED;
        }
    }
    return mStatus;
}

void GuiApp::quit(int status) {
    mStatus = status;
    if (mEngine) mEngine->shutdown();
}

GuiEngine* GuiApp::engine() const { return mEngine.get(); }
