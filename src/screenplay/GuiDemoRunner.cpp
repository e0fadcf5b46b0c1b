// The screenplay runner: loading a screenplay into steps and playing them frame by frame.
//
// Sections: language tables · tokens and argument kinds · loading · starting and updating ·
// the steps · pointer, windows and injected input · values · real input and commands ·
// overlay and scene title · reports (trace, scenes file, window id, screenshots).
#include "GuiDemoRunner.h"
#include "GuiDraw.h"
#include "GuiTextTexture.h"

#include "GuiEngine.h"
#include "GuiImageCheck.h"
#include "GuiScreenplayWindowId.h"
#include "GuiWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <locale>
#include <sstream>
#include <system_error>

namespace {

using Cmd = GuiDemoRunner::Command;

// ---- language tables ----

struct CommandInfo {
    // minArgs and maxArgs count the tokens after the command word. parseLine() refuses a line
    // outside this range, so the step code may index args up to minArgs without a test and must
    // check the size only for optional ones.
    const char* name;
    Cmd command;
    int minArgs;
    int maxArgs;
};

// Read in both directions: by word when loading, by enum value when tracing. A new command needs a
// row here, a check in parseLine() if its arguments have a form, a case in startStep(), and one in
// continueStep() if it lasts longer than its start, since the default there completes it at once.
const CommandInfo COMMANDS[] = {
    {"scene", Cmd::Scene, 1, 1},
    {"wait", Cmd::Wait, 1, 1},
    {"window", Cmd::Window, 1, 1},
    {"move", Cmd::Move, 2, 3},
    {"move_to", Cmd::MoveTo, 1, 2},
    {"mouse_speed", Cmd::MouseSpeed, 1, 1},
    {"click", Cmd::Click, 0, 1},
    {"mouse_down", Cmd::MouseDown, 0, 1},
    {"mouse_up", Cmd::MouseUp, 0, 1},
    {"wheel", Cmd::Wheel, 1, 1},
    {"key", Cmd::Key, 1, 1},
    {"type", Cmd::Type, 1, 1},
    {"wait_window", Cmd::WaitWindow, 2, 2},
    {"wait_window_closed", Cmd::WaitWindowClosed, 2, 2},
    {"wait_command", Cmd::WaitCommand, 2, 3},
    {"set", Cmd::Set, 2, 2},
    {"expect", Cmd::Expect, 2, 2},
    {"wait_value", Cmd::WaitValue, 3, 3},
    {"finish", Cmd::Finish, 0, 0},
    {"double_click", Cmd::DoubleClick, 0, 1},
    {"resize", Cmd::Resize, 2, 2},
    {"expect_image", Cmd::ExpectImage, 2, 3},
    {"expect_redraws", Cmd::ExpectRedraws, 2, 2},
    {"clipboard", Cmd::Clipboard, 1, 1},
};

struct GuiCommandName {
    const char* name;
    int id;
};

// The words wait_command accepts. Other command ids can be given as plain numbers, and
// commandIdName() returns null for them.
const GuiCommandName GUI_COMMANDS[] = {
    {"button", GUI_CMD_BUTTON},
    {"menu", GUI_CMD_MENU},
    {"image_panel", GUI_CMD_IMAGE_PANEL},
    {"combobox_changed", GUI_CMD_COMBOBOX_CHANGED},
    {"slider_changed", GUI_CMD_SLIDER_CHANGED},
    {"modal_closed", GUI_CMD_MODAL_CLOSED},
    {"propertygrid_changed", GUI_CMD_PROPERTYGRID_CHANGED},
    {"treelist_selected", GUI_CMD_TREELIST_SELECTED},
    {"treelist_expanded", GUI_CMD_TREELIST_EXPANDED},
    {"list_selected", GUI_CMD_LIST_SELECTED},
};

// The drawn pointer: 15 rows of 10 cells, each cell 2 x 2 pixels, hot spot top left.
const char* const POINTER_ROWS[15] = {
    "X.........", "XX........", "XOX.......", "XOOX......", "XOOOX.....",
    "XOOOOX....", "XOOOOOX...", "XOOOOOOX..", "XOOOOOOOX.", "XOOOOXXXXX",
    "XOOXOOX...", "XOX.XOOX..", "XX..XOOX..", "X....XOOX.", "......XX..",
};
constexpr int POINTER_CELL = 2;
constexpr SDL_Color POINTER_OUTLINE{7, 12, 15, 255};
constexpr SDL_Color POINTER_FILL{245, 250, 243, 255};
constexpr SDL_Color PULSE_COLOR{240, 208, 91, 255};
constexpr int PULSE_START = 12;              // px, half the pulse's box when it starts
constexpr double PULSE_GROWTH = 28.0;        // px per second of its life

// Pointer coordinates are kept well inside int so that window offsets and relative motion
// never overflow, whatever a screenplay asks for.
constexpr long long COORD_LIMIT = 1000000000LL;
constexpr int TITLE_MAX_EXTENT = 16384;      // wider titles cannot become a texture anyway

// ---- tokens and argument kinds ----

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A number in the C locale that uses the whole token; infinities and NaN are no numbers here
// (a NaN duration would never complete).
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    std::istringstream in(text);
    // The classic locale keeps "1.5" readable whatever decimal sign the program's locale uses.
    in.imbue(std::locale::classic());
    in >> std::noskipws;
    double v = 0.0;
    in >> v;
    // Something left over makes the token invalid: "12x" reads 12 and then finds the x. out is
    // written only on success, so a caller's default survives a bad token.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return false;
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseTime(const std::string& text, double& out) {
    double v = 0.0;
    if (!parseNumber(text, v) || v < 0.0) return false;
    out = v;
    return true;
}

bool parseSpeed(const std::string& text, double& out) {
    double v = 0.0;
    // Zero is refused as well, because startMove() divides the distance by this value.
    if (!parseNumber(text, v) || !(v > 0.0)) return false;
    out = v;
    return true;
}

bool parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    const char* s = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it, so an older ERANGE would make a good
    // number look bad.
    errno = 0;
    long v = std::strtol(s, &end, 10);
    // end must reach the token's real end: an embedded NUL byte stops strtol early
    if (end == s || end != s + text.size() || errno == ERANGE) return false;
    // Where long has 64 bits, 3000000000 passes strtol without an error and is stopped only here.
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// No argument means the left button. Loading and playing share this function, so a step that
// loaded cannot meet an unknown button later.
bool parseButton(const std::vector<std::string>& args, int& button) {
    if (args.empty()) {
        button = SDL_BUTTON_LEFT;
        return true;
    }
    const std::string& a = args[0];
    if (a == "left") button = SDL_BUTTON_LEFT;
    else if (a == "middle") button = SDL_BUTTON_MIDDLE;
    else if (a == "right") button = SDL_BUTTON_RIGHT;
    else return false;
    return true;
}

// Names are tried first, then the text is read as a number.
bool parseCommandId(const std::string& text, int& id) {
    for (const GuiCommandName& c : GUI_COMMANDS) {
        if (text == c.name) {
            id = c.id;
            return true;
        }
    }
    return parseInt(text, id);
}

const CommandInfo* findCommand(const std::string& word) {
    for (const CommandInfo& c : COMMANDS)
        if (word == c.name) return &c;
    return nullptr;
}

// Two clamped coordinates differ by at most 2,000,000,000, which still fits a 32-bit int.
int clampCoord(long long v) { return static_cast<int>(std::clamp(v, -COORD_LIMIT, COORD_LIMIT)); }

int roundCoord(float v) {
    // Clamping lets a NaN through, and lround has no defined result for one.
    if (std::isnan(v)) return 0;
    double d = std::clamp(static_cast<double>(v), -double(COORD_LIMIT), double(COORD_LIMIT));
    return static_cast<int>(std::lround(d));
}

float clampCursor(double v) {
    return static_cast<float>(std::clamp(v, -double(COORD_LIMIT), double(COORD_LIMIT)));
}

// Keeps letters, digits, '-' and '_' so that any title becomes a plain file name.
// A file-name part that stays readable: letters, digits, '-' and '_' as they are, German
// umlauts and ß transliterated (portable to every file system), any other character '_'.
std::string safeFileName(const std::string& text) {
    static const struct {
        const char* utf8;
        const char* ascii;
    } TRANSLIT[] = {{"\xC3\xA4", "ae"}, {"\xC3\xB6", "oe"}, {"\xC3\xBC", "ue"}, {"\xC3\x84", "Ae"},
                    {"\xC3\x96", "Oe"}, {"\xC3\x9C", "Ue"}, {"\xC3\x9F", "ss"}};
    // The limit counts bytes of the result. A two-letter replacement added at 63 bytes reaches 65,
    // which the resize at the end cuts back; the result is pure ASCII by then, so no character is
    // split.
    const size_t MAX_BYTES = 64;
    std::string out;
    for (size_t i = 0; i < text.size() && out.size() < MAX_BYTES;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The sequences in the table are all two bytes long, which is why two bytes are compared
        // and, on a match, skipped.
        const char* repl = nullptr;
        for (const auto& t : TRANSLIT)
            if (text.compare(i, 2, t.utf8) == 0) repl = t.ascii;
        if (repl) {
            out += repl;
            i += 2;
            continue;
        }
        // One '_' per character, not per byte, and never a run of them.
        size_t len = 1;
        // The lead byte gives the expected length, and the loop shortens it to the continuation
        // bytes really present. A character cut off in the middle therefore does not swallow the
        // letter after it.
        if (c >= 0xC0) {
            len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            size_t k = 1;
            while (k < len && i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80) ++k;
            len = k;
        }
        // "Szene: Öl" becomes "Szene_Oel": the colon writes the underscore and the space adds no
        // second one.
        if (out.empty() || out.back() != '_') out += '_';
        i += len;
    }
    if (out.size() > MAX_BYTES) out.resize(MAX_BYTES);
    return out.empty() ? std::string("_") : out;
}

// A text as a log line shows it: a screenplay argument of megabytes would make every line
// that quotes it as long.
std::string forLog(const std::string& text) {
    const size_t MAX_BYTES = 1000;
    if (text.size() <= MAX_BYTES) return text;
    // Steps back to the start of a character, so the cut leaves valid UTF-8 intact. If a two-byte
    // character occupies bytes 999 and 1000, end moves from 1000 to 999 and the whole character is
    // dropped.
    size_t end = MAX_BYTES;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "\xE2\x80\xA6";
}

std::string windowTitleOf(AppWindow* aw) { return aw ? aw->title : std::string(); }

// Desktop coordinates, or 0,0 without a window. The runner keeps its pointer in desktop
// coordinates too and subtracts this position to get window coordinates.
void windowPosition(AppWindow* aw, int& x, int& y) {
    x = y = 0;
    if (aw && aw->window) SDL_GetWindowPosition(aw->window, &x, &y);
}

} // namespace

