// Fills, lines and rectangle outlines drawn from the white texel of the text drawn last give the
// pixels of the plain SDL calls, on the window and on a texture target, under clips and viewports,
// opaque and translucent; the texel is used only where it can be, and never outlives its texture.
#include "GuiDraw.h"
#include "GuiEngine.h"
#include "GuiTexelFill.h"
#include "GuiTextTexture.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Size of the window and of the texture target alike, so a W * H buffer with a pitch of W * 4
// holds the pixels read back from either.
constexpr int W = 96, H = 64;

// One drawing in two forms that must give equal pixels. Neither form sets a colour or mode itself:
// draw() puts color and mode on the renderer before it runs one of them.
struct Shape {
    const char* name;
    SDL_Color color;
    SDL_BlendMode mode;
    std::function<void(SDL_Renderer*)> texel;   // through the helpers
    std::function<void(SDL_Renderer*)> plain;   // the SDL calls they stand for
};

// Gives each test its own engine, window and text texture. When SetUp skips, the test body does
// not run but TearDown still does, so the members must be valid to clean up at that point.
class TexelFill : public ::testing::Test {
protected:
    void SetUp() override {
        engine = new TestEngine();
        aw = engine->openWindow(W, H);
        ASSERT_NE(aw, nullptr);
        r = aw->renderer;
        // The skip returns from SetUp before the text is made, so text is still null when TearDown
        // looks at it.
        if (!GuiTexelFillsPay(r)) GTEST_SKIP() << "fills are drawn from texels on GL renderers only";
        text = GuiCreateTextTexture(r, GuiDefaultFont, "Mg", SDL_Color{20, 90, 160, 255}, textW, textH);
        ASSERT_NE(text, nullptr);
    }
    void TearDown() override {
        // The text goes through the retirement queue while the renderer it belongs to is still
        // there; the engine is deleted after that.
        if (text) EnqueueTextureForDestruction(r, text);
        delete engine;
    }

    // Clears the target, draws the text (which notes its texel), then the shape.
    std::vector<Uint32> draw(const Shape& s, bool viaTexel, SDL_Texture* target, const SDL_Rect* clip,
                             const SDL_Rect* viewport) {
        // The target is chosen first because SDL keeps viewport and clip per target: resetting
        // them before the switch would leave the new target's own values in place.
        SDL_SetRenderTarget(r, target);
        SDL_RenderSetViewport(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        // The texture target starts fully transparent and the window opaque. On the texture a
        // helper that wrote another alpha than the plain call would therefore differ in the top
        // byte of the ARGB pixels, even with equal colours.
        SDL_SetRenderDrawColor(r, 200, 180, 40, target ? 0 : 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        // Drawn in the plain run as well, and before clip and viewport are set, so the two runs
        // have the same whole text below and can differ in the shape alone.
        GuiDrawTextTexture(r, text, textW, textH, 3, 3);
        // The clip rectangle counts from the viewport's corner, not the target's, so the two
        // together mark a different area than either alone.
        if (viewport) SDL_RenderSetViewport(r, viewport);
        if (clip) SDL_RenderSetClipRect(r, clip);
        SDL_SetRenderDrawColor(r, s.color.r, s.color.g, s.color.b, s.color.a);
        SDL_SetRenderDrawBlendMode(r, s.mode);
        (viaTexel ? s.texel : s.plain)(r);
        // Reading with no rectangle takes the current viewport, so it is made whole again first;
        // under the 60 x 40 viewport the buffer would be filled only in part.
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderSetViewport(r, nullptr);
        std::vector<Uint32> px(size_t(W) * H);
        // Must come before the target is switched back, since the pixels are read from whatever
        // target is current.
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), W * 4);
        SDL_SetRenderTarget(r, nullptr);
        return px;
    }

    // Deleted in TearDown. aw and r are taken from it and are not freed by the fixture.
    TestEngine* engine = nullptr;
    AppWindow* aw = nullptr;
    SDL_Renderer* r = nullptr;
    SDL_Texture* text = nullptr;
    // Size of the visible text, not of its texture, which has at least one row more below the
    // text.
    int textW = 0, textH = 0;
};

