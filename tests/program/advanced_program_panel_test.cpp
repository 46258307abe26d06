// The Advanced program panel in the main window: its editors, the "Add" tool, the capacity
// gauge and the whole road from New through Save and Open to the message bytes.

#include "program/advanced_program_panel.h"

#include "advanced/advanced_test_support.h"
#include "advanced/legend.h"
#include "advanced/week_view.h"
#include "app/main_frame.h"
#include "doubles/simulated_remote.h"
#include "support/app_test_support.h"
#include "support/printers.h"
#include "usb/platform.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace advanced_test;

// Monday and Wednesday 06:00 to 18:00, 30 s every 15 min; Saturday 20:00 to 02:00, typed in
// the duration forms the dialog accepts.
const IntervalValues kWeekdays{0x14, "06:00:00", "18:00:00", "00:00:30", "00:15:00"};
// Typed with a one-digit hour and in "1 min" and "1 h" forms, which the panel later shows as
// 02:00:00, 00:01:00 and 01:00:00.
const IntervalValues kSaturdayNight{0x80, "20:00:00", "2:00:00", "1 min", "1 h"};

class AdvancedProgramPanelTest : public MainWindowTest {
protected:
    // Yields nullptr when the window shows another kind of panel, so tests assert on it before
    // use.
    ProgramPanelTARNEL3A* Panel() { return dynamic_cast<ProgramPanelTARNEL3A*>(frame->GetProgramPanel()); }
    wxButton* UsbButton() { return FindNamed<wxButton>(frame, "usb_program_button"); }
    // Checks the gauge, its tooltip, the USB button and the size text together. The gauge value
    // stops at 127 while the tooltip gives the full count, so 133 bytes shows 127.
    void ExpectSize(int bytes, bool usb_enabled) {
        EXPECT_EQ(Gauge()->GetValue(), std::min(bytes, 127));
        EXPECT_EQ(Gauge()->GetToolTipText(), wxString::Format("Program size: %d of 126 bytes", bytes));
        EXPECT_EQ(UsbButton()->IsEnabled(), usb_enabled);
        // Why "USB Program" is disabled shows beside the gauge, and only then.
        auto* size_text = FindNamed<wxStaticText>(frame, "size_text");
        ASSERT_NE(size_text, nullptr);
        EXPECT_EQ(size_text->IsShown(), !usb_enabled);
        if (usb_enabled) return;
        EXPECT_EQ(size_text->GetLabel(), wxString::Format("%d of 126 bytes: remove an interval", bytes));
        // Layout runs only once events are pumped, so positions are read after a short pump.
        PumpFor(10);
        EXPECT_TRUE(size_text->IsShownOnScreen());
        const wxRect text = size_text->GetRect();
        EXPECT_GE(text.width, size_text->GetBestSize().x) << "the text is clipped";
        // On its own line under the gauge and "USB Program".
        EXPECT_GT(text.GetTop(), Gauge()->GetRect().GetBottom());
        EXPECT_GT(text.GetTop(), UsbButton()->GetRect().GetBottom());
    }
    // Opens a program of nine intervals, one more than a remote takes.
    void OpenNineIntervals() {
        std::string body;
        for (int i = 0; i < 9; ++i)
            body += "<FeedInterval days=\"4\" start=\"06:00:00\" stop=\"18:00:00\" on=\"00:00:30\" off=\"00:15:00\"/>";
        const std::string path = dir.File("full.qvl");
        WriteWholeFile(path, "<Quorvel_9259 version=\"100\" device=\"TN3A\"><TarnelFeeder3A>" + body +
                                 "</TarnelFeeder3A></Quorvel_9259>\n");
        // wxTEST_DIALOG runs OpenProgram and answers its file dialog with this path.
        wxTEST_DIALOG(frame->OpenProgram(), ExpectFileDialog(path));
    }
};

