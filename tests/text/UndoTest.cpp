// Undo and redo: which edits make one step, what comes back with the text, where redo ends,
// and the bound on what the history keeps.
#include "TextCtrlFixture.h"

#include <functional>

CORVANE_SHARED_TEST_WINDOW(TEXT_TEST_W, TEXT_TEST_H);

namespace {
class Undo : public TextCtrlFixture {
protected:
    GuiTextCtrl* editor(const std::string& text = "", uint32_t flags = GUI_TEXTCTRL_MULTILINE) {
        GuiTextCtrl* t = make(flags | GUI_TEXTCTRL_STANDARD_EDITING, text);
        focus(t);
        t->setCursor(t->getLength());
        return t;
    }
    // Typing at a given event time (0: none, the frame's tick counts).
    static void typeAt(const std::string& s, Uint32 time) {
        SDL_Event e = makeTextEvent(winId(), s);
        e.text.timestamp = time;
        gEngine->send(e);
    }
    static void undoKey() { key(SDLK_z, KMOD_LCTRL); }
    static void redoKey() { key(SDLK_y, KMOD_LCTRL); }
};
}  // namespace

TEST_F(Undo, Sequences) {
    // Each sequence ends with the texts seen after each Ctrl+Z, then redoes everything.
    struct Case {
        const char* what;
        std::string start;
        std::function<void(GuiTextCtrl*)> edits;
        std::vector<std::string> undone;     // after each undo, newest first
    };
    const std::vector<Case> cases = {
        {"a typing run is one step", "",
         [](GuiTextCtrl*) {
             type("G");
             type("rü");
             type("ße");
         },
         {""}},
        {"a caret move ends the run", "",
         [](GuiTextCtrl*) {
             type("ab");
             key(SDLK_LEFT);
             type("x");
         },
         {"ab", ""}},
        {"a pause of more than a second ends it", "",
         [](GuiTextCtrl*) {
             typeAt("a", 5000);
             typeAt("b", 5900);
             typeAt("c", 6900);               // a second after b: still the run
             typeAt("d", 7901);
         },
         {"abc", ""}},
        {"Return is a step of its own", "",
         [](GuiTextCtrl*) {
             type("ab");
             key(SDLK_RETURN);
             type("cd");
         },
         {"ab\n", "ab", ""}},
        {"paste is one step", "x",
         [](GuiTextCtrl*) {
             SDL_SetClipboardText("Einfügung");
             key(SDLK_v, KMOD_LCTRL);
             type("y");
         },
         {"xEinfügung", "x"}},
        {"cut is one step", "Hallo Welt",
         [](GuiTextCtrl* t) {
             t->setSelection(0, 6);
             key(SDLK_x, KMOD_LCTRL);
         },
         {"Hallo Welt"}},
        {"a run of Backspace is one step", "abcdef",
         [](GuiTextCtrl*) { keys(SDLK_BACKSPACE, 3); },
         {"abcdef"}},
        {"deleting a selection is one step, the run after it another", "abcdef",
         [](GuiTextCtrl* t) {
             t->setSelection(1, 4);
             key(SDLK_BACKSPACE);
             key(SDLK_BACKSPACE);
             key(SDLK_DELETE);
         },
         {"aef", "abcdef"}},
        {"typing over a selection and on is one step", "Hallo Welt",
         [](GuiTextCtrl* t) {
             t->setSelection(6, 10);
             type("K");
             type("öln");
         },
         {"Hallo Welt"}},
        {"word deletion", "eins zwei drei",
         [](GuiTextCtrl*) {
             key(SDLK_BACKSPACE, KMOD_LCTRL);
             key(SDLK_BACKSPACE, KMOD_LCTRL);
         },
         {"eins zwei ", "eins zwei drei"}},
        {"Tab types", "",
         [](GuiTextCtrl*) {
             type("a");
             key(SDLK_TAB);
             type("b");
         },
         {""}},
    };
    for (const Case& c : cases) {
        GuiTextCtrl* t = editor(c.start);
        c.edits(t);
        const std::string edited = t->getText();
        for (const std::string& expect : c.undone) {
            EXPECT_TRUE(t->canUndo()) << c.what;
            undoKey();
            EXPECT_EQ(t->getText(), expect) << c.what;
        }
        EXPECT_FALSE(t->canUndo()) << c.what;
        undoKey();                           // nothing more: nothing changes
        EXPECT_EQ(t->getText(), c.undone.back()) << c.what;
        for (size_t i = 0; i < c.undone.size(); ++i) key(i % 2 ? SDLK_z : SDLK_y, i % 2 ? KMOD_LCTRL | KMOD_LSHIFT : KMOD_LCTRL);
        EXPECT_EQ(t->getText(), edited) << c.what;
        EXPECT_FALSE(t->canRedo()) << c.what;
        root()->setFocus(nullptr);
        root()->mChildren.pop_back();
        delete t;
    }
}

