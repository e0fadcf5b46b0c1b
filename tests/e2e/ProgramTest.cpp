// The corvane program from the outside: its options, messages, log file and exit statuses.
#include "RunProgram.h"

#include "DemoMain.h"

#include <regex>

using e2e::contains;

namespace {
// Starts the built program as a separate process and judges it by its exit status, its captured
// output and the files it leaves behind. A test writes a screenplay into its own scratch folder,
// which is also the working folder of the child, then passes it by argument and inspects the
// returned Result. Status 0 stands for a passed run or the help text, 1 for a screenplay that
// failed, ran out or was interrupted, 2 for a run that was refused or could not start. Tests
// needing another executable, environment or time limit call e2e::run directly; those sending a
// signal pair e2e::start with e2e::finish.
class Program : public ::testing::Test {
protected:
    // ScratchDir leaves its path empty when mkdtemp fails. The fatal assertion keeps the test body
    // from running, which would otherwise write its files relative to the current folder.
    void SetUp() override { ASSERT_FALSE(dir.path().empty()); }

    // Writes a screenplay into the scratch folder and returns its absolute path.
    std::string screenplay(const std::string& name, const std::string& text) {
        e2e::writeFile(dir.path() / name, text);
        return (dir.path() / name).string();
    }
    // Relative names in args resolve against the scratch folder. Each call truncates and reuses
    // the same output file there, so a Result holds the output of its own run only.
    e2e::Result run(const std::vector<std::string>& args) { return e2e::run(args, dir.path()); }

    // gtest builds a new fixture for each test, so no files carry over from one test to the next.
    e2e::ScratchDir dir;
};

// The closing finish matters: a screenplay that runs out without it ends with status 1 in test
// mode.
const std::string PASSES = "window GuiEngine\nwait 0.1\nmove 100 100 0.1\nfinish\n";
}  // namespace

TEST_F(Program, ScreenplayThatReachesFinishPasses) {
    e2e::Result r = run({"--testmode", "--demo", screenplay("ok.demo", PASSES)});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(contains(r.output, "Testmodus: Drehbuch " + (dir.path() / "ok.demo").string())) << r.output;
    EXPECT_TRUE(contains(r.output, "Testmodus: bestanden")) << r.output;
    // The pattern stops before the values, so the desktop data and the build text may differ from
    // machine to machine.
    EXPECT_TRUE(contains(r.output, "Anzeige: DPI-aware nein, Desktop ")) << r.output;
    EXPECT_TRUE(contains(r.output, ", Build ")) << r.output;
}

TEST_F(Program, FailingExpectGivesStatusOneWithItsLine) {
    const std::string play = "# Kommentar\nwindow GuiEngine\n\nexpect gibtsnicht 1\nfinish\n";
    e2e::Result r = run({"--testmode", "--demo", screenplay("fail.demo", play)});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(contains(r.output, "Zeile 4: Control \"gibtsnicht\" nicht gefunden")) << r.output;
    EXPECT_FALSE(contains(r.output, "Testmodus: bestanden")) << r.output;
}

TEST_F(Program, OutsideTestModeAFailedScreenplayStillGivesOne) {
    e2e::Result r = run({"--demo", screenplay("fail.demo", "window Gibtsnicht\nfinish\n")});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(contains(r.output, "Zeile 1: Fenster \"Gibtsnicht\" nicht gefunden")) << r.output;
}

