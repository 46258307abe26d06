#pragma once
// ProgramHistory: the changes made to a program, to take back (undo) and make again (redo),
// with the state last saved or opened marked, so that undoing back to it makes the program
// saved again.

#include "model/program.h"

#include <cstddef>
#include <deque>
#include <string>

class ProgramHistory {
public:
    // At least depth changes can be undone.
    explicit ProgramHistory(std::size_t depth = kDefaultDepth);

    static constexpr std::size_t kDefaultDepth = 1000;

    // A new program: nothing to undo or redo, and the state now is the saved one.
    void Clear();
    // Puts change, already made, after the current state. The changes undone before it are
    // dropped first (the saved state may be among them: then it cannot be reached again), so
    // that a full history, when it drops its oldest change for the new one, never drops the
    // change it stands at.
    void Record(const ProgramChange& change);

    bool CanUndo() const { return current > 0; }
    bool CanRedo() const { return current < changes.size(); }
    // The change Undo would take back and Redo would make again; null when there is none.
    const ProgramChange* NextUndo() const;
    const ProgramChange* NextRedo() const;
    // Steps back over the last change made, or forward over the next one undone; the caller
    // takes it back or makes it again. Null, with nothing moved, when there is none.
    const ProgramChange* Undo();
    const ProgramChange* Redo();

    // The changes held, oldest first, and how many of them are made now.
    std::size_t Size() const { return changes.size(); }
    std::size_t Current() const { return current; }
    // How many changes it keeps at most.
    std::size_t Depth() const { return depth; }

    // The state now becomes the saved one.
    void MarkSaved() { saved_position = position; }
    // No state of the history is the saved one any more (the file changed otherwise).
    void LoseSavedState() { saved_position = kNoSavedState; }
    // Whether the state now is the one last saved or opened.
    bool AtSavedState() const { return position == saved_position; }

private:
    static constexpr long kNoSavedState = -1;

    std::size_t depth;
    std::deque<ProgramChange> changes;
    // How many of changes are made now.
    std::size_t current = 0;
    // Changes made since the program was created or opened, less those undone; the states
    // dropped from the front of a full history keep their numbers, so a number is never reused.
    long position = 0;
    // position of the state last saved or opened, or kNoSavedState.
    long saved_position = 0;
};
