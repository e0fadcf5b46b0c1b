// Engine start-up and shut-down: the default font (file, memory, missing), the renderer
// choice with its software fallback, and globals left clean for the next engine.
#include "EngineTestKit.h"
#include "ScopedEnv.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs a test in an empty directory, where data/fonts/Vera.ttf does not exist.
class InEmptyDirectory {
public:
    // Constructors cannot use ASSERT, so the outcome goes into ok and the test checks it. The old
    // directory is saved before the move. mkdtemp writes the final name over the X's, which is why
    // the template is a local array.
    InEmptyDirectory() {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) mOld = cwd;
        char tmpl[] = "/tmp/corvane-nofont-XXXXXX";
        if (mkdtemp(tmpl)) mDir = tmpl;
        ok = !mDir.empty() && chdir(mDir.c_str()) == 0;
    }
    ~InEmptyDirectory() {
        // Later tests find the font by a relative path, so going on from the wrong directory would
        // make them fail for no visible reason. The directory must also be left before it is
        // removed, and rmdir takes only an empty one.
        if (!mOld.empty() && chdir(mOld.c_str()) != 0) std::abort();
        if (!mDir.empty()) rmdir(mDir.c_str());
    }
    bool ok = false;

private:
    std::string mOld, mDir;
};

// An empty name means that SDL gave none. When the query fails, flags is left untouched, so
// callers preset it to 0.
std::string rendererName(SDL_Renderer* r, Uint32* flags = nullptr) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0) return "";
    if (flags) *flags = info.flags;
    return info.name ? info.name : "";
}

}  // namespace

TEST(EngineStart, LoadsTheDefaultFontAndStartsTextInput) {
    TestEngine eng;
    ASSERT_NE(GuiDefaultFont, nullptr);
    ASSERT_NE(GuiDefaultFace, nullptr);
    EXPECT_EQ(GuiDefaultFace->size->metrics.y_ppem, 14);
    ASSERT_NE(GuiDefaultFace->charmap, nullptr);
    EXPECT_EQ(GuiDefaultFace->charmap->encoding, FT_ENCODING_UNICODE);
    EXPECT_NE(ft, nullptr);
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_STREQ(SDL_GetHint("SDL_MOUSE_FOCUS_CLICKTHROUGH"), "1");

    // Twice the default 14, so the height must come out larger. The test closes the font while the
    // engine is still there.
    TTF_Font* big = GuiOpenFontAtSize(28);
    ASSERT_NE(big, nullptr);
    EXPECT_GT(TTF_FontHeight(big), TTF_FontHeight(GuiDefaultFont));
    TTF_CloseFont(big);
}

TEST(EngineStart, MissingFontFileLeavesTheEngineRunningWithoutFont) {
    InEmptyDirectory dir;
    ASSERT_TRUE(dir.ok);
    // Capture has to start before the engine exists, because the message is written during
    // construction.
    testing::internal::CaptureStderr();
    {
        TestEngine eng;
        std::string err = testing::internal::GetCapturedStderr();
        // rfind from position 0 tests the beginning of the text; the reason after the colon is
        // left open.
        EXPECT_EQ(err.rfind("Schriftart konnte nicht geladen werden: ", 0), 0u) << err;
        EXPECT_EQ(err.back(), '\n');
        EXPECT_EQ(GuiDefaultFont, nullptr);
        EXPECT_EQ(GuiDefaultFace, nullptr);
        EXPECT_FALSE(SDL_IsTextInputActive());
        EXPECT_EQ(GuiOpenFontAtSize(14), nullptr);

        // Windows, events and frames work all the same.
        AppWindow* aw = eng.openWindow(120, 80);
        ASSERT_NE(aw, nullptr);
        eng.mouseMove(10, 10);
        eng.step(2);
        EXPECT_TRUE(std::any_of(eng.rawEvents.begin(), eng.rawEvents.end(),
                                [](const SDL_Event& e) { return e.type == SDL_MOUSEMOTION; }));
    }
}

