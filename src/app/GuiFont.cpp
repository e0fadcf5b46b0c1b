/*
 * Opens one font file twice, through SDL_ttf and through FreeType, each succeeding or failing on
 * its own. A GuiFont made without a file holds nothing and looks up the engine's default at each
 * call, so it may exist before the engine starts.
 */
#include "GuiFont.h"

#include "GuiEngine.h"

#include "tamsel.h"

struct GuiFont::Fonts {
    TTF_Font* ttf = nullptr;
    FT_Face face = nullptr;
    ~Fonts() {
        // Fonts outliving the engine (a global GuiFont) must not touch libraries already shut down.
        if (ttf && TTF_WasInit()) TTF_CloseFont(ttf);
        if (face && ft) FT_Done_Face(face);
    }
};

GuiFont::GuiFont() = default;

GuiFont::GuiFont(const std::string& file, int pixelSize) : mFonts(std::make_shared<Fonts>()), mSize(pixelSize) {
    // Leaves mFonts set but empty: the accessors then return null, not the engine's default.
    if (pixelSize <= 0 || !TTF_WasInit()) return;
    mFonts->ttf = TTF_OpenFont(file.c_str(), pixelSize);
    if (!mFonts->ttf) tmError("font %s not opened: %s", file.c_str(), TTF_GetError());
    if (ft && FT_New_Face(ft, file.c_str(), 0, &mFonts->face) == 0) {
        FT_Select_Charmap(mFonts->face, FT_ENCODING_UNICODE);
        FT_Set_Pixel_Sizes(mFonts->face, 0, FT_UInt(pixelSize));
    } else {
        mFonts->face = nullptr;
    }
}

TTF_Font* GuiFont::ttf() const { return mFonts ? mFonts->ttf : GuiDefaultFont; }

FT_Face GuiFont::face() const { return mFonts ? mFonts->face : GuiDefaultFace; }
