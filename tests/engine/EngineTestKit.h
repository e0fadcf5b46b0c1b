// Small fixtures shared by the engine tests: captured log output and probe widgets.
#pragma once

#include "LogCapture.h"
#include "GuiCaretManager.h"
#include "GuiObject.h"
#include "tamsel.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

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
