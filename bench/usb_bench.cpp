// One programming pass (Connect, SetData, close) against a simulated remote with a set reply
// latency; and the live count of plugged-in remotes, and the wait for the next remote to program
// (--each, the programming dialog's repeat mode): one listing, and what an idle second costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "doubles/simulated_remote.h"
#include "usb/plugged_remotes.h"
#include "usb/programming_pass.h"
#include "usb/remote_protocol.h"
#include "usb/remote_series.h"

#ifdef TARNEL_BENCH_FAKE_SYSFS
#include <filesystem>

#include "support/file_test_support.h"
#include "usb/platform/hidraw.h"
#include "usb/usb_test_support.h"
#endif

namespace {

void BM_UsbProgramPass(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    usb_qvl::SimulatedPlatform platform;
    usb_qvl::SimulatedRemote& remote = platform.AddRemote();
    remote.reply_latency = std::chrono::microseconds(state.range(1));
    const usb_qvl::Device device(remote.path);
    const std::vector<std::uint8_t> message(size, 0x5A);
    const double reports = static_cast<double>((size + 59) / 60);
    for (auto _ : state) {
        USBTimerDevice timer(platform);
        const bool programmed = timer.Connect(&device) && timer.SetData(message, 0);
        timer.Close();
        if (!programmed) {
            state.SkipWithError("the simulated remote was not programmed");
            break;
        }
        remote.received.clear();
    }
    state.counters["reports"] = reports;
    // Time of the pass per report; at latency 0 this is the overhead of our own code.
    state.counters["per_report"] =
        benchmark::Counter(reports, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_UsbProgramPass)
    ->ArgsProduct({{7, 21, 126, 247}, {0, 100, 1000}})
    ->ArgNames({"bytes", "latency_us"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

#ifdef TARNEL_BENCH_FAKE_SYSFS

// A sysfs tree with hidraw devices, half of them remotes, and their nodes, as a machine with a
// few HID devices (keyboard, mouse, headset...) has them.
struct FakeHidMachine {
    explicit FakeHidMachine(int devices) {
        std::filesystem::create_directories(folder.File("dev"));
        for (int n = 0; n < devices; ++n) {
            sysfs.AddHidraw(n, n % 2 == 0 ? "0003:000004D8:0000003F" : "0003:0000046D:0000C077", "0002");
            WriteWholeFile(folder.File("dev/hidraw" + std::to_string(n)), "");
        }
    }
    TempDir folder;
    FakeSysfs sysfs{folder.path() + "/sys"};
    usb_qvl::HidrawPlatform platform{folder.path() + "/sys", folder.path() + "/dev"};
};

// One listing of the count: the sysfs walk, the hardware IDs and an access check per remote.
void BM_PluggedRemotesListing(benchmark::State& state) {
    FakeHidMachine machine(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(FindPluggedRemotes(machine.platform));
    state.counters["remotes"] = static_cast<double>(FindPluggedRemotes(machine.platform).count);
}
BENCHMARK(BM_PluggedRemotesListing)->Arg(0)->Arg(4)->Arg(16)->ArgName("hid_devices")->Unit(benchmark::kMicrosecond);

// What the count costs an idle program in one second on Linux, where it lists every
// kPluggedRemotesPollMs: one iteration is one second's listings, so the time per iteration is
// the CPU time per second (the timer's own wake-ups not included).
void BM_PluggedRemotesIdleSecond(benchmark::State& state) {
    FakeHidMachine machine(static_cast<int>(state.range(0)));
    constexpr int kListingsPerSecond = 1000 / kPluggedRemotesPollMs;
    for (auto _ : state) {
        for (int i = 0; i < kListingsPerSecond; ++i) benchmark::DoNotOptimize(FindPluggedRemotes(machine.platform));
    }
    state.counters["listings"] = kListingsPerSecond;
}
BENCHMARK(BM_PluggedRemotesIdleSecond)->Arg(4)->Arg(16)->ArgName("hid_devices")->Unit(benchmark::kMicrosecond);

// The same on this machine's own /sys and /dev.
void BM_PluggedRemotesIdleSecondHere(benchmark::State& state) {
    constexpr int kListingsPerSecond = 1000 / kPluggedRemotesPollMs;
    for (auto _ : state) {
        for (int i = 0; i < kListingsPerSecond; ++i) {
            benchmark::DoNotOptimize(FindPluggedRemotes(usb_qvl::SystemPlatform()));
        }
    }
}
BENCHMARK(BM_PluggedRemotesIdleSecondHere)->Unit(benchmark::kMicrosecond);

// What waiting for the next remote costs in one idle second when remotes are programmed as they
// are plugged in (--each, the dialog's repeat mode): a listing every kPluggedRemotesPollMs, the
// remotes plugged in all taken already. To be read beside BM_PluggedRemotesIdleSecond.
void BM_RemoteSeriesIdleSecond(benchmark::State& state) {
    FakeHidMachine machine(static_cast<int>(state.range(0)));
    constexpr int kListingsPerSecond = 1000 / kPluggedRemotesPollMs;
    RemoteSeries series;
    PassClock clock;
    PassRecord record;
    const auto frame = [] { return std::vector<std::uint8_t>{0x57, 0x04, 0x90, 0x01, 0x00, 0x01, 0x96}; };
    series.Step(machine.platform, frame, clock, &record);  // takes the remotes plugged in
    int passes = 0;
    for (auto _ : state) {
        for (int i = 0; i < kListingsPerSecond; ++i) passes += series.Step(machine.platform, frame, clock, &record);
    }
    if (passes != 0) state.SkipWithError("a remote was written again while it stayed plugged in");
    state.counters["listings"] = kListingsPerSecond;
}
BENCHMARK(BM_RemoteSeriesIdleSecond)->Arg(4)->Arg(16)->ArgName("hid_devices")->Unit(benchmark::kMicrosecond);

#endif

// A recorded pass against the unrecorded one above: the cost of the USB log.
void BM_RecordedPass(benchmark::State& state) {
    usb_qvl::SimulatedPlatform platform;
    for (int i = 0; i < state.range(0); ++i) platform.AddRemote();
    const std::vector<std::uint8_t> message(131, 0x5A);
    PassClock clock;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunProgrammingPass(platform, message, clock));
        for (usb_qvl::SimulatedRemote* remote : platform.Remotes()) remote->received.clear();
    }
}
BENCHMARK(BM_RecordedPass)->Arg(1)->Arg(10)->ArgName("remotes")->Unit(benchmark::kMicrosecond);
