// The file dialog for opening: accepts existing files; a folder name navigates there.
#pragma once

#include "GuiFileDialog.h"

class GuiOpenFileDialog : public GuiFileDialog {
public:
    GuiOpenFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color, const std::string& initialDir,
                      const std::vector<std::string>& extensions);
    const char* className() const override { return "GuiOpenFileDialog"; }

protected:
    bool validateAndAccept(const std::string& fullPath) override;
};
