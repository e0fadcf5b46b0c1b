#include "HtmlPicture.h"

#include "HtmlImageHeader.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// The loader's type hint, as a plain file load gives it: what follows the last '.'.
const char* HtmlPicture::fileTypeOf(const std::string& path) {
    size_t dot = path.rfind('.');
    return dot == std::string::npos ? nullptr : path.c_str() + dot + 1;
}

// Opens a picture file for reading; anything but a regular file (a FIFO, a device, a folder)
// is refused at once. The file is checked after it is opened, so it cannot be swapped between
// the check and the read, and the opening itself never waits for a writer.
SDL_RWops* HtmlPicture::openRegularFile(const std::string& path, std::string& why) {
#ifdef _WIN32
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) why = SDL_GetError();
    return rw;
#else
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("cannot open: ") + std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* fp = ::fdopen(fd, "rb");
    if (!fp) {
        why = std::string("cannot open: ") + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(fp, SDL_TRUE);
    if (!rw) {
        why = SDL_GetError();
        std::fclose(fp);
    }
    return rw;
#endif
}

// Decodes the stream (and closes it) into one pixel format for every picture, which keeps the
// scaled blits simple. Pictures over the pixel limit are refused, before decoding when the
// header tells their size.
SDL_Surface* HtmlPicture::decode(SDL_RWops* rw, const char* type, int64_t maxPixels, std::string& why) {
    auto tooLarge = [&](int64_t w, int64_t h) {
        if (w * h <= maxPixels) return false;
        why = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
              std::to_string(maxPixels) + " pixels";
        return true;
    };
    int64_t w = 0, h = 0;
    if (HtmlImageHeader::size(rw, w, h) && tooLarge(w, h)) {
        SDL_RWclose(rw);
        return nullptr;
    }
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, type);
    if (!s) {
        why = IMG_GetError();
        return nullptr;
    }
    if (tooLarge(s->w, s->h)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
    return rgba;
}

// The picture at w x h, sampled as a scaled blit samples it.
SDL_Surface* HtmlPicture::scale(SDL_Surface* src, int w, int h) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_Rect all{0, 0, w, h};
    SDL_BlitScaled(src, nullptr, out, &all);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

// Blends a picture of dst's size onto the tile. A scaled picture goes through the scaling blit
// at 1:1, whose blending is the one a scaled picture has always been drawn with.
void HtmlPicture::paint(SDL_Surface* img, bool scaled, SDL_Rect dst, SDL_Surface* tile) {
    if (img->w != dst.w || img->h != dst.h) {
        SDL_BlitScaled(img, nullptr, tile, &dst);
        return;
    }
    if (!scaled) {
        SDL_BlitSurface(img, nullptr, tile, &dst);
        return;
    }
    SDL_Rect clip;
    if (!SDL_IntersectRect(&dst, &tile->clip_rect, &clip)) return;
    SDL_Rect from{clip.x - dst.x, clip.y - dst.y, clip.w, clip.h};
    SDL_LowerBlitScaled(img, &from, tile, &clip);
}
