// Sections: globals and fonts · retire bins · per-renderer caches · platform services ·
// engine life · windows · dialogs and modality · destruction and resizing · main loop ·
// start size and fullscreen.
#include "GuiEngine.h"

#include "GuiDialog.h"
#include "GuiRendererChoice.h"
#include "GuiTexelFill.h"
#include "GuiTextMeasure.h"
#include "GuiTextTexture.h"
#include "GuiWindow.h"
#include "tamsel.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>

// ---------------------------------------------------------------------------------------------
// Globals and fonts

std::vector<AppWindow*> GuiGlobalWindowList;
AppWindow* MainAppWindow = nullptr;
TTF_Font* GuiDefaultFont = nullptr;
FT_Face GuiDefaultFace = nullptr;
const unsigned char* GuiDefaultFontMemory = nullptr;
size_t GuiDefaultFontMemorySize = 0;
Uint32 GuiGlobalStartTime = 0;
GuiRenderCounters GuiCounters;
FT_Library ft = nullptr;

bool GuiEngine::sFrameRequested = true;
bool GuiEngine::sFrameRequestedNext = true;

static const char* const kDefaultFontPath = "data/fonts/Vera.ttf";

namespace {
// The font file's bytes, read once per engine: fonts opened from a file stream seek and read
// the file for every glyph they load (thousands of system calls for the first frame), fonts
// opened from memory do not. Freed after TTF_Quit, when no font can still read them.
struct FontFileBytes {
    void* data = nullptr;
    size_t size = 0;
};
FontFileBytes gFontFile;

void loadFontFile() {
    gFontFile.data = SDL_LoadFile(kDefaultFontPath, &gFontFile.size);
    if (!gFontFile.data) gFontFile.size = 0;
}

void freeFontFile() {
    SDL_free(gFontFile.data);
    gFontFile = FontFileBytes();
}

// What fonts open from: the bytes given to GuiSetDefaultFontMemory, else the file's bytes.
const unsigned char* fontBytes(size_t& size) {
    if (GuiDefaultFontMemory) {
        size = GuiDefaultFontMemorySize;
        return GuiDefaultFontMemory;
    }
    size = gFontFile.size;
    return static_cast<const unsigned char*>(gFontFile.data);
}
}  // namespace

// Every font opened here is registered with its size and source, so that label widths can be
// measured from tables instead of by shaping (GuiTextMeasure).
TTF_Font* GuiOpenFontAtSize(int pixelSize) {
    TTF_Font* font = nullptr;
    size_t size = 0;
    const unsigned char* bytes = fontBytes(size);
    if (bytes) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
        if (!rw) return nullptr;
        font = TTF_OpenFontRW(rw, 1, pixelSize);  // the stream closes with the font
    } else {
        font = TTF_OpenFont(kDefaultFontPath, pixelSize);
    }
    if (font) GuiRegisterFont(ft, font, pixelSize, kDefaultFontPath, bytes, size);
    return font;
}

void GuiSetDefaultFontMemory(const unsigned char* data, size_t size) {
    // Tables are told apart by the address of their bytes, which new bytes may take again.
    if (data != GuiDefaultFontMemory || size != GuiDefaultFontMemorySize) GuiForgetFonts();
    GuiDefaultFontMemory = data;
    GuiDefaultFontMemorySize = size;
}

