#include "app/remote_commands.h"

#include "app/command_line.h"
#include "app/file_names.h"
#include "app/file_refusals.h"
#include "files/program_file.h"
#include "messages/program_encoder.h"
#include "model/message_size.h"
#include "model/program.h"
#include "model/program_summary.h"
#include "usb/pass_log_text.h"
#include "usb/pass_record.h"
#include "usb/platform.h"
#include "usb/plugged_remotes.h"
#include "usb/programming_pass.h"
#include "usb/remote_series.h"
#include "usb/remote_protocol.h"

#include <wx/filename.h>
#include <wx/translation.h>

#include <string>
#include <vector>

namespace {

wxString Text(const std::string& utf8) { return wxString::FromUTF8(utf8); }

// name made absolute against the current folder, as the window names the files it opens.
wxString AbsolutePath(const wxString& name) {
    wxFileName file(name);
    file.MakeAbsolute();
    return file.GetFullPath();
}

int StatusOf(PassVerdict verdict) {
    switch (verdict) {
        case PassVerdict::kAllTook: return kCommandLineDone;
        case PassVerdict::kNotListed: return kRemotesNotListed;
        case PassVerdict::kNoRemote: return kNoRemoteFound;
        case PassVerdict::kSomeDidNotTake: return kSomeRemotesFailed;
    }
    return kSomeRemotesFailed;  // not reached
}

// Saves log to path as the window's Help > USB Log saves it; the refusal text, or empty when
// it was saved.
wxString SaveLog(const wxString& path, const PassLog& log) {
    std::string system_path;
    const SaveResult result = SystemPath(path, system_path)
                                  ? SaveFileContent(system_path, PlatformTextFile(PassLogText(log)))
                                  : SaveResult::kWriteFailed;
    return result == SaveResult::kSaved ? wxString() : SaveRefusal(path, result, SavedFile::kUsbLog);
}

// The program of the file at file, checked as "USB Program" checks it, with its message; false
// with the reason in *refusal when it cannot be sent.
bool SendableProgram(const wxString& file, Program* program, Message* message, wxString* refusal) {
    const wxString path = AbsolutePath(file);
    const ProgramFileContent content = ReadProgramAt(path);
    if (!content.Opened()) {
        *refusal = OpenRefusal(path, content) + "\n";
        return false;
    }
    *program = content.program;
    std::string invalid;
    if (!program->Validate(&invalid)) {
        // TRANSLATORS: %s says what makes the program invalid.
        *refusal = wxString::Format(_("Invalid Program: %s"), Text(invalid)) + "\n";
        return false;
    }
    *message = EncodeProgram(*program);
    const std::string oversize = OversizeText(message->size(), kMaxProgramMessageSize);
    if (!oversize.empty()) {
        // TRANSLATORS: %s says by how much the program is too large.
        *refusal = wxString::Format(_("The program is too large for a remote: %s."), Text(oversize)) + "\n";
        return false;
    }
    return true;
}

// message as sent to every remote of one pass: with the clock record when program sets it.
std::vector<std::uint8_t> Framed(const Program& program, const Message& message, TimeOfDaySource time_of_day) {
    const bool sync_time = ProgramSetsClock(program);
    std::vector<std::uint8_t> sent;
    FrameProgramMessage(message, sync_time, sync_time ? time_of_day() : TimeText(), sent);
    return sent;
}

// The series' tally as --each prints it, a line of its own.
wxString TallyLine(const RemoteSeries& series) {
    // TRANSLATORS: %s is the tally, such as "12 programmed, 1 did not answer".
    return wxString::Format(_("Tally: %s"), Text(series.TallyText())) + "\n";
}

}  // namespace