TEST_F(AdvancedProgramPanelTest, NewShowsWeekViewLegendAndAnEmptyProgram) {
    ProgramPanelTARNEL3A* panel = NewAdvancedProgram(frame, {});
    ASSERT_NE(panel, nullptr);
    auto* view = FindNamed<TarnelFeeder3APanel>(panel, "week_view");
    auto* legend = FindNamed<TarnelFeeder3LegendPanel>(panel, "legend");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(view->GetParent(), FindNamed(panel, "program_window"));
    EXPECT_EQ(legend->GetParent(), view->GetParent());
    EXPECT_LT(view->GetPosition().x, legend->GetPosition().x);
    // The panel and the week view share one list object, so an interval edited in the view is the
    // one the panel encodes.
    EXPECT_EQ(&panel->GetIntervalList(), &view->GetIntervalList());

    EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer");
    EXPECT_FALSE(SaveToolEnabled());
    EXPECT_TRUE(Gauge()->IsShown());
    // With no intervals the message is only its 7 fixed bytes.
    ExpectSize(7, true);
    EXPECT_EQ(Message(), "57 04 90 01 00 01 96");
    std::string error = "untouched";
    // On success ValidateProgram leaves the error text as it was.
    EXPECT_TRUE(panel->ValidateProgram(&error));
    EXPECT_EQ(error, "untouched");
}

TEST_F(AdvancedProgramPanelTest, AddToolAppendsWhatTheDialogAccepted) {
    ProgramPanelTARNEL3A* panel = NewAdvancedProgram(frame, {});
    ASSERT_NE(panel, nullptr);

    IntervalValues shown;
    // Both the dialog's own cancel result and wxID_CANCEL must leave the list empty, Save disabled
    // and the title unmarked.
    for (int result : {int(TarnelFeeder3IntervalDialog::kCancelled), int(wxID_CANCEL)}) {
        wxTEST_DIALOG(PressAddTool(panel),
                      wxExpectModal<TarnelFeeder3IntervalDialog>(result, &kWeekdays, &shown,
                                                                 "Tarnel Feeder - Add"));
        EXPECT_TRUE(panel->GetIntervalList().empty());
        EXPECT_FALSE(SaveToolEnabled());
        EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer");
    }
    // These are the values the Add dialog opens with: all seven days, midnight to midnight, 30 s
    // every 15 min.
    EXPECT_EQ(Describe(shown), "0xFE 00:00:00-00:00:00 every 00:15:00 for 00:00:30");

    // An accepted dialog appends its values, marks the title with "*" and enables Save. The size
    // becomes 7 + 14 = 21.
    wxTEST_DIALOG(PressAddTool(panel),
                  wxExpectModal<TarnelFeeder3IntervalDialog>(TarnelFeeder3IntervalDialog::kAccepted,
                                                             &kSaturdayNight));
    EXPECT_EQ(Describe(panel->GetIntervalList()),
              std::vector<std::string>{"0x80 20:00:00-02:00:00 every 01:00:00 for 00:01:00"});
    EXPECT_TRUE(SaveToolEnabled());
    EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer - *");
    ExpectSize(21, true);
}

TEST_F(AdvancedProgramPanelTest, MoreThanEightIntervalsDisableUsbProgram) {
    ProgramPanelTARNEL3A* panel =
        NewAdvancedProgram(frame, std::vector<IntervalValues>(8, kWeekdays));
    ASSERT_NE(panel, nullptr);
    ExpectSize(119, true);

    wxTEST_DIALOG(PressAddTool(panel),
                  wxExpectModal<TarnelFeeder3IntervalDialog>(TarnelFeeder3IntervalDialog::kAccepted,
                                                             &kSaturdayNight));
    // The ninth interval takes the program to 133 bytes, so USB Program turns off and the reason
    // appears.
    ExpectSize(133, false);

    // Deleting one through the week view brings the program back within a remote's capacity.
    auto* view = FindNamed<TarnelFeeder3APanel>(panel, "week_view");
    // Drawing at 500 × 300 lays the regions out. The click at (456, 276) is 6 × 71 + 30 across, in
    // Saturday's column, and 23 × 12 down, inside the late part of kSaturdayNight.
    PaintToImage(wxSize(500, 300), [&](wxDC& dc, wxSize size) { view->Draw(dc, size); });
    wxTEST_DIALOG(ClickAt(view, 6 * 71 + 30, 23 * 12),
                  wxExpectModal<TarnelFeeder3IntervalDialog>(TarnelFeeder3IntervalDialog::kDeleted));
    EXPECT_EQ(panel->GetIntervalList().size(), 8u);
    ExpectSize(119, true);
}

