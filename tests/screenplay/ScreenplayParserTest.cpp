// Loading screenplays: tokens and quoting, comments, the command table with its argument kinds,
// every error message with its physical line number, and input that is not a screenplay at all.
#include "GuiDemoRunner.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Cmd = GuiDemoRunner::Command;

// One refused input and the exact text error() must return for it. The whole string is compared,
// so rewording a parser message means changing its rows here too.
struct Rejected {
    std::string text;
    std::string error;
};

// The rows go through a line's checks: quoting first, then the command name, the number of
// arguments and the value of each. Quoting is checked even on comment lines, so an open quote
// after # is still an error. A # that is not the first thing on its line is an ordinary argument,
// which is why "click # links" has one argument too many.
TEST(ScreenplayParser, RejectsEachFaultWithItsMessage) {
    // One byte more than type accepts; the 31 letters in the table of accepted lines mark the
    // other side of the limit.
    const std::string s32 = std::string(32, 'a');
    // The umlaut takes two bytes, so 2 + 30 = 32 is refused. A limit that counted characters would
    // see 31 and let this text through.
    const std::string umlaut31 = "\xC3\xA4" + std::string(30, 'a');  // 32 bytes, 31 characters
    // Some rows guard against a number parser that stops early or wraps: "1s" and "1.5" start with
    // valid digits, and 4294967296 is 2 to the power of 32, which would become 0 if cut to 32
    // bits. The empty command name from "" is still reported, so its message ends in a blank.
    const std::vector<Rejected> cases = {
        {"type \"abc", "Zeile 1: Anführungszeichen nicht geschlossen"},
        {"# ein \"Kommentar", "Zeile 1: Anführungszeichen nicht geschlossen"},
        {"scene \"a\\\"", "Zeile 1: Anführungszeichen nicht geschlossen"},
        {"Scene x", "Zeile 1: unbekannter Befehl Scene"},
        {"\"\" x", "Zeile 1: unbekannter Befehl "},
        {"klick", "Zeile 1: unbekannter Befehl klick"},
        {"click # links", "Zeile 1: falsche Anzahl Argumente für click"},
        {"finish jetzt", "Zeile 1: falsche Anzahl Argumente für finish"},
        {"move 1", "Zeile 1: falsche Anzahl Argumente für move"},
        {"wait_value a b", "Zeile 1: falsche Anzahl Argumente für wait_value"},
        {"scene", "Zeile 1: falsche Anzahl Argumente für scene"},
        {"wait -1", "Zeile 1: ungültige Zeit"},
        {"wait 1s", "Zeile 1: ungültige Zeit"},
        {"wait \"\"", "Zeile 1: ungültige Zeit"},
        {"wait nan", "Zeile 1: ungültige Zeit"},
        {"wait inf", "Zeile 1: ungültige Zeit"},
        {"wait 1e999", "Zeile 1: ungültige Zeit"},
        {"wait 0,5", "Zeile 1: ungültige Zeit"},
        {"move 10 x", "Zeile 1: ungültige Koordinate"},
        {"move x 10 abc", "Zeile 1: ungültige Koordinate"},
        {"move 1.5 2", "Zeile 1: ungültige Koordinate"},
        {"move 99999999999 0", "Zeile 1: ungültige Koordinate"},
        {"move 10 10 -1", "Zeile 1: ungültige Zeit"},
        {"move_to knopf x", "Zeile 1: ungültige Zeit"},
        {"mouse_speed 0", "Zeile 1: ungültige Geschwindigkeit"},
        {"mouse_speed -5", "Zeile 1: ungültige Geschwindigkeit"},
        {"mouse_speed schnell", "Zeile 1: ungültige Geschwindigkeit"},
        {"click links", "Zeile 1: unbekannte Maustaste links"},
        {"mouse_down Left", "Zeile 1: unbekannte Maustaste Left"},
        {"mouse_up 1", "Zeile 1: unbekannte Maustaste 1"},
        {"double_click links", "Zeile 1: unbekannte Maustaste links"},
        {"double_click left right", "Zeile 1: falsche Anzahl Argumente für double_click"},
        {"doubleclick", "Zeile 1: unbekannter Befehl doubleclick"},
        {"resize 0 10", "Zeile 1: ungültige Fenstergröße"},
        {"resize 10 8193", "Zeile 1: ungültige Fenstergröße"},
        {"resize 10 x", "Zeile 1: ungültige Fenstergröße"},
        {"resize 10", "Zeile 1: falsche Anzahl Argumente für resize"},
        {"clipboard", "Zeile 1: falsche Anzahl Argumente für clipboard"},
        {"expect_image feld", "Zeile 1: falsche Anzahl Argumente für expect_image"},
        {"expect_image feld a.png 1 2", "Zeile 1: falsche Anzahl Argumente für expect_image"},
        {"expect_image feld a.png 256", "Zeile 1: ungültige Toleranz"},
        {"expect_image feld a.png -1", "Zeile 1: ungültige Toleranz"},
        {"expect_image feld a.png 1.5", "Zeile 1: ungültige Toleranz"},
        {"expect_image feld \"\"", "Zeile 1: ungültiger Dateiname"},
        {"expect_redraws feld", "Zeile 1: falsche Anzahl Argumente für expect_redraws"},
        {"expect_redraws feld -1", "Zeile 1: ungültige Anzahl"},
        {"expect_redraws * viele", "Zeile 1: ungültige Anzahl"},
        {"wheel 1.5", "Zeile 1: ungültige Schrittzahl"},
        {"wheel \"\"", "Zeile 1: ungültige Schrittzahl"},
        {"wheel 4294967296", "Zeile 1: ungültige Schrittzahl"},
        {"key meta+s", "Zeile 1: unbekannte Taste meta+s"},
        {"key ctrl+", "Zeile 1: unbekannte Taste ctrl+"},
        {"key KeinName", "Zeile 1: unbekannte Taste KeinName"},
        {"key s+ctrl", "Zeile 1: unbekannte Taste s+ctrl"},
        {"key \"\"", "Zeile 1: unbekannte Taste "},
        {"type " + s32, "Zeile 1: Text zu lang"},
        {"type " + umlaut31, "Zeile 1: Text zu lang"},
        {"wait_window Haupt x", "Zeile 1: ungültige Zeit"},
        {"wait_window_closed Haupt -2", "Zeile 1: ungültige Zeit"},
        {"wait_value feld 1 -1", "Zeile 1: ungültige Zeit"},
        {"wait_command knopf 2", "Zeile 1: unbekanntes Kommando knopf"},
        {"wait_command knopf x", "Zeile 1: ungültige Zeit"},
        {"wait_command Button quelle 2", "Zeile 1: unbekanntes Kommando Button"},
        {"wait_command button quelle -1", "Zeile 1: ungültige Zeit"},
    };
    // Each row gets a runner of its own, so neither an error nor a step from an earlier row can
    // satisfy the checks. Parsing works with a null constructor argument, so no engine is started.
    for (const Rejected& c : cases) {
        GuiDemoRunner runner(nullptr);
        EXPECT_FALSE(runner.loadFromString(c.text)) << c.text;
        EXPECT_EQ(runner.error(), c.error) << c.text;
        // A refused text must leave no half-built step behind, whichever check turned it down.
        EXPECT_TRUE(runner.steps().empty()) << c.text;
    }
}

