/*
 * Drives real windows from tests: event pumping with a deadline, answers to file dialogs, a
 * nesting counter behind ScopedRealModalDialogs::Active(), a modal runner guarded by a timer, and
 * synchronous clicks. PumpUntil underlies the waiting helpers, and ShowModalAndAct keeps Active()
 * true while its dialog runs.
 */
#include "support/gui_test_support.h"

#include "support/wx_testing.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <memory>

bool PumpUntil(const std::function<bool()>& cond, int timeout_ms) {
    // The tests run outside any event loop, and without an active loop wxMSW's Yield dispatches
    // no native message (timers, posted messages): pump inside a loop of our own then.
    std::unique_ptr<wxEventLoopBase> own_loop;
    std::unique_ptr<wxEventLoopActivator> activate;
    if (wxEventLoopBase::GetActive() == nullptr) {
        // The activator keeps own_loop active until return; declared after own_loop, it is
        // destroyed first.
        own_loop.reset(wxTheApp->GetTraits()->CreateEventLoop());
        activate = std::make_unique<wxEventLoopActivator>(own_loop.get());
    }
    const wxLongLong end = wxGetLocalTimeMillis() + timeout_ms;
    while (!cond()) {
        // Past the deadline cond() is checked once more, so a condition met during the last Yield
        // still counts.
        if (wxGetLocalTimeMillis() > end) return cond();
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}

void PumpFor(int ms) {
    // A condition that never holds makes PumpUntil run to its timeout.
    PumpUntil([] { return false; }, ms);
}

int ExpectFileDialog::OnInvoked(wxFileDialog* dlg) const {
    if (directory_) *directory_ = dlg->GetDirectory().utf8_string();
    if (!message_.empty()) {
        EXPECT_EQ(dlg->GetMessage().utf8_string(), message_);
    }
    // Any answer other than OK returns at once, leaving the path untouched.
    if (answer_ != wxID_OK) return answer_;
    const wxString path = wxString::FromUTF8(path_);
    dlg->SetPath(path);
    // Waits up to two seconds for the dialog to report the new path.
    EXPECT_TRUE(PumpUntil([&] { return dlg->GetPath() == path; }, 2000))
        << "the file dialog did not take the path " << path_;
    return wxID_OK;
}

namespace {
// Counts nested ScopedRealModalDialogs; Active() holds until the outermost one ends.
int real_modal_depth = 0;
}

ScopedRealModalDialogs::ScopedRealModalDialogs() { ++real_modal_depth; }
ScopedRealModalDialogs::~ScopedRealModalDialogs() { --real_modal_depth; }
bool ScopedRealModalDialogs::Active() { return real_modal_depth > 0; }

int ShowModalAndAct(wxDialog& dialog, const std::function<void()>& act, int timeout_ms) {
    ScopedRealModalDialogs real;
    bool timed_out = false;
    wxTimer watchdog;
    watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        timed_out = true;
        // Ends the dialog only while it is still modal; ShowModal then returns wxID_ABORT.
        if (dialog.IsModal()) dialog.EndModal(wxID_ABORT);
    });
    watchdog.StartOnce(timeout_ms);
    // CallAfter queues act so it runs inside the modal loop once ShowModal has started.
    dialog.CallAfter([&] { act(); });
    const int rc = dialog.ShowModal();
    watchdog.Stop();
    EXPECT_FALSE(timed_out) << "the dialog \"" << dialog.GetTitle().utf8_string()
                            << "\" did not close by itself";
    return rc;
}

void ClickButton(wxWindow* button) {
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

void ClickCheckBox(wxWindow* check_box, bool on) {
    auto* check = dynamic_cast<wxCheckBox*>(check_box);
    ASSERT_NE(check, nullptr);
    // Set before the event so handlers that read the box see the new state.
    check->SetValue(on);
    wxCommandEvent click(wxEVT_CHECKBOX, check->GetId());
    click.SetEventObject(check);
    click.SetInt(on ? 1 : 0);
    check->GetEventHandler()->ProcessEvent(click);
}
