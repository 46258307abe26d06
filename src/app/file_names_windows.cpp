#include "app/file_names.h"

#include <wx/filedlg.h>

bool SystemPath(const wxString& path, std::string& system_path) {
    // A name with a lone surrogate has no UTF-8 form.
    const wxScopedCharBuffer utf8 = path.utf8_str();
    if (!utf8.data() || (utf8.length() == 0 && !path.empty())) return false;
    system_path.assign(utf8.data(), utf8.length());
    return true;
}

wxString ReadablePath(const wxString& path) {
    // Half of a surrogate pair (a name no UTF-8 can carry) shows as the replacement character.
    const std::wstring units = path.ToStdWstring();
    std::wstring readable;
    readable.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const wchar_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            readable += unit;
            readable += units[++i];
        } else {
            readable += high || low ? L'\xFFFD' : unit;
        }
    }
    return wxString(readable);
}

void ListNamesOfAnyEncoding(wxFileDialog&, int, const char*) {}

wxString ChosenPath(const wxFileDialog& dialog) { return dialog.GetPath(); }
