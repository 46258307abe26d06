#include "app/main_frame.h"

#include "app/about_dialog.h"
#include "app/app_icons.h"
#include "app/file_drop_target.h"
#include "app/file_names.h"
#include "app/file_refusals.h"
#include "app/mode_dialog.h"
#include "app/recent_files.h"
#include "app/usb_log_dialog.h"
#include "app/version.h"
#include "files/program_file.h"
#include "program/program_panel.h"
#include "program/program_panel_factory.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <algorithm>
#include <utility>

namespace {
const char* const kTitle = "Tarnel Feeder Programmer";
const char* const kWildcard = "Quorvel files (*.qvl)|*.qvl|All files (*.*)|*.*";
const char* const kAboutText =
    "Tarnel Feeder Programmer\nVersion " TARNEL_SHORT_VERSION "\nwww.tarnel-feeder.example";

// The Edit menu's item for the change it would take back or make again.
wxString HistoryLabel(const char* verb, const ProgramChange* change, const char* accelerator) {
    wxString label = verb;
    if (change) label << " " << wxString::FromUTF8(ChangeName(*change));
    return label << "\t" << accelerator;
}
}  // namespace

MainFrameBase::MainFrameBase(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style) {
    SetSize(FromDIP(size));
    SetMinSize(FromDIP(wxSize(300, 300)));

    frame_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(frame_sizer);

    menu_bar = new wxMenuBar();
    file_menu = new wxMenu();
    new_id = file_menu->Append(wxID_ANY, "&New...\tCtrl+N")->GetId();
    file_menu->AppendSeparator();
    open_id = file_menu->Append(wxID_ANY, "&Open...\tCtrl+O")->GetId();
    recent_item = file_menu->AppendSubMenu(new wxMenu(), "Open &Recent");
    file_menu->AppendSeparator();
    save_id = file_menu->Append(wxID_ANY, "&Save...\tCtrl+S")->GetId();
    save_as_id = file_menu->Append(wxID_ANY, "Save &As...\tCtrl+Shift+S")->GetId();
    file_menu->AppendSeparator();
    exit_id = file_menu->Append(wxID_ANY, "E&xit\tCtrl+Q")->GetId();
    menu_bar->Append(file_menu, "&File");
    edit_menu = new wxMenu();
    undo_id = edit_menu->Append(wxID_ANY, "&Undo\tCtrl+Z")->GetId();
    wxMenuItem* redo_item = edit_menu->Append(wxID_ANY, "&Redo\tCtrl+Y");
    redo_item->AddExtraAccel(wxAcceleratorEntry(wxACCEL_CTRL | wxACCEL_SHIFT, 'Z'));
    redo_id = redo_item->GetId();
    edit_menu->Enable(undo_id, false);
    edit_menu->Enable(redo_id, false);
    menu_bar->Append(edit_menu, "&Edit");
    // The tools' commands from the keyboard: the tool bar is not in the Tab order.
    program_menu = new wxMenu();
    add_interval_id = program_menu->Append(wxID_ANY, "&Add Interval...\tCtrl+I")->GetId();
    modify_interval_id = program_menu->Append(wxID_ANY, "&Modify Interval...")->GetId();
    delete_interval_id = program_menu->Append(wxID_ANY, "&Delete Interval")->GetId();
    program_menu->AppendSeparator();
    usb_program_id = program_menu->Append(wxID_ANY, "&USB Program\tCtrl+U")->GetId();
    menu_bar->Append(program_menu, "&Program");
    help_menu = new wxMenu();
    usb_log_id = help_menu->Append(wxID_ANY, "USB &Log...", "What the programming passes of this session sent and received")->GetId();
    about_id = help_menu->Append(wxID_ANY, "&About\tF1")->GetId();
    menu_bar->Append(help_menu, "&Help");
    SetMenuBar(menu_bar);

    Bind(wxEVT_CLOSE_WINDOW, &MainFrameBase::OnClose, this);
    Bind(wxEVT_MENU, &MainFrameBase::OnNew, this, new_id);
    Bind(wxEVT_MENU, &MainFrameBase::OnOpen, this, open_id);
    Bind(wxEVT_MENU, &MainFrameBase::OnSave, this, save_id);
    Bind(wxEVT_MENU, &MainFrameBase::OnSaveAs, this, save_as_id);
    Bind(wxEVT_MENU, &MainFrameBase::OnExit, this, exit_id);
    Bind(wxEVT_MENU, &MainFrameBase::OnAbout, this, about_id);
    Bind(wxEVT_MENU, &MainFrameBase::OnUsbLog, this, usb_log_id);
    Bind(wxEVT_MENU, &MainFrameBase::OnOpenRecent, this, RecentFiles::kFirstId,
         RecentFiles::kLastId);
    for (int id : {add_interval_id, modify_interval_id, delete_interval_id, usb_program_id})
        Bind(wxEVT_MENU, &MainFrameBase::OnProgramCommand, this, id);
    Bind(wxEVT_MENU, &MainFrameBase::OnUndo, this, undo_id);
    Bind(wxEVT_MENU, &MainFrameBase::OnRedo, this, redo_id);
    Bind(wxEVT_UPDATE_UI, &MainFrameBase::OnUpdateEditMenu, this, undo_id);
    Bind(wxEVT_UPDATE_UI, &MainFrameBase::OnUpdateEditMenu, this, redo_id);
    Bind(wxEVT_TEXT, &MainFrameBase::OnProgramText, this);
}

