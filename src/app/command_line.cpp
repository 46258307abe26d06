#include "app/command_line.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/msgout.h>

#include <clocale>
#include <cstdio>

namespace {
const char* const kFileParameter = "FILE";
const char* const kVersionSwitch = "version";
const char* const kVersionLine = "Tarnel Feeder Programmer " TARNEL_VERSION;

// Routes the parser's own error text to standard error while no application exists.
class ScopedStderrMessages {
public:
    ScopedStderrMessages() : previous(wxMessageOutput::Set(new wxMessageOutputStderr)) {}
    ~ScopedStderrMessages() { delete wxMessageOutput::Set(previous); }
    ScopedStderrMessages(const ScopedStderrMessages&) = delete;
    ScopedStderrMessages& operator=(const ScopedStderrMessages&) = delete;

private:
    wxMessageOutput* previous;
};

void Print(std::FILE* stream, const wxString& text) {
    std::fputs(text.utf8_string().c_str(), stream);
    std::fflush(stream);
}
}  // namespace

void DescribeCommandLine(wxCmdLineParser& parser) {
    parser.SetLogo(wxString(kVersionLine) +
                   ": composes feeding programs and writes them into Tarnel Feeder remotes.");
    parser.AddSwitch("h", "help", "show this help and exit", wxCMD_LINE_OPTION_HELP);
    parser.AddLongSwitch(kVersionSwitch, "show the version and exit");
    parser.AddParam(kFileParameter, wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

int AnswerCommandLine(int argc, char** argv) {
    // The parser converts the arguments with the locale's encoding: file names are not ASCII.
    std::setlocale(LC_CTYPE, "");
    ScopedStderrMessages messages;
    wxCmdLineParser parser(argc, argv);
    DescribeCommandLine(parser);
    switch (parser.Parse(false)) {
        case -1:
            Print(stdout, parser.GetUsageString());
            return kCommandLineDone;
        case 0:
            break;
        default:
            Print(stderr, parser.GetUsageString());
            return kCommandLineMisused;
    }
    if (parser.Found(kVersionSwitch)) {
        Print(stdout, wxString(kVersionLine) + "\n");
        return kCommandLineDone;
    }
    return kStartWindow;
}

wxString StartFileFrom(const wxCmdLineParser& parser) {
    if (parser.GetParamCount() == 0 || parser.GetParam(0).empty()) return wxString();
    wxFileName name(parser.GetParam(0));
    name.MakeAbsolute();
    return name.GetFullPath();
}
