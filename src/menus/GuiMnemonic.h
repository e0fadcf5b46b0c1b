// Labels with keyboard mnemonics: "&Neu" shows "Neu" with the N underlined, "&&" is a literal "&".
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

// Display text of a label and the byte range of its marked character in that text
// (underlineStart -1 and underlineLen 0 when nothing is marked). The last mark wins.
void parse_mnemonic(const std::string& in, std::string& out, int& underlineStart, int& underlineLen);

// The code point of the marked character, 0 when the label marks none (or marks a byte
// sequence that is not valid UTF-8).
Uint32 GuiMnemonicCodePoint(const std::string& label);

// A key press matches a mnemonic only without Ctrl, Alt or GUI; Shift and the lock keys do not
// matter. Letters compare without case (ASCII and Latin-1, so "&Über" answers the ü key).
bool GuiMnemonicMatches(Uint32 codePoint, SDL_Keycode key, Uint16 mod);

// The text and underline of a label, measured once per label and font.
struct GuiMnemonicLayout {
    std::string text;                        // display text
    int underlineX = 0;                      // offset of the marked character from the text's left edge
    int underlineW = 0;                      // its width; 0 = nothing to underline
    void measure(const std::string& label, TTF_Font* font);
};
