// A text editor: a menu bar with mnemonics, one multi-line text, open and save dialogs, a
// question before unsaved text is dropped, and the caret's line and column in the status bar.
#include "GuiApp.h"
#include "GuiAppMenuBar.h"
#include "GuiLayout.h"
#include "GuiStatusBar.h"

#include <filesystem>
#include <fstream>
#include <sstream>

enum { NEW = 1, OPEN, SAVE_AS, QUIT };

int main(int argc, char** argv) {
    GuiApp app(argc, argv);
    app.enableScreenplays();
    GuiWindow* win = app.window("Editor", 640, 480);
    if (!app.ok()) return app.run();

    GuiAppMenuBar* bar = GuiAppMenuBar::create(win);
    GuiMenu* file = bar->menu("&Datei", "file");
    bar->item(file, NEW, "&Neu", "file_new");
    bar->item(file, OPEN, "Ö&ffnen...", "file_open");
    bar->item(file, SAVE_AS, "Speichern &unter...", "file_save_as");
    bar->separator(file);
    bar->item(file, QUIT, "&Beenden", "file_quit");
    auto* status = win->addChild(new GuiStatusBar(win, -1, GuiLayout::LIST_COLOR, app.font()));
    status->setFieldWidths({-1, 160});
    GuiLayout ui(win, 0);
    GuiTextCtrl* text = ui.textArea("text");

    std::string saved;                       // the text as last opened or saved
    const std::string folder = std::filesystem::current_path().string();
    auto show = [&](const std::string& t, const std::string& path) {
        text->setText(t);
        saved = t;
        status->setText(path, 0);
    };
    // Runs then() at once when nothing is lost, else after the user agreed to drop the text.
    auto unlessUnsaved = [&](std::function<void()> then) {
        if (text->getText() == saved) return then();
        app.messageBox("Der Text ist nicht gespeichert. Verwerfen?", "Nicht gespeichert", GUI_MB_YES_NO | GUI_MB_ICON_QUESTION,
                       [then](ModalResult r) { if (r == ModalResult::Yes) then(); });
    };
    app.onMenu(NEW, [&] { unlessUnsaved([&] { show("", ""); }); });
    app.onMenu(OPEN, [&] {
        unlessUnsaved([&] {
            app.openFile(folder, {".txt"}, [&](const std::string& path) {
                std::stringstream in;
                in << std::ifstream(path).rdbuf();
                show(in.str(), path);
            });
        });
    });
    app.onMenu(SAVE_AS, [&] {
        app.saveFile(folder, "unbenannt.txt", [&](const std::string& path) {
            std::ofstream(path) << text->getText();
            show(text->getText(), path);
        });
    });
    app.onMenu(QUIT, [&] { unlessUnsaved([&] { app.quit(); }); });
    app.onClose = [&] {
        unlessUnsaved([&] { app.quit(); });
        return false;                        // the question, or quit(), decides
    };

    std::string shown;
    app.onUpdate = [&] {                     // line and column of the caret, from 1
        const std::string& t = text->getText();
        int line = 1, column = 1, index = 0;
        for (size_t i = 0; i < t.size() && index < text->getCursor(); ++i) {
            if ((t[i] & 0xC0) == 0x80) continue;   // inside a character
            ++index;
            column = t[i] == '\n' ? 1 : column + 1;
            line += t[i] == '\n';
        }
        const std::string where = "Zeile " + std::to_string(line) + ", Spalte " + std::to_string(column);
        if (where != shown) status->setText(shown = where, 1);
    };
    return app.run();
}
