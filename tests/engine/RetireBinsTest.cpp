// Deferred texture destruction: a texture retired while frame N is prepared is destroyed
// right after frame N+2 of the same renderer has been presented.
#include "EngineTestKit.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace {

SDL_Texture* smallTexture(SDL_Renderer* r) {
    return SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
}

// Retires one texture while handling a key and one while drawing the same iteration.
class RetiringEngine : public TestEngine {
public:
    void onEvent(AppWindow* aw, GuiEvent& ev) override {
        if (ev.raw && ev.raw->type == SDL_KEYDOWN) {
            EnqueueTextureForDestruction(aw->renderer, smallTexture(aw->renderer));
            retireInFrame = true;
        }
        TestEngine::onEvent(aw, ev);
    }
    void onFrame(AppWindow* aw) override {
        TestEngine::onFrame(aw);
        if (retireInFrame) EnqueueTextureForDestruction(aw->renderer, smallTexture(aw->renderer));
        retireInFrame = false;
    }
    bool retireInFrame = false;
};

}  // namespace

TEST(RetireBins, TexturesOfOneIterationGoTogetherAfterTheSecondFollowingPresent) {
    RetiringEngine eng;
    AppWindow* aw = eng.openWindow(64, 48);
    eng.step(4);
    ASSERT_EQ(GuiRetiredTextureCount(aw->renderer), 0u);

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.windowID = aw->id;
    k.key.keysym.sym = SDLK_a;
    eng.injectEvent(k);
    eng.runIteration(false);                 // frame N: one retired by the event, one by the frame
    EXPECT_EQ(GuiRetiredTextureCount(aw->renderer), 2u);
    eng.runIteration(false);                 // frame N+1
    EXPECT_EQ(GuiRetiredTextureCount(aw->renderer), 2u);
    eng.runIteration(false);                 // frame N+2: both destroyed after its present
    EXPECT_EQ(GuiRetiredTextureCount(aw->renderer), 0u);
}

TEST(RetireBins, RotationOnARenderer) {
    TestEngine eng;
    AppWindow* aw = eng.openWindow(64, 48);
    SDL_Renderer* r = aw->renderer;
    DestroyAllRetired();

    // AfterPresentDestroyOld without anything retired creates no entry.
    AfterPresentDestroyOld(r);
    EXPECT_FALSE(GuiHasRetireBins(r));
    SDL_Texture* t = smallTexture(r);
    EnqueueTextureForDestruction(r, nullptr);
    EnqueueTextureForDestruction(nullptr, t);
    EXPECT_FALSE(GuiHasRetireBins(r));
    SDL_DestroyTexture(t);
    AfterPresentDestroyOld(nullptr);

    // Frame N: two retired (one "during events", one "during rendering").
    EnqueueTextureForDestruction(r, smallTexture(r));
    EnqueueTextureForDestruction(r, smallTexture(r));
    EXPECT_TRUE(GuiHasRetireBins(r));
    AfterPresentDestroyOld(r);               // after present N
    EXPECT_EQ(GuiRetiredTextureCount(r), 2u);
    // Frame N+1: one more, a separate batch.
    EnqueueTextureForDestruction(r, smallTexture(r));
    AfterPresentDestroyOld(r);               // after present N+1
    EXPECT_EQ(GuiRetiredTextureCount(r), 3u);
    AfterPresentDestroyOld(r);               // after present N+2: the first batch goes
    EXPECT_EQ(GuiRetiredTextureCount(r), 1u);
    AfterPresentDestroyOld(r);               // after present N+3: the second batch goes
    EXPECT_EQ(GuiRetiredTextureCount(r), 0u);
    EXPECT_TRUE(GuiHasRetireBins(r));        // the entry stays until the renderer goes
}

TEST(RetireBins, DestroyingAWindowDestroysEverythingPendingForItsRenderer) {
    TestEngine eng;
    AppWindow* main = eng.openWindow(64, 48);
    AppWindow* other = eng.openWindow(64, 48, "Other");
    SDL_Renderer* r = other->renderer;
    EnqueueTextureForDestruction(r, smallTexture(r));
    AfterPresentDestroyOld(r);
    EnqueueTextureForDestruction(r, smallTexture(r));
    EnqueueTextureForDestruction(main->renderer, smallTexture(main->renderer));
    ASSERT_EQ(GuiRetiredTextureCount(r), 2u);

    ASSERT_TRUE(eng.destroyWindow(other->id));
    EXPECT_FALSE(GuiHasRetireBins(r));
    EXPECT_EQ(GuiRetiredTextureCount(main->renderer), 1u);  // other renderers keep theirs

    OnRendererDestroyed(main->renderer);
    EXPECT_FALSE(GuiHasRetireBins(main->renderer));
    OnRendererDestroyed(main->renderer);     // without an entry: nothing
}

TEST(RetireBins, DestroyAllEmptiesEveryRenderer) {
    TestEngine eng;
    AppWindow* a = eng.openWindow(64, 48);
    AppWindow* b = eng.openWindow(64, 48, "B");
    EnqueueTextureForDestruction(a->renderer, smallTexture(a->renderer));
    EnqueueTextureForDestruction(b->renderer, smallTexture(b->renderer));
    DestroyAllRetired();
    EXPECT_FALSE(GuiHasRetireBins(a->renderer));
    EXPECT_FALSE(GuiHasRetireBins(b->renderer));
}
