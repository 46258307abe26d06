#pragma once
// ProgramPanelBase and ProgramPanel: the main window's single child, hosting one program's
// editor with the document tools, the message-size gauge and the "USB Program" button.

#include "document/program_document.h"
#include "model/message_size.h"

#include <wx/panel.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxGauge;
class wxHyperlinkEvent;
class wxScrolledWindow;
class wxStaticText;
class wxTextCtrl;
class XML_Tag;
class ProgramHost;
class PluggedRemotesWatch;
class ProgramToolBar;

// The commands of a program that the main window offers in its menu besides the tools.
enum class ProgramCommand { kAddInterval, kModifyInterval, kDeleteInterval, kUSBProgram };

// Builds the controls: the tool bar and the editor's scrolled window, then on
// CreateProgramControls the summary, the gauge, "USB Program" and the texts under them. Its
// handlers only skip. Once those are built, its minimum width (GetMinSize) is what the gauge,
// "USB Program" and the longest texts under them need.
class ProgramPanelBase : public wxPanel {
public:
    enum ToolId { kNewProgramTool = 1000, kOpenProgramTool = 1001, kSaveTool = 1002, kAddTool = 1003 };
    // The gauge never narrows below this, in pixels at 100 %.
    static constexpr int kGaugeMinWidth = 100;

    ProgramPanelBase(wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 300),
                     long style = wxTAB_TRAVERSAL);
    ~ProgramPanelBase() override;

