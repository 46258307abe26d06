// An Advanced program made from the keyboard alone: real keys (wxUIActionSimulator) through the
// menu accelerators, the legend and the program's own dialogs, and no mouse event at all. The
// toolkit's own message and file dialogs are answered with wx/testing.h.

#include "advanced/advanced_test_support.h"
#include "doubles/simulated_remote.h"
#include "resources/accessibility.h"
#include "support/app_test_support.h"
#include "usb/platform.h"
#include "usb/programming_dialog.h"

#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using advanced_test::Describe;

// Counts the mouse's button and wheel events anywhere in the application.
class MouseButtonCounter : public wxEventFilter {
public:
    MouseButtonCounter() { wxEvtHandler::AddFilter(this); }
    ~MouseButtonCounter() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_UP || type == wxEVT_LEFT_DCLICK ||
            type == wxEVT_RIGHT_DOWN || type == wxEVT_RIGHT_UP || type == wxEVT_MIDDLE_DOWN ||
            type == wxEVT_MIDDLE_UP || type == wxEVT_MOUSEWHEEL)
            ++count;
        return Event_Skip;
    }

    int count = 0;
};

// One step of the journey: once ready() holds, act() presses its keys.
struct Step {
    std::string name;
    std::function<bool()> ready;
    std::function<void()> act;
};

// Runs the steps in order from a timer, so that a step's keys go in while the dialogs opened by
// the earlier steps run their own modal loops. Returns the name of the step that was not ready
// within timeout_ms after the one before it, or empty when every step ran.
std::string RunSteps(const std::vector<Step>& steps, int timeout_ms = 5000) {
    ScopedRealModalDialogs real_dialogs;
    wxGUIEventLoop loop;
    wxTimer timer;
    std::size_t next = 0;
    std::string stuck;
    wxLongLong deadline = wxGetLocalTimeMillis() + timeout_ms;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (next < steps.size() && steps[next].ready()) {
            const Step& step = steps[next++];
            deadline = wxGetLocalTimeMillis() + timeout_ms;
            step.act();
        } else if (next < steps.size() && wxGetLocalTimeMillis() > deadline) {
            stuck = steps[next].name;
            next = steps.size();
            // Close whatever dialog the journey is stuck in, so the test ends.
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
        }
        if (next == steps.size()) {
            timer.Stop();
            loop.ScheduleExit();
        }
    });
    timer.Start(30);
    loop.Run();
    return stuck;
}

// The modal dialog of type T that has the keyboard focus, or null. Xvfb has no window manager
// to activate a new dialog: as one would, this gives it the focus when nothing in it has it.
template <typename T>
T* FocusedModal() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<T*>(window);
        if (!dialog || !dialog->IsModal() || !dialog->IsShownOnScreen()) continue;
        wxWindow* focus = wxWindow::FindFocus();
        if (focus && wxGetTopLevelParent(focus) == dialog) return dialog;
        dialog->SetFocus();
        return nullptr;
    }
    return nullptr;
}

// Runs a nested event loop until cond() holds or timeout_ms pass. Unlike PumpUntil it may run
// inside a step: dialogs answered with wx/testing.h pump events themselves, which they cannot
// do inside a wxYield.
bool LoopUntil(const std::function<bool()>& cond, int timeout_ms = 3000) {
    wxGUIEventLoop loop;
    wxTimer timer;
    const wxLongLong end = wxGetLocalTimeMillis() + timeout_ms;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (cond() || wxGetLocalTimeMillis() > end) {
            timer.Stop();
            loop.ScheduleExit();
        }
    });
    timer.Start(10);
    loop.Run();
    return cond();
}

bool NoModalDialog() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) return false;
    return true;
}

class KeyboardJourneyTest : public MainWindowTest {
protected:
    std::size_t IntervalCount() { return Advanced() ? Advanced()->GetIntervalList().size() : 0; }
    wxWindow* Focus() { return wxWindow::FindFocus(); }
    bool FocusIsNamed(const char* name) { return Focus() && Focus()->GetName() == name; }
    // The main window has the keyboard: after a dialog closes, as a window manager would.
    bool FrameActive() {
        if (!NoModalDialog()) return false;
        if (Focus() && wxGetTopLevelParent(Focus()) == frame) return true;
        frame->SetFocus();
        return false;
    }
    // Replaces the text of the focused field with text, as typed.
    void Type(const char* text) {
        keys.Char('a', wxMOD_CONTROL);
        keys.Text(text);
    }

    wxUIActionSimulator keys;
};

