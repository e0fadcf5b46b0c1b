// Sections: construction · listing and navigation · events · accepting.
#include "GuiFileDialog.h"

#include "GuiButton.h"
#include "GuiComboBox.h"
#include "GuiEngine.h"
#include "GuiLabel.h"
#include "GuiListCtrl.h"
#include "GuiPlatform.h"
#include "GuiTextCtrl.h"
#include "GuiTranslation.h"
#include "GuiWindow.h"

namespace fs = std::filesystem;

namespace {
const SDL_Color BUTTON_COLOR{192, 192, 192, 255};

// Resolves links and ".." to an absolute path, which requires that the path exists. On failure it
// hands back p unchanged with ok false. The error_code form keeps a missing folder from throwing.
fs::path canonicalOr(const fs::path& p, bool& ok) {
    std::error_code ec;
    fs::path c = fs::canonical(p, ec);
    ok = !ec;
    return ok ? c : p;
}
}  // namespace

// ---------------------------------------------------------------- construction

GuiFileDialog::GuiFileDialog(AppWindow* aw, int id, int x, int y, int w, int h, SDL_Color color,
                             const std::string& initialDir, const std::vector<std::string>& extensions,
                             const std::string& okLabel)
    : GuiDialog(aw, id, x, y, w, h, color), mExtensions(extensions) {
    // Not looked at afterwards: a start folder that cannot be resolved is kept as given, and the
    // listing at the end of the constructor puts up the warning if it cannot be read.
    bool resolved = false;
    // The folder comes from outside (HOME): its bytes are taken as they are.
    mCurrentPath = canonicalOr(initialDir.empty() ? fs::path(".") : fs::path(initialDir), resolved);
    mCurrentDir = GuiPathToUtf8(mCurrentPath);

    mDriveCombo = addChild(new GuiComboBox(this, -1, 10, 10, 140, 22, SDL_Color{240, 240, 240, 255},
                                           SDL_Color{0, 0, 0, 255}, GuiDefaultFont, 150));
    mPathLabel = addChild(new GuiLabel(this, -1, 158, 10, w - 168, 22, SDL_Color{0, 0, 0, 255}, "", GuiDefaultFont,
                                       GUI_LABEL_ALIGN_LEFT | GUI_LABEL_TRUNCATE_START));
    // The list ends at h - 73 and the name field at h - 43, which leaves 8 px before the field and
    // before the button row.
    mListCtrl = addChild(new GuiListCtrl(this, -1, 10, 40, w - 20, h - 113, SDL_Color{255, 255, 255, 255},
                                         GuiDefaultFont));
    mFilenameCtrl = addChild(new GuiTextCtrl(this, -1, 10, h - 65, w - 20, 22, SDL_Color{255, 255, 255, 255},
                                             GuiDefaultFace, GUI_TEXTCTRL_NONE));
    // A warning wider than its room (most are, in German) is cut with an ellipsis and can be
    // read in full as the tooltip; drawn whole it would run across the buttons.
    mWarningLabel = addChild(new GuiLabel(this, -1, 10, h - 35, w - 236, 25, SDL_Color{200, 0, 0, 255}, "",
                                          GuiDefaultFont, GUI_LABEL_TRUNCATE_START));
    mOkButton = addChild(new GuiButton(this, GUI_ID_MODAL_OK, w - 218, h - 35, 100, 25, BUTTON_COLOR, okLabel,
                                       GuiDefaultFont, 0));
    mCancelButton = addChild(new GuiButton(this, GUI_ID_MODAL_CANCEL, w - 110, h - 35, 100, 25, BUTTON_COLOR,
                                           GuiTr("Cancel"), GuiDefaultFont, 0));
    populateDriveCombo();

    mDriveCombo->setName("drive");
    mPathLabel->setName("path");
    mListCtrl->setName("files");
    mFilenameCtrl->setName("filename");
    mWarningLabel->setName("warning");
    mOkButton->setName("ok");
    mCancelButton->setName("cancel");
    // Has to come after the children exist, because it fills the list, the path label and the
    // warning. showCurrentDrive() in turn needs the filled drive box.
    refreshDirectoryListing();
    showCurrentDrive();
}

// The labels must be root paths as text: showCurrentDrive() compares them with the folder's root,
// and onCommand() navigates to the chosen label.
void GuiFileDialog::populateDriveCombo() {
    for (const GuiPlatformDrive& d : GuiPlatformDrives()) mDriveCombo->addItem(d.id, d.label);
}

std::string GuiFileDialog::getFilenameText() const { return mFilenameCtrl ? mFilenameCtrl->getText() : std::string(); }

