// Words for moving and deleting by words: runs of letters, digits and the underscore, with
// every character beyond ASCII a letter except the spaces and punctuation of its blocks. The
// walks step over well-formed UTF-8 inside one paragraph's bytes; the caller goes on into the
// neighbouring paragraph where a walk reaches an end.
#pragma once

#include <cstddef>
#include <string>

bool guiIsWordChar(unsigned long cp);

// The byte where the character ending at pos starts (0 stays 0).
size_t guiUtf8Back(const std::string& s, size_t pos);
// The code point ending at pos / starting at pos (U+FFFD outside the bytes).
unsigned long guiCodepointBefore(const std::string& s, size_t pos);
unsigned long guiCodepointAt(const std::string& s, size_t pos);

// Moves back from pos while the character before it is (word) or is not (!word) a word
// character; forward likewise over the character at the position.
size_t guiSkipBack(const std::string& s, size_t pos, bool word);
size_t guiSkipForward(const std::string& s, size_t pos, bool word);
