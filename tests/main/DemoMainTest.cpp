// The program entry's pieces that need no window: options, usage text, the default screenplay
// and the log line.
#include "DemoMain.h"
#include "GuiDemoRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Result of one parse() call. The options are kept next to the error text because the tests also
// check what was already set when parsing failed.
struct Parsed {
    bool ok;
    std::string error;
    DemoOptions opts;
};

// Takes the arguments by value since it changes them: the program name goes in front, and the
// parser receives writable pointers into the strings. The insertion has to come before the
// pointers are collected, because it moves the strings and may reallocate the vector.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "corvane");
    std::vector<char*> argv;
    // For an empty argument &a[0] points at the terminating null, so it arrives as a valid empty C
    // string.
    for (std::string& a : args) argv.push_back(&a[0]);
    // Ends the array with a null pointer as main's argv does; the count passed on leaves it out.
    // For {"-t"} the count is 2 and the array has 3 entries.
    argv.push_back(nullptr);
    Parsed p;
    p.ok = parseDemoOptions(int(args.size()), argv.data(), p.opts, p.error);
    return p;
}

// The brackets keep empty arguments visible in a failure trace: {""} gives " []", while an empty
// list gives no text.
std::string describe(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += " [" + a + "]";
    return s;
}
}  // namespace

// Each row spells out all six fields, so an option that also changes a field other than its own
// fails its row.
TEST(DemoOptions, AcceptedArgumentsSetTheirFields) {
    struct Case {
        std::vector<std::string> args;
        std::string logFile, screenplay;
        double speed;
        bool testMode, dpiAware, help;
    };
    // The first row pins the defaults: empty strings, speed 0.0 and every flag off. A speed of 0.0
    // therefore means that none was given, which fits with 0 being refused as a value.
    const Case cases[] = {
        {{}, "", "", 0.0, false, false, false},
        {{"--log", "a.txt"}, "a.txt", "", 0.0, false, false, false},
        {{"-l", "ö.txt"}, "ö.txt", "", 0.0, false, false, false},
        {{"--testmode"}, "", "", 0.0, true, false, false},
        {{"-t"}, "", "", 0.0, true, false, false},
        {{"--demo", "x.demo"}, "", "x.demo", 0.0, false, false, false},
        {{"--demo", "x.demo", "--demo-speed", "2.5"}, "", "x.demo", 2.5, false, false, false},
        {{"--demo-speed", "0.1"}, "", "", 0.1, false, false, false},  // the combination is checked later
        {{"--dpi-aware"}, "", "", 0.0, false, true, false},
        {{"--help"}, "", "", 0.0, false, false, true},
        {{"-h"}, "", "", 0.0, false, false, true},
        // The window size belongs to the engine: skipped with its value, checked there.
        {{"--window-size", "800x600", "-t"}, "", "", 0.0, true, false, false},
        {{"--window-size", "--bogus", "-t"}, "", "", 0.0, true, false, false},
        {{"-t", "--window-size"}, "", "", 0.0, true, false, false},
        // A repeated option overwrites the earlier value.
        {{"--log", "a", "-l", "b", "--demo", "1", "--demo", "2"}, "b", "2", 0.0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.args));
        Parsed p = parse(c.args);
        EXPECT_TRUE(p.ok);
        EXPECT_EQ(p.error, "");
        EXPECT_EQ(p.opts.logFile, c.logFile);
        EXPECT_EQ(p.opts.screenplay, c.screenplay);
        EXPECT_DOUBLE_EQ(p.opts.speed, c.speed);
        EXPECT_EQ(p.opts.testMode, c.testMode);
        EXPECT_EQ(p.opts.dpiAware, c.dpiAware);
        EXPECT_EQ(p.opts.help, c.help);
    }
}

TEST(DemoOptions, ErrorsNameTheArgumentAsWritten) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The speed rows cover more than the sign. A NaN compares false with everything, so a plain
    // "not above zero" check written as speed <= 0 would let it through, and 1e309 lies beyond the
    // largest double, about 1.8e308.
    const Case cases[] = {
        {{"--log"}, "--log braucht einen Wert"},
        {{"-l"}, "-l braucht einen Wert"},
        {{"--demo"}, "--demo braucht einen Wert"},
        {{"--demo-speed"}, "--demo-speed braucht einen Wert"},
        {{"--demo-speed", "0"}, "--demo-speed braucht einen positiven Faktor"},
        {{"--demo-speed", "abc"}, "--demo-speed braucht einen positiven Faktor"},
        {{"--demo-speed", "-2"}, "--demo-speed braucht einen positiven Faktor"},
        {{"--demo-speed", "nan"}, "--demo-speed braucht einen positiven Faktor"},
        {{"--demo-speed", "inf"}, "--demo-speed braucht einen positiven Faktor"},
        {{"--demo-speed", "1e309"}, "--demo-speed braucht einen positiven Faktor"},
        {{"--bogus"}, "Unbekannte Option: --bogus"},
        {{"--log=a.txt"}, "Unbekannte Option: --log=a.txt"},  // no joined form
        {{"-th"}, "Unbekannte Option: -th"},                  // no bundling
        {{"demo.demo"}, "Unbekannte Option: demo.demo"},
        {{""}, "Unbekannte Option: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.args));
        Parsed p = parse(c.args);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.error, c.error);
    }
}

