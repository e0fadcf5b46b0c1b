// Spin box: layout, displayed text, the buttons and their auto-repeat driven by update(now).
#include "GuiSpinBox.h"
#include "SharedTestWindow.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Builds spin boxes at a fixed place, feeds them raw mouse events or explicit ticks, and compares
// value, pressed flags and rectangles with hand-computed numbers. A press changes the value at
// once and starts the hold; later calls of update(), or further events, then repeat the step until
// the release. Because repeats are measured from tick fields that real time also drives, the
// timing cases overwrite those fields after the press. Only the drawing case puts a widget into
// the window and reads pixels back.
CORVANE_SHARED_TEST_WINDOW(400, 300);

const SDL_Color kWhite{255, 255, 255, 255};
const SDL_Color kBlack{0, 0, 0, 255};

// Each box sits at (10, 20), so expected coordinates are offsets from that point. It gets no font,
// which is enough as long as the box is not drawn.
GuiSpinBox makeSpin(int w, int h, double lo = 0, double hi = 100, double value = 0, double step = 1) {
    return GuiSpinBox(nullptr, 3001, 10, 20, w, h, kWhite, kBlack, kBlack, nullptr, lo, hi, value, step);
}

// Feeds one raw event straight to the widget, as the router does for the capturing widget.
void feed(GuiSpinBox& s, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union and its motion and button members are laid out differently, so the
    // coordinates must go into the member that matches the type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    GuiEvent ev;
    // The event points at a local variable and is valid only during this call.
    ev.raw = &e;
    s.handleEvent(ev);
}

// Moves the press far into the tick future, so that wall-clock time never makes a repeat due.
Uint32 detachFromWallClock(GuiSpinBox& s) {
    // 1000000 ms is about 17 minutes ahead. Callers pass update() ticks relative to the returned
    // base, so the results do not depend on how fast the test runs.
    const Uint32 base = SDL_GetTicks() + 1000000;
    s.mPressStartTicks = s.mLastRepeatTicks = base;
    return base;
}

SDL_Color at(const std::vector<Uint32>& px, int x, int y) {
    return TestEngine::color(TestEngine::pixel(px, gWin->w, x, y));
}

}  // namespace

TEST(SpinBoxLayout, ButtonWidthAndRectangles) {
    struct Case {
        int w, bw;
    };
    // The expected widths fit a third of the box held between 16 and 24: 45 gives 15 and becomes
    // 16, 60 gives 20, 90 gives 30 and becomes 24.
    for (const Case& c : std::vector<Case>{{45, 16}, {90, 24}, {30, 16}, {48, 16}, {60, 20}, {200, 24}}) {
        GuiSpinBox s = makeSpin(c.w, 24);
        EXPECT_EQ(s.mButtonWidth, c.bw) << "width " << c.w;
        EXPECT_EQ(s.mUpRect.x, 10 + c.w - c.bw) << "width " << c.w;
    }

    GuiSpinBox s = makeSpin(90, 25);         // an odd height gives the extra row to the down button
    auto eq = [](const SDL_Rect& r, SDL_Rect want) {
        return r.x == want.x && r.y == want.y && r.w == want.w && r.h == want.h;
    };
    // The right edge is 10 + 90 = 100, so the buttons start at 76. The text area keeps 4 pixels
    // free at each side and 2 above and below: 76 - 14 - 4 = 58 wide, 25 - 4 = 21 high.
    EXPECT_TRUE(eq(s.mUpRect, {76, 20, 24, 12}));
    EXPECT_TRUE(eq(s.mDownRect, {76, 32, 24, 13}));
    EXPECT_TRUE(eq(s.mTextRect, {14, 22, 58, 21}));

    // Moved or resized from outside: the rectangles follow.
    s.mX += 100;
    // Cleared by hand so that the check below can only pass if refreshLayout() sets it again.
    s.mCacheDirty = false;
    s.refreshLayout();
    EXPECT_EQ(s.mUpRect.x, 176);
    EXPECT_TRUE(s.mCacheDirty);
    s.resize(nullptr, 45, 30);
    EXPECT_TRUE(eq(s.mUpRect, {110 + 45 - 16, 20, 16, 15}));
    EXPECT_TRUE(eq(s.mDownRect, {110 + 45 - 16, 35, 16, 15}));
}