TEST_F(Undo, CaretSelectionAndScrollComeBack) {
    std::string lines;
    for (int i = 0; i < 60; ++i) lines += "Zeile " + std::to_string(i) + "\n";
    GuiTextCtrl* t = editor(lines);
    t->setSelection(6, 8);                   // "0\n" of the first line, the view at the top
    ASSERT_EQ(t->getScrollY(), 0);
    key(SDLK_DELETE);
    EXPECT_EQ(t->getText().substr(0, 13), "Zeile Zeile 1");
    t->setCursor(t->getLength());            // the view goes to the end
    ASSERT_GT(t->getScrollY(), 0);
    undoKey();
    EXPECT_EQ(t->getText(), lines);
    EXPECT_EQ(t->getSelection(), std::make_pair(6, 8));
    EXPECT_EQ(t->getCursor(), 8);
    EXPECT_EQ(t->getScrollY(), 0);
    redoKey();
    EXPECT_EQ(t->getText().substr(0, 13), "Zeile Zeile 1");
    EXPECT_EQ(t->getSelection(), std::make_pair(-1, -1));
    EXPECT_EQ(t->getCursor(), 6);
}

TEST_F(Undo, ANewEditDropsRedoAndSetTextDropsEverything) {
    GuiTextCtrl* t = editor();
    type("eins");
    key(SDLK_RETURN);
    undoKey();
    EXPECT_TRUE(t->canRedo());
    type("x");
    EXPECT_FALSE(t->canRedo());
    redoKey();
    EXPECT_EQ(t->getText(), "einsx");
    undoKey();
    EXPECT_EQ(t->getText(), "eins");
    t->setText("neu");
    EXPECT_FALSE(t->canUndo());
    EXPECT_FALSE(t->canRedo());
    undoKey();
    EXPECT_EQ(t->getText(), "neu");
    type("!");
    t->appendText(" und mehr");              // code's changes are no steps either
    EXPECT_FALSE(t->canUndo());
}

TEST_F(Undo, WorksThroughTheInterfaceWithoutTheFlagAndCallsTheCallbackOnce) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "");
    focus(t);
    int changes = 0;
    t->mOnTextChanged = [&changes] { ++changes; };
    type("abc");
    key(SDLK_z, KMOD_LCTRL);                 // the key is not its own without the flag
    EXPECT_EQ(t->getText(), "abc");
    changes = 0;
    EXPECT_TRUE(t->undo());
    EXPECT_EQ(t->getText(), "");
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(t->undo());
    EXPECT_TRUE(t->redo());
    EXPECT_EQ(t->getText(), "abc");
    EXPECT_EQ(t->getCursor(), 3);
    EXPECT_EQ(changes, 2);

    t->setStandardEditing(true);
    changes = 0;
    undoKey();
    EXPECT_EQ(changes, 1);

    GuiTextCtrl* log = make(GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_READONLY, "", SDL_Rect{20, 200, 300, 100});
    log->insertAtCursor("Zeile");
    EXPECT_FALSE(log->canUndo());            // nothing the user could undo in a read-only view
    EXPECT_FALSE(log->undo());
    EXPECT_EQ(log->getText(), "Zeile");
}

TEST_F(Undo, TheHistoryIsBoundedOldestFirst) {
    GuiTextCtrl* t = editor();
    for (int i = 0; i < 1005; ++i) key(SDLK_RETURN);
    EXPECT_EQ(t->undoHistory().steps(), GuiTextUndo::DEFAULT_MAX_STEPS);
    for (size_t i = 0; i < GuiTextUndo::DEFAULT_MAX_STEPS; ++i) t->undo();
    EXPECT_FALSE(t->canUndo());
    EXPECT_EQ(t->getText(), std::string(5, '\n'));   // the five oldest cannot be undone

    // Two pastes of 700 KB: the first goes to keep the history within its megabyte.
    t->setText("");
    const std::string big(700 * 1024, 'x');
    SDL_SetClipboardText(big.c_str());
    key(SDLK_v, KMOD_LCTRL);
    key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(t->undoHistory().steps(), 1u);
    EXPECT_LE(t->undoHistory().bytes(), GuiTextUndo::DEFAULT_MAX_BYTES);
    EXPECT_TRUE(t->undo());
    EXPECT_EQ(t->getText(), big);
    EXPECT_FALSE(t->canUndo());
    // A step larger than the whole bound is not kept at all.
    const std::string huge(GuiTextUndo::DEFAULT_MAX_BYTES + 1, 'y');
    SDL_SetClipboardText(huge.c_str());
    key(SDLK_v, KMOD_LCTRL);
    EXPECT_FALSE(t->canUndo());
    EXPECT_EQ(t->undoHistory().bytes(), 0u);
}

TEST_F(Undo, EditsFromCodeAreStepsOfTheirOwn) {
    // Were they left out, the steps before them would no longer fit the text.
    GuiTextCtrl* t = editor("Hallo");
    type(" Welt");
    t->setSelection(0, 5);
    t->insertAtCursor("Servus");             // replaces the selection: one step
    t->setSelection(0, 1);
    EXPECT_TRUE(t->deleteSelectionIfAny());
    EXPECT_EQ(t->getText(), "ervus Welt");
    const std::vector<std::string> undone = {"Servus Welt", "Hallo Welt", "Hallo"};
    for (const std::string& expect : undone) {
        EXPECT_TRUE(t->undo());
        EXPECT_EQ(t->getText(), expect);
    }
    EXPECT_FALSE(t->canUndo());
}