TEST_F(Program, RelativeScreenplayIsResolvedAgainstTheStartFolder) {
    // The returned absolute path is dropped on purpose; the run below gets only the bare name.
    screenplay("rel.demo", PASSES);
    // The program changes into its own folder before it loads the screenplay.
    e2e::Result r = run({"-t", "--demo", "rel.demo"});
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(Program, InvalidCallsGiveStatusTwo) {
    const std::string bad = screenplay("bad.demo", "# erst ein Kommentar\nwait -1\n");
    const std::string ok = screenplay("ok.demo", PASSES);
    // Each entry of messages must occur in the output; an empty list checks the status alone.
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> messages;
    };
    // "0x600" fails because the width 0 is below the allowed 1. "1e309" is above the largest
    // double, about 1.8e308, and has to be refused just like "inf". The last row names a log
    // inside a folder that does not exist.
    const Case cases[] = {
        {{"--testmode", "--demo", bad}, {"Zeile 2: ungültige Zeit"}},
        {{"--testmode", "--demo", (dir.path() / "fehlt.demo").string()}, {"Drehbuch nicht lesbar: "}},
        {{"--testmode", "--demo", dir.path().string()}, {}},  // a folder is no screenplay
        {{"--bogus"}, {"Unbekannte Option: --bogus", "Aufruf: corvane"}},
        {{"--bogus", "--help"}, {"Unbekannte Option: --bogus"}},
        {{"--demo"}, {"--demo braucht einen Wert", "Aufruf: corvane"}},
        {{"--demo-speed", "2"}, {"--demo-speed nur zusammen mit --demo oder --testmode"}},
        {{"--demo-speed", "0", "-t"}, {"--demo-speed braucht einen positiven Faktor"}},
        {{"--demo-speed", "inf", "-t", "--demo", ok}, {"--demo-speed braucht einen positiven Faktor"}},
        {{"--demo-speed", "1e309", "-t", "--demo", ok}, {"--demo-speed braucht einen positiven Faktor"}},
        {{"-t", "--demo", ok, "--window-size", "0x600"},
         {"--window-size braucht BREITExHOEHE (1 bis 8192) oder fullscreen", "Aufruf: corvane"}},
        {{"-t", "--demo", ok, "--window-size"}, {"--window-size braucht BREITExHOEHE"}},
        {{"-t", "--demo", ok, "--window-size", "800x600", "--window-size", "800x600"},
         {"--window-size darf nur einmal angegeben werden"}},
        {{"--log", (dir.path() / "fehlt" / "log.txt").string()}, {"kann nicht angelegt werden"}},
    };
    for (const Case& c : cases) {
        // Joins the arguments into one line for the trace, so a failure names the call that caused
        // it.
        std::string line;
        for (const std::string& a : c.args) line += " " + a;
        SCOPED_TRACE(line);
        e2e::Result r = run(c.args);
        EXPECT_EQ(r.status, 2) << r.output;
        for (const std::string& m : c.messages) EXPECT_TRUE(contains(r.output, m)) << r.output;
        EXPECT_FALSE(contains(r.output, "Testmodus: bestanden"));
    }
}

TEST_F(Program, HelpBeforeABadOptionPrintsTheUsage) {
    // Options take effect from left to right: --help ends the program before --bogus is looked at.
    // The reverse order gives status 2 in the table above.
    e2e::Result r = run({"--help", "--bogus"});
    EXPECT_EQ(r.status, 0) << r.output;
    // Full equality, not contains: the usage and one newline must be all that is printed.
    EXPECT_EQ(r.output, std::string(USAGE) + "\n");
}

TEST_F(Program, LogFileReceivesTheErrorAndTheUsage) {
    const e2e::fs::path log = dir.path() / "out.txt";
    // The old content is there to prove that the log is started afresh and not appended to.
    e2e::writeFile(log, "alter Inhalt\n");
    e2e::Result r = run({"--log", "out.txt", "--bogus"});
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_EQ(r.output, "");                 // everything went into the file
    const std::string text = e2e::readFile(log);
    EXPECT_FALSE(contains(text, "alter Inhalt"));
    EXPECT_TRUE(contains(text, " INFO: Unbekannte Option: --bogus\n")) << text;
    // The usage is logged as a single message, so the prefix stands only before its first line.
    EXPECT_TRUE(contains(text, " INFO: " + std::string(USAGE) + "\n")) << text;
    // Every line of the file starts with the time stamp, except the continuation lines of the usage.
    const std::regex stamped("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} INFO: .*");
    std::istringstream in(text);
    std::string first;
    std::getline(in, first);
    // regex_match must cover the whole line, from the date to the end of the message.
    EXPECT_TRUE(std::regex_match(first, stamped)) << first;
}

