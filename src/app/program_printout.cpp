#include "app/program_printout.h"

#include "advanced/interval_host.h"
#include "advanced/legend.h"
#include "advanced/week_view.h"
#include "model/program_page.h"

#include <wx/dc.h>
#include <wx/panel.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <algorithm>

namespace {

// The margin inside the printable area, in hundredths of an inch (about 15 mm): printers
// that print to the paper's edge still leave the page a frame.
constexpr int kMarginInches100 = 60;

// The interval list of a page, for a week view drawn for printing only: it changes nothing.
class PrintedIntervals : public IntervalHost {
public:
    explicit PrintedIntervals(const std::vector<TN3Interval>& intervals) : intervals(intervals) {}
    const std::vector<TN3Interval>& GetIntervalList() const override { return intervals; }
    void ChangeIntervals(const IntervalChange&) override {}
    void LoadIntervals(const std::vector<TN3Interval>&) override {}
    void SetIntervalsSaveStatus(bool) override {}
    void UpdateIntervals() override {}
    void AddInterval() override {}
    void CurrentIntervalChanged() override {}

private:
    const std::vector<TN3Interval>& intervals;
};

// text cut at spaces into lines no wider than width on dc; a word wider than width stays
// whole on its own line.
std::vector<wxString> WrapText(wxDC& dc, const wxString& text, int width) {
    std::vector<wxString> wrapped;
    wxString line;
    for (const wxString& word : wxSplit(text, ' ', '\0')) {
        const wxString longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && dc.GetTextExtent(longer).x > width) {
            wrapped.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    wrapped.push_back(line);
    return wrapped;
}

wxRect DeviceRect(const wxDC& dc, const wxRect& logical) {
    const wxPoint top_left(dc.LogicalToDeviceX(logical.x), dc.LogicalToDeviceY(logical.y));
    const wxPoint bottom_right(dc.LogicalToDeviceX(logical.x + logical.width),
                               dc.LogicalToDeviceY(logical.y + logical.height));
    return wxRect(top_left, bottom_right - wxPoint(1, 1));
}

}  // namespace

ProgramPrintout::ProgramPrintout(const Program& program, const wxString& file_name, const wxString& date,
                                 wxWindow* owner, const FeedEstimate& estimate)
    : wxPrintout(file_name.empty() ? wxGetTranslation(kUntitledProgram) : file_name),
      program(program),
      lines(ProgramPageLines(file_name.utf8_string(), date.utf8_string(), program, estimate)),
      owner(owner) {}

void ProgramPrintout::GetPageInfo(int* min_page, int* max_page, int* from_page, int* to_page) {
    *min_page = *max_page = *from_page = *to_page = 1;
}

bool ProgramPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (page != 1 || !dc) return false;
    MapScreenSizeToPage();
    DrawPage(*dc);
    return true;
}

void ProgramPrintout::DrawPage(wxDC& dc) {
    layout = PageLayout();
    int ppi_x = 0, ppi_y = 0;
    GetPPIScreen(&ppi_x, &ppi_y);
    const wxRect page = GetLogicalPageRect();
    const int margin = std::max(1, ppi_x) * kMarginInches100 / 100;
    const wxRect area = page.Deflate(margin, std::max(1, ppi_y) * kMarginInches100 / 100);

    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    const wxFont font = owner ? owner->GetFont() : *wxNORMAL_FONT;
    wxFont title_font = font.Bold();
    title_font.SetFractionalPointSize(font.GetFractionalPointSize() * 1.5);

    int y = area.y;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        dc.SetFont(k == 0 ? title_font : font);
        const int line_height = dc.GetCharHeight();
        // A gap between the program's name, date and type and what it does.
        if (k == kPageHeadLines) y += line_height;
        for (const wxString& part : WrapText(dc, wxString::FromUTF8(lines[k]), area.width)) {
            const wxSize extent = dc.GetTextExtent(part);
            dc.DrawText(part, area.x, y);
            layout.text_lines.push_back(DeviceRect(dc, wxRect(wxPoint(area.x, y), extent)));
            y += line_height;
        }
        if (k == 0) y += line_height / 2;
    }

    if (!program.IsAdvanced()) return;
    dc.SetFont(font);
    y += dc.GetCharHeight();
    if (y >= area.GetBottom()) return;
    // Hours not taller than a line or two of text.
    const int height = std::min(area.GetBottom() - y, 24 * 2 * dc.GetCharHeight() + 1);
    DrawWeek(dc, wxRect(area.x, y, area.width, height));
}

void ProgramPrintout::DrawWeek(wxDC& dc, const wxRect& area) {
    if (!owner) return;
    // The views are windows; these are made hidden, for this page only, with the page's copy of
    // the list, so the window's own views keep their hit rectangles and focus.
    auto* holder = new wxPanel();
    holder->Hide();
    holder->Create(owner, wxID_ANY, wxDefaultPosition, wxSize(1, 1), wxTAB_TRAVERSAL, "printed_views");
    PrintedIntervals intervals(program.GetIntervals());
    auto* week = new TarnelFeeder3APanel(holder, &intervals);
    auto* legend = new TarnelFeeder3LegendPanel(holder, program.GetIntervals());
    week->SetBackgroundColour(*wxWHITE);

    const int legend_width = owner->FromDIP(150);
    const int gap = dc.GetCharWidth();
    // Whole columns and rows, so no strip of background shows beside the grid.
    const int col = std::max(1, (area.width - legend_width - gap - 1) / 7);
    const int row = std::max(1, (area.height - 1) / 24);
    const wxSize week_size(7 * col + 1, 24 * row + 1);
    const wxRect week_rect(area.GetTopLeft(), week_size);
    const wxRect legend_rect(area.x + week_size.x + gap, area.y, legend_width, week_size.y);

    const wxPoint origin = dc.GetLogicalOrigin();
    dc.SetLogicalOrigin(origin.x - week_rect.x, origin.y - week_rect.y);
    week->Draw(dc, week_size);
    dc.SetLogicalOrigin(origin.x - legend_rect.x, origin.y - legend_rect.y);
    legend->Draw(dc, legend_rect.GetSize());
    dc.SetLogicalOrigin(origin.x, origin.y);
    layout.week_view = DeviceRect(dc, week_rect);
    layout.legend = DeviceRect(dc, legend_rect);

    holder->Destroy();
}

PrintOutcome PrintWithDialog(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) {
    wxPrinter printer(&data);
    if (printer.Print(parent, &printout, true)) {
        data = printer.GetPrintDialogData();
        return PrintOutcome::kPrinted;
    }
    return wxPrinter::GetLastError() == wxPRINTER_ERROR ? PrintOutcome::kFailed : PrintOutcome::kCancelled;
}