// Returns false only for a quote that is not closed; tokens then holds just the ones completed
// before it.
bool GuiDemoRunner::tokenize(const std::string& line, std::vector<std::string>& tokens) {
    tokens.clear();
    const size_t n = line.size();
    size_t i = 0;
    for (;;) {
        while (i < n && isSeparator(line[i])) ++i;
        if (i >= n) return true;
        // A pair of quotes with nothing between them yields an empty token, which is how a
        // screenplay passes an empty text. A quote is special only at the start of a token: a"b is
        // one plain token of three characters.
        if (line[i] == '"') {
            ++i;
            std::string tok;
            bool closed = false;
            while (i < n) {
                char c = line[i];
                // Backslash pairs are consumed two bytes at a time. In "a\\" the second backslash
                // is used up with the first, so the quote after it closes the token instead of
                // counting as escaped.
                if (c == '\\' && i + 1 < n && line[i + 1] == '"') {
                    tok += '"';
                    i += 2;
                } else if (c == '\\' && i + 1 < n && line[i + 1] == '\\') {
                    tok += "\\\\";            // kept as two, and escapes nothing after it
                    i += 2;
                } else if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    tok += c;
                    ++i;
                }
            }
            if (!closed) return false;
            tokens.push_back(std::move(tok));
        } else {
            size_t start = i;
            while (i < n && !isSeparator(line[i])) ++i;
            tokens.push_back(line.substr(start, i - start));
        }
    }
}

bool GuiDemoRunner::parseKey(const std::string& text, SDL_Keycode& key, Uint16& mods) {
    // SDL takes the name as a C string, so a NUL inside the token would silently shorten the key's
    // name.
    if (text.empty() || text.find('\0') != std::string::npos) return false;
    Uint16 m = 0;
    size_t pos = 0;
    for (;;) {
        size_t plus = text.find('+', pos);
        // In "ctrl++" the first plus ends the modifier and the second, being the last character,
        // is left over as the key. A lone "+" works the same way.
        if (plus == std::string::npos || plus + 1 >= text.size()) break;  // a final '+' is the key
        std::string mod = text.substr(pos, plus - pos);
        if (mod == "ctrl") m |= KMOD_LCTRL;
        else if (mod == "shift") m |= KMOD_LSHIFT;
        else if (mod == "alt") m |= KMOD_LALT;
        else return false;
        pos = plus + 1;
    }
    // key and mods are written only once the name is known, so a failed call leaves the caller's
    // values alone.
    SDL_Keycode k = SDL_GetKeyFromName(text.c_str() + pos);
    if (k == SDLK_UNKNOWN) return false;
    key = k;
    mods = m;
    return true;
}

const char* GuiDemoRunner::commandIdName(int cmd) {
    for (const GuiCommandName& c : GUI_COMMANDS)
        if (c.id == cmd) return c.name;
    return nullptr;
}

const char* GuiDemoRunner::commandName(Command c) {
    for (const CommandInfo& info : COMMANDS)
        if (info.command == c) return info.name;
    return "?";
}

std::string GuiDemoRunner::shotNamePart(const std::string& title) { return safeFileName(title); }

// ---- loading ----

GuiDemoRunner::GuiDemoRunner(GuiEngine* engine) : mEngine(engine) {
    // The presence of this variable is enough, whatever it holds, while CORVANE_UPDATE_IMAGES
    // counts only when it is exactly "1".
    mTrace = SDL_getenv("GUI_DEMO_TRACE") != nullptr;
    if (const char* v = SDL_getenv("GUI_DEMO_SCENES")) mScenesPath = v;
    if (const char* v = SDL_getenv("GUI_DEMO_START_GATE")) mStartGate = v;
    if (const char* v = SDL_getenv("GUI_DEMO_WINDOW_ID_FILE")) mWindowIdPath = v;
    if (const char* v = SDL_getenv("GUI_DEMO_SHOTS")) mShotsDir = v;
    if (const char* v = SDL_getenv("CORVANE_UPDATE_IMAGES")) mUpdateImages = std::strcmp(v, "1") == 0;
}

