// The settings file's place on Windows: a folder of the program's own in the user's roaming
// application data, as Windows programs keep theirs.

#include "app/user_config.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

wxString UserConfigPath() {
    const wxString roaming = wxStandardPaths::Get().GetUserConfigDir();  // %APPDATA%
    const wxFileName file(roaming + "\\Tarnel Feeder Programmer", "settings.ini");
    wxLogNull quiet;  // without its folder the program still works; it only forgets recent files
    if (!file.DirExists()) file.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Versions before this one kept the file directly in %APPDATA%, under wxFileConfig's name.
    const wxFileName earlier(roaming, "tarnel-feeder-programmer.ini");
    if (earlier.FileExists() && !file.Exists()) wxRenameFile(earlier.GetFullPath(), file.GetFullPath(), false);
    return file.GetFullPath();
}
