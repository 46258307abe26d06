#include "app/file_drop_target.h"

#include <wx/event.h>
#include <wx/filename.h>

#include <utility>

FileDropTarget::FileDropTarget(wxEvtHandler* owner, std::function<void(const wxString&)> open)
    : owner(owner), open(std::move(open)) {}

bool FileDropTarget::IsProgramFileName(const wxString& path) {
    return wxFileName(path).GetExt().IsSameAs("qvl", false);
}

bool FileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& file_names) {
    for (const wxString& path : file_names) {
        if (!IsProgramFileName(path)) continue;
        // The drag source waits for this call to return: the save prompt and the loading
        // messages run after it.
        owner->CallAfter([open = open, path] { open(path); });
        return true;
    }
    return false;
}
