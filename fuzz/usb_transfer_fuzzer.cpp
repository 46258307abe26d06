// A programming pass over simulated remotes with faults, refusals, garbage replies, failed
// writes and time-outs chosen by the input: the pass ends, each remote's outcome is what befell
// it first, the counts add up, and a remote that acknowledged every chunk holds exactly the
// message and nothing more.

#include "fuzz_support.h"

#include "doubles/simulated_remote.h"
#include "usb/programming_pass.h"
#include "usb/remote_protocol.h"
#include "usb/usb_qvl.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using usb_qvl::Handle;
using usb_qvl::SimulatedRemote;

constexpr std::size_t kChunkBytes = 60;

// Forwards to the simulated remotes, but lets the input fail a write, answer a read with
// garbage (never "OK") or let it time out. Each ends that remote's transfer; the outcome it
// must give is kept by the remote's path.
class FaultyLine : public usb_qvl::Platform {
public:
    FaultyLine(usb_qvl::SimulatedPlatform& i_remotes, FuzzedDataProvider& i_input)
        : remotes(i_remotes), input(i_input) {}

    bool ListInterfaces(std::vector<usb_qvl::HidInterface>& interfaces) override {
        const bool listed = remotes.ListInterfaces(interfaces);
        error_code = remotes.LastError();
        return listed;
    }
    Handle Open(const std::string& path, usb_qvl::OpenMode mode) override {
        const Handle handle = remotes.Open(path, mode);
        error_code = remotes.LastError();
        if (handle != usb_qvl::kInvalidHandle) paths[handle] = path;
        return handle;
    }
    int Write(Handle handle, const usb_qvl::ReportBuffer& report) override {
        if (input.ConsumeIntegral<std::uint8_t>() >= 250) {
            tampered.emplace(paths[handle], RemoteOutcome::kUnplugged);
            error_code = EIO;
            return 0;
        }
        const int count = remotes.Write(handle, report);
        error_code = remotes.LastError();
        return count;
    }
    int Read(Handle handle, usb_qvl::ReportBuffer& report, int wait_ms) override {
        const std::uint8_t choice = input.ConsumeIntegral<std::uint8_t>();
        if (choice >= 248) {
            tampered.emplace(paths[handle], RemoteOutcome::kSilent);
            error_code = ETIMEDOUT;
            return 0;
        }
        const int count = remotes.Read(handle, report, wait_ms);
        error_code = remotes.LastError();
        if (count > 0 && choice >= 240) {
            tampered.emplace(paths[handle], RemoteOutcome::kRefused);
            const std::vector<std::uint8_t> garbage = input.ConsumeBytes<std::uint8_t>(usb_qvl::kReportSize - 1);
            std::fill(report + 1, report + usb_qvl::kReportSize, 0);
            std::copy(garbage.begin(), garbage.end(), report + 1);
            if (report[1] == 'O') report[1] = 'o';
        }
        return count;
    }
    void DiscardPending(Handle handle) override {
        remotes.DiscardPending(handle);
        error_code = remotes.LastError();
    }
    void Close(Handle handle) override {
        remotes.Close(handle);
        error_code = remotes.LastError();
        paths.erase(handle);
    }
    std::uint32_t LastError() const override { return error_code; }

    std::map<std::string, RemoteOutcome> tampered;

private:
    usb_qvl::SimulatedPlatform& remotes;
    FuzzedDataProvider& input;
    std::map<Handle, std::string> paths;
    std::uint32_t error_code = 0;
};

void SetUpDevice(usb_qvl::SimulatedPlatform& platform, FuzzedDataProvider& input, std::size_t chunks) {
    SimulatedRemote& remote =
        input.ConsumeIntegral<std::uint8_t>() < 32 ? platform.AddOtherDevice("HID\\VID_046D&PID_C077")
                                                   : platform.AddRemote();
    remote.fault = static_cast<usb_qvl::RemoteFault>(input.ConsumeIntegralInRange<int>(0, 5));
    remote.fault_at = input.ConsumeIntegralInRange<std::size_t>(0, chunks + 1);
    remote.refusal = {input.ConsumeIntegral<std::uint8_t>(), input.ConsumeIntegral<std::uint8_t>()};
    // A remote answering "OK" without storing the chunk would be lying, not refusing.
    if (remote.refusal[0] == 'O' && remote.refusal[1] == 'K') remote.refusal[1] = 'k';
    const std::uint32_t open_errors[] = {0, 0, 0, 0, EACCES, ENOENT};
    remote.open_error = input.PickValueInArray(open_errors);
    remote.read_open_error = input.PickValueInArray(open_errors);
}

// Reports the remote took are the message's chunks in order, nothing past them.
void CheckReceived(const SimulatedRemote& remote, const std::vector<std::uint8_t>& message) {
    const std::size_t chunks = (message.size() + kChunkBytes - 1) / kChunkBytes;
    FUZZ_CHECK(remote.received.size() <= chunks);
    for (std::size_t i = 0; i < remote.received.size(); ++i) {
        const usb_qvl::Report64& report = remote.received[i];
        const std::size_t at = i * kChunkBytes;
        const std::size_t n = std::min(kChunkBytes, message.size() - at);
        FUZZ_CHECK(report[0] == 'D');
        FUZZ_CHECK((report[1] | (report[2] << 8)) == static_cast<int>(at));
        FUZZ_CHECK(report[3] == n);
        FUZZ_CHECK(std::equal(report.begin() + 4, report.begin() + 4 + static_cast<std::ptrdiff_t>(n),
                              message.begin() + static_cast<std::ptrdiff_t>(at)));
    }
}

