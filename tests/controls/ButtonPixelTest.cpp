// What buttons, check boxes and radio buttons put on screen, read back pixel by pixel: the
// outline's cut corners and overhang, the bevel colours, the flat fill, the caption's place,
// the check box's cross and the radio button's dot; and that a cached picture is never stale.
#include "GuiButton.h"
#include "GuiCheckBox.h"
#include "GuiRadioButton.h"
#include "GuiTextTexture.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

const SDL_Color GREY{200, 200, 200, 255};
constexpr int W = 320, H = 240;
// Darker values than this matter to darkBox, which counts a green byte below 100 as dark; this
// one's is 176.
constexpr Uint32 BG = 0xA0B0C0;     // the clear colour of the direct draws; light, so no text looks like it
constexpr Uint32 BLACK = 0x000000;
constexpr Uint32 WHITE = 0xFFFFFF;
constexpr Uint32 RED = 0xFF0000;
constexpr Uint32 grey(Uint32 g) { return g << 16 | g << 8 | g; }

class ButtonPixelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new TestEngine();
        engine->openWindow(W, H);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    // The root's focus, capture, hover and tooltip pointers may still name a child, so they are
    // cleared before the children are deleted. The list is emptied last, because the loop leaves
    // freed pointers in it.
    void TearDown() override {
        GuiWindow* w = engine->root();
        w->setFocus(nullptr);
        w->mMouseCapture = w->mLastHover = w->mTooltipTarget = nullptr;
        for (GuiObject* c : w->mChildren) delete c;
        w->mChildren.clear();
    }
    static SDL_Renderer* renderer() { return MainAppWindow->renderer; }

    // Draws one widget alone on a cleared window, without the root window's render cache, so
    // that pixels outside the widget's rectangle show too.
    static std::vector<Uint32> drawDirect(GuiObject* w) { return TestEngine::drawAlone(MainAppWindow, w, BG); }
    // Pixels lie row after row, W to a row, so (20, 21) is element 21 * 320 + 20 = 6740. The mask
    // drops the top byte to allow comparison with 0xRRGGBB values. Coordinates are not checked and
    // must lie in the window.
    static Uint32 at(const std::vector<Uint32>& px, int x, int y) { return px[size_t(y) * W + x] & 0xFFFFFF; }

    struct Probe {
        int x, y;
        Uint32 rgb;
    };
    static void expectPixels(const std::vector<Uint32>& px, const std::vector<Probe>& probes, const char* what) {
        for (const Probe& p : probes)
            EXPECT_EQ(at(px, p.x, p.y), p.rgb) << what << " at " << p.x << "," << p.y << std::hex;
    }

    // The box around the pixels darker than mid grey inside (x0, y0)-(x1, y1).
    static SDL_Rect darkBox(const std::vector<Uint32>& px, int x0, int y0, int x1, int y1) {
        // The limits start crossed over, so the first dark pixel sets all four, and an untouched
        // minX means that none was found. Black text and outlines count as dark; the bevel's
        // darkest grey, 128, does not.
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (((at(px, x, y) >> 8) & 0xFF) < 100) {
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                    maxX = std::max(maxX, x);
                    maxY = std::max(maxY, y);
                }
        if (minX == INT_MAX) return SDL_Rect{0, 0, 0, 0};
        // Both limits are inclusive, hence the + 1: dark columns 30 to 34 give a width of 5. Width
        // 0 is left to mean that nothing was found.
        return SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
    }

    static TestEngine* engine;
};
TestEngine* ButtonPixelTest::engine = nullptr;

}  // namespace

TEST_F(ButtonPixelTest, OutlineHasCutCornersAndReachesOnePixelPast) {
    GuiButton b(nullptr, 1, 20, 20, 40, 20, GREY, "", GuiDefaultFont, 0);  // x 20..59, y 20..39
    const auto px = drawDirect(&b);
    expectPixels(px,
                 {
                     {20, 20, BG},    {21, 20, BLACK}, {59, 20, BLACK}, {60, 20, BG},     // top row, corners cut
                     {20, 21, BLACK}, {60, 21, BLACK}, {61, 21, BG},                      // right column at x+w
                     {21, 30, BLACK}, {59, 30, BLACK},                                    // second columns
                     {20, 39, BLACK}, {60, 39, BLACK},                                    // second bottom row
                     {20, 40, BG},    {21, 40, BLACK}, {59, 40, BLACK}, {60, 40, BG},     // bottom row at y+h
                     {40, 41, BG},
                 },
                 "outline");
}

