// The application face: what a program on corvane needs and nothing more. It starts the engine
// with the default font found beside the program (no chdir), makes windows, runs the loop with
// frames on demand, routes events and modal dialogs, and on request plays screenplays
// (--testmode, --demo, --demo-speed) with the same exit status as the demo.
//
//     GuiApp app(argc, argv);
//     GuiWindow* win = app.window("Hallo", 320, 160);
//     ...
//     return app.run();
#pragma once

#include "GuiEngine.h"
#include "GuiFont.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GuiDemoRunner;
class GuiWindow;

class GuiApp {
public:
    // Exit statuses, as the demo's.
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_FAILED = 1;
    static constexpr int EXIT_USAGE = 2;

    GuiApp(int argc, char** argv);
    ~GuiApp();
    GuiApp(const GuiApp&) = delete;
    GuiApp& operator=(const GuiApp&) = delete;

    // False when the window system or the default font could not start; run() then returns
    // EXIT_USAGE at once and error() says why.
    bool ok() const { return mEngine != nullptr; }
    const std::string& error() const { return mError; }

    // A native window; the first one is the main window, whose closing ends the program.
    GuiWindow* window(const std::string& title, int w, int h, SDL_Color background = SDL_Color{230, 230, 230, 255});

    // Reads --testmode, --demo FILE and --demo-speed F from the command line (before run()).
    // A wrong option or screenplay makes run() return EXIT_USAGE.
    void enableScreenplays();

    // Runs until the main window closes or quit() is called; the exit status.
    int run();
    void quit(int status = EXIT_OK);

    // Every command any window sends, after the widgets' own callbacks.
    std::function<void(GuiEvent&)> onCommand;

    GuiEngine* engine() const;
    const GuiFont& font() const { return mFont; }

    // Where the default font is looked for, in order: beside the executable, the installed
    // share/corvane/fonts, then the file CORVANE_FONT names.
    static std::vector<std::string> fontPlaces(const std::string& exeDir);

private:
    class Engine;
    bool startScreenplay();

    std::vector<std::string> mArgs;
    std::string mError;
    std::vector<unsigned char> mFontBytes;   // the engine reads the default font from here
    std::unique_ptr<Engine> mEngine;
    GuiFont mFont;
    std::unique_ptr<GuiDemoRunner> mRunner;
    bool mScreenplays = false;
    bool mTestMode = false;
    bool mUsageError = false;
    std::string mScreenplay;
    double mSpeed = 0.0;
    int mStatus = EXIT_OK;
};
