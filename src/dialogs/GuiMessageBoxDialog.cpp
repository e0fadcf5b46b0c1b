// Sections: planning (buttons, wrapping, size) · the dialog · the icon · GuiMessageBox.
#include "GuiMessageBoxDialog.h"

#include "GuiButton.h"
#include "GuiDraw.h"
#include "GuiEngine.h"
#include "GuiLabel.h"
#include "GuiTranslation.h"
#include "tamsel.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {

// Margins, gaps and button sizes are shared by GuiPlanMessageBox, which reserves the space, and by
// renderDecorations and GuiMessageBox, which place things in it, so a change here moves both
// together.
constexpr int MARGIN = 16;
constexpr int GAP_TO_BUTTONS = 18;
constexpr int BUTTON_W = 100, BUTTON_H = 25, BUTTON_GAP = 12;
constexpr int MIN_W = 320, MIN_H = 130, MAX_TEXT_W = 420;
// CHAR_W is an estimate per byte, not a measured glyph width; a UTF-8 character of two bytes
// counts as 16 pixels.
constexpr int CHAR_W = 8, LINE_H = 20;
// The icon covers x = 16 to 48 and text beside it starts at ICON_SPACE + MARGIN = 60, which leaves
// 12 pixels between them.
constexpr int ICON_SIZE = 32, ICON_SPACE = 44;
constexpr long ICON_BITS = GUI_MB_ICON_INFO | GUI_MB_ICON_WARNING | GUI_MB_ICON_ERROR | GUI_MB_ICON_QUESTION;
const SDL_Color LABEL_COLOR{80, 180, 80, 255};
const SDL_Color BUTTON_COLOR{192, 192, 192, 255};
const SDL_Color MARK_COLOR{32, 96, 208, 255};

// '\n' is missing because GuiWrapMessage splits paragraphs there first; '\r' counts as blank, so
// CRLF text leaves no stray character at a line's end.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

const char* buttonLabel(int id) {
    switch (id) {
    case GUI_ID_MODAL_YES: return GuiTr("Yes");
    case GUI_ID_MODAL_NO: return GuiTr("No");
    case GUI_ID_MODAL_CANCEL: return GuiTr("Cancel");
    default: return GuiTr("OK");
    }
}

}  // namespace

// ---------------------------------------------------------------- planning

ModalResult GuiModalResultOfButton(int id) {
    switch (id) {
    case GUI_ID_MODAL_CANCEL: return ModalResult::Cancel;
    case GUI_ID_MODAL_YES: return ModalResult::Yes;
    case GUI_ID_MODAL_NO: return ModalResult::No;
    default: return ModalResult::Ok;
    }
}

// Unlike buttonLabel these names are not translated, so a button keeps the same name in every
// language.
const char* GuiMessageBoxButtonName(int id) {
    switch (id) {
    case GUI_ID_MODAL_CANCEL: return "cancel";
    case GUI_ID_MODAL_YES: return "yes";
    case GUI_ID_MODAL_NO: return "no";
    default: return "ok";
    }
}

// Fills lines greedily, word by word, counting bytes. With column 40, a line of 35 bytes takes a
// word of 4 (35 + 1 + 4 = 40), while a word of 5 starts the next line. Runs of blanks shrink to
// one space and leading blanks vanish. A word longer than the column stays whole on a line of its
// own.
std::vector<std::string> GuiWrapMessage(const std::string& message, size_t column) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < message.size()) {
        size_t end = message.find('\n', start);
        if (end == std::string::npos) end = message.size();
        // Words are split at ASCII blanks only, so a line never ends inside a UTF-8 character.
        std::string line;                    // stays empty for an empty paragraph
        size_t i = start;
        while (i < end) {
            while (i < end && isBlank(message[i])) ++i;
            size_t w = i;
            while (i < end && !isBlank(message[i])) ++i;
            // No word was found, so only blanks were left before the paragraph's end.
            if (i == w) break;
            const size_t len = i - w;
            if (line.empty()) {
                line.assign(message, w, len);
            } else if (line.size() + 1 + len > column) {
                lines.push_back(line);
                line.assign(message, w, len);
            } else {
                line += ' ';
                line.append(message, w, len);
            }
        }
        // Runs once per paragraph, so "a\n\nb" gives three lines, the middle one empty; a single
        // final '\n' adds none, because start then equals the size.
        lines.push_back(line);
        start = end + 1;
    }
    // Callers may rely on at least one line; GuiPlanMessageBox would otherwise get a text height
    // of 0 for an empty message.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

