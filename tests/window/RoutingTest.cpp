// How the root window routes events: hover, capture, focus and the caret, popups and the grab,
// the wheel, window events, commands and the modal drop, deferred deletion and widgets that die
// while events are under way, lookups, locate and resize.
#include "GuiStatusBar.h"
#include "TestEngine.h"
#include "WindowTestWidgets.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace wintest;

// The fixture's window is opened at this size and the resize test puts it back. Valid points run
// from (0, 0) to (399, 299); x = W already lies outside.
constexpr int W = 400, H = 300;

// One engine and one main window serve the whole suite, because opening them is done once in
// SetUpTestSuite. Each test adds its own widgets to the shared root, feeds it synthetic input and
// reads the root's bookkeeping and the widgets' logs. Anything a test changes on the root or
// engine beyond its widgets, popups, focus and commands has to be put back by that test, since
// TearDown does not reset it.
class WindowRouting : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new TestEngine();
        engine->openWindow(W, H);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    // Empties the shared root for the next test. Popups are closed and focus is dropped first,
    // then the remaining children are queued, and one run of the queue deletes them all.
    void TearDown() override {
        GuiWindow* w = root();
        w->closeAllPopups(false);
        w->setFocus(nullptr);
        // The loop walks a copy of the child list, so changes to mChildren during the loop cannot
        // invalidate the iteration.
        for (GuiObject* c : std::vector<GuiObject*>(w->mChildren)) w->enqueueDestroy(c);
        w->processDestroyQueue();
        ASSERT_TRUE(w->mChildren.empty());
        engine->commands.clear();
        // A handler left here could hold references to locals of the finished test and be called
        // by the next one.
        engine->onCommand = nullptr;
    }

    static GuiWindow* root() { return engine->root(); }
    // Gives the widget to the root, whose destroy queue deletes it in TearDown, and returns the
    // concrete type so tests can read its counters without a cast.
    template <class T>
    static T* add(T* w) {
        return root()->addChild(w);
    }
    // Builds a window event for the main window. Fields not set here are zero, and the window id
    // is what names the window the event belongs to.
    static SDL_Event windowEvent(Uint8 sub) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = MainAppWindow->id;
        e.window.event = sub;
        return e;
    }

    // Static because the suite hooks are static; it also lets the capture-free lambdas in the test
    // tables use engine and root().
    static TestEngine* engine;
};
TestEngine* WindowRouting::engine = nullptr;

TEST_F(WindowRouting, HoverEntersAndLeavesTheTopmostWidget) {
    auto* a = add(new Probe(1, 10, 10, 100, 50));
    auto* b = add(new Probe(2, 60, 30, 100, 50));  // added later: on top where they overlap

    engine->mouseMove(20, 20);
    EXPECT_EQ(a->enters, 1);
    // Enter positions are local to the widget: 20 - 10 = 10 on both axes.
    EXPECT_EQ(a->enterX, 10);
    EXPECT_EQ(a->enterY, 10);
    engine->mouseMove(30, 25);
    EXPECT_EQ(a->enters, 1) << "moving inside the widget enters it once";
    ASSERT_NE(a->last(SDL_MOUSEMOTION), nullptr);
    EXPECT_EQ(a->last(SDL_MOUSEMOTION)->x, 20);
    EXPECT_EQ(a->last(SDL_MOUSEMOTION)->y, 15);
    EXPECT_EQ(a->last(SDL_MOUSEMOTION)->obj, a);

    // (100, 50) lies in both widgets, since a spans x 10 to 110 and b spans 60 to 160. b wins,
    // with local position 100 - 60 = 40 and 50 - 30 = 20.
    engine->mouseMove(100, 50);
    EXPECT_EQ(a->leaves, 1);
    EXPECT_EQ(b->enters, 1);
    EXPECT_EQ(b->enterX, 40);
    EXPECT_EQ(b->enterY, 20);
    EXPECT_EQ(root()->mLastHover, b);

    engine->mouseMove(380, 280);
    EXPECT_EQ(b->leaves, 1);
    EXPECT_EQ(root()->mLastHover, nullptr);
    // One enter and one leave for each widget. The sum catches a repeated enter or leave that the
    // checks above would have missed.
    EXPECT_EQ(a->enters + a->leaves + b->enters + b->leaves, 4);
}

TEST_F(WindowRouting, DragStaysWithThePressedWidgetWithoutEnterOrLeave) {
    auto* a = add(new Probe(1, 10, 10, 100, 50));
    auto* b = add(new Probe(2, 200, 10, 100, 50));
    engine->mouseMove(20, 20);
    engine->mouseDown(20, 20);
    EXPECT_EQ(root()->mMouseCapture, a);

    // The first point lies inside b, the second in no widget; neither may disturb the capture.
    engine->mouseMove(250, 30);
    engine->mouseMove(390, 290);
    EXPECT_TRUE(b->got.empty());
    EXPECT_EQ(b->enters, 0);
    EXPECT_EQ(a->leaves, 0) << "no hover change during a capture";
    const Probe::Got* motion = a->last(SDL_MOUSEMOTION);
    ASSERT_NE(motion, nullptr);
    // Captured motion is still made local to a and is not clamped to its 100x50 size: 390 - 10 =
    // 380 and 290 - 10 = 280.
    EXPECT_EQ(motion->x, 380);
    EXPECT_EQ(motion->y, 280);

    engine->mouseUp(250, 30);
    const Probe::Got* up = a->last(SDL_MOUSEBUTTONUP);
    ASSERT_NE(up, nullptr) << "the release goes to the pressed widget wherever it happens";
    EXPECT_EQ(up->x, 240);
    EXPECT_EQ(up->y, 20);
    EXPECT_EQ(up->mId, 1);
    EXPECT_TRUE(b->got.empty());
    EXPECT_EQ(root()->mMouseCapture, nullptr);

    // Hover is brought up to date by a motion after the release: a gets its delayed leave, b its
    // enter, and b also receives the motion itself.
    engine->mouseMove(251, 30);
    EXPECT_EQ(a->leaves, 1) << "hover catches up after the release";
    EXPECT_EQ(b->enters, 1);
    EXPECT_EQ(b->count(SDL_MOUSEMOTION), 1u);
}

