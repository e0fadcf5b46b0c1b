// What the recorder reads off the widget tree: the named widgets, the named part under a point
// and the line that aims a replay's pointer at what a press hit.
#pragma once

#include "GuiRecorderSteps.h"

#include <string>
#include <vector>

class GuiObject;
class GuiWindow;

// Every named widget of the window that a screenplay reaches by its name (the first of several
// with one name), in the order the name lookup searches.
std::vector<GuiObject*> GuiRecorderNamedWidgets(GuiWindow* root);

// The named part of obj at a window point (a menu entry, a menu title, a notebook tab).
bool GuiRecorderPartAt(GuiObject* obj, int x, int y, std::string& name);

// `move_to NAME` where a replay's `move_to` lands on what the press hit: the same named part, or
// the same button (a widget that does the same wherever it is pressed); `move X Y` otherwise.
GuiRecorderScene::Aim GuiRecorderAimAt(GuiWindow* root, int x, int y);
