// The engine: libraries, native application windows, the main loop, modality, deferred
// texture destruction.
//
// Sections: globals and free functions · AppWindow · GuiEngine.
#pragma once

#include "GuiCaretManager.h"
#include "GuiGraphicsWarmup.h"
#include "GuiLoopObserver.h"
#include "GuiObject.h"
#include "GuiPixelBuffer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class GuiEngine;
class GuiWindow;
class GuiDemoRunner;

// One native window with its renderer, cairo drawing surface and root widget.
struct AppWindow {
    Uint32 id = 0;
    SDL_Window* window = nullptr;            // owned
    SDL_Renderer* renderer = nullptr;        // owned
    GuiWindow* main_window = nullptr;        // root widget, owned
    GuiEngine* gui_engine = nullptr;
    int w = 0, h = 0;                        // logical size of the window and of the surfaces
    std::string title;
    SDL_Color background{20, 20, 20, 255};   // not read by the toolkit
    GuiPixelBuffer pixels;                   // w*h*4 zero bytes under csurface
    cairo_surface_t* csurface = nullptr;     // owned
    cairo_t* cr = nullptr;                   // owned
    SDL_Surface* sdl_surface = nullptr;      // always null
    SDL_Texture* texture = nullptr;          // destroyed with the window if set
    // Kept by the presenter (GuiPresent.h): whether the back buffer still holds the frame shown
    // last, so that the root window may redraw only what changed, and the part of the window the
    // last render drew (empty: nothing changed).
    int presentMode = -1;                    // GuiPresentMode; chosen at the first present
    bool backBufferKept = false;
    SDL_Rect presentArea{0, 0, 0, 0};
    Uint64 presents = 0;
};

extern std::vector<AppWindow*> GuiGlobalWindowList;   // creation order: the frame order
extern AppWindow* MainAppWindow;
extern TTF_Font* GuiDefaultFont;                       // 14 px; null when loading failed
extern FT_Face GuiDefaultFace;
extern const unsigned char* GuiDefaultFontMemory;      // replaces the font file when set; not copied
extern size_t GuiDefaultFontMemorySize;
extern Uint32 GuiGlobalStartTime;
extern FT_Library ft;

// What the toolkit rasterised and created since the program started. A steady frame, with
// nothing changing on screen, adds nothing to either.
struct GuiRenderCounters {
    Uint64 textsRasterised = 0;              // strings rendered by SDL_ttf
    Uint64 texturesCreated = 0;              // textures made by the toolkit
};
extern GuiRenderCounters GuiCounters;

TTF_Font* GuiOpenFontAtSize(int pixelSize);
void GuiSetDefaultFontMemory(const unsigned char* data, size_t size);
AppWindow* GuiFindWindowById(Uint32 id);

// Deferred texture destruction: a retired texture is destroyed two presents later.
void EnqueueTextureForDestruction(SDL_Renderer* r, SDL_Texture* t);
void AfterPresentDestroyOld(SDL_Renderer* r);
void OnRendererDestroyed(SDL_Renderer* r);
void DestroyAllRetired();
size_t GuiRetiredTextureCount(SDL_Renderer* r);        // textures waiting for r (for tests)
bool GuiHasRetireBins(SDL_Renderer* r);                // whether r has an entry (for tests)

// Textures cached per renderer outside any widget (shared pictures) are released through these
// hooks when a window's renderer is about to be destroyed. Registering twice keeps one entry.
typedef void (*GuiRendererReleaseFn)(SDL_Renderer* r);
void GuiAddRendererReleaseHook(GuiRendererReleaseFn fn);
void GuiRemoveRendererReleaseHook(GuiRendererReleaseFn fn);
void GuiReleaseRendererCaches(SDL_Renderer* r);        // calls every hook with r