GuiDemoRunner::~GuiDemoRunner() {
    // After TTF_Quit the font is gone with the library; closing it then would touch freed memory.
    if (mTitleFont && TTF_WasInit()) TTF_CloseFont(mTitleFont);
    mTitleFont = nullptr;
    // startRun() hid the system pointer and stop() shows it again. A runner destroyed while still
    // running has not been through stop(), so the pointer is restored here, provided video is
    // still up.
    if (mState == Running && SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

bool GuiDemoRunner::readScreenplay(const std::string& path, std::string& text) {
    // Only regular files: a directory reads as an empty screenplay, a device or pipe never ends.
    std::error_code ec;
    // A path with a NUL inside is refused because SDL would open the shorter name before it. text
    // is assigned only after the whole file has been read.
    bool regular = path.find('\0') == std::string::npos && !path.empty() &&
                   std::filesystem::is_regular_file(std::filesystem::u8path(path), ec);
    size_t size = 0;
    void* data = regular ? SDL_LoadFile(path.c_str(), &size) : nullptr;
    if (!data) return false;
    text.assign(static_cast<const char*>(data), size);
    SDL_free(data);
    return true;
}

bool GuiDemoRunner::load(const std::string& path) {
    mSteps.clear();
    mError.clear();
    // screenplayFolder() derives the folder for relative reference images from this path.
    // loadFromString() leaves it alone, so text loaded that way later still uses the folder of the
    // last file.
    mScreenplayPath = path;
    std::string text;
    if (!readScreenplay(path, text)) {
        mError = "Drehbuch nicht lesbar: " + path;
        return false;
    }
    return loadFromString(text);
}

bool GuiDemoRunner::loadFromString(const std::string& text) {
    mSteps.clear();
    mError.clear();
    return parseText(text, 1);
}

// Lets a screenplay be fed piece by piece. Steps already loaded stay, also when the new text has
// an error.
bool GuiDemoRunner::appendFromString(const std::string& text) {
    mError.clear();
    const int next = mSteps.empty() ? 1 : (mSteps.back().line < INT_MAX ? mSteps.back().line + 1 : INT_MAX);
    if (!parseText(text, next)) return false;
    // A run that merely ran out of steps resumes. mIndex still points one past the old steps,
    // which is now the first new one. A run that ended by finish, an error or an interruption
    // stays ended.
    if (mState == Finished && mEndedWithoutFinish) {
        mEndedWithoutFinish = false;
        mStarted = false;
        mState = Running;
        SDL_ShowCursor(SDL_DISABLE);         // the drawn pointer replaces it again
    }
    return true;
}

// Appends the steps of text, its first line numbered firstLine; on an error nothing is kept.
bool GuiDemoRunner::parseText(const std::string& text, int firstLine) {
    // Remembers where the new steps begin, so that an error can cut them off again and leave the
    // earlier ones.
    const size_t keep = mSteps.size();
    int lineNo = firstLine;
    size_t pos = 0;
    // Editors write a byte-order mark; it belongs to the file, not to the first command.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    for (;;) {
        size_t nl = text.find('\n', pos);
        // The last line has no newline and runs to the end of the text. A text that ends in a
        // newline gives one more, empty line, which parseLine() accepts as nothing to do.
        size_t len = nl == std::string::npos ? std::string::npos : nl - pos;
        if (!parseLine(text.substr(pos, len), lineNo)) {
            mSteps.resize(keep);
            return false;
        }
        if (nl == std::string::npos) return true;
        pos = nl + 1;
        if (lineNo < INT_MAX) ++lineNo;
    }
}

bool GuiDemoRunner::loadError(int lineNo, const std::string& message) {
    mError = "Zeile " + std::to_string(lineNo) + ": " + message;
    return false;
}

// Checks the form of the arguments but keeps them as text. startStep() and continueStep() parse
// them again and ignore the result of parsing, which is sound only because a bad argument was
// refused here; a new check belongs here, not there.
bool GuiDemoRunner::parseLine(const std::string& line, int lineNo) {
    std::vector<std::string> t;
    if (!tokenize(line, t)) return loadError(lineNo, "Anführungszeichen nicht geschlossen");
    // A comment is recognised by its first token only, so a "#" further along the line is an
    // ordinary argument.
    if (t.empty() || (!t[0].empty() && t[0][0] == '#')) return true;

    const CommandInfo* info = findCommand(t[0]);
    if (!info) return loadError(lineNo, "unbekannter Befehl " + t[0]);
    std::vector<std::string> args(t.begin() + 1, t.end());
    int n = static_cast<int>(args.size());
    if (n < info->minArgs || n > info->maxArgs) return loadError(lineNo, "falsche Anzahl Argumente für " + t[0]);

    // Scratch variables: the parsed values are thrown away, only their validity counts.
    double d = 0.0;
    int i = 0;
    switch (info->command) {
    case Cmd::Wait:
        if (!parseTime(args[0], d)) return loadError(lineNo, "ungültige Zeit");
        break;
    case Cmd::Move:
        if (!parseInt(args[0], i) || !parseInt(args[1], i)) return loadError(lineNo, "ungültige Koordinate");
        if (n == 3 && !parseTime(args[2], d)) return loadError(lineNo, "ungültige Zeit");
        break;
    case Cmd::MoveTo:
        if (n == 2 && !parseTime(args[1], d)) return loadError(lineNo, "ungültige Zeit");
        break;
    case Cmd::MouseSpeed:
        if (!parseSpeed(args[0], d)) return loadError(lineNo, "ungültige Geschwindigkeit");
        break;
    case Cmd::Click:
    case Cmd::DoubleClick:
    case Cmd::MouseDown:
    case Cmd::MouseUp:
        if (!parseButton(args, i)) return loadError(lineNo, "unbekannte Maustaste " + args[0]);
        break;
    case Cmd::Wheel:
        if (!parseInt(args[0], i)) return loadError(lineNo, "ungültige Schrittzahl");
        break;
    case Cmd::Resize: {
        int w = 0, h = 0;
        if (!parseInt(args[0], w) || !parseInt(args[1], h) || w < 1 || h < 1 || w > 8192 || h > 8192)
            return loadError(lineNo, "ungültige Fenstergröße");
        break;
    }
    case Cmd::Key: {
        SDL_Keycode k = 0;
        Uint16 m = 0;
        if (!parseKey(args[0], k, m)) return loadError(lineNo, "unbekannte Taste " + args[0]);
        break;
    }
    case Cmd::Type:
        // SDL's text event has room for 32 bytes including the closing NUL, so 31 bytes (not
        // characters) are the most that pushText() can send uncut.
        if (args[0].size() >= 32) return loadError(lineNo, "Text zu lang");
        break;
    case Cmd::WaitWindow:
    case Cmd::WaitWindowClosed:
    case Cmd::WaitValue:
        // The time-out is the last argument. For wait_command this matters because the source name
        // before it is optional.
        if (!parseTime(args.back(), d)) return loadError(lineNo, "ungültige Zeit");
        break;
    case Cmd::WaitCommand:
        if (!parseTime(args.back(), d)) return loadError(lineNo, "ungültige Zeit");
        if (!parseCommandId(args[0], i)) return loadError(lineNo, "unbekanntes Kommando " + args[0]);
        break;
    case Cmd::ExpectImage:
        if (args[1].empty() || args[1].find('\0') != std::string::npos) return loadError(lineNo, "ungültiger Dateiname");
        if (n == 3 && (!parseInt(args[2], i) || i < 0 || i > 255)) return loadError(lineNo, "ungültige Toleranz");
        break;
    case Cmd::ExpectRedraws:
        if (!parseInt(args[1], i) || i < 0) return loadError(lineNo, "ungültige Anzahl");
        break;
    // Window titles, control names and values pass as any text. Whether they exist is tested when
    // the step plays, since the window may be opened only by an earlier step.
    default:
        break;
    }

    Step st;
    st.command = info->command;
    st.args = std::move(args);
    st.line = lineNo;
    mSteps.push_back(std::move(st));
    return true;
}

// The factor divides planned durations: "wait 3" at factor 2 takes 1.5 seconds. The limits of the
// waiting commands stay in real seconds, because the program under the screenplay gets no faster.
// Values that are not finite and positive are ignored.
void GuiDemoRunner::setSpeed(double factor) {
    if (!std::isfinite(factor) || !(factor > 0.0)) return;
    mSpeed = factor;
}

// ---- starting and updating ----

bool GuiDemoRunner::startRun(Uint32 now) {
    // Written before the gate is tested, so the id is available while the run is still held back.
    // The flag is set before the attempt: update() calls this repeatedly while the gate is shut,
    // and a failure is logged once instead of each time.
    if (!mWindowIdPath.empty() && !mWindowIdWritten) {
        AppWindow* aw = MainAppWindow ? MainAppWindow : (mEngine ? mEngine->activeAppWindow() : nullptr);
        if (aw) {
            mWindowIdWritten = true;
            writeWindowId(aw);
        }
    }
    // The run is held while the gate file can be opened and starts with the first update after it
    // is gone. The state stays Idle until then.
    if (!mStartGate.empty()) {
        if (std::FILE* f = std::fopen(mStartGate.c_str(), "rb")) {
            std::fclose(f);
            return false;
        }
    }

    mState = Running;
    // Times in the scenes file and in the names of the pictures count from here, so waiting at the
    // gate is not part of them.
    mStartTicks = mLastTicks = now;
    if (!mScenesPath.empty()) {
        // Appended to, as each scene is: what earlier runs wrote there stays.
        std::FILE* f = std::fopen(mScenesPath.c_str(), "ab");
        if (f) std::fclose(f);
        else SDL_Log("Demo: Szenendatei %s nicht schreibbar", mScenesPath.c_str());
    }
    AppWindow* aw = MainAppWindow ? MainAppWindow : (mEngine ? mEngine->activeAppWindow() : nullptr);
    if (aw) {
        mWindowId = aw->id;
        int x = 0, y = 0;
        windowPosition(aw, x, y);
        // The pointer starts in the middle of the window, in desktop coordinates: a window of 800
        // x 600 at 100,50 puts it at 500,350.
        mCursorX = static_cast<float>(x + aw->w / 2.0);
        mCursorY = static_cast<float>(y + aw->h / 2.0);
    }
    SDL_ShowCursor(SDL_DISABLE);             // the drawn pointer replaces it
    return true;
}

// Called with the current tick count. It follows the window, advances the clock, then plays steps
// until one needs more time or a later frame, and last tells the windows where the overlay will
// be.
void GuiDemoRunner::update(Uint32 now) {
    if (mState == Idle && !startRun(now)) return;
    if (mState != Running) return;

    followWindow();
    ++mFrames;
    // The unsigned difference stays right when the 32-bit tick counter wraps around.
    double dt = static_cast<Uint32>(now - mLastTicks) / 1000.0;
    // A long stall counts as one frame step at most, so a step does not jump to its end because
    // the program was busy. Waiting limits stretch by the same amount.
    dt = std::min(dt, MAX_FRAME_STEP);
    mLastTicks = now;
    mClickPulse = std::max(0.0, mClickPulse - dt);
    if (mStarted) mElapsed += dt;

    // Drop shots of windows that went away before they were drawn again.
    mPendingShots.erase(std::remove_if(mPendingShots.begin(), mPendingShots.end(),
                                       [this](const PendingShot& s) { return !mEngine || !mEngine->byId(s.window); }),
                        mPendingShots.end());

    // Several steps can pass in one update. Each goes round the loop at least twice, once to start
    // and once to continue; a step that injected events makes the next one wait for a later
    // update, when the engine has taken them.
    while (mState == Running) {
        // A quit request (a signal) that arrived during a long step must not be outrun by the
        // steps that follow it, nor by the end of the screenplay.
        if (endOnQuitRequest()) break;
        // A new step begins only after the engine has taken every injected event.
        if (!mStarted && mEngine && !mEngine->injectedEmpty()) break;
        if (mIndex >= mSteps.size()) {
            mEndedWithoutFinish = true;
            stop(Finished);
            // Nobody watches a test run: it must end rather than wait for a window to close.
            if (mQuitAtEnd && mEngine) mEngine->mQuitRequest = true;
            break;
        }
        if (!mStarted) {
            mStarted = true;
            mElapsed = 0.0;
            startStep();
            continue;
        }
        // A step without a duration counts as fully progressed, so it completes, or reaches its
        // time-out, the first time it is continued.
        double progress = 1.0;
        if (mDuration > 0.0) progress = std::min(mElapsed / mDuration, 1.0);
        if (!continueStep(progress)) break;
        // A step that failed has already left the Running state, so mIndex stays on it.
        if (mState == Running) advance();
    }
    // Told after the steps have moved the pointer, so the areas match what drawOverlay() is about
    // to paint.
    if (mState == Running) tellOverlayAreas();
}

void GuiDemoRunner::advance() {
    ++mIndex;
    mStarted = false;
}

// Ends the run and asks the program to quit. mIndex must still stand on the step at fault, because
// the line number is taken from it.
void GuiDemoRunner::fail(const std::string& reason) {
    int line = mIndex < mSteps.size() ? mSteps[mIndex].line : 0;
    // Built before stop() is called: reason may refer to mCheck.verdict, which stop() clears.
    mError = "Zeile " + std::to_string(line) + ": " + reason;
    SDL_Log("Demo-Fehler in %s", mError.c_str());
    stop(Failed);
    if (mEngine) mEngine->mQuitRequest = true;
}

void GuiDemoRunner::interrupt() {
    // Idle is included, so a run still held at its gate does not start afterwards.
    if (mState == Running || mState == Idle) stop(Interrupted);
}

bool GuiDemoRunner::endOnQuitRequest() {
    if (!mEngine || !GuiEngine::quitPending()) return false;
    interrupt();
    mEngine->mQuitRequest = true;
    return true;
}

void GuiDemoRunner::stop(State s) {
    static const int BUTTONS[] = {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT};
    // Buttons the screenplay still holds are released first, so the application is not left in the
    // middle of a drag when the run ends.
    for (int b : BUTTONS)
        if (mButtons & SDL_BUTTON(b)) pushButton(b, false);
    mButtons = 0;
    mState = s;
    mSceneTitle.clear();
    closeTitleFont();
    SDL_ShowCursor(SDL_ENABLE);
    // The pointer and the title were drawn over the last frames; a window that redraws only
    // what changed would keep them on screen.
    for (AppWindow* aw : GuiGlobalWindowList)
        if (aw) aw->backBufferKept = false;
    GuiEngine::requestFrame();
    // The end picture of the open scene is queued before the general one. Both are due at once,
    // since drawOverlay() delays a picture only while the run is on.
    requestEndShots();
    requestShots("Ende");
    mCheck = FrameCheck{};
    mOverlayDrawn.clear();
}

// ---- the steps ----

void GuiDemoRunner::startStep() {
    const Step& st = mSteps[mIndex];
    if (mTrace) trace(st);
    mDuration = 0.0;
    const std::vector<std::string>& a = st.args;
    double d = 0.0;
    int button = SDL_BUTTON_LEFT;

    switch (st.command) {
    case Cmd::Click:
    case Cmd::DoubleClick:
    case Cmd::MouseDown:
    case Cmd::MouseUp:
    case Cmd::Wheel:
    case Cmd::Key:
    case Cmd::Type:
    case Cmd::Set:
    case Cmd::Move:
    case Cmd::MoveTo:
    case Cmd::Resize:
        resetPaintCounts();                  // expect_redraws counts from the latest input on
        break;
    default:
        break;
    }

    switch (st.command) {
    case Cmd::Scene:
        SDL_Log("Demo-Szene: %s", forLog(a[0]).c_str());
        requestEndShots();                   // what the scene before did
        mSceneName = a[0];
        mSceneOpen = true;
        // Pictures remember this number. One still waiting for its title to fade in becomes due
        // when the number moves on, because that title will not appear any more.
        ++mSceneSerial;
        if (mScenesPath.empty()) {
            mSceneTitle = a[0];
            // The title ages by the frame clock in real milliseconds, untouched by the speed
            // factor.
            mSceneTicks = mLastTicks;
            // No real room is negative, so this makes drawSceneTitle() fit the new text at the
            // next frame.
            mTitleShownRoom = -1;
        } else {
            logScene(a[0]);
        }
        // The picture waits until the title has faded in; a title written to the scenes
        // file is never drawn, so that picture is taken at once.
        requestShots(a[0], mScenesPath.empty() ? TITLE_FADE_MS : 0);
        break;
    case Cmd::Wait:
        parseTime(a[0], d);
        mDuration = d / mSpeed;
        break;
    case Cmd::Window:
        if (AppWindow* aw = findWindowByTitle(a[0])) selectWindow(aw);
        else fail("Fenster \"" + a[0] + "\" nicht gefunden");
        break;
    case Cmd::Move:
    case Cmd::MoveTo:
        startMove(st);
        break;
    case Cmd::MouseSpeed:
        parseSpeed(a[0], mMouseSpeed);
        break;
    case Cmd::Click:
        // Commands seen so far are forgotten at a new input, so a wait_command that follows
        // accepts only what this input or something later caused.
        mSeenCommands.clear();
        parseButton(a, button);
        pushButton(button, true);
        // Only the press is sent here; continueStep() sends the release when this time is over.
        mDuration = CLICK_HOLD / mSpeed;
        break;
    case Cmd::DoubleClick:
        // Two presses and releases at once, counted as SDL counts them; the receiver's own
        // double-click time cannot run out between them, whatever the frame rate.
        mSeenCommands.clear();
        parseButton(a, button);
        for (int clicks = 1; clicks <= 2; ++clicks) {
            pushButton(button, true, clicks);
            pushButton(button, false, clicks);
        }
        break;
    case Cmd::MouseDown:
        mSeenCommands.clear();
        parseButton(a, button);
        pushButton(button, true);
        break;
    case Cmd::MouseUp:
        // mSeenCommands is kept, unlike at a press: a wait_command after mouse_up also accepts a
        // command the press already sent.
        parseButton(a, button);
        pushButton(button, false);
        break;
    case Cmd::Wheel: {
        int x = 0, y = 0, steps = 0;
        // pushWheel() does nothing without a window, so the missing window is reported here. The
        // coordinates themselves are not used.
        if (!toWindow(x, y)) {
            fail("kein Fenster ausgewählt");
            break;
        }
        parseInt(a[0], steps);
        pushWheel(steps);
        mSeenCommands.clear();
        break;
    }
    case Cmd::Key:
        mSeenCommands.clear();
        pushKey(a[0]);
        break;
    case Cmd::Resize:
        mSeenCommands.clear();
        resizeWindow(a[0], a[1]);
        break;
    case Cmd::Clipboard:
        // Any bytes, as another program may leave them there; a paste then takes them.
        if (SDL_SetClipboardText(a[0].c_str()) != 0) fail(std::string("Zwischenablage nicht beschreibbar: ") + SDL_GetError());
        break;
    case Cmd::Type:
        pushText(a[0]);
        mSeenCommands.clear();
        break;
    case Cmd::Set: {
        std::string current;
        GuiObject* obj = nullptr;
        std::string key;
        bool hasKey = false;
        // A control whose value cannot be read is not written either.
        if (!readValue(a[0], current, &obj, &key, &hasKey)) break;
        mSeenCommands.clear();
        // obj is set whenever readValue() succeeded. With "name.key" the key addresses one value
        // inside the control, otherwise the control's own value is written.
        bool ok = hasKey ? obj->setValueTextOf(key, a[1]) : obj->setValueText(a[1]);
        if (!ok) fail("ungültiger Wert \"" + a[1] + "\" für Control \"" + a[0] + "\"");
        break;
    }
    case Cmd::Expect: {
        std::string actual;
        if (!readValue(a[0], actual)) break;
        // Compared as text, byte for byte: "1.0" and "1" are different values.
        if (actual != a[1]) fail("\"" + a[0] + "\" hat \"" + actual + "\" statt \"" + a[1] + "\"");
        break;
    }
    case Cmd::WaitWindow:
    case Cmd::WaitWindowClosed:
    case Cmd::WaitCommand:
    case Cmd::WaitValue:
        parseTime(a.back(), mDuration);      // real seconds: not divided by the speed
        break;
    case Cmd::ExpectImage:
    case Cmd::ExpectRedraws:
        startFrameCheck(st);
        mDuration = FRAME_WAIT;              // real seconds: not divided by the speed
        break;
    case Cmd::Finish:
        stop(Finished);
        if (mEngine) mEngine->mQuitRequest = true;
        break;
    }
}

// Continues the started step; true when it is complete. Conditions are tested before the
// time-out, so a condition met in the update that reaches the time-out still counts.
bool GuiDemoRunner::continueStep(double progress) {
    const Step& st = mSteps[mIndex];
    const std::vector<std::string>& a = st.args;
    switch (st.command) {
    case Cmd::Wait:
        return progress >= 1.0;
    case Cmd::Move:
    case Cmd::MoveTo: {
        // Smoothstep: the pointer starts and stops gently. A quarter of the time covers 0.0625 *
        // 2.5 = 0.156 of the way, half the time exactly half.
        double s = progress * progress * (3.0 - 2.0 * progress);
        // mCursorX and mCursorY place the drawn pointer, which moves with each frame. What the
        // application is told goes through deliverPath(), at its own spacing.
        mCursorX = clampCursor(mStartX + (double(mTargetX) - mStartX) * s);
        mCursorY = clampCursor(mStartY + (double(mTargetY) - mStartY) * s);
        deliverPath(s, progress >= 1.0);
        return progress >= 1.0;
    }
    case Cmd::Click:
        if (progress < 1.0) return false;
        {
            int button = SDL_BUTTON_LEFT;
            parseButton(a, button);
            pushButton(button, false);
        }
        return true;
    case Cmd::WaitWindow:
        if (findWindowByTitle(a[0])) return true;
        if (progress >= 1.0) fail("Zeitüberschreitung bei Öffnen von Fenster \"" + a[0] + "\"");
        return false;
    case Cmd::WaitWindowClosed:
        if (!findWindowByTitle(a[0])) return true;
        if (progress >= 1.0) fail("Zeitüberschreitung bei Schließen von Fenster \"" + a[0] + "\"");
        return false;
    case Cmd::WaitCommand: {
        int id = 0;
        parseCommandId(a[0], id);
        bool withSource = a.size() == 3;
        // Looks through what observeCommand() has collected since the latest clearing input, so a
        // command that arrived before this step began counts as well.
        for (const Seen& s : mSeenCommands)
            if (s.cmd == id && (!withSource || s.source == a[1])) return true;
        if (progress >= 1.0) fail("Zeitüberschreitung beim Warten auf Kommando " + a[0]);
        return false;
    }
    case Cmd::ExpectImage:
    case Cmd::ExpectRedraws:
        // drawOverlay() judges the picture between two updates, so the result is picked up in the
        // update after the frame. An empty verdict means the check passed.
        if (mCheck.judged) {
            mCheck.pending = mCheck.judged = false;
            if (!mCheck.verdict.empty()) fail(mCheck.verdict);
            return true;
        }
        if (progress >= 1.0) fail("kein Bild von Fenster \"" + windowTitleOf(selectedAppWindow()) + "\"");
        return false;
    case Cmd::WaitValue: {
        std::string actual;
        // A missing control or one without a value fails the step at once; only a differing value
        // is waited for.
        if (!readValue(a[0], actual)) return false;
        if (actual == a[1]) return true;
        if (progress >= 1.0)
            fail("Zeitüberschreitung: \"" + a[0] + "\" hat \"" + actual + "\" statt \"" + a[1] + "\"");
        return false;
    }
    default:
        return true;
    }
}

void GuiDemoRunner::startMove(const Step& st) {
    AppWindow* aw = selectedAppWindow();
    if (!aw) {
        fail("kein Fenster ausgewählt");
        return;
    }
    // Brings mFollowedX and mFollowedY up to date. They are added below to turn the
    // window-relative target into desktop coordinates.
    followWindow();
    const std::vector<std::string>& a = st.args;
    int wx = 0, wy = 0;
    // Negative stands for "no time given". A time of 0 is a real value and moves the pointer at
    // once.
    double time = -1.0;
    if (st.command == Cmd::Move) {
        parseInt(a[0], wx);
        parseInt(a[1], wy);
        if (a.size() == 3) parseTime(a[2], time);
    } else {
        const std::string& name = a[0];
        GuiWindow* root = aw->main_window;
        GuiObject* owner = root ? root->findByName(name) : nullptr;
        SDL_Rect rect{0, 0, 0, 0};
        // A control of that name is preferred; only without one is the name looked up as a part,
        // such as a title in the menu bar.
        if (owner) rect = owner->rect();
        else if (!root || !root->findPart(name, owner, rect) || !owner) {
            fail("Control \"" + name + "\" nicht gefunden");
            return;
        }
        GuiLocation loc;
        // The point to click comes from locate(), not from the middle of the rectangle. When it
        // finds none, the message says what lies at the middle.
        if (!root->locate(owner, rect, loc)) {
            fail("Control \"" + name + "\" nicht erreichbar" + whatIsHit(root, rect));
            return;
        }
        wx = loc.click.x;
        wy = loc.click.y;
        if (a.size() == 2) parseTime(a[1], time);
    }
    mStartX = mCursorX;
    mStartY = mCursorY;
    mTargetX = clampCursor(double(mFollowedX) + wx);
    mTargetY = clampCursor(double(mFollowedY) + wy);
    const double dist = std::hypot(double(mTargetX) - mStartX, double(mTargetY) - mStartY);
    // Without a given time, distance and mouse speed decide: 300 pixels at a speed of 600 take 0.5
    // seconds, before the two limits apply.
    if (time < 0.0) time = std::clamp(dist / mMouseSpeed, MIN_MOVE_TIME, MAX_MOVE_TIME);
    mDuration = time / mSpeed;
    mPathSent = 0.0;
    // On long paths the spacing grows, so that one movement sends about MAX_PATH_MOTIONS motions
    // at most.
    mPathSpacing = std::max(MOTION_SPACING, dist / MAX_PATH_MOTIONS);
    // Motions are reported relative to the last position sent. Starting from the present one gives
    // the first motion its right offset, and a move to the same pixel sends nothing.
    toWindow(mSentX, mSentY);
}

// ---- pointer, windows and injected input ----

AppWindow* GuiDemoRunner::selectedAppWindow() const {
    return (mEngine && mWindowId) ? mEngine->byId(mWindowId) : nullptr;
}

// The title must match exactly; with several windows of the same title the first in the list wins.
AppWindow* GuiDemoRunner::findWindowByTitle(const std::string& title) const {
    for (AppWindow* aw : GuiGlobalWindowList)
        if (aw && aw->title == title) return aw;
    return nullptr;
}

void GuiDemoRunner::selectWindow(AppWindow* aw) {
    mWindowId = aw->id;
    followWindow();                          // records the position; the pointer stays put
}

// Must run before mFollowedX and mFollowedY are used. Losing the window clears the remembered id,
// so the next window seen is merely recorded and does not count as a movement.
void GuiDemoRunner::followWindow() {
    AppWindow* aw = selectedAppWindow();
    if (!aw) {
        mFollowedWindow = 0;
        return;
    }
    int x = 0, y = 0;
    windowPosition(aw, x, y);
    // Shifts only when the same window moved, not when another was selected. A window going from x
    // 100 to 130 moves the pointer, the start and the target of a movement by 30 each.
    if (mFollowedWindow == aw->id && (x != mFollowedX || y != mFollowedY)) {
        // Keep the pointer on the same spot of the window and a movement on its window-relative path.
        double dx = double(x) - mFollowedX, dy = double(y) - mFollowedY;
        mCursorX = clampCursor(mCursorX + dx);
        mCursorY = clampCursor(mCursorY + dy);
        mStartX = clampCursor(mStartX + dx);
        mStartY = clampCursor(mStartY + dy);
        mTargetX = clampCursor(mTargetX + dx);
        mTargetY = clampCursor(mTargetY + dy);
    }
    mFollowedWindow = aw->id;
    mFollowedX = x;
    mFollowedY = y;
}

// On false the outputs keep their values. A pointer at desktop x 500 over a window at 100 gives
// 400; results outside the window are possible.
bool GuiDemoRunner::toWindow(int& x, int& y) const {
    AppWindow* aw = selectedAppWindow();
    if (!aw) return false;
    int wx = 0, wy = 0;
    windowPosition(aw, wx, wy);
    x = clampCoord(static_cast<long long>(roundCoord(mCursorX)) - wx);
    y = clampCoord(static_cast<long long>(roundCoord(mCursorY)) - wy);
    return true;
}

// The path is delivered as motions at fixed spacing along it, each once it is due: which
// positions the application sees depends on the path alone, not on how many frames it took.
// eased is the share of the path reached; at the end the target itself is delivered.
void GuiDemoRunner::deliverPath(double eased, bool end) {
    const double dx = double(mTargetX) - mStartX, dy = double(mTargetY) - mStartY;
    const double length = std::hypot(dx, dy);
    const double reached = length * std::clamp(eased, 0.0, 1.0);
    // The first condition leaves the end point to the call below, so it is not sent from the loop.
    // A length of 25 with spacing 10 yields motions at 10, 20 and, at the end, 25. A length of 0
    // skips the loop and with it the division by length.
    while (mPathSent + mPathSpacing < length && mPathSent + mPathSpacing <= reached) {
        mPathSent += mPathSpacing;
        const double f = mPathSent / length;
        deliverMotion(mStartX + dx * f, mStartY + dy * f);
    }
    if (end) deliverMotion(mTargetX, mTargetY);
}

void GuiDemoRunner::deliverMotion(double x, double y) {
    AppWindow* aw = selectedAppWindow();
    if (!aw || !mEngine) return;
    int wx = 0, wy = 0;
    windowPosition(aw, wx, wy);
    const int nx = clampCoord(static_cast<long long>(roundCoord(clampCursor(x))) - wx);
    const int ny = clampCoord(static_cast<long long>(roundCoord(clampCursor(y))) - wy);
    if (nx == mSentX && ny == mSentY) return;  // below one pixel: nothing to tell
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.timestamp = SDL_GetTicks();
    e.motion.windowID = mWindowId;
    // The held buttons travel with the motion, which is what makes a movement between mouse_down
    // and mouse_up a drag.
    e.motion.state = mButtons;
    e.motion.x = nx;
    e.motion.y = ny;
    e.motion.xrel = nx - mSentX;
    e.motion.yrel = ny - mSentY;
    mEngine->injectEvent(e);
    mSentX = nx;
    mSentY = ny;
}

void GuiDemoRunner::pushButton(int button, bool down, int clicks) {
    int x = 0, y = 0;
    if (!mEngine || !toWindow(x, y)) return;
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.timestamp = SDL_GetTicks();
    e.button.windowID = mWindowId;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = static_cast<Uint8>(clicks);
    e.button.x = x;
    e.button.y = y;
    mEngine->injectEvent(e);
    if (down) {
        // This mask follows the injected presses: motions carry it, and stop() uses it to release
        // what is still held.
        mButtons |= SDL_BUTTON(button);
        mClickPulse = CLICK_PULSE;
    } else {
        mButtons &= ~SDL_BUTTON(button);
    }
}

// Press and release go out together. Modifiers are only marked in the event; no key events are
// sent for Ctrl, Shift or Alt themselves.
void GuiDemoRunner::pushKey(const std::string& text) {
    SDL_Keycode key = 0;
    Uint16 mods = 0;
    if (!mEngine || !parseKey(text, key, mods)) return;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.timestamp = SDL_GetTicks();
    e.key.windowID = mWindowId;
    e.key.state = SDL_PRESSED;
    e.key.repeat = 0;
    e.key.keysym.sym = key;
    // Derived from the key by the current keyboard layout, for receivers that look at the
    // scancode.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mods;
    mEngine->injectEvent(e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    mEngine->injectEvent(e);
}

// The selected window takes the new size as from the window system: the size changes, then the
// program sees the size event (the offscreen driver sends none of its own).
void GuiDemoRunner::resizeWindow(const std::string& width, const std::string& height) {
    AppWindow* aw = selectedAppWindow();
    int w = 0, h = 0;
    if (!aw || !aw->window || !mEngine) {
        fail("kein Fenster ausgewählt");
        return;
    }
    // Loading has already limited both sizes to 1..8192.
    parseInt(width, w);
    parseInt(height, h);
    SDL_SetWindowSize(aw->window, w, h);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.timestamp = SDL_GetTicks();
    e.window.windowID = aw->id;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = w;
    e.window.data2 = h;
    mEngine->injectEvent(e);
}

void GuiDemoRunner::pushWheel(int steps) {
    int x = 0, y = 0;
    if (!mEngine || !toWindow(x, y)) return;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.timestamp = SDL_GetTicks();
    e.wheel.windowID = mWindowId;
    e.wheel.x = 0;
    // By SDL's convention a positive number turns the wheel away from the user, which usually
    // scrolls up.
    e.wheel.y = steps;
    e.wheel.preciseX = 0.0f;
    e.wheel.preciseY = static_cast<float>(steps);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    mEngine->injectEvent(e);
}

// Sends the whole text as a single input event, without key presses for its characters.
void GuiDemoRunner::pushText(const std::string& text) {
    if (!mEngine) return;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.timestamp = SDL_GetTicks();
    e.text.windowID = mWindowId;
    SDL_strlcpy(e.text.text, text.c_str(), sizeof(e.text.text));
    mEngine->injectEvent(e);
}

// ---- values ----

bool GuiDemoRunner::resolveControl(const std::string& ref, GuiObject*& obj, std::string& key, bool& hasKey) {
    obj = nullptr;
    key.clear();
    hasKey = false;
    AppWindow* aw = selectedAppWindow();
    if (!aw || !aw->main_window) {
        fail("kein Fenster ausgewählt");
        return false;
    }
    GuiWindow* root = aw->main_window;
    // The full name is tried first, so a control whose own name contains a dot can be addressed.
    // Otherwise the first dot splits: "a.b.c" means control "a" with key "b.c".
    obj = root->findByName(ref);
    if (!obj) {
        size_t dot = ref.find('.');
        if (dot != std::string::npos) {
            obj = root->findByName(ref.substr(0, dot));
            if (obj) {
                key = ref.substr(dot + 1);
                hasKey = true;
            }
        }
    }
    if (!obj) {
        fail("Control \"" + ref + "\" nicht gefunden");
        return false;
    }
    return true;
}

// A false result has already been reported through fail(), so callers just leave. The outputs are
// written only on success, and the optional ones let the set command reuse the control found here.
bool GuiDemoRunner::readValue(const std::string& ref, std::string& out, GuiObject** objOut, std::string* keyOut,
                              bool* hasKeyOut) {
    GuiObject* obj = nullptr;
    std::string key;
    bool hasKey = false;
    if (!resolveControl(ref, obj, key, hasKey)) return false;
    std::string v;
    bool ok = hasKey ? obj->getValueTextOf(key, v) : obj->getValueText(v);
    if (!ok) {
        fail("Control \"" + ref + "\" hat keinen Wert");
        return false;
    }
    out = v;
    if (objOut) *objOut = obj;
    if (keyOut) *keyOut = key;
    if (hasKeyOut) *hasKeyOut = hasKey;
    return true;
}

// ---- real input and commands ----

bool GuiDemoRunner::acceptRealEvent(const SDL_Event& e) {
    if (mState != Running) return true;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
        SDL_Log("Demo durch Benutzereingabe unterbrochen");
        stop(Interrupted);
        return true;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return false;
    default:
        return true;
    }
}

void GuiDemoRunner::observeCommand(const GuiEvent& ev) {
    if (mState != Running) return;
    Seen s;
    s.cmd = ev.cmd.cmd_id;
    if (GuiObject* src = ev.cmd.source) {
        s.source = src->getName();
        if (auto* role = dynamic_cast<GuiCommandSourceRole*>(src)) {
            std::string entry;
            // A menu reports the name of the chosen entry, so wait_command can name the entry
            // itself. An entry without a name leaves the name of the control that sent the
            // command.
            if (role->commandSourceName(ev.cmd.source_id, entry)) s.source = entry;
        }
    }
    mSeenCommands.push_back(std::move(s));
}

// ---- overlay and scene title ----

void GuiDemoRunner::pointerAreas(AppWindow* aw, std::vector<SDL_Rect>& out) const {
    int wx = 0, wy = 0;
    windowPosition(aw, wx, wy);
    const int px = clampCoord(static_cast<long long>(roundCoord(mCursorX)) - wx);
    const int py = clampCoord(static_cast<long long>(roundCoord(mCursorY)) - wy);
    // The pointer's tip is the top left cell, so its picture of 10 x 15 cells covers 20 x 30
    // pixels to the right of and below the position.
    out.push_back(SDL_Rect{px, py, 10 * POINTER_CELL, 15 * POINTER_CELL});
    if (mClickPulse > 0.0) {
        // The largest size is reported from the start, so one area covers all stages of the
        // growing box.
        const int half = static_cast<int>(PULSE_GROWTH * CLICK_PULSE) + PULSE_START;  // its largest
        out.push_back(SDL_Rect{px - half, py - half, 2 * half + 1, 2 * half + 1});
    }
}

// Before each frame every window hears where the overlay was drawn last and where the pointer
// goes now: a frame that redraws only what changed repairs those areas and keeps no trails.
void GuiDemoRunner::tellOverlayAreas() {
    std::vector<SDL_Rect> areas;
    for (AppWindow* aw : GuiGlobalWindowList) {
        if (!aw || !aw->main_window) continue;
        areas.clear();
        pointerAreas(aw, areas);
        // The areas of the last drawing are added because the pointer has left them and they need
        // repainting.
        for (const OverlayDrawn& d : mOverlayDrawn)
            if (d.window == aw->id) areas.insert(areas.end(), d.areas.begin(), d.areas.end());
        aw->main_window->addOverlayArea(SDL_Rect{0, 0, 0, 0});  // told, even when nothing is drawn
        for (const SDL_Rect& a : areas) aw->main_window->addOverlayArea(a);
    }
}

// The order matters: first the check reads the untouched picture, then pointer and title are
// painted, then the waiting pictures are saved with them.
void GuiDemoRunner::drawOverlay(AppWindow* aw, SDL_Renderer* r) {
    if (!aw || !r) return;
    // The checks see the window's picture before the pointer and the title are drawn over it.
    if (mState == Running && mCheck.pending && !mCheck.judged && aw->id == mCheck.window && !SDL_GetRenderTarget(r))
        judgeFrameCheck(aw, r);
    if (mState == Running) {
        int wx = 0, wy = 0;
        windowPosition(aw, wx, wy);
        int px = clampCoord(static_cast<long long>(roundCoord(mCursorX)) - wx);
        int py = clampCoord(static_cast<long long>(roundCoord(mCursorY)) - wy);

        std::vector<SDL_Rect> drawn;
        pointerAreas(aw, drawn);
        // Only the selected window shows the title; the pointer is drawn in each. The backdrop's
        // rectangle is added to drawn, so it is recorded with the pointer's areas.
        if (aw->id == mWindowId) drawSceneTitle(aw, r, drawn);
        auto it = std::find_if(mOverlayDrawn.begin(), mOverlayDrawn.end(),
                               [aw](const OverlayDrawn& d) { return d.window == aw->id; });
        if (it == mOverlayDrawn.end()) it = mOverlayDrawn.insert(mOverlayDrawn.end(), OverlayDrawn{aw->id, {}});
        it->areas = std::move(drawn);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        if (mClickPulse > 0.0) {
            // As mClickPulse runs down from CLICK_PULSE to 0, half grows from 12 upwards and alpha
            // falls from 255 to 0.
            int half = static_cast<int>(PULSE_GROWTH * (CLICK_PULSE - mClickPulse)) + PULSE_START;
            int alpha = static_cast<int>(255.0 * mClickPulse / CLICK_PULSE);
            SDL_SetRenderDrawColor(r, PULSE_COLOR.r, PULSE_COLOR.g, PULSE_COLOR.b, Uint8(std::clamp(alpha, 0, 255)));
            SDL_Rect box{px - half, py - half, 2 * half + 1, 2 * half + 1};
            GuiDrawRect(r, &box);
        }
        // Cells are collected first so that each colour takes one draw call. There is room for all
        // 150 cells in either list.
        SDL_Rect outline[15 * 10];
        SDL_Rect fill[15 * 10];
        int nOutline = 0, nFill = 0;
        for (int row = 0; row < 15; ++row) {
            for (int col = 0; col < 10; ++col) {
                char c = POINTER_ROWS[row][col];
                SDL_Rect cell{px + col * POINTER_CELL, py + row * POINTER_CELL, POINTER_CELL, POINTER_CELL};
                if (c == 'X') outline[nOutline++] = cell;
                else if (c == 'O') fill[nFill++] = cell;
            }
        }
        SDL_SetRenderDrawColor(r, POINTER_OUTLINE.r, POINTER_OUTLINE.g, POINTER_OUTLINE.b, POINTER_OUTLINE.a);
        SDL_RenderFillRects(r, outline, nOutline);
        SDL_SetRenderDrawColor(r, POINTER_FILL.r, POINTER_FILL.g, POINTER_FILL.b, POINTER_FILL.a);
        SDL_RenderFillRects(r, fill, nFill);
        // Blending is switched off again, so later fills on this renderer overwrite as before.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    }

    // The frame is complete here, so a picture taken now shows what the window shows; while a
    // texture is the render target the window's picture is not what would be read.
    if (SDL_GetRenderTarget(r)) return;
    // The index moves on only when nothing was removed, since removing an entry brings the next
    // one to the same place.
    for (size_t i = 0; i < mPendingShots.size();) {
        // A shot that waits for its scene title is due once the title is fully shown; when
        // the run has ended (or the next scene began) nothing more will fade in.
        const bool due = mState != Running || Sint32(mLastTicks - mStartTicks - mPendingShots[i].ms) >= 0 ||
                         mPendingShots[i].scene != mSceneSerial || mSceneTitle.empty();
        if (mPendingShots[i].window == aw->id && due) {
            // Copied, because the entry is erased before the picture is saved.
            PendingShot shot = mPendingShots[i];
            mPendingShots.erase(mPendingShots.begin() + static_cast<std::ptrdiff_t>(i));
            saveShot(aw, r, mLastTicks - mStartTicks, shot.name);  // named by when it was taken
        } else {
            ++i;
        }
    }
}

void GuiDemoRunner::drawSceneTitle(AppWindow* aw, SDL_Renderer* r, std::vector<SDL_Rect>& drawn) {
    if (mSceneTitle.empty()) return;
    Uint32 age = mLastTicks - mSceneTicks;
    if (age >= TITLE_MS) {
        mSceneTitle.clear();
        closeTitleFont();
        return;
    }
    // Scales with the smaller limit, at least 16: a window of 1280 x 720 gives min(32.7, 71.1),
    // rounded to 33.
    int size = std::max(16, static_cast<int>(std::lround(std::min(aw->h / 22.0, aw->w / 18.0))));
    if (size != mTitleFontSize) {
        closeTitleFont();
        mTitleFont = GuiOpenFontAtSize(size);
        // The size is stored only for a font that opened, so a failure is tried again at the next
        // frame. A new font also makes the fitted text out of date.
        if (mTitleFont) mTitleFontSize = size;
        mTitleShownRoom = -1;
    }
    if (!mTitleFont) return;

    // Only what fits between the window's edges, backdrop included, is measured and drawn: a
    // title of megabytes costs no more than one of a line.
    int pad = size / 2;
    const int room = std::max(0, aw->w - 2 * pad);
    // Fitting measures the text several times, so it is repeated only when the room, the font or
    // the title changed.
    if (room != mTitleShownRoom) {
        mTitleShown = fitTitle(mTitleFont, mSceneTitle, room);
        mTitleShownRoom = room;
    }
    int tw = 0, th = 0;
    if (mTitleShown.empty() || TTF_SizeUTF8(mTitleFont, mTitleShown.c_str(), &tw, &th) != 0) return;
    if (tw < 1 || th < 1 || tw > TITLE_MAX_EXTENT || th > TITLE_MAX_EXTENT) return;
    SDL_Texture* t = GuiCreateTextTexture(r, mTitleFont, mTitleShown, SDL_Color{255, 255, 255, 255}, tw, th);
    if (!t) return;

    int x = (aw->w - tw) / 2;
    // The text's lower edge sits at 85 percent of the height: at 720 that is y 612.
    int top = static_cast<int>(0.85 * aw->h) - th;
    // The smallest of three values: the rise at the start, full strength, and the fall before
    // TITLE_MS. A quarter into the fade a is 0.25, which gives the backdrop an alpha of 38 out of
    // its 153.
    double a = std::min({1.0, age / double(TITLE_FADE_MS), (double(TITLE_MS) - age) / double(TITLE_FADE_MS)});
    a = std::clamp(a, 0.0, 1.0);

    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, static_cast<Uint8>(std::lround(153.0 * a)));
    SDL_Rect back{x - pad, top - pad, tw + 2 * pad, th + 2 * pad};
    GuiFillRect(r, &back);
    drawn.push_back(back);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::lround(255.0 * a)));
    GuiDrawTextTexture(r, t, tw, th, x, top);
    EnqueueTextureForDestruction(r, t);
}

