// Sections: panel with sizer · image panel · scrolled panel · notebook · splitter · Cairo panel ·
// animation.
#include "DemoLayout.h"

#include "Demo.h"
#include "DemoText.h"
#include "GuiButton.h"
#include "GuiCairoPanel.h"
#include "GuiCheckBox.h"
#include "GuiEngine.h"
#include "GuiImagePanel.h"
#include "GuiLabel.h"
#include "GuiNotebook.h"
#include "GuiPanel.h"
#include "GuiScrolledPanel.h"
#include "GuiSizer.h"
#include "GuiSlider.h"
#include "GuiSplitterWindow.h"
#include "GuiWindow.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <system_error>
#include <thread>

// The pointer is set by buildCairoSection and not cleared in this file, so animateGallery asks
// alive() before using it instead of testing for null alone.
GuiCairoPanel* cairo_panel = nullptr;
GuiImagePanel* image_panel = nullptr;
// With a swing of 65 the panel's x runs from 310 to 440, and its right edge, 150 further on,
// reaches 590 at most.
int image_center_x = 375;
int image_swing = 65;

namespace {

const SDL_Color SLIDER_BACKGROUND{200, 200, 200, 255};
const SDL_Color SLIDER_GROOVE{150, 150, 150, 255};
const SDL_Color SLIDER_FILL{80, 180, 80, 255};
constexpr int CAIRO_FPS = 30;                // the drawing is redrawn and uploaded at most this often

// The window the animated panels were built in: the animation touches them only while they
// are still its children.
GuiWindow* gAnimatedRoot = nullptr;

// What the Cairo panel shows while the gallery holds still: drawn once per panel, then again only
// for other text lines.
struct StillScene {
    // Tells "not drawn yet" apart from "drawn with empty lines", since both strings start out
    // empty and would otherwise compare equal.
    bool drawn = false;
    std::string first, second;
};
// buildCairoSection resets this, so a newly built panel gets its own first drawing even if the
// text lines are unchanged.
StillScene gStillScene;

// P is a root window or a panel. The same parent goes to the constructor and to demoPlace, which
// adds the button as a child.
template <class P>
GuiButton* button(P* parent, int x, int y, int w, int h, const std::string& label, const char* name,
                  const char* tooltip) {
    return demoPlace(parent, new GuiButton(parent, 0, x, y, w, h, DEMO_LIGHT_GREY, label, GuiDefaultFont, 0), name,
                     tooltip);
}

// Labels pass no name, so demoPlace skips setName for them; a null tooltip is skipped the same
// way.
template <class P>
GuiLabel* label(P* parent, int x, int y, int w, int h, SDL_Color color, const std::string& text,
                const char* tooltip) {
    return demoPlace(parent, new GuiLabel(parent, -1, x, y, w, h, color, text, GuiDefaultFont, 0), nullptr, tooltip);
}

// The order of the tests matters: the pointer can outlast its window, so isLive has to agree
// before gAnimatedRoot is dereferenced for isChild.
bool alive(const GuiObject* w) { return w && GuiWindow::isLive(gAnimatedRoot) && gAnimatedRoot->isChild(w); }

}  // namespace

// ---------------------------------------------------------------- panel with sizer

void buildPanelSection(GuiWindow* root, DemoColumn& col) {
    // No demoSectionLabel call here, because the panel draws its own title; it starts right at
    // col.y and takes 70 pixels of the column.
    const int x = col.x, y = col.y, h = 70;
    auto* panel = demoPlace(root,
                            new GuiPanel(root, -1, x, y, col.width, h, DEMO_PANEL_GREY, "Panel & Sizer", GuiDefaultFont),
                            "panel", "Ein Panel mit horizontalem Sizer");
    GuiButton* a = button(panel, 0, 0, 60, 25, "A", "panel_a", "Button A auf einem Panel");
    GuiButton* b = button(panel, 0, 0, 60, 25, "B", "panel_b", "Button B (wächst mit dem Sizer)");
    GuiButton* c = button(panel, 0, 0, 60, 25, "C", "panel_c", "Button C auf einem Panel");
    auto* sizer = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 4);
    sizer->add(a, 0, GUI_SIZER_ALL, 4);
    // B is the only button added with a share of 1, so it takes the spare width while A and C,
    // with 0, keep theirs.
    sizer->add(b, 1, GUI_SIZER_ALL, 4);
    sizer->add(c, 0, GUI_SIZER_ALL, 4);
    panel->setSizer(sizer);
    demoEndSection(col, y + h);
}

// ---------------------------------------------------------------- image panel

