// The folder the file-dialog tests browse: A.txt, b.txt, Bild.PNG, .hidden, sub/ (with
// inner.txt), Zed/, a broken link, a symlink loop, a name that is not UTF-8 and, unless the
// tests run as root, a folder nobody may read.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class DialogFixtureFolder {
public:
    static constexpr const char* BAD_NAME = "bad\xFF\xFEname.txt";

    DialogFixtureFolder() {
        char tmpl[] = "/tmp/corvane-dialogs-XXXXXX";
        if (!mkdtemp(tmpl)) return;
        mPath = std::filesystem::canonical(tmpl);
        for (const char* f : {"A.txt", "b.txt", "Bild.PNG", ".hidden", BAD_NAME}) touch(mPath / f);
        std::filesystem::create_directory(mPath / "sub");
        std::filesystem::create_directory(mPath / "Zed");
        std::filesystem::create_directory(mPath / ".hiddendir");
        touch(mPath / "sub" / "inner.txt");
        std::error_code ec;
        std::filesystem::create_symlink(mPath / "nowhere", mPath / "broken", ec);
        std::filesystem::create_symlink(mPath / "loop", mPath / "loop", ec);
        if (geteuid() != 0) {
            std::filesystem::create_directory(mPath / "locked");
            std::filesystem::permissions(mPath / "locked", std::filesystem::perms::none, ec);
            mHasLocked = true;
        }
    }
    ~DialogFixtureFolder() {
        std::error_code ec;
        if (mHasLocked) std::filesystem::permissions(mPath / "locked", std::filesystem::perms::owner_all, ec);
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ec);
    }
    DialogFixtureFolder(const DialogFixtureFolder&) = delete;
    DialogFixtureFolder& operator=(const DialogFixtureFolder&) = delete;

    const std::filesystem::path& path() const { return mPath; }
    std::string str() const { return mPath.string(); }
    bool hasLocked() const { return mHasLocked; }   // false when running as root

    static void touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }

private:
    std::filesystem::path mPath;
    bool mHasLocked = false;
};
