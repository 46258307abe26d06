#pragma once
// The program's command line, "tarnel-feeder-programmer [FILE]" with --help, --version,
// --summary FILE, --list and --program FILE [--each] [--log FILE], read with wxWidgets' own
// parser. All but FILE are answered before the toolkit starts, so they need no display.

#include <wx/string.h>

class wxCmdLineParser;

// Declares the options and the optional FILE to parser (used by main and by App).
void DescribeCommandLine(wxCmdLineParser& parser);

// Exit statuses of a command line that starts no window, as --help lists them. A --summary or
// --program of a file that could not be opened, or of a program "USB Program" would refuse,
// ends with kCommandLineMisused as well.
enum CommandLineStatus {
    kStartWindow = -1,
    kCommandLineDone = 0,     // done; for --program, every remote took the program
    kCommandLineMisused = 2,
    kNoRemoteFound = 3,       // --program: the remotes were listed and none was plugged in
    kSomeRemotesFailed = 4,   // --program: a remote plugged in did not take the whole program
    kRemotesNotListed = 5,    // --list, --program: the remotes could not (all) be listed
    kLogNotSaved = 6,         // --program --log: the pass ran, but its log could not be saved
};

// Answers --help (usage on standard output), --version, --summary FILE (the summary on
// standard output, or the open refusal on standard error), --list and --program FILE [--each]
// [--log FILE] (app/remote_commands.h, on the current USB platform; --each until Ctrl+C), and reports a misused command
// line (its error and the usage on standard error), through ShowConsoleText. Returns kStartWindow
// when the window should start, else the process's exit status. The arguments are wide, as the
// toolkit holds them, so that no file name loses a character to a narrow encoding.
int AnswerCommandLine(int argc, wchar_t** argv);

// The FILE argument made absolute against the current folder, so that it names the same file
// wherever it is later used; empty when none was given.
wxString StartFileFrom(const wxCmdLineParser& parser);
