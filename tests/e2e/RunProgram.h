// Runs the corvane program as a user would: in a working folder of the test's choice, headless,
// with its output captured, its exit status returned and a watchdog against hangs.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifndef CORVANE_EXE
#error "CORVANE_EXE must name the program under test"
#endif

namespace e2e {

namespace fs = std::filesystem;

struct Result {
    int status = -1;                         // exit status; -1 when killed or not started
    std::string output;                      // stdout and stderr, interleaved
};

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A scratch folder that disappears with the test.
class ScratchDir {
public:
    ScratchDir() {
        char tmpl[] = "/tmp/corvane-e2e-XXXXXX";
        if (mkdtemp(tmpl)) mPath = tmpl;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!mPath.empty()) fs::remove_all(mPath, ec);
    }
    const fs::path& path() const { return mPath; }

private:
    fs::path mPath;
};

using Env = std::vector<std::pair<std::string, std::string>>;

// A program started and not yet waited for.
struct Started {
    pid_t pid = -1;
    fs::path out;                            // where its output goes
};

// `env` is set on top of the headless defaults.
inline Started start(const std::vector<std::string>& args, const fs::path& cwd, const fs::path& exe = CORVANE_EXE,
                     const Env& env = {}) {
    Started st;
    const fs::path out = cwd / ".corvane-output";
    st.out = out;
    std::vector<std::string> argStore;
    argStore.push_back(exe.string());
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(&a[0]);
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0) return st;
    if (pid == 0) {
        int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || chdir(cwd.c_str()) != 0) _exit(127);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
        // Headless and light: the software renderer on the offscreen driver, no GL presents.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("GUI_DEMO_SHOTS");
        unsetenv("GUI_DEMO_START_GATE");
        for (const auto& kv : env) setenv(kv.first.c_str(), kv.second.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    st.pid = pid;
    return st;
}

// Waits for a started program; kills it after timeoutSeconds (a test failure).
inline Result finish(const Started& st, int timeoutSeconds = 120) {
    Result r;
    const pid_t pid = st.pid;
    const fs::path& out = st.out;
    if (pid < 0) return r;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int wstatus = 0;
    for (;;) {
        pid_t done = waitpid(pid, &wstatus, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            ADD_FAILURE() << "corvane did not end within " << timeoutSeconds << " s";
            r.output = readFile(out);
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
    r.output = readFile(out);
    return r;
}

inline Result run(const std::vector<std::string>& args, const fs::path& cwd, const fs::path& exe = CORVANE_EXE,
                  const Env& env = {}, int timeoutSeconds = 120) {
    return finish(start(args, cwd, exe, env), timeoutSeconds);
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace e2e
