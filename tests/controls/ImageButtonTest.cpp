// Image buttons: fitInto, the built-in picture, loading and clearing PNG files, files that are
// no pictures, and where the picture lands on screen.
#include "GuiImageButton.h"
#include "TestEngine.h"
#include "default_button.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const SDL_Color GREY{200, 200, 200, 255};
constexpr int W = 200, H = 120;
// Pixels that the button leaves unpainted keep this colour, which lets the tests tell an empty
// middle from a drawn one.
constexpr Uint32 BG = 0xA0B0C0;
// Equals the opaque (255, 0, 0) that writePicture fills its files with, so counting RED pixels
// counts picture pixels.
constexpr Uint32 RED = 0xFF0000;

// The path is built from the place of this source file at compile time, so the source tree has to
// be present when the tests run.
std::string dataFile(const char* name) { return (fs::path(__FILE__).parent_path() / "data" / name).string(); }

// One engine, one window and one set of picture files serve the whole suite, while the widgets are
// made per test. A button added to the root is deleted by TearDown; a button that is only made has
// to be deleted by the test itself.
class ImageButtonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new TestEngine();
        engine->openWindow(W, H);
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("corvane_image_button_" + std::to_string(long(getpid())));
        // The directory has to exist before writePicture saves into it.
        fs::create_directories(dir);
        redSquare = writePicture("red10x10.png", 10, 10);
        redWide = writePicture("red20x10.png", 20, 10);
        redSmall = writePicture("red30x20.png", 30, 20);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
        std::error_code ec;
        // With an error code, remove_all reports a failure instead of throwing, so leftover files
        // do not fail the run.
        fs::remove_all(dir, ec);
    }
    void SetUp() override { engine->commands.clear(); }
    void TearDown() override {
        GuiWindow* w = engine->root();
        // The window's pointers to widgets are reset while the widgets still exist. Otherwise
        // focus, mouse capture, hover or tooltip could refer to a deleted button in the next test.
        w->setFocus(nullptr);
        w->mMouseCapture = w->mLastHover = w->mTooltipTarget = nullptr;
        for (GuiObject* c : w->mChildren) delete c;
        // The list still holds the deleted pointers after the loop, so it has to be emptied before
        // the window is used again.
        w->mChildren.clear();
    }

    static SDL_Renderer* renderer() { return MainAppWindow->renderer; }
    static std::string writePicture(const char* name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        const std::string path = (dir / name).string();
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }
    static std::string writeBytes(const char* name, const unsigned char* data, size_t n) {
        const std::string path = (dir / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. With n = 0 it still creates an empty file.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(n));
        return path;
    }
    static std::vector<Uint32> drawDirect(GuiObject* w) { return TestEngine::drawAlone(MainAppWindow, w, BG); }
    // Pixels lie row by row, W to a row, so this works only for pictures of the suite's own
    // window.
    static Uint32 at(const std::vector<Uint32>& px, int x, int y) { return px[size_t(y) * W + x]; }
    static size_t count(const std::vector<Uint32>& px, Uint32 rgb) {
        size_t n = 0;
        for (Uint32 p : px) n += p == rgb;
        return n;
    }
    static GuiImageButton* make(int x, int y, int w, int h, int flags = 0) {
        return new GuiImageButton(nullptr, 9, x, y, w, h, GREY, renderer(), flags);
    }

    static TestEngine* engine;
    static fs::path dir;
    static std::string redSquare, redWide, redSmall;
};
TestEngine* ImageButtonTest::engine = nullptr;
fs::path ImageButtonTest::dir;
std::string ImageButtonTest::redSquare, ImageButtonTest::redWide, ImageButtonTest::redSmall;

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

