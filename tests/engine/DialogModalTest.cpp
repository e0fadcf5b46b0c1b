// Dialog windows, the modal state, window destruction and the drawing-surface resize.
#include "EngineTestKit.h"
#include "GuiDialog.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const SDL_Color kGrey{200, 200, 200, 255};

// A dialog class with an extra constructor argument that counts its life.
class CountingDialog : public GuiDialog {
public:
    // The two extra arguments come after the usual dialog ones. The counter is borrowed: the
    // destructor still writes through it, so the dialog has to be gone before the counter leaves
    // its scope.
    CountingDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color c, int tag, int* alive)
        : GuiDialog(aw, id, x, y, w, h, c), mTag(tag), mAlive(alive) {
        ++*mAlive;
    }
    ~CountingDialog() override { --*mAlive; }
    const char* className() const override { return "CountingDialog"; }
    int mTag;
    int* mAlive;
};

// Gives the first match or null. The result points into eng.commands, so it must be used before
// that list is cleared or grows.
const TestEngine::Seen* findCommand(const TestEngine& eng, int cmd) {
    for (const auto& s : eng.commands)
        if (s.cmd_id == cmd) return &s;
    return nullptr;
}

// Centred unless told otherwise, which makes the result depend on MainAppWindow. The size of
// 300x200 enters the position sums of the tests, and a failed creation comes back as null.
AppWindow* openDialog(TestEngine& eng, int x = SDL_WINDOWPOS_CENTERED, int y = SDL_WINDOWPOS_CENTERED) {
    return eng.createAppDialog(&eng, "Dialog", x, y, 300, 200, SDL_WINDOW_SHOWN, kGrey);
}

SDL_Point positionOf(AppWindow* aw) {
    SDL_Point p{0, 0};
    SDL_GetWindowPosition(aw->window, &p.x, &p.y);
    return p;
}

}  // namespace

TEST(Dialogs, CentredDialogStaysInsideTheUsableArea) {
    TestEngine eng;
    AppWindow* main = eng.createAppWindow(&eng, "Main", 900, 100, 400, 300, SDL_WINDOW_SHOWN, kGrey);
    // The centring works from this global, so it has to name the window whose rectangle is used
    // below: middle at x = 900 + 200 = 1100 and y = 100 + 150 = 250.
    MainAppWindow = main;
    // Both macros have the same value in SDL, so either spelling must be recognised as "centred".
    // Half the dialog is taken off the middle: 1100 - 150 = 950 and 250 - 100 = 150. At 950 the
    // right edge would be 1250, past the usable width of 1024, so x is pulled back to 724.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED_DISPLAY(0);
    eng.resolveDialogPosition(x, y, 300, 200);
    EXPECT_EQ(x, 1024 - 300);                // shifted left from 950
    EXPECT_EQ(y, 150);
    int ex = 33, ey = SDL_WINDOWPOS_CENTERED;
    eng.resolveDialogPosition(ex, ey, 300, 200);
    EXPECT_EQ(ex, 33);                       // explicit coordinates stay
    EXPECT_EQ(ey, 150);

    AppWindow* dlg = openDialog(eng);
    ASSERT_NE(dlg, nullptr);
    SDL_Point p = positionOf(dlg);
    EXPECT_EQ(p.x, 724);
    EXPECT_EQ(p.y, 150);
    EXPECT_STREQ(dlg->main_window->className(), "GuiDialog");
    EXPECT_NE(dynamic_cast<GuiDialog*>(dlg->main_window), nullptr);
    EXPECT_EQ(MainAppWindow, main);          // a dialog never becomes the main window
}

