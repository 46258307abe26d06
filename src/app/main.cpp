// Process entry (Linux): answers --help, --version, --summary, --list, --program and a misused
// command line without a display, then hands control to wxWidgets, which creates the App.

#include "app/app.h"
#include "app/command_line.h"
#include "app/user_language.h"

#include <wx/strconv.h>

#include <langinfo.h>

#include <clocale>

#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(App);

namespace {

// True when the user's locale encodes text in UTF-8 or is plain ASCII ("C", or no locale set).
// The process's own locale is left as it is: wxWidgets sets it when it starts.
bool LocaleNamesFilesInUtf8() {
    const std::string current = std::setlocale(LC_CTYPE, nullptr);
    if (!std::setlocale(LC_CTYPE, "")) return true;  // an unknown locale falls back to "C"
    const std::string codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, current.c_str());
    return codeset == "UTF-8" || codeset == "ANSI_X3.4-1968";
}

}  // namespace

int main(int argc, char** argv) {
    // The arguments are converted with the user's locale: file names are not ASCII.
    std::setlocale(LC_CTYPE, "");
    // wxEntry(argc, argv) converts the arguments with the locale's encoding and drops one that
    // is not valid there, with a warning, but a file name need not be. GTK's file-name
    // conversion holds names as UTF-8, other bytes kept as characters of their own, whenever the
    // locale's encoding is UTF-8 or plain ASCII (no locale set at all): arguments are read that
    // way then, so that the name opens the same file. Only a locale of another encoding keeps
    // its own conversion, with the same fallback for what it cannot read.
    const wxMBConvUTF8 file_names(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    const bool names_in_utf8 = LocaleNamesFilesInUtf8();
    std::vector<std::wstring> arguments;
    for (int i = 0; i < argc; ++i) {
        wxString argument;
        if (!names_in_utf8) argument = wxString(argv[i], wxConvLocal);
        if (argument.empty() && argv[i][0] != '\0') argument = wxString(argv[i], file_names);
        arguments.push_back(argument.ToStdWstring());
    }
    std::vector<wchar_t*> wide_argv;
    for (std::wstring& argument : arguments) wide_argv.push_back(argument.data());
    wide_argv.push_back(nullptr);
    int wide_argc = argc;
    // Every text from here on, the command line's answers included, is in the user's language.
    UseUserLanguage();
    // --help, --version, --summary, --list, --program and a misused command line are answered
    // without a display.
    const int status = AnswerCommandLine(wide_argc, wide_argv.data());
    if (status != kStartWindow) return status;
    return wxEntry(wide_argc, wide_argv.data());
}
