// Sections: usage and options · paths · logging · start-up and shut-down.
#include "DemoMain.h"

#include "Demo.h"
#include "DemoGallery.h"
#include "DemoLayout.h"
#include "GuiDemoRunner.h"
#include "GuiEngine.h"
#include "GuiPlatform.h"
#include "GuiMonkey.h"
#include "GuiRecorder.h"
#include "tamsel.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

// ---------------------------------------------------------------- usage and options

const char* const USAGE =
    "Aufruf: corvane [--window-size BREITExHOEHE|fullscreen] [--log DATEI|-l DATEI]\n"
    "                  [--testmode|-t] [--demo DREHBUCH [--demo-speed FAKTOR]] [--dpi-aware]\n"
    "  --log DATEI  SDL_Log, stdout und stderr in DATEI (neu angelegt)\n"
    "  --testmode   spielt demo/rundgang.demo ab (oder --demo) und beendet sich;\n"
    "               Exit-Code 0 = bestanden, 1 = Fehler im Ablauf, 2 = Aufruf/Drehbuch ungültig\n"
    "  --dpi-aware  Windows: echte Pixel statt von Windows vergrößert (scharf, bei\n"
    "               Skalierung über 100 % aber kleiner); anderswo ohne Wirkung";

// Flags are tested first; what is left is either an option with a value or an error. A value is
// the next argument whatever it looks like, so `--log -t` logs into a file called "-t". A repeated
// option overwrites its earlier value. --help does not end the loop, so a bad option after it
// still makes the result false.
bool parseDemoOptions(int argc, char** argv, DemoOptions& opts, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Skipped together with its value, which would otherwise be reported as an unknown option.
        // As the last argument without a value, the extra step merely ends the loop.
        if (arg == "--window-size") {
            ++i;                             // the engine reads and checks it later
            continue;
        }
        if (arg == "--testmode" || arg == "-t") {
            opts.testMode = true;
            continue;
        }
        if (arg == "--dpi-aware") {
            opts.dpiAware = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            opts.help = true;
            continue;
        }
        if (arg == "--monkey-check") {
            opts.monkeyCheck = true;
            continue;
        }
        // This list and the chain of branches below must agree: the final else stands for --log
        // and -l, so an option added here without a branch of its own would be stored as the log
        // file.
        const bool takesValue = arg == "--log" || arg == "-l" || arg == "--demo" || arg == "--demo-speed" ||
                                arg == "--record" || arg == "--monkey" || arg == "--monkey-steps" ||
                                arg == "--monkey-out";
        if (!takesValue) {
            error = "Unbekannte Option: " + arg;
            return false;
        }
        if (i + 1 >= argc) {
            error = arg + " braucht einen Wert";
            return false;
        }
        const char* value = argv[++i];
        if (arg == "--demo") {
            opts.screenplay = value;
        } else if (arg == "--record") {
            opts.recordFile = value;
        } else if (arg == "--monkey") {
            char* end = nullptr;
            std::strtoull(value, &end, 10);
            // strtoull accepts a minus sign and wraps the number, so "-1" would become the largest
            // seed; hence the test for '-'. An empty value needs its own test, because the end
            // pointer then also stands on a terminating zero. "12x" fails because the end pointer
            // stops at the x.
            if (!*value || *end || *value == '-') {
                error = "--monkey braucht eine Zahl als Startwert";
                return false;
            }
            opts.monkeySeed = value;
        } else if (arg == "--monkey-steps") {
            char* end = nullptr;
            const long n = std::strtol(value, &end, 10);
            // The upper bound keeps the conversion to int lossless. 0 is refused because in the
            // options it means that no number was given.
            if (!*value || *end || n < 1 || n > 10000000) {
                error = "--monkey-steps braucht eine Zahl von 1 bis 10000000";
                return false;
            }
            opts.monkeySteps = int(n);
        } else if (arg == "--monkey-out") {
            opts.monkeyOut = value;
        } else if (arg == "--demo-speed") {
            double speed = std::atof(value);
            // Also rejects "nan" and infinities ("inf", "1e309"), which would poison every duration.
            if (!(speed > 0.0) || !std::isfinite(speed)) {
                error = "--demo-speed braucht einen positiven Faktor";
                return false;
            }
            opts.speed = speed;
        } else {
            opts.logFile = value;
        }
    }
    return true;
}