TEST_F(AdvancedProgramPanelTest, SavedProgramOpensWithTheSameIntervalsAndMessage) {
    ASSERT_NE(NewAdvancedProgram(frame, {kWeekdays, kSaturdayNight}), nullptr);
    // Kept to compare with the intervals after the file is opened again.
    const std::vector<std::string> intervals = Describe(Panel()->GetIntervalList());
    EXPECT_EQ(intervals, (std::vector<std::string>{
                             "0x14 06:00:00-18:00:00 every 00:15:00 for 00:00:30",
                             "0x80 20:00:00-02:00:00 every 01:00:00 for 00:01:00",
                         }));

    const std::string path = dir.File("week.qvl");
    wxTEST_DIALOG(frame->SaveProgram(true), ExpectFileDialog(path));
    // Day masks are saved in decimal (0x14 is 20, 0x80 is 128), and times are written in two-digit
    // form.
    EXPECT_EQ(ReadWholeFile(path),
              WithLineEnds(
              "<Quorvel_9259 version=\"100\" device=\"TN3A\">\n"
              "\t<TarnelFeeder3A>\n"
              "\t\t<FeedInterval days=\"20\" start=\"06:00:00\" stop=\"18:00:00\" on=\"00:00:30\" off=\"00:15:00\"/>\n"
              "\t\t<FeedInterval days=\"128\" start=\"20:00:00\" stop=\"02:00:00\" on=\"00:01:00\" off=\"01:00:00\"/>\n"
              "\t</TarnelFeeder3A>\n"
              "</Quorvel_9259>\n\n"));
    EXPECT_FALSE(frame->GetSaveStatus());

    // A weak reference, since the new panel may be allocated where the old one was.
    wxWeakRef<ProgramPanel> old_panel = frame->GetProgramPanel();
    // Opening destroys the old panel, which clears the weak reference even if the new panel lands
    // at the same address.
    wxTEST_DIALOG(frame->OpenProgram(), ExpectFileDialog(path));
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(old_panel) << "the old panel was not replaced";
    EXPECT_EQ(Describe(Panel()->GetIntervalList()), intervals);
    EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer - week.qvl");
    EXPECT_FALSE(SaveToolEnabled());
    // Two intervals give 7 + 2 × 14 = 35 bytes.
    EXPECT_EQ(Message(),
              "57 20 90 1D 02 "
              "14 54 60 FE FD 20 00 00 75 30 00 0D 46 70 "
              "81 19 40 FE 1C 20 00 00 EA 60 00 36 04 20 "
              "22 F4");
    ExpectSize(35, true);
}

TEST_F(AdvancedProgramPanelTest, AnOpenedProgramBeyondCapacityCannotBeSent) {
    // A file beyond capacity still opens; only sending it is refused.
    OpenNineIntervals();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->GetIntervalList().size(), 9u);
    ExpectSize(133, false);
}

