// From input events to screenplay lines.
//
// Sections: tokens · events · presses, clicks and drags · wheel, keys and text · what every
// input writes first · the end.
#include "GuiRecorderSteps.h"

#include "GuiDemoRunner.h"
#include "GuiObject.h"
#include "tamsel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Turns input events and application commands into script lines, appended to one list. Each event
// is routed to a handler that either writes at once or holds its input back: a key until the next
// event, typed text and wheel turns until something else ends the run, a press until its release
// or movement tells a click from a drag. Before a new input writes its own line, held text and
// wheel turns go out, and beginInput adds the awaited commands, window changes and pause. That
// order matters, because the lines are replayed from top to bottom. finish() flushes what is still
// held and adds the expectations.
bool isModifierKey(SDL_Keycode k) {
    switch (k) {
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
        return true;
    default:
        return false;
    }
}

// Bytes of the UTF-8 character at i; a broken sequence counts byte by byte.
size_t charLength(const std::string& s, size_t i) {
    // The lead byte gives the length: for the bytes C3 A4, C3 lies below E0, so the length is 2. A
    // length that runs past the end or meets a byte that is no continuation byte falls back to 1,
    // so callers move forward on broken input too.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF8 ? 4 : 1;
    if (i + len > s.size()) return 1;
    for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return len;
}

// The larger of the two axis offsets, not the straight line: from (10,10) to (13,14) it is 4,
// which still counts as within CLICK_SLOP.
int distance(int x0, int y0, int x1, int y1) { return std::max(std::abs(x1 - x0), std::abs(y1 - y0)); }

}  // namespace

// ---- tokens ----

bool GuiRecorderSteps::quoteToken(const std::string& text, std::string& out) {
    if (text.find('\n') != std::string::npos) return false;  // a token never spans lines
    // Empty text needs the quoted form, or no token would be there at all. A quote inside the
    // text, as in a"b, does not stop it from being written bare.
    const bool bare = !text.empty() && text[0] != '"' && text.find_first_of(" \t\r") == std::string::npos;
    if (bare) {
        out = text;
        return true;
    }
    // Inside quotes only \" and \\ are escapes, and \\ stays two backslashes: a lone backslash
    // is written as it is, which fails only before a quote or at the end.
    std::string q = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            q += "\\\"";
        } else if (c == '\\') {
            // A pair is consumed in one step, so that its second half is not taken for a lone
            // backslash. With three at the end of a quoted text, the pair is copied and the third
            // makes the call fail.
            if (i + 1 < text.size() && text[i + 1] == '\\') {
                q += "\\\\";
                ++i;
            } else if (i + 1 >= text.size() || text[i + 1] == '"') {
                // Written as it is, the backslash would turn the closing quote into an escaped
                // one, or pair up with the backslash that escapes the next quote. out is left
                // untouched.
                return false;
            } else {
                q += c;
            }
        } else {
            q += c;
        }
    }
    out = q + "\"";
    return true;
}

// Builds the name from SDL's key name, a single capital letter lowered, with the modifiers in the
// fixed order ctrl, shift, alt: S with Ctrl and Shift held gives ctrl+shift+s. The KMOD masks
// cover the left and the right key alike.
bool GuiRecorderSteps::keyToken(SDL_Keycode sym, Uint16 mods, std::string& out) {
    std::string name = SDL_GetKeyName(sym);
    if (name.empty()) return false;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') name[0] = char(name[0] - 'A' + 'a');
    std::string text;
    if (mods & KMOD_CTRL) text += "ctrl+";
    if (mods & KMOD_SHIFT) text += "shift+";
    if (mods & KMOD_ALT) text += "alt+";
    text += name;
    // Only what the reader gives back as this very key is written.
    SDL_Keycode back = 0;
    Uint16 backMods = 0;
    if (!GuiDemoRunner::parseKey(text, back, backMods) || back != sym) return false;
    return quoteToken(text, out);
}

