// The few operating-system services the toolkit and the demo need at start-up: the command
// line as UTF-8, the running executable, the file-system roots and the user-interface language.
// Everything else in the toolkit is portable.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The program's arguments in UTF-8, the program name first. Where the C runtime's argv is
// already UTF-8 it is copied; elsewhere the system's own command line is read and converted.
std::vector<std::string> GuiPlatformArguments(int argc, char** argv);

// Full path of the running executable; empty when the system cannot tell.
std::filesystem::path GuiPlatformExecutablePath();

// One root of the file system, as the file dialogs offer it.
struct GuiPlatformDrive {
    int id = 0;                              // drive number (0 for A:); 0 for a single root
    std::string label;                       // UTF-8 path of the root, e.g. "C:\" or "/"
};
std::vector<GuiPlatformDrive> GuiPlatformDrives();

// The user-interface language as "language" or "language_COUNTRY" (e.g. "de_DE"); empty when
// unknown or when the user asked for the untranslated "C"/"POSIX" locale.
std::string GuiPlatformUiLanguage();

// The language part of a POSIX locale name: "de_AT.UTF-8@euro" gives "de_AT". Exposed for tests.
std::string GuiPlatformLanguageFromLocale(const std::string& locale);
