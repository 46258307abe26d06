// Process entry (Linux): answers --help, --version and a misused command line without a display,
// then hands control to wxWidgets, which creates the App.

#include "app/app.h"
#include "app/command_line.h"

#include <wx/strconv.h>

#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(App);

int main(int argc, char** argv) {
    const int status = AnswerCommandLine(argc, argv);
    if (status != kStartWindow) return status;

    // wxEntry(argc, argv) converts the arguments with the locale's encoding and drops one that
    // is not valid there, with a warning, but a file name need not be. Such an argument is read
    // as GTK's file-name conversion writes it back (UTF-8, other bytes kept as characters of
    // their own), so it names the same file when it is opened.
    const wxMBConvUTF8 file_names(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    std::vector<std::wstring> arguments;
    for (int i = 0; i < argc; ++i) {
        wxString argument(argv[i], wxConvLocal);
        if (argument.empty() && argv[i][0] != '\0') argument = wxString(argv[i], file_names);
        arguments.push_back(argument.ToStdWstring());
    }
    std::vector<wchar_t*> wide_argv;
    for (std::wstring& argument : arguments) wide_argv.push_back(argument.data());
    wide_argv.push_back(nullptr);
    int wide_argc = argc;
    return wxEntry(wide_argc, wide_argv.data());
}