// One valid line with the command it must produce and its arguments after the quotes are removed.
// The command word itself is not part of args.
struct Accepted {
    std::string text;
    Cmd command;
    std::vector<std::string> args;
};

// The first rows fix the quoting rules. Inside quotes, a backslash before a quote yields the quote
// alone, while a doubled backslash stays doubled and does not escape the quote after it. A closing
// quote ends the token even without a blank, so "a"b gives a and b. A quote in the middle of a
// bare word is an ordinary character.
TEST(ScreenplayParser, AcceptsArgumentsAndUnquotesThem) {
    // Two bytes for the umlaut plus 29 letters make 31, the longest text that type takes.
    const std::string umlaut30 = "\xC3\xA4" + std::string(29, 'a');  // 31 bytes
    // Arguments are kept as text once they are checked: "1e-1" and "+2" must come back as written,
    // not as normalised numbers. The boundary rows pair with the refused ones, such as 8192
    // against 8193 for resize and 255 against 256 for the tolerance.
    const std::vector<Accepted> cases = {
        {"type \"ab\\\"c\"", Cmd::Type, {"ab\"c"}},
        {"type \"a\\\\b\"", Cmd::Type, {"a\\\\b"}},
        {"type \"a\\b\"", Cmd::Type, {"a\\b"}},
        {"type \"x\\\\\"", Cmd::Type, {"x\\\\"}},
        {"type " + std::string(31, 'z'), Cmd::Type, {std::string(31, 'z')}},
        {"type " + umlaut30, Cmd::Type, {umlaut30}},
        {"expect label1 \"\"", Cmd::Expect, {"label1", ""}},
        {"expect \"a\"b", Cmd::Expect, {"a", "b"}},
        {"set a\"b c", Cmd::Set, {"a\"b", "c"}},
        {"scene \"Zwei Wörter\"", Cmd::Scene, {"Zwei Wörter"}},
        {"\tscene\t  Tab  ", Cmd::Scene, {"Tab"}},
        {"wait 0", Cmd::Wait, {"0"}},
        {"wait 1e-1", Cmd::Wait, {"1e-1"}},
        {"wait +2", Cmd::Wait, {"+2"}},
        {"move 10 -5", Cmd::Move, {"10", "-5"}},
        {"resize 1 1", Cmd::Resize, {"1", "1"}},
        {"clipboard \"a\xff b\"", Cmd::Clipboard, {"a\xff b"}},
        {"resize 8192 8192", Cmd::Resize, {"8192", "8192"}},
        {"expect_image window \"Bilder/ganz oben.png\"", Cmd::ExpectImage, {"window", "Bilder/ganz oben.png"}},
        {"expect_image feld a.png 0", Cmd::ExpectImage, {"feld", "a.png", "0"}},
        {"expect_image feld a.png 255", Cmd::ExpectImage, {"feld", "a.png", "255"}},
        {"expect_redraws * 0", Cmd::ExpectRedraws, {"*", "0"}},
        {"expect_redraws menu.file 12", Cmd::ExpectRedraws, {"menu.file", "12"}},
        {"move 1 2 0.5", Cmd::Move, {"1", "2", "0.5"}},
        {"move_to menu.datei 1", Cmd::MoveTo, {"menu.datei", "1"}},
        {"mouse_speed 1e3", Cmd::MouseSpeed, {"1e3"}},
        {"click", Cmd::Click, {}},
        {"click right", Cmd::Click, {"right"}},
        {"mouse_down middle", Cmd::MouseDown, {"middle"}},
        {"double_click", Cmd::DoubleClick, {}},
        {"double_click right", Cmd::DoubleClick, {"right"}},
        {"wheel -3", Cmd::Wheel, {"-3"}},
        {"key ctrl+shift+s", Cmd::Key, {"ctrl+shift+s"}},
        {"key ctrl++", Cmd::Key, {"ctrl++"}},
        {"wait_command button 2", Cmd::WaitCommand, {"button", "2"}},
        {"wait_command 1000 2", Cmd::WaitCommand, {"1000", "2"}},
        {"wait_command modal_closed dlg 0", Cmd::WaitCommand, {"modal_closed", "dlg", "0"}},
        {"wait_window \"Öffnen\" 5", Cmd::WaitWindow, {"Öffnen", "5"}},
        {"wait_value feld 3 0.5", Cmd::WaitValue, {"feld", "3", "0.5"}},
        {"finish", Cmd::Finish, {}},
        // Bytes are passed on as written; the widgets cope with broken UTF-8 themselves.
        {"type \"a\xff\"", Cmd::Type, {"a\xff"}},
        {"set feld \"\xC3\"", Cmd::Set, {"feld", "\xC3"}},
        // An editor's byte-order mark is not part of the first command.
        {"\xEF\xBB\xBFscene Start", Cmd::Scene, {"Start"}},
    };
    // The two ASSERT lines guard the access to steps()[0] below. They also leave the whole test,
    // so a row that fails there hides the rows after it.
    for (const Accepted& c : cases) {
        GuiDemoRunner runner(nullptr);
        ASSERT_TRUE(runner.loadFromString(c.text)) << c.text << ": " << runner.error();
        ASSERT_EQ(runner.steps().size(), 1u) << c.text;
        const GuiDemoRunner::Step& st = runner.steps()[0];
        EXPECT_EQ(st.command, c.command) << c.text;
        EXPECT_EQ(st.args, c.args) << c.text;
        EXPECT_EQ(st.line, 1) << c.text;
    }
}

