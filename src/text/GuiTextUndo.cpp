/*
 * Gathers the edits made between begin() and end() into mPending, then either joins them to the
 * last step or stores them as a new one. mDone divides the deque into steps to undo and steps to
 * redo; takeUndo() and takeRedo() only move that border and hand out a pointer, so applying the
 * edits is left to the caller. mBytes is the running sum of sizeOf() over the stored steps, so a
 * stored step's old size is taken off before it changes and the new size added after.
 */
#include "GuiTextUndo.h"

#include <utility>

size_t GuiTextUndo::sizeOf(const Step& s) {
    size_t n = sizeof(Step);
    for (const Edit& e : s.edits) n += sizeof(Edit) + e.removed.size() + e.inserted.size();
    return n;
}

void GuiTextUndo::begin(Kind kind, uint32_t now, const State& before) {
    if (mDepth++ > 0) return;                // nested: the outer action makes the step
    mOpen = true;
    const bool noSelection = before.anchor == before.end;
    // The unsigned subtraction survives a wrap of the clock: a last time of 0xFFFFFF00 and a now
    // of 0x100 differ by 512 ms, so the run goes on.
    mContinuing = kind != Other && mRunOpen && mDone == mSteps.size() && mDone > 0 && noSelection &&
                  mSteps.back().kind == kind && mSteps.back().after.caret == before.caret &&
                  now - mSteps.back().time <= RUN_PAUSE_MS;
    mPending = Step();
    mPending.kind = kind;
    mPending.time = now;
    mPending.before = before;
}

void GuiTextUndo::record(size_t pos, std::string removed, std::string inserted) {
    if (!mOpen || (removed.empty() && inserted.empty())) return;
    mPending.edits.push_back(Edit{pos, std::move(removed), std::move(inserted)});
}

void GuiTextUndo::end(const State& after) {
    // A surplus end() stops at the first test, so mDepth cannot go below zero.
    if (mDepth == 0 || --mDepth > 0 || !mOpen) return;
    mOpen = false;
    if (mPending.edits.empty()) return;      // nothing changed: the run stays as it was
    if (mContinuing) {
        Step& last = mSteps.back();
        mBytes -= sizeOf(last);
        for (Edit& e : mPending.edits) {
            // Typing on at the end of the run's last insertion just lengthens it.
            Edit& tail = last.edits.back();
            if (e.removed.empty() && tail.removed.empty() && e.pos == tail.pos + tail.inserted.size())
                tail.inserted += e.inserted;
            else
                last.edits.push_back(std::move(e));
        }
        last.after = after;
        last.time = mPending.time;
        mBytes += sizeOf(last);
    } else {
        while (mSteps.size() > mDone) {      // a new edit drops what could be redone
            mBytes -= sizeOf(mSteps.back());
            mSteps.pop_back();
        }
        mPending.after = after;
        mBytes += sizeOf(mPending);
        mSteps.push_back(std::move(mPending));
        mDone = mSteps.size();
    }
    mRunOpen = mSteps.back().kind != Other;
    mPending = Step();
    trim();
}

void GuiTextUndo::trim() {
    // A single step larger than mMaxBytes goes too, even the one just stored.
    while (!mSteps.empty() && (mSteps.size() > mMaxSteps || mBytes > mMaxBytes)) {
        mBytes -= sizeOf(mSteps.front());
        mSteps.pop_front();
        if (mDone > 0) --mDone;
    }
    if (mSteps.empty()) mRunOpen = false;
}

void GuiTextUndo::clear() {
    mSteps.clear();
    mDone = 0;
    mBytes = 0;
    mRunOpen = false;
    // Otherwise end() would take mSteps.back() from an empty deque.
    mContinuing = false;
    mPending.edits.clear();                  // an action under way records on into a step of its own
}

const GuiTextUndo::Step* GuiTextUndo::takeUndo() {
    if (!canUndo() || mOpen) return nullptr;
    mRunOpen = false;
    return &mSteps[--mDone];
}

const GuiTextUndo::Step* GuiTextUndo::takeRedo() {
    if (!canRedo() || mOpen) return nullptr;
    mRunOpen = false;
    return &mSteps[mDone++];
}

void GuiTextUndo::setLimits(size_t maxBytes, size_t maxSteps) {
    mMaxBytes = maxBytes;
    mMaxSteps = maxSteps;
    trim();
}