TEST(Dialogs, CreateAsBuildsTheGivenClassWithItsArguments) {
    TestEngine eng;
    eng.openWindow();
    int alive = 0;
    AppWindow* aw = eng.createAppDialogAs<CountingDialog>(&eng, "Counted", 40, 50, 250, 120, 17, &alive);
    ASSERT_NE(aw, nullptr);
    auto* d = dynamic_cast<CountingDialog*>(aw->main_window);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->mTag, 17);
    EXPECT_EQ(d->mId, -1);
    EXPECT_EQ(d->mWidth, 250);
    EXPECT_EQ(d->mColor.r, 200);
    EXPECT_EQ(d->getEngine(), &eng);
    EXPECT_EQ(aw->title, "Counted");
    EXPECT_TRUE(SDL_GetWindowFlags(aw->window) & SDL_WINDOW_SHOWN);
    SDL_Point p = positionOf(aw);
    EXPECT_EQ(p.x, 40);
    EXPECT_EQ(p.y, 50);
    EXPECT_EQ(alive, 1);
    // This files a request; the window goes during the step. The counter was declared after the
    // engine and ends before it, so the dialog must not be left for the engine's destructor.
    eng.requestDestroy(aw->id);
    eng.step(1);
    EXPECT_EQ(alive, 0);
}

TEST(Dialogs, FailedCreationLeavesNothingBehind) {
    TestEngine eng;
    eng.openWindow();
    size_t windows = GuiGlobalWindowList.size();
    size_t ids = eng.m_byId.size();
    int alive = 0;

    // One arming covers one creation, so it is repeated before each of the three ways to make a
    // window.
    GuiSimulateWindowFinishFailure(true);
    EXPECT_EQ(eng.createAppDialogAs<CountingDialog>(&eng, "Fails", 10, 10, 100, 100, 1, &alive), nullptr);
    EXPECT_EQ(alive, 0);                     // the root was deleted again
    GuiSimulateWindowFinishFailure(true);
    EXPECT_EQ(openDialog(eng), nullptr);
    GuiSimulateWindowFinishFailure(true);
    EXPECT_EQ(eng.createAppWindow(&eng, "Fails", 10, 10, 100, 100, SDL_WINDOW_SHOWN, kGrey), nullptr);

    EXPECT_EQ(GuiGlobalWindowList.size(), windows);
    EXPECT_EQ(eng.m_byId.size(), ids);
    eng.step(1);                             // and the loop does not trip over leftovers
    EXPECT_NE(openDialog(eng), nullptr);     // the failure was for one window only
}

TEST(Modal, DialogSilencesTheOtherWindowsAndClosingReportsTheResult) {
    TestEngine eng;
    AppWindow* main = eng.openWindow();
    auto* editor = eng.root(main)->addChild(new ProbeEditor(0, 0, 100, 20));
    eng.root(main)->setFocus(editor);
    ASSERT_EQ(eng.getCaretManager().getOwner(), static_cast<IEditable*>(editor));

    AppWindow* dlgWin = openDialog(eng);
    auto* dlg = static_cast<GuiDialog*>(dlgWin->main_window);
    // Opening takes the caret from its owner and parks that owner in m_prevEditable, where closing
    // finds it again.
    eng.openModal(dlg);
    EXPECT_TRUE(eng.hasModal());
    EXPECT_EQ(eng.m_modal, dlg);
    EXPECT_EQ(eng.getCaretManager().getOwner(), nullptr);
    EXPECT_EQ(eng.m_prevEditable, static_cast<IEditable*>(editor));

    eng.root(main)->dispatchCommand(GUI_CMD_BUTTON, 5, 0, nullptr);
    EXPECT_TRUE(eng.commands.empty()) << "the main window is silenced";
    dlg->dispatchCommand(GUI_CMD_BUTTON, 6, 0, nullptr);
    ASSERT_EQ(eng.commands.size(), 1u);
    EXPECT_EQ(eng.commands[0].source_id, 6);

    eng.closeModal(eng.root(main), int(ModalResult::Ok));  // not the modal window: nothing
    EXPECT_TRUE(eng.hasModal());

    eng.commands.clear();
    dlg->onCancel();
    EXPECT_FALSE(eng.hasModal());
    EXPECT_EQ(dlg->getResult(), ModalResult::Cancel);
    const TestEngine::Seen* closed = findCommand(eng, GUI_CMD_MODAL_CLOSED);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->source_id, int(ModalResult::Cancel));
    EXPECT_EQ(closed->param, 0);
    EXPECT_EQ(closed->source, dlg);
    EXPECT_EQ(closed->window_id, dlgWin->id);
    EXPECT_EQ(eng.getCaretManager().getOwner(), static_cast<IEditable*>(editor));

    eng.commands.clear();
    dlg->onAccept();                         // already closed: no second report
    EXPECT_TRUE(eng.commands.empty());
    eng.root(main)->dispatchCommand(GUI_CMD_BUTTON, 5, 0, nullptr);
    EXPECT_EQ(eng.commands.size(), 1u) << "the main window speaks again";
}