// parseKey is called directly here, because loading a screenplay only shows that a key name is
// accepted and not which key code and modifiers it stands for.
TEST(ScreenplayParser, KeyNamesWithModifiers) {
    // The modifiers are compared exactly, so ctrl must give the left-hand bit alone; KMOD_CTRL,
    // which covers both sides, would not match.
    struct KeyCase {
        const char* text;
        SDL_Keycode key;
        Uint16 mods;
    };
    const KeyCase cases[] = {
        {"Return", SDLK_RETURN, 0},
        {"a", SDLK_a, 0},
        {"F5", SDLK_F5, 0},
        {"ctrl+shift+s", SDLK_s, KMOD_LCTRL | KMOD_LSHIFT},
        {"shift+alt+Left", SDLK_LEFT, KMOD_LSHIFT | KMOD_LALT},
        {"ctrl++", SDLK_PLUS, KMOD_LCTRL},
        {"+", SDLK_PLUS, 0},
    };
    for (const KeyCase& c : cases) {
        SDL_Keycode key = 0;
        // Starts with all bits set, so that a parseKey which left mods untouched for a key without
        // modifiers would fail against the expected 0.
        Uint16 mods = 0xFFFF;
        ASSERT_TRUE(GuiDemoRunner::parseKey(c.text, key, mods)) << c.text;
        EXPECT_EQ(key, c.key) << c.text;
        EXPECT_EQ(mods, c.mods) << c.text;
    }
    // A plus sign is a key only when it stands alone or follows a complete modifier, so "+" and
    // "ctrl++" work but "++" does not. Modifier names are case-sensitive, and a modifier needs a
    // key after it.
    for (const char* bad : {"meta+s", "ctrl+", "++", "Ctrl+s", ""}) {
        SDL_Keycode key = 0;
        Uint16 mods = 0;
        EXPECT_FALSE(GuiDemoRunner::parseKey(bad, key, mods)) << bad;
    }
    SDL_Keycode key = 0;
    Uint16 mods = 0;
    // The explicit length of 3 keeps the NUL and the b in the string; built from the bare literal
    // it would end after the a and be a valid key.
    EXPECT_FALSE(GuiDemoRunner::parseKey(std::string("a\0b", 3), key, mods));  // not the key "a"
}