std::string GuiDemoRunner::fitTitle(TTF_Font* font, const std::string& title, int room) {
    if (!font || room < 1 || title.empty()) return std::string();
    // Where each character begins, for the first room + 1 characters: no glyph is narrower
    // than a pixel that is worth a place of its own, so more can never fit.
    std::vector<size_t> starts;
    const size_t most = static_cast<size_t>(room) + 1;
    for (size_t i = 0; i < title.size() && starts.size() <= most; ++i)
        if ((static_cast<unsigned char>(title[i]) & 0xC0) != 0x80 || starts.empty()) starts.push_back(i);
    // False when the list was cut short: the title then has more characters than could fit, and
    // measuring it whole is spared.
    const bool whole = starts.size() <= most;
    auto width = [font](const std::string& text) {
        int w = 0, h = 0;
        // A text that cannot be measured counts as too wide, so it is shortened rather than drawn
        // past the edge.
        return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : INT_MAX;
    };
    if (whole && width(title) <= room) return title;

    static const char ELLIPSIS[] = "\xE2\x80\xA6";
    // The longest beginning of at most starts.size() - 1 characters that fits with the mark.
    size_t lo = 0, hi = starts.size() - 1;
    while (lo < hi) {
        // Rounded up so that lo = mid makes progress: with lo 3 and hi 4, rounding down would
        // yield 3 again and the loop would not end.
        const size_t mid = (lo + hi + 1) / 2;
        if (width(title.substr(0, starts[mid]) + ELLIPSIS) <= room) lo = mid;
        else hi = mid - 1;
    }
    // Not even the mark alone fits. The empty result makes drawSceneTitle() draw nothing, backdrop
    // included.
    if (lo == 0 && width(ELLIPSIS) > room) return std::string();
    // Spaces at the cut are dropped so that the mark follows the last word directly.
    std::string cut = title.substr(0, starts[lo]);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut + ELLIPSIS;
}

