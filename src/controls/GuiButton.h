// The push button, and the base of the toggle kinds (check box, radio button) and the image
// button. A push button sends GUI_CMD_BUTTON when clicked, or repeatedly while held with
// GUI_BUTTON_FLAG_AUTOREPEAT; a toggle button keeps its state and reports it via onToggled.
#pragma once

#include "GuiObject.h"
#include "GuiTextTexture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <vector>

enum {
    GUI_BUTTON_FLAG_TOGGLE     = 1 << 0,     // keeps its pressed state between presses, sends no command
    GUI_BUTTON_FLAG_AUTOREPEAT = 1 << 1,     // repeats its command while held (ignored with TOGGLE)
};

class GuiButton : public GuiObject {
public:
    using ToggledCallback = std::function<void(GuiButton*, bool)>;

    GuiButton(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
              std::string label, TTF_Font* font, int flags);
    ~GuiButton() override;

    // Any alpha other than 0 replaces the bevel by a flat fill.
    void setBackgroundColor(SDL_Color color);
    const std::string& getLabel() const { return mLabel; }
    void setLabel(const std::string& label);
    bool isPressed() const { return mIsPressed; }
    bool isToggle() const { return (mFlags & GUI_BUTTON_FLAG_TOGGLE) != 0; }
    // A click without the mouse (a window's default or cancel key): the command, then onClick.
    void activate() { sendCommand(); }

    const char* className() const override { return "GuiButton"; }
    bool wantsRenderCache() const override { return true; }
    bool batchesText() const override { return true; }
    bool getValueText(std::string& out) override;
    bool setValueText(const std::string& text) override;
    void handleEvent(GuiEvent& ev) override;
    void update(Uint32 now) override;
    void render(SDL_Renderer* r) override;
    void resize(SDL_Renderer* r, int w, int h) override;
    void refreshLayout() override { invalidate(); }

    std::string mLabel;                      // UTF-8 caption; empty for image buttons
    bool mIsPressed = false;                 // held down (push) or checked (toggle kinds)
    int mFlags = 0;
    TTF_Font* mFont = nullptr;               // not owned
    SDL_Color mBaseColor{0, 0, 0, 0};        // as given to the constructor; not drawn
    Uint32 mRepeatDelay = 400;               // ms before the first repeat
    Uint32 mRepeatInterval = 60;             // minimum ms between repeats
    std::vector<ToggledCallback> onToggled;  // called in the order they were added
    // The user's acts, for programs that want no command handler; empty by default. onClick
    // follows the command of a click (and of each auto-repeat); onToggle follows a press (or a
    // screenplay's value) that flipped a check box, radio button or toggle button.
    std::function<void()> onClick;
    std::function<void(bool)> onToggle;
    // Called from the destructor, so that whoever keeps the button's address can forget it.
    std::vector<std::function<void(GuiButton*)>> onDestroyed;
    Uint32 mPressStartTicks = 0;
    Uint32 mLastRepeatTicks = 0;
    bool mAutoRepeatFired = false;           // a repeat was sent since the last press

protected:
    bool getPressedValue(std::string& out) const;
    bool setPressedValue(const std::string& text);
    void notifyToggled();
    // notifyToggled, then onToggle: the user flipped it.
    void toggledByUser();
    void sendCommand();
    void onPress();
    // Check boxes and radio buttons flip on the press alone, wherever the release happens.
    void handlePressOnly(GuiEvent& ev);
    void onRelease(const SDL_MouseButtonEvent& e);

    void renderFrame(SDL_Renderer* r) const;
    // The caption's size; false when there is none to draw (no label, no font, no text surface).
    bool captionSize(SDL_Renderer* r, int& w, int& h);
    // Draws the caption with its top-left corner at (x, y).
    void renderCaption(SDL_Renderer* r, int x, int y);

private:
    bool ensureCaption(SDL_Renderer* r);

    // Kept until the label, font or renderer changes, so that a button drawn every frame
    // (inside a panel, or without the render cache) does not rasterise its text every frame.
    GuiTextTexture mCaption;
};
