// Windows: the toolkit's accessibility objects (MSAA), which screen readers query. A named
// window answers with its name; any other keeps what Windows derives from its own text.
#include "resources/accessibility.h"

#include <wx/access.h>
#include <wx/window.h>

namespace {

class NamedAccessible : public wxWindowAccessible {
public:
    NamedAccessible(wxWindow* window, const wxString& i_name) : wxWindowAccessible(window), name(i_name) {}

    wxAccStatus GetName(int child_id, wxString* result) override {
        if (child_id != wxACC_SELF) return wxWindowAccessible::GetName(child_id, result);
        *result = name;
        return wxACC_OK;
    }
    void Rename(const wxString& i_name) { name = i_name; }

private:
    wxString name;
};

}  // namespace

void SetAccessibleName(wxWindow* window, const wxString& name) {
    if (window == nullptr) return;
    if (auto* named = dynamic_cast<NamedAccessible*>(window->GetAccessible())) {
        named->Rename(name);
        return;
    }
    window->SetAccessible(new NamedAccessible(window, name));
}

wxString GetAccessibleName(wxWindow* window) {
    if (window == nullptr) return wxString();
    wxString name;
    wxAccessible* accessible = window->GetAccessible();
    if (accessible != nullptr && accessible->GetName(wxACC_SELF, &name) == wxACC_OK) return name;
    // Windows names a control without an accessible object of ours by its own text.
    return window->GetLabel();
}
