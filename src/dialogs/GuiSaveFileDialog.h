// The file dialog for saving: accepts a new name in an existing folder, or an existing file
// once the overwrite warning for that very path was shown.
#pragma once

#include "GuiFileDialog.h"

class GuiSaveFileDialog : public GuiFileDialog {
public:
    GuiSaveFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color, const std::string& initialDir,
                      const std::vector<std::string>& extensions, const std::string& initialFilename);
    const char* className() const override { return "GuiSaveFileDialog"; }

protected:
    bool validateAndAccept(const std::string& fullPath) override;

private:
    std::filesystem::path mOverwriteConfirmPath;  // whose overwrite warning is showing
};
