// A row of tabs above a page area; each tab owns one page panel, and only the active page is
// drawn, updated and given input. The active tab's name (or label) is the value text, and the
// tabs are named parts for screenplays.
#pragma once

#include "GuiPanel.h"
#include "GuiTextTexture.h"

#include <SDL_ttf.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GuiNotebook : public GuiObject {
public:
    static constexpr int TAB_HEIGHT = 26;
    static constexpr int TAB_PADDING = 10;      // on each side of a label

    struct Tab {
        std::string label;                   // shown text
        std::string name;                    // identifier for screenplays; may be empty
        GuiPanel* page = nullptr;            // owned by the notebook
        int x = 0;                           // offset from the notebook's left edge
        int w = 0;
        std::unique_ptr<GuiTextTexture> text;  // the label, rasterised once per change
    };

    GuiNotebook(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, TTF_Font* font);
    ~GuiNotebook() override;

    // Add the notebook to its container first, so that the page gets an owner.
    GuiPanel* addPage(const std::string& label, const std::string& name);
    int getPageCount() const { return int(mTabs.size()); }
    int getActiveIndex() const { return mActiveIndex; }
    GuiPanel* getActivePage() const { return getPage(mActiveIndex); }
    GuiPanel* getPage(int index) const;
    int findTab(const std::string& name) const;
    void setActiveIndex(int index);
    SDL_Rect tabRect(int index) const;
    int tabAt(int x, int y) const;           // -1 outside every tab
    // Called with the tab's index when a click (or a screenplay's value) shows another page;
    // setActiveIndex from code calls nothing. Empty by default.
    std::function<void(int)> onSelect;

    const char* className() const override { return "GuiNotebook"; }
    bool getValueText(std::string& out) override;
    bool setValueText(const std::string& text) override;
    bool partRect(const std::string& part, SDL_Rect& out) override;
    bool findPart(const std::string& part, GuiObject*& owner, SDL_Rect& out) override;
    GuiObject* findByName(const std::string& name) override;
    GuiObject* objectAt(int x, int y) override;
    GuiObject* wheelTargetAt(int x, int y) override;
    GuiObject* tooltipTarget() override;
    void update(Uint32 now) override;
    void render(SDL_Renderer* r) override;
    bool batchesText() const override;      // when the page shown does
    void resize(SDL_Renderer* r, int w, int h) override;
    void handleEvent(GuiEvent& ev) override;
    void onMouseLeave() override;
    void refreshLayout() override;

    std::vector<Tab> mTabs;
    int mActiveIndex = -1;
    TTF_Font* mFont;                         // not owned; may be null
    SDL_Color mBaseColor;                    // given to new pages

private:
    // Shows the tab, then calls onSelect if it was another.
    void activateByUser(int index);
};