void buildImageSection(GuiWindow* root, SDL_Renderer* renderer, DemoColumn& col) {
    demoSectionLabel(root, col, "Bildanzeige (GuiImagePanel)");
    // Read only after demoSectionLabel, which moves col.y below the title; taken earlier, the
    // panel would cover its own heading.
    const int y = col.y, size = 150;
    // The x comes from image_center_x and not from the column, because that is also the resting
    // place: imageSwingX(0) gives the same 375.
    image_panel = demoPlace(root, new GuiImagePanel(root, -1, image_center_x, y, size, size, DEMO_WHITE), "image",
                            "orvik_small.png");
    image_panel->loadPNG(renderer, "orvik_small.png");  // logs and stays empty when missing
    // Both animated panels are checked against this one root, so the image and the Cairo section
    // have to be built in the same window.
    gAnimatedRoot = root;
    demoEndSection(col, y + size);
}

// ---------------------------------------------------------------- scrolled panel

void buildScrolledSection(GuiWindow* root, DemoColumn& col) {
    demoSectionLabel(root, col, "Scrollbares Panel (GuiScrolledPanel)");
    const int x = col.x, y = col.y, h = 150;
    auto* scrolled = demoPlace(root, new GuiScrolledPanel(root, -1, x, y, col.width, h, DEMO_WHITE), "scrolled",
                               "Scrollbarer Bereich mit 10 Einträgen");
    auto* sizer = new GuiBoxSizer(GUI_SIZER_VERTICAL, 4);
    // Ten rows of 25 pixels need 250 even without borders, more than the panel's height of 150, so
    // there is something to scroll.
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        // The strings behind both c_str() calls are temporaries that live until this statement
        // ends.
        GuiButton* row = button(scrolled, 0, 0, 254, 25, "Eintrag " + n, ("row" + n).c_str(),
                                ("Eintrag Nr. " + n).c_str());
        sizer->add(row, 0, GUI_SIZER_ALL, 4);
    }
    scrolled->setSizer(sizer);
    demoEndSection(col, y + h);
}

// ---------------------------------------------------------------- notebook

namespace {

void buildGeneralPage(GuiPanel* page) {
    auto* a = demoPlace(page, new GuiCheckBox(page, 0, 10, 10, 160, 25, DEMO_WHITE, "Option A", GuiDefaultFont, 0),
                        "option_a", "Schaltet Option A um");
    // 39 is the first box's 10 + 25 plus a gap of 4; the other pages and panes with two stacked
    // widgets use the same step.
    auto* b = demoPlace(page, new GuiCheckBox(page, 0, 10, 39, 160, 25, DEMO_WHITE, "Option B", GuiDefaultFont, 0),
                        "option_b", "Schaltet Option B um");
    logToggles(a);
    logToggles(b);
}

void buildAdvancedPage(GuiPanel* page) {
    label(page, 10, 10, 200, 25, DEMO_WHITE, "Grenzwert:", nullptr);
    demoPlace(page,
              new GuiSlider(page, 2002, 10, 39, 200, 24, SLIDER_BACKGROUND, SLIDER_GROOVE, SLIDER_FILL, 0, 100, 50,
                            GUI_SLIDER_HORIZONTAL),
              "threshold", "Grenzwert einstellen (0-100)");
}

// Two sizers are nested in a third, but every button is a child of the page itself: sizers only
// arrange, and just the outermost one is given to the page.
void buildSizerPage(GuiPanel* page) {
    auto* grid = new GuiGridSizer(2, 3, 4, 4);
    // Six cells fill the grid of 2 by 3 exactly; a change to the grid's size needs the same change
    // here.
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        grid->add(button(page, 0, 0, 60, 25, "Zelle " + n, ("cell" + n).c_str(), nullptr), 0, GUI_SIZER_EXPAND, 0);
    }
    auto* stack = new GuiBoxSizer(GUI_SIZER_VERTICAL, 4);
    stack->add(button(page, 0, 0, 60, 25, "Oben", "stack_top", nullptr), 1, GUI_SIZER_EXPAND, 0);
    stack->add(button(page, 0, 0, 60, 25, "Unten", "stack_bottom", nullptr), 1, GUI_SIZER_EXPAND, 0);
    auto* sizer = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 4);
    // Shares of 3 and 1 give the grid three parts of the free width for each part the stack gets.
    sizer->add(grid, 3, GUI_SIZER_ALL | GUI_SIZER_EXPAND, 6);
    sizer->add(stack, 1, GUI_SIZER_ALL | GUI_SIZER_EXPAND, 6);
    page->setSizer(sizer);
}