// ---------------------------------------------------------------- paths

fs::path pathFromUtf8(const std::string& utf8) { return fs::u8path(utf8); }

// An unknown executable path stays an empty folder, which the callers test before they use it as a
// working folder.
fs::path executableDir() {
    fs::path exe = GuiPlatformExecutablePath();
    return exe.empty() ? fs::path() : exe.parent_path();
}

// The first candidate that is a regular file wins, so a demo folder beside the executable goes
// before the project's. For an executable in /p/build/bin the second candidate is
// /p/build/bin/../../demo/rundgang.demo, returned in its normal form /p/demo/rundgang.demo. Errors
// while looking count as not found.
fs::path findTestScreenplay(const fs::path& exeDir) {
    const fs::path candidates[] = {
        exeDir / "demo" / "rundgang.demo",
        exeDir / ".." / ".." / "demo" / "rundgang.demo",  // the executable in <project>/<build>/bin
    };
    for (const fs::path& p : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.lexically_normal();
    }
    return fs::path();
}

bool sameExistingFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // A file that does not exist yet cannot be the other one, so a new log name passes. Asking
    // first also keeps equivalent from being called on missing files, which it reports as an
    // error.
    if (!fs::exists(a, ec) || !fs::exists(b, ec)) return false;
    const bool same = fs::equivalent(a, b, ec);
    return !ec && same;
}

// --demo goes before the default of test mode. Its path is made absolute against the current
// folder, so this must run before corvaneMain changes that folder. If that fails, the path is used
// as given; whether the file exists is not checked here.
fs::path screenplayToPlay(const DemoOptions& opts, const fs::path& exeDir) {
    if (!opts.screenplay.empty()) {
        fs::path play = pathFromUtf8(opts.screenplay);
        std::error_code ec;
        fs::path absolute = fs::absolute(play, ec);
        return ec ? play : absolute;
    }
    return opts.testMode ? findTestScreenplay(exeDir) : fs::path();
}

bool wouldOverwriteScreenplay(const DemoOptions& opts, const std::string& file) {
    // An empty name means that the option was not given, so nothing would be written.
    if (file.empty()) return false;
    const fs::path play = screenplayToPlay(opts, executableDir());
    return !play.empty() && sameExistingFile(pathFromUtf8(file), play);
}

bool logWouldOverwriteScreenplay(const DemoOptions& opts) { return wouldOverwriteScreenplay(opts, opts.logFile); }

// ---------------------------------------------------------------- logging

namespace {
// An unknown priority gives an empty name, not null, because the result goes straight into a %s.
const char* priorityName(SDL_LogPriority priority) {
    switch (priority) {
    case SDL_LOG_PRIORITY_VERBOSE: return "VERBOSE";
    case SDL_LOG_PRIORITY_DEBUG: return "DEBUG";
    case SDL_LOG_PRIORITY_INFO: return "INFO";
    case SDL_LOG_PRIORITY_WARN: return "WARN";
    case SDL_LOG_PRIORITY_ERROR: return "ERROR";
    case SDL_LOG_PRIORITY_CRITICAL: return "CRITICAL";
    default: return "";
    }
}
}  // namespace

// Formats twice: the first call writes nothing and returns the length, the second fills a string
// of that size. For INFO, 7 ms and the message "ok", the stamp has 19 characters and ".007 INFO:
// ok" has 13, so n is 32; the string gets 33 for the terminating zero and is then cut back to 32.
// A message of any length thus stays whole, and a null message counts as empty.
std::string formatLogLine(time_t seconds, int millis, SDL_LogPriority priority, const char* message) {
    struct tm local {};
    localtime_r(&seconds, &local);
    char stamp[32];
    // When strftime returns 0 the buffer's content is undefined, so it is made an empty string
    // before it is printed.
    if (strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local) == 0) stamp[0] = '\0';
    std::string line;
    const char* text = message ? message : "";
    int n = std::snprintf(nullptr, 0, "%s.%03d %s: %s", stamp, millis, priorityName(priority), text);
    if (n < 0) return line;
    line.resize(size_t(n) + 1);
    std::snprintf(&line[0], line.size(), "%s.%03d %s: %s", stamp, millis, priorityName(priority), text);
    line.resize(size_t(n));
    return line;
}

