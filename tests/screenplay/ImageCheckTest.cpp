// The reference-picture verdict of expect_image: matches, tolerance, size and file errors, the
// update switch, and what the out and diff pictures hold.
#include "GuiImageCheck.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// SurfacePtr's deleter is a plain function pointer, so it has to be passed along with each
// surface; the caller then owns the picture and frees it on scope exit. The fill colour is written
// as 0xAARRGGBB, which matches the ARGB8888 format.
SurfacePtr picture(int w, int h, Uint32 argb) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_FillRect(s.get(), nullptr, argb);
    return s;
}

// The pitch is a row's length in bytes, so the row offset is added to a byte pointer before the
// cast, and only x counts in 4-byte pixels. With a pitch of 32, pixel (5, 2) starts at byte 2 * 32
// + 5 * 4 = 84. Only valid for 32-bit surfaces and coordinates inside the picture, as nothing is
// checked here.
void setPixel(SDL_Surface* s, int x, int y, Uint32 argb) {
    reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = argb;
}

Uint32 pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

class ImageCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directories; the removal below clears leftovers from an earlier run that had the same
        // id.
        mDir = fs::temp_directory_path() / ("corvane-imagecheck-" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    // Only the paths are set up here. The out directory is not created, so the tests that expect
    // pictures in it also rely on compare() to make it.
    GuiImageCheck check(const std::string& ref, int tolerance = 0) const {
        GuiImageCheck c;
        c.reference = (mDir / ref).string();
        c.tolerance = tolerance;
        c.outDir = (mDir / "out").string();
        c.name = "button1";
        return c;
    }
    std::string path(const std::string& name) const { return (mDir / name).string(); }

    fs::path mDir;
};

}  // namespace

TEST_F(ImageCheck, ToleranceDecidesWhetherAPixelDiffers) {
    SurfacePtr ref = picture(8, 6, 0xFF336699);
    ASSERT_EQ(IMG_SavePNG(ref.get(), path("ref.png").c_str()), 0);
    const struct {
        Uint32 changed;
        int tolerance;
        bool ok;
        // The largest difference in a single colour channel, reported even when it lies within the
        // tolerance. In the last case the channels differ by 0x33, 0x66 and 0x99, so 0x99 is
        // expected.
        int largest;
    } cases[] = {
        {0xFF336699, 0, true, 0},   // the same picture
        {0xFF33669C, 3, true, 3},   // off by 3 in blue, 3 allowed
        {0xFF33669C, 2, false, 3},  // off by 3, 2 allowed
        {0xFF000000, 0x98, false, 0x99},  // red off by 0x99, one less allowed
    };
    for (const auto& c : cases) {
        SurfacePtr shown = picture(8, 6, 0xFF336699);
        setPixel(shown.get(), 5, 2, c.changed);
        const GuiImageVerdict v = check("ref.png", c.tolerance).compare(shown.get());
        EXPECT_EQ(v.ok, c.ok) << v.message;
        EXPECT_EQ(v.largest, c.largest);
        // One pixel is changed at most, and it counts only when it exceeds the tolerance: a
        // difference of 3 gives 0 at tolerance 3 and 1 at tolerance 2.
        EXPECT_EQ(v.differing, c.ok ? 0 : 1);
        EXPECT_EQ(fs::exists(mDir / "out" / "button1.diff.png"), !c.ok);
        if (!c.ok) {
            EXPECT_NE(v.message.find("1 Pixel"), std::string::npos) << v.message;
        }
        // Without this, the diff picture of one failing case would still be there for the next and
        // satisfy its existence check.
        fs::remove_all(mDir / "out");
    }
}

