#include "GuiMnemonic.h"

#include <SDL_ttf.h>
#include <utf8.h>

namespace {

// Byte length of a character from its lead byte; bytes that lead nothing count as one.
int leadLength(unsigned char c) {
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}

Uint32 foldCase(Uint32 c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // Latin-1 capitals (without the multiplication sign) sit 32 below their small letters.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

}  // namespace

void parse_mnemonic(const std::string& in, std::string& out, int& underlineStart, int& underlineLen) {
    out.clear();
    underlineStart = -1;
    underlineLen = 0;
    bool marked = false;
    const size_t n = in.size();
    size_t i = 0;
    while (i < n) {
        if (in[i] == '&') {
            if (i + 1 < n && in[i + 1] == '&') {
                out += '&';
                i += 2;
                marked = false;
            } else {
                marked = true;       // a trailing "&" marks nothing: the loop ends here
                ++i;
            }
            continue;
        }
        size_t len = static_cast<size_t>(leadLength(static_cast<unsigned char>(in[i])));
        if (len > n - i) len = n - i;  // a character cut off at the end is copied as far as it goes
        if (marked) {
            underlineStart = static_cast<int>(out.size());
            underlineLen = static_cast<int>(len);
            marked = false;
        }
        out.append(in, i, len);
        i += len;
    }
}

Uint32 GuiMnemonicCodePoint(const std::string& label) {
    std::string text;
    int start = -1, len = 0;
    parse_mnemonic(label, text, start, len);
    if (start < 0 || len <= 0) return 0;
    auto it = text.begin() + start;
    auto end = it + len;
    if (!utf8::is_valid(it, end)) return 0;
    return utf8::next(it, end);
}

bool GuiMnemonicMatches(Uint32 codePoint, SDL_Keycode key, Uint16 mod) {
    if (codePoint == 0 || key <= 0) return false;
    if (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return false;
    return foldCase(codePoint) == foldCase(static_cast<Uint32>(key));
}

void GuiMnemonicLayout::measure(const std::string& label, TTF_Font* font) {
    int start = -1, len = 0;
    parse_mnemonic(label, text, start, len);
    underlineX = underlineW = 0;
    if (!font || start < 0) return;
    int wb = 0, wc = 0, h = 0;
    if (start > 0 && TTF_SizeUTF8(font, text.substr(0, size_t(start)).c_str(), &wb, &h) != 0) return;
    if (TTF_SizeUTF8(font, text.substr(size_t(start), size_t(len)).c_str(), &wc, &h) != 0) return;
    underlineX = wb;
    underlineW = wc;
}
