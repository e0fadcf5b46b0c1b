// The demo application's engine: animates and draws every window, writes what the widgets
// report into the event log, opens the demo dialogs, evaluates closed dialogs and keeps raw
// input away from the other windows while a dialog is modal.
#pragma once

#include "GuiEngine.h"

#include <string>
#include <vector>

class GuiButton;
class GuiButtonGroup;
class GuiGauge;
class GuiLabel;
class GuiStatusBar;

// Ids of the entries of the "Dialoge" menu.
enum DemoMenuId {
    MENU_DLG_OPEN = 8192,
    MENU_DLG_OPEN_PNG = 8193,
    MENU_DLG_SAVE = 8194,
    MENU_DLG_COLOR = 8195,
    MENU_DLG_TEST = 8196,
    MENU_DLG_MSG_OK = 8197,
    MENU_DLG_MSG_OK_CANCEL = 8198,
    MENU_DLG_MSG_YES_NO = 8199,
    MENU_DLG_MSG_YES_NO_CANCEL = 8200,
    MENU_DLG_MSG_ON_TOP = 8201,
    MENU_DLG_INPUT = 8202,
    MENU_DLG_INPUT_MULTI = 8203,
};

constexpr int DEMO_COUNTER_BUTTON_ID = 5001;  // the "Zähler ++" button

// Frames are drawn on demand: while nothing moves and nobody acts, the demo draws nothing.
// CORVANE_ANIMATIONS=0 stops the gauges, the swinging image and the Cairo drawing.
class Demo : public GuiEngine {
public:
    Demo();
    ~Demo() override;

    bool animations() const { return mAnimations; }
    void setAnimations(bool on) { mAnimations = on; }

    void onFrame(AppWindow* aw) override;
    void onEvent(AppWindow* aw, GuiEvent& ev) override;

    void logCommand(const GuiEvent& ev);
    bool openDemoDialog(AppWindow* aw, int menuId);   // true when the id was one of ours
    void openTestDialog(AppWindow* aw);
    void openFileDialog(AppWindow* aw, const std::vector<std::string>& extensions);
    void openSaveDialog(AppWindow* aw);
    void openColorDialog(AppWindow* aw);

    GuiButtonGroup* mBG = nullptr;           // the two toggle buttons of the gallery; owned
    GuiGauge* mGauge = nullptr;              // horizontal gauge, a widget of the main window
    GuiGauge* mGauge2 = nullptr;             // vertical gauge
    GuiButtonGroup* mRadioGroup = nullptr;   // radio1 and radio2; owned

private:
    void onCommand(AppWindow* aw, GuiEvent& ev);
    void onModalEvent(AppWindow* aw, GuiEvent& ev);
    void onRawEvent(AppWindow* aw, GuiEvent& ev);
    void onKeyDown(AppWindow* aw, const SDL_KeyboardEvent& key);
    void onModalClosed(AppWindow* aw, const GuiEvent& ev);
    // Active window and focus flag from raw events; false for a window close event, which
    // nobody else gets to see.
    bool trackFocus(const SDL_Event& e);

    double mGaugeCounter = 0.0;              // 0..100, one step per window per frame
    bool mAnimations = true;
};

// Makes b's toggles appear in the event log as "<name>: an" / "<name>: aus".
void logToggles(GuiButton* b);

extern int g_autoRepeatCounter;              // presses and repeats of the "Zähler ++" button
extern GuiLabel* autoRepeatCounterLabel;     // shows g_autoRepeatCounter; null until built
extern GuiStatusBar* statusbar1;             // null until built
