#include "app/main_frame.h"

#include "app/about_dialog.h"
#include "app/app_icons.h"
#include "app/file_drop_target.h"
#include "app/file_names.h"
#include "app/mode_dialog.h"
#include "app/recent_files.h"
#include "app/usb_log_dialog.h"
#include "files/program_file.h"
#include "messages/quorvel_devices.h"
#include "program/advanced_program_panel.h"
#include "program/simple_program_panel.h"
#include "xml/xml_tag.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <typeinfo>
#include <utility>

namespace {
const char* const kTitle = "Tarnel Feeder Programmer";
const char* const kWildcard = "Quorvel files (*.qvl)|*.qvl|All files (*.*)|*.*";
const char* const kRootName = "Quorvel_9259";
const char* const kAboutText =
    "Tarnel Feeder Programmer\nVersion 2.28\nwww.tarnel-feeder.example";

const char* const kOpenError =
    "Unable to load file. Please verify the file is a quorvel timer file and the path is valid.";

// What the open error says of the file at path that was not read as a program file.
wxString OpenRefusal(const wxString& path, ProgramReadResult result) {
    if (path.empty()) {
        return "Unable to open the chosen file.\n\nIts name cannot be read as text (it is not valid "
               "UTF-8), so the file cannot be opened by it. Please rename the file and open it again.";
    }
    const wxString shown = ReadablePath(path);
    wxString reason;
    switch (result) {
        case ProgramReadResult::kRead:  // an element of another name
        case ProgramReadResult::kNotAnElement:
            return wxString::Format("%s\n\nThe file \"%s\" is not a quorvel timer file, so this "
                                    "program cannot open it.",
                                    kOpenError, shown);
        case ProgramReadResult::kNotFound:
            reason = "The file was not found: it may have been moved, renamed or deleted. Please "
                     "check its name, or choose it with Open.";
            break;
        case ProgramReadResult::kPermissionDenied:
            reason = "Permission denied: you may not read this file. Please ask its owner to let "
                     "you read it, or open a copy of it.";
            break;
        case ProgramReadResult::kFolder:
            reason = "This is a folder, not a file. Please choose a program file (.qvl) in it.";
            break;
        case ProgramReadResult::kNotRegularFile:
            reason = "This is a special file (such as a pipe or a socket), not a regular file, so "
                     "it was not read. Please choose a program file (.qvl).";
            break;
        case ProgramReadResult::kTooLarge:
            reason = wxString::Format("The file is larger than %zu MiB, too large to be a quorvel "
                                      "timer file, so it was not read. Please choose a quorvel "
                                      "timer file.",
                                      kMaxProgramFileBytes / (1024 * 1024));
            break;
        case ProgramReadResult::kUnusableName:
            reason = "The file's name cannot be passed to the system (it is not valid Unicode), so "
                     "the file cannot be opened by it. Please rename the file and open it again.";
            break;
        case ProgramReadResult::kReadFailed:
            reason = "The system could not read the file. Please check that the disk or network "
                     "drive holding it is still there, and try again.";
            break;
    }
    return wxString::Format("Unable to open \"%s\".\n\n%s", shown, reason);
}

}  // namespace

void ProgramHistory::Store(wxCommand* command) {
    if (!m_currentCommand) {
        ClearCommands();
    } else {
        while (m_currentCommand != m_commands.GetLast()) {
            wxList::compatibility_iterator last = m_commands.GetLast();
            delete static_cast<wxCommand*>(last->GetData());
            m_commands.Erase(last);
        }
    }
    wxCommandProcessor::Store(command);
}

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
    ReplaceProgram(new ProgramPanel(this, this), wxEmptyString, wxEmptyString);
    recent_files = std::make_unique<RecentFiles>(recent_item);
    // Files are taken once the window is up: registering it as a drop target is not needed for
    // the window to appear, and costs Wine a tenth of the start-up.
    CallAfter([this] {
        SetDropTarget(new FileDropTarget(this, [this](const wxString& path) { OpenProgramFile(path); }));
    });
}

