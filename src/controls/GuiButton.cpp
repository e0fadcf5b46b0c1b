#include "GuiButton.h"

#include "GuiDraw.h"
#include "GuiEngine.h"
#include "GuiWindow.h"
#include "tamsel.h"

#include <utility>

GuiButton::GuiButton(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                     std::string label, TTF_Font* font, int flags)
    : GuiObject(parent, id, x, y, width, height, SDL_Color{color.r, color.g, color.b, 0}),
      mLabel(std::move(label)), mFlags(flags), mFont(font), mBaseColor(color) {
    // The colour's alpha is dropped: a button paints no background until setBackgroundColor.
    if ((flags & GUI_BUTTON_FLAG_TOGGLE) && (flags & GUI_BUTTON_FLAG_AUTOREPEAT))
        tmError("GuiButton %d: GUI_BUTTON_FLAG_TOGGLE + GUI_BUTTON_FLAG_AUTOREPEAT combined - not supported "
                "(see GuiButton), auto-repeat will be ignored",
                id);
}

// The list is swapped out first, so a callback that edits onDestroyed cannot disturb this loop;
// one added meanwhile is not called.
GuiButton::~GuiButton() {
    std::vector<std::function<void(GuiButton*)>> callbacks;
    callbacks.swap(onDestroyed);
    for (auto& cb : callbacks)
        if (cb) cb(this);
}

// The alpha chooses the look in renderFrame(): nonzero gives a flat fill, zero the bevelled edges.
void GuiButton::setBackgroundColor(SDL_Color color) {
    mColor = color;
    invalidate();
}

void GuiButton::setLabel(const std::string& label) {
    if (label == mLabel) return;
    mLabel = label;
    invalidate();
}

bool GuiButton::getValueText(std::string& out) {
    if (!isToggle()) return false;
    return getPressedValue(out);
}

bool GuiButton::setValueText(const std::string& text) {
    if (!isToggle()) return false;
    return setPressedValue(text);
}

bool GuiButton::getPressedValue(std::string& out) const {
    out = mIsPressed ? "1" : "0";
    return true;
}

bool GuiButton::setPressedValue(const std::string& text) {
    bool state = false;
    if (!parseValue(text, state)) return false;
    if (state == mIsPressed) return true;
    mIsPressed = state;
    invalidate();
    toggledByUser();
    return true;
}

void GuiButton::notifyToggled() {
    // Every callback hears the state of the change, even if an earlier one altered it; and a
    // callback may append callbacks, so the list is re-read and each entry copied before its call.
    const bool state = mIsPressed;
    for (size_t i = 0; i < onToggled.size(); ++i) {
        ToggledCallback cb = onToggled[i];
        if (cb) cb(this, state);
    }
}

void GuiButton::toggledByUser() {
    const bool state = mIsPressed;
    notifyToggled();
    // Last thing done: the callback may destroy widgets or replace itself.
    if (std::function<void(bool)> cb = onToggle) cb(state);
}

void GuiButton::sendCommand() {
    if (mOwner) mOwner->dispatchCommand(GUI_CMD_BUTTON, mId, 0, this);
    if (std::function<void()> cb = onClick) cb();   // last: it may destroy widgets
}

void GuiButton::handleEvent(GuiEvent& ev) {
    if (ev.type != GE_RawSDL || !ev.raw) return;
    switch (ev.raw->type) {
    case SDL_MOUSEBUTTONDOWN:
        onPress();
        break;
    case SDL_MOUSEBUTTONUP:
        onRelease(ev.raw->button);
        break;
    default:
        break;
    }
}

// The release is ignored on this path, so it sends no command and a plain button stays down until
// something else lifts it.
void GuiButton::handlePressOnly(GuiEvent& ev) {
    if (ev.type == GE_RawSDL && ev.raw && ev.raw->type == SDL_MOUSEBUTTONDOWN) onPress();
}

void GuiButton::onPress() {
    tmPlain("BUTTON DOWN");
    if (isToggle()) {
        mIsPressed = !mIsPressed;
    } else {
        mIsPressed = true;
        mPressStartTicks = SDL_GetTicks();
        mLastRepeatTicks = mPressStartTicks;
        mAutoRepeatFired = false;
    }
    invalidate();
    if (isToggle())
        toggledByUser();
    else
        notifyToggled();
}

void GuiButton::onRelease(const SDL_MouseButtonEvent& e) {
    // Only the release of the button's own press is a click: one whose press went elsewhere (a
    // menu entry chosen above the button, a drag that began beside it) changes nothing.
    if (isToggle() || !mIsPressed) return;
    mIsPressed = false;
    invalidate();
    if (mAutoRepeatFired) return;            // the repeats were the clicks
    // Strictly inside: a release on the outline's first pixel or just past the last one is a miss.
    if (e.x > mX && e.x < mX + mWidth && e.y > mY && e.y < mY + mHeight) sendCommand();
}

