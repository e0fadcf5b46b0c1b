// Changes made from code show in the very next frame. Where the back buffer is kept, a frame
// redraws only the widgets that asked for it, so a setter that changes a widget's picture without
// asking leaves the old picture on screen until some input forces a whole frame. Each case builds
// a widget, lets the frames settle, changes it through one setter and draws one frame: the
// window must differ from before and equal what a whole frame draws. On GL (render cache on) and
// on the software renderer.
#include "GuiButton.h"
#include "GuiCheckBox.h"
#include "GuiComboBox.h"
#include "GuiGauge.h"
#include "GuiHtmlBox.h"
#include "GuiImageButton.h"
#include "GuiImagePanel.h"
#include "GuiLabel.h"
#include "GuiListCtrl.h"
#include "GuiMenuBar.h"
#include "GuiNotebook.h"
#include "GuiPanel.h"
#include "GuiPresent.h"
#include "GuiPropertyGrid.h"
#include "GuiRadioButton.h"
#include "GuiScrolledPanel.h"
#include "GuiSearchCtrl.h"
#include "GuiSizer.h"
#include "GuiSlider.h"
#include "GuiSpinBox.h"
#include "GuiSplitterWindow.h"
#include "GuiStatusBar.h"
#include "GuiTextCtrl.h"
#include "GuiTreeListCtrl.h"
#include "ScopedEnv.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The window size also fixes the pixel layout: where() finds the pixel (x, y) at index y * W + x.
// The widgets of the tables are placed to fit inside it.
constexpr int W = 360, H = 260;
const SDL_Color PALE{240, 240, 240, 255};
const SDL_Color INK{20, 20, 20, 255};
const SDL_Color FILL{40, 120, 220, 255};

using Change = std::function<void()>;

// What a case needs to build its widget.
struct Kit {
    GuiWindow* root;
    SDL_Renderer* renderer;
    std::string picture;                     // a 40 x 30 red picture file
    TTF_Font* bigFont;                       // the toolkit's font at 22 px
    template <class T>
    T* add(T* w) const {
        // Hands on the typed pointer from addChild, so a case can build, attach and keep its
        // widget in one expression. That is why most constructors here are given nullptr as the
        // parent.
        return root->addChild(w);
    }
};

// The split between the two functions decides what is tested. Whatever make does itself is part of
// the old picture, since the settling frames run after it. Whatever is inside the returned Change
// happens between the two pictures, so only the setter under test belongs there.
struct Case {
    const char* what;
    // Some changes capture the Kit by reference to reach its renderer, picture or font. This holds
    // because runTable keeps one Kit alive until its whole table is done.
    std::function<Change(const Kit&)> make;  // builds the widget, returns the change
};

// The order of the rows matters to the getRowMutable cases, which address them by index: the
// section is row 0, then come Name 1, Alter 2, Aktiv 3 and Farbe 4. A row inserted in between
// would make those cases change another one.
GuiPropertyGrid* grid(const Kit& k) {
    auto* g = k.add(new GuiPropertyGrid(nullptr, 5, 10, 10, 300, 200, SDL_Color{255, 255, 255, 255}, GuiDefaultFont,
                                        GuiDefaultFace));
    g->addSection("Allgemein");
    g->addString("Name", "Anna", false);
    g->addInt("Alter", 30, false);
    g->addBool("Aktiv", true, false);
    g->addChoice("Farbe", {"Rot", "Grün", "Blau"}, 0, false);
    return g;
}

// Ids and texts both follow the index, so setValueText("Eintrag 2") names the third item. With 50
// items the list is far longer than its 120 pixels of height, which the scrolling cases need.
GuiListCtrl* list(const Kit& k, int items) {
    auto* l = k.add(new GuiListCtrl(nullptr, 6, 10, 10, 200, 120, PALE, GuiDefaultFont));
    for (int i = 0; i < items; ++i) l->addItem(i, "Eintrag " + std::to_string(i));
    return l;
}

// The first argument of addItem is the index of the parent, with -1 for the top level. So index 0
// is Dokumente, 1 is Bericht.docx below it and 2 is Bilder. The cases that select, expand or add
// below an item rely on these numbers.
GuiTreeListCtrl* tree(const Kit& k) {
    auto* t = k.add(new GuiTreeListCtrl(nullptr, 7, 10, 10, 300, 160, PALE, GuiDefaultFont));
    t->addColumn("Name", 150);
    t->addColumn("Typ", 100);
    t->addItem(-1, 1, {"Dokumente", "Ordner"});
    t->addItem(0, 2, {"Bericht.docx", "Word"});
    t->addItem(-1, 3, {"Bilder", "Ordner"});
    return t;
}