// Builds 40 shapes: for each of two colours, five fills in two blend modes and ten lines and
// outlines under blending. The first one is an opaque, blended fill, which the pause test relies
// on.
std::vector<Shape> shapes() {
    // The translucent colour tells the modes apart: its red of 250 at alpha 100 over the cleared
    // 200 gives about 220 blended, but 250 unblended.
    const SDL_Color opaque{10, 200, 90, 255}, veil{250, 20, 120, 100};
    auto fill = [](SDL_Rect rc) {
        // The rectangle is captured by value because the lambdas are stored in a Shape and run
        // long after the parameter is gone.
        return std::make_pair([rc](SDL_Renderer* r) { GuiFillRect(r, &rc); },
                              [rc](SDL_Renderer* r) { SDL_RenderFillRect(r, &rc); });
    };
    auto line = [](int x1, int y1, int x2, int y2) {
        return std::make_pair([=](SDL_Renderer* r) { GuiDrawLine(r, x1, y1, x2, y2); },
                              [=](SDL_Renderer* r) { SDL_RenderDrawLine(r, x1, y1, x2, y2); });
    };
    auto outline = [](SDL_Rect rc) {
        return std::make_pair([rc](SDL_Renderer* r) { GuiDrawRect(r, &rc); },
                              [rc](SDL_Renderer* r) { SDL_RenderDrawRect(r, &rc); });
    };
    std::vector<Shape> all;
    // The pair is taken as auto since its two lambdas have types of their own; they become
    // std::function when the Shape is built.
    auto add = [&](const char* name, SDL_Color c, SDL_BlendMode m, auto pair) {
        all.push_back(Shape{name, c, m, pair.first, pair.second});
    };
    for (SDL_Color c : {opaque, veil}) {
        for (SDL_BlendMode m : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
            add("fill", c, m, fill(SDL_Rect{5, 6, 40, 30}));
            // Overlaps the text at (3, 3), so a fill that reached the target before the text would
            // show as a difference.
            add("fill over the text", c, m, fill(SDL_Rect{0, 0, 12, 12}));
            add("empty fill", c, m, fill(SDL_Rect{5, 6, 0, 9}));
            add("fill of the whole target", c, m, fill(SDL_Rect{0, 0, W, H}));
            // Spans x from -10 to 110 and y from -7 to 86, past all four edges of the 96 x 64
            // target.
            add("fill beyond the target", c, m, fill(SDL_Rect{-10, -7, W + 25, H + 30}));
        }
        add("horizontal line", c, SDL_BLENDMODE_BLEND, line(4, 20, 60, 20));
        // The end lies left of the start. Both end points belong to a line, so this covers the 57
        // pixels from x = 4 to x = 60, as the one above does.
        add("line drawn leftwards", c, SDL_BLENDMODE_BLEND, line(60, 22, 4, 22));
        add("vertical line", c, SDL_BLENDMODE_BLEND, line(30, 2, 30, 50));
        add("line drawn upwards", c, SDL_BLENDMODE_BLEND, line(32, 50, 32, 2));
        add("one-pixel line", c, SDL_BLENDMODE_BLEND, line(40, 40, 40, 40));
        // Neither level nor upright, so no single rectangle can stand for it.
        add("slanted line", c, SDL_BLENDMODE_BLEND, line(2, 2, 70, 40));
        add("outline", c, SDL_BLENDMODE_BLEND, outline(SDL_Rect{8, 8, 50, 30}));
        // All four pixels are corners. With the translucent colour, a corner drawn by two edges
        // would blend twice and come out different.
        add("2 x 2 outline", c, SDL_BLENDMODE_BLEND, outline(SDL_Rect{60, 40, 2, 2}));
        // Left and right edge fall on the same column here, as top and bottom do on one row in the
        // next shape; blending them twice would show.
        add("one-pixel-wide outline", c, SDL_BLENDMODE_BLEND, outline(SDL_Rect{70, 10, 1, 9}));
        add("one-pixel-high outline", c, SDL_BLENDMODE_BLEND, outline(SDL_Rect{60, 50, 9, 1}));
    }
    return all;
}

