/*
 * Draws the program's SVG icon at seven square sizes, 16 to 256 pixels, into one bundle.
 */
#include "app/app_icons.h"

#include "resources/images.h"

wxIconBundle AppIconsFromSvg() {
    const wxBitmapBundle icon = images::AppIcon();
    wxIconBundle icons;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icons.AddIcon(icon.GetIcon(wxSize(size, size)));
    return icons;
}