TEST_F(WindowRouting, AnyButtonPressFocusesAndCaptures) {
    for (Uint8 button : {Uint8(SDL_BUTTON_LEFT), Uint8(SDL_BUTTON_RIGHT), Uint8(SDL_BUTTON_MIDDLE)}) {
        auto* a = add(new Probe(1, 10, 10, 100, 50));
        auto* b = add(new Probe(2, 200, 10, 100, 50));
        // b starts with the focus, so the press has to take it away and lostFocus can be counted.
        root()->setFocus(b);
        engine->mouseDown(30, 30, button);
        EXPECT_EQ(root()->getFocus(), a) << int(button);
        EXPECT_TRUE(a->mHasFocus);
        EXPECT_FALSE(b->mHasFocus);
        EXPECT_EQ(b->lostFocus, 1);
        EXPECT_EQ(root()->mMouseCapture, a) << int(button);
        // The pointer is now over b, so a motion logged by a proves that the capture works for
        // this button too.
        engine->mouseMove(250, 30);
        EXPECT_EQ(a->count(SDL_MOUSEMOTION), 1u) << int(button);
        EXPECT_TRUE(b->got.empty());
        engine->mouseUp(250, 30, button);
        ASSERT_NE(a->last(SDL_MOUSEBUTTONUP), nullptr);
        EXPECT_EQ(a->last(SDL_MOUSEBUTTONUP)->button, button);
        // Run by hand after each button, so the next pass starts with fresh counters and no
        // widgets left over at the same places.
        TearDown();
    }
}

TEST_F(WindowRouting, FocusChangesMoveTheCaret) {
    GuiCaretManager& caret = engine->getCaretManager();
    auto* e = add(new Editor(1, 10, 10, 100, 30));
    auto* a = add(new Probe(2, 200, 10, 100, 30));

    engine->click(20, 20);
    EXPECT_EQ(caret.getOwner(), static_cast<IEditable*>(e));
    EXPECT_TRUE(e->mHasFocus);

    engine->click(210, 20);
    EXPECT_EQ(caret.getOwner(), nullptr) << "focusing a plain widget takes the caret away";
    EXPECT_EQ(e->lostFocus, 1);
    EXPECT_FALSE(e->mHasFocus);
    EXPECT_TRUE(a->mHasFocus);

    engine->click(211, 20);
    EXPECT_EQ(a->lostFocus, 0) << "focusing the focused widget changes nothing";

    root()->setFocus(e);
    EXPECT_EQ(caret.getOwner(), static_cast<IEditable*>(e));
    // The request merely queues the editor. No event or frame runs here, so the queue is processed
    // by hand.
    e->requestDestroy();
    root()->processDestroyQueue();
    EXPECT_EQ(caret.getOwner(), nullptr) << "a dying editor gives the caret up";
    EXPECT_EQ(root()->getFocus(), nullptr);
    // This one loss dates from setFocus(e) above; the editor's death adds none, as a no longer had
    // the focus.
    EXPECT_EQ(a->lostFocus, 1);
}

TEST_F(WindowRouting, PressOutsidePopupsClosesThemAndStillReachesTheWidgetBelow) {
    int deaths = 0;
    auto* a = add(new Probe(1, 10, 10, 100, 50));
    auto* bar = add(new FakeMenuBar(0, 270, 400, 30));
    // Marks a title as open, so that closing the popup has something to clear.
    bar->active = 0;
    auto* popup = new Probe(9, 200, 100, 100, 100);
    popup->deaths = &deaths;
    root()->openPopup(popup);
    EXPECT_TRUE(root()->isChild(popup));
    EXPECT_EQ(popup->mOwner, root());
    EXPECT_EQ(root()->mInputGrab, popup);

    engine->mouseDown(250, 150);
    ASSERT_EQ(popup->count(SDL_MOUSEBUTTONDOWN), 1u) << "a press inside goes to the popup";
    // 250 - 200 = 50: the grab delivers positions local to the popup.
    EXPECT_EQ(popup->last(SDL_MOUSEBUTTONDOWN)->x, 50);
    EXPECT_EQ(root()->mPopupStack.size(), 1u);
    EXPECT_EQ(root()->getFocus(), nullptr) << "the grab takes the press; nobody is focused";
    engine->mouseUp(250, 150);

    engine->mouseDown(20, 20);
    // From here the popup pointer is dead. The counter lives in the test, so the deletion can be
    // checked without touching the popup.
    EXPECT_EQ(deaths, 1) << "the popup is deleted before the press goes on";
    EXPECT_TRUE(root()->mPopupStack.empty());
    EXPECT_EQ(root()->mInputGrab, nullptr);
    EXPECT_EQ(root()->mActivePopup, nullptr);
    EXPECT_EQ(bar->cleared, 1) << "closing with commit clears the menu bar's title";
    ASSERT_EQ(a->count(SDL_MOUSEBUTTONDOWN), 1u);
    // 20 - 10 = 10: the same press that closed the popup goes on as an ordinary press, with local
    // coordinates, focus and capture.
    EXPECT_EQ(a->last(SDL_MOUSEBUTTONDOWN)->x, 10);
    EXPECT_EQ(root()->getFocus(), a);
    EXPECT_EQ(root()->mMouseCapture, a);
}