AppWindow* GuiFindWindowById(Uint32 id) {
    for (AppWindow* aw : GuiGlobalWindowList)
        if (aw->id == id) return aw;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Retire bins: the renderer may still reference a texture in the two frames after it was used.

namespace {

struct RetireBins {
    int delay = 3;
    std::vector<SDL_Texture*> bins[3];
    int idx = 0;
};

// Function-local, so that it exists whenever a texture is retired, static destruction included.
std::unordered_map<SDL_Renderer*, RetireBins>& retireMap() {
    static std::unordered_map<SDL_Renderer*, RetireBins> map;
    return map;
}

void destroyBins(RetireBins& rb) {
    for (auto& bin : rb.bins) {
        for (SDL_Texture* t : bin) {
            GuiForgetTexelTexture(t);
            SDL_DestroyTexture(t);
        }
        bin.clear();
    }
}

}  // namespace

void EnqueueTextureForDestruction(SDL_Renderer* r, SDL_Texture* t) {
    if (!r || !t) return;
    RetireBins& rb = retireMap()[r];
    rb.bins[rb.idx].push_back(t);
}

void AfterPresentDestroyOld(SDL_Renderer* r) {
    if (!r) return;
    auto it = retireMap().find(r);
    if (it == retireMap().end()) return;
    RetireBins& rb = it->second;
    rb.idx = (rb.idx + 1) % rb.delay;
    for (SDL_Texture* t : rb.bins[rb.idx]) {
        GuiForgetTexelTexture(t);
        SDL_DestroyTexture(t);
    }
    rb.bins[rb.idx].clear();
}

void OnRendererDestroyed(SDL_Renderer* r) {
    GuiForgetTexelRenderer(r);
    auto it = retireMap().find(r);
    if (it == retireMap().end()) return;
    destroyBins(it->second);
    retireMap().erase(it);
}

void DestroyAllRetired() {
    for (auto& entry : retireMap()) destroyBins(entry.second);
    retireMap().clear();
}

size_t GuiRetiredTextureCount(SDL_Renderer* r) {
    auto it = retireMap().find(r);
    if (it == retireMap().end()) return 0;
    size_t n = 0;
    for (const auto& bin : it->second.bins) n += bin.size();
    return n;
}

bool GuiHasRetireBins(SDL_Renderer* r) { return retireMap().count(r) != 0; }

// ---------------------------------------------------------------------------------------------
// Per-renderer caches: widgets that keep textures per renderer (outside any widget) register a
// release function, called when a window's renderer is about to go.

namespace {
std::vector<GuiRendererReleaseFn>& releaseHooks() {
    static std::vector<GuiRendererReleaseFn> hooks;
    return hooks;
}
}  // namespace

void GuiAddRendererReleaseHook(GuiRendererReleaseFn fn) {
    if (!fn) return;
    auto& hooks = releaseHooks();
    if (std::find(hooks.begin(), hooks.end(), fn) == hooks.end()) hooks.push_back(fn);
}

void GuiRemoveRendererReleaseHook(GuiRendererReleaseFn fn) {
    auto& hooks = releaseHooks();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), fn), hooks.end());
}

void GuiReleaseRendererCaches(SDL_Renderer* r) {
    if (!r) return;
    // Copied: a release function may unregister itself.
    std::vector<GuiRendererReleaseFn> hooks = releaseHooks();
    for (GuiRendererReleaseFn fn : hooks) fn(r);
}

// ---------------------------------------------------------------------------------------------
// Platform services

static bool sDpiAware = false;
static bool sFailNextWindowFinish = false;

void GuiSetWindowsDpiAware(bool aware) { sDpiAware = aware; }
bool GuiWindowsDpiAware() { return sDpiAware; }

void GuiApplyWindowsDpiHint() {
    // SDL reads this hint only on Windows; elsewhere setting it is harmless.
    if (sDpiAware)
        SDL_SetHint("SDL_WINDOWS_DPI_AWARENESS", "permonitorv2");
    else
        SDL_ResetHint("SDL_WINDOWS_DPI_AWARENESS");
}

bool isRunningUnderWine() { return std::getenv("WINEUSERNAME") != nullptr; }

void GuiSimulateWindowFinishFailure(bool on) { sFailNextWindowFinish = on; }

bool GuiRendererWillUseGL() { return GuiChooseRenderer(GuiProbeRenderer()).gl; }

void GuiCenterOver(const SDL_Rect& parent, const SDL_Rect& bounds, int w, int h, int& x, int& y) {
    x = parent.x + (parent.w - w) / 2;
    y = parent.y + (parent.h - h) / 2;
    if (bounds.w >= 1 && bounds.h >= 1) {
        // Inside the usable area; a dialog larger than the area keeps its left/top edge visible.
        x = std::max(bounds.x, std::min(x, bounds.x + bounds.w - w));
        y = std::max(bounds.y, std::min(y, bounds.y + bounds.h - h));
    }
}

