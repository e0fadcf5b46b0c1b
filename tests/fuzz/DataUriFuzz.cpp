// Arbitrary bytes after "data:": the inline-image path (payload search, Base64, image decoding).
#include "GuiHtmlBox.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    (void)ready;
    // Always a data URI: a fuzzed file path must never reach the file system.
    const std::string src = "data:" + std::string(reinterpret_cast<const char*>(data), size);
    if (SDL_Surface* s = GuiHtmlBox::loadImageSurface(src)) SDL_FreeSurface(s);
    return 0;
}