GuiMessageBoxPlan GuiPlanMessageBox(const std::string& message, long style) {
    GuiMessageBoxPlan p;
    if (style & GUI_MB_YES) p.buttonIds.push_back(GUI_ID_MODAL_YES);
    if (style & GUI_MB_NO) p.buttonIds.push_back(GUI_ID_MODAL_NO);
    // OK appears only when neither Yes nor No was asked for, so Cancel alone yields OK and Cancel.
    // Cancel is added after this test and thus stays rightmost.
    if (p.buttonIds.empty()) p.buttonIds.push_back(GUI_ID_MODAL_OK);
    if (style & GUI_MB_CANCEL) p.buttonIds.push_back(GUI_ID_MODAL_CANCEL);
    const int buttons = int(p.buttonIds.size());

    p.lines = GuiWrapMessage(message);
    if (p.lines.size() > size_t(GUI_MB_MAX_LINES)) {
        // A box taller than any screen helps nobody and costs a surface of its full size.
        p.lines.resize(GUI_MB_MAX_LINES);
        // The last kept line is overwritten, so 39 lines of text remain before the ellipsis.
        p.lines.back() = "\xE2\x80\xA6";     // U+2026 HORIZONTAL ELLIPSIS
    }
    size_t longest = 0;
    for (const std::string& l : p.lines) longest = std::max(longest, l.size());
    // The limit takes effect from 53 bytes (53 * 8 = 424, cut to 420). It bounds the box width
    // only; the lines themselves are not shortened.
    const int textW = int(std::min<size_t>(longest * CHAR_W, MAX_TEXT_W));
    const int textH = LINE_H * int(p.lines.size());
    const int rowW = BUTTON_W * buttons + BUTTON_GAP * (buttons - 1);
    const bool icon = (style & ICON_BITS) != 0;
    p.iconSpace = icon ? ICON_SPACE : 0;
    // Three buttons need 3 * 100 + 2 * 12 + 32 = 356 pixels, more than MIN_W; two need 244 and
    // fall back to 320 unless the text is wider.
    p.width = std::max({MIN_W, textW + p.iconSpace + 2 * MARGIN, rowW + 2 * MARGIN});
    // Text and icon stand side by side, so the taller one counts. One line with an icon gives 32 +
    // 75 = 107, raised to 130; three lines give 60 + 75 = 135.
    p.height = std::max(MIN_H, std::max(textH, icon ? ICON_SIZE : 0) + MARGIN + GAP_TO_BUTTONS + BUTTON_H + MARGIN);

    p.defaultIndex = 0;
    // A request for a button the row does not have is ignored, which keeps defaultIndex a valid
    // index into buttonIds.
    if ((style & GUI_MB_DEFAULT_BUTTON_2) && buttons >= 2) p.defaultIndex = 1;
    if ((style & GUI_MB_DEFAULT_BUTTON_3) && buttons >= 3) p.defaultIndex = 2;

    // Escape picks the most declining answer on offer; a box with OK alone closes with Ok, one
    // with Yes alone with Yes.
    if (style & GUI_MB_CANCEL)
        p.escapeResult = ModalResult::Cancel;
    else if (style & GUI_MB_NO)
        p.escapeResult = ModalResult::No;
    else
        p.escapeResult = GuiModalResultOfButton(p.buttonIds.front());
    return p;
}

// ---------------------------------------------------------------- the dialog

GuiMessageBoxDialog::GuiMessageBoxDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                                         long style)
    : GuiDialog(aw, id, x, y, w, h, color), mStyle(style) {}

GuiMessageBoxDialog::~GuiMessageBoxDialog() {
    // Queued instead of destroyed, since the renderer may still refer to it. The engine deletes
    // the root window before OnRendererDestroyed, which empties the queue.
    if (mIconTexture) EnqueueTextureForDestruction(mIconRenderer, mIconTexture);
}

void GuiMessageBoxDialog::setDefaultButton(GuiObject* button, ModalResult result, bool mark) {
    mDefaultButton = button;
    mDefaultResult = result;
    mMarkDefault = mark;
    invalidate();
}

// The flag set by handleEvent tells a click from Return. With OK and Cancel and Cancel as default,
// clicking OK must not return mDefaultResult.
void GuiMessageBoxDialog::onAccept() { closeWith(mInHandleEvent ? ModalResult::Ok : mDefaultResult); }

void GuiMessageBoxDialog::onCancel() { closeWith(mEscapeResult); }

void GuiMessageBoxDialog::onCommand(GuiEvent& ev) {
    // Only Yes and No are answered here; the other buttons' commands pass without effect in this
    // method.
    if (ev.type != GE_Command || ev.cmd.cmd_id != GUI_CMD_BUTTON) return;
    if (ev.cmd.source_id == GUI_ID_MODAL_YES)
        closeWith(ModalResult::Yes);
    else if (ev.cmd.source_id == GUI_ID_MODAL_NO)
        closeWith(ModalResult::No);
}