// Nothing is selected here, so the cases that select an entry start from a box without a choice.
// Called with 0 items it gives an empty box for the addItem case.
GuiComboBox* combo(const Kit& k, int items) {
    auto* c = k.add(new GuiComboBox(nullptr, 8, 20, 20, 200, 24, PALE, SDL_Color{0, 0, 0, 255}, GuiDefaultFont, 120));
    for (int i = 0; i < items; ++i) c->addItem(i, "Wahl " + std::to_string(i));
    return c;
}

// Starts at 30, a value that none of the cases sets again, so every new value moves the bar.
GuiGauge* gauge(const Kit& k) {
    auto* g = k.add(new GuiGauge(nullptr, 9, 20, 20, 200, 24, PALE, FILL, INK, GuiDefaultFont, GUI_GAUGE_HORIZONTAL));
    g->setProgress(30);
    return g;
}

// Starts at 30 in a range of 0 to 100. That also makes setRange visible: 30 of 100 puts the knob
// at 30 percent, 30 of 1000 at 3 percent.
GuiSlider* slider(const Kit& k) {
    return k.add(new GuiSlider(nullptr, 10, 20, 20, 200, 24, PALE, FILL, INK, 0, 100, 30, GUI_SLIDER_HORIZONTAL));
}

// Starts at 5 in a range of 0 to 100. The setRange case narrows this to 50 to 60, which leaves 5
// outside, so the number shown has to change although no value was set.
GuiSpinBox* spin(const Kit& k) {
    return k.add(new GuiSpinBox(nullptr, 11, 20, 20, 120, 26, PALE, INK, INK, GuiDefaultFont, 0, 100, 5, 1));
}

// The labels of the two pages differ in text and in height (y 10 and y 60), so changing the page
// changes pixels in two places: the old label must vanish and the new one appear. The second
// argument of addPage is the key that setValueText("zwei") looks for.
GuiNotebook* notebook(const Kit& k) {
    auto* n = k.add(new GuiNotebook(nullptr, 12, 10, 10, 300, 200, PALE, GuiDefaultFont));
    n->addPage("Eins", "eins")->addChild(new GuiLabel(nullptr, -1, 10, 10, 100, 20, PALE, "Seite eins", GuiDefaultFont, 0));
    n->addPage("Zwei", "zwei")->addChild(new GuiLabel(nullptr, -1, 10, 60, 100, 20, PALE, "Seite zwei", GuiDefaultFont, 0));
    return n;
}

// The sash starts at 100 and the cases move it to 180. The frame after that has to draw the sash
// in its new place and also repair the old one.
GuiSplitterWindow* splitter(const Kit& k) {
    auto* s = k.add(new GuiSplitterWindow(nullptr, 13, 10, 10, 300, 200, PALE, 0));
    s->setSashPosition(100);
    return s;
}

