// A rectangle that groups widgets: an optional titled frame, content arranged by a sizer, mouse
// events forwarded to the child under the pointer with its own hover and press state. Serves as
// a notebook page and as the panes of a splitter. Keyboard events never pass through panels.
#pragma once

#include "GuiObject.h"
#include "GuiSizer.h"
#include "GuiTextTexture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

class GuiPanel : public GuiObject {
public:
    GuiPanel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, std::string title,
             TTF_Font* font);
    ~GuiPanel() override;

    // The child takes the panel as parent and the panel's owner window (none while the panel is
    // not in a window yet); its position is taken as relative to the panel.
    GuiObject* addChild(GuiObject* c);
    template <class T>
    T* addChild(T* c) {
        addChild(static_cast<GuiObject*>(c));
        return c;
    }

    void setSizer(GuiSizer* sizer);          // owned; the previous one is deleted
    GuiSizer* getSizer() const { return mSizer; }
    void layout();
    int contentTop() const;
    void reposition(int x, int y, int w, int h);

    const std::string& getTitle() const { return mTitle; }
    void setTitle(const std::string& title);
    void setTitleFont(TTF_Font* font);
    GuiObject* getLastHoverChild() const { return mLastHoverChild; }

    const char* className() const override { return "GuiPanel"; }
    GuiObject* tooltipTarget() override;
    GuiObject* findByName(const std::string& name) override;
    bool findPart(const std::string& part, GuiObject*& owner, SDL_Rect& out) override;
    GuiObject* objectAt(int x, int y) override;
    GuiObject* wheelTargetAt(int x, int y) override;
    void update(Uint32 now) override;
    void render(SDL_Renderer* r) override;
    bool batchesText() const override { return allBatchText(mChildren); }  // it draws itself and them
    void resize(SDL_Renderer* r, int w, int h) override;
    void handleEvent(GuiEvent& ev) override;
    void onMouseLeave() override;
    void refreshLayout() override;

    // ---- shared by the containers of this room

    // Moves the children by (dx, dy) and lets each re-place its own content.
    static void moveChildren(const std::vector<GuiObject*>& children, int dx, int dy);
    // Lays the children out with the sizer over (x, y, w, h); the container asks for a redraw
    // when that moved or resized any of them.
    static void layoutChildren(GuiObject& container, const std::vector<GuiObject*>& children, GuiSizer& sizer,
                               int x, int y, int w, int h);
    // The topmost child under the point, looking only inside area.
    static GuiObject* childAt(const std::vector<GuiObject*>& children, const SDL_Rect& area, int x, int y);
    // Hands the event to child with coordinates relative to it.
    static void deliverTo(GuiObject* child, GuiEvent& ev, int px, int py);
    // Moves the hover to now (may be null), telling the old and the new child.
    static void changeHover(GuiObject*& hover, GuiObject* now, int px, int py);
    // Clips drawing to area within the clip already set; restores the previous clip on destruction.
    class Clip {
    public:
        Clip(SDL_Renderer* r, const SDL_Rect& area);
        ~Clip();
        Clip(const Clip&) = delete;
        Clip& operator=(const Clip&) = delete;
        bool empty() const { return mEmpty; }  // nothing inside can show

    private:
        SDL_Renderer* mRenderer;
        bool mHadClip = false;
        SDL_Rect mOld{0, 0, 0, 0};
        bool mEmpty = false;
    };

    std::vector<GuiObject*> mChildren;       // owned; drawn in order, hit-tested in reverse
    GuiSizer* mSizer = nullptr;              // owned
    GuiObject* mMouseCaptureChild = nullptr; // pressed child: gets motion and the release
    GuiObject* mLastHoverChild = nullptr;
    std::string mTitle;                      // empty: no frame
    TTF_Font* mTitleFont = nullptr;          // not owned; null: no frame

private:
    void onMotion(GuiEvent& ev, int px, int py);
    void onButtonDown(GuiEvent& ev, int px, int py);
    void followPosition();

    GuiTextTexture mTitleTexture;            // rasterised once per title change
    int mChildOriginX, mChildOriginY;        // panel position the children are placed for
};