// The lines under the program with every text they can show at its longest (the size text of
// nine intervals, the count of two remotes this user may not open), at 800 x 600 and at the
// smallest size the window allows: the gauge keeps a usable width, and no control is cut or
// lies over another. ctest runs this once more on an Xvfb of exactly 800 x 600
// (program.small_screen).
TEST_F(AdvancedProgramPanelTest, TheLinesUnderTheProgramStayWholeAtEverySize) {
    usb_qvl::SimulatedPlatform remotes;
    usb_qvl::ScopedPlatform use_remotes(remotes);
    // Two simulated remotes that fail to open with EACCES give the longest count text.
    for (int i = 0; i < 2; ++i) remotes.AddRemote().open_error = EACCES;
    OpenNineIntervals();
    ASSERT_NE(Panel(), nullptr);
    ExpectSize(133, false);
    auto* count = FindNamed<wxStaticText>(frame, "plugged_remotes_text");
    ASSERT_NE(count, nullptr);
    // Windows needs no access rule, so there the count never says it is denied.
    const wxString longest = usb_qvl::IsPermissionError(EACCES)
                                 ? "2 remotes plugged in, but access to them is denied"
                                 : "2 remotes plugged in";
    // The count is refreshed by events, so the test waits for the label. On failure it prints the
    // label it found instead.
    ASSERT_TRUE(PumpUntil([&] { return count->GetLabel() == longest; }, 5000)) << count->GetLabel();

    struct Case {
        const char* name;
        wxSize size;
    };
    const Case cases[] = {{"800 x 600", wxSize(800, 600)}, {"the minimum size", frame->GetMinSize()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->SetSize(c.size);
        // A resize can take effect later, so the checks wait until the frame reports the new size.
        ASSERT_TRUE(PumpUntil([&] { return frame->GetSize() == c.size; })) << "the window is " << frame->GetSize().x << " x " << frame->GetSize().y;
        PumpFor(20);
        const wxRect inside(frame->GetProgramPanel()->GetClientSize());
        std::vector<std::pair<const char*, wxRect>> placed;
        // Each control must be on screen, inside the panel's client area and at full size (the
        // gauge at least kGaugeMinWidth in DIPs). It must also not overlap any control checked
        // before it, so every pair is compared once.
        for (const char* name : {"size_gauge", "size_text", "plugged_remotes_text", "usb_program_button"}) {
            SCOPED_TRACE(name);
            wxWindow* control = FindNamed(frame, name);
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(control->IsShownOnScreen());
            const wxRect rect = control->GetRect();
            EXPECT_TRUE(inside.Contains(rect)) << testing::PrintToString(rect) << " leaves the panel "
                                              << testing::PrintToString(inside);
            // The name is wrapped in std::string so the comparison is by text, not by pointer.
            if (name == std::string("size_gauge")) {
                EXPECT_GE(rect.width, control->FromDIP(ProgramPanel::kGaugeMinWidth));
            } else {
                EXPECT_GE(rect.width, control->GetBestSize().x) << "cut: " << control->GetLabel();
                EXPECT_GE(rect.height, control->GetBestSize().y) << "cut: " << control->GetLabel();
            }
            for (const auto& [other, other_rect] : placed)
                EXPECT_FALSE(rect.Intersects(other_rect)) << "over " << other << " at " << testing::PrintToString(other_rect);
            placed.emplace_back(name, rect);
        }
    }
}

TEST_F(AdvancedProgramPanelTest, ARefusedFileIsReportedAndTheAdvancedProgramStaysAsItSaves) {
    struct Case { const char* name; const char* content; const char* mode; };
    const Case cases[] = {
        {"Simple body under TN3A",
         "<Quorvel_9259 version=\"100\" device=\"TN3A\"><TarnelFeeder3>"
         "<options TestRunTime=\"00:00:10\" PauseTime=\"00:15:00\"/></TarnelFeeder3></Quorvel_9259>\n",
         "Advanced"},
        // Loading it selects the Simple device in the catalog before the body is refused.
        {"Advanced body under TN3",
         "<Quorvel_9259 version=\"100\" device=\"TN3\"><TarnelFeeder3A/></Quorvel_9259>\n",
         "Simple"},
    };
    // The open program has one interval and unsaved changes, so each Open first asks whether to
    // save; the test answers No.
    ASSERT_NE(NewAdvancedProgram(frame, {kWeekdays}), nullptr);
    ProgramPanel* program = frame->GetProgramPanel();
    const std::string refused = dir.File("refused.qvl");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWholeFile(refused, c.content);
        // The answers follow the order the dialogs appear: the save question, the file dialog,
        // then the error box.
        wxTEST_DIALOG(frame->OpenProgram(), ExpectMessageBox(wxID_NO, "", "Save before opening?"),
                      ExpectFileDialog(refused),
                      ExpectMessageBox(wxID_OK, "Quorvel - Open file error",
                                       "Unable to open \"" + refused + "\".\n\nThis file holds no "
                                       "feeding program this program can open: its content is not a "
                                       "valid " + std::string(c.mode) + " program (it may be damaged, "
                                       "or hold a program of the other mode). Please choose another "
                                       "file."));
        // A refused file leaves the same panel, its interval and its unsaved state in place.
        EXPECT_EQ(frame->GetProgramPanel(), program);
        EXPECT_EQ(Panel()->GetIntervalList().size(), 1u);
        EXPECT_TRUE(frame->GetSaveStatus());
    }

    // Saved afterwards, it is still an Advanced program.
    const std::string path = dir.File("kept.qvl");
    wxTEST_DIALOG(frame->SaveProgram(true), ExpectFileDialog(path));
    // The file is printed on failure so the device it was saved under is visible.
    EXPECT_NE(ReadWholeFile(path).find("device=\"TN3A\""), std::string::npos) << ReadWholeFile(path);
    wxTEST_DIALOG(frame->OpenProgram(), ExpectFileDialog(path));
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->GetIntervalList().size(), 1u);
}

}  // namespace