TEST(Modal, DialogReactions) {
    const struct {
        const char* what;
        void (*react)(GuiDialog*);
        ModalResult result;
    } cases[] = {
        {"accept", [](GuiDialog* d) { d->onAccept(); }, ModalResult::Ok},
        {"cancel", [](GuiDialog* d) { d->onCancel(); }, ModalResult::Cancel},
    };
    for (const auto& c : cases) {
        TestEngine eng;
        eng.openWindow();
        AppWindow* dlgWin = openDialog(eng);
        auto* dlg = static_cast<GuiDialog*>(dlgWin->main_window);
        EXPECT_EQ(dlg->getResult(), ModalResult::None);
        eng.openModal(dlg);

        GuiEvent ev;
        ev.type = GE_Command;
        ev.cmd.cmd_id = GUI_CMD_BUTTON;
        ev.cmd.source_id = GUI_ID_MODAL_OK;
        // The event carries the OK id and still changes nothing: closing comes from onAccept and
        // onCancel, not from the command itself.
        dlg->onCommand(ev);                  // the base dialog ignores every command
        EXPECT_TRUE(eng.hasModal()) << c.what;
        EXPECT_TRUE(eng.commands.empty()) << c.what;

        c.react(dlg);
        EXPECT_FALSE(eng.hasModal()) << c.what;
        EXPECT_EQ(dlg->getResult(), c.result) << c.what;
        ASSERT_EQ(eng.commands.size(), 1u) << c.what;
        EXPECT_EQ(eng.commands[0].cmd_id, GUI_CMD_MODAL_CLOSED);
        EXPECT_EQ(eng.commands[0].source_id, int(c.result)) << c.what;
    }
}

TEST(Modal, OpeningTheNextDialogWhileTheFirstClosesKeepsTheCaretForLater) {
    TestEngine eng;
    AppWindow* main = eng.openWindow();
    auto* editor = eng.root(main)->addChild(new ProbeEditor(0, 0, 100, 20));
    eng.getCaretManager().activate(editor);
    auto* first = static_cast<GuiDialog*>(openDialog(eng)->main_window);
    auto* second = static_cast<GuiDialog*>(openDialog(eng)->main_window);
    eng.openModal(first);
    // The hook runs while the first dialog is still reporting its close, so the second opens
    // inside that call. The caret then belongs to nobody, and the editor saved by the first
    // opening must neither be overwritten with null nor given the caret back yet.
    eng.onCommand = [&](AppWindow*, GuiEvent& ev) {
        // Without the check on the source, the close report of the second dialog would open it
        // again.
        if (ev.cmd.cmd_id == GUI_CMD_MODAL_CLOSED && ev.cmd.source == first) eng.openModal(second);
    };
    first->onAccept();
    EXPECT_EQ(eng.m_modal, second);
    EXPECT_EQ(eng.getCaretManager().getOwner(), nullptr) << "no caret while the second is modal";
    second->onAccept();
    EXPECT_EQ(eng.getCaretManager().getOwner(), static_cast<IEditable*>(editor));
    // The lambda refers to locals that end before eng does, so it is taken out before the engine's
    // destructor could still send a command through it.
    eng.onCommand = nullptr;
}

TEST(Modal, OpeningEndsADragInAnotherWindow) {
    TestEngine eng;
    AppWindow* main = eng.openWindow();
    auto* probe = eng.root(main)->addChild(new ProbeWidget(0, 0, 100, 100));
    eng.mouseDown(10, 10);
    ASSERT_EQ(eng.root(main)->mMouseCapture, probe);
    // Drops the press, so the one event counted later is the release made up by the engine. With
    // it the widget can finish its drag although the button was never let go.
    probe->events.clear();
    auto* dlg = openDialog(eng)->main_window;
    eng.openModal(dlg);
    EXPECT_EQ(eng.root(main)->mMouseCapture, nullptr);
    ASSERT_EQ(probe->events.size(), 1u);
    EXPECT_EQ(probe->events[0].type, SDL_MOUSEBUTTONUP);
}

