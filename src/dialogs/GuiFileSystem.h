// What the file dialogs ask of the file system, apart from their widgets: UTF-8 paths, folder
// listings and the open and save decisions. Nothing here throws; every query uses error codes.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// The path as UTF-8 for display: bytes that are not UTF-8 (Linux allows any) become U+FFFD.
std::string GuiPathToUtf8(const std::filesystem::path& p);
std::string GuiBytesToUtf8(const std::string& bytes);
// A path from UTF-8 text; invalid UTF-8 gives false and leaves out alone.
bool GuiPathFromUtf8(const std::string& utf8, std::filesystem::path& out);
std::filesystem::path GuiPathFromUtf8(const std::string& utf8);  // invalid UTF-8: empty path

struct GuiDirEntry {
    std::string name;                        // UTF-8 for display
    bool isDir = false;
    std::string native;                      // the entry's own file name, byte for byte
};

struct GuiDirListing {
    std::vector<GuiDirEntry> entries;        // ".." (unless at a root), folders, then files
    bool ok = false;                         // false: the folder could not be read (completely)
};

// Extension test: from the last dot, dot included, same length and equal ignoring ASCII case.
bool GuiExtensionAccepted(const std::string& name, const std::vector<std::string>& extensions);
// Lists dir: hidden names and entries whose type cannot be read are left out; folders first,
// each group sorted byte-wise. Iteration stops at the first error, keeping what was listed.
GuiDirListing GuiListDirectory(const std::filesystem::path& dir, const std::vector<std::string>& extensions);

enum class GuiOpenDecision {
    NoName,                                  // "Please select a file."
    NotFound,                                // "File not found."
    Folder,                                  // navigate there
    Accept,
};
GuiOpenDecision GuiDecideOpen(bool nameEmpty, const std::filesystem::path& candidate);

enum class GuiSaveDecision {
    NoName,                                  // "Please enter a file name."
    Folder,                                  // "This is a folder, not a file name."
    ConfirmOverwrite,                        // warn; the next attempt for the same path accepts
    Accept,                                  // a new file in an existing folder, or a confirmed overwrite
    NoParent,                                // "Directory not found:" and the parent folder
    Unreadable,                              // "Cannot read directory:" and the parent folder
    EntryUnreadable,                         // the same with the entry: a link that cannot be followed
};
// Any entry of that name counts as existing, links included (a dangling link would be written
// through), so it is overwritten only once confirmed.
GuiSaveDecision GuiDecideSave(bool nameEmpty, const std::filesystem::path& candidate,
                              const std::filesystem::path& confirmedPath);
