// The file dialogs' file-system side: listing, sorting, filters, UTF-8 conversions and the
// open and save decisions, on a real folder with odd entries.
#include "DialogFixtureFolder.h"
#include "GuiFileSystem.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Folders come back in brackets, so one string comparison covers order and kind together: a folder
// "sub" gives "[sub]", a file "b.txt" stays as it is.
std::vector<std::string> names(const GuiDirListing& l) {
    std::vector<std::string> out;
    for (const GuiDirEntry& e : l.entries) out.push_back(e.isDir ? "[" + e.name + "]" : e.name);
    return out;
}

// Both the listing's label and GuiPathToUtf8 have to produce exactly this text for the fixture's
// invalid name.
const std::string SHOWN_BAD = "bad\xEF\xBF\xBD\xEF\xBF\xBDname.txt";  // two U+FFFD

}  // namespace

TEST(FileSystem, ListingSortsFoldersThenFilesAndSkipsTheOdd) {
    DialogFixtureFolder dir;
    const GuiDirListing l = GuiListDirectory(dir.path(), {});
    EXPECT_TRUE(l.ok);
    // Names compare by bytes, so upper case comes first: 'Z' (0x5A) sorts before the 'l' of
    // "locked" (0x6C). The parent entry precedes them all.
    std::vector<std::string> expect = {"[..]", "[Zed]"};
    // This has to be pushed between "[Zed]" and "[sub]", because the comparison below is
    // order-sensitive.
    if (dir.hasLocked()) expect.push_back("[locked]");
    for (const char* n : {"[sub]", "A.txt", "Bild.PNG", "b.txt"}) expect.push_back(n);
    expect.push_back(SHOWN_BAD);             // "b." < "ba": byte order of the native names
    // Whole vectors are compared, so an unexpected extra entry, such as the fixture's "broken" or
    // "loop" links, fails here too.
    EXPECT_EQ(names(l), expect);
    // The invalid name keeps its bytes beside the label.
    for (const GuiDirEntry& e : l.entries) {
        if (e.name == SHOWN_BAD) {
            // The loop alone would pass if no entry matched; the comparison above is what demands
            // that the label is present.
            EXPECT_EQ(e.native, DialogFixtureFolder::BAD_NAME);
        }
    }
}

TEST(FileSystem, Filters) {
    DialogFixtureFolder dir;
    const GuiDirListing l = GuiListDirectory(dir.path(), {".png"});
    std::vector<std::string> files;
    for (const GuiDirEntry& e : l.entries)
        if (!e.isDir) files.push_back(e.name);
    // The lower-case filter has to find the upper-case suffix, and "A.txt" and "b.txt" have to be
    // gone.
    EXPECT_EQ(files, std::vector<std::string>{"Bild.PNG"});

    struct Case {
        const char* name;
        std::vector<std::string> exts;
        bool accepted;
    };
    // Case is ignored on both sides, and only the part from the last dot counts: "a.tar.gz"
    // matches ".gz" but not ".tar.gz". A name without a dot has no extension, and an empty list
    // accepts everything.
    const Case cases[] = {
        {"a.PNG", {".png"}, true},    {"a.png", {".PNG"}, true},       {"a.pn", {".png"}, false},
        {"a.pngx", {".png"}, false},  {"png", {".png"}, false},        {"a.tar.gz", {".gz"}, true},
        {"a.tar.gz", {".tar.gz"}, false}, {"x", {}, true},             {"a.txt", {".png", ".txt"}, true},
        {"a.\xC3\x84", {".\xC3\xA4"}, false},                          // only ASCII folds
    };
    for (const Case& c : cases) EXPECT_EQ(GuiExtensionAccepted(c.name, c.exts), c.accepted) << c.name;
}

TEST(FileSystem, RootHasNoParentEntryAndUnreadableFoldersFail) {
    const GuiDirListing root = GuiListDirectory("/", {});
    ASSERT_TRUE(root.ok);
    // Fatal on purpose: the next check indexes entry 0.
    ASSERT_FALSE(root.entries.empty());
    EXPECT_NE(root.entries[0].name, "..");
    EXPECT_FALSE(GuiListDirectory("/does/not/exist", {}).ok);
    DialogFixtureFolder dir;
    // The skip leaves the test at once, so checks that work for root too belong above it.
    if (!dir.hasLocked()) GTEST_SKIP() << "running as root: every folder is readable";
    const GuiDirListing locked = GuiListDirectory(dir.path() / "locked", {});
    EXPECT_FALSE(locked.ok);
    // A failed listing carries nothing, not even "..".
    EXPECT_TRUE(locked.entries.empty());
}

