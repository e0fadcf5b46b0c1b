// What the text control puts on screen, read back pixel by pixel: the caret's place and grant,
// the selection colours, password bullets, whole-line clipping, drawing without a face, and
// that painting makes glyph textures only for glyphs it has not drawn before.
#include "GuiGlyphCache.h"
#include "TextCtrlFixture.h"

CORVANE_SHARED_TEST_WINDOW(TEXT_TEST_W, TEXT_TEST_H);

namespace {
constexpr Uint32 BG = 0xA0B0C0;
constexpr Uint32 WHITE = 0xFFFFFF;
constexpr Uint32 BLACK = 0x000000;
constexpr Uint32 BLUE = 0x0000FF;

class TextPixels : public TextCtrlFixture {
protected:
    void SetUp() override {
        TextCtrlFixture::SetUp();
        gEngine->mEngineFocus = true;        // the offscreen driver sends no focus events
    }
    void TearDown() override {
        gEngine->mEngineFocus = false;
        TextCtrlFixture::TearDown();
    }
    static std::vector<Uint32> draw(GuiObject* w) { return TestEngine::drawAlone(MainAppWindow, w, BG); }
    static Uint32 at(const std::vector<Uint32>& px, int x, int y) { return TestEngine::pixel(px, TEXT_TEST_W, x, y); }
    static bool dark(Uint32 p) { return ((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80; }
    static int darkIn(const std::vector<Uint32>& px, const SDL_Rect& r) {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) n += dark(at(px, x, y));
        return n;
    }
    // Gives t the caret the way the engine does: granted, held for 50 ms.
    static void grantCaret(GuiTextCtrl* t) {
        focus(t);
        const Uint32 now = SDL_GetTicks();
        t->update(now);
        t->update(now + 50);
        ASSERT_TRUE(t->isCaretShown());
    }
};
}  // namespace

TEST_F(TextPixels, AnEmptyControlShowsItsCaretAtTheMargin) {
    for (uint32_t flags : {uint32_t(GUI_TEXTCTRL_NONE), uint32_t(GUI_TEXTCTRL_MULTILINE)}) {
        GuiTextCtrl* t = make(flags, "", SDL_Rect{40, 40, 200, 60});
        grantCaret(t);
        const int h = t->FT_LineH();
        const std::vector<Uint32> px = draw(t);
        EXPECT_EQ(at(px, 45, 42), BLACK);
        EXPECT_EQ(at(px, 46, 42 + h - 1), BLACK);
        EXPECT_EQ(at(px, 47, 42), WHITE);    // 2 px wide
        EXPECT_EQ(at(px, 44, 42), WHITE);
        EXPECT_EQ(at(px, 45, 41), WHITE);    // one line high
        EXPECT_EQ(at(px, 45, 42 + h), WHITE);
        EXPECT_EQ(at(px, 39, 40), BG);       // nothing outside the control
        EXPECT_EQ(at(px, 40, 40), WHITE);    // and no border
        root()->setFocus(nullptr);
    }
}

TEST_F(TextPixels, TheCaretComesAndGoesOnlyAfter50Ms) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "abc");
    focus(t);
    const Uint32 now = SDL_GetTicks();
    t->update(now);
    t->update(now + 49);
    EXPECT_FALSE(t->isCaretShown());
    t->update(now + 50);
    EXPECT_TRUE(t->isCaretShown());
    // A grant that flickers away and back within 50 ms changes nothing.
    root()->setFocus(nullptr);
    t->update(now + 60);
    focus(t);
    t->update(now + 80);
    t->update(now + 200);
    EXPECT_TRUE(t->isCaretShown());
    // Without the engine's input focus there is no caret.
    gEngine->mEngineFocus = false;
    t->update(now + 300);
    t->update(now + 350);
    EXPECT_FALSE(t->isCaretShown());
}

TEST_F(TextPixels, TheCaretBlinksHalfSecondsAndStaysSolidForASecondAfterAnAction) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "", SDL_Rect{40, 40, 200, 24});
    focus(t);
    const Uint32 t0 = SDL_GetTicks() + 100000;   // ahead of the clock: the ticks given rule
    t->update(t0);
    t->update(t0 + 50);                      // shown, blinking right away: on for 500 ms
    struct Phase {
        Uint32 at;
        bool on;
    };
    const std::vector<Phase> phases = {{100, true}, {549, true}, {550, false}, {1049, false}, {1050, true}};
    for (const Phase& p : phases) {
        t->update(t0 + p.at);
        EXPECT_EQ(at(draw(t), 45, 42) == BLACK, p.on) << p.at;
    }
    // A key press keeps it on for the next second, whatever the phase was.
    t->update(t0 + 1600);
    EXPECT_NE(at(draw(t), 45, 42), BLACK);
    key(SDLK_LEFT);
    for (Uint32 at_ : {1700u, 2100u, 2599u}) {
        t->update(t0 + at_);
        EXPECT_EQ(at(draw(t), 45, 42), BLACK) << at_;
    }
}

