// The event record every widget receives: its defaults are what routes that compute no
// position rely on.
#include "GuiObject.h"

#include <gtest/gtest.h>

TEST(EventRecord, DefaultsAreARawEventForNoWidget) {
    GuiEvent ev;
    EXPECT_EQ(ev.type, GE_RawSDL);
    EXPECT_EQ(ev.window_id, 0u);
    EXPECT_EQ(ev.raw, nullptr);
    EXPECT_EQ(ev.x, 0);
    EXPECT_EQ(ev.y, 0);
    EXPECT_EQ(ev.mEventObject, nullptr);
    EXPECT_EQ(ev.mId, -1);
    EXPECT_EQ(ev.cmd.cmd_id, 0);
    EXPECT_EQ(ev.cmd.source_id, 0);
    EXPECT_EQ(ev.cmd.param, 0);
    EXPECT_EQ(ev.cmd.source, nullptr);
}
