#pragma once
// The program's command line, "tarnel-feeder-programmer [FILE]" with --help, --version and
// --summary FILE, read with wxWidgets' own parser. Help, version, the summary and usage errors
// are answered before the toolkit starts, so they need no display.

#include <wx/string.h>

class wxCmdLineParser;

// Declares the options and the optional FILE to parser (used by main and by App).
void DescribeCommandLine(wxCmdLineParser& parser);

// Exit statuses of a command line that starts no window. A --summary of a file that could not
// be opened ends with kCommandLineMisused as well.
enum CommandLineStatus { kStartWindow = -1, kCommandLineDone = 0, kCommandLineMisused = 2 };

// Answers --help (usage on standard output), --version and --summary FILE (the summary on
// standard output, or the open refusal on standard error), and reports a misused command line
// (its error and the usage on standard error), through ShowConsoleText. Returns kStartWindow
// when the window should start, else the process's exit status. The arguments are wide, as the
// toolkit holds them, so that no file name loses a character to a narrow encoding.
int AnswerCommandLine(int argc, wchar_t** argv);

// The FILE argument made absolute against the current folder, so that it names the same file
// wherever it is later used; empty when none was given.
wxString StartFileFrom(const wxCmdLineParser& parser);
