#pragma once
// The program's look, defined once for every window: the large font of the editors and
// dialogs, the colours, and the margin that keeps a dialog's controls off its edges.

#include "resources/palette.h"

#include <wx/colour.h>
#include <wx/font.h>

#include <cstddef>

class wxDialog;
class wxSizer;
class wxTextCtrl;
class wxWindow;

namespace style {

// Logical pixels between a dialog's edge and its content, as the platform's dialogs keep.
constexpr int kDialogMargin = 12;

// The 20-point font of the default family that every editor, dialog and large button uses.
wxFont LargeFont();

wxColour Colour(palette::Rgb rgb);
// The band colour of the interval at a list position (the week view and the legend).
wxColour IntervalColour(std::size_t position);
// The background of a field whose text would be refused.
wxColour InvalidFieldColour();
// Black or white, whichever reads better on background.
wxColour TextColourOn(const wxColour& background);
// The day toggles' colours for the theme's button face (palette::ToggleColoursOn).
palette::ToggleColours DayToggleColours();

// Gives a time field the large font and a width of at least min_width logical pixels, and
// enough to show any time text the program writes (the longest duration, its digits drawn as
// the font's widest digit).
void SizeTimeField(wxTextCtrl* field, int min_width);

// A sizer holding content with kDialogMargin around it; set it on dialog in place of content.
wxSizer* WithDialogMargin(wxWindow* dialog, wxSizer* content);

// Places dialog centred on its parent, now and each time it is shown, when its controls have
// the sizes of the platform's theme (GTK gives them only then; with fit the dialog is fitted
// to them first): Windows would put a dialog without a place of its own near the screen's
// corner, away from the window it belongs to.
void CentreOnParentWhenShown(wxDialog* dialog, bool fit);

}  // namespace style
