// One headless engine with one window for a whole test program, for widget tests that only
// need somewhere to live and draw. Use CORVANE_SHARED_TEST_WINDOW(w, h) once per program.
#pragma once

#include "TestEngine.h"

#include <gtest/gtest.h>

inline TestEngine* gEngine = nullptr;
inline AppWindow* gWin = nullptr;

class SharedTestWindow : public ::testing::Environment {
public:
    SharedTestWindow(int w, int h) : mW(w), mH(h) {}
    void SetUp() override {
        gEngine = new TestEngine();
        gWin = gEngine->openWindow(mW, mH);
        ASSERT_NE(gWin, nullptr);
        ASSERT_NE(GuiDefaultFont, nullptr);
    }
    void TearDown() override {
        delete gEngine;
        gEngine = nullptr;
        gWin = nullptr;
    }

private:
    int mW, mH;
};

#define CORVANE_SHARED_TEST_WINDOW(w, h) \
    const auto* const gSharedTestWindow = ::testing::AddGlobalTestEnvironment(new SharedTestWindow(w, h))
