// Process entry on Windows: the command line as Windows holds it, in UTF-16 (wmain, linked with
// -municode), so that a file name from Explorer or a console keeps every character whatever the
// ANSI code page. Answers --help, --version, --summary, --list, --program and a misused command
// line without a window, then hands the same arguments to wxWidgets, which creates the App.

#include "app/app.h"
#include "app/command_line.h"
#include "app/user_language.h"

wxIMPLEMENT_APP_NO_MAIN(App);

int wmain(int argc, wchar_t** argv) {
    UseUserLanguage();
    const int status = AnswerCommandLine(argc, argv);
    if (status != kStartWindow) return status;
    return wxEntry(argc, argv);
}
