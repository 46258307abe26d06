#include "advanced/legend.h"

#include "advanced/interval_host.h"
#include "model/interval_text.h"
#include "model/program_summary.h"
#include "resources/accessibility.h"
#include "resources/style.h"

#include <wx/dcbuffer.h>
#include <wx/msgdlg.h>

#include <algorithm>

namespace {

const char* const kKeysDescription =
    // TRANSLATORS: what a screen reader says of the legend; Up, Down, Enter, Delete and Insert
    // are keys of the keyboard.
    wxTRANSLATE("Legend of the intervals. Up and Down choose an interval, Enter changes it, Delete "
                "deletes it, Insert adds one.");

}  // namespace

TarnelFeeder3LegendPanelBase::TarnelFeeder3LegendPanelBase(wxWindow* parent, wxWindowID id,
                                                           const wxPoint& pos, const wxSize& size,
                                                           long style, const wxString& name)
    : IntervalPanelBase(parent, id, pos, size, style, name) {
    SetMinSize(wxSize(size.x, -1));
    SetMaxSize(wxSize(size.x, -1));
    Bind(wxEVT_KEY_DOWN, &TarnelFeeder3LegendPanelBase::OnKeyDown, this);
    Bind(wxEVT_SET_FOCUS, &TarnelFeeder3LegendPanelBase::OnFocusChange, this);
    Bind(wxEVT_KILL_FOCUS, &TarnelFeeder3LegendPanelBase::OnFocusChange, this);
}

TarnelFeeder3LegendPanelBase::~TarnelFeeder3LegendPanelBase() {
    Unbind(wxEVT_KEY_DOWN, &TarnelFeeder3LegendPanelBase::OnKeyDown, this);
    Unbind(wxEVT_SET_FOCUS, &TarnelFeeder3LegendPanelBase::OnFocusChange, this);
    Unbind(wxEVT_KILL_FOCUS, &TarnelFeeder3LegendPanelBase::OnFocusChange, this);
}

TarnelFeeder3LegendPanel::TarnelFeeder3LegendPanel(wxWindow* parent, IntervalHost* host)
    : TarnelFeeder3LegendPanel(parent, host, nullptr) {}

TarnelFeeder3LegendPanel::TarnelFeeder3LegendPanel(wxWindow* parent,
                                                   const std::vector<TN3Interval>& interval_list)
    : TarnelFeeder3LegendPanel(parent, nullptr, &interval_list) {}

TarnelFeeder3LegendPanel::TarnelFeeder3LegendPanel(wxWindow* parent, IntervalHost* host,
                                                   const std::vector<TN3Interval>* interval_list)
    : TarnelFeeder3LegendPanelBase(parent, wxID_ANY, wxDefaultPosition,
                                   wxSize(parent->FromDIP(150), -1)),
      host(host),
      interval_list(interval_list),
      brushes(MakeIntervalBrushes()) {
    SetName("legend");
    SetAccessibleDescription(this, wxGetTranslation(kKeysDescription));
    Announce();
}

const std::vector<TN3Interval>& TarnelFeeder3LegendPanel::Intervals() const {
    if (host) return host->GetIntervalList();
    return interval_list ? *interval_list : no_intervals;
}

void TarnelFeeder3LegendPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Draw(dc, GetClientSize());
}

