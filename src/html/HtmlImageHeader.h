// Reads a picture's size from its header, before anything is decoded, so that a small file
// claiming a huge picture can be refused without allocating it. Knows PNG, GIF, BMP and JPEG;
// other formats are sized only once decoded.
#pragma once

#include <SDL.h>

#include <cstdint>

class HtmlImageHeader {
public:
    // True and the size when the stream starts with a header this knows. The stream is left
    // where it was.
    static bool size(SDL_RWops* rw, int64_t& w, int64_t& h);
};
