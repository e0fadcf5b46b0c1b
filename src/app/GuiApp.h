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
#include <map>
#include <memory>
#include <string>
#include <vector>

class GuiButton;
class GuiDemoRunner;
class GuiMonkey;
class GuiRecorder;
class GuiWindow;

/// The application: engine, default font, windows, the loop, and screenplays on request.
class GuiApp {
public:
    /// Exit status: all went well (in test mode: the screenplay held).
    static constexpr int EXIT_OK = 0;
    /// Exit status: the screenplay failed or was not played to its end.
    static constexpr int EXIT_FAILED = 1;
    /// Exit status: wrong options, an unreadable screenplay, no window system or no font.
    static constexpr int EXIT_USAGE = 2;

    /// Starts the engine with the default font; argv is read by enableScreenplays().
    GuiApp(int argc, char** argv);
    ~GuiApp();
    GuiApp(const GuiApp&) = delete;
    GuiApp& operator=(const GuiApp&) = delete;

    /// False when the window system or the default font could not start; run() then returns
    /// EXIT_USAGE at once and error() says why.
    bool ok() const { return mEngine != nullptr; }
    /// Why the application did not start; empty when it did.
    const std::string& error() const { return mError; }

    /// A native window; the first one is the main window, whose closing ends the program.
    GuiWindow* window(const std::string& title, int w, int h, SDL_Color background = SDL_Color{230, 230, 230, 255});

    /// Reads --testmode, --demo FILE and --demo-speed F from the command line (before run()), and
    /// --record FILE (what the user does, written as a screenplay), --monkey SEED with
    /// --monkey-steps N and --monkey-out FILE (seeded random actions, checked after each), and
    /// --monkey-check (those checks over a screenplay). A wrong option or screenplay makes run()
    /// return EXIT_USAGE.
    void enableScreenplays();

    /// Lays out the windows, then runs until the main window closes or quit() is called;
    /// returns the exit status.
    int run();
    /// Ends the run after the current iteration; run() returns status. In test mode a playing
    /// screenplay ends the run with its finish, and run() returns status if it held.
    void quit(int status = EXIT_OK);

    /// Calls fn for every command source sends, after the engine has routed it.
    void on(GuiObject* source, std::function<void(const GuiEvent&)> fn);
    /// Calls fn when the menu entry with id entryId is chosen (in any menu).
    void onMenu(int entryId, std::function<void()> fn);
    /// Return activates button in its window, unless a multi-line text control or a popup has
    /// the keys (dialogs keep their own rules).
    void setDefaultButton(GuiButton* button);
    /// Escape activates button in its window, unless a popup is open.
    void setCancelButton(GuiButton* button);

    /// Shows a message box (GUI_MB_* style); done gets the button that closed it.
    bool messageBox(const std::string& text, const std::string& caption, long style,
                    std::function<void(ModalResult)> done = {});
    /// An open-file dialog starting in folder (extensions such as ".txt"; empty: all files);
    /// chosen gets the path when the user accepts one.
    bool openFile(const std::string& folder, const std::vector<std::string>& extensions,
                  std::function<void(const std::string&)> chosen);
    /// A save-file dialog starting in folder with name proposed; chosen gets the path.
    bool saveFile(const std::string& folder, const std::string& name, std::function<void(const std::string&)> chosen);

    /// Every command any window sends, after the handlers given to on() and onMenu().
    std::function<void(GuiEvent&)> onCommand;
    /// The main window is asked to close (its close button, or the window system quits);
    /// returning false keeps the program running.
    std::function<bool()> onClose;
    /// Called once per loop iteration, before the main window is drawn.
    std::function<void()> onUpdate;

    /// The engine under the face (null when it did not start).
    GuiEngine* engine() const;
    /// The default font.
    const GuiFont& font() const { return mFont; }

    /// Where the default font is looked for, in order: beside the executable, the installed
    /// share/corvane/fonts, then the file CORVANE_FONT names.
    static std::vector<std::string> fontPlaces(const std::string& exeDir);

private:
    class Engine;
    bool startScreenplay();
    bool wantsClose();
    void routeCommand(GuiEvent& ev);
    bool keyActivates(GuiWindow* root, const SDL_Event& e);
    template <class D, class... Args>
    D* openDialog(const char* title, int w, int h, Args&&... args);

    std::map<const GuiObject*, std::function<void(const GuiEvent&)>> mHandlers;
    std::map<int, std::function<void()>> mMenuHandlers;
    std::map<const GuiWindow*, GuiButton*> mDefaultButtons;
    std::map<const GuiWindow*, GuiButton*> mCancelButtons;
    std::map<const GuiObject*, std::function<void(const GuiEvent&)>> mDialogDone;

    std::vector<std::string> mArgs;
    std::string mError;
    std::vector<unsigned char> mFontBytes;   // the engine reads the default font from here
    std::unique_ptr<Engine> mEngine;
    GuiFont mFont;
    std::unique_ptr<GuiDemoRunner> mRunner;
    std::unique_ptr<GuiRecorder> mRecorder;
    std::unique_ptr<GuiMonkey> mMonkey;
    std::string mRecordPath;                 // --record FILE
    std::string mMonkeySeed;                 // --monkey SEED; empty: no monkey
    int mMonkeySteps = 0;                    // --monkey-steps N; 0: the default
    std::string mMonkeyOut;                  // --monkey-out FILE
    bool mMonkeyCheck = false;               // --monkey-check
    bool mScreenplays = false;
    bool mTestMode = false;
    bool mUsageError = false;
    std::string mScreenplay;
    double mSpeed = 0.0;
    int mStatus = EXIT_OK;
};