TEST(Modal, DestroyingTheDialogWindowEndsTheModalStateWithoutAResult) {
    TestEngine eng;
    AppWindow* main = eng.openWindow();
    auto* editor = eng.root(main)->addChild(new ProbeEditor(0, 0, 100, 20));
    eng.getCaretManager().activate(editor);
    AppWindow* dlgWin = openDialog(eng);
    eng.openModal(dlgWin->main_window);

    // Takes effect at once, without a step. A vanished window is no answer from the user, so no
    // close command is sent, yet the caret must return as it does after a normal close.
    EXPECT_TRUE(eng.destroyWindow(dlgWin->id));
    EXPECT_FALSE(eng.hasModal());
    EXPECT_EQ(eng.m_modalId, 0u);
    EXPECT_EQ(findCommand(eng, GUI_CMD_MODAL_CLOSED), nullptr);
    EXPECT_EQ(eng.getCaretManager().getOwner(), static_cast<IEditable*>(editor));
}

TEST(WindowDestruction, ClearsEverythingThatNamesTheWindow) {
    TestEngine eng;
    AppWindow* main = eng.openWindow();
    AppWindow* dlgWin = openDialog(eng);
    Uint32 id = dlgWin->id;
    auto* dlgEditor = dlgWin->main_window->addChild(new ProbeEditor(0, 0, 50, 20));
    eng.getCaretManager().activate(dlgEditor);
    // Set by hand, as are the ids below, so that four references to the dying window exist at
    // once: caret owner, saved editor, active id and previous active id. The first two are
    // pointers into it and would dangle if they stayed.
    eng.m_prevEditable = dlgEditor;
    eng.setActive(id);
    eng.m_prevActiveId = id;

    EXPECT_TRUE(eng.destroyWindow(id));
    EXPECT_EQ(eng.byId(id), nullptr);
    EXPECT_EQ(GuiFindWindowById(id), nullptr);
    EXPECT_EQ(eng.getCaretManager().getOwner(), nullptr);
    EXPECT_EQ(eng.m_prevEditable, nullptr);
    EXPECT_EQ(eng.m_activeId, main->id);     // another live window becomes active
    EXPECT_EQ(eng.m_prevActiveId, 0u);
    EXPECT_EQ(MainAppWindow, main);
    EXPECT_FALSE(eng.destroyWindow(id));     // unknown by now

    // Caret owners in other windows are left alone.
    auto* mainEditor = eng.root(main)->addChild(new ProbeEditor(0, 0, 50, 20));
    eng.getCaretManager().activate(mainEditor);
    AppWindow* another = openDialog(eng);
    EXPECT_TRUE(eng.destroyWindow(another->id));
    EXPECT_EQ(eng.getCaretManager().getOwner(), static_cast<IEditable*>(mainEditor));
}

TEST(WindowDestruction, MainWindowGoneLeavesLaterDialogsWhereTheyWereAsked) {
    TestEngine eng;
    AppWindow* main = eng.openWindow();
    AppWindow* keep = openDialog(eng, 5, 5);
    EXPECT_TRUE(eng.destroyWindow(main->id));
    EXPECT_EQ(MainAppWindow, nullptr);
    EXPECT_EQ(eng.m_activeId, keep->id);

    int x = SDL_WINDOWPOS_CENTERED, y = 77;
    // With no main window to centre on, the placeholder is passed through and left for SDL to
    // interpret, as the unchanged value shows.
    eng.resolveDialogPosition(x, y, 300, 200);
    EXPECT_EQ(x, int(SDL_WINDOWPOS_CENTERED));
    EXPECT_EQ(y, 77);
    AppWindow* dlg = openDialog(eng, 120, 130);
    ASSERT_NE(dlg, nullptr);
    SDL_Point p = positionOf(dlg);
    EXPECT_EQ(p.x, 120);
    EXPECT_EQ(p.y, 130);
    eng.step(1);
}

