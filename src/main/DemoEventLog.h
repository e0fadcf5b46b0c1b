// The event log of the demo's main window: the lines the widgets report, at most 200 on show.
#pragma once

#include <string>

// Where the event log shows its lines; the main window's read-only text field implements it.
class DemoEventLogSink {
public:
    virtual ~DemoEventLogSink() = default;
    virtual void setText(const std::string& text) = 0;
    virtual void appendText(const std::string& text) = 0;
};

constexpr size_t DEMO_EVENT_LOG_MAX_LINES = 200;   // more than this triggers a trim ...
constexpr size_t DEMO_EVENT_LOG_TRIM_LINES = 150;  // ... down to the newest this many

extern DemoEventLogSink* eventLog;           // null until the main window is built; not owned

// Attaches the control that shows the log (null detaches). A new control starts empty, so the
// line buffer starts over with it.
void setEventLog(DemoEventLogSink* sink);

// Appends one line; dropped while no control is attached.
void logEvent(const std::string& line);
