// Stepping over UTF-8 the way the text control counts it: every well-formed sequence is one
// code point, and every byte that does not start one is a code point of its own (U+FFFD), so
// malformed text can be counted, laid out, walked and edited without ever losing a byte.
#pragma once

#include <cstddef>
#include <string>

constexpr unsigned long GUI_UTF8_REPLACEMENT = 0xFFFD;

// Bytes taken by the code point at p (0 only when remaining is 0); stores it in *cp (may be null).
size_t read_utf8_char(const char* p, size_t remaining, unsigned long* cp);
// Bytes taken by the code point at p, never 0 while remaining > 0.
inline size_t utf8_step(const char* p, size_t remaining) {
    size_t n = read_utf8_char(p, remaining, nullptr);
    return n ? n : (remaining ? 1 : 0);
}

int countCodepoints(const std::string& text);
int countCodepoints(const char* p, size_t size);
// Byte offset reached after index code points, or the text's length when it has fewer.
size_t utf8_char_index_to_byte_offset(const std::string& text, int index);
size_t utf8_char_index_to_byte_offset(const char* p, size_t size, int index);

// The code point as UTF-8 (values above U+10FFFF give U+FFFD).
std::string utf8_encode(unsigned long cp);

// Bytes of the well-formed character at p (no overlong forms, surrogates or values above
// U+10FFFF), or 0 when none starts there.
size_t utf8_well_formed_length(const char* p, size_t remaining);
bool utf8_is_well_formed(const std::string& text);
// Makes text well-formed: every byte that starts no well-formed character becomes U+FFFD, so
// each stays one character as the control counts them. Returns whether anything changed.
bool utf8_make_well_formed(std::string& text);