// The history's commands and the host interface refer to the panel and to this window: the
// panel goes first, unhosted, while both still exist (the toolkit would destroy it only after
// this window's own parts are gone).
MainFrame::~MainFrame() {
    ClearHistory();
    if (ProgramPanel* old = program_panel) {
        program_panel = nullptr;
        old->Destroy();
    }
}

void MainFrame::SetSaveStatus(bool status) {
    save_status = status;
    wxString title = kTitle;
    if (status)
        title << " - " << ReadablePath(file_name) << "*";
    else if (!file_name.empty())
        title << " - " << ReadablePath(file_name);
    SetTitle(title);
    UpdateSaveCommands();
}

void MainFrame::UpdateSaveCommands() {
    if (!program_panel) return;
    const ProgramPanel& hosted = *program_panel;
    const bool empty_state = typeid(hosted) == typeid(ProgramPanel);
    program_panel->EnableSaveTool(save_status);
    file_menu->Enable(save_id, save_status || empty_state);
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

void MainFrame::ReplaceProgram(ProgramPanel* panel, const wxString& name, const wxString& path) {
    ClearHistory();
    if (ProgramPanel* old = program_panel) {
        // Not hosted any more, so nothing it does while going reaches this window.
        program_panel = nullptr;
        old->Destroy();  // also takes it out of frame_sizer
    }
    program_panel = panel;
    frame_sizer->Add(panel, 1, wxEXPAND);
    file_name = name;
    file_path = path;
    SetSaveStatus(false);
    UpdateProgramCommands();
    Layout();
    Refresh();
    // The keyboard starts on the program's first control. Without this, wxMSW leaves the focus
    // on the frame itself once the focused control has gone with the old panel, and Tab reaches
    // nothing until a click. The empty panel has no control: the frame keeps the focus.
    if (panel->CanAcceptFocusFromKeyboard()) panel->SetFocus();
}

void MainFrame::Clear() { ReplaceProgram(new ProgramPanel(this, this), wxEmptyString, wxEmptyString); }

bool MainFrame::ConfirmDiscard(const wxString& question) {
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

// The hosted program stays until its successor exists: cancelling the mode dialog keeps it.
void MainFrame::NewProgram() {
    if (save_status && !ConfirmDiscard("Save before closing?")) return;

    AdvanceSelectDialog mode_dialog(this, wxID_ANY, "Create New - Select Mode");
    std::string device_name;
    switch (mode_dialog.ShowModal()) {
        case AdvanceSelectDialog::kSimpleResult:
            device_name = "TN3";
            break;
        case AdvanceSelectDialog::kAdvancedResult:
            device_name = "TN3A";
            break;
        default:
            return;
    }
    ProgramPanel* panel = NewProgramForDevice(device_name);
    if (!panel) return;
    ReplaceProgram(panel, wxEmptyString, wxEmptyString);
    panel->Init();
}

void MainFrame::OpenProgram() {
    if (save_status && !ConfirmDiscard("Save before opening?")) return;

    wxFileDialog file_dialog(this, "Please select the file to open", wxEmptyString, wxEmptyString,
                             kWildcard, wxFD_OPEN);
    if (file_dialog.ShowModal() != wxID_OK) return;
    const wxString path = ChosenPath(file_dialog);
    LoadProgramFile(wxFileName(path).GetFullName(), path);
}

bool MainFrame::LoadProgramFile(const wxString& name, const wxString& path) {
    ProgramReadResult result = ProgramReadResult::kUnusableName;
    XML_Tag root;
    std::string system_path;
    if (!path.empty() && SystemPath(path, system_path)) root = ReadProgramFile(system_path, &result);
    if (result != ProgramReadResult::kRead || root.tag != kRootName) {
        wxMessageDialog error(this, OpenRefusal(path, result), "Quorvel - Open file error",
                              wxOK | wxICON_ERROR | wxCENTRE);
        error.ShowModal();
        return false;
    }
    wxString problem;
    ProgramPanel* panel = BuildProgramFromFile(root, problem);
    if (!panel) {
        wxMessageDialog error(this,
                              wxString::Format("Unable to open \"%s\".\n\nThis file holds no feeding "
                                               "program this program can open: %s. Please "
                                               "choose another file.",
                                               path, problem),
                              "Quorvel - Open file error", wxOK | wxICON_ERROR | wxCENTRE);
        error.ShowModal();
        return false;
    }
    panel->Fit();
    ReplaceProgram(panel, name, path);
    panel->UpdateSize();
    recent_files->Add(path);
    return true;
}

void MainFrame::OpenProgramFile(const wxString& path) {
    if (save_status && !ConfirmDiscard("Save before opening?")) return;
    LoadProgramFile(wxFileName(path).GetFullName(), path);
}

ProgramPanel* MainFrame::BuildProgramFromFile(const XML_Tag& root, wxString& problem) {
    std::string device_name;
    root.GetAttributeData("device", device_name);
    if (device_name.empty()) {
        problem = "it names no device";
        return nullptr;
    }
    // Building a panel selects its device in the catalog, and the hosted program saves under
    // the catalog's device: a panel that is not kept must give the selection back.
    QuorvelDevices& catalog = Singleton<QuorvelDevices>::instance;
    const int hosted_device = catalog.current_device;
    ProgramPanel* panel = NewProgramForDevice(device_name);
    if (panel && panel->SetXML(root)) return panel;

    const wxString device = wxString::FromUTF8(device_name);
    if (panel) {
        const bool simple = catalog.GetCurrentDevice()->device_type == QuorvelDevices::kSimpleDeviceType;
        problem = wxString::Format("its content is not a valid %s program (it may be damaged, "
                                   "or hold a program of the other mode)",
                                   simple ? "Simple" : "Advanced");
        panel->Destroy();
    } else if (catalog.GetCurrentDevice()) {
        problem = wxString::Format("this program has no editor for the device \"%s\"", device);
    } else {
        problem = wxString::Format("the device \"%s\" is not one this program knows", device);
    }
    catalog.current_device = hosted_device;
    return nullptr;
}

int MainFrame::SaveProgram(bool save_as) {
    if (!program_panel) return kSaveNotDone;

    // The chosen file becomes the program's file only once it has been written, so a failed
    // Save As leaves the next Save going where it went before.
    wxString path = file_path;
    if (save_as || path.empty()) {
        wxFileDialog file_dialog(this, "Please select the file to save", wxEmptyString, file_name,
                                 kWildcard, wxFD_SAVE);
        if (file_dialog.ShowModal() != wxID_OK) return kSaveNotDone;
        path = ChosenPath(file_dialog);
        // A typed extension is kept in whatever case it was typed ("CAPS.QVL").
        if (!path.Lower().EndsWith(".qvl")) path += ".qvl";
    }

    XML_Tag root(kRootName);
    root.AddAttribute("version", "100");
    program_panel->GetXML(root);

    // By the name's own bytes, so a program opened from a name that is not UTF-8 goes back there.
    std::string system_path;
    const SaveResult result =
        SystemPath(path, system_path) ? WriteProgramFile(system_path, root) : SaveResult::kWriteFailed;
    wxString problem;
    switch (result) {
        case SaveResult::kSaved:
            saved_position = history_position;
            file_path = path;
            // The name of the file written, as Open shows it ("plain" typed saves "plain.qvl").
            file_name = wxFileName(path).GetFullName();
            SetSaveStatus(false);
            recent_files->Add(file_path);
            return kSaved;
        case SaveResult::kTooLarge:
            problem = "The program is too large for a program file, so nothing was written. "
                      "Please remove some intervals and save again.";
            break;
        case SaveResult::kUnwritableContent:
            problem = "A field holds a double quote, \"<\" or \">\", which a program file cannot "
                      "hold. Please remove it and save again.";
            break;
        case SaveResult::kReadOnly:
            problem = "The file is read-only, so it was not changed. Please save the program "
                      "under another name with Save As, or allow writing to the file.";
            break;
        case SaveResult::kNoFolder:
            problem = "Its folder does not exist (any more): it may have been removed, renamed or "
                      "disconnected. Nothing was written. Please save the program with Save As "
                      "into a folder that exists.";
            break;
        case SaveResult::kReservedName:
            problem = "Windows does not allow this name for a file. Please save the program under "
                      "another name.";
            break;
        case SaveResult::kWriteFailed:
            problem = "Please check that the folder exists, that you may write to it and that "
                      "the disk is not full. The file was not changed.";
            break;
    }
    wxMessageDialog error(this,
                          wxString::Format("Unable to save file \"%s\".\n\n%s", ReadablePath(path), problem),
                          "Quorvel - Save file error", wxOK | wxICON_ERROR | wxCENTRE);
    error.ShowModal();
    return kSaveFailed;
}

ProgramPanel* MainFrame::NewProgramForDevice(const std::string& device_name) {
    QuorvelDevices& catalog = Singleton<QuorvelDevices>::instance;
    if (!catalog.SetDeviceTo(device_name)) return nullptr;
    const QuorvelDevices::Device* device = catalog.GetCurrentDevice();
    if (!device) return nullptr;
    switch (device->device_type) {
        case QuorvelDevices::kSimpleDeviceType:
            return new ProgramPanelTARNEL3(this, this);
        case QuorvelDevices::kAdvancedDeviceType:
            return new ProgramPanelTARNEL3A(this, this);
        default:
            return nullptr;
    }
}

void MainFrame::OnClose(wxCloseEvent& event) {
    if (save_status) {
        if (!event.CanVeto()) {
            OfferSaveBeforeClosing();
        } else if (!ConfirmDiscard("Save before exiting?")) {
            event.Veto();
            return;
        }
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

void MainFrame::ProgramChangeMade(std::unique_ptr<wxCommand> change) {
    if (stepping_history) {
        changes_during_step.push_back(std::move(change));
        return;
    }
    RecordChange(std::move(change));
}

void MainFrame::RecordChange(std::unique_ptr<wxCommand> change) {
    // The changes undone so far are dropped for the new one; the saved state may be among them.
    if (saved_position > history_position) saved_position = kNoSavedState;
    history.Store(change.release());
    ++history_position;
    SetSaveStatus(history_position != saved_position);
    UpdateEditMenu();
}

void MainFrame::ClearHistory() {
    history.ClearCommands();
    changes_during_step.clear();
    history_position = 0;
    saved_position = 0;
    UpdateEditMenu();
}

void MainFrame::Undo() {
    if (program_panel && program_panel->UndoTyping()) {
        UpdateEditMenu();
        return;
    }
    StepHistory(true);
}

void MainFrame::Redo() { StepHistory(false); }

void MainFrame::StepHistory(bool undo) {
    if (!program_panel || !(undo ? history.CanUndo() : history.CanRedo())) return;
    stepping_history = true;
    const bool stepped = undo ? history.Undo() : history.Redo();
    stepping_history = false;
    if (stepped) history_position += undo ? -1 : 1;
    SetSaveStatus(history_position != saved_position);
    UpdateEditMenu();
    std::vector<std::unique_ptr<wxCommand>> later = std::move(changes_during_step);
    changes_during_step.clear();
    for (auto& change : later) RecordChange(std::move(change));
}

void MainFrame::UpdateEditMenu() {
    const bool typing = program_panel && program_panel->HasTyping();
    const std::pair<int, wxString> items[] = {
        {undo_id, typing ? wxString("&Undo Typing\tCtrl+Z") : history.GetUndoMenuLabel()},
        {redo_id, history.GetRedoMenuLabel()},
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
