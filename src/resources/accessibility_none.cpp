// Platforms without an accessibility seam of their own yet: controls keep the names the
// toolkit derives from their texts.
#include "resources/accessibility.h"

void SetAccessibleName(wxWindow*, const wxString&) {}

wxString GetAccessibleName(wxWindow*) { return wxString(); }

void SetAccessibleDescription(wxWindow*, const wxString&) {}

wxString GetAccessibleDescription(wxWindow*) { return wxString(); }
