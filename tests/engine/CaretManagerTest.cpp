// Caret ownership: who may show the caret, and who takes it away.
#include "EngineTestKit.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

TEST(CaretManager, ActivateDeactivateRules) {
    ProbeEditor a(0, 0, 10, 10), b(0, 0, 10, 10);
    GuiCaretManager cm;
    EXPECT_EQ(cm.getOwner(), nullptr);
    EXPECT_TRUE(cm.allow(nullptr));          // nobody owns it: only "nobody" is allowed
    EXPECT_FALSE(cm.allow(&a));

    cm.activate(&a);
    EXPECT_TRUE(cm.allow(&a));
    EXPECT_FALSE(cm.allow(&b));
    cm.deactivate(&b);                       // another editor leaves the owner alone
    EXPECT_EQ(cm.getOwner(), &a);
    cm.activate(&b);                         // the newest wins
    EXPECT_EQ(cm.getOwner(), &b);
    cm.deactivate(&b);
    EXPECT_EQ(cm.getOwner(), nullptr);

    cm.activate(&a);
    cm.deactivate(nullptr);                  // null always clears
    EXPECT_EQ(cm.getOwner(), nullptr);
    cm.activate(&a);
    cm.activate(nullptr);
    EXPECT_EQ(cm.getOwner(), nullptr);
}

TEST(CaretManager, FocusMovesTheCaret) {
    TestEngine eng;
    eng.openWindow(200, 100);
    GuiWindow* root = eng.root();
    auto* editor = root->addChild(new ProbeEditor(0, 0, 100, 20));
    auto* plain = root->addChild(new ProbeWidget(0, 40, 100, 20));
    GuiCaretManager& cm = eng.getCaretManager();

    root->setFocus(editor);
    EXPECT_EQ(cm.getOwner(), static_cast<IEditable*>(editor));
    root->setFocus(plain);                   // a widget that cannot edit takes the caret away
    EXPECT_EQ(cm.getOwner(), nullptr);
    cm.activate(editor);
    editor->requestDestroy();                // a dying owner gives it up
    root->processDestroyQueue();
    EXPECT_EQ(cm.getOwner(), nullptr);
}

TEST(CaretManager, TextInputRunsExactlyWhileAnEditorOwnsTheCaret) {
    TestEngine eng;
    eng.openWindow(200, 100);
    GuiWindow* root = eng.root();
    auto* editor = root->addChild(new ProbeEditor(0, 0, 100, 20));
    auto* other = root->addChild(new ProbeEditor(0, 20, 100, 20));
    auto* plain = root->addChild(new ProbeWidget(0, 40, 100, 20));
    GuiCaretManager& cm = eng.getCaretManager();
    SDL_StartTextInput();
    root->setFocus(plain);
    EXPECT_FALSE(SDL_IsTextInputActive());
    root->setFocus(editor);
    EXPECT_TRUE(SDL_IsTextInputActive());
    cm.deactivate(other);                    // not the owner: nothing changes
    EXPECT_TRUE(SDL_IsTextInputActive());

    // The place of the candidate window comes from the owner alone, and goes with it.
    cm.reportInputRect(editor, SDL_Rect{10, 12, 2, 16});
    cm.reportInputRect(other, SDL_Rect{90, 90, 2, 16});
    ASSERT_TRUE(cm.hasInputRect());
    EXPECT_EQ(cm.inputRect().x, 10);
    EXPECT_EQ(cm.inputRect().y, 12);
    root->setFocus(other);
    EXPECT_FALSE(cm.hasInputRect());
    EXPECT_TRUE(SDL_IsTextInputActive());
    cm.deactivate(nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_FALSE(cm.hasInputRect());
}