void buildSplitPage(GuiPanel* page) {
    // The splitter copies the page's size at this moment, so the page must already have its final
    // width and height when it comes from addPage.
    auto* split = demoPlace(page,
                            new GuiSplitterWindow(page, -1, 0, 0, page->mWidth, page->mHeight, DEMO_PANEL_GREY,
                                                  GUI_SPLITTER_HORIZONTAL),
                            "splitter_horizontal", nullptr);
    button(split->getPane1(), 10, 8, 100, 25, "Oben", "split_top", nullptr);
    button(split->getPane2(), 10, 8, 100, 25, "Unten", "split_bottom", nullptr);
}

}  // namespace

GuiObject* buildNotebookSection(GuiWindow* root, DemoColumn& col) {
    demoSectionLabel(root, col, "Notizbuch (GuiNotebook)");
    const int x = col.x, y = col.y, h = 150;
    auto* notebook =
        demoPlace(root, new GuiNotebook(root, -1, x, y, col.width, h, DEMO_WHITE, GuiDefaultFont), "notebook", nullptr);
    buildGeneralPage(notebook->addPage("Allgemein", "tab_general"));
    buildAdvancedPage(notebook->addPage("Erweitert", "tab_advanced"));
    GuiPanel* info = notebook->addPage("Info", "tab_info");
    label(info, 10, 10, 300, 25, DEMO_WHITE, "corvane Demo - GuiNotebook-Beispiel", "Info-Seite des Notizbuchs");
    GuiPanel* input = notebook->addPage("Eingabe", "tab_input");
    label(input, 6, 8, 80, 22, DEMO_WHITE, "Passwort:", nullptr);  // the text fields come from buildInputPage
    buildSizerPage(notebook->addPage("Sizer", "tab_sizer"));
    buildSplitPage(notebook->addPage("Splitter", "tab_split"));
    demoEndSection(col, y + h);
    return input;
}

// ---------------------------------------------------------------- splitter

void buildSplitterSection(GuiWindow* root, DemoColumn& col) {
    demoSectionLabel(root, col, "Geteiltes Fenster (GuiSplitterWindow)");
    const int x = col.x, y = col.y, h = 100;
    auto* split = demoPlace(
        root, new GuiSplitterWindow(root, -1, x, y, col.width, h, DEMO_PANEL_GREY, GUI_SPLITTER_VERTICAL), "splitter",
        nullptr);
    // A vertical splitter puts its panes side by side, the horizontal one in buildSplitPage puts
    // them one above the other. Positions count from the pane's own corner, which is why both
    // sides use 10, 10.
    GuiPanel* left = split->getPane1();
    label(left, 10, 10, 200, 25, DEMO_PANEL_GREY, "Linke Seite", "Label in der linken Pane");
    button(left, 10, 39, 100, 25, "Links", "left", "Button in der linken Pane");
    GuiPanel* right = split->getPane2();
    label(right, 10, 10, 200, 25, DEMO_PANEL_GREY, "Rechte Seite", "Label in der rechten Pane");
    button(right, 10, 39, 100, 25, "Rechts", "right", "Button in der rechten Pane");
    demoEndSection(col, y + h);
}

// ---------------------------------------------------------------- Cairo panel

void buildCairoSection(GuiWindow* root, DemoColumn& col) {
    demoSectionLabel(root, col, "GuiCairoPanel (Custom Drawing)");
    const int x = col.x, y = col.y;
    // A root without an AppWindow yields a null renderer, which is passed on to the panel as it
    // is.
    SDL_Renderer* renderer = root->mAppWindow ? root->mAppWindow->renderer : nullptr;
    // The height is whatever the column has left: a start at y = 400 gives 928 - 400 = 528. The
    // section therefore has to be the last of its column and start above 928.
    cairo_panel = demoPlace(root,
                            new GuiCairoPanel(root, -1, x, y, col.width, DEMO_CONTENT_BOTTOM - y, DEMO_WHITE, renderer),
                            "cairo", "Live-Animation (Cairo)");
    cairo_panel->setFollowWindowSize(false, true);
    // Drawn at most CAIRO_FPS times a second, and uploaded only after a drawing.
    cairo_panel->setTargetFPS(CAIRO_FPS);
    cairo_panel->setUploadOnlyWhenChanged(true);
    gAnimatedRoot = root;
    gStillScene = StillScene();
    // Set directly instead of through demoEndSection, as no section follows that would need a gap.
    col.y = DEMO_CONTENT_BOTTOM;
}

// ---------------------------------------------------------------- animation

