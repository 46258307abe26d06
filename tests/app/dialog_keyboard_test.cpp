// Escape and Enter in the dialogs, pressed as real keys on dialogs shown for real.

#include "app/dialog_factories.h"
#include "doubles/simulated_remote.h"
#include "support/gui_test_support.h"
#include "support/wx_testing.h"
#include "usb/platform.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Activates dialog as a window manager would (Xvfb has none), waits until the keyboard focus
// is inside it, then presses key there as a user would.
void PressKeyIn(wxDialog& dialog, int key) {
    dialog.SetFocus();
    const bool focused = PumpUntil([&] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && wxGetTopLevelParent(focus) == &dialog;
    });
    ASSERT_TRUE(focused) << "the dialog \"" << dialog.GetTitle().utf8_string()
                         << "\" never took the keyboard focus";
    wxUIActionSimulator keys;
    keys.Char(key);
}

TEST(DialogKeyboard, EscapeCancelsAndEnterConfirms) {
    usb_qvl::SimulatedPlatform platform;  // no remote: the pass shows "Retry" beside "OK"
    usb_qvl::ScopedPlatform use_platform(platform);

    struct Case {
        const char* name;
        std::function<std::unique_ptr<wxDialog>(wxWindow*)> make;
        int key;
        int result;
    };
    using namespace dialog_factories;
    const Case cases[] = {
        {"mode dialog, Escape", ModeDialog, WXK_ESCAPE, AdvanceSelectDialog::kCancelResult},
        {"Add dialog, Escape", AddDialog, WXK_ESCAPE, TarnelFeeder3IntervalDialog::kCancelled},
        {"Modify dialog, Escape", ModifyDialog, WXK_ESCAPE, TarnelFeeder3IntervalDialog::kCancelled},
        {"Add dialog, Enter in a field", AddDialog, WXK_RETURN, TarnelFeeder3IntervalDialog::kAccepted},
        {"Modify dialog, Enter in a field", ModifyDialog, WXK_RETURN,
         TarnelFeeder3IntervalDialog::kAccepted},
        {"USB dialog after a pass that found nothing, Enter", ProgrammedUsbDialog, WXK_RETURN, wxID_OK},
        {"USB dialog programming remotes as they are plugged in, Escape", RepeatingUsbDialog, WXK_ESCAPE,
         wxID_OK},
        {"USB log, Escape", UsbLog, WXK_ESCAPE, wxID_CLOSE},
        {"Feeder dialog, Enter in a field", FeederMeasureDialog, WXK_RETURN, wxID_OK},
        {"Feeder dialog, Escape", FeederMeasureDialog, WXK_ESCAPE, wxID_CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxDialog> dialog = c.make(nullptr);
        const int rc = ShowModalAndAct(*dialog, [&] { PressKeyIn(*dialog, c.key); });
        EXPECT_EQ(rc, c.result);
    }
}

TEST(DialogKeyboard, EnterWithARefusedTimeKeepsTheIntervalDialogOpen) {
    TarnelFeeder3IntervalDialog dialog(nullptr, "Tarnel Feeder - Add", false);
    auto* start = FindNamed<wxTextCtrl>(&dialog, "start_field");
    ASSERT_NE(start, nullptr);
    start->ChangeValue("25:00:00");  // the first field, where the focus starts
    const int rc = ShowModalAndAct(dialog, [&] {
        // The refusal is a message box of its own, answered here; the dialog stays.
        wxTEST_DIALOG(PressKeyIn(dialog, WXK_RETURN); PumpFor(500),
                      ExpectMessageBox(wxID_OK, "Invalid Time", "Invalid start time."));
        EXPECT_TRUE(dialog.IsModal());
        ClickButton(FindNamed(&dialog, "cancel_button"));
    });
    EXPECT_EQ(rc, TarnelFeeder3IntervalDialog::kCancelled);
}

}  // namespace
