// Debug lines: their shape, the level words and the level filter.
#include "tamsel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

namespace {

// Sends debug output into a temporary file for the duration of a test.
class DebugCapture : public ::testing::Test {
protected:
    void SetUp() override {
        mFile = std::tmpfile();
        ASSERT_NE(mFile, nullptr);
        tmSetDebugOut(mFile);
        // 143 is the default that DefaultsAndBaseName expects; TearDown sets it again, so a test
        // may change the filter freely.
        tmSetDebugFilter(143);
    }
    // The library is taken off the file before the file is closed, so it is not left with a dead
    // stream. The null check covers a SetUp that failed to open one.
    void TearDown() override {
        tmSetDebugOut(nullptr);
        tmSetDebugFilter(143);
        if (mFile) std::fclose(mFile);
    }
    // Returns everything written since the file was opened, not just what is new. Reading up to
    // the end of the file also leaves the stream ready for more output, so a test can log again
    // after calling this.
    std::string text() {
        std::fflush(mFile);
        std::rewind(mFile);
        std::string s;
        char buf[512];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, mFile)) > 0) s.append(buf, n);
        return s;
    }
    FILE* mFile = nullptr;
};

// A function of its own, so that the line has a known function name to match.
void writeInfoLine() { tmInfo("value %d of %s", 42, "x"); }
void reportForCaller() { tmErrorIn("handleEvent", "bad %s", "input"); }

}  // namespace

TEST_F(DebugCapture, LineHasTimeStampFileLineFunctionLevelAndMessage) {
    writeInfoLine();
    // The pattern is anchored at both ends, so it also proves that one call writes exactly one
    // line.
    const std::string line = text();
    // 2025.03.01 14:05:09.042 src/DebugOutputTest.cpp:NN: writeInfoLine info: value 42 of x\n
    const std::regex shape(R"(^\d{4}\.\d{2}\.\d{2} \d{2}:\d{2}:\d{2}\.\d{3} src/DebugOutputTest\.cpp:\d+: writeInfoLine info: value 42 of x\n$)");
    EXPECT_TRUE(std::regex_match(line, shape)) << line;
}

TEST_F(DebugCapture, AHelperNamesTheFunctionItReportsFor) {
    // The line must name handleEvent, the name passed in, and not reportForCaller, where the call
    // stands.
    reportForCaller();
    const std::regex shape(R"(^\S+ \S+ src/DebugOutputTest\.cpp:\d+: handleEvent error: bad input\n$)");
    EXPECT_TRUE(std::regex_match(text(), shape)) << text();
}

TEST_F(DebugCapture, TheLibraryOutputSwitchSilencesPlainAndInformationLinesOnly) {
    tmSetLibraryOutput(0);
    // Plain lines go to standard output rather than to mFile, so they need a capture of their own.
    testing::internal::CaptureStdout();
    tmPlain("BUTTON DOWN");
    tmInfo("quiet %d", 1);
    tmError("still %s", "said");
    const std::string plainOff = testing::internal::GetCapturedStdout();
    const std::string debugOff = text();
    // Switched on again before the checks, so that the library is not left silent for later tests.
    tmSetLibraryOutput(1);
    testing::internal::CaptureStdout();
    tmPlain("BUTTON %s", "DOWN");
    const std::string plainOn = testing::internal::GetCapturedStdout();
    EXPECT_EQ(plainOff, "");
    EXPECT_EQ(debugOff.find("quiet"), std::string::npos) << debugOff;
    EXPECT_NE(debugOff.find("error: still said"), std::string::npos) << debugOff;
    EXPECT_EQ(plainOn, "BUTTON DOWN\n");
    // The switch works apart from the level filter, whose information bit stays set.
    EXPECT_TRUE(tamsel_debug_filter & TM_DEBUG_INFO);
}

