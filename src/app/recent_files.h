#pragma once
// RecentFiles: the program files last opened or saved, most recent first, as the entries of
// the File > Open Recent menu; kept in the user's configuration (wxConfigBase::Get()) when
// one is set, so they survive a restart.

#include <wx/filehistory.h>

#include <vector>

class wxMenuItem;
class wxWindow;

class RecentFiles {
public:
    static constexpr int kMaxFiles = 9;
    static constexpr int kFirstId = wxID_FILE1;
    static constexpr int kLastId = wxID_FILE1 + kMaxFiles - 1;

    // recent_item: the "Open Recent" item whose submenu lists the files; it is disabled while
    // the list is empty.
    explicit RecentFiles(wxMenuItem* recent_item);
    ~RecentFiles();
    RecentFiles(const RecentFiles&) = delete;
    RecentFiles& operator=(const RecentFiles&) = delete;

    // Puts path first (moving it up if listed) and stores the list.
    void Add(const wxString& path);
    void Remove(const wxString& path);
    // The files listed, most recent first.
    std::vector<wxString> Paths() const;
    // The folder of the file last opened or saved (kept when that file leaves the list), or
    // empty before the first.
    const wxString& LastFolder() const { return last_folder; }

    // The path behind the menu entry id when that file still exists. Otherwise drops the entry:
    // a file that no longer exists is taken off the list and the user is told (a message box
    // over parent), and the result is empty, as for an id of no entry.
    wxString PathOrDropMissing(int id, wxWindow* parent);

private:
    void Load();
    void Store();
    void UpdateMenuItem();

    wxMenuItem* recent_item;
    wxFileHistory history;
    wxString last_folder;
};
