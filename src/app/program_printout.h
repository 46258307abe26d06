#pragma once
// ProgramPrintout: the program on one printed page (its name, the date, its type, its summary
// and, for an Advanced program, the week view with its legend), and the print that runs it.

#include "model/feed_estimate.h"
#include "model/program.h"

#include <wx/gdicmn.h>
#include <wx/prntbase.h>

#include <functional>
#include <string>
#include <vector>

class wxDC;
class wxPrintDialogData;

class ProgramPrintout : public wxPrintout {
public:
    // Where the last drawn page put its parts, in the DC's device pixels.
    struct PageLayout {
        std::vector<wxRect> text_lines;  // one per line drawn (a long line takes several)
        wxRect week_view;                // empty unless the program is Advanced
        wxRect legend;
    };

    // The page of program (copied) as it stands, named file_name (empty for no file) and
    // printed at date. The week view and the legend are drawn by hidden windows made under
    // owner for the drawing only, in its font, so the window's own views keep their state.
    ProgramPrintout(const Program& program, const wxString& file_name, const wxString& date,
                    wxWindow* owner, const FeedEstimate& estimate = {});

    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* min_page, int* max_page, int* from_page, int* to_page) override;
    // Draws the page onto GetDC(): a screen pixel becomes its own size on paper
    // (MapScreenSizeToPage), so texts and the views are as large as on screen while the DC
    // draws them at its own resolution.
    bool OnPrintPage(int page) override;

    const std::vector<std::string>& GetLines() const { return lines; }
    const PageLayout& GetLastLayout() const { return layout; }

private:
    void DrawPage(wxDC& dc);
    // Draws the week view and the legend side by side filling area (logical units).
    void DrawWeek(wxDC& dc, const wxRect& area);

    const Program program;
    const std::vector<std::string> lines;
    wxWindow* const owner;
    PageLayout layout;
};

// How a print ended: printed, cancelled by the user (who needs no message), or failed.
enum class PrintOutcome { kPrinted, kCancelled, kFailed };

// Runs a print of printout, starting from data's choices and keeping the user's new ones in
// data when it prints.
using PrintRunner = std::function<PrintOutcome(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data)>;

// The toolkit's print: its print dialog, then the printer (on Linux also a PDF file).
PrintOutcome PrintWithDialog(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data);
