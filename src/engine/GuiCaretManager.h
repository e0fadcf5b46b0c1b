// The single caret owner across all windows. Text input (and with it an input method) runs
// exactly while some editor owns the caret, and the input method's candidate window follows
// the place the owner reports.
#pragma once

#include <SDL.h>

// Marks a widget as able to own the caret; the text control implements it.
class IEditable {
public:
    virtual ~IEditable() = default;
};

class GuiCaretManager {
public:
    void activate(IEditable* e);
    void deactivate(IEditable* e);           // null clears; another editor leaves the owner alone
    bool allow(const IEditable* e) const { return e == m_owner; }
    IEditable* getOwner() const { return m_owner; }

    // Where the owner's caret is, in window coordinates; reports from others are ignored.
    void reportInputRect(const IEditable* e, const SDL_Rect& r);
    bool hasInputRect() const { return mHasRect; }
    SDL_Rect inputRect() const { return mRect; }

private:
    void followOwner();                      // starts or stops text input for the owner

    IEditable* m_owner = nullptr;            // not owned
    bool mHasRect = false;
    SDL_Rect mRect{0, 0, 0, 0};
};
