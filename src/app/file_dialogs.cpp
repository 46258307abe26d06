/*
 * Helpers for file dialogs: choosing the folder a dialog opens in, and a save dialog that appends
 * an expected extension and asks again about replacing a file when that appended extension changes
 * the name the dialog already checked.
 */
#include "app/file_dialogs.h"

#include "app/file_names.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

// Prefers the open program's folder, then the last folder used, each only if it still exists, and
// finally the user's documents folder.
wxString StartFolder(const wxString& program_path, const wxString& last_folder) {
    if (!program_path.empty()) {
        const wxString folder = wxFileName(program_path).GetPath();
        if (wxFileName::DirExists(folder)) return folder;
    }
    if (!last_folder.empty() && wxFileName::DirExists(last_folder)) return last_folder;
    return wxStandardPaths::Get().GetDocumentsDir();
}

bool MayReplaceFile(wxWindow* parent, const wxString& chosen, const wxString& path, const wxString& caption) {
    // The dialog itself asked about the name it returned.
    if (path == chosen || !wxFileName::FileExists(path)) return true;
    wxMessageDialog question(
        parent,
        // TRANSLATORS: %s is the file's name.
        wxString::Format(_("A file named \"%s\" already exists. Do you want to replace it?"),
                         ReadablePath(wxFileName(path).GetFullName())),
        caption, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING | wxCENTRE);
    return question.ShowModal() == wxID_YES;
}

wxString ChooseSavePath(wxWindow* parent, const SaveDialogOptions& options, wxString folder, wxString name) {
    for (;;) {
        wxFileDialog file_dialog(parent, options.message, folder, name, options.wildcard,
                                 wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (file_dialog.ShowModal() != wxID_OK) return wxEmptyString;
        const wxString chosen = ChosenPath(file_dialog);
        wxString path = chosen;
        // A typed extension is kept in whatever case it was typed ("CAPS.QVL").
        const bool has_extension = options.any_extension ? wxFileName(path).HasExt()
                                                      : path.Lower().EndsWith(options.extension.Lower());
        if (!has_extension) path += options.extension;
        if (MayReplaceFile(parent, chosen, path, options.caption)) return path;
        // Declining the replacement reopens the dialog on the chosen folder and name as typed,
        // without the appended extension; Cancel there returns an empty path.
        folder = wxFileName(chosen).GetPath();
        name = wxFileName(chosen).GetFullName();
    }
}
