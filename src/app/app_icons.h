#pragma once
// The program's icon for its windows, in the sizes the system shows it.

#include <wx/iconbndl.h>

// The icon in the sizes the system shows it: on Windows the program's own icon resource, which
// Explorer shows too; elsewhere, or where the program carries none (the test programs), drawn
// from its SVG image.
wxIconBundle AppIcons();

// The icon drawn from its SVG image in the sizes a desktop uses, 16 to 256 pixels.
wxIconBundle AppIconsFromSvg();