int imageSwingX(double t) { return image_center_x + int(std::lround(image_swing * -std::sin(t))); }

namespace {
// Joinable from the start of a warm-up until demoAwaitCairoFont joins it. A std::thread destroyed
// while joinable ends the program, hence the wait in DemoCairoFontWarmup's destructor.
std::thread gFontWarmup;

// Shared by the warm-up and the scene. If the two chose different faces or sizes, the warm-up
// would prepare a font the scene never asks for.
void selectSceneFont(cairo_t* cr) {
    cairo_select_font_face(cr, "Monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 15);
}

void warmUpSceneFont() {
    // The same font, size and kind of surface as the scene's: cairo keeps the scaled font it
    // made here, and the scene's first text finds it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    selectSceneFont(cr);
    cairo_text_extents_t extents;
    // Measuring makes cairo resolve the font and load the metrics of these characters without
    // painting; the extents themselves are not used.
    cairo_text_extents(cr, "0123456789 ,.:;-_()[]=/ abcdefghijklmnopqrstuvwxyz", &extents);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}
}  // namespace

DemoCairoFontWarmup::DemoCairoFontWarmup() {
    // An earlier warm-up must be joined first, because assigning to a std::thread that is still
    // joinable calls std::terminate.
    demoAwaitCairoFont();
    try {
        gFontWarmup = std::thread(warmUpSceneFont);
    } catch (const std::system_error&) {
        // No thread: the scene looks the font up itself.
    }
}

DemoCairoFontWarmup::~DemoCairoFontWarmup() { demoAwaitCairoFont(); }

void demoAwaitCairoFont() {
    // join() throws on a thread that is not joinable, so the test covers both "never started" and
    // "already joined". The object has no lock, so calls belong on one thread.
    if (gFontWarmup.joinable()) gFontWarmup.join();
}

void drawCairoScene(cairo_t* cr, double t) {
    cairo_save(cr);
    // SOURCE replaces the old pixels, alpha included, instead of blending over them. The restore
    // below brings the previous operator back, which the half-transparent circle needs.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);

    cairo_set_source_rgba(cr, 1, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, 50, 50);
    cairo_fill(cr);

    // Kept between drawings: the lines are rebuilt only when text2's state changed.
    static std::string first, second;
    if (textDebugLines(first, second)) {
        // Waits only when there is text to draw, and before the font is used, so that the lookup
        // is finished and not done twice.
        demoAwaitCairoFont();
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        selectSceneFont(cr);
        // The y is the text's baseline, not its top; 210 and 230 leave 20 pixels per line for the
        // font size of 15.
        cairo_move_to(cr, 0, 210);
        cairo_show_text(cr, first.c_str());
        cairo_move_to(cr, 0, 230);
        cairo_show_text(cr, second.c_str());
    }

    // A pendulum hung at 300, 30: at rest (s = 0) the bob is at 300, 200, at the ends (s = 1 or
    // -1) at 400, 170 or 200, 170. Lifting it by 30 keeps the string near one length, 170 against
    // about 172.
    const double s = std::sin(t);
    const double cx = 300 + 100 * s, cy = 200 - 30 * s * s;
    cairo_set_source_rgba(cr, 0, 1, 0, 0.5);
    // cairo_show_text leaves a current point behind, and cairo_arc would join it to the circle
    // with a line.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 40, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 1, 1);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, 300, 30);
    cairo_stroke(cr);
}

void animateGallery(double t, bool moving) {
    if (!moving) t = 0.0;
    if (alive(image_panel)) {
        const int x = imageSwingX(t);
        // Compared after rounding, so a step smaller than a pixel, or a panel at rest, asks for no
        // new frame.
        if (x != image_panel->mX) {
            image_panel->mX = x;
            image_panel->invalidate();
        }
    }
    if (alive(cairo_panel) && cairo_panel->mCr && cairo_panel->needsRedraw()) {
        // Holding still, the scene is drawn once and again only when text2's lines change.
        if (!moving) {
            static std::string first, second;  // kept: a resting frame allocates nothing
            textDebugLines(first, second);
            // This leaves the whole function, so work added after the Cairo block would be skipped
            // on resting frames.
            if (gStillScene.drawn && first == gStillScene.first && second == gStillScene.second) return;
            gStillScene.drawn = true;
            gStillScene.first = first;
            gStillScene.second = second;
        }
        drawCairoScene(cairo_panel->mCr, t);
        // The panel uploads only when told of a change, so without this call the new drawing would
        // not reach the screen.
        cairo_panel->contentChanged();
    }
}
