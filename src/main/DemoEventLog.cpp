#include "DemoEventLog.h"

#include <deque>

DemoEventLogSink* eventLog = nullptr;

namespace {
std::deque<std::string>& lines() {
    static std::deque<std::string> buffer;
    return buffer;
}
}  // namespace

void setEventLog(DemoEventLogSink* sink) {
    eventLog = sink;
    lines().clear();
}

void logEvent(const std::string& line) {
    if (!eventLog) return;
    std::deque<std::string>& buf = lines();
    buf.push_back(line);
    if (buf.size() <= DEMO_EVENT_LOG_MAX_LINES) {
        eventLog->appendText(buf.size() == 1 ? line : "\n" + line);
        return;
    }
    while (buf.size() > DEMO_EVENT_LOG_TRIM_LINES) buf.pop_front();
    std::string text;
    for (size_t i = 0; i + 1 < buf.size(); ++i) {
        if (i) text += '\n';
        text += buf[i];
    }
    eventLog->setText(text);
    // The newest line is appended, so the control scrolls to it as it does for every other line.
    eventLog->appendText("\n" + buf.back());
}
