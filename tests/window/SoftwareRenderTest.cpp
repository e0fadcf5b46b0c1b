// On a software renderer the root window never uses the render cache: every widget is drawn
// directly in every frame, and no cache or scratch texture is ever made.
#include "TestEngine.h"
#include "WindowTestWidgets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

using namespace wintest;

TEST(SoftwareRender, CacheIsNeverUsed) {
    setenv("SDL_RENDER_DRIVER", "software", 1);   // before SDL starts
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    auto* engine = new TestEngine();
    AppWindow* aw = engine->openWindow(160, 120);
    ASSERT_NE(aw, nullptr);
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(aw->renderer, &info), 0);
    ASSERT_TRUE(info.flags & SDL_RENDERER_SOFTWARE) << info.name;

    GuiWindow* root = engine->root();
    auto* cached = root->addChild(new Probe(1, 10, 10, 50, 40, SDL_Color{220, 30, 30, 255}));
    cached->cache = true;
    std::vector<Uint32> px;
    for (int i = 0; i < 3; ++i) px = engine->renderAndRead();

    EXPECT_TRUE(root->mRenderCacheDecided);
    EXPECT_FALSE(root->mRenderCacheEnabled);
    EXPECT_FALSE(root->mCacheUsedLastFrame);
    EXPECT_EQ(cached->renders, 3) << "drawn directly every frame";
    EXPECT_EQ(cached->mCacheTexture, nullptr);
    EXPECT_EQ(root->mCacheScratch, nullptr);
    EXPECT_EQ(px[size_t(20) * 160 + 20] & 0xFFFFFF, 0xDC1E1Eu);
    EXPECT_EQ(px[size_t(100) * 160 + 100] & 0xFFFFFF, 0xC8C8C8u) << "the root's colour around it";

    cached->mColor = SDL_Color{30, 30, 220, 255};  // no invalidate: nothing can be stale without a cache
    px = engine->renderAndRead();
    EXPECT_EQ(px[size_t(20) * 160 + 20] & 0xFFFFFF, 0x1E1EDCu);
    delete engine;
}

}  // namespace
