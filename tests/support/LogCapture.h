// Captures what the program logs while a test looks: SDL_Log messages and tamsel debug lines.
#pragma once

#include "tamsel.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// Collects SDL_Log messages while alive.
class SdlLogCapture {
public:
    SdlLogCapture() {
        // Both the old callback and its userdata are saved before the swap, because the destructor
        // needs the pair to hand logging back. Until then the old callback receives nothing.
        SDL_LogGetOutputFunction(&mOldFn, &mOldData);
        SDL_LogSetOutputFunction(&SdlLogCapture::collect, this);
    }
    ~SdlLogCapture() { SDL_LogSetOutputFunction(mOldFn, mOldData); }
    // SDL holds this object's address as userdata, and a copy's destructor would restore the old
    // callback a second time.
    SdlLogCapture(const SdlLogCapture&) = delete;
    SdlLogCapture& operator=(const SdlLogCapture&) = delete;

    bool contains(const std::string& text) const {
        for (const auto& m : messages)
            if (m.find(text) != std::string::npos) return true;
        return false;
    }
    bool has(const std::string& line) const {
        return std::find(messages.begin(), messages.end(), line) != messages.end();
    }
    std::vector<std::string> startingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        // A message shorter than the prefix compares unequal, so it is skipped; an empty prefix
        // selects every message.
        for (const std::string& m : messages)
            if (m.compare(0, prefix.size(), prefix) == 0) out.push_back(m);
        return out;
    }
    std::vector<std::string> messages;

private:
    // Static because SDL takes a plain function pointer; the object comes back through the
    // userdata. Category and priority are dropped.
    static void collect(void* self, int, SDL_LogPriority, const char* message) {
        static_cast<SdlLogCapture*>(self)->messages.push_back(message);
    }
    SDL_LogOutputFunction mOldFn = nullptr;
    void* mOldData = nullptr;
};

// Sends tamsel debug lines into a temporary file while alive, then restores the old stream.
class DebugCapture {
public:
    // The old stream is read before the body redirects output. If no temporary file could be made,
    // output stays where it was and text() returns an empty string.
    DebugCapture() : mFile(std::tmpfile()), mOld(tamsel_debug_out) {
        if (mFile) tmSetDebugOut(mFile);
    }
    ~DebugCapture() {
        // The old stream goes back first, so debug output does not point at a closed file.
        tmSetDebugOut(mOld);
        if (mFile) std::fclose(mFile);
    }
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    std::string text() const {
        std::string out;
        if (!mFile) return out;
        std::fflush(mFile);
        std::rewind(mFile);
        char buf[512];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, mFile)) > 0) out.append(buf, n);
        // C requires a repositioning call between reading and writing the same stream. Seeking to
        // the end also makes later lines append, so each call returns everything captured so far.
        std::fseek(mFile, 0, SEEK_END);
        return out;
    }
    bool has(const std::string& part) const { return text().find(part) != std::string::npos; }

private:
    FILE* mFile;
    FILE* mOld;
};