std::string GuiFileDialog::getWarningText() const { return mWarningLabel ? mWarningLabel->getLabel() : std::string(); }

// An empty text clears both the line and its tooltip.
void GuiFileDialog::setWarning(const std::string& text) {
    if (!mWarningLabel) return;
    mWarningLabel->setLabel(text);
    mWarningLabel->setTooltip(text);
}

std::string GuiFileDialog::joinPath(const std::string& dir, const std::string& name) const {
    // An absolute name replaces dir: "/home" with "/tmp" gives "/tmp". A part that is not valid
    // UTF-8 counts as an empty path.
    return GuiPathToUtf8(GuiPathFromUtf8(dir) / GuiPathFromUtf8(name));
}

// ---------------------------------------------------------------- listing and navigation

void GuiFileDialog::refreshDirectoryListing() {
    // Old row numbers mean nothing in the new list. Without the reset, a quick third click after
    // opening a folder could open whatever now sits in the same row.
    mLastClickIndex = -1;
    mEntries.clear();
    mListCtrl->clear();
    // A listing broken off midway still delivers the entries read so far, and the warning below
    // goes with them.
    GuiDirListing listing = GuiListDirectory(mCurrentPath, mExtensions);
    mEntries = std::move(listing.entries);
    // Row numbers equal indices into mEntries, which handleEvent() and onAccept() rely on. The
    // brackets mark folders in the list only and are not part of the stored name.
    for (size_t i = 0; i < mEntries.size(); ++i)
        mListCtrl->addItem(int(i), mEntries[i].isDir ? "[" + mEntries[i].name + "]" : mEntries[i].name);
    mPathLabel->setLabel(mCurrentDir);
    mPathLabel->setTooltip(mCurrentDir);     // a shortened path can be read in full
    if (listing.ok)
        setWarning("");
    else
        setWarning(std::string(GuiTr("Cannot read directory:")) + " " + mCurrentDir);
}

bool GuiFileDialog::navigateTo(const std::string& dir) {
    fs::path p;
    if (!GuiPathFromUtf8(dir, p)) {
        setWarning(std::string(GuiTr("Directory not found:")) + " " + dir);
        return false;
    }
    return navigateTo(p);
}

bool GuiFileDialog::navigateTo(const fs::path& dir) {
    bool ok = false;
    fs::path resolved = canonicalOr(dir, ok);
    std::error_code ec;
    // Resolving also succeeds for plain files, hence the second test. Up to here nothing has
    // changed, so a failure keeps the old folder, list and file name and only sets the warning.
    if (!ok || !fs::is_directory(resolved, ec)) {
        setWarning(std::string(GuiTr("Directory not found:")) + " " + GuiPathToUtf8(dir));
        return false;
    }
    mCurrentPath = std::move(resolved);
    mCurrentDir = GuiPathToUtf8(mCurrentPath);
    mFilenameCtrl->setText("");
    // Cleared along with the field, or the same text typed in the new folder would be taken for
    // the entry picked in the old one.
    mPickedShown.clear();
    refreshDirectoryListing();
    showCurrentDrive();
    // True means the folder changed, not that it could be read: the refresh may have left a
    // warning.
    return true;
}

void GuiFileDialog::showCurrentDrive() {
    // Silently: the box follows the folder, it does not choose one.
    const std::string root = GuiPathToUtf8(mCurrentPath.root_path());
    // Labels are read through the selection, so each item is selected in turn until one matches.
    // The false suppresses the change command, which would make onCommand() navigate.
    for (int i = 0; i < mDriveCombo->getItemCount(); ++i) {
        mDriveCombo->setSelectedIndex(i, false);
        if (mDriveCombo->getSelectedLabel() == root) return;
    }
    // Without this, the last item tried would stay selected although it is not the folder's root.
    mDriveCombo->setSelectedIndex(-1, false);
}

// ---------------------------------------------------------------- events

void GuiFileDialog::putNameIntoField(const DirEntry& e) {
    mFilenameCtrl->setText(e.name);
    // The shown text and the native bytes are stored as a pair, so onAccept() can tell an
    // untouched pick from an edited name.
    mPickedShown = e.name;
    mPickedNative = e.native;
}

