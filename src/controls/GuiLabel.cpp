#include "GuiLabel.h"

#include "GuiEngine.h"
#include "tamsel.h"

#include <utf8.h>

#include <iterator>
#include <utility>

namespace {

const char* const kEllipsis = "\xE2\x80\xA6";  // U+2026

// Invalid bytes become U+FFFD, so that a cut position is always a real character boundary
// and the font never sees a broken sequence.
std::string sanitised(const std::string& text) {
    if (utf8::is_valid(text.begin(), text.end())) return text;
    tmWarn("GuiLabel: text is not valid UTF-8, invalid bytes are shown as U+FFFD");
    std::string out;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

}  // namespace

GuiLabel::GuiLabel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                   std::string label, TTF_Font* font, int flags)
    : GuiObject(parent, id, x, y, width, height, color),
      mLabel(std::move(label)),
      mFont(font),
      mBaseColor(color),
      mFlags(flags) {}

void GuiLabel::setLabel(const std::string& text) {
    if (text == mLabel) return;
    mLabel = text;
    invalidate();                            // not cached, but a frame must be drawn to show it
}

bool GuiLabel::getValueText(std::string& out) {
    out = mLabel;
    return true;
}

bool GuiLabel::setValueText(const std::string& text) {
    setLabel(text);
    return true;
}

bool GuiLabel::fits(const std::string& text) const {
    int tw = 0, th = 0;
    return TTF_SizeUTF8(mFont, text.c_str(), &tw, &th) == 0 && tw <= mWidth;
}

const std::string& GuiLabel::displayText() {
    if (!(mFlags & GUI_LABEL_TRUNCATE_START) || !mFont) return mLabel;
    if (mDisplayWidth == mWidth && mDisplaySource == mLabel) return mDisplayText;

    mDisplaySource = mLabel;
    mDisplayWidth = mWidth;
    const std::string text = sanitised(mLabel);
    mDisplayText = text;
    if (fits(text)) return mDisplayText;

    mDisplayText = kEllipsis;
    // Candidate cuts are the character boundaries after the first character.
    auto it = text.begin();
    const auto end = text.end();
    if (it != end) utf8::unchecked::next(it);
    size_t cut = std::string::npos;
    while (it != end) {
        size_t c = size_t(it - text.begin());
        if (fits(kEllipsis + text.substr(c))) {
            cut = c;
            break;
        }
        utf8::unchecked::next(it);
    }
    if (cut == std::string::npos) return mDisplayText;

    // Prefer starting at a path separator, unless it is the very last byte.
    size_t sep = text.find_first_of("/\\", cut);
    if (sep != std::string::npos && sep != text.size() - 1) cut = sep;
    mDisplayText = kEllipsis + text.substr(cut);
    return mDisplayText;
}

void GuiLabel::render(SDL_Renderer* r) {
    if (!mFont) return;
    const std::string& text = displayText();
    if (text.empty()) return;

    const SDL_Color black{0, 0, 0, 255};
    if (!mText.isFor(r, mFont, text, black)) {
        // A truncated text is sanitised already; a plain one may still hold invalid bytes.
        const bool clean = (mFlags & GUI_LABEL_TRUNCATE_START) != 0;
        if (!mText.prepare(r, mFont, text, black, clean ? text : sanitised(text))) return;
    }
    int x = (mFlags & GUI_LABEL_ALIGN_LEFT) ? mX : mX + (mWidth - mText.width()) / 2;
    int y = mY + (mHeight - mText.height()) / 2;
    mText.draw(r, x, y);
}
