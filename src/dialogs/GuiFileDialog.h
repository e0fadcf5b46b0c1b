// The toolkit's own file chooser: drive box, current folder, a list of folders and files, a
// file-name field, a warning line, OK and Cancel. GuiOpenFileDialog accepts existing files,
// GuiSaveFileDialog new names and, after a second confirmation, existing files.
#pragma once

#include "GuiDialog.h"
#include "GuiFileSystem.h"

#include <filesystem>
#include <string>
#include <vector>

class GuiButton;
class GuiComboBox;
class GuiLabel;
class GuiListCtrl;
class GuiTextCtrl;

class GuiFileDialog : public GuiDialog {
public:
    using DirEntry = GuiDirEntry;

    GuiFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color, const std::string& initialDir,
                  const std::vector<std::string>& extensions, const std::string& okLabel);

    bool wasAccepted() const { return mAccepted; }
    const std::string& getSelectedPath() const { return mSelectedPath; }     // UTF-8, for display
    const std::filesystem::path& getSelectedNativePath() const { return mSelectedNative; }
    const std::string& getCurrentDir() const { return mCurrentDir; }
    size_t getEntryCount() const { return mEntries.size(); }
    const std::string& getEntryName(size_t i) const { return mEntries[i].name; }
    bool isEntryDir(size_t i) const { return mEntries[i].isDir; }
    GuiListCtrl* getListCtrl() const { return mListCtrl; }
    GuiComboBox* getDriveCombo() const { return mDriveCombo; }
    GuiTextCtrl* getFilenameCtrl() const { return mFilenameCtrl; }
    GuiButton* getOkButton() const { return mOkButton; }
    GuiButton* getCancelButton() const { return mCancelButton; }
    std::string getFilenameText() const;
    std::string getWarningText() const;

    void onAccept() override;
    void onCancel() override;
    void onCommand(GuiEvent& ev) override;
    void handleEvent(GuiEvent& ev) override;
    const char* className() const override { return "GuiFileDialog"; }

protected:
    // Decides on the full path (UTF-8) of an accept attempt; true accepts it, with the chosen
    // path set (selectPath, or mSelectedPath alone).
    virtual bool validateAndAccept(const std::string& fullPath) = 0;

    // What an accept attempt for fullPath means on disk: the entry's own bytes when the name
    // was picked from the list and is no UTF-8, otherwise the path of the text.
    std::filesystem::path candidatePath(const std::string& fullPath) const;
    // No name to decide on: the field is empty, or its text is no UTF-8 (fullPath is empty).
    bool nameMissing(const std::string& fullPath) const;

    void refreshDirectoryListing();
    bool navigateTo(const std::string& dir);                   // UTF-8
    bool navigateTo(const std::filesystem::path& dir);
    std::string joinPath(const std::string& dir, const std::string& name) const;
    void setWarning(const std::string& text);
    void populateDriveCombo();
    void selectPath(const std::filesystem::path& p);          // mSelected* = p

    std::filesystem::path mCurrentPath;      // the folder shown, byte for byte
    std::string mCurrentDir;                 // the same as UTF-8
    std::vector<std::string> mExtensions;
    std::vector<DirEntry> mEntries;
    GuiComboBox* mDriveCombo = nullptr;      // children, owned by the window
    GuiLabel* mPathLabel = nullptr;
    GuiListCtrl* mListCtrl = nullptr;
    GuiTextCtrl* mFilenameCtrl = nullptr;
    GuiLabel* mWarningLabel = nullptr;
    GuiButton* mOkButton = nullptr;
    GuiButton* mCancelButton = nullptr;
    bool mAccepted = false;
    std::string mSelectedPath;
    std::filesystem::path mSelectedNative;
    int mLastClickIndex = -1;

private:
    void putNameIntoField(const DirEntry& e);
    void showCurrentDrive();

    // A name taken from the list that is not UTF-8 shows with U+FFFD; while the field still
    // holds that text, accepting uses the entry's own bytes.
    std::string mPickedShown;
    std::filesystem::path mPickedNative;
    std::filesystem::path mCandidate;        // the path of the accept attempt under way
};
