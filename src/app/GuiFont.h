// One font handle for every widget: a file and a size, giving both the SDL_ttf font most widgets
// draw with and the FreeType face the text control draws with. It converts to either, so it is
// accepted wherever a widget takes a font. Copies share the fonts; the last one closes them.
#pragma once

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

class GuiFont {
public:
    GuiFont();                               // the engine's default font (14 px)
    GuiFont(const std::string& file, int pixelSize);

    bool ok() const { return ttf() != nullptr; }
    TTF_Font* ttf() const;
    FT_Face face() const;
    int size() const { return mSize; }
    operator TTF_Font*() const { return ttf(); }
    operator FT_Face() const { return face(); }

private:
    struct Fonts;
    std::shared_ptr<Fonts> mFonts;           // null: the engine's default
    int mSize = 14;
};