TEST_F(Program, LogFileOfARunHoldsTheProgramsOutput) {
    e2e::Result r = run({"--log", "lauf.txt", "-t", "--demo", screenplay("ok.demo", PASSES)});
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string text = e2e::readFile(dir.path() / "lauf.txt");
    // The newline right after the text shows that the message fills its log entry to the end.
    EXPECT_TRUE(contains(text, " INFO: Testmodus: bestanden\n")) << text;
    EXPECT_TRUE(contains(text, "Initializing GuiEngine")) << text;  // debug lines on stdout, too
}

TEST_F(Program, MissingDefaultScreenplayGivesStatusTwo) {
    // A copy of the program in a folder without demo/ beside it or two levels up.
    const e2e::fs::path bin = dir.path() / "a" / "b";
    // Two levels up from this folder is the scratch folder itself, where the test puts no demo
    // folder.
    e2e::fs::create_directories(bin);
    e2e::fs::copy_file(CORVANE_EXE, bin / "corvane");
    // Replaces the mode of the copy by read, write and execute for the owner, so that it can be
    // started.
    e2e::fs::permissions(bin / "corvane", e2e::fs::perms::owner_all);
    // On Linux the program is a launcher and the library it loads from its own folder.
    const e2e::fs::path app = e2e::fs::path(CORVANE_EXE).parent_path() / "libcorvane_app.so";
    // The library is missing beside a single executable, and then the one copy is enough.
    if (e2e::fs::exists(app)) e2e::fs::copy_file(app, bin / "libcorvane_app.so");
    e2e::Result r = e2e::run({"--testmode"}, dir.path(), bin / "corvane");
    EXPECT_EQ(r.status, 2) << r.output;
    // The message names the folder of the copy, though the working folder is another one: the
    // search goes by where the executable lies.
    EXPECT_TRUE(contains(r.output, "--testmode: demo/rundgang.demo nicht gefunden (neben " + bin.string() + ")"))
        << r.output;
}

TEST_F(Program, LauncherWithoutItsLibraryGivesStatusTwo) {
    const e2e::fs::path app = e2e::fs::path(CORVANE_EXE).parent_path() / "libcorvane_app.so";
    if (!e2e::fs::exists(app)) GTEST_SKIP() << "the program is a single executable here";
    const e2e::fs::path bin = dir.path() / "alone";
    e2e::fs::create_directories(bin);
    // Only the launcher is copied, so the library is missing from the folder it loads from.
    e2e::fs::copy_file(CORVANE_EXE, bin / "corvane");
    e2e::fs::permissions(bin / "corvane", e2e::fs::perms::owner_all);
    e2e::Result r = e2e::run({"--testmode"}, dir.path(), bin / "corvane");
    // start() exits with 127 when exec fails, so status 2 proves that the launcher did run and
    // reported the problem itself.
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_TRUE(contains(r.output, "corvane: " + (bin / "libcorvane_app.so").string())) << r.output;
}

TEST_F(Program, WindowThatCannotBeCreatedGivesStatusTwo) {
    // start() applies this environment after its headless defaults, so the unknown driver name
    // replaces "offscreen".
    e2e::Result r = e2e::run({"--testmode", "--demo", screenplay("ok.demo", PASSES)}, dir.path(), CORVANE_EXE,
                             {{"SDL_VIDEODRIVER", "gibtsnicht"}});
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_TRUE(contains(r.output, "Hauptfenster kann nicht angelegt werden: ")) << r.output;
}

