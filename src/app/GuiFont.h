// One font handle for every widget: a file and a size, giving both the SDL_ttf font most widgets
// draw with and the FreeType face the text control draws with. It converts to either, so it is
// accepted wherever a widget takes a font. Copies share the fonts; the last one closes them.
#pragma once

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

/// A font file at one pixel size, as both kinds of font the widgets take.
class GuiFont {
public:
    /// The engine's default font (14 px).
    GuiFont();
    /// The font in file at pixelSize; ok() is false when it cannot be opened.
    GuiFont(const std::string& file, int pixelSize);

    /// Whether the SDL_ttf font is open.
    bool ok() const { return ttf() != nullptr; }
    /// The SDL_ttf font (most widgets draw with it); null when not open.
    TTF_Font* ttf() const;
    /// The FreeType face (the text control draws with it); null when not open.
    FT_Face face() const;
    /// The pixel size.
    int size() const { return mSize; }
    /// Passes as the SDL_ttf font.
    operator TTF_Font*() const { return ttf(); }
    /// Passes as the FreeType face.
    operator FT_Face() const { return face(); }

private:
    struct Fonts;
    std::shared_ptr<Fonts> mFonts;           // null: the engine's default
    int mSize = 14;
};
