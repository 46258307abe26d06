#pragma once
// TarnelFeeder3LegendPanelBase and TarnelFeeder3LegendPanel: the narrow panel beside the week
// view that lists every interval's colour, frequency and duration, and opens it for editing
// by mouse or keyboard.

#include "advanced/interval_panel.h"
#include "model/tn3_interval.h"

#include <cstddef>
#include <optional>
#include <vector>

class IntervalHost;
class wxDC;
class wxPen;

// Builds the panel and connects its events; its handlers only skip.
class TarnelFeeder3LegendPanelBase : public IntervalPanelBase {
public:
    TarnelFeeder3LegendPanelBase(wxWindow* parent, wxWindowID id = wxID_ANY,
                                 const wxPoint& pos = wxDefaultPosition,
                                 const wxSize& size = wxSize(150, -1),
                                 // wxWANTS_CHARS: Windows hands the arrow keys and Enter
                                 // to the legend instead of moving the focus with them.
                                 long style = wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS,
                                 const wxString& name = wxEmptyString);
    ~TarnelFeeder3LegendPanelBase() override;

protected:
    virtual void OnKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnFocusChange(wxFocusEvent& event) { event.Skip(); }
};

class TarnelFeeder3LegendPanel : public TarnelFeeder3LegendPanelBase {
public:
    // Lists the intervals of host (whose list must exist already) and tells it of changes; it
    // must outlive the legend. Without a host it lists nothing.
    explicit TarnelFeeder3LegendPanel(wxWindow* parent, IntervalHost* host = nullptr);
    // Lists the given intervals, which must outlive the legend; no host hears of changes, and
    // the dialogs it opens change nothing.
    TarnelFeeder3LegendPanel(wxWindow* parent, const std::vector<TN3Interval>& interval_list);

    // Passes the status to the host, if there is one.
    virtual void SetSaveStatus(bool status);

    // Paints the legend for a client area of the given size and renews the entries'
    // rectangles, which the next click is tested against. While the legend has the keyboard
    // focus, the current entry is outlined.
    void Draw(wxDC& dc, wxSize client);

    // The legend is the keyboard's way to the intervals, those without a weekday included.
    bool AcceptsFocus() const override { return true; }
    bool AcceptsFocusFromKeyboard() const override { return true; }

    // The entry the keyboard and the Program menu work on: Enter modifies it, Delete deletes
    // it. None until the user chooses one (an arrow key, Home, End, or a click), so that the
    // first Down chooses the first entry.
    std::optional<std::size_t> GetCurrentEntry() const { return current; }
    // Opens the current entry's interval for modify, as Enter does.
    void ModifyCurrentEntry();
    // Asks whether to delete the current entry's interval and deletes it on Yes, as Delete does.
    void DeleteCurrentEntry();
    // The list was changed, by this legend or elsewhere: the current entry stays within it
    // (none when it is empty) and the accessible name says the entry as it is now.
    void ListChanged();
    // Makes the entry at index (kept within the list) current, or none, and says which it is.
    void SelectEntry(std::optional<std::size_t> index);

private:
    TarnelFeeder3LegendPanel(wxWindow* parent, IntervalHost* host,
                             const std::vector<TN3Interval>* interval_list);

    // The host's list, else the list given, else none.
    const std::vector<TN3Interval>& Intervals() const;

    // Gives the legend the accessible name of its current entry, or of the whole list.
    void Announce();
    // The four lines around a client area whose last pixel column and row are w and h.
    static void DrawFrame(wxDC& dc, const wxPen& pen, int w, int h);

protected:
    void OnLeftDown(wxMouseEvent& event) override;
    void OnPaint(wxPaintEvent& event) override;
    // Up and Down (Left and Right, Home and End) choose the current entry; Enter opens it for
    // modify; Delete asks and deletes it; Insert adds an interval; Tab and Shift+Tab move the
    // focus on and back, as the legend asks for every key. Other keys go on.
    void OnKeyDown(wxKeyEvent& event) override;
    void OnFocusChange(wxFocusEvent& event) override;

    IntervalHost* const host;
    const std::vector<TN3Interval> no_intervals;  // listed when there is neither host nor list
    const std::vector<TN3Interval>* const interval_list;
    std::vector<TN3Region> regions;
    IntervalBrushes brushes;
    std::optional<std::size_t> current;
};
