// Plays arbitrary bytes as a user session on a multi-line, word-wrapping text control: typing,
// keys with modifiers, clicks and drags, pastes, setText and appendText, wheel turns and paints;
// and, from the op bytes 250 up, standard editing switched on and off, undo and redo, the
// standard keys (words, undo) and input-method compositions.
// After every step the caret and the selection lie within the text, the layout has one entry
// per code point, and the text is valid UTF-8 whatever bytes came in (so no edit split or
// joined a character). Undoing every step gives back the text the history started from (the
// start, or the last setText or appendText), and redoing them all the text before.
// Each input is played twice: as it is on the wrapping control, and on an unwrapped one that
// starts with a long paragraph and takes every set, appended and pasted text forty times over,
// so that edits meet paragraphs longer than the pieces they are kept in.
#include "GuiEngine.h"
#include "GuiTextCtrl.h"
#include "GuiUtf8.h"
#include "GuiWindow.h"

#include <SDL.h>
#include <utf8.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Aborting ends the process, so the fuzzer or the replay program reports the input as failed.
// Unlike assert, it also works in builds that define NDEBUG.
void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "text edit invariant broken: %s\n", what);
    std::abort();
}

// The hooks are empty because deliver() hands events straight to the control and the loop below
// calls render() itself.
class FuzzEngine : public GuiEngine {
public:
    void onFrame(AppWindow*) override {}
    void onEvent(AppWindow*, GuiEvent&) override {}
};

struct Session {
    FuzzEngine* engine = nullptr;
    AppWindow* window = nullptr;
};

// Built on the first call and shared by all later inputs, which spares starting SDL and a window
// each time. The engine is not deleted and lives as long as the process. Whatever an input changes
// here must be put back before it ends.
Session& session() {
    static Session s = [] {
        // Headless and fast, unless the caller chose otherwise.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Both hints have to be set before the engine and its window are created, since SDL reads
        // them when it picks the drivers.
        if (!std::getenv("SDL_RENDER_DRIVER")) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        Session made;
        made.engine = new FuzzEngine();
        made.window = made.engine->createAppWindow(made.engine, "Fuzz", 0, 0, 320, 240, SDL_WINDOW_HIDDEN,
                                                   SDL_Color{200, 200, 200, 255});
        // The window is hidden, so the focus flag is set by hand instead of relying on a window
        // event.
        made.engine->mEngineFocus = true;
        return made;
    }();
    return s;
}

// Reads the input front to back; past its end every read gives 0.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    bool done() const { return pos >= size; }
    uint8_t byte() { return pos < size ? data[pos++] : 0; }
    // Gives fewer than n bytes when the input runs out, so callers must not count on the length.
    std::string bytes(size_t n) {
        std::string s;
        while (n-- && pos < size) s += char(data[pos++]);
        return s;
    }
};

// Chosen by a byte modulo the 18 entries, so 20 picks index 2, SDLK_UP. Adding or reordering
// entries changes what stored inputs do.
const SDL_Keycode KEYS[] = {SDLK_LEFT,   SDLK_RIGHT,  SDLK_UP,     SDLK_DOWN,      SDLK_HOME, SDLK_END,
                            SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_BACKSPACE, SDLK_DELETE, SDLK_RETURN, SDLK_TAB,
                            SDLK_a,      SDLK_c,      SDLK_v,      SDLK_x,         SDLK_KP_ENTER, SDLK_ESCAPE};

// Keys of the standard editing, kept apart so that the inputs found before them mean the same.
const SDL_Keycode STANDARD_KEYS[] = {SDLK_z, SDLK_y, SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_DELETE,
                                     SDLK_LEFT, SDLK_RIGHT, SDLK_HOME, SDLK_END, SDLK_KP_ENTER};

// Uses the low four bits and ignores the others: 5 = 4 + 1 gives right Alt with left Shift.
Uint16 modsOf(uint8_t b) {
    Uint16 m = 0;
    if (b & 1) m |= KMOD_LSHIFT;
    if (b & 2) m |= KMOD_LCTRL;
    if (b & 4) m |= KMOD_RALT;
    if (b & 8) m |= KMOD_RCTRL;
    return m;
}

// ev.raw points at the caller's event, so it is valid only during this call. Reading the window id
// through e.key works for the other event kinds used here, because SDL puts windowID at the same
// offset in them.
void deliver(GuiTextCtrl* t, const SDL_Event& e) {
    GuiEvent ev;
    ev.raw = &e;
    ev.window_id = e.key.windowID;
    ev.mEventObject = t;
    ev.mId = t->mId;
    t->handleEvent(ev);
}

void checkInvariants(GuiTextCtrl* t) {
    const std::string& text = t->getText();
    const int n = t->getLength();
    check(n == countCodepoints(text), "length counts the code points of the text");
    check(t->getCursor() >= 0 && t->getCursor() <= n, "caret within the text");
    const std::pair<int, int> sel = t->getSelection();
    check(sel.first >= -1 && sel.first <= n, "selection anchor within the text");
    check(sel.second >= -1 && sel.second <= n, "selection end within the text");
    const bool trailingLf = !text.empty() && text.back() == '\n';
    check(t->charMetricsCount() == n + (trailingLf ? 1 : 0), "one layout entry per code point");
    check(utf8::is_valid(text.begin(), text.end()), "the text is valid UTF-8");
}

