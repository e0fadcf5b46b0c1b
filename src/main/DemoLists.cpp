#include "DemoLists.h"

// Placeholder until the section is built.

void buildComboSection(GuiWindow*, DemoColumn& col) { demoReserveSection(col, true, 24); }
void buildListSection(GuiWindow*, DemoColumn& col) { demoReserveSection(col, true, 200); }
void buildSearchSection(GuiWindow*, DemoColumn& col) { demoReserveSection(col, true, 28 + 130); }
void buildTreeSection(GuiWindow*, DemoColumn& col) { demoReserveSection(col, true, 260); }
void buildPropertySection(GuiWindow*, DemoColumn& col) { demoReserveSection(col, true, 300); }
void reportComboChange(const GuiEvent&) {}
bool logListCommand(const GuiEvent&) { return false; }
