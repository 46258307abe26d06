#pragma once
// TimingEditorHost: the program panel that holds a Simple editor, as the editor sees it.

#include "model/program_change.h"

class TimingEditorHost {
public:
    // A field's text was committed with a change, or another program type was chosen: the
    // program is now unsaved and its message may have changed.
    virtual void SimpleFieldCommitted(const SimpleFieldChange& change) = 0;
    virtual void SimpleTypeChosen(const SimpleTypeChange& change) = 0;
    // A field's text or the type was set by code, not by the user (the setters of the editor):
    // the program holds it from now on, without a change to undo.
    virtual void SimpleTextSet(SimpleField field, const std::string& text) = 0;
    virtual void SimpleTypeSet(int program_type) = 0;
    // A field was committed with no change: the typing it held, if any, is gone.
    virtual void SimpleFieldUnchanged() = 0;
    // Enter was pressed in a field: the keyboard moves on to the program's next step.
    virtual void SimpleProgramEntered() = 0;

protected:
    ~TimingEditorHost() = default;
};
