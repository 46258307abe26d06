// Windows: the window's pixels copied from its device context, where it has just painted.
#include "support/window_pixels.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/window.h>

wxImage PaintedPixels(wxWindow* window) {
    if (!window) return wxImage();
    window->Update();
    const wxSize size = window->GetSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxWindowDC source(window);
        wxMemoryDC target(bitmap);
        target.Blit(0, 0, size.x, size.y, &source, 0, 0);
    }
    return bitmap.ConvertToImage();
}