// The bevel is two pixels wide, and the dark sides own the shared corners: along the top, light
// runs to x 57 and x 58 is dark; one row further in, light ends at x 56. On the left, y 37 is
// light and y 38 dark. When pressed, both sides have the same grey, 192.
TEST_F(ButtonPixelTest, BevelLightTopLeftDarkBottomRightFlatWhenPressed) {
    GuiButton b(nullptr, 1, 20, 20, 40, 20, GREY, "", GuiDefaultFont, 0);
    struct Case {
        bool pressed;
        Uint32 light, dark;
    };
    for (const Case& c : {Case{false, grey(255), grey(128)}, Case{true, grey(192), grey(192)}}) {
        b.mIsPressed = c.pressed;
        const auto px = drawDirect(&b);
        const char* what = c.pressed ? "pressed" : "released";
        expectPixels(px,
                     {
                         {22, 22, c.light}, {57, 22, c.light}, {23, 23, c.light}, {56, 23, c.light},
                         {22, 37, c.light}, {23, 36, c.light},
                         {22, 38, c.dark},  {57, 38, c.dark},  {23, 37, c.dark},  {58, 22, c.dark},
                         {58, 38, c.dark},  {57, 23, c.dark},
                         {40, 30, BG},  // no fill without a background colour
                     },
                     what);
    }
}

TEST_F(ButtonPixelTest, BackgroundColourReplacesTheBevel) {
    GuiButton b(nullptr, 1, 20, 20, 40, 20, SDL_Color{0, 0, 255, 255}, "", GuiDefaultFont, 0);
    auto px = drawDirect(&b);
    EXPECT_EQ(at(px, 40, 30), BG) << "the constructor's colour is not painted";

    b.setBackgroundColor(SDL_Color{255, 0, 0, 255});
    px = drawDirect(&b);
    // The bevel's four corners are red like the middle, so none of the bevel shows, while (59, 30)
    // and (40, 39) prove that the outline is still drawn.
    expectPixels(px, {{22, 22, RED}, {58, 22, RED}, {22, 38, RED}, {58, 38, RED}, {40, 30, RED}, {59, 30, BLACK},
                      {40, 39, BLACK}},
                 "flat fill");

    b.setBackgroundColor(SDL_Color{255, 0, 0, 0});  // alpha 0: back to the bevel
    px = drawDirect(&b);
    expectPixels(px, {{22, 22, grey(255)}, {58, 22, grey(128)}, {40, 30, BG}}, "bevel again");
}

TEST_F(ButtonPixelTest, CaptionIsCentredAndSinksWhenPressed) {
    GuiButton b(nullptr, 1, 20, 100, 120, 30, GREY, "Mm", GuiDefaultFont, 0);
    ASSERT_NE(GuiDefaultFont, nullptr);
    auto px = drawDirect(&b);
    // The search starts 4 pixels inside the rectangle, because the black outline would otherwise
    // count as caption. The far limits, 135 and 125, stop short of the outline at x 139 and y 129.
    const SDL_Rect up = darkBox(px, 24, 104, 135, 125);
    ASSERT_GT(up.w, 0) << "no caption drawn";
    // The rectangle's centre is (80, 115). Some slack is needed because the box holds inked pixels
    // only, and M and m have no descenders, so their ink need not sit in the middle of the line's
    // height.
    EXPECT_NEAR(up.x + up.w / 2.0, 20 + 60, 3.0);
    EXPECT_NEAR(up.y + up.h / 2.0, 100 + 15, 4.0);

    b.mIsPressed = true;
    px = drawDirect(&b);
    const SDL_Rect down = darkBox(px, 24, 104, 135, 125);
    EXPECT_EQ(down.x, up.x);
    EXPECT_EQ(down.y, up.y + 1);
    EXPECT_EQ(down.w, up.w);
    EXPECT_EQ(down.h, up.h);
}

