// Small fixtures shared by the engine tests: captured log output and probe widgets.
#pragma once

#include "GuiCaretManager.h"
#include "GuiObject.h"
#include "tamsel.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

// Collects SDL_Log messages while alive.
class SdlLogCapture {
public:
    SdlLogCapture() {
        SDL_LogGetOutputFunction(&mOldFn, &mOldData);
        SDL_LogSetOutputFunction(&SdlLogCapture::collect, this);
    }
    ~SdlLogCapture() { SDL_LogSetOutputFunction(mOldFn, mOldData); }
    bool contains(const std::string& text) const {
        for (const auto& m : messages)
            if (m.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> messages;

private:
    static void collect(void* self, int, SDL_LogPriority, const char* message) {
        static_cast<SdlLogCapture*>(self)->messages.push_back(message);
    }
    SDL_LogOutputFunction mOldFn = nullptr;
    void* mOldData = nullptr;
};

// Sends tamsel debug lines into a temporary file while alive.
class DebugLineCapture {
public:
    DebugLineCapture() {
        mFile = std::tmpfile();
        tmSetDebugOut(mFile);
    }
    ~DebugLineCapture() {
        tmSetDebugOut(nullptr);
        if (mFile) std::fclose(mFile);
    }
    std::string text() {
        if (!mFile) return {};
        std::fflush(mFile);
        long end = std::ftell(mFile);
        std::rewind(mFile);
        std::string s(size_t(end > 0 ? end : 0), '\0');
        if (!s.empty()) s.resize(std::fread(&s[0], 1, s.size(), mFile));
        std::fseek(mFile, 0, SEEK_END);
        return s;
    }

private:
    FILE* mFile = nullptr;
};

// Records what the root window passes down to its children.
class ProbeWidget : public GuiObject {
public:
    ProbeWidget(int x, int y, int w, int h) : GuiObject(nullptr, 7, x, y, w, h, SDL_Color{90, 90, 90, 255}) {}
    void handleEvent(GuiEvent& ev) override {
        if (ev.raw) events.push_back(*ev.raw);
    }
    std::vector<SDL_Event> events;
};

// A widget that may own the caret.
class ProbeEditor : public GuiObject, public IEditable {
public:
    ProbeEditor(int x, int y, int w, int h) : GuiObject(nullptr, 8, x, y, w, h, SDL_Color{255, 255, 255, 255}) {}
};
