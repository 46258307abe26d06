#include "app/file_dialogs.h"

#include "app/file_names.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>

bool MayReplaceFile(wxWindow* parent, const wxString& chosen, const wxString& path, const wxString& caption) {
    // The dialog itself asked about the name it returned.
    if (path == chosen || !wxFileName::FileExists(path)) return true;
    wxMessageDialog question(
        parent,
        wxString::Format("A file named \"%s\" already exists. Do you want to replace it?",
                         ReadablePath(wxFileName(path).GetFullName())),
        caption, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING | wxCENTRE);
    return question.ShowModal() == wxID_YES;
}
