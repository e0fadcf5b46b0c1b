// Text widths equal to TTF_SizeUTF8's, at a small part of its cost, for fonts the toolkit opened
// itself. SDL_ttf shapes every string with HarfBuzz; for a font without layout tables that comes
// down to hinted advances, the glyph boxes and the pair kerning of the `kern` table, which are
// kept here per font in tables indexed by codepoint. Whatever the tables cannot answer exactly
// (a font opened elsewhere, a changed style, hinting or outline, layout tables, codepoints outside
// printable ASCII and Latin-1, invalid UTF-8) is measured by TTF_SizeUTF8.
#pragma once

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <string>

// Records that `font` was opened at `pixelSize` from the file at `path` or, when `memory` is set,
// from those bytes (not copied: they must outlive the font). The tables are built with `library`
// on the first measurement and shared by the fonts of one source and size; other bytes at the
// address of bytes registered before need GuiForgetFonts() first. Registering an address again
// replaces what was known about it.
void GuiRegisterFont(FT_Library library, TTF_Font* font, int pixelSize, const char* path,
                     const unsigned char* memory, size_t memorySize);
// Drops every registration and table; required before `library` is done.
void GuiForgetFonts();

// The width TTF_SizeUTF8 gives for `text` up to its first NUL; 0 for an empty text or a failure.
int GuiMeasureTextWidth(TTF_Font* font, const std::string& text);
// The same from the tables alone: false, leaving `width` alone, where they cannot answer exactly.
bool GuiMeasureTextWidthFast(TTF_Font* font, const std::string& text, int& width);
