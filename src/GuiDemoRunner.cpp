#include "GuiDemoRunner.h"

// Placeholder until the screenplay runner lands: never runs, accepts all real input.
GuiDemoRunner::GuiDemoRunner(GuiEngine* engine) : mEngine(engine) {}
GuiDemoRunner::~GuiDemoRunner() = default;
void GuiDemoRunner::update(Uint32) {}
bool GuiDemoRunner::acceptRealEvent(const SDL_Event&) { return true; }
void GuiDemoRunner::observeCommand(const GuiEvent&) {}
void GuiDemoRunner::drawOverlay(AppWindow*, SDL_Renderer*) {}
void GuiDemoRunner::releaseFonts() {}
