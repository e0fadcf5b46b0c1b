// The smallest corvane program: one window with one button; a click on it ends the program.
//
// HELLO_AUTOCLICK=1 makes the program click its own button once the window has been drawn, by
// pushing an ordinary press and release into SDL's queue, so that a headless run ends by itself
// through the same road a real click takes; its exit status is 0 only if the button's command
// arrived.
#include "GuiButton.h"
#include "GuiEngine.h"
#include "GuiWindow.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

const int BUTTON_ID = 1;

class Hello : public GuiEngine {
public:
    bool clicked = false;
    bool autoClick = std::getenv("HELLO_AUTOCLICK") != nullptr;
    GuiButton* button = nullptr;

    void onFrame(AppWindow* aw) override {
        GuiWindow* root = aw->main_window;
        root->update(SDL_GetTicks());
        // Nothing changed since the last picture: leave it on the screen.
        if (!frameNeeded()) return;
        root->render(aw->renderer);
        SDL_RenderPresent(aw->renderer);
        if (autoClick) {
            autoClick = false;
            pushClick(aw);
        }
    }

    void onEvent(AppWindow* aw, GuiEvent& ev) override {
        if (ev.type == GE_Command) {
            if (ev.cmd.cmd_id == GUI_CMD_BUTTON && ev.cmd.source == button) {
                clicked = true;
                shutdown();
            }
            return;
        }
        if (ev.raw && aw->main_window) aw->main_window->handleEvent(ev);
    }

private:
    void pushClick(AppWindow* aw) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = aw->id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = button->mX + button->mWidth / 2;
        e.button.y = button->mY + button->mHeight / 2;
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    }
};

}  // namespace

int main(int, char**) {
    // The toolkit opens its font as data/fonts/Vera.ttf relative to the working directory;
    // corvane_copy_default_font put it beside this executable.
    if (char* base = SDL_GetBasePath()) {
        std::error_code ec;
        std::filesystem::current_path(base, ec);
        SDL_free(base);
    }

    Hello* hello = nullptr;
    try {
        hello = new Hello();
    } catch (const GuiEngine::Error&) {
        std::fprintf(stderr, "hello: the window system did not start\n");
        return 2;
    }
    if (!GuiDefaultFont) std::fprintf(stderr, "hello: no default font (data/fonts/Vera.ttf beside the program)\n");
    // Draw only when something changed, instead of 60 times a second.
    hello->setFramesOnDemand(true);

    AppWindow* aw = hello->createAppWindow(hello, "Hallo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320, 160,
                                           SDL_WINDOW_SHOWN, SDL_Color{230, 230, 230, 255});
    if (!aw) {
        delete hello;
        return 2;
    }
    MainAppWindow = aw;
    GuiWindow* root = aw->main_window;
    hello->button = new GuiButton(root, BUTTON_ID, 110, 65, 100, 30, SDL_Color{200, 200, 200, 255}, "Ende",
                                  GuiDefaultFont, 0);
    hello->button->setName("ende");
    root->addChild(hello->button);

    hello->run();

    // A self-clicking run proves the click arrived; a user may also just close the window.
    const bool ok = hello->clicked || !std::getenv("HELLO_AUTOCLICK");
    delete hello;
    return ok ? 0 : 1;
}
