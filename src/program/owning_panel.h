#pragma once
// Finds the program panel an editor window works for: editors sit in the panel's program
// window, so the panel is the parent of their parent.

#include <wx/window.h>

// The program panel of class Panel whose program window is program_window, or null.
template <class Panel>
Panel* ProgramPanelOfWindow(const wxWindow* program_window) {
    return program_window ? dynamic_cast<Panel*>(program_window->GetParent()) : nullptr;
}

// The program panel of class Panel that holds editor, or null when editor sits anywhere else
// (or in a panel of another class).
template <class Panel>
Panel* OwningProgramPanel(const wxWindow* editor) {
    return editor ? ProgramPanelOfWindow<Panel>(editor->GetParent()) : nullptr;
}
