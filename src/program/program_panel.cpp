#include "program/program_panel.h"

#include "files/program_xml.h"
#include "messages/program_encoder.h"
#include "model/message_size.h"
#include "model/feed_estimate.h"
#include "program/program_host.h"
#include "program/program_tool_bar.h"
#include "resources/accessibility.h"
#include "resources/images.h"
#include "resources/style.h"
#include "usb/plugged_remotes.h"
#include "usb/plugged_remotes_watch.h"
#include "usb/programming_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/hyperlink.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// Lines of text the summary shows without a scroll bar unless its days are shown.
constexpr int kSummaryLines = 3;

// The height of a read-only text control that shows lines lines of its font.
int SummaryHeight(const wxTextCtrl* text, int lines) {
    return text->GetSizeFromTextSize(text->GetCharWidth(), lines * text->GetCharHeight()).y;
}

// The scrolled window that holds a program's editor, only a frame for it: the keyboard focus
// goes to the editor's controls, and with no editor (the empty panel) Tab passes it by.
class ProgramWindow : public wxScrolledWindow {
public:
    ProgramWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
        : wxScrolledWindow(parent, id, pos, size, style) {
        m_container.DisableSelfFocus();
    }
};

}  // namespace

ProgramPanelBase::ProgramPanelBase(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style) {
    // The panel passes the focus to its controls; Tab does not stop here on a nameless window.
    m_container.DisableSelfFocus();
    auto* panel_sizer = new wxBoxSizer(wxVERTICAL);

    tool_bar = new ProgramToolBar(this);
    tool_bar->SetName("tool_bar");
    // No fixed image size: Realize takes the size the tools' images prefer at the window's
    // scale (48 logical pixels, 72 device pixels at 150 %), where a fixed size would be rounded
    // down to a whole scale and leave the tools at their 100 % size at 125 % and 150 %.
    // TRANSLATORS: a tool's label, then its tool tip.
    tool_bar->AddTool(kNewProgramTool, _("New Program"), images::NewProgram(), wxNullBitmap,
                      wxITEM_NORMAL, _("Create a new program"), wxEmptyString);
    tool_bar->AddTool(kOpenProgramTool, _("Open Program"), images::OpenProgram(), wxNullBitmap,
                      wxITEM_NORMAL, _("Open an existing program"), wxEmptyString);
    tool_bar->AddTool(kSaveTool, _("Save"), images::SaveProgram(), wxNullBitmap, wxITEM_NORMAL,
                      _("Save the program"), wxEmptyString);
    tool_bar->AddSeparator();
    tool_bar->Realize();
    panel_sizer->Add(tool_bar, 0, wxEXPAND);

    program_window = new ProgramWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxHSCROLL | wxVSCROLL);
    program_window->SetName("program_window");
    program_window->SetScrollRate(5, 5);
    program_sizer = new wxBoxSizer(wxHORIZONTAL);
    program_window->SetSizer(program_sizer);
    program_window->Layout();
    program_sizer->Fit(program_window);
    panel_sizer->Add(program_window, 1, wxEXPAND);

    SetSizer(panel_sizer);
    Layout();

    Bind(wxEVT_TOOL, &ProgramPanelBase::OnNew, this, kNewProgramTool);
    Bind(wxEVT_TOOL, &ProgramPanelBase::OnOpen, this, kOpenProgramTool);
    Bind(wxEVT_TOOL, &ProgramPanelBase::OnSave, this, kSaveTool);
}