TEST_F(TexelFill, ShapesGiveThePlainCallsPixels) {
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
    ASSERT_NE(target, nullptr);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    // With both set, drawing is limited to x from 20 + 10 = 30 to 59 and starts at y = 10 + 4 =
    // 14.
    const SDL_Rect clip{10, 4, 30, 40}, viewport{20, 10, 60, 40};
    struct Setting {
        const char* name;
        SDL_Texture* target;
        const SDL_Rect* clip;
        const SDL_Rect* viewport;
    };
    for (const Setting& at : {Setting{"window", nullptr, nullptr, nullptr}, Setting{"texture", target, nullptr, nullptr},
                              Setting{"clipped", nullptr, &clip, nullptr}, Setting{"viewport", nullptr, nullptr, &viewport},
                              Setting{"texture, viewport and clip", target, &clip, &viewport}}) {
        for (const Shape& s : shapes()) {
            SCOPED_TRACE(std::string(at.name) + ": " + s.name + " alpha " + std::to_string(s.color.a) +
                         (s.mode == SDL_BLENDMODE_NONE ? " unblended" : " blended"));
            const std::vector<Uint32> plain = draw(s, false, at.target, at.clip, at.viewport);
            const std::vector<Uint32> texel = draw(s, true, at.target, at.clip, at.viewport);
            // Counting keeps a failure down to one number instead of two dumps of 6144 pixels.
            int differing = 0;
            for (size_t i = 0; i < plain.size(); ++i) differing += plain[i] != texel[i];
            EXPECT_EQ(differing, 0);
        }
    }
    SDL_DestroyTexture(target);
}

// While drawing is paused the helpers hand nothing to SDL, which would pass fills and lines to
// the driver under the empty viewport. Here the viewport stays whole, so a shape that got
// through would show. The text batches' first run is such a pause, and ends with it.
TEST_F(TexelFill, PausedDrawingDropsEveryShape) {
    // Stands for a frame with the cleared background and the text but no shape, which is what a
    // paused shape must leave behind.
    Shape nothing{"nothing", {0, 0, 0, 255}, SDL_BLENDMODE_BLEND, [](SDL_Renderer*) {}, [](SDL_Renderer*) {}};
    const std::vector<Uint32> bare = draw(nothing, false, nullptr, nullptr, nullptr);
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        Shape paused = s;
        // The pause wraps the shape alone. The text in draw() is drawn before it and is part of
        // the bare picture too, so pausing the whole draw would break the comparison.
        paused.texel = [&s](SDL_Renderer* rr) {
            GuiSetDrawingPaused(rr, true);
            s.texel(rr);
            GuiSetDrawingPaused(rr, false);
        };
        EXPECT_EQ(draw(paused, true, nullptr, nullptr, nullptr), bare);
    }
    // Starts false, so the check below also fails if the callback is not run at all.
    bool pausedInside = false;
    GuiPrepareTexts(r, [&] { pausedInside = GuiDrawingPaused(r); });
    EXPECT_TRUE(pausedInside);
    EXPECT_FALSE(GuiDrawingPaused(r));
    // Guards the loop above: if the helpers drew nothing at any time, every paused shape would
    // match the bare picture and the pause would prove nothing.
    const Shape fill = shapes().front();
    EXPECT_NE(draw(fill, true, nullptr, nullptr, nullptr), bare) << "drawn again after the pause";
}

TEST_F(TexelFill, TheTexelIsTakenOnlyWhereItGivesThePlainPixels) {
    const SDL_Rect rc{5, 5, 10, 10};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 1, 2, 3, 255);
    // Drops whatever may have been noted so far, so that the refusal below comes from having no
    // texel.
    GuiForgetTexelRenderer(r);
    EXPECT_FALSE(GuiFillFromTexel(r, rc)) << "no text drawn yet";

    GuiDrawTextTexture(r, text, textW, textH, 0, 0);
    EXPECT_TRUE(GuiFillFromTexel(r, rc));
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_ADD);
    EXPECT_FALSE(GuiFillFromTexel(r, rc)) << "adding";
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    EXPECT_TRUE(GuiFillFromTexel(r, rc)) << "opaque, unblended";
    SDL_SetRenderDrawColor(r, 1, 2, 3, 128);
    EXPECT_FALSE(GuiFillFromTexel(r, rc)) << "translucent, unblended: the colour replaces what is below";
    // Same translucent colour as in the refusal just before. Taking it now shows that the mode was
    // the reason and that the noted texel was not lost on the way.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    EXPECT_TRUE(GuiFillFromTexel(r, rc));

    // A texture without the texel row (not made by GuiCreateTextTexture) is not noted.
    SDL_Texture* other = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, textW, textH);
    ASSERT_NE(other, nullptr);
    // Without this the text noted earlier could still serve the fill, and the check would say
    // nothing about the other texture.
    GuiForgetTexelRenderer(r);
    GuiDrawTextTexture(r, other, textW, textH, 0, 0);
    EXPECT_FALSE(GuiFillFromTexel(r, rc));
    SDL_DestroyTexture(other);

    // Nor one that is the render target.
    GuiNoteTexelTexture(r, text, 0, textH);
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 8, 8);
    ASSERT_NE(target, nullptr);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    // Takes the place of the text as the noted texture, so the refusal below concerns a texture
    // that would be read and drawn into at once.
    GuiNoteTexelTexture(r, target, 0, 0);
    SDL_SetRenderTarget(r, target);
    EXPECT_FALSE(GuiFillFromTexel(r, rc));
    SDL_SetRenderTarget(r, nullptr);
    // Forgotten before it is destroyed, since a note kept longer would point to a dead texture.
    // The text noted before it does not come back either, as the last check shows.
    GuiForgetTexelTexture(target);
    SDL_DestroyTexture(target);
    EXPECT_FALSE(GuiFillFromTexel(r, rc)) << "forgotten with its texture";
}

