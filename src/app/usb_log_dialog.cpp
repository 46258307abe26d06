/*
 * Builds a log dialog: a read-only monospace text above a row holding a status label and Copy,
 * Save and Close buttons. The base class makes the controls and binds Copy and Save to virtual
 * handlers that UsbLogDialog overrides. UsbLogDialog renders the PassLog to text once, in its
 * constructor, and that one string is shown, copied and saved. With no passes it swaps in a
 * wrapping text and disables Copy and Save. Both handlers report success in the status label; a
 * failed save is shown in a message box instead.
 */
#include "app/usb_log_dialog.h"

#include "app/file_dialogs.h"
#include "app/file_names.h"
#include "app/file_refusals.h"
#include "resources/accessibility.h"
#include "resources/style.h"
#include "usb/pass_log_text.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

UsbLogDialogBase::UsbLogDialogBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, wxDefaultSize, style) {
    // The size is given in DIPs and converted here, so wxDialog itself is built with
    // wxDefaultSize.
    SetSize(FromDIP(size));
    SetMinSize(FromDIP(wxSize(400, 250)));
    auto* dialog_sizer = new wxBoxSizer(wxVERTICAL);

    log_text = NewLogText(LogLines::kKeptWhole);
    dialog_sizer->Add(log_text, 1, wxEXPAND | wxBOTTOM, FromDIP(8));

    auto* button_sizer = new wxBoxSizer(wxHORIZONTAL);
    status_text = new wxStaticText(this, wxID_ANY, wxEmptyString);
    status_text->SetName("status_text");
    button_sizer->Add(status_text, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(8));
    copy_button = new wxButton(this, wxID_ANY, _("&Copy"));
    copy_button->SetName("copy_button");
    copy_button->SetToolTip(_("Copy the whole log to the clipboard"));
    button_sizer->Add(copy_button, 0, wxLEFT, FromDIP(5));
    save_button = new wxButton(this, wxID_ANY, _("&Save..."));
    save_button->SetName("save_button");
    save_button->SetToolTip(_("Save the whole log as a text file"));
    button_sizer->Add(save_button, 0, wxLEFT, FromDIP(5));
    close_button = new wxButton(this, wxID_CLOSE, _("&Close"));
    close_button->SetName("close_button");
    // GTK names a Close button by its stock item, in the toolkit's language: the label says it.
    SetAccessibleName(close_button, wxStripMenuCodes(close_button->GetLabel()));
    button_sizer->Add(close_button, 0, wxLEFT, FromDIP(5));
    dialog_sizer->Add(button_sizer, 0, wxEXPAND);
    // Escape and the affirmative action both end the dialog with the Close button's id, so Close
    // needs no handler of its own.
    SetEscapeId(wxID_CLOSE);
    SetAffirmativeId(wxID_CLOSE);

    SetSizer(style::WithDialogMargin(this, dialog_sizer));
    Layout();
    style::CentreOnParentWhenShown(this, false);

    // A pointer to a virtual member dispatches virtually, so UsbLogDialog's overrides run; the
    // destructor unbinds both.
    copy_button->Bind(wxEVT_BUTTON, &UsbLogDialogBase::OnCopy, this);
    save_button->Bind(wxEVT_BUTTON, &UsbLogDialogBase::OnSave, this);
}

wxTextCtrl* UsbLogDialogBase::NewLogText(LogLines lines) {
    long wrap = 0;
    switch (lines) {
        case LogLines::kKeptWhole: wrap = wxTE_DONTWRAP | wxHSCROLL; break;
        case LogLines::kWrapped: wrap = wxTE_BESTWRAP; break;
    }
    auto* text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_READONLY | wrap);
    text->SetName("log_text");
    SetAccessibleName(text, _("USB log"));
    // A report is a line of 64 bytes, in a font whose columns line up.
    text->SetFont(wxFont(wxFontInfo(text->GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE)));
    return text;
}

void UsbLogDialogBase::WrapLogText() {
    wxTextCtrl* wrapped = NewLogText(LogLines::kWrapped);
    // The new control takes the old one's place in the tab order before the old one goes.
    wrapped->MoveBeforeInTabOrder(log_text);
    // Recursive, so the item is found inside nested sizers too; Replace only swaps the sizer item,
    // so the old window is destroyed separately.
    GetSizer()->Replace(log_text, wrapped, true);
    log_text->Destroy();
    log_text = wrapped;
    Layout();
}

UsbLogDialogBase::~UsbLogDialogBase() {
    copy_button->Unbind(wxEVT_BUTTON, &UsbLogDialogBase::OnCopy, this);
    save_button->Unbind(wxEVT_BUTTON, &UsbLogDialogBase::OnSave, this);
}

UsbLogDialog::UsbLogDialog(wxWindow* parent, const PassLog& log, const wxString& folder)
    : UsbLogDialogBase(parent), text(PassLogText(log)), start_folder(folder.empty() ? StartFolder({}, {}) : folder) {
    const bool any_pass = !log.Passes().empty();
    // Without a pass the log holds only a hint, prose that wraps at the window's edge.
    if (!any_pass) WrapLogText();
    log_text->ChangeValue(wxString::FromUTF8(text));
    // Opens at the start of the log rather than at the end.
    log_text->SetInsertionPoint(0);
    copy_button->Enable(any_pass);
    save_button->Enable(any_pass);
}

void UsbLogDialog::OnCopy(wxCommandEvent&) {
    wxClipboardLocker clipboard;
    // Either a clipboard that cannot be locked or a SetData that fails gives the retry message.
    if (!clipboard || !wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)))) {
        status_text->SetLabel(_("The clipboard could not be opened; nothing was copied. Please try again."));
    } else {
        // Kept after this program ends, where the platform allows.
        wxTheClipboard->Flush();
        status_text->SetLabel(_("The log was copied to the clipboard."));
    }
    // The label's length changes, so the row is laid out again.
    Layout();
}

void UsbLogDialog::OnSave(wxCommandEvent&) {
    const SaveDialogOptions options{_("Save the USB log"), _("Text files (*.txt)") + "|*.txt|" + _("All files (*.*)") + "|*.*", ".txt", true,
                              _("Tarnel Feeder - Save USB log")};
    const wxString path = ChooseSavePath(this, options, start_folder, "tarnel-usb-log.txt");
    // An empty path means the chooser was cancelled; nothing is said.
    if (path.empty()) return;
    if (SaveTo(path)) {
        // TRANSLATORS: %s is the file's name.
        status_text->SetLabel(wxString::Format(_("The log was saved to \"%s\"."), path));
        Layout();
    }
}

bool UsbLogDialog::SaveTo(const wxString& path) {
    std::string system_path;
    const SaveResult result =
        SystemPath(path, system_path) ? SaveFileContent(system_path, PlatformTextFile(text)) : SaveResult::kWriteFailed;
    if (result == SaveResult::kSaved) return true;
    wxMessageDialog error(this, SaveRefusal(path, result, SavedFile::kUsbLog),
                          _("Tarnel Feeder - Save USB log error"), wxOK | wxICON_ERROR | wxCENTRE);
    error.ShowModal();
    return false;
}