TEST_F(WindowRouting, ReleaseTakenByAPopupStillEndsTheCapture) {
    // A combo box or menu title opens its popup on the press; the release then goes to the
    // popup, and once the popup is gone the pointer must hover normally again.
    auto* opener = add(new Probe(1, 10, 10, 100, 30));
    auto* other = add(new Probe(2, 10, 100, 100, 30));
    Probe* popup = nullptr;
    // Opens the popup from inside the opener's own press handler, so the grab appears while that
    // press is still being routed. The test on popup keeps later events from opening a second one.
    opener->onEvent = [&](Probe&, GuiEvent& ev) {
        if (ev.raw->type != SDL_MOUSEBUTTONDOWN || popup) return;
        popup = new Probe(9, 10, 40, 100, 50);
        root()->openPopup(popup);
    };
    engine->mouseMove(20, 20);
    engine->mouseDown(20, 20);
    ASSERT_NE(popup, nullptr);
    // The release is over the opener, above the popup's top edge at y = 40. It still goes to the
    // popup, because the grab outranks both the position and the capture.
    engine->mouseUp(20, 20);
    EXPECT_EQ(popup->count(SDL_MOUSEBUTTONUP), 1u);
    EXPECT_EQ(opener->count(SDL_MOUSEBUTTONUP), 0u);
    EXPECT_EQ(root()->mMouseCapture, nullptr);

    root()->closeAllPopups(true);
    // Had the capture survived, this motion would go to the opener and other would see no enter.
    engine->mouseMove(20, 110);
    EXPECT_EQ(other->enters, 1);
    EXPECT_EQ(opener->leaves, 1);
    EXPECT_EQ(opener->count(SDL_MOUSEMOTION), 1u) << "only the motion before the press";
}

TEST_F(WindowRouting, ReleaseGoesOnlyToTheWidgetThatGotThePress) {
    // The focused widget lies under everything that is pressed here; only its own press may
    // bring it a release.
    auto* focused = add(new Probe(1, 10, 10, 300, 200));
    // One way for a press to happen, with the number of releases the focused widget may hear
    // afterwards.
    struct Way {
        const char* name;
        std::function<void()> press;         // a press at (50, 50), seen by someone else or nobody
        int upsToFocused;
    };
    const Way ways[] = {
        {"its own press", [] { engine->mouseDown(50, 50); }, 1},
        {"press taken by a popup that closed on it (a menu choice)", [] {
             // The popup covers (50, 50), so it takes the press. It closes itself in its handler,
             // and the release then finds neither popup nor capture, though the focused widget
             // lies right below.
             auto* popup = new Probe(9, 20, 20, 100, 100);
             popup->onEvent = [](Probe&, GuiEvent& ev) {
                 if (ev.raw->type == SDL_MOUSEBUTTONDOWN) root()->closeAllPopups(true);
             };
             root()->openPopup(popup);
             engine->mouseDown(50, 50);
         }, 0},
        {"capture cancelled before the release", [] {
             engine->mouseDown(50, 50);
             root()->cancelMouseCapture();
         }, 1},  // the synthetic release of the cancel; the real one reaches nobody
        {"press in no widget", [] {
             // (350, 250) is outside the focused widget, which ends at x = 310 and y = 210, so no
             // capture starts.
             engine->mouseDown(350, 250);
         }, 0},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        // Each pass starts with the same focus and an empty log, whatever the previous press did
        // to them.
        root()->setFocus(focused);
        focused->got.clear();
        w.press();
        // The release is over the focused widget in each case, so neither position nor focus alone
        // may be enough to deliver it.
        engine->mouseUp(50, 50);
        EXPECT_EQ(focused->count(SDL_MOUSEBUTTONUP), size_t(w.upsToFocused));
        EXPECT_EQ(root()->mMouseCapture, nullptr);
        EXPECT_TRUE(root()->mPopupStack.empty());
    }
}

// The menu bar is the exception to the rule that a press moves the focus: it captures the mouse,
// but the editor keeps focus and caret, so a menu command can still act on it.
TEST_F(WindowRouting, PressOnTheMenuBarLeavesTheFocus) {
    auto* e = add(new Editor(1, 10, 100, 100, 50));
    auto* bar = add(new FakeMenuBar(0, 0, 400, 25));
    GuiCaretManager& caret = engine->getCaretManager();
    engine->click(20, 110);
    ASSERT_EQ(root()->getFocus(), e);
    engine->mouseDown(20, 10);
    EXPECT_EQ(bar->count(SDL_MOUSEBUTTONDOWN), 1u);
    EXPECT_EQ(root()->mMouseCapture, bar) << "the bar still holds the mouse until the release";
    EXPECT_EQ(root()->getFocus(), e);
    EXPECT_TRUE(e->mHasFocus);
    EXPECT_EQ(e->lostFocus, 0);
    EXPECT_EQ(caret.getOwner(), e);
    engine->mouseUp(20, 10);
    EXPECT_EQ(bar->count(SDL_MOUSEBUTTONUP), 1u);
    // Typing after the menu press shows that text is still routed to the editor, not merely that
    // the focus pointer is unchanged.
    engine->text("b");
    EXPECT_EQ(e->count(SDL_TEXTINPUT), 1u);
}

