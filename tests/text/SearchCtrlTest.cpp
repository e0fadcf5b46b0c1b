// The search field: where the inner control sits, one report per change, the clear button,
// and that presses and keys end up in the inner control.
#include "GuiSearchCtrl.h"
#include "GuiTextCtrl.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const SDL_Color PALE{240, 240, 240, 255};

// The engine and its window live for the whole suite, while gtest builds a new fixture object for
// each test. So reports starts at 0 each time, and TearDown has to empty the shared window.
class SearchCtrlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new TestEngine();
        engine->openWindow(400, 200);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    void TearDown() override {
        GuiWindow* w = engine->root();
        // The focus goes first, while the controls still exist, and the window's other raw
        // pointers are cleared before the objects they may point to are deleted.
        w->setFocus(nullptr);
        w->mMouseCapture = w->mLastHover = w->mTooltipTarget = nullptr;
        std::vector<GuiObject*> kids;
        // Swapping empties the window's child list before the first delete, so a destructor that
        // touches that list cannot disturb the loop.
        kids.swap(w->mChildren);
        for (GuiObject* c : kids) delete c;
    }
    // At (20, 30), 280 x 24, counting its reports.
    GuiSearchCtrl* search(int w = 280, int h = 24) {
        auto* s = engine->root()->addChild(new GuiSearchCtrl(nullptr, 5001, 20, 30, w, h, PALE, GuiDefaultFace));
        // The callback holds the fixture's this pointer. That works because TearDown deletes the
        // control before the fixture object goes.
        s->mOnSearchChanged = [this]() { ++reports; };
        return s;
    }
    static TestEngine* engine;
    int reports = 0;
};
TestEngine* SearchCtrlTest::engine = nullptr;

TEST_F(SearchCtrlTest, InnerControlGeometryForSmallSizes) {
    struct Case {
        int w, h;
        SDL_Rect inner;
    };
    // The inner control starts 20 right of and 2 below the outer corner (20, 30), is 40 narrower
    // and 4 lower, and never gets smaller than 1. Width 41 gives 1, and width 40 would give 0 and
    // is raised to 1; height 5 gives 1, height 4 is raised to 1.
    const std::vector<Case> cases = {
        {280, 24, {40, 32, 240, 20}}, {41, 24, {40, 32, 1, 20}}, {40, 24, {40, 32, 1, 20}},
        {30, 24, {40, 32, 1, 20}},    {0, 24, {40, 32, 1, 20}},  {280, 5, {40, 32, 240, 1}},
        {280, 4, {40, 32, 240, 1}},   {280, 0, {40, 32, 240, 1}},
    };
    for (const Case& c : cases) {
        GuiSearchCtrl* s = search(c.w, c.h);
        const GuiTextCtrl* t = s->getInnerTextCtrl();
        EXPECT_EQ(t->mX, c.inner.x) << c.w << "x" << c.h;
        EXPECT_EQ(t->mY, c.inner.y) << c.w << "x" << c.h;
        EXPECT_EQ(t->mWidth, c.inner.w) << c.w << "x" << c.h;
        EXPECT_EQ(t->mHeight, c.inner.h) << c.w << "x" << c.h;
        EXPECT_EQ(t->mParent, s);
        // The search field was constructed with a null first argument, yet once it is added the
        // inner control must name the window as its owner.
        EXPECT_EQ(t->mOwner, engine->root());
        // Drawing is part of the check, as the degenerate sizes must get through it too.
        s->render(MainAppWindow->renderer);
        // Removes this case's control so that the next one stands alone in the window. gtest calls
        // TearDown once more after the loop, then with no children left.
        TearDown();
    }
}