// The widgets of the lists, layout and controls rooms, each setter that changes what they show.
std::vector<Case> cases() {
    // Each entry must lead to a visibly different picture. A change that happens to draw the same
    // pixels fails the test even if its setter asks for a repaint properly, so a new case needs a
    // start state that its setter really alters.
    return {
        {"label setLabel",
         [](const Kit& k) {
             auto* l = k.add(new GuiLabel(nullptr, 1, 20, 20, 200, 24, PALE, "Eins", GuiDefaultFont, 0));
             return Change([l] { l->setLabel("Zweiundzwanzig"); });
         }},
        {"label setValueText",
         [](const Kit& k) {
             auto* l = k.add(new GuiLabel(nullptr, 1, 20, 20, 200, 24, PALE, "Eins", GuiDefaultFont, 0));
             return Change([l] { l->setValueText("Zweiundzwanzig"); });
         }},
        {"status bar setText",
         [](const Kit& k) {
             auto* s = k.add(new GuiStatusBar(nullptr, 2, PALE, GuiDefaultFont));
             // The change writes to field 1, so a second field has to exist beforehand.
             s->setFieldCount(2);
             return Change([s] { s->setText("Bereit", 1); });
         }},
        {"status bar setFieldWidths",
         [](const Kit& k) {
             auto* s = k.add(new GuiStatusBar(nullptr, 2, PALE, GuiDefaultFont));
             s->setText("Bereit", 0);
             return Change([s] { s->setFieldWidths({100, -1}); });
         }},
        {"gauge setValue", [](const Kit& k) { auto* g = gauge(k); return Change([g] { g->setValue(80); }); }},
        {"gauge setProgress", [](const Kit& k) { auto* g = gauge(k); return Change([g] { g->setProgress(70); }); }},
        {"gauge setFraction", [](const Kit& k) { auto* g = gauge(k); return Change([g] { g->setFraction(0.9); }); }},
        {"gauge setRange", [](const Kit& k) { auto* g = gauge(k); return Change([g] { g->setRange(0, 1000); }); }},
        {"gauge setShowText",
         [](const Kit& k) {
             auto* g = gauge(k);
             // Switched off first, so that switching it on is a real change whatever the gauge
             // starts with.
             g->setShowText(false);
             return Change([g] { g->setShowText(true); });
         }},
        {"gauge setOrientation",
         [](const Kit& k) { auto* g = gauge(k); return Change([g] { g->setOrientation(GUI_GAUGE_VERTICAL); }); }},
        {"gauge setColors",
         [](const Kit& k) { auto* g = gauge(k); return Change([g] { g->setColors(PALE, SDL_Color{200, 30, 30, 255}, INK); }); }},
        {"gauge setValueText", [](const Kit& k) { auto* g = gauge(k); return Change([g] { g->setValueText("75"); }); }},
        {"slider setValue", [](const Kit& k) { auto* s = slider(k); return Change([s] { s->setValue(80); }); }},
        {"slider setFraction", [](const Kit& k) { auto* s = slider(k); return Change([s] { s->setFraction(0.9); }); }},
        {"slider setRange", [](const Kit& k) { auto* s = slider(k); return Change([s] { s->setRange(0, 1000); }); }},
        // Square, so that the knob stays inside the widget either way.
        {"slider setOrientation",
         [](const Kit& k) {
             auto* s = k.add(new GuiSlider(nullptr, 10, 20, 20, 60, 60, PALE, FILL, INK, 0, 100, 30, GUI_SLIDER_HORIZONTAL));
             return Change([s] { s->setOrientation(GUI_SLIDER_VERTICAL); });
         }},
        {"slider setColors",
         [](const Kit& k) { auto* s = slider(k); return Change([s] { s->setColors(PALE, SDL_Color{200, 30, 30, 255}, INK); }); }},
        {"slider setValueText", [](const Kit& k) { auto* s = slider(k); return Change([s] { s->setValueText("75"); }); }},
        {"spin box setValue", [](const Kit& k) { auto* s = spin(k); return Change([s] { s->setValue(88); }); }},
        {"spin box setRange", [](const Kit& k) { auto* s = spin(k); return Change([s] { s->setRange(50, 60); }); }},
        {"spin box setColors",
         [](const Kit& k) { auto* s = spin(k); return Change([s] { s->setColors(SDL_Color{250, 220, 120, 255}, INK, INK); }); }},
        {"spin box setValueText", [](const Kit& k) { auto* s = spin(k); return Change([s] { s->setValueText("42"); }); }},
        {"image panel loadPNG",
         [](const Kit& k) {
             auto* p = k.add(new GuiImagePanel(nullptr, 3, 20, 20, 100, 80, PALE));
             // The picture is loaded only when the change runs, so the settled frames show the
             // empty panel.
             return Change([p, &k] { p->loadPNG(k.renderer, k.picture); });
         }},
        {"image panel clearImage",
         [](const Kit& k) {
             auto* p = k.add(new GuiImagePanel(nullptr, 3, 20, 20, 100, 80, PALE));
             // Loaded while building, so that the settled frames show the picture and clearing it
             // has something to remove.
             p->loadPNG(k.renderer, k.picture);
             return Change([p] { p->clearImage(); });
         }},
        {"panel setTitle",
         [](const Kit& k) {
             auto* p = k.add(new GuiPanel(nullptr, 4, 10, 10, 200, 100, PALE, "Titel", GuiDefaultFont));
             return Change([p] { p->setTitle("Ein anderer Titel"); });
         }},
        {"panel setTitleFont",
         [](const Kit& k) {
             auto* p = k.add(new GuiPanel(nullptr, 4, 10, 10, 200, 100, PALE, "Titel", GuiDefaultFont));
             // The title text stays the same and only its size changes. The font belongs to the
             // fixture, which closes it after the widgets are gone.
             return Change([p, &k] { p->setTitleFont(k.bigFont); });
         }},
        {"panel setSizer",
         [](const Kit& k) {
             // Without a title the label is the only content, so the difference can come only from
             // the new layout.
             auto* p = k.add(new GuiPanel(nullptr, 4, 10, 10, 200, 100, PALE, "", nullptr));
             auto* a = p->addChild(new GuiLabel(nullptr, -1, 10, 10, 60, 20, FILL, "a", GuiDefaultFont, 0));
             return Change([p, a] {
                 // The sizer is filled before it is handed to the panel, so setSizer already knows
                 // the label. The label is FILL on a PALE panel, which makes its new rectangle
                 // stand out from the old 60 x 20 one.
                 auto* sizer = new GuiBoxSizer(GUI_SIZER_VERTICAL, 0);
                 sizer->add(a, 1, GUI_SIZER_EXPAND, 0);
                 p->setSizer(sizer);
             });
         }},
        {"status bar setFieldCount",
         [](const Kit& k) {
             auto* s = k.add(new GuiStatusBar(nullptr, 2, PALE, GuiDefaultFont));
             s->setFieldCount(2);
             // The text sits in the field that the change takes away, so it has to disappear from
             // the bar.
             s->setText("zweites Feld", 1);
             return Change([s] { s->setFieldCount(1); });
         }},
        {"gauge setFont", [](const Kit& k) { auto* g = gauge(k); return Change([g, &k] { g->setFont(k.bigFont); }); }},
        {"spin box setFont", [](const Kit& k) { auto* s = spin(k); return Change([s, &k] { s->setFont(k.bigFont); }); }},
        {"scrolled panel scrollTo",
         [](const Kit& k) {
             auto* p = k.add(new GuiScrolledPanel(nullptr, 4, 10, 10, 200, 100, PALE));
             // A virtual height of 400 against a panel height of 100 leaves room to scroll by 120.
             // The label at y 10 to 29 then lies above the visible part and must vanish.
             p->setVirtualSize(186, 400);
             p->addChild(new GuiLabel(nullptr, -1, 10, 10, 100, 20, PALE, "oben", GuiDefaultFont, 0));
             return Change([p] { p->scrollTo(0, 120); });
         }},
        {"scrolled panel setVirtualSize",
         [](const Kit& k) {
             // The panel has no children, so the only pixels that can change are those it draws
             // itself for the larger virtual size.
             auto* p = k.add(new GuiScrolledPanel(nullptr, 4, 10, 10, 200, 100, PALE));
             return Change([p] { p->setVirtualSize(400, 400); });
         }},
        {"splitter setSashPosition",
         [](const Kit& k) { auto* s = splitter(k); return Change([s] { s->setSashPosition(180); }); }},
        {"splitter setValueText",
         [](const Kit& k) { auto* s = splitter(k); return Change([s] { s->setValueText("180"); }); }},
        {"notebook setActiveIndex",
         [](const Kit& k) { auto* n = notebook(k); return Change([n] { n->setActiveIndex(1); }); }},
        {"notebook setValueText",
         [](const Kit& k) { auto* n = notebook(k); return Change([n] { n->setValueText("zwei"); }); }},
        {"notebook addPage",
         [](const Kit& k) { auto* n = notebook(k); return Change([n] { n->addPage("Drei", "drei"); }); }},
        {"list addItem", [](const Kit& k) { auto* l = list(k, 2); return Change([l] { l->addItem(9, "Neu"); }); }},
        {"list clear", [](const Kit& k) { auto* l = list(k, 3); return Change([l] { l->clear(); }); }},
        {"list setSelectedIndex",
         [](const Kit& k) { auto* l = list(k, 3); return Change([l] { l->setSelectedIndex(1); }); }},
        {"list setValueText",
         [](const Kit& k) { auto* l = list(k, 3); return Change([l] { l->setValueText("Eintrag 2"); }); }},
        {"list scrollToTop",
         [](const Kit& k) {
             auto* l = list(k, 50);
             // Selecting item 40 and making it visible moves the list away from its top, otherwise
             // scrollToTop would have nothing to do.
             l->setSelectedIndex(40);
             l->ensureSelectionVisible();
             return Change([l] { l->scrollToTop(); });
         }},
        {"list ensureSelectionVisible",
         [](const Kit& k) {
             auto* l = list(k, 50);
             l->setSelectedIndex(40);
             // The reverse of the case above. Going back to the top after selecting puts item 40
             // out of sight, whether or not the selection itself scrolled.
             l->scrollToTop();
             return Change([l] { l->ensureSelectionVisible(); });
         }},
        {"combo box addItem", [](const Kit& k) { auto* c = combo(k, 0); return Change([c] { c->addItem(1, "Erste"); }); }},
        {"combo box clear", [](const Kit& k) { auto* c = combo(k, 3); return Change([c] { c->clear(); }); }},
        {"combo box setSelectedIndex",
         [](const Kit& k) { auto* c = combo(k, 3); return Change([c] { c->setSelectedIndex(2, false); }); }},
        {"combo box setSelectedId",
         [](const Kit& k) { auto* c = combo(k, 3); return Change([c] { c->setSelectedId(1, false); }); }},
        {"combo box setValueText",
         [](const Kit& k) { auto* c = combo(k, 3); return Change([c] { c->setValueText("Wahl 2"); }); }},
        {"combo box openDropDown", [](const Kit& k) { auto* c = combo(k, 3); return Change([c] { c->openDropDown(); }); }},
        {"combo box closeDropDown",
         [](const Kit& k) {
             auto* c = combo(k, 3);
             // The list is opened while building, so the settled frames include it and closing
             // must restore what lay beneath.
             c->openDropDown();
             return Change([c] { c->closeDropDown(false); });
         }},
        {"tree addColumn", [](const Kit& k) { auto* t = tree(k); return Change([t] { t->addColumn("Größe", 40); }); }},
        {"tree setColumnWidth", [](const Kit& k) { auto* t = tree(k); return Change([t] { t->setColumnWidth(0, 60); }); }},
        {"tree addItem",
         [](const Kit& k) { auto* t = tree(k); return Change([t] { t->addItem(-1, 9, {"Musik", "Ordner"}); }); }},
        {"tree addItem under an expanded item",
         [](const Kit& k) {
             auto* t = tree(k);
             // The parent has to be expanded, because a child added to a collapsed item shows no
             // new row and the pictures would be equal.
             t->setExpanded(0, true, false);
             return Change([t] { t->addItem(0, 9, {"Brief.odt", "Text"}); });
         }},
        {"tree clear", [](const Kit& k) { auto* t = tree(k); return Change([t] { t->clear(); }); }},
        {"tree setSelectedIndex",
         [](const Kit& k) { auto* t = tree(k); return Change([t] { t->setSelectedIndex(2, false); }); }},
        {"tree setExpanded", [](const Kit& k) { auto* t = tree(k); return Change([t] { t->setExpanded(0, false, false); }); }},
        {"tree toggleExpanded",
         [](const Kit& k) { auto* t = tree(k); return Change([t] { t->toggleExpanded(0, false); }); }},
        {"tree setValueText",
         [](const Kit& k) { auto* t = tree(k); return Change([t] { t->setValueText("Bilder"); }); }},
        {"property grid addSection",
         [](const Kit& k) { auto* g = grid(k); return Change([g] { g->addSection("Mehr"); }); }},
        {"property grid addString",
         [](const Kit& k) { auto* g = grid(k); return Change([g] { g->addString("Ort", "Berlin", false); }); }},
        {"property grid addInt", [](const Kit& k) { auto* g = grid(k); return Change([g] { g->addInt("Zahl", 7, false); }); }},
        {"property grid addFloat",
         [](const Kit& k) { auto* g = grid(k); return Change([g] { g->addFloat("Anteil", 0.5, false); }); }},
        {"property grid addBool",
         [](const Kit& k) { auto* g = grid(k); return Change([g] { g->addBool("Sichtbar", false, false); }); }},
        {"property grid addChoice",
         [](const Kit& k) { auto* g = grid(k); return Change([g] { g->addChoice("Größe", {"S", "M"}, 1, false); }); }},
        {"property grid clear", [](const Kit& k) { auto* g = grid(k); return Change([g] { g->clear(); }); }},
        {"property grid setValueByName",
         [](const Kit& k) { auto* g = grid(k); return Change([g] { g->setValueByName("Name", "Bernhard"); }); }},
        {"property grid setValueTextOf",
         [](const Kit& k) { auto* g = grid(k); return Change([g] { g->setValueTextOf("Alter", "31"); }); }},
        {"property grid getRowMutable",
         [](const Kit& k) { auto* g = grid(k); return Change([g] { g->getRowMutable(1)->value = "Clara"; }); }},
        // The reference handed out earlier, kept across frames and written to later.
        {"property grid row kept from getRowMutable",
         [](const Kit& k) {
             auto* g = grid(k);
             GuiPropertyGrid::PropertyRow* row = g->getRowMutable(2);
             // Written through a plain pointer eight frames after it was fetched, with no grid
             // method called in between. A grid that asked for a repaint only inside getRowMutable
             // would fail here.
             return Change([row] { row->name = "Jahre"; });
         }},
        {"property grid row type through getRowMutable",
         [](const Kit& k) {
             auto* g = grid(k);
             GuiPropertyGrid::PropertyRow* row = g->getRowMutable(3);
             // The row turns from a property into a section heading, so its whole line is drawn
             // differently although name and value stay as they were.
             return Change([row] { row->type = GuiPropertyGrid::Section; });
         }},
        {"property grid setNameColumnWidth",
         [](const Kit& k) { auto* g = grid(k); return Change([g] { g->setNameColumnWidth(90); }); }},
        {"property grid setRowHeight",
         [](const Kit& k) { auto* g = grid(k); return Change([g] { g->setRowHeight(40); }); }},
    };
}

