#include "app/main_frame.h"

#include "app/about_dialog.h"
#include "app/app_icons.h"
#include "app/file_dialogs.h"
#include "app/file_drop_target.h"
#include "app/file_names.h"
#include "app/feeder_dialog.h"
#include "app/feeder_settings.h"
#include "app/file_refusals.h"
#include "app/menu_shortcuts.h"
#include "app/mode_dialog.h"
#include "app/recent_files.h"
#include "app/usb_log_dialog.h"
#include "app/version.h"
#include "files/program_file.h"
#include "program/program_panel.h"
#include "program/program_panel_factory.h"

#include <wx/accel.h>
#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {
const char* const kTitle = "Tarnel Feeder Programmer";

// The file dialogs' filters: program files first, then any file. Only the descriptions are
// translated; the patterns stay.
wxString Wildcard() {
    return _("Quorvel files (*.qvl)") + "|*.qvl|" + _("All files (*.*)") + "|*.*";
}

// The Edit menu's item for the change it would take back or make again: alone without a change,
// else with_change (a format whose %s is the change's name).
wxString HistoryLabel(const wxString& alone, const wxString& with_change, const ProgramChange* change) {
    return change ? wxString::Format(with_change, wxString::FromUTF8(ChangeName(*change))) : alone;
}

}  // namespace

MainFrame::MainFrame() : MainFrameBase(nullptr) {
    SetIcons(AppIcons());
    document.AddObserver(this);
    // Before the first panel: the empty state lists the recent files.
    recent_files = std::make_unique<RecentFiles>(recent_item);
    if (wxConfigBase* config = wxConfigBase::Get(false)) feed_estimate = ReadFeedEstimate(*config);
    ReplaceProgram(Program(), wxEmptyString);
    // Files are taken once the window is up: registering it as a drop target is not needed for
    // the window to appear, and costs Wine a tenth of the start-up.
    CallAfter([this] {
        SetDropTarget(new FileDropTarget(this, [this](const wxString& path) { OpenProgramFile(path); }));
    });
}

// The panel refers to this window and its document: it goes first, unhosted, while both still
// exist (the toolkit would destroy it only after this window's own parts are gone).
MainFrame::~MainFrame() {
    if (ProgramPanel* old = program_panel) {
        program_panel = nullptr;
        old->Destroy();
    }
    document.RemoveObserver(this);
}

wxString MainFrame::GetFileName() const { return wxFileName(GetFilePath()).GetFullName(); }

bool MainFrame::GetSaveStatus() const { return program_panel ? program_panel->IsUnsaved() : document.IsModified(); }

void MainFrame::SetSaveStatus(bool status) { document.SetModified(status); }

void MainFrame::DocumentStateChanged() {
    ShowSaveState();
    UpdateEditMenu();
}

void MainFrame::ShowSaveState() {
    const bool status = GetSaveStatus();
    wxString title = kTitle;
    if (status)
        title << " - " << ReadablePath(GetFileName()) << "*";
    else if (!document.GetPath().empty())
        title << " - " << ReadablePath(GetFileName());
    if (GetTitle() != title) SetTitle(title);
    const bool empty_state = document.GetProgram().GetMode() == Program::Mode::kNone;
    file_menu->Enable(save_id, status || empty_state);
}

void MainFrame::ProgramCommandsChanged() {
    UpdateProgramCommands();
    ShowSaveState();
}

void MainFrame::UpdateProgramCommands() {
    const std::pair<int, ProgramCommand> items[] = {
        {add_interval_id, ProgramCommand::kAddInterval},
        {modify_interval_id, ProgramCommand::kModifyInterval},
        {delete_interval_id, ProgramCommand::kDeleteInterval},
        {usb_program_id, ProgramCommand::kUSBProgram},
    };
    for (const auto& [id, command] : items)
        program_menu->Enable(id, program_panel && program_panel->IsCommandEnabled(command));
    const bool has_program = document.GetProgram().GetMode() != Program::Mode::kNone;
    file_menu->Enable(print_id, has_program);
    file_menu->Enable(print_preview_id, has_program);
}

