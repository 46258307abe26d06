/*
 * Draws the program's intervals as coloured bands on a grid of seven day columns by twenty-four
 * hours, shows a tooltip for the band under the pointer, and opens the interval dialog on a click
 * or for Add. Every read goes through GetIntervalList, which is the host's list or an empty one;
 * edits reach the host's ChangeIntervals and file loads reach LoadIntervals. Draw asks each
 * interval for its regions at the grid's size, and DrawLabel, later in the same Draw, reads those
 * regions to see which band lies under each label. XML and the device message are written from the
 * same list.
 */
#include "advanced/week_view.h"

#include "advanced/interval_dialog.h"
#include "advanced/interval_host.h"
#include "files/advanced_program_file.h"
#include "messages/interval_message.h"
#include "model/interval_text.h"
#include "model/program.h"
#include "model/program_summary.h"
#include "resources/accessibility.h"
#include "xml/xml_tag.h"

#include <wx/dcbuffer.h>
#include <wx/region.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

namespace {
// Changes only an ASCII lower-case first letter, so "x a day" becomes "X a day"; empty text or a
// leading digit is left as it is.
std::string CapitalFirst(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}
}  // namespace

TarnelFeeder3APanelBase::TarnelFeeder3APanelBase(wxWindow* parent, wxWindowID id,
                                                 const wxPoint& pos, const wxSize& size,
                                                 long style, const wxString& name)
    : IntervalPanelBase(parent, id, pos, size, style, name) {
    SetSizer(new wxBoxSizer(wxVERTICAL));
    Layout();
}

TarnelFeeder3APanel::TarnelFeeder3APanel(wxWindow* parent, IntervalHost* host)
    : TarnelFeeder3APanelBase(parent),
      day_names{_("Sunday"), _("Monday"), _("Tuesday"), _("Wednesday"), _("Thursday"), _("Friday"),
                _("Saturday")},
      brushes(MakeIntervalBrushes()),
      host(host) {
    SetName("week_view");
    SetAccessibleName(this, _("Week view"));
    Bind(wxEVT_MOTION, &TarnelFeeder3APanel::OnMotion, this);
}

wxString TarnelFeeder3APanel::BandTipAt(const wxPoint& point) const {
    const std::vector<TN3Interval>& intervals = GetIntervalList();
    for (const TN3Interval& interval : intervals) {
        // The first interval that is hit answers, so the tip and a click both name the band
        // painted on top.
        if (!interval.TestHit(point.x, point.y)) continue;
        return wxString::FromUTF8(IntervalText(interval) + "\n" + CapitalFirst(IntervalFeedsText(interval)));
    }
    return wxString();
}

void TarnelFeeder3APanel::OnMotion(wxMouseEvent& event) {
    const wxString tip = BandTipAt(event.GetPosition());
    // Set only when it changes, so that the tip does not flicker as the pointer moves in a band.
    if (tip != GetToolTipText()) {
        if (tip.empty()) {
            // An empty tip removes the tooltip rather than showing an empty one.
            UnsetToolTip();
        } else {
            SetToolTip(tip);
        }
    }
    event.Skip();
}

void TarnelFeeder3APanel::Draw(wxDC& dc, wxSize client) {
    const std::vector<TN3Interval>& intervals = GetIntervalList();
    const wxPoint last = BeginIntervalPaint(dc, this, client);
    const int w = last.x;
    const int h = last.y;
    // Whole cells only: a 500 by 300 client gives w 499 and col 71, h 299 and row 12, so the grid
    // spans 497 by 288 and the strip left over keeps the background colour.
    const int col = w / 7;
    const int row = h / 24;

    // The grid brings its own light background, so bands and labels read the same
    // under any theme.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(0, 0, client.x, client.y);
    dc.SetBrush(*wxWHITE_BRUSH);
    // The extra pixel takes in the right and bottom grid lines at x = 7 * col and y = 24 * row.
    dc.DrawRectangle(0, 0, 7 * col + 1, 24 * row + 1);

    // Last to first, so the first interval lies on top where bands overlap.
    for (std::size_t i = intervals.size(); i-- > 0;) {
        // The colour goes by position and cycles through the palette, as the legend's entries do.
        dc.SetBrush(brushes[i % brushes.size()]);
        for (const TN3Region& region : intervals[i].GenRegions(7 * col, 24 * row))
            if (region.width > 0 && region.height > 0)
                dc.DrawRectangle(region.x, region.y, region.width, region.height);
    }

    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (int d = 0; d < 7; ++d) {
        const int x0 = d * col;
        const int x1 = x0 + col;
        // Six boxes of four hours per day: the box at hour 8 spans 8 * row to 12 * row and is
        // labelled "8:00", and the box at hour 0 carries the day's name.
        for (int hour = 0; hour < 24; hour += 4) {
            const int y_top = hour * row;
            const int y_bottom = (hour + 4) * row;
            const wxString label = hour == 0 ? day_names[d] : wxString::Format("%d:00", hour);
            const wxSize text = dc.GetTextExtent(label);
            // The label is centred on the column at the top of its box, so a long one can run into
            // the next column; DrawLabel colours each part separately.
            DrawLabel(dc, label, wxRect(wxPoint(x0 - text.x / 2 + col / 2, y_top), text));
            dc.DrawLine(x0, y_top, x0, y_bottom);
            dc.DrawLine(x0, y_bottom, x1, y_bottom);
            dc.DrawLine(x1, y_bottom, x1, y_top);
            dc.DrawLine(x1, y_top, x0, y_top);
        }
    }
}

