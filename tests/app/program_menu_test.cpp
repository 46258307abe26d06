// The Program menu: the tools' commands for the keyboard, each enabled exactly as its tool,
// button or legend entry is usable; and the windows Tab can stop on, each with a name.

#include "advanced/advanced_test_support.h"
#include "app/about_dialog.h"
#include "doubles/simulated_remote.h"
#include "resources/accessibility.h"
#include "support/app_test_support.h"
#include "usb/pass_log_text.h"
#include "usb/platform.h"
#include "usb/programming_dialog.h"

#include <wx/button.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using advanced_test::Describe;
using advanced_test::IntervalValues;

// The Program menu's items in menu order. MenuState and ToolState each give one character per item
// in this order, so a case can expect one string such as "---+" from both.
const char* const kItems[] = {"Add Interval...", "Modify Interval...", "Delete Interval",
                              "USB Program"};

// Compares the Program menu with the controls it stands for. Both state strings are built fresh
// from the frame at each call, so they reflect whatever the last action left.
class ProgramMenuTest : public MainWindowTest {
protected:
    // Returns wxNOT_FOUND when the Program menu has no item with that label;
    // ItemsShowTheirShortcuts asserts against that before using the id.
    int ItemId(const char* item) { return frame->GetMenuBar()->FindMenuItem("Program", item); }
    // "+" for each enabled item of the Program menu, "-" for each disabled one, in menu order.
    std::string MenuState() {
        std::string state;
        // A Simple program, for example, has Add, Modify and Delete disabled and USB Program
        // enabled, giving "---+".
        for (const char* item : kItems) state += frame->GetMenuBar()->IsEnabled(ItemId(item)) ? '+' : '-';
        return state;
    }
    // The same for the tool, the legend entry and the button the items stand for.
    std::string ToolState() {
        // The panel is fetched on every call because a new or cleared program can replace it.
        ProgramPanel* panel = frame->GetProgramPanel();
        wxToolBar* tools = ToolBar();
        // FindById is checked first so a toolbar without the Add tool counts as '-' rather than
        // querying a tool that is not there.
        const bool add = tools->FindById(ProgramPanel::kAddTool) &&
                         tools->GetToolEnabled(ProgramPanel::kAddTool);
        auto* legend = FindNamed<TarnelFeeder3LegendPanel>(panel, "legend");
        // A missing legend, as in a program with none, counts as no chosen entry.
        const bool entry = legend && legend->GetCurrentEntry().has_value();
        wxWindow* usb = FindNamed(panel, "usb_program_button");
        const bool program = usb && usb->IsShown() && usb->IsEnabled();
        // Modify and Delete both depend on whether the legend has a chosen entry, so that one flag
        // is written twice. For example, an entry chosen with the USB button hidden gives "+++-".
        return std::string() + (add ? '+' : '-') + (entry ? '+' : '-') + (entry ? '+' : '-') +
               (program ? '+' : '-');
    }
};

TEST_F(ProgramMenuTest, ItemsShowTheirShortcuts) {
    wxMenuBar* menus = frame->GetMenuBar();
    const std::pair<const char*, const char*> items[] = {
        {"Add Interval...", "Ctrl+I"}, {"Modify Interval...", ""}, {"Delete Interval", ""},
        {"USB Program", "Ctrl+U"}};
    for (const auto& [item, shortcut] : items) {
        SCOPED_TRACE(item);
        const int id = ItemId(item);
        ASSERT_NE(id, wxNOT_FOUND);
        // GetAccel hands back a new entry that the caller must delete, or null when the item has
        // no shortcut; null is compared as "".
        wxAcceleratorEntry* accel = menus->FindItem(id)->GetAccel();
        EXPECT_EQ(accel ? accel->ToString().utf8_string() : std::string(), shortcut);
        delete accel;
    }
}