// Undoes everything, expecting the text the history started from, then redoes it all.
void checkUndoAll(GuiTextCtrl* t, const std::string& start) {
    const std::string now = t->getText();
    const bool couldRedo = t->canRedo();
    int steps = 0;
    while (t->canUndo()) {
        check(t->undo(), "an undo that can be done is done");
        checkInvariants(t);
        ++steps;
    }
    check(t->getText() == start, "undoing everything gives the starting text");
    for (int i = 0; i < steps; ++i) check(t->redo(), "every undone step can be redone");
    check(t->canRedo() == couldRedo, "redo stops where it stood");
    check(t->getText() == now, "redoing everything gives the text again");
    checkInvariants(t);
}

std::string timesOver(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
}

void play(const uint8_t* data, size_t size, uint32_t flags, int scale) {
    Session& s = session();
    GuiWindow* root = s.window->main_window;
    auto* t = root->addChild(new GuiTextCtrl(root, 1, 10, 10, 200, 100, SDL_Color{255, 255, 255, 255}, GuiDefaultFace,
                                             flags));
    if (scale > 1) t->setText(timesOver("Grüße, AVAWAY\tTo 😀 ", 200) + "\nkurz\n" + timesOver("Wa ", 700));
    root->setFocus(t);
    t->undoHistory().setLimits(SIZE_MAX, SIZE_MAX);   // nothing dropped: all of it can be undone
    std::string historyStart = t->getText();
    SDL_SetClipboardText("");                // what an earlier input left there is no input of this one
    SDL_SetModState(KMOD_NONE);

    Reader in{data, size};
    for (int step = 0; step < 400 && !in.done(); ++step) {
        SDL_Event e{};
        const uint8_t opByte = in.byte();
        const int op = opByte >= 250 ? 10 + (opByte - 250) : opByte % 10;
        switch (op) {
        case 0: {                            // typing, at most what one text event holds
            std::string piece = in.bytes(in.byte() % 32);
            piece = piece.substr(0, piece.find('\0'));
            e.type = SDL_TEXTINPUT;
            SDL_strlcpy(e.text.text, piece.c_str(), sizeof e.text.text);
            SDL_SetModState(SDL_Keymod(modsOf(in.byte() & 0x0C)));
            deliver(t, e);
            SDL_SetModState(KMOD_NONE);
            break;
        }
        case 1:
        case 2: {                            // a key with modifiers
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = KEYS[in.byte() % (sizeof KEYS / sizeof KEYS[0])];
            e.key.keysym.mod = modsOf(in.byte());
            deliver(t, e);
            break;
        }
        case 3: {                            // a click, or a press that drags somewhere
            const int x = in.byte(), y = in.byte() / 2;
            const Uint8 button = (in.byte() % 4 == 0) ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
            e.button.timestamp = Uint32(1000 + step * (in.byte() % 2 ? 100 : 500));
            deliver(t, e);
            const int moves = in.byte() % 4;
            for (int m = 0; m < moves; ++m) {
                SDL_Event mv{};
                mv.type = SDL_MOUSEMOTION;
                mv.motion.state = SDL_BUTTON_LMASK;
                mv.motion.x = int(in.byte()) - 20;
                mv.motion.y = int(in.byte()) - 20;
                deliver(t, mv);
            }
            e.type = SDL_MOUSEBUTTONUP;
            deliver(t, e);
            break;
        }
        case 4: {                            // paste
            std::string clip = in.bytes(in.byte() % 64);
            clip = timesOver(clip.substr(0, clip.find('\0')), scale);
            SDL_SetClipboardText(clip.c_str());
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_v;
            e.key.keysym.mod = KMOD_LCTRL;
            deliver(t, e);
            break;
        }
        case 5: {
            const std::string piece = timesOver(in.bytes(in.byte() % 48), scale);
            t->setText(piece);
            historyStart = t->getText();
            break;
        }
        case 6: {
            const std::string piece = timesOver(in.bytes(in.byte() % 48), scale);
            t->appendText(piece);
            if (!piece.empty()) historyStart = t->getText();   // appending nothing clears nothing
            break;
        }
        case 7:
            e.type = SDL_MOUSEWHEEL;
            e.wheel.y = int(in.byte() % 7) - 3;
            deliver(t, e);
            break;
        case 8:
            t->render(s.window->renderer);
            break;
        case 10:
            t->setStandardEditing(!t->isStandardEditing());
            break;
        case 11:
            t->undo();
            break;
        case 12:
            t->redo();
            break;
        case 13: {                           // an input method composing
            std::string piece = in.bytes(in.byte() % 32);
            piece = piece.substr(0, piece.find('\0'));
            e.type = SDL_TEXTEDITING;
            SDL_strlcpy(e.edit.text, piece.c_str(), sizeof e.edit.text);
            e.edit.start = int(in.byte() % 16) - 2;
            deliver(t, e);
            break;
        }
        case 14: {
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = STANDARD_KEYS[in.byte() % (sizeof STANDARD_KEYS / sizeof STANDARD_KEYS[0])];
            e.key.keysym.mod = modsOf(in.byte());
            e.key.timestamp = Uint32(1000 + step * 700);
            deliver(t, e);
            break;
        }
        case 15:
            checkUndoAll(t, historyStart);
            break;
        default: {                           // a resize, as a sizer would make it
            t->mWidth = in.byte();
            t->mHeight = in.byte();
            t->refreshLayout();
            break;
        }
        }
        checkInvariants(t);
    }
    checkUndoAll(t, historyStart);
    root->setFocus(nullptr);
    root->mChildren.pop_back();
    delete t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session& s = session();
    if (!s.window || !s.window->main_window) return 0;
    play(data, size, GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP, 1);
    play(data, size, GUI_TEXTCTRL_MULTILINE, 40);
    return 0;
}
