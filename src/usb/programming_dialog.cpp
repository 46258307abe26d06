#include "usb/programming_dialog.h"

#include "resources/accessibility.h"
#include "resources/style.h"
#include "usb/pass_log_text.h"
#include "usb/plugged_remotes.h"
#include "usb/plugged_remotes_watch.h"
#include "usb/programming_pass.h"
#include "usb/remote_protocol.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/utils.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <utility>

namespace {

constexpr int kStatusWrapWidth = 300;
constexpr int kStatusBorder = 15;

// "14:03:27", the time a pass began; empty when the clock could not be read.
std::string PassTimeText(const PassRecord& pass) {
    if (!pass.started_known) return std::string();
    char text[16] = {};
    return std::strftime(text, sizeof text, "%H:%M:%S", &pass.started) > 0 ? std::string(text) : std::string();
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

USBProgramDialogBase::USBProgramDialogBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style) {
    auto* dialog_sizer = new wxBoxSizer(wxVERTICAL);

    // Expanded across the dialog so the wrapped lines have its whole width; a centring flag
    // would have no effect beside wxEXPAND.
    status_text = new wxStaticText(this, wxID_ANY, _("Searching for USB remotes..."));
    status_text->SetName("status_text");
    status_text->SetFont(style::LargeFont());
    status_text->Wrap(FromDIP(kStatusWrapWidth));
    dialog_sizer->Add(status_text, 1, wxEXPAND | wxALL, FromDIP(kStatusBorder));

    detail_text = new wxStaticText(this, wxID_ANY, wxEmptyString);
    detail_text->SetName("detail_text");
    detail_text->Hide();
    dialog_sizer->Add(detail_text, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(kStatusBorder));

    repeat_check = new wxCheckBox(this, wxID_ANY, _("Keep programming remotes as they are plugged in"));
    repeat_check->SetName("repeat_check");
    SetAccessibleName(repeat_check, _("Keep programming remotes as they are plugged in"));
    dialog_sizer->Add(repeat_check, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(kStatusBorder));

    remote_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(460, 160)),
                                 wxLC_REPORT | wxLC_SINGLE_SEL);
    remote_list->SetName("remote_list");
    SetAccessibleName(remote_list, _("Remotes programmed as they were plugged in"));
    // TRANSLATORS: the headings of the list of remotes programmed one after another.
    remote_list->AppendColumn(_("Time"), wxLIST_FORMAT_LEFT, FromDIP(80));
    remote_list->AppendColumn(_("Remote"), wxLIST_FORMAT_LEFT, FromDIP(200));
    remote_list->AppendColumn(_("Outcome"), wxLIST_FORMAT_LEFT, FromDIP(170));
    remote_list->Hide();
    dialog_sizer->Add(remote_list, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(kStatusBorder));
    tally_text = new wxStaticText(this, wxID_ANY, wxEmptyString);
    tally_text->SetName("tally_text");
    tally_text->Hide();
    dialog_sizer->Add(tally_text, 0, wxEXPAND | wxALL, FromDIP(kStatusBorder));
    // The details wrap to the width the dialog was made with, and never past the screen's.
    const int inside = 2 * FromDIP(style::kDialogMargin + kStatusBorder);
    const int screen_width = wxDisplay(parent ? parent : this).GetClientArea().width;
    detail_wrap_width = std::max(FromDIP(kStatusWrapWidth),
                                 std::min(GetSize().x, screen_width) - inside);

    auto* button_sizer = new wxBoxSizer(wxHORIZONTAL);
    retry_button = new wxButton(this, wxID_ANY, _("Retry"));
    retry_button->SetName("retry_button");
    retry_button->SetFont(style::LargeFont());
    retry_button->Hide();
    button_sizer->Add(retry_button, 0, wxALL, FromDIP(5));
    ok_button = new wxButton(this, wxID_OK, _("OK"));
    ok_button->SetName("ok_button");
    ok_button->SetFont(style::LargeFont());
    button_sizer->Add(ok_button, 0, wxALL, FromDIP(5));
    dialog_sizer->Add(button_sizer, 0, wxALIGN_RIGHT);
    ok_button->SetDefault();

    SetSizer(style::WithDialogMargin(this, dialog_sizer));
    Layout();

    retry_button->Bind(wxEVT_BUTTON, &USBProgramDialogBase::OnRetry, this);
    repeat_check->Bind(wxEVT_CHECKBOX, &USBProgramDialogBase::OnRepeat, this);
    Bind(wxEVT_SHOW, &USBProgramDialogBase::OnShow, this);
}

