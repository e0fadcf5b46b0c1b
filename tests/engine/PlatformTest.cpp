// The platform layer on Linux: arguments, executable path, roots and the UI language.
#include "GuiPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Calls the platform functions directly, some with plain arguments and some against the state of
// the running process. The language is tested in two steps: first how one locale name is reduced
// to a language, then which environment variable supplies that name. The second step changes the
// process environment, so it goes through LocaleEnv, which puts the variables back after each
// case.
TEST(Platform, ArgumentsAreCopiedUpToTheTerminatingNull) {
    std::string a0 = "corvane", a1 = "--demo", a2 = "Grüße.demo";
    // argv needs writable char pointers, so the entries point into the strings' own buffers, which
    // must outlive the calls below.
    char* argv[] = {&a0[0], &a1[0], &a2[0], nullptr};
    EXPECT_EQ(GuiPlatformArguments(3, argv), (std::vector<std::string>{"corvane", "--demo", "Grüße.demo"}));
    EXPECT_EQ(GuiPlatformArguments(5, argv).size(), 3u);  // a count beyond the null is not trusted
    EXPECT_TRUE(GuiPlatformArguments(0, nullptr).empty());
}

// The expected file name is fixed here, so renaming the test executable means changing it too.
TEST(Platform, ExecutablePathNamesThisTestProgram) {
    fs::path exe = GuiPlatformExecutablePath();
    EXPECT_TRUE(exe.is_absolute()) << exe;
    EXPECT_TRUE(fs::is_regular_file(exe)) << exe;
    EXPECT_EQ(exe.filename(), "engine_PlatformTest");
}

TEST(Platform, SingleRootDrive) {
    std::vector<GuiPlatformDrive> drives = GuiPlatformDrives();
    // Fatal on purpose: drives[0] may not be read if the list is empty.
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives[0].label, "/");
}

// The encoding after the dot and the modifier after the at sign are dropped: "de_CH.UTF-8@euro"
// becomes "de_CH". "C.UTF-8" gives an empty language just as plain "C" does.
TEST(Platform, LanguageFromLocaleNames) {
    const std::map<std::string, std::string> cases = {
        {"de_DE.UTF-8", "de_DE"}, {"de_AT@euro", "de_AT"}, {"de_CH.UTF-8@euro", "de_CH"}, {"en", "en"},
        {"C", ""},                {"POSIX", ""},           {"C.UTF-8", ""},           {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GuiPlatformLanguageFromLocale(c.first), c.second) << c.first;
}

namespace {
// Sets the three locale variables for one case and restores them afterwards.
class LocaleEnv {
public:
    // Reads all three variables before changing the first. The bool in each saved pair keeps an
    // unset variable apart from one set to an empty string, which getenv reports differently.
    LocaleEnv(const char* all, const char* messages, const char* lang) {
        for (const char* n : NAMES) {
            const char* v = std::getenv(n);
            mSaved.push_back(v ? std::make_pair(true, std::string(v)) : std::make_pair(false, std::string()));
        }
        set("LC_ALL", all);
        set("LC_MESSAGES", messages);
        set("LANG", lang);
    }
    // Pairs each name with its saved value by position, so mSaved must keep the order of NAMES.
    ~LocaleEnv() {
        for (size_t i = 0; i < 3; ++i) set(NAMES[i], mSaved[i].first ? mSaved[i].second.c_str() : nullptr);
    }

private:
    // Null removes the variable, while "" sets it to an empty value. The cases below need both
    // states.
    static void set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    static constexpr const char* NAMES[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<bool, std::string>> mSaved;
};
constexpr const char* LocaleEnv::NAMES[3];
}  // namespace

// Each case fixes all three variables, so the language of the machine running the test has no
// influence. With LC_ALL set to "C" the search ends there: the German LC_MESSAGES is not used and
// the result is empty.
TEST(Platform, UiLanguageFollowsLcAllThenLcMessagesThenLang) {
    struct Case {
        const char *all, *messages, *lang, *expected;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "fr_FR"},
        {nullptr, "de_DE.UTF-8", "en_US.UTF-8", "de_DE"},
        {"", "de_AT.UTF-8", "en_US.UTF-8", "de_AT"},  // an empty variable does not count
        {nullptr, nullptr, "en_US.UTF-8", "en_US"},
        {"C", "de_DE.UTF-8", nullptr, ""},            // the user asked for untranslated texts
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Lives until the end of the loop body, so the variables are restored before the next case
        // saves them.
        LocaleEnv env(c.all, c.messages, c.lang);
        EXPECT_EQ(GuiPlatformUiLanguage(), c.expected)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
}
