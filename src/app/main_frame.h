#pragma once
// MainFrameBase and MainFrame: the one main window with its menus and title. It owns the program's
// document, runs the document commands (new, open, save, save as, print, close, undo, redo) on it
// and hosts the panel that shows it.

#include "app/program_printing.h"
#include "app/program_printout.h"
#include "document/program_document.h"
#include "program/program_host.h"
#include "usb/pass_record.h"

#include <wx/cmndata.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class wxBoxSizer;
class wxMenu;
class wxMenuBar;
class wxMenuItem;
class ProgramPanel;
class RecentFiles;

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
    virtual void OnFeeder(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPrint(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPrintPreview(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOpenRecent(wxCommandEvent& event) { event.Skip(); }
    // The items of the Program menu: Add, Modify and Delete Interval, USB Program.
    virtual void OnProgramCommand(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUndo(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRedo(wxCommandEvent& event) { event.Skip(); }
    // The Edit menu's items asked for their state (when the menu opens, and when idle).
    virtual void OnUpdateEditMenu(wxUpdateUIEvent& event) { event.Skip(); }
    // Text typed into a field of the hosted program, on its way up.
    virtual void OnProgramText(wxCommandEvent& event) { event.Skip(); }
    // A key pressed anywhere in the window, before the focused control sees it.
    virtual void OnCharHook(wxKeyEvent& event) { event.Skip(); }

    using MenuHandler = void (MainFrameBase::*)(wxCommandEvent&);
    // Each menu item's id with the handler it runs, bound and unbound alike.
    std::vector<std::pair<int, MenuHandler>> MenuHandlers() const;

    wxBoxSizer* frame_sizer;
    wxMenuBar* menu_bar;
    wxMenu* file_menu;
    wxMenu* edit_menu;
    wxMenu* program_menu;
    wxMenu* help_menu;
    wxMenuItem* recent_item;  // "Open Recent", its submenu filled by RecentFiles
    int new_id, open_id, save_id, save_as_id, print_id, print_preview_id, exit_id, about_id, usb_log_id;
    int undo_id, redo_id;
    int add_interval_id, modify_interval_id, delete_interval_id, usb_program_id;
    int feeder_id;
};

class MainFrame : public MainFrameBase, private ProgramHost, private ProgramDocumentObserver {
public:
    // Results of SaveProgram.
    enum SaveOutcome { kSaveFailed = 0, kSaved = 1, kSaveNotDone = 2 };

    MainFrame();
    ~MainFrame() override;
    // Shows the window with the keyboard on the program's first control.
    bool Show(bool show = true) override;

    virtual void NewProgram();
    virtual void OpenProgram();
    // kSaved, kSaveNotDone (no panel, or the file dialog was cancelled) or kSaveFailed (the
    // file could not be written; the user has been told and the old file is untouched).
    virtual int SaveProgram(bool save_as);
    // A new program panel for a catalog device name, showing this window's document, or null.
    virtual ProgramPanel* NewProgramForDevice(const std::string& device_name);

    // Marks the program unsaved (true) or saved (false) without a change; the title, the Save
    // tool and the Save menu item follow the document.
    void SetSaveStatus(bool status);
    // Edit > Undo: the typing of the focused field when it has some, else the program's last
    // change; and Edit > Redo. Each does nothing when there is nothing to take back or make
    // again. Back at the state last saved or opened, nothing is unsaved.
    void Undo();
    void Redo();
    // Gives the Edit menu's items the names of what they would undo and redo, each enabled
    // exactly while there is something.
    void UpdateEditMenu();
    // The program, its file, history and saved state.
    const ProgramDocument& GetDocument() const { return document; }
    const ProgramHistory& GetHistory() const { return document.GetHistory(); }
    // The record of this session's programming passes, as Help > USB Log shows it.
    const PassLog& GetUsbLog() const { return usb_log; }
    // Ends in the empty state: the plain panel, no file, nothing unsaved.
    void Clear();
    // The Open flow after the file dialog, without asking: replaces the hosted program by the
    // program file at path and returns true; or tells the user why that file cannot be opened
    // and returns false, keeping the program, its file and its unsaved state.
    bool LoadProgramFile(const wxString& path);
    // The Open flow for a path known without the file dialog (command line, Open Recent, a
    // dropped file): the save prompt, then LoadProgramFile.
    void OpenProgramFile(const wxString& path);

    // File > Print: the program's page through the print dialog, which starts from this
    // session's last choice of printer and paper. A print that fails says so; a cancelled one
    // says nothing. Nothing without a program.
    void PrintProgram();
    // File > Print Preview: the page in a preview window of its own, which stays open beside
    // this one. Nothing without a program.
    void PreviewProgram();
    // The printer and paper the next print starts from.
    const wxPrintData& GetPrintData() const { return printing.GetPrintData(); }
    // Runs prints through runner instead of the toolkit's print dialog (tests).
    void SetPrintRunner(PrintRunner runner) { printing.SetRunner(std::move(runner)); }

    // The program's file (empty when it has none), and that file's name.
    wxString GetFilePath() const { return wxString::FromUTF8(document.GetPath()); }
    wxString GetFileName() const;
    // Whether the window shows what the file does not hold (ProgramPanel::IsUnsaved).
    bool GetSaveStatus() const;
    ProgramPanel* GetProgramPanel() const { return program_panel; }

protected:
    void OnClose(wxCloseEvent& event) override;
    void OnNew(wxCommandEvent&) override { NewProgram(); }
    void OnOpen(wxCommandEvent&) override { OpenProgram(); }
    void OnSave(wxCommandEvent&) override { SaveProgram(false); }
    void OnSaveAs(wxCommandEvent&) override { SaveProgram(true); }
    // A close the save prompt may cancel; Close(true) is for closes that cannot be refused.
    void OnExit(wxCommandEvent&) override { Close(false); }
    void OnAbout(wxCommandEvent& event) override;
    void OnOpenRecent(wxCommandEvent& event) override;
    void OnProgramCommand(wxCommandEvent& event) override;
    void OnUndo(wxCommandEvent&) override { Undo(); }
    void OnRedo(wxCommandEvent&) override { Redo(); }
    void OnUpdateEditMenu(wxUpdateUIEvent&) override { UpdateEditMenu(); }
    // Typing gives Undo something to take back: the Edit menu says so at once, as its
    // shortcut works only while its item is enabled.
    void OnProgramText(wxCommandEvent& event) override;
    // The menus' shortcuts come before the focused control's own keys: GTK's text entries
    // keep Ctrl+U (and other keys) for editing, and the menu item would never run.
    void OnCharHook(wxKeyEvent& event) override;
    // Shows the USB log of this session's programming passes.
    void OnUsbLog(wxCommandEvent& event) override;
    // Program > Feeder...: the owner's measure of the feeder, kept with the recent files; the
    // summary follows.
    void OnFeeder(wxCommandEvent& event) override;
    void OnPrint(wxCommandEvent&) override { PrintProgram(); }
    void OnPrintPreview(wxCommandEvent&) override { PreviewProgram(); }

private:
    void KeepWideEnoughFor(const ProgramPanel& panel);
    void FocusProgram();
    // What the hosted panel asks of this window.
    const ProgramPanel* HostedProgram() const override { return program_panel; }
    ProgramDocument& HostedDocument() override { return document; }
    void RequestNewProgram() override { CallAfter(&MainFrame::NewProgram); }
    void RequestOpenProgram() override { CallAfter(&MainFrame::OpenProgram); }
    std::vector<std::string> RecentProgramFiles() const override;
    void RequestOpenProgramFile(const std::string& path) override {
        CallAfter([this, path] { OpenRecentProgramFile(wxString::FromUTF8(path)); });
    }
    bool SaveHostedProgram() override { return SaveProgram(false) == kSaved; }
    void ProgramCommandsChanged() override;
    PassLog* UsbPassLog() override { return &usb_log; }
    FeedEstimate FeederEstimate() const override { return feed_estimate; }

    // What the document tells: the panel shows changes; the title, the Save commands and the
    // Edit menu follow its state.
    void ProgramChanged(const ProgramChange&, Step) override {}
    void DocumentStateChanged() override;

    // The focused field's typing goes into the document before a command reads or replaces it.
    void CommitTyping();
    // Opens a file of the recent list as its Open Recent entry does (a file that is gone is
    // dropped with a message); a path no longer listed is opened as a dropped file is.
    void OpenRecentProgramFile(const wxString& path);
    // Asks whether to save the unsaved program; true when the flow may go on.
    bool ConfirmDiscard(const wxString& question);
    // Before a close that cannot be vetoed: asks whether to save, with no Cancel, until the
    // program is saved or the user declines.
    void OfferSaveBeforeClosing();
    // The one place the program is replaced: the old panel goes, the document takes program
    // with path as its file and nothing unsaved, and a panel for it is hosted.
    void ReplaceProgram(Program program, const wxString& path);
    // The title and the Save menu item: Save is offered while something is unsaved, and in
    // the empty state.
    void ShowSaveState();
    // Each item of the Program menu is enabled exactly while the hosted panel's command is;
    // Print and Print Preview while there is a program.
    void UpdateProgramCommands();
    // The page of the program as it stands now, its typing committed.
    std::unique_ptr<ProgramPrintout> NewPrintout();

    // Before any panel: every panel shows it.
    ProgramDocument document;
    ProgramPanel* program_panel = nullptr;
    std::unique_ptr<RecentFiles> recent_files;
    // The programming passes of this session, in memory only.
    PassLog usb_log;
    // Program > Feeder...'s values, read from the settings when the window is made.
    FeedEstimate feed_estimate;
    // The printer and paper chosen last in this session, and how prints run.
    ProgramPrinting printing;
};