// ---------------------------------------------------------------------------------------------
// Engine life

GuiEngine::GuiEngine() {
    tmInfo("Initializing GuiEngine");
    GuiApplyWindowsDpiHint();
    mGraphicsWarmup.start();                 // the GL driver loads while SDL connects
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetHint("SDL_MOUSE_FOCUS_CLICKTHROUGH", "1");
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        tmError("TTF_Init error: %s", SDL_GetError());
        IMG_Quit();
        SDL_Quit();
        throw Error();
    }
    FT_Init_FreeType(&ft);

    if (!GuiDefaultFontMemory) loadFontFile();
    GuiDefaultFont = GuiOpenFontAtSize(14);
    if (GuiDefaultFont) {
        size_t size = 0;
        const unsigned char* bytes = fontBytes(size);
        FT_Error err = bytes ? FT_New_Memory_Face(ft, bytes, static_cast<FT_Long>(size), 0, &GuiDefaultFace)
                             : FT_New_Face(ft, kDefaultFontPath, 0, &GuiDefaultFace);
        if (err) {
            GuiDefaultFace = nullptr;
        } else {
            FT_Error cm = FT_Select_Charmap(GuiDefaultFace, FT_ENCODING_UNICODE);
            if (cm) tmPlain("Fehler beim Setzen der Unicode-Charmap: %d", cm);
            FT_Set_Pixel_Sizes(GuiDefaultFace, 0, 14);
        }
        SDL_StartTextInput();
    } else {
        fprintf(stderr, "Schriftart konnte nicht geladen werden: %s\n", SDL_GetError());
        fflush(stderr);
        // SDL switches text input on by itself when video starts; without a font nothing
        // could show typed text, so it stays off.
        SDL_StopTextInput();
    }
}

GuiEngine::~GuiEngine() {
    m_toDestroy.clear();
    // Font addresses may come again with the next engine; cached texts must not.
    GuiSharedTextCache().clear();
    while (!m_byId.empty()) {
        Uint32 id = m_byId.begin()->first;
        if (!destroyWindow(id)) m_byId.erase(id);
    }
    if (mLoopObserver) mLoopObserver->releaseFonts();
    DestroyAllRetired();

    // Leave the globals clean, so that another engine can start in the same process.
    GuiGlobalWindowList.clear();
    MainAppWindow = nullptr;
    m_modal = nullptr;
    m_prevEditable = nullptr;
    if (GuiDefaultFace) FT_Done_Face(GuiDefaultFace);
    GuiDefaultFace = nullptr;
    if (GuiDefaultFont) TTF_CloseFont(GuiDefaultFont);
    GuiDefaultFont = nullptr;
    GuiForgetFonts();
    if (ft) FT_Done_FreeType(ft);
    ft = nullptr;
    sFrameRequested = sFrameRequestedNext = true;

    mGraphicsWarmup.finish();
    TTF_Quit();
    freeFontFile();
    IMG_Quit();
    SDL_Quit();
}

// ---------------------------------------------------------------------------------------------
// Windows

