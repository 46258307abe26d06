/*
 * Builds the dialog that File > New shows: a large heading, two image buttons with the labels
 * Simple and Advanced under them, and a Cancel button spanning the width. The base constructor
 * lays these out and binds each button to a virtual handler that only skips. AdvanceSelectDialog
 * overrides those handlers to end the modal loop with its Result value, so the caller reads the
 * choice from ShowModal.
 */
#include "app/mode_dialog.h"

#include "resources/accessibility.h"
#include "resources/images.h"
#include "resources/style.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
// Used for the heading and for the labels under the two image buttons.
wxStaticText* LargeLabel(wxWindow* parent, const wxString& text) {
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    label->SetFont(style::LargeFont());
    return label;
}
}  // namespace

AdvanceSelectDialogBase::AdvanceSelectDialogBase(wxWindow* parent, wxWindowID id,
                                                 const wxString& title, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style) {
    auto* dialog_sizer = new wxBoxSizer(wxVERTICAL);
    dialog_sizer->Add(LargeLabel(this, _("Please Select Mode")), 0, wxALIGN_CENTER | wxALL, FromDIP(5));

    // The grid is two columns by two rows. The buttons fill the first row in order, so each label
    // added after them lands under its own button.
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    simple_button = new wxBitmapButton(this, wxID_ANY, images::SimpleMode());
    simple_button->SetName("simple_button");
    // The buttons show only images: a screen reader says the labels under them.
    SetAccessibleName(simple_button, _("Simple"));
    advanced_button = new wxBitmapButton(this, wxID_ANY, images::AdvancedMode());
    advanced_button->SetName("advanced_button");
    SetAccessibleName(advanced_button, _("Advanced"));
    grid->Add(simple_button, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, FromDIP(5));
    grid->Add(advanced_button, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, FromDIP(5));
    grid->Add(LargeLabel(this, _("Simple")), 0, wxLEFT | wxRIGHT, FromDIP(10));
    grid->Add(LargeLabel(this, _("Advanced")), 0, wxLEFT | wxRIGHT, FromDIP(10));
    dialog_sizer->Add(grid, 1, wxALIGN_CENTER_HORIZONTAL);

    cancel_button = new wxButton(this, wxID_ANY, _("Cancel"));
    cancel_button->SetName("cancel_button");
    cancel_button->SetFont(style::LargeFont());
    dialog_sizer->Add(cancel_button, 0, wxEXPAND | wxALL, FromDIP(5));

    // Escape answers as "Cancel" does.
    SetEscapeId(cancel_button->GetId());

    wxSizer* margin_sizer = style::WithDialogMargin(this, dialog_sizer);
    SetSizer(margin_sizer);
    Layout();
    // Sizes the dialog to the margin sizer's minimum, whatever size the constructor was given.
    margin_sizer->Fit(this);
    style::CentreOnParentWhenShown(this, true);

    // The bindings point at the base's virtual handlers, so a derived class's overrides run
    // through them.
    simple_button->Bind(wxEVT_BUTTON, &AdvanceSelectDialogBase::OnSimple, this);
    advanced_button->Bind(wxEVT_BUTTON, &AdvanceSelectDialogBase::OnAdvanced, this);
    cancel_button->Bind(wxEVT_BUTTON, &AdvanceSelectDialogBase::OnCancel, this);
}

// Removes exactly the three bindings the constructor made, with the same handlers and object.
AdvanceSelectDialogBase::~AdvanceSelectDialogBase() {
    simple_button->Unbind(wxEVT_BUTTON, &AdvanceSelectDialogBase::OnSimple, this);
    advanced_button->Unbind(wxEVT_BUTTON, &AdvanceSelectDialogBase::OnAdvanced, this);
    cancel_button->Unbind(wxEVT_BUTTON, &AdvanceSelectDialogBase::OnCancel, this);
}

// ShowModal returns kSimpleResult (1) to the caller.
void AdvanceSelectDialog::OnSimple(wxCommandEvent&) { EndModal(kSimpleResult); }

void AdvanceSelectDialog::OnAdvanced(wxCommandEvent&) { EndModal(kAdvancedResult); }

void AdvanceSelectDialog::OnCancel(wxCommandEvent&) { EndModal(kCancelResult); }