TEST_F(ImageCheck, TheDiffPictureMarksDifferingPixelsRedOverAFadedCopy) {
    SurfacePtr ref = picture(4, 4, 0xFF000000);
    ASSERT_EQ(IMG_SavePNG(ref.get(), path("ref.png").c_str()), 0);
    SurfacePtr shown = picture(4, 4, 0xFF000000);
    setPixel(shown.get(), 1, 3, 0xFFFFFFFF);
    EXPECT_FALSE(check("ref.png").compare(shown.get()).ok);

    SurfacePtr out(IMG_Load((mDir / "out" / "button1.out.png").string().c_str()), SDL_FreeSurface);
    SurfacePtr diffRaw(IMG_Load((mDir / "out" / "button1.diff.png").string().c_str()), SDL_FreeSurface);
    ASSERT_TRUE(out && diffRaw);
    // IMG_Load chooses the surface format from the file, while pixel() reads 32-bit ARGB values,
    // so both pictures are converted first.
    SurfacePtr diff(SDL_ConvertSurfaceFormat(diffRaw.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    SurfacePtr outArgb(SDL_ConvertSurfaceFormat(out.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    EXPECT_EQ(pixel(outArgb.get(), 1, 3), 0xFFFFFFFFu);     // what was shown
    EXPECT_EQ(pixel(diff.get(), 1, 3), 0xFFFF0000u);        // the difference in red
    // Each channel goes from 0 to 0xBF = 191, about three quarters of the way to 255.
    EXPECT_EQ(pixel(diff.get(), 0, 0), 0xFFBFBFBFu);        // black, faded towards white
}

TEST_F(ImageCheck, FileAndSizeProblemsFailWithTheirOwnLine) {
    SurfacePtr shown = picture(8, 6, 0xFF102030);
    // Same colour and one column wider, so the size is all that can differ.
    SurfacePtr other = picture(9, 6, 0xFF102030);
    ASSERT_EQ(IMG_SavePNG(other.get(), path("wide.png").c_str()), 0);
    {
        std::FILE* f = std::fopen(path("text.png").c_str(), "wb");
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    {
        // A PNG signature followed by nothing readable.
        std::FILE* f = std::fopen(path("cut.png").c_str(), "wb");
        // The length is given explicitly because the data ends in two zero bytes, where fputs
        // would stop after the eight signature bytes.
        std::fwrite("\x89PNG\r\n\x1a\n\0\0", 1, 10, f);
        std::fclose(f);
    }
    // A directory exists under the reference's name, so it must be reported as unreadable and not
    // as missing.
    fs::create_directories(mDir / "folder.png");
    const struct {
        const char* ref;
        const char* start;
    } cases[] = {
        {"missing.png", "Referenzbild fehlt: "},
        {"wide.png", "Bildgröße weicht ab: gezeigt 8x6, Referenz 9x6"},
        {"text.png", "Referenzbild ist kein PNG: "},
        {"cut.png", "Referenzbild nicht lesbar: "},
        {"folder.png", "Referenzbild nicht lesbar: "},
    };
    for (const auto& c : cases) {
        const GuiImageVerdict v = check(c.ref).compare(shown.get());
        EXPECT_FALSE(v.ok) << c.ref;
        // rfind with position 0 can match only at the start, which makes this a prefix test; the
        // rest of a message may vary with the temporary directory.
        EXPECT_EQ(v.message.rfind(c.start, 0), 0u) << v.message;
    }
    // With the update switch off, a comparison must not create the missing reference.
    EXPECT_FALSE(fs::exists(mDir / "missing.png"));
}

TEST_F(ImageCheck, TheUpdateSwitchWritesAMissingReferenceAndSaysSo) {
    SurfacePtr shown = picture(5, 5, 0xFF445566);
    // The fixture never makes the pictures subdirectory, so writing the reference has to create it
    // too.
    GuiImageCheck c = check("pictures/new.png");
    c.update = true;
    const GuiImageVerdict v = c.compare(shown.get());
    EXPECT_TRUE(v.ok);
    EXPECT_EQ(v.message.rfind("Referenzbild geschrieben: ", 0), 0u) << v.message;
    c.update = false;
    EXPECT_TRUE(c.compare(shown.get()).ok);                  // and it now matches
}