// One runner serves all three loads, so this also shows that a failed load does not get in the way
// of the next one.
TEST(ScreenplayParser, LinesCommentsAndLineNumbers) {
    GuiDemoRunner runner(nullptr);
    // Physical line numbers: comments, blank lines and CR LF ends all count.
    const std::string text = "# Kopf\r\n\r\n  # Kommentar\n\t\nwait 1\r\n# noch einer\nbogus";
    EXPECT_FALSE(runner.loadFromString(text));
    EXPECT_EQ(runner.error(), "Zeile 7: unbekannter Befehl bogus");

    ASSERT_TRUE(runner.loadFromString("# Kopf\r\n\r\nwait 1\r\n  # Kommentar\nfinish\r\n"));
    ASSERT_EQ(runner.steps().size(), 2u);
    EXPECT_EQ(runner.steps()[0].line, 3);
    EXPECT_EQ(runner.steps()[0].args, std::vector<std::string>{"1"});  // no carriage return left
    EXPECT_EQ(runner.steps()[1].line, 5);
    EXPECT_EQ(runner.steps()[1].command, Cmd::Finish);

    EXPECT_TRUE(runner.loadFromString("finish"));  // the last line needs no line feed
    EXPECT_EQ(runner.steps().size(), 1u);
}

// A text without commands is a valid screenplay with no steps, not an error.
TEST(ScreenplayParser, EmptyTextAndReloading) {
    GuiDemoRunner runner(nullptr);
    EXPECT_TRUE(runner.loadFromString(""));
    EXPECT_TRUE(runner.steps().empty());
    EXPECT_TRUE(runner.error().empty());
    EXPECT_TRUE(runner.loadFromString("\n\n   \n"));
    EXPECT_TRUE(runner.steps().empty());

    // A failed load leaves no steps of the earlier screenplay behind, a good one no error.
    ASSERT_TRUE(runner.loadFromString("wait 1\nwait 2"));
    // The first line is valid on its own, yet its step must not survive the fault in the second.
    EXPECT_FALSE(runner.loadFromString("wait 1\nwait x"));
    EXPECT_EQ(runner.error(), "Zeile 2: ungültige Zeit");
    EXPECT_TRUE(runner.steps().empty());
    EXPECT_TRUE(runner.loadFromString("wait 3"));
    EXPECT_TRUE(runner.error().empty());
    EXPECT_EQ(runner.steps().size(), 1u);
}

TEST(ScreenplayParser, AppendedStepsContinueTheLinesAndABadAppendAddsNothing) {
    GuiDemoRunner r(nullptr);
    ASSERT_TRUE(r.loadFromString("wait 0\nclick"));
    ASSERT_TRUE(r.appendFromString("key a\n\ntype x"));
    ASSERT_EQ(r.steps().size(), 4u);
    EXPECT_EQ(r.steps()[2].line, 3);
    EXPECT_EQ(r.steps()[3].line, 5);
    EXPECT_FALSE(r.appendFromString("key a\nklick"));
    EXPECT_EQ(r.error(), "Zeile 7: unbekannter Befehl klick");
    EXPECT_EQ(r.steps().size(), 4u);
}