// Widgets of the other rooms: buttons, the text controls, the menu bar and the HTML view.
std::vector<Case> otherRooms() {
    // The rule of the first table holds here too: what make prepares is the old picture, and the
    // change must visibly alter it.
    return {
        {"button setLabel",
         [](const Kit& k) {
             auto* b = k.add(new GuiButton(nullptr, 20, 20, 20, 120, 30, PALE, "Eins", GuiDefaultFont, 0));
             return Change([b] { b->setLabel("Zweiundzwanzig"); });
         }},
        {"button setBackgroundColor",
         [](const Kit& k) {
             auto* b = k.add(new GuiButton(nullptr, 20, 20, 20, 120, 30, PALE, "Eins", GuiDefaultFont, 0));
             return Change([b] { b->setBackgroundColor(SDL_Color{200, 40, 40, 255}); });
         }},
        {"toggle button setValueText",
         [](const Kit& k) {
             auto* b = k.add(new GuiButton(nullptr, 20, 20, 20, 120, 30, PALE, "Eins", GuiDefaultFont,
                                           GUI_BUTTON_FLAG_TOGGLE));
             return Change([b] { b->setValueText("1"); });
         }},
        {"check box setValueText",
         [](const Kit& k) {
             auto* b = k.add(new GuiCheckBox(nullptr, 21, 20, 20, 120, 24, PALE, "Haken", GuiDefaultFont, 0));
             return Change([b] { b->setValueText("1"); });
         }},
        {"radio button setValueText",
         [](const Kit& k) {
             auto* b = k.add(new GuiRadioButton(nullptr, 22, 20, 20, 120, 24, PALE, "Wahl", GuiDefaultFont, 0));
             return Change([b] { b->setValueText("1"); });
         }},
        {"image button loadPNG",
         [](const Kit& k) {
             auto* b = k.add(new GuiImageButton(nullptr, 23, 20, 20, 60, 50, PALE, k.renderer, 0));
             return Change([b, &k] { b->loadPNG(k.renderer, k.picture); });
         }},
        {"image button clearImage",
         [](const Kit& k) {
             auto* b = k.add(new GuiImageButton(nullptr, 23, 20, 20, 60, 50, PALE, k.renderer, 0));
             // As with the image panel, the picture has to be on screen before it can be cleared.
             b->loadPNG(k.renderer, k.picture);
             return Change([b] { b->clearImage(); });
         }},
        {"text control setText",
         [](const Kit& k) {
             auto* t = k.add(new GuiTextCtrl(nullptr, 24, 20, 20, 200, 28, PALE, GuiDefaultFace, GUI_TEXTCTRL_NONE));
             return Change([t] { t->setText("Hallo Welt"); });
         }},
        {"text control appendText",
         [](const Kit& k) {
             // Multiline and 80 pixels high, so that the appended text, which begins with a line
             // feed, has a second line to appear on.
             auto* t = k.add(new GuiTextCtrl(nullptr, 24, 20, 20, 200, 80, PALE, GuiDefaultFace,
                                             GUI_TEXTCTRL_MULTILINE));
             t->setText("Eins");
             return Change([t] { t->appendText("\nZwei"); });
         }},
        {"text control setSelection",
         [](const Kit& k) {
             auto* t = k.add(new GuiTextCtrl(nullptr, 24, 20, 20, 200, 28, PALE, GuiDefaultFace, GUI_TEXTCTRL_NONE));
             t->setText("Hallo Welt");
             k.root->setFocus(t);             // the selection shows only with the focus
             return Change([t] { t->setSelection(0, 5); });
         }},
        {"search field setText",
         [](const Kit& k) {
             auto* t = k.add(new GuiSearchCtrl(nullptr, 25, 20, 20, 200, 28, PALE, GuiDefaultFace));
             return Change([t] { t->setText("Suche"); });
         }},
        {"menu bar addTopMenu",
         [](const Kit& k) {
             auto* b = k.add(new GuiMenuBar(k.root, 27, PALE, "Menüleiste", GuiDefaultFont));
             b->addTopMenu("&Datei", nullptr);
             return Change([b] { b->addTopMenu("&Hilfe", nullptr); });
         }},
        {"menu bar setActiveIndex",
         [](const Kit& k) {
             auto* b = k.add(new GuiMenuBar(k.root, 27, PALE, "Menüleiste", GuiDefaultFont));
             // The menu must exist first, since the change activates index 0.
             b->addTopMenu("&Datei", nullptr);
             return Change([b] { b->setActiveIndex(0); });
         }},
        {"HTML view setHtml",
         [](const Kit& k) {
             auto* h = k.add(new GuiHtmlBox(nullptr, 26, 10, 10, 300, 200, SDL_Color{255, 255, 255, 255}, k.renderer));
             // The first document is laid out and drawn before the change, so the case covers
             // replacing a page and not just filling an empty view.
             h->setHtml("<p>Eins</p>");
             return Change([h] { h->setHtml("<h1>Zwei</h1><p>Drei</p>"); });
         }},
    };
}