TEST(FitInto, KeepsAspectAndCentres) {
    struct Case {
        int px, py, pw, ph, iw, ih;
        SDL_Rect expected;
    };
    // The image is scaled by the smaller of the two ratios and then centred. For 48x48 in 100x40
    // that is 40/48, giving 40x40 at x = (100 - 40) / 2 = 30. For 20x10 in 42x42 the factor is
    // 2.1, giving 42x21 at y = 21 / 2, cut to 10. An empty area or image yields a zero-sized
    // rectangle at the area's origin.
    const std::vector<Case> cases = {
        {0, 0, 100, 40, 48, 48, {30, 0, 40, 40}},    // wide area: centred horizontally
        {0, 0, 40, 100, 48, 24, {0, 40, 40, 20}},    // tall area: centred vertically
        {10, 20, 96, 96, 48, 48, {10, 20, 96, 96}},  // enlarged to fill
        {0, 0, 101, 40, 48, 48, {30, 0, 40, 40}},    // odd remainder truncates
        {5, 5, 0, 40, 48, 48, {5, 5, 0, 0}},         // empty area
        {5, 5, 40, -3, 48, 48, {5, 5, 0, 0}},
        {5, 5, 40, 40, 0, 48, {5, 5, 0, 0}},         // empty image
        {5, 5, 40, 40, 48, -1, {5, 5, 0, 0}},
        {0, 0, 1, 100, 1000, 10, {0, 49, 1, 1}},     // never thinner than one pixel
        {0, 0, 42, 42, 20, 10, {0, 10, 42, 21}},
    };
    for (const Case& c : cases) {
        const SDL_Rect r = fitInto(c.px, c.py, c.pw, c.ph, c.iw, c.ih);
        EXPECT_TRUE(sameRect(r, c.expected)) << c.pw << "x" << c.ph << " for " << c.iw << "x" << c.ih << ": got " << r.x
                                             << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(DefaultButtonPicture, IsA48x48RgbaPng) {
    // Checked with ASSERT so that the test stops before the fixed offsets below are read from an
    // array of another size.
    ASSERT_EQ(default_button_png_size, 8594u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(std::memcmp(default_button_png, signature, 8), 0);
    // A PNG has 8 signature bytes, then the first chunk's length at 8 and its type at 12. The
    // chunk data starts at 16 with width and height, followed by bit depth at 24 and colour type
    // at 25.
    EXPECT_EQ(std::memcmp(default_button_png + 12, "IHDR", 4), 0);
    // PNG stores numbers with the highest byte first. Each byte is widened to Uint32 before the
    // shift, so the top byte cannot run into the sign bit of an int.
    auto be32 = [](const unsigned char* p) { return Uint32(p[0]) << 24 | Uint32(p[1]) << 16 | Uint32(p[2]) << 8 | p[3]; };
    EXPECT_EQ(be32(default_button_png + 16), 48u);
    EXPECT_EQ(be32(default_button_png + 20), 48u);
    EXPECT_EQ(default_button_png[24], 8);  // bits per channel
    EXPECT_EQ(default_button_png[25], 6);  // RGBA
}

TEST_F(ImageButtonTest, StartsWithTheBuiltInPicture) {
    GuiImageButton* b = engine->root()->addChild(make(20, 20, 50, 50));
    EXPECT_NE(b->mTexture, nullptr);
    EXPECT_EQ(b->mImgW, 48);
    EXPECT_EQ(b->mImgH, 48);
    // The built-in picture comes from memory, so an empty path goes together with a valid texture.
    EXPECT_TRUE(b->mPath.empty());
    EXPECT_STREQ(b->className(), "GuiImageButton");
    EXPECT_FALSE(b->wantsRenderCache());
    EXPECT_TRUE(b->mLabel.empty());
    EXPECT_EQ(b->mFont, nullptr);

    const auto px = drawDirect(b);
    // The button covers 20..69 in both directions, so (45, 45) lies at its centre.
    EXPECT_NE(at(px, 45, 45), BG) << "the picture fills the middle";
}

TEST_F(ImageButtonTest, LoadPNGReplacesThePictureAndRetiresTheOld) {
    GuiImageButton* b = make(20, 20, 50, 50);
    SDL_Texture* builtIn = b->mTexture;
    // Taken as a baseline, since earlier tests may have left retired textures behind; only the
    // differences are compared.
    const size_t retired = GuiRetiredTextureCount(renderer());

    testing::internal::CaptureStdout();
    ASSERT_TRUE(b->loadPNG(renderer(), redSmall));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("info: Loaded PNG '" + redSmall + "' (30x20)"), std::string::npos) << out;
    EXPECT_EQ(b->mImgW, 30);
    EXPECT_EQ(b->mImgH, 20);
    EXPECT_EQ(b->mPath, redSmall);
    EXPECT_NE(b->mTexture, builtIn);
    EXPECT_EQ(GuiRetiredTextureCount(renderer()), retired + 1) << "the old picture may still be drawn this frame";

    delete b;  // the destructor retires too
    EXPECT_EQ(GuiRetiredTextureCount(renderer()), retired + 2);
}

TEST_F(ImageButtonTest, FilesThatAreNoPicturesLeaveTheButtonEmpty) {
    // 120 bytes keep the signature and the image header intact, so the failure has to come from
    // the picture data that is cut off.
    const std::string truncated = writeBytes("truncated.png", default_button_png, 120);
    const std::string empty = writeBytes("empty.png", default_button_png, 0);
    struct Case {
        const char* what;
        std::string path;
        SDL_Renderer* renderer;
        std::string line;
    };
    // Each expected line ends after the colon, because the library's own message follows and its
    // wording is not fixed here. In the last row the file itself is good, so decoding succeeds and
    // the step that makes the texture is the one to fail.
    const std::vector<Case> cases = {
        {"missing file", (dir / "nope.png").string(), renderer(), "error: IMG_Load failed for '" + (dir / "nope.png").string() + "': "},
        {"text file named .png", dataFile("not_a_picture.png"), renderer(), "error: IMG_Load failed for '" + dataFile("not_a_picture.png") + "': "},
        {"truncated PNG", truncated, renderer(), "error: IMG_Load failed for '" + truncated + "': "},
        {"empty file", empty, renderer(), "error: IMG_Load failed for '" + empty + "': "},
        {"a directory", dir.string(), renderer(), "error: IMG_Load failed for '" + dir.string() + "': "},
        {"no renderer", redSquare, nullptr, "error: SDL_CreateTextureFromSurface failed: "},
    };
    for (const Case& c : cases) {
        GuiImageButton* b = make(20, 20, 50, 50);
        // A good picture goes in first, so the checks below show that a failed load removes it and
        // does not merely leave an empty button empty.
        ASSERT_TRUE(b->loadPNG(renderer(), redSquare));
        testing::internal::CaptureStdout();
        EXPECT_FALSE(b->loadPNG(c.renderer, c.path)) << c.what;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.line), std::string::npos) << c.what << ": " << out;
        EXPECT_EQ(b->mTexture, nullptr) << c.what;
        EXPECT_EQ(b->mImgW, 0) << c.what;
        EXPECT_EQ(b->mImgH, 0) << c.what;

        const auto px = drawDirect(b);
        EXPECT_EQ(count(px, RED), 0u) << c.what << ": the old picture is gone";
        // Without a picture the background shows through, as the middle of the button is not
        // painted.
        EXPECT_EQ(at(px, 45, 45), BG) << c.what;
        EXPECT_EQ(at(px, 21, 20), 0x000000u) << c.what << ": the frame is still drawn";

        EXPECT_TRUE(b->loadPNG(renderer(), redSquare)) << c.what << ": a good file loads afterwards";
        delete b;
    }
}