// The white texel is tinted through the modulation of the texture it lives in, and the text is
// drawn from that same texture: values left over from a fill would tint the next text.
TEST_F(TexelFill, AFillLeavesASharedTexturesModulationAsItWas) {
    GuiDrawTextTexture(r, text, textW, textH, 0, 0);
    // Four different values, none of them in the draw colour below, so a swapped channel or a
    // leftover of the fill is told apart.
    SDL_SetTextureColorMod(text, 11, 22, 33);
    SDL_SetTextureAlphaMod(text, 44);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 200, 100, 50, 150);
    const SDL_Rect rc{1, 1, 5, 5};
    ASSERT_TRUE(GuiFillFromTexel(r, rc));
    Uint8 red, green, blue, alpha;
    SDL_GetTextureColorMod(text, &red, &green, &blue);
    SDL_GetTextureAlphaMod(text, &alpha);
    EXPECT_EQ(red, 11);
    EXPECT_EQ(green, 22);
    EXPECT_EQ(blue, 33);
    EXPECT_EQ(alpha, 44);
}

TEST_F(TexelFill, TextShowsWithoutItsTexelRow) {
    // The same text from a texture made straight from SDL_ttf's surface.
    SDL_Surface* s = TTF_RenderUTF8_Blended(GuiDefaultFont, "Mg", SDL_Color{20, 90, 160, 255});
    ASSERT_NE(s, nullptr);
    // The size handed out by GuiCreateTextTexture is that of the text alone; callers that lay out
    // or draw with it do not see the extra row.
    EXPECT_EQ(s->w, textW);
    EXPECT_EQ(s->h, textH);
    int texW = 0, texH = 0;
    ASSERT_EQ(SDL_QueryTexture(text, nullptr, nullptr, &texW, &texH), 0);
    EXPECT_EQ(texH, textH + 1);
    SDL_Texture* direct = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    ASSERT_NE(direct, nullptr);
    SDL_SetTextureBlendMode(direct, SDL_BLENDMODE_BLEND);
    auto shot = [&](const std::function<void()>& paint) {
        // Not pure white, so a white texel row slipping in below the text, at y = 9 + textH, would
        // differ from the background.
        SDL_SetRenderDrawColor(r, 250, 250, 250, 255);
        SDL_RenderClear(r);
        paint();
        std::vector<Uint32> px(size_t(W) * H);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), W * 4);
        return px;
    };
    const std::vector<Uint32> ours = shot([&] { GuiDrawTextTexture(r, text, textW, textH, 7, 9); });
    const std::vector<Uint32> theirs = shot([&] {
        const SDL_Rect dst{7, 9, textW, textH};
        SDL_RenderCopy(r, direct, nullptr, &dst);
    });
    EXPECT_EQ(ours, theirs);
    SDL_DestroyTexture(direct);
}

TEST(TexelFillSides, APowerOfTwoSideGetsOnePixelMore) {
    // Zero and negative sides stay as they are. The side grows once and is not looked at again: 1
    // becomes 2, although 2 is a power of two as well.
    const std::pair<int, int> sides[] = {{0, 0}, {1, 2}, {2, 3}, {3, 3}, {16, 17}, {17, 17}, {18, 18},
                                         {255, 255}, {256, 257}, {1024, 1025}, {1023, 1023}, {-4, -4}};
    for (const auto& s : sides) EXPECT_EQ(GuiAvoidPowerOfTwo(s.first), s.second) << s.first;
}

