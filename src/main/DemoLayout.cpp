#include "DemoLayout.h"

// Placeholder until the section is built.

void buildPanelSection(GuiWindow*, DemoColumn& col) { demoReserveSection(col, false, 70); }
void buildImageSection(GuiWindow*, SDL_Renderer*, DemoColumn& col) { demoReserveSection(col, true, 150); }
void buildScrolledSection(GuiWindow*, DemoColumn& col) { demoReserveSection(col, true, 150); }
GuiObject* buildNotebookSection(GuiWindow*, DemoColumn& col) {
    demoReserveSection(col, true, 150);
    return nullptr;
}
void buildSplitterSection(GuiWindow*, DemoColumn& col) { demoReserveSection(col, true, 100); }
void buildCairoSection(GuiWindow*, DemoColumn& col) {
    demoReserveSection(col, true, 0);
    col.y = DEMO_CONTENT_BOTTOM;
}
void animateGallery(double) {}
