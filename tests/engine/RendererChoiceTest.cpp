// Which renderer a window gets: the decision over what the probe saw, the probe over a folder of
// made-up device nodes, and the windows the engine then makes (also where a device node exists
// but GL turns out to rasterise on the CPU, as on this machine's llvmpipe).
#include "GuiRendererChoice.h"
#include "LogCapture.h"
#include "ScopedEnv.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const GuiRendererKind SW = GuiRendererKind::Software;
const GuiRendererKind ACC = GuiRendererKind::Accelerated;

// A folder standing in for /dev, with the given nodes as empty files.
class FakeDev {
public:
    // mkdtemp rewrites the six X's inside tmpl, so the template has to be a writable array, and
    // mRoot keeps its own copy of the resulting path. Nodes may be nested: for "dri/card0" the dri
    // folder is created first, because ofstream does not create missing folders.
    explicit FakeDev(const std::vector<std::string>& nodes) {
        char tmpl[] = "/tmp/corvane-fake-dev-XXXXXX";
        mRoot = mkdtemp(tmpl);
        for (const std::string& n : nodes) {
            fs::create_directories((mRoot / n).parent_path());
            // Each node is a regular file holding one zero byte, not a character device, so a
            // probe of this folder can judge it by name and by whether it opens.
            std::ofstream(mRoot / n).put('\0');
        }
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~FakeDev() {
        std::error_code ec;
        fs::remove_all(mRoot, ec);
    }
    // An empty node is handled apart because mRoot / "" would append a trailing slash to the
    // folder's path.
    std::string path(const std::string& node = "") const { return node.empty() ? mRoot.string() : (mRoot / node).string(); }

private:
    fs::path mRoot;
};

// Returns an empty string when SDL cannot describe the renderer, so a comparison with an expected
// name fails instead of reading a null pointer.
std::string rendererName(AppWindow* aw) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(aw->renderer, &info) != 0 || !info.name) return "";
    return info.name;
}

}  // namespace

TEST(RendererChoice, TableOfSituations) {
    // Empty strings stand for a variable that is not set, no device found or no GL renderer name
    // known. reasonHas is a fragment the reason must contain, not its whole text.
    struct Case {
        const char* name;
        const char* renderDriver;
        const char* corvaneRenderer;
        bool wine;
        bool devicesKnown;
        const char* device;
        const char* glRenderer;
        GuiRendererKind kind;
        bool gl;
        const char* reasonHas;
    };
    const char* card = "/dev/dri/card0";
    const char* render = "/dev/dri/renderD128";
    // The rows pin an order of precedence: SDL_RENDER_DRIVER beats Wine, Wine beats
    // CORVANE_RENDERER, and that beats what the probe saw of devices and GL. An unknown wish falls
    // through to the device result but still shows in the reason. One hardware driver's name
    // contains "LLVM" and must stay accelerated, so matching on that word alone would break its
    // row. An empty device means software when devicesKnown is true, but accelerated when it is
    // false.
    const Case cases[] = {
        {"no GPU", "", "", false, true, "", "", SW, false, "no GPU device node"},
        {"a GPU", "", "", false, true, render, "", ACC, true, "renderD128"},
        {"a GPU, its GL driver named", "", "", false, true, render, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)",
         ACC, true, "renderD128"},
        {"a card, GL on llvmpipe", "", "", false, true, card, "llvmpipe (LLVM 15.0.6, 256 bits)", SW, false, "llvmpipe"},
        {"softpipe", "", "", false, true, card, "softpipe", SW, false, "softpipe"},
        {"SwiftShader, any case", "", "", false, true, card, "Google SwiftShader", SW, false, "SwiftShader"},
        {"asked for GL without a GPU", "", "gl", false, true, "", "", ACC, true, "CORVANE_RENDERER=gl"},
        {"asked for GL in capitals", "", "GL", false, true, "", "", ACC, true, "CORVANE_RENDERER=GL"},
        {"asked for GL on llvmpipe", "", "gl", false, true, card, "llvmpipe (LLVM 15.0.6, 256 bits)", ACC, true,
         "CORVANE_RENDERER=gl"},
        {"asked for software with a GPU", "", "software", false, true, render, "", SW, false,
         "CORVANE_RENDERER=software"},
        {"an unknown wish is noted and ignored", "", "vulkan", false, true, "", "", SW, false, "vulkan is neither"},
        {"SDL's driver named: opengl", "opengl", "", false, true, "", "", ACC, true, "SDL_RENDER_DRIVER=opengl"},
        {"SDL's driver named: GLES", "opengles2", "", false, true, "", "", ACC, true, "SDL_RENDER_DRIVER=opengles2"},
        {"SDL's driver named: software", "software", "", false, true, render, "", SW, false,
         "SDL_RENDER_DRIVER=software"},
        {"SDL's driver wins over ours", "software", "gl", false, true, render, "", SW, false,
         "SDL_RENDER_DRIVER=software"},
        {"SDL's GL on llvmpipe, as asked", "opengl", "", false, true, card, "llvmpipe", ACC, true, "SDL_RENDER_DRIVER"},
        {"under Wine", "", "", true, true, render, "", SW, false, "Wine"},
        {"under Wine, asked for GL", "", "gl", true, true, render, "", SW, false, "Wine"},
        {"under Wine, SDL's driver named", "opengl", "", true, true, render, "", ACC, true, "SDL_RENDER_DRIVER"},
        {"no device nodes to look at", "", "", false, false, "", "", ACC, true, "not looked for"},
    };
    for (const Case& c : cases) {
        // A fresh probe for each row keeps fields from leaking into the next. firstAccelerated
        // stays at its default here; the next test varies it.
        GuiRendererProbe p;
        p.renderDriver = c.renderDriver;
        p.corvaneRenderer = c.corvaneRenderer;
        p.underWine = c.wine;
        p.devicesKnown = c.devicesKnown;
        p.gpuDevice = c.device;
        p.glRenderer = c.glRenderer;
        const GuiRendererDecision d = GuiChooseRenderer(p);
        EXPECT_EQ(d.kind, c.kind) << c.name << ": " << d.reason;
        EXPECT_EQ(d.gl, c.gl) << c.name;
        EXPECT_NE(d.reason.find(c.reasonHas), std::string::npos) << c.name << ": " << d.reason;
    }
}

