// Arbitrary bytes as an HTML document: parsed, laid out at two widths, painted with a software
// renderer, selected across and copied. Nothing may crash, leak or take more than linear time.
// The run happens in a folder of its own holding a FIFO, "fifo.png": a picture naming it must be
// refused at once, never wait for a writer.
#include "GuiEngine.h"
#include "GuiHtmlBox.h"
#include "HtmlParser.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Setup {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<unsigned char> font;
    Setup() {
        SDL_Init(0);
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        // The font is read into memory so the run does not depend on the working directory.
        const char* env = std::getenv("CORVANE_FONT");
        for (const char* path : {env ? env : "", "data/fonts/Vera.ttf", "bin/data/fonts/Vera.ttf",
                                 "/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf"}) {
            std::ifstream in(path, std::ios::binary);
            if (!in) continue;
            font.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (!font.empty()) break;
        }
        if (!font.empty()) GuiSetDefaultFontMemory(font.data(), font.size());
        target = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
        if (target) renderer = SDL_CreateSoftwareRenderer(target);
        char name[] = "/tmp/corvane-htmlfuzz-XXXXXX";
        if (mkdtemp(name)) {
            folder = name;
            mkfifo((folder + "/fifo.png").c_str(), 0600);
            // The demo's picture comes along, so that documents naming it still load it.
            std::ifstream picture("orvik_small.png", std::ios::binary);
            if (picture) std::ofstream(folder + "/orvik_small.png", std::ios::binary) << picture.rdbuf();
            if (chdir(name) == 0) std::atexit(&Setup::removeFolder);
        }
    }
    static std::string folder;
    static void removeFolder() {
        unlink((folder + "/fifo.png").c_str());
        unlink((folder + "/orvik_small.png").c_str());
        if (chdir("/") == 0) rmdir(folder.c_str());
    }
};
std::string Setup::folder;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    // The box below is kept to the end of the run and retires its textures when it goes: the
    // engine's retire bins must be made before it, so that they are destroyed after it.
    static const bool binsFirst = GuiHasRetireBins(setup.renderer);
    (void)binsFirst;
    const std::string html(reinterpret_cast<const char*>(data), size);
    HtmlParser::parse(html);
    {
        // One box for every input, as an application keeps its box: a fresh one opens its fonts
        // afresh and measures every glyph with cold caches, which cost nine tenths of a small
        // document's instructions.
        static GuiHtmlBox box(nullptr, -1, 0, 0, 300, 200, SDL_Color{255, 255, 255, 255}, setup.renderer);
        box.mWidth = 300;
        box.setHtml(html);
        if (setup.renderer) box.render(setup.renderer);
        SDL_Event e{};
        GuiEvent ev;
        ev.raw = &e;
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.x = 5;
        e.button.y = 5;
        box.handleEvent(ev);
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 250;
        e.motion.y = 190;
        box.handleEvent(ev);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.x = 250;
        e.button.y = 190;
        box.handleEvent(ev);
        box.getSelectedText();
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = -3;
        box.handleEvent(ev);
        box.mWidth = 120;
        if (setup.renderer) box.render(setup.renderer);
    }
    if (setup.renderer) {
        AfterPresentDestroyOld(setup.renderer);
        AfterPresentDestroyOld(setup.renderer);
    }
    return 0;
}
