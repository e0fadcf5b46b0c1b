// The property grid's in-place editor: a single-line text control over a value cell. Enter
// commits, Escape cancels, the wheel goes to the grid, and losing the focus commits.
#pragma once

#include "GuiTextCtrl.h"

class GuiPropertyGrid;

class GuiPGTextEditor : public GuiTextCtrl {
public:
    GuiPGTextEditor(GuiPropertyGrid* grid, GuiObject* parent, int id, int x, int y, int width, int height,
                    SDL_Color color, FT_Face face, uint32_t flags);

    const char* className() const override { return "GuiPGTextEditor"; }
    bool wantsMouseWheel() const override { return true; }
    void handleEvent(GuiEvent& ev) override;
    void loseFocus() override;

    GuiPropertyGrid* mGrid = nullptr;        // null once the grid has let go of this editor
};
