#pragma once
// TarnelFeeder3APanelBase and TarnelFeeder3APanel: the week view, the Advanced editor that
// draws the program's interval list on seven day columns by twenty-four hours.

#include "advanced/interval_panel.h"
#include "model/tn3_interval.h"
#include "resources/style.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class IntervalHost;
class XML_Tag;
class wxRegion;

// Builds the panel with an empty sizer; IntervalPanelBase connects its events.
class TarnelFeeder3APanelBase : public IntervalPanelBase {
public:
    TarnelFeeder3APanelBase(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxSize(500, 300),
                            long style = wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE,
                            const wxString& name = wxEmptyString);
};

class TarnelFeeder3APanel : public TarnelFeeder3APanelBase {
public:
    // host, when given, hears of the view's changes; it must outlive the view.
    explicit TarnelFeeder3APanel(wxWindow* parent, IntervalHost* host = nullptr);

    // Opens the dialog in Add mode and hands the accepted interval to the host, which appends it.
    virtual void OnAdd();
    // Passes the status to the host, if there is one.
    virtual void SetSaveStatus(bool status);
    // Adds "device" and the "TarnelFeeder3A" body of the list to the file's root element.
    virtual void GetXML(XML_Tag& parent);
    // Appends the intervals of the file's body to the list, through the host; false (list
    // untouched) when it is not accepted.
    virtual bool SetXML(const XML_Tag& parent);
    // Appends the interval count and one record per interval.
    virtual void AppendMessage(std::vector<std::uint8_t>& message);
    // The host's list (the program's), or an empty one without a host.
    virtual const std::vector<TN3Interval>& GetIntervalList() const;

    // The legend is the keyboard's way to the intervals; the view is for the mouse.
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // Paints the view for a client area of the given size and renews every interval's
    // rectangles, which the next click is tested against.
    void Draw(wxDC& dc, wxSize client);

    // What the band at point (client pixels of the last paint) is: the interval's days, hours
    // and timing, and its feeds on each of its days; empty where there is no band. The first
    // interval in the list answers where bands overlap, as a click does.
    wxString BandTipAt(const wxPoint& point) const;

protected:
    void OnLeftDown(wxMouseEvent& event) override;
    void OnPaint(wxPaintEvent& event) override;
    // The band under the pointer tells what it is in a tooltip.
    void OnMotion(wxMouseEvent& event);

    std::array<wxString, 7> day_names;
    IntervalBrushes brushes;

private:
    IntervalHost* const host;
    const std::vector<TN3Interval> no_intervals;

    // Draws label into rect, each part in black or white, whichever reads better on the band
    // or grid under that part.
    void DrawLabel(wxDC& dc, const wxString& label, const wxRect& rect);
    // Draws the part of label (drawn at at) that lies in part, in colour.
    static void DrawLabelPart(wxDC& dc, const wxString& label, const wxPoint& at,
                              const wxRegion& part, const wxColour& colour);
};