TEST_F(DebugCapture, LevelWords) {
    const struct {
        int level;
        const char* expected;
    } cases[] = {
        {TM_DEBUG_ERROR, "error: m"},
        {TM_DEBUG_WARN, "warn: m"},
        {TM_DEBUG_INFO, "info: m"},
        {-1, "m"},
        {8, "m"},
        {128, "m"},
    };
    for (const auto& c : cases) {
        // text() returns the whole file, so each level needs a fresh one. Nothing may be logged
        // between this close and tmSetDebugOut, as the library still holds the old stream.
        std::fclose(mFile);
        mFile = std::tmpfile();
        ASSERT_NE(mFile, nullptr);
        tmSetDebugOut(mFile);
        _tmDebug(c.level, "%s", "m");
        // _tmDebug adds only the level word, without time stamp or line feed; levels without a
        // word leave the message bare.
        EXPECT_EQ(text(), c.expected) << "level " << c.level;
    }
}

TEST_F(DebugCapture, FilterSelectsLevels) {
    tmError("e");
    tmWarn("w");
    tmInfo("i");
    std::string all = text();
    EXPECT_NE(all.find("error: e\n"), std::string::npos);
    EXPECT_NE(all.find("warn: w\n"), std::string::npos);
    EXPECT_NE(all.find("info: i\n"), std::string::npos);

    EXPECT_EQ(tmSetDebugFilter(TM_DEBUG_ERROR), 1);
    EXPECT_EQ(tamsel_debug_filter, TM_DEBUG_ERROR);
    int evaluated = 0;
    tmInfo("%d", ++evaluated);               // a filtered line costs nothing, arguments included
    tmError("only");
    // Cuts off what was logged before the filter changed.
    std::string after = text().substr(all.size());
    EXPECT_EQ(evaluated, 0);
    EXPECT_EQ(after.find("info:"), std::string::npos);
    EXPECT_NE(after.find("error: only\n"), std::string::npos);

    tmSetDebugFilter(0);
    tmError("none");
    // With filter 0 even errors are dropped, so the file has not grown.
    EXPECT_EQ(text().size(), all.size() + after.size());
}

TEST(DebugOutput, DefaultsAndBaseName) {
    // Holds only while the other tests put the filter back.
    EXPECT_EQ(tamsel_debug_filter, 143);
    EXPECT_EQ(errcheck, 1);
    EXPECT_STREQ(tmBaseName("src/GuiEngine.cpp"), "GuiEngine.cpp");
    EXPECT_STREQ(tmBaseName("C:\\work\\src\\GuiEngine.cpp"), "GuiEngine.cpp");
    EXPECT_STREQ(tmBaseName("plain.c"), "plain.c");
}

TEST(DebugOutput, NullStreamMeansStandardOutput) {
    tmSetDebugOut(nullptr);
    testing::internal::CaptureStdout();
    tmInfo("to stdout");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("info: to stdout\n"), std::string::npos);
    tmSetDebugOut(nullptr);
}

namespace {
// A clock that moves on by 2 ms per reading, starting 1 ms before a second boundary: a stamp
// made from two readings would pair the old second with the new milliseconds.
int gClockReadings = 0;
// The first reading gives second 1'700'000'000 and 999'000 µs, the next one second 1'700'000'001
// and 1'000 µs. Mixing them would print 20.001 instead of 20.999.
void steppingClock(long long* seconds, long* micros) {
    const long long us = 1'000'000LL * 1'700'000'000LL + 999'000LL + 2'000LL * gClockReadings++;
    *seconds = us / 1'000'000;
    *micros = long(us % 1'000'000);
}
}  // namespace

TEST_F(DebugCapture, TimeStampTakesSecondsAndMillisecondsFromOneReading) {
    gClockReadings = 0;
    tmSetDebugClock(steppingClock);
    _tmDebugTS();
    // Taken out before the checks, so that later lines are not stamped by the stepping clock.
    tmSetDebugClock(nullptr);
    EXPECT_EQ(gClockReadings, 1);
    const std::string stamp = text();
    // 1'700'000'000 s is a whole minute plus 20 s in every time zone that is offset by
    // whole minutes; the first reading is at second 20, millisecond 999.
    EXPECT_NE(stamp.find(":20.999"), std::string::npos) << stamp;
}