MainFrameBase::~MainFrameBase() {
    Unbind(wxEVT_CLOSE_WINDOW, &MainFrameBase::OnClose, this);
    Unbind(wxEVT_MENU, &MainFrameBase::OnNew, this, new_id);
    Unbind(wxEVT_MENU, &MainFrameBase::OnOpen, this, open_id);
    Unbind(wxEVT_MENU, &MainFrameBase::OnSave, this, save_id);
    Unbind(wxEVT_MENU, &MainFrameBase::OnSaveAs, this, save_as_id);
    Unbind(wxEVT_MENU, &MainFrameBase::OnExit, this, exit_id);
    Unbind(wxEVT_MENU, &MainFrameBase::OnAbout, this, about_id);
    Unbind(wxEVT_MENU, &MainFrameBase::OnUsbLog, this, usb_log_id);
    Unbind(wxEVT_MENU, &MainFrameBase::OnOpenRecent, this, RecentFiles::kFirstId,
           RecentFiles::kLastId);
    for (int id : {add_interval_id, modify_interval_id, delete_interval_id, usb_program_id})
        Unbind(wxEVT_MENU, &MainFrameBase::OnProgramCommand, this, id);
    Unbind(wxEVT_MENU, &MainFrameBase::OnUndo, this, undo_id);
    Unbind(wxEVT_MENU, &MainFrameBase::OnRedo, this, redo_id);
    Unbind(wxEVT_UPDATE_UI, &MainFrameBase::OnUpdateEditMenu, this, undo_id);
    Unbind(wxEVT_UPDATE_UI, &MainFrameBase::OnUpdateEditMenu, this, redo_id);
    Unbind(wxEVT_TEXT, &MainFrameBase::OnProgramText, this);
}

