/*
 * Holds the program, its path and its undo history, and changes the program only through Make,
 * Undo or Redo, each telling observers the change and then the state. Changes an observer makes
 * while an undo or redo is being told are queued and made afterwards, so the history records them
 * after the stepped change. Observers are told through a copy of the list, and each is told only
 * if it is still registered.
 */
#include "document/program_document.h"

#include <algorithm>
#include <utility>

namespace {
// Only an IntervalChange can change nothing; every other kind counts as a change.
bool ChangesNothing(const ProgramChange& change) {
    const auto* interval = std::get_if<IntervalChange>(&change);
    return interval && ChangesNothing(*interval);
}
}  // namespace

ProgramDocument::ProgramDocument(std::size_t history_depth) : history(history_depth) {}

void ProgramDocument::Reset(Program new_program, std::string new_path) {
    program = std::move(new_program);
    path = std::move(new_path);
    history.Clear();
    changes_during_step.clear();
    TellStateChanged();
}

bool ProgramDocument::Make(const ProgramChange& change) {
    if (ChangesNothing(change)) return false;
    // The queued change is neither applied nor recorded yet, though true is returned.
    if (stepping) {
        changes_during_step.push_back(change);
        return true;
    }
    program.Apply(change);
    history.Record(change);
    TellChanged(change, ProgramDocumentObserver::Step::kMade);
    TellStateChanged();
    return true;
}

bool ProgramDocument::Undo() { return Step(true); }

bool ProgramDocument::Redo() { return Step(false); }

bool ProgramDocument::Step(bool undo) {
    // An undo or redo asked for while one is being told is refused.
    if (stepping) return false;
    const ProgramChange* stepped = undo ? history.Undo() : history.Redo();
    if (!stepped) return false;
    // A copy: a change made while it is shown is recorded after it, and may drop it.
    const ProgramChange change = *stepped;
    if (undo) {
        program.Revert(change);
    } else {
        program.Apply(change);
    }
    // Set only around TellChanged, so TellStateChanged and the replay below run with it cleared
    // and Make applies directly.
    stepping = true;
    TellChanged(change, undo ? ProgramDocumentObserver::Step::kUndone : ProgramDocumentObserver::Step::kRedone);
    stepping = false;
    TellStateChanged();
    // Cleared after the move because a moved-from vector's contents are unspecified; each queued
    // change then goes through Make and is recorded.
    std::vector<ProgramChange> later = std::move(changes_during_step);
    changes_during_step.clear();
    for (const ProgramChange& made : later) Make(made);
    return true;
}

void ProgramDocument::MarkSaved(std::string new_path) {
    path = std::move(new_path);
    history.MarkSaved();
    TellStateChanged();
}

// True drops the saved mark, so no point in the history matches the file; false makes the current
// point the saved one.
void ProgramDocument::SetModified(bool modified) {
    if (modified) {
        history.LoseSavedState();
    } else {
        history.MarkSaved();
    }
    TellStateChanged();
}

void ProgramDocument::AddObserver(ProgramDocumentObserver* observer) {
    if (std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

void ProgramDocument::RemoveObserver(ProgramDocumentObserver* observer) {
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void ProgramDocument::TellChanged(const ProgramChange& change, ProgramDocumentObserver::Step step) {
    // A copy: an observer may add or remove observers while it is told.
    const std::vector<ProgramDocumentObserver*> told = observers;
    for (ProgramDocumentObserver* observer : told)
        if (std::find(observers.begin(), observers.end(), observer) != observers.end())
            observer->ProgramChanged(change, step);
}

void ProgramDocument::TellStateChanged() {
    const std::vector<ProgramDocumentObserver*> told = observers;
    for (ProgramDocumentObserver* observer : told)
        if (std::find(observers.begin(), observers.end(), observer) != observers.end())
            observer->DocumentStateChanged();
}
