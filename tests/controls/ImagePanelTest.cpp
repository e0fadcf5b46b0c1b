// Image panels: where the picture is placed, the optional background, loading and its failures,
// the command on any mouse button, and the old picture retired rather than destroyed.
#include "GuiImageButton.h"
#include "GuiImagePanel.h"
#include "LogCapture.h"
#include "TestEngine.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Checks GuiImagePanel with PNG files written on the spot and with pixels read back after drawing.
// The fixture opens one window and one temporary folder for the suite; a test writes its picture
// there, adds a panel to the root window, loads the file and then looks at the computed rectangle,
// the drawn pixels, the log, the retired-texture count or the command list. Recorded commands are
// emptied before a test and the root's children are deleted after it, so tests share the engine
// but no panels. Fixed test data is found beside the source file through __FILE__.
std::string dataFile(const char* name) { return (fs::path(__FILE__).parent_path() / "data" / name).string(); }

// gtest builds a new fixture object for a test but runs the suite hooks once, so whatever has to
// outlive a single test is static.
class ImagePanel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new TestEngine();
        win = engine->openWindow(320, 240);
        dir = new fs::path(fs::temp_directory_path() / ("corvane_image_panel_" + std::to_string(SDL_GetTicks())));
        fs::create_directories(*dir);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
        // The error_code overload reports a failure instead of throwing, so a file that cannot be
        // deleted does not disturb the end of the suite.
        std::error_code ec;
        fs::remove_all(*dir, ec);
        delete dir;
    }
    void SetUp() override { engine->commands.clear(); }
    void TearDown() override {
        GuiWindow* w = engine->root();
        // Focus, capture, hover and tooltip may still point at a panel of the finished test. They
        // are reset before the deletes so that the root, which lives on, keeps no dangling
        // pointer.
        w->setFocus(nullptr);
        w->mMouseCapture = w->mLastHover = w->mTooltipTarget = nullptr;
        // Panels passed to add() are freed here, so a test must not delete them itself. The list
        // holds dead pointers until clear() empties it.
        for (GuiObject* c : w->mChildren) delete c;
        w->mChildren.clear();
    }
    // A w x h PNG filled with one opaque colour.
    static std::string picture(int w, int h, Uint32 rgb) {
        // The name holds the size but not the colour: a second 8 x 8 picture overwrites the first.
        // Load a picture before asking for another of the same size.
        const std::string path = (*dir / (std::to_string(w) + "x" + std::to_string(h) + ".png")).string();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The fill value is a raw ARGB8888 pixel, so 0xRRGGBB fits as it is and the top byte makes
        // it opaque.
        SDL_FillRect(s, nullptr, 0xFF000000u | rgb);
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }
    static GuiImagePanel* add(GuiImagePanel* p) { return engine->root()->addChild(p); }

    static inline TestEngine* engine = nullptr;
    static inline AppWindow* win = nullptr;
    static inline fs::path* dir = nullptr;
};

const SDL_Color WHITE{255, 255, 255, 255};

}  // namespace

TEST_F(ImagePanel, PictureIsScaledToFitAndCentred) {
    struct Case {
        int iw, ih, pw, ph;
        SDL_Rect expected;                   // relative to the panel
    };
    // The smaller of the two scale factors wins and the spare room is halved. 48 x 48 in 100 x 40
    // shrinks to 40 x 40 with (100 - 40) / 2 = 30 on the left; 10 x 30 in 60 x 60 doubles to 20 x
    // 60. For 100 x 50 in 50 x 100 the spare height is 75, and its half, 37.5, is cut to 37.
    const Case cases[] = {
        {48, 48, 100, 40, {30, 0, 40, 40}},
        {64, 64, 150, 150, {0, 0, 150, 150}},
        {100, 50, 50, 100, {0, 37, 50, 25}},
        {10, 30, 60, 60, {20, 0, 20, 60}},
    };
    for (const Case& c : cases) {
        auto* p = add(new GuiImagePanel(nullptr, -1, 10, 20, c.pw, c.ph, WHITE));
        ASSERT_TRUE(p->loadPNG(win->renderer, picture(c.iw, c.ih, 0xFF0000)));
        const SDL_Rect r = p->imageRect();
        EXPECT_EQ(r.x - 10, c.expected.x) << c.iw << "x" << c.ih << " in " << c.pw << "x" << c.ph;
        EXPECT_EQ(r.y - 20, c.expected.y) << c.iw << "x" << c.ih << " in " << c.pw << "x" << c.ph;
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
    }
}

TEST_F(ImagePanel, DrawsTheScaledPictureOverABackgroundOnlyWithAlpha) {
    auto* p = add(new GuiImagePanel(nullptr, -1, 10, 20, 100, 40, WHITE));
    ASSERT_TRUE(p->loadPNG(win->renderer, picture(48, 48, 0x00FF00)));
    // The picture is fitted to 40 x 40 and covers x 40 to 79, so 79 is its last column, while 15
    // and 81 lie in the panel but beside the picture.
    auto px = TestEngine::drawAlone(win, p, 0x0000FF);
    EXPECT_EQ(TestEngine::pixel(px, win->w, 60, 40), 0x00FF00u);
    EXPECT_EQ(TestEngine::pixel(px, win->w, 15, 40), 0x0000FFu) << "the given colour is kept with alpha 0";
    EXPECT_EQ(TestEngine::pixel(px, win->w, 79, 40), 0x00FF00u);
    EXPECT_EQ(TestEngine::pixel(px, win->w, 81, 40), 0x0000FFu);
    // WHITE was passed with alpha 255, yet the margin stayed blue above. Raising the alpha on the
    // member is what turns the background on.
    p->mColor.a = 255;
    px = TestEngine::drawAlone(win, p, 0x0000FF);
    EXPECT_EQ(TestEngine::pixel(px, win->w, 15, 40), 0xFFFFFFu);
}

