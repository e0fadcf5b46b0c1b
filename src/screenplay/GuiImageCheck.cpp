/*
 * Both pictures are converted to ARGB8888 before any pixel is read, so the helpers can rely on
 * four bytes per pixel and matching channel positions. The comparison settles a missing or
 * unusable reference first, then the sizes, then the pixels, and returns at the first stage that
 * fails. Pictures go to outDir only when sizes or pixels differ, and failing to write them leaves
 * the verdict unchanged.
 */
#include "GuiImageCheck.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Sole owner of a surface, so compare() can return early anywhere without leaking; a null surface
// is fine, as SDL_FreeSurface ignores it.
struct Surface {
    SDL_Surface* s = nullptr;
    explicit Surface(SDL_Surface* p = nullptr) : s(p) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// Rows are stepped by pitch because SDL may pad them beyond w * 4 bytes. Coordinates are not
// checked.
Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch) +
                                            size_t(x) * 4);
}

// The maximum over all four bytes, alpha included, not their sum: 0xFF102030 against 0xFF142033
// gives 4.
int channelDifference(Uint32 a, Uint32 b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

// IMG_Load recognises formats by content, so another format under a .png name would load without
// this check. Files shorter than eight bytes fail too.
bool isPng(const std::string& path) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[8] = {};
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == sizeof head && std::equal(head, head + 8, SIGNATURE);
}

bool save(SDL_Surface* s, const std::string& path) {
    std::error_code ec;
    const fs::path parent = fs::u8path(path).parent_path();
    // The error is dropped here because a folder that could not be created makes the save below
    // fail.
    if (!parent.empty()) fs::create_directories(parent, ec);
    return IMG_SavePNG(s, path.c_str()) == 0;
}

}  // namespace

SDL_Surface* GuiImageDiffPicture(SDL_Surface* shown, SDL_Surface* reference, int tolerance) {
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, shown->w, shown->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!d) return nullptr;
    for (int y = 0; y < shown->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(d->pixels) + size_t(y) * size_t(d->pitch));
        for (int x = 0; x < shown->w; ++x) {
            const Uint32 a = pixelAt(shown, x, y), b = pixelAt(reference, x, y);
            if (channelDifference(a, b) > tolerance) {
                row[x] = 0xFFFF0000u;
                continue;
            }
            Uint32 faded = 0xFF000000u;
            // Stops before the alpha byte, which is already opaque.
            for (int shift = 0; shift < 24; shift += 8) {
                const Uint32 c = (a >> shift) & 0xFF;
                // 0 becomes 191 and 255 stays 255, so no channel carries into the next.
                faded |= ((c + 3 * 255) / 4) << shift;     // a quarter of the picture shows through
            }
            row[x] = faded;
        }
    }
    return d;
}

GuiImageVerdict GuiImageCheck::compare(SDL_Surface* shownIn) const {
    GuiImageVerdict v;
    Surface shown(shownIn ? SDL_ConvertSurfaceFormat(shownIn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    if (!shown.s) {
        v.message = "Bild des Fensters nicht lesbar";
        return v;
    }
    const std::string outPath = outDir + "/" + name + ".out.png";
    std::error_code ec;
    // update matters only in this branch: an existing reference is compared, not overwritten.
    if (!fs::exists(fs::u8path(reference), ec)) {
        if (!update) {
            v.message = "Referenzbild fehlt: " + reference;
            return v;
        }
        if (!save(shown.s, reference)) {
            v.message = "Referenzbild nicht schreibbar: " + reference;
            return v;
        }
        v.ok = true;
        v.message = "Referenzbild geschrieben: " + reference;
        return v;
    }
    if (!fs::is_regular_file(fs::u8path(reference), ec)) {
        v.message = "Referenzbild nicht lesbar: " + reference;
        return v;
    }
    if (!isPng(reference)) {
        v.message = "Referenzbild ist kein PNG: " + reference;
        return v;
    }
    Surface loaded(IMG_Load(reference.c_str()));
    Surface ref(loaded.s ? SDL_ConvertSurfaceFormat(loaded.s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    if (!ref.s) {
        v.message = "Referenzbild nicht lesbar: " + reference;
        return v;
    }
    // Must precede the pixel loop, which reads both surfaces at the same coordinates; for the same
    // reason no difference picture is made here.
    if (ref.s->w != shown.s->w || ref.s->h != shown.s->h) {
        save(shown.s, outPath);
        v.message = "Bildgröße weicht ab: gezeigt " + std::to_string(shown.s->w) + "x" + std::to_string(shown.s->h) +
                    ", Referenz " + std::to_string(ref.s->w) + "x" + std::to_string(ref.s->h) + " (" + reference + ")";
        return v;
    }
    for (int y = 0; y < shown.s->h; ++y) {
        for (int x = 0; x < shown.s->w; ++x) {
            const int d = channelDifference(pixelAt(shown.s, x, y), pixelAt(ref.s, x, y));
            // Recorded even within tolerance, so a passing verdict can have largest 2 and
            // differing 0 at tolerance 3.
            v.largest = std::max(v.largest, d);
            if (d > tolerance) ++v.differing;
        }
    }
    if (v.differing == 0) {
        v.ok = true;
        return v;
    }
    save(shown.s, outPath);
    Surface diff(GuiImageDiffPicture(shown.s, ref.s, tolerance));
    if (diff.s) save(diff.s, outDir + "/" + name + ".diff.png");
    v.message = "Bild weicht ab: " + std::to_string(v.differing) + " Pixel, größte Abweichung " +
                std::to_string(v.largest) + " (Toleranz " + std::to_string(tolerance) + ", " + reference + ")";
    return v;
}
