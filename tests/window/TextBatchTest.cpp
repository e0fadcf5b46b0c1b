// Texts prepared in a batch: nothing to draw until it closes, then one texture for all of them;
// texts released or prepared anew while it is open, the shared texture retired with its last
// text, batches inside batches, and batches switched off.
#include "GuiDraw.h"
#include "GuiEngine.h"
#include "GuiTexelFill.h"
#include "GuiTextTexture.h"
#include "GuiWindow.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const SDL_Color INK{0, 0, 0, 255};

// A new engine and a 200x100 window are made for each test, so textures and retire bins start
// afresh. GuiCounters is global and keeps counting, which is why tests compare it with a value
// noted earlier.
class TextBatch : public ::testing::Test {
protected:
    void SetUp() override {
        engine = new TestEngine();
        aw = engine->openWindow(200, 100);
        ASSERT_NE(aw, nullptr);
        r = aw->renderer;
        // Skipping in SetUp leaves out the test body, but TearDown still runs and deletes the
        // engine made above.
        if (!GuiBatchesPay(r)) GTEST_SKIP() << "texts are batched on GL renderers only";
    }
    void TearDown() override {
        // The switch is global, not tied to a renderer, so a test that turned batches off would
        // otherwise change the tests after it.
        GuiSetTextBatches(true);
        // The texts go first, while the engine that opened their window still exists; reversed,
        // they would be released against a renderer already torn down.
        texts.clear();
        delete engine;
    }
    // Held by pointer, so the addresses handed out stay valid when the vector grows with the next
    // call.
    GuiTextTexture* text() {
        texts.emplace_back(new GuiTextTexture());
        return texts.back().get();
    }
    bool prepare(GuiTextTexture* t, const std::string& s) { return t->prepare(r, GuiDefaultFont, s, INK); }

    TestEngine* engine = nullptr;
    AppWindow* aw = nullptr;
    SDL_Renderer* r = nullptr;
    std::vector<std::unique_ptr<GuiTextTexture>> texts;
};

TEST_F(TextBatch, TextsGetOneTextureWhenTheBatchCloses) {
    GuiTextTexture* a = text();
    GuiTextTexture* b = text();
    GuiTextTexture* c = text();
    const uint64_t made = GuiCounters.texturesCreated;
    {
        // The braces decide when the batch closes: its destructor makes the texture, so the checks
        // inside see pending texts and those below see finished ones.
        GuiTextBatch batch(r);
        EXPECT_EQ(GuiTextBatch::open(r), &batch);
        ASSERT_TRUE(prepare(a, "eins"));
        ASSERT_TRUE(prepare(b, "zwei"));
        ASSERT_TRUE(prepare(c, "drei"));
        EXPECT_EQ(a->texture(), nullptr) << "nothing to draw yet";
        EXPECT_GT(a->width(), 0) << "but its size is known";
        EXPECT_TRUE(a->isFor(r, GuiDefaultFont, "eins", INK));
    }
    EXPECT_EQ(GuiTextBatch::open(r), nullptr);
    // Three texts, one texture: the difference is 1 where separate textures would have made it 3.
    EXPECT_EQ(GuiCounters.texturesCreated - made, 1u);
    ASSERT_NE(a->texture(), nullptr);
    EXPECT_EQ(b->texture(), a->texture());
    EXPECT_EQ(c->texture(), a->texture());
    const SDL_Rect sa = a->source(), sb = b->source();
    SDL_Rect overlap;
    // Places that merely touch pass too, since SDL reports no intersection when the common area is
    // empty.
    EXPECT_FALSE(SDL_IntersectRect(&sa, &sb, &overlap)) << "each text has its own place";
    EXPECT_EQ(sa.w, a->width());
    EXPECT_EQ(sa.h, a->height());
    // Prepared again outside the batch with the same key, the text keeps its place in the shared
    // texture; the count below stays at 1.
    EXPECT_TRUE(prepare(a, "eins")) << "the same text needs nothing new";
    EXPECT_EQ(GuiCounters.texturesCreated - made, 1u);
}

