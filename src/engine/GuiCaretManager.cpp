#include "GuiCaretManager.h"

void GuiCaretManager::activate(IEditable* e) {
    if (e != m_owner) mHasRect = false;      // the new owner reports its own place
    m_owner = e;
    followOwner();
}

void GuiCaretManager::deactivate(IEditable* e) {
    if (!e || e == m_owner) {
        m_owner = nullptr;
        mHasRect = false;
    }
    followOwner();
}

void GuiCaretManager::followOwner() {
    // No input method may pop up over a window without an editor that has the caret.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const bool active = SDL_IsTextInputActive() == SDL_TRUE;
    if (m_owner && !active) SDL_StartTextInput();
    else if (!m_owner && active) SDL_StopTextInput();
}

void GuiCaretManager::reportInputRect(const IEditable* e, const SDL_Rect& r) {
    if (!e || e != m_owner) return;
    if (mHasRect && r.x == mRect.x && r.y == mRect.y && r.w == mRect.w && r.h == mRect.h) return;
    mRect = r;
    mHasRect = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetTextInputRect(&mRect);
}
