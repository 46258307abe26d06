/*
 * Turns the toolkit-free palette values into wxWidgets fonts and colours, and holds the layout
 * helpers shared by dialogs and time fields. Colour converts a palette::Rgb to a wxColour.
 * TextColourOn and DayToggleColours go the other way: they read a wxColour's channels back into an
 * Rgb, so that the palette's contrast rule decides.
 */
#include "resources/style.h"

#include "model/time_text.h"

#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdint>

namespace style {

wxFont LargeFont() { return wxFont(wxFontInfo(20).Family(wxFONTFAMILY_DEFAULT)); }

wxColour Colour(palette::Rgb rgb) { return wxColour(rgb.red, rgb.green, rgb.blue); }

wxColour IntervalColour(std::size_t position) { return Colour(palette::IntervalRgb(position)); }

wxColour InvalidFieldColour() { return Colour(palette::kInvalidField); }

wxColour TextColourOn(const wxColour& background) {
    return Colour(palette::TextOn({background.Red(), background.Green(), background.Blue()}));
}

namespace {

// Builds the longest text that TimeText writes, from UINT32_MAX milliseconds. It then replaces
// every digit with whichever of 0 to 9 is widest in the field's font, so a proportional font still
// leaves room for any time.
wxString WidestTimeText(const wxWindow* field) {
    TimeText longest;
    longest.valid = true;
    longest.time_ms = UINT32_MAX;
    wxString text = wxString::FromUTF8(longest.GetText());
    wxChar widest = '0';
    // Ties keep the earlier digit, because only a strictly wider extent replaces the current one.
    for (wxChar digit = '1'; digit <= '9'; ++digit) {
        if (field->GetTextExtent(wxString(digit)).x > field->GetTextExtent(wxString(widest)).x)
            widest = digit;
    }
    for (wxUniCharRef c : text) {
        if (wxIsdigit(c)) c = widest;
    }
    return text;
}

}  // namespace

void SizeTimeField(wxTextCtrl* field, int min_width) {
    // The font is set first so that the measurement below uses the font the field draws with.
    field->SetFont(LargeFont());
    const int width = field->GetSizeFromText(WidestTimeText(field)).x;
    // min_width is in logical pixels and is scaled by FromDIP before it is compared with the
    // measured width. A height of -1 keeps the default height.
    field->SetInitialSize(wxSize(std::max(field->FromDIP(min_width), width), -1));
}

palette::ToggleColours DayToggleColours() {
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    return palette::ToggleColoursOn({face.Red(), face.Green(), face.Blue()});
}

wxSizer* WithDialogMargin(wxWindow* dialog, wxSizer* content) {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(content, 1, wxEXPAND | wxALL, dialog->FromDIP(kDialogMargin));
    return outer;
}

void CentreOnParentWhenShown(wxDialog* dialog, bool fit) {
    dialog->CentreOnParent();
    // Every call binds one more handler. The event is skipped so that any other show handlers
    // still run.
    dialog->Bind(wxEVT_SHOW, [dialog, fit](wxShowEvent& event) {
        if (event.IsShown()) {
            if (fit) dialog->Fit();
            dialog->CentreOnParent();
        }
        event.Skip();
    });
}

}  // namespace style
