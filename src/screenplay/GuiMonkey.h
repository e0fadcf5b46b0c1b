// The monkey: plays random but valid actions through the screenplay runner, one at a time,
// chosen from what the window shows, and after each checks what the house can check cheaply.
// The actions it played can be written as a screenplay, so that a failure replays with the
// ordinary runner; with checking alone (no actions of its own) it watches such a replay.
#pragma once

#include "GuiLoopObserver.h"
#include "GuiMonkeyMoves.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <thread>

struct AppWindow;
class GuiDemoRunner;
class GuiEngine;
class GuiObject;
class GuiWindow;

class GuiMonkey : public GuiLoopObserver {
public:
    static constexpr int DEFAULT_STEPS = 2000;
    static constexpr Uint32 HANG_MS = 5000;  // no frame for this long: the loop is dead

    // Plays steps actions from seed through runner (which must have no screenplay loaded).
    GuiMonkey(GuiEngine* engine, GuiDemoRunner* runner, uint64_t seed, int steps);
    // Only checks, while runner plays what it loaded.
    GuiMonkey(GuiEngine* engine, GuiDemoRunner* runner);
    ~GuiMonkey() override;
    GuiMonkey(const GuiMonkey&) = delete;
    GuiMonkey& operator=(const GuiMonkey&) = delete;

    bool writeScreenplayTo(const std::string& path);  // before the run; false: not writable
    void setHangWatch(bool on) { mWatchHang = on; }   // tests that step the loop switch it off

    bool failed() const { return !mBroken.empty(); }
    const std::string& brokenCheck() const { return mBroken; }
    int stepsPlayed() const { return mPlayed; }
    bool done() const { return mDone; }

    // A window as the monkey first saw it: its size and the top-level widgets inside it then.
    struct FirstSight {
        SDL_Point size{0, 0};
        std::set<const GuiObject*> inside;
        std::set<const GuiObject*> heldPanels;  // panels whose sizer placed every child inside
    };
    // The checks, also usable on their own: empty when all hold, else what broke. Where a
    // window's first sight is given, at that size or larger those widgets must lie inside it.
    static std::string check(GuiEngine* engine, const std::map<Uint32, FirstSight>* firstSizes = nullptr);
    static FirstSight sightOf(AppWindow* aw);
    // What the window shows that the monkey can aim at.
    static GuiMonkeyView view(GuiEngine* engine, Uint32 windowId);

    // GuiLoopObserver: everything else goes to the runner.
    bool running() const override;
    bool acceptRealEvent(const SDL_Event& e) override;
    void update(Uint32 now) override;
    void observeCommand(const GuiEvent& ev) override;
    void drawOverlay(AppWindow* aw, SDL_Renderer* r) override;
    void releaseFonts() override;

private:
    void startWatch();
    void nextAction();
    void finish(const std::string& broken);
    void write(const std::string& lines);

    GuiEngine* mEngine = nullptr;
    GuiDemoRunner* mRunner = nullptr;
    GuiMonkeyMoves mMoves;
    uint64_t mSeed = 0;
    bool mChecksOnly = false;
    int mSteps = 0;
    int mPlayed = 0;
    bool mDone = false;
    std::string mBroken;
    std::FILE* mOut = nullptr;               // owned
    std::map<Uint32, FirstSight> mFirstSizes;  // window id -> how it was first seen
    bool mWatchHang = true;
    std::atomic<Uint32> mAlive{0};           // ticks of the latest update
    std::atomic<bool> mStopWatch{false};
    std::thread mWatch;
};