// Platform services.
void GuiSetWindowsDpiAware(bool aware);
bool GuiWindowsDpiAware();
void GuiApplyWindowsDpiHint();
bool isRunningUnderWine();
// For tests: the next finishAppWindow behaves as if SDL gave the window id 0.
void GuiSimulateWindowFinishFailure(bool on);
// Whether a window's accelerated renderer will be one of SDL's GL renderers.
bool GuiRendererWillUseGL();

void GuiCenterOver(const SDL_Rect& parent, const SDL_Rect& bounds, int w, int h, int& x, int& y);

class GuiEngine {
public:
    class Error {
    public:
        int mErrCode = 0;
    };

    GuiEngine();
    virtual ~GuiEngine();
    virtual void onFrame(AppWindow* aw) = 0;
    virtual void onEvent(AppWindow* aw, GuiEvent& ev) = 0;
    virtual void run();

    // The loop of run(), one piece at a time, so that tests can step it deterministically.
    void beginLoop();                        // what run() does before the first iteration
    void runIteration(bool pace = true);     // one iteration; pace = sleep out the frame period
    void endLoop();                          // what run() does after the last iteration
    bool quitting() const { return mQuit; }

    void shutdown() { mQuitRequest = true; }
    // Whether SDL holds a quit request (a signal, the session ending) not yet taken from its
    // queue; the request stays there for the loop.
    static bool quitPending();

    // Windows.
    AppWindow* createAppWindow(GuiEngine* engine, const std::string& title, int x, int y, int w, int h,
                               Uint32 flags, SDL_Color background);
    AppWindow* createAppDialog(GuiEngine* engine, const std::string& title, int x, int y, int w, int h,
                               Uint32 flags, SDL_Color background);
    template <class D, class... Args>
    AppWindow* createAppDialogAs(GuiEngine* engine, const std::string& title, int x, int y, int w, int h,
                                 Args&&... args);
    AppWindow* byId(Uint32 id) const;
    AppWindow* active() const { return byId(m_activeId); }
    AppWindow* activeAppWindow() const { return active(); }
    void setActive(Uint32 id) { m_activeId = id; }
    void requestDestroy(Uint32 id) { m_toDestroy.push_back(id); }
    void processDestroyRequests();
    bool destroyWindow(Uint32 id);
    void resizeAppWindow(AppWindow* aw, int w, int h);
    void resolveDialogPosition(int& x, int& y, int w, int h);
    void attachDialog(AppWindow* aw);
    GuiCaretManager& getCaretManager() { return mCaretManager; }

    // Modality.
    void openModal(GuiWindow* w);
    void closeModal(GuiWindow* w, int result);
    bool hasModal() const { return m_modal != nullptr; }

    // Events and frames.
    void injectEvent(const SDL_Event& e) { m_injected.push_back(e); }
    bool injectedEmpty() const { return m_injected.empty(); }
    bool pollEvent(SDL_Event& out);
    // The runner is only named here; the caller, which knows its class, converts it to its
    // observer side, so the engine never includes anything of the screenplay.
    template <class Runner>
    void setDemoRunner(Runner* runner) {
        mDemoRunner = runner;
        mLoopObserver = runner;
    }
    void setDemoRunner(std::nullptr_t) { mDemoRunner = nullptr; mLoopObserver = nullptr; }
    GuiDemoRunner* demoRunner() const { return mDemoRunner; }
    // An observer that wraps the runner (the monkey): it sees the loop; the runner stays the one
    // a quit interrupts.
    void setObserverOverRunner(GuiLoopObserver* o) { mLoopObserver = o; }
    // An observer that is not a screenplay runner (tools, tests); it replaces the runner's.
    void setLoopObserver(GuiLoopObserver* o) { mLoopObserver = o; mDemoRunner = nullptr; }
    GuiLoopObserver* loopObserver() const { return mLoopObserver; }
    static void requestFrame() { sFrameRequested = sFrameRequestedNext = true; }
    void finishFrame();
    bool frameNeeded() const;
    void setFramesOnDemand(bool on) { mFramesOnDemand = on; }
    bool framesOnDemand() const { return mFramesOnDemand; }
    void setTargetFPS(int fps) { mTargetFPS = fps; }
    Uint32 framePeriod() const { return mFramePeriod; }  // set by beginLoop from mTargetFPS
    static Uint32 frameDelay(Uint32 period, Uint32 elapsed);  // sleep left after an iteration

