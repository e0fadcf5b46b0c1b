/*
 * Drives the engine by hand and records what reaches the application. The input helpers build an
 * SDL event for a window, and send injects it and runs iterations until the queue is empty;
 * onEvent then stores commands and raw events for the test to inspect. A null window stands for
 * MainAppWindow in these helpers, so openWindow has to come first. The pixel functions draw
 * outside the loop and read the frame back before presenting it.
 */
#include "TestEngine.h"

#include "GuiPresent.h"
#include "SdlEvents.h"

void TestEngine::onFrame(AppWindow* aw) {
    aw->main_window->update(SDL_GetTicks());
    aw->main_window->render(aw->renderer);
    SDL_RenderPresent(aw->renderer);
}

// Commands go to the commands list and the optional onCommand hook, then return, so they are not
// counted as raw events. Other events are recorded before the root window handles them, and
// passRaw = false keeps them from its widgets.
void TestEngine::onEvent(AppWindow* aw, GuiEvent& ev) {
    if (ev.type == GE_Command) {
        commands.push_back({ev.cmd.cmd_id, ev.cmd.source_id, ev.cmd.param, ev.cmd.source, ev.window_id});
        if (onCommand) onCommand(aw, ev);
        return;
    }
    GuiEvent copy = ev;
    // The copy outlives this call, so it must not keep a pointer to the SDL event; the event's
    // contents are saved in rawEvents instead.
    copy.raw = nullptr;
    rawSeen.push_back(copy);
    if (ev.raw) rawEvents.push_back(*ev.raw);
    if (passRaw && aw && aw->main_window) aw->main_window->handleEvent(ev);
}

AppWindow* TestEngine::openWindow(int w, int h, const std::string& title) {
    AppWindow* aw = createAppWindow(this, title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_SHOWN, SDL_Color{200, 200, 200, 255});
    if (aw && !MainAppWindow) MainAppWindow = aw;
    return aw;
}

GuiWindow* TestEngine::root(AppWindow* aw) const {
    if (!aw) aw = MainAppWindow;
    return aw ? aw->main_window : nullptr;
}

void TestEngine::step(int iterations) {
    for (int i = 0; i < iterations && !mQuit; ++i) runIteration(false);
}

void TestEngine::send(const SDL_Event& e) {
    injectEvent(e);
    // The limit keeps a test from hanging when the queue does not drain.
    for (int guard = 0; !injectedEmpty() && guard < 1000 && !mQuit; ++guard) runIteration(false);
}

Uint32 TestEngine::windowOf(AppWindow* aw) const {
    if (!aw) aw = MainAppWindow;
    return aw ? aw->id : 0;
}

void TestEngine::mouseMove(int x, int y, AppWindow* aw) { send(makeMotionEvent(windowOf(aw), x, y)); }

void TestEngine::mouseDown(int x, int y, Uint8 button, AppWindow* aw) {
    send(makeButtonEvent(windowOf(aw), true, x, y, button));
}

void TestEngine::mouseUp(int x, int y, Uint8 button, AppWindow* aw) {
    send(makeButtonEvent(windowOf(aw), false, x, y, button));
}

void TestEngine::click(int x, int y, AppWindow* aw) {
    mouseMove(x, y, aw);
    mouseDown(x, y, SDL_BUTTON_LEFT, aw);
    mouseUp(x, y, SDL_BUTTON_LEFT, aw);
}

void TestEngine::key(SDL_Keycode sym, Uint16 mod, AppWindow* aw, bool repeat) {
    send(makeKeyEvent(windowOf(aw), true, sym, mod, repeat));
    send(makeKeyEvent(windowOf(aw), false, sym, mod));
}

void TestEngine::text(const std::string& utf8, AppWindow* aw) { send(makeTextEvent(windowOf(aw), utf8)); }

void TestEngine::wheel(int x, int y, int dy, AppWindow* aw) { send(makeWheelEvent(windowOf(aw), x, y, dy)); }

std::vector<Uint32> TestEngine::renderAndRead(AppWindow* aw) {
    if (!aw) aw = MainAppWindow;
    aw->main_window->render(aw->renderer);
    // Read before the present, since SDL leaves the back buffer's contents undefined after it.
    std::vector<Uint32> px = readPixels(aw);
    SDL_RenderPresent(aw->renderer);
    return px;
}

void TestEngine::emptyRoot(GuiWindow* w) {
    w->closeAllPopups(false);
    w->processDestroyQueue();
    w->setFocus(nullptr);
    w->mMouseCapture = w->mLastHover = w->mTooltipTarget = nullptr;
    std::vector<GuiObject*> kids;
    // The list is emptied before the deletes, so a destructor that changes mChildren cannot
    // disturb the loop.
    kids.swap(w->mChildren);
    for (GuiObject* c : kids) delete c;
    w->mPopupStack.clear();
    w->mInputGrab = w->mActivePopup = nullptr;
}

std::vector<Uint32> TestEngine::readPixels(AppWindow* aw) {
    std::vector<Uint32> px(size_t(aw->w) * aw->h);
    // The pitch is four bytes per pixel: a window 400 wide has rows of 1600 bytes.
    SDL_RenderReadPixels(aw->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), aw->w * 4);
    return px;
}

std::vector<Uint32> TestEngine::presentFrame(AppWindow* aw, bool drawnWhole) {
    if (drawnWhole) aw->main_window->mWholeFrameNext = true;
    aw->main_window->render(aw->renderer);
    std::vector<Uint32> px = readPixels(aw);
    GuiPresent(aw);
    return px;
}

std::vector<Uint32> TestEngine::drawAlone(AppWindow* aw, GuiObject* w, Uint32 rgb) {
    SDL_Renderer* r = aw->renderer;
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255);
    SDL_RenderClear(r);
    aw->backBufferKept = false;              // the clear replaced the frame a root window drew last
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    w->render(r);
    std::vector<Uint32> px(size_t(aw->w) * aw->h);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), aw->w * 4);
    SDL_RenderPresent(r);
    // Drops the alpha byte so that pixels compare directly with 0xRRGGBB values.
    for (Uint32& p : px) p &= 0xFFFFFF;
    return px;
}

SDL_Color TestEngine::color(Uint32 argb) {
    // For example, 0xFF102030 gives red 0x10, green 0x20, blue 0x30 and alpha 0xFF.
    return SDL_Color{Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(argb >> 24)};
}