TEST_F(ButtonPixelTest, CaptionTextureIsKeptUntilTheLabelChangesThenRetired) {
    GuiButton b(nullptr, 1, 20, 100, 120, 30, GREY, "Eins", GuiDefaultFont, 0);
    drawDirect(&b);
    // The count belongs to the renderer, which the whole suite shares, so it is compared with this
    // baseline and not with zero. The baseline is taken after the first draw, when the caption
    // exists.
    const size_t retired = GuiRetiredTextureCount(renderer());
    drawDirect(&b);
    b.mIsPressed = true;
    drawDirect(&b);
    EXPECT_EQ(GuiRetiredTextureCount(renderer()), retired) << "the caption was made again without a change";

    b.setLabel("Zwei");
    // Drawing before the count is read lets the test hold whether setLabel or the next draw
    // retires the old texture.
    const auto px = drawDirect(&b);
    EXPECT_EQ(GuiRetiredTextureCount(renderer()), retired + 1) << "the old caption must be retired";
    EXPECT_GT(darkBox(px, 24, 104, 135, 125).w, 0);
}

TEST_F(ButtonPixelTest, CheckBoxBoxAndCross) {
    GuiCheckBox cb(nullptr, 1, 100, 100, 128, 25, GREY, "", GuiDefaultFont, 0);
    struct Case {
        bool checked;
        Uint32 cross;
    };
    for (const Case& c : {Case{false, WHITE}, Case{true, BLACK}}) {
        cb.mIsPressed = c.checked;
        const auto px = drawDirect(&cb);
        const char* what = c.checked ? "checked" : "unchecked";
        // The strokes follow x = y and x + y = 215, from 102 to 113. The pixel (108, 109) lies on
        // neither line, so it is black only if the strokes are thicker than one pixel. Unchecked,
        // the same points must be white, which proves the inside empty.
        expectPixels(px,
                     {
                         {100, 100, BLACK}, {115, 115, BLACK}, {101, 101, BLACK}, {114, 114, BLACK},  // outlines
                         {116, 116, BG},    {116, 108, BG},    {130, 108, BG},  // fixed 16 x 16, whatever the width
                         {104, 108, WHITE}, {111, 107, WHITE},                  // off the diagonals
                         {102, 102, c.cross}, {108, 108, c.cross}, {108, 107, c.cross}, {108, 109, c.cross},
                         {107, 108, c.cross}, {102, 113, c.cross}, {113, 102, c.cross},
                     },
                     what);
    }
}

TEST_F(ButtonPixelTest, RadioButtonRingAndDot) {
    GuiRadioButton rb(nullptr, 1, 200, 100, 100, 25, GREY, "", GuiDefaultFont, 0);
    struct Case {
        bool selected;
        Uint32 dot;
    };
    for (const Case& c : {Case{false, WHITE}, Case{true, BLACK}}) {
        rb.mIsPressed = c.selected;
        const auto px = drawDirect(&rb);
        const char* what = c.selected ? "selected" : "not selected";
        // Distances from the centre (208, 108) explain the probes. The ring lies at 8, so the mark
        // is 17 pixels across, x 200 to 216. The dot reaches 4, so (212, 108) belongs to it and
        // (213, 108) does not. The corner (200, 100) is about 11.3 away and stays background.
        expectPixels(px,
                     {
                         {208, 100, BLACK}, {200, 108, BLACK}, {216, 108, BLACK}, {208, 116, BLACK},  // ring
                         {208, 99, BG},     {200, 100, BG},    {217, 108, BG},
                         {201, 108, WHITE}, {213, 108, WHITE}, {208, 103, WHITE},  // inside, off the dot
                         {208, 108, c.dot}, {212, 108, c.dot}, {208, 104, c.dot},
                     },
                     what);
    }
}

