// Panels, scrolled panels, splitters and notebooks whose children all allow it join the window's
// text batch (on GL renderers): the same pixels as texts of their own, translucent panels
// included, and fewer textures; one child that does not allow it keeps its container out.
#include "GuiButton.h"
#include "GuiLabel.h"
#include "GuiNotebook.h"
#include "GuiPanel.h"
#include "GuiScrolledPanel.h"
#include "GuiSplitterWindow.h"
#include "GuiTexelFill.h"
#include "GuiTextTexture.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const SDL_Color VEIL{40, 90, 200, 110};      // drawn twice, it would show darker
const SDL_Color GREY{210, 210, 210, 255};

// A child that does not allow a second paint: it counts its paints.
class Counted : public GuiObject {
public:
    Counted(int x, int y) : GuiObject(nullptr, 77, x, y, 20, 20, SDL_Color{0, 0, 0, 255}) {}
    void render(SDL_Renderer* r) override {
        ++paints;
        // Translucent like VEIL, so a second paint would change the pixels as well as the count.
        SDL_SetRenderDrawColor(r, 250, 30, 30, 120);
        const SDL_Rect box = rect();
        SDL_RenderFillRect(r, &box);
    }
    int paints = 0;
};

GuiLabel* label(int x, int y, const std::string& text) {
    return new GuiLabel(nullptr, 1, x, y, 120, 20, GREY, text, GuiDefaultFont, 0);
}

class BatchedContainers : public ::testing::Test {
protected:
    void SetUp() override {
        engine = new TestEngine();
        // The small window is opened only to ask its renderer. A skip here leaves out the test
        // body but still runs TearDown, which is why the engine is assigned first.
        if (!GuiTexelFillsPay(engine->openWindow(40, 40)->renderer)) GTEST_SKIP() << "batches on GL renderers only";
    }
    void TearDown() override {
        // The switch is global, so it is put back even for a test that turned it off and then
        // failed.
        GuiSetTextBatches(true);
        delete engine;
    }
    AppWindow* window(const char* title) {
        AppWindow* aw = engine->openWindow(520, 300, title);
        aw->main_window->mRenderCacheDecided = true;
        aw->main_window->mRenderCacheEnabled = false;   // only the texts make textures
        GuiWindow* root = aw->main_window;
        // The tests reach the containers by index: panel 0, scrolled panel 1, splitter 2, notebook
        // 3. Adding one in between breaks their static_casts.
        auto* panel = root->addChild(new GuiPanel(root, 2, 10, 10, 160, 120, VEIL, "Rahmen", GuiDefaultFont));
        panel->addChild(label(20, 40, "im Rahmen"));
        panel->addChild(new GuiButton(nullptr, 3, 20, 70, 100, 25, GREY, "Knopf", GuiDefaultFont, 0));
        auto* scrolled = root->addChild(new GuiScrolledPanel(root, 4, 180, 10, 160, 120, VEIL));
        // The rows start at y = 15, 40 and so on to 190, but the panel ends at 130. Row 4 is cut
        // at the edge and rows 5 to 7 lie below it, so the comparison also covers clipped and
        // hidden text.
        for (int i = 0; i < 8; ++i) scrolled->addChild(label(190, 15 + 25 * i, "Zeile " + std::to_string(i)));
        auto* split = root->addChild(new GuiSplitterWindow(root, 5, 10, 150, 330, 100, VEIL, 0));
        split->getPane1()->addChild(label(20, 160, "links"));
        split->getPane2()->addChild(label(200, 160, "rechts"));
        auto* book = root->addChild(new GuiNotebook(root, 6, 350, 10, 160, 200, VEIL, GuiDefaultFont));
        // Both pages put a label in the same place, so text from the page not shown would spoil
        // the pixels.
        book->addPage("Eins", "one")->addChild(label(360, 60, "Seite eins"));
        book->addPage("Zwei", "two")->addChild(label(360, 60, "Seite zwei"));
        return aw;
    }

    TestEngine* engine = nullptr;
};

TEST_F(BatchedContainers, TheirTextsShareATextureAndShowAsTextsOfTheirOwn) {
    // The switch is set before the window is built and drawn. Both windows have the same size and
    // content, so their pixels can be compared directly.
    GuiSetTextBatches(false);
    AppWindow* alone = window("ohne");
    // The counter is global and keeps growing, so only its difference across the first drawing is
    // used. It is read after the window is built.
    uint64_t before = GuiCounters.texturesCreated;
    const std::vector<Uint32> own = engine->renderAndRead(alone);
    const uint64_t ownTextures = GuiCounters.texturesCreated - before;

    GuiSetTextBatches(true);
    AppWindow* batched = window("mit");
    before = GuiCounters.texturesCreated;
    EXPECT_EQ(engine->renderAndRead(batched), own);
    EXPECT_EQ(GuiCounters.texturesCreated - before, 1u) << "one texture for the " << ownTextures << " texts";
    // The second drawing must give the same picture from a batch that already exists.
    EXPECT_EQ(engine->renderAndRead(batched), own) << "drawn again";
}

TEST_F(BatchedContainers, AChildWithoutTheSecondPaintKeepsItsContainerOut) {
    AppWindow* aw = window("gezählt");
    auto* panel = static_cast<GuiPanel*>(aw->main_window->mChildren[0]);
    auto* counted = panel->addChild(new Counted(130, 40));
    // Asked without drawing first: adding the child alone must change the answer.
    EXPECT_FALSE(panel->batchesText());
    engine->renderAndRead(aw);
    // A container left out of the batch paints its children once per frame.
    EXPECT_EQ(counted->paints, 1);
    auto* book = static_cast<GuiNotebook*>(aw->main_window->mChildren[3]);
    EXPECT_TRUE(book->batchesText());
    book->getPage(1)->addChild(new Counted(380, 100));
    EXPECT_TRUE(book->batchesText()) << "only the page shown counts";
    // Page 1 already holds a child that refuses, so showing it is enough to turn the answer
    // without any change to the children.
    book->setActiveIndex(1);
    EXPECT_FALSE(book->batchesText());
}

}  // namespace
