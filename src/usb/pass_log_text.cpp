#include "usb/pass_log_text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "model/translation.h"
#include "usb/platform.h"

namespace {

std::string Hex(const std::uint8_t* bytes, std::size_t count) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

// "error 110 (Connection timed out)"
std::string ErrorWords(std::uint32_t error) {
    return "error " + std::to_string(error) + " (" + usb_qvl::ErrorText(error) + ")";
}

}  // namespace

std::string RemoteOutcomeWords(RemoteOutcome outcome) {
    switch (outcome) {
        // TRANSLATORS: what became of a remote, after its name or a count ("2 did not answer").
        case RemoteOutcome::kProgrammed: return Tr("programmed");
        case RemoteOutcome::kGone: return Tr("gone before it could be opened");
        case RemoteOutcome::kAccessRefused: return Tr("this user may not open it");
        case RemoteOutcome::kNotOpened: return Tr("could not be opened");
        case RemoteOutcome::kSilent: return Tr("did not answer");
        case RemoteOutcome::kRefused: return Tr("refused the program");
        case RemoteOutcome::kUnplugged: return Tr("unplugged during the transfer");
        case RemoteOutcome::kPartlyTaken: return Tr("took only part of a report");
    }
    return Tr("unknown");
}

std::string PassRemotesText(const PassRecord& record) {
    std::string text;
    for (const RemoteRecord& remote : record.remotes) text += remote.path + ": " + RemoteOutcomeWords(remote.outcome) + "\n";
    return text;
}

namespace {

// "      0.500 ms  "
std::string TimeColumn(std::chrono::microseconds at) {
    char text[32];
    std::snprintf(text, sizeof text, "%11.3f ms  ", static_cast<double>(at.count()) / 1000.0);
    return text;
}

const char* const kContinuation = "                   ";

// One call of the call-by-call record, in the fixed English of a trace that support reads
// beside the reports' bytes.
std::string EventText(const CableEvent& event) {
    std::string text = TimeColumn(event.at);
    const std::string failure = event.error != 0 ? "failed: " + ErrorWords(event.error) : "failed";
    switch (event.kind) {
        case CableEvent::Kind::kOpenForWriting:
        case CableEvent::Kind::kOpenForReading:
            text += event.kind == CableEvent::Kind::kOpenForWriting ? "open for writing" : "open for reading";
            if (!event.succeeded) text += " " + failure;
            return text + "\n";
        case CableEvent::Kind::kWrite:
            // What was sent shows even when the device did not take it.
            text += "write  " + Hex(event.report.data(), event.report.size()) + "\n";
            if (event.count > 0 && !event.succeeded) {
                text += kContinuation + std::string("took only ") + std::to_string(event.count) + " of " +
                        std::to_string(usb_qvl::kReportSize) + " bytes";
                text += event.error != 0 ? ", " + ErrorWords(event.error) + "\n" : "\n";
            } else if (!event.succeeded) {
                text += kContinuation + failure + "\n";
            }
            return text;
        case CableEvent::Kind::kRead: {
            const int bytes = std::max(event.count - 1, 0);
            if (bytes == 0) return text + "read   " + failure + "\n";
            text += "read   " + Hex(event.report.data(), static_cast<std::size_t>(bytes)) + "\n";
            if (!event.succeeded) {
                text += kContinuation + std::string("a short reply: ") + std::to_string(bytes) + " of 64 bytes\n";
            }
            return text;
        }
    }
    return text + "\n";
}

std::string StartedText(const PassRecord& record) {
    if (!record.started_known) return Tr("at a time the clock could not tell");
    char text[64];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &record.started) == 0) return Tr("at an unknown time");
    return text;
}

// The count for TrPlural, which picks the form of a text by it.
unsigned long PluralCount(std::size_t count) { return static_cast<unsigned long>(count); }

// format, the form of a text for count ("%s remotes"), with count in it: "3 remotes".
std::string Count(std::size_t count, const std::string& format) { return FormatText(format, {std::to_string(count)}); }

// Each line of lines (separated by '\n') indented by two spaces and ended.
std::string Indented(const std::string& lines) {
    std::string text;
    std::size_t line_start = 0;
    while (line_start <= lines.size()) {
        const std::size_t line_end = std::min(lines.find('\n', line_start), lines.size());
        text += "  " + lines.substr(line_start, line_end - line_start) + "\n";
        line_start = line_end + 1;
    }
    return text;
}

}  // namespace

