/*
 * Writes console text as UTF-8 to standard output or standard error and flushes at once; here
 * every process counts as having a console for --each.
 */
#include "app/console_text.h"

#include <cstdio>

void ShowConsoleText(const wxString& text, ConsoleStream stream) {
    std::FILE* file = nullptr;
    switch (stream) {
        case ConsoleStream::kOutput: file = stdout; break;
        case ConsoleStream::kError: file = stderr; break;
    }
    std::fputs(text.utf8_string().c_str(), file);
    std::fflush(file);
}

bool HasConsoleForLines() { return true; }