void MainFrame::ReplaceProgram(Program program, const wxString& path) {
    if (ProgramPanel* old = program_panel) {
        // Not hosted any more, so nothing it does while going reaches this window.
        program_panel = nullptr;
        old->Destroy();  // also takes it out of frame_sizer
    }
    const std::string device_name = program.GetDeviceName();
    document.Reset(std::move(program), path.utf8_string());
    ProgramPanel* panel = device_name.empty() ? nullptr : NewProgramForDevice(device_name);
    if (!panel) {
        // Only a program of no mode has no panel of its own: it is the empty state.
        if (!device_name.empty()) document.Reset(Program(), path.utf8_string());
        panel = new ProgramPanel(this, this);
    }
    program_panel = panel;
    frame_sizer->Add(panel, 1, wxEXPAND);
    KeepWideEnoughFor(*panel);
    ShowSaveState();
    UpdateEditMenu();
    UpdateProgramCommands();
    Layout();
    Refresh();
    FocusProgram();
}

// Never narrower than a program panel's gauge, button and longest texts need: the first program
// widens the window when it is narrower (the empty state has none of these and needs less).
void MainFrame::KeepWideEnoughFor(const ProgramPanel& panel) {
    const wxSize least = GetMinClientSize();
    const int width = panel.GetMinSize().x;
    if (width <= least.x) return;
    SetMinClientSize(wxSize(width, least.y));
    const wxSize client = GetClientSize();
    if (client.x < width) SetClientSize(wxSize(width, client.y));
}

// The keyboard starts on the program's first control. Without this, wxMSW leaves the focus on
// the frame itself once the focused control has gone with the old panel, and Tab reaches nothing
// until a click. In the empty state the first control is New. A window not yet shown is given
// it once shown (Show): focusing a control of a hidden window activates the window on Windows,
// which the showing does again, and costs Wine a twentieth of the start-up.
void MainFrame::FocusProgram() {
    if (IsShown() && program_panel && program_panel->CanAcceptFocusFromKeyboard()) program_panel->SetFocus();
}

bool MainFrame::Show(bool show) {
    const bool changed = MainFrameBase::Show(show);
    if (changed && show) FocusProgram();
    return changed;
}

void MainFrame::Clear() { ReplaceProgram(Program(), wxEmptyString); }

void MainFrame::CommitTyping() {
    if (program_panel) program_panel->CommitTyping();
}

bool MainFrame::ConfirmDiscard(const wxString& question) {
    CommitTyping();
    if (!document.IsModified()) return true;
    wxMessageDialog prompt(this, question, _("Quorvel - Save Program?"), wxYES_NO | wxCANCEL | wxCENTRE);
    switch (prompt.ShowModal()) {
        case wxID_YES:
            return SaveProgram(false) == kSaved;
        case wxID_NO:
            return true;
        default:
            return false;
    }
}

// The program stays until its successor exists: cancelling the mode dialog keeps it.
void MainFrame::NewProgram() {
    if (!ConfirmDiscard(_("Save before closing?"))) return;

    AdvanceSelectDialog mode_dialog(this, wxID_ANY, _("Create New - Select Mode"));
    Program program;
    switch (mode_dialog.ShowModal()) {
        case AdvanceSelectDialog::kSimpleResult:
            program = Program(SimpleProgram{});
            break;
        case AdvanceSelectDialog::kAdvancedResult:
            program = Program(AdvancedProgram{});
            break;
        default:
            return;
    }
    ReplaceProgram(std::move(program), wxEmptyString);
    program_panel->Init();
}

void MainFrame::OpenProgram() {
    if (!ConfirmDiscard(_("Save before opening?"))) return;

    wxFileDialog file_dialog(this, _("Please select the file to open"),
                             StartFolder(GetFilePath(), recent_files->LastFolder()), wxEmptyString, Wildcard(),
                             wxFD_OPEN);
    // The first filter of Wildcard(), the program files.
    ListNamesOfAnyEncoding(file_dialog, 0, ".qvl");
    if (file_dialog.ShowModal() != wxID_OK) return;
    LoadProgramFile(ChosenPath(file_dialog));
}