TEST(FileSystem, Utf8Conversions) {
    // The literal is split before "e" because a hex escape takes every hex digit that follows;
    // "\x9Fe" would be read as one escape.
    EXPECT_EQ(GuiPathToUtf8(fs::path("Gr\xC3\xBC\xC3\x9F" "e")), "Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(GuiPathToUtf8(fs::path(DialogFixtureFolder::BAD_NAME)), SHOWN_BAD);
    fs::path p("keep");
    // 0xC3 opens a two-byte sequence that never finishes. The conversion must report failure and
    // leave the output path untouched, which the "keep" value shows.
    EXPECT_FALSE(GuiPathFromUtf8("a\xC3", p));
    EXPECT_EQ(p, fs::path("keep"));
    EXPECT_TRUE(GuiPathFromUtf8("/tmp/\xC3\xA4", p));
    EXPECT_EQ(p.native(), "/tmp/\xC3\xA4");
    // The one-argument form has no success flag; invalid input, here a byte that never occurs in
    // UTF-8, gives an empty path.
    EXPECT_TRUE(GuiPathFromUtf8("\xFF").empty());
}

TEST(FileSystem, OpenDecisions) {
    DialogFixtureFolder dir;
    struct Case {
        // An empty input wins over the path: the first row names an existing file and still
        // expects NoName.
        bool empty;
        fs::path p;
        GuiOpenDecision d;
    };
    // Whatever keeps the target from being reached counts as NotFound: a dangling or circular
    // link, an overlong name, or a file used as a folder. SaveDecisions tells several of these
    // apart.
    std::vector<Case> cases = {
        {true, dir.path() / "A.txt", GuiOpenDecision::NoName},
        {false, dir.path() / "A.txt", GuiOpenDecision::Accept},
        {false, dir.path() / DialogFixtureFolder::BAD_NAME, GuiOpenDecision::Accept},
        {false, dir.path() / "missing.txt", GuiOpenDecision::NotFound},
        {false, dir.path() / "broken", GuiOpenDecision::NotFound},
        {false, dir.path() / "loop", GuiOpenDecision::NotFound},
        {false, dir.path() / std::string(4096, 'n'), GuiOpenDecision::NotFound},
        {false, dir.path() / "A.txt" / "x", GuiOpenDecision::NotFound},
        {false, dir.path() / "sub", GuiOpenDecision::Folder},
    };
    if (dir.hasLocked()) cases.push_back({false, dir.path() / "locked" / "x", GuiOpenDecision::NotFound});
    for (const Case& c : cases) EXPECT_EQ(c.d, GuiDecideOpen(c.empty, c.p)) << c.p;
}

TEST(FileSystem, SaveDecisions) {
    DialogFixtureFolder dir;
    const fs::path a = dir.path() / "A.txt";
    struct Case {
        bool empty;
        // An empty confirmed path means nothing was confirmed yet. Confirmation holds for one path
        // only, so agreeing to "b.txt" doesn't let "A.txt" through.
        fs::path p, confirmed;
        GuiSaveDecision d;
    };
    std::vector<Case> cases = {
        {true, dir.path() / "neu.txt", {}, GuiSaveDecision::NoName},
        {false, dir.path() / "neu.txt", {}, GuiSaveDecision::Accept},
        {false, dir.path() / "sub", {}, GuiSaveDecision::Folder},
        {false, a, {}, GuiSaveDecision::ConfirmOverwrite},
        {false, a, dir.path() / "b.txt", GuiSaveDecision::ConfirmOverwrite},  // another name was confirmed
        {false, a, a, GuiSaveDecision::Accept},
        {false, dir.path() / "nowhere" / "x.txt", {}, GuiSaveDecision::NoParent},
        {false, dir.path() / "A.txt" / "x.txt", {}, GuiSaveDecision::NoParent},
        {false, dir.path() / std::string(4096, 'n'), {}, GuiSaveDecision::Unreadable},  // name too long
        // A link is an existing name, even when nothing is behind it: saving would write
        // through it. One that cannot be followed is named itself, not its folder.
        {false, dir.path() / "broken", {}, GuiSaveDecision::ConfirmOverwrite},
        {false, dir.path() / "broken", dir.path() / "broken", GuiSaveDecision::Accept},
        {false, dir.path() / "loop", {}, GuiSaveDecision::EntryUnreadable},
        {false, dir.path() / "loop" / "x.txt", {}, GuiSaveDecision::Unreadable},  // the loop as a folder
    };
    if (dir.hasLocked()) {
        std::error_code ec;
        // The link sits in the readable fixture folder while its target lies behind the locked
        // one. That separates the two results below: Unreadable when the folder can't be examined,
        // EntryUnreadable when the named entry can't be followed.
        fs::create_symlink(dir.path() / "locked" / "x.txt", dir.path() / "into-locked", ec);
        ASSERT_FALSE(ec);
        cases.push_back({false, dir.path() / "locked" / "x.txt", {}, GuiSaveDecision::Unreadable});
        cases.push_back({false, dir.path() / "into-locked", {}, GuiSaveDecision::EntryUnreadable});
    }
    for (const Case& c : cases) EXPECT_EQ(c.d, GuiDecideSave(c.empty, c.p, c.confirmed)) << c.p;
}
