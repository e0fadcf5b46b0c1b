// A button that shows a picture instead of a caption: the built-in picture to begin with, or a
// PNG file. It behaves like GuiButton (push, toggle, auto-repeat) and draws itself every frame.
#pragma once

#include "GuiButton.h"

#include <string>

// The largest rectangle of the image's aspect ratio, centred in the area (px, py, pw, ph);
// (px, py, 0, 0) when the area or the image is empty.
SDL_Rect fitInto(int px, int py, int pw, int ph, int iw, int ih);

class GuiImageButton : public GuiButton {
public:
    GuiImageButton(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                   SDL_Renderer* renderer, int flags);
    ~GuiImageButton() override;

    // Replaces the picture; on failure the button is left without one.
    bool loadPNG(SDL_Renderer* renderer, const std::string& path);
    void clearImage();
    void setFocus(GuiObject*) {}
    bool hasImage() const { return mTexture != nullptr; }

    const char* className() const override { return "GuiImageButton"; }
    bool wantsRenderCache() const override { return false; }
    void render(SDL_Renderer* r) override;

    SDL_Texture* mTexture = nullptr;         // owned; retired, never destroyed, when replaced
    int mImgW = 0, mImgH = 0;                // picture size, 0 x 0 without one
    std::string mPath;                       // file of the last successful loadPNG; empty: built-in

private:
    bool takeSurface(SDL_Renderer* renderer, SDL_Surface* s);
    void releaseTexture();

    SDL_Renderer* mTextureRenderer = nullptr;  // the renderer mTexture belongs to
};
