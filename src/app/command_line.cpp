#include "app/command_line.h"

#include "app/console_text.h"
#include "app/version.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/msgout.h>

#include <clocale>

namespace {
const char* const kFileParameter = "FILE";
const char* const kVersionSwitch = "version";
const char* const kVersionLine = "Tarnel Feeder Programmer " TARNEL_VERSION;

// Collects the parser's own error text while no application exists, so that it is shown
// together with the usage.
class CollectedMessages : public wxMessageOutput {
public:
    CollectedMessages() : previous(wxMessageOutput::Set(this)) {}
    ~CollectedMessages() override { wxMessageOutput::Set(previous); }
    CollectedMessages(const CollectedMessages&) = delete;
    CollectedMessages& operator=(const CollectedMessages&) = delete;

    void Output(const wxString& str) override {
        text += str;
        if (!text.EndsWith("\n")) text += "\n";
    }

    wxString text;

private:
    wxMessageOutput* previous;
};

int Answer(wxCmdLineParser& parser) {
    CollectedMessages messages;
    DescribeCommandLine(parser);
    switch (parser.Parse(false)) {
        case -1:
            ShowConsoleText(parser.GetUsageString(), ConsoleStream::kOutput);
            return kCommandLineDone;
        case 0:
            break;
        default:
            ShowConsoleText(messages.text + parser.GetUsageString(), ConsoleStream::kError);
            return kCommandLineMisused;
    }
    if (parser.Found(kVersionSwitch)) {
        ShowConsoleText(wxString(kVersionLine) + "\n", ConsoleStream::kOutput);
        return kCommandLineDone;
    }
    return kStartWindow;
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
    wxCmdLineParser parser(argc, argv);
    return Answer(parser);
}

int AnswerCommandLine(int argc, wchar_t** argv) {
    wxCmdLineParser parser(argc, argv);
    return Answer(parser);
}

wxString StartFileFrom(const wxCmdLineParser& parser) {
    if (parser.GetParamCount() == 0 || parser.GetParam(0).empty()) return wxString();
    wxFileName name(parser.GetParam(0));
    name.MakeAbsolute();
    return name.GetFullPath();
}
