/*
 * Decides what confirming the save dialog does, with a two-step overwrite. validateAndAccept
 * builds the candidate and passes it to GuiDecideSave with the path last warned about. That
 * remembered path links one attempt to the next; refusals show a warning and return false, while
 * acceptance selects the path.
 */
#include "GuiSaveFileDialog.h"

#include "GuiFileSystem.h"
#include "GuiTextCtrl.h"
#include "GuiTranslation.h"

GuiSaveFileDialog::GuiSaveFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                                     const std::string& initialDir, const std::vector<std::string>& extensions,
                                     const std::string& initialFilename)
    : GuiFileDialog(aw, id, x, y, w, h, color, initialDir, extensions, GuiTr("Save")) {
    if (!initialFilename.empty()) mFilenameCtrl->setText(initialFilename);
}

bool GuiSaveFileDialog::validateAndAccept(const std::string& fullPath) {
    const std::filesystem::path candidate = candidatePath(fullPath);
    const GuiSaveDecision d = GuiDecideSave(nameMissing(fullPath), candidate, mOverwriteConfirmPath);
    if (d == GuiSaveDecision::ConfirmOverwrite) {
        // Keeps the path, not a flag, so a changed name or folder brings its own warning.
        mOverwriteConfirmPath = candidate;
        setWarning(GuiTr("The file already exists. Click \"Save\" again to overwrite it."));
        return false;
    }
    // Any other outcome drops the confirmation: after a warning for one file and a failed attempt
    // with another name, the first must be confirmed again.
    mOverwriteConfirmPath.clear();
    const std::string cannotRead = std::string(GuiTr("Cannot read directory:")) + " ";
    switch (d) {
    case GuiSaveDecision::NoName: setWarning(GuiTr("Please enter a file name.")); return false;
    case GuiSaveDecision::Folder: setWarning(GuiTr("This is a folder, not a file name.")); return false;
    case GuiSaveDecision::NoParent:
        setWarning(std::string(GuiTr("Directory not found:")) + " " + GuiPathToUtf8(candidate.parent_path()));
        return false;
    case GuiSaveDecision::Unreadable: setWarning(cannotRead + GuiPathToUtf8(candidate.parent_path())); return false;
    case GuiSaveDecision::EntryUnreadable: setWarning(cannotRead + GuiPathToUtf8(candidate)); return false;
    default: break;
    }
    selectPath(candidate);
    return true;
}
