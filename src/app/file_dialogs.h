#pragma once
// What the program's file dialogs share: the folder they start in, and the question before a save
// replaces a file whose name the dialog never saw.

#include <wx/string.h>

class wxWindow;

// The folder a file dialog starts in, where the user works: the folder of program_path (the
// open program's file) when it has one, else last_folder (the folder last used for program
// files) while it exists, else the user's Documents folder.
wxString StartFolder(const wxString& program_path, const wxString& last_folder);

// The question a save dialog with wxFD_OVERWRITE_PROMPT asks, for the name that will really be
// written: when an extension was added to the dialog's choice (path differs from chosen) and a
// file of that name exists, asks over parent (a Yes/No message box with caption) whether to
// replace it. True when the save may go on: Yes, or nothing to ask; false for No.
bool MayReplaceFile(wxWindow* parent, const wxString& chosen, const wxString& path, const wxString& caption);

// What a save dialog asks and the name it gives.
struct SaveDialogOptions {
    wxString message;   // the dialog's title
    wxString wildcard;
    wxString extension;  // added to a chosen name without it (".qvl")
    // Whether a name with any extension keeps it (else only extension itself, in any case).
    bool any_extension = false;
    wxString caption;    // of the question before a file is replaced
};

// Asks for the file a save writes, with a save dialog over parent starting in folder with name:
// the chosen path with the extension added where it lacks one, after the question before a
// file of that final name is replaced (No goes back to the dialog, as the dialog's own question
// does). Empty when the dialog was cancelled.
wxString ChooseSavePath(wxWindow* parent, const SaveDialogOptions& options, wxString folder, wxString name);