bool MainFrame::LoadProgramFile(const wxString& path) {
    ProgramFileContent content = ReadProgramAt(path);
    if (!content.Opened()) {
        wxMessageDialog error(this, OpenRefusal(path, content), _("Quorvel - Open file error"),
                              wxOK | wxICON_ERROR | wxCENTRE);
        error.ShowModal();
        return false;
    }
    ReplaceProgram(std::move(content.program), path);
    program_panel->UpdateSize();
    recent_files->Add(path);
    return true;
}

void MainFrame::OpenProgramFile(const wxString& path) {
    if (!ConfirmDiscard(_("Save before opening?"))) return;
    LoadProgramFile(path);
}

int MainFrame::SaveProgram(bool save_as) {
    if (!program_panel) return kSaveNotDone;
    CommitTyping();

    // The chosen file becomes the program's file only once it has been written, so a failed
    // Save As leaves the next Save going where it went before.
    wxString path = GetFilePath();
    if (save_as || path.empty()) {
        const SaveDialogOptions options{_("Please select the file to save"), Wildcard(), ".qvl", false, _("Quorvel - Save file")};
        path = ChooseSavePath(this, options, StartFolder(GetFilePath(), recent_files->LastFolder()), GetFileName());
        if (path.empty()) return kSaveNotDone;
    }

    // By the name's own bytes, so a program opened from a name that is not UTF-8 goes back there.
    std::string system_path;
    const SaveResult result = SystemPath(path, system_path) ? WriteProgram(system_path, document.GetProgram())
                                                            : SaveResult::kWriteFailed;
    if (result == SaveResult::kSaved) {
        document.MarkSaved(path.utf8_string());
        recent_files->Add(path);
        return kSaved;
    }
    wxMessageDialog error(this, SaveRefusal(path, result, SavedFile::kProgram), _("Quorvel - Save file error"),
                          wxOK | wxICON_ERROR | wxCENTRE);
    error.ShowModal();
    return kSaveFailed;
}

ProgramPanel* MainFrame::NewProgramForDevice(const std::string& device_name) {
    return NewProgramPanel(this, this, device_name);
}

void MainFrame::OnClose(wxCloseEvent& event) {
    if (!event.CanVeto()) {
        CommitTyping();
        if (document.IsModified()) OfferSaveBeforeClosing();
    } else if (!ConfirmDiscard(_("Save before exiting?"))) {
        event.Veto();
        return;
    }
    Destroy();
}

void MainFrame::OfferSaveBeforeClosing() {
    // A save that did not happen (it failed, or its file dialog was cancelled) is offered again,
    // as the window goes whatever the answer.
    for (;;) {
        wxMessageDialog prompt(this,
                               _("Save before exiting?\n\nThe program is being closed and cannot stay "
                                 "open: unsaved changes are lost unless you save them now."),
                               _("Quorvel - Save Program?"), wxYES_NO | wxCENTRE);
        if (prompt.ShowModal() != wxID_YES || SaveProgram(false) == kSaved) return;
    }
}

std::vector<std::string> MainFrame::RecentProgramFiles() const {
    std::vector<std::string> paths;
    for (const wxString& path : recent_files->Paths()) paths.push_back(path.utf8_string());
    return paths;
}

void MainFrame::OpenRecentProgramFile(const wxString& path) {
    const std::vector<std::string> recent = RecentProgramFiles();
    const auto listed = std::find(recent.begin(), recent.end(), path.utf8_string());
    if (listed == recent.end()) {
        OpenProgramFile(path);
        return;
    }
    const int id = RecentFiles::kFirstId + static_cast<int>(listed - recent.begin());
    const wxString existing = recent_files->PathOrDropMissing(id, this);
    if (!existing.empty())
        OpenProgramFile(existing);
    else if (document.GetProgram().GetMode() == Program::Mode::kNone)
        ReplaceProgram(Program(), GetFilePath());  // the empty state's links follow the list
}

void MainFrame::OnOpenRecent(wxCommandEvent& event) {
    const wxString path = recent_files->PathOrDropMissing(event.GetId(), this);
    if (!path.empty()) OpenProgramFile(path);
}

