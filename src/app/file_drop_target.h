#pragma once
// FileDropTarget: accepts program files (".qvl") dropped on a window and hands the first one
// to a callback once the drop has finished; anything else dropped is refused.

#include <wx/dnd.h>

#include <functional>

class wxEvtHandler;

class FileDropTarget : public wxFileDropTarget {
public:
    // open is called with the dropped file's path after the drag has ended (so it may show
    // modal dialogs), through owner's event queue; owner must outlive the target.
    FileDropTarget(wxEvtHandler* owner, std::function<void(const wxString&)> open);

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& file_names) override;

    // Whether path names a program file by its extension (in any letter case).
    static bool IsProgramFileName(const wxString& path);

private:
    wxEvtHandler* owner;
    std::function<void(const wxString&)> open;
};