TEST(SpinBox, DisplayedTextDependsOnTheStep) {
    struct Case {
        double step, value;
        const char* shown;
        const char* valueText;
    };
    // Whole steps show no decimals, the fractional ones show two. Rounding affects the display
    // only: 1.6 with step 1 is shown as 2, while the value text stays 1.6.
    const std::vector<Case> cases = {
        {0.5, 1.5, "1.50", "1.5"}, {1, 1.6, "2", "1.6"}, {2, 7, "7", "7"},
        {0.1, 0, "0.00", "0"},     {1, -3, "-3", "-3"},  {0.25, 12.126, "12.13", "12.126"},
    };
    for (const Case& c : cases) {
        // The minimum is -10 so that the value -3 is not clamped before it is formatted.
        GuiSpinBox s = makeSpin(90, 24, -10, 100, c.value, c.step);
        EXPECT_EQ(s.formatValue(), c.shown) << c.step << " " << c.value;
        std::string text;
        EXPECT_TRUE(s.getValueText(text));
        EXPECT_EQ(text, c.valueText);
    }
}

TEST(SpinBox, StepMustBePositiveAndFinite) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN needs its own case, since every ordering comparison with it is false and a plain "step
    // <= 0" test would let it through.
    for (double bad : {0.0, -2.0, nan, inf}) {
        GuiSpinBox s = makeSpin(90, 24, 0, 100, 0, bad);
        EXPECT_EQ(s.getStep(), 1) << bad;
        // A value other than the fallback 1 shows that a rejected setStep() keeps the previous
        // step instead of resetting it.
        s.setStep(0.5);
        EXPECT_EQ(s.getStep(), 0.5);
        s.setStep(bad);
        EXPECT_EQ(s.getStep(), 0.5) << bad;
    }
    // 9 + 4 = 13 is cut to 10; then 6, 2, and -2 is cut to 0.
    GuiSpinBox s = makeSpin(90, 24, 0, 10, 9, 4);
    s.increment();
    EXPECT_EQ(s.getValue(), 10);             // clamped
    s.decrement();
    s.decrement();
    s.decrement();
    EXPECT_EQ(s.getValue(), 0);
}

TEST(SpinBoxButtons, PressStepsOnceReleaseClears) {
    // 90 x 24 at (10, 20): up (76, 20, 24, 12), down (76, 32, 24, 12).
    struct Case {
        const char* what;
        int x, y;
        double value;
        bool up, down;
    };
    const std::vector<Case> cases = {
        {"up button", 80, 25, 11, true, false},
        {"up button's top-left corner", 76, 20, 11, true, false},
        {"the boundary row belongs to down", 80, 32, 9, false, true},
        {"down button", 99, 43, 9, false, true},
        {"text area", 30, 30, 10, false, false},
        {"right edge is in the widget, not in a button", 100, 25, 10, false, false},
        {"outside", 101, 25, 10, false, false},
    };
    for (const Case& c : cases) {
        GuiSpinBox s = makeSpin(90, 24, 0, 100, 10, 1);
        // The buttons cover x 76 to 99 and the start value is 10, so a hit gives 11 or 9 and x =
        // 100 is already past them.
        feed(s, SDL_MOUSEBUTTONDOWN, c.x, c.y);
        EXPECT_EQ(s.getValue(), c.value) << c.what;
        EXPECT_EQ(s.mUpPressed, c.up) << c.what;
        EXPECT_EQ(s.mDownPressed, c.down) << c.what;
        s.mCacheDirty = false;
        feed(s, SDL_MOUSEBUTTONUP, c.x, c.y);
        EXPECT_FALSE(s.mUpPressed || s.mDownPressed) << c.what;
        EXPECT_TRUE(s.mCacheDirty) << c.what;
    }
}