void logToStderr(void*, int, SDL_LogPriority priority, const char* message) {
    using namespace std::chrono;
    // Seconds and milliseconds come from the same reading of the clock, so that they belong to the
    // same moment even when a second is just ending.
    const system_clock::time_point now = system_clock::now();
    const time_t seconds = system_clock::to_time_t(now);
    const int millis = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::fprintf(stderr, "%s\n", formatLogLine(seconds, millis, priority, message).c_str());
    std::fflush(stderr);
}

namespace {
// The path in its native form, so that non-ASCII names work where that form is wide.
FILE* openPath(const fs::path& file, const char* mode, FILE* reuse) {
#ifdef _WIN32
    // The modes used here are plain ASCII, so widening them character by character is enough.
    const std::wstring wmode(mode, mode + std::char_traits<char>::length(mode));
    return reuse ? _wfreopen(file.c_str(), wmode.c_str(), reuse) : _wfopen(file.c_str(), wmode.c_str());
#else
    return reuse ? std::freopen(file.c_str(), mode, reuse) : std::fopen(file.c_str(), mode);
#endif
}
}  // namespace

bool openLogFile(const fs::path& file) {
    // Opening with "w" only empties or creates the file. The two streams then open it for
    // appending: each has its own file position, and in "w" mode they would write over each
    // other's lines.
    FILE* f = openPath(file, "w", nullptr);
    if (!f) return false;
    std::fclose(f);
    if (!openPath(file, "a", stdout)) return false;
    if (!openPath(file, "a", stderr)) return false;
    // Unbuffered, so that stdout, stderr and SDL's lines appear in the order they were written.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    // From here on SDL's lines take the way through stderr and so reach the same file, with time
    // and priority in front.
    SDL_LogSetOutputFunction(logToStderr, nullptr);
    return true;
}

// Asks for display 0 and needs SDL's video part to be running, so it is called after the engine is
// built. A failed query is not an error: the size or the DPI then shows as 0.
void logDisplayInfo() {
    SDL_DisplayMode mode{};
    int w = 0, h = 0;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        w = mode.w;
        h = mode.h;
    }
    float hdpi = 0.0f;
    if (SDL_GetDisplayDPI(0, nullptr, &hdpi, nullptr) != 0) hdpi = 0.0f;
    SDL_Log("Anzeige: DPI-aware %s, Desktop %dx%d, DPI %.0f", GuiWindowsDpiAware() ? "ja" : "nein", w, h,
            double(hdpi));
}

// ---------------------------------------------------------------- start-up and shut-down

namespace {
// Ends the program from inside the sequence once the engine exists.
int stopEngine(Demo* demo, int status) {
    // Only the engine is deleted here. The runner and the monkey belong to corvaneMain's smart
    // pointers and are still alive now; they go when corvaneMain returns.
    delete demo;
    return status;
}
}  // namespace

