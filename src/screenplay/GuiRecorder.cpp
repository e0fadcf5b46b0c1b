// The recorder in the running program: the engine's side of the steps, the values at the start
// and the end, and the file.
#include "GuiRecorder.h"

#include "GuiEngine.h"
#include "GuiRecorderWidgets.h"
#include "GuiWindow.h"

#include <algorithm>
#include <cstdio>

GuiRecorder::GuiRecorder(GuiEngine* engine, const std::string& path) : mEngine(engine), mPath(path), mSteps(*this) {
    if (mEngine) mEngine->setLoopObserver(this);
    // Takes the starting values at once if a window is already open; otherwise the first later
    // update that finds one does it.
    update(0);
}

GuiRecorder::~GuiRecorder() {
    // Stopping comes first, while the engine can still be asked for the final values. The observer
    // is cleared only if it is still this one, so a successor stays attached.
    if (!stopped()) stop();
    if (mEngine && mEngine->loopObserver() == this) mEngine->setLoopObserver(nullptr);
}

bool GuiRecorder::isStopKey(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && (e.key.keysym.mod & KMOD_CTRL) &&
           (e.key.keysym.mod & KMOD_SHIFT);
}

bool GuiRecorder::record(const SDL_Event& e) {
    // Once stopped, all events pass through to the program, the stop key included.
    if (stopped()) return true;
    if (isStopKey(e)) {
        stop();
        return false;
    }
    mSteps.event(e);
    // Marks this iteration as having input, so watchValues does not blame the widgets for changes
    // that follow.
    mQuiet = false;
    return true;
}

void GuiRecorder::update(Uint32) {
    if (stopped() || !mEngine) return;
    // Runs once, at the first update with a window open; these values are the baseline for the
    // expectations written at the end.
    if (!mStartTaken && !GuiGlobalWindowList.empty()) {
        mStartTaken = true;
        mStart = readValues();
        AppWindow* main = MainAppWindow ? MainAppWindow : GuiGlobalWindowList.front();
        mStartW = main->w;
        mStartH = main->h;
    }
    watchValues();
    // Quitting (a closed window, Ctrl+C, a menu): the widgets are still there to be read.
    if (mEngine->mQuitRequest) stop();
}

void GuiRecorder::observeCommand(const GuiEvent& ev) {
    std::string source;
    if (GuiObject* src = ev.cmd.source) {
        source = src->getName();
        // One widget can stand for several entries; if it can name the one behind source_id, that
        // name replaces the widget's own.
        if (auto* role = dynamic_cast<GuiCommandSourceRole*>(src)) {
            std::string entry;
            if (role->commandSourceName(ev.cmd.source_id, entry)) source = entry;
        }
    }
    mSteps.command(ev.cmd.cmd_id, source);
    mQuiet = false;
}

void GuiRecorder::releaseFonts() {
    // The windows are gone by now; what was recorded is written without expectations.
    mStartTaken = true;
    // With no starting values changes() has nothing to compare, so no expectation is produced;
    // mStartTaken keeps a later update from taking new ones.
    mStart.clear();
    if (!stopped()) stop();
    // From here on the lookups by window id find nothing, and the destructor leaves the engine
    // alone.
    mEngine = nullptr;
}

// Can be called repeatedly: the file is written the first time and later calls return that result.
// The changes go into the steps before the text is built, so they end up in the file.
bool GuiRecorder::stop() {
    if (stopped()) return mWritten;
    mSteps.finish(changes());
    mWritten = writeFile();
    return mWritten;
}

// ---- scene ----

std::vector<Uint32> GuiRecorder::windowIds() const {
    std::vector<Uint32> ids;
    for (AppWindow* aw : GuiGlobalWindowList)
        if (aw) ids.push_back(aw->id);
    return ids;
}

bool GuiRecorder::windowTitle(Uint32 id, std::string& title) const {
    AppWindow* aw = mEngine ? mEngine->byId(id) : nullptr;
    if (!aw) return false;
    title = aw->title;
    return true;
}

GuiRecorderScene::Aim GuiRecorder::aimAt(Uint32 id, int x, int y) const {
    AppWindow* aw = mEngine ? mEngine->byId(id) : nullptr;
    return GuiRecorderAimAt(aw ? aw->main_window : nullptr, x, y);
}