AppWindow* GuiEngine::byId(Uint32 id) const {
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

AppWindow* GuiEngine::createBareAppWindow(const std::string& title, int x, int y, int w, int h, Uint32 flags) {
    requestFrame();
    AppWindow* aw = new AppWindow();
    const bool made = GuiCreateWindowAndRenderer(title, x, y, w, h, flags, aw->window, aw->renderer);
    mGraphicsWarmup.finish();
    if (!made) {
        std::string err = SDL_GetError();
        delete aw;
        throw std::runtime_error(err);
    }
    SDL_SetWindowData(aw->window, "AppWindow", aw);
    SDL_RenderSetLogicalSize(aw->renderer, w, h);
    aw->gui_engine = this;
    aw->w = w;
    aw->h = h;
    return aw;
}

static bool createDrawingSurface(AppWindow* aw, int w, int h) {
    aw->pixels.assignZeros(size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * 4);
    aw->csurface = cairo_image_surface_create_for_data(aw->pixels.data(), CAIRO_FORMAT_ARGB32, w, h, w * 4);
    aw->cr = cairo_create(aw->csurface);
    return cairo_surface_status(aw->csurface) == CAIRO_STATUS_SUCCESS;
}

static void destroyDrawingSurface(AppWindow* aw) {
    if (aw->cr) cairo_destroy(aw->cr);
    if (aw->csurface) cairo_surface_destroy(aw->csurface);
    aw->cr = nullptr;
    aw->csurface = nullptr;
    aw->pixels.release();
}

bool GuiEngine::finishAppWindow(AppWindow* aw, const std::string& title, int w, int h) {
    createDrawingSurface(aw, w, h);
    Uint32 id = sFailNextWindowFinish ? 0 : SDL_GetWindowID(aw->window);
    sFailNextWindowFinish = false;
    if (id == 0) return false;  // the caller discards the half-built window

    aw->id = id;
    m_byId[id] = aw;
    aw->title = title;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(aw->renderer, &info) == 0) tmInfo("Renderer-info: %s", info.name);
    tmInfo("Video-driver: %s", SDL_GetCurrentVideoDriver());
    SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "0");
    SDL_RenderSetIntegerScale(aw->renderer, SDL_TRUE);
    SDL_SetRenderDrawBlendMode(aw->renderer, SDL_BLENDMODE_BLEND);
    SDL_RaiseWindow(aw->window);
    // The surface starts cleared: its buffer is zero bytes (a clearing paint would only make
    // every page resident).
    cairo_set_operator(aw->cr, CAIRO_OPERATOR_OVER);
    GuiGlobalWindowList.push_back(aw);
    if (m_activeId == 0) m_activeId = id;
    return true;
}

void GuiEngine::discardBareAppWindow(AppWindow* aw) {
    if (!aw) return;
    if (aw->id) m_byId.erase(aw->id);
    GuiGlobalWindowList.erase(std::remove(GuiGlobalWindowList.begin(), GuiGlobalWindowList.end(), aw),
                              GuiGlobalWindowList.end());
    delete aw->main_window;
    aw->main_window = nullptr;
    if (aw->renderer) {
        // Caches retire their textures, so the retired ones go after them.
        GuiReleaseRendererCaches(aw->renderer);
        OnRendererDestroyed(aw->renderer);
    }
    if (aw->texture) SDL_DestroyTexture(aw->texture);
    destroyDrawingSurface(aw);
    if (aw->window) SDL_SetWindowData(aw->window, "AppWindow", nullptr);
    if (aw->renderer) SDL_DestroyRenderer(aw->renderer);
    if (aw->window) SDL_DestroyWindow(aw->window);
    delete aw;
}

AppWindow* GuiEngine::createWithRoot(GuiEngine* engine, const std::string& title, int x, int y, int w, int h,
                                     Uint32 flags, const std::function<GuiWindow*(AppWindow*)>& makeRoot) {
    AppWindow* aw = createBareAppWindow(title, x, y, w, h, flags);
    if (engine) aw->gui_engine = engine;
    try {
        aw->main_window = makeRoot(aw);
    } catch (...) {
        discardBareAppWindow(aw);
        throw;
    }
    if (!finishAppWindow(aw, title, w, h)) {
        discardBareAppWindow(aw);
        return nullptr;
    }
    return aw;
}

AppWindow* GuiEngine::createAppWindow(GuiEngine* engine, const std::string& title, int x, int y, int w, int h,
                                      Uint32 flags, SDL_Color background) {
    return createWithRoot(engine, title, x, y, w, h, flags,
                          [&](AppWindow* bare) -> GuiWindow* { return new GuiWindow(bare, -1, 0, 0, w, h, background); });
}

// ---------------------------------------------------------------------------------------------
// Dialogs and modality