TEST(DemoOptions, ParsingStopsAtTheFirstError) {
    Parsed p = parse({"-t", "--bogus", "--dpi-aware", "--help"});
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error, "Unbekannte Option: --bogus");
    EXPECT_TRUE(p.opts.testMode);            // before the error: kept
    EXPECT_FALSE(p.opts.dpiAware);           // after it: never seen
    EXPECT_FALSE(p.opts.help);

    // The help flag set before an error survives it; the program then prints the usage.
    Parsed h = parse({"--help", "--bogus"});
    EXPECT_FALSE(h.ok);
    EXPECT_TRUE(h.opts.help);
}

TEST(DemoUsage, SevenLinesWithTheirIndents) {
    std::vector<std::string> lines;
    std::istringstream in(USAGE);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Fatal on a mismatch, since lines[0] and the seven entries of indents are indexed below on
    // the strength of this count.
    ASSERT_EQ(lines.size(), 7u);
    // Needs its own check: getline yields no extra line for a final newline, so the count would be
    // 7 with or without one.
    EXPECT_NE(std::string(USAGE).back(), '\n');
    EXPECT_EQ(lines[0].rfind("Aufruf: corvane [--window-size BREITExHOEHE|fullscreen]", 0), 0u);
    // Leading spaces expected per line. The position of the first non-space equals their number; a
    // blank line would give npos and fail.
    const size_t indents[] = {0, 18, 2, 2, 15, 2, 15};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(lines[i].find_first_not_of(' '), indents[i]);
    }
}

namespace {
// A scratch folder laid out like a project: <root>/build/bin is the executable's folder.
class Tree : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place. The resulting name is
        // unique, so tests running side by side don't share a folder.
        char tmpl[] = "/tmp/corvane-tree-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        bin = root / "build" / "bin";
        fs::create_directories(bin);
    }
    void TearDown() override { fs::remove_all(root); }
    // Creates missing parent folders, then writes the same text into whatever file it is given, so
    // files can't be told apart by content. The temporary stream closes at the end of its
    // statement, so the text is on disk on return.
    static void touch(const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "finish\n";
    }
    fs::path root, bin;
};
}  // namespace

TEST_F(Tree, ScreenplayBesideTheExecutableComesFirst) {
    touch(bin / "demo" / "rundgang.demo");
    touch(root / "demo" / "rundgang.demo");
    EXPECT_EQ(findTestScreenplay(bin), bin / "demo" / "rundgang.demo");
}

TEST_F(Tree, ScreenplayOfTheProjectIsFoundFromTheBuildTree) {
    touch(root / "demo" / "rundgang.demo");
    fs::path found = findTestScreenplay(bin);
    // Path comparison goes by the text, not the file: bin/../../demo/rundgang.demo would name the
    // same file and still fail here.
    EXPECT_EQ(found, root / "demo" / "rundgang.demo");  // normalised: no ".." left
    EXPECT_EQ(found.string().find(".."), std::string::npos);
}

TEST_F(Tree, NoScreenplayGivesAnEmptyPath) {
    EXPECT_TRUE(findTestScreenplay(bin).empty());
    // A folder of that name is no screenplay, in either place.
    fs::create_directories(bin / "demo" / "rundgang.demo");
    EXPECT_TRUE(findTestScreenplay(bin).empty());
    fs::create_directories(root / "demo" / "rundgang.demo");
    EXPECT_TRUE(findTestScreenplay(bin).empty());
    // ... and does not hide a file in the second place.
    fs::remove_all(root / "demo");
    touch(root / "demo" / "rundgang.demo");
    EXPECT_EQ(findTestScreenplay(bin), root / "demo" / "rundgang.demo");
}

TEST_F(Tree, SameFileMeansTheFileItselfUnderAnyName) {
    const fs::path play = root / "spiel.demo";
    touch(play);
    const fs::path other = root / "anderes.demo";
    touch(other);
    // Hard links work only within one file system, which holds here as both names lie in the same
    // scratch folder.
    ASSERT_EQ(link(play.c_str(), (root / "hart.demo").c_str()), 0);
    fs::create_symlink(play, root / "weich.demo");
    const struct {
        fs::path name;
        bool same;
    } cases[] = {
        {play, true},
        {root / "build" / ".." / "spiel.demo", true},
        {root / "hart.demo", true},          // a second hard link: another path, the same file
        {root / "weich.demo", true},
        {other, false},                      // same content, another file
        {root / "fehlt.demo", false},
    };
    for (const auto& c : cases) EXPECT_EQ(sameExistingFile(c.name, play), c.same) << c.name;

    // The same identity test as used for output paths: writing to hart.demo would replace the
    // content of spiel.demo. An empty path means no output file and never clashes. The last check
    // takes the path from opts.logFile instead of an argument.
    DemoOptions opts;
    opts.screenplay = play.string();
    EXPECT_TRUE(wouldOverwriteScreenplay(opts, (root / "hart.demo").string()));
    EXPECT_FALSE(wouldOverwriteScreenplay(opts, other.string()));
    EXPECT_FALSE(wouldOverwriteScreenplay(opts, ""));
    opts.logFile = (root / "hart.demo").string();
    EXPECT_TRUE(logWouldOverwriteScreenplay(opts));
}