TEST_F(ImageButtonTest, ClearImageEmptiesOnce) {
    GuiImageButton* b = make(20, 20, 50, 50);
    ASSERT_TRUE(b->loadPNG(renderer(), redSquare));
    // Counted after the load, which has itself retired the built-in picture.
    const size_t retired = GuiRetiredTextureCount(renderer());
    // Cleared so that the check below can only be met by clearImage.
    b->mCacheDirty = false;
    b->clearImage();
    EXPECT_EQ(b->mTexture, nullptr);
    EXPECT_EQ(b->mImgW, 0);
    EXPECT_EQ(b->mImgH, 0);
    EXPECT_TRUE(b->mPath.empty());
    EXPECT_TRUE(b->mCacheDirty);
    EXPECT_EQ(GuiRetiredTextureCount(renderer()), retired + 1);
    // A second call finds no texture, so nothing more may be retired.
    b->clearImage();
    EXPECT_EQ(GuiRetiredTextureCount(renderer()), retired + 1);
    EXPECT_EQ(count(drawDirect(b), RED), 0u);
    delete b;
}

TEST_F(ImageButtonTest, PictureFitsInsideTheFrameAndSinksWhenPressed) {
    // The area is inset by 4 pixels on each side: 20 + 4 = 24 and 50 - 2 * 4 = 42, so it covers
    // 24..65. A square picture fills it completely.
    GuiImageButton* b = make(20, 20, 50, 50);  // picture area (24, 24, 42, 42)
    ASSERT_TRUE(b->loadPNG(renderer(), redSquare));
    auto px = drawDirect(b);
    EXPECT_EQ(at(px, 24, 24), RED);
    EXPECT_EQ(at(px, 65, 65), RED);
    EXPECT_NE(at(px, 23, 23), RED);
    EXPECT_NE(at(px, 66, 66), RED);
    EXPECT_EQ(count(px, RED), 42u * 42u);

    // Set directly, so only the drawing is tested and no mouse event is involved. The picture
    // moves down by one row but not sideways, so its corners are now (24, 25) and (65, 66).
    b->mIsPressed = true;
    px = drawDirect(b);
    EXPECT_EQ(at(px, 24, 24), BG) << "pressed: the area starts one pixel lower";
    EXPECT_EQ(at(px, 24, 25), RED);
    EXPECT_EQ(at(px, 65, 66), RED);
    EXPECT_EQ(count(px, RED), 42u * 42u) << "same height";
    EXPECT_EQ(at(px, 22, 22), 0xC0C0C0u) << "pressed bevel";

    ASSERT_TRUE(b->loadPNG(renderer(), redWide));  // 20 x 10 in 42 x 42: 42 x 21 from y 24 + 10
    // Released again, so the area is back at y 24 and the picture takes rows 34..54.
    b->mIsPressed = false;
    px = drawDirect(b);
    EXPECT_NE(at(px, 40, 33), RED);
    EXPECT_EQ(at(px, 40, 34), RED);
    EXPECT_EQ(at(px, 40, 54), RED);
    EXPECT_NE(at(px, 40, 55), RED);
    delete b;
}