USBProgramDialogBase::~USBProgramDialogBase() {
    retry_button->Unbind(wxEVT_BUTTON, &USBProgramDialogBase::OnRetry, this);
    repeat_check->Unbind(wxEVT_CHECKBOX, &USBProgramDialogBase::OnRepeat, this);
    Unbind(wxEVT_SHOW, &USBProgramDialogBase::OnShow, this);
}

USBProgramDialog::USBProgramDialog(wxWindow* parent, std::vector<std::uint8_t> i_message, bool i_sync_time,
                                   PassLog* i_pass_log, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : USBProgramDialogBase(parent, id, title, pos, size, style),
      message(std::move(i_message)),
      sync_time(i_sync_time),
      pass_log(i_pass_log),
      repeat_timer(this) {
    Bind(wxEVT_TIMER, &USBProgramDialog::OnRepeatTimer, this);
}

USBProgramDialog::~USBProgramDialog() {
    repeat_timer.Stop();
    // The notice goes first: it must not call back into a dialog on its way out.
    notice.reset();
    Unbind(wxEVT_TIMER, &USBProgramDialog::OnRepeatTimer, this);
}

void USBProgramDialog::OnRetry(wxCommandEvent&) { ProgramAll(); }

void USBProgramDialog::OnRepeat(wxCommandEvent& event) { SetRepeat(event.IsChecked()); }

void USBProgramDialog::SetRepeat(bool on) {
    repeat_check->SetValue(on);
    if (on == repeating) return;
    repeating = on;
    if (!on) {
        repeat_timer.Stop();
        notice.reset();
        ok_button->SetLabel(_("OK"));
        retry_button->Show(!last_pass.outcome.Succeeded());
        FitToStatus();
        return;
    }
    // The remotes of the latest pass took the program in this plug-in already.
    series = RemoteSeries();
    series.Take(last_pass, platform);
    remote_list->DeleteAllItems();
    ListPass(last_pass);
    remote_list->Show();
    tally_text->Show();
    retry_button->Hide();
    detail_text->Hide();
    ok_button->SetLabel(_("Close"));
    showing_list_failure = false;
    if (last_pass.shown.empty()) {
        FitToStatus();
    } else {
        ShowRepeatHeadline(last_pass.shown);
    }
    // Waiting costs what the count beside "USB Program" costs while idle: a listing on the
    // platform's notice, or every half second without one. The count shows this listing
    // meanwhile, so the remotes are listed once, not twice.
    notice = platform.NoticeDeviceChanges([this] { NoticeChange(); });
    if (notice) {
        // A remote plugged in since the latest pass gave its notice before this one existed.
        NoticeChange();
    } else {
        repeat_timer.Start(kPluggedRemotesPollMs);
    }
}

void USBProgramDialog::OnRepeatTimer(wxTimerEvent&) { ProgramNewRemotes(); }

void USBProgramDialog::NoticeChange() {
    // Windows may announce an interface a moment before it can be listed: look again shortly.
    repeat_timer.StartOnce(kPluggedRemotesPollMs);
    if (step_queued) return;
    step_queued = true;
    CallAfter([this] {
        step_queued = false;
        ProgramNewRemotes();
    });
}

bool USBProgramDialog::ProgramNewRemotes() {
    if (!repeating || stepping) return false;
    stepping = true;
    PassClock real_clock;
    PassRecord pass;
    // A pass blocks the window (a silent remote for up to the reply bound): say so while it
    // runs, but not at every look for new remotes.
    std::optional<wxBusyCursor> busy;
    const bool ran = series.Step(
        platform,
        [this, &busy] {
            busy.emplace();
            std::vector<std::uint8_t> send_message;
            GetSendMessage(send_message);
            return send_message;
        },
        pass_clock != nullptr ? *pass_clock : real_clock, &pass);
    busy.reset();
    stepping = false;
    if (count_watch != nullptr) count_watch->Show(series.Plugged());
    // The headline changes only with what it says, so the dialog stays where it is between
    // remotes.
    if (!ran) {
        if (series.ListingFailed() != showing_list_failure) {
            showing_list_failure = series.ListingFailed();
            ShowRepeatHeadline(showing_list_failure ? PluggedRemotesText(series.Plugged()) : last_pass.shown);
        }
        return false;
    }
    showing_list_failure = false;
    pass.program_summary = program_summary;
    last_pass = pass;
    ListPass(pass);
    ShowRepeatHeadline(pass.shown);
    if (pass_log != nullptr) pass_log->Add(std::move(pass));
    return true;
}

void USBProgramDialog::ListPass(const PassRecord& pass) {
    const wxString time = wxString::FromUTF8(PassTimeText(pass));
    for (const RemoteRecord& remote : pass.remotes) {
        const long row = remote_list->InsertItem(remote_list->GetItemCount(), time);
        remote_list->SetItem(row, 1, wxString::FromUTF8(remote.path));
        remote_list->SetItem(row, 2, wxString::FromUTF8(RemoteOutcomeWords(remote.outcome)));
        remote_list->EnsureVisible(row);
    }
    tally_text->SetLabel(wxString::FromUTF8(series.TallyText()));
}

void USBProgramDialog::ShowRepeatHeadline(const std::string& text) {
    status_text->SetLabel(wxString::FromUTF8(FirstLine(text)));
    status_text->Wrap(FromDIP(kStatusWrapWidth));
    FitToStatus();
}

void USBProgramDialog::ProgramAll() {
    // A pass blocks the window (a silent remote for up to the reply bound): say so.
    wxBusyCursor busy;
    // Every remote of a pass gets the same bytes, the same clock reading included.
    std::vector<std::uint8_t> send_message;
    GetSendMessage(send_message);

    PassClock real_clock;
    last_pass = RunProgrammingPass(platform, send_message, pass_clock != nullptr ? *pass_clock : real_clock);
    last_pass.program_summary = program_summary;

    const PassOutcome& outcome = last_pass.outcome;
    retry_button->Show(!outcome.Succeeded());
    // A failed pass may tell of many remotes: its details take the normal font, so that the
    // dialog and its buttons stay on a small screen.
    std::string headline = last_pass.shown, details;
    const std::size_t line_end = headline.find('\n');
    // "No USB device found." stays whole; a failed listing is a failed pass like any other.
    const bool failed = !outcome.Succeeded() && (outcome.Present() > 0 || outcome.ListingFailed());
    if (failed && line_end != std::string::npos) {
        details = headline.substr(line_end + 1);
        headline.erase(line_end);
    }
    status_text->SetLabel(wxString::FromUTF8(headline));
    status_text->Wrap(FromDIP(kStatusWrapWidth));
    detail_text->SetLabel(wxString::FromUTF8(details));
    detail_text->Wrap(detail_wrap_width);
    detail_text->Show(!details.empty());
    FitToStatus();
    if (pass_log != nullptr) pass_log->Add(last_pass);
}

void USBProgramDialog::OnShow(wxShowEvent& event) {
    // GTK sizes controls by their theme and font only once the dialog is realised: fit again
    // now that the sizes are right, so the whole outcome text shows.
    if (!event.IsShown()) SetRepeat(false);
    if (event.IsShown()) {
        FitToStatus();
        // Enter closes the outcome: it goes to the focused button, so "OK" starts with it.
        ok_button->SetFocus();
    }
    event.Skip();
}

void USBProgramDialog::FitToStatus() {
    status_text->Layout();
    Layout();
    Fit();
    // Centred on the program for the size it has now; Centre keeps it on the screen.
    Centre();
    Refresh();
}

void USBProgramDialog::GetSendMessage(std::vector<std::uint8_t>& msg) {
    // The clock is read only when it goes into the message.
    FrameProgramMessage(message, sync_time, sync_time ? GetTickCount() : TimeText(), msg);
}

TimeText USBProgramDialog::GetTickCount() { return LocalTimeOfDay(); }
