// The main loop: one event per iteration, injection first, motion merging, quit and close
// handling, the frame pass, destroy requests, pacing and frame requests.
#include "EngineTestKit.h"
#include "GuiDemoRunner.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Remembers which window each raw event and each frame went to.
class RecordingEngine : public TestEngine {
public:
    // Only raw SDL events leave an entry; other GUI events pass unrecorded. The base class is
    // called last and in every case, so recording does not replace the normal handling.
    void onEvent(AppWindow* aw, GuiEvent& ev) override {
        if (ev.type == GE_RawSDL) targets.push_back(aw ? aw->id : 0);
        // The request does not delete the window at once, so aw stays usable for the base call
        // below.
        if (destroyOnKey && ev.raw && ev.raw->type == SDL_KEYDOWN) requestDestroy(aw->id);
        TestEngine::onEvent(aw, ev);
    }
    // Notes the id before drawing; a window that was destroyed earlier in the iteration leaves no
    // entry.
    void onFrame(AppWindow* aw) override {
        frames.push_back(aw->id);
        TestEngine::onFrame(aw);
    }
    // Holds 0 for an event that was delivered without a window.
    std::vector<Uint32> targets;
    std::vector<Uint32> frames;
    // Off by default, so keys in the other tests leave their windows alone.
    bool destroyOnKey = false;
};

// Whatever window creation queued in SDL is thrown away, so a test sees only its own events.
void drainSdl() {
    // Pumping first brings pending system events into the queue, where the flush can remove them.
    // Without it they could turn up in the middle of a test.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

SDL_Event keyDown(SDL_Keycode sym, Uint32 window) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event motion(int x, int y, Uint32 window) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// sub is one of the SDL_WINDOWEVENT_ codes; all of them share the one event type SDL_WINDOWEVENT.
SDL_Event windowEvent(Uint8 sub, Uint32 window) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = sub;
    e.window.windowID = window;
    return e;
}

// Keeps the order of arrival. Tests use it to count one type without being disturbed by other
// events.
std::vector<SDL_Event> ofType(const std::vector<SDL_Event>& events, Uint32 type) {
    std::vector<SDL_Event> out;
    for (const auto& e : events)
        if (e.type == type) out.push_back(e);
    return out;
}

}  // namespace

TEST(EngineLoop, MotionBurstIsMergedAndTheKeyFollowsInTheNextIteration) {
    TestEngine eng;
    AppWindow* aw = eng.openWindow();
    drainSdl();
    // y is always x + 1, so the last motion is at 30, 31 and can be told from the others by both
    // values.
    for (int x : {10, 20, 30}) {
        SDL_Event m = motion(x, x + 1, aw->id);
        ASSERT_EQ(SDL_PushEvent(&m), 1);
    }
    SDL_Event k = keyDown(SDLK_a, aw->id);
    ASSERT_EQ(SDL_PushEvent(&k), 1);

    // The false leaves out the pacing, so the iteration does not sleep.
    eng.runIteration(false);
    auto motions = ofType(eng.rawEvents, SDL_MOUSEMOTION);
    // The three motions arrive as one with the newest position. The key behind them is a separate
    // event and stays queued.
    ASSERT_EQ(motions.size(), 1u);
    EXPECT_EQ(motions[0].motion.x, 30);
    EXPECT_EQ(motions[0].motion.y, 31);
    EXPECT_TRUE(ofType(eng.rawEvents, SDL_KEYDOWN).empty());

    eng.runIteration(false);
    auto keys = ofType(eng.rawEvents, SDL_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].key.keysym.sym, SDLK_a);
    // The count still includes the first iteration, so 1 means that no left-over motion came after
    // the key.
    EXPECT_EQ(ofType(eng.rawEvents, SDL_MOUSEMOTION).size(), 1u);
}

