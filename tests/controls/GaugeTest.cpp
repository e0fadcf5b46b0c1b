// Gauge: percentages and fractions over a range, and the fill drawn inside the one-pixel border.
#include "GuiGauge.h"
#include "SharedTestWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

CORVANE_SHARED_TEST_WINDOW(400, 300);

// The three colours differ clearly from each other, so one pixel tells background, fill and border
// apart. Each has at least one channel of 60 or more, which anyInk relies on.
const SDL_Color kBack{200, 200, 200, 255};
const SDL_Color kFill{80, 180, 80, 255};
const SDL_Color kBorder{0, 0, 255, 255};
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The window width serves as the row length, so px has to be a picture read from gWin.
SDL_Color at(const std::vector<Uint32>& px, int x, int y) {
    return TestEngine::color(TestEngine::pixel(px, gWin->w, x, y));
}

::testing::AssertionResult is(SDL_Color got, SDL_Color want) {
    // Alpha is left out of the comparison; only red, green and blue have to match.
    if (got.r == want.r && got.g == want.g && got.b == want.b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") want (" << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b) << ")";
}

// Looks for a pixel with all three channels below 60, which means dark text. Background and fill
// fail on every channel, and the border fails on its blue of 255, so none of them counts as ink.
bool anyInk(const std::vector<Uint32>& px, const SDL_Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            SDL_Color c = at(px, x, y);
            if (c.r < 60 && c.g < 60 && c.b < 60) return true;
        }
    return false;
}

// Places the gauge under the root of the shared window. The tests that call this finish with
// discard(), so that the gauge does not show up in later pictures.
GuiGauge* addGauge(int x, int y, int w, int h, GuiGaugeOrientation o, TTF_Font* font = nullptr) {
    return gEngine->root(gWin)->addChild(new GuiGauge(nullptr, 1001, x, y, w, h, kBack, kFill, kBorder, font, o));
}

// Queues the widget and runs the queue straight away, rather than leaving the removal to a later
// frame.
void discard(GuiObject* w) {
    GuiWindow* root = gEngine->root(gWin);
    root->enqueueDestroy(w);
    root->processDestroyQueue();
}

}  // namespace

TEST(Gauge, ProgressAndFractionMapOntoTheRange) {
    struct Case {
        const char* what;
        double lo, hi;
        char op;                             // 'p' setProgress, 'f' setFraction, 'v' setValue
        double arg;
        double wantValue, wantPercent, wantFraction;
    };
    // Progress and fraction are measured from the minimum, not from zero. Progress 50 in 10..20
    // gives 10 + 0.5 * 10 = 15, and a fraction clamped to 0 in -50..50 gives the value -50.
    const std::vector<Case> cases = {
        {"value over a 0..200 range", 0, 200, 'v', 50, 50, 25, 0.25},
        {"progress beyond 100 clamps", 0, 200, 'p', 150, 200, 100, 1},
        {"negative progress clamps", 0, 200, 'p', -5, 0, 0, 0},
        {"progress inside an offset range", 10, 20, 'p', 50, 15, 50, 0.5},
        {"fraction", 0, 200, 'f', 0.5, 100, 50, 0.5},
        {"fraction above one clamps", 0, 200, 'f', 2, 200, 100, 1},
        {"fraction below zero clamps", -50, 50, 'f', -1, -50, 0, 0},
    };
    for (const Case& c : cases) {
        GuiGauge g(nullptr, 1, 0, 0, 100, 20, kBack, kFill, kBorder, nullptr, GUI_GAUGE_HORIZONTAL);
        // The range has to be set first, because the setters convert with the range in force:
        // fraction 0.5 would store 50 in the default 0..100 instead of the expected 100 in 0..200.
        g.setRange(c.lo, c.hi);
        if (c.op == 'p') g.setProgress(c.arg);
        if (c.op == 'f') g.setFraction(c.arg);
        if (c.op == 'v') g.setValue(c.arg);
        // The conversions multiply and divide, so the comparison allows a few units of rounding in
        // the last place.
        EXPECT_DOUBLE_EQ(g.getValue(), c.wantValue) << c.what;
        EXPECT_DOUBLE_EQ(g.getProgressPercent(), c.wantPercent) << c.what;
        EXPECT_DOUBLE_EQ(g.getFraction(), c.wantFraction) << c.what;
    }
}

