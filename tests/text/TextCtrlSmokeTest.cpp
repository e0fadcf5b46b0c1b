/*
 * Runs one multi-line field through typing, Return, Backspace, drawing and setText on a shared 400
 * x 300 window, in that order, each step building on the text left by the one before.
 */
#include "GuiTextCtrl.h"
#include "SharedTestWindow.h"

CORVANE_SHARED_TEST_WINDOW(400, 300);

TEST(TextCtrlSmoke, TypesAndDraws) {
    GuiWindow* root = gEngine->root();
    auto* t = root->addChild(new GuiTextCtrl(root, 1, 10, 10, 200, 80, SDL_Color{255, 255, 255, 255}, GuiDefaultFace,
                                             GUI_TEXTCTRL_MULTILINE));
    root->setFocus(t);
    gEngine->text("Grüße");
    EXPECT_EQ(t->getText(), "Grüße");
    // The caret counts code points: 5 here, though the text has 7 bytes.
    EXPECT_EQ(t->getCursor(), 5);
    gEngine->key(SDLK_RETURN);
    gEngine->text("x");
    EXPECT_EQ(t->getText(), "Grüße\nx");
    gEngine->key(SDLK_BACKSPACE);
    gEngine->key(SDLK_BACKSPACE);
    // The three presses remove "x", the line feed and "e".
    gEngine->key(SDLK_BACKSPACE);
    EXPECT_EQ(t->getText(), "Grüß");
    gEngine->renderAndRead();
    t->setText("a\n");
    // Two characters plus one entry for the caret position after the final line feed.
    EXPECT_EQ(t->charMetricsCount(), 3);
}
