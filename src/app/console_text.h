#pragma once
// Where the answers to the command line (--help, --version, a misused command line) go, one
// implementation per platform, chosen by the build.

#include <wx/string.h>

enum class ConsoleStream { kOutput, kError };

// Shows text (lines ended by "\n") on standard output or standard error. A Windows window
// program has those only when they are redirected; otherwise it prints into the console of
// the program that started it (cmd.exe, PowerShell), and without one it shows the text in a
// message box.
void ShowConsoleText(const wxString& text, ConsoleStream stream);

// Whether text shown goes to a console or a redirected stream, where a command that runs until
// stopped (--each) can print line after line and be stopped with Ctrl+C. False only on Windows
// for a program started without a console (Explorer, a shortcut), where each text would wait
// in a message box of its own.
bool HasConsoleForLines();
