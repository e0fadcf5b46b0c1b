// One line of text as a texture: made once and kept until its text, font, colour or renderer
// changes, so that widgets drawn every frame do not rasterise the same text every frame.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

// Rasterises text (blended) into a new texture and reports its size; null for an empty text,
// a missing font or renderer, or when SDL_ttf or the renderer fails. The caller retires it.
SDL_Texture* GuiCreateTextTexture(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color,
                                  int& w, int& h);

class GuiTextTexture {
public:
    GuiTextTexture() = default;
    ~GuiTextTexture() { release(); }
    GuiTextTexture(const GuiTextTexture&) = delete;  // owns its texture
    GuiTextTexture& operator=(const GuiTextTexture&) = delete;

    bool isFor(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color) const;
    // Makes the texture show text; false when there is nothing to draw.
    bool prepare(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color) {
        return prepare(r, font, text, color, text);
    }
    // The same, keyed by text but rasterising shown (a cleaned-up form of the text).
    bool prepare(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color,
                 const std::string& shown);
    void draw(SDL_Renderer* r, int x, int y) const;
    int width() const { return mW; }
    int height() const { return mH; }
    SDL_Texture* texture() const { return mTexture; }
    void release();                          // retires the texture; the frame may still use it

private:
    SDL_Texture* mTexture = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    TTF_Font* mFont = nullptr;
    std::string mText;
    SDL_Color mColor{0, 0, 0, 0};
    int mW = 0, mH = 0;
};
