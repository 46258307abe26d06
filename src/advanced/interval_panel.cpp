/*
 * Holds the pieces the week view and the legend share. A base panel binds click and paint to
 * virtual handlers, and there is one brush per interval colour. BeginIntervalPaint sets up each
 * view's Draw, and ModifyIntervalFrom is the path a click takes: it runs the interval dialog and
 * hands the resulting change to the host.
 */
#include "advanced/interval_panel.h"

#include "advanced/interval_dialog.h"
#include "advanced/interval_host.h"
#include "resources/style.h"

#include <wx/dc.h>
#include <wx/graphics.h>

IntervalPanelBase::IntervalPanelBase(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
    // Both views paint through wxAutoBufferedPaintDC, which needs this style; it also stops a
    // background erase from flickering under the painted pixels.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_LEFT_DOWN, &IntervalPanelBase::OnLeftDown, this);
    Bind(wxEVT_PAINT, &IntervalPanelBase::OnPaint, this);
}

IntervalPanelBase::~IntervalPanelBase() {
    Unbind(wxEVT_LEFT_DOWN, &IntervalPanelBase::OnLeftDown, this);
    Unbind(wxEVT_PAINT, &IntervalPanelBase::OnPaint, this);
}

IntervalBrushes MakeIntervalBrushes() {
    IntervalBrushes brushes;
    for (std::size_t k = 0; k < brushes.size(); ++k)
        brushes[k] = wxBrush(style::IntervalColour(k), wxBRUSHSTYLE_SOLID);
    return brushes;
}

wxPoint BeginIntervalPaint(wxDC& dc, const wxWindow* view, wxSize client) {
    if (wxGraphicsContext* context = dc.GetGraphicsContext())
        context->SetAntialiasMode(wxANTIALIAS_NONE);
    dc.SetFont(view->GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // The last pixel, not the size: a 500 by 300 client area gives (499, 299).
    return wxPoint(client.x - 1, client.y - 1);
}

int ModifyIntervalFrom(wxWindow* view, IntervalHost* host, const std::vector<TN3Interval>& intervals,
                       std::size_t index) {
    IntervalChange change;
    const int result = AskIntervalChange(view, intervals, index, &change);
    // With no host, the dialog's change is dropped and nothing is repainted.
    if (!host) return result;
    if (result == TarnelFeeder3IntervalDialog::kAccepted ||
        result == TarnelFeeder3IntervalDialog::kDeleted)
        host->ChangeIntervals(change);
    // Runs on every result, cancel included.
    host->UpdateIntervals();
    return result;
}
