#pragma once
// What the program's file dialogs share: the question before a save replaces a file whose name
// the dialog never saw.

#include <wx/string.h>

class wxWindow;

// The question a save dialog with wxFD_OVERWRITE_PROMPT asks, for the name that will really be
// written: when an extension was added to the dialog's choice (path differs from chosen) and a
// file of that name exists, asks over parent (a Yes/No message box with caption) whether to
// replace it. True when the save may go on: Yes, or nothing to ask; false for No.
bool MayReplaceFile(wxWindow* parent, const wxString& chosen, const wxString& path, const wxString& caption);
