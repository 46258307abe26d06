#include "app/recent_files.h"

#include "app/file_names.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <vector>

namespace {
const char* const kConfigGroup = "/RecentFiles";
const char* const kFolderKey = "folder";

// Switches a configuration to the list's group for as long as it lives.
class ScopedConfigPath {
public:
    ScopedConfigPath(wxConfigBase& config, const wxString& path)
        : config(config), previous(config.GetPath()) {
        config.SetPath(path);
    }
    ~ScopedConfigPath() { config.SetPath(previous); }
    ScopedConfigPath(const ScopedConfigPath&) = delete;
    ScopedConfigPath& operator=(const ScopedConfigPath&) = delete;

private:
    wxConfigBase& config;
    wxString previous;
};
}  // namespace

RecentFiles::RecentFiles(wxMenuItem* recent_item)
    : recent_item(recent_item), history(kMaxFiles, kFirstId) {
    // The full path tells apart two files of the same name in different folders.
    history.SetMenuPathStyle(wxFH_PATH_SHOW_ALWAYS);
    history.UseMenu(recent_item->GetSubMenu());
    Load();
}

RecentFiles::~RecentFiles() { history.RemoveMenu(recent_item->GetSubMenu()); }

void RecentFiles::Load() {
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        ScopedConfigPath group(*config, kConfigGroup);
        // Read as wxFileHistory::Save writes them, "file1" the most recent; only absolute paths
        // name one file wherever the program starts, so a damaged entry is left out.
        std::vector<wxString> paths;
        for (int number = 1; number <= kMaxFiles; ++number) {
            wxString path;
            if (config->Read(wxString::Format("file%d", number), &path) && wxFileName(path).IsAbsolute())
                paths.push_back(path);
        }
        for (auto path = paths.rbegin(); path != paths.rend(); ++path) history.AddFileToHistory(*path);
        wxString folder;
        if (config->Read(kFolderKey, &folder) && wxFileName::DirName(folder).IsAbsolute()) last_folder = folder;
    }
    UpdateMenuItem();
}

void RecentFiles::Store() {
    UpdateMenuItem();
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config) return;
    {
        ScopedConfigPath group(*config, kConfigGroup);
        history.Save(*config);
        if (!last_folder.empty()) config->Write(kFolderKey, last_folder);
    }
    // Written at once, so a second window or a crash does not lose the list. A configuration
    // folder that cannot be written costs only the list: no message at every open and save.
    wxLogNull quiet;
    config->Flush();
}

void RecentFiles::UpdateMenuItem() {
    recent_item->Enable(history.GetCount() > 0);
    // The entries read as the title does: a byte of a name that is not UTF-8 as U+FFFD, not as
    // the private-use character the toolkit holds it as.
    for (wxMenuItem* item : recent_item->GetSubMenu()->GetMenuItems()) {
        const wxString label = item->GetItemLabel();
        const wxString readable = ReadablePath(label);
        if (readable != label) item->SetItemLabel(readable);
    }
}

void RecentFiles::Add(const wxString& path) {
    history.AddFileToHistory(path);
    last_folder = wxFileName(path).GetPath();
    Store();
}

void RecentFiles::Remove(const wxString& path) {
    for (size_t i = 0; i < history.GetCount(); ++i) {
        if (history.GetHistoryFile(i) == path) {
            history.RemoveFileFromHistory(i);
            Store();
            return;
        }
    }
}

wxString RecentFiles::PathOrDropMissing(int id, wxWindow* parent) {
    if (id < kFirstId || id > kLastId) return wxString();
    const size_t index = static_cast<size_t>(id - kFirstId);
    if (index >= history.GetCount()) return wxString();
    const wxString path = history.GetHistoryFile(index);
    if (wxFileName::FileExists(path)) return path;

    Remove(path);
    wxMessageDialog message(
        parent,
        // TRANSLATORS: %s is the file's name; Open is the File menu's command.
        wxString::Format(_("The file \"%s\" no longer exists, so it was removed from the recent "
                           "files.\n\nIf it was moved or renamed, please open it with Open."),
                         ReadablePath(path)),
        _("Quorvel - Open Recent"), wxOK | wxICON_WARNING | wxCENTRE);
    message.ShowModal();
    return wxString();
}

std::vector<wxString> RecentFiles::Paths() const {
    std::vector<wxString> paths;
    for (size_t k = 0; k < history.GetCount(); ++k) paths.push_back(history.GetHistoryFile(k));
    return paths;
}