// Opening a modal dialog must not leave another window with a popup that holds its grab. The
// cleanup has to happen whichever comes first in the main window, a frame or an event, so both
// ways are run.
TEST_F(WindowRouting, ModalDialogClosesThePopupsOfOtherWindows) {
    struct Way {
        const char* name;
        std::function<void()> next;          // what the main window sees after the dialog opened
    };
    const Way ways[] = {
        {"the next frame", [] { root()->update(SDL_GetTicks()); }},
        {"the next event", [] {
             SDL_Event e{};
             e.type = SDL_KEYDOWN;
             e.key.windowID = root()->windowId();
             e.key.keysym.sym = SDLK_a;
             GuiEvent ev;
             // The GuiEvent merely points at the SDL event, so e has to stay alive until
             // handleEvent returns.
             ev.raw = &e;
             root()->handleEvent(ev);        // straight in: no frame runs
         }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        int deaths = 0;
        auto* bar = add(new FakeMenuBar(0, 0, 400, 25));
        bar->active = 0;
        auto* popup = new Probe(9, 0, 25, 100, 100);
        popup->deaths = &deaths;
        root()->openPopup(popup);
        AppWindow* dlg = engine->openWindow(200, 100, "Dialog");
        // A popup of the dialog itself, open before the dialog becomes modal, which the cleanup
        // must spare.
        auto* own = new Probe(8, 0, 0, 50, 50);
        dlg->main_window->openPopup(own);

        engine->openModal(dlg->main_window);
        w.next();
        EXPECT_TRUE(root()->mPopupStack.empty());
        EXPECT_EQ(root()->mInputGrab, nullptr);
        EXPECT_EQ(bar->cleared, 1) << "the menu bar's title is cleared too";
        EXPECT_EQ(deaths, 1);
        // The dialog runs the same kind of frame that closed the main window's popup.
        dlg->main_window->update(SDL_GetTicks());
        EXPECT_EQ(dlg->main_window->mInputGrab, own) << "the dialog keeps its own";

        // The modal pointer is cleared before the dialog is destroyed, so the engine is not left
        // pointing at a dead window.
        engine->m_modal = nullptr;
        engine->requestDestroy(dlg->id);
        engine->processDestroyRequests();
        // Removes this pass's bar, so the next one has a single menu bar with a fresh cleared
        // count.
        root()->enqueueDestroy(bar);
        root()->processDestroyQueue();
    }
}

TEST_F(WindowRouting, KeysTextAndWheelGoToTheGrab) {
    auto* a = add(new Probe(1, 10, 10, 100, 50));
    // With this set, a would take a wheel turn over it if there were no grab.
    a->wheel = true;
    engine->click(20, 20);
    ASSERT_EQ(root()->getFocus(), a);
    auto* popup = new Probe(9, 200, 100, 100, 100);
    root()->openPopup(popup);
    // Drops the press and release of the focusing click, so an empty log below means that nothing
    // came during the grab.
    a->got.clear();

    engine->key(SDLK_a);
    engine->text("x");
    // (20, 20) is over a and outside the popup, which shows that the grab is asked before the
    // position.
    engine->wheel(20, 20, 1);
    EXPECT_TRUE(a->got.empty()) << "the focused widget hears nothing while a popup holds the grab";
    EXPECT_EQ(popup->count(SDL_KEYDOWN), 1u);
    EXPECT_EQ(popup->count(SDL_KEYUP), 1u);
    EXPECT_EQ(popup->count(SDL_TEXTINPUT), 1u);
    EXPECT_EQ(popup->count(SDL_MOUSEWHEEL), 1u);
    EXPECT_EQ(popup->last(SDL_KEYDOWN)->mId, 9);

    root()->closeTopPopup(false);
    engine->key(SDLK_b);
    EXPECT_EQ(a->count(SDL_KEYDOWN), 1u) << "with the grab gone keys reach the focused widget";
}

// The wheel looks under the pointer first, inside containers too, and falls back to the focused
// widget if nothing there wants it. It does not move the focus.
TEST_F(WindowRouting, WheelGoesToTheWidgetThatWantsItElseToTheFocusedOne) {
    auto* wants = add(new Probe(1, 10, 10, 100, 50));
    wants->wheel = true;
    auto* plain = add(new Probe(2, 200, 10, 100, 50));
    auto* box = add(new Clipper(3, 10, 100, 200, 100));
    auto* inner = box->add(new Probe(4, 10, 10, 50, 30));  // window (20, 110)
    inner->wheel = true;
    auto* focused = add(new Probe(5, 300, 200, 50, 50));
    engine->click(310, 210);
    ASSERT_EQ(root()->getFocus(), focused);

    struct Case {
        int x, y;
        Probe* target;
    };
    const Case cases[] = {
        {20, 20, wants},      // wants the wheel itself
        {30, 120, inner},     // a container hands the wheel to its child
        {150, 150, focused},  // container without a wheel-wanting child there
        {210, 20, focused},   // a plain widget passes the wheel on
        {390, 20, focused},   // nothing under the pointer
    };
    // All probes are checked for each case, so a wheel event delivered twice or to a bystander
    // fails as well as a missing one.
    const std::vector<Probe*> all{wants, plain, inner, focused};
    for (const Case& c : cases) {
        for (Probe* p : all) p->got.clear();
        engine->wheel(c.x, c.y, -1);
        for (Probe* p : all) {
            EXPECT_EQ(p->count(SDL_MOUSEWHEEL), p == c.target ? 1u : 0u) << c.x << "," << c.y << " id " << p->mId;
        }
        // Checks that the event carried the target's id. The -99 turns a missing event into a
        // failed comparison instead of a null dereference.
        EXPECT_EQ(c.target->last(SDL_MOUSEWHEEL) ? c.target->last(SDL_MOUSEWHEEL)->mId : -99, c.target->mId);
    }
}

// While popups are open, motion moves the grab between them. With a menu title open, the bar is
// asked first and can switch menus, and then the motion is used up.
TEST_F(WindowRouting, MotionMovesTheGrabAndSlidesAlongTheMenuBar) {
    auto* bar = add(new FakeMenuBar(0, 0, 400, 20));
    auto* low = new Probe(8, 100, 100, 100, 100);
    auto* high = new Probe(9, 150, 150, 100, 100);
    root()->openPopup(low);
    root()->openPopup(high);
    ASSERT_EQ(root()->mInputGrab, high);

    // Inside low alone, as high starts at (150, 150). The lower popup takes the grab although the
    // other was opened later.
    engine->mouseMove(110, 110);
    EXPECT_EQ(root()->mInputGrab, low) << "the popup under the pointer takes the grab";
    EXPECT_EQ(root()->mActivePopup, low);
    EXPECT_EQ(low->count(SDL_MOUSEMOTION), 1u);
    engine->mouseMove(160, 160);
    EXPECT_EQ(root()->mInputGrab, high) << "where popups overlap the higher one wins";
    engine->mouseMove(390, 290);
    EXPECT_EQ(root()->mInputGrab, high) << "outside all popups the grab stays";
    // The motions at (160, 160) and (390, 290). A point outside all popups is still delivered to
    // the holder of the grab.
    EXPECT_EQ(high->count(SDL_MOUSEMOTION), 2u);

    // Sliding needs an open title; until now the bar had none.
    bar->active = 0;
    engine->mouseMove(60, 5);
    EXPECT_EQ(bar->opened, std::vector<int>{1}) << "sliding onto another title opens its menu";
    EXPECT_EQ(high->count(SDL_MOUSEMOTION), 2u) << "and the motion goes nowhere else";
    engine->mouseMove(70, 5);
    EXPECT_EQ(bar->opened, std::vector<int>{1}) << "the open title does not reopen";
    // The pointer is still on title 1, so the bar has nothing to open and the motion goes to the
    // grab: 2 + 1 = 3.
    EXPECT_EQ(high->count(SDL_MOUSEMOTION), 3u);
    EXPECT_TRUE(bar->got.empty());
}

// A menu may keep its popup for reuse. Closing then takes it off the stack and out of the
// children, and whoever keeps it has to delete it.
TEST_F(WindowRouting, KeptPopupIsDetachedNotDeleted) {
    int deaths = 0;
    auto* kept = new KeptPopup(9, 100, 100, 50, 50);
    kept->deaths = &deaths;
    root()->openPopup(kept);
    root()->openPopup(kept);
    EXPECT_EQ(root()->mPopupStack.size(), 1u) << "opening an open popup lists it once";

    root()->closeAllPopups(true);
    EXPECT_TRUE(root()->mPopupStack.empty());
    EXPECT_FALSE(root()->isChild(kept));
    EXPECT_EQ(kept->mParent, nullptr);
    EXPECT_EQ(root()->mInputGrab, nullptr);
    // A press where the popup stood must neither reach it nor lead to its deletion.
    engine->mouseDown(120, 120);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(kept->got.empty());

    root()->openPopup(kept);
    EXPECT_TRUE(root()->isChild(kept)) << "reopened for reuse";
    root()->closeTopPopup(false);
    // Even an explicit request leaves the detached popup alive once the queue has run.
    kept->requestDestroy();
    root()->processDestroyQueue();
    EXPECT_EQ(deaths, 0) << "the window deletes only what it owns";
    delete kept;
    EXPECT_EQ(deaths, 1);
}

// A popup kept by its menu can outlive the window it was shown in, so it may hold on neither to
// that window's texture nor to its pointers. Closing the popup and destroying the window are both
// tried.
TEST_F(WindowRouting, KeptPopupDropsItsPictureAndOutlivesItsWindow) {
    int deaths = 0;
    auto* kept = new KeptPopup(9, 10, 10, 50, 30);
    kept->deaths = &deaths;
    kept->cache = true;
    AppWindow* second = engine->openWindow(200, 150, "Zweit");
    GuiWindow* other = second->main_window;
    other->openPopup(kept);
    other->render(second->renderer);         // a window's first frame makes no pictures
    other->render(second->renderer);
    ASSERT_NE(kept->mCacheTexture, nullptr) << "drawn through the cache of the second window";

    other->closeAllPopups(true);
    EXPECT_EQ(kept->mCacheTexture, nullptr) << "a picture of the second window's renderer";
    // The dirty flag makes the next cached drawing build a new picture, possibly with another
    // window's renderer.
    EXPECT_TRUE(kept->mCacheDirty);

    other->openPopup(kept);                  // open while its window goes
    // Copied before the call, because second is gone once its window is destroyed.
    const Uint32 id = second->id;
    ASSERT_TRUE(engine->destroyWindow(id));
    EXPECT_EQ(deaths, 0) << "the window does not delete a popup its menu keeps";
    // Both links to the dead window are cut, so the delete below has no way back into it.
    EXPECT_EQ(kept->mParent, nullptr);
    EXPECT_EQ(kept->mOwner, nullptr);
    delete kept;
    EXPECT_EQ(deaths, 1);
}

TEST_F(WindowRouting, WindowFocusLossClosesPopupsAndEndsHover) {
    int deaths = 0;
    auto* a = add(new Probe(1, 10, 10, 100, 50));
    auto* bar = add(new FakeMenuBar(0, 270, 400, 30));
    bar->active = 2;
    engine->mouseMove(20, 20);
    auto* popup = new Probe(9, 200, 100, 100, 100);
    popup->deaths = &deaths;
    root()->openPopup(popup);

    engine->send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(bar->cleared, 1);
    EXPECT_EQ(a->leaves, 1);
    EXPECT_EQ(root()->mLastHover, nullptr);
    const Probe::Got* seen = a->last(SDL_WINDOWEVENT);
    ASSERT_NE(seen, nullptr) << "every child sees window events";
    EXPECT_EQ(bar->count(SDL_WINDOWEVENT), 1u);
    EXPECT_EQ(seen->obj, nullptr) << "window events are broadcast, not delivered";

    // Other window events are broadcast as well, but they leave the hover alone; the count goes
    // from 1 to 2.
    engine->send(windowEvent(SDL_WINDOWEVENT_EXPOSED));
    EXPECT_EQ(a->count(SDL_WINDOWEVENT), 2u);
    EXPECT_EQ(a->leaves, 1);
}

// A null source is replaced by the window itself, while the id and parameter pass through
// unchanged. A source that is given is kept.
TEST_F(WindowRouting, CommandWithoutSourceNamesTheWindow) {
    root()->dispatchCommand(GUI_CMD_BUTTON, 7, 42, nullptr);
    ASSERT_EQ(engine->commands.size(), 1u);
    const TestEngine::Seen& c = engine->commands[0];
    EXPECT_EQ(c.cmd_id, GUI_CMD_BUTTON);
    EXPECT_EQ(c.source_id, 7);
    EXPECT_EQ(c.param, 42);
    EXPECT_EQ(c.source, root());
    EXPECT_EQ(c.window_id, MainAppWindow->id);

    auto* a = add(new Probe(3, 0, 0, 10, 10));
    root()->dispatchCommand(GUI_CMD_SLIDER_CHANGED, 3, -1, a);
    ASSERT_EQ(engine->commands.size(), 2u);
    EXPECT_EQ(engine->commands[1].source, a);
}

TEST_F(WindowRouting, ModalDialogSilencesOtherWindowsAndEndsTheirDrag) {
    auto* a = add(new Probe(1, 10, 10, 100, 50));
    // No release follows, so the drag is still going on when the dialog opens.
    engine->mouseDown(20, 20);
    ASSERT_EQ(root()->mMouseCapture, a);
    AppWindow* dlg = engine->openWindow(200, 100, "Dialog");
    ASSERT_NE(dlg, MainAppWindow);
    a->got.clear();

    // The drag ends inside this call: the checks follow without a frame or another event.
    engine->openModal(dlg->main_window);
    EXPECT_EQ(root()->mMouseCapture, nullptr);
    ASSERT_EQ(a->got.size(), 1u) << "the drag ends with a synthetic release";
    const Probe::Got& up = a->got[0];
    EXPECT_EQ(up.type, Uint32(SDL_MOUSEBUTTONUP));
    EXPECT_EQ(up.button, SDL_BUTTON_LEFT);
    // A handler can tell this release from a real one. Its raw position is (-1, -1) and its id -1,
    // and x is 0 where a local conversion would give -1 - 10 = -11.
    EXPECT_EQ(up.rawX, -1);
    EXPECT_EQ(up.rawY, -1);
    EXPECT_EQ(up.x, 0);
    EXPECT_EQ(up.mId, -1);

    root()->dispatchCommand(GUI_CMD_BUTTON, 1, 0, a);
    EXPECT_TRUE(engine->commands.empty()) << "the main window's command is dropped";
    dlg->main_window->dispatchCommand(GUI_CMD_BUTTON, 5, 0, nullptr);
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].window_id, dlg->id);

    // Once the dialog is no longer modal, the main window's commands get through again: one from
    // the dialog plus one from the root makes two.
    engine->m_modal = nullptr;
    engine->requestDestroy(dlg->id);
    engine->processDestroyRequests();
    root()->dispatchCommand(GUI_CMD_BUTTON, 1, 0, a);
    EXPECT_EQ(engine->commands.size(), 2u);
}