void TarnelFeeder3LegendPanel::Draw(wxDC& dc, wxSize client) {
    const std::vector<TN3Interval>& intervals = Intervals();
    const wxPoint last = BeginIntervalPaint(dc, this, client);
    const int w = last.x;
    const int h = last.y;

    // A light background of its own, like the week view's grid, keeps the title readable
    // under any theme.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, client.x, client.y);
    // Without a current entry to outline, a thick frame shows where the focus is; the entries
    // cover it, so that it never looks like an entry's outline.
    if (HasFocus() && !current) DrawFrame(dc, wxPen(*wxBLACK, 3), w, h);

    dc.SetTextForeground(*wxBLACK);
    // TRANSLATORS: the title drawn over the list of intervals beside the week view.
    const wxString title_text = _("Legend");
    const wxSize title = dc.GetTextExtent(title_text);
    dc.DrawText(title_text, w / 2 - title.x / 2, 5);

    int y = title.y + 10;
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(0, y, w, y);
    y += 5;

    // TRANSLATORS: "Every", "For": the labels of a legend entry's two lines, each followed by a
    // duration (hh:mm:ss): how often a feed starts, and how long each feed lasts.
    const wxString every = _("Every");
    // TRANSLATORS: the label of a legend entry's second line, before how long each feed lasts.
    const wxString for_label = _("For");
    const int line_height = dc.GetTextExtent(every).y + 2;
    const int box_height = 2 * line_height;
    regions.clear();
    for (std::size_t k = 0; k < intervals.size(); ++k) {
        const wxBrush& brush = brushes[k % brushes.size()];
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(brush);
        dc.DrawRectangle(0, y, w, box_height);
        regions.push_back(TN3Region{0, y, w, box_height});

        const wxColour text_colour = style::TextColourOn(brush.GetColour());
        dc.SetTextForeground(text_colour);
        if (current == k && HasFocus()) {
            // The keyboard's entry: two pixels along the inside of its box, in the colour of
            // its text, clear of the text.
            dc.SetPen(wxPen(text_colour));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(0, y, w + 1, box_height);
            dc.DrawRectangle(1, y + 1, w - 1, box_height - 2);
        }

        const auto value_line = [&](const wxString& label, const std::string& value_text) {
            const wxString value = wxString::FromUTF8(value_text);
            dc.DrawText(label, 2, y);
            dc.DrawText(value, w - dc.GetTextExtent(value).x - 2, y);
            y += line_height;
        };
        value_line(every, intervals[k].GetOffTime());
        value_line(for_label, intervals[k].GetOnTime());
    }

    DrawFrame(dc, *wxBLACK_PEN, w, h);
}

void TarnelFeeder3LegendPanel::DrawFrame(wxDC& dc, const wxPen& pen, int w, int h) {
    dc.SetPen(pen);
    dc.DrawLine(0, 0, w, 0);
    dc.DrawLine(w, 0, w, h);
    dc.DrawLine(w, h, 0, h);
    dc.DrawLine(0, h, 0, 0);
}

void TarnelFeeder3LegendPanel::OnLeftDown(wxMouseEvent& event) {
    const std::vector<TN3Interval>& intervals = Intervals();
    const wxPoint point = event.GetPosition();
    std::size_t hit = 0;
    while (hit < regions.size()) {
        const TN3Region& r = regions[hit];
        if (r.x <= point.x && point.x <= r.x + r.width && r.y <= point.y &&
            point.y <= r.y + r.height)
            break;
        ++hit;
    }
    // The rectangles come from the last paint; one whose interval has gone since is ignored.
    if (hit == regions.size() || hit >= intervals.size()) return;

    SelectEntry(hit);
    ModifyIntervalFrom(this, host, intervals, hit);
    ListChanged();
}

void TarnelFeeder3LegendPanel::OnKeyDown(wxKeyEvent& event) {
    const std::vector<TN3Interval>& intervals = Intervals();
    // The list may have changed through the week view since the last key.
    ListChanged();
    const std::size_t last = intervals.empty() ? 0 : intervals.size() - 1;
    switch (event.GetKeyCode()) {
        case WXK_UP:
        case WXK_LEFT:
        case WXK_NUMPAD_UP:
        case WXK_NUMPAD_LEFT:
            SelectEntry(current && *current > 0 ? *current - 1 : 0);
            return;
        case WXK_DOWN:
        case WXK_RIGHT:
        case WXK_NUMPAD_DOWN:
        case WXK_NUMPAD_RIGHT:
            SelectEntry(current ? *current + 1 : 0);
            return;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            SelectEntry(0);
            return;
        case WXK_END:
        case WXK_NUMPAD_END:
            SelectEntry(last);
            return;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            ModifyCurrentEntry();
            return;
        case WXK_DELETE:
        case WXK_NUMPAD_DELETE:
            DeleteCurrentEntry();
            return;
        case WXK_INSERT:
        case WXK_NUMPAD_INSERT:
            if (host) host->AddInterval();
            ListChanged();
            return;
        case WXK_TAB:
        case WXK_NUMPAD_TAB:
            // Asking for every key (wxWANTS_CHARS) takes Tab out of Windows' own navigation.
            if (!event.HasAnyModifiers() || event.GetModifiers() == wxMOD_SHIFT) {
                Navigate((event.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                            : wxNavigationKeyEvent::IsForward) |
                         wxNavigationKeyEvent::FromTab);
                return;
            }
            break;
    }
    event.Skip();
}