TEST(Gauge, NaNProgressAndFractionChangeNothing) {
    GuiGauge g(nullptr, 1, 0, 0, 100, 20, kBack, kFill, kBorder, nullptr, GUI_GAUGE_HORIZONTAL);
    // A start value other than 0 shows the difference between ignoring NaN and treating it as
    // zero.
    g.setProgress(30);
    g.mCacheDirty = false;
    g.setProgress(kNaN);
    g.setFraction(kNaN);
    EXPECT_EQ(g.getValue(), 30);
    // An ignored call must not cause a redraw either.
    EXPECT_FALSE(g.mCacheDirty);
    EXPECT_STREQ(g.className(), "GuiGauge");
}

TEST(GaugeDrawing, HorizontalFillGrowsRightInsideTheBorder) {
    // The gauge covers x 20..221 and y 20..39. Inside the border that leaves x 21..220, so the
    // half fill takes 21..120 and the background starts at 121.
    GuiGauge* g = addGauge(20, 20, 202, 20, GUI_GAUGE_HORIZONTAL);
    g->setFraction(0.5);                     // (202 - 2) * 0.5 = 100 pixels
    auto px = gEngine->renderAndRead(gWin);
    EXPECT_TRUE(is(at(px, 20, 30), kBorder));
    EXPECT_TRUE(is(at(px, 221, 30), kBorder));
    EXPECT_TRUE(is(at(px, 100, 20), kBorder));
    EXPECT_TRUE(is(at(px, 100, 39), kBorder));
    // This pixel and the next are opposite corners of the fill, which shows that it touches the
    // border at the left, top and bottom.
    EXPECT_TRUE(is(at(px, 21, 21), kFill));
    EXPECT_TRUE(is(at(px, 120, 38), kFill));
    EXPECT_TRUE(is(at(px, 121, 30), kBack));

    // Through the render cache: the new fill must show on the next frame.
    g->setFraction(1);
    px = gEngine->renderAndRead(gWin);
    EXPECT_TRUE(is(at(px, 220, 30), kFill));
    EXPECT_TRUE(is(at(px, 221, 30), kBorder));
    g->setFraction(0);
    px = gEngine->renderAndRead(gWin);
    // At fraction 0 even the first column inside the border is background, so no minimum sliver of
    // fill is drawn.
    EXPECT_TRUE(is(at(px, 21, 30), kBack));
    discard(g);
}

TEST(GaugeDrawing, VerticalFillGrowsUpFromTheBottom) {
    // The gauge covers x 50..89 and y 100..201. The fill is anchored at row 200, just above the
    // bottom border, and spans the full inner width 51..88.
    GuiGauge* g = addGauge(50, 100, 40, 102, GUI_GAUGE_VERTICAL);
    g->setFraction(0.5);                     // (102 - 2) * 0.5 = 50 pixels: rows 151..200
    auto px = gEngine->renderAndRead(gWin);
    EXPECT_TRUE(is(at(px, 70, 201), kBorder));
    EXPECT_TRUE(is(at(px, 70, 200), kFill));
    EXPECT_TRUE(is(at(px, 70, 151), kFill));
    EXPECT_TRUE(is(at(px, 70, 150), kBack));
    EXPECT_TRUE(is(at(px, 50, 170), kBorder));
    EXPECT_TRUE(is(at(px, 51, 170), kFill));
    EXPECT_TRUE(is(at(px, 88, 170), kFill));
    EXPECT_TRUE(is(at(px, 89, 170), kBorder));
    discard(g);
}

TEST(GaugeDrawing, PercentageTextFollowsShowText) {
    GuiGauge* g = addGauge(20, 60, 200, 24, GUI_GAUGE_HORIZONTAL, GuiDefaultFont);
    g->setProgress(42.4);
    // A strip around the centre that stays clear of the border. The fill is about 198 * 0.424 = 84
    // pixels long and ends near x 104, so the strip holds both fill and background, and neither
    // may pass for ink.
    const SDL_Rect middle{90, 62, 60, 20};
    auto px = gEngine->renderAndRead(gWin);
    EXPECT_TRUE(anyInk(px, middle));
    g->setShowText(false);
    px = gEngine->renderAndRead(gWin);
    EXPECT_FALSE(anyInk(px, middle));
    // Text is switched on again before the font is removed, so the missing font is the only reason
    // left for an empty strip.
    g->setShowText(true);
    g->setFont(nullptr);
    px = gEngine->renderAndRead(gWin);
    EXPECT_FALSE(anyInk(px, middle)) << "no text without a font";
    discard(g);
}
