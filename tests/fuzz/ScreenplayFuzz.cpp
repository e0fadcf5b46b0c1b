// Feeds arbitrary bytes to the screenplay loader and checks what every caller relies on: an
// error names a line of the text, a failed load keeps no steps, steps come in line order with
// argument counts their command allows, keys in the steps parse, and loading is repeatable.
#include "GuiDemoRunner.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Cmd = GuiDemoRunner::Command;

struct Arity {
    Cmd command;
    size_t minArgs;
    size_t maxArgs;
};

// The argument counts a screenplay author reads in the reference; a loader that lets more or
// fewer through hands the player steps it indexes out of range.
const Arity ARITIES[] = {
    {Cmd::Scene, 1, 1},       {Cmd::Wait, 1, 1},       {Cmd::Window, 1, 1},
    {Cmd::Move, 2, 3},        {Cmd::MoveTo, 1, 2},     {Cmd::MouseSpeed, 1, 1},
    {Cmd::Click, 0, 1},       {Cmd::MouseDown, 0, 1},  {Cmd::MouseUp, 0, 1},
    {Cmd::Wheel, 1, 1},       {Cmd::Key, 1, 1},        {Cmd::Type, 1, 1},
    {Cmd::WaitWindow, 2, 2},  {Cmd::WaitWindowClosed, 2, 2},
    {Cmd::WaitCommand, 2, 3}, {Cmd::Set, 2, 2},        {Cmd::Expect, 2, 2},
    {Cmd::WaitValue, 3, 3},   {Cmd::Finish, 0, 0},      {Cmd::DoubleClick, 0, 1},
    {Cmd::Resize, 2, 2},      {Cmd::ExpectImage, 2, 3}, {Cmd::ExpectRedraws, 2, 2},
    {Cmd::Clipboard, 1, 1},
};

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "screenplay invariant broken: %s\n", what);
    std::abort();
}

const Arity* arityOf(Cmd c) {
    for (const Arity& a : ARITIES)
        if (a.command == c) return &a;
    return nullptr;
}

// "Zeile N: ..." with N between 1 and the number of lines of the text.
bool errorNamesALine(const std::string& error, long lines) {
    const char* prefix = "Zeile ";
    if (error.compare(0, std::strlen(prefix), prefix) != 0) return false;
    const char* digits = error.c_str() + std::strlen(prefix);
    char* end = nullptr;
    long n = std::strtol(digits, &end, 10);
    if (end == digits || std::strncmp(end, ": ", 2) != 0) return false;
    return n >= 1 && n <= lines;
}

struct Outcome {
    bool ok;
    std::string error;
    std::vector<GuiDemoRunner::Step> steps;
};

bool sameSteps(const std::vector<GuiDemoRunner::Step>& a, const std::vector<GuiDemoRunner::Step>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].command != b[i].command || a[i].line != b[i].line || a[i].args != b[i].args) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    long lines = 1;
    for (char c : text)
        if (c == '\n') ++lines;

    GuiDemoRunner runner(nullptr);
    // A runner that held steps before must not keep them through a failed load.
    runner.loadFromString("wait 0\nfinish");
    Outcome first{runner.loadFromString(text), runner.error(), runner.steps()};

    if (!first.ok) {
        check(first.steps.empty(), "a failed load left steps");
        check(errorNamesALine(first.error, lines), "the error does not name a line of the text");
    } else {
        check(first.error.empty(), "a good load reports an error");
        int previous = 0;
        for (const GuiDemoRunner::Step& st : first.steps) {
            check(st.line > previous, "line numbers do not rise");
            check(st.line <= lines, "a step beyond the last line");
            previous = st.line;
            const Arity* a = arityOf(st.command);
            check(a != nullptr, "a step with a command outside the table");
            check(st.args.size() >= a->minArgs && st.args.size() <= a->maxArgs, "argument count outside the table");
            if (st.command == Cmd::Key) {
                SDL_Keycode key = 0;
                Uint16 mods = 0;
                check(GuiDemoRunner::parseKey(st.args[0], key, mods), "an accepted key does not parse");
            }
            if (st.command == Cmd::Type) check(st.args[0].size() <= 31, "a typed text longer than 31 bytes");
            // The player reads these numbers without checking them again.
            if (st.command == Cmd::ExpectImage && st.args.size() == 3) {
                char* end = nullptr;
                const long t = std::strtol(st.args[2].c_str(), &end, 10);
                check(*end == '\0' && t >= 0 && t <= 255, "a tolerance outside 0-255");
            }
            if (st.command == Cmd::ExpectRedraws) {
                char* end = nullptr;
                const long n = std::strtol(st.args[1].c_str(), &end, 10);
                check(*end == '\0' && n >= 0, "a negative or malformed redraw count");
            }
        }
    }

    Outcome again{runner.loadFromString(text), runner.error(), runner.steps()};
    check(again.ok == first.ok && again.error == first.error && sameSteps(again.steps, first.steps),
          "loading the same text twice differs");

    return 0;
}
