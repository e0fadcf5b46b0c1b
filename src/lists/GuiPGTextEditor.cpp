/*
 * Catches the input that ends an inline edit, or that belongs to the grid, before the text control
 * sees it, and leaves everything else to GuiTextCtrl.
 */
#include "GuiPGTextEditor.h"

#include "GuiPropertyGrid.h"
#include "GuiWindow.h"

GuiPGTextEditor::GuiPGTextEditor(GuiPropertyGrid* grid, GuiObject* parent, int id, int x, int y, int width,
                                 int height, SDL_Color color, FT_Face face, uint32_t flags)
    : GuiTextCtrl(parent, id, x, y, width, height, color, face, flags), mGrid(grid) {}

void GuiPGTextEditor::handleEvent(GuiEvent& ev) {
    if (ev.type == GE_RawSDL && ev.raw) {
        const SDL_Event& e = *ev.raw;
        if (e.type == SDL_KEYDOWN) {
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) {
                // Cancelling or committing detaches this editor and sets mGrid to null, so the
                // focus change below needs its own copy of the pointer.
                GuiPropertyGrid* grid = mGrid;
                if (!grid) return;
                // Escape lets go before the focus moves, so that the focus loss commits nothing.
                if (key == SDLK_ESCAPE)
                    grid->cancelInlineEdit();
                else
                    grid->commitInlineEdit();
                if (GuiWindow::isLive(grid->mOwner)) grid->mOwner->setFocus(grid);
                return;
            }
        }
        if (e.type == SDL_MOUSEWHEEL) {
            if (mGrid) mGrid->handleEvent(ev);
            return;
        }
    }
    GuiTextCtrl::handleEvent(ev);
}

void GuiPGTextEditor::loseFocus() {
    // After Enter or Escape mGrid is already null, so the focus loss that follows does not commit
    // a second time.
    if (mGrid) mGrid->commitInlineEdit();
    GuiTextCtrl::loseFocus();
}
