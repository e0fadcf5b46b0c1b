// A steady frame of the whole gallery rasterises no text and creates no texture, with the render
// cache on and off and on the software renderer; with the animations running, only the gauges'
// percentages are rasterised, each once. The program's own calls into SDL_ttf, FreeType and the
// texture functions are counted by wrapping them at link time (see tests.cmake here).
#include "DemoFixture.h"
#include "ScopedEnv.h"

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

struct Calls {
    unsigned rendered = 0;                   // TTF_RenderUTF8_Blended
    unsigned glyphsLoaded = 0;               // FT_Load_Glyph
    unsigned textures = 0;                   // SDL_CreateTexture, SDL_CreateTextureFromSurface
    std::vector<std::string> texts;          // what was rendered
};
Calls calls;

}  // namespace

extern "C" {
SDL_Surface* __real_TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg);
SDL_Surface* __wrap_TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
    ++calls.rendered;
    calls.texts.push_back(text ? text : "");
    return __real_TTF_RenderUTF8_Blended(font, text, fg);
}
FT_Error __real_FT_Load_Glyph(FT_Face face, FT_UInt glyph, FT_Int32 flags);
FT_Error __wrap_FT_Load_Glyph(FT_Face face, FT_UInt glyph, FT_Int32 flags) {
    ++calls.glyphsLoaded;
    return __real_FT_Load_Glyph(face, glyph, flags);
}
SDL_Texture* __real_SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h);
SDL_Texture* __wrap_SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
    ++calls.textures;
    return __real_SDL_CreateTexture(r, format, access, w, h);
}
SDL_Texture* __real_SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* s);
SDL_Texture* __wrap_SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* s) {
    ++calls.textures;
    return __real_SDL_CreateTextureFromSurface(r, s);
}
}

namespace {

class SteadyFrame : public DemoFixture {
protected:
    explicit SteadyFrame(bool software = false) : DemoFixture(software) {}

    // A frame without the demo's frame hook: nothing animates.
    void stillFrame() {
        root()->update(SDL_GetTicks());
        root()->render(main->renderer);
        SDL_RenderPresent(main->renderer);
    }
    Calls stillFrames(int n) {
        calls = Calls{};
        for (int i = 0; i < n; ++i) stillFrame();
        return calls;
    }
    // Frames of the running program: gauges, the swinging image and the Cairo drawing move.
    Calls runningFrames(int n) {
        calls = Calls{};
        for (int i = 0; i < n; ++i) demo->runIteration(false);
        return calls;
    }
    void expectNothing(const Calls& c, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(c.rendered, 0u);
        EXPECT_EQ(c.glyphsLoaded, 0u);
        EXPECT_EQ(c.textures, 0u);
        for (const std::string& t : c.texts) ADD_FAILURE() << "rendered \"" << t << "\"";
    }
};

class SteadyFrameSoftware : public SteadyFrame {
protected:
    SteadyFrameSoftware() : SteadyFrame(true) {}
    void TearDown() override {
        SteadyFrame::TearDown();
        unsetenv("SDL_RENDER_DRIVER");       // the next test gets the accelerated renderer again
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    }
};

bool isPercentage(const std::string& t) {
    if (t.size() < 2 || t.back() != '%') return false;
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    return true;
}

// The demo as the program runs it, its animations switched by CORVANE_ANIMATIONS, on GL (false)
// or the software renderer (true).
class RestingDemo : public DemoFixture, public ::testing::WithParamInterface<bool> {
protected:
    RestingDemo() : DemoFixture(GetParam()) {}

    // Iterations until one presents nothing: the first frames fill the cache pictures a few at a
    // time. False if the demo never settles.
    bool settle() {
        for (int i = 0; i < 300; ++i) {
            const Uint64 before = main->presents;
            demo->runIteration(false);
            if (main->presents == before) return true;
        }
        return false;
    }
    // Presents in about one second of the program's own paced iterations.
    Uint64 presentsInASteadySecond() {
        const Uint64 before = main->presents;
        for (int i = 0; i < 60; ++i) demo->runIteration(true);
        return main->presents - before;
    }

    // Set before SetUp makes the demo; restored after the test.
    ScopedEnv mRenderer{"SDL_RENDER_DRIVER", GetParam() ? "software" : nullptr};
    ScopedEnv mFramebuffer{"SDL_FRAMEBUFFER_ACCELERATION", GetParam() ? "0" : nullptr};
};

class RestingDemoStill : public RestingDemo {
    ScopedEnv mAnimations{"CORVANE_ANIMATIONS", "0"};
};

class RestingDemoMoving : public RestingDemo {
    ScopedEnv mAnimations{"CORVANE_ANIMATIONS", nullptr};
};

}  // namespace

TEST_P(RestingDemoStill, DrawsNothingInASteadySecond) {
    ASSERT_FALSE(demo->animations());
    ASSERT_TRUE(settle()) << "the demo keeps drawing with its animations stopped";
    EXPECT_EQ(presentsInASteadySecond(), 0u);
    // Input still draws, once for the event and once after.
    const Uint64 before = main->presents;
    mouse(SDL_MOUSEMOTION, 300, 400);
    EXPECT_GT(main->presents, before);
    EXPECT_TRUE(settle());
}

TEST_P(RestingDemoMoving, PresentsEveryIterationWhileTheGalleryMoves) {
    ASSERT_TRUE(demo->animations());
    demo->runIteration(false);
    const Uint64 before = main->presents;
    for (int i = 0; i < 20; ++i) demo->runIteration(false);
    EXPECT_EQ(main->presents - before, 20u) << "the gauges move every frame";
}

INSTANTIATE_TEST_SUITE_P(Renderers, RestingDemoStill, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "software" : "gl"; });
INSTANTIATE_TEST_SUITE_P(Renderers, RestingDemoMoving, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "software" : "gl"; });

TEST_F(SteadyFrame, StillGalleryDrawsFromWhatItHasWithTheCacheOnAndOff) {
    ASSERT_TRUE(root()->mRenderCacheEnabled) << "needs the accelerated renderer";
    // Start-up fills the pictures a few per frame; after that every frame only copies.
    const Calls warm = stillFrames(60);
    EXPECT_GT(warm.rendered + warm.glyphsLoaded, 0u) << "the first frames do rasterise";
    expectNothing(stillFrames(30), "cache on");

    root()->mRenderCacheEnabled = false;
    stillFrames(2);                          // widgets drawn directly for the first time
    expectNothing(stillFrames(30), "cache off");
}

TEST_F(SteadyFrameSoftware, StillGalleryDrawsFromWhatItHasOnTheSoftwareRenderer) {
    EXPECT_FALSE(root()->mRenderCacheEnabled && root()->mCacheUsedLastFrame);
    stillFrames(10);
    expectNothing(stillFrames(30), "software renderer");
}

TEST_F(SteadyFrame, RunningGalleryRasterisesOnlyTheGaugesPercentagesOnce) {
    ASSERT_TRUE(root()->mRenderCacheEnabled) << "needs the accelerated renderer";
    stillFrames(60);
    // One pass of the gauges through 0 … 100 % shows every percentage: those are the only new
    // texts, and each one at most once.
    const Calls first = runningFrames(101);
    for (const std::string& t : first.texts) EXPECT_TRUE(isPercentage(t)) << "rendered \"" << t << "\"";
    EXPECT_LE(first.rendered, 101u);
    // From then on the gauges show percentages they have shown: nothing new at all.
    expectNothing(runningFrames(202), "animations running");
}
