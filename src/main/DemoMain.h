// The demo program's entry: options, logging, the screenplay for test mode, the start-up and
// shut-down sequence and the exit status.
#pragma once

#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <string>

// Exit status of the program.
enum {
    DEMO_EXIT_OK = 0,                        // normal end; in test mode: the screenplay passed
    DEMO_EXIT_FAILED = 1,                    // the screenplay failed or did not reach its end
    DEMO_EXIT_USAGE = 2,                     // bad command line, log file, screenplay or start-up
};

struct DemoOptions {
    std::string logFile;                     // UTF-8; empty = no log file
    std::string screenplay;                  // UTF-8 path given with --demo; empty = none
    std::string recordFile;                  // UTF-8 path given with --record; empty = none
    std::string monkeySeed;                  // --monkey SEED; empty = no monkey
    int monkeySteps = 0;                     // --monkey-steps N; 0 = the default
    std::string monkeyOut;                   // --monkey-out FILE: the actions as a screenplay
    bool monkeyCheck = false;                // --monkey-check: the monkey's checks over a screenplay
    double speed = 0.0;                      // 0 = not given
    bool testMode = false;
    bool dpiAware = false;
    bool help = false;
};

// Values fixed when the program is built.
struct DemoBuildInfo {
    std::string product;                     // name, version and build kind: "Corvane 0.1.0 [DEBUG]"
    std::string stamp;                       // YYYYMMDDhhmmss
};

extern const char* const USAGE;

// Parses the arguments after the program name. Stops at the first error, whose message goes to
// `error`; what was parsed before it stays in `opts`.
bool parseDemoOptions(int argc, char** argv, DemoOptions& opts, std::string& error);

std::filesystem::path executableDir();       // empty when unknown
std::filesystem::path findTestScreenplay(const std::filesystem::path& exeDir);  // empty: none
std::filesystem::path pathFromUtf8(const std::string& utf8);

// Empties (or creates) the file and sends stdout, stderr and SDL's log output into it.
bool openLogFile(const std::filesystem::path& file);
void logToStderr(void* userdata, int category, SDL_LogPriority priority, const char* message);
// The line logToStderr writes, for a given moment (without the line feed).
std::string formatLogLine(time_t seconds, int millis, SDL_LogPriority priority, const char* message);
void logDisplayInfo();

// The exit status for the screenplay runner's final state (a GuiDemoRunner::State).
int demoExitStatus(int runnerState, bool testMode);
// The same; in test mode a screenplay that ran out of steps without `finish` also gives 1.
int demoExitStatus(int runnerState, bool testMode, bool endedWithoutFinish);
// Whether two paths name the same existing file: the files themselves are compared (device and
// inode), so another spelling, a symbolic link or a second hard link is the same file.
bool sameExistingFile(const std::filesystem::path& a, const std::filesystem::path& b);
// The screenplay that would be played: --demo made absolute, or the default of test mode; empty
// when none.
std::filesystem::path screenplayToPlay(const DemoOptions& opts, const std::filesystem::path& exeDir);
// Whether writing to file (UTF-8) would destroy the screenplay that would be played.
bool wouldOverwriteScreenplay(const DemoOptions& opts, const std::string& file);
// Whether --log names the screenplay that would be played (given, or the default of test mode).
bool logWouldOverwriteScreenplay(const DemoOptions& opts);

// The whole program: start-up, main loop, shut-down. Returns the exit status.
int corvaneMain(int argc, char** argv, const DemoBuildInfo& build);
