#pragma once
// USBProgramDialogBase and USBProgramDialog: one programming pass over every attached remote,
// with its outcome in large text (the details of a failed pass in the normal font below it)
// and "Retry" after a pass that left a remote unprogrammed.

#include "model/time_text.h"
#include "usb/pass_record.h"
#include "usb/usb_qvl.h"

#include <wx/dialog.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class wxButton;
class wxStaticText;

// Builds the controls and connects "Retry" and showing; its handlers only skip.
class USBProgramDialogBase : public wxDialog {
public:
    USBProgramDialogBase(wxWindow* parent, wxWindowID id = wxID_ANY,
                         const wxString& title = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~USBProgramDialogBase() override;

protected:
    virtual void OnRetry(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShow(wxShowEvent& event) { event.Skip(); }

    wxStaticText* status_text;
    // What became of each remote after a failed pass; hidden otherwise.
    wxStaticText* detail_text;
    wxButton* retry_button;
    wxButton* ok_button;
    // The width detail_text wraps at: the dialog's width as it was made, within the screen.
    int detail_wrap_width;
};

class USBProgramDialog : public USBProgramDialogBase {
public:
    // message is the program message of every pass, sync_time whether each pass sets the
    // remotes' clocks, pass_log where the record of every pass goes (the window's USB log; it
    // must outlive the dialog), or null: nowhere.
    USBProgramDialog(wxWindow* parent, std::vector<std::uint8_t> message, bool sync_time, PassLog* pass_log,
                     wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // Frames message once, then runs one recorded pass (RunProgrammingPass): connects to every
    // attached remote in turn and writes the framed message at address 0. Shows the pass's
    // outcome text from its record, with "Retry" unless every remote took the message, fits
    // the dialog to the text, and adds the record to pass_log. The success and "No USB device
    // found." texts stand whole in the large font; after a failed pass its first line is the
    // headline there and the rest the details below.
    virtual void ProgramAll();
    // msg becomes message as sent: with the time record of GetTickCount() when sync_time.
    virtual void GetSendMessage(std::vector<std::uint8_t>& msg);
    // The local weekday and time of day.
    virtual TimeText GetTickCount();

protected:
    // Every pass lists and programs the remotes through the platform that was current when
    // the dialog was made, so listing and transfers always reach the same devices.
    usb_qvl::Platform& platform = usb_qvl::CurrentPlatform();

public:
    // What the program of every pass makes the feeder do, for the USB log's records (lines
    // separated by '\n').
    void SetProgramSummary(std::string summary) { program_summary = std::move(summary); }
    // The record of the latest pass; empty before the first.
    const PassRecord& LastPass() const { return last_pass; }
    // The clocks the records of later passes are stamped with (tests set fixed readings); it
    // must outlive the dialog. Until then, the real ones.
    void UsePassClock(PassClock& clock) { pass_clock = &clock; }

protected:
    void OnRetry(wxCommandEvent& event) override;
    void OnShow(wxShowEvent& event) override;

private:
    // Lays the dialog out again around the texts, fits it and centres it for its new size,
    // on the screen.
    void FitToStatus();

    const std::vector<std::uint8_t> message;
    const bool sync_time;
    PassLog* const pass_log;
    PassClock* pass_clock = nullptr;  // null: the real clocks
    std::string program_summary;
    PassRecord last_pass;
};