TEST_F(ProgramMenuTest, EachItemIsEnabledExactlyAsItsToolIs) {
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* state;  // Add, Modify, Delete, USB Program
    };
    // The cases run in order, each on the state the one before left. "An entry chosen" presses
    // Down on the two-interval legend. Resizing to 40 keeps that choice but disables USB Program.
    // Clearing the list drops the choice.
    const Case cases[] = {
        {"empty", [] {}, "----"},
        {"Simple",
         [&] {
             wxTEST_DIALOG(Menu("File", "New..."),
                           wxExpectModal<AdvanceSelectDialog>(AdvanceSelectDialog::kSimpleResult));
         },
         "---+"},
        {"Advanced", [&] { frame->SetSaveStatus(false); advanced_test::NewAdvancedProgram(frame, {}); },
         "+--+"},
        {"two intervals, none chosen",
         [&] {
             // The intervals are set on the document directly, so the two calls after it mark them
             // changed and have the panel show the new list.
             Advanced()->GetDocument().EditWithoutHistory().EditIntervals() = {
                 TN3Interval(0x7C, "06:00:00", "18:00:00", "00:00:30", "00:15:00"),
                 TN3Interval(0x82, "08:00:00", "12:00:00", "00:00:30", "00:15:00")};
             Advanced()->SetIntervalsSaveStatus(true);
             Advanced()->UpdateIntervals();
         },
         "+--+"},
        {"an entry chosen", [&] { PressOnLegend(WXK_DOWN); }, "++++"},
        {"too many intervals for a remote",
         [&] {
             // resize appends 38 copies of this interval to the two already there, making 40.
             Advanced()->GetDocument().EditWithoutHistory().EditIntervals().resize(
                 40, TN3Interval(0xFE, "06:00:00", "18:00:00", "00:00:30", "00:15:00"));
             Advanced()->SetIntervalsSaveStatus(true);
             Advanced()->UpdateIntervals();
         },
         "+++-"},
        {"the chosen entry's list emptied",
         [&] {
             Advanced()->GetDocument().EditWithoutHistory().EditIntervals().clear();
             Advanced()->SetIntervalsSaveStatus(true);
             Advanced()->UpdateIntervals();
         },
         "+--+"},
        {"empty again", [&] { frame->Clear(); }, "----"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each action is checked against both the menu and the controls, so a mismatch shows which
        // side disagrees.
        c.act();
        EXPECT_EQ(MenuState(), c.state);
        EXPECT_EQ(ToolState(), c.state) << "the tools, the legend entry and the button";
    }
}

TEST_F(ProgramMenuTest, ItemsRunAsTheirToolsDo) {
    // The scoped simulated platform with one remote gives USB Program a device to write to while
    // this test runs.
    usb_qvl::SimulatedPlatform platform;
    usb_qvl::ScopedPlatform use_platform(platform);
    platform.AddRemote();
    ProgramPanelTARNEL3A* panel = advanced_test::NewAdvancedProgram(frame, {});
    ASSERT_NE(panel, nullptr);

    const IntervalValues first{0x7C, "06:00:00", "18:00:00", "00:00:30", "00:15:00"};
    const IntervalValues second{0x82, "08:00:00", "12:00:00", "00:00:20", "00:30:00"};
    // Each pass opens the Add dialog from the menu and accepts it with the typed values, appending
    // one interval.
    for (const IntervalValues* typed : {&first, &second})
        wxTEST_DIALOG(Menu("Program", "Add Interval..."),
                      wxExpectModal<TarnelFeeder3IntervalDialog>(
                          TarnelFeeder3IntervalDialog::kAccepted, typed, nullptr, "Tarnel Feeder - Add"));
    EXPECT_EQ(Describe(panel->GetIntervalList()),
              (std::vector<std::string>{"0x7C 06:00:00-18:00:00 every 00:15:00 for 00:00:30",
                                        "0x82 08:00:00-12:00:00 every 00:30:00 for 00:00:20"}));
    EXPECT_TRUE(frame->GetSaveStatus());

    // End chooses the last legend entry, the second interval, so Modify and Delete act on index 1.
    PressOnLegend(WXK_END);
    const IntervalValues changed{0x82, "09:00:00", "12:00:00", "00:00:20", "00:30:00"};
    IntervalValues shown;
    // shown receives the values the dialog opened with, checked next as the second interval's old
    // times.
    wxTEST_DIALOG(Menu("Program", "Modify Interval..."),
                  wxExpectModal<TarnelFeeder3IntervalDialog>(TarnelFeeder3IntervalDialog::kAccepted,
                                                             &changed, &shown, "Tarnel Feeder - Modify"));
    EXPECT_EQ(Describe(shown), "0x82 08:00:00-12:00:00 every 00:30:00 for 00:00:20");
    EXPECT_EQ(Describe(panel->GetIntervalList()[1]), "0x82 09:00:00-12:00:00 every 00:30:00 for 00:00:20");

    // Answering Yes confirms the deletion, leaving only the first interval.
    wxTEST_DIALOG(Menu("Program", "Delete Interval"),
                  ExpectMessageBox(wxID_YES, "Tarnel Feeder - Delete",
                                   "Delete interval 2 of 2: Sunday and Saturday, 09:00:00 to "
                                   "12:00:00, every 00:30:00 for 00:00:20?"));
    EXPECT_EQ(panel->GetIntervalList().size(), 1u);

    // Dismissing the dialog with OK after it runs; the remote must then have received data.
    wxTEST_DIALOG(Menu("Program", "USB Program"), wxExpectDismissableModal<USBProgramDialog>(wxID_OK));
    EXPECT_FALSE(platform.Remotes().front()->received.empty()) << "the remote was not programmed";
    // The USB log says what the program written makes the feeder do.
    const std::string log = PassLogText(frame->GetUsbLog());
    // The summary follows from the remaining interval: 06:00 to 18:00 every 15 minutes is 12 × 4 =
    // 48 feeds a day. At 30 seconds each that is 24 minutes. Five days give 240 feeds, or 120
    // minutes, which is 2 hours.
    EXPECT_NE(log
                  .find("The program:\n"
                        "  Each week: about 240 feeds, 2 hours of feeding.\n"
                        "  Monday to Friday: 06:00-18:00, about 48 feeds, 24 minutes each day.\n"
                        "  Saturday and Sunday: no feeding.\n"
                        "Found 1 remote among 1 HID device\n"),
              std::string::npos)
        << log;
}