TEST_F(WindowRouting, QueuedTwiceIsDeletedOnce) {
    int deaths = 0;
    auto* a = add(new Probe(1, 10, 10, 100, 50));
    a->deaths = &deaths;
    root()->setFocus(a);
    // The two ways of queueing, through the window and through the widget, share one queue that
    // lists a widget once; a second entry would mean a double delete.
    root()->enqueueDestroy(a);
    a->requestDestroy();
    EXPECT_EQ(root()->mDestroyQueue.size(), 1u);
    root()->processDestroyQueue();
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(root()->isChild(a));
    EXPECT_EQ(root()->getFocus(), nullptr);
    EXPECT_TRUE(root()->mDestroyQueue.empty());
    // Another run finds the queue empty and must not delete again.
    root()->processDestroyQueue();
    EXPECT_EQ(deaths, 1);
}

TEST_F(WindowRouting, PopupClosedOutsideEventDeliveryIsGoneByTheNextFrame) {
    int deaths = 0;
    auto* popup = new Probe(9, 100, 100, 50, 50);
    popup->deaths = &deaths;
    root()->openPopup(popup);
    // No event is being routed here, so nothing runs the queue at the end of the call; the next
    // frame has to.
    root()->closeTopPopup(true);             // as a screenplay step or a timer would
    EXPECT_EQ(deaths, 0) << "deletion is deferred";
    engine->step();
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(root()->isChild(popup));
}

