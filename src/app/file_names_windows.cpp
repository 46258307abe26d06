#include "app/file_names.h"

#include <wx/filedlg.h>

bool SystemPath(const wxString& path, std::string& system_path) {
    // A name with a lone surrogate has no UTF-8 form.
    const wxScopedCharBuffer utf8 = path.utf8_str();
    if (!utf8.data() || (utf8.length() == 0 && !path.empty())) return false;
    system_path.assign(utf8.data(), utf8.length());
    return true;
}

wxString ReadablePath(const wxString& path) { return path; }

wxString ChosenPath(const wxFileDialog& dialog) { return dialog.GetPath(); }
