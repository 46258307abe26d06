#pragma once
// The names that assistive technology (screen readers) announces for windows, for controls
// whose own text does not say what they are: image-only buttons, fields named by a label
// beside them. The platform's implementation is chosen by the build.

#include <wx/string.h>

class wxWindow;

// Gives window the accessible name; does nothing where the platform offers no way to.
void SetAccessibleName(wxWindow* window, const wxString& name);
// The name assistive technology reads for window; empty when there is none.
wxString GetAccessibleName(wxWindow* window);
// Gives window an accessible description: what a screen reader adds after the name, such as
// the keys a custom control answers to. Does nothing where the platform offers no way to.
void SetAccessibleDescription(wxWindow* window, const wxString& description);
// The description assistive technology reads for window; empty when there is none.
wxString GetAccessibleDescription(wxWindow* window);