TEST_F(ImageButtonTest, NarrowButtonDrawsFrameWithoutPicture) {
    // With 4 pixels taken off each side, width 8 leaves 0 and width 6 leaves -2, so both the empty
    // and the negative area are covered. The frame has to appear all the same.
    for (int w : {8, 6}) {
        GuiImageButton* b = make(20, 20, w, 50);
        ASSERT_TRUE(b->loadPNG(renderer(), redSquare));
        const auto px = drawDirect(b);
        EXPECT_EQ(count(px, RED), 0u) << w;
        EXPECT_EQ(at(px, 21, 20), 0x000000u) << w;
        delete b;
    }
}

TEST_F(ImageButtonTest, BehavesAsAButton) {
    // Both buttons go under the root so that clicks reach them. They cover x 10..59 and 100..149,
    // and each click below lands inside just one of them.
    GuiImageButton* push = engine->root()->addChild(make(10, 10, 50, 50));
    GuiImageButton* toggle = engine->root()->addChild(make(100, 10, 50, 50, GUI_BUTTON_FLAG_TOGGLE));
    std::string v;
    // A plain push button has no state to report as text, while the toggle below reports "1" once
    // it is pressed.
    EXPECT_FALSE(push->getValueText(v));

    engine->click(30, 30);
    // Stops the test here if no command arrived, before the first element is read.
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].cmd_id, GUI_CMD_BUTTON);
    EXPECT_EQ(engine->commands[0].source, push);

    engine->click(120, 30);
    EXPECT_TRUE(toggle->mIsPressed);
    ASSERT_TRUE(toggle->getValueText(v));
    EXPECT_EQ(v, "1");
    // The single command is still the one from the push button.
    EXPECT_EQ(engine->commands.size(), 1u) << "toggles send no command";
}

TEST_F(ImageButtonTest, DemoPictureSitsBesideTheExecutable) {
    GuiImageButton* b = make(10, 10, 50, 50);
    ASSERT_TRUE(b->loadPNG(renderer(), "orvik_small.png")) << "tests run in the executable's directory, where the build (target corvane_runtime_pictures) puts it";
    // Only limits are checked, so the picture may be exchanged as long as neither side exceeds 150
    // pixels.
    EXPECT_GT(b->mImgW, 0);
    EXPECT_LE(b->mImgW, 150) << "small enough to show unscaled in the demo's panels";
    EXPECT_LE(b->mImgH, 150);
    delete b;
}
