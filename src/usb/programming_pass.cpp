/*
 * Runs one programming pass: it lists the remotes through a recording wrapper around the platform,
 * then connects to each listed remote in turn, writes the message and classifies how that ended.
 * RecordingPlatform sits between usb_qvl's System and USBTimerDevice and the real platform. It
 * forwards every call and appends open, write and read events to whichever RemoteRecord
 * RunProgrammingPass has pointed it at. The interfaces it captured while listing also supply each
 * remote's hardware ID. ProgramRemote turns the results of Connect and SetData, plus last_error,
 * into a RemoteOutcome, which the pass stores in the remote's record when it has one and adds to
 * the pass outcome.
 */
#include "usb/programming_pass.h"

#include <algorithm>
#include <memory>

#include "usb/usb_qvl.h"

namespace {

using usb_qvl::Handle;
using usb_qvl::HidInterface;
using usb_qvl::OpenMode;

// The platform of a pass, recording each call made on the remote now being programmed. Every
// call goes on to the real platform unchanged: the record watches the pass, it does not make one.
class RecordingPlatform : public usb_qvl::Platform {
public:
    // start is read once, here, so every event time is measured from the wrapper's construction.
    RecordingPlatform(usb_qvl::Platform& i_inner, PassClock& i_clock)
        : inner(i_inner), clock(i_clock), start(clock.Tick()) {}

    // The remote whose calls are recorded from now on; null: record none.
    void RecordInto(RemoteRecord* i_remote) { remote = i_remote; }
    // Every interface the last listing gave.
    const std::vector<HidInterface>& Listed() const { return listed; }

    bool ListInterfaces(std::vector<HidInterface>& interfaces) override {
        // interfaces may already hold entries; only those this call appends are kept: if it held 2
        // and the listing added 3, listed gets those 3.
        const std::size_t first = interfaces.size();
        const bool result = inner.ListInterfaces(interfaces);
        // listed is replaced on every call, so Listed() reflects the latest listing only,
        // including its partial result when the listing failed.
        listed.assign(interfaces.begin() + static_cast<std::ptrdiff_t>(first), interfaces.end());
        return result;
    }

    Handle Open(const std::string& path, OpenMode mode) override {
        const Handle handle = inner.Open(path, mode);
        // The kind starts as a write open and the switch changes it for a read open; success is
        // judged only by the handle being valid.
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
        // Only a count of exactly kReportSize counts as success; a partial write is kept as a
        // failure with its count.
        event.succeeded = count == usb_qvl::kReportSize;
        // Byte 0 of the report is skipped (Send64 always sets it to 0), so event.report holds the
        // payload bytes after it.
        std::copy(report + 1, report + usb_qvl::kReportSize, event.report.begin());
        Keep(event);
        return count;
    }

    int Read(Handle handle, usb_qvl::ReportBuffer& report, int wait_ms) override {
        const int count = inner.Read(handle, report, wait_ms);
        CableEvent event = Event(CableEvent::Kind::kRead);
        event.count = count;
        event.succeeded = count == usb_qvl::kReportSize;
        // A failed read returns a count of 0 or less: -1 gives clamp(-2, 0, ...) = 0, so nothing
        // is copied; a full read copies kReportSize - 1 bytes.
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
    // The error is read right after the inner call, so it is the code that call left behind.
    CableEvent Event(CableEvent::Kind kind) {
        CableEvent event;
        event.kind = kind;
        event.at = std::chrono::duration_cast<std::chrono::microseconds>(clock.Tick() - start);
        event.error = inner.LastError();
        return event;
    }

    // With no remote set, events are dropped; past kMostEvents only the number left out grows, so
    // a record's size stays bounded.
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

// The empty string when the path was not among the interfaces listed.
std::string HardwareIdOf(const std::vector<HidInterface>& listed, const std::string& path) {
    const auto found = std::find_if(listed.begin(), listed.end(),
                                    [&](const HidInterface& hid) { return hid.path == path; });
    return found != listed.end() ? found->hardware_id : std::string();
}

}  // namespace

RemoteOutcome ProgramRemote(USBTimerDevice& remote, const usb_qvl::Device* device,
                            const std::vector<std::uint8_t>& message) {
    // A failed Connect is classified in this order: permission first, then a device gone, else a
    // plain failure to open.
    if (!remote.Connect(device)) {
        if (usb_qvl::IsPermissionError(remote.last_error)) return RemoteOutcome::kAccessRefused;
        if (usb_qvl::IsDeviceGoneError(remote.last_error)) return RemoteOutcome::kGone;
        return RemoteOutcome::kNotOpened;
    }
    const bool programmed = remote.SetData(message, 0);
    const std::uint32_t error = remote.last_error;
    // The remote is closed before the result is classified, so both handles are closed on every
    // path after a successful Connect.
    remote.Close();
    if (programmed) return RemoteOutcome::kProgrammed;
    // A time-out while waiting for the "OK" means the remote took the report but never answered.
    if (usb_qvl::IsTimeoutError(error)) return RemoteOutcome::kSilent;
    // No error: the remote took part of a report, or a reply came but was short or not "OK".
    if (error == 0) return remote.short_write ? RemoteOutcome::kPartlyTaken : RemoteOutcome::kRefused;
    // A write or read that failed otherwise: the device stopped taking reports.
    return RemoteOutcome::kUnplugged;
}

PassRecord RunProgrammingPass(usb_qvl::Platform& platform, const std::vector<std::uint8_t>& message,
                              PassClock& clock) {
    PassRecord record;
    // started_known keeps whether LocalNow could fill started.
    record.started_known = clock.LocalNow(record.started);
    record.message_size = message.size();

    RecordingPlatform recording(platform, clock);
    usb_qvl::System system(recording);
    std::vector<std::unique_ptr<usb_qvl::Device>> devices;
    // A failed listing does not stop the pass: the remotes found before the failure are still
    // programmed.
    record.listed = system.GetDevices(usb_qvl::kRemoteVendorId, usb_qvl::kRemoteProductId, devices);
    record.list_error = system.last_error;
    if (!record.listed) record.outcome.SetListingFailed(record.list_error);
    // interfaces counts every HID interface listed, while remotes_found counts only those matching
    // the remote's vendor and product IDs.
    record.interfaces = recording.Listed().size();
    record.remotes_found = devices.size();

    // Capacity is reserved for every record that will be pushed, so the vector never reallocates
    // and the pointers taken below stay valid.
    record.remotes.reserve(std::min(devices.size(), PassRecord::kMostRemotes));
    for (const auto& device : devices) {
        RemoteRecord* remote = nullptr;
        // Past kMostRemotes the remote is still programmed and counted in the outcome, but it gets
        // no record.
        if (record.remotes.size() < PassRecord::kMostRemotes) {
            // kGone is only a placeholder, overwritten once ProgramRemote returns.
            record.remotes.push_back({device->path, HardwareIdOf(recording.Listed(), device->path), {}, 0,
                                      RemoteOutcome::kGone});
            remote = &record.remotes.back();
        }
        // Set before the USBTimerDevice is made, so the opens in Connect land in this remote's
        // record.
        recording.RecordInto(remote);
        USBTimerDevice timer(recording);
        const RemoteOutcome outcome = ProgramRemote(timer, device.get(), message);
        if (remote != nullptr) remote->outcome = outcome;
        record.outcome.Add(outcome);
    }
    record.shown = record.outcome.Text();
    return record;
}
