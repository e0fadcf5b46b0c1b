#include "GuiTextTexture.h"

#include "GuiEngine.h"

SDL_Texture* GuiCreateTextTexture(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color,
                                  int& w, int& h) {
    w = h = 0;
    if (!r || !font || text.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (t) {
        w = s->w;
        h = s->h;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(s);
    return t;
}

bool GuiTextTexture::isFor(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color) const {
    return mTexture && mRenderer == r && mFont == font && mText == text && mColor.r == color.r &&
           mColor.g == color.g && mColor.b == color.b && mColor.a == color.a;
}

bool GuiTextTexture::prepare(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color,
                             const std::string& shown) {
    if (isFor(r, font, text, color)) return true;
    release();
    // A failure leaves the text out of this frame; the next frame tries again.
    mTexture = GuiCreateTextTexture(r, font, shown, color, mW, mH);
    if (!mTexture) return false;
    mRenderer = r;
    mFont = font;
    mText = text;
    mColor = color;
    return true;
}

void GuiTextTexture::draw(SDL_Renderer* r, int x, int y) const {
    if (!mTexture || r != mRenderer) return;
    SDL_Rect dst{x, y, mW, mH};
    SDL_RenderCopy(r, mTexture, nullptr, &dst);
}

void GuiTextTexture::release() {
    if (mTexture) EnqueueTextureForDestruction(mRenderer, mTexture);
    mTexture = nullptr;
    mRenderer = nullptr;
    mFont = nullptr;
    mText.clear();
    mW = mH = 0;
}