// The order of the steps matters. Options are parsed, the screenplay is protected and read, and
// only then is the log opened and are the options judged. Paths given by the user are made
// absolute before the program changes to its own folder. Then come the engine, the runner, the
// main window, the monkey and the recorder, and the loop runs. The engine is deleted by hand,
// before the objects that work with it.
int corvaneMain(int argc0, char** argv0, const DemoBuildInfo& build) {
    // Own copies of the arguments: the engine's option reader rearranges the array.
    std::vector<std::string> args = GuiPlatformArguments(argc0, argv0);
    // The pointers lead into the strings of args, so args must not grow or change its strings'
    // sizes while argv is in use. The closing null follows the convention for argv and is not
    // counted in argc.
    std::vector<char*> argvStore;
    for (std::string& a : args) argvStore.push_back(&a[0]);
    argvStore.push_back(nullptr);
    int argc = int(args.size());
    char** argv = argvStore.data();

    // Buffering has to be chosen before the first output to a stream, so this comes before any
    // message. openLogFile sets it again for the reopened streams.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    tmSetDebugFilter(143);

    DemoOptions opts;
    std::string error;
    // The result is only kept for now: a parse error is reported after the log has been opened.
    // Options that stood before the error are already in opts, so `--log a.txt --foo` writes the
    // complaint into a.txt, while `--foo --log a.txt` does not.
    const bool ok = parseDemoOptions(argc, argv, opts, error);

    // Opening the log truncates it, and the screenplay's runner writes the scenes and the
    // window-id files: none of them may be the screenplay about to be played.
    if (!opts.logFile.empty() && logWouldOverwriteScreenplay(opts)) {
        SDL_Log("Log-Datei \"%s\" ist das Drehbuch und wird nicht überschrieben", opts.logFile.c_str());
        return DEMO_EXIT_USAGE;
    }
    // The names of these two files come from the environment, not from the command line, so they
    // need the same check as --log. An unset variable gives null and is passed over.
    const struct {
        const char* variable;
        const char* what;
    } runnerFiles[] = {{"GUI_DEMO_SCENES", "Szenendatei"}, {"GUI_DEMO_WINDOW_ID_FILE", "Fenster-ID-Datei"}};
    for (const auto& f : runnerFiles) {
        const char* file = SDL_getenv(f.variable);
        if (file && wouldOverwriteScreenplay(opts, file)) {
            SDL_Log("%s \"%s\" ist das Drehbuch und wird nicht überschrieben", f.what, file);
            return DEMO_EXIT_USAGE;
        }
    }
    // Read before any file is opened for writing: should the log still be the screenplay under
    // some name no check sees, the screenplay played is the one that was there.
    const fs::path playEarly = screenplayToPlay(opts, executableDir());
    std::string playText;
    // A failed read is not reported yet. playRead stays false, and the runner later tries the path
    // itself and supplies the error text.
    const bool playRead = !playEarly.empty() && GuiDemoRunner::readScreenplay(playEarly.u8string(), playText);
    // Before the other checks, so that the log file also receives the report of a bad option.
    if (!opts.logFile.empty() && !openLogFile(pathFromUtf8(opts.logFile))) {
        SDL_Log("Log-Datei \"%s\" kann nicht angelegt werden", opts.logFile.c_str());
        return DEMO_EXIT_USAGE;
    }
    // Comes before the parse result, so `--help --foo` still prints the usage and returns 0. With
    // --foo first, parsing stops before it sees --help and the run ends as a usage error.
    if (opts.help) {
        std::printf("%s\n", USAGE);
        std::fflush(stdout);
        return DEMO_EXIT_OK;
    }
    if (!ok) {
        SDL_Log("%s", error.c_str());
        SDL_Log("%s", USAGE);
        return DEMO_EXIT_USAGE;
    }
    // The parser refuses an empty seed, so a seed that is present means that --monkey was given.
    const bool monkey = !opts.monkeySeed.empty();
    // The monkey drives the same runner that a screenplay would use, so only one of them can be
    // active.
    if (monkey && (!opts.screenplay.empty() || opts.testMode || !opts.recordFile.empty() || opts.monkeyCheck)) {
        SDL_Log("--monkey nicht zusammen mit --demo, --testmode, --record oder --monkey-check");
        return DEMO_EXIT_USAGE;
    }
    if ((opts.monkeySteps > 0 || !opts.monkeyOut.empty()) && !monkey) {
        SDL_Log("--monkey-steps und --monkey-out nur zusammen mit --monkey");
        return DEMO_EXIT_USAGE;
    }
    if (opts.monkeyCheck && opts.screenplay.empty() && !opts.testMode) {
        SDL_Log("--monkey-check nur zusammen mit --demo oder --testmode");
        return DEMO_EXIT_USAGE;
    }
    if (opts.speed > 0.0 && opts.screenplay.empty() && !opts.testMode && !monkey) {
        SDL_Log("--demo-speed nur zusammen mit --demo oder --testmode");
        return DEMO_EXIT_USAGE;
    }
    // A recording takes real input, which a screenplay being played would interrupt.
    if (!opts.recordFile.empty() && (!opts.screenplay.empty() || opts.testMode)) {
        SDL_Log("--record nicht zusammen mit --demo oder --testmode");
        return DEMO_EXIT_USAGE;
    }
    SDL_Log("%s, Build %s", build.product.c_str(), build.stamp.c_str());

    const fs::path exeDir = executableDir();
    const fs::path screenplay = playEarly;
    // Only the default screenplay is reported here. A missing file named with --demo shows up when
    // the runner loads it.
    if (opts.screenplay.empty() && opts.testMode && screenplay.empty()) {
        SDL_Log("--testmode: demo/rundgang.demo nicht gefunden (neben %s)", exeDir.u8string().c_str());
        return DEMO_EXIT_USAGE;
    }

    // Taken from the start folder, like --demo, and created now: a recording that cannot be
    // written is better known before it is made.
    fs::path recording;
    if (!opts.recordFile.empty()) {
        recording = pathFromUtf8(opts.recordFile);
        std::error_code ec;
        fs::path absolute = fs::absolute(recording, ec);
        if (!ec) recording = absolute;
        std::FILE* f = std::fopen(recording.string().c_str(), "wb");
        if (!f) {
            SDL_Log("Aufnahme-Datei \"%s\" kann nicht angelegt werden", opts.recordFile.c_str());
            return DEMO_EXIT_USAGE;
        }
        std::fclose(f);
    }

    fs::path monkeyOut;
    // Made absolute for the same reason as the recording: the file is opened after the change of
    // folder. On an error fs::absolute returns an empty path, so the name as given is put back.
    if (!opts.monkeyOut.empty()) {
        std::error_code ec;
        monkeyOut = fs::absolute(pathFromUtf8(opts.monkeyOut), ec);
        if (ec) monkeyOut = pathFromUtf8(opts.monkeyOut);
    }

    // The runner resolves expect_image's pictures against the screenplay and writes what did not
    // match beside the log: both named as given, before the program changes its folder.
    std::string logPath;
    if (!opts.logFile.empty()) {
        std::error_code ec;
        const fs::path l = fs::absolute(pathFromUtf8(opts.logFile), ec);
        logPath = (ec ? pathFromUtf8(opts.logFile) : l).u8string();
    }

    // Relative paths from here on start at the executable's folder. A failed change is only
    // logged, and the program goes on in the start folder.
    if (!exeDir.empty()) {
        std::error_code ec;
        fs::current_path(exeDir, ec);
        if (ec) SDL_Log("Kann nicht nach %s wechseln: %s", exeDir.u8string().c_str(), ec.message().c_str());
    }
    if (opts.testMode) SDL_Log("Testmodus: Drehbuch %s", screenplay.u8string().c_str());

    // Comes before the engine, since Windows wants a process's DPI mode settled before it creates
    // windows.
    GuiSetWindowsDpiAware(opts.dpiAware);

    const DemoCairoFontWarmup fontWarmup;
    Demo* demo = nullptr;
    try {
        demo = new Demo();
    } catch (const GuiEngine::Error&) {
        SDL_Log("GuiEngine kann nicht gestartet werden: %s", SDL_GetError());
        // The constructor threw, so there is no engine to delete and stopEngine has no use here;
        // SDL is shut down directly.
        SDL_Quit();
        return DEMO_EXIT_USAGE;
    } catch (const std::exception& e) {
        SDL_Log("GuiEngine kann nicht gestartet werden: %s", e.what());
        SDL_Quit();
        return DEMO_EXIT_USAGE;
    }
    logDisplayInfo();

    // Declared after the engine's pointer but deleted after the engine: the engine's destructor
    // asks the runner to close its fonts.
    std::unique_ptr<GuiDemoRunner> runner(new GuiDemoRunner(demo));

    // The engine takes its own options from the copied array, among them --window-size, which
    // parseDemoOptions skipped unchecked.
    if (!demo->takeCommandLineOptions(argc, argv)) {
        SDL_Log("%s", USAGE);
        return stopEngine(demo, DEMO_EXIT_USAGE);
    }
    if (!screenplay.empty()) {
        // The text read before the log was opened is preferred, even if the file has changed
        // since. The path is loaded only when that early read failed.
        const bool loaded = playRead ? runner->loadFromString(playText) : runner->load(screenplay.u8string());
        if (!loaded) {
            SDL_Log("%s", runner->error().c_str());
            return stopEngine(demo, DEMO_EXIT_USAGE);
        }
        // 0 means that no factor was given, so the runner keeps its own speed.
        if (opts.speed > 0.0) runner->setSpeed(opts.speed);
        runner->setQuitAtEnd(opts.testMode);
        runner->setScreenplayPath(screenplay.u8string());
        runner->setLogPath(logPath);
        demo->setDemoRunner(runner.get());
    }

    // The window can fail by returning false or by an exception; both ways must delete the engine
    // before returning.
    try {
        if (!openMainWindow(demo)) {
            SDL_Log("Hauptfenster kann nicht angelegt werden: %s", SDL_GetError());
            return stopEngine(demo, DEMO_EXIT_USAGE);
        }
    } catch (const std::exception& e) {
        SDL_Log("Hauptfenster kann nicht angelegt werden: %s", e.what());
        return stopEngine(demo, DEMO_EXIT_USAGE);
    }

    // The monkey plays through the runner, one action at a time, and checks after each.
    std::unique_ptr<GuiMonkey> monkeyPlayer;
    if (monkey) {
        // The screenplay branch above was not taken, because --monkey excludes --demo and
        // --testmode. Speed and runner are therefore set here.
        if (opts.speed > 0.0) runner->setSpeed(opts.speed);
        const int steps = opts.monkeySteps > 0 ? opts.monkeySteps : GuiMonkey::DEFAULT_STEPS;
        // The seed was checked during parsing, so it is converted here without another test.
        monkeyPlayer.reset(new GuiMonkey(demo, runner.get(), std::strtoull(opts.monkeySeed.c_str(), nullptr, 10), steps));
        if (!monkeyOut.empty() && !monkeyPlayer->writeScreenplayTo(monkeyOut.string())) {
            SDL_Log("Affen-Datei \"%s\" kann nicht angelegt werden", opts.monkeyOut.c_str());
            return stopEngine(demo, DEMO_EXIT_USAGE);
        }
        SDL_Log("Affe: Startwert %s, %d Schritte", opts.monkeySeed.c_str(), steps);
        demo->setDemoRunner(runner.get());
    } else if (opts.monkeyCheck) {
        // Without a seed the monkey only checks: the runner is the one already set up with the
        // screenplay above.
        monkeyPlayer.reset(new GuiMonkey(demo, runner.get()));
    }
    if (monkeyPlayer) demo->setObserverOverRunner(monkeyPlayer.get());

    // After the main window, so that the values it starts with are known; the recorder writes
    // its file when the loop quits and is deleted after the engine, which it then lets go of.
    std::unique_ptr<GuiRecorder> recorder;
    if (!recording.empty()) recorder.reset(new GuiRecorder(demo, recording.u8string()));

    demo->run();
    // Runner, monkey and recorder are still alive here, as the engine's destructor may need them.
    // Their results are read below, after the engine is gone.
    delete demo;
    // The first failure decides: an unwritten recording, then a failed check of the monkey. A run
    // with --monkey that passes ends with 0 at once, while --monkey-check goes on to the
    // screenplay's own result.
    if (recorder && !recorder->written()) return DEMO_EXIT_FAILED;
    if (monkeyPlayer && monkeyPlayer->failed()) return DEMO_EXIT_FAILED;
    if (monkey) return DEMO_EXIT_OK;

    const bool noFinish = runner->endedWithoutFinish();
    if (opts.testMode && noFinish) SDL_Log("Testmodus: Drehbuch endet ohne finish");
    const int status = demoExitStatus(runner->state(), opts.testMode, noFinish);
    // For a failed screenplay the closing line is left out; the exit status alone carries the
    // failure from here.
    if (opts.testMode && runner->state() != GuiDemoRunner::Failed)
        SDL_Log("Testmodus: %s", status == DEMO_EXIT_OK ? "bestanden" : "nicht zu Ende gespielt");
    return status;
}

int demoExitStatus(int runnerState, bool testMode) { return demoExitStatus(runnerState, testMode, false); }

// A failed step gives 1 even without test mode. Otherwise a normal run gives 0 however far the
// screenplay got, while test mode demands the Finished state and a `finish` step: closing the
// window halfway leaves another state and gives 1.
int demoExitStatus(int runnerState, bool testMode, bool endedWithoutFinish) {
    if (runnerState == GuiDemoRunner::Failed) return DEMO_EXIT_FAILED;
    if (!testMode) return DEMO_EXIT_OK;
    if (endedWithoutFinish) return DEMO_EXIT_FAILED;
    return runnerState == GuiDemoRunner::Finished ? DEMO_EXIT_OK : DEMO_EXIT_FAILED;
}