TEST(EngineLoop, InjectedEventsComeFirstAndPassTheRunnerFilter) {
    TestEngine eng;
    AppWindow* aw = eng.openWindow();
    GuiDemoRunner runner(&eng);
    // The long wait keeps the runner playing for the whole test, as its filter is needed to the
    // end.
    ASSERT_TRUE(runner.loadFromString("wait 30\n")) << runner.error();
    eng.setDemoRunner(&runner);
    eng.step(1);                             // the runner starts on its first update
    ASSERT_TRUE(runner.running());
    drainSdl();
    // Drops what the opening steps recorded, so the indices below start at the first injected
    // event.
    eng.rawEvents.clear();

    SDL_Event real = motion(5, 5, aw->id);   // a playing runner rejects real pointer motion
    // Pushed before the injections, yet it is handled last: injected events go ahead of the SDL
    // queue.
    ASSERT_EQ(SDL_PushEvent(&real), 1);
    eng.injectEvent(motion(50, 60, aw->id));
    eng.injectEvent(motion(70, 80, aw->id)); // injected events are not merged
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = aw->id;
    key.key.keysym.sym = SDLK_a;
    eng.injectEvent(key);

    // A glide's motions are all delivered, in order, in one iteration; the key waits for the next.
    eng.runIteration(false);
    ASSERT_EQ(eng.rawEvents.size(), 2u);
    EXPECT_EQ(eng.rawEvents[0].motion.x, 50);
    EXPECT_EQ(eng.rawEvents[1].motion.x, 70);
    eng.runIteration(false);
    ASSERT_EQ(eng.rawEvents.size(), 3u);
    EXPECT_EQ(eng.rawEvents[2].type, SDL_KEYDOWN);
    eng.runIteration(false);                 // the real motion is dropped
    EXPECT_EQ(eng.rawEvents.size(), 3u);
    // Peeking counts without removing. Zero shows that the real motion was taken from the queue
    // and dropped, not left waiting.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION), 0);
    // The runner is declared after the engine and so is destroyed before it; detaching keeps the
    // engine from holding a dangling pointer.
    eng.setDemoRunner(nullptr);
}

TEST(EngineLoop, QuitWithoutAnyWindowRequestsQuit) {
    TestEngine eng;
    SDL_Event q{};
    q.type = SDL_QUIT;
    eng.injectEvent(q);
    eng.runIteration(false);
    // With no window there is nobody to ask, so the engine itself turns the event into a quit
    // request.
    EXPECT_TRUE(eng.mQuitRequest);
    EXPECT_TRUE(eng.quitting());
}

TEST(EngineLoop, QuitWithAnActiveWindowIsLeftToTheApplication) {
    RecordingEngine eng;
    AppWindow* aw = eng.openWindow();
    // Precondition of the test: with no active window the engine would request the quit by itself.
    ASSERT_EQ(eng.m_activeId, aw->id);
    SDL_Event q{};
    q.type = SDL_QUIT;
    eng.injectEvent(q);
    eng.runIteration(false);
    EXPECT_FALSE(eng.mQuitRequest);
    EXPECT_FALSE(eng.quitting());
    // The application gets the event once as a raw event and decides what to do.
    ASSERT_EQ(ofType(eng.rawEvents, SDL_QUIT).size(), 1u);
    // SDL_QUIT names no window. It is delivered to the active one, while the event's own window id
    // stays 0.
    EXPECT_EQ(eng.targets.back(), aw->id);
    EXPECT_EQ(eng.rawSeen.back().window_id, 0u);
}

TEST(EngineLoop, CloseButtonRequestsQuitAndEveryWindowGetsTheCloseNotification) {
    TestEngine eng;
    AppWindow* main = eng.openWindow();
    AppWindow* other = eng.openWindow(200, 150, "Other");
    // One probe in each window, to tell events for a single window from those that go to all.
    auto* probe = eng.root(main)->addChild(new ProbeWidget(0, 0, 50, 50));
    auto* otherProbe = eng.root(other)->addChild(new ProbeWidget(0, 0, 50, 50));
    drainSdl();

    eng.injectEvent(windowEvent(SDL_WINDOWEVENT_CLOSE, main->id));
    eng.runIteration(false);
    // The request is set although the event named just one of the two windows.
    EXPECT_TRUE(eng.mQuitRequest);
    EXPECT_TRUE(eng.quitting());

    // The close button's own event arrives as a plain window event ...
    auto seen = ofType(probe->events, SDL_WINDOWEVENT);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].window.event, SDL_WINDOWEVENT_NONE);
    EXPECT_EQ(seen[0].window.windowID, main->id);
    // ... followed by the quit notification, which names no window.
    EXPECT_EQ(seen[1].window.event, SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(seen[1].window.windowID, 0u);
    auto otherSeen = ofType(otherProbe->events, SDL_WINDOWEVENT);
    // The other window gets the notification alone, without the plain event that main received
    // first.
    ASSERT_EQ(otherSeen.size(), 1u);
    EXPECT_EQ(otherSeen[0].window.event, SDL_WINDOWEVENT_CLOSE);
}

