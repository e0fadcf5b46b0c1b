// Gallery sections built from lists: the combo box, the list, the search field with its
// results, the tree list and the property grid, and their event-log rows.
#pragma once

#include "DemoGallery.h"

#include <string>

struct GuiEvent;
class GuiListCtrl;
class GuiWindow;

// Column 1: "ComboBox".
void buildComboSection(GuiWindow* root, DemoColumn& col);
// Column 2: "Liste (GuiListCtrl)".
void buildListSection(GuiWindow* root, DemoColumn& col);
// Column 2: "Suche (GuiSearchCtrl)" with `search_results` and the search callback.
void buildSearchSection(GuiWindow* root, DemoColumn& col);
// Column 4: "TreeListCtrl (GuiTreeListCtrl)".
void buildTreeSection(GuiWindow* root, DemoColumn& col);
// Column 4: "PropertyGrid".
void buildPropertySection(GuiWindow* root, DemoColumn& col);
// The debug line of a combo box command ("ComboBox %d changed -> id=%d").
void reportComboChange(const GuiEvent& ev);
// The event-log rows of property-grid (1015) and tree-expansion (1017) commands; false when the
// command is none of them.
bool logListCommand(const GuiEvent& ev);
// The search field's reaction: status field 0 shows the search, the results list the fruits whose
// name contains it (ASCII letters fold), keeping a selection that is still listed.
void demoFillSearchResults(GuiListCtrl* results, const std::string& search);