TEST_F(Program, TestModeEndsWhenTheScreenplayRunsOutWithoutFinish) {
    // Nobody closes the window of a test run: it must end by itself, and not as passed.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"leer.demo", ""},
        {"kommentare.demo", "# nur ein Kommentar\n\n# noch einer\n"},
        {"cr.demo", "wait 0.1\r\r"},  // CR only: one line, and no finish
        {"ohne.demo", "window GuiEngine\nwait 0.1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit is 20 seconds instead of 120, so a run that waits for somebody to close its
        // window fails soon: finish() then kills it and leaves the status at -1.
        e2e::Result r = e2e::run({"--testmode", "--demo", screenplay(c.name, c.text)}, dir.path(), CORVANE_EXE, {}, 20);
        // Even the empty file counts as a loaded screenplay, which is why the status is 1 and not
        // the 2 of an unreadable one.
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_TRUE(contains(r.output, "Testmodus: Drehbuch endet ohne finish")) << r.output;
        EXPECT_TRUE(contains(r.output, "Testmodus: nicht zu Ende gespielt")) << r.output;
    }
}

TEST_F(Program, SigtermEndsTheProgramAsAnInterruptedRun) {
    // A long screenplay: only the signal can end it in time.
    const std::string slow = screenplay("lang.demo", "window GuiEngine\nwait 600\nfinish\n");
    // start() returns while the program is still running, which gives the test the pid to signal.
    e2e::Started st = e2e::start({"--testmode", "--demo", slow}, dir.path());
    // Must stop the test here: after a failed fork the pid is -1, and kill(-1, ...) would signal
    // every process the user may signal.
    ASSERT_GT(st.pid, 0);
    // Until the program logs its screenplay it may not have installed SDL's signal handling.
    const auto ready = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Until the child has created its output file readFile returns an empty string, and the loop
    // goes on. When the 30 seconds run out, the signal is sent all the same.
    while (!contains(e2e::readFile(st.out), "Anzeige:") && std::chrono::steady_clock::now() < ready)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto sent = std::chrono::steady_clock::now();
    kill(st.pid, SIGTERM);
    e2e::Result r = e2e::finish(st, 10);
    // The time includes the 20 ms polling of finish(). Two seconds are far below the wait of 600,
    // so the screenplay cannot have ended by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(2)) << r.output;
    // A process killed by the signal would leave the status at -1; 1 means that the program caught
    // it and exited in order.
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(contains(r.output, "Testmodus: nicht zu Ende gespielt")) << r.output;
}

TEST_F(Program, LogFileThatIsTheScreenplayIsRefused) {
    const std::string play = screenplay("spiel.demo", PASSES);
    const std::vector<std::vector<std::string>> calls = {
        {"--testmode", "--demo", play, "--log", play},
        {"--testmode", "--demo", "spiel.demo", "--log", "./spiel.demo"},  // relative, spelt differently
    };
    for (const auto& args : calls) {
        e2e::Result r = run(args);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_TRUE(contains(r.output, "ist das Drehbuch und wird nicht überschrieben")) << r.output;
        // Opening the log for writing before the check would already have emptied the file, so the
        // content is compared as well as the status.
        EXPECT_EQ(e2e::readFile(play), PASSES) << "the screenplay stays untouched";
    }
}

