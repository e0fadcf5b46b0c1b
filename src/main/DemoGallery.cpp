// Sections: colours and columns · column 1 (buttons, toggles, value controls, gauges) ·
// status bar · layout check · main window.
#include "DemoGallery.h"

#include "Demo.h"
#include "DemoHtml.h"
#include "DemoLayout.h"
#include "DemoLists.h"
#include "DemoMenus.h"
#include "DemoText.h"
#include "GuiButton.h"
#include "GuiButtonGroup.h"
#include "GuiCheckBox.h"
#include "GuiEngine.h"
#include "GuiGauge.h"
#include "GuiImageButton.h"
#include "GuiLabel.h"
#include "GuiRadioButton.h"
#include "GuiSlider.h"
#include "GuiSpinBox.h"
#include "GuiStatusBar.h"
#include "GuiWindow.h"

#include <SDL.h>

#include <string>

// Creates the main window and fills it with the widgets of the demo, section by section in four
// columns. A DemoColumn serves as the cursor: a section builder puts its label at col.y, places
// its widgets from the y below it, and ends by moving y past its lowest edge for the next section.
// On the way the builders store the pointers that Demo needs later, such as gauges, button groups,
// the counter label and the status bar. The status bar, the layout check and the initial focus
// come last, since they depend on the finished columns.
const SDL_Color DEMO_LIGHT_GREY{192, 192, 192, 255};
const SDL_Color DEMO_PALE_GREY{240, 240, 240, 255};
const SDL_Color DEMO_PANEL_GREY{230, 230, 230, 255};
const SDL_Color DEMO_WHITE{255, 255, 255, 255};
const SDL_Color DEMO_BLACK{0, 0, 0, 255};

void demoSectionLabel(GuiWindow* root, DemoColumn& col, const char* title) {
    // Spans the full column width. Moving y here means that a builder must read col.y after this
    // call, or its first widget would cover the label.
    root->addChild(new GuiLabel(root, -1, col.x, col.y, col.width, DEMO_SECTION_LABEL_H, DEMO_LIGHT_GREY, title,
                                GuiDefaultFont, 0));
    col.y += DEMO_SECTION_LABEL_H;
}

// bottom is a y coordinate in the window, not a height; a section starting at y with 83 pixels of
// content passes y + 83.
void demoEndSection(DemoColumn& col, int bottom) { col.y = bottom + DEMO_SECTION_GAP; }

void demoReserveSection(DemoColumn& col, bool labelled, int contentHeight) {
    // Moves y just as a built section of this height would, label and gap included, but creates no
    // widgets, so the sections below keep their positions.
    if (labelled) col.y += DEMO_SECTION_LABEL_H;
    demoEndSection(col, col.y + contentHeight);
}

