#include "app/about_dialog.h"

#include "resources/style.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

AboutDlg::AboutDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& text)
    : wxDialog(parent, id, title) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* about_text = new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                                        wxALIGN_CENTRE_HORIZONTAL);
    about_text->SetName("about_text");
    // A character's width to spare on either side: Windows wraps a line it finds as wide as the
    // label, and its measure of a line can come out wider than the one the label was sized by
    // (the web address lost its last letter that way, at 100 %).
    about_text->SetMinSize(wxSize(about_text->GetBestSize().x + 2 * about_text->GetCharWidth(), -1));
    sizer->Add(about_text, 1, wxALIGN_CENTER | wxALL, FromDIP(15));
    sizer->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALIGN_CENTER | wxBOTTOM, FromDIP(10));
    SetSizerAndFit(style::WithDialogMargin(this, sizer));
    style::CentreOnParentWhenShown(this, true);
}