void GuiEngine::resolveDialogPosition(int& x, int& y, int w, int h) {
    if (!MainAppWindow || !MainAppWindow->window) return;
    SDL_Rect parent{0, 0, 0, 0};
    SDL_GetWindowPosition(MainAppWindow->window, &parent.x, &parent.y);
    SDL_GetWindowSize(MainAppWindow->window, &parent.w, &parent.h);
    SDL_Rect bounds{0, 0, 0, 0};
    int display = SDL_GetWindowDisplayIndex(MainAppWindow->window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0) bounds = SDL_Rect{0, 0, 0, 0};
    int cx = 0, cy = 0;
    GuiCenterOver(parent, bounds, w, h, cx, cy);
    if (SDL_WINDOWPOS_ISCENTERED(x)) x = cx;
    if (SDL_WINDOWPOS_ISCENTERED(y)) y = cy;
}

void GuiEngine::attachDialog(AppWindow* aw) {
    if (!aw || !aw->window || !MainAppWindow || !MainAppWindow->window || aw == MainAppWindow) return;
    // Not every video driver supports it (offscreen does not); the engine's own modality
    // still holds.
    SDL_SetWindowModalFor(aw->window, MainAppWindow->window);
}

AppWindow* GuiEngine::createAppDialog(GuiEngine* engine, const std::string& title, int x, int y, int w, int h,
                                      Uint32 flags, SDL_Color background) {
    resolveDialogPosition(x, y, w, h);
    AppWindow* aw = createWithRoot(engine, title, x, y, w, h, flags,
                                   [&](AppWindow* bare) -> GuiWindow* { return new GuiDialog(bare, -1, 0, 0, w, h, background); });
    if (aw) attachDialog(aw);
    return aw;
}

void GuiEngine::openModal(GuiWindow* w) {
    requestFrame();
    m_prevEditable = mCaretManager.getOwner();
    mCaretManager.deactivate(nullptr);
    m_modal = w;
    // A drag in another window must end now; its release would never arrive.
    std::vector<AppWindow*> windows = GuiGlobalWindowList;
    for (AppWindow* aw : windows)
        if (aw->main_window && aw->main_window != w) aw->main_window->cancelMouseCapture();
}

void GuiEngine::closeModal(GuiWindow* w, int result) {
    if (!w || w != m_modal) return;
    m_modal = nullptr;
    requestFrame();
    IEditable* saved = m_prevEditable;
    w->dispatchCommand(GUI_CMD_MODAL_CLOSED, result, 0, w);
    // The application may have opened the next modal dialog while handling the close; then
    // the caret stays away and is given back when that one closes.
    if (m_modal)
        m_prevEditable = saved;
    else
        mCaretManager.activate(saved);
}

// ---------------------------------------------------------------------------------------------
// Destruction and resizing

void GuiEngine::processDestroyRequests() {
    std::vector<Uint32> ids;
    ids.swap(m_toDestroy);
    for (Uint32 id : ids) destroyWindow(id);
}

// Whether the editor is a widget whose root window belongs to aw.
static bool editableOf(IEditable* e, const AppWindow* aw) {
    if (!e) return false;
    GuiObject* obj = dynamic_cast<GuiObject*>(e);
    return obj && obj->mOwner && obj->mOwner->mAppWindow == aw;
}

bool GuiEngine::destroyWindow(Uint32 id) {
    requestFrame();
    AppWindow* aw = byId(id);
    if (!aw) return false;

    if (m_activeId == id) {
        Uint32 next = 0;
        for (AppWindow* other : GuiGlobalWindowList)
            if (other != aw) {
                next = other->id;
                break;
            }
        if (next == 0) {
            SDL_Window* focus = SDL_GetKeyboardFocus();
            // The dying window itself may still hold the focus; it must not stay active.
            if (focus && focus != aw->window) next = SDL_GetWindowID(focus);
        }
        m_activeId = next;
    }

    GuiGlobalWindowList.erase(std::remove(GuiGlobalWindowList.begin(), GuiGlobalWindowList.end(), aw),
                              GuiGlobalWindowList.end());
    if (m_prevActiveId == id) m_prevActiveId = 0;
    if (MainAppWindow == aw) MainAppWindow = nullptr;

    if (aw->main_window && aw->main_window == m_modal) {
        m_modal = nullptr;
        m_modalId = 0;
        mCaretManager.activate(m_prevEditable);
    }

    if (editableOf(mCaretManager.getOwner(), aw)) mCaretManager.deactivate(nullptr);
    if (editableOf(m_prevEditable, aw)) m_prevEditable = nullptr;

    delete aw->main_window;
    aw->main_window = nullptr;

    if (aw->renderer) {
        // Caches retire their textures, so the retired ones go after them.
        GuiReleaseRendererCaches(aw->renderer);
        OnRendererDestroyed(aw->renderer);
    }
    if (aw->texture) SDL_DestroyTexture(aw->texture);
    aw->texture = nullptr;
    destroyDrawingSurface(aw);

    if (aw->window) SDL_SetWindowData(aw->window, "AppWindow", nullptr);
    if (aw->renderer) SDL_DestroyRenderer(aw->renderer);
    if (aw->window) SDL_DestroyWindow(aw->window);

    m_byId.erase(id);
    delete aw;
    return true;
}

