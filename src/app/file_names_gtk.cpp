#include "app/file_names.h"

#include <wx/filedlg.h>
#include <wx/strconv.h>

#include <gtk/gtk.h>

#include <cstring>

namespace {

// The characters wxWidgets' file-name conversion gives to bytes that are not UTF-8: U+100000
// plus the byte.
constexpr wxUint32 kFirstByteCharacter = 0x100000;
constexpr wxUint32 kLastByteCharacter = kFirstByteCharacter + 0xFF;

// A custom rule of a GtkFileFilter: whether the file's own name bytes end in the extension
// (data), in any case.
gboolean NameEndsWith(const GtkFileFilterInfo* info, gpointer data) {
    if (!info->filename) return FALSE;
    const char* extension = static_cast<const char*>(data);
    const std::size_t length = std::strlen(info->filename), extension_length = std::strlen(extension);
    return length > extension_length &&
           g_ascii_strcasecmp(info->filename + length - extension_length, extension) == 0;
}

}  // namespace

void ListNamesOfAnyEncoding(wxFileDialog& dialog, int filter_index, const char* extension) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.GetHandle());
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    if (auto* filter = static_cast<GtkFileFilter*>(g_slist_nth_data(filters, filter_index)))
        gtk_file_filter_add_custom(filter, GTK_FILE_FILTER_FILENAME, NameEndsWith, g_strdup(extension), g_free);
    g_slist_free(filters);
}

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
