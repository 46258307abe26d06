#include "resources/style.h"

#include <wx/sizer.h>
#include <wx/window.h>

namespace style {

wxFont LargeFont() { return wxFont(wxFontInfo(20).Family(wxFONTFAMILY_DEFAULT)); }

wxColour Colour(palette::Rgb rgb) { return wxColour(rgb.red, rgb.green, rgb.blue); }

wxColour IntervalColour(std::size_t position) { return Colour(palette::IntervalRgb(position)); }

wxColour InvalidFieldColour() { return Colour(palette::kInvalidField); }

wxColour TextColourOn(const wxColour& background) {
    return Colour(palette::TextOn({background.Red(), background.Green(), background.Blue()}));
}

wxSizer* WithDialogMargin(wxWindow* dialog, wxSizer* content) {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(content, 1, wxEXPAND | wxALL, dialog->FromDIP(kDialogMargin));
    return outer;
}

}  // namespace style