// Each input must end in a normal error or a normal step, whatever its length or bytes.
TEST(ScreenplayParser, SurvivesInputThatIsNoScreenplay) {
    GuiDemoRunner runner(nullptr);
    // A single word of 1 << 20 = 1,048,576 bytes. The error message must repeat it in full,
    // without cutting it.
    const std::string longWord(1 << 20, 'x');
    EXPECT_FALSE(runner.loadFromString(longWord));
    EXPECT_EQ(runner.error(), "Zeile 1: unbekannter Befehl " + longWord);

    // The 31-byte limit belongs to type; a scene name of any tested length is kept whole.
    ASSERT_TRUE(runner.loadFromString("scene \"" + longWord + "\""));
    EXPECT_EQ(runner.steps()[0].args[0].size(), longWord.size());

    // A NUL byte ends nothing early: the token is the whole of it.
    EXPECT_FALSE(runner.loadFromString(std::string("wait 1\0 x", 9)));
    // The nine bytes give wait two arguments, "1" with its NUL and "x". The count is checked
    // before the time, so the count is what gets reported.
    EXPECT_EQ(runner.error(), "Zeile 1: falsche Anzahl Argumente für wait");
    EXPECT_FALSE(runner.loadFromString(std::string("wait 1\0", 7)));
    // With the count right, the NUL after the 1 makes the time invalid; a conversion that stopped
    // at the NUL would have read a plain 1.
    EXPECT_EQ(runner.error(), "Zeile 1: ungültige Zeit");
    // An octal escape takes at most three digits, so \000 is the NUL and the 2 after it is a
    // character of its own. The first coordinate is thus 1, NUL, 2, and the text is 10 bytes long.
    EXPECT_FALSE(runner.loadFromString(std::string("move 1\0002 3", 10)));
    EXPECT_EQ(runner.error(), "Zeile 1: ungültige Koordinate");

    // Bytes that are no UTF-8 may name windows and scenes; they only never reach a widget as text.
    EXPECT_TRUE(runner.loadFromString("scene \xff\xfe\nwindow \x80"));
    EXPECT_FALSE(runner.loadFromString(std::string("wait 1\nfinish\n\xff\xfe\x00\x01", 18)));
    // The first 28 bytes are the fixed part of the message; the raw bytes of the unknown command
    // follow and are left out of the comparison.
    EXPECT_EQ(runner.error().substr(0, 28), "Zeile 3: unbekannter Befehl ");
}

// Gives a test a directory of its own below the system's temporary directory, named after the
// random seed and the test, and removes it with everything in it afterwards.
class ScreenplayFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("corvane-parser-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// Files go through the same parser as strings, so line numbers and messages match those of
// loadFromString. Only a file that cannot be read has a message of its own, which names the path.
TEST_F(ScreenplayFile, LoadsAFileAndReportsWhatCannotBeRead) {
    const std::string good = (dir / "gut.demo").string();
    {
        // Binary mode keeps the mixed line ends as written. The enclosing braces close the stream,
        // so the text is on disk before load reads it.
        std::ofstream out(good, std::ios::binary);
        out << "# Rundgang\r\nscene Anfang\r\nwait 0.5\r\nfinish";
    }
    GuiDemoRunner runner(nullptr);
    ASSERT_TRUE(runner.load(good)) << runner.error();
    ASSERT_EQ(runner.steps().size(), 3u);
    EXPECT_EQ(runner.steps()[2].line, 4);

    const std::string bad = (dir / "schlecht.demo").string();
    {
        std::ofstream out(bad, std::ios::binary);
        out << "wait 1\nwait -1\n";
    }
    EXPECT_FALSE(runner.load(bad));
    EXPECT_EQ(runner.error(), "Zeile 2: ungültige Zeit");
    EXPECT_TRUE(runner.steps().empty());

    // A missing file, a directory and an empty path. The directory matters because on Linux
    // opening one for reading can succeed, with only the read itself failing.
    for (const std::string& path : {(dir / "fehlt.demo").string(), dir.string(), std::string()}) {
        // Loading the good file first gives the failing load three steps to clear; otherwise the
        // check for empty steps would prove nothing.
        ASSERT_TRUE(runner.load(good));
        EXPECT_FALSE(runner.load(path)) << path;
        EXPECT_EQ(runner.error(), "Drehbuch nicht lesbar: " + path);
        EXPECT_TRUE(runner.steps().empty());
    }
}

} // namespace