void GuiEngine::resizeAppWindow(AppWindow* aw, int w, int h) {
    requestFrame();
    if (!aw || w < 1 || h < 1 || (w == aw->w && h == aw->h)) return;
    int ow = 0, oh = 0, lw = 0, lh = 0, ww = 0, wh = 0;
    if (aw->renderer) {
        SDL_GetRendererOutputSize(aw->renderer, &ow, &oh);
        SDL_RenderGetLogicalSize(aw->renderer, &lw, &lh);
    }
    if (aw->window) SDL_GetWindowSize(aw->window, &ww, &wh);
    tmInfo("[resize-diag] BEFORE: requested=%dx%d aw->w/h=%dx%d rendererOutput=%dx%d logicalSize=%dx%d "
           "windowSize=%dx%d",
           w, h, aw->w, aw->h, ow, oh, lw, lh, ww, wh);

    destroyDrawingSurface(aw);
    createDrawingSurface(aw, w, h);
    aw->w = w;
    aw->h = h;
    if (aw->renderer) {
        SDL_RenderSetLogicalSize(aw->renderer, w, h);
        SDL_GetRendererOutputSize(aw->renderer, &ow, &oh);
        SDL_RenderGetLogicalSize(aw->renderer, &lw, &lh);
    }
    tmInfo("[resize-diag] AFTER:  aw->w/h=%dx%d rendererOutput=%dx%d logicalSize=%dx%d", aw->w, aw->h, ow, oh, lw,
           lh);
}

// ---------------------------------------------------------------------------------------------
// Main loop

bool GuiEngine::pollEvent(SDL_Event& out) {
    mInjectedTaken = !m_injected.empty();
    if (mInjectedTaken) {
        out = m_injected.front();
        m_injected.pop_front();
        return true;
    }
    for (;;) {
        if (!SDL_PollEvent(&out)) return false;
        if (mLoopObserver && !mLoopObserver->acceptRealEvent(out)) continue;
        break;
    }
    if (out.type == SDL_MOUSEMOTION) {
        // Motion bursts are merged so that the pointer never lags behind the frames.
        SDL_Event next;
        // The observer sees every motion of the burst, as it saw the first: a recorder must not
        // miss where the pointer went.
        while (SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) == 1) {
            if (mLoopObserver && !mLoopObserver->acceptRealEvent(next)) continue;
            out = next;
        }
    }
    return true;
}

static Uint32 eventWindowID(const SDL_Event& e) {
    switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE: return e.drop.windowID;
    default: return 0;
    }
}

bool GuiEngine::quitPending() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    SDL_PumpEvents();                        // turns a signal that arrived into its event
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

Uint32 GuiEngine::frameDelay(Uint32 period, Uint32 elapsed) { return elapsed < period ? period - elapsed : 0; }

void GuiEngine::finishFrame() {
    sFrameRequested = sFrameRequestedNext;
    sFrameRequestedNext = false;
}

bool GuiEngine::frameNeeded() const {
    if (!mFramesOnDemand || (mLoopObserver && mLoopObserver->running())) return true;
    return sFrameRequested;
}