std::string PassRecordText(const PassRecord& record) {
    // TRANSLATORS: the size of the program's message; %s is a number of bytes.
    const std::string bytes = Count(record.message_size, TrPlural("%s byte", "%s bytes", PluralCount(record.message_size)));
    // TRANSLATORS: the first line of a pass in the USB log: %1$s is the pass's number, %2$s when
    // it started (a date and time such as 2026-05-04 14:03:27, or "at an unknown time"), %3$s
    // the size of the message ("40 bytes").
    std::string text = FormatText(Tr("Pass %1$s, started %2$s, %3$s for each remote"),
                                  {std::to_string(record.number), StartedText(record), bytes}) + "\n";
    if (!record.program_summary.empty()) text += Tr("The program:") + "\n" + Indented(record.program_summary);
    if (!record.listed) {
        // TRANSLATORS: %s is the system's error, e.g. "error 5 (Access is denied.)".
        text += FormatText(Tr("The listing of the USB devices failed: %s"), {ErrorWords(record.list_error)}) + "\n";
    }
    // TRANSLATORS: a number of remotes, as in "Found %1$s among %2$s".
    const std::string found = Count(record.remotes_found, TrPlural("%s remote", "%s remotes", PluralCount(record.remotes_found)));
    // TRANSLATORS: a number of USB devices of the HID kind, as in "Found %1$s among %2$s".
    const std::string among = Count(record.interfaces, TrPlural("%s HID device", "%s HID devices", PluralCount(record.interfaces)));
    // TRANSLATORS: %1$s is a number of remotes ("3 remotes"), %2$s of USB devices ("5 HID devices").
    text += FormatText(Tr("Found %1$s among %2$s"), {found, among}) + "\n";
    for (std::size_t i = 0; i < record.remotes.size(); ++i) {
        const RemoteRecord& remote = record.remotes[i];
        // TRANSLATORS: a remote's heading in the USB log: its number, its device file and its
        // hardware ID, the last two separated by two spaces.
        text += FormatText(Tr("Remote %1$s: %2$s  %3$s"), {std::to_string(i + 1), remote.path, remote.hardware_id}) + "\n";
        for (const CableEvent& event : remote.events) text += EventText(event);
        if (remote.events_left_out > 0) {
            const std::size_t left_out = remote.events_left_out;
            // TRANSLATORS: %s is a number of USB calls left out of the log.
            text += kContinuation + Count(left_out, TrPlural("%s more call not recorded", "%s more calls not recorded",
                                                             PluralCount(left_out))) + "\n";
        }
        // TRANSLATORS: %s is what became of the remote ("programmed", "did not answer").
        text += "  " + FormatText(Tr("Outcome: %s"), {RemoteOutcomeWords(remote.outcome)}) + "\n";
    }
    if (record.remotes_found > record.remotes.size()) {
        const std::size_t more = record.remotes_found - record.remotes.size();
        // TRANSLATORS: %s is a number of remotes beyond the ones the log records call by call.
        text += Count(more, TrPlural("%s more remote programmed without a record of each call",
                                     "%s more remotes programmed without a record of each call", PluralCount(more))) +
                "\n";
    }
    text += Tr("The dialog showed:") + "\n" + Indented(record.shown);
    return text;
}

std::string PassLogText(const PassLog& log) {
    const auto& passes = log.Passes();
    if (passes.empty()) {
        return Tr("No programming pass has run in this session yet.") + "\n" +
               // TRANSLATORS: "USB Program" is the main window's button of that name.
               Tr("Press \"USB Program\" to write the program into the remotes plugged in; every pass "
                  "of this session then shows here.") +
               "\n";
    }
    const std::string most = std::to_string(PassLog::kMostPasses);
    std::string text;
    if (passes.size() == 1) {
        // TRANSLATORS: %1$s is the number of the session's only pass; %2$s how many passes the
        // log keeps at most (20).
        text = FormatText(Tr("USB log of this session: pass %1$s (up to the last %2$s are kept)."),
                          {std::to_string(passes.front().number), most});
    } else {
        // TRANSLATORS: %1$s and %2$s are the numbers of the first and last passes in the log;
        // %3$s how many passes the log keeps at most (20).
        text = FormatText(Tr("USB log of this session: passes %1$s to %2$s, oldest first (up to the last %3$s are kept)."),
                          {std::to_string(passes.front().number), std::to_string(passes.back().number), most});
    }
    text += "\n";
    for (const PassRecord& record : passes) text += "\n" + PassRecordText(record);
    return text;
}