TEST(EngineLoop, SizeChangeWithoutAnEventIsPickedUpByTheFramePass) {
    TestEngine eng;
    AppWindow* aw = eng.openWindow(400, 300);
    // One frame at the old size first, so that the change below happens to a window already in
    // use.
    eng.step(1);
    SDL_SetWindowSize(aw->window, 500, 350);
    drainSdl();                              // the size event is lost

    eng.runIteration(false);
    EXPECT_EQ(aw->w, 500);
    EXPECT_EQ(aw->h, 350);
    EXPECT_EQ(eng.root(aw)->mWidth, 500);
    EXPECT_EQ(eng.root(aw)->mHeight, 350);
    // Four bytes for each pixel: 500 * 350 * 4 = 700000. The pixel buffer and the cairo surface
    // must change size together.
    EXPECT_EQ(aw->pixels.size(), size_t(500) * 350 * 4);
    EXPECT_EQ(cairo_image_surface_get_width(aw->csurface), 500);
    // 2000 bytes a row, which means no padding between the rows.
    EXPECT_EQ(cairo_image_surface_get_stride(aw->csurface), 500 * 4);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(aw->renderer, &lw, &lh);
    EXPECT_EQ(lw, 500);
    EXPECT_EQ(lh, 350);
}

TEST(EngineLoop, EventsForAWindowThatIsGoneAreDropped) {
    RecordingEngine eng;
    AppWindow* main = eng.openWindow();
    AppWindow* other = eng.openWindow(200, 150, "Other");
    // The id is copied because other must not be touched once the window is destroyed.
    Uint32 goneId = other->id;
    eng.requestDestroy(goneId);
    eng.step(1);
    ASSERT_EQ(eng.byId(goneId), nullptr);
    drainSdl();
    eng.targets.clear();

    // One id belonged to a real window, the other was not handed out in this test; both have to
    // end the same way.
    eng.injectEvent(keyDown(SDLK_b, goneId));
    eng.injectEvent(keyDown(SDLK_c, 4242));
    // Two iterations, since each of them takes only one of the keys.
    eng.step(2);
    EXPECT_TRUE(eng.targets.empty());
    EXPECT_EQ(eng.byId(main->id), main);
}

TEST(EngineLoop, ActiveWindowFollowsFocusAndPressesAndReceivesUnnamedEvents) {
    RecordingEngine eng;
    AppWindow* first = eng.openWindow();
    AppWindow* second = eng.openWindow(200, 150, "Second");
    EXPECT_EQ(eng.active(), first);          // the first window made becomes active

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = second->id;
    press.button.button = SDL_BUTTON_LEFT;
    eng.injectEvent(press);
    eng.runIteration(false);
    // The press alone makes the window active; no focus event is involved here.
    EXPECT_EQ(eng.active(), second);

    eng.injectEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, first->id));
    eng.runIteration(false);
    EXPECT_EQ(eng.activeAppWindow(), first);

    SDL_Event user{};
    user.type = SDL_USEREVENT;
    // Removes the entries of the press and the focus event, so that only the user event is
    // counted.
    eng.targets.clear();
    eng.injectEvent(user);
    eng.runIteration(false);
    ASSERT_EQ(eng.targets.size(), 1u);
    // The user event leaves its window id at 0, so it falls to the window that gained the focus
    // last.
    EXPECT_EQ(eng.targets[0], first->id);
}

TEST(EngineLoop, DestroyRequestsAreCarriedOutBeforeTheFramePass) {
    RecordingEngine eng;
    AppWindow* first = eng.openWindow();
    AppWindow* second = eng.openWindow(200, 150, "Second");
    AppWindow* third = eng.openWindow(200, 150, "Third");
    // The ids outlive the windows; second is not valid any more after the key below.
    Uint32 firstId = first->id, secondId = second->id, thirdId = third->id;

    eng.runIteration(false);
    EXPECT_EQ(eng.frames, (std::vector<Uint32>{firstId, secondId, thirdId}));  // creation order

    eng.destroyOnKey = true;
    eng.frames.clear();
    eng.injectEvent(keyDown(SDLK_x, secondId));
    eng.runIteration(false);
    EXPECT_EQ(eng.byId(secondId), nullptr);
    // The key, the destruction and the frames all belong to one iteration. The second window is
    // gone before drawing starts and gets no last frame.
    EXPECT_EQ(eng.frames, (std::vector<Uint32>{firstId, thirdId}));
    EXPECT_EQ(GuiGlobalWindowList.size(), 2u);
    EXPECT_EQ(GuiFindWindowById(secondId), nullptr);
    EXPECT_EQ(GuiFindWindowById(thirdId), third);
}

