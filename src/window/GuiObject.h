// The widget base, and the event record that travels through the widget tree.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

class GuiObject;
class GuiWindow;

typedef int64_t gui_param;

enum GuiEventType {
    GE_RawSDL = 0,                           // raw points at an SDL event
    GE_Command = 1,                          // cmd holds a widget command; raw is null
};

enum {
    GUI_CMD_BUTTON = 1000,
    GUI_CMD_MENU = 1001,
    GUI_CMD_IMAGE_PANEL = 1002,
    GUI_CMD_COMBOBOX_CHANGED = 1003,
    GUI_CMD_SLIDER_CHANGED = 1004,
    GUI_CMD_PROPERTYGRID_CHANGED = 1015,
    GUI_CMD_TREELIST_SELECTED = 1016,
    GUI_CMD_TREELIST_EXPANDED = 1017,
    GUI_CMD_LIST_SELECTED = 1018,            // the user chose another row of a list; param: the item's id
    GUI_CMD_MODAL_CLOSED = 9999,
};

// Result of a modal dialog, carried as source_id of GUI_CMD_MODAL_CLOSED.
enum class ModalResult : int {
    None = 0,
    Ok = 1,
    Cancel = 2,
    Yes = 3,
    No = 4,
};

enum {
    GUI_ID_MODAL_CANCEL = 0,
    GUI_ID_MODAL_OK = 1,
    GUI_ID_MODAL_YES = 2,
    GUI_ID_MODAL_NO = 3,
};

enum {
    GUI_MB_OK = 0x1,
    GUI_MB_CANCEL = 0x2,
    GUI_MB_OK_CANCEL = GUI_MB_OK | GUI_MB_CANCEL,
    GUI_MB_YES = 0x4,
    GUI_MB_NO = 0x8,
    GUI_MB_YES_NO = GUI_MB_YES | GUI_MB_NO,
    GUI_MB_ICON_INFO = 0x100,
    GUI_MB_ICON_WARNING = 0x200,
    GUI_MB_ICON_ERROR = 0x400,
    GUI_MB_ICON_QUESTION = 0x800,
    GUI_MB_CENTER = 0x1000,
    GUI_MB_STAY_ON_TOP = 0x2000,
    GUI_MB_DEFAULT_BUTTON_1 = 0x10000,
    GUI_MB_DEFAULT_BUTTON_2 = 0x20000,
    GUI_MB_DEFAULT_BUTTON_3 = 0x40000,
};

struct GuiCommandPayload {
    int cmd_id = 0;
    int source_id = 0;
    gui_param param = 0;
    GuiObject* source = nullptr;             // never null in a dispatched command
};

struct GuiEvent {
    int type = GE_RawSDL;
    Uint32 window_id = 0;
    GuiCommandPayload cmd;
    const SDL_Event* raw = nullptr;          // valid only during the delivery call
    int x = 0, y = 0;                        // mouse position relative to the receiving widget
    GuiObject* mEventObject = nullptr;       // the widget the event is being delivered to
    int mId = -1;                            // that widget's mId
};

inline SDL_Color make_color(Uint8 r, Uint8 g, Uint8 b, Uint8 a) { return SDL_Color{r, g, b, a}; }

class GuiObject {
public:
    GuiObject(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color);
    virtual ~GuiObject();

    void setTooltip(const std::string& text) { mTooltipText = text; }
    void setName(const std::string& name) { mName = name; }
    const std::string& getName() const { return mName; }
    void invalidate();
    // Only area (window coordinates) looks different: a frame may redraw just that part, with the
    // clip set to it, so the widget's render must keep to the clip it is given.
    void invalidateArea(const SDL_Rect& area);
    void requestDestroy();

    static std::string formatValue(double v);
    static bool parseValue(const std::string& text, double& out);
    static bool parseValue(const std::string& text, bool& out);