void GuiDemoRunner::closeTitleFont() {
    if (mTitleFont) TTF_CloseFont(mTitleFont);
    mTitleFont = nullptr;
    // The wanted size is 16 or more, so 0 makes the next title open its font anew.
    mTitleFontSize = 0;
}

void GuiDemoRunner::releaseFonts() { closeTitleFont(); }

std::string GuiDemoRunner::describeObject(GuiWindow* root, GuiObject* obj) const {
    std::string d = obj->describe();
    if (root && std::find(root->mPopupStack.begin(), root->mPopupStack.end(), obj) != root->mPopupStack.end())
        d += ", offenes Popup";
    return d;
}

// Only words a message: it names what lies at the middle of the rectangle, or says that the point
// is outside the window.
std::string GuiDemoRunner::whatIsHit(GuiWindow* root, const SDL_Rect& rect) const {
    int cx = rect.x + rect.w / 2;
    int cy = rect.y + rect.h / 2;
    std::string d = " (Mitte " + std::to_string(cx) + "," + std::to_string(cy) + " ";
    GuiObject* hit = root ? root->objectAt(cx, cy) : nullptr;
    if (hit) d += "trifft " + describeObject(root, hit) + ")";
    else d += "liegt außerhalb des Fensters)";
    return d;
}

// ---- reports ----