namespace {

const SDL_Color MAIN_BACKGROUND{200, 200, 200, 255};
const SDL_Color& LIGHT_GREY = DEMO_LIGHT_GREY;
const SDL_Color& PALE_GREY = DEMO_PALE_GREY;
const SDL_Color& WHITE = DEMO_WHITE;
const SDL_Color& BLACK = DEMO_BLACK;
const SDL_Color SLIDER_BACKGROUND{200, 200, 200, 255};
const SDL_Color SLIDER_GROOVE{150, 150, 150, 255};
const SDL_Color GREEN{80, 180, 80, 255};

using Column = DemoColumn;

template <class T>
T* place(GuiWindow* root, T* w, const char* name, const char* tooltip) {
    // Returns the widget with its own type, so callers can store it without a cast.
    return demoPlace(root, w, name, tooltip);
}

void sectionLabel(GuiWindow* root, Column& col, const char* title) { demoSectionLabel(root, col, title); }
void endSection(Column& col, int bottom) { demoEndSection(col, bottom); }

// ---------------------------------------------------------------- column 1

struct Toggles {
    // Filled by buildButtons and buildChecksAndRadios and read by connectToggles. The struct lives
    // just while column 1 is built and owns none of the widgets.
    GuiButton* button2 = nullptr;
    GuiImageButton* imageToggle = nullptr;
    GuiCheckBox* checkbox1 = nullptr;
    GuiCheckBox* checkbox2 = nullptr;
    GuiRadioButton* radio1 = nullptr;
    GuiRadioButton* radio2 = nullptr;
};

void buildButtons(GuiWindow* root, SDL_Renderer* renderer, Column& col, Toggles& t) {
    sectionLabel(root, col, "Buttons");
    // Rows are 29 pixels apart, 25 for the button and 4 of space, which gives y, y + 29 and y + 58
    // for the three buttons on the left.
    const int x = col.x, y = col.y;
    place(root, new GuiButton(root, 0, x, y, 100, 25, LIGHT_GREY, "Button 1", GuiDefaultFont, 0), "button1",
          "Ein einfacher Button");
    t.button2 = place(root,
                      new GuiButton(root, 0, x, y + 29, 100, 25, LIGHT_GREY, "Button 2", GuiDefaultFont,
                                    GUI_BUTTON_FLAG_TOGGLE),
                      "button2", "Toggle-Button (bleibt gedrückt)");
    place(root, new GuiImageButton(root, 0, x + 120, y, 50, 50, LIGHT_GREY, renderer, 0), "image_button",
          "Bild-Button (Default-Icon)");
    t.imageToggle = place(root, new GuiImageButton(root, 0, x + 180, y, 50, 50, LIGHT_GREY, renderer,
                                                   GUI_BUTTON_FLAG_TOGGLE),
                          "image_toggle", "Bild-Toggle-Button");
    t.imageToggle->loadPNG(renderer, "orvik_small.png");  // logs and stays empty when missing
    // onCommand recognises this button by its id and counts each command it sends, so holding it
    // down keeps counting.
    place(root,
          new GuiButton(root, DEMO_COUNTER_BUTTON_ID, x, y + 58, 100, 25, LIGHT_GREY, "Zähler ++", GuiDefaultFont,
                        GUI_BUTTON_FLAG_AUTOREPEAT),
          "counter", "Gedrückt halten zum Wiederholen");
    // Kept in the global so that onCommand can update the text; it starts with the current count
    // rather than a fixed 0.
    autoRepeatCounterLabel =
        place(root, new GuiLabel(root, -1, x + 110, y + 58, 60, 25, LIGHT_GREY, std::to_string(g_autoRepeatCounter),
                                 GuiDefaultFont, 0),
              "counter_value", "Klick-/Wiederholungszähler");
    // The third row is the lowest: 58 + 25 puts the bottom at y + 83, below the 50 pixel image
    // buttons.
    endSection(col, y + 58 + 25);
}

void buildChecksAndRadios(GuiWindow* root, Column& col, Toggles& t) {
    sectionLabel(root, col, "Checkboxen & Radiobuttons");
    // The checkboxes end at x + 128 and the radio buttons start at x + 130, so the two pairs stand
    // side by side on the same two rows.
    const int x = col.x, y = col.y;
    t.checkbox1 = place(root, new GuiCheckBox(root, 0, x, y, 128, 25, LIGHT_GREY, "Checkbox 1", GuiDefaultFont, 0),
                        "checkbox1", "Unabhängige Option 1");
    t.checkbox2 =
        place(root, new GuiCheckBox(root, 0, x, y + 29, 128, 25, LIGHT_GREY, "Checkbox 2", GuiDefaultFont, 0),
              "checkbox2", "Unabhängige Option 2");
    t.radio1 = place(root, new GuiRadioButton(root, 0, x + 130, y, 100, 25, LIGHT_GREY, "Radio 1", GuiDefaultFont, 0),
                     "radio1", "Sich gegenseitig ausschließende Option 1");
    t.radio2 =
        place(root, new GuiRadioButton(root, 0, x + 130, y + 29, 100, 25, LIGHT_GREY, "Radio 2", GuiDefaultFont, 0),
              "radio2", "Sich gegenseitig ausschließende Option 2");
    endSection(col, y + 29 + 25);
}

void buildSliderAndSpin(GuiWindow* root, Column& col) {
    sectionLabel(root, col, "Slider & SpinBox");
    const int x = col.x, y = col.y;
    // Both sliders have the id 2001, so the "Slider 2001 changed" message cannot tell them apart;
    // the event log can, because it uses their names.
    place(root,
          new GuiSlider(root, 2001, x, y, 180, 24, SLIDER_BACKGROUND, SLIDER_GROOVE, GREEN, 0, 100, 25,
                        GUI_SLIDER_HORIZONTAL),
          "slider", "Horizontaler Regler (0-100)");
    place(root,
          new GuiSlider(root, 2001, x, y + 28, 24, 150, SLIDER_BACKGROUND, SLIDER_GROOVE, GREEN, 0, 100, 25,
                        GUI_SLIDER_VERTICAL),
          "slider_vertical", "Vertikaler Regler (0-100)");
    place(root, new GuiSpinBox(root, 3001, x + 40, y + 28, 60, 24, WHITE, BLACK, BLACK, GuiDefaultFont, 0, 100, 42, 1),
          "spin", "Wert per Pfeil oder Eingabe ändern");
    // The vertical slider is the tallest part and sets the bottom at y + 178; the spin box stands
    // to its right and ends higher up.
    endSection(col, y + 28 + 150);
}

void buildGaugesAndLabels(Demo* demo, GuiWindow* root, Column& col) {
    sectionLabel(root, col, "Gauges & Labels");
    const int x = col.x, y = col.y;
    // Demo keeps both gauges because onFrame sets their progress directly; until they are stored
    // here it skips them.
    demo->mGauge = place(root,
                         new GuiGauge(root, 1001, x, y, 280, 24, SLIDER_BACKGROUND, GREEN, BLACK, GuiDefaultFont,
                                      GUI_GAUGE_HORIZONTAL),
                         "gauge", "Horizontale Gauge");
    demo->mGauge2 = place(root,
                          new GuiGauge(root, 1001, x, y + 28, 40, 90, SLIDER_BACKGROUND, GREEN, BLACK, GuiDefaultFont,
                                       GUI_GAUGE_VERTICAL),
                          "gauge_vertical", "Vertikale Gauge");
    place(root, new GuiLabel(root, 1002, x + 60, y + 28, 120, 25, LIGHT_GREY, "Testlabel1", GuiDefaultFont, 0),
          "label1", "Ein einfaches Label");
    place(root, new GuiLabel(root, 1003, x + 60, y + 57, 120, 25, LIGHT_GREY, "Testlabel2", GuiDefaultFont, 0),
          "label2", "Noch ein Label");
    // The vertical gauge ends at y + 118, the second label beside it at y + 82, so the gauge
    // decides.
    endSection(col, y + 28 + 90);
}

void connectToggles(Demo* demo, const Toggles& t) {
    // All six are handled through their common base GuiButton, whose onToggled list logToggles
    // extends.
    GuiButton* const logged[] = {t.button2, t.imageToggle, t.checkbox1, t.checkbox2, t.radio1, t.radio2};
    for (GuiButton* b : logged) logToggles(b);
    // Groups are added after logToggles, so a press is logged before the group releases the others.
    demo->mRadioGroup = new GuiButtonGroup();
    demo->mRadioGroup->add(t.radio1);
    demo->mRadioGroup->add(t.radio2);
    demo->mBG = new GuiButtonGroup();
    demo->mBG->add(t.button2);
    demo->mBG->add(t.imageToggle);
}

void buildColumn1(Demo* demo, GuiWindow* root, SDL_Renderer* renderer, Column& col) {
    Toggles t;
    // The order of calls is the order on screen from top to bottom. connectToggles has to come
    // after both builders that fill t.
    buildButtons(root, renderer, col, t);
    buildChecksAndRadios(root, col, t);
    buildPanelSection(root, col);
    buildComboSection(root, col);
    buildSliderAndSpin(root, col);
    buildGaugesAndLabels(demo, root, col);
    connectToggles(demo, t);
}

// ---------------------------------------------------------------- status bar

void buildStatusBar(GuiWindow* root) {
    GuiStatusBar* bar = new GuiStatusBar(root, -1, PALE_GREY, GuiDefaultFont);
    // The constructor takes no position, so the bar is put at the bottom edge by hand.
    bar->mY = DEMO_MAIN_H - DEMO_STATUSBAR_H;
    bar->setTooltip("Statusleiste");
    bar->setName("statusbar");
    root->addChild(bar);
    // Sets up two fields before setText addresses them by the indices 0 and 1.
    bar->setFieldWidths({-1, 200});
    bar->setText("Bereit", 0);
    bar->setText("corvane Demo", 1);
    statusbar1 = bar;
}

// ---------------------------------------------------------------- layout check

// A section that runs into the status bar would be covered by it.
void checkLayout(const Column* columns, int count) {
    // Only reports: nothing is moved or shrunk, and the window opens all the same.
    for (int i = 0; i < count; ++i) {
        if (columns[i].y > DEMO_MAIN_H - DEMO_STATUSBAR_H)
            SDL_Log("Demo-Layout: Spalte endet bei y=%d, unter dem Inhaltsbereich (%d)", columns[i].y,
                    DEMO_CONTENT_BOTTOM);
    }
}
}  // namespace

