/*
 * Answers the command line with wxWidgets' parser before any window exists, or reports that the
 * window should start. Answer parses while CollectedMessages holds the parser's own errors,
 * answers --version, rejects option mixes through MisusedOptions, then runs exactly one of
 * --summary, --list or --program (the last with or without --each) and returns its exit status.
 * DescribeCommandLine declares the options in one place, so Answer and App's own parse read the
 * same grammar, and StartFileFrom turns FILE into an absolute path for both. Every answer goes out
 * through ShowConsoleText.
 */
#include "app/command_line.h"

#include "app/console_text.h"
#include "app/file_refusals.h"
#include "app/remote_commands.h"
#include "app/stop_request.h"
#include "app/version.h"
#include "files/program_file.h"
#include "model/program_summary.h"
#include "usb/pass_record.h"
#include "usb/platform.h"
#include "usb/remote_protocol.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/msgout.h>
#include <wx/translation.h>

#include <string>

namespace {
const char* const kFileParameter = "FILE";
const char* const kVersionSwitch = "version";
const char* const kSummaryOption = "summary";
const char* const kListSwitch = "list";
const char* const kProgramOption = "program";
const char* const kLogOption = "log";
const char* const kEachSwitch = "each";
// Joined with TARNEL_VERSION at compile time; printed alone by --version and inside the --help
// logo.
const char* const kVersionLine = "Tarnel Feeder Programmer " TARNEL_VERSION;

// Collects the parser's own error text while no application exists, so that it is shown
// together with the usage.
class CollectedMessages : public wxMessageOutput {
public:
    // Installs itself as the global message output and keeps the one it replaces, so the parser's
    // errors land in text instead of being printed; the destructor puts the previous output back,
    // so an instance must outlive the whole Parse call.
    CollectedMessages() : previous(wxMessageOutput::Set(this)) {}
    ~CollectedMessages() override { wxMessageOutput::Set(previous); }
    CollectedMessages(const CollectedMessages&) = delete;
    CollectedMessages& operator=(const CollectedMessages&) = delete;

    // A missing newline is added after each message, so several messages and the usage that
    // follows each start on a line of their own.
    void Output(const wxString& str) override {
        text += str;
        if (!text.EndsWith("\n")) text += "\n";
    }

    wxString text;

private:
    wxMessageOutput* previous;
};

// The summary of the program file named file, or the reason it could not be opened.
int PrintSummary(const wxString& file) {
    // Made absolute so that the file is read, and any refusal names it, by its full path.
    wxFileName name(file);
    name.MakeAbsolute();
    const wxString path = name.GetFullPath();
    const ProgramFileContent content = ReadProgramAt(path);
    if (!content.Opened()) {
        ShowConsoleText(OpenRefusal(path, content) + "\n", ConsoleStream::kError);
        // An unopenable file ends with status 2, the same as a misused command line, as --help
        // states.
        return kCommandLineMisused;
    }
    // The summary text is converted from UTF-8 and ended by a newline.
    ShowConsoleText(wxString::FromUTF8(SummaryText(SummarizeProgram(content.program))) + "\n",
                    ConsoleStream::kOutput);
    return kCommandLineDone;
}

// Prints each non-empty part of answer to its own stream, output before error, and passes answer's
// status through unchanged.
int Show(const ConsoleAnswer& answer) {
    if (!answer.output.empty()) ShowConsoleText(answer.output, ConsoleStream::kOutput);
    if (!answer.error.empty()) ShowConsoleText(answer.error, ConsoleStream::kError);
    return answer.status;
}

// The usage error of options that do not go together, or empty when they do.
wxString MisusedOptions(const wxCmdLineParser& parser) {
    // The checks run in order and only the first problem is reported: "--summary a.qvl --list"
    // counts two actions and stops at the first message, even if --each was also given.
    int actions = 0;
    for (const char* action : {kSummaryOption, kListSwitch, kProgramOption}) {
        if (parser.Found(action)) ++actions;
    }
    // TRANSLATORS: The command line's options (--summary...) stay as they are.
    if (actions > 1) return _("Give only one of --summary, --list and --program.") + "\n";
    // FILE starts the window, so it cannot be combined with an action that exits.
    if (actions > 0 && !StartFileFrom(parser).empty()) {
        // TRANSLATORS: FILE is the command line's parameter as its usage names it; it and the
        // options stay as they are.
        return _("FILE opens the window: it does not go with --summary, --list or --program.") + "\n";
    }
    if (parser.Found(kLogOption) && !parser.Found(kProgramOption)) return _("--log goes only with --program.") + "\n";
    if (parser.Found(kEachSwitch) && !parser.Found(kProgramOption)) return _("--each goes only with --program.") + "\n";
    return wxString();
}

// --each in the process's console, stopped by Ctrl+C.
class ProcessConsole : public SeriesConsole {
public:
    // stop.Finished runs when the console leaves scope, after ProgramEachRemote has returned.
    ~ProcessConsole() override { stop.Finished(); }
    void Show(const wxString& text, ConsoleStream stream) override { ShowConsoleText(text, stream); }
    bool StopRequested() override { return stop.Requested(); }
    void Wait(int wait_ms) override { stop.Wait(wait_ms); }

private:
    StopRequest stop;
};

int Answer(wxCmdLineParser& parser) {
    // Must exist before Parse so that the parser's error text is collected rather than shown on
    // its own.
    CollectedMessages messages;
    DescribeCommandLine(parser);
    // Parse(false) leaves the usage to this switch: -1 means --help was given and goes to standard
    // output with status 0; any positive count of errors goes to standard error with the collected
    // messages and the usage, status 2.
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
    // Checked before the mix of options, so "--version --list" prints only the version and exits
    // with 0.
    if (parser.Found(kVersionSwitch)) {
        ShowConsoleText(wxString(kVersionLine) + "\n", ConsoleStream::kOutput);
        return kCommandLineDone;
    }
    // The usage follows the misuse message on standard error.
    const wxString misused = MisusedOptions(parser);
    if (!misused.empty()) {
        ShowConsoleText(misused + parser.GetUsageString(), ConsoleStream::kError);
        return kCommandLineMisused;
    }
    wxString summary_file;
    // MisusedOptions has already ensured that at most one of these three actions is present, so
    // this order of checks decides nothing.
    if (parser.Found(kSummaryOption, &summary_file)) return PrintSummary(summary_file);
    if (parser.Found(kListSwitch)) return Show(ListRemotesAnswer(usb_qvl::CurrentPlatform()));
    wxString program_file, log_file;
    if (parser.Found(kProgramOption, &program_file)) {
        // log_file stays empty when --log was not given.
        parser.Found(kLogOption, &log_file);
        PassClock clock;
        if (parser.Found(kEachSwitch)) {
            // Without a console each line would wait in a message box, and nothing could stop
            // the series.
            if (!HasConsoleForLines()) {
                ShowConsoleText(_("--each needs a console to print its lines in and to be stopped with "
                                  "Ctrl+C: please start it from Command Prompt or PowerShell.") +
                                    "\n",
                                ConsoleStream::kError);
                return kCommandLineMisused;
            }
            // Lives on the stack for the whole series, which runs until a stop is requested.
            ProcessConsole console;
            return ProgramEachRemote(program_file, log_file, usb_qvl::CurrentPlatform(), clock, LocalTimeOfDay,
                                     console);
        }
        return Show(
            ProgramRemotesAnswer(program_file, log_file, usb_qvl::CurrentPlatform(), clock, LocalTimeOfDay));
    }
    // No action was given: the window starts, with or without FILE.
    return kStartWindow;
}
}  // namespace

