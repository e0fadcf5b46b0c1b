// Slider: dragging through injected mouse events, the change command, the knob on screen.
#include "GuiSlider.h"
#include "SharedTestWindow.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Drives GuiSlider through injected mouse events and reads back its value, the commands it sends
// and its pixels. A test adds a slider with the range 0 to 100 to the shared root window; presses
// and moves then turn the pointer position into a fraction of the track, and the release puts one
// command into the engine's list. Teardown destroys the sliders and empties that list, which the
// command counts rely on. Two tests go around the router: one hands events straight to the slider,
// the other examines a slider that is not in the window.
CORVANE_SHARED_TEST_WINDOW(400, 300);

const SDL_Color kBack{200, 200, 200, 255};
const SDL_Color kGroove{150, 150, 150, 255};
const SDL_Color kKnob{80, 180, 80, 255};

class SliderTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The root owns the sliders; mAdded only remembers which ones to remove. The command list
        // is emptied as well, since its entries carry source pointers to the sliders destroyed
        // here.
        for (GuiObject* w : mAdded) gEngine->root(gWin)->enqueueDestroy(w);
        gEngine->root(gWin)->processDestroyQueue();
        gEngine->commands.clear();
    }
    GuiSlider* add(int x, int y, int w, int h, GuiSliderOrientation o, double value = 0) {
        auto* s = gEngine->root(gWin)->addChild(
            new GuiSlider(nullptr, 2001, x, y, w, h, kBack, kGroove, kKnob, 0, 100, value, o));
        mAdded.push_back(s);
        // Whatever building the slider may have sent is dropped, so a test counts from zero.
        gEngine->commands.clear();
        return s;
    }
    size_t sliderCommands() const {
        size_t n = 0;
        // The comparison adds 1 or 0; other kinds of commands are ignored.
        for (const auto& c : gEngine->commands) n += c.cmd_id == GUI_CMD_SLIDER_CHANGED;
        return n;
    }
    std::vector<GuiObject*> mAdded;
};

SDL_Color at(const std::vector<Uint32>& px, int x, int y) {
    return TestEngine::color(TestEngine::pixel(px, gWin->w, x, y));
}

::testing::AssertionResult is(SDL_Color got, SDL_Color want) {
    // Alpha is not compared. Returning an AssertionResult lets a failure print both colours.
    if (got.r == want.r && got.g == want.g && got.b == want.b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") want (" << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b) << ")";
}

}  // namespace

// 200 x 20: knob 16, half 8, track 184 from x + 8 to x + 192.
TEST_F(SliderTest, DragFollowsThePointerAndReportsOnlyOnRelease) {
    // The track runs from x 58 to 242. The press at 58 moves the knob to the start although the
    // value was 25; 150 is 92 of 184 pixels and gives 0.5.
    GuiSlider* s = add(50, 40, 200, 20, GUI_SLIDER_HORIZONTAL, 25);
    gEngine->mouseMove(58, 50);
    gEngine->mouseDown(58, 50);
    EXPECT_TRUE(s->isDragging());
    EXPECT_DOUBLE_EQ(s->getFraction(), 0.0);
    gEngine->mouseMove(50 + 8 + 92, 50);
    EXPECT_DOUBLE_EQ(s->getFraction(), 0.5);
    gEngine->mouseMove(50 + 192, 50);
    EXPECT_DOUBLE_EQ(s->getFraction(), 1.0);
    gEngine->mouseMove(390, 290);            // far outside: the capture keeps the drag going
    EXPECT_DOUBLE_EQ(s->getValue(), 100);
    // Positions beyond either end of the track are clamped, to 100 on the right and to 0 on the
    // left.
    gEngine->mouseMove(10, 5);
    EXPECT_DOUBLE_EQ(s->getValue(), 0);
    // 46 of 184 pixels is a quarter, the 25 expected after the release. Up to here the value has
    // changed several times without a command.
    gEngine->mouseMove(50 + 8 + 46, 50);
    EXPECT_EQ(sliderCommands(), 0u);

    gEngine->mouseUp(50 + 8 + 46, 50);
    EXPECT_FALSE(s->isDragging());
    ASSERT_EQ(gEngine->commands.size(), 1u);
    const auto& cmd = gEngine->commands[0];
    EXPECT_EQ(cmd.cmd_id, GUI_CMD_SLIDER_CHANGED);
    EXPECT_EQ(cmd.source_id, 2001);
    EXPECT_EQ(cmd.param, -1);
    EXPECT_EQ(cmd.source, s);
    EXPECT_DOUBLE_EQ(s->getValue(), 25);

    // Motion after the release moves nothing and sends nothing.
    gEngine->mouseMove(50 + 150, 50);
    EXPECT_DOUBLE_EQ(s->getValue(), 25);
    EXPECT_EQ(sliderCommands(), 1u);
}

TEST_F(SliderTest, PressPositionsIncludeAllFourEdges) {
    GuiSlider* s = add(50, 40, 200, 20, GUI_SLIDER_HORIZONTAL, 50);
    struct Case {
        int px, py;
        bool starts;
        double fraction;
    };
    // The router only hands presses inside the widget over; the slider's own test is fed directly.
    const std::vector<Case> cases = {
        {50, 40, true, 0}, {250, 60, true, 1}, {150, 50, true, (150 - 58) / 184.0}, {251, 50, false, 0.5},
        {150, 61, false, 0.5}, {49, 50, false, 0.5},
    };
    for (const Case& c : cases) {
        // Each case starts from the middle, so a refused press must leave the fraction at 0.5.
        s->setValue(50);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_RIGHT;  // any button drags
        e.button.x = c.px;
        e.button.y = c.py;
        GuiEvent ev;
        ev.raw = &e;
        s->handleEvent(ev);
        EXPECT_EQ(s->isDragging(), c.starts) << c.px << "," << c.py;
        EXPECT_DOUBLE_EQ(s->getFraction(), c.fraction) << c.px << "," << c.py;
        // No release is sent, so the drag is ended by hand before the next case.
        s->mDragging = false;
    }
}