TEST_F(TextBatch, FillsAfterTheBatchComeFromItsTexture) {
    // Nothing drawn yet: a fill has no texel to take until the batch makes its texture, whose
    // texts are drawn next. Taken from it, the fill shows the plain call's pixels.
    const SDL_Rect box{4, 5, 150, 60};
    ASSERT_FALSE(GuiFillFromTexel(r, box));
    GuiTextTexture* a = text();
    {
        GuiTextBatch batch(r);
        ASSERT_TRUE(prepare(a, "Seite"));
    }
    // Both runs start from the same cleared background, so nothing of one shows through the other.
    // The fill is translucent: its red of 30 at alpha 140 over 200 gives about 107, and a texel
    // that was not plain white and opaque would shift that result.
    auto shot = [&](bool helper) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 200, 180, 40, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, 30, 90, 200, 140);
        if (helper)
            EXPECT_TRUE(GuiFillFromTexel(r, box)) << "the batch's texture lends its texel";
        else
            SDL_RenderFillRect(r, &box);
        // Drawn after the fill and inside its box, so the text also shows whether the fill left
        // the renderer or the texture in a state that alters later copies.
        a->draw(r, 10, 10);
        std::vector<Uint32> px(size_t(200) * 100);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 200 * 4);
        return px;
    };
    EXPECT_EQ(shot(true), shot(false));
}

TEST_F(TextBatch, TheSharedTextureGoesWithItsLastText) {
    GuiTextTexture* a = text();
    GuiTextTexture* b = text();
    {
        GuiTextBatch batch(r);
        prepare(a, "links");
        prepare(b, "rechts");
    }
    // Noted after the batch has closed, so that the checks below see just what the two texts give
    // up.
    const size_t retired = GuiRetiredTextureCount(r);
    a->release();
    EXPECT_EQ(GuiRetiredTextureCount(r), retired) << "b still shows it";
    // With a already released, b is the last user. Its new text makes it let go of the shared
    // texture, which moves to the retire bins: the count rises by exactly one.
    ASSERT_TRUE(prepare(b, "anders"));            // outside a batch: a texture of its own
    EXPECT_EQ(GuiRetiredTextureCount(r), retired + 1);
    EXPECT_NE(b->texture(), nullptr);
    // A texture holding one text has it in the top left corner, unlike a place inside a shared
    // one.
    EXPECT_EQ(b->source().x, 0);
    EXPECT_EQ(b->source().y, 0);
}

TEST_F(TextBatch, TextsReleasedOrChangedWhileTheBatchIsOpen) {
    GuiTextTexture* kept = text();
    GuiTextTexture* gone = text();
    GuiTextTexture* changed = text();
    {
        GuiTextBatch batch(r);
        prepare(kept, "bleibt");
        prepare(gone, "geht");
        prepare(changed, "vorher");
        // At this point the text is noted in the batch but has no texture; the batch must drop it,
        // or closing would write to a text that no longer wants a place.
        gone->release();
        // A second prepare replaces the pending text instead of adding to it, so closing places
        // just two texts.
        prepare(changed, "nachher");
    }
    EXPECT_EQ(gone->texture(), nullptr);
    EXPECT_FALSE(gone->isFor(r, GuiDefaultFont, "geht", INK));
    ASSERT_NE(changed->texture(), nullptr);
    EXPECT_TRUE(changed->isFor(r, GuiDefaultFont, "nachher", INK));
    EXPECT_EQ(changed->texture(), kept->texture());
    int w = 0, h = 0;
    SDL_QueryTexture(kept->texture(), nullptr, nullptr, &w, &h);
    // The height proves the dropping. Two kept texts 16 pixels high, for example, give 16 for the
    // shelf plus 1 for the texel row, hence 17; a further shelf would add more.
    EXPECT_EQ(h, std::max(kept->height(), changed->height()) + 1) << "one shelf and the texel row, no room for the dropped";
}

TEST_F(TextBatch, ABatchInsideABatchAndBatchesSwitchedOff) {
    GuiTextTexture* a = text();
    GuiTextTexture* b = text();
    {
        GuiTextBatch outer(r);
        {
            // While outer is open, inner does not replace it as the renderer's open batch. Its
            // texts go to outer, and its destructor must leave them pending.
            GuiTextBatch inner(r);
            EXPECT_EQ(GuiTextBatch::open(r), &outer);
            prepare(a, "innen");
        }
        EXPECT_EQ(a->texture(), nullptr) << "the inner batch closed nothing";
        prepare(b, "aussen");
    }
    // Both texts, the one from the inner scope and the one after it, end in the same texture when
    // outer closes.
    EXPECT_EQ(a->texture(), b->texture());

    GuiSetTextBatches(false);
    GuiTextTexture* c = text();
    {
        // Switched off, the object exists but does not register as open, so prepare makes the
        // texture right away as it does outside a batch.
        GuiTextBatch off(r);
        EXPECT_EQ(GuiTextBatch::open(r), nullptr);
        ASSERT_TRUE(prepare(c, "allein"));
        EXPECT_NE(c->texture(), nullptr) << "made at once";
    }
}

