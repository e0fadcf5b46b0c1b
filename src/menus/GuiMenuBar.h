// The strip of menu titles at the top of a root window. A press on a title opens its menu as a
// popup right below it; while a menu is open, moving over another title switches menus. The
// bar sends no command itself and does not own the menus of its titles.
#pragma once

#include "GuiMnemonic.h"
#include "GuiObject.h"
#include "GuiTextTexture.h"
#include "GuiWindow.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

class GuiMenu;

class GuiMenuBar : public GuiObject, public GuiMenuBarRole {
public:
    static constexpr int BAR_HEIGHT = 25;
    static constexpr int TITLE_PADDING = 24;  // title width = text width + this
    static constexpr int TITLE_INSET = 12;    // text distance from the title's left edge

    struct TopMenu {
        std::string label;                   // with "&" mnemonic markers
        GuiMenu* menu = nullptr;             // not owned; may be null
        int x = 0;                           // left edge, relative to the bar
        int w = 0;
    };

    GuiMenuBar(GuiObject* parent, int id, SDL_Color color, std::string label, TTF_Font* font);
    ~GuiMenuBar() override;

    void addTopMenu(const std::string& label, GuiMenu* menu);
    bool openTopMenuIndex(size_t idx);       // false when nothing was opened
    bool openTopMenuLabel(const std::string& label);  // exact label, markers included
    bool openNextTopMenu();
    bool openPrevTopMenu();
    // Alt with the key a title underlines ("&Hilfe": Alt+H) opens that title's menu, also while
    // another is open; Ctrl or GUI held, or no title underlining the key: false, nothing done.
    // The root window hands keys only to the focus, so its owner offers them here first.
    bool openByMnemonic(SDL_Keycode key, Uint16 mod);
    // The menu bar of a root window, or null.
    static GuiMenuBar* of(const GuiWindow* root);
    void setActiveIndex(int index);

    int activeIndex() const override { return mActiveIndex; }
    int hitTopIndex(int x, int y) override;
    void openTopMenuIndex(int index) override;
    void clearActive() override;

    const char* className() const override { return "GuiMenuBar"; }
    bool wantsRenderCache() const override { return true; }
    bool batchesText() const override { return true; }
    bool partRect(const std::string& name, SDL_Rect& out) override;
    void render(SDL_Renderer* r) override;
    void handleEvent(GuiEvent& ev) override;
    void refreshLayout() override;

    std::vector<TopMenu> mItems;             // the titles, left to right
    std::string mLabel;                      // not drawn
    bool mIsPressed = false;                 // cleared on every release; not otherwise used
    TTF_Font* mFont = nullptr;               // not owned; may be null
    SDL_Color mBaseColor{0, 0, 0, 255};      // the bar itself is always drawn white
    int mActiveIndex = -1;                   // title whose menu is open, -1 = none

private:
    struct TitleCache {
        GuiMnemonicLayout layout;
        GuiTextTexture normal;               // black text
        GuiTextTexture active;               // white text
    };

    int titleAt(int x, int y) const;         // first title with a menu under a window point
    void openMenuOf(size_t idx);             // places and opens; the caller checked everything

    std::vector<std::unique_ptr<TitleCache>> mTitles;  // parallel to mItems
};