void ProgramPanelBase::CreateProgramControls() {
    if (usb_program_button) return;
    wxSizer* panel_sizer = GetSizer();

    // The summary: a read-only text, so that it can be selected and copied and a screen reader
    // reads it; three lines high, so that it takes little from the editor.
    auto* summary_sizer = new wxBoxSizer(wxHORIZONTAL);
    summary_text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    summary_text->SetName("summary_text");
    // TRANSLATORS: what a screen reader calls the text that sums up the program in words.
    SetAccessibleName(summary_text, _("Summary"));
    summary_text->SetMinSize(wxSize(-1, SummaryHeight(summary_text, kSummaryLines)));
    summary_sizer->Add(summary_text, 1, wxEXPAND | wxRIGHT, 5);
    // TRANSLATORS: a check box beside the program's summary that adds a line for each day.
    summary_days_check = new wxCheckBox(this, wxID_ANY, _("Each day"));
    summary_days_check->SetName("summary_days_check");
    SetAccessibleName(summary_days_check, _("Show each day in the summary"));
    summary_sizer->Add(summary_days_check, 0, wxALIGN_TOP);
    panel_sizer->Add(summary_sizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    // Under the program: the gauge beside "USB Program", then each text on a line of its own,
    // so that neither the longest count nor the size text squeezes the gauge or the button.
    // The gauge takes the width the button leaves; it is expanded, so it needs no alignment.
    auto* bottom_sizer = new wxBoxSizer(wxHORIZONTAL);
    size_gauge = new wxGauge(this, wxID_ANY, ProgramPanel::kMaxMessageSize + 1, wxDefaultPosition,
                             wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
    size_gauge->SetName("size_gauge");
    size_gauge->SetValue(0);
    size_gauge->SetMinSize(wxSize(FromDIP(kGaugeMinWidth), -1));
    bottom_sizer->Add(size_gauge, 1, wxEXPAND | wxALL, 5);
    // TRANSLATORS: the button that writes the program into the remotes plugged in by USB.
    usb_program_button = new wxButton(this, wxID_ANY, _("USB Program"));
    usb_program_button->SetName("usb_program_button");
    usb_program_button->SetFont(style::LargeFont());
    bottom_sizer->Add(usb_program_button, 0, wxALL, 5);
    panel_sizer->Add(bottom_sizer, 0, wxEXPAND);
    size_text = new wxStaticText(this, wxID_ANY, wxEmptyString);
    size_text->SetName("size_text");
    size_text->Hide();
    panel_sizer->Add(size_text, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    plugged_remotes_text = new wxStaticText(this, wxID_ANY, wxEmptyString);
    plugged_remotes_text->SetName("plugged_remotes_text");
    plugged_remotes_text->Hide();
    panel_sizer->Add(plugged_remotes_text, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);

    // The panel is never narrower than these lines with their longest texts; the window that
    // hosts it keeps to that width.
    int text_width = size_text->GetTextExtent(wxString::FromUTF8(OversizeText(999, ProgramPanel::kMaxMessageSize))).x;
    for (const PluggedRemotes& remotes : {PluggedRemotes{true, 0, 99, 99}, PluggedRemotes{true, 0, 99, 98},
                                          PluggedRemotes{false, 0, 0, 0}}) {
        const wxString text = wxString::FromUTF8(PluggedRemotesText(remotes));
        text_width = std::max(text_width, plugged_remotes_text->GetTextExtent(text).x);
    }
    const int row_width = FromDIP(kGaugeMinWidth) + usb_program_button->GetBestSize().x + 4 * 5;
    SetMinSize(wxSize(std::max(text_width + 2 * 5, row_width), -1));
    Layout();

    usb_program_button->Bind(wxEVT_BUTTON, &ProgramPanelBase::OnUSBProgram, this);
    summary_days_check->Bind(wxEVT_CHECKBOX, &ProgramPanelBase::OnSummaryDays, this);
}

ProgramPanelBase::~ProgramPanelBase() {
    Unbind(wxEVT_TOOL, &ProgramPanelBase::OnNew, this, kNewProgramTool);
    Unbind(wxEVT_TOOL, &ProgramPanelBase::OnOpen, this, kOpenProgramTool);
    Unbind(wxEVT_TOOL, &ProgramPanelBase::OnSave, this, kSaveTool);
    if (usb_program_button) {
        usb_program_button->Unbind(wxEVT_BUTTON, &ProgramPanelBase::OnUSBProgram, this);
        summary_days_check->Unbind(wxEVT_CHECKBOX, &ProgramPanelBase::OnSummaryDays, this);
    }
}

ProgramPanel::ProgramPanel(wxWindow* parent, ProgramHost* host)
    : ProgramPanelBase(parent),
      host(host),
      own_document(host ? nullptr : std::make_unique<ProgramDocument>()),
      document(host ? host->HostedDocument() : *own_document) {
    tool_bar->EnableTool(kNewProgramTool, true);
    tool_bar->EnableTool(kOpenProgramTool, true);
    tool_bar->EnableTool(kSaveTool, document.IsModified());
    document.AddObserver(this);
    Bind(wxEVT_TEXT, &ProgramPanel::OnTyping, this);
    // The plain panel of a window with no program says what to do; an editor shows instead.
    // The empty state has no summary, gauge or "USB Program": they are built only with an
    // editor, which keeps them off the start-up (a sixth of it under Wine).
    if (host && document.GetProgram().GetMode() == Program::Mode::kNone) {
        ShowEmptyState();
    } else {
        CreateHiddenProgramControls();
    }
}

void ProgramPanel::CreateHiddenProgramControls() {
    if (HasProgramControls()) return;
    CreateProgramControls();
    size_gauge->Hide();
    usb_program_button->Hide();
    summary_text->Hide();
    summary_days_check->Hide();
}

void ProgramPanel::ShowEmptyState() {
    empty_state = new wxPanel(program_window, wxID_ANY);
    empty_state->SetName("empty_state");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // TRANSLATORS: shown in a window without a program, over its buttons "New" and "Open".
    auto* hint = new wxStaticText(
        empty_state, wxID_ANY, _("Press New to compose a feeding program, or Open to open a program file"));
    hint->SetName("empty_state_text");
    sizer->Add(hint, 0, wxALL, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* new_button = new wxButton(empty_state, wxID_ANY, _("New"));
    new_button->SetName("empty_new_button");
    SetAccessibleName(new_button, _("New Program"));
    new_button->Bind(wxEVT_BUTTON, &ProgramPanel::OnNew, this);
    buttons->Add(new_button, 0, wxRIGHT, 10);
    auto* open_button = new wxButton(empty_state, wxID_ANY, _("Open"));
    open_button->SetName("empty_open_button");
    SetAccessibleName(open_button, _("Open Program"));
    open_button->Bind(wxEVT_BUTTON, &ProgramPanel::OnOpen, this);
    buttons->Add(open_button);
    sizer->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

    const std::vector<std::string> recent = host->RecentProgramFiles();
    if (!recent.empty()) {
        auto* heading = new wxStaticText(empty_state, wxID_ANY, _("Recent files"));
        heading->SetName("recent_files_text");
        sizer->Add(heading, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    }
    for (std::size_t i = 0; i < recent.size(); ++i) {
        // The full path, as Open Recent shows it: two files of one name stay apart. No context
        // menu: its "Copy URL" has no meaning for a file.
        const wxString path = wxString::FromUTF8(recent[i]);
        auto* link = new wxHyperlinkCtrl(empty_state, wxID_ANY, path, path, wxDefaultPosition,
                                         wxDefaultSize, wxHL_ALIGN_LEFT | wxNO_BORDER);
        link->SetName(wxString::Format("recent_file_link_%zu", i + 1));
        // TRANSLATORS: what a screen reader says of a link to a recently used program file; %s is
        // the file's full path.
        SetAccessibleName(link, wxString::Format(_("Open %s"), path));
        link->Bind(wxEVT_HYPERLINK, &ProgramPanel::OnRecentFileLink, this);
        sizer->Add(link, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    }
    empty_state->SetSizer(sizer);
    program_sizer->Add(empty_state, 1, wxEXPAND);
    program_window->FitInside();
    Layout();
}

// Handled here, without Skip: a link left unhandled is opened by the system's browser.
void ProgramPanel::OnRecentFileLink(wxHyperlinkEvent& event) {
    if (ProgramHost* hosted_by = Host()) hosted_by->RequestOpenProgramFile(event.GetURL().utf8_string());
}

ProgramPanel::~ProgramPanel() {
    Unbind(wxEVT_TEXT, &ProgramPanel::OnTyping, this);
    document.RemoveObserver(this);
}

void ProgramPanel::OnTyping(wxCommandEvent& event) {
    DocumentStateChanged();
    event.Skip();
}

ProgramHost* ProgramPanel::Host() const {
    return host && host->HostedProgram() == this ? host : nullptr;
}

bool ProgramPanel::MayChangeDocument() const { return !host || host->HostedProgram() == this; }

// New and Open replace this panel, so the host runs them after this tool event has been
// handled: destroying the panel (and its tool bar) from inside the tool's own handler would
// leave the tool bar's event code running on freed memory. A save that succeeds marks the
// document saved, which disables the Save tool (DocumentStateChanged).
void ProgramPanel::OnNew(wxCommandEvent&) {
    if (ProgramHost* hosted_by = Host()) hosted_by->RequestNewProgram();
}

void ProgramPanel::OnOpen(wxCommandEvent&) {
    if (ProgramHost* hosted_by = Host()) hosted_by->RequestOpenProgram();
}

void ProgramPanel::OnSave(wxCommandEvent&) {
    if (ProgramHost* hosted_by = Host()) hosted_by->SaveHostedProgram();
}

void ProgramPanel::OnUSBProgram(wxCommandEvent&) {}

void ProgramPanel::CommandsChanged() {
    if (ProgramHost* hosted_by = Host()) hosted_by->ProgramCommandsChanged();
}

bool ProgramPanel::IsCommandEnabled(ProgramCommand command) const {
    switch (command) {
        case ProgramCommand::kAddInterval:
        case ProgramCommand::kModifyInterval:
        case ProgramCommand::kDeleteInterval:
            return false;
        case ProgramCommand::kUSBProgram:
            return HasProgramControls() && usb_program_button->IsShown() && usb_program_button->IsEnabled();
    }
    return false;
}

void ProgramPanel::RunCommand(ProgramCommand command) {
    if (command != ProgramCommand::kUSBProgram || !IsCommandEnabled(command)) return;
    wxCommandEvent press(wxEVT_BUTTON, usb_program_button->GetId());
    press.SetEventObject(usb_program_button);
    OnUSBProgram(press);
}

void ProgramPanel::Init() {}

void ProgramPanel::ComputeMessage(std::vector<std::uint8_t>& message) {
    if (document.GetProgram().GetMode() != Program::Mode::kNone) message = EncodeProgram(document.GetProgram());
}

bool ProgramPanel::ValidateProgram(std::string* error_string) {
    return document.GetProgram().Validate(error_string);
}

void ProgramPanel::UpdateSize() {
    if (!HasProgramControls()) {
        CommandsChanged();
        return;
    }
    std::vector<std::uint8_t> message;
    ComputeMessage(message);
    const int length = static_cast<int>(message.size());
    size_gauge->SetValue(std::min(length, size_gauge->GetRange()));
    size_gauge->SetToolTip(wxString::Format(
        // TRANSLATORS: the tool tip of the gauge of the program's size: the size of the program's
        // message, then the most a remote takes, both in bytes.
        wxPLURAL("Program size: %d of %d byte", "Program size: %d of %d bytes", kMaxMessageSize), length,
        kMaxMessageSize));
    usb_program_button->Enable(length <= kMaxMessageSize);
    const std::string oversize = OversizeText(message.size(), kMaxMessageSize);
    size_text->SetLabel(wxString::FromUTF8(oversize));
    size_text->Show(!oversize.empty());
    UpdateSummary();
    Layout();
    program_window->FitInside();
    CommandsChanged();
}

void ProgramPanel::UpdateSummary() {
    if (!HasProgramControls()) return;
    const Program& program = document.GetProgram();
    const ProgramHost* hosted_by = Host();
    const ProgramSummary summary = SummarizeProgram(program, hosted_by ? hosted_by->FeederEstimate() : FeedEstimate());
    std::string text = summary.problem.empty() ? summary.headline : summary.problem;
    int lines = kSummaryLines;
    if (summary_days_check->IsChecked()) {
        for (const std::string& line : summary.day_lines) text += "\n" + line;
        lines = std::max(lines, static_cast<int>(summary.day_lines.size()) + 1);
    }
    // ChangeValue: no text event, which would count as typing.
    const wxString shown = wxString::FromUTF8(text);
    if (summary_text->GetValue() != shown) summary_text->ChangeValue(shown);
    summary_text->SetMinSize(wxSize(-1, SummaryHeight(summary_text, lines)));
    const bool has_program = program.GetMode() != Program::Mode::kNone;
    summary_text->Show(has_program);
    summary_days_check->Show(has_program && !summary.day_lines.empty());
}

void ProgramPanel::OnSummaryDays(wxCommandEvent&) {
    UpdateSummary();
    Layout();
    program_window->FitInside();
}

void ProgramPanel::SetSaveStatus(bool status) {
    if (!MayChangeDocument()) return;
    document.SetModified(status);
    // Marked unsaved, the program may have changed outside the history: keep the gauge current.
    if (status) UpdateSize();
}

void ProgramPanel::ProgramChanged(const ProgramChange&, Step) { UpdateSize(); }

void ProgramPanel::DocumentStateChanged() { tool_bar->EnableTool(kSaveTool, IsUnsaved()); }

void ProgramPanel::SetProgramFocus() {
    if (HasProgramControls() && usb_program_button->IsShown()) usb_program_button->SetFocus();
}

bool ProgramPanel::HasTyping() const { return false; }

bool ProgramPanel::UndoTyping() { return false; }

void ProgramPanel::CommitTyping() {}

void ProgramPanel::KeepFocus(wxWindow* changed) {
    const wxWindow* focused = FindFocus();
    if (focused && focused->IsShownOnScreen()) return;
    if (changed && changed->IsShownOnScreen()) changed->SetFocus();
}

void ProgramPanel::GetXML(XML_Tag& parent) const { AddProgramXML(parent, document.GetProgram()); }

bool ProgramPanel::SetXML(const XML_Tag&) { return false; }

void ProgramPanel::ShowProgramControls() {
    if (empty_state) {
        empty_state->Destroy();  // also takes it out of program_sizer
        empty_state = nullptr;
    }
    CreateHiddenProgramControls();
    size_gauge->Show();
    plugged_remotes_text->Show();
    usb_program_button->Show();
    if (!remotes_watch) {
        remotes_watch = std::make_unique<PluggedRemotesWatch>(plugged_remotes_text);
        remotes_watch->Start();
    }
    Layout();
    Fit();
    CommandsChanged();
}

void ProgramPanel::ProgramRemotes() {
    CommitTyping();
    std::string error_string;
    if (!ValidateProgram(&error_string)) {
        wxMessageDialog error(this, wxString::FromUTF8(error_string), _("Invalid Program"),
                              wxOK | wxICON_ERROR | wxCENTRE);
        error.ShowModal();
        return;
    }
    std::vector<std::uint8_t> message;
    ComputeMessage(message);
    // The pass owns the remotes until the dialog closes: the count lists nothing meanwhile, and
    // shows the dialog's own listings while it programs remotes as they are plugged in.
    struct PausedWatch {
        explicit PausedWatch(PluggedRemotesWatch* i_watch) : watch(i_watch) {
            if (watch) watch->Pause();
        }
        ~PausedWatch() {
            if (watch) watch->Resume();
        }
        PluggedRemotesWatch* watch;
    } paused(remotes_watch.get());
    ProgramHost* hosted_by = Host();
    USBProgramDialog dialog(this, message, ProgramSetsClock(document.GetProgram()), hosted_by ? hosted_by->UsbPassLog() : nullptr, wxID_ANY,
                            // TRANSLATORS: the title of the dialog that writes the program into
                            // the remotes; "Tarnel Feeder" is the product's name.
                            _("Tarnel Feeder - USB Programming"), wxDefaultPosition, FromDIP(wxSize(500, 200)),
                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.SetProgramSummary(SummaryText(SummarizeProgram(document.GetProgram())));
    dialog.FollowCount(remotes_watch.get());
    dialog.ProgramAll();
    dialog.ShowModal();
}
