// Windows: the toolkit's accessibility objects (MSAA), which screen readers query. A named
// window answers with its name; any other keeps what Windows derives from its own text.
#include "resources/accessibility.h"

#include <wx/access.h>
#include <wx/window.h>

namespace {

class NamedAccessible : public wxWindowAccessible {
public:
    explicit NamedAccessible(wxWindow* window) : wxWindowAccessible(window) {}

    wxAccStatus GetName(int child_id, wxString* result) override {
        if (child_id != wxACC_SELF || !named) return wxWindowAccessible::GetName(child_id, result);
        *result = name;
        return wxACC_OK;
    }
    wxAccStatus GetDescription(int child_id, wxString* result) override {
        if (child_id != wxACC_SELF || description.empty())
            return wxWindowAccessible::GetDescription(child_id, result);
        *result = description;
        return wxACC_OK;
    }

    bool named = false;
    wxString name;
    wxString description;
};

// The window's accessible object of ours, made on first use.
NamedAccessible* NamedAccessibleOf(wxWindow* window) {
    if (auto* named = dynamic_cast<NamedAccessible*>(window->GetAccessible())) return named;
    auto* named = new NamedAccessible(window);
    window->SetAccessible(named);
    return named;
}

}  // namespace

void SetAccessibleName(wxWindow* window, const wxString& name) {
    if (window == nullptr) return;
    NamedAccessible* accessible = NamedAccessibleOf(window);
    const bool renamed = accessible->named && accessible->name != name;
    accessible->named = true;
    accessible->name = name;
    // A screen reader says the new name of the focused window (the legend's current entry).
    if (renamed)
        wxAccessible::NotifyEvent(wxACC_EVENT_OBJECT_NAMECHANGE, window, wxOBJID_CLIENT, wxACC_SELF);
}

void SetAccessibleDescription(wxWindow* window, const wxString& description) {
    if (window == nullptr) return;
    NamedAccessibleOf(window)->description = description;
}

wxString GetAccessibleDescription(wxWindow* window) {
    if (window == nullptr) return wxString();
    wxString description;
    wxAccessible* accessible = window->GetAccessible();
    if (accessible != nullptr && accessible->GetDescription(wxACC_SELF, &description) == wxACC_OK)
        return description;
    return wxString();
}

wxString GetAccessibleName(wxWindow* window) {
    if (window == nullptr) return wxString();
    wxString name;
    wxAccessible* accessible = window->GetAccessible();
    if (accessible != nullptr && accessible->GetName(wxACC_SELF, &name) == wxACC_OK) return name;
    // Windows names a control without an accessible object of ours by its own text.
    return window->GetLabel();
}