TEST(EngineStart, FontMemoryReplacesTheFontFile) {
    // Read before the directory changes, since the path is relative. The bytes are declared ahead
    // of the engine and so outlive it.
    std::ifstream in("data/fonts/Vera.ttf", std::ios::binary);
    ASSERT_TRUE(in) << "run beside data/fonts/Vera.ttf";
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    InEmptyDirectory dir;
    ASSERT_TRUE(dir.ok);
    // Must be set before the engine is built, because the default font is loaded during
    // construction.
    GuiSetDefaultFontMemory(bytes.data(), bytes.size());
    {
        TestEngine eng;
        EXPECT_NE(GuiDefaultFont, nullptr);
        EXPECT_NE(GuiDefaultFace, nullptr);
        EXPECT_TRUE(SDL_IsTextInputActive());
        TTF_Font* f = GuiOpenFontAtSize(20);
        EXPECT_NE(f, nullptr);
        if (f) TTF_CloseFont(f);
    }
    // The setting lives in globals, not in the engine. Left in place, it would give later tests a
    // pointer to bytes that end with this one.
    GuiSetDefaultFontMemory(nullptr, 0);
    EXPECT_EQ(GuiDefaultFontMemory, nullptr);
    EXPECT_EQ(GuiDefaultFontMemorySize, 0u);
}

TEST(EngineStart, TheFontFileIsReadOnceAtStartAndFreedWithTheEngine) {
    std::ifstream in("data/fonts/Vera.ttf", std::ios::binary);
    ASSERT_TRUE(in) << "run beside data/fonts/Vera.ttf";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    InEmptyDirectory dir;
    ASSERT_TRUE(dir.ok);
    mkdir("data", 0700);
    mkdir("data/fonts", 0700);
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the engine reads it.
    std::ofstream("data/fonts/Vera.ttf", std::ios::binary) << bytes;
    {
        TestEngine eng;
        ASSERT_NE(GuiDefaultFont, nullptr);
        // Gone from disk, the font still opens at other sizes and measures: from the bytes read
        // at start, not from the file.
        ASSERT_EQ(std::remove("data/fonts/Vera.ttf"), 0);
        TTF_Font* big = GuiOpenFontAtSize(28);
        ASSERT_NE(big, nullptr);
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(big, "Mg", &w, &h), 0);
        EXPECT_GT(h, TTF_FontHeight(GuiDefaultFont));
        AppWindow* aw = eng.openWindow(120, 80);
        ASSERT_NE(aw, nullptr);
        eng.step(2);
        TTF_CloseFont(big);
    }
    // The next engine reads the file again, and finds none.
    testing::internal::CaptureStderr();
    {
        TestEngine eng;
        EXPECT_EQ(GuiDefaultFont, nullptr);
        EXPECT_EQ(GuiOpenFontAtSize(14), nullptr);
    }
    // Ends the capture; the text is thrown away because another test checks it.
    testing::internal::GetCapturedStderr();
    // Inner directory first, since rmdir refuses one that is not empty. Otherwise dir could not
    // remove the temporary directory either.
    rmdir("data/fonts");
    rmdir("data");
}

