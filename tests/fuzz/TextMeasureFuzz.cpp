// Arbitrary bytes as a label: the width GuiMeasureTextWidth gives must be the width TTF_SizeUTF8
// gives for the same bytes up to their first NUL (0 where it fails), on the toolkit's own font at
// one of the sizes it opens, picked by the first byte. Where the fast tables answer, they answer
// the same; where they do not, they leave the width alone. Only SDL_ttf and FreeType are started:
// no window, no renderer.
#include "GuiEngine.h"
#include "GuiTextMeasure.h"

#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSizes[] = {14, 18, 22, 28, 36};
constexpr size_t kSizeCount = sizeof kSizes / sizeof kSizes[0];
constexpr const char* kFontFile = "data/fonts/Vera.ttf";  // where GuiOpenFontAtSize looks

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "text measure fuzz: %s\n", what);
    std::abort();
}

// The folder that holds data/fonts/Vera.ttf: the working directory (ctest runs in bin/), its
// bin/ (the fuzz script runs in the build folder), or the same beside the executable.
fs::path fontRoot() {
    std::error_code ec;
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("CORVANE_FONT_ROOT")) candidates.emplace_back(env);
    const fs::path cwd = fs::current_path(ec);
    if (!ec) {
        candidates.push_back(cwd);
        candidates.push_back(cwd / "bin");
    }
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = exe.parent_path();
        candidates.push_back(dir);
        candidates.push_back(dir.parent_path() / "bin");
        candidates.push_back(dir.parent_path());
    }
    for (const fs::path& c : candidates)
        if (fs::is_regular_file(c / kFontFile, ec)) return c;
    return {};
}

struct Fonts {
    TTF_Font* bySize[kSizeCount] = {};

    Fonts() {
        if (TTF_Init() != 0) fail("TTF_Init failed");
        if (!ft && FT_Init_FreeType(&ft) != 0) fail("FT_Init_FreeType failed");
        const fs::path root = fontRoot();
        if (root.empty()) fail("data/fonts/Vera.ttf not found (set CORVANE_FONT_ROOT to the folder holding data/)");
        // The fonts open relative to the working directory and remember the absolute path; the
        // directory is given back at once so that libFuzzer's relative paths keep working.
        std::error_code ec;
        const fs::path before = fs::current_path(ec);
        fs::current_path(root, ec);
        if (ec) fail("cannot enter the font folder");
        for (size_t i = 0; i < kSizeCount; ++i) bySize[i] = GuiOpenFontAtSize(kSizes[i]);
        fs::current_path(before, ec);
        for (size_t i = 0; i < kSizeCount; ++i) {
            if (!bySize[i]) fail("the default font does not open");
            // Without the tables every answer comes from TTF_SizeUTF8 and the comparison below
            // would prove nothing.
            int w = 0;
            if (!GuiMeasureTextWidthFast(bySize[i], "Eintrag 17", w)) fail("the fast tables do not answer plain ASCII");
        }
    }
};

void report(const uint8_t* data, size_t size, int pixelSize, int expected, int measured, bool fast) {
    std::fprintf(stderr, "width mismatch at %d px: TTF_SizeUTF8 %d, measured %d (%s), %zu bytes:", pixelSize,
                 expected, measured, fast ? "fast tables" : "fallback", size);
    for (size_t i = 0; i < size; ++i) std::fprintf(stderr, " %02X", data[i]);
    std::fprintf(stderr, "\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fonts fonts;
    const size_t pick = size ? data[0] % kSizeCount : 0;
    TTF_Font* font = fonts.bySize[pick];
    // NULs stay in the string: the measurer must stop at the first, as TTF_SizeUTF8 does.
    const std::string text(reinterpret_cast<const char*>(data), size);

    int expected = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &expected, &h) != 0) expected = 0;

    constexpr int kUntouched = -0x5EED;
    int fastWidth = kUntouched;
    const bool fast = GuiMeasureTextWidthFast(font, text, fastWidth);
    if (fast && fastWidth != expected) {
        report(data, size, kSizes[pick], expected, fastWidth, true);
        fail("the fast tables disagree with TTF_SizeUTF8");
    }
    if (!fast && fastWidth != kUntouched) fail("a refused fast measurement changed the width");

    const int measured = GuiMeasureTextWidth(font, text);
    if (measured != expected) {
        report(data, size, kSizes[pick], expected, measured, fast);
        fail("GuiMeasureTextWidth disagrees with TTF_SizeUTF8");
    }
    return 0;
}
