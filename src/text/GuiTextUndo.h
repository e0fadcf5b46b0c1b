// The undo history of a text control: steps of byte replacements, each with the caret,
// selection and scroll position before and after it. A run of typing (or of deleting) is one
// step until the caret moves or a second passes between two keystrokes. The history is bounded
// in steps and in the bytes it keeps; the oldest steps go first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class GuiTextUndo {
public:
    struct State {
        int caret = 0;
        int anchor = -1, end = -1;           // the selection as the control keeps it
        int scrollX = 0, scrollY = 0;
    };
    struct Edit {
        size_t pos = 0;                      // byte where the replacement starts
        std::string removed, inserted;
    };
    enum Kind { Typing, Deleting, Other };
    struct Step {
        std::vector<Edit> edits;             // in the order they were made
        State before, after;
        Kind kind = Other;
        uint32_t time = 0;                   // of the step's last edit
    };

    static constexpr uint32_t RUN_PAUSE_MS = 1000;
    static constexpr size_t DEFAULT_MAX_BYTES = 1024 * 1024;
    static constexpr size_t DEFAULT_MAX_STEPS = 1000;

    // An action that may edit: edits recorded until end() form one step, or continue the
    // open run when kind, caret and time allow it.
    void begin(Kind kind, uint32_t now, const State& before);
    void record(size_t pos, std::string removed, std::string inserted);
    void end(const State& after);
    bool recording() const { return mOpen; }

    void closeRun() { mRunOpen = false; }   // the caret moved: the next keystroke starts a step
    void clear();

    bool canUndo() const { return mDone > 0; }
    bool canRedo() const { return mDone < mSteps.size(); }
    // The step to revert (its edits undone last to first, then its before state) or to make
    // again (edits first to last, then its after state); null when there is none.
    const Step* takeUndo();
    const Step* takeRedo();

    void setLimits(size_t maxBytes, size_t maxSteps);
    size_t steps() const { return mSteps.size(); }
    size_t bytes() const { return mBytes; }

private:
    static size_t sizeOf(const Step& s);
    void trim();

    std::deque<Step> mSteps;
    size_t mDone = 0;                        // steps [0, mDone) can be undone, the rest redone
    size_t mBytes = 0;
    size_t mMaxBytes = DEFAULT_MAX_BYTES, mMaxSteps = DEFAULT_MAX_STEPS;
    bool mOpen = false;                      // between the outermost begin and its end
    int mDepth = 0;
    bool mContinuing = false;                // the open action extends the last step
    bool mRunOpen = false;                   // the last step may take the next keystroke
    Step mPending;
};