    virtual GuiObject* tooltipTarget() { return this; }
    virtual GuiObject* findByName(const std::string& name);
    virtual bool partRect(const std::string& part, SDL_Rect& out);
    virtual bool findPart(const std::string& part, GuiObject*& owner, SDL_Rect& out);
    // For containers: the first of children (in order) that carries the name or the part.
    static GuiObject* findByNameIn(const std::vector<GuiObject*>& children, const std::string& name);
    static bool findPartIn(const std::vector<GuiObject*>& children, const std::string& part, GuiObject*& owner,
                           SDL_Rect& out);
    virtual bool getValueText(std::string& out);
    virtual bool setValueText(const std::string& text);
    virtual bool getValueTextOf(const std::string& part, std::string& out);
    virtual bool setValueTextOf(const std::string& part, const std::string& text);
    virtual GuiObject* objectAt(int x, int y);
    virtual bool wantsMouseWheel() const { return false; }
    virtual GuiObject* wheelTargetAt(int x, int y);
    virtual bool wantsRenderCache() const { return false; }
    // True when render may run once more with drawing paused (no side effects, the same draws),
    // so that the window can make the new texts of all such widgets on one texture first.
    virtual bool batchesText() const { return false; }
    static bool allBatchText(const std::vector<GuiObject*>& children);  // for containers
    virtual const char* className() const { return "GuiObject"; }
    // The class and, where it has one, the name: GuiButton "ok". What reports and checks call it.
    std::string describe() const;
    virtual void update(Uint32 now);
    virtual void render(SDL_Renderer* r);
    // Paints the widget's own picture (its render), into its cache texture or straight to the
    // window, and counts the paint for its window. A run with drawing paused, which only prepares
    // texts, is no paint. The root window draws its children through it; containers may too.
    void paintPicture(SDL_Renderer* r);
    // Paints since the window's last resetPaintCounts (since creation for a widget without one).
    unsigned paintCount() const;
    // Paints of a changed picture since the reset: only those of a widget that invalidated itself
    // since its previous paint. Repairs (under the screenplay's pointer, where a popup was, a whole
    // frame) are none, so the figure is the same with and without the render cache.
    unsigned redrawCount() const;
    virtual void resize(SDL_Renderer* r, int w, int h);
    virtual void handleEvent(GuiEvent& ev);
    virtual void onMouseEnter(int lx, int ly);
    virtual void onMouseLeave();
    virtual void loseFocus() {}
    virtual void refreshLayout() {}

    bool contains(int x, int y) const {
        return x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight;
    }
    SDL_Rect rect() const { return SDL_Rect{mX, mY, mWidth, mHeight}; }

    int mX = 0, mY = 0;                      // absolute window coordinates
    int mClientX = 0, mClientY = 0;          // position given at construction, relative to the parent
    int mWidth = 0, mHeight = 0;
    GuiObject* mParent = nullptr;            // not owned
    GuiWindow* mOwner = nullptr;             // root window, not owned; null until added to one
    int mId = -1;
    SDL_Color mColor{0, 0, 0, 255};
    bool mHasFocus = false;
    std::string mTooltipText;
    std::string mName;
    SDL_Texture* mCacheTexture = nullptr;    // render cache picture, owned
    bool mCacheDirty = true;
    // Kept by the root window: frames in a row the picture had to be redrawn, and whether the
    // texture is behind the widget (it was drawn directly while it changed every frame).
    int mCacheDirtyStreak = 0;
    bool mCacheStale = false;
    // Set by invalidate on the widget and on every ancestor: the root window redraws the children
    // that changed when the back buffer still holds the previous frame.
    bool mDamaged = true;
    SDL_Rect mDamagedArea{0, 0, 0, 0};       // changed part since the last frame (invalidateArea)
    bool mTextsPrepared = false;             // a paused run made its texts for the next paint

private:
    void markDamaged(const SDL_Rect* area);  // null: the whole widget

    unsigned mPaintCount = 0;
    unsigned mPaintEpoch = 0;                // the window's count period mPaintCount belongs to
    unsigned mRedrawCount = 0;
    bool mPictureChanged = true;             // invalidated since its last paint (a new widget is)
};
