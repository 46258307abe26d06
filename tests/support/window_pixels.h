#pragma once
// The pixels a native control paints, as the toolkit draws it, for tests that judge colours on
// screen (contrast between states, text over backgrounds).

#include <wx/image.h>

class wxWindow;

// What window paints now over its whole size, in device pixels; an invalid image when the
// platform cannot say.
wxImage PaintedPixels(wxWindow* window);
