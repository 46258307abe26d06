// GTK: every widget has an ATK object, which the accessibility bridge exposes to screen
// readers; its name replaces the one GTK would guess from the widget's own text.
#include "resources/accessibility.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

AtkObject* AccessibleOf(wxWindow* window) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

}  // namespace

void SetAccessibleName(wxWindow* window, const wxString& name) {
    if (AtkObject* accessible = AccessibleOf(window))
        atk_object_set_name(accessible, name.utf8_str());
}

wxString GetAccessibleName(wxWindow* window) {
    AtkObject* accessible = AccessibleOf(window);
    const char* name = accessible ? atk_object_get_name(accessible) : nullptr;
    return name ? wxString::FromUTF8(name) : wxString();
}

void SetAccessibleDescription(wxWindow* window, const wxString& description) {
    if (AtkObject* accessible = AccessibleOf(window))
        atk_object_set_description(accessible, description.utf8_str());
}

wxString GetAccessibleDescription(wxWindow* window) {
    AtkObject* accessible = AccessibleOf(window);
    const char* description = accessible ? atk_object_get_description(accessible) : nullptr;
    return description ? wxString::FromUTF8(description) : wxString();
}