TEST_F(SliderTest, VerticalHasItsMinimumAtTheTop) {
    // 24 x 150: knob 20, half 10, track 130.
    GuiSlider* s = add(300, 100, 24, 150, GUI_SLIDER_VERTICAL);
    // The track runs from y 110 to 240: 175 is 65 of 130 pixels, which is half.
    gEngine->mouseDown(312, 110);
    EXPECT_DOUBLE_EQ(s->getFraction(), 0.0);
    gEngine->mouseMove(312, 175);
    EXPECT_DOUBLE_EQ(s->getFraction(), 0.5);
    gEngine->mouseMove(312, 240);
    EXPECT_DOUBLE_EQ(s->getFraction(), 1.0);
    gEngine->mouseUp(312, 240);
    EXPECT_EQ(sliderCommands(), 1u);
}

TEST_F(SliderTest, ValueTextSendsTheCommandAtOnceSetValueNever) {
    GuiSlider* s = add(50, 40, 200, 20, GUI_SLIDER_HORIZONTAL);
    s->setValue(70);
    s->setFraction(0.1);
    EXPECT_EQ(sliderCommands(), 0u);
    // The number must use up the whole text; a trailing letter rejects it and nothing is reported.
    EXPECT_FALSE(s->setValueText("30x"));
    EXPECT_EQ(sliderCommands(), 0u);
    EXPECT_TRUE(s->setValueText("30"));
    ASSERT_EQ(sliderCommands(), 1u);
    EXPECT_EQ(gEngine->commands[0].param, -1);
    EXPECT_DOUBLE_EQ(s->getValue(), 30);
    EXPECT_TRUE(s->setValueText("30"));      // the same value is reported again
    EXPECT_EQ(sliderCommands(), 2u);
}

TEST_F(SliderTest, CancelledCaptureEndsTheDragWithoutMovingTheKnob) {
    GuiSlider* s = add(50, 40, 200, 20, GUI_SLIDER_HORIZONTAL);
    gEngine->mouseDown(150, 50);
    // The press at the middle gives 50, so treating the cancelling release as a pointer position
    // would show up as a drop to 0.
    const double during = s->getValue();
    ASSERT_TRUE(s->isDragging());
    gEngine->root(gWin)->cancelMouseCapture();  // a release at (-1, -1)
    EXPECT_FALSE(s->isDragging());
    EXPECT_DOUBLE_EQ(s->getValue(), during);
    // A cancelled drag still reports its value, once, like a normal release.
    EXPECT_EQ(sliderCommands(), 1u);
}

TEST_F(SliderTest, InfiniteConstructorRangeDrawsTheKnobAtTheStart) {
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity divided by infinity is not a number, so the fraction has to fall back to 0 for the
    // knob to get a usable position. Its x of 1 is the slider's 0 plus the outline.
    GuiSlider s(nullptr, 1, 0, 0, 100, 20, kBack, kGroove, kKnob, 0, inf, inf, GUI_SLIDER_HORIZONTAL);
    EXPECT_EQ(s.getFraction(), 0.0);
    EXPECT_EQ(s.knobRect().x, 1);
    s.setFraction(0.5);                      // inf * 0.5 is still the maximum
    EXPECT_EQ(s.getFraction(), 0.0);
}

TEST_F(SliderTest, KnobIsDrawnWhereTheValueIs) {
    // 200 x 20 at (50, 40): knob 16 x 16, travel 182, groove rows 47..52.
    GuiSlider* s = add(50, 40, 200, 20, GUI_SLIDER_HORIZONTAL, 50);
    auto px = gEngine->renderAndRead(gWin);
    // The left outline takes one pixel and half of the 182 pixels of travel is 91, so the knob
    // covers x 142 to 157. This travel is two pixels shorter than the 184 used for the pointer, as
    // the knob stays inside the outline.
    const int knobX = 50 + 1 + 91;
    EXPECT_TRUE(is(at(px, knobX, 42), kKnob));
    EXPECT_TRUE(is(at(px, knobX + 15, 57), kKnob));
    EXPECT_TRUE(is(at(px, knobX - 1, 50), kGroove));
    EXPECT_TRUE(is(at(px, knobX + 16, 50), kGroove));
    // Row 44 is above the groove, so the plain background shows beside the knob.
    EXPECT_TRUE(is(at(px, knobX - 1, 44), kBack));
    EXPECT_TRUE(is(at(px, 50, 50), SDL_Color{0, 0, 0, 255}));   // outline over the groove
    EXPECT_TRUE(is(at(px, 249, 41), SDL_Color{0, 0, 0, 255}));

    s->setValue(0);                          // a cached picture must follow
    px = gEngine->renderAndRead(gWin);
    EXPECT_TRUE(is(at(px, 51, 50), kKnob));
    // The old knob position must show the groove again, which fails if the earlier picture is
    // reused.
    EXPECT_TRUE(is(at(px, knobX, 50), kGroove));
    s->setValue(100);
    px = gEngine->renderAndRead(gWin);
    // At the maximum the knob covers x 233 to 248, ending just before the outline at 249.
    EXPECT_TRUE(is(at(px, 50 + 1 + 182 + 15, 50), kKnob));
    EXPECT_TRUE(is(at(px, 50 + 1 + 182 - 1, 50), kGroove));
}