void GuiDemoRunner::trace(const Step& st) {
    std::string text = commandName(st.command);
    for (const std::string& a : st.args) text += " " + forLog(a);
    AppWindow* aw = selectedAppWindow();
    int cx = 0, cy = 0;
    if (!aw || !toWindow(cx, cy)) {
        SDL_Log("Demo-Trace Zeile %d: %s | kein Fenster", st.line, text.c_str());
        return;
    }
    int wx = 0, wy = 0;
    windowPosition(aw, wx, wy);
    GuiObject* hit = aw->main_window ? aw->main_window->objectAt(cx, cy) : nullptr;
    std::string under = hit ? describeObject(aw->main_window, hit) : std::string("-");
    SDL_Log("Demo-Trace Zeile %d: %s | Frame %u, %u ms | Fenster %d,%d %dx%d | Cursor %d,%d auf %s", st.line,
            text.c_str(), unsigned(mFrames), unsigned(mLastTicks), wx, wy, aw->w, aw->h, cx, cy, under.c_str());
}

// Adds one line per scene: milliseconds since the start, a tab and the title. Opening and closing
// the file each time makes every scene readable as soon as it begins, even if the program ends
// abruptly later.
void GuiDemoRunner::logScene(const std::string& title) {
    std::FILE* f = std::fopen(mScenesPath.c_str(), "ab");
    bool ok = f != nullptr;
    if (f) {
        std::string line = std::to_string(static_cast<Uint32>(mLastTicks - mStartTicks)) + "\t" + title + "\n";
        ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
        // fclose() stands first so that it runs even after a failed write. Its result counts
        // because buffered data may fail to reach the disk only then.
        ok = (std::fclose(f) == 0) && ok;
    }
    if (!ok) SDL_Log("Demo: Szenendatei %s nicht schreibbar", mScenesPath.c_str());
}