namespace {
// n & (n - 1) clears the lowest set bit, which leaves zero if it was the only one: 16 & 15 is 0,
// but 18 & 17 is 16. The first test keeps out zero and negative numbers.
bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The window's pixels after clearing it and running paint.
std::vector<Uint32> shotOf(SDL_Renderer* r, const std::function<void()>& paint) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 250, 250, 250, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    paint();
    std::vector<Uint32> px(size_t(W) * H);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), W * 4);
    return px;
}
}  // namespace

// Four letters repeated 1 to 12 times give 48 texts of many widths, each compared with SDL_ttf's
// own surface, so that padding a side must not shift or stretch the text.
TEST_F(TexelFill, TextTexturesHaveNoPowerOfTwoSideAndShowTheirText) {
    int padded = 0;
    for (const char* letter : {"i", "l", "M", "W"}) {
        std::string s;
        for (int k = 1; k <= 12; ++k) {
            s += letter;
            int w = 0, h = 0;
            SDL_Texture* t = GuiCreateTextTexture(r, GuiDefaultFont, s, SDL_Color{30, 60, 200, 255}, w, h);
            ASSERT_NE(t, nullptr) << s;
            int texW = 0, texH = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &texW, &texH);
            EXPECT_FALSE(powerOfTwo(texW) || powerOfTwo(texH)) << s << ": " << texW << " x " << texH;
            // The unpadded texture is w wide and h + 1 high, with the texel row. A text 15 high
            // would need 16 rows, which is not allowed, so its texture has to be higher.
            padded += texW != w || texH != h + 1;
            SDL_Surface* plain = TTF_RenderUTF8_Blended(GuiDefaultFont, s.c_str(), SDL_Color{30, 60, 200, 255});
            ASSERT_NE(plain, nullptr);
            SDL_Texture* direct = SDL_CreateTextureFromSurface(r, plain);
            SDL_FreeSurface(plain);
            SDL_SetTextureBlendMode(direct, SDL_BLENDMODE_BLEND);
            const std::vector<Uint32> ours = shotOf(r, [&] { GuiDrawTextTexture(r, t, w, h, 2, 5); });
            const std::vector<Uint32> theirs = shotOf(r, [&] {
                const SDL_Rect dst{2, 5, w, h};
                SDL_RenderCopy(r, direct, nullptr, &dst);
            });
            EXPECT_EQ(ours, theirs) << s;
            SDL_DestroyTexture(direct);
            // Drawing this texture through the helper may have noted its texel, so it is retired
            // through the queue. The direct one was drawn by SDL alone and can be destroyed at
            // once.
            EnqueueTextureForDestruction(r, t);
        }
    }
    EXPECT_GT(padded, 0) << "no text had a power-of-two side: the table shows nothing";
}

TEST_F(TexelFill, LargeOpaqueFillsTakeEitherModeWithThePlainPixels) {
    // Larger than the texel path takes: drawn solid, under blending on GL whatever the mode.
    constexpr int TW = 200, TH = 120;
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, TW, TH);
    ASSERT_NE(target, nullptr);
    // Covers 190 * 110 = 20900 pixels, more than the 6144 of the window, hence the larger target.
    const SDL_Rect big{3, 4, 190, 110};
    // If the limit is ever raised past this area, the test stops here instead of quietly checking
    // the texel path again.
    ASSERT_GT(long(big.w) * big.h, GUI_TEXEL_FILL_MAX_AREA);
    for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
        // Over the target's alpha of 60, the translucent colour leaves 100 + 60 * 155 / 255, about
        // 136, when blended and 100 when not. The opaque one leaves 255 in both modes.
        for (SDL_Color c : {SDL_Color{10, 200, 90, 255}, SDL_Color{250, 20, 120, 100}}) {
            auto shot = [&](bool helper) {
                SDL_SetRenderTarget(r, target);
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, 200, 180, 40, 60);   // translucent: the target's alpha shows
                SDL_RenderClear(r);
                SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
                SDL_SetRenderDrawBlendMode(r, mode);
                if (helper)
                    GuiFillRect(r, &big);
                else
                    SDL_RenderFillRect(r, &big);
                // Starts as a mode that is not among the tested ones, so a query that failed could
                // not pass for a mode put back.
                SDL_BlendMode after = SDL_BLENDMODE_ADD;
                SDL_GetRenderDrawBlendMode(r, &after);
                EXPECT_EQ(after, mode) << "the caller's mode is put back";
                std::vector<Uint32> px(size_t(TW) * TH);
                SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), TW * 4);
                SDL_SetRenderTarget(r, nullptr);
                return px;
            };
            EXPECT_EQ(shot(true), shot(false)) << "mode " << mode << ", alpha " << int(c.a);
        }
    }
    SDL_DestroyTexture(target);
}

