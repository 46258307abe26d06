/*
 * Keeps a bounded list of made changes with current marking the first undone one, while position
 * counts states since Clear so that undo and redo can land on the saved state again.
 */
#include "document/program_history.h"

ProgramHistory::ProgramHistory(std::size_t depth) : depth(depth > 0 ? depth : 1) {}

void ProgramHistory::Clear() {
    changes.clear();
    current = 0;
    position = 0;
    saved_position = 0;
}

void ProgramHistory::Record(const ProgramChange& change) {
    // The saved state lies among the undone changes about to be erased, so no later state can
    // match it.
    if (saved_position > position) saved_position = kNoSavedState;
    changes.erase(changes.begin() + static_cast<std::ptrdiff_t>(current), changes.end());
    if (changes.size() == depth) changes.pop_front();
    changes.push_back(change);
    current = changes.size();
    ++position;
}

const ProgramChange* ProgramHistory::NextUndo() const { return CanUndo() ? &changes[current - 1] : nullptr; }

const ProgramChange* ProgramHistory::NextRedo() const { return CanRedo() ? &changes[current] : nullptr; }

const ProgramChange* ProgramHistory::Undo() {
    if (!CanUndo()) return nullptr;
    --current;
    --position;
    return &changes[current];
}

const ProgramChange* ProgramHistory::Redo() {
    if (!CanRedo()) return nullptr;
    ++position;
    return &changes[current++];
}
