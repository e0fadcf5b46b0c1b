/*
 * Lets the user mix a colour with four channel sliders, a hex field and preset swatches, and shows
 * the result in a preview. The sliders hold the working value: update() rebuilds mCurrentColor
 * from them, then settles the hex field by focus. Focused text drives the sliders, while unfocused
 * text is rewritten from the colour. A swatch click only moves the sliders, so colour, labels and
 * text follow in the next update().
 */
#include "GuiColorPickerDialog.h"

#include "GuiButton.h"
#include "GuiColorSwatch.h"
#include "GuiDraw.h"
#include "GuiEngine.h"
#include "GuiLabel.h"
#include "GuiSlider.h"
#include "GuiTextCtrl.h"
#include "GuiTranslation.h"

#include <algorithm>
#include <cmath>

namespace {
const SDL_Color BLACK{0, 0, 0, 255};
const SDL_Color BUTTON_COLOR{192, 192, 192, 255};
const SDL_Color BORDER{80, 80, 80, 255};

// Rounds before narrowing, so 127.6 becomes 128. The clamp has to come before the cast, since 256
// would wrap to 0 in a Uint8. The L suffixes match the long that lround returns, as std::clamp
// needs one common type.
Uint8 channel(const GuiSlider* s) { return Uint8(std::clamp(std::lround(s->getValue()), 0L, 255L)); }
}  // namespace

GuiColorPickerDialog::GuiColorPickerDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                                           SDL_Color initial)
    : GuiDialog(aw, id, x, y, w, h, color), mCurrentColor(initial) {
    addChild(new GuiLabel(this, -1, 86, 10, 36, 22, BLACK, GuiTr("Hex:"), GuiDefaultFont, 0));  // room for "Hex:" in 14 px Vera
    mHexCtrl = addChild(new GuiTextCtrl(this, -1, 122, 10, w - 132, 22, SDL_Color{255, 255, 255, 255},
                                        GuiDefaultFace, GUI_TEXTCTRL_NONE));

    const char* const rowNames[] = {"R", "G", "B", "A"};
    const char* const sliderNames[] = {"red", "green", "blue", "alpha"};
    const Uint8 values[] = {initial.r, initial.g, initial.b, initial.a};
    // Pointers to the member pointers let the loop below fill the members. All five arrays must
    // keep the order R, G, B, A, or a slider would end up with another channel's name, value or
    // label.
    GuiSlider** sliders[] = {&mRSlider, &mGSlider, &mBSlider, &mASlider};
    GuiLabel** labels[] = {&mRValueLabel, &mGValueLabel, &mBValueLabel, &mAValueLabel};
    for (int i = 0; i < 4; ++i) {
        // Rows start at 62, 92, 122 and 152. The last one ends at 174, just above the first swatch
        // row at 182.
        const int y0 = 62 + 30 * i;
        addChild(new GuiLabel(this, -1, 10, y0, 16, 22, BLACK, rowNames[i], GuiDefaultFont, 0));
        *sliders[i] = addChild(new GuiSlider(this, -1, 30, y0, w - 78, 22, SDL_Color{220, 220, 220, 255},
                                             SDL_Color{100, 150, 220, 255}, SDL_Color{60, 60, 60, 255}, 0, 255,
                                             values[i], GUI_SLIDER_HORIZONTAL));
        (*sliders[i])->setName(sliderNames[i]);
        *labels[i] = addChild(new GuiLabel(this, -1, w - 44, y0, 34, 22, BLACK, std::to_string(values[i]),
                                           GuiDefaultFont, 0));
    }

    const std::vector<SDL_Color>& palette = GuiPresetPalette();
    // Yields one rectangle per palette entry, so at[i] and palette[i] stay paired.
    const std::vector<SDL_Rect> at = GuiPresetLayout(w, palette.size());
    for (size_t i = 0; i < palette.size(); ++i) {
        // Swatch ids are palette indices, so 0 and 1 equal the modal button ids; they are no
        // GuiButtons, which is what keeps the dialog protocol from closing on them.
        auto* s = addChild(new GuiColorSwatch(this, int(i), at[i].x, at[i].y, at[i].w, at[i].h, palette[i]));
        s->setName("swatch" + std::to_string(i));
        mSwatches.push_back(s);
    }

    mOkButton = addChild(new GuiButton(this, GUI_ID_MODAL_OK, w - 218, h - 35, 100, 25, BUTTON_COLOR, GuiTr("OK"),
                                       GuiDefaultFont, 0));
    mCancelButton = addChild(new GuiButton(this, GUI_ID_MODAL_CANCEL, w - 110, h - 35, 100, 25, BUTTON_COLOR,
                                           GuiTr("Cancel"), GuiDefaultFont, 0));
    mHexCtrl->setName("hex");
    mOkButton->setName("ok");
    mCancelButton->setName("cancel");
    // Remembered together with the field's first text, so that giving the field focus does not
    // count the initial value as an edit.
    mLastSyncedHex = GuiColorToHex(initial);
    mHexCtrl->setText(mLastSyncedHex);
    updateValueLabels();
}

