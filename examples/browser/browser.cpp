// A file browser over the folder it is started in: a tree of folders, the files of the chosen
// one, and the chosen file shown as a page (.html) or a picture (.png).
#include "GuiApp.h"
#include "GuiLayout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Collects the direct children of dir, sorted by path: the folders, or everything else. The
// error_code overloads do not throw, so a folder that cannot be opened gives an empty list, and an
// entry whose type cannot be read counts as a file.
std::vector<fs::path> entries(const fs::path& dir, bool folders) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
        if (e.is_directory(ec) == folders) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

int main(int argc, char** argv) {
    GuiApp app(argc, argv);
    app.enableScreenplays();
    GuiWindow* win = app.window("Dateien", 820, 500);
    if (!app.ok()) return app.run();

    GuiLayout ui(win);
    ui.row(1);
    GuiTreeListCtrl* tree = ui.tree("folders");
    GuiListCtrl* list = ui.list("files");
    ui.column(2);
    GuiHtmlBox* page = ui.html("page");
    GuiImagePanel* picture = ui.image("picture");
    GuiLabel* info = ui.label("", "info");
    ui.end().end();

    std::vector<fs::path> folders, files;    // by tree item id, by list index
    // A std::function and not auto, because the lambda calls itself by name.
    std::function<void(int, const fs::path&, int)> addFolder = [&](int parent, const fs::path& dir, int depth) {
        // The item's id is the slot that the next push_back fills: the start folder gets 0, the
        // next folder 1. Both lines must stay together, before the recursion.
        const int index = tree->addItem(parent, int(folders.size()), {dir.filename().string()});
        folders.push_back(dir);
        for (const fs::path& sub : entries(dir, true))
            if (depth < 4) addFolder(index, sub, depth + 1);
    };
    addFolder(-1, fs::current_path(), 0);

    tree->onSelect = [&](int index) {
        // The index leads to the item, its id to the path. Replacing files along with the list
        // keeps row i equal to files[i].
        files = entries(folders[size_t(tree->getItem(index)->id)], false);
        list->clear();
        for (const fs::path& f : files) list->addItem(int(list->getItemCount()), f.filename().string());
    };
    list->onSelect = [&](int i) {
        const fs::path& f = files[size_t(i)];
        std::stringstream text;
        // For other extensions the text stays empty, which blanks the page.
        if (f.extension() == ".html") text << std::ifstream(f).rdbuf();
        page->setHtml(text.str());
        picture->clearImage();
        const bool png = f.extension() == ".png" && picture->loadPNG(win->mAppWindow->renderer, f.string());
        info->setLabel(f.filename().string() + (png ? " (Bild)" : f.extension() == ".html" ? " (Seite)" : ""));
    };
    return app.run();
}