void GuiMessageBoxDialog::handleEvent(GuiEvent& ev) {
    // Nested deliveries (a command opening another box) must not clear the outer flag early.
    const bool outer = mInHandleEvent;
    mInHandleEvent = true;
    GuiDialog::handleEvent(ev);
    // Writes to the dialog after its close may have been handled, so no handler may delete the box
    // during delivery; the engine runs processDestroyRequests afterwards.
    mInHandleEvent = outer;
}

void GuiMessageBoxDialog::renderDecorations(SDL_Renderer* r) {
    // A texture belongs to the renderer that made it, so after a change the old one is retired
    // with its own renderer and a new one made below.
    if (mIconTexture && mIconRenderer != r) {
        EnqueueTextureForDestruction(mIconRenderer, mIconTexture);
        mIconTexture = nullptr;
    }
    if (!mIconTexture && (mStyle & ICON_BITS)) {
        mIconTexture = GuiCreateMessageBoxIcon(r, mStyle);  // retried next frame when it fails
        mIconRenderer = r;
    }
    if (mIconTexture) {
        const SDL_Rect at{MARGIN, MARGIN, ICON_SIZE, ICON_SIZE};
        SDL_RenderCopy(r, mIconTexture, nullptr, &at);
    }
    if (mDefaultButton && mMarkDefault) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, MARK_COLOR.r, MARK_COLOR.g, MARK_COLOR.b, MARK_COLOR.a);
        // Two nested frames outside the button: at x = 110 and width 100 they start at 108 and
        // 107, with widths 104 and 106. BUTTON_GAP leaves room for them beside a neighbour.
        for (int g : {2, 3}) {
            const SDL_Rect box{mDefaultButton->mX - g, mDefaultButton->mY - g, mDefaultButton->mWidth + 2 * g,
                               mDefaultButton->mHeight + 2 * g};
            GuiDrawRect(r, &box);
        }
        // Back to the blend mode finishAppWindow sets for the renderer, which later drawing may
        // count on.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
}

// ---------------------------------------------------------------- the icon

namespace {

void dot(cairo_t* cr, double y) {
    // Without a new sub-path, cairo would join the arc to any current point by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 16, y, 2.2, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Round caps add half the line width, 1.75, at both ends: the warning's stem from 11 to 20 reaches
// 21.75, just short of its dot, which begins at 22.8.
void stem(cairo_t* cr, double a, double b) {
    cairo_move_to(cr, 16, a);
    cairo_line_to(cr, 16, b);
    cairo_stroke(cr);
}

void drawIcon(cairo_t* cr, long style) {
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (style & GUI_MB_ICON_ERROR) {
        cairo_arc(cr, 16, 16, 15, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.8, 0.12, 0.12);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, 10, 10);
        cairo_line_to(cr, 22, 22);
        cairo_stroke(cr);
        cairo_move_to(cr, 22, 10);
        cairo_line_to(cr, 10, 22);
        cairo_stroke(cr);
    } else if (style & GUI_MB_ICON_WARNING) {
        cairo_move_to(cr, 16, 1);
        cairo_line_to(cr, 31, 30);
        cairo_line_to(cr, 1, 30);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.95, 0.7, 0.1);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        stem(cr, 11, 20);
        dot(cr, 25);
    } else {
        cairo_arc(cr, 16, 16, 15, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.15, 0.4, 0.8);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        if (style & GUI_MB_ICON_QUESTION) {
            // Angles grow clockwise on screen, so the hook runs from the left over the top to the
            // lower right, and the line then leads back to the middle.
            cairo_arc(cr, 16, 12.5, 5, -M_PI, M_PI / 3);
            cairo_line_to(cr, 16, 20);
            cairo_stroke(cr);
            dot(cr, 25);
        } else {
            dot(cr, 9);
            stem(cr, 15, 24);
        }
    }
}

}  // namespace

SDL_Texture* GuiCreateMessageBoxIcon(SDL_Renderer* r, long style) {
    if (!r || !(style & ICON_BITS)) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ICON_SIZE, ICON_SIZE);
    // Cairo reports failure through an error surface, not null, and that surface must be released
    // too.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, style);
    cairo_destroy(cr);
    // Pending drawing must reach the pixel buffer before it is read directly.
    cairo_surface_flush(surface);
    // Both formats are 32-bit native-endian words with alpha in the top byte, so the pixels need
    // no conversion.
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, ICON_SIZE, ICON_SIZE);
    if (t) {
        SDL_UpdateTexture(t, nullptr, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    } else {
        tmWarn("message box icon: %s", SDL_GetError());
    }
    cairo_surface_destroy(surface);
    return t;
}