void GuiDemoRunner::writeWindowId(AppWindow* aw) {
    unsigned long long id = 0;
    if (!GuiScreenplayNativeWindowId(aw->window, id)) {
        SDL_Log("Demo: X11-Fenster-ID nicht verfügbar (%s)", mWindowIdPath.c_str());
        return;
    }
    std::FILE* f = std::fopen(mWindowIdPath.c_str(), "wb");
    bool ok = f && std::fprintf(f, "%llu\n", id) > 0;
    if (f) ok = (std::fclose(f) == 0) && ok;
    if (!ok) SDL_Log("Demo: Fenster-ID-Datei %s nicht schreibbar", mWindowIdPath.c_str());
}

// Queues one picture for each window that exists now; drawOverlay() takes it when that window is
// next drawn and the delay is over. update() drops those whose window has gone.
void GuiDemoRunner::requestShots(const std::string& label, Uint32 delayMs) {
    if (mShotsDir.empty()) return;
    Uint32 due = mLastTicks - mStartTicks + delayMs;
    const std::string name = safeFileName(label);
    for (AppWindow* aw : GuiGlobalWindowList)
        if (aw) mPendingShots.push_back(PendingShot{aw->id, due, name, mSceneSerial});
}

void GuiDemoRunner::saveShot(AppWindow* aw, SDL_Renderer* r, Uint32 ms, const std::string& name) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w < 1 || h < 1) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::u8path(mShotsDir), ec);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    char stamp[16];
    // Seven digits with leading zeros let the files sort by time: 1500 ms becomes 0001500.
    std::snprintf(stamp, sizeof stamp, "%07u", unsigned(ms));
    std::string path = mShotsDir + "/" + stamp + "_" + safeFileName(windowTitleOf(aw)) + "_" + name + ".png";
    // The result of creating the folder is not tested; if it is missing, saving fails here and is
    // logged without stopping the run.
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0 ||
        IMG_SavePNG(s, path.c_str()) != 0)
        SDL_Log("Demo: Bildschirmfoto %s nicht schreibbar", path.c_str());
    SDL_FreeSurface(s);
}