std::string GuiRecorderSteps::seconds(Uint32 ms) {
    // Rounds to the nearest tenth: 1249 ms gives 12 tenths and "1.2", 1250 ms gives 13 and "1.3".
    const Uint32 tenths = (ms + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// ---- events ----

GuiRecorderSteps::GuiRecorderSteps(const GuiRecorderScene& scene) : mScene(scene), mWindowsAtInput(windowsNow()) {}

// The pending key is settled before the event is dispatched, so its line comes ahead of whatever
// this event writes. Event types without a handler settle it as well.
void GuiRecorderSteps::event(const SDL_Event& e) {
    if (mFinished) return;
    // A key press is a `key` unless the very next event is the text it typed.
    if (mKeyPending && e.type != SDL_TEXTINPUT) flushKey();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: onButtonDown(e.button); break;
    case SDL_MOUSEBUTTONUP: onButtonUp(e.button); break;
    case SDL_MOUSEMOTION: onMotion(e.motion); break;
    case SDL_MOUSEWHEEL: onWheel(e.wheel); break;
    case SDL_KEYDOWN: onKeyDown(e.key); break;
    case SDL_TEXTINPUT: onText(e.text); break;
    default: break;
    }
}

void GuiRecorderSteps::command(int cmdId, const std::string& source) {
    if (mFinished) return;
    if (mKeyPending) flushKey();             // what a key set off comes after the key
    // Commands before the first input have no recorded cause, so a replay would have nothing to
    // wait after. The name check also serves flushCommands, which builds its line from that name
    // without asking again.
    if (!mAnyInput || !GuiDemoRunner::commandIdName(cmdId)) return;
    for (const SeenCommand& c : mCommands)
        if (c.cmd == cmdId && c.source == source) return;
    mCommands.push_back(SeenCommand{cmdId, source});
}

// ---- presses, clicks and drags ----

void GuiRecorderSteps::onButtonDown(const SDL_MouseButtonEvent& b) {
    if (mPress.active) startDrag();          // a second button held: the first was no click
    // mLastWasClick is cleared by beginInput, so it holds only while no other input has started
    // since the click. onButtonUp relies on this when it replaces the newest line with a
    // double_click.
    const bool second = b.clicks >= 2 && mLastWasClick && mLastClickButton == b.button && b.windowID == mWindow &&
                        distance(b.x, b.y, mLastClickX, mLastClickY) <= CLICK_SLOP;
    // The second press of a double click skips the preamble: a wait or an aiming line between the
    // two clicks would separate them, and the replacement in onButtonUp would hit the wrong line.
    if (!second) {
        flushText();
        flushWheel();
        if (!beginInput(b.windowID, b.timestamp)) return;
        aim(b.windowID, b.x, b.y);
    }
    mPress = Press{};
    mPress.active = true;
    mPress.button = b.button;
    mPress.window = b.windowID;
    // The written point starts at the press itself, so the first drag move is timed from the
    // press.
    mPress.x = mPress.lastX = mPress.writtenX = b.x;
    mPress.y = mPress.lastY = mPress.writtenY = b.y;
    mPress.time = mPress.lastTime = mPress.writtenTime = b.timestamp;
    mPress.secondOfDouble = second;
}

void GuiRecorderSteps::onButtonUp(const SDL_MouseButtonEvent& b) {
    if (!mPress.active || b.button != mPress.button) return;  // pressed before the recording began
    // The release point counts too, since the pointer may have moved without a motion event in
    // between.
    const int far = std::max(mPress.farthest, distance(mPress.x, mPress.y, b.x, b.y));
    // A press at (100,100) released at (103,102) after 180 ms has far = 3 and is a click. The
    // unsigned subtraction gives the right span even when the tick counter has wrapped.
    const bool click = !mPress.dragging && far <= CLICK_SLOP && Uint32(b.timestamp - mPress.time) <= CLICK_MS;
    if (click) {
        mPress.active = false;
        if (mPress.secondOfDouble && !mLines.empty()) {
            // Replaces the first click's line. Commands seen since that click are still held in
            // mCommands, so their waits follow the double_click.
            mLines.back() = "double_click" + buttonSuffix(b.button);
            // A third quick press must start a new click and not overwrite the double_click.
            mLastWasClick = false;
        } else {
            emit("click" + buttonSuffix(b.button));
            mLastWasClick = true;
            mLastClickButton = b.button;
            mLastClickX = mPress.x;
            mLastClickY = mPress.y;
        }
        // The next pause is counted from the release, not from the press.
        mLastInputTime = b.timestamp;
        return;
    }
    // Held too long or moved too far without a motion event that showed it: mouse_down still has
    // to come before the release.
    if (!mPress.dragging) startDrag();
    if (b.x != mPress.writtenX || b.y != mPress.writtenY) writeDragPoint(b.x, b.y, b.timestamp);
    mPress.active = false;
    // A rest before letting go is kept: with the last point written at 1000 and a release there at
    // 1800, this writes "wait 0.8" ahead of mouse_up. The press is already closed, so a vanished
    // window does not leave it open.
    if (!beginInput(mPress.window, b.timestamp)) return;
    emit("mouse_up" + buttonSuffix(b.button));
}

void GuiRecorderSteps::onMotion(const SDL_MouseMotionEvent& m) {
    if (!mPress.active) {
        const std::uintptr_t popup = mScene.popupAt(m.windowID, m.x, m.y);
        // Only the first point inside a popup is kept. Moving on within the same popup adds
        // nothing, while leaving and coming back counts as a new entry.
        if (popup && popup != mPopupUnderPointer) mWaypoints.push_back(Waypoint{m.windowID, m.x, m.y});
        mPopupUnderPointer = popup;
        return;
    }
    // The maximum is kept, so a pointer that wandered off and returned to its start still makes a
    // drag.
    mPress.farthest = std::max(mPress.farthest, distance(mPress.x, mPress.y, m.x, m.y));
    mPress.lastX = m.x;
    mPress.lastY = m.y;
    mPress.lastTime = m.timestamp;
    if (!mPress.dragging) {
        if (mPress.farthest > CLICK_SLOP || Uint32(m.timestamp - mPress.time) > CLICK_MS) startDrag();
        return;
    }
    // With points at 40, 80 and 120 ms after the last written one, only the third is written, as a
    // move of 0.1 s. onButtonUp adds the end point if sampling left it out.
    if (Uint32(m.timestamp - mPress.writtenTime) >= DRAG_SAMPLE_MS) writeDragPoint(m.x, m.y, m.timestamp);
}

// Turns the open press into a drag and writes mouse_down with the newest point. It does nothing
// without a press or when the drag has begun, so other handlers may call it whenever a press is
// active.
void GuiRecorderSteps::startDrag() {
    if (!mPress.active || mPress.dragging) return;
    // The first press of a double click has been written as a click, with what it set off
    // still to come: that belongs before this press.
    if (mPress.secondOfDouble) flushCommands();
    mPress.dragging = true;
    emit("mouse_down" + buttonSuffix(mPress.button));
    mLastWasClick = false;
    // The second press of a double click did not go through beginInput, so its time is entered
    // here.
    mLastInputTime = mPress.time;
    if (mPress.lastX != mPress.writtenX || mPress.lastY != mPress.writtenY)
        writeDragPoint(mPress.lastX, mPress.lastY, mPress.lastTime);
}

void GuiRecorderSteps::writeDragPoint(int x, int y, Uint32 time) {
    emit("move " + std::to_string(x) + " " + std::to_string(y) + " " + seconds(time - mPress.writtenTime));
    mPress.writtenX = x;
    mPress.writtenY = y;
    mPress.writtenTime = time;
    mLastInputTime = time;
    // Kept without the duration, in the form a plain aiming line has, so that aim can tell that
    // the pointer is already there. After a drag ending at (220,90), a press aimed by "move 220
    // 90" in the same window needs no new line.
    mPointerLine = "move " + std::to_string(x) + " " + std::to_string(y);
    mPointerX = x;
    mPointerY = y;
}

std::string GuiRecorderSteps::buttonSuffix(Uint8 button) const {
    switch (button) {
    case SDL_BUTTON_MIDDLE: return " middle";
    case SDL_BUTTON_RIGHT: return " right";
    default: return "";
    }
}

// ---- wheel, keys and text ----

void GuiRecorderSteps::onWheel(const SDL_MouseWheelEvent& w) {
    // A purely sideways turn has no vertical amount to write.
    if (w.y == 0) return;
    if (mPress.active) startDrag();
    // A nonzero mWheel marks an open run. The pause is measured from the previous turn, not from
    // the start of the run: three single notches up, each within 300 ms of the last, become one
    // "wheel 3".
    const bool same = mWheel != 0 && w.windowID == mWheelWindow && Uint32(w.timestamp - mWheelTime) <= PAUSE_MS &&
                      distance(w.mouseX, w.mouseY, mWheelX, mWheelY) <= CLICK_SLOP;
    if (!same) {
        flushText();
        flushWheel();
        // The pause, window and aiming lines are written when the run starts; the amount follows
        // in flushWheel, once the run is over.
        if (!beginInput(w.windowID, w.timestamp)) return;
        aim(w.windowID, w.mouseX, w.mouseY);
        mWheelWindow = w.windowID;
        mWheelX = w.mouseX;
        mWheelY = w.mouseY;
    }
    mWheel += w.y;
    mWheelTime = w.timestamp;
    mLastInputTime = w.timestamp;
}

void GuiRecorderSteps::flushWheel() {
    if (mWheel != 0) emit("wheel " + std::to_string(mWheel));
    mWheel = 0;
}

void GuiRecorderSteps::onKeyDown(const SDL_KeyboardEvent& k) {
    // A modifier by itself writes no line; it appears as a prefix of the key pressed with it.
    if (isModifierKey(k.keysym.sym)) return;
    std::string token;
    if (!keyToken(k.keysym.sym, k.keysym.mod, token)) {
        tmWarnIn("GuiRecorderSteps::event", "Taste %s nicht aufnehmbar", SDL_GetKeyName(k.keysym.sym));
        return;
    }
    // event() has already written an earlier pending key, so nothing is overwritten here.
    mKeyPending = true;
    mPendingKey = token;
    mPendingKeyWindow = k.windowID;
    // The time of the press, so that the pause before the key does not depend on when the next
    // event arrives.
    mPendingKeyTime = k.timestamp;
    mPendingKeyWindows = windowsNow();
}

void GuiRecorderSteps::flushKey() {
    if (!mKeyPending) return;
    mKeyPending = false;
    if (mPress.active) startDrag();
    flushText();
    flushWheel();
    // Uses the windows as they were at the press. A window the key itself closed is then still
    // known here, and its closing is noticed by the next input.
    if (!beginInput(mPendingKeyWindow, mPendingKeyTime, mPendingKeyWindows)) return;
    // A key needs no pointer path, and a later press in a popup should pass only popups entered
    // after this key.
    mWaypoints.clear();
    emit("key " + mPendingKey);
}

void GuiRecorderSteps::onText(const SDL_TextInputEvent& t) {
    mKeyPending = false;                     // the key typed this text
    std::string text = t.text;
    if (text.empty()) return;
    if (mPress.active) startDrag();
    // Pieces at most 300 ms apart join: "h" at 1000 and "i" at 1150 end up in one "type hi".
    const bool same = !mText.empty() && t.windowID == mTextWindow && Uint32(t.timestamp - mTextTime) <= PAUSE_MS;
    if (!same) {
        flushText();
        flushWheel();
        if (!beginInput(t.windowID, t.timestamp)) return;
        mWaypoints.clear();
        mTextWindow = t.windowID;
    }
    mText += text;
    mTextTime = t.timestamp;
    mLastInputTime = t.timestamp;
}

// The longest piece that fits a line and a token, never cut inside a character.
void GuiRecorderSteps::flushText() {
    const std::string text = mText;
    mText.clear();
    size_t i = 0;
    while (i < text.size()) {
        size_t best = i;
        std::string bestToken;
        // Does not stop at the first prefix that fails, because a longer one may pass: "a b\"
        // cannot be quoted, but "a b\c" can. A line feed spoils all longer prefixes, so the piece
        // ends before it.
        for (size_t j = i; j < text.size();) {
            const size_t next = j + charLength(text, j);
            // The limit counts the raw text, without quotes and escapes: 40 plain letters become
            // one line of 31 and one of 9.
            if (next - i > TYPE_MAX_BYTES) break;
            std::string token;
            if (quoteToken(text.substr(i, next - i), token)) {
                best = next;
                bestToken = token;
            }
            j = next;
        }
        if (best == i) {
            // Only a line feed is no token at all: the language cannot type it.
            tmWarnIn("GuiRecorderSteps::event", "Zeilenumbruch im getippten Text nicht aufnehmbar");
            i += charLength(text, i);
            continue;
        }
        emit("type " + bestToken);
        i = best;
    }
}

// ---- what every input writes first ----

bool GuiRecorderSteps::Windows::title(Uint32 id, std::string& out) const {
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == id) {
            out = titles[i];
            return true;
        }
    }
    return false;
}

