/*
 * Checks a name to save under and makes overwriting an existing file take two attempts.
 * mOverwriteConfirmPath carries the warned path from one attempt to the next.
 */
#include "GuiSaveFileDialog.h"

#include "GuiFileSystem.h"
#include "GuiTextCtrl.h"
#include "GuiTranslation.h"

GuiSaveFileDialog::GuiSaveFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                                     const std::string& initialDir, const std::vector<std::string>& extensions,
                                     const std::string& initialFilename)
    : GuiFileDialog(aw, id, x, y, w, h, color, initialDir, extensions, GuiTr("Save")) {
    // The base constructor has already run, so its text control can be filled here.
    if (!initialFilename.empty()) mFilenameCtrl->setText(initialFilename);
}

bool GuiSaveFileDialog::validateAndAccept(const std::filesystem::path& candidate, bool nameEmpty) {
    const GuiSaveDecision d = GuiDecideSave(nameEmpty, candidate, mOverwriteConfirmPath);
    if (d == GuiSaveDecision::ConfirmOverwrite) {
        // Kept for the next call, which hands it to GuiDecideSave.
        mOverwriteConfirmPath = candidate;
        setWarning(GuiTr("The file already exists. Click \"Save\" again to overwrite it."));
        return false;
    }
    // Any other outcome ends the pending confirmation: after a warning for a.txt, an attempt with
    // an empty name means a.txt has to be warned about again.
    mOverwriteConfirmPath.clear();
    const std::string parent = GuiPathToUtf8(candidate.parent_path());
    switch (d) {
    case GuiSaveDecision::NoName: setWarning(GuiTr("Please enter a file name.")); return false;
    case GuiSaveDecision::Folder: setWarning(GuiTr("This is a folder, not a file name.")); return false;
    case GuiSaveDecision::NoParent: setWarning(std::string(GuiTr("Directory not found:")) + " " + parent); return false;
    case GuiSaveDecision::Unreadable:
        setWarning(std::string(GuiTr("Cannot read directory:")) + " " + parent);
        return false;
    default: break;
    }
    selectPath(candidate);
    return true;
}