TEST(DemoPaths, Utf8PathsKeepTheirBytes) {
    EXPECT_EQ(pathFromUtf8("Drehbücher/größe.demo").u8string(), "Drehbücher/größe.demo");
    EXPECT_TRUE(pathFromUtf8("").empty());
}

TEST(DemoLog, LineHasDateTimeMillisPriorityAndMessage) {
    const char* oldTz = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards oldTz serves
    // only to tell whether the variable was set.
    const std::string savedTz = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const time_t t = 1700000000;             // 2023-11-14 22:13:20 UTC
    struct Case {
        SDL_LogPriority priority;
        const char* name;
    };
    // The last two rows lie just outside SDL's priorities 1 to 6. Their name is empty but the
    // colon stays: "2023-11-14 22:13:20.007 : Hallo".
    const Case cases[] = {
        {SDL_LOG_PRIORITY_VERBOSE, "VERBOSE"}, {SDL_LOG_PRIORITY_DEBUG, "DEBUG"},
        {SDL_LOG_PRIORITY_INFO, "INFO"},       {SDL_LOG_PRIORITY_WARN, "WARN"},
        {SDL_LOG_PRIORITY_ERROR, "ERROR"},     {SDL_LOG_PRIORITY_CRITICAL, "CRITICAL"},
        {SDL_LogPriority(0), ""},              {SDL_LogPriority(7), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 7 milliseconds must be padded to three digits, .007, as .7 would read as 700. EXPECT
        // rather than ASSERT lets a failing row still reach the time zone's restoration below.
        EXPECT_EQ(formatLogLine(t, 7, c.priority, "Hallo"),
                  std::string("2023-11-14 22:13:20.007 ") + c.name + ": Hallo");
    }
    EXPECT_EQ(formatLogLine(t, 999, SDL_LOG_PRIORITY_INFO, "100 % \"roh\""),
              "2023-11-14 22:13:20.999 INFO: 100 % \"roh\"");  // the message is not a format
    // An unset TZ is removed again rather than set to "", since an empty value selects UTC instead
    // of the system's zone. The final tzset makes the C library take up the restored value for
    // later tests.
    if (oldTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(DemoLog, OutputFunctionWritesOneFlushedLineToStderr) {
    char name[] = "/tmp/corvane-stderr-XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // Empties the stream first, so that earlier output can't end up in the file.
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    // Redirects the descriptor itself, which catches output whichever way the function writes to
    // stderr. The duplicate in saved is the way back.
    dup2(fd, STDERR_FILENO);
    logToStderr(nullptr, SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_WARN, "eins");
    logToStderr(nullptr, SDL_LOG_CATEGORY_ERROR, SDL_LOG_PRIORITY_INFO, "zwei");
    // No fflush before switching back: text still held in a buffer would miss the file, so the
    // match below also depends on the flushing.
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(fd);

    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    // Removed before the check, so a failed match leaves no file behind.
    unlink(name);
    const std::regex shape(
        "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} WARN: eins\n"
        "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} INFO: zwei\n");
    // The time is the real clock's, so only its shape is compared. regex_match has to cover the
    // whole text, so any extra output fails as well.
    EXPECT_TRUE(std::regex_match(text.str(), shape)) << text.str();
}

TEST(DemoExit, StatusFollowsTheRunnersEndStateAndTheMode) {
    struct Case {
        GuiDemoRunner::State state;
        int normal, testMode;
    };
    // The two modes differ in what counts as success: normally only Failed gives 1, while in test
    // mode only Finished gives 0.
    const Case cases[] = {
        {GuiDemoRunner::Finished, 0, 0},
        {GuiDemoRunner::Failed, 1, 1},
        {GuiDemoRunner::Interrupted, 0, 1},  // the user took over: fine, but no test result
        {GuiDemoRunner::Running, 0, 1},      // the windows were closed first
        {GuiDemoRunner::Idle, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        EXPECT_EQ(demoExitStatus(c.state, false), c.normal);
        EXPECT_EQ(demoExitStatus(c.state, true), c.testMode);
    }
    // Out of steps without finish: a failure in test mode only.
    EXPECT_EQ(demoExitStatus(GuiDemoRunner::Finished, true, true), DEMO_EXIT_FAILED);
    EXPECT_EQ(demoExitStatus(GuiDemoRunner::Finished, false, true), DEMO_EXIT_OK);
    EXPECT_EQ(demoExitStatus(GuiDemoRunner::Finished, true, false), DEMO_EXIT_OK);
}