// What must befall a remote in the pass: its open error, else the first fault that ends its
// transfer (the line's or its own), else the whole message taken.
RemoteOutcome ExpectedOutcome(const SimulatedRemote& remote, const FaultyLine& line, std::size_t chunks) {
    for (const std::uint32_t error : {remote.open_error, remote.read_open_error}) {
        if (error == EACCES) return RemoteOutcome::kAccessRefused;
        if (error == ENOENT) return RemoteOutcome::kGone;
    }
    const auto tampered = line.tampered.find(remote.path);
    if (tampered != line.tampered.end()) return tampered->second;
    if (remote.fault != usb_qvl::RemoteFault::kNone && remote.fault_at < remote.received.size()) {
        switch (remote.fault) {
            case usb_qvl::RemoteFault::kNone: break;
            case usb_qvl::RemoteFault::kRefuse:
            case usb_qvl::RemoteFault::kShortReply: return RemoteOutcome::kRefused;
            case usb_qvl::RemoteFault::kNoReply: return RemoteOutcome::kSilent;
            case usb_qvl::RemoteFault::kVanish: return RemoteOutcome::kUnplugged;
            case usb_qvl::RemoteFault::kShortWrite: return RemoteOutcome::kPartlyTaken;
        }
    }
    FUZZ_CHECK(remote.received.size() == chunks);
    return RemoteOutcome::kProgrammed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::vector<std::uint8_t> program =
        input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 400));
    TimeText now;
    now.valid = true;
    now.time_ms = input.ConsumeIntegralInRange<std::uint32_t>(0, 86399999);
    now.day_mask = day_bits::ForWeekday(input.ConsumeIntegralInRange<int>(0, 6));
    std::vector<std::uint8_t> message;
    FrameProgramMessage(program, input.ConsumeBool(), now, message);
    const std::size_t chunks = (message.size() + kChunkBytes - 1) / kChunkBytes;

    usb_qvl::SimulatedPlatform remotes;
    const int device_count = input.ConsumeIntegralInRange<int>(0, 4);
    for (int i = 0; i < device_count; ++i) SetUpDevice(remotes, input, chunks);
    FaultyLine line(remotes, input);

    // The pass as the programming dialog runs it: list, then program each remote in turn.
    usb_qvl::System system(line);
    std::vector<std::unique_ptr<usb_qvl::Device>> found;
    FUZZ_CHECK(system.GetDevices(usb_qvl::kRemoteVendorId, usb_qvl::kRemoteProductId, found));
    std::map<std::string, RemoteOutcome> outcomes;
    PassOutcome pass;
    for (const auto& device : found) {
        USBTimerDevice remote(line);
        const RemoteOutcome outcome = ProgramRemote(remote, device.get(), message);
        outcomes.emplace(device->path, outcome);
        pass.Add(outcome);
    }
    FUZZ_CHECK(remotes.OpenHandleCount() == 0);

    int acknowledged_count = 0;
    int gone_count = 0;
    std::size_t remote_count = 0;
    for (const SimulatedRemote* remote : remotes.Remotes()) {
        CheckReceived(*remote, message);
        const bool is_remote = remote->hardware_id.find("PID_003F") != std::string::npos;
        if (!is_remote) {
            FUZZ_CHECK(remote->received.empty());
            FUZZ_CHECK(outcomes.count(remote->path) == 0);
            continue;
        }
        ++remote_count;
        const RemoteOutcome expected = ExpectedOutcome(*remote, line, chunks);
        FUZZ_CHECK(outcomes.at(remote->path) == expected);
        if (expected == RemoteOutcome::kGone) ++gone_count;
        if (expected != RemoteOutcome::kProgrammed) continue;
        ++acknowledged_count;
        // Compared with memcmp: a byte loop over 64 KiB would spend the run tracing comparisons.
        static const std::vector<std::uint8_t> erased(65536, 0xFF);
        FUZZ_CHECK(remote->memory.size() == erased.size());
        FUZZ_CHECK(message.empty() || std::memcmp(message.data(), remote->memory.data(), message.size()) == 0);
        FUZZ_CHECK(std::memcmp(remote->memory.data() + message.size(), erased.data(),
                               erased.size() - message.size()) == 0);
    }
    FUZZ_CHECK(found.size() == remote_count);
    FUZZ_CHECK(pass.Count(RemoteOutcome::kProgrammed) == acknowledged_count);
    FUZZ_CHECK(pass.Present() == static_cast<int>(remote_count) - gone_count);
    FUZZ_CHECK(pass.Succeeded() == (acknowledged_count > 0 && acknowledged_count == pass.Present()));
    FUZZ_CHECK(!pass.Text().empty());
    return 0;
}