// Unsigned subtraction keeps the waits right when the tick counter wraps. With a delay of 500 and
// an interval of 100, a press at 1000 fires at 1500 and next at 1600. A late call sends one
// command and does not catch up on missed ones.
void GuiButton::update(Uint32 now) {
    if (!(mFlags & GUI_BUTTON_FLAG_AUTOREPEAT) || isToggle() || !mIsPressed) return;
    if (now - mPressStartTicks < mRepeatDelay) return;
    if (now - mLastRepeatTicks < mRepeatInterval) return;
    mLastRepeatTicks = now;
    mAutoRepeatFired = true;
    sendCommand();
}

void GuiButton::resize(SDL_Renderer* r, int w, int h) {
    GuiObject::resize(r, w, h);
    invalidate();
}

static void drawLine(SDL_Renderer* r, int x1, int y1, int x2, int y2) { GuiDrawLine(r, x1, y1, x2, y2); }

static void setGrey(SDL_Renderer* r, Uint8 g) { SDL_SetRenderDrawColor(r, g, g, g, 255); }

void GuiButton::renderFrame(SDL_Renderer* r) const {
    const int x = mX, y = mY, w = mWidth, h = mHeight;

    // Two pixels of black with cut corners; it reaches one pixel past the right and bottom edges.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    drawLine(r, x + 1, y, x + w - 1, y);
    drawLine(r, x, y + 1, x + w, y + 1);
    drawLine(r, x, y + h - 1, x + w, y + h - 1);
    drawLine(r, x + 1, y + h, x + w - 1, y + h);
    drawLine(r, x, y + 1, x, y + h - 1);
    drawLine(r, x + 1, y + 1, x + 1, y + h - 1);
    drawLine(r, x + w, y + 1, x + w, y + h - 1);
    drawLine(r, x + w - 1, y + 1, x + w - 1, y + h - 1);

    if (mColor.a != 0) {
        SDL_SetRenderDrawColor(r, mColor.r, mColor.g, mColor.b, mColor.a);
        // With w = 100 this covers columns 2 to 98, leaving the black columns 0, 1, 99 and 100
        // intact.
        SDL_Rect fill{x + 2, y + 2, w - 3, h - 3};
        GuiFillRect(r, &fill);
        return;
    }

    // Light and dark strokes stop short of each other, so the corners meet diagonally without
    // overlap. The middle stays unpainted and shows what lies behind.
    setGrey(r, mIsPressed ? 192 : 255);
    drawLine(r, x + 2, y + 2, x + w - 3, y + 2);
    drawLine(r, x + 2, y + 3, x + w - 4, y + 3);
    drawLine(r, x + 2, y + 2, x + 2, y + h - 3);
    drawLine(r, x + 3, y + 2, x + 3, y + h - 4);

    setGrey(r, mIsPressed ? 192 : 128);
    drawLine(r, x + 2, y + h - 2, x + w - 3, y + h - 2);
    drawLine(r, x + 3, y + h - 3, x + w - 3, y + h - 3);
    drawLine(r, x + w - 2, y + 2, x + w - 2, y + h - 2);
    drawLine(r, x + w - 3, y + 3, x + w - 3, y + h - 2);
}

void GuiButton::render(SDL_Renderer* r) {
    if (!r) return;
    renderFrame(r);
    int tw = 0, th = 0;
    if (!captionSize(r, tw, th)) return;
    // A caption wider than the button gives a negative offset and sticks out on both sides: width
    // 100 and text 120 start it 10 pixels to the left.
    renderCaption(r, mX + (mWidth - tw) / 2, mY + (mHeight - th) / 2 + (mIsPressed ? 1 : 0));
}

bool GuiButton::captionSize(SDL_Renderer* r, int& w, int& h) {
    w = h = 0;
    if (!ensureCaption(r)) return false;
    w = mCaption.width();
    h = mCaption.height();
    return true;
}

void GuiButton::renderCaption(SDL_Renderer* r, int x, int y) {
    if (ensureCaption(r)) mCaption.draw(r, x, y);
}

// Both caption methods come through here, so either can be called first. Without a renderer, font
// or label the old caption is released, which keeps outdated text from being drawn.
bool GuiButton::ensureCaption(SDL_Renderer* r) {
    if (!r || !mFont || mLabel.empty()) {
        mCaption.release();
        return false;
    }
    return mCaption.prepare(r, mFont, mLabel, SDL_Color{0, 0, 0, 255});
}