TEST(WindowDestruction, LastWindowGoneLeavesNoActiveWindow) {
    TestEngine eng;
    AppWindow* main = eng.openWindow();
    EXPECT_TRUE(eng.destroyWindow(main->id));
    EXPECT_EQ(eng.m_activeId, 0u);           // offscreen has no keyboard focus
    EXPECT_TRUE(GuiGlobalWindowList.empty());
    EXPECT_TRUE(eng.m_byId.empty());
}

namespace {
// The hook is a plain function pointer and cannot carry state, so it writes to this list. The list
// outlives the test, hence the clear before use.
std::vector<SDL_Renderer*> gReleased;
void recordRelease(SDL_Renderer* r) { gReleased.push_back(r); }
}  // namespace

TEST(WindowDestruction, ReleasesWhatIsCachedPerRenderer) {
    TestEngine eng;
    eng.openWindow();
    AppWindow* other = openDialog(eng);
    // Copied first because the record goes with the window. Afterwards the pointer is compared as
    // a value and never dereferenced.
    SDL_Renderer* r = other->renderer;
    gReleased.clear();
    GuiAddRendererReleaseHook(&recordRelease);
    GuiAddRendererReleaseHook(&recordRelease);  // once is enough
    GuiAddRendererReleaseHook(nullptr);
    EXPECT_TRUE(eng.destroyWindow(other->id));
    EXPECT_EQ(gReleased, std::vector<SDL_Renderer*>{r});

    // The hook is registered through a free function and not with this engine, so it is taken out
    // again. The count staying at 1 after the next window goes proves it.
    GuiRemoveRendererReleaseHook(&recordRelease);
    AppWindow* third = openDialog(eng);
    EXPECT_TRUE(eng.destroyWindow(third->id));
    EXPECT_EQ(gReleased.size(), 1u);
}

TEST(SurfaceResize, ReallocatesAndLogsBothLines) {
    TestEngine eng;
    AppWindow* aw = eng.openWindow(400, 300);
    {
        // The log is collected for the length of this block. The searches stop at
        // "rendererOutput=", so its number is left open, while the old and new sizes are checked.
        DebugCapture lines;
        eng.resizeAppWindow(aw, 320, 200);
        std::string text = lines.text();
        EXPECT_NE(text.find("info: [resize-diag] BEFORE: requested=320x200 aw->w/h=400x300 rendererOutput="),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("logicalSize=400x300 windowSize=400x300\n"), std::string::npos) << text;
        EXPECT_NE(text.find("info: [resize-diag] AFTER:  aw->w/h=320x200 rendererOutput="), std::string::npos)
            << text;
        EXPECT_NE(text.find("logicalSize=320x200\n"), std::string::npos) << text;
    }
    EXPECT_EQ(aw->w, 320);
    EXPECT_EQ(aw->h, 200);
    EXPECT_EQ(cairo_image_surface_get_width(aw->csurface), 320);
    // Four bytes per pixel and no padding: 320 * 4 = 1280 per row, and 1280 * 200 = 256000 for the
    // buffer.
    EXPECT_EQ(cairo_image_surface_get_stride(aw->csurface), 320 * 4);
    EXPECT_EQ(aw->pixels.size(), size_t(320) * 200 * 4);
    // Cairo draws straight into the vector. A surface kept from before would point at the old
    // storage once the vector had moved.
    EXPECT_EQ(cairo_image_surface_get_data(aw->csurface), aw->pixels.data());
    EXPECT_EQ(cairo_image_surface_get_height(aw->csurface), 200);
    EXPECT_EQ(aw->pixels[123], 0);

    // Each row must return before it touches anything. The last one repeats the current size, so a
    // needless reallocation would show up as log lines.
    const struct {
        const char* what;
        AppWindow* aw;
        int w, h;
    } ignored[] = {{"no window", nullptr, 10, 10}, {"zero width", aw, 0, 10}, {"negative height", aw, 10, -1},
                   {"same size", aw, 320, 200}};
    for (const auto& c : ignored) {
        DebugCapture lines;
        eng.resizeAppWindow(c.aw, c.w, c.h);
        EXPECT_EQ(lines.text(), "") << c.what;
        EXPECT_EQ(aw->w, 320) << c.what;
    }
}