TEST_F(TextPixels, ASelectionIsBlueWithWhiteGlyphs) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "MMMM MMMM", SDL_Rect{40, 40, 300, 24});
    grantCaret(t);
    t->setSelection(0, 4);
    const std::vector<Uint32> px = draw(t);
    const CharMetrics first = t->charMetricsAt(0), fifth = t->charMetricsAt(4);
    const int h = t->FT_LineH();
    const SDL_Rect selected{first.x, 42, fifth.x - first.x, h};
    EXPECT_EQ(at(px, first.x, 42), BLUE);
    EXPECT_EQ(at(px, fifth.x - 1, 42 + h - 1), BLUE);
    EXPECT_EQ(darkIn(px, selected), 0);      // the glyphs on blue are white
    EXPECT_EQ(at(px, fifth.x + 1, 42), WHITE);   // the selection ends there
    const SDL_Rect unselected{t->charMetricsAt(5).x, 42, t->charMetricsAt(8).x - t->charMetricsAt(5).x, h};
    EXPECT_GT(darkIn(px, unselected), 10);   // the rest stays black text
}

TEST_F(TextPixels, ASelectionWithoutFocusLeavesTheTextBlack) {
    // No blue is drawn without focus, so glyphs turned white would vanish on the white ground.
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "MMMM", SDL_Rect{40, 40, 300, 24});
    t->setSelection(0, 4);
    ASSERT_FALSE(t->mHasFocus);
    const std::vector<Uint32> px = draw(t);
    EXPECT_GT(darkIn(px, SDL_Rect{40, 40, 300, 24}), 10);
    EXPECT_NE(at(px, t->charMetricsAt(0).x, 42), BLUE);
}

TEST_F(TextPixels, APasswordDrawsExactlyWhatItsBulletsWould) {
    GuiTextCtrl* pw = make(GUI_TEXTCTRL_PASSWORD, "a\nb", SDL_Rect{40, 40, 200, 24});
    const std::vector<Uint32> a = draw(pw);
    GuiTextCtrl* plain = make(GUI_TEXTCTRL_NONE, "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2", SDL_Rect{40, 40, 200, 24});
    const std::vector<Uint32> b = draw(plain);
    int differing = 0;
    for (int y = 40; y < 64; ++y)
        for (int x = 40; x < 240; ++x) differing += at(a, x, y) != at(b, x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(darkIn(a, SDL_Rect{40, 40, 200, 24}), 6);   // and the bullets are there
}

TEST_F(TextPixels, AViewLowerThanOneLineDrawsNoText) {
    for (uint32_t flags : {uint32_t(GUI_TEXTCTRL_NONE), uint32_t(GUI_TEXTCTRL_MULTILINE)}) {
        GuiTextCtrl* t = make(flags, "Hallo Welt", SDL_Rect{40, 40, 200, 12});
        grantCaret(t);
        const std::vector<Uint32> px = draw(t);
        EXPECT_EQ(darkIn(px, SDL_Rect{40, 40, 200, 12}), 0) << flags;
        root()->setFocus(nullptr);
    }
    // One line high is enough for one line.
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, "Hallo Welt", SDL_Rect{40, 40, 200, 22});
    EXPECT_GT(darkIn(draw(t), SDL_Rect{40, 40, 200, 22}), 10);
}

TEST_F(TextPixels, OnlyWholeLinesAreDrawn) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, "M\nM\nM\nM\nM\nM\nM\nM", SDL_Rect{40, 40, 200, 60});
    const int h = t->FT_LineH();
    const int whole = (60 - 2 - 12 * t->horizontalBar().visible) / h;   // lines that fit from mY + 2
    const std::vector<Uint32> px = draw(t);
    const int below = 42 + whole * h;        // the first line that would be cut
    EXPECT_GT(darkIn(px, SDL_Rect{45, 42 + (whole - 1) * h, 20, h}), 0);
    EXPECT_EQ(darkIn(px, SDL_Rect{45, below, 20, 100 - below}), 0);
}

