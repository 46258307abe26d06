/*
 * Simulates remote devices behind the Platform interface so tests can drive the protocol without
 * hardware. SimulatedPlatform holds the remotes as shared pointers and a map from handle to open
 * file. Write hands each report to SimulatedRemote::Receive, which records it, applies any set
 * fault and writes its data into the remote's memory. A reply is queued on every read handle then
 * open on that remote, and Read returns queued replies one per call. Every platform call except
 * AccessError sets error_code, which LastError reports.
 */
#include "doubles/simulated_remote.h"

#include <algorithm>
#include <cerrno>
#include <thread>

namespace usb_qvl {

namespace {

constexpr std::uint8_t kDataReport = 0x44;
// Four header bytes plus at most 60 data bytes fill one 64-byte report.
constexpr std::size_t kMostDataBytes = 60;

Report64 ReplyText(std::uint8_t first, std::uint8_t second) {
    Report64 bytes{};
    bytes[0] = first;
    bytes[1] = second;
    return bytes;
}

// Sleeps most of the latency and spins the rest, so short latencies stay close to their value.
void WaitFor(std::chrono::microseconds latency) {
    if (latency.count() <= 0) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + latency;
    constexpr std::chrono::microseconds kSpin{200};
    // For a 1000 µs latency this sleeps 800 µs, then yields until the last 200 µs have passed.
    if (latency > kSpin) std::this_thread::sleep_for(latency - kSpin);
    while (Clock::now() < until) std::this_thread::yield();
}

}  // namespace

bool SimulatedRemote::Receive(const Report64& report, Reply& reply) {
    // The index is taken before the push, so fault_at 0 hits the very first report, and refused or
    // malformed reports also use up an index.
    const std::size_t index = received.size();
    received.push_back(report);
    const bool faulty = fault != RemoteFault::kNone && index == fault_at;
    if (faulty && fault == RemoteFault::kRefuse) {
        reply = Reply{ReplyText(refusal[0], refusal[1]), 64};
        return true;
    }
    if (faulty && fault == RemoteFault::kVanish) {
        present = false;
        return false;
    }
    const std::size_t count = report[3];
    if (report[0] != kDataReport || count == 0 || count > kMostDataBytes) {
        reply = Reply{ReplyText('K', 'O'), 64};
        return true;
    }
    // The address is low byte first, and writes wrap around memory: address 0xFFF0 with 60 bytes
    // writes 16 bytes up to the end and the other 44 from 0x0000.
    const std::size_t address = report[1] | (report[2] << 8);
    for (std::size_t i = 0; i < count; ++i) memory[(address + i) % memory.size()] = report[4 + i];
    // kNoReply has already written the data into memory before staying silent.
    if (faulty && fault == RemoteFault::kNoReply) return false;
    reply = Reply{ReplyText('O', 'K'), faulty && fault == RemoteFault::kShortReply ? 2u : 64u};
    return true;
}

SimulatedRemote& SimulatedPlatform::AddRemote() {
    auto remote = std::make_shared<SimulatedRemote>();
    remote->path = "/sim/hidraw" + std::to_string(next_number++);
    remotes.push_back(remote);
    return *remote;
}

SimulatedRemote& SimulatedPlatform::AddOtherDevice(const std::string& hardware_id) {
    SimulatedRemote& device = AddRemote();
    device.hardware_id = hardware_id;
    return device;
}

void SimulatedPlatform::RemoveRemote(const SimulatedRemote& remote) {
    for (const auto& known : remotes) {
        if (known.get() == &remote) known->present = false;
    }
}

std::vector<SimulatedRemote*> SimulatedPlatform::Remotes() {
    std::vector<SimulatedRemote*> result;
    for (const auto& remote : remotes) result.push_back(remote.get());
    return result;
}

bool SimulatedPlatform::ListInterfaces(std::vector<HidInterface>& interfaces) {
    // error_code is set on success too, which clears any earlier error.
    error_code = list_error;
    if (list_error != 0) return false;
    for (const auto& remote : remotes) {
        if (remote->present) interfaces.push_back({remote->hardware_id, remote->path});
    }
    return true;
}

Handle SimulatedPlatform::Open(const std::string& path, OpenMode mode) {
    ++opens;
    const auto found = std::find_if(remotes.begin(), remotes.end(), [&](const auto& remote) {
        return remote->present && remote->path == path;
    });
    if (found == remotes.end()) {
        error_code = NoDeviceError();
        return kInvalidHandle;
    }
    const SimulatedRemote& remote = **found;
    // open_error is checked before read_open_error, and read_open_error applies only to opens for
    // reading.
    error_code = remote.open_error != 0 ? remote.open_error
                 : mode == OpenMode::kRead ? remote.read_open_error
                                           : 0;
    if (error_code != 0) return kInvalidHandle;
    // Handles count up from 3 and are not reused.
    files[next_handle] = OpenFile{*found, mode, {}};
    return next_handle++;
}

int SimulatedPlatform::Write(Handle handle, const ReportBuffer& report) {
    const auto file = files.find(handle);
    if (file == files.end() || file->second.mode != OpenMode::kWrite) {
        error_code = EBADF;
        return 0;
    }
    SimulatedRemote& remote = *file->second.remote;
    if (!remote.present) {
        error_code = NoDeviceError();
        return 0;
    }
    Report64 sent;
    // Byte 0 of the buffer is left out; the bytes after it make up the report the remote sees.
    std::copy(report + 1, report + kReportSize, sent.begin());
    error_code = 0;
    // A short write is recorded in received, so it uses up its index, but it never reaches
    // Receive: no memory is written and no reply is queued.
    if (remote.fault == RemoteFault::kShortWrite && remote.received.size() == remote.fault_at) {
        remote.received.push_back(sent);
        return kReportSize / 2;
    }
    SimulatedRemote::Reply reply;
    if (remote.Receive(sent, reply)) {
        // Only read handles open at this moment get the reply; a handle opened later never sees
        // it.
        for (auto& [other_handle, other] : files) {
            if (other.remote.get() == &remote && other.mode == OpenMode::kRead) other.queue.push_back(reply);
        }
    }
    error_code = 0;
    return kReportSize;
}

int SimulatedPlatform::Read(Handle handle, ReportBuffer& report, int wait_ms) {
    last_wait_ms = wait_ms;
    report[0] = 0;
    const auto file = files.find(handle);
    if (file == files.end() || file->second.mode != OpenMode::kRead) {
        error_code = EBADF;
        return 0;
    }
    OpenFile& open_file = file->second;
    if (!open_file.remote->present) {
        error_code = NoDeviceError();
        return 0;
    }
    // With nothing queued the read fails at once, whatever wait_ms asked; reply_latency is spent
    // only when a reply is there.
    if (open_file.queue.empty()) {
        error_code = TimeoutError();
        return 0;
    }
    WaitFor(open_file.remote->reply_latency);
    const SimulatedRemote::Reply reply = open_file.queue.front();
    open_file.queue.erase(open_file.queue.begin());
    std::copy(reply.bytes.begin(), reply.bytes.begin() + reply.size, report + 1);
    error_code = 0;
    // The count includes byte 0, so a 2-byte short reply returns 3.
    return static_cast<int>(reply.size) + 1;
}

void SimulatedPlatform::DiscardPending(Handle handle) {
    const auto file = files.find(handle);
    if (file != files.end()) file->second.queue.clear();
    error_code = 0;
}

std::uint32_t SimulatedPlatform::AccessError(const std::string& path) {
    for (const auto& remote : remotes) {
        // The first present remote with this path decides; a permission error in open_error is
        // checked before one in read_open_error.
        if (!remote->present || remote->path != path) continue;
        if (IsPermissionError(remote->open_error)) return remote->open_error;
        if (IsPermissionError(remote->read_open_error)) return remote->read_open_error;
        return 0;
    }
    return NoDeviceError();
}

void SimulatedPlatform::Close(Handle handle) {
    // Closing a handle that is unknown or already closed sets EBADF.
    error_code = files.erase(handle) == 1 ? 0 : EBADF;
}

}  // namespace usb_qvl
