#pragma once
// The program's dialogs as their windows create them, for tests that go over all of them; each
// over the given parent window (none is allowed).

#include "advanced/interval_dialog.h"
#include "app/about_dialog.h"
#include "app/feeder_dialog.h"
#include "app/mode_dialog.h"
#include "app/usb_log_dialog.h"
#include "usb/programming_dialog.h"
#include "usb/programming_pass.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dialog_factories {

inline std::unique_ptr<wxDialog> ModeDialog(wxWindow* parent) {
    return std::make_unique<AdvanceSelectDialog>(parent, wxID_ANY, "Create New - Select Mode");
}

inline std::unique_ptr<wxDialog> AddDialog(wxWindow* parent) {
    return std::make_unique<TarnelFeeder3IntervalDialog>(parent, "Tarnel Feeder - Add", false);
}

inline std::unique_ptr<wxDialog> ModifyDialog(wxWindow* parent) {
    return std::make_unique<TarnelFeeder3IntervalDialog>(parent, "Tarnel Feeder - Modify", true);
}

// After a pass over the current platform's remotes (with none, "Retry" shows beside "OK").
inline std::unique_ptr<wxDialog> ProgrammedUsbDialog(wxWindow* parent) {
    auto dialog = std::make_unique<USBProgramDialog>(parent, std::vector<std::uint8_t>{0x57, 0x03, 0x00}, false,
                                                     nullptr, wxID_ANY, "Tarnel Feeder - USB Programming",
                                                     wxDefaultPosition, wxSize(500, 200));
    dialog->ProgramAll();
    return dialog;
}

// After a pass, programming remotes as they are plugged in: its list and tally shown, "Close".
inline std::unique_ptr<wxDialog> RepeatingUsbDialog(wxWindow* parent) {
    auto dialog = std::make_unique<USBProgramDialog>(parent, std::vector<std::uint8_t>{0x57, 0x03, 0x00}, false,
                                                     nullptr, wxID_ANY, "Tarnel Feeder - USB Programming",
                                                     wxDefaultPosition, wxSize(500, 200));
    dialog->ProgramAll();
    dialog->SetRepeat(true);
    return dialog;
}

// The USB log after one pass over the current platform's remotes.
inline std::unique_ptr<wxDialog> UsbLog(wxWindow* parent) {
    static PassLog log;
    if (log.Passes().empty()) {
        PassClock clock;
        log.Add(RunProgrammingPass(usb_qvl::CurrentPlatform(), {0x57, 0x03, 0x00}, clock));
    }
    return std::make_unique<UsbLogDialog>(parent, log);
}

inline std::unique_ptr<wxDialog> FeederMeasureDialog(wxWindow* parent) {
    return std::make_unique<::FeederDialog>(parent, FeedEstimate(), false);
}

inline std::unique_ptr<wxDialog> AboutDialog(wxWindow* parent) {
    return std::make_unique<AboutDlg>(parent, wxID_ANY, "Tarnel Feeder - About", "one\ntwo\nthree");
}

}  // namespace dialog_factories