// Every shortcut the menus show, pressed as real keys with the caret in a Simple field: the
// menu item runs (or, disabled, nothing happens) and the field keeps its text. GTK's entries
// take some Ctrl keys for editing before a menu sees them (Ctrl+U deletes the text before the
// caret).
TEST_F(SimpleProgramTest, EveryMenuShortcutWorksFromATextField) {
    usb_qvl::SimulatedPlatform platform;
    usb_qvl::ScopedPlatform use_platform(platform);
    // One simulated remote, so the USB Program case can check that it received data.
    platform.AddRemote();
    wxUIActionSimulator keys;
    struct Case {
        const char* name;
        int key;
        int modifiers;
        // Set as the save status before each key, so Save and Exit open their dialogs while the
        // other cases start saved.
        bool modified;  // the program unsaved before the key
        // Presses the key (press()) with the dialog the menu item shows expected.
        std::function<void(const std::function<void()>& press)> run;
        // What the command did, checked after the key.
        std::function<bool()> done;
    };
    // For keys whose command opens no dialog, or none at all when the item is disabled.
    auto nothing = [](const std::function<void()>& press) { press(); };
    // The print dialog is the system's own: the print runs without it here.
    int prints = 0;
    // Counting prints with a cancelled outcome runs Print without the system dialog and without
    // any message box.
    frame->SetPrintRunner([&prints](wxWindow*, wxPrintout&, wxPrintDialogData&) {
        ++prints;
        return PrintOutcome::kCancelled;
    });
    const Case cases[] = {
        {"File > New", 'n', wxMOD_CONTROL, false,
         [](auto& press) { wxTEST_DIALOG(press(), wxExpectModal<AdvanceSelectDialog>(wxID_CANCEL)); }, {}},
        {"File > Open", 'o', wxMOD_CONTROL, false,
         [](auto& press) {
             wxTEST_DIALOG(press(), ExpectFileDialog("", wxID_CANCEL, "Please select the file to open"));
         },
         {}},
        {"File > Save", 's', wxMOD_CONTROL, true,
         [](auto& press) {
             wxTEST_DIALOG(press(), ExpectFileDialog("", wxID_CANCEL, "Please select the file to save"));
         },
         {}},
        {"File > Save As", 's', wxMOD_CONTROL | wxMOD_SHIFT, false,
         [](auto& press) {
             wxTEST_DIALOG(press(), ExpectFileDialog("", wxID_CANCEL, "Please select the file to save"));
         },
         {}},
        {"File > Print", 'p', wxMOD_CONTROL, false, nothing, [&] { return prints == 1; }},
        {"File > Exit", 'q', wxMOD_CONTROL, true,
         [](auto& press) {
             wxTEST_DIALOG(press(), ExpectMessageBox(wxID_CANCEL, "Quorvel - Save Program?", "Save before exiting?"));
         },
         {}},
        {"Edit > Undo", 'z', wxMOD_CONTROL, true, nothing,
         [&] { return Field("feed_until_text")->GetValue() == "00:00:00"; }},
        {"Edit > Redo", 'y', wxMOD_CONTROL, true, nothing,
         [&] { return Field("feed_until_text")->GetValue() == "18:00:00"; }},
        {"Edit > Redo, its second key", 'z', wxMOD_CONTROL | wxMOD_SHIFT, true,
         [&](auto& press) {
             // Undoing first gives Redo something to redo, so the Shift key's effect is visible.
             frame->Undo();
             ASSERT_EQ(Field("feed_until_text")->GetValue(), "00:00:00");
             press();
         },
         [&] { return Field("feed_until_text")->GetValue() == "18:00:00"; }},
        {"Program > Add Interval, disabled in a Simple program", 'i', wxMOD_CONTROL, false, nothing, {}},
        {"Program > USB Program", 'u', wxMOD_CONTROL, false,
         [](auto& press) { wxTEST_DIALOG(press(), wxExpectDismissableModal<USBProgramDialog>(wxID_OK)); },
         [&] { return !platform.Remotes().front()->received.empty(); }},
        {"Help > About", WXK_F1, wxMOD_NONE, false,
         [](auto& press) { wxTEST_DIALOG(press(), wxExpectDismissableModal<AboutDlg>(wxID_OK)); }, {}},
    };
    // Committing 18:00:00 gives Undo one step back to 00:00:00; Redo then restores it, so those
    // two cases depend on their order.
    Commit("feed_until_text", "18:00:00");
    wxTextCtrl* field = Field("feed_every_text");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->SetSaveStatus(c.modified);
        ASSERT_TRUE(FocusOn(field));
        // The caret at the end means a key that the entry takes for editing, such as Ctrl+U
        // deleting text before the caret, would change the field.
        field->SetInsertionPointEnd();
        c.run([&] {
            keys.Char(c.key, c.modifiers);
            // The pump lets the key reach the field and the menu before the expected dialog is
            // checked.
            PumpFor(300);
        });
        if (c.done) {
            // Cases without done check only the field's text and that the window is still open.
            EXPECT_TRUE(PumpUntil(c.done)) << "the menu item did not run";
        }
        // The field keeps "00:15:00" throughout, so any other text means a key edited it.
        EXPECT_EQ(field->GetValue(), "00:15:00") << "the key edited the field";
        EXPECT_TRUE(frame) << "the window closed";
        // After Exit closes the window, the remaining cases would have no frame to use.
        if (!frame) return;
    }
}

