// The cut-off text check wired into the text drawers: a text drawn while a widget paints its
// picture is measured against that widget's rectangle within the clip in effect; the room a
// report names is what shows of the text.
#include "GuiEngine.h"
#include "GuiObject.h"
#include "GuiTextFit.h"
#include "GuiTextTexture.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Draws one text at an offset within itself, optionally under a clip of its own.
class Writer : public GuiObject {
public:
    Writer(int x, int y, int w, int h) : GuiObject(nullptr, 1, x, y, w, h, SDL_Color{255, 255, 255, 255}) {}
    void render(SDL_Renderer* r) override {
        if (clip.w > 0) SDL_RenderSetClipRect(r, &clip);
        if (cached) {
            text.prepare(r, GuiDefaultFont, words, SDL_Color{0, 0, 0, 255});
            text.draw(r, mX + dx, mY);
        } else {
            int w = 0, h = 0;
            SDL_Texture* t = GuiCreateTextTexture(r, GuiDefaultFont, words, SDL_Color{0, 0, 0, 255}, w, h);
            GuiDrawTextTexture(r, t, w, h, mX + dx, mY);
            EnqueueTextureForDestruction(r, t);
        }
        if (clip.w > 0) SDL_RenderSetClipRect(r, nullptr);
    }
    std::string words;
    int dx = 0;
    SDL_Rect clip{0, 0, 0, 0};
    bool cached = false;
    GuiTextTexture text;
};

}  // namespace

TEST(TextDrawFit, TextsAreMeasuredAgainstThePaintingWidgetsRoom) {
    TestEngine engine;
    AppWindow* aw = engine.openWindow(400, 200);
    ASSERT_NE(aw, nullptr);
    ASSERT_NE(GuiDefaultFont, nullptr);
    SDL_Renderer* r = aw->renderer;
    int wide = 0, high = 0;
    ASSERT_EQ(TTF_SizeUTF8(GuiDefaultFont, "Abbrechen", &wide, &high), 0);
    GuiSetTextFitCheck(true);

    struct Case {
        const char* what;
        int widgetW;
        int dx;
        SDL_Rect clip;
        bool cached;
        bool reported;
        int room;
    };
    const Case cases[] = {
        {"fits", wide + 4, 2, {0, 0, 0, 0}, false, false, 0},
        {"exactly fits", wide, 0, {0, 0, 0, 0}, true, false, 0},
        {"wider than the widget", wide - 5, 0, {0, 0, 0, 0}, false, true, wide - 5},
        {"shifted past its right edge", wide + 4, 6, {0, 0, 0, 0}, true, true, wide - 2},
        {"starting left of it", wide + 4, -1, {0, 0, 0, 0}, false, true, wide - 1},
        {"cut by a narrower clip", wide + 20, 0, {10, 10, wide - 8, 30}, true, true, wide - 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuiClearTextFitReports();
        Writer w(10, 10, c.widgetW, 30);
        w.setName("schreiber");
        w.words = "Abbrechen";
        w.dx = c.dx;
        w.clip = c.clip;
        w.cached = c.cached;
        w.paintPicture(r);
        if (!c.reported) {
            EXPECT_TRUE(GuiTextFitReports().empty()) << GuiTextFitSummary();
            continue;
        }
        ASSERT_EQ(GuiTextFitReports().size(), 1u);
        EXPECT_EQ(GuiTextFitReports()[0].widget, "GuiObject \"schreiber\"");
        EXPECT_EQ(GuiTextFitReports()[0].text, "Abbrechen");
        EXPECT_EQ(GuiTextFitReports()[0].textWidth, wide);
        EXPECT_EQ(GuiTextFitReports()[0].room, c.room);
        // Drawn outside a widget's paint, a text has no room to be measured against.
        GuiClearTextFitReports();
        w.render(r);
        EXPECT_TRUE(GuiTextFitReports().empty());
    }
    GuiClearTextFitReports();
    GuiSetTextFitCheck(false);
}