void TarnelFeeder3APanel::DrawLabel(wxDC& dc, const wxString& label, const wxRect& rect) {
    // A label may cross a band's edge, or run into the next day's column: each part of it is
    // drawn in the colour that reads best on what lies under that part. The topmost band is
    // the first interval's, as painted; the grid's white lies under the rest.
    // A glyph may reach a pixel past the measured extent.
    const std::vector<TN3Interval>& intervals = GetIntervalList();
    wxRegion uncovered(wxRect(rect).Inflate(2));
    // First to last is top to bottom as painted, so each band takes only what higher bands left;
    // the loop stops once nothing is left.
    for (std::size_t i = 0; i < intervals.size() && !uncovered.IsEmpty(); ++i) {
        wxRegion under_band;
        for (const TN3Region& region : intervals[i].regions)
            if (region.width > 0 && region.height > 0)
                under_band.Union(wxRect(region.x, region.y, region.width, region.height));
        under_band.Intersect(uncovered);
        if (under_band.IsEmpty()) continue;
        DrawLabelPart(dc, label, rect.GetTopLeft(), under_band,
                      style::TextColourOn(style::IntervalColour(i)));
        // Removes these pixels so a band lower down does not draw over them again.
        uncovered.Subtract(under_band);
    }
    // What no band covers lies on the white grid or the background, so it is drawn in black.
    DrawLabelPart(dc, label, rect.GetTopLeft(), uncovered, *wxBLACK);
}

void TarnelFeeder3APanel::DrawLabelPart(wxDC& dc, const wxString& label, const wxPoint& at,
                                        const wxRegion& part, const wxColour& colour) {
    dc.SetTextForeground(colour);
    for (wxRegionIterator piece(part); piece; ++piece) {
        // A clipper takes one rectangle, so a region made of several is drawn piece by piece; each
        // clip is undone at the end of its pass.
        wxDCClipper clip(dc, piece.GetRect());
        dc.DrawText(label, at);
    }
}

void TarnelFeeder3APanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Draw(dc, GetClientSize());
}

void TarnelFeeder3APanel::OnLeftDown(wxMouseEvent& event) {
    const wxPoint point = event.GetPosition();
    const std::vector<TN3Interval>& intervals = GetIntervalList();
    std::size_t hit = 0;
    while (hit < intervals.size() && !intervals[hit].TestHit(point.x, point.y)) ++hit;
    if (hit == intervals.size()) return;

    // No Refresh here: the host's UpdateIntervals repaints, and without a host nothing changes.
    ModifyIntervalFrom(this, host, intervals, hit);
}

void TarnelFeeder3APanel::OnAdd() {
    // TRANSLATORS: the title of the dialog that adds an interval; "Tarnel Feeder" is the product's
    // name.
    TarnelFeeder3IntervalDialog dialog(this, _("Tarnel Feeder - Add"), false);
    if (dialog.ShowModal() == TarnelFeeder3IntervalDialog::kAccepted && host) {
        const TN3Interval added = dialog.GetInterval();
        // The index is the list's current size, so the new interval goes at the end.
        host->ChangeIntervals(IntervalChange{IntervalEdit::kAdd, GetIntervalList().size(), added, added});
    }
    Refresh();
}

void TarnelFeeder3APanel::SetSaveStatus(bool status) {
    if (host) host->SetIntervalsSaveStatus(status);
}

void TarnelFeeder3APanel::GetXML(XML_Tag& parent) {
    WriteAdvancedProgramBody(parent, kAdvancedDeviceName, GetIntervalList());
}

bool TarnelFeeder3APanel::SetXML(const XML_Tag& parent) {
    // Works on a copy so that a failed read leaves the list as it was; read intervals join the end
    // of that copy.
    std::vector<TN3Interval> read = GetIntervalList();
    if (!ReadAdvancedProgramBody(parent, read)) return false;
    // Replaces the host's list with nothing to undo; without a host the read intervals are
    // dropped, yet the call still returns true.
    if (host) host->LoadIntervals(read);
    Refresh();
    return true;
}

void TarnelFeeder3APanel::AppendMessage(std::vector<std::uint8_t>& message) {
    AppendIntervalMessage(message, GetIntervalList());
}

const std::vector<TN3Interval>& TarnelFeeder3APanel::GetIntervalList() const {
    // no_intervals is an empty member, so the reference stays valid for the panel's whole life.
    return host ? host->GetIntervalList() : no_intervals;
}
