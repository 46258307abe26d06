#pragma once
// TimingEditorHost: the program panel that holds a Simple editor, as the editor sees it.

class TimingEditorHost {
public:
    // A field's text was committed with a change, or the program type was chosen: the program
    // is now unsaved and its message may have changed.
    virtual void SimpleProgramChanged() = 0;
    // Enter was pressed in a field: the keyboard moves on to the program's next step.
    virtual void SimpleProgramEntered() = 0;

protected:
    ~TimingEditorHost() = default;
};
