/*
 * Implements the same four queries twice, with Win32 calls under _WIN32 and with POSIX calls
 * otherwise, so a changed signature must be changed in both branches. The functions share no state
 * and can be called in any order. A failed system call shows up as an empty result. The locale
 * parser stands outside the switch and serves the POSIX language query.
 */
#include "GuiPlatform.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#else
#include <unistd.h>
#endif

#ifdef _WIN32

namespace {
std::string toUtf8(const wchar_t* w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    // The count includes the terminating zero: 0 is a failure, 1 an empty string, and "é" gives 3,
    // cut to 2 bytes below.
    if (n <= 1) return std::string();
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, &out[0], n, nullptr, nullptr);
    out.resize(size_t(n) - 1);
    return out;
}
}  // namespace

std::vector<std::string> GuiPlatformArguments(int, char**) {
    // The C runtime's argv is in the ANSI code page here; the wide command line is not.
    std::vector<std::string> args;
    int n = 0;
    LPWSTR* wargv = CommandLineToArgvW(GetCommandLineW(), &n);
    if (!wargv) return args;
    for (int i = 0; i < n; ++i) args.push_back(toUtf8(wargv[i]));
    LocalFree(wargv);
    return args;
}

std::filesystem::path GuiPlatformExecutablePath() {
    std::wstring buf(260, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, &buf[0], DWORD(buf.size()));
        if (n == 0) return std::filesystem::path();
        // A cut path returns the full buffer size, so only a smaller count proves that it fitted.
        if (n < buf.size()) {
            buf.resize(n);
            return std::filesystem::path(buf);
        }
        buf.resize(buf.size() * 2);          // the answer was cut: ask again with more room
    }
}

std::vector<GuiPlatformDrive> GuiPlatformDrives() {
    std::vector<GuiPlatformDrive> drives;
    DWORD mask = GetLogicalDrives();
    for (int bit = 0; bit < 26; ++bit) {
        if (mask & (DWORD(1) << bit)) drives.push_back({bit, std::string(1, char('A' + bit)) + ":\\"});
    }
    return drives;
}

std::string GuiPlatformUiLanguage() {
    LCID lcid = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    char lang[16] = {0};
    if (GetLocaleInfoA(lcid, LOCALE_SISO639LANGNAME, lang, sizeof lang) == 0) return std::string();
    std::string out = lang;
    char country[16] = {0};
    if (GetLocaleInfoA(lcid, LOCALE_SISO3166CTRYNAME, country, sizeof country) != 0 && country[0])
        out += std::string("_") + country;
    return out;
}

#else

std::vector<std::string> GuiPlatformArguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc && argv && argv[i]; ++i) args.emplace_back(argv[i]);
    return args;
}

std::filesystem::path GuiPlatformExecutablePath() {
    std::string buf(256, '\0');
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", &buf[0], buf.size());
        if (n <= 0) return std::filesystem::path();
        // readlink writes no terminator, and a path of exactly 256 bytes looks cut, so it is read
        // again with 512.
        if (size_t(n) < buf.size()) {
            buf.resize(size_t(n));
            return std::filesystem::path(buf);
        }
        buf.resize(buf.size() * 2);          // readlink cuts silently: retry until it fits
    }
}

std::vector<GuiPlatformDrive> GuiPlatformDrives() { return {GuiPlatformDrive{0, "/"}}; }

std::string GuiPlatformUiLanguage() {
    // The same precedence as the C library's message catalogues.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first non-empty variable decides: LC_ALL=C returns empty even if LANG names a
        // language.
        if (v && *v) return GuiPlatformLanguageFromLocale(v);
    }
    return std::string();
}

#endif

std::string GuiPlatformLanguageFromLocale(const std::string& locale) {
    // Cutting first makes "C.UTF-8" count as "C"; without a separator the whole name stays.
    std::string tag = locale.substr(0, locale.find_first_of(".@"));
    if (tag == "C" || tag == "POSIX") return std::string();
    return tag;
}
