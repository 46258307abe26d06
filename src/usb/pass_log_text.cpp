#include "usb/pass_log_text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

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
        case RemoteOutcome::kProgrammed: return "programmed";
        case RemoteOutcome::kGone: return "gone before it could be opened";
        case RemoteOutcome::kAccessRefused: return "this user may not open it";
        case RemoteOutcome::kNotOpened: return "could not be opened";
        case RemoteOutcome::kSilent: return "did not answer";
        case RemoteOutcome::kRefused: return "refused the program";
        case RemoteOutcome::kUnplugged: return "unplugged during the transfer";
        case RemoteOutcome::kPartlyTaken: return "took only part of a report";
    }
    return "unknown";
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
    if (!record.started_known) return "at a time the clock could not tell";
    char text[64];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &record.started) == 0) return "at an unknown time";
    return text;
}

// "1 remote", "3 remotes"
std::string Count(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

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
    std::string text = "Pass " + std::to_string(record.number) + ", started " + StartedText(record) + ", " +
                       Count(record.message_size, "byte", "bytes") + " for each remote\n";
    if (!record.program_summary.empty()) text += "The program:\n" + Indented(record.program_summary);
    if (!record.listed) text += "The listing of the USB devices failed: " + ErrorWords(record.list_error) + "\n";
    text += "Found " + Count(record.remotes_found, "remote", "remotes") + " among " +
            Count(record.interfaces, "HID device", "HID devices") + "\n";
    for (std::size_t i = 0; i < record.remotes.size(); ++i) {
        const RemoteRecord& remote = record.remotes[i];
        text += "Remote " + std::to_string(i + 1) + ": " + remote.path + "  " + remote.hardware_id + "\n";
        for (const CableEvent& event : remote.events) text += EventText(event);
        if (remote.events_left_out > 0) {
            text += kContinuation + Count(remote.events_left_out, "more call", "more calls") + " not recorded\n";
        }
        text += "  Outcome: " + RemoteOutcomeWords(remote.outcome) + "\n";
    }
    if (record.remotes_found > record.remotes.size()) {
        text += Count(record.remotes_found - record.remotes.size(), "more remote", "more remotes") +
                " programmed without a record of each call\n";
    }
    text += "The dialog showed:\n" + Indented(record.shown);
    return text;
}

std::string PassLogText(const PassLog& log) {
    const auto& passes = log.Passes();
    if (passes.empty()) {
        return "No programming pass has run in this session yet.\n"
               "Press \"USB Program\" to write the program into the remotes plugged in; every pass "
               "of this session then shows here.\n";
    }
    std::string text = "USB log of this session: ";
    text += passes.size() == 1 ? std::string("pass ") + std::to_string(passes.front().number)
                               : "passes " + std::to_string(passes.front().number) + " to " +
                                     std::to_string(passes.back().number) + ", oldest first";
    text += " (up to the last " + std::to_string(PassLog::kMostPasses) + " are kept).\n";
    for (const PassRecord& record : passes) text += "\n" + PassRecordText(record);
    return text;
}