TEST(EngineLoop, FramePeriodAndPacing) {
    // The delay is what is left of the period: 16 - 5 = 11. With 20 of 16 elapsed it must be 0, as
    // an unsigned subtraction would wrap to a huge sleep. A period of 0 gives no delay.
    const struct {
        Uint32 period, elapsed, delay;
    } cases[] = {{16, 0, 16}, {16, 5, 11}, {16, 16, 0}, {16, 20, 0}, {0, 3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GuiEngine::frameDelay(c.period, c.elapsed), c.delay) << c.period << "/" << c.elapsed;

    TestEngine eng;
    eng.openWindow(64, 48);
    eng.setTargetFPS(30);
    eng.beginLoop();
    // Whole milliseconds, rounded down: 1000 / 30 gives 33 and 1000 / 60 gives 16.
    EXPECT_EQ(eng.framePeriod(), 33u);
    eng.setTargetFPS(60);
    eng.beginLoop();
    EXPECT_EQ(eng.framePeriod(), 16u);
    EXPECT_NE(GuiGlobalStartTime, 0u);

    // An idle loop sleeps: eight paced iterations cannot take less than eight periods
    // minus the millisecond granularity of the ticks.
    Uint32 start = SDL_GetTicks();
    for (int i = 0; i < 8; ++i) eng.runIteration(true);
    // Eight times 15 is 120 ms, against 128 for eight full periods. Only a lower bound is checked,
    // so a slow machine cannot fail it.
    EXPECT_GE(SDL_GetTicks() - start, 8u * 15u);
    EXPECT_EQ(eng.mFrameCount, 8u);
    eng.endLoop();
}

TEST(EngineLoop, FrameRequestsSurviveOneFrame) {
    TestEngine eng;
    // Both flags are static and shared by all engines, so values left by an earlier test have to
    // be cleared first.
    GuiEngine::sFrameRequested = GuiEngine::sFrameRequestedNext = false;
    eng.setFramesOnDemand(true);
    EXPECT_FALSE(eng.frameNeeded());

    GuiEngine::requestFrame();
    EXPECT_TRUE(eng.frameNeeded());
    eng.finishFrame();                       // the request made during this frame lasts one more
    EXPECT_TRUE(GuiEngine::sFrameRequested);
    EXPECT_FALSE(GuiEngine::sFrameRequestedNext);
    // Nobody asked again during the second frame, so the request has now run out.
    eng.finishFrame();
    EXPECT_FALSE(eng.frameNeeded());

    eng.setFramesOnDemand(false);
    EXPECT_TRUE(eng.frameNeeded());          // without frames on demand every frame is needed
    EXPECT_FALSE(eng.framesOnDemand());

    eng.setFramesOnDemand(true);
    GuiDemoRunner runner(&eng);
    ASSERT_TRUE(runner.loadFromString("wait 30\n")) << runner.error();
    eng.setDemoRunner(&runner);
    eng.openWindow(64, 48);
    eng.step(1);
    ASSERT_TRUE(runner.running());
    // Two calls use up requests made while the window was opened and drawn, so the runner is the
    // only reason left for a frame.
    eng.finishFrame();
    eng.finishFrame();
    EXPECT_TRUE(eng.frameNeeded());          // a playing runner animates every frame
    eng.setDemoRunner(nullptr);
}

TEST(EngineLoop, RunEndsAfterTheIterationThatSawTheQuitRequest) {
    RecordingEngine eng;
    AppWindow* aw = eng.openWindow(64, 48);
    // The quit is requested before the loop starts, so run() has to return by itself and still
    // complete one iteration.
    eng.shutdown();
    eng.run();
    EXPECT_TRUE(eng.quitting());
    EXPECT_EQ(eng.frames, std::vector<Uint32>{aw->id});  // one last frame was drawn
    EXPECT_TRUE(eng.mStartSizeApplied);
    // run() must not leave text input switched on when no editor owns the caret.
    EXPECT_FALSE(SDL_IsTextInputActive());
}
