// The event log's line buffer: appends while short, trims from 201 lines down to 150.
#include "DemoEventLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Behaves like the text control it stands for, and remembers how it was driven.
struct RecordingSink : DemoEventLogSink {
    void setText(const std::string& t) override {
        text = t;
        ++sets;
    }
    void appendText(const std::string& t) override {
        text += t;
        appends.push_back(t);
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    std::string text;
    int sets = 0;
    std::vector<std::string> appends;
};

std::string numbered(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += (i > from ? "\n" : "") + std::to_string(i);
    return s;
}

class EventLog : public ::testing::Test {
protected:
    void TearDown() override { setEventLog(nullptr); }
    RecordingSink sink;
};
}  // namespace

TEST_F(EventLog, LinesAreDroppedWhileNoControlIsAttached) {
    setEventLog(nullptr);
    logEvent("verloren");
    setEventLog(&sink);
    logEvent("erste");
    logEvent("zweite");
    // The dropped line never entered the buffer: the first shown line has no leading line feed.
    EXPECT_EQ(sink.appends, (std::vector<std::string>{"erste", "\nzweite"}));
    EXPECT_EQ(sink.text, "erste\nzweite");
    EXPECT_EQ(sink.sets, 0);
}

TEST_F(EventLog, LineTwoHundredAndOneTrimsToTheNewest150) {
    setEventLog(&sink);
    for (int i = 1; i <= 200; ++i) logEvent(std::to_string(i));
    EXPECT_EQ(sink.sets, 0);
    EXPECT_EQ(sink.text, numbered(1, 200));

    logEvent("201");
    EXPECT_EQ(sink.sets, 1);
    EXPECT_EQ(sink.text, numbered(52, 201));
    EXPECT_EQ(sink.lines().size(), 150u);
    // The newest line still arrives as an append, so the control scrolls to it.
    EXPECT_EQ(sink.appends.back(), "\n201");

    logEvent("202");
    EXPECT_EQ(sink.sets, 1);
    EXPECT_EQ(sink.text, numbered(52, 202));
}

TEST_F(EventLog, NeverShowsMoreThan200LinesAndAlwaysTheNewest) {
    setEventLog(&sink);
    size_t most = 0;
    for (int i = 1; i <= 1000; ++i) {
        logEvent(std::to_string(i));
        std::vector<std::string> shown = sink.lines();
        most = std::max(most, shown.size());
        ASSERT_EQ(shown.back(), std::to_string(i));
        ASSERT_EQ(std::stoi(shown.front()) + int(shown.size()) - 1, i);  // no gaps
    }
    EXPECT_EQ(most, 200u);
}

TEST_F(EventLog, AttachingANewControlStartsAnEmptyBuffer) {
    setEventLog(&sink);
    for (int i = 1; i <= 150; ++i) logEvent(std::to_string(i));
    RecordingSink second;
    setEventLog(&second);
    for (int i = 1; i <= 60; ++i) logEvent("neu " + std::to_string(i));
    EXPECT_EQ(second.sets, 0);               // 60 lines: nothing of the old buffer counts
    EXPECT_EQ(second.appends.front(), "neu 1");
    EXPECT_EQ(sink.lines().size(), 150u);    // the old control hears nothing more
}