TEST(SpinBoxRepeat, HoldRepeatsAfterDelayThenEveryInterval) {
    GuiSpinBox s = makeSpin(90, 24, 0, 100, 10, 1);
    feed(s, SDL_MOUSEBUTTONDOWN, 80, 25);
    ASSERT_EQ(s.getValue(), 11);
    // Must follow the press, which starts the hold; set earlier, the ticks could be overwritten by
    // it.
    const Uint32 t = detachFromWallClock(s);
    struct Tick {
        Uint32 at;
        double value;
    };
    // The first repeat is due 400 ms after the press, the next ones 60 ms after the last repeat
    // really happened. The tick at 530 is late for 520 but gives one step, and the next is due at
    // 590, not 580.
    const std::vector<Tick> ticks = {
        {t + 100, 11}, {t + 399, 11}, {t + 400, 12}, {t + 420, 12}, {t + 459, 12},
        {t + 460, 13}, {t + 530, 14}, {t + 531, 14}, {t + 589, 14}, {t + 590, 15},
    };
    for (const Tick& k : ticks) {
        s.update(k.at);
        EXPECT_EQ(s.getValue(), k.value) << "at +" << (k.at - t);
    }
    feed(s, SDL_MOUSEBUTTONUP, 80, 25);
    s.update(t + 5000);
    EXPECT_EQ(s.getValue(), 15) << "no repeat after the release";
}

TEST(SpinBoxRepeat, DownRepeatsStopAtTheMinimum) {
    GuiSpinBox s = makeSpin(90, 24, 0, 100, 3, 1);
    feed(s, SDL_MOUSEBUTTONDOWN, 80, 40);
    const Uint32 t = detachFromWallClock(s);
    // The press leaves 2 and two repeats reach 0; the remaining ticks must neither go below the
    // minimum nor end the hold.
    for (Uint32 dt = 400; dt < 2000; dt += 60) s.update(t + dt);
    EXPECT_EQ(s.getValue(), 0);
    EXPECT_TRUE(s.mDownPressed);
}

TEST(SpinBoxRepeat, IncomingEventsRepeatToo) {
    GuiSpinBox s = makeSpin(90, 24, 0, 100, 10, 1);
    feed(s, SDL_MOUSEBUTTONDOWN, 80, 25);
    // Pretend the press was a second ago; a motion anywhere, even far away, is due.
    s.mPressStartTicks = s.mLastRepeatTicks = SDL_GetTicks() - 1000;
    feed(s, SDL_MOUSEMOTION, 390, 290);
    // One step on top of the press. The missed second is not caught up, although it would have
    // room for several intervals.
    EXPECT_EQ(s.getValue(), 12);
}

TEST(SpinBoxDrawing, PressedButtonIsShadedAndTheCacheFollows) {
    GuiWindow* root = gEngine->root(gWin);
    auto* s = root->addChild(new GuiSpinBox(nullptr, 3001, 50, 60, 90, 24, kWhite, kBlack, kBlack, GuiDefaultFont,
                                            0, 100, 42, 1));
    // up (116, 60, 24, 12), down (116, 72, 24, 12); separator at x = 115, up/down line at y = 72.
    auto px = gEngine->renderAndRead(gWin);
    const SDL_Color shade{180, 180, 180, 255};
    auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    EXPECT_TRUE(same(at(px, 118, 62), kWhite));
    EXPECT_TRUE(same(at(px, 115, 66), kBlack));
    EXPECT_TRUE(same(at(px, 125, 72), kBlack));
    EXPECT_TRUE(same(at(px, 50, 70), kBlack));

    gEngine->mouseDown(118, 62);
    px = gEngine->renderAndRead(gWin);
    EXPECT_TRUE(same(at(px, 118, 62), shade));
    EXPECT_TRUE(same(at(px, 118, 80), kWhite));
    // Not an exact 43: this press runs on real time, so a slow render may already have caused a
    // repeat.
    EXPECT_GE(s->getValue(), 43);

    gEngine->mouseUp(118, 62);
    px = gEngine->renderAndRead(gWin);
    EXPECT_TRUE(same(at(px, 118, 62), kWhite));

    // The value text is right-aligned in the text area (54 .. 111).
    int rightmost = -1, leftmost = 1000;
    // Dark pixels count as text. Without any, rightmost stays -1 and the first check below fails.
    for (int y = 62; y < 82; ++y)
        for (int x = 54; x < 112; ++x)
            if (at(px, x, y).r < 100) {
                rightmost = std::max(rightmost, x);
                leftmost = std::min(leftmost, x);
            }
    EXPECT_GE(rightmost, 105);
    EXPECT_GT(leftmost, 80);

    // The window is shared, so the widget must be gone before another test draws.
    root->enqueueDestroy(s);
    root->processDestroyQueue();
}