TEST_F(TextPixels, WithoutAFaceOnlyBackgroundAndCaretShow) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, "", SDL_Rect{40, 40, 200, 60}, nullptr);
    EXPECT_EQ(t->FT_LineH(), 0);
    grantCaret(t);
    type("ohne Schrift");
    key(SDLK_RETURN);
    type("zweite");
    for (SDL_Keycode k : {SDLK_UP, SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_HOME, SDLK_END, SDLK_DOWN}) key(k);
    key(SDLK_DOWN, KMOD_LCTRL);
    gEngine->wheel(60, 60, -3);
    click(60, 60);
    drag(60, 30);
    release(60, 30);
    EXPECT_EQ(t->getText(), "ohne Schrift\nzweite");
    t->setCursor(0);
    const std::vector<Uint32> px = draw(t);
    EXPECT_EQ(at(px, 45, 42), BLACK);        // the caret's place
    EXPECT_EQ(at(px, 100, 50), WHITE);
    EXPECT_EQ(at(px, 30, 30), BG);
}

TEST_F(TextPixels, PaintingUploadsOnlyNewVisibleGlyphs) {
    // ψ is on the first line, Ж far below the view: only ψ is ever put on a page here.
    std::string text = "ψψψ";
    for (int i = 0; i < 200; ++i) text += "\n";
    text += "ЖЖЖ";
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, text, SDL_Rect{40, 40, 200, 100});
    const uint64_t before = GuiGlyphCache::glyphsUploaded();
    draw(t);
    EXPECT_EQ(GuiGlyphCache::glyphsUploaded() - before, 1u);
    draw(t);
    focus(t);
    t->setCursor(1);
    type("ψ");
    draw(t);
    EXPECT_EQ(GuiGlyphCache::glyphsUploaded() - before, 1u);
}

TEST_F(TextPixels, ManyDistinctGlyphsShareOneTexturePerPage) {
    // A face of its own, so that its cache starts empty: at 14 px the printable Latin-1 glyphs
    // fit one page; at 40 px they need several, and each page is one texture, not one per glyph.
    std::string text;
    for (char32_t cp = 0x21; cp < 0x180; ++cp) {
        if (cp >= 0x7F && cp < 0xA1) continue;
        if (cp < 0x80) {
            text += char(cp);
        } else {
            text += char(0xC0 | (cp >> 6));
            text += char(0x80 | (cp & 0x3F));
        }
        if (cp % 16 == 0) text += "\n";
    }
    SDL_Renderer* r = MainAppWindow->renderer;
    for (int size : {14, 40}) {
        SCOPED_TRACE(size);
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(ft, "data/fonts/Vera.ttf", 0, &face), 0);
        FT_Set_Pixel_Sizes(face, 0, size);
        GuiGlyphCache* cache = GuiGlyphCache::forFace(face);
        ASSERT_NE(cache, nullptr);
        const uint64_t textures = GuiGlyphCache::texturesCreated();
        const uint64_t glyphs = GuiGlyphCache::glyphsUploaded();
        GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, text, SDL_Rect{0, 0, TEXT_TEST_W, TEXT_TEST_H}, face);
        draw(t);
        draw(t);                             // a second paint adds nothing
        root()->mChildren.clear();           // the control goes before its face
        delete t;
        const uint64_t uploaded = GuiGlyphCache::glyphsUploaded() - glyphs;
        const size_t pages = cache->pageCount(r);
        EXPECT_GT(uploaded, 100u);
        EXPECT_EQ(GuiGlyphCache::texturesCreated() - textures, pages);
        if (size == 14) EXPECT_EQ(pages, 1u);
        else EXPECT_GT(pages, 1u);
        EXPECT_LT(pages, uploaded / 10);
        // Dropping the face retires its pages for the renderer to destroy after the frame.
        const size_t retired = GuiRetiredTextureCount(r);
        FT_Done_Face(face);
        EXPECT_EQ(GuiRetiredTextureCount(r), retired + pages);
    }
}

TEST_F(TextPixels, AZeroSizedControlAndOneWithoutAWindowDrawNothingAndNeverCrash) {
    GuiTextCtrl* zero = make(GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP, "Text in nichts", SDL_Rect{40, 40, 0, 0});
    focus(zero);
    type("x");
    key(SDLK_END);
    key(SDLK_PAGEDOWN);
    EXPECT_EQ(zero->getText(), "xText in nichts");
    const std::vector<Uint32> px = draw(zero);
    EXPECT_EQ(at(px, 40, 40), BG);

    GuiTextCtrl alone(nullptr, 1, 10, 10, 100, 40, SDL_Color{255, 255, 255, 255}, GuiDefaultFace,
                      GUI_TEXTCTRL_MULTILINE);
    alone.setText("ohne Fenster");
    alone.appendText("\nmehr");
    alone.update(SDL_GetTicks());
    alone.render(MainAppWindow->renderer);
    EXPECT_FALSE(alone.isCaretShown());
    EXPECT_EQ(alone.getText(), "ohne Fenster\nmehr");
}
