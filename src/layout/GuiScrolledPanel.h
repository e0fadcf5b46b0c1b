// A viewport onto a larger virtual area, with vertical and horizontal scroll bars that show when
// the content does not fit, scrolled by the wheel, the thumbs and clicks on the tracks. Children
// are positioned in virtual coordinates.
#pragma once

#include "GuiObject.h"
#include "GuiScrollBar.h"
#include "GuiSizer.h"

#include <SDL.h>

#include <vector>

class GuiScrolledPanel : public GuiObject {
public:
    static constexpr int SCROLLBAR_SIZE = 14;
    static constexpr int WHEEL_STEP = 40;    // pixels per wheel notch

    GuiScrolledPanel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color);
    ~GuiScrolledPanel() override;

    GuiObject* addChild(GuiObject* c);
    template <class T>
    T* addChild(T* c) {
        addChild(static_cast<GuiObject*>(c));
        return c;
    }

    void setSizer(GuiSizer* sizer);          // owned; the previous one is deleted
    GuiSizer* getSizer() const { return mSizer; }
    void setVirtualSize(int w, int h);
    int getVirtualWidth() const { return mVirtualWidth; }
    int getVirtualHeight() const { return mVirtualHeight; }
    void scrollTo(int x, int y);             // clamped to the content
    int getScrollX() const { return mScrollX; }
    int getScrollY() const { return mScrollY; }
    bool isVScrollVisible() const { return mVScroll.visible; }
    bool isHScrollVisible() const { return mHScroll.visible; }
    SDL_Rect getVScrollThumbRect() const { return mVScroll.thumbRect(); }
    SDL_Rect getHScrollThumbRect() const { return mHScroll.thumbRect(); }
    int viewportWidth() const { return mVScroll.visible ? mWidth - SCROLLBAR_SIZE : mWidth; }
    int viewportHeight() const { return mHScroll.visible ? mHeight - SCROLLBAR_SIZE : mHeight; }
    SDL_Rect viewport() const { return SDL_Rect{mX, mY, viewportWidth(), viewportHeight()}; }
    void layout();

    const char* className() const override { return "GuiScrolledPanel"; }
    bool wantsMouseWheel() const override { return true; }
    GuiObject* wheelTargetAt(int x, int y) override;
    GuiObject* tooltipTarget() override;
    GuiObject* findByName(const std::string& name) override;
    bool findPart(const std::string& part, GuiObject*& owner, SDL_Rect& out) override;
    GuiObject* objectAt(int x, int y) override;
    void update(Uint32 now) override;
    void render(SDL_Renderer* r) override;
    bool batchesText() const override { return allBatchText(mChildren); }  // it draws itself and them
    void resize(SDL_Renderer* r, int w, int h) override;
    void handleEvent(GuiEvent& ev) override;
    void onMouseLeave() override;
    void refreshLayout() override;

    std::vector<GuiObject*> mChildren;       // owned
    GuiSizer* mSizer = nullptr;              // owned
    int mVirtualWidth, mVirtualHeight;
    int mScrollX = 0, mScrollY = 0;          // 0 <= offset <= max(0, virtual - viewport)
    GuiScrollBar mVScroll{GuiScrollBar::Vertical, 16};
    GuiScrollBar mHScroll{GuiScrollBar::Horizontal, 16};
    GuiObject* mMouseCaptureChild = nullptr;
    GuiObject* mLastHoverChild = nullptr;

private:
    void followContentOrigin();              // moves the children to the current content origin
    void onMotion(GuiEvent& ev, int px, int py);
    void onButtonDown(GuiEvent& ev, int px, int py);
    void onWheel(const SDL_MouseWheelEvent& e);

    int mPlacedOriginX, mPlacedOriginY;      // content origin the children are placed for
};
