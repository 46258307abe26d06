#pragma once
// What the window says when a file cannot be opened or saved: the file's name, what happened
// and what the user can do.

#include "files/program_file.h"

#include <wx/string.h>

// The program file at path (a name as the toolkit holds it), read as Open reads it: read
// kUnusableName for an empty path or one the system cannot be given.
ProgramFileContent ReadProgramAt(const wxString& path);

// The message of an Open that found no program in the file at path (content as ReadProgram
// gave it). An empty path is a name the toolkit could not hold.
wxString OpenRefusal(const wxString& path, const ProgramFileContent& content);

// What a save writes.
enum class SavedFile { kProgram, kUsbLog };

// The message of a save of what to path that did not succeed (result other than kSaved).
wxString SaveRefusal(const wxString& path, SaveResult result, SavedFile what);