    // Start size and fullscreen.
    bool takeCommandLineOptions(int& argc, char** argv);
    static bool parseWindowSize(const std::string& text, int& w, int& h, bool& fullscreen);
    void setStartWindowSize(int w, int h) { mStartW = w; mStartH = h; }
    void setStartFullscreen(bool on) { mStartFullscreen = on; }
    void applyStartWindowSize();
    void toggleFullscreen();
    void setFullscreenKey(SDL_Keycode key) { mFullscreenKey = key; }
    bool handleFullscreenKey(const SDL_Event& e);

    // The pieces of window creation, shared by the window and dialog factories.
    AppWindow* createBareAppWindow(const std::string& title, int x, int y, int w, int h, Uint32 flags);
    bool finishAppWindow(AppWindow* aw, const std::string& title, int w, int h);
    void discardBareAppWindow(AppWindow* aw);  // undoes createBareAppWindow
    // Bare window, the root that makeRoot builds on it, then the finish; nothing is left
    // behind when a step fails (null) or the root's constructor throws (rethrown).
    AppWindow* createWithRoot(GuiEngine* engine, const std::string& title, int x, int y, int w, int h, Uint32 flags,
                              const std::function<GuiWindow*(AppWindow*)>& makeRoot);

    bool mQuitRequest = false;
    bool mQuit = false;
    bool mEngineFocus = false;
    Uint32 m_activeId = 0;
    Uint32 m_prevActiveId = 0;
    IEditable* m_prevEditable = nullptr;
    std::unordered_map<Uint32, AppWindow*> m_byId;
    std::vector<Uint32> m_toDestroy;
    std::deque<SDL_Event> m_injected;
    GuiDemoRunner* mDemoRunner = nullptr;    // not owned
    GuiLoopObserver* mLoopObserver = nullptr; // the runner's observer side, not owned
    GuiWindow* m_modal = nullptr;
    Uint32 m_modalId = 0;
    GuiCaretManager mCaretManager;
    int mTargetFPS = 60;
    bool mFramesOnDemand = false;
    int mStartW = 0, mStartH = 0;
    bool mStartFullscreen = false;
    bool mStartSizeApplied = false;
    SDL_Keycode mFullscreenKey = SDLK_F11;
    Uint32 mFrameCount = 0;                  // iterations run

    static bool sFrameRequested;
    static bool sFrameRequestedNext;

private:
    void handleEventOfIteration(SDL_Event& e);

    static constexpr int MAX_INJECTED_MOTIONS = 64;  // motions of a glide taken in one iteration
    Uint32 mFramePeriod = 16;
    bool mInjectedTaken = false;             // the last event polled was an injected one
    GuiGraphicsWarmup mGraphicsWarmup;       // until the first renderer exists
};

// A dialog window whose root is a D, built with (aw, -1, 0, 0, w, h, grey, args...).
template <class D, class... Args>
AppWindow* GuiEngine::createAppDialogAs(GuiEngine* engine, const std::string& title, int x, int y, int w, int h,
                                        Args&&... args) {
    resolveDialogPosition(x, y, w, h);
    AppWindow* aw = createWithRoot(engine, title, x, y, w, h, SDL_WINDOW_SHOWN, [&](AppWindow* bare) -> GuiWindow* {
        return new D(bare, -1, 0, 0, w, h, SDL_Color{200, 200, 200, 255}, std::forward<Args>(args)...);
    });
    if (aw) attachDialog(aw);
    return aw;
}
