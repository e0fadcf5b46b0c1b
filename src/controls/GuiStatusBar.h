// The strip at the bottom of a root window: fields of fixed or stretching width, one text each.
#pragma once

#include "GuiObject.h"
#include "GuiWindow.h"

#include <SDL_ttf.h>

#include <cstddef>
#include <string>
#include <vector>

class GuiStatusBar : public GuiObject, public GuiBottomDockRole {
public:
    static constexpr int STATUSBAR_H = 22;   // bar height in pixels
    static constexpr int PADDING = 6;        // text inset from a field's left edge

    struct Field {
        std::string text;
        int width = -1;                      // requested width; negative means the field stretches
        int x = 0;                           // computed left edge, relative to the bar
        int w = 0;                           // computed width
    };

    GuiStatusBar(GuiObject* parent, int id, SDL_Color color, TTF_Font* font);

    void setFieldWidths(const std::vector<int>& widths);  // drops all texts
    void setFieldCount(size_t n);
    size_t fieldCount() const { return mFields.size(); }
    const Field& field(size_t i) const { return mFields.at(i); }

    void setText(const std::string& text, size_t field);
    const std::string& getText(size_t field) const;

    const char* className() const override { return "GuiStatusBar"; }
    bool wantsRenderCache() const override { return true; }
    void handleEvent(GuiEvent&) override {}
    void render(SDL_Renderer* r) override;
    void refreshLayout() override;

    std::vector<Field> mFields;
    TTF_Font* mFont = nullptr;               // not owned
    SDL_Color mBaseColor{0, 0, 0, 255};      // the constructor's colour
};
