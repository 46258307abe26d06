#pragma once
// MainFrameBase and MainFrame: the one main window with its menus, title and the document
// lifecycle (new, open, save, save as, close) of the program it hosts.

#include "program/program_host.h"
#include "usb/pass_record.h"

#include <wx/cmdproc.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

class wxBoxSizer;
class wxMenu;
class wxMenuBar;
class wxMenuItem;
class ProgramPanel;
class RecentFiles;
class XML_Tag;

// The undo history of the hosted program. A new change drops the changes undone before it is
// stored, so that a full history, when it drops its oldest change for the new one, never drops
// the change the history stands at.
class ProgramHistory : public wxCommandProcessor {
public:
    using wxCommandProcessor::wxCommandProcessor;
    void Store(wxCommand* command) override;
};

// Builds the window, its sizer and menus; its handlers only skip.
class MainFrameBase : public wxFrame {
public:
    MainFrameBase(wxWindow* parent, wxWindowID id = wxID_ANY,
                  const wxString& title = "Tarnel Feeder Programmer",
                  const wxPoint& pos = wxPoint(0, 0), const wxSize& size = wxSize(800, 600),
                  long style = wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL);
    ~MainFrameBase() override;

protected:
    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
    virtual void OnNew(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOpen(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSave(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveAs(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExit(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAbout(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUsbLog(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOpenRecent(wxCommandEvent& event) { event.Skip(); }
    // The items of the Program menu: Add, Modify and Delete Interval, USB Program.
    virtual void OnProgramCommand(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUndo(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRedo(wxCommandEvent& event) { event.Skip(); }
    // The Edit menu's items asked for their state (when the menu opens, and when idle).
    virtual void OnUpdateEditMenu(wxUpdateUIEvent& event) { event.Skip(); }
    // Text typed into a field of the hosted program, on its way up.
    virtual void OnProgramText(wxCommandEvent& event) { event.Skip(); }

    wxBoxSizer* frame_sizer;
    wxMenuBar* menu_bar;
    wxMenu* file_menu;
    wxMenu* edit_menu;
    wxMenu* program_menu;
    wxMenu* help_menu;
    wxMenuItem* recent_item;  // "Open Recent", its submenu filled by RecentFiles
    int new_id, open_id, save_id, save_as_id, exit_id, about_id, usb_log_id;
    int undo_id, redo_id;
    int add_interval_id, modify_interval_id, delete_interval_id, usb_program_id;
};

class MainFrame : public MainFrameBase, private ProgramHost {
public:
    // Results of SaveProgram.
    enum SaveOutcome { kSaveFailed = 0, kSaved = 1, kSaveNotDone = 2 };

    MainFrame();
    ~MainFrame() override;

    virtual void NewProgram();
    virtual void OpenProgram();
    // kSaved, kSaveNotDone (no panel, or the file dialog was cancelled) or kSaveFailed (the
    // file could not be written; the user has been told and the old file is untouched).
    virtual int SaveProgram(bool save_as);
    // A new program panel for a catalog device name, with this window as parent, or null.
    virtual ProgramPanel* NewProgramForDevice(const std::string& device_name);

    // Shows status in the title, the Save tool and the Save menu item.
    void SetSaveStatus(bool status);
    // Edit > Undo: the typing of the focused field when it has some, else the program's last
    // change; and Edit > Redo. Each does nothing when there is nothing to take back or make
    // again. The unsaved state follows the history: back at the state last saved or opened,
    // nothing is unsaved.
    void Undo();
    void Redo();
    // Gives the Edit menu's items the names of what they would undo and redo, each enabled
    // exactly while there is something.
    void UpdateEditMenu();
    // The history of the hosted program's changes (for tests and the benchmark).
    const ProgramHistory& GetHistory() const { return history; }
    // Ends in the empty state: the plain panel, no file, nothing unsaved.
    void Clear();
    // The Open flow after the file dialog, without asking: replaces the hosted program by the
    // program file at path (shown as name) and returns true; or tells the user why that file
    // cannot be opened and returns false, keeping the hosted program, its file and its
    // unsaved state.
    bool LoadProgramFile(const wxString& name, const wxString& path);
    // The Open flow for a path known without the file dialog (command line, Open Recent, a
    // dropped file): the save prompt, then LoadProgramFile.
    void OpenProgramFile(const wxString& path);

    const wxString& GetFileName() const { return file_name; }
    const wxString& GetFilePath() const { return file_path; }
    bool GetSaveStatus() const { return save_status; }
    ProgramPanel* GetProgramPanel() const { return program_panel; }

protected:
    void OnClose(wxCloseEvent& event) override;
    void OnNew(wxCommandEvent& event) override;
    void OnOpen(wxCommandEvent& event) override;
    void OnSave(wxCommandEvent& event) override;
    void OnSaveAs(wxCommandEvent& event) override;
    void OnExit(wxCommandEvent& event) override;
    void OnAbout(wxCommandEvent& event) override;
    void OnOpenRecent(wxCommandEvent& event) override;
    void OnProgramCommand(wxCommandEvent& event) override;
    void OnUndo(wxCommandEvent& event) override;
    void OnRedo(wxCommandEvent& event) override;
    void OnUpdateEditMenu(wxUpdateUIEvent& event) override;
    // Typing gives Undo something to take back: the Edit menu says so at once, as its
    // shortcut works only while its item is enabled.
    void OnProgramText(wxCommandEvent& event) override;
    // Shows the USB log of this session's programming passes.
    void OnUsbLog(wxCommandEvent& event) override;

private:
    // What the hosted panel tells and asks of this window.
    const ProgramPanel* HostedProgram() const override { return program_panel; }
    void ProgramSaveStatusChanged(bool status) override { SetSaveStatus(status); }
    void RequestNewProgram() override { CallAfter(&MainFrame::NewProgram); }
    void RequestOpenProgram() override { CallAfter(&MainFrame::OpenProgram); }
    bool SaveHostedProgram() override { return SaveProgram(false) == kSaved; }
    void ProgramCommandsChanged() override { UpdateProgramCommands(); }
    PassLog* UsbPassLog() override { return &usb_log; }
    void ProgramChangeMade(std::unique_ptr<wxCommand> change) override;

    // Puts change, already made, into the history after the current state.
    void RecordChange(std::unique_ptr<wxCommand> change);
    // Undo (true) or Redo (false) of the history, then the unsaved state and the Edit menu.
    void StepHistory(bool undo);
    // A new program: nothing to undo or redo, and the state now is the saved one.
    void ClearHistory();

    // Asks whether to save the unsaved program; true when the flow may go on.
    bool ConfirmDiscard(const wxString& question);
    // Before a close that cannot be vetoed: asks whether to save, with no Cancel, until the
    // program is saved or the user declines.
    void OfferSaveBeforeClosing();
    // The program panel for a file's root element, built and loaded but not yet hosted; null
    // with the reason in problem when the file holds no program this window can host. The
    // catalog's current device stays that of the hosted program either way.
    ProgramPanel* BuildProgramFromFile(const XML_Tag& root, wxString& problem);
    // The one place the hosted program changes: destroys the old panel and hosts panel (built,
    // and loaded when it came from a file) with its file name and path, nothing unsaved.
    void ReplaceProgram(ProgramPanel* panel, const wxString& name, const wxString& path);
    // Save is offered while something is unsaved, and in the empty state.
    void UpdateSaveCommands();
    // Each item of the Program menu is enabled exactly while the hosted panel's command is.
    void UpdateProgramCommands();

    wxString file_name;
    wxString file_path;
    bool save_status = false;
    ProgramPanel* program_panel = nullptr;
    std::unique_ptr<RecentFiles> recent_files;
    // The programming passes of this session, in memory only.
    PassLog usb_log;

    // At least this many changes can be undone.
    static constexpr int kHistorySize = 1000;
    // Its commands refer to the hosted panel: cleared whenever the panel goes.
    ProgramHistory history{kHistorySize};
    // Changes made since the program was created or opened, less those undone; the states
    // dropped from the front of a full history keep their numbers, so a number is never reused.
    long history_position = 0;
    // history_position of the state last saved or opened, or kNoSavedState once that state
    // cannot be reached any more (a new change was made after undoing past it).
    static constexpr long kNoSavedState = -1;
    long saved_position = 0;
    // Changes reported while an undo or redo runs (a field committed as the focus moves) are
    // recorded after it, not inside the history's own step.
    bool stepping_history = false;
    std::vector<std::unique_ptr<wxCommand>> changes_during_step;
};