GuiRecorderSteps::Windows GuiRecorderSteps::windowsNow() const {
    Windows w;
    for (Uint32 id : mScene.windowIds()) {
        std::string title;
        // A window can go away between the two calls. Skipping it whole keeps ids and titles the
        // same length, which title() relies on.
        if (!mScene.windowTitle(id, title)) continue;
        w.ids.push_back(id);
        w.titles.push_back(title);
    }
    return w;
}

bool GuiRecorderSteps::beginInput(Uint32 window, Uint32 time, const Windows& now) {
    std::string title, titleToken;
    // Checked before anything is written or changed, so a false return leaves lines and state as
    // they were.
    if (!now.title(window, title) || !quoteToken(title, titleToken)) return false;
    // These commands belong to the previous input, so their waits come before the window changes
    // and the pause.
    flushCommands();
    const Windows& before = mWindowsAtInput;
    for (size_t i = 0; i < before.ids.size(); ++i) {
        const std::string& gone = before.titles[i];
        // Compared by id, so a window that only changed its title does not count as closed.
        if (std::find(now.ids.begin(), now.ids.end(), before.ids[i]) != now.ids.end()) continue;
        // Another window with the title would keep the replay waiting for nothing.
        if (std::find(now.titles.begin(), now.titles.end(), gone) != now.titles.end()) continue;
        std::string token;
        if (quoteToken(gone, token)) emit("wait_window_closed " + token + " " + TIMEOUT);
    }
    // Only the window this input goes to is waited for; others that opened meanwhile get no line.
    if (std::find(before.ids.begin(), before.ids.end(), window) == before.ids.end())
        emit("wait_window " + titleToken + " " + TIMEOUT);
    // What happened is waited for first; the pause stays as the person's own.
    if (mAnyInput && Uint32(time - mLastInputTime) > PAUSE_MS) emit("wait " + seconds(time - mLastInputTime));
    mAnyInput = true;
    mLastInputTime = time;
    // The line about to follow is no longer the click that a second press could turn into a
    // double_click.
    mLastWasClick = false;
    if (window != mWindow) {
        emit("window " + titleToken);
        mWindow = window;
        mWindowTitle = title;
        mPointerLine.clear();                // the replay's pointer stays where it was on the desktop
    }
    // Has to stay behind the comparisons above: before is a reference to this same member.
    mWindowsAtInput = now;
    return true;
}

