#include "GuiFileSystem.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>

namespace fs = std::filesystem;

std::string GuiPathToUtf8(const fs::path& p) { return GuiBytesToUtf8(p.native()); }

std::string GuiBytesToUtf8(const std::string& bytes) {
    if (utf8::is_valid(bytes.begin(), bytes.end())) return bytes;
    std::string out;
    utf8::replace_invalid(bytes.begin(), bytes.end(), std::back_inserter(out));
    return out;
}

bool GuiPathFromUtf8(const std::string& utf8, fs::path& out) {
    if (!utf8::is_valid(utf8.begin(), utf8.end())) return false;
    out = fs::path(utf8);                    // the native encoding here is UTF-8 bytes
    return true;
}

fs::path GuiPathFromUtf8(const std::string& utf8) {
    fs::path p;
    GuiPathFromUtf8(utf8, p);
    return p;
}

bool GuiExtensionAccepted(const std::string& name, const std::vector<std::string>& extensions) {
    if (extensions.empty()) return true;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    // For "a.TXT" the dot is at 1 and len is 4, which matches ".txt". An entry written without its
    // dot, "txt", has length 3 and fails, and ".tar.gz" cannot match because only the part from
    // the last dot is compared.
    const size_t len = name.size() - dot;
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    for (const std::string& ext : extensions) {
        if (ext.size() != len) continue;
        bool same = true;
        for (size_t i = 0; i < len && same; ++i) same = lower(name[dot + i]) == lower(ext[i]);
        if (same) return true;
    }
    return false;
}

GuiDirListing GuiListDirectory(const fs::path& dir, const std::vector<std::string>& extensions) {
    GuiDirListing out;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    // This returns before ".." is added, so a folder that cannot be opened gives no entries at
    // all.
    if (ec) return out;
    std::vector<GuiDirEntry> folders, files;
    const bool hasUp = dir.has_relative_path();  // a root has no parent entry
    if (hasUp) folders.push_back(GuiDirEntry{"..", true, ".."});
    bool complete = true;
    for (const fs::directory_iterator end; it != end;) {
        const fs::directory_entry& e = *it;
        // The name cut from the full path's text: path::filename() would parse every component.
        const std::string& full = e.path().native();
        const size_t slash = full.rfind('/');
        std::string raw = slash == std::string::npos ? full : full.substr(slash + 1);
        if (!raw.empty() && raw[0] != '.') {
            // The entry's cached type; only links cost a status call. Broken links, link loops
            // and entries that vanished since they were read have no type and are left out.
            std::error_code tec;
            const bool isDir = e.is_directory(tec);
            const bool known = !tec && (isDir || (e.exists(tec) && !tec));
            if (known) {
                if (isDir || GuiExtensionAccepted(raw, extensions)) {
                    std::string shown = GuiBytesToUtf8(raw);
                    (isDir ? folders : files).push_back(GuiDirEntry{std::move(shown), isDir, std::move(raw)});
                }
            }
        }
        // Skipped entries get here too, as the body has no continue. The error_code form is needed
        // because ++it would throw on a read error.
        it.increment(ec);
        if (ec) {
            complete = false;
            break;
        }
    }
    // Byte order puts "Zoo" before "apple".
    auto byBytes = [](const GuiDirEntry& a, const GuiDirEntry& b) { return a.native < b.native; };
    // ".." stays out of the sort, since a name such as "!x" would otherwise land ahead of it.
    std::sort(folders.begin() + (hasUp ? 1 : 0), folders.end(), byBytes);
    std::sort(files.begin(), files.end(), byBytes);
    out.entries = std::move(folders);
    out.entries.insert(out.entries.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
    out.ok = complete;
    return out;
}

GuiOpenDecision GuiDecideOpen(bool nameEmpty, const fs::path& candidate) {
    if (nameEmpty) return GuiOpenDecision::NoName;
    std::error_code ec;
    const fs::file_status st = fs::status(candidate, ec);
    // Any status error ends as NotFound, a denied permission included; saving tells these cases
    // apart.
    if (ec || !fs::exists(st)) return GuiOpenDecision::NotFound;
    if (fs::is_directory(st)) return GuiOpenDecision::Folder;
    return GuiOpenDecision::Accept;
}

GuiSaveDecision GuiDecideSave(bool nameEmpty, const fs::path& candidate, const fs::path& confirmedPath) {
    if (nameEmpty) return GuiSaveDecision::NoName;
    std::error_code ec;
    const fs::file_status st = fs::status(candidate, ec);
    if (!ec && fs::is_directory(st)) return GuiSaveDecision::Folder;
    // The name itself, not what it points to.
    std::error_code own;
    const fs::file_status entry = fs::symlink_status(candidate, own);
    if (!own && fs::exists(entry)) {
        // A link whose end cannot be reached for another reason than its absence (a loop, a
        // folder on the way that cannot be searched): the link is what cannot be read.
        if (ec && st.type() != fs::file_type::not_found) return GuiSaveDecision::EntryUnreadable;
        return !confirmedPath.empty() && candidate == confirmedPath ? GuiSaveDecision::Accept
                                                                    : GuiSaveDecision::ConfirmOverwrite;
    }
    // Nothing there: a new name is only good in a folder that exists.
    if (entry.type() == fs::file_type::not_found && (!own || own == std::errc::no_such_file_or_directory)) {
        std::error_code pec;
        const fs::file_status parent = fs::status(candidate.parent_path(), pec);
        if (!pec && fs::is_directory(parent)) return GuiSaveDecision::Accept;
        if (pec == std::errc::no_such_file_or_directory || pec == std::errc::not_a_directory ||
            (!pec && !fs::is_directory(parent)))
            return GuiSaveDecision::NoParent;
        return GuiSaveDecision::Unreadable;
    }
    if (own == std::errc::not_a_directory) return GuiSaveDecision::NoParent;  // a file used as a folder
    return GuiSaveDecision::Unreadable;      // permission denied, a name too long, ...
}