void TarnelFeeder3LegendPanel::OnFocusChange(wxFocusEvent& event) {
    // The current entry, or the frame without one, shows and is said as the focus arrives.
    if (event.GetEventType() == wxEVT_SET_FOCUS) ListChanged();
    Refresh();
    event.Skip();
}

void TarnelFeeder3LegendPanel::SelectEntry(std::optional<std::size_t> index) {
    const std::vector<TN3Interval>& intervals = Intervals();
    if (intervals.empty()) index.reset();
    if (index) index = std::min(*index, intervals.size() - 1);
    const bool changed = index != current;
    current = index;
    Announce();
    Refresh();
    if (changed && host) host->CurrentIntervalChanged();
}

void TarnelFeeder3LegendPanel::ListChanged() { SelectEntry(current); }

void TarnelFeeder3LegendPanel::Announce() {
    const std::vector<TN3Interval>& intervals = Intervals();
    wxString name;
    if (current) {
        // The entry, and what it feeds on each of its days.
        const wxString entry =
            wxString::FromUTF8(LegendEntryText(*current, intervals.size(), intervals[*current]));
        const wxString feeds = wxString::FromUTF8(IntervalFeedsText(intervals[*current]));
        // TRANSLATORS: a legend entry as a screen reader says it: the entry ("Interval 1 of 3:
        // Monday, 06:00:00 to 18:00:00, every 00:15:00 for 00:00:30"), then what it feeds in a
        // day ("48 feeds, 24 minutes a day").
        name = wxString::Format(_("%s; %s"), entry, feeds);
    } else if (intervals.empty()) {
        // TRANSLATORS: what a screen reader says of an empty legend.
        name = _("Legend, no intervals");
    } else {
        name = wxString::Format(
            // TRANSLATORS: what a screen reader says of the legend, with the number of its intervals.
            wxPLURAL("Legend, %zu interval", "Legend, %zu intervals", intervals.size()), intervals.size());
    }
    // Said again only when it changes: a screen reader repeats a name that is set anew.
    if (GetAccessibleName(this) != name) SetAccessibleName(this, name);
}

void TarnelFeeder3LegendPanel::ModifyCurrentEntry() {
    const std::vector<TN3Interval>& intervals = Intervals();
    ListChanged();
    if (!current) return;
    ModifyIntervalFrom(this, host, intervals, *current);
    ListChanged();
}

void TarnelFeeder3LegendPanel::DeleteCurrentEntry() {
    const std::vector<TN3Interval>& intervals = Intervals();
    ListChanged();
    if (!current) return;
    const std::size_t index = *current;
    wxMessageDialog question(
        this,
        // TRANSLATORS: asks before an interval is deleted: its place in the list, the number of
        // intervals, then the interval as text ("Monday, 06:00:00 to 18:00:00, every 00:15:00
        // for 00:00:30").
        wxString::Format(_("Delete interval %zu of %zu: %s?"), index + 1, intervals.size(),
                         wxString::FromUTF8(IntervalText(intervals[index]))),
        // TRANSLATORS: the title of the question before an interval is deleted; "Tarnel Feeder" is
        // the product's name.
        _("Tarnel Feeder - Delete"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
    if (question.ShowModal() != wxID_YES) return;
    if (host) {
        host->ChangeIntervals(IntervalChange{IntervalEdit::kDelete, index, intervals[index], intervals[index]});
        host->UpdateIntervals();
    }
    ListChanged();
}

void TarnelFeeder3LegendPanel::SetSaveStatus(bool status) {
    if (host) host->SetIntervalsSaveStatus(status);
}
