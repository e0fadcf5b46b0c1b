/*
 * Decides what confirming the open dialog does: validateAndAccept builds a candidate path,
 * GuiDecideOpen classifies it, and the outcome is a warning, a change of folder or a selected
 * file.
 */
#include "GuiOpenFileDialog.h"

#include "GuiTranslation.h"

GuiOpenFileDialog::GuiOpenFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                                     const std::string& initialDir, const std::vector<std::string>& extensions)
    : GuiFileDialog(aw, id, x, y, w, h, color, initialDir, extensions, GuiTr("Open")) {}

bool GuiOpenFileDialog::validateAndAccept(const std::string& fullPath) {
    const std::filesystem::path candidate = candidatePath(fullPath);
    switch (GuiDecideOpen(nameMissing(fullPath), candidate)) {
    case GuiOpenDecision::NoName:
        setWarning(GuiTr("Please select a file."));
        return false;
    case GuiOpenDecision::NotFound:
        setWarning(GuiTr("File not found."));
        return false;
    case GuiOpenDecision::Folder:
        navigateTo(candidate);               // a typed folder name opens that folder
        return false;
    case GuiOpenDecision::Accept:
        break;
    }
    // The other decisions have returned false above, so a path is selected only when it was
    // accepted.
    selectPath(candidate);
    return true;
}