// kind and gl are separate answers: with direct3d11 listed first the window is still accelerated,
// yet gl is false.
TEST(RendererChoice, GlIsWhatSdlListsFirst) {
    GuiRendererProbe p;
    p.gpuDevice = "/dev/dri/renderD128";
    p.firstAccelerated = "opengl";
    EXPECT_TRUE(GuiChooseRenderer(p).gl);
    p.firstAccelerated = "direct3d11";
    EXPECT_FALSE(GuiChooseRenderer(p).gl);
    EXPECT_EQ(GuiChooseRenderer(p).kind, ACC);
    p.renderDriver = "direct3d";
    EXPECT_FALSE(GuiChooseRenderer(p).gl);
}

TEST(RendererChoice, ProbeFindsGpuNodes) {
    struct Case {
        std::vector<std::string> nodes;
        std::string found;                  // relative to the fake /dev; empty: none
    };
    // A render node is preferred over a card node of the same folder. Links under dri/by-path and
    // control nodes such as nvidiactl do not count as a GPU, while the numbered nvidia0 does.
    const Case cases[] = {
        {{}, ""},
        {{"null", "tty0", "fb0"}, ""},
        {{"dri/card0"}, "dri/card0"},
        {{"dri/card0", "dri/renderD128"}, "dri/renderD128"},
        {{"dri/by-path/pci-0000:00:02.0-card"}, ""},
        {{"nvidia0", "nvidiactl"}, "nvidia0"},
        {{"nvidiactl", "nvidia-modeset"}, ""},
        {{"kgsl-3d0"}, "kgsl-3d0"},
        {{"mali0"}, "mali0"},
    };
    for (const Case& c : cases) {
        FakeDev dev(c.nodes);
        const GuiRendererProbe p = GuiProbeRenderer(dev.path().c_str());
        // Holds for the row without nodes too: a folder that was searched and had nothing is a
        // known result, which the decision treats differently from not having looked.
        EXPECT_TRUE(p.devicesKnown);
        // path("") would give the folder itself, so an empty expectation is compared as an empty
        // string. The message guards nodes[0] in the same way for the row with no nodes.
        EXPECT_EQ(p.gpuDevice, c.found.empty() ? "" : dev.path(c.found)) << (c.nodes.empty() ? "none" : c.nodes[0]);
    }
}

TEST(RendererChoice, ProbeSkipsNodesThisProcessCannotOpen) {
    if (geteuid() == 0) GTEST_SKIP() << "root opens every node";
    FakeDev dev({"dri/card0"});
    // Mode 0 denies opening even to the file's owner. The fixture can still delete the file, since
    // that needs write permission on the folder, not on the file.
    ASSERT_EQ(chmod(dev.path("dri/card0").c_str(), 0), 0);
    EXPECT_EQ(GuiProbeRenderer(dev.path().c_str()).gpuDevice, "");
}

