// Chooses an RGBA colour with four sliders, a hex field and 16 preset swatches, previewed over
// a checkerboard. The sliders are the authority: every frame the colour is read from them.
#pragma once

#include "GuiDialog.h"

#include <string>
#include <vector>

// Only pointers to these types appear below, so their headers are needed just in the source file.
class GuiButton;
class GuiColorSwatch;
class GuiLabel;
class GuiSlider;
class GuiTextCtrl;

class GuiColorPickerDialog : public GuiDialog {
public:
    GuiColorPickerDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color, SDL_Color initial);

    bool wasAccepted() const { return mAccepted; }
    // Cancelling does not bring back the initial colour, so callers must ask wasAccepted() before
    // using this.
    SDL_Color getSelectedColor() const { return mCurrentColor; }
    GuiSlider* getRedSlider() const { return mRSlider; }
    GuiSlider* getGreenSlider() const { return mGSlider; }
    GuiSlider* getBlueSlider() const { return mBSlider; }
    GuiSlider* getAlphaSlider() const { return mASlider; }
    GuiTextCtrl* getHexCtrl() const { return mHexCtrl; }
    GuiButton* getOkButton() const { return mOkButton; }
    GuiButton* getCancelButton() const { return mCancelButton; }
    size_t getPresetCount() const { return mSwatches.size(); }
    // For both preset getters i is a palette index below getPresetCount().
    SDL_Rect getPresetRect(size_t i) const;
    SDL_Color getPresetColor(size_t i) const;

    void onAccept() override;
    void onCancel() override;
    void onCommand(GuiEvent& ev) override;
    void update(Uint32 now) override;
    void renderDecorations(SDL_Renderer* r) override;
    bool hasDecorations() const override { return true; }
    const char* className() const override { return "GuiColorPickerDialog"; }

private:
    // Moves the sliders only; mCurrentColor follows when update() next reads them.
    void applyColorToSliders(SDL_Color c);
    void updateValueLabels();

    // Holds the initial colour until the first update(), which from then on overwrites it with the
    // slider values.
    SDL_Color mCurrentColor{0, 0, 0, 255};
    bool mAccepted = false;
    // The hex text last parsed or written by the dialog. A focused field that differs from it has
    // been edited.
    std::string mLastSyncedHex;
    // The control pointers are null only until the constructor has filled them; the methods use
    // them unchecked.
    GuiSlider* mRSlider = nullptr;
    GuiSlider* mGSlider = nullptr;
    GuiSlider* mBSlider = nullptr;
    GuiSlider* mASlider = nullptr;
    GuiLabel* mRValueLabel = nullptr;
    GuiLabel* mGValueLabel = nullptr;
    GuiLabel* mBValueLabel = nullptr;
    GuiLabel* mAValueLabel = nullptr;
    GuiTextCtrl* mHexCtrl = nullptr;
    GuiButton* mOkButton = nullptr;
    GuiButton* mCancelButton = nullptr;
    // Ends at y 54, above the slider rows that start at 62, and at x 80, left of the "Hex:" label
    // at 88.
    SDL_Rect mPreviewRect{10, 10, 70, 44};
    // In palette order, so a position here equals the swatch's id.
    std::vector<GuiColorSwatch*> mSwatches;
};
