// The HTML view's pictures as files and pixels: opening only regular files, decoding within a
// pixel limit into one format, scaling once, and painting onto a tile. Reasons for a failure go
// back to the caller, which reports them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

class HtmlPicture {
public:
    // The loader's type hint, as a plain file load gives it: what follows the last '.'.
    static const char* fileTypeOf(const std::string& path);
    // A stream over a regular file; anything else (a FIFO, a device, a folder) is refused at
    // once, without waiting for a writer.
    static SDL_RWops* openRegularFile(const std::string& path, std::string& why);
    // Decodes and closes the stream: RGBA, blended; over maxPixels pixels it is refused.
    static SDL_Surface* decode(SDL_RWops* rw, const char* type, int64_t maxPixels, std::string& why);
    // The picture at w x h, sampled as a scaled blit samples it.
    static SDL_Surface* scale(SDL_Surface* src, int w, int h);
    // Blends a picture of dst's size onto the tile; `scaled` pictures keep the scaled blit's blending.
    static void paint(SDL_Surface* img, bool scaled, SDL_Rect dst, SDL_Surface* tile);
};
