// Numbers and small helpers the text control's sources share (GuiTextCtrl.cpp, its layout and
// drawing in GuiTextCtrlLayout.cpp); not part of the toolkit's interface.
#pragma once

#include "GuiObject.h"
#include "GuiWindow.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace guitextctrl {
constexpr int INNER_MARGIN = 5;              // left and top, between the edge and the text
constexpr int WRAP_RESERVE = 22;             // kept free at the right edge of a wrapped line
constexpr int BELOW_LAST_LINE = 10;          // under the last line's descent
constexpr int FOLLOW_MARGIN = 20;            // the caret stays this far inside the view
constexpr int DOUBLE_CLICK_MS = 399;
constexpr int DOUBLE_CLICK_PX = 3;
constexpr Uint32 CARET_SETTLE_MS = 50;
constexpr Uint32 SOLID_AFTER_ACTION_MS = 1000;
constexpr Uint32 BLINK_PHASE_MS = 500;
constexpr FT_ULong BULLET = 0x2022;

const SDL_Color TRACK_COLOR{230, 230, 230, 255};
const SDL_Color THUMB_COLOR{160, 160, 160, 255};

inline bool isBlank(FT_ULong cp) { return cp == ' ' || cp == '\t' || cp == '\n'; }

inline bool isSeparator(FT_ULong cp) {
    if (cp <= 0x1F || cp == ' ') return true;
    switch (cp) {
    case '.': case ',': case ':': case ';': case '!': case '?':
    case '(': case ')': case '"': case '\'': case '-':
        return true;
    default:
        return false;
    }
}

// Division rounding towards minus infinity, for line arithmetic above the first line too.
inline int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
inline int ceilDiv(int a, int b) { return -floorDiv(-a, b); }

inline GuiEngine* engineOf(const GuiObject* o) { return o->mOwner ? o->mOwner->getEngine() : nullptr; }
}  // namespace guitextctrl