MainFrame::MainFrame() : MainFrameBase(nullptr) {
    SetIcons(AppIcons());
    document.AddObserver(this);
    // Before the first panel: the empty state lists the recent files.
    recent_files = std::make_unique<RecentFiles>(recent_item);
    ReplaceProgram(Program(), wxEmptyString);
    // Never narrower than a program panel's gauge, button and longest texts need.
    const wxSize least = GetMinClientSize();
    SetMinClientSize(wxSize(std::max(least.x, program_panel->GetMinSize().x), least.y));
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

void MainFrame::SetSaveStatus(bool status) { document.SetModified(status); }

void MainFrame::DocumentStateChanged() {
    ShowSaveState();
    UpdateEditMenu();
}

void MainFrame::ShowSaveState() {
    const bool status = document.IsModified();
    wxString title = kTitle;
    if (status)
        title << " - " << ReadablePath(GetFileName()) << "*";
    else if (!document.GetPath().empty())
        title << " - " << ReadablePath(GetFileName());
    if (GetTitle() != title) SetTitle(title);
    const bool empty_state = document.GetProgram().GetMode() == Program::Mode::kNone;
    file_menu->Enable(save_id, status || empty_state);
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
    ShowSaveState();
    UpdateEditMenu();
    UpdateProgramCommands();
    Layout();
    Refresh();
    // The keyboard starts on the program's first control. Without this, wxMSW leaves the focus
    // on the frame itself once the focused control has gone with the old panel, and Tab reaches
    // nothing until a click. In the empty state the first control is New.
    if (panel->CanAcceptFocusFromKeyboard()) panel->SetFocus();
}

void MainFrame::Clear() { ReplaceProgram(Program(), wxEmptyString); }

void MainFrame::CommitTyping() {
    if (program_panel) program_panel->CommitTyping();
}

bool MainFrame::ConfirmDiscard(const wxString& question) {
    CommitTyping();
    if (!document.IsModified()) return true;
    wxMessageDialog prompt(this, question, "Quorvel - Save Program?", wxYES_NO | wxCANCEL | wxCENTRE);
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
    if (!ConfirmDiscard("Save before closing?")) return;

    AdvanceSelectDialog mode_dialog(this, wxID_ANY, "Create New - Select Mode");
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
    if (!ConfirmDiscard("Save before opening?")) return;

    wxFileDialog file_dialog(this, "Please select the file to open", wxEmptyString, wxEmptyString,
                             kWildcard, wxFD_OPEN);
    if (file_dialog.ShowModal() != wxID_OK) return;
    LoadProgramFile(ChosenPath(file_dialog));
}

bool MainFrame::LoadProgramFile(const wxString& path) {
    ProgramFileContent content;
    content.read = ProgramReadResult::kUnusableName;
    std::string system_path;
    if (!path.empty() && SystemPath(path, system_path)) content = ReadProgram(system_path);
    if (!content.Opened()) {
        wxMessageDialog error(this, OpenRefusal(path, content), "Quorvel - Open file error",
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
    if (!ConfirmDiscard("Save before opening?")) return;
    LoadProgramFile(path);
}

int MainFrame::SaveProgram(bool save_as) {
    if (!program_panel) return kSaveNotDone;
    CommitTyping();

    // The chosen file becomes the program's file only once it has been written, so a failed
    // Save As leaves the next Save going where it went before.
    wxString path = GetFilePath();
    if (save_as || path.empty()) {
        wxFileDialog file_dialog(this, "Please select the file to save", wxEmptyString, GetFileName(),
                                 kWildcard, wxFD_SAVE);
        if (file_dialog.ShowModal() != wxID_OK) return kSaveNotDone;
        path = ChosenPath(file_dialog);
        // A typed extension is kept in whatever case it was typed ("CAPS.QVL").
        if (!path.Lower().EndsWith(".qvl")) path += ".qvl";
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
    wxMessageDialog error(this, SaveRefusal(path, result, SavedFile::kProgram), "Quorvel - Save file error",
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
    } else if (!ConfirmDiscard("Save before exiting?")) {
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
                               "Save before exiting?\n\nThe program is being closed and cannot stay "
                               "open: unsaved changes are lost unless you save them now.",
                               "Quorvel - Save Program?", wxYES_NO | wxCENTRE);
        if (prompt.ShowModal() != wxID_YES || SaveProgram(false) == kSaved) return;
    }
}

void MainFrame::OnNew(wxCommandEvent&) { NewProgram(); }

void MainFrame::OnOpen(wxCommandEvent&) { OpenProgram(); }

void MainFrame::OnSave(wxCommandEvent&) { SaveProgram(false); }

void MainFrame::OnSaveAs(wxCommandEvent&) { SaveProgram(true); }

// A close the save prompt may cancel; Close(true) is for closes that cannot be refused.
void MainFrame::OnExit(wxCommandEvent&) { Close(false); }

// RecentFiles keeps its list as the entries of File > Open Recent, in order: "&1 path" and so
// on, with each "&" of the path doubled (and, on wxMSW, a left-to-right mark before the path).
std::vector<std::string> MainFrame::RecentProgramFiles() const {
    std::vector<std::string> paths;
    for (const wxMenuItem* item : recent_item->GetSubMenu()->GetMenuItems()) {
        if (item->GetId() < RecentFiles::kFirstId || item->GetId() > RecentFiles::kLastId) continue;
        wxString path = item->GetItemLabel().AfterFirst(' ');
        path.Replace(wxString(wxUniChar(0x202A)), wxString());
        path.Replace(wxString(wxUniChar(0x202C)), wxString());
        path.Replace("&&", "&");
        paths.push_back(path.utf8_string());
    }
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
    AboutDlg about(this, wxID_ANY, "Tarnel Feeder - About", kAboutText);
    about.ShowModal();
}

void MainFrame::OnUsbLog(wxCommandEvent&) {
    UsbLogDialog log(this, usb_log);
    log.ShowModal();
}

void MainFrame::Undo() {
    if (program_panel && program_panel->UndoTyping()) {
        UpdateEditMenu();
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
    const std::pair<int, wxString> items[] = {
        {undo_id, typing ? wxString("&Undo Typing\tCtrl+Z") : HistoryLabel("&Undo", history.NextUndo(), "Ctrl+Z")},
        {redo_id, HistoryLabel("&Redo", history.NextRedo(), "Ctrl+Y")},
    };
    for (const auto& [id, label] : items)
        if (edit_menu->GetLabel(id) != label) edit_menu->SetLabel(id, label);
    edit_menu->Enable(undo_id, typing || history.CanUndo());
    edit_menu->Enable(redo_id, history.CanRedo());
}

void MainFrame::OnUndo(wxCommandEvent&) { Undo(); }

void MainFrame::OnRedo(wxCommandEvent&) { Redo(); }

void MainFrame::OnUpdateEditMenu(wxUpdateUIEvent&) { UpdateEditMenu(); }

void MainFrame::OnProgramText(wxCommandEvent& event) {
    UpdateEditMenu();
    event.Skip();
}