void GuiDemoRunner::requestEndShots() {
    if (!mSceneOpen) return;
    // Cleared so that a scene gets its end picture once, whether the next scene or the end of the
    // run asks for it.
    mSceneOpen = false;
    if (mShotsDir.empty()) return;
    const std::string name = safeFileName(mSceneName) + "-Ende";
    const Uint32 due = mLastTicks - mStartTicks;
    for (AppWindow* aw : GuiGlobalWindowList)
        if (aw) mPendingShots.push_back(PendingShot{aw->id, due, name, mSceneSerial});
}

// ---- checks of the picture ----

void GuiDemoRunner::resetPaintCounts() {
    for (AppWindow* aw : GuiGlobalWindowList)
        if (aw && aw->main_window) aw->main_window->resetPaintCounts();
}

std::string GuiDemoRunner::screenplayFolder() const {
    if (mScreenplayPath.empty()) return std::string();
    return std::filesystem::u8path(mScreenplayPath).parent_path().u8string();
}

std::string GuiDemoRunner::mismatchFolder() const {
    // The folder of the log comes first, then that of the pictures, then that of the screenplay.
    // Without any of them it is the current folder.
    std::filesystem::path p;
    if (!mLogPath.empty()) p = std::filesystem::u8path(mLogPath).parent_path();
    else if (!mShotsDir.empty()) p = std::filesystem::u8path(mShotsDir);
    else p = std::filesystem::u8path(screenplayFolder());
    const std::string folder = p.u8string();
    return folder.empty() ? std::string(".") : folder;
}

namespace {

// The widget (or part) a check names, in the window as it is now.
GuiObject* findNamed(GuiWindow* root, const std::string& ref, SDL_Rect& rect) {
    GuiObject* obj = root->findByName(ref);
    if (obj) {
        rect = obj->rect();
        return obj;
    }
    if (root->findPart(ref, obj, rect) && obj) return obj;
    const size_t dot = ref.find('.');
    if (dot != std::string::npos && (obj = root->findByName(ref.substr(0, dot)))) {
        rect = obj->rect();
        return obj;
    }
    return nullptr;
}

} // namespace

void GuiDemoRunner::startFrameCheck(const Step& st) {
    AppWindow* aw = selectedAppWindow();
    if (!aw || !aw->main_window) {
        fail("kein Fenster ausgewählt");
        return;
    }
    // The name is looked up now, so that a misspelt one fails at once; the rectangle is read
    // with the frame.
    const std::string& ref = st.args[0];
    // "window" stands for the whole picture and "*" for the redraws of all widgets; these two need
    // no lookup.
    const bool whole = (st.command == Cmd::ExpectImage && ref == "window") ||
                       (st.command == Cmd::ExpectRedraws && ref == "*");
    SDL_Rect rect{0, 0, 0, 0};
    if (!whole && !findNamed(aw->main_window, ref, rect)) {
        fail("Control \"" + ref + "\" nicht gefunden");
        return;
    }
    mCheck = FrameCheck{};
    mCheck.pending = true;
    mCheck.window = aw->id;
    // A window in which nothing changes might not be drawn again, and the check would wait until
    // its time-out.
    GuiEngine::requestFrame();
}

void GuiDemoRunner::judgeFrameCheck(AppWindow* aw, SDL_Renderer* r) {
    // Set before the comparison, so the first frame that qualifies decides and later ones are not
    // judged again.
    mCheck.judged = true;
    mCheck.verdict.clear();
    if (mIndex >= mSteps.size() || !aw->main_window) return;
    if (mSteps[mIndex].command == Cmd::ExpectImage) judgeImage(aw, r);
    else judgeRedraws(aw);
}


void GuiDemoRunner::judgeImage(AppWindow* aw, SDL_Renderer* r) {
    const std::vector<std::string>& a = mSteps[mIndex].args;
    SDL_Rect rect{0, 0, aw->w, aw->h};
    if (a[0] != "window" && !findNamed(aw->main_window, a[0], rect)) {
        mCheck.verdict = "Control \"" + a[0] + "\" nicht gefunden";
        return;
    }
    const SDL_Rect windowArea{0, 0, aw->w, aw->h};
    SDL_Rect shown{0, 0, 0, 0};
    // Clipped to the window, so of a control that sticks out only the visible part is compared,
    // and the reference must have that size.
    if (!SDL_IntersectRect(&rect, &windowArea, &shown)) {
        mCheck.verdict = "Control \"" + a[0] + "\" liegt außerhalb des Fensters";
        return;
    }
    // Renderer pixels: on a high-density display more than the window's points.
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(r, &outW, &outH) == 0 && aw->w > 0 && aw->h > 0 && (outW != aw->w || outH != aw->h)) {
        // With 1600 pixels for 800 points the factor is 2: a control at x 10 with width 50 is read
        // at 20 with width 100. At least one pixel remains in each direction.
        const double sx = double(outW) / aw->w, sy = double(outH) / aw->h;
        shown = SDL_Rect{int(shown.x * sx), int(shown.y * sy), std::max(1, int(shown.w * sx)), std::max(1, int(shown.h * sy))};
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, shown.w, shown.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s || SDL_RenderReadPixels(r, &shown, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        // s may be null here, which SDL_FreeSurface accepts.
        SDL_FreeSurface(s);
        mCheck.verdict = "Bild des Fensters nicht lesbar";
        return;
    }
    GuiImageCheck check;
    std::filesystem::path file = std::filesystem::u8path(a[1]);
    // A relative name counts from the screenplay's folder, so the result does not depend on where
    // the program was started. Without a screenplay file it counts from the current folder.
    if (file.is_relative() && !screenplayFolder().empty()) file = std::filesystem::u8path(screenplayFolder()) / file;
    check.reference = file.u8string();
    if (a.size() == 3) parseInt(a[2], check.tolerance);
    check.outDir = mismatchFolder();
    check.name = safeFileName(file.stem().u8string());
    check.update = mUpdateImages;
    const GuiImageVerdict v = check.compare(s);
    SDL_FreeSurface(s);
    // A passed check may still carry a message; it is only logged. A failed one becomes the
    // verdict that continueStep() reports.
    if (v.ok && !v.message.empty()) SDL_Log("Demo: %s", v.message.c_str());
    if (!v.ok) mCheck.verdict = v.message;
}

void GuiDemoRunner::judgeRedraws(AppWindow* aw) {
    const std::vector<std::string>& a = mSteps[mIndex].args;
    int expected = 0;
    parseInt(a[1], expected);
    unsigned count = 0;
    if (a[0] == "*") {
        count = aw->main_window->redrawCountTotal();
    } else {
        SDL_Rect rect{0, 0, 0, 0};
        GuiObject* obj = findNamed(aw->main_window, a[0], rect);
        if (!obj) {
            mCheck.verdict = "Control \"" + a[0] + "\" nicht gefunden";
            return;
        }
        count = obj->redrawCount();
    }
    // The number must match exactly, so too few redraws fail as well. Counting began at the latest
    // input step, where startStep() reset the counters.
    if (count == static_cast<unsigned>(expected)) return;
    mCheck.verdict = "\"" + a[0] + "\" " + std::to_string(count) + " mal neu gezeichnet statt " + a[1] + " mal";
    if (a[0] != "*") return;
    std::string who;
    // For "*" the total alone does not show who drew too often, so the names of the redrawn
    // widgets are added.
    for (const std::string& n : aw->main_window->redrawnNames()) who += (who.empty() ? "" : ", ") + n;
    if (!who.empty()) mCheck.verdict += " (" + who + ")";
}
