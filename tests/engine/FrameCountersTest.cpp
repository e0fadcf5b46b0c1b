// A steady frame rasterises no text and creates no texture: the engine's counters over frames
// of the basic controls, at rest and with a gauge that keeps moving through values it has shown.
#include "GuiButton.h"
#include "GuiGauge.h"
#include "GuiLabel.h"
#include "GuiSpinBox.h"
#include "GuiStatusBar.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace {

// Builds a small window of text-bearing controls, runs engine frames and compares GuiCounters
// before and after. All controls hang off the root window of one TestEngine, so a counter
// difference covers the whole window, not a single control. SetUp runs no frame itself, which
// leaves the first rasterising to the first frames() call; each test therefore has to spend a
// warm-up call before it can expect zeros. The counters are global and keep growing, so only
// differences between two readings mean anything.
const SDL_Color GREY{192, 192, 192, 255};
const SDL_Color BLACK{0, 0, 0, 255};
const SDL_Color BLUE{0, 0, 200, 255};

class FrameCounters : public ::testing::Test {
protected:
    void SetUp() override {
        aw = eng.openWindow(400, 200);
        // Checked before any control is built because each constructor below receives this font. A
        // failed assertion in SetUp also skips the test body.
        ASSERT_NE(GuiDefaultFont, nullptr);
        GuiWindow* root = eng.root();
        root->addChild(new GuiButton(root, 1, 10, 10, 80, 24, GREY, "Knopf", GuiDefaultFont, 0));
        root->addChild(new GuiLabel(root, 2, 10, 40, 80, 20, GREY, "Etikett", GuiDefaultFont, 0));
        gauge = root->addChild(new GuiGauge(root, 3, 10, 70, 200, 20, GREY, BLUE, BLACK, GuiDefaultFont,
                                            GUI_GAUGE_HORIZONTAL));
        spin = root->addChild(new GuiSpinBox(root, 4, 10, 100, 80, 24, GREY, BLACK, BLACK, GuiDefaultFont, 0, 10, 3, 1));
        status = root->addChild(new GuiStatusBar(root, 5, GREY, GuiDefaultFont));
        status->setFieldWidths({100, -1});
        status->setText("Bereit", 0);
        status->setText("Feld zwei", 1);
    }
    // Copies the counters first and returns only what n frames added. i starts at 0 on every call,
    // so a moving gauge runs 0 to 100 and wraps: frame 101 sets 0 again.
    GuiRenderCounters frames(int n, bool moveGauge) {
        const GuiRenderCounters before = GuiCounters;
        for (int i = 0; i < n; ++i) {
            if (moveGauge) gauge->setProgress(i % 101);
            eng.step();
        }
        return GuiRenderCounters{GuiCounters.textsRasterised - before.textsRasterised,
                                 GuiCounters.texturesCreated - before.texturesCreated};
    }

    TestEngine eng;
    AppWindow* aw = nullptr;
    GuiGauge* gauge = nullptr;
    GuiSpinBox* spin = nullptr;
    GuiStatusBar* status = nullptr;
};

TEST_F(FrameCounters, SteadyFramesRasteriseNothingAndCreateNothing) {
    const GuiRenderCounters warm = frames(5, false);
    EXPECT_GT(warm.textsRasterised, 0u) << "the first frames do rasterise";
    const GuiRenderCounters steady = frames(30, false);
    EXPECT_EQ(steady.textsRasterised, 0u);
    EXPECT_EQ(steady.texturesCreated, 0u);
}

TEST_F(FrameCounters, ValuesShownOnceAreNotRasterisedAgain) {
    frames(101, true);                       // every percentage once
    // 202 frames are exactly two more passes over the 101 values shown above.
    const GuiRenderCounters again = frames(202, true);
    EXPECT_EQ(again.textsRasterised, 0u);
    EXPECT_EQ(again.texturesCreated, 0u);

    // A value never shown before is one string and one texture, once.
    spin->setValue(7);
    // The gauge stays at 100, its last value, so only the spin box can add to the counters. Three
    // frames with a total of one also show that the second and third reuse the texture.
    const GuiRenderCounters changed = frames(3, false);
    EXPECT_EQ(changed.textsRasterised, 1u);
    EXPECT_EQ(changed.texturesCreated, 1u);
}

}  // namespace
