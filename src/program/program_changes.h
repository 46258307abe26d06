#pragma once
// The commands of the main window's undo history: one per kind of change to a program. Each
// holds the change (what it was before and after) and shows either state again through the
// panel that the change was made in.

#include "model/program_change.h"

#include <wx/cmdproc.h>

// Panel must offer ShowChange(const Change&, bool made), which shows the program as the change
// left it (made) or found it (not made). The command refers to the panel, so it must not
// outlive it.
template <typename Panel, typename Change>
class ProgramChangeCommand : public wxCommand {
public:
    ProgramChangeCommand(Panel& panel, const Change& change)
        : wxCommand(true, wxString::FromUTF8(ChangeName(change))), panel(panel), change(change) {}

    bool Do() override {
        panel.ShowChange(change, true);
        return true;
    }
    bool Undo() override {
        panel.ShowChange(change, false);
        return true;
    }

    const Change& GetChange() const { return change; }

private:
    Panel& panel;
    const Change change;
};

class ProgramPanelTARNEL3;
class ProgramPanelTARNEL3A;
using SimpleFieldCommand = ProgramChangeCommand<ProgramPanelTARNEL3, SimpleFieldChange>;
using SimpleTypeCommand = ProgramChangeCommand<ProgramPanelTARNEL3, SimpleTypeChange>;
using IntervalCommand = ProgramChangeCommand<ProgramPanelTARNEL3A, IntervalChange>;
