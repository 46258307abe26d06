#include "usb/pass_record.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "usb/platform/local_clock.h"
#include "usb/remote_protocol.h"
#include "usb/usb_qvl.h"

namespace {

using usb_qvl::Handle;
using usb_qvl::HidInterface;
using usb_qvl::OpenMode;

// The platform of a pass, recording each call made on the remote now being programmed. Every
// call goes on to the real platform unchanged: the record watches the pass, it does not make one.
class RecordingPlatform : public usb_qvl::Platform {
public:
    RecordingPlatform(usb_qvl::Platform& i_inner, PassClock& i_clock)
        : inner(i_inner), clock(i_clock), start(clock.Tick()) {}

    // The remote whose calls are recorded from now on; null: record none.
    void RecordInto(RemoteRecord* i_remote) { remote = i_remote; }
    // Every interface the last listing gave.
    const std::vector<HidInterface>& Listed() const { return listed; }

    bool ListInterfaces(std::vector<HidInterface>& interfaces) override {
        const std::size_t first = interfaces.size();
        const bool result = inner.ListInterfaces(interfaces);
        listed.assign(interfaces.begin() + static_cast<std::ptrdiff_t>(first), interfaces.end());
        return result;
    }

    Handle Open(const std::string& path, OpenMode mode) override {
        const Handle handle = inner.Open(path, mode);
        CableEvent event = Event(CableEvent::Kind::kOpenForWriting);
        switch (mode) {
            case OpenMode::kWrite: break;
            case OpenMode::kRead: event.kind = CableEvent::Kind::kOpenForReading; break;
        }
        event.succeeded = handle != usb_qvl::kInvalidHandle;
        Keep(event);
        return handle;
    }

    int Write(Handle handle, const usb_qvl::ReportBuffer& report) override {
        const int count = inner.Write(handle, report);
        CableEvent event = Event(CableEvent::Kind::kWrite);
        event.count = count;
        event.succeeded = count == usb_qvl::kReportSize;
        std::copy(report + 1, report + usb_qvl::kReportSize, event.report.begin());
        Keep(event);
        return count;
    }

    int Read(Handle handle, usb_qvl::ReportBuffer& report, int wait_ms) override {
        const int count = inner.Read(handle, report, wait_ms);
        CableEvent event = Event(CableEvent::Kind::kRead);
        event.count = count;
        event.succeeded = count == usb_qvl::kReportSize;
        const int bytes = std::clamp(count - 1, 0, usb_qvl::kReportSize - 1);
        std::copy(report + 1, report + 1 + bytes, event.report.begin());
        Keep(event);
        return count;
    }

    void DiscardPending(Handle handle) override { inner.DiscardPending(handle); }
    void Close(Handle handle) override { inner.Close(handle); }
    std::uint32_t LastError() const override { return inner.LastError(); }
    std::uint32_t AccessError(const std::string& path) override { return inner.AccessError(path); }

private:
    CableEvent Event(CableEvent::Kind kind) {
        CableEvent event;
        event.kind = kind;
        event.at = std::chrono::duration_cast<std::chrono::microseconds>(clock.Tick() - start);
        event.error = inner.LastError();
        return event;
    }

    void Keep(const CableEvent& event) {
        if (remote == nullptr) return;
        if (remote->events.size() < RemoteRecord::kMostEvents) {
            remote->events.push_back(event);
        } else {
            ++remote->events_left_out;
        }
    }

    usb_qvl::Platform& inner;
    PassClock& clock;
    const std::chrono::steady_clock::time_point start;
    RemoteRecord* remote = nullptr;
    std::vector<HidInterface> listed;
};

std::string HardwareIdOf(const std::vector<HidInterface>& listed, const std::string& path) {
    const auto found = std::find_if(listed.begin(), listed.end(),
                                    [&](const HidInterface& hid) { return hid.path == path; });
    return found != listed.end() ? found->hardware_id : std::string();
}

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

std::string OutcomeWords(RemoteOutcome outcome) {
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

}  // namespace

bool PassClock::LocalNow(std::tm& now) { return ReadLocalClock(now); }

std::chrono::steady_clock::time_point PassClock::Tick() { return std::chrono::steady_clock::now(); }

PassRecord RunProgrammingPass(usb_qvl::Platform& platform, const std::vector<std::uint8_t>& message,
                              PassClock& clock) {
    PassRecord record;
    record.started_known = clock.LocalNow(record.started);
    record.message_size = message.size();

    RecordingPlatform recording(platform, clock);
    usb_qvl::System system(recording);
    std::vector<std::unique_ptr<usb_qvl::Device>> devices;
    record.listed = system.GetDevices(usb_qvl::kRemoteVendorId, usb_qvl::kRemoteProductId, devices);
    record.list_error = system.last_error;
    if (!record.listed) record.outcome.SetListingFailed(record.list_error);
    record.interfaces = recording.Listed().size();
    record.remotes_found = devices.size();

    record.remotes.reserve(std::min(devices.size(), PassRecord::kMostRemotes));
    for (const auto& device : devices) {
        RemoteRecord* remote = nullptr;
        if (record.remotes.size() < PassRecord::kMostRemotes) {
            record.remotes.push_back({device->path, HardwareIdOf(recording.Listed(), device->path), {}, 0,
                                      RemoteOutcome::kGone});
            remote = &record.remotes.back();
        }
        recording.RecordInto(remote);
        USBTimerDevice timer(recording);
        const RemoteOutcome outcome = ProgramRemote(timer, device.get(), message);
        if (remote != nullptr) remote->outcome = outcome;
        record.outcome.Add(outcome);
    }
    record.shown = record.outcome.Text();
    return record;
}

void PassLog::Add(PassRecord record) {
    record.number = ++passes_run;
    passes.push_back(std::move(record));
    while (passes.size() > kMostPasses) passes.pop_front();
}

std::string PassRecordText(const PassRecord& record) {
    std::string text = "Pass " + std::to_string(record.number) + ", started " + StartedText(record) + ", " +
                       Count(record.message_size, "byte", "bytes") + " for each remote\n";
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
        text += "  Outcome: " + OutcomeWords(remote.outcome) + "\n";
    }
    if (record.remotes_found > record.remotes.size()) {
        text += Count(record.remotes_found - record.remotes.size(), "more remote", "more remotes") +
                " programmed without a record of each call\n";
    }
    text += "The dialog showed:\n";
    std::size_t line_start = 0;
    while (line_start <= record.shown.size()) {
        const std::size_t line_end = std::min(record.shown.find('\n', line_start), record.shown.size());
        text += "  " + record.shown.substr(line_start, line_end - line_start) + "\n";
        line_start = line_end + 1;
    }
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
