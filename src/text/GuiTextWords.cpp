/*
 * Sorts code points into word characters and others, and walks a string in either direction over a
 * run of one kind. Both walks move a whole UTF-8 character at a time; a byte that belongs to no
 * sequence is read as U+FFFD, which is no word character and so ends a word.
 */
#include "GuiTextWords.h"

#include "GuiUtf8.h"

bool guiIsWordChar(unsigned long cp) {
    if (cp < 0x80) return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp == '_';
    // U+00AA, U+00B5 and U+00BA are letters among signs.
    if (cp == 0xA0 || (cp >= 0xA1 && cp <= 0xBF && cp != 0xAA && cp != 0xB5 && cp != 0xBA)) return false;
    if (cp == 0xD7 || cp == 0xF7) return false;                       // × ÷
    if (cp >= 0x2000 && cp <= 0x206F) return false;                   // general punctuation, spaces
    if (cp >= 0x3000 && cp <= 0x303F) return false;                   // CJK spaces and punctuation
    if (cp >= 0xFF01 && cp <= 0xFF0F) return false;                   // full-width punctuation
    if (cp == 0xFEFF || cp == GUI_UTF8_REPLACEMENT) return false;
    return true;
}

size_t guiUtf8Back(const std::string& s, size_t pos) {
    if (pos == 0) return 0;
    if (pos > s.size()) pos = s.size();
    // Up to three continuation bytes before a lead byte whose character ends exactly at pos.
    for (size_t back = 1; back <= 4 && back <= pos; ++back) {
        const unsigned char b = static_cast<unsigned char>(s[pos - back]);
        // In C3 A9 with pos 2 the lead byte is 2 back and its step is 2, giving 0. With a stray A9
        // added and pos 3 it is 3 back but still steps 2, so only the stray byte is passed, giving
        // 2.
        if ((b & 0xC0) != 0x80) return utf8_step(s.data() + pos - back, s.size() - (pos - back)) == back ? pos - back : pos - 1;
    }
    return pos - 1;
}

unsigned long guiCodepointAt(const std::string& s, size_t pos) {
    unsigned long cp = GUI_UTF8_REPLACEMENT;
    if (pos < s.size()) read_utf8_char(s.data() + pos, s.size() - pos, &cp);
    return cp;
}

unsigned long guiCodepointBefore(const std::string& s, size_t pos) {
    return pos == 0 ? GUI_UTF8_REPLACEMENT : guiCodepointAt(s, guiUtf8Back(s, pos));
}

// In "ab cd" from 5, word true stops at 3; word false from there stops at 2.
size_t guiSkipBack(const std::string& s, size_t pos, bool word) {
    if (pos > s.size()) pos = s.size();
    while (pos > 0 && guiIsWordChar(guiCodepointBefore(s, pos)) == word) pos = guiUtf8Back(s, pos);
    return pos;
}

size_t guiSkipForward(const std::string& s, size_t pos, bool word) {
    while (pos < s.size() && guiIsWordChar(guiCodepointAt(s, pos)) == word) pos += utf8_step(s.data() + pos, s.size() - pos);
    return pos;
}