std::uintptr_t GuiRecorder::popupAt(Uint32 id, int x, int y) const {
    AppWindow* aw = mEngine ? mEngine->byId(id) : nullptr;
    if (!aw || !aw->main_window) return 0;
    // The address serves only as an identity; 0 means no popup there.
    return reinterpret_cast<std::uintptr_t>(aw->main_window->topmostPopupAt(x, y));
}

// ---- values ----

std::vector<GuiRecorder::Value> GuiRecorder::readValues() const {
    std::vector<Value> values;
    for (AppWindow* aw : GuiGlobalWindowList) {
        if (!aw || !aw->main_window) continue;
        // Widgets are identified by window title and name, not by pointer, so the values can be
        // compared after widgets have gone. Those that report no value are left out.
        for (GuiObject* o : GuiRecorderNamedWidgets(aw->main_window)) {
            std::string v;
            if (o->getValueText(v)) values.push_back(Value{aw->title, o->getName(), v});
        }
    }
    return values;
}

void GuiRecorder::watchValues() {
    std::vector<Value> now = readValues();
    // Compares only when no input or command came since the last call. A counter reading 1, 2, 3
    // over quiet iterations enters mChangedAlone at 2 and mRestless at 3; the two changes need not
    // follow each other directly.
    if (mQuiet) {
        for (const Value& v : now) {
            for (const Value& last : mLastSeen) {
                if (last.window != v.window || last.name != v.name) continue;
                if (last.value == v.value) break;
                // One change may be a late effect of the last input; a second is the widget's own.
                const std::pair<std::string, std::string> key{v.window, v.name};
                if (std::find(mChangedAlone.begin(), mChangedAlone.end(), key) == mChangedAlone.end())
                    mChangedAlone.push_back(key);
                else if (std::find(mRestless.begin(), mRestless.end(), key) == mRestless.end())
                    mRestless.push_back(key);
                break;
            }
        }
    }
    // Updated after busy iterations too, so the next quiet one is measured against the state the
    // input left behind.
    mLastSeen = std::move(now);
    // Assumes the coming iteration is quiet until record or observeCommand says otherwise.
    mQuiet = true;
}

// The widgets that were there at the start, in the same window, and now read differently.
std::vector<GuiRecorderSteps::Change> GuiRecorder::changes() const {
    std::vector<GuiRecorderSteps::Change> out;
    if (!mEngine) return out;
    // A value that changed and came back to its start gives no expectation, nor does a widget or
    // window that appeared later. A field going from "a" to "b" yields one change holding "b".
    for (const Value& now : readValues()) {
        for (const Value& then : mStart) {
            if (then.window == now.window && then.name == now.name) {
                const std::pair<std::string, std::string> key{now.window, now.name};
                const bool restless = std::find(mRestless.begin(), mRestless.end(), key) != mRestless.end();
                if (then.value != now.value && !restless)
                    out.push_back(GuiRecorderSteps::Change{now.window, now.name, now.value});
                break;
            }
        }
    }
    return out;
}

// ---- the file ----

std::string GuiRecorder::text() const {
    std::string t;
    // The size is missing if no window was ever seen; otherwise 800 by 600 is noted as 800x600.
    if (mStartW > 0 && mStartH > 0)
        t = "# aufgenommen bei --window-size " + std::to_string(mStartW) + "x" + std::to_string(mStartH) + "\n";
    for (const std::string& line : lines()) t += line + "\n";
    return t;
}

bool GuiRecorder::writeFile() {
    const std::string t = text();
    std::FILE* f = mPath.empty() ? nullptr : std::fopen(mPath.c_str(), "wb");
    // A short write counts as a failure, as does an empty path, for which no file is opened.
    bool ok = f && std::fwrite(t.data(), 1, t.size(), f) == t.size();
    // The fclose stands first so that it runs even after a failed write; its result matters
    // because buffered data may reach the disk only then.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (ok) SDL_Log("Aufnahme: %u Zeilen in %s", unsigned(lines().size()), mPath.c_str());
    else SDL_Log("Aufnahme nicht schreibbar: %s", mPath.c_str());
    return ok;
}
