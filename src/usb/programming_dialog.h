#pragma once
// USBProgramDialogBase and USBProgramDialog: one programming pass over every attached remote,
// with its outcome in large text (the details of a failed pass in the normal font below it)
// and "Retry" after a pass that left a remote unprogrammed; on request it stays open and
// programs each remote as it is plugged in, listing what became of each.

#include "model/time_text.h"
#include "usb/pass_record.h"
#include "usb/remote_series.h"
#include "usb/usb_qvl.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PluggedRemotesWatch;
class wxButton;
class wxCheckBox;
class wxListCtrl;
class wxStaticText;

// Builds the controls and connects "Retry", the repeat check box and showing; its handlers
// only skip.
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
    virtual void OnRepeat(wxCommandEvent& event) { event.Skip(); }

    wxStaticText* status_text;
    // What became of each remote after a failed pass; hidden otherwise.
    wxStaticText* detail_text;
    // "Keep programming remotes as they are plugged in"; off as the dialog opens.
    wxCheckBox* repeat_check;
    // While repeating: one row a remote programmed (time, path, outcome), and the tally under
    // it; both hidden until the repeat is first turned on.
    wxListCtrl* remote_list;
    wxStaticText* tally_text;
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
    ~USBProgramDialog() override;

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
    // The live count to keep current while the dialog repeats (it is paused while the dialog
    // is open otherwise); it must outlive the dialog. Null: none.
    void FollowCount(PluggedRemotesWatch* watch) { count_watch = watch; }

    // Turns programming remotes as they are plugged in on or off, as the check box does. On,
    // the latest pass counts as the series' first step (its remotes are not written again),
    // and ProgramNewRemotes runs as the platform announces a device change (and once more
    // kPluggedRemotesPollMs later, for a device that settles late), or every
    // kPluggedRemotesPollMs on a platform without such notices. Hiding the dialog turns it off.
    void SetRepeat(bool on);
    bool Repeating() const { return repeating; }
    // One step of the repeat (what its timer runs): programs, in one recorded pass, the
    // remotes plugged in since the last step, each once per plug-in; lists each with its
    // outcome, shows the tally and adds the pass to pass_log. Returns whether a pass ran.
    bool ProgramNewRemotes();
    // The tally of the repeat, as shown under the list.
    std::string TallyText() const { return series.TallyText(); }

protected:
    void OnRetry(wxCommandEvent& event) override;
    void OnShow(wxShowEvent& event) override;
    void OnRepeat(wxCommandEvent& event) override;

private:
    void OnRepeatTimer(wxTimerEvent& event);
    // Called by the platform's notice: steps after the notice has been handled.
    void NoticeChange();
    // Lists each remote of pass in remote_list and shows the series' tally.
    void ListPass(const PassRecord& pass);
    // Shows the first line of the pass's outcome text as the headline, without details or
    // "Retry": the list tells of each remote.
    void ShowRepeatHeadline(const std::string& text);
    // Lays the dialog out again around the texts, fits it and centres it for its new size,
    // on the screen.
    void FitToStatus();

    const std::vector<std::uint8_t> message;
    const bool sync_time;
    PassLog* const pass_log;
    PassClock* pass_clock = nullptr;  // null: the real clocks
    std::string program_summary;
    PassRecord last_pass;
    PluggedRemotesWatch* count_watch = nullptr;
    wxTimer repeat_timer;
    std::unique_ptr<usb_qvl::DeviceNotice> notice;  // while repeating, where the platform gives one
    bool step_queued = false;
    RemoteSeries series;
    bool repeating = false;
    bool showing_list_failure = false;  // the headline says the remotes cannot be listed
    bool stepping = false;  // a step is running: a timer event meanwhile does nothing
};
