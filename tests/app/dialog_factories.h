#pragma once
// The program's dialogs as their windows create them, for tests that go over all of them.

#include "advanced/interval_dialog.h"
#include "app/about_dialog.h"
#include "app/mode_dialog.h"
#include "app/usb_log_dialog.h"
#include "usb/usb_program_dialog.h"

#include <memory>

namespace dialog_factories {

inline std::unique_ptr<wxDialog> ModeDialog() {
    return std::make_unique<AdvanceSelectDialog>(nullptr, wxID_ANY, "Create New - Select Mode");
}

inline std::unique_ptr<wxDialog> AddDialog() {
    return std::make_unique<TarnelFeeder3IntervalDialog>(nullptr, "Tarnel Feeder - Add", false);
}

inline std::unique_ptr<wxDialog> ModifyDialog() {
    return std::make_unique<TarnelFeeder3IntervalDialog>(nullptr, "Tarnel Feeder - Modify", true);
}

// After a pass over the current platform's remotes (with none, "Retry" shows beside "OK").
inline std::unique_ptr<wxDialog> ProgrammedUsbDialog() {
    auto dialog = std::make_unique<USBProgramDialog>(nullptr, wxID_ANY, "Tarnel Feeder - USB Programming",
                                                     wxDefaultPosition, wxSize(500, 200));
    dialog->message = {0x57, 0x03, 0x00};
    dialog->ProgramAll();
    return dialog;
}

// The USB log after one pass over the current platform's remotes.
inline std::unique_ptr<wxDialog> UsbLog() {
    static PassLog log;
    if (log.Passes().empty()) {
        PassClock clock;
        log.Add(RunProgrammingPass(usb_qvl::CurrentPlatform(), {0x57, 0x03, 0x00}, clock));
    }
    return std::make_unique<UsbLogDialog>(nullptr, log);
}

inline std::unique_ptr<wxDialog> AboutDialog() {
    return std::make_unique<AboutDlg>(nullptr, wxID_ANY, "Tarnel Feeder - About", "one\ntwo\nthree");
}

}  // namespace dialog_factories