// The radio button's discs are every pixel within the radius of the centre, each drawn once:
// compared with those points drawn one by one, opaque and translucent, after a text (whose texel
// the spans may take) and without one.
TEST_F(ButtonPixelTest, RadioDiscsArePixelsWithinTheRadius) {
    SDL_Renderer* r = renderer();
    SDL_Texture* text = nullptr;
    int tw = 0, th = 0;
    // Draws a frame from a reset state, so two frames differ only in what disc does. The text is
    // captured by reference: it may be made after this lambda, but must exist before the first
    // call with afterText.
    auto frame = [&](bool afterText, SDL_Color c, const std::function<void()>& disc) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0xA0, 0xB0, 0xC0, 255);
        SDL_RenderClear(r);
        // Blending exposes a pixel drawn twice: at alpha 100 one pass leaves 155/255, about 61
        // percent, of the background, and a second pass about 37 percent. With an opaque colour
        // both would look alike.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        if (afterText) GuiDrawTextTexture(r, text, tw, th, 2, 2);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        disc();
        return TestEngine::readPixels(MainAppWindow);
    };
    text = GuiCreateTextTexture(r, GuiDefaultFont, "Mg", SDL_Color{0, 0, 0, 255}, tw, th);
    ASSERT_NE(text, nullptr);
    for (bool afterText : {false, true})
        for (SDL_Color c : {SDL_Color{0, 0, 0, 255}, SDL_Color{250, 20, 120, 100}})
            for (int radius : {0, 1, 2, 4, 7, 8, 13}) {
                SCOPED_TRACE(testing::Message() << "radius " << radius << (afterText ? " after a text" : "")
                                                << " alpha " << int(c.a));
                const int cx = 60, cy = 50;
                const auto spans = frame(afterText, c, [&] { GuiRadioButton::fillCircle(r, cx, cy, radius); });
                // The reference picture, an exact integer test that visits each offset once.
                // Radius 0 gives one point and radius 1 gives 5; radius 2 gives 13, as (2, 1) has
                // 4 + 1 = 5 > 4 and is left out.
                const auto points = frame(afterText, c, [&] {
                    for (int dy = -radius; dy <= radius; ++dy)
                        for (int dx = -radius; dx <= radius; ++dx)
                            if (dx * dx + dy * dy <= radius * radius) SDL_RenderDrawPoint(r, cx + dx, cy + dy);
                });
                EXPECT_EQ(spans, points);
            }
    EnqueueTextureForDestruction(r, text);
}

TEST_F(ButtonPixelTest, CheckAndRadioCaptionsBesideTheirMarks) {
    GuiCheckBox cb(nullptr, 1, 20, 20, 128, 25, GREY, "Check", GuiDefaultFont, 0);
    auto px = drawDirect(&cb);
    // The box ends at x 35 and the ring below at x 36, so a search from x 37 meets the caption
    // alone. Without a caption darkBox returns x 0, and the lower limit fails.
    SDL_Rect box = darkBox(px, 37, 0, 200, 60);  // right of the box
    EXPECT_GE(box.x, 20 + 25) << "caption starts at x + 25";
    // Two pixels are allowed for the blank space a glyph may have on its left.
    EXPECT_LE(box.x, 20 + 27);
    EXPECT_GE(box.y, 20);

    GuiRadioButton rb(nullptr, 1, 20, 20, 100, 25, GREY, "Radio", GuiDefaultFont, 0);
    px = drawDirect(&rb);
    box = darkBox(px, 37, 0, 200, 60);  // right of the ring
    EXPECT_GE(box.x, 20 + 24) << "caption starts at x + 24";
    EXPECT_LE(box.x, 20 + 26);
    EXPECT_NEAR(box.y + box.h / 2.0, 20 + 8, 3.0) << "centred on the ring";
}

TEST_F(ButtonPixelTest, CachedPictureFollowsPressAndRelease) {
    GuiButton* b = engine->root()->addChild(new GuiButton(nullptr, 1, 20, 150, 60, 25, GREY, "", GuiDefaultFont, 0));
    auto px = engine->renderAndRead();
    // (22, 152) is the bevel's outer top left pixel, two in from the button's corner: 255 when
    // released, 192 when pressed. The later comparisons mean nothing if this first picture is
    // wrong, hence ASSERT.
    ASSERT_EQ(at(px, 22, 152), grey(255));
    engine->mouseDown(40, 160);
    px = engine->renderAndRead();
    EXPECT_EQ(at(px, 22, 152), grey(192)) << "pressed picture";
    // The button must learn of a release far away from it; otherwise it would stay pressed, and so
    // would its cached picture.
    engine->mouseUp(300, 10);  // released outside
    px = engine->renderAndRead();
    EXPECT_EQ(at(px, 22, 152), grey(255)) << "drawn released again";
    EXPECT_FALSE(b->mIsPressed);
}