TEST_F(TexelFill, PictureTexturesShowThePicturesPixels) {
    // Pictures with alpha in both channel orders, two without, and a palette one with a colour
    // key, each drawn at its size and scaled: the texture in our format against SDL's own choice.
    std::vector<SDL_Surface*> pictures;
    for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR24}) {
        // With three bytes per pixel a row of 23 takes 69 bytes and is padded to 72, so a copy
        // that took width for pitch would slant the picture.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 23, 17, SDL_BITSPERPIXEL(format), format);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const SDL_Rect px{x, y, 1, 1};
                // Alpha runs from 40 to 238, so no pixel is fully opaque or fully clear. x * y
                // goes up to 352 and wraps round in the cast, which is harmless for a test
                // pattern.
                SDL_FillRect(s, &px, SDL_MapRGBA(s->format, Uint8(x * 11), Uint8(y * 15), Uint8(x * y), Uint8(40 + x * 9)));
            }
        pictures.push_back(s);
    }
    SDL_Surface* keyed = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_NE(keyed, nullptr);
    SDL_Color palette[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 255}};
    SDL_SetPaletteColors(keyed->format->palette, palette, 0, 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) static_cast<Uint8*>(keyed->pixels)[y * keyed->pitch + x] = Uint8((x + y) % 4);
    // For a palette surface the key is an index: entry 3 becomes transparent, a quarter of the
    // pixels, in diagonal stripes.
    SDL_SetColorKey(keyed, SDL_TRUE, 3);
    pictures.push_back(keyed);

    for (SDL_Surface* s : pictures) {
        // The surface stays the caller's: SDL's texture is made from it next, and it is freed at
        // the end of the round.
        SDL_Texture* ours = GuiCreatePictureTexture(r, s);
        SDL_Texture* theirs = SDL_CreateTextureFromSurface(r, s);
        ASSERT_NE(ours, nullptr);
        ASSERT_NE(theirs, nullptr);
        Uint32 format = 0;
        SDL_QueryTexture(ours, &format, nullptr, nullptr, nullptr);
        EXPECT_EQ(format, GuiTextureFormat(r)) << SDL_GetPixelFormatName(s->format->format);
        auto paint = [&](SDL_Texture* t) {
            return shotOf(r, [&] {
                // Set on both textures, because SDL chooses the mode of a texture made from a
                // surface by that surface and the two might differ.
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                // The copies do not overlap: the first ends before x = 24, the scaled one starts
                // at 30 and ends inside the window.
                const SDL_Rect at{1, 2, s->w, s->h}, scaled{30, 3, 42, 37};
                SDL_RenderCopy(r, t, nullptr, &at);
                SDL_RenderCopy(r, t, nullptr, &scaled);
            });
        };
        EXPECT_EQ(paint(ours), paint(theirs)) << SDL_GetPixelFormatName(s->format->format);
        SDL_DestroyTexture(ours);
        SDL_DestroyTexture(theirs);
        SDL_FreeSurface(s);
    }
}

TEST_F(TexelFill, ARetiredTextIsForgottenBeforeItIsDestroyed) {
    int w = 0, h = 0;
    SDL_Texture* gone = GuiCreateTextTexture(r, GuiDefaultFont, "weg", SDL_Color{0, 0, 0, 255}, w, h);
    ASSERT_NE(gone, nullptr);
    GuiDrawTextTexture(r, gone, w, h, 0, 0);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    const SDL_Rect rc{0, 0, 4, 4};
    // Makes sure the texel really comes from this text; otherwise the refusal at the end would
    // hold without anything having been forgotten.
    ASSERT_TRUE(GuiFillFromTexel(r, rc));
    EnqueueTextureForDestruction(r, gone);
    // A retired texture is destroyed after a present, not when it is queued. Three rounds are
    // enough to empty the queue, as the count shows.
    for (int i = 0; i < 3; ++i) {
        SDL_RenderPresent(r);
        AfterPresentDestroyOld(r);
    }
    EXPECT_EQ(GuiRetiredTextureCount(r), 0u);
    // A pointer still noted here would lead to a destroyed texture. The fixture's own text is
    // alive but was not drawn in this test, so it does not step in.
    EXPECT_FALSE(GuiFillFromTexel(r, rc));
}

}  // namespace