TEST(EngineStart, DestructorLeavesCleanGlobalsForTheNextEngine) {
    {
        TestEngine eng;
        AppWindow* aw = eng.openWindow(100, 80);
        eng.openWindow(100, 80, "Second");
        ASSERT_EQ(MainAppWindow, aw);
        // Leaves work undone on purpose: a queued texture and a destroy request that no iteration
        // carries out. The destructor has to cope with both while it takes the two windows down.
        SDL_Texture* t = SDL_CreateTexture(aw->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
        EnqueueTextureForDestruction(aw->renderer, t);
        eng.requestDestroy(aw->id);          // pending requests are dropped, windows still go
    }
    EXPECT_EQ(MainAppWindow, nullptr);
    EXPECT_TRUE(GuiGlobalWindowList.empty());
    EXPECT_EQ(GuiDefaultFont, nullptr);
    EXPECT_EQ(GuiDefaultFace, nullptr);
    EXPECT_EQ(ft, nullptr);

    TestEngine second;
    EXPECT_NE(GuiDefaultFont, nullptr);
    AppWindow* aw = second.openWindow(100, 80);
    ASSERT_NE(aw, nullptr);
    EXPECT_EQ(MainAppWindow, aw);
    EXPECT_EQ(GuiGlobalWindowList.size(), 1u);
    second.step(1);
}

TEST(EngineStart, WindowRecordIsComplete) {
    TestEngine eng;
    AppWindow* aw = eng.openWindow(160, 90, "Record");
    ASSERT_NE(aw, nullptr);
    EXPECT_EQ(aw->id, SDL_GetWindowID(aw->window));
    EXPECT_EQ(eng.byId(aw->id), aw);
    EXPECT_EQ(SDL_GetWindowData(aw->window, "AppWindow"), aw);
    EXPECT_EQ(aw->gui_engine, &eng);
    EXPECT_EQ(aw->title, "Record");
    EXPECT_EQ(aw->w, 160);
    EXPECT_EQ(aw->h, 90);
    // 160 * 90 * 4 = 57600 bytes, one ARGB pixel taking four. Cairo's surface must lie on exactly
    // this buffer.
    EXPECT_EQ(aw->pixels.size(), size_t(160) * 90 * 4);
    EXPECT_EQ(cairo_image_surface_get_data(aw->csurface), aw->pixels.data());
    EXPECT_EQ(cairo_image_surface_get_format(aw->csurface), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(cairo_get_operator(aw->cr), CAIRO_OPERATOR_OVER);
    EXPECT_EQ(aw->sdl_surface, nullptr);
    EXPECT_EQ(aw->texture, nullptr);
    ASSERT_NE(aw->main_window, nullptr);
    EXPECT_EQ(aw->main_window->mAppWindow, aw);
    EXPECT_EQ(aw->main_window->mWidth, 160);
    EXPECT_EQ(aw->main_window->mId, -1);
    SDL_Color c = aw->main_window->mColor;
    EXPECT_EQ(c.r, 200);                     // the background given to createAppWindow
    SDL_BlendMode mode;
    SDL_GetRenderDrawBlendMode(aw->renderer, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    EXPECT_TRUE(SDL_RenderGetIntegerScale(aw->renderer));
    EXPECT_EQ(GuiFindWindowById(aw->id), aw);
    EXPECT_EQ(GuiFindWindowById(aw->id + 100), nullptr);
}

// Why this host cannot give an accelerated renderer; empty when it can.
std::string whyNoGl() {
    // Needs SDL's video part running, so the caller builds an engine first. The window stays
    // hidden.
    SDL_Window* w = SDL_CreateWindow("gl?", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return std::string("no OpenGL window: ") + SDL_GetError();
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    // The error text is read before the clean-up calls, which might replace it.
    std::string why = ctx ? "" : std::string("no OpenGL context: ") + SDL_GetError();
    if (ctx) SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(w);
    return why;
}

TEST(EngineStart, RendererIsAcceleratedWhereAvailable) {
    TestEngine eng;
    const std::string why = whyNoGl();
    if (!why.empty()) GTEST_SKIP() << "host without GL, " << why;
    AppWindow* aw = eng.openWindow(64, 48);
    Uint32 flags = 0;
    rendererName(aw->renderer, &flags);
    EXPECT_TRUE(flags & SDL_RENDERER_ACCELERATED);
}

TEST(EngineStart, FallsBackToTheSoftwareRendererWithoutAcceleration) {
    // Set before the engine, because SDL picks its driver when video starts. Declared first, it is
    // also undone after the engine is gone.
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");  // a machine without any GPU driver
    TestEngine eng;
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
    AppWindow* aw = eng.openWindow(64, 48);
    ASSERT_NE(aw, nullptr);
    Uint32 flags = 0;
    EXPECT_EQ(rendererName(aw->renderer, &flags), "software");
    EXPECT_TRUE(flags & SDL_RENDERER_SOFTWARE);
    eng.step(2);                             // and the loop runs on it
    EXPECT_EQ(eng.mFrameCount, 2u);
}

TEST(EngineStart, WineSelectsTheSoftwareRenderer) {
    // The presence of the variable counts, not its value, so it must be unset here for the next
    // lines to prove anything.
    EXPECT_FALSE(isRunningUnderWine());
    ScopedEnv wine("WINEUSERNAME", "");      // any value, even empty
    EXPECT_TRUE(isRunningUnderWine());
    TestEngine eng;
    AppWindow* aw = eng.openWindow(64, 48);
    Uint32 flags = 0;
    EXPECT_EQ(rendererName(aw->renderer, &flags), "software");
    EXPECT_TRUE(flags & SDL_RENDERER_SOFTWARE);
}

TEST(EngineStart, DpiHintFollowsTheFlag) {
    GuiSetWindowsDpiAware(true);
    EXPECT_TRUE(GuiWindowsDpiAware());
    // This call turns the flag into SDL's hint. With the flag off the hint is removed, not set to
    // some other value, which also leaves nothing behind for later tests.
    GuiApplyWindowsDpiHint();
    EXPECT_STREQ(SDL_GetHint("SDL_WINDOWS_DPI_AWARENESS"), "permonitorv2");
    GuiSetWindowsDpiAware(false);
    EXPECT_FALSE(GuiWindowsDpiAware());
    GuiApplyWindowsDpiHint();
    EXPECT_EQ(SDL_GetHint("SDL_WINDOWS_DPI_AWARENESS"), nullptr);
}