ConsoleAnswer ListRemotesAnswer(usb_qvl::Platform& platform) {
    const PluggedRemoteList list = ListPluggedRemotes(platform);
    ConsoleAnswer answer;
    answer.output = Text(PluggedRemoteLines(list));
    // The count's hint says what to do about a remote this user may not open; a failed listing
    // is said here, as the programming dialog says it, since no count tries again.
    PluggedRemotes counted;
    counted.count = static_cast<int>(list.remotes.size());
    for (const PluggedRemote& remote : list.remotes) {
        if (remote.access_refused) ++counted.access_refused;
    }
    if (list.listed && counted.count == 0) answer.error = Text(PluggedRemotesText(counted)) + ".\n";
    const std::string hint = PluggedRemotesHint(counted);
    if (!hint.empty()) answer.error += Text(hint) + "\n";
    if (!list.listed) {
        // TRANSLATORS: %s is the system's error, such as "error 5".
        const wxString none_listed = _("The USB remotes could not be listed: %s.");
        // TRANSLATORS: Some remotes were listed before the failure; %s is the system's error.
        const wxString some_listed = _("The USB remotes could not all be listed: %s.");
        answer.error += wxString::Format(list.remotes.empty() ? none_listed : some_listed,
                                         Text(usb_qvl::ErrorText(list.list_error))) +
                        "\n";
    }
    answer.status = list.listed ? kCommandLineDone : kRemotesNotListed;
    return answer;
}

ConsoleAnswer ProgramRemotesAnswer(const wxString& file, const wxString& log_file, usb_qvl::Platform& platform,
                                   PassClock& clock, TimeOfDaySource time_of_day) {
    ConsoleAnswer answer;
    answer.status = kCommandLineMisused;
    Program program;
    Message message;
    if (!SendableProgram(file, &program, &message, &answer.error)) return answer;

    // Every remote of the pass gets the same bytes, the same clock reading included.
    PassRecord record = RunProgrammingPass(platform, Framed(program, message, time_of_day), clock);
    record.program_summary = SummaryText(SummarizeProgram(program));

    answer.output = Text(PassRemotesText(record) + record.shown + "\n");
    answer.status = StatusOf(record.outcome.Verdict());
    if (!log_file.empty()) {
        PassLog log;
        log.Add(record);
        const wxString refusal = SaveLog(AbsolutePath(log_file), log);
        if (!refusal.empty()) {
            answer.error = refusal + "\n";
            answer.status = kLogNotSaved;
        }
    }
    return answer;
}

int ProgramEachRemote(const wxString& file, const wxString& log_file, usb_qvl::Platform& platform, PassClock& clock,
                      TimeOfDaySource time_of_day, SeriesConsole& console) {
    Program program;
    Message message;
    wxString refusal;
    if (!SendableProgram(file, &program, &message, &refusal)) {
        console.Show(refusal, ConsoleStream::kError);
        return kCommandLineMisused;
    }
    console.Show(_("Programming each remote as it is plugged in; press Ctrl+C to stop.") + "\n", ConsoleStream::kError);
    const std::string summary = SummaryText(SummarizeProgram(program));
    RemoteSeries series;
    PassLog log;
    bool listing_failed = false;
    while (!console.StopRequested()) {
        PassRecord record;
        // Each pass reads the clock anew: the series may run for hours.
        if (series.Step(platform, [&] { return Framed(program, message, time_of_day); }, clock, &record)) {
            record.program_summary = summary;
            console.Show(Text(PassRemotesText(record)) + TallyLine(series), ConsoleStream::kOutput);
            log.Add(std::move(record));
        }
        if (series.ListingFailed() && !listing_failed) {
            // TRANSLATORS: %s is the system's error, such as "error 5".
            console.Show(wxString::Format(_("The USB remotes could not be listed: %s. Trying again."),
                                          Text(usb_qvl::ErrorText(series.ListError()))) +
                             "\n",
                         ConsoleStream::kError);
        }
        listing_failed = series.ListingFailed();
        console.Wait(kPluggedRemotesPollMs);
    }
    console.Show(TallyLine(series), ConsoleStream::kOutput);
    if (!log_file.empty()) {
        const wxString log_refusal = SaveLog(AbsolutePath(log_file), log);
        if (!log_refusal.empty()) {
            console.Show(log_refusal + "\n", ConsoleStream::kError);
            return kLogNotSaved;
        }
    }
    return StatusOf(series.Worst());
}