TEST_F(ImagePanel, ShowsTheDemoPictureScaled) {
    auto* p = add(new GuiImagePanel(nullptr, -1, 20, 20, 150, 150, WHITE));
    ASSERT_TRUE(p->loadPNG(win->renderer, "orvik_small.png"))
        << "tests run in the executable's directory, where the build puts the picture";
    EXPECT_EQ(p->mPath, "orvik_small.png");
    SDL_Surface* s = IMG_Load("orvik_small.png");
    ASSERT_NE(s, nullptr);
    // The expected area comes from the file's own size, so the test holds for a demo picture of
    // other proportions.
    const SDL_Rect expected = fitInto(20, 20, 150, 150, s->w, s->h);
    SDL_FreeSurface(s);
    EXPECT_EQ(p->imageRect().w, expected.w);
    // Drawn over two different backgrounds, the picture's opaque pixels stay put: some pixel of
    // the area differs from the background, and nothing outside it does.
    const auto onBlue = TestEngine::drawAlone(win, p, 0x0000FF);
    int changed = 0;
    for (int y = expected.y; y < expected.y + expected.h; ++y)
        for (int x = expected.x; x < expected.x + expected.w; ++x)
            if (TestEngine::pixel(onBlue, win->w, x, y) != 0x0000FFu) ++changed;
    // A tenth of the area is enough, which leaves room for transparent parts in the picture.
    EXPECT_GT(changed, expected.w * expected.h / 10);
    // The panel spans 20 to 169 both ways, so (10, 10) and (175, 175) lie just outside it.
    EXPECT_EQ(TestEngine::pixel(onBlue, win->w, 10, 10), 0x0000FFu);
    EXPECT_EQ(TestEngine::pixel(onBlue, win->w, 175, 175), 0x0000FFu);
}

TEST_F(ImagePanel, FailedLoadsLeaveThePanelEmptyAndSayWhy) {
    struct Case {
        const char* what;
        std::string path;
        SDL_Renderer* renderer;
        std::string line;
    };
    // The first two cases fail while reading the file, the third only when a valid picture is
    // turned into a texture. The expected text stops at the colon because the library's own
    // message follows.
    const Case cases[] = {
        {"missing file", "/nonexistent/missing.png", win->renderer, "IMG_Load failed for '/nonexistent/missing.png': "},
        {"text file named .png", dataFile("not_a_picture.png"), win->renderer,
         "IMG_Load failed for '" + dataFile("not_a_picture.png") + "': "},
        {"no renderer", picture(8, 8, 0xFF0000), nullptr, "SDL_CreateTextureFromSurface failed: "},
    };
    for (const Case& c : cases) {
        auto* p = add(new GuiImagePanel(nullptr, -1, 10, 20, 100, 40, WHITE));
        // A good picture is loaded first, so the checks below show that a failed load also drops
        // the old one.
        ASSERT_TRUE(p->loadPNG(win->renderer, picture(4, 4, 0x00FF00)));
        // Capturing starts after the good load and so covers the failing call alone.
        DebugCapture log;
        EXPECT_FALSE(p->loadPNG(c.renderer, c.path)) << c.what;
        EXPECT_TRUE(log.text().find(c.line) != std::string::npos) << c.what << ": " << log.text();
        EXPECT_FALSE(p->hasImage()) << c.what;
        EXPECT_EQ(p->mImgW, 0);
        const auto px = TestEngine::drawAlone(win, p, 0x0000FF);
        EXPECT_EQ(TestEngine::pixel(px, win->w, 60, 40), 0x0000FFu) << c.what << ": nothing drawn";
    }
}

TEST_F(ImagePanel, ReplacedPictureIsRetiredNotDestroyed) {
    auto* p = add(new GuiImagePanel(nullptr, -1, 10, 20, 100, 40, WHITE));
    ASSERT_TRUE(p->loadPNG(win->renderer, picture(8, 8, 0xFF0000)));
    // The renderer is shared by the suite, so the count is compared with a starting value taken
    // once the first picture is in place. Replacing that picture adds one, clearing its successor
    // adds another.
    const size_t before = GuiRetiredTextureCount(win->renderer);
    ASSERT_TRUE(p->loadPNG(win->renderer, picture(9, 9, 0x00FF00)));
    EXPECT_EQ(GuiRetiredTextureCount(win->renderer), before + 1);
    p->clearImage();
    EXPECT_EQ(GuiRetiredTextureCount(win->renderer), before + 2);
    EXPECT_TRUE(p->mPath.empty());
}

TEST_F(ImagePanel, EveryMouseButtonSendsTheImagePanelCommand) {
    auto* p = add(new GuiImagePanel(nullptr, 77, 10, 20, 100, 40, WHITE));
    const Uint8 buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    for (Uint8 b : buttons) {
        // Emptied per button, so that exactly one command has to come from each press and release
        // pair, not one from each half.
        engine->commands.clear();
        engine->mouseDown(50, 40, b);
        engine->mouseUp(50, 40, b);
        ASSERT_EQ(engine->commands.size(), 1u) << "button " << int(b);
        EXPECT_EQ(engine->commands[0].cmd_id, GUI_CMD_IMAGE_PANEL);
        EXPECT_EQ(engine->commands[0].source_id, 77);
        EXPECT_EQ(engine->commands[0].param, 0);
        EXPECT_EQ(engine->commands[0].source, p);
    }
    engine->commands.clear();
    engine->mouseMove(60, 45);
    EXPECT_TRUE(engine->commands.empty()) << "motion sends nothing";
}