// ---------------------------------------------------------------- main window

AppWindow* openMainWindow(Demo* demo) {
    AppWindow* aw = demo->createAppWindow(demo, "GuiEngine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          DEMO_MAIN_W, DEMO_MAIN_H, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE,
                                          MAIN_BACKGROUND);
    if (!aw) return nullptr;
    // Set before the gallery is built. onCommand compares window ids with it to tell whether a
    // quit command ends the application or closes one window.
    MainAppWindow = aw;
    buildGallery(demo, aw);
    return aw;
}

void buildGallery(Demo* demo, AppWindow* aw) {
    GuiWindow* root = aw->main_window;
    // Each entry gives x and width. The columns are 20 pixels apart: the first ends at 10 + 280 =
    // 290 and the second starts at 310.
    Column columns[] = {{10, 280}, {310, 280}, {610, 620}, {1250, 640}};

    // The menu bar comes first, then the sections of the four columns top to bottom, each column
    // advancing its y past what it placed.
    buildMenuBar(demo, root);
    buildColumn1(demo, root, aw->renderer, columns[0]);

    // A reference, because the builders advance y in place and checkLayout later reads it from the
    // array; a copy would leave the array at its starting values.
    Column& col2 = columns[1];
    buildListSection(root, col2);
    buildSearchSection(root, col2);
    buildImageSection(root, aw->renderer, col2);
    buildScrolledSection(root, col2);

    Column& col3 = columns[2];
    buildTextSection(root, col3);
    // The notebook has to exist first: it supplies the page that buildInputPage fills.
    GuiObject* inputPage = buildNotebookSection(root, col3);
    buildInputPage(root, inputPage);
    buildSplitterSection(root, col3);
    buildEventLogSection(root, col3);
    buildCairoSection(root, col3);

    Column& col4 = columns[3];
    buildTreeSection(root, col4);
    buildPropertySection(root, col4);
    buildHtmlSection(root, col4);

    buildStatusBar(root);
    // Needs the final y of all four columns, so it follows the last section.
    checkLayout(columns, int(sizeof columns / sizeof columns[0]));
    focusStartField(root);
}
