/*
 * Builds the gallery's list-like sections and turns their commands into log lines. Each builder
 * places its title, puts its widgets at the column's current y and then moves the column on, so
 * the order of the calls is the order on screen. The search field's callback refills its result
 * list from the same fruit table that filled it at the start. Events carry only a number, so the
 * logging functions go back to the source widget to find the row or item behind it.
 */
#include "DemoLists.h"

#include "Demo.h"
#include "DemoEventLog.h"
#include "GuiComboBox.h"
#include "GuiEngine.h"
#include "GuiListCtrl.h"
#include "GuiPropertyGrid.h"
#include "GuiSearchCtrl.h"
#include "GuiStatusBar.h"
#include "GuiTreeListCtrl.h"
#include "GuiWindow.h"
#include "tamsel.h"

#include <cctype>
#include <map>
#include <string>
#include <vector>


namespace {

// Built on the first call and shared by reference afterwards. The table's order is the order in
// the result list, as the filter does not sort.
const std::vector<std::string>& fruits() {
    static const std::vector<std::string> names = {
        "Apfel",   "Banane",   "Birne",       "Erdbeere",    "Himbeere",     "Kirsche", "Kiwi",
        "Mango",   "Orange",   "Pfirsich",    "Zitrone",     "Ananas",       "Aprikose", "Brombeere",
        "Heidelbeere", "Honigmelone", "Wassermelone", "Traube", "Feige", "Granatapfel",
    };
    return names;
}

// Byte by byte through unsigned char: a UTF-8 byte as a negative char is no valid tolower argument.
std::string lowerAscii(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Typing "ap" leaves Apfel, Aprikose and Granatapfel, since the match may sit anywhere in the
// name. The status bar shows the search as typed, not in lower case.
void demoFillSearchResults(GuiListCtrl* results, const std::string& search) {
    if (statusbar1) statusbar1->setText("Suche: " + search, 0);
    // Comes after the status text, so that is updated even without a result list.
    if (!results) return;
    const GuiListCtrl::Item* sel = results->getSelectedItem();
    // The label is copied because sel points at an item of the list that clear() is about to
    // empty.
    const std::string remembered = sel ? sel->label : std::string();
    const std::string needle = lowerAscii(search);
    results->clear();
    int keep = -1;
    for (const std::string& name : fruits()) {
        if (!needle.empty() && lowerAscii(name).find(needle) == std::string::npos) continue;
        const int index = results->addItem(-1, name);
        // The selection is carried over by name, as filtering shifts the positions: Mango is
        // number 7 in the full list but number 1 for the search "an".
        if (!remembered.empty() && name == remembered) keep = index;
    }
    // Still -1 when nothing was selected or the selected fruit has been filtered out; the refilled
    // list is then left as it is.
    if (keep >= 0) results->setSelectedIndex(keep);
}

void buildComboSection(GuiWindow* root, DemoColumn& col) {
    demoSectionLabel(root, col, "ComboBox");
    auto* combo = demoPlace(root,
                            new GuiComboBox(root, 100, col.x, col.y, col.width, 24, DEMO_PALE_GREY, DEMO_BLACK,
                                            GuiDefaultFont, 150),
                            "combo", "Klicken zum Aufklappen");
    for (int i = 0; i < 1000; ++i) combo->addItem(-1, "Eintrag " + std::to_string(i));
    combo->addItem(-1, "Eintrag LAST");
    // Has to follow the filling, because index 0 needs an entry to point at.
    combo->setSelectedIndex(0, false);
    demoEndSection(col, col.y + 24);
}

void buildListSection(GuiWindow* root, DemoColumn& col) {
    demoSectionLabel(root, col, "Liste (GuiListCtrl)");
    auto* list = demoPlace(root, new GuiListCtrl(root, 42, col.x, col.y, col.width, 200, DEMO_PALE_GREY, GuiDefaultFont),
                           "list", "10001 Einträge");
    // 10000 numbered rows and the LAST row make the 10001 the tooltip names; change both together.
    for (int i = 0; i < 10000; ++i) list->addItem(-1, "Eintrag " + std::to_string(i));
    list->addItem(-1, "Eintrag LAST");
    demoEndSection(col, col.y + 200);
}

void buildSearchSection(GuiWindow* root, DemoColumn& col) {
    demoSectionLabel(root, col, "Suche (GuiSearchCtrl)");
    const int top = col.y;
    // Created before the search field because the callback captures its pointer, but added to the
    // root after it. The offset of 28 is the field's height of 24 plus a gap of 4.
    auto* results = new GuiListCtrl(root, 5002, col.x, top + 28, col.width, 130, DEMO_WHITE, GuiDefaultFont);
    auto* search = demoPlace(root,
                             new GuiSearchCtrl(root, 5001, col.x, top, col.width, 24, DEMO_PALE_GREY, GuiDefaultFace),
                             "search", "Obstsorte suchen");
    // Both pointers are captured as plain values, so the result list must exist for as long as the
    // field can report a change.
    search->mOnSearchChanged = [search, results]() { demoFillSearchResults(results, search->getText()); };
    demoPlace(root, results, "search_results", "Suchergebnisse");
    // Filled directly rather than through demoFillSearchResults, which would also write an empty
    // search into the status bar.
    for (const std::string& name : fruits()) results->addItem(-1, name);
    demoEndSection(col, top + 28 + 130);
}

void buildTreeSection(GuiWindow* root, DemoColumn& col) {
    demoSectionLabel(root, col, "TreeListCtrl (GuiTreeListCtrl)");
    auto* tree = demoPlace(
        root, new GuiTreeListCtrl(root, 4001, col.x, col.y, col.width, 260, DEMO_PALE_GREY, GuiDefaultFont), "tree",
        "Explorer-artige Baumansicht");
    tree->addColumn("Name", 300);
    tree->addColumn("Typ", 150);
    tree->addColumn("Größe", 120);
    struct Row {
        int id, parent;
        const char *name, *type, *size;
    };
    // A parent has to stand above its children, since the loop below can only find rows it has
    // already added: 1, then 13, then 131.
    static const Row rows[] = {
        {1, 0, "Dokumente", "Ordner", ""},
        {2, 0, "Bilder", "Ordner", ""},
        {11, 1, "Bericht.docx", "Word-Dokument", "128 KB"},
        {12, 1, "Rechnung.pdf", "PDF-Dokument", "64 KB"},
        {13, 1, "Archiv", "Ordner", ""},
        {131, 13, "alt.docx", "Word-Dokument", "32 KB"},
        {21, 2, "urlaub.png", "PNG-Bild", "2,1 MB"},
        {22, 2, "profil.jpg", "JPEG-Bild", "512 KB"},
        {3, 0, "readme.txt", "Textdatei", "2 KB"},
    };
    std::map<int, int> indexById;            // parent 0: top level
    for (const Row& r : rows) {
        auto it = indexById.find(r.parent);
        // Rows refer to their parent by id but addItem takes an index, so the map translates. An
        // id not found, such as 0, becomes -1 and the row goes to the top level.
        const int parent = it == indexById.end() ? -1 : it->second;
        indexById[r.id] = tree->addItem(parent, r.id, {r.name, r.type, r.size});
    }
    demoEndSection(col, col.y + 260);
}

void buildPropertySection(GuiWindow* root, DemoColumn& col) {
    demoSectionLabel(root, col, "PropertyGrid");
    auto* grid = demoPlace(root,
                           new GuiPropertyGrid(root, -1, col.x, col.y, col.width, 300, DEMO_WHITE, GuiDefaultFont,
                                               GuiDefaultFace),
                           "properties", "Eigenschaften");
    grid->addSection("Shape");
    grid->addString("Name", "PMASTER", false);
    grid->addInt("Width", 120, false);
    grid->addBool("Show Position", true, false);
    grid->addChoice("Flow Type", {"None", "Constant", "Pulse"}, 1, false);
    // With these the grid has 104 properties, far more than 300 pixels can show at once.
    for (int i = 0; i < 100; ++i) grid->addString("Eintrag " + std::to_string(i), "Dummy", false);
    demoEndSection(col, col.y + 300);
}

void reportComboChange(const GuiEvent& ev) {
    // The cast gives null for a missing source or another kind of widget, and no line is written
    // then.
    if (auto* combo = dynamic_cast<GuiComboBox*>(ev.cmd.source))
        tmInfoIn("onEvent", "ComboBox %d changed -> id=%d", combo->mId, int(ev.cmd.param));
}

bool logListCommand(const GuiEvent& ev) {
    GuiObject* src = ev.cmd.source;
    if (!src) return false;
    // A widget without a name is logged under its class name, so the line never starts with a bare
    // dot.
    const std::string name = src->getName().empty() ? std::string(src->className()) : src->getName();
    if (ev.cmd.cmd_id == GUI_CMD_PROPERTYGRID_CHANGED) {
        auto* grid = dynamic_cast<GuiPropertyGrid*>(src);
        const GuiPropertyGrid::PropertyRow* row = grid ? grid->getRow(int(ev.cmd.param)) : nullptr;
        // Covers a source that is no property grid as well as a number without a row.
        if (!row) return false;
        // For the gallery's grid, a Width row whose value is 150 gives "properties.Width = 150".
        logEvent(name + "." + row->name + " = " + row->value);
        return true;
    }
    if (ev.cmd.cmd_id == GUI_CMD_TREELIST_EXPANDED) {
        auto* tree = dynamic_cast<GuiTreeListCtrl*>(src);
        if (!tree) return false;
        // The command carries the item's id, not its index, so the items are searched one by one
        // and the first match is reported.
        for (int i = 0; i < tree->getItemCount(); ++i) {
            const GuiTreeListCtrl::Item* item = tree->getItem(i);
            if (item->id != ev.cmd.param) continue;
            const std::string text = item->columns.empty() ? std::string() : item->columns.front();
            // The same command serves both directions, and the item's current state decides the
            // word: id 13 gives "Archiv: aufgeklappt" when open.
            logEvent(text + (item->expanded ? ": aufgeklappt" : ": eingeklappt"));
            return true;
        }
        return false;
    }
    return false;
}