void GuiFileDialog::handleEvent(GuiEvent& ev) {
    const SDL_Event* raw = ev.type == GE_RawSDL ? ev.raw : nullptr;
    // Decided before the base class handles the press, as that may close the drop-down and make
    // the same press look like a click on the list.
    bool onList = false;
    if (raw && raw->type == SDL_MOUSEBUTTONDOWN)
        // A press on an open drop-down that overlaps the list belongs to the drop-down.
        onList = mListCtrl->contains(raw->button.x, raw->button.y) && !pointInAnyPopup(raw->button.x, raw->button.y);
    GuiDialog::handleEvent(ev);
    if (!onList) return;

    const int index = mListCtrl->hitTestItemIndex(raw->button.x, raw->button.y);
    // A press on the empty part of the list ends a double click in progress.
    if (index < 0 || size_t(index) >= mEntries.size()) {
        mLastClickIndex = -1;
        return;
    }
    // SDL counts clicks by time and nearness, so quick clicks on neighbouring rows can report 2.
    // Requiring the same row keeps row 3 followed by row 4 as two single clicks.
    const bool doubleClick = raw->button.clicks > 1 && mLastClickIndex == index;
    // Stored before navigating, because the refresh that follows must be able to reset it to -1.
    mLastClickIndex = index;
    const DirEntry entry = mEntries[size_t(index)];  // a copy: navigating replaces the entries
    if (doubleClick && entry.isDir) {
        // Also serves the ".." entry: "/home/a/.." resolves to "/home".
        navigateTo(mCurrentPath / entry.native);
    } else if (doubleClick) {
        putNameIntoField(entry);
        onAccept();
    } else if (!entry.isDir) {
        // A single click on a folder leaves the name field alone.
        putNameIntoField(entry);
    }
}

void GuiFileDialog::onCommand(GuiEvent& ev) {
    // Only changes that send a command arrive here; showCurrentDrive() selects without one, so the
    // two do not call each other in a loop.
    if (ev.type == GE_Command && ev.cmd.cmd_id == GUI_CMD_COMBOBOX_CHANGED && ev.cmd.source == mDriveCombo)
        navigateTo(mDriveCombo->getSelectedLabel());
}

// ---------------------------------------------------------------- accepting

void GuiFileDialog::onAccept() {
    std::string text = mFilenameCtrl->getText();
    if (text.empty()) {
        // Return on a list entry chosen without the mouse (keys, screenplays) acts on it.
        const int sel = mListCtrl->getSelectedIndex();
        if (sel >= 0 && size_t(sel) < mEntries.size()) {
            const DirEntry entry = mEntries[size_t(sel)];
            // Accepting a folder opens it and keeps the dialog up.
            if (entry.isDir) {
                navigateTo(mCurrentPath / entry.native);
                return;
            }
            putNameIntoField(entry);
            text = entry.name;
        }
    }
    fs::path name;
    // An untouched pick uses the entry's own bytes. Once the text has been edited it no longer
    // matches and is converted like a typed name.
    if (!mPickedShown.empty() && text == mPickedShown) {
        name = mPickedNative;
    } else if (!GuiPathFromUtf8(text, name)) {
        // Typed or set bytes that are no UTF-8 could name anything; refuse them.
        mCandidate.clear();
        // The empty path makes nameMissing() true, so the deriving class can respond as it does to
        // a missing name. The result is ignored and the dialog stays open.
        validateAndAccept(std::string());
        return;
    }
    // In "/home/u", "a.txt" becomes "/home/u/a.txt", while "/tmp/a.txt" is taken as it stands.
    mCandidate = name.is_absolute() ? name : mCurrentPath / name;
    const bool accepted = validateAndAccept(GuiPathToUtf8(mCandidate));
    // Valid only during the decision; a leftover could answer a later candidatePath() call.
    mCandidate.clear();
    if (!accepted) return;
    // A dialog that set only the UTF-8 path chose that path.
    if (GuiPathToUtf8(mSelectedNative) != mSelectedPath) mSelectedNative = GuiPathFromUtf8(mSelectedPath);
    mAccepted = true;
    GuiDialog::onAccept();
}

// Text made from a path can lose bytes, so the candidate itself is returned while fullPath is
// still its text form. A path the deriving class has altered no longer matches and is converted
// from UTF-8.
fs::path GuiFileDialog::candidatePath(const std::string& fullPath) const {
    if (!mCandidate.empty() && GuiPathToUtf8(mCandidate) == fullPath) return mCandidate;
    return GuiPathFromUtf8(fullPath);
}

bool GuiFileDialog::nameMissing(const std::string& fullPath) const {
    // The field is checked as well, because an empty name joined to the current folder still gives
    // a non-empty path.
    return fullPath.empty() || mFilenameCtrl->getText().empty();
}

void GuiFileDialog::onCancel() {
    mAccepted = false;
    GuiDialog::onCancel();
}

// Sets both forms from one path, so the comparison in onAccept() finds them equal and keeps the
// native bytes.
void GuiFileDialog::selectPath(const fs::path& p) {
    mSelectedNative = p;
    mSelectedPath = GuiPathToUtf8(p);
}