TEST_F(SearchCtrlTest, TypingReportsOnceAndTheClearButtonEmptiesAndFocuses) {
    GuiSearchCtrl* s = search();
    EXPECT_FALSE(s->hasClearButton());
    engine->click(150, 42);                           // into the text
    EXPECT_EQ(engine->root()->getFocus(), s->getInnerTextCtrl());
    engine->text("b");
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(s->getText(), "b");
    EXPECT_TRUE(s->hasClearButton());
    // The caret moves in front of "b", so the next letter makes "ab". The move itself must not
    // report, which the count of 2 below confirms.
    engine->key(SDLK_LEFT);                           // keys reach the inner control directly
    engine->text("a");
    EXPECT_EQ(s->getText(), "ab");
    EXPECT_EQ(reports, 2);

    // Without this the focus check after the clear would pass even if the button did not set the
    // focus.
    engine->root()->setFocus(nullptr);
    // x is 290, ten pixels inside the right edge at 300 and beyond the inner control, which ends
    // at 280.
    engine->click(20 + 280 - 10, 42);                 // the cross
    EXPECT_EQ(s->getText(), "");
    EXPECT_EQ(reports, 3);
    EXPECT_FALSE(s->hasClearButton());
    EXPECT_EQ(engine->root()->getFocus(), s->getInnerTextCtrl());
    // Without text the clear area is part of the field: a press only focuses.
    engine->click(20 + 280 - 10, 42);
    EXPECT_EQ(reports, 3);
}

TEST_F(SearchCtrlTest, SetTextReportsOnlyChanges) {
    GuiSearchCtrl* s = search();
    s->setText("kiwi");
    s->setText("kiwi");
    EXPECT_TRUE(s->setValueText("kiwi"));
    // Three calls with the same value, through both setters, count as one change.
    EXPECT_EQ(reports, 1);
    std::string v;
    EXPECT_TRUE(s->getValueText(v));
    EXPECT_EQ(v, "kiwi");
    EXPECT_TRUE(s->setValueText(""));
    EXPECT_EQ(reports, 2);
}

TEST_F(SearchCtrlTest, MagnifierPressGivesTheInnerControlFocusAndCaret) {
    GuiSearchCtrl* s = search();
    s->setText("abc");
    // x = 25 lies in the outer field but left of the inner control, which starts at 40, so the
    // outer field has to pass the focus on.
    engine->click(25, 42);
    GuiTextCtrl* t = s->getInnerTextCtrl();
    EXPECT_EQ(engine->root()->getFocus(), t);
    EXPECT_TRUE(t->mHasFocus);
    EXPECT_EQ(engine->getCaretManager().getOwner(), static_cast<IEditable*>(t));
    // The one report comes from setText above; the press adds none.
    EXPECT_EQ(reports, 1);
    // A right press does nothing.
    engine->root()->setFocus(nullptr);
    engine->mouseDown(25, 42, SDL_BUTTON_RIGHT);
    engine->mouseUp(25, 42, SDL_BUTTON_RIGHT);
    EXPECT_NE(engine->root()->getFocus(), t);
}

TEST_F(SearchCtrlTest, ClearingScrollsTheInnerControlBackToItsStart) {
    GuiSearchCtrl* s = search(120, 24);
    engine->click(60, 42);
    // 72 characters cannot fit into an inner control 80 pixels wide, so the text must scroll.
    for (int i = 0; i < 6; ++i) engine->text("Wassermelone");
    GuiTextCtrl* t = s->getInnerTextCtrl();
    ASSERT_GT(t->getScrollX(), 0);
    engine->click(20 + 120 - 10, 42);
    EXPECT_EQ(s->getText(), "");
    EXPECT_EQ(t->getScrollX(), 0);
    EXPECT_EQ(t->getCursor(), 0);
}

TEST_F(SearchCtrlTest, DestroyedWhileItsInnerControlHasTheFocus) {
    GuiSearchCtrl* s = search();
    engine->click(150, 42);
    // The request only queues the control; processDestroyQueue below deletes it. The focus sits on
    // its child, so the window must forget a pointer to an object nested in the destroyed one.
    s->requestDestroy();
    engine->root()->processDestroyQueue();
    EXPECT_EQ(engine->root()->getFocus(), nullptr);
    // With no focus left, text and keys must reach nobody. A stale focus pointer would be used
    // here.
    engine->text("x");
    engine->key(SDLK_a);
}

}  // namespace