void GuiRecorderSteps::aim(Uint32 window, int x, int y) {
    if (mScene.popupAt(window, x, y)) {
        for (const Waypoint& w : mWaypoints) {
            // Points in other windows are left out, and so is the target point itself, which the
            // aiming line reaches anyway.
            if (w.window != window || (w.x == x && w.y == y)) continue;
            emit("move " + std::to_string(w.x) + " " + std::to_string(w.y));
            // The replay's pointer has left its last aimed place, so the comparison below must not
            // skip the aiming line.
            mPointerLine.clear();
        }
    }
    mWaypoints.clear();
    const GuiRecorderScene::Aim a = mScene.aimAt(window, x, y);
    // The landing point is compared along with the line, since the same name may lead elsewhere
    // once a widget has moved.
    if (a.line == mPointerLine && a.x == mPointerX && a.y == mPointerY) return;
    emit(a.line);
    mPointerLine = a.line;
    mPointerX = a.x;
    mPointerY = a.y;
}

void GuiRecorderSteps::flushCommands() {
    for (const SeenCommand& c : mCommands) {
        std::string line = std::string("wait_command ") + GuiDemoRunner::commandIdName(c.cmd);
        std::string source;
        // A source that fits no token is left out, and the line then waits for the command from
        // whatever source.
        if (!c.source.empty() && quoteToken(c.source, source)) line += " " + source;
        emit(line + " " + TIMEOUT);
    }
    mCommands.clear();
}

// ---- the end ----

void GuiRecorderSteps::finish(const std::vector<Change>& changes) {
    if (mFinished) return;
    flushKey();
    if (mPress.active) {
        // Still held when the recording ended: the replay lets go where the person was.
        startDrag();
        mPress.active = false;
        emit("mouse_up" + buttonSuffix(mPress.button));
    }
    flushText();
    flushWheel();
    flushCommands();
    // Follows the last window line, so consecutive changes in one window share it: with A
    // selected, changes in A, A and B write two expects, then "window B" and the third.
    std::string window = mWindowTitle;
    bool selected = mWindow != 0;
    for (const Change& c : changes) {
        std::string title, name, value;
        // A change is dropped whole when one of its three texts fits no token; half an expectation
        // could not be read back.
        if (!quoteToken(c.window, title) || !quoteToken(c.name, name) || !quoteToken(c.value, value)) continue;
        if (!selected || c.window != window) {
            emit("window " + title);
            window = c.window;
            selected = true;
        }
        emit("expect " + name + " " + value);
    }
    emit("finish");
    mFinished = true;
}
