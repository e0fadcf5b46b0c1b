#include "DemoHtml.h"

// Placeholder until the section is built.

void buildHtmlSection(GuiWindow*, DemoColumn& col) {
    demoReserveSection(col, true, 0);
    col.y = DEMO_CONTENT_BOTTOM;
}
