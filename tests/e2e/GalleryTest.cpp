// The demo's main window as the program builds it: where its basic controls sit and what they
// are called (the screenplays depend on both), what they report to the event log and the debug
// output, the gauge animation, and that the render cache shows the same picture as direct drawing.
#include "DemoFixture.h"
#include "LogCapture.h"
#include "TestEngine.h"
#include "Demo.h"
#include "DemoEventLog.h"
#include "DemoGallery.h"
#include "GuiButton.h"
#include "GuiEngine.h"
#include "GuiGauge.h"
#include "GuiImageButton.h"
#include "GuiLabel.h"
#include "GuiPresent.h"
#include "GuiSlider.h"
#include "GuiStatusBar.h"
#include "GuiWindow.h"
#include "tamsel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class Gallery : public DemoFixture {
protected:
    std::vector<Uint32> renderAndRead() {
        root()->render(main->renderer);
        std::vector<Uint32> px = TestEngine::readPixels(main);
        SDL_RenderPresent(main->renderer);
        return px;
    }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(Gallery, ColumnOneWidgetsHaveTheirNamesPlacesIdsTooltipsAndStartValues) {
    struct Case {
        const char* name;
        const char* cls;
        SDL_Rect rect;
        int id;
        const char* tooltip;
        const char* value;                   // null: the widget has no value text
    };
    const Case cases[] = {
        {"button1", "GuiButton", {10, 53, 100, 25}, 0, "Ein einfacher Button", nullptr},
        {"button2", "GuiButton", {10, 82, 100, 25}, 0, "Toggle-Button (bleibt gedrückt)", "0"},
        {"image_button", "GuiImageButton", {130, 53, 50, 50}, 0, "Bild-Button (Default-Icon)", nullptr},
        {"image_toggle", "GuiImageButton", {190, 53, 50, 50}, 0, "Bild-Toggle-Button", "0"},
        {"counter", "GuiButton", {10, 111, 100, 25}, 5001, "Gedrückt halten zum Wiederholen", nullptr},
        {"counter_value", "GuiLabel", {120, 111, 60, 25}, -1, "Klick-/Wiederholungszähler", "0"},
        {"checkbox1", "GuiCheckBox", {10, 164, 128, 25}, 0, "Unabhängige Option 1", "0"},
        {"checkbox2", "GuiCheckBox", {10, 193, 128, 25}, 0, "Unabhängige Option 2", "0"},
        {"radio1", "GuiRadioButton", {140, 164, 100, 25}, 0, "Sich gegenseitig ausschließende Option 1", "0"},
        {"radio2", "GuiRadioButton", {140, 193, 100, 25}, 0, "Sich gegenseitig ausschließende Option 2", "0"},
        {"slider", "GuiSlider", {10, 378, 180, 24}, 2001, "Horizontaler Regler (0-100)", "25"},
        {"slider_vertical", "GuiSlider", {10, 406, 24, 150}, 2001, "Vertikaler Regler (0-100)", "25"},
        {"spin", "GuiSpinBox", {50, 406, 60, 24}, 3001, "Wert per Pfeil oder Eingabe ändern", "42"},
        {"gauge", "GuiGauge", {10, 584, 280, 24}, 1001, "Horizontale Gauge", "0"},
        {"gauge_vertical", "GuiGauge", {10, 612, 40, 90}, 1001, "Vertikale Gauge", "0"},
        {"label1", "GuiLabel", {70, 612, 120, 25}, 1002, "Ein einfaches Label", "Testlabel1"},
        {"label2", "GuiLabel", {70, 641, 120, 25}, 1003, "Noch ein Label", "Testlabel2"},
        {"statusbar", "GuiStatusBar", {0, 938, 1900, 22}, -1, "Statusleiste", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiObject* o = named(c.name);
        ASSERT_NE(o, nullptr);
        EXPECT_STREQ(o->className(), c.cls);
        EXPECT_EQ(o->mX, c.rect.x);
        EXPECT_EQ(o->mY, c.rect.y);
        EXPECT_EQ(o->mWidth, c.rect.w);
        EXPECT_EQ(o->mHeight, c.rect.h);
        EXPECT_EQ(o->mId, c.id);
        EXPECT_EQ(o->mTooltipText, c.tooltip);
        std::string v;
        EXPECT_EQ(o->getValueText(v), c.value != nullptr);
        if (c.value) {
            EXPECT_EQ(v, c.value);
        }
    }

    // Kinds of button: only the counter repeats; the toggles keep their state.
    EXPECT_EQ(static_cast<GuiButton*>(named("counter"))->mFlags, GUI_BUTTON_FLAG_AUTOREPEAT);
    EXPECT_EQ(static_cast<GuiButton*>(named("button1"))->mFlags, 0);
    EXPECT_EQ(static_cast<GuiButton*>(named("image_button"))->mFlags, 0);
    // One shows the built-in picture, the other the picture file beside the program.
    GuiImageButton* builtIn = static_cast<GuiImageButton*>(named("image_button"));
    GuiImageButton* fromFile = static_cast<GuiImageButton*>(named("image_toggle"));
    EXPECT_TRUE(builtIn->hasImage());
    EXPECT_TRUE(builtIn->mPath.empty());
    EXPECT_TRUE(fromFile->hasImage());
    EXPECT_EQ(fromFile->mPath, "orvik_small.png");

    GuiStatusBar* bar = static_cast<GuiStatusBar*>(named("statusbar"));
    ASSERT_EQ(bar->fieldCount(), 2u);
    EXPECT_EQ(bar->field(0).w, 1700);
    EXPECT_EQ(bar->field(1).x, 1700);
    EXPECT_EQ(bar->field(1).w, 200);
    EXPECT_EQ(bar->mColor.r, 240);
}

TEST_F(Gallery, SectionTitlesSpanColumnOneAtTheirRows) {
    struct Case {
        const char* title;
        int y;
    };
    const Case cases[] = {
        {"Buttons", 35},
        {"Checkboxen & Radiobuttons", 146},
        {"Slider & SpinBox", 360},
        {"Gauges & Labels", 566},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        GuiLabel* found = nullptr;
        for (GuiObject* o : root()->mChildren) {
            GuiLabel* l = dynamic_cast<GuiLabel*>(o);
            if (l && l->getLabel() == c.title) found = l;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->mX, 10);
        EXPECT_EQ(found->mY, c.y);
        EXPECT_EQ(found->mWidth, 280);
        EXPECT_EQ(found->mHeight, 18);
        EXPECT_EQ(found->mFlags, 0);         // centred over the column
    }
}

TEST_F(Gallery, TogglesLogTheirStateAndGroupsReleaseTheOthersQuietly) {
    struct Step {
        const char* press;
        Lines logged;                        // lines added by this press
        Lines down;                          // the toggles that are down afterwards
    };
    const Step steps[] = {
        {"button2", {"button2: an"}, {"button2"}},
        {"image_toggle", {"image_toggle: an"}, {"image_toggle"}},
        {"image_toggle", {"image_toggle: aus"}, {}},
        {"radio1", {"radio1: an"}, {"radio1"}},
        {"radio2", {"radio2: an"}, {"radio2"}},
        {"checkbox1", {"checkbox1: an"}, {"radio2", "checkbox1"}},
        {"checkbox2", {"checkbox2: an"}, {"radio2", "checkbox1", "checkbox2"}},
        {"checkbox1", {"checkbox1: aus"}, {"radio2", "checkbox2"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press);
        log.lines.clear();
        clickOn(s.press);
        EXPECT_EQ(log.lines, s.logged);
        Lines down;
        for (const char* t : {"radio1", "radio2", "button2", "image_toggle", "checkbox1", "checkbox2"})
            if (value(t) == "1") down.push_back(t);
        Lines expected = s.down;
        // Compare as sets: the order of the probe list above is not the order of the steps.
        std::sort(down.begin(), down.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(down, expected);
    }
}

TEST_F(Gallery, CommandsReachTheLogTheCounterAndTheDebugOutput) {
    DebugCapture debug;
    clickOn("button1");
    clickOn("image_button");
    for (int i = 0; i < 3; ++i) clickOn("counter");
    EXPECT_EQ(log.lines, (Lines{"Button: button1", "Button: image_button", "Button: counter", "Button: counter",
                                "Button: counter"}));
    EXPECT_EQ(value("counter_value"), "3");

    // A value set from outside reports at once; a drag reports when the knob is let go.
    log.lines.clear();
    ASSERT_TRUE(named("slider")->setValueText("30"));
    EXPECT_EQ(log.lines, (Lines{"slider = 30"}));
    EXPECT_TRUE(debug.has("Slider 2001 changed -> value=30.00")) << debug.text();

    log.lines.clear();
    GuiSlider* vertical = static_cast<GuiSlider*>(named("slider_vertical"));
    const SDL_Rect knob = vertical->knobRect();
    const int kx = knob.x + knob.w / 2, ky = knob.y + knob.h / 2;
    mouse(SDL_MOUSEMOTION, kx, ky);
    mouse(SDL_MOUSEBUTTONDOWN, kx, ky);
    mouse(SDL_MOUSEMOTION, kx, vertical->mY + vertical->mHeight - 1);
    EXPECT_TRUE(log.lines.empty());
    mouse(SDL_MOUSEBUTTONUP, kx, vertical->mY + vertical->mHeight - 1);
    EXPECT_EQ(log.lines, (Lines{"slider_vertical = 100"}));
    EXPECT_TRUE(debug.has("Slider 2001 changed -> value=100.00")) << debug.text();
    EXPECT_EQ(value("slider"), "30");        // same id, separate widget
}

TEST_F(Gallery, F6NamesTheDownButtonOfTheToggleGroupOnly) {
    DebugCapture debug;
    key(SDLK_F6);
    EXPECT_FALSE(debug.has("BUTTON ")) << debug.text();
    clickOn("button2");
    key(SDLK_F6);
    EXPECT_TRUE(debug.has("BUTTON 0")) << debug.text();
}

TEST_F(Gallery, GaugesFollowTheFrameCounterAndStartOverAboveOneHundred) {
    GuiGauge* horizontal = static_cast<GuiGauge*>(named("gauge"));
    GuiGauge* vertical = static_cast<GuiGauge*>(named("gauge_vertical"));
    demo->runIteration(false);
    const double first = horizontal->getProgressPercent();
    for (int frame = 1; frame <= 101; ++frame) {
        demo->runIteration(false);
        const double expected = double((int(first) + frame) % 101);
        ASSERT_DOUBLE_EQ(horizontal->getProgressPercent(), expected) << "frame " << frame;
        ASSERT_DOUBLE_EQ(vertical->getProgressPercent(), expected) << "frame " << frame;
    }
}

// Empty when the pictures are equal pixel for pixel; else how many differ and where the first is.
static std::string pictureDiff(GuiWindow* root, const std::vector<Uint32>& a, const std::vector<Uint32>& b, int w) {
    size_t differing = 0;
    std::string first;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (differing++ == 0) {
            GuiObject* o = root->objectAt(int(i % size_t(w)), int(i / size_t(w)));
            first = std::to_string(i % size_t(w)) + "," + std::to_string(i / size_t(w)) + " on " +
                    (o ? (o->getName().empty() ? std::string(o->className()) : o->getName()) : std::string("background"));
        }
    }
    return differing ? std::to_string(differing) + " pixels differ, the first at " + first : std::string();
}

// Every section of the gallery joins this comparison as it is built. The animations stand
// still between the two pictures: only render is called, no update and no frame hook.
TEST_F(Gallery, RenderCacheShowsWhatDirectDrawingShowsAfterEveryKindOfChange) {
    ASSERT_TRUE(root()->mRenderCacheEnabled) << "needs an accelerated renderer";
    // The first frames: some pictures are made, the others are drawn directly meanwhile.
    const std::vector<Uint32> starting = renderAndRead();
    ASSERT_TRUE(root()->mCacheUsedLastFrame);
    root()->mRenderCacheEnabled = false;
    EXPECT_EQ(pictureDiff(root(), starting, renderAndRead(), main->w), "") << "at start-up";
    root()->mRenderCacheEnabled = true;

    for (int i = 0; i < 200; ++i) {          // until every cached widget has its picture
        demo->runIteration(false);
        bool ready = true;
        for (GuiObject* o : root()->mChildren)
            if (o->wantsRenderCache() && !o->mCacheTexture && o->mX >= 0 && o->mY >= 0 &&
                o->mX + o->mWidth <= main->w && o->mY + o->mHeight <= main->h)
                ready = false;
        if (ready) break;
    }

    clickOn("button2");
    clickOn("checkbox1");
    clickOn("radio2");
    click(100, 411);                         // the spin box's up button
    ASSERT_TRUE(named("slider")->setValueText("80"));
    ASSERT_TRUE(named("counter_value")->setValueText("17"));
    static_cast<GuiStatusBar*>(named("statusbar"))->setText("Geändert", 0);
    mouse(SDL_MOUSEMOTION, 1000, 500);       // away from every widget: no hover, no tooltip
    demo->runIteration(false);

    const std::vector<Uint32> cached = renderAndRead();
    ASSERT_TRUE(root()->mCacheUsedLastFrame);
    const std::vector<Uint32> again = renderAndRead();  // every picture clean, copied only
    root()->mRenderCacheEnabled = false;
    const std::vector<Uint32> direct = renderAndRead();
    ASSERT_FALSE(root()->mCacheUsedLastFrame);

    // Outlines reach one pixel past their widgets' right and bottom edges: the pictures hold
    // them too, so nothing may differ.
    EXPECT_EQ(pictureDiff(root(), cached, direct, main->w), "");
    EXPECT_EQ(pictureDiff(root(), again, direct, main->w), "");
}

// On the offscreen driver the back buffer keeps the last frame, so the frames of the running
// demo redraw only what changed. Whatever changed (the animations, values set by the program
// without any input, a tooltip that appears while the pointer rests), the window must show what
// a frame drawn whole shows.
TEST_F(Gallery, FramesThatRedrawOnlyWhatChangedShowWhatWholeFramesShow) {
    ASSERT_EQ(GuiChoosePresentMode(main), GUI_PRESENT_KEPT) << "needs the offscreen driver's kept back buffer";
    const size_t windowArea = size_t(main->w) * size_t(main->h);
    auto shown = [&] { return TestEngine::readPixels(main); };
    auto whole = [&] { return TestEngine::presentFrame(main, true); };
    auto partialFrames = [&](int frames) {
        int partial = 0;
        for (int i = 0; i < frames; ++i) {
            demo->runIteration(false);
            if (size_t(main->presentArea.w) * size_t(main->presentArea.h) < windowArea) ++partial;
        }
        return partial;
    };

    // The animations run: gauges, the swinging picture, the Cairo drawing; the caches fill.
    EXPECT_GT(partialFrames(120), 100);
    EXPECT_EQ(pictureDiff(root(), shown(), whole(), main->w), "") << "animations";

    // Changes the program makes between two frames, with no input at all.
    ASSERT_TRUE(named("slider")->setValueText("80"));
    ASSERT_TRUE(named("counter_value")->setValueText("17"));
    ASSERT_TRUE(named("list")->setValueText("Eintrag 3"));
    ASSERT_TRUE(named("spin")->setValueText("7"));
    static_cast<GuiStatusBar*>(named("statusbar"))->setText("Geändert", 0);
    EXPECT_GT(partialFrames(3), 0);
    EXPECT_EQ(pictureDiff(root(), shown(), whole(), main->w), "") << "values set by the program";

    // Input is followed by a whole frame; the frames after it redraw parts again.
    clickOn("button2");
    EXPECT_GT(partialFrames(5), 3);
    EXPECT_EQ(pictureDiff(root(), shown(), whole(), main->w), "") << "after a click";

    // A tooltip appears while the pointer rests (no event brings it) and goes when it moves on.
    GuiObject* button = named("button1");
    mouse(SDL_MOUSEMOTION, button->mX + 5, button->mY + 5);
    const Uint32 until = SDL_GetTicks() + 5000;
    while (!root()->mTooltipVisible && SDL_GetTicks() < until) {
        partialFrames(1);
        SDL_Delay(10);
    }
    ASSERT_TRUE(root()->mTooltipVisible);
    partialFrames(2);
    EXPECT_EQ(pictureDiff(root(), shown(), whole(), main->w), "") << "tooltip shown";
    mouse(SDL_MOUSEMOTION, 1000, 500);
    partialFrames(3);
    EXPECT_EQ(pictureDiff(root(), shown(), whole(), main->w), "") << "tooltip gone";
}