TEST_F(TextBatch, APaintRunTwiceShowsWhatOneRunShows) {
    // Translucent fills and text: a first run that drew would darken them.
    auto paint = [this](GuiTextTexture* t) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, 200, 40, 40, 120);
        const SDL_Rect box{10, 10, 80, 40};
        SDL_RenderFillRect(r, &box);
        if (prepare(t, "doppelt?")) t->draw(r, 20, 20);
        SDL_SetRenderDrawColor(r, 40, 40, 200, 90);
        GuiFillRect(r, &box);
    };
    // The clip is set before the paint and read back after it, because a paused run may change the
    // clip to keep drawing off the screen. The box at 10,10 lies wholly within it, so a lost clip
    // would not show in the pixels and is checked separately.
    auto shot = [this](const std::function<void()>& f) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 250, 250, 250, 255);
        SDL_RenderClear(r);
        const SDL_Rect clip{5, 5, 100, 60};
        SDL_RenderSetClipRect(r, &clip);
        f();
        SDL_Rect after;
        SDL_RenderGetClipRect(r, &after);
        EXPECT_TRUE(SDL_RectEquals(&after, &clip)) << "the clip is given back";
        SDL_RenderSetClipRect(r, nullptr);
        std::vector<Uint32> px(size_t(aw->w) * aw->h);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), aw->w * 4);
        return px;
    };
    GuiTextTexture* once = text();
    GuiTextTexture* twice = text();
    const std::vector<Uint32> single = shot([&] { paint(once); });
    // Here the text is new, so a first run has something to prepare. The repeat below finds it
    // made already, and both must match the plain paint.
    const std::vector<Uint32> batched = shot([&] { GuiPaintBatched(r, true, [&] { paint(twice); }); });
    EXPECT_EQ(single, batched);
    EXPECT_EQ(single, shot([&] { GuiPaintBatched(r, true, [&] { paint(twice); }); })) << "with its text made";
}

// A widget that batches its texts and counts its paints, with drawing paused or not.
class Painter : public GuiObject {
public:
    Painter(int x, int y) : GuiObject(nullptr, 5, x, y, 80, 20, SDL_Color{0, 0, 0, 255}) {}
    bool batchesText() const override { return true; }
    void render(SDL_Renderer* r) override {
        // The widget itself is passed instead of a flag, leaving the helper to decide whether a
        // paused run is needed. Paints counts runs of this closure, not calls of render.
        GuiPaintBatched(r, *this, [this, r] {
            ++paints;
            if (text.prepare(r, GuiDefaultFont, label, INK)) text.draw(r, mX, mY);
        });
    }
    GuiTextTexture text;
    std::string label = "gemalt";
    int paints = 0;
};

TEST_F(TextBatch, AChangedWidgetPaintsOncePausedAndOnceForReal) {
    GuiWindow* root = aw->main_window;
    // With the render cache settled as off, the widget is painted directly in each frame, so the
    // counts show paused and real runs without any cache redraws mixed in.
    root->mRenderCacheDecided = true;
    root->mRenderCacheEnabled = false;
    auto* p = root->addChild(new Painter(10, 10));
    engine->renderAndRead(aw);
    // One paused run and one real one make 2; a further paused run by the widget itself would make
    // it 3.
    EXPECT_EQ(p->paints, 2) << "the window's paused run prepared its text; the widget runs none of its own";
    engine->renderAndRead(aw);
    EXPECT_EQ(p->paints, 3) << "unchanged: drawn once";
    p->label = "neu";
    p->invalidate();
    engine->renderAndRead(aw);
    // From 3, the changed label adds a paused run and a real one again: 5.
    EXPECT_EQ(p->paints, 5);
    EXPECT_TRUE(p->text.isFor(r, GuiDefaultFont, "neu", INK));
}

}  // namespace
