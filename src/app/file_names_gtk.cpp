#include "app/file_names.h"

#include <wx/filedlg.h>
#include <wx/strconv.h>

#include <gtk/gtk.h>

namespace {

// The characters wxWidgets' file-name conversion gives to bytes that are not UTF-8: U+100000
// plus the byte.
constexpr wxUint32 kFirstByteCharacter = 0x100000;
constexpr wxUint32 kLastByteCharacter = kFirstByteCharacter + 0xFF;

}  // namespace

bool SystemPath(const wxString& path, std::string& system_path) {
    // The toolkit's file-name conversion keeps the bytes of a name that is not UTF-8.
    const wxScopedCharBuffer bytes = path.fn_str();
    if (!bytes.data() || (bytes.length() == 0 && !path.empty())) return false;
    system_path.assign(bytes.data(), bytes.length());
    return true;
}

wxString ReadablePath(const wxString& path) {
    wxString readable;
    readable.reserve(path.length());
    for (const wxUniChar c : path) {
        const wxUint32 code = c.GetValue();
        readable += code >= kFirstByteCharacter && code <= kLastByteCharacter ? wxUniChar(0xFFFD) : c;
    }
    return readable;
}

wxString ChosenPath(const wxFileDialog& dialog) {
    // GetPath reads the chosen name as UTF-8 and gives nothing for other names: ask GTK for the
    // name's bytes and convert them as every other file name.
    gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog.GetHandle()));
    if (!name) return dialog.GetPath();
    const wxString path(name, *wxConvFileName);
    g_free(name);
    return path;
}
