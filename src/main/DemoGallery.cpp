#include "DemoGallery.h"

#include "Demo.h"
#include "GuiEngine.h"
#include "GuiStatusBar.h"
#include "GuiWindow.h"

#include <SDL.h>

namespace {
const SDL_Color MAIN_BACKGROUND{200, 200, 200, 255};
const SDL_Color PALE_GREY{240, 240, 240, 255};

// A gallery column: sections are stacked downwards from the top of the content area.
struct Column {
    int x;
    int width;
    int y = DEMO_CONTENT_TOP;                // where the next section starts
};

void buildStatusBar(GuiWindow* root) {
    GuiStatusBar* bar = new GuiStatusBar(root, -1, PALE_GREY, GuiDefaultFont);
    bar->mY = DEMO_MAIN_H - DEMO_STATUSBAR_H;
    bar->setTooltip("Statusleiste");
    bar->setName("statusbar");
    root->addChild(bar);
    bar->setFieldWidths({-1, 200});
    bar->setText("Bereit", 0);
    bar->setText("corvane Demo", 1);
    statusbar1 = bar;
}

// A section that runs into the status bar would be covered by it.
void checkLayout(const Column* columns, int count) {
    for (int i = 0; i < count; ++i) {
        if (columns[i].y > DEMO_MAIN_H - DEMO_STATUSBAR_H)
            SDL_Log("Demo-Layout: Spalte endet bei y=%d, unter dem Inhaltsbereich (%d)", columns[i].y,
                    DEMO_CONTENT_BOTTOM);
    }
}
}  // namespace

AppWindow* openMainWindow(Demo* demo) {
    AppWindow* aw = demo->createAppWindow(demo, "GuiEngine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          DEMO_MAIN_W, DEMO_MAIN_H, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE,
                                          MAIN_BACKGROUND);
    if (!aw) return nullptr;
    MainAppWindow = aw;
    buildGallery(demo, aw);
    return aw;
}

void buildGallery(Demo* demo, AppWindow* aw) {
    (void)demo;
    GuiWindow* root = aw->main_window;
    Column columns[] = {{10, 280}, {310, 280}, {610, 620}, {1250, 640}};

    // The menu bar and the sections of the four columns are added here, top to bottom, each
    // column advancing its y past what it placed.

    buildStatusBar(root);
    checkLayout(columns, int(sizeof columns / sizeof columns[0]));
}