// Both overrides are reported side by side although they contradict each other; ranking them is
// left to GuiChooseRenderer. The device found is not checked, as this call looks at the real
// machine.
TEST(RendererChoice, ProbeReadsTheOverrides) {
    ScopedEnv ours("CORVANE_RENDERER", "software");
    ScopedEnv sdl("SDL_RENDER_DRIVER", "opengl");
    ScopedEnv wine("WINEUSERNAME", nullptr);
    const GuiRendererProbe p = GuiProbeRenderer();
    EXPECT_EQ(p.corvaneRenderer, "software");
    EXPECT_EQ(p.renderDriver, "opengl");
    EXPECT_FALSE(p.underWine);
    EXPECT_TRUE(p.glRenderer.empty()) << "the probe makes no context";
}

// The engine's windows: the renderer chosen, how the software one presents, and the log line.
TEST(RendererChoice, EngineWindowsGetTheChosenRenderer) {
    struct Case {
        const char* name;
        std::vector<std::string> nodes;
        const char* corvaneRenderer;
        const char* renderer;               // SDL's name of the renderer made
        const char* logHas;
    };
    const Case cases[] = {
        {"no GPU", {}, nullptr, "software", "Renderer: software, because no GPU device node"},
        {"asked for GL", {}, "gl", "opengl", "Renderer: accelerated, because CORVANE_RENDERER=gl"},
        {"asked for software", {"dri/renderD128"}, "software", "software", "because CORVANE_RENDERER=software"},
        // The node exists, but GL is llvmpipe here: only the context can tell.
        {"a card without a GL driver", {"dri/card0"}, nullptr, "software", "which draws on the CPU"},
    };
    for (const Case& c : cases) {
        FakeDev dev(c.nodes);
        // The fake folder must be in place before the engine is made, because the renderer is
        // chosen while its window opens.
        GuiSetRendererDeviceRoot(dev.path().c_str());
        ScopedEnv ours("CORVANE_RENDERER", c.corvaneRenderer);
        ScopedEnv sdl("SDL_RENDER_DRIVER", nullptr);
        // SDL lets an environment value win over a hint set at normal priority, so one inherited
        // from the shell could spoil the hint check below.
        ScopedEnv framebuffer("SDL_FRAMEBUFFER_ACCELERATION", nullptr);
        DebugCapture log;
        {
            TestEngine eng;
            AppWindow* aw = eng.openWindow(64, 48);
            ASSERT_NE(aw, nullptr) << c.name;
            EXPECT_EQ(rendererName(aw), c.renderer) << c.name;
            const bool soft = std::string(c.renderer) == "software";
            if (soft) {
                // With this hint at "0" SDL does not present a window surface through a 3D
                // renderer, which could otherwise bring OpenGL in behind a software renderer.
                const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
                EXPECT_STREQ(hint ? hint : "(unset)", "0") << c.name << ": presents without OpenGL";
                EXPECT_EQ(SDL_GetWindowFlags(aw->window) & SDL_WINDOW_OPENGL, 0u) << c.name;
            }
            // Either way the window draws.
            SDL_SetRenderDrawColor(aw->renderer, 10, 120, 230, 255);
            SDL_RenderClear(aw->renderer);
            Uint32 px = 0;
            const SDL_Rect one{5, 5, 1, 1};
            ASSERT_EQ(SDL_RenderReadPixels(aw->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0);
            // The clear colour in ARGB order: alpha 255 is ff, 10 is 0a, 120 is 78 and 230 is e6.
            // The pitch of 4 passed above is one pixel of four bytes.
            EXPECT_EQ(px, 0xff0a78e6u) << c.name;
        }
        EXPECT_TRUE(log.has(c.logHas)) << c.name << ":\n" << log.text();
        // Drops the fake folder before dev's destructor deletes it at the end of the round.
        GuiSetRendererDeviceRoot(nullptr);
    }
}

// What this machine gets by default is what the decision over its own probe says.
TEST(RendererChoice, DefaultFollowsTheProbe) {
    ScopedEnv ours("CORVANE_RENDERER", nullptr);
    ScopedEnv sdl("SDL_RENDER_DRIVER", nullptr);
    const GuiRendererDecision expected = GuiChooseRenderer(GuiProbeRenderer());
    TestEngine eng;
    AppWindow* aw = eng.openWindow(64, 48);
    ASSERT_NE(aw, nullptr);
    // The probe makes no context, so it cannot tell that a present device node has GL drawing on
    // the CPU. An accelerated expectation is therefore skipped rather than compared, after the
    // window has been shown to open.
    if (expected.kind != SW) GTEST_SKIP() << "this machine has a GPU (" << expected.reason << ")";
    EXPECT_EQ(rendererName(aw), "software") << expected.reason;
}
