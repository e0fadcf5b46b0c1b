/*
 * Recognises a picture by its leading bytes and takes width and height from fixed places in the
 * header; a JPEG has no such place, so its segments are walked instead. size() reads up to 26
 * bytes once, picks the format from them and goes back to the stream only for a JPEG. Once that
 * read has been made, found or not, the stream is sent back to its starting position so that a
 * decoder can follow.
 */
#include "HtmlImageHeader.h"

#include <cstring>

namespace {

uint32_t be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t be32(const unsigned char* p) { return be16(p) << 16 | be16(p + 2); }
uint32_t le16(const unsigned char* p) { return uint32_t(p[1]) << 8 | p[0]; }
uint32_t le32(const unsigned char* p) { return le16(p + 2) << 16 | le16(p); }

bool readAll(SDL_RWops* rw, unsigned char* out, size_t n) { return SDL_RWread(rw, out, 1, n) == n; }

// Walks the segments up to the first frame header; the walk only moves forward, so it ends.
bool jpegSize(SDL_RWops* rw, int64_t& w, int64_t& h) {
    unsigned char b[8];
    for (;;) {
        if (!readAll(rw, b, 1)) return false;
        if (b[0] != 0xFF) return false;
        unsigned char marker = 0xFF;
        while (marker == 0xFF)
            if (!readAll(rw, &marker, 1)) return false;
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;   // no length
        if (!readAll(rw, b, 2)) return false;
        const uint32_t len = be16(b);
        if (len < 2) return false;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The length counts its own two bytes, so 7 covers those plus the five read here: one
            // of precision, two of height, two of width.
            if (len < 7 || !readAll(rw, b, 5)) return false;
            h = be16(b + 1);
            w = be16(b + 3);
            return true;
        }
        if (SDL_RWseek(rw, Sint64(len) - 2, RW_SEEK_CUR) < 0) return false;
    }
}

}  // namespace

bool HtmlImageHeader::size(SDL_RWops* rw, int64_t& w, int64_t& h) {
    if (!rw) return false;
    const Sint64 start = SDL_RWtell(rw);
    if (start < 0) return false;
    // 26 bytes reach the end of the BMP height, the field that lies furthest in (22 + 4).
    unsigned char b[26] = {};
    const size_t got = SDL_RWread(rw, b, 1, sizeof b);
    bool known = false;
    if (got >= 24 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(b + 12, "IHDR", 4) == 0) {
        w = be32(b + 16);
        h = be32(b + 20);
        known = true;
    } else if (got >= 10 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0)) {
        w = le16(b + 6);
        h = le16(b + 8);
        known = true;
    } else if (got >= 26 && b[0] == 'B' && b[1] == 'M' && le32(b + 14) >= 40) {
        // Read as signed 32-bit but held in 64, so flipping the sign below cannot overflow even
        // for the lowest value.
        w = int32_t(le32(b + 18));
        h = int32_t(le32(b + 22));
        if (w < 0) w = -w;
        if (h < 0) h = -h;                   // top-down pictures store a negative height
        known = true;
    } else if (got >= 2 && b[0] == 0xFF && b[1] == 0xD8) {
        known = SDL_RWseek(rw, start + 2, RW_SEEK_SET) >= 0 && jpegSize(rw, w, h);
    }
    SDL_RWseek(rw, start, RW_SEEK_SET);
    return known;
}
