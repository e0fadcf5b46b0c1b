// A window's changed labels, buttons, check boxes and radio buttons make their new texts on one
// texture before the frame draws (on GL renderers): the same pixels as texts of their own, and one
// texture for the lot; a widget that changed alone later adds one texture of its own.
#include "GuiButton.h"
#include "GuiCheckBox.h"
#include "GuiLabel.h"
#include "GuiRadioButton.h"
#include "GuiTexelFill.h"
#include "GuiTextTexture.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const SDL_Color GREY{200, 200, 200, 255};

class BatchedLabels : public ::testing::Test {
protected:
    void SetUp() override {
        engine = new TestEngine();
        aw = engine->openWindow(420, 200);
        ASSERT_NE(aw, nullptr);
        if (!GuiTexelFillsPay(aw->renderer)) GTEST_SKIP() << "texts are batched on GL renderers only";
        // Drawn directly, so that the only textures made are the texts'.
        aw->main_window->mRenderCacheDecided = true;
        aw->main_window->mRenderCacheEnabled = false;
    }
    void TearDown() override {
        GuiSetTextBatches(true);
        delete engine;
    }
    void build() {
        GuiWindow* root = aw->main_window;
        for (int i = 0; i < 6; ++i)
            labels.push_back(root->addChild(
                new GuiLabel(root, 10 + i, 10, 10 + 22 * i, 150, 20, GREY, "Beschriftung " + std::to_string(i), GuiDefaultFont, 0)));
        root->addChild(new GuiButton(root, 30, 200, 10, 100, 25, GREY, "Knopf", GuiDefaultFont, 0));
        root->addChild(new GuiCheckBox(root, 31, 200, 45, 120, 25, GREY, "Ankreuzen", GuiDefaultFont, 0));
        root->addChild(new GuiRadioButton(root, 32, 200, 80, 120, 25, GREY, "Auswahl", GuiDefaultFont, 0));
    }
    std::vector<Uint32> frame() { return engine->renderAndRead(aw); }

    TestEngine* engine = nullptr;
    AppWindow* aw = nullptr;
    std::vector<GuiLabel*> labels;
};

TEST_F(BatchedLabels, OneTextureForTheFirstFrameAndThePixelsOfTextsOfTheirOwn) {
    GuiSetTextBatches(false);
    build();
    const std::vector<Uint32> alone = frame();
    for (GuiObject* c : std::vector<GuiObject*>(aw->main_window->mChildren)) aw->main_window->enqueueDestroy(c);
    aw->main_window->processDestroyQueue();
    labels.clear();
    frame();

    GuiSetTextBatches(true);
    build();
    const uint64_t before = GuiCounters.texturesCreated;
    EXPECT_EQ(frame(), alone);
    EXPECT_EQ(GuiCounters.texturesCreated - before, 1u) << "nine texts, one texture";
    EXPECT_EQ(frame(), alone);
    EXPECT_EQ(GuiCounters.texturesCreated - before, 1u) << "a steady frame makes nothing";

    labels[2]->setValueText("Neu");
    frame();
    EXPECT_EQ(GuiCounters.texturesCreated - before, 2u) << "one changed text, one texture";
}

}  // namespace
