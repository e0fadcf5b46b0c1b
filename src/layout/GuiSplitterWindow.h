// Two panes side by side (vertical sash) or one above the other (horizontal sash), separated by
// a sash that the left mouse button drags. The sash position is the splitter's value text.
#pragma once

#include "GuiPanel.h"

enum {
    GUI_SPLITTER_VERTICAL = 0,               // vertical sash: pane 1 left, pane 2 right
    GUI_SPLITTER_HORIZONTAL = 1,             // horizontal sash: pane 1 on top, pane 2 below
};

class GuiSplitterWindow : public GuiObject {
public:
    static constexpr int MIN_PANE_SIZE = 20;
    static constexpr int SASH_SIZE = 6;

    GuiSplitterWindow(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, int orientation);
    ~GuiSplitterWindow() override;

    // Add widgets to the panes after the splitter is in its container, so that they get an owner.
    GuiPanel* getPane1() const { return mPane1; }
    GuiPanel* getPane2() const { return mPane2; }
    int getOrientation() const { return mOrientation; }
    int getSashPosition() const { return mSashPosition; }
    void setSashPosition(int pos);           // clamped by the layout
    SDL_Rect sashRect() const;
    GuiPanel* paneAt(int x, int y) const;    // points on the sash belong to pane 2

    const char* className() const override { return "GuiSplitterWindow"; }
    bool getValueText(std::string& out) override;
    bool setValueText(const std::string& text) override;
    GuiObject* tooltipTarget() override;
    GuiObject* findByName(const std::string& name) override;
    bool findPart(const std::string& part, GuiObject*& owner, SDL_Rect& out) override;
    GuiObject* objectAt(int x, int y) override;
    GuiObject* wheelTargetAt(int x, int y) override;
    void update(Uint32 now) override;
    void render(SDL_Renderer* r) override;
    bool batchesText() const override;      // when both panes do
    void resize(SDL_Renderer* r, int w, int h) override;
    void handleEvent(GuiEvent& ev) override;
    void onMouseLeave() override;
    void refreshLayout() override;

    GuiPanel* mPane1 = nullptr;              // owned
    GuiPanel* mPane2 = nullptr;              // owned
    int mOrientation;
    int mSashPosition = 0;                   // pane 1's extent along the splitter's direction
    bool mSashInitialized = false;
    bool mSashDragging = false;
    int mDragStartMouse = 0;
    int mDragStartSashPos = 0;
    GuiPanel* mMouseCaptureChild = nullptr;  // pressed pane
    GuiPanel* mLastHoverPane = nullptr;

private:
    int extent() const { return mOrientation == GUI_SPLITTER_VERTICAL ? mWidth : mHeight; }
    int along(int x, int y) const { return mOrientation == GUI_SPLITTER_VERTICAL ? x : y; }
    int maxSash() const;
    void onMotion(GuiEvent& ev, int px, int py);
};
