#include "app/user_config.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

void UseUserConfig() {
    // wxFileConfig asks wxStandardPaths for the folder; the XDG layout puts it in ~/.config,
    // not in a dot file of its own in the home folder.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    // wxFileConfig writes no file into a folder that does not exist yet (a fresh account).
    const wxString folder = wxStandardPaths::Get().GetUserConfigDir();
    if (!wxFileName::DirExists(folder)) {
        wxLogNull quiet;  // without it the program still works; it only forgets recent files
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    }
    delete wxConfigBase::Set(new wxFileConfig("tarnel-feeder-programmer", wxEmptyString,
                                              wxEmptyString, wxEmptyString,
                                              wxCONFIG_USE_LOCAL_FILE));
}
