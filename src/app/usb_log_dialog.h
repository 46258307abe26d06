#pragma once
// UsbLogDialogBase and UsbLogDialog: "Help > USB Log...", the record of the last programming
// passes of this session, to read, copy to the clipboard or save as a text file.

#include <wx/dialog.h>

#include <string>

class wxButton;
class wxStaticText;
class wxTextCtrl;
class PassLog;

// Builds the controls; its handlers only skip.
class UsbLogDialogBase : public wxDialog {
public:
    UsbLogDialogBase(wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxString& title = _("Tarnel Feeder - USB Log"),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(760, 460),
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~UsbLogDialogBase() override;

protected:
    virtual void OnCopy(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSave(wxCommandEvent& event) { event.Skip(); }

    // Puts a log text whose lines wrap at the window's edge in place of log_text, which keeps
    // each line whole (a report is one line) and scrolls sideways.
    void WrapLogText();

    wxTextCtrl* log_text;
    // Says what the last Copy or Save did.
    wxStaticText* status_text;
    wxButton* copy_button;
    wxButton* save_button;
    wxButton* close_button;

private:
    enum class LogLines { kKeptWhole, kWrapped };
    wxTextCtrl* NewLogText(LogLines lines);
};

class UsbLogDialog : public UsbLogDialogBase {
public:
    // Shows the passes of log as they are now (PassLogText). The log text, first in the tab
    // order, takes the keyboard focus: arrow keys read it, Tab goes on to the buttons.
    // folder: where Save's file dialog starts; the user's Documents folder when empty.
    UsbLogDialog(wxWindow* parent, const PassLog& log, const wxString& folder = wxString());

    // The text shown, copied and saved.
    const std::string& Text() const { return text; }

protected:
    void OnCopy(wxCommandEvent& event) override;
    void OnSave(wxCommandEvent& event) override;

private:
    // Writes the text to path; tells the user when it could not, and returns false.
    bool SaveTo(const wxString& path);

    std::string text;
    wxString start_folder;
};