TEST_F(WindowRouting, WidgetDestroyingItselfMidEventLivesUntilRoutingEnds) {
    int deaths = 0;
    std::vector<Uint32> heard;
    auto* a = add(new Probe(1, 10, 10, 100, 50));
    a->deaths = &deaths;
    // The press handler asks for its own deletion twice and then feeds in another event. The queue
    // may run only after the outermost event is done, not at the end of the nested one.
    a->onEvent = [&](Probe& self, GuiEvent& ev) {
        heard.push_back(ev.raw->type);
        if (ev.raw->type != SDL_MOUSEBUTTONDOWN) return;
        self.requestDestroy();
        self.requestDestroy();
        // A nested delivery (a command handler that feeds the window an event) must not
        // delete the widget whose handler is still running.
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.windowID = MainAppWindow->id;
        GuiEvent inner;
        inner.raw = &key;
        // The press has already focused the widget, so this key comes back into the same handler,
        // which logs it and returns at the type check. A queued widget still hears events until it
        // is deleted.
        root()->handleEvent(inner);
        self.mColor = SDL_Color{1, 2, 3, 255};  // still alive: ASan catches a use after free
        // Logs 1 if the widget outlived the nested delivery, so survival and order can be checked
        // with a single comparison below.
        heard.push_back(deaths == 0 ? 1u : 0u);
    };
    engine->mouseMove(20, 20);
    engine->mouseDown(20, 20);
    EXPECT_EQ(deaths, 1);
    // The nested key stands between the press and the survival mark, as it was handled while the
    // press handler was still running.
    EXPECT_EQ(heard, (std::vector<Uint32>{SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_KEYDOWN, 1u}));
    EXPECT_EQ(root()->getFocus(), nullptr);
    EXPECT_EQ(root()->mMouseCapture, nullptr);
    EXPECT_EQ(root()->mLastHover, nullptr);

    // Everything that would have gone to the dead widget now goes nowhere.
    engine->mouseMove(30, 30);
    engine->mouseUp(30, 30);
    engine->key(SDLK_x);
    engine->wheel(30, 30, 1);
    engine->step(2);
    // Still the four entries from above: focus, capture and hover were cleared, so no later input
    // found its way to the dead widget.
    EXPECT_EQ(heard.size(), 4u);
}

