#pragma once
// IntervalPanelBase and the parts the week view and the legend share: both paint the interval
// list in its colours and change an interval through the interval dialog on a click.

#include "model/program_change.h"
#include "model/tn3_interval.h"
#include "resources/palette.h"

#include <wx/brush.h>
#include <wx/panel.h>

#include <array>
#include <cstddef>
#include <vector>

class IntervalHost;
class wxDC;

// Builds a panel that paints every pixel of its client area itself and connects its click and
// paint; its handlers only skip.
class IntervalPanelBase : public wxPanel {
public:
    IntervalPanelBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                      long style, const wxString& name);
    ~IntervalPanelBase() override;

protected:
    virtual void OnLeftDown(wxMouseEvent& event) { event.Skip(); }
    virtual void OnPaint(wxPaintEvent& event) { event.Skip(); }
};

using IntervalBrushes = std::array<wxBrush, palette::kIntervalColourCount>;
// One solid brush per interval colour, in palette order.
IntervalBrushes MakeIntervalBrushes();

// Prepares dc for painting view over a client area of the given size: lines and band edges on
// whole pixels (blending would grey them), the view's font, and text on a transparent
// background. Returns the last pixel column and row of the area.
wxPoint BeginIntervalPaint(wxDC& dc, const wxWindow* view, wxSize client);

// The click on an interval of intervals: opens the dialog for modify with view as parent, hands
// the change it asks for to host's ChangeIntervals, then repaints host's views. Without a host
// the dialog changes nothing. Returns the dialog's result.
int ModifyIntervalFrom(wxWindow* view, IntervalHost* host, const std::vector<TN3Interval>& intervals,
                       std::size_t index);
