// A window with a menu bar of three titles for the menu tests, raw input routed straight through
// the root window (no loop, no frames), and submenus that count themselves.
#pragma once

#include "GuiMenu.h"
#include "GuiMenuBar.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Submenus of a CountingMenu are CountingMenus too, so tests see every one made and destroyed.
class CountingMenu : public GuiMenu {
public:
    CountingMenu(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color c, std::string label,
                 TTF_Font* font)
        : GuiMenu(parent, id, x, y, w, h, c, std::move(label), font) {}
    ~CountingMenu() override {
        if (mCounted) --alive;
    }
    static inline int alive = 0;             // submenus in existence

protected:
    GuiMenu* createSubmenu(GuiWindow* root, int x, int y) override {
        auto* sub = new CountingMenu(root, -1, x, y, SUBMENU_WIDTH, 0, mBaseColor, "submenu", mFont);
        sub->mCounted = true;
        ++alive;
        return sub;
    }

private:
    bool mCounted = false;
};

class MenuFixture : public ::testing::Test {
public:                                      // the case tables reach into the fixture
    static constexpr SDL_Color GREY{192, 192, 192, 255};

    static void SetUpTestSuite() {
        engine = new TestEngine();
        engine->openWindow(640, 400);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }

    void SetUp() override {
        engine->commands.clear();
        engine->onCommand = nullptr;
        CountingMenu::alive = 0;
        bar = root()->addChild(new GuiMenuBar(root(), -1, GREY, "MenuBar", GuiDefaultFont));
        file = newMenu("file", 220);
        // Rows: 0 "&Eins", 1 "&Sub" (a submenu of three), 2 "&Drei".
        file->mMenuItems = {(new GuiMenuItem(11, "&Eins"))->setName("one"),
                            (new GuiMenuItem(0, "&Sub", true,
                                             [this](GuiMenu& m) {
                                                 ++builds;
                                                 m.mMenuItems.push_back(new GuiMenuItem(21, "&Alpha"));
                                                 m.mMenuItems.push_back(new GuiMenuItem(22, "&Beta"));
                                                 m.mMenuItems.push_back((new GuiMenuItem(23, "Gamma"))->setName("gamma"));
                                             }))->setName("sub"),
                            (new GuiMenuItem(13, "&Drei"))->setName("three")};
        edit = newMenu("edit", 220);
        edit->mMenuItems = {new GuiMenuItem(31, "Rückgängig"), new GuiMenuItem(32, "Ö&ffnen...")};
        help = newMenu("help", 220);
        help->mMenuItems = {new GuiMenuItem(41, "&Info")};
        bar->addTopMenu("&Datei", file);
        bar->addTopMenu("&Bearbeiten", edit);
        bar->addTopMenu("&Hilfe", help);
    }

    void TearDown() override {
        GuiWindow* w = root();
        w->closeAllPopups(false);
        w->processDestroyQueue();
        w->setFocus(nullptr);
        w->mMouseCapture = w->mLastHover = w->mTooltipTarget = nullptr;
        std::vector<GuiObject*> children;
        children.swap(w->mChildren);
        for (GuiObject* c : children) delete c;
        menus.clear();
        SDL_StartTextInput();
    }

    static GuiWindow* root() { return engine->root(); }
    GuiMenu* newMenu(const char* name, int width) {
        menus.push_back(std::make_unique<CountingMenu>(nullptr, -1, 0, 0, width, 0, GREY, name, GuiDefaultFont));
        menus.back()->setName(name);
        return menus.back().get();
    }
    void openFile() { ASSERT_TRUE(bar->openTopMenuIndex(size_t(0))); }

    static void route(SDL_Event e) {
        e.key.windowID = root()->windowId();  // windowID sits at the same place in every event kind
        GuiEvent ev;
        ev.raw = &e;
        root()->handleEvent(ev);
    }
    static void press(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        route(e);
    }
    static void motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        route(e);
    }
    static void button(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        route(e);
    }
    static void clickAt(int x, int y) {
        motion(x, y);
        button(true, x, y);
        button(false, x, y);
    }

    // Centre of a row of a menu, in window coordinates.
    static SDL_Point rowCentre(const GuiMenu* m, int row) {
        const int lh = m->lineHeight();
        return SDL_Point{m->mX + m->mWidth / 2, m->mY + row * lh + lh / 2};
    }
    // Centre of a title of the bar.
    SDL_Point titleCentre(size_t i) const { return SDL_Point{bar->mItems[i].x + bar->mItems[i].w / 2, 12}; }

    static GuiMenu* grab() { return dynamic_cast<GuiMenu*>(root()->mInputGrab); }
    // The submenu on the popup stack, if any.
    static GuiMenu* openSub() {
        for (GuiObject* p : root()->mPopupStack)
            if (auto* m = dynamic_cast<GuiMenu*>(p); m && m->mParentMenu) return m;
        return nullptr;
    }
    int lastCommand() const { return engine->commands.empty() ? -1 : engine->commands.back().source_id; }

    static TestEngine* engine;
    GuiMenuBar* bar = nullptr;
    GuiMenu* file = nullptr;
    GuiMenu* edit = nullptr;
    GuiMenu* help = nullptr;
    int builds = 0;
    std::vector<std::unique_ptr<GuiMenu>> menus;  // the bar does not own its menus
};
inline TestEngine* MenuFixture::engine = nullptr;