void MainFrame::OnProgramCommand(wxCommandEvent& event) {
    if (!program_panel) return;
    const int id = event.GetId();
    const ProgramCommand command = id == add_interval_id      ? ProgramCommand::kAddInterval
                                   : id == modify_interval_id ? ProgramCommand::kModifyInterval
                                   : id == delete_interval_id ? ProgramCommand::kDeleteInterval
                                                              : ProgramCommand::kUSBProgram;
    // An accelerator may arrive before the menu shows the panel's latest state.
    if (program_panel->IsCommandEnabled(command)) program_panel->RunCommand(command);
}

void MainFrame::OnAbout(wxCommandEvent&) {
    // TRANSLATORS: The About box's text; %s is the program's version, such as "1.4".
    const wxString text = wxString::Format(_("Tarnel Feeder Programmer\nVersion %s\nwww.tarnel-feeder.example"),
                                           TARNEL_SHORT_VERSION);
    AboutDlg about(this, wxID_ANY, _("Tarnel Feeder - About"), text);
    about.ShowModal();
}

void MainFrame::OnUsbLog(wxCommandEvent&) {
    UsbLogDialog log(this, usb_log, StartFolder(GetFilePath(), recent_files->LastFolder()));
    log.ShowModal();
}

void MainFrame::OnFeeder(wxCommandEvent&) {
    if (!AskFeedEstimate(this, feed_estimate) || !program_panel) return;
    program_panel->UpdateSummary();
    program_panel->Layout();
}

void MainFrame::Undo() {
    if (program_panel && program_panel->UndoTyping()) {
        DocumentStateChanged();
        return;
    }
    if (program_panel) document.Undo();
}

void MainFrame::Redo() {
    if (program_panel) document.Redo();
}

void MainFrame::UpdateEditMenu() {
    const bool typing = program_panel && program_panel->HasTyping();
    const ProgramHistory& history = document.GetHistory();
    // TRANSLATORS: The Edit menu's item; %s is the change it takes back, such as "Add Interval".
    // The shortcut after \t stays as it is.
    const wxString undo_change = _("&Undo %s\tCtrl+Z");
    // TRANSLATORS: The Edit menu's item; %s is the change it makes again, such as "Add Interval".
    // The shortcut after \t stays as it is.
    const wxString redo_change = _("&Redo %s\tCtrl+Y");
    const std::pair<int, wxString> items[] = {
        {undo_id, typing ? _("&Undo Typing\tCtrl+Z") : HistoryLabel(_("&Undo\tCtrl+Z"), undo_change, history.NextUndo())},
        {redo_id, HistoryLabel(_("&Redo\tCtrl+Y"), redo_change, history.NextRedo())},
    };
    for (const auto& [id, label] : items)
        if (edit_menu->GetLabel(id) != label) edit_menu->SetLabel(id, label);
    edit_menu->Enable(undo_id, typing || history.CanUndo());
    edit_menu->Enable(redo_id, history.CanRedo());
}

void MainFrame::OnCharHook(wxKeyEvent& event) {
    wxMenuItem* item = MenuItemOfShortcut(menu_bar, event);
    if (!item) {
        event.Skip();
        return;
    }
    // The key is the menu's even while its item is disabled: a shortcut never edits a field.
    UpdateEditMenu();
    UpdateProgramCommands();
    if (!item->IsEnabled()) return;
    wxCommandEvent command(wxEVT_MENU, item->GetId());
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}

void MainFrame::OnProgramText(wxCommandEvent& event) {
    DocumentStateChanged();
    event.Skip();
}

std::unique_ptr<ProgramPrintout> MainFrame::NewPrintout() {
    CommitTyping();
    const wxString date = wxDateTime::Now().Format("%Y-%m-%d %H:%M");
    return std::make_unique<ProgramPrintout>(document.GetProgram(), ReadablePath(GetFileName()), date, this,
                                             feed_estimate);
}

void MainFrame::PrintProgram() {
    if (document.GetProgram().GetMode() == Program::Mode::kNone) return;
    printing.Print(this, [this] { return NewPrintout(); });
}

void MainFrame::PreviewProgram() {
    if (document.GetProgram().GetMode() == Program::Mode::kNone) return;
    printing.Preview(this, [this] { return NewPrintout(); });
}