// The index is not checked and must be below the palette size. It equals the palette index because
// the constructor adds the swatches in that order.
SDL_Rect GuiColorPickerDialog::getPresetRect(size_t i) const { return mSwatches[i]->rect(); }

SDL_Color GuiColorPickerDialog::getPresetColor(size_t i) const { return mSwatches[i]->mColor; }

void GuiColorPickerDialog::onAccept() {
    // Set before closing, so whatever closeWith() sets off already finds the outcome.
    mAccepted = true;
    closeWith(ModalResult::Ok);
}

void GuiColorPickerDialog::onCancel() {
    mAccepted = false;
    closeWith(ModalResult::Cancel);
}

void GuiColorPickerDialog::onCommand(GuiEvent& ev) {
    if (ev.type != GE_Command || ev.cmd.cmd_id != GUI_CMD_BUTTON) return;
    // Matches the sender by pointer, since swatch ids overlap those of the modal buttons.
    for (GuiColorSwatch* s : mSwatches)
        if (ev.cmd.source == s) {
            applyColorToSliders(s->mColor);
            return;
        }
}

// Sets alpha as well: the presets all carry 255, so picking one makes a translucent colour opaque
// again.
void GuiColorPickerDialog::applyColorToSliders(SDL_Color c) {
    mRSlider->setValue(c.r);
    mGSlider->setValue(c.g);
    mBSlider->setValue(c.b);
    mASlider->setValue(c.a);
}

// Reads mCurrentColor, not the sliders, so it has to run after the colour has been brought up to
// date.
void GuiColorPickerDialog::updateValueLabels() {
    mRValueLabel->setLabel(std::to_string(mCurrentColor.r));
    mGValueLabel->setLabel(std::to_string(mCurrentColor.g));
    mBValueLabel->setLabel(std::to_string(mCurrentColor.b));
    mAValueLabel->setLabel(std::to_string(mCurrentColor.a));
}

void GuiColorPickerDialog::update(Uint32 now) {
    GuiDialog::update(now);
    // Any slider change, by hand or by swatch, reaches the colour here.
    mCurrentColor = SDL_Color{channel(mRSlider), channel(mGSlider), channel(mBSlider), channel(mASlider)};
    const std::string& text = mHexCtrl->getText();
    if (mHexCtrl->mHasFocus) {
        if (text != mLastSyncedHex) {
            // Parsed once per change: a half-typed value is left alone until it changes again.
            SDL_Color parsed = mCurrentColor;
            // The parse starts from the current colour, so six digits keep its alpha: at alpha
            // 128, "#FF0000" gives (255, 0, 0, 128), while "#FF000040" sets alpha to 64.
            if (GuiParseHexColor(text, parsed)) {
                applyColorToSliders(parsed);
                // Without this, the labels would show the old slider values until the next update.
                mCurrentColor = parsed;
            }
            // Recorded for unreadable text too. Otherwise unchanged text would be applied on each
            // update and undo slider or swatch changes made while the field has focus.
            mLastSyncedHex = text;
        }
    } else {
        // Without focus the text takes the standard form: a leftover "#12" gives way to the
        // current colour. Comparing first avoids setting the same text on each update.
        const std::string hex = GuiColorToHex(mCurrentColor);
        if (text != hex) mHexCtrl->setText(hex);
        mLastSyncedHex = hex;
    }
    updateValueLabels();
}

void GuiColorPickerDialog::renderDecorations(SDL_Renderer* r) {
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    // The blend mode is renderer state shared with other drawing, so it is saved here and put back
    // at the end.
    SDL_GetRenderDrawBlendMode(r, &previous);
    const SDL_Rect& p = mPreviewRect;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    for (int cy = 0; cy * 8 < p.h; ++cy)
        for (int cx = 0; cx * 8 < p.w; ++cx) {
            const Uint8 v = ((cx + cy) % 2) ? 255 : 200;  // parities equal: grey
            SDL_SetRenderDrawColor(r, v, v, v, 255);
            // Cells in the last column and row are cut to the preview: at a width of 60 the eighth
            // cell starts at 56 and is 4 wide.
            const SDL_Rect cell{p.x + cx * 8, p.y + cy * 8, std::min(8, p.w - cx * 8), std::min(8, p.h - cy * 8)};
            GuiFillRect(r, &cell);
        }
    // Blending lets the squares show through according to alpha: 255 hides them, 0 leaves them as
    // they are.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, mCurrentColor.r, mCurrentColor.g, mCurrentColor.b, mCurrentColor.a);
    GuiFillRect(r, &p);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, BORDER.r, BORDER.g, BORDER.b, BORDER.a);
    GuiDrawRect(r, &p);
    SDL_SetRenderDrawBlendMode(r, previous);
}
