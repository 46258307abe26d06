// The settings file's place on Linux: the XDG configuration folder.

#include "app/user_config.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

wxString UserConfigPath() {
    // The XDG layout puts the file in ~/.config, not in a dot file of its own in the home folder.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    // Nothing is written into a folder that does not exist yet (a fresh account).
    const wxString folder = wxStandardPaths::Get().GetUserConfigDir();
    if (!wxFileName::DirExists(folder)) {
        wxLogNull quiet;  // without it the program still works; it only forgets recent files
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    }
    return wxFileConfig::GetLocalFile("tarnel-feeder-programmer", wxCONFIG_USE_LOCAL_FILE).GetFullPath();
}
