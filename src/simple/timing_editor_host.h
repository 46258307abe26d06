#pragma once
// TimingEditorHost: the program panel that holds a Simple editor, as the editor sees it.

#include "model/program_change.h"

class TimingEditorHost {
public:
    // A field's text was committed with a change, or another program type was chosen: the
    // program is now unsaved and its message may have changed.
    virtual void SimpleFieldCommitted(const SimpleFieldChange& change) = 0;
    virtual void SimpleTypeChosen(const SimpleTypeChange& change) = 0;
    // Enter was pressed in a field: the keyboard moves on to the program's next step.
    virtual void SimpleProgramEntered() = 0;

protected:
    ~TimingEditorHost() = default;
};
