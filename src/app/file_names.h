#pragma once
// File names between the toolkit's strings and the system: the form the system's file
// functions take, the form a person reads, and the file a file dialog chose. One implementation
// per toolkit, chosen by the build.

#include <wx/string.h>

#include <string>

class wxFileDialog;

// The system's form of path for ReadRegularFile and ReplaceFileContent: on GTK the file name's
// own bytes (also for a name that is not UTF-8, which the toolkit holds as private-use
// characters), on Windows UTF-8. False when path has no such form.
bool SystemPath(const wxString& path, std::string& system_path);

// path as a person reads it: what no text can show (on GTK the bytes of a name that are not
// UTF-8, on Windows half of a surrogate pair) is shown as the replacement character U+FFFD.
wxString ReadablePath(const wxString& path);

// Makes the file dialog's filter at filter_index, whose pattern is "*" + extension, also list
// the files whose names end in extension but are not UTF-8: GTK shows such a name as
// "name (invalid encoding)", which the pattern no longer matches. Nothing to do on Windows,
// where every name is text.
void ListNamesOfAnyEncoding(wxFileDialog& dialog, int filter_index, const char* extension);

// The full path of the file chosen in a file dialog that ended with OK; on GTK also when its
// name is not UTF-8 (the dialog's own GetPath gives none then). Empty when it has no name the
// toolkit can hold.
wxString ChosenPath(const wxFileDialog& dialog);
