// The shared cache of changing texts: hits, least-recently-used eviction through the retire
// bins, keys by text and colour, and what it forgets with fonts and renderers.
#include "GuiEngine.h"
#include "GuiTextTexture.h"
#include "SharedTestWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

CORVANE_SHARED_TEST_WINDOW(200, 100);

namespace {

const SDL_Color BLACK{0, 0, 0, 255};
const SDL_Color RED{200, 0, 0, 255};

// One row of the table: texts asked for in order, and what the cache must have counted and kept
// afterwards.
struct Sequence {
    const char* name;
    size_t capacity;
    std::vector<std::string> texts;          // "!" before a text asks for it in red
    int hits;
    int retired;                             // textures evicted along the way
    // These are asked for again after the counts are checked. They fit the capacity, so asking
    // evicts nothing as long as they are really there.
    std::vector<std::string> keptAtEnd;
};

class TextCache : public ::testing::Test {
protected:
    // A retired texture outlives two presents and goes with the third, so three calls empty the
    // bins and the next test starts from none.
    void TearDown() override {
        for (int i = 0; i < 3; ++i) AfterPresentDestroyOld(gWin->renderer);
    }
};

TEST_F(TextCache, EvictsTheLeastRecentlyUsedThroughTheRetireBins) {
    // In the second row, d evicts a and the returning a evicts b: no hits, two retired, and c, d,
    // a left. In the third, the repeated a is a hit and leaves b the oldest, so d evicts b and
    // then b evicts a.
    const std::vector<Sequence> cases = {
        {"repeats within capacity", 3, {"a", "b", "c", "a", "b", "c"}, 3, 0, {"a", "b", "c"}},
        {"one too many evicts the oldest", 3, {"a", "b", "c", "d", "a"}, 0, 2, {"c", "d", "a"}},
        {"a use refreshes an entry", 3, {"a", "b", "a", "c", "d", "b"}, 1, 2, {"c", "d", "b"}},
        {"colour is part of the key", 3, {"a", "!a", "a", "!a"}, 2, 0, {"a", "!a"}},
        {"a gauge's percentages all stay", 101, {"0%", "1%", "50%", "100%", "0%", "50%"}, 2, 0, {"0%", "100%"}},
        {"capacity one", 1, {"a", "a", "b", "a"}, 1, 2, {"a"}},
    };
    for (const Sequence& c : cases) {
        GuiTextCache cache(c.capacity);
        const size_t retiredBefore = GuiRetiredTextureCount(gWin->renderer);
        std::vector<SDL_Texture*> handedOut;
        for (const std::string& t : c.texts) {
            const bool red = t[0] == '!';
            // The mark is stripped before the lookup, so "a" and "!a" ask for the same letter and
            // differ in colour alone.
            const GuiTextCache::Entry* e = cache.get(gWin->renderer, GuiDefaultFont, red ? t.substr(1) : t, red ? RED : BLACK);
            ASSERT_NE(e, nullptr) << c.name;
            EXPECT_GT(e->w, 0);
            handedOut.push_back(e->texture);
        }
        EXPECT_EQ(cache.hits(), uint64_t(c.hits)) << c.name;
        // A request is either a hit or a miss: five texts without a hit must give five misses.
        EXPECT_EQ(cache.misses(), uint64_t(c.texts.size() - c.hits)) << c.name;
        EXPECT_EQ(GuiRetiredTextureCount(gWin->renderer) - retiredBefore, size_t(c.retired)) << c.name;
        EXPECT_LE(cache.size(), c.capacity) << c.name;
        // What is kept answers without rasterising again.
        const Uint64 rasterised = GuiCounters.textsRasterised;
        for (const std::string& t : c.keptAtEnd) {
            const bool red = t[0] == '!';
            EXPECT_NE(cache.get(gWin->renderer, GuiDefaultFont, red ? t.substr(1) : t, red ? RED : BLACK), nullptr);
        }
        // A lookup that missed would rasterise the text anew and still return an entry, so the
        // non-null check above cannot tell; the unchanged counter can.
        EXPECT_EQ(GuiCounters.textsRasterised, rasterised) << c.name << ": kept entries were evicted";
        // Clearing sends the remaining textures to the same bins as eviction, so the bins hold
        // something in each row, even where nothing was evicted.
        cache.clear();
        EXPECT_EQ(cache.size(), 0u);
        // Evicted and cleared textures are destroyed after the second following present.
        AfterPresentDestroyOld(gWin->renderer);
        AfterPresentDestroyOld(gWin->renderer);
        EXPECT_NE(GuiRetiredTextureCount(gWin->renderer), 0u) << c.name << ": still in use by the frame";
        AfterPresentDestroyOld(gWin->renderer);
        EXPECT_EQ(GuiRetiredTextureCount(gWin->renderer), retiredBefore) << c.name;
    }
}

TEST_F(TextCache, NothingToDrawIsNotCached) {
    GuiTextCache cache(4);
    // An empty text, a missing font and a missing renderer each yield null, and none leaves an
    // entry behind.
    EXPECT_EQ(cache.get(gWin->renderer, GuiDefaultFont, "", BLACK), nullptr);
    EXPECT_EQ(cache.get(gWin->renderer, nullptr, "a", BLACK), nullptr);
    EXPECT_EQ(cache.get(nullptr, GuiDefaultFont, "a", BLACK), nullptr);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextCache, FontsAndRenderersAreForgottenWithTheirEntries) {
    GuiTextCache cache(8);
    TTF_Font* big = GuiOpenFontAtSize(20);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(cache.get(gWin->renderer, GuiDefaultFont, "a", BLACK), nullptr);
    ASSERT_NE(cache.get(gWin->renderer, big, "a", BLACK), nullptr);
    EXPECT_EQ(cache.size(gWin->renderer, big), 1u) << "each font has its own entries";
    // The entries are dropped before the font is closed. Fonts are known by their pointer, and a
    // font opened later could get the same address and meet old entries. The line after the close
    // uses the pointer as a key and does not touch the font.
    cache.forgetFont(big);
    TTF_CloseFont(big);
    EXPECT_EQ(cache.size(gWin->renderer, big), 0u);
    // The default font's "a" survives, although text, colour and renderer are the same.
    EXPECT_EQ(cache.size(), 1u);
    cache.forgetRenderer(gWin->renderer);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextCache, TheSharedCacheGoesWithItsWindow) {
    AppWindow* second = gEngine->openWindow(80, 40, "Zweit");
    int w = 0, h = 0;
    ASSERT_NE(GuiCachedTextTexture(second->renderer, GuiDefaultFont, "weg", BLACK, w, h), nullptr);
    EXPECT_EQ(GuiSharedTextCache().size(second->renderer, GuiDefaultFont), 1u);
    // Kept as a mere key for the lookups below; after destroyWindow the renderer must not be used
    // for drawing.
    SDL_Renderer* gone = second->renderer;
    ASSERT_TRUE(gEngine->destroyWindow(second->id));
    EXPECT_EQ(GuiSharedTextCache().size(gone, GuiDefaultFont), 0u);
    EXPECT_FALSE(GuiHasRetireBins(gone)) << "its textures went before the renderer";
}

}  // namespace
