// One line of static UTF-8 text, centred or left-aligned, optionally shortened at its start.
#pragma once

#include "GuiObject.h"
#include "GuiTextTexture.h"

#include <SDL_ttf.h>

#include <string>

enum {
    GUI_LABEL_ALIGN_LEFT = 1 << 0,           // text starts at the left edge instead of being centred
    GUI_LABEL_TRUNCATE_START = 1 << 1,       // a too-wide text loses its start behind an ellipsis
};

class GuiLabel : public GuiObject {
public:
    GuiLabel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color, std::string label,
             TTF_Font* font, int flags);

    const std::string& getLabel() const { return mLabel; }
    void setLabel(const std::string& text);

    // The text that is drawn: the label itself, or its shortened form with GUI_LABEL_TRUNCATE_START.
    const std::string& displayText();

    const char* className() const override { return "GuiLabel"; }
    bool getValueText(std::string& out) override;
    bool setValueText(const std::string& text) override;
    void handleEvent(GuiEvent&) override {}
    void render(SDL_Renderer* r) override;
    bool batchesText() const override { return true; }

    std::string mLabel;
    TTF_Font* mFont = nullptr;               // not owned
    SDL_Color mBaseColor{0, 0, 0, 255};      // the constructor's colour; drawing does not read it
    int mFlags = 0;
    // One-entry cache of the shortened text, valid while the source and the width are unchanged.
    std::string mDisplaySource;
    std::string mDisplayText;
    int mDisplayWidth = -1;

private:
    bool fits(const std::string& text) const;

    // The last rasterised text, reused while neither the text nor the renderer changes:
    // labels are drawn every frame and are not render-cached.
    GuiTextTexture mText;
};
