// GTK: the widget draws itself into an image surface, as it draws into its window, over its
// parent's background.
#include "support/window_pixels.h"

#include <wx/window.h>

#include <gtk/gtk.h>

#include <cstdint>

wxImage PaintedPixels(wxWindow* window) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !gtk_widget_get_realized(widget)) return wxImage();
    GtkAllocation area;
    gtk_widget_get_allocation(widget, &area);
    if (area.width <= 0 || area.height <= 0) return wxImage();

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, area.width, area.height);
    cairo_t* cr = cairo_create(surface);
    // What shows behind a widget that paints no background of its own (a label): its parent's.
    const wxWindow* behind = window->GetParent() ? window->GetParent() : window;
    const wxColour background = behind->GetBackgroundColour();
    cairo_set_source_rgb(cr, background.Red() / 255.0, background.Green() / 255.0, background.Blue() / 255.0);
    cairo_paint(cr);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    wxImage image(area.width, area.height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < area.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < area.width; ++x)
            image.SetRGB(x, y, (row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF);
    }
    cairo_surface_destroy(surface);
    return image;
}