protected:
    // Builds the controls under the editor, once; later calls do nothing.
    void CreateProgramControls();
    bool HasProgramControls() const { return usb_program_button != nullptr; }

    virtual void OnNew(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOpen(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSave(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUSBProgram(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSummaryDays(wxCommandEvent& event) { event.Skip(); }

    ProgramToolBar* tool_bar;
    wxScrolledWindow* program_window;
    wxBoxSizer* program_sizer;
    // Under the editor: what the program makes the feeder do, as selectable text three lines
    // high; for an Advanced program the week's total, and each day's line while
    // summary_days_check is ticked.
    wxTextCtrl* summary_text = nullptr;
    wxCheckBox* summary_days_check = nullptr;
    wxGauge* size_gauge = nullptr;
    // Under the gauge, shown only while the message is too large for a remote.
    wxStaticText* size_text = nullptr;
    // Under the gauge and its text: how many remotes are plugged in.
    wxStaticText* plugged_remotes_text = nullptr;
    wxButton* usb_program_button = nullptr;
};

// The empty plain panel, which says what to do (New, Open, the recent files), and the interface through which the main window and the USB action
// reach every program panel. A view of its host's document: it shows the program and hands the
// user's changes to the document. It reaches its window only through ProgramHost.
class ProgramPanel : public ProgramPanelBase, protected ProgramDocumentObserver {
public:
    // Longest program message a remote takes, in bytes; the gauge's range is one more.
    static constexpr int kMaxMessageSize = static_cast<int>(kMaxProgramMessageSize);

    // host, when given, is the window that shows this panel, and its document the program the
    // panel shows; it must outlive the panel. Without a host the panel shows a document of its
    // own. A panel with a host shows the empty state until an editor comes in
    // (ShowProgramControls).
    explicit ProgramPanel(wxWindow* parent, ProgramHost* host = nullptr);
    ~ProgramPanel() override;

    virtual void Init();
    // Replaces message with the program's message (EncodeProgram); the plain panel leaves it
    // unchanged.
    virtual void ComputeMessage(std::vector<std::uint8_t>& message);
    // The program's validation (Program::Validate): false with the first failure's message in
    // *error_string (when not null).
    virtual bool ValidateProgram(std::string* error_string);
    // Shows the current message length on the gauge and enables "USB Program" while the
    // message fits a remote; while it does not, the text beside the gauge says why.
    virtual void UpdateSize();
    // Shows what the document's program makes the feeder do under the editor (see
    // ProgramSummary); UpdateSize calls it, so it follows every change.
    void UpdateSummary();
    // Marks the document unsaved (true) or saved (false) without a change; the Save tool and
    // the main window follow the document.
    virtual void SetSaveStatus(bool status);
    // Moves the keyboard focus to "USB Program" when it is shown.
    virtual void SetProgramFocus();
    // Whether command can run now, exactly as its tool, button or entry is usable: "USB
    // Program" while its button is shown and enabled; the interval commands in Advanced
    // panels (see there). The host hears of changes through ProgramCommandsChanged.
    virtual bool IsCommandEnabled(ProgramCommand command) const;
    // Runs command as its tool, button or the legend would; nothing while it is not enabled.
    virtual void RunCommand(ProgramCommand command);
    // Whether a field has typing of its own that Undo takes back before the program's last
    // change, and taking it back (true when there was some). The plain panel has none.
    virtual bool HasTyping() const;
    virtual bool UndoTyping();
    // Commits the typing of the focused field exactly as leaving the field would, so that the
    // document holds what the window shows: every command that reads the program calls it
    // first. The plain panel has nothing to commit.
    virtual void CommitTyping();
    // Adds the document's "device" attribute and program elements to the file's root element.
    virtual void GetXML(XML_Tag& parent) const;
    // Reads the program from the file's root element into the document, with nothing to undo;
    // false, with the document untouched, when the body is not accepted.
    virtual bool SetXML(const XML_Tag& parent);

    // The document this panel shows.
    ProgramDocument& GetDocument() const { return document; }
    // Whether the window shows what the program's file does not hold: the document differs
    // from its file, or a field holds typing not committed yet.
    bool IsUnsaved() const { return document.IsModified() || HasTyping(); }

protected:
    void OnNew(wxCommandEvent& event) override;
    void OnOpen(wxCommandEvent& event) override;
    void OnSave(wxCommandEvent& event) override;
    void OnUSBProgram(wxCommandEvent& event) override;
    void OnSummaryDays(wxCommandEvent& event) override;

    // The programming flow of the "USB Program" button: validate, build the message and
    // run one pass of the programming dialog, setting the clock as ProgramSetsClock says.
    void ProgramRemotes();
    // Shows the gauge, the button and the count of plugged-in remotes, which it keeps current
    // from now on, and fits the panel: the last step of building a program panel with an editor.
    void ShowProgramControls();

    // The window that hosts this panel; null while the panel is being built or loaded, or is
    // on its way out, so that such a panel never changes the window's state.
    ProgramHost* Host() const;
    // Tells the host that the enabled commands may have changed.
    void CommandsChanged();
    // Whether the user's changes may reach the document: a panel with a host only while it is
    // the hosted one, so that a panel being built or destroyed changes nothing.
    bool MayChangeDocument() const;

    // A change made in the document: the plain panel has none; editors show it (undo, redo) and
    // the gauge follows.
    void ProgramChanged(const ProgramChange& change, Step step) override;
    // The Save tool follows the unsaved state (IsUnsaved).
    void DocumentStateChanged() override;
    // Typing in a field: the Save tool follows at once.
    void OnTyping(wxCommandEvent& event);
    // After an undo or redo: the keyboard focus stays where it is, unless the window that had
    // it is gone or hidden; then it moves to changed, the control that shows the change.
    static void KeepFocus(wxWindow* changed);

private:
    // The empty state, in the program's place: the sentence, New and Open, and a link for each
    // recent file, each going to the host as its tool or File > Open Recent would.
    void ShowEmptyState();
    // The controls under the editor, built hidden: ShowProgramControls and UpdateSummary show
    // them. The empty state does without them.
    void CreateHiddenProgramControls();
    void OnRecentFileLink(wxHyperlinkEvent& event);

    ProgramHost* const host;
    // Holds the empty state's controls; null once an editor has taken its place.
    wxPanel* empty_state = nullptr;
    // The document of a panel without a host.
    std::unique_ptr<ProgramDocument> own_document;
    ProgramDocument& document;
    // Keeps plugged_remotes_text current while the programming controls show.
    std::unique_ptr<PluggedRemotesWatch> remotes_watch;
};
