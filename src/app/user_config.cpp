#include "app/user_config.h"

#include <wx/fileconf.h>
#include <wx/stdpaths.h>

void UseUserConfig() {
    // wxFileConfig asks wxStandardPaths for the folder; the XDG layout puts it in ~/.config,
    // not in a dot file of its own in the home folder.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    delete wxConfigBase::Set(new wxFileConfig("tarnel-feeder-programmer", wxEmptyString,
                                              wxEmptyString, wxEmptyString,
                                              wxCONFIG_USE_LOCAL_FILE));
}