void GuiEngine::beginLoop() {
    mFramePeriod = mTargetFPS > 0 ? Uint32(1000 / mTargetFPS) : 0;
    applyStartWindowSize();
    GuiGlobalStartTime = SDL_GetTicks();
}

void GuiEngine::handleEventOfIteration(SDL_Event& e) {
    requestFrame();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) {
        // Closing any window ends the program; the event travels on as a plain window event.
        e.window.event = SDL_WINDOWEVENT_NONE;
        mQuitRequest = true;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (AppWindow* aw = byId(e.window.windowID)) {
            resizeAppWindow(aw, e.window.data1, e.window.data2);
            if (aw->main_window) aw->main_window->resize(aw->renderer, e.window.data1, e.window.data2);
        }
    }
    if (e.type == SDL_WINDOWEVENT) {
        // Exposed, moved, shown again: what the screen shows may be gone, so the next frame
        // is drawn and shown whole.
        if (AppWindow* aw = byId(e.window.windowID)) aw->backBufferKept = false;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        m_activeId = e.window.windowID;
    } else if (e.type == SDL_MOUSEBUTTONDOWN) {
        m_activeId = e.button.windowID;
    } else if (!active()) {
        if (SDL_Window* focus = SDL_GetKeyboardFocus()) {
            Uint32 fid = SDL_GetWindowID(focus);
            if (byId(fid)) m_activeId = fid;
        }
    }

    Uint32 wid = eventWindowID(e);
    if (!handleFullscreenKey(e)) {
        AppWindow* target = wid ? byId(wid) : active();
        if (target) {
            GuiEvent ev;
            ev.raw = &e;
            ev.window_id = wid;
            onEvent(target, ev);
        } else if (e.type == SDL_QUIT) {
            mQuitRequest = true;
        }
        // Anything else without a receiver (a window that is gone) is dropped.
    }
    processDestroyRequests();
}

void GuiEngine::runIteration(bool pace) {
    Uint32 start = SDL_GetTicks();
    SDL_Event e;
    if (pollEvent(e)) {
        const bool injectedMotion = e.type == SDL_MOUSEMOTION && mInjectedTaken;
        handleEventOfIteration(e);
        // A screenplay's glide is a run of injected motions, each to be delivered: they are
        // taken in one iteration, so that a glide costs frames for its time, not for its length.
        for (int n = 0; injectedMotion && n < MAX_INJECTED_MOTIONS && !mQuitRequest && !m_injected.empty() &&
                        m_injected.front().type == SDL_MOUSEMOTION;
             ++n) {
            e = m_injected.front();
            m_injected.pop_front();
            handleEventOfIteration(e);
        }
    }

    if (mLoopObserver) {
        if (mLoopObserver->running()) requestFrame();
        mLoopObserver->update(SDL_GetTicks());
    }

    if (mQuitRequest) {
        SDL_Event close;
        std::memset(&close, 0, sizeof close);
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        std::vector<AppWindow*> windows = GuiGlobalWindowList;
        for (AppWindow* aw : windows) {
            GuiEvent ev;
            ev.raw = &close;
            ev.window_id = 0;
            onEvent(aw, ev);
        }
        mQuit = true;
    }

    // The application creates and destroys windows only between these passes. Should it not,
    // the pass goes on after the window it just drew (no copy of the list: frames allocate
    // nothing).
    for (size_t i = 0; i < GuiGlobalWindowList.size(); ++i) {
        AppWindow* aw = GuiGlobalWindowList[i];
        int ww = 0, wh = 0;
        SDL_GetWindowSize(aw->window, &ww, &wh);
        if (ww > 0 && wh > 0 && (ww != aw->w || wh != aw->h)) {
            resizeAppWindow(aw, ww, wh);
            if (aw->main_window) aw->main_window->resize(aw->renderer, ww, wh);
        }
        SDL_Renderer* r = aw->renderer;
        onFrame(aw);
        AfterPresentDestroyOld(r);
        if (i < GuiGlobalWindowList.size() && GuiGlobalWindowList[i] == aw) continue;
        auto at = std::find(GuiGlobalWindowList.begin(), GuiGlobalWindowList.end(), aw);
        if (at != GuiGlobalWindowList.end())
            i = size_t(at - GuiGlobalWindowList.begin());
        else
            i = i == 0 ? size_t(-1) : i - 1;     // gone: its successor moved into its place
    }

    finishFrame();
    ++mFrameCount;
    if (pace) {
        Uint32 wait = frameDelay(mFramePeriod, SDL_GetTicks() - start);
        if (wait > 0) SDL_Delay(wait);
    }
}