TEST_F(KeyboardJourneyTest, NewAdvancedAddTwoModifyOneDeleteOneSaveAndExit) {
    usb_qvl::SimulatedPlatform no_remotes;
    usb_qvl::ScopedPlatform use_platform(no_remotes);
    MouseButtonCounter mouse;
    const std::string path = dir.File("keyboard.qvl");
    const auto legend = [&] { return FindNamed<TarnelFeeder3LegendPanel>(Advanced(), "legend"); };

    frame->SetFocus();
    const std::vector<Step> steps = {
        {"the empty window has the keyboard", [&] { return FrameActive(); },
         [&] { keys.Char(WXK_TAB); }},
        {"Tab stops on nothing without a name", [] { return true; },
         [&] {
             LoopUntil([] { return false; }, 200);
             wxWindow* focus = Focus();
             EXPECT_TRUE(!focus || focus == frame || !GetAccessibleName(focus).empty())
                 << "Tab stopped on \"" << focus->GetName().utf8_string() << "\"";
             keys.Char('n', wxMOD_CONTROL);
         }},
        {"the mode dialog", [&] { return FocusedModal<AdvanceSelectDialog>() != nullptr; },
         [&] {
             if (!FocusIsNamed("advanced_button")) keys.Char(WXK_TAB);
         }},
        {"Advanced chosen", [&] { return FocusIsNamed("advanced_button"); },
         [&] { keys.Char(WXK_RETURN); }},
        {"the Advanced program", [&] { return Advanced() && FrameActive(); },
         [&] { keys.Char('i', wxMOD_CONTROL); }},
        {"the first Add dialog", [&] { return FocusedModal<TarnelFeeder3IntervalDialog>() && FocusIsNamed("start_field"); },
         [&] {
             Type("06:00:00");
             keys.Char(WXK_TAB);
             Type("18:00:00");
             keys.Char(WXK_RETURN);
         }},
        {"the first interval", [&] { return IntervalCount() == 1 && FrameActive(); },
         [&] { keys.Char('i', wxMOD_CONTROL); }},
        {"the second Add dialog", [&] { return FocusedModal<TarnelFeeder3IntervalDialog>() && FocusIsNamed("start_field"); },
         [&] {
             Type("20:00:00");
             keys.Char(WXK_TAB);
             Type("22:00:00");
             keys.Char(WXK_RETURN);
         }},
        {"the second interval", [&] { return IntervalCount() == 2 && FrameActive(); },
         [&] {
             if (!legend()->HasFocus()) keys.Char(WXK_TAB);
         }},
        {"the legend, nothing chosen", [&] { return legend()->HasFocus(); },
         [&] {
             EXPECT_EQ(GetAccessibleName(legend()).utf8_string(), "Legend, 2 intervals");
             keys.Char(WXK_DOWN);
         }},
        {"the first Down chooses the first entry",
         [&] { return legend()->GetCurrentEntry() == std::optional<std::size_t>(0); },
         [&] {
             EXPECT_EQ(GetAccessibleName(legend()).utf8_string(),
                       "Interval 1 of 2: Every day, 06:00:00 to 18:00:00, every 00:15:00 for 00:00:30; "
                       "about 48 feeds, 24 minutes a day");
             keys.Char(WXK_RETURN);
         }},
        {"the Modify dialog", [&] { return FocusedModal<TarnelFeeder3IntervalDialog>() && FocusIsNamed("start_field"); },
         [&] {
             EXPECT_EQ(wxWindow::FindFocus()->GetParent()->GetLabel(), "Tarnel Feeder - Modify");
             Type("07:00:00");
             keys.Char(WXK_RETURN);
         }},
        {"the first interval modified",
         [&] { return Advanced()->GetIntervalList()[0].GetStart() == "07:00:00" && FrameActive(); },
         [&] { keys.Char(WXK_DOWN); }},
        {"the second entry chosen",
         [&] { return legend()->GetCurrentEntry() == std::optional<std::size_t>(1); },
         [&] {
             wxTEST_DIALOG({
                 keys.Char(WXK_DELETE);
                 LoopUntil([&] { return IntervalCount() == 1; });
             }, ExpectMessageBox(wxID_YES, "Tarnel Feeder - Delete",
                                 "Delete interval 2 of 2: Every day, 20:00:00 to 22:00:00, every "
                                 "00:15:00 for 00:00:30?"));
         }},
        {"one interval left", [&] { return IntervalCount() == 1 && FrameActive(); },
         [&] { keys.Char('u', wxMOD_CONTROL); }},
        {"the USB outcome", [&] { return FocusedModal<USBProgramDialog>() && FocusIsNamed("ok_button"); },
         [&] { keys.Char(WXK_RETURN); }},
        {"back from programming", [&] { return FrameActive(); },
         [&] {
             wxTEST_DIALOG({
                 keys.Char('s', wxMOD_CONTROL);
                 LoopUntil([&] { return !frame->GetSaveStatus(); });
             }, ExpectFileDialog(path, wxID_OK, "Please select the file to save"));
         }},
        {"saved", [&] { return !frame->GetSaveStatus() && FrameActive(); },
         [&] { keys.Char('q', wxMOD_CONTROL); }},
        {"the window closed", [&] { return !frame; }, [] {}},
    };
    EXPECT_EQ(RunSteps(steps), "") << "the journey stopped at this step";
    EXPECT_EQ(mouse.count, 0) << "mouse events during the journey";

    const std::string saved = ReadWholeFile(path);
    EXPECT_NE(saved.find("start=\"07:00:00\" stop=\"18:00:00\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find("20:00:00"), std::string::npos) << saved;
}

}  // namespace