// Here a container deletes its child at once, without the destroy queue. The window must still
// drop each pointer it holds to the child, even though the child was not its own.
TEST_F(WindowRouting, NestedWidgetDeletedByItsContainerIsForgotten) {
    auto* box = add(new Clipper(1, 10, 10, 200, 100));
    auto* kid = box->add(new Probe(2, 10, 10, 50, 30));
    kid->setTooltip("Hilfe");
    box->tip = kid;
    engine->mouseMove(30, 30);
    root()->setFocus(kid);
    // Passes a far-off time, so the tooltip comes up without any real waiting.
    root()->update(100000);
    ASSERT_EQ(root()->mTooltipTarget, kid);

    box->removeAndDelete(kid);
    EXPECT_EQ(root()->getFocus(), nullptr);
    EXPECT_EQ(root()->mTooltipTarget, nullptr);
    // Key, drawing and frames use the focus and tooltip pointers, so a stale one would be followed
    // here.
    engine->key(SDLK_x);
    engine->renderAndRead();
    engine->step(2);
}

TEST_F(WindowRouting, LookupsSearchPopupsChildrenAndNestedWidgets) {
    auto* box = add(new Clipper(1, 10, 10, 200, 100));
    auto* kid = box->add(new Probe(2, 10, 10, 50, 30));
    kid->setName("kid");
    auto* twin = add(new Probe(3, 300, 10, 50, 30));
    twin->setName("kid");
    auto* unnamed = add(new Probe(4, 300, 100, 50, 30));
    (void)unnamed;
    root()->setName("root");

    // box was added before twin and its children are searched before its next sibling, so the
    // nested kid is found first.
    EXPECT_EQ(root()->findByName("kid"), kid) << "first in insertion order, depth first";
    EXPECT_EQ(root()->findByName("root"), root());
    // An empty name matches nothing, although there is a widget without a name.
    EXPECT_EQ(root()->findByName(""), nullptr);
    EXPECT_EQ(root()->findByName("nobody"), nullptr);
    // The root is shared by the suite, so its name is taken back.
    root()->setName("");

    // kid covers x 20 to 70 and y 20 to 50 in window coordinates, its position in the box added to
    // the box's own. (15, 15) is in the box but misses it.
    EXPECT_EQ(root()->objectAt(25, 25), kid) << "the deepest widget";
    EXPECT_EQ(root()->objectAt(15, 15), box);
    EXPECT_EQ(root()->objectAt(250, 250), root());
    EXPECT_EQ(root()->objectAt(W, 0), nullptr);

    twin->part = "row:1";
    twin->partBox = SDL_Rect{300, 20, 50, 10};
    auto* popup = new Probe(9, 100, 150, 100, 100);
    popup->part = "row:1";
    popup->partBox = SDL_Rect{100, 160, 100, 10};
    GuiObject* owner = nullptr;
    SDL_Rect r{};
    ASSERT_TRUE(root()->findPart("row:1", owner, r));
    EXPECT_EQ(owner, twin);
    // The popup comes after twin in time but is searched before it, so the same part name now
    // yields another owner.
    root()->openPopup(popup);
    ASSERT_TRUE(root()->findPart("row:1", owner, r));
    EXPECT_EQ(owner, popup) << "open popups answer first";
    EXPECT_EQ(r.y, 160);
    EXPECT_FALSE(root()->findPart("row:2", owner, r));
}