// ---------------------------------------------------------------- GuiMessageBox

GuiMessageBoxDialog* GuiMessageBox(const std::string& message, const std::string& caption, long style, int x, int y) {
    if (!MainAppWindow || !MainAppWindow->gui_engine) {
        tmWarn("GuiMessageBox \"%s\": no main window", caption.c_str());
        return nullptr;
    }
    GuiEngine* engine = MainAppWindow->gui_engine;
    if (engine->hasModal()) {
        // Stacking would lose the first dialog's modal state and its caret owner.
        tmWarn("GuiMessageBox \"%s\": another dialog is open", caption.c_str());
        return nullptr;
    }
    const GuiMessageBoxPlan plan = GuiPlanMessageBox(message, style);

    int px = SDL_WINDOWPOS_CENTERED, py = SDL_WINDOWPOS_CENTERED;
    if (!(style & GUI_MB_CENTER)) {
        int display = MainAppWindow->window ? SDL_GetWindowDisplayIndex(MainAppWindow->window) : 0;
        if (display < 0) display = 0;
        SDL_Rect usable{0, 0, 0, 0};
        const bool haveUsable = SDL_GetDisplayUsableBounds(display, &usable) == 0;
        // With a usable area starting at x = 60, x = 100 becomes 160; when the area is unknown, x
        // is taken as a desktop coordinate.
        if (x >= 0) px = haveUsable ? usable.x + x : x;
        if (y >= 0) py = haveUsable ? usable.y + y : y;
    }
    const int reqX = px, reqY = py;

    AppWindow* aw = nullptr;
    try {
        aw = engine->createAppDialogAs<GuiMessageBoxDialog>(engine, caption, px, py, plan.width, plan.height, style);
    } catch (const std::exception& e) {
        tmWarn("GuiMessageBox \"%s\": %s", caption.c_str(), e.what());
        return nullptr;
    }
    auto* box = aw ? dynamic_cast<GuiMessageBoxDialog*>(aw->main_window) : nullptr;
    if (!box) {
        tmWarn("GuiMessageBox \"%s\": the window cannot be created", caption.c_str());
        return nullptr;
    }
    if (style & GUI_MB_STAY_ON_TOP) SDL_SetWindowAlwaysOnTop(aw->window, SDL_TRUE);
    int realX = 0, realY = 0;
    SDL_GetWindowPosition(aw->window, &realX, &realY);
    tmPlain("After create: requested=(%d,%d), real=(%d,%d)", reqX, reqY, realX, realY);

    // Label ids start at 1000 and, with at most 40 lines, end at 1039.
    for (size_t i = 0; i < plan.lines.size(); ++i)
        box->addChild(new GuiLabel(box, 1000 + int(i), plan.iconSpace + MARGIN, MARGIN + LINE_H * int(i),
                                   plan.width - plan.iconSpace - 2 * MARGIN, LINE_H, LABEL_COLOR, plan.lines[i],
                                   GuiDefaultFont, 0));
    const int buttons = int(plan.buttonIds.size());
    // Must match the row width in GuiPlanMessageBox, or the row no longer fits the planned box.
    const int rowW = BUTTON_W * buttons + BUTTON_GAP * (buttons - 1);
    for (int i = 0; i < buttons; ++i) {
        const int id = plan.buttonIds[size_t(i)];
        // 41 is BUTTON_H + MARGIN. In a box 320 wide, two buttons start at (320 - 212) / 2 = 54
        // and 54 + 112 = 166.
        auto* b = box->addChild(new GuiButton(box, id, (plan.width - rowW) / 2 + (BUTTON_W + BUTTON_GAP) * i,
                                              plan.height - 41, BUTTON_W, BUTTON_H, BUTTON_COLOR, buttonLabel(id),
                                              GuiDefaultFont, 0));
        b->setName(GuiMessageBoxButtonName(id));
        // A lone button is the default but gets no mark, as there is nothing to tell it apart
        // from.
        if (i == plan.defaultIndex) box->setDefaultButton(b, GuiModalResultOfButton(id), buttons > 1);
    }
    box->setEscapeResult(plan.escapeResult);

    // Takes the caret from its present owner and ends drags in other windows, so it comes once the
    // box is complete.
    engine->openModal(box);
    SDL_GetWindowPosition(aw->window, &realX, &realY);
    tmPlain("After openModal: real=(%d,%d)", realX, realY);
    return box;
}