// Runs with the parameter "opengl" or "software". SetUp opens one window that serves all cases of
// both tables; between cases only the widgets are removed. The helpers build on each other:
// runTable clears the window with empty(), advances it with frame(), counts wrong pixels with
// differing() and describes them with where().
class SetterRepaint : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The parameter is a plain char pointer, so it is made a string first; comparing the
        // pointers would not compare the text.
        const bool software = std::string(GetParam()) == "software";
        // Both variables must be set before the engine opens its window, because SDL consults them
        // when it creates the renderer and the window surface. They are members so that they stay
        // in place for the whole test.
        driver.reset(new ScopedEnv("SDL_RENDER_DRIVER", software ? "software" : "opengl"));
        accel.reset(new ScopedEnv("SDL_FRAMEBUFFER_ACCELERATION", software ? "0" : nullptr));
        engine = new TestEngine();
        aw = engine->openWindow(W, H);
        ASSERT_NE(aw, nullptr);
        ASSERT_NE(GuiDefaultFont, nullptr);
        // Partial frames exist only where the back buffer is kept. If each frame were drawn whole,
        // a setter that forgets to ask for a repaint would go unnoticed.
        ASSERT_NE(GuiChoosePresentMode(aw), GUI_PRESENT_SWAP) << "needs a renderer that keeps the back buffer";
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRendererInfo(aw->renderer, &info), 0);
        // SDL treats the driver variable as a wish and may pick another renderer. This makes sure
        // that the parameter names the kind of renderer really in use, so that one run cannot
        // silently repeat the other.
        ASSERT_EQ((info.flags & SDL_RENDERER_SOFTWARE) != 0, software) << info.name;
        root()->mResizeCooldownFrames = 0;
        // Frame ticks of our own, ahead of the clock, so that no caret blinks by the clock.
        now = SDL_GetTicks() + 10000000;
        // SDL can write BMP files without an image library. The loadPNG cases are given this file,
        // so they depend on the loader accepting BMP data as well.
        picture = ::testing::TempDir() + "setter_repaint_picture.bmp";
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 220, 20, 20));
        ASSERT_EQ(SDL_SaveBMP(s, picture.c_str()), 0);
        SDL_FreeSurface(s);
        bigFont = GuiOpenFontAtSize(22);
        ASSERT_NE(bigFont, nullptr);
    }
    // The order matters. Widgets go first because some of them still use bigFont, the font is
    // closed while the engine is alive, and the engine goes last together with its window.
    void TearDown() override {
        empty();
        if (bigFont) TTF_CloseFont(bigFont);
        delete engine;
        engine = nullptr;
        std::remove(picture.c_str());
    }

    GuiWindow* root() const { return aw->main_window; }
    // One frame as the program draws it: update with a tick of our own, then draw and present.
    void frame() {
        // Time moves only here, by 16 ms a frame, so eight settling frames are 128 ms for the
        // widgets however long the machine takes.
        now += 16;
        root()->update(now);
        TestEngine::presentFrame(aw);
    }
    void empty() {
        GuiWindow* w = root();
        TestEngine::emptyRoot(w);
        // Removed widgets wait in a queue until they are deleted. Emptying it here finishes the
        // old case before the next one builds its widgets in the same root.
        w->processDestroyQueue();
        // A new widget may take the address of the one deleted: each case starts from a whole frame.
        w->mWholeFrameNext = true;
    }
    // Counts the positions at which two pictures differ. Only the common length is compared, so
    // pictures of different size are not reported as such, and two empty ones count as equal.
    static int differing(const std::vector<Uint32>& x, const std::vector<Uint32>& y) {
        int n = 0;
        for (size_t i = 0; i < x.size() && i < y.size(); ++i) n += x[i] != y[i];
        return n;
    }

    // Describes a difference for the failure message: the box around all wrong pixels and the
    // first one in reading order. The first picture is the actual one, the second the expected
    // one. Both need the full W * H pixels, as they are read without a size check.
    static std::string where(const std::vector<Uint32>& x, const std::vector<Uint32>& y) {
        // The box starts inside out, so the first wrong pixel sets all four edges. If none is
        // found, x1 stays at -1 and the result is an empty string.
        int x0 = W, y0 = H, x1 = -1, y1 = -1;
        for (int j = 0; j < H; ++j)
            for (int i = 0; i < W; ++i)
                if (x[size_t(j) * W + i] != y[size_t(j) * W + i]) {
                    x0 = std::min(x0, i), y0 = std::min(y0, j), x1 = std::max(x1, i), y1 = std::max(y1, j);
                }
        if (x1 < 0) return std::string();
        // The search below needs no end check, because the box has proved that a difference
        // exists. The first pixel need not be a corner of the box: with differences at (50, 10)
        // and (20, 30) the box runs from 20,10 to 50,30, but the first one is at 50,10.
        size_t first = 0;
        while (x[first] == y[first]) ++first;
        char buf[160];
        std::snprintf(buf, sizeof buf, ": from %d,%d to %d,%d; at %d,%d %08X instead of %08X", x0, y0, x1, y1,
                      int(first % W), int(first / W), x[first], y[first]);
        return buf;
    }
    // Takes three pictures for each case: the settled old one, the one after the change and a
    // single ordinary frame, and a whole redraw as the reference. The checks do not stop the loop,
    // so one run reports every setter that fails, each under its case name.
    void runTable(const std::vector<Case>& table) {
        const Kit kit{root(), aw->renderer, picture, bigFont};
        for (const Case& c : table) {
            SCOPED_TRACE(c.what);
            empty();
            // Must follow empty(), which would otherwise remove the widget just built and leave
            // the change with a dangling pointer.
            const Change change = c.make(kit);
            for (int i = 0; i < 8; ++i) frame();  // settled: cache pictures made, nothing left to draw
            // The flag describes the last frame only, so it is collected here, after the settling
            // frames and before the change. One case that drew from the cache is enough.
            cacheUsed = cacheUsed || root()->mCacheUsedLastFrame;
            const std::vector<Uint32> before = TestEngine::readPixels(aw);
            change();
            frame();
            const std::vector<Uint32> after = TestEngine::readPixels(aw);
            // Fails when the setter did not ask for a repaint: the frame then leaves the kept back
            // buffer as it was and both pictures are equal.
            EXPECT_GT(differing(before, after), 0) << "the old picture stays";
            // Drawn without another update, so the tick is the same and any difference comes from
            // what the frame before left out, not from time passing.
            const std::vector<Uint32> whole = TestEngine::presentFrame(aw, true);
            // Catches the subtler fault of a setter that repaints too small an area, for example
            // the new place of a sash but not the old one.
            EXPECT_EQ(differing(after, whole), 0) << "part of the old picture stays" << where(after, whole);
        }
    }

    std::unique_ptr<ScopedEnv> driver, accel;
    // Owned by the fixture and deleted in TearDown, while aw and the root belong to the engine and
    // must not be used after that.
    TestEngine* engine = nullptr;
    AppWindow* aw = nullptr;
    std::string picture;
    TTF_Font* bigFont = nullptr;
    Uint32 now = 0;
    bool cacheUsed = false;
};

}  // namespace

TEST_P(SetterRepaint, EveryChangeFromCodeShowsInTheNextFrame) {
    // Both tables run in one test so that they share the window and add to the same cacheUsed
    // flag.
    runTable(cases());
    runTable(otherRooms());
    // Only the opengl run checks the cache; the software run makes no statement about it. Without
    // the second check the table could pass with no widget ever drawn from its cached picture.
    if (std::string(GetParam()) != "software") {
        EXPECT_TRUE(root()->mRenderCacheEnabled);
        EXPECT_TRUE(cacheUsed) << "the cached widgets drew from their pictures";
    }
}

// Creates one test for each renderer. The last argument puts the parameter into the test name,
// which therefore may contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Renderers, SetterRepaint, ::testing::Values("opengl", "software"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });
