/*
 * Builds a window's children and a tree of sizers side by side: each maker creates and names a
 * widget, and place() adds it to the window and to the box at the back of mOpen. row(), column()
 * and grid() push a box there and end() pops it, so the order of calls decides the nesting. Makers
 * position nothing; apply() measures the free area and runs the root sizer over it. A list of the
 * living layouts lets applyAll() find those of a window.
 */
#include "GuiLayout.h"

#include "GuiButton.h"
#include "GuiCheckBox.h"
#include "GuiComboBox.h"
#include "GuiEngine.h"
#include "GuiHtmlBox.h"
#include "GuiImagePanel.h"
#include "GuiLabel.h"
#include "GuiListCtrl.h"
#include "GuiTextCtrl.h"
#include "GuiTreeListCtrl.h"
#include "GuiWindow.h"

#include <algorithm>
#include <cctype>

namespace {

// Every layout alive, so that the application can lay out a window again when it is resized.
std::vector<GuiLayout*>& layouts() {
    // Built on first use, inside the first layout's constructor, so it also outlives layouts with
    // static storage.
    static std::vector<GuiLayout*> all;
    return all;
}

const int FIELD_H = 24;                      // one line of text with its frame
const int FIELD_W = 200;
const int AREA_MIN = 80;                     // lists, trees, views: their smallest side
const int BUTTON_PAD = 24;                   // button width beyond its label
const int BUTTON_MIN_W = 80;
const int BUTTON_H = 28;
const int CHECK_PAD = 28;                    // the box and the gap before the caption

}  // namespace

GuiLayout::GuiLayout(GuiWindow* window, int border, int spacing, const GuiFont& font)
    : mWindow(window), mFont(font), mBorder(border), mSpacing(spacing), mRoot(GUI_SIZER_VERTICAL, spacing) {
    // The root stays at the bottom of mOpen for good, so mOpen.back() is valid in every maker.
    mOpen.push_back(&mRoot);
    layouts().push_back(this);
}

GuiLayout::~GuiLayout() {
    auto& all = layouts();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::string GuiLayout::nameOf(const std::string& label) {
    std::string out;
    bool gap = false;
    // Unsigned, because std::isalnum is undefined for negative values. Bytes from 128 up count as
    // gaps, so each UTF-8 letter outside ASCII splits the word: "Größe" gives "gr_e".
    for (unsigned char c : label) {
        if (std::isalnum(c) && c < 128) {
            // The "_" is written only when another letter or digit follows, so none leads or
            // trails: "Save & Close..." gives "save_close".
            if (gap && !out.empty()) out += '_';
            out += char(std::tolower(c));
            gap = false;
        } else if (c != '&') {               // a mnemonic marker joins the word it marks
            gap = true;
        }
    }
    return out;
}

void GuiLayout::open(GuiSizer* box, int proportion) {
    // Added to the enclosing box before the push; the other way round the box would be added to
    // itself.
    mOpen.back()->add(box, proportion, GUI_SIZER_EXPAND, 0);
    mOpen.push_back(box);
}

GuiLayout& GuiLayout::row(int proportion) {
    open(new GuiBoxSizer(GUI_SIZER_HORIZONTAL, mSpacing), proportion);
    return *this;
}

GuiLayout& GuiLayout::column(int proportion) {
    open(new GuiBoxSizer(GUI_SIZER_VERTICAL, mSpacing), proportion);
    return *this;
}

GuiLayout& GuiLayout::grid(int cols, int proportion) {
    open(new GuiGridSizer(0, std::max(1, cols), mSpacing, mSpacing), proportion);
    return *this;
}

GuiLayout& GuiLayout::end() {
    // A surplus end() is ignored, which keeps the root open.
    if (mOpen.size() > 1) mOpen.pop_back();
    return *this;
}

GuiLayout& GuiLayout::stretch(int proportion) {
    // The filler is not pushed to mOpen, so what follows lands beside it in the same box. A
    // proportion below 1 would take no spare room, hence the minimum.
    mOpen.back()->add(new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 0), std::max(1, proportion), 0, 0);
    return *this;
}

void GuiLayout::place(GuiObject* widget, int proportion, unsigned flags) {
    if (!widget || !mWindow) return;
    mWindow->addChild(widget);
    mOpen.back()->add(widget, proportion, flags, 0);
}

int GuiLayout::textWidth(const std::string& text) const {
    int w = 0, h = 0;
    // Without a font, or when measuring fails, the width is 0 and the makers fall back on their
    // padding and minimum widths.
    if (mFont.ttf() && TTF_SizeUTF8(mFont.ttf(), text.c_str(), &w, &h) != 0) w = 0;
    return w;
}

GuiButton* GuiLayout::button(const std::string& label, const std::string& name) {
    if (!mWindow) return nullptr;
    // A label 40 pixels wide gives 64 and is raised to 80; one of 100 gives 124.
    auto* b = new GuiButton(mWindow, -1, 0, 0, std::max(BUTTON_MIN_W, textWidth(label) + BUTTON_PAD), BUTTON_H,
                            BUTTON_COLOR, label, mFont, 0);
    b->setName(name.empty() ? nameOf(label) : name);
    // A button keeps its own size; a row gives it spare room only when asked (add).
    place(b, 0, 0);
    return b;
}

GuiLabel* GuiLayout::label(const std::string& text, const std::string& name) {
    if (!mWindow) return nullptr;
    auto* l = new GuiLabel(mWindow, -1, 0, 0, textWidth(text) + 4, FIELD_H, mWindow->mColor, text, mFont,
                           GUI_LABEL_ALIGN_LEFT);
    // Unlike a button or check box, a label without a name gets none derived from its text.
    l->setName(name);
    place(l, 0);
    return l;
}

GuiTextCtrl* GuiLayout::textField(const std::string& name, const std::string& text) {
    if (!mWindow) return nullptr;
    auto* t = new GuiTextCtrl(mWindow, -1, 0, 0, FIELD_W, FIELD_H, FIELD_COLOR, mFont, GUI_TEXTCTRL_NONE);
    t->setStandardEditing(true);             // the keys people expect: words, undo, Shift+click
    t->setName(name);
    if (!text.empty()) t->setText(text);
    place(t, 0);
    return t;
}

GuiTextCtrl* GuiLayout::textArea(const std::string& name, int proportion) {
    if (!mWindow) return nullptr;
    auto* t = new GuiTextCtrl(mWindow, -1, 0, 0, FIELD_W, AREA_MIN, FIELD_COLOR, mFont, GUI_TEXTCTRL_MULTILINE);
    t->setStandardEditing(true);
    t->setName(name);
    place(t, proportion);
    return t;
}

GuiCheckBox* GuiLayout::checkBox(const std::string& label, const std::string& name) {
    if (!mWindow) return nullptr;
    auto* c = new GuiCheckBox(mWindow, -1, 0, 0, textWidth(label) + CHECK_PAD, FIELD_H, mWindow->mColor, label, mFont,
                              0);
    c->setName(name.empty() ? nameOf(label) : name);
    place(c, 0, 0);
    return c;
}

GuiComboBox* GuiLayout::comboBox(const std::string& name, const std::vector<std::string>& items) {
    if (!mWindow) return nullptr;
    int widest = 0;
    for (const std::string& item : items) widest = std::max(widest, textWidth(item));
    // Grows with the entries up to 200 pixels: 3 items give 76, while 9 would give 220 and are cut
    // to 200.
    const int dropDown = std::min(200, int(items.size()) * FIELD_H + 4);
    // The 40 pixels beyond the widest item count only once that item exceeds 160; below that
    // FIELD_W decides.
    auto* c = new GuiComboBox(mWindow, -1, 0, 0, std::max(FIELD_W, widest + 40), FIELD_H, LIST_COLOR, TEXT_COLOR,
                              mFont, dropDown);
    c->setName(name);
    for (size_t i = 0; i < items.size(); ++i) c->addItem(int(i), items[i]);
    place(c, 0);
    return c;
}

GuiListCtrl* GuiLayout::list(const std::string& name, const std::vector<std::string>& items, int proportion) {
    if (!mWindow) return nullptr;
    auto* l = new GuiListCtrl(mWindow, -1, 0, 0, AREA_MIN, AREA_MIN, LIST_COLOR, mFont);
    l->setName(name);
    for (size_t i = 0; i < items.size(); ++i) l->addItem(int(i), items[i]);
    place(l, proportion);
    return l;
}

GuiTreeListCtrl* GuiLayout::tree(const std::string& name, int proportion) {
    if (!mWindow) return nullptr;
    auto* t = new GuiTreeListCtrl(mWindow, -1, 0, 0, AREA_MIN, AREA_MIN, LIST_COLOR, mFont);
    t->setName(name);
    place(t, proportion);
    return t;
}

GuiHtmlBox* GuiLayout::html(const std::string& name, int proportion) {
    // The view is constructed with the native window's renderer, so a window without an mAppWindow
    // gets null here.
    if (!mWindow || !mWindow->mAppWindow) return nullptr;
    auto* h = new GuiHtmlBox(mWindow, -1, 0, 0, AREA_MIN, AREA_MIN, FIELD_COLOR, mWindow->mAppWindow->renderer);
    h->setName(name);
    place(h, proportion);
    return h;
}

GuiImagePanel* GuiLayout::image(const std::string& name, int proportion) {
    if (!mWindow) return nullptr;
    auto* p = new GuiImagePanel(mWindow, -1, 0, 0, AREA_MIN, AREA_MIN, FIELD_COLOR);
    p->setName(name);
    place(p, proportion);
    return p;
}

void GuiLayout::apply() {
    if (!mWindow) return;
    // The free area: below a menu bar, above a status bar.
    int top = mWindow->mY, bottom = mWindow->mY + mWindow->mHeight;
    // Bars are recognised by role, not by class. With several, the lowest menu bar edge and the
    // highest docked edge bound the area.
    for (GuiObject* c : mWindow->mChildren) {
        if (dynamic_cast<GuiMenuBarRole*>(c)) top = std::max(top, c->mY + c->mHeight);
        if (dynamic_cast<GuiBottomDockRole*>(c)) {
            // The window docks it on resizes only; before the first one it is put there here.
            c->mX = mWindow->mX;
            c->mY = mWindow->mY + mWindow->mHeight - c->mHeight;
            c->refreshLayout();
            bottom = std::min(bottom, c->mY);
        }
    }
    // In a window 400 high at y 0, with a menu bar ending at 24, a status bar 20 high and a border
    // of 10, the content starts at 34 and is 336 high. A window too small for its bars and borders
    // gives 0, not a negative size.
    const int w = std::max(0, mWindow->mWidth - 2 * mBorder);
    const int h = std::max(0, bottom - top - 2 * mBorder);
    mRoot.layout(mWindow->mX + mBorder, top + mBorder, w, h);
    mWindow->invalidate();
}

void GuiLayout::applyAll(const GuiWindow* window) {
    // Walks the shared list itself, so nothing called from apply() may create or destroy a layout.
    for (GuiLayout* l : layouts())
        if (!window || l->mWindow == window) l->apply();
}