// locate returns the part of a widget left after clipping by its ancestors and a click point
// inside it. It fails if that part is empty, covered by another widget, or the target is not in
// this window.
TEST_F(WindowRouting, LocateAimsAtTheVisiblePartAndFailsForCoveredOrClipped) {
    auto* open = add(new Probe(1, 10, 10, 100, 50));
    auto* hidden = add(new Probe(2, 200, 10, 50, 50));
    add(new Probe(3, 190, 0, 100, 100));       // covers hidden completely
    auto* box = add(new Clipper(4, 10, 100, 100, 100));
    auto* partly = box->add(new Probe(5, 50, 50, 100, 40));  // window (60, 150), half outside the box
    auto* away = box->add(new Probe(6, 150, 10, 30, 30));    // window (160, 110), wholly outside
    // At window (20, 110) and 20x20, it lies wholly within the next sibling, which spans (15, 105)
    // to (55, 145).
    auto* under = box->add(new Probe(7, 10, 10, 20, 20));
    box->add(new Probe(8, 5, 5, 40, 40));                      // a later sibling over "under"
    // Not added to any window, so it cannot be located although its position would fit.
    Probe loose(9, 10, 10, 10, 10);

    int wx = 0, wy = 0;
    // Screen rectangles are window rectangles moved by the window's position on the desktop, which
    // differs from run to run.
    SDL_GetWindowPosition(MainAppWindow->window, &wx, &wy);
    struct Case {
        const GuiObject* target;
        bool ok;
        SDL_Rect window;
        SDL_Point click;
    };
    // Clicks aim at the middle of the visible part. partly runs from x = 60 to 160 but the box
    // ends at 110, leaving 50 pixels: 60 + 25 = 85 and 150 + 20 = 170. For the box, a child at its
    // middle does not count as cover.
    const Case cases[] = {
        {open, true, {10, 10, 100, 50}, {60, 35}},
        {partly, true, {60, 150, 50, 40}, {85, 170}},
        {box, true, {10, 100, 100, 100}, {60, 150}},
        {root(), true, {0, 0, W, H}, {W / 2, H / 2}},
        {hidden, false, {}, {}},
        {away, false, {}, {}},
        {under, false, {}, {}},
        {&loose, false, {}, {}},
        {nullptr, false, {}, {}},
    };
    for (const Case& c : cases) {
        GuiLocation loc;
        const int id = c.target ? c.target->mId : -99;
        ASSERT_EQ(root()->locate(c.target, loc), c.ok) << "id " << id;
        if (!c.ok) continue;
        EXPECT_TRUE(SDL_RectEquals(&loc.window, &c.window)) << "id " << id << " " << loc.window.x << ","
                                                             << loc.window.y << " " << loc.window.w << "x"
                                                             << loc.window.h;
        EXPECT_EQ(loc.click.x, c.click.x) << "id " << id;
        EXPECT_EQ(loc.click.y, c.click.y) << "id " << id;
        EXPECT_EQ(loc.screen.x, c.window.x + wx);
        EXPECT_EQ(loc.screen.y, c.window.y + wy);
        EXPECT_EQ(loc.screen.w, c.window.w);
    }

    GuiLocation loc;
    // The part spans x 100 to 140 and the box ends at 110, so 10 pixels remain and the click goes
    // to 100 + 5 = 105.
    ASSERT_TRUE(root()->locate(partly, SDL_Rect{100, 150, 40, 10}, loc)) << "a part is clipped by the ancestors";
    EXPECT_EQ(loc.window.w, 10);
    EXPECT_EQ(loc.click.x, 105) << "aimed at the part of the part inside the container";
    EXPECT_EQ(loc.click.y, 155);
    EXPECT_FALSE(root()->locate(partly, SDL_Rect{120, 150, 10, 10}, loc)) << "part lies outside the container";
}

// Followers keep their gap to the right or bottom edge, so their size changes with the window
// while their position stays.
TEST_F(WindowRouting, ResizeRearrangesStatusBarMenuBarAndFollowers) {
    auto* status = add(new GuiStatusBar(root(), 1, GREY, GuiDefaultFont));
    auto* bar = add(new FakeMenuBar(0, 0, W, 20));
    auto* both = add(new Follower(10, 40, 380, 200, true, true));    // gaps: right 10, bottom 60
    auto* wide = add(new Follower(20, 50, 100, 30, true, false));    // right gap 280
    auto* still = add(new Follower(30, 60, 40, 40, false, false));
    auto* plain = add(new Probe(2, 5, 5, 20, 20));
    // Adding widgets may already have refreshed the bar, so only the difference made by the resize
    // is compared.
    const int barRefreshes = bar->refreshes;

    root()->resize(MainAppWindow->renderer, 500, 400);
    EXPECT_EQ(root()->mWidth, 500);
    EXPECT_EQ(status->mY, 400 - status->mHeight);
    EXPECT_EQ(bar->refreshes, barRefreshes + 1);
    // 500 - 10 left - 10 gap = 480 wide, and 400 - 40 top - 60 gap = 300 high.
    EXPECT_EQ(both->mWidth, 480);
    EXPECT_EQ(both->mHeight, 300);
    // 500 - 20 left - 280 gap = 200; the height stays, as this one follows the right edge alone.
    EXPECT_EQ(wide->mWidth, 200);
    EXPECT_EQ(wide->mHeight, 30);
    EXPECT_EQ(still->resizes, 0) << "a follower of neither edge is left alone";
    EXPECT_EQ(plain->mWidth, 20);
    EXPECT_EQ(root()->mResizeCooldownFrames, 15);

    // Too small for the gaps: 15 - 10 - 10 = -5 and 30 - 40 - 60 = -70, so both sizes stop at one
    // pixel.
    root()->resize(MainAppWindow->renderer, 15, 30);
    EXPECT_EQ(both->mWidth, 1) << "never narrower than one pixel";
    EXPECT_EQ(both->mHeight, 1);
    EXPECT_EQ(status->mY, 30 - status->mHeight);

    // Puts the shared root back to its usual size, which the coordinates in other tests rely on.
    root()->resize(MainAppWindow->renderer, W, H);
}

}  // namespace