void GuiEngine::endLoop() {
    DestroyAllRetired();
    tmInfo("Leaving loop");
    SDL_StopTextInput();
}

void GuiEngine::run() {
    beginLoop();
    while (!mQuit) runIteration(true);
    endLoop();
}

// ---------------------------------------------------------------------------------------------
// Start size and fullscreen

bool GuiEngine::parseWindowSize(const std::string& text, int& w, int& h, bool& fullscreen) {
    if (text == "fullscreen") {
        w = h = 0;
        fullscreen = true;
        return true;
    }
    if (text.empty() || text.find_first_not_of("0123456789x") != std::string::npos) return false;
    std::istringstream is(text);
    is.imbue(std::locale::classic());
    int pw = 0, ph = 0;
    char sep = 0;
    if (!(is >> pw >> sep >> ph)) return false;
    if (sep != 'x' || is.peek() != std::char_traits<char>::eof()) return false;
    if (pw < 1 || pw > 8192 || ph < 1 || ph > 8192) return false;
    w = pw;
    h = ph;
    fullscreen = false;
    return true;
}

bool GuiEngine::takeCommandLineOptions(int& argc, char** argv) {
    int kept = argc > 0 ? 1 : 0;
    bool seen = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window-size") != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        if (seen) {
            SDL_Log("--window-size darf nur einmal angegeben werden");
            return false;
        }
        int w = 0, h = 0;
        bool fullscreen = false;
        if (i + 1 >= argc || !parseWindowSize(argv[i + 1], w, h, fullscreen)) {
            SDL_Log("--window-size braucht BREITExHOEHE (1 bis 8192) oder fullscreen");
            return false;
        }
        seen = true;
        setStartWindowSize(w, h);
        setStartFullscreen(fullscreen);
        ++i;
    }
    argc = kept;
    if (argv) argv[kept] = nullptr;
    return true;
}

void GuiEngine::applyStartWindowSize() {
    if (mStartSizeApplied) return;
    mStartSizeApplied = true;
    AppWindow* aw = MainAppWindow;
    if (!aw || !aw->window) return;
    if (mStartFullscreen) {
        if (SDL_SetWindowFullscreen(aw->window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            SDL_Log("Desktop-Vollbild fehlgeschlagen: %s", SDL_GetError());
    } else if (mStartW > 0 && mStartH > 0) {
        int display = std::max(0, SDL_GetWindowDisplayIndex(aw->window));
        SDL_SetWindowSize(aw->window, mStartW, mStartH);
        SDL_SetWindowPosition(aw->window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    } else {
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(aw->window, &w, &h);
    resizeAppWindow(aw, w, h);
    if (aw->main_window) aw->main_window->resize(aw->renderer, w, h);
}

void GuiEngine::toggleFullscreen() {
    if (!MainAppWindow || !MainAppWindow->window) return;
    Uint32 flags = SDL_GetWindowFlags(MainAppWindow->window);
    Uint32 target = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(MainAppWindow->window, target) != 0)
        SDL_Log("Fenstermodus konnte nicht gewechselt werden: %s", SDL_GetError());
}

bool GuiEngine::handleFullscreenKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN) return false;
    if (mFullscreenKey == 0 || e.key.keysym.sym != mFullscreenKey) return false;
    if (e.key.keysym.mod & 0x0FC3) return false;  // Shift, Ctrl, Alt, GUI; the lock keys do not count
    if (!MainAppWindow || e.key.windowID != MainAppWindow->id) return false;
    if (m_modal || mLoopObserver) return false;
    if (!e.key.repeat) toggleFullscreen();
    return true;
}
