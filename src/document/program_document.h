#pragma once
// ProgramDocument: the program the window shows, with its file, its undo history and whether
// it is saved. Views show it and hand it the user's changes; it tells its observers when the
// program or its state changes.

#include "document/program_history.h"
#include "model/program.h"

#include <string>
#include <vector>

class ProgramDocumentObserver {
public:
    enum class Step { kMade, kUndone, kRedone };

    // change was made to the program (kMade), taken back (kUndone) or made again (kRedone).
    virtual void ProgramChanged(const ProgramChange& change, Step step) = 0;
    // The saved state, the file, or what can be undone and redone may have changed.
    virtual void DocumentStateChanged() = 0;

protected:
    ~ProgramDocumentObserver() = default;
};

class ProgramDocument {
public:
    explicit ProgramDocument(std::size_t history_depth = ProgramHistory::kDefaultDepth);

    const Program& GetProgram() const { return program; }
    // The catalog's device of the program ("TN3", "TN3A"; empty for no program): the "device"
    // its file is written with.
    std::string GetDeviceName() const { return program.GetDeviceName(); }
    // The file the program was opened from or last saved to, as the user interface names it
    // (UTF-8); empty when it has none.
    const std::string& GetPath() const { return path; }
    const ProgramHistory& GetHistory() const { return history; }
    // Whether the program differs from its file (or, without a file, from the new program).
    bool IsModified() const { return !history.AtSavedState(); }

    // A program created, opened or cleared: it replaces the program, with path as its file,
    // nothing to undo or redo, and nothing unsaved.
    void Reset(Program new_program, std::string new_path);
    // Makes change, records it and marks the program unsaved; returns false, doing nothing,
    // when it would change nothing (an interval modified to the same values). A change made
    // while an undo or redo is being shown (a field committed as the focus moves) is made
    // after it.
    bool Make(const ProgramChange& change);
    // Takes back the last change, or makes the last change undone again; false when there is
    // none.
    bool Undo();
    bool Redo();
    // The program was written to new_path: the state now is the saved one.
    void MarkSaved(std::string new_path);
    // The program no longer matches any saved state (true), or matches it now (false), without
    // a change: for a program set up outside the user's changes.
    void SetModified(bool modified);

    // The program itself, for setting it up outside the user's changes (tests, a view built
    // before its program): nothing made through it is recorded or told.
    Program& EditWithoutHistory() { return program; }

    // Observers are told of every change until they are removed; they must be removed before
    // they go.
    void AddObserver(ProgramDocumentObserver* observer);
    void RemoveObserver(ProgramDocumentObserver* observer);

private:
    bool Step(bool undo);
    void TellChanged(const ProgramChange& change, ProgramDocumentObserver::Step step);
    void TellStateChanged();

    Program program;
    std::string path;
    ProgramHistory history;
    std::vector<ProgramDocumentObserver*> observers;
    // While an undo or redo is being shown, new changes wait here.
    bool stepping = false;
    std::vector<ProgramChange> changes_during_step;
};
