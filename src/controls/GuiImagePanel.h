// Shows one PNG picture scaled to fit the rectangle with its aspect ratio kept, over an optional
// background, and reports every mouse-button press with GUI_CMD_IMAGE_PANEL.
#pragma once

#include "GuiObject.h"

#include <SDL.h>

#include <string>

class GuiImagePanel : public GuiObject {
public:
    // The background is drawn only once its alpha is set: the given colour is kept with alpha 0.
    GuiImagePanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color);
    ~GuiImagePanel() override;

    // Replaces the picture; on failure the panel is left without one.
    bool loadPNG(SDL_Renderer* renderer, const std::string& path);
    void clearImage();
    void setFocus(GuiObject*) {}
    bool hasImage() const { return mTexture != nullptr; }
    SDL_Rect imageRect() const;              // where the picture is drawn; empty without one

    const char* className() const override { return "GuiImagePanel"; }
    void render(SDL_Renderer* r) override;
    void handleEvent(GuiEvent& ev) override;

    SDL_Texture* mTexture = nullptr;         // owned; retired, never destroyed, when replaced
    int mImgW = 0, mImgH = 0;
    std::string mPath;                       // file of the last successful loadPNG

private:
    void releaseTexture();

    SDL_Renderer* mTextureRenderer = nullptr;
};