TEST_F(Program, SigtermDuringASlowStepEndsTheRunAsInterrupted) {
    // Setting 50 MB of text takes a while; the steps after it are quick, and the run would end
    // in the next frame if the signal were not seen before.
    const std::string big(50 << 20, 'a');
    const std::string slow =
        screenplay("langsam.demo", "window GuiEngine\nset text " + big + "\nset text b" + big + "\ntype x\nfinish\n");
    // The trace shows when a step begins; the test needs it to place its signal inside the slow
    // one.
    e2e::Started st = e2e::start({"--testmode", "--demo", slow}, dir.path(), CORVANE_EXE, {{"GUI_DEMO_TRACE", "1"}});
    ASSERT_GT(st.pid, 0);
    const auto ready = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!contains(e2e::readFile(st.out), "Demo-Trace Zeile 2: set text") && std::chrono::steady_clock::now() < ready)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // No extra pause here: the signal has to arrive while the big text is still being set.
    kill(st.pid, SIGTERM);
    e2e::Result r = e2e::finish(st, 60);
    // The excerpt keeps a failure message readable should the output contain the huge texts.
    EXPECT_EQ(r.status, 1) << r.output.substr(0, 4000);
    EXPECT_TRUE(contains(r.output, "Testmodus: nicht zu Ende gespielt"));
    EXPECT_FALSE(contains(r.output, "Testmodus: bestanden"));
}

// The screenplay must survive every file the program writes: the log, the scenes file and the
// window-id file, whether named as it is, spelt differently or through a second hard link.
TEST_F(Program, FilesThatAreTheScreenplayAreRefused) {
    const std::string play = screenplay("spiel.demo", PASSES);
    const e2e::fs::path hard = dir.path() / "zweiter-name.demo";
    // A hard link is a second name for the same file, so comparing paths, even resolved ones,
    // would not reveal it.
    ASSERT_EQ(link(play.c_str(), hard.c_str()), 0);
    const e2e::fs::path soft = dir.path() / "verweis.demo";
    e2e::fs::create_symlink(play, soft);
    const struct {
        const char* variable;                // empty: --log
        const char* message;
    } writers[] = {
        {"", "Log-Datei \""},
        {"GUI_DEMO_SCENES", "Szenendatei \""},
        {"GUI_DEMO_WINDOW_ID_FILE", "Fenster-ID-Datei \""},
    };
    for (const auto& w : writers) {
        // With three writers this makes nine runs, each naming the screenplay in a way that
        // differs from the --demo argument.
        for (const std::string& name : {hard.string(), soft.string(), std::string("./spiel.demo")}) {
            SCOPED_TRACE(std::string(*w.variable ? w.variable : "--log") + " " + name);
            std::vector<std::string> args = {"--testmode", "--demo", "spiel.demo"};
            e2e::Env env;
            // A writer without a variable is the log, which is chosen by option; the other two are
            // chosen through the environment.
            if (*w.variable) env.push_back({w.variable, name});
            else args.insert(args.end(), {"--log", name});
            e2e::Result r = e2e::run(args, dir.path(), CORVANE_EXE, env);
            EXPECT_EQ(r.status, 2) << r.output;
            // The message quotes the name as it was given, not the file it resolves to.
            EXPECT_TRUE(contains(r.output, w.message + name + "\" ist das Drehbuch und wird nicht überschrieben"))
                << r.output;
            // Fatal, because the remaining runs all need the intact screenplay.
            ASSERT_TRUE(e2e::readFile(play) == PASSES) << "the screenplay stays untouched";
        }
    }
}

TEST_F(Program, ScenesFileIsAppendedTo) {
    const e2e::fs::path scenes = dir.path() / "szenen.txt";
    e2e::writeFile(scenes, "0\tvom letzten Lauf\n");
    const std::string play = screenplay("szenen.demo", "window GuiEngine\nscene Erste\nfinish\n");
    e2e::Result r = e2e::run({"--testmode", "--demo", play}, dir.path(), CORVANE_EXE, {{"GUI_DEMO_SCENES", scenes.string()}});
    EXPECT_EQ(r.status, 0) << r.output;
    // The old line is 19 bytes long, counting its tab and newline, and must still stand at the
    // start.
    EXPECT_EQ(e2e::readFile(scenes).substr(0, 19), "0\tvom letzten Lauf\n");
    // The value before the tab is left open; only the title and the end of its line are fixed.
    EXPECT_TRUE(contains(e2e::readFile(scenes), "\tErste\n")) << e2e::readFile(scenes);
}