// --help is declared with wxCMD_LINE_OPTION_HELP, which makes Parse return -1 so that Answer
// prints the usage and exits with 0.
void DescribeCommandLine(wxCmdLineParser& parser) {
    // TRANSLATORS: The first line of --help; %s is the program's name and version.
    parser.SetLogo(wxString::Format(_("%s: composes feeding programs and writes them into Tarnel Feeder remotes."),
                                    kVersionLine));
    // TRANSLATORS: The options' descriptions in --help. Options (--program...) and the keys'
    // names (Ctrl+C) stay as they are.
    parser.AddSwitch("h", "help", _("show this help and exit"), wxCMD_LINE_OPTION_HELP);
    parser.AddLongSwitch(kVersionSwitch, _("show the version and exit"));
    parser.AddLongOption(kSummaryOption,
                         _("print in plain words what the given program file (.qvl) makes the "
                           "feeder do, and exit"),
                         wxCMD_LINE_VAL_STRING);
    parser.AddLongSwitch(kListSwitch,
                         _("list the remotes plugged in, one a line: path, hardware ID and whether "
                           "this user may open it; and exit"));
    parser.AddLongOption(kProgramOption,
                         _("write the given program file (.qvl) into every remote plugged in, as "
                           "\"USB Program\" does (the clock is set when that would set it); print "
                           "one line per remote and the outcome; and exit"),
                         wxCMD_LINE_VAL_STRING);
    parser.AddLongSwitch(kEachSwitch,
                         _("with --program: keep running and program each remote as it is plugged "
                           "in (those plugged in already first), once per plug-in, with a running "
                           "tally; Ctrl+C prints the tally and ends with the worst outcome's status"));
    parser.AddLongOption(kLogOption,
                         _("with --program: save the pass's USB log (as Help > USB Log shows it) "
                           "to the given file (with --each, the last passes' log, when it ends)"),
                         wxCMD_LINE_VAL_STRING);
    // Lists the exit statuses that CommandLineStatus defines; the two must be kept in step.
    parser.AddUsageText(
        "\n" +
        // TRANSLATORS: The end of --help; the options (--program...) stay as they are.
        _("Exit status: 0 when done (for --program: every remote took the program); 2 when the "
          "command line is misused, or the file given to --summary or --program cannot be opened or "
          "holds a program that cannot be sent (the reason is printed); 3 when --program found no "
          "remote; 4 when a remote did not take the program; 5 when the remotes could not be "
          "listed; 6 when --program ran but the log could not be saved to the file given to --log. "
          "With --each, the status of the worst outcome met: 4, else 5, else 3 when no remote was "
          "programmed, else 0."));
    // FILE is optional, so a bare command line parses cleanly and leads to kStartWindow.
    parser.AddParam(kFileParameter, wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

int AnswerCommandLine(int argc, wchar_t** argv) {
    // Built from the wide arguments so that file names keep every character.
    wxCmdLineParser parser(argc, argv);
    return Answer(parser);
}

wxString StartFileFrom(const wxCmdLineParser& parser) {
    // No FILE, or an empty one given as "", yields an empty string, which App takes as no file to
    // open.
    if (parser.GetParamCount() == 0 || parser.GetParam(0).empty()) return wxString();
    wxFileName name(parser.GetParam(0));
    // Resolved against the current folder now: run from /work, "feeding.qvl" becomes
    // "/work/feeding.qvl", which still names the same file if the folder changes later.
    name.MakeAbsolute();
    return name.GetFullPath();
}
