// File > Print and Print Preview: the program's page drawn at the page's resolution (its text
// lines, and an Advanced program's week view and legend where the layout puts them), the menu
// items, the print's outcomes and the preview window.

#include "advanced/advanced_test_support.h"
#include "app/program_printout.h"
#include "model/program_page.h"
#include "support/app_test_support.h"
#include "support/printers.h"
#include "support/wine.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using advanced_test::IntervalValues;
using style::IntervalColour;

// A4 at 150 pixels an inch: the page a printer DC of that resolution would give.
constexpr int kPagePpi = 150;
constexpr int kScreenPpi = 96;
const wxSize kPage(1240, 1754);

bool IsInk(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) < 200 || image.GetGreen(x, y) < 200 || image.GetBlue(x, y) < 200;
}

// Whether any pixel of rect (clipped to the image) is ink.
bool HasInk(const wxImage& image, wxRect rect) {
    rect.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
        for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
            if (IsInk(image, x, y)) return true;
    return false;
}

wxColour PixelAt(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Draws printout's page into a white bitmap of kPage, as a printer of kPagePpi would get it.
wxImage DrawPage(ProgramPrintout& printout) {
    wxBitmap bitmap(kPage, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    printout.SetPPIScreen(kScreenPpi, kScreenPpi);
    printout.SetPPIPrinter(kPagePpi, kPagePpi);
    printout.SetPageSizePixels(kPage.x, kPage.y);
    printout.SetPaperRectPixels(wxRect(wxPoint(0, 0), kPage));
    printout.SetPageSizeMM(210, 297);
    EXPECT_TRUE(printout.OnPrintPage(1));
    printout.SetDC(nullptr);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

class PrintoutTest : public testing::Test {
protected:
    void SetUp() override {
        owner = new wxFrame(nullptr, wxID_ANY, "printout owner", wxDefaultPosition, wxSize(400, 300));
        owner->Show();
        PumpFor(10);
    }
    void TearDown() override {
        owner->Destroy();
        PumpFor(10);
    }
    wxFrame* owner = nullptr;
};

TEST_F(PrintoutTest, EveryLineIsInkWhereThePageSaysAtThePagesScale) {
    SimpleProgram timing;
    timing.texts.feed_from = "06:00:00";
    timing.texts.feed_until = "18:00:00";
    struct Case {
        const char* name;
        Program program;
    };
    const Case cases[] = {
        {"simple timing, a summary longer than the page is wide", Program(timing)},
        {"advanced, a headline and day lines",
         Program(AdvancedProgram{{TN3Interval(0x7C, "06:00:00", "09:00:00", "00:00:30", "00:15:00")}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramPrintout printout(c.program, "feeder.qvl", "2026-12-13 15:04", owner);
        EXPECT_EQ(printout.GetLines(), ProgramPageLines("feeder.qvl", "2026-12-13 15:04", c.program));
        const wxImage page = DrawPage(printout);
        const ProgramPrintout::PageLayout& layout = printout.GetLastLayout();
        ASSERT_GE(layout.text_lines.size(), printout.GetLines().size());
        for (const wxRect& line : layout.text_lines) {
            SCOPED_TRACE(::testing::PrintToString(line));
            EXPECT_TRUE(wxRect(wxPoint(0, 0), kPage).Contains(line)) << "off the page";
            EXPECT_TRUE(HasInk(page, line)) << "no text where the line is placed";
        }
        // The lines keep to the page: on screen its font would be kPagePpi / kScreenPpi smaller.
        const double screen_height = owner->GetCharHeight();
        EXPECT_GE(layout.text_lines[1].height, screen_height * kPagePpi / kScreenPpi * 0.8);
        EXPECT_LE(layout.text_lines[1].height, screen_height * kPagePpi / kScreenPpi * 1.25);
        // A blank line parts the program's name, date and type from its summary, and nothing
        // lies below the last line but the week view. Glyphs and lines may reach a logical
        // unit (here 1.6 pixels) past their measured place: GDI rounds scaled text to it.
        const int slack = 2 * kPagePpi / kScreenPpi + 1;
        const wxRect head_end = layout.text_lines[kPageHeadLines - 1];
        const wxRect summary = layout.text_lines[kPageHeadLines];
        EXPECT_FALSE(HasInk(page, wxRect(0, head_end.GetBottom() + slack, kPage.x,
                                         summary.GetTop() - head_end.GetBottom() - 2 * slack)));
        const int below = layout.text_lines.back().GetBottom() + slack;
        const int until = layout.week_view.IsEmpty() ? kPage.y : layout.week_view.GetTop() - slack;
        EXPECT_FALSE(HasInk(page, wxRect(0, below, kPage.x, until - below)));
    }
}

TEST_F(PrintoutTest, TheWeekViewAndLegendShowTheBandsWhereTheirTimesAre) {
    // Monday 06:00-18:00, Wednesday 00:00-12:00; nothing on Sunday.
    const Program program(AdvancedProgram{{TN3Interval(0x04, "06:00:00", "18:00:00", "00:00:30", "00:15:00"),
                                           TN3Interval(0x10, "00:00:00", "12:00:00", "00:01:00", "01:00:00")}});
    ProgramPrintout printout(program, "", "2026-12-13 15:04", owner);
    const wxImage page = DrawPage(printout);
    const ProgramPrintout::PageLayout& layout = printout.GetLastLayout();
    const wxRect week = layout.week_view;
    ASSERT_FALSE(week.IsEmpty());
    EXPECT_EQ(FindNamed(owner, "printed_views"), nullptr) << "the views drawn for the page stayed";
    EXPECT_GT(week.GetTop(), layout.text_lines.back().GetBottom()) << "the view lies under the text";
    EXPECT_TRUE(wxRect(wxPoint(0, 0), kPage).Contains(week));
    EXPECT_TRUE(wxRect(wxPoint(0, 0), kPage).Contains(layout.legend));
    EXPECT_GT(layout.legend.GetLeft(), week.GetRight()) << "the legend lies beside the view";
    // Drawn at the page's resolution: wider than the whole screen window it stands for.
    EXPECT_GT(week.width, kPage.x / 2);

    struct Probe {
        const char* name;
        int day;       // 0 Sunday
        double hour;   // away from the labels at the top of every fourth hour
        wxColour colour;
    };
    const Probe probes[] = {
        {"Monday 10:30", 1, 10.5, IntervalColour(0)},
        {"Monday 17:30", 1, 17.5, IntervalColour(0)},
        {"Monday 19:30", 1, 19.5, *wxWHITE},
        {"Monday 05:30", 1, 5.5, *wxWHITE},
        {"Wednesday 02:30", 3, 2.5, IntervalColour(1)},
        {"Wednesday 13:30", 3, 13.5, *wxWHITE},
        {"Sunday 10:30", 0, 10.5, *wxWHITE},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        const int x = week.x + static_cast<int>(week.width * (p.day + 0.25) / 7);
        const int y = week.y + static_cast<int>(week.height * p.hour / 24);
        EXPECT_EQ(PixelAt(page, x, y), p.colour);
    }
    int legend_colours[2] = {0, 0};
    for (int y = layout.legend.GetTop(); y <= layout.legend.GetBottom(); ++y)
        for (int k = 0; k < 2; ++k)
            legend_colours[k] += PixelAt(page, layout.legend.x + layout.legend.width / 2, y) == IntervalColour(k);
    EXPECT_GT(legend_colours[0], 0) << "the legend has no entry for the first interval";
    EXPECT_GT(legend_colours[1], 0) << "the legend has no entry for the second interval";
}

class PrintTest : public SimpleProgramTest {
protected:
    wxMenuItem* Item(const char* label) {
        wxMenuBar* menus = frame->GetMenuBar();
        return menus->FindItem(menus->FindMenuItem("File", label));
    }
    // Runs prints with outcome, noting each printout's lines and the paper it started from.
    void PrintWith(PrintOutcome outcome, wxPaperSize chosen = wxPAPER_NONE) {
        frame->SetPrintRunner([this, outcome, chosen](wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) {
            EXPECT_EQ(parent, frame.get());
            ++prints;
            printed_lines = dynamic_cast<ProgramPrintout&>(printout).GetLines();
            started_from = data.GetPrintData().GetPaperId();
            if (chosen != wxPAPER_NONE) data.GetPrintData().SetPaperId(chosen);
            return outcome;
        });
    }
    wxTopLevelWindow* PreviewWindow() {
        for (wxWindow* window : wxTopLevelWindows)
            if (window->GetLabel() == "Tarnel Feeder - Print Preview" && !window->IsBeingDeleted())
                return dynamic_cast<wxTopLevelWindow*>(window);
        return nullptr;
    }

    int prints = 0;
    std::vector<std::string> printed_lines;
    wxPaperSize started_from = wxPAPER_NONE;
};

TEST_F(PrintTest, PrintAndPreviewFollowTheSaveAsItemEnabledOnlyWithAProgram) {
    wxMenu* file = frame->GetMenuBar()->GetMenu(frame->GetMenuBar()->FindMenu("File"));
    const wxMenuItemList& items = file->GetMenuItems();
    std::vector<wxString> labels;
    for (const wxMenuItem* item : items) labels.push_back(item->IsSeparator() ? "-" : item->GetItemLabelText());
    const std::vector<wxString> expected{"New...", "-", "Open...", "Open Recent", "-", "Save...", "Save As...",
                                         "-", "Print...", "Print Preview", "-", "Exit"};
    EXPECT_EQ(labels, expected);

    EXPECT_TRUE(Item("Print...")->IsEnabled());
    EXPECT_TRUE(Item("Print Preview")->IsEnabled());
    frame->SetSaveStatus(false);
    frame->Clear();
    EXPECT_FALSE(Item("Print...")->IsEnabled()) << "enabled in the empty state";
    EXPECT_FALSE(Item("Print Preview")->IsEnabled()) << "enabled in the empty state";
    PrintWith(PrintOutcome::kPrinted);
    frame->PrintProgram();
    frame->PreviewProgram();
    EXPECT_EQ(prints, 0);
    EXPECT_EQ(PreviewWindow(), nullptr);
    ASSERT_NE(advanced_test::NewAdvancedProgram(frame, {}), nullptr);
    EXPECT_TRUE(Item("Print...")->IsEnabled());
    EXPECT_TRUE(Item("Print Preview")->IsEnabled());
}

TEST_F(PrintTest, PrintTakesTheTypingAndKeepsThePaperChosenAndSaysWhenItFails) {
    PrintWith(PrintOutcome::kPrinted, wxPAPER_LETTER);
    // Typed, not committed: the page shows it all the same.
    ASSERT_TRUE(FocusOn(Field("feed_every_text")));
    Field("feed_every_text")->SetValue("01:00:00");
    Menu("File", "Print...");
    ASSERT_EQ(prints, 1);
    ASSERT_EQ(printed_lines.size(), kPageHeadLines + 1);
    EXPECT_EQ(printed_lines[0], "Untitled program");
    EXPECT_EQ(printed_lines[2], "Simple: Timing");
    EXPECT_NE(printed_lines[3].find("every hour"), std::string::npos) << printed_lines[3];
    EXPECT_EQ(frame->GetPrintData().GetPaperId(), wxPAPER_LETTER);

    struct Case {
        const char* name;
        PrintOutcome outcome;
    };
    // A cancelled print says nothing (an unexpected message box fails the test); a failed one
    // says what happened and what to do; neither changes the paper.
    const Case cases[] = {{"cancelled", PrintOutcome::kCancelled}, {"failed", PrintOutcome::kFailed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintWith(c.outcome, wxPAPER_A3);
        if (c.outcome == PrintOutcome::kFailed) {
            wxTEST_DIALOG(Menu("File", "Print..."),
                          ExpectMessageBox(wxID_OK, "Quorvel - Print error",
                                           "The program could not be printed: the printer or the print system "
                                           "reported an error.\n\nCheck that the printer is switched on, "
                                           "connected and set up, or choose another printer (or print to a "
                                           "file), and print again."));
        } else {
            Menu("File", "Print...");
        }
        EXPECT_EQ(started_from, wxPAPER_LETTER) << "the print did not start from the last paper";
        EXPECT_EQ(frame->GetPrintData().GetPaperId(), wxPAPER_LETTER);
    }
}

TEST_F(PrintTest, PreviewOpensBesideTheWindowAndCloses) {
    const IntervalValues weekdays{0x7C, "06:00:00", "09:00:00", "00:00:30", "00:15:00"};
    frame->SetSaveStatus(false);
    ASSERT_NE(advanced_test::NewAdvancedProgram(frame, {weekdays}), nullptr);
    if (RunningUnderWine()) {
        // Wine here has no printer (no printing system behind it: a printer DC for the default
        // print data is not OK), and the Windows preview lays the page out for the printer, so
        // it cannot be made; the window says so, as on a Windows computer with no printer.
        wxTEST_DIALOG(Menu("File", "Print Preview"),
                      ExpectMessageBox(wxID_OK, "Quorvel - Print Preview error",
                                       "The print preview could not be shown: the print system found no printer "
                                       "to lay out the page for.\n\nSet up a printer, then try again."));
        EXPECT_EQ(PreviewWindow(), nullptr);
        return;
    }
    Menu("File", "Print Preview");
    ASSERT_TRUE(PumpUntil([&] { return PreviewWindow() != nullptr; })) << "no preview window";
    wxTopLevelWindow* preview = PreviewWindow();
    PumpFor(100);  // it paints its page
    EXPECT_TRUE(preview->IsShown());
    EXPECT_TRUE(frame->IsEnabled()) << "the preview is not modeless";
    EXPECT_NE(dynamic_cast<ProgramPanelTARNEL3A*>(frame->GetProgramPanel()), nullptr);
    preview->Close(true);
    EXPECT_TRUE(PumpUntil([&] { return PreviewWindow() == nullptr; })) << "the preview did not close";
    EXPECT_TRUE(frame->IsEnabled());
}

}  // namespace