// The windows Tab stops on: those that take the focus from the keyboard and hold no such
// window themselves.
void CollectTabStops(wxWindow* window, std::vector<wxWindow*>& stops) {
    // A hidden window and everything inside it are skipped.
    if (!window->IsShown()) return;
    std::size_t before = stops.size();
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel()) CollectTabStops(child, stops);
    // A window counts only when no descendant was taken. A panel holding buttons therefore adds
    // only its buttons.
    if (stops.size() == before && window->IsEnabled() && window->AcceptsFocusFromKeyboard() &&
        !window->IsTopLevel())
        stops.push_back(window);
}

TEST_F(ProgramMenuTest, EveryTabStopHasAName) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"empty", [] {}},
        {"Simple",
         [&] {
             wxTEST_DIALOG(Menu("File", "New..."),
                           wxExpectModal<AdvanceSelectDialog>(AdvanceSelectDialog::kSimpleResult));
         }},
        {"Advanced", [&] { advanced_test::NewAdvancedProgram(frame, {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the save status cleared, whatever the case before left.
        frame->SetSaveStatus(false);
        c.act();
        std::vector<wxWindow*> stops;
        // Children are visited in order, depth first, which is the order the empty case checks.
        CollectTabStops(frame, stops);
        for (wxWindow* stop : stops)
            EXPECT_FALSE(GetAccessibleName(stop).empty())
                << "Tab stops on \"" << stop->GetName().utf8_string() << "\", which has no name";
        // Only the empty window's stop order is pinned; the other cases just require a name for
        // every stop.
        if (std::string(c.name) == "empty") {
            // The empty window stops on New and Open, then on the recent files' links.
            ASSERT_GE(stops.size(), 2u);
            EXPECT_EQ(stops[0]->GetName(), "empty_new_button");
            EXPECT_EQ(stops[1]->GetName(), "empty_open_button");
            for (std::size_t i = 2; i < stops.size(); ++i)
                EXPECT_TRUE(stops[i]->GetName().StartsWith("recent_file_link_")) << stops[i]->GetName();
        }
    }
}

}  // namespace
