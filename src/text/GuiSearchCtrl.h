// A single-line search entry: a magnifier on the left, an embedded text control in the middle
// and a clear button (a small cross) on the right while there is text. Every change of the text
// is reported through mOnSearchChanged.
#pragma once

#include "GuiObject.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <functional>
#include <string>

class GuiTextCtrl;

class GuiSearchCtrl : public GuiObject {
public:
    static constexpr int kIconWidth = 20;    // magnifier area on the left
    static constexpr int kClearWidth = 20;   // clear-button area on the right
    static constexpr int kVPad = 2;          // vertical inset of the text control
    static constexpr double kPi = 3.14159265358979323846;

    GuiSearchCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, FT_Face face);
    ~GuiSearchCtrl() override;

    const std::string& getText() const;
    void setText(const std::string& text);   // reports only a real change
    void clear();                            // empties the text; the focus stays where it is
    GuiTextCtrl* getInnerTextCtrl() const { return mTextCtrl; }
    SDL_Rect clearButtonRect() const;
    bool hasClearButton() const;

    std::function<void()> mOnSearchChanged;  // called after every text change; may be empty

    const char* className() const override { return "GuiSearchCtrl"; }
    bool wantsRenderCache() const override { return true; }
    bool getValueText(std::string& out) override;
    bool setValueText(const std::string& value) override;
    void update(Uint32 now) override;
    void render(SDL_Renderer* r) override;
    void handleEvent(GuiEvent& ev) override;
    void refreshLayout() override;

private:
    void forward(GuiEvent& ev);
    void focusInner();

    GuiTextCtrl* mTextCtrl = nullptr;        // owned; not a child of the window
};
