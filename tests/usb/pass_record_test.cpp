// The record of a programming pass: every open, report written and reply read, with the
// platform's codes, against the simulated remote's faults; and the bound of the session's log.

#include "usb/pass_record.h"

#include "doubles/simulated_remote.h"
#include "support/hex.h"
#include "support/printers.h"
#include "usb/pass_log_text.h"
#include "usb/programming_pass.h"
#include "usb/usb_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using usb_qvl::RemoteFault;
using usb_qvl::SimulatedPlatform;
using usb_qvl::SimulatedRemote;

// A call as the test states it: "open-w", "open-r fail 13", "write 65 <64 bytes>",
// "read 0 fail 110", "read 3 short 4F 4B".
std::string Describe(const CableEvent& event) {
    // The text starts with the kind and count. A fail code, or "short" for a failed call with
    // error 0, comes next, then the report in hex. A write always shows all 64 report bytes; a
    // read shows count minus one. So "read 65" shows 64 bytes, "read 3" shows the 2 bytes 4F 4B,
    // and "read 0" shows none.
    std::string text;
    switch (event.kind) {
        case CableEvent::Kind::kOpenForWriting: text = "open-w"; break;
        case CableEvent::Kind::kOpenForReading: text = "open-r"; break;
        case CableEvent::Kind::kWrite: text = "write " + std::to_string(event.count); break;
        case CableEvent::Kind::kRead: text = "read " + std::to_string(event.count); break;
    }
    if (!event.succeeded) {
        text += event.error != 0 ? " fail " + std::to_string(event.error) : " short";
    }
    const bool report = event.kind == CableEvent::Kind::kWrite || event.kind == CableEvent::Kind::kRead;
    const std::size_t bytes = event.kind == CableEvent::Kind::kWrite ? 64 : (event.count > 1 ? event.count - 1 : 0);
    if (report && bytes > 0) text += " " + Hex(event.report.data(), bytes);
    return text;
}

std::vector<std::string> Described(const RemoteRecord& remote) {
    std::vector<std::string> calls;
    for (const CableEvent& event : remote.events) calls.push_back(Describe(event));
    return calls;
}

// The data report of n bytes of message from pos, as written: "D", address, n, the bytes, zeros.
std::string DataReport(const Bytes& message, std::size_t pos, std::size_t n) {
    // 0x44 is the letter D. Then pos as one byte, a zero byte and n, then the message bytes,
    // padded with zeros to 64. For two at 60, that is 44 3C 00 0A, bytes 60 to 69, then 50 zeros.
    Bytes report{0x44, static_cast<std::uint8_t>(pos), 0x00, static_cast<std::uint8_t>(n)};
    report.insert(report.end(), message.begin() + static_cast<std::ptrdiff_t>(pos),
                  message.begin() + static_cast<std::ptrdiff_t>(pos + n));
    report.resize(64, 0x00);
    return Hex(report);
}

// A whole reply report starting with two letters.
std::string Reply(char first, char second) {
    // 64 bytes, matching the 64 shown after a 65-byte read.
    Bytes reply(64, 0x00);
    reply[0] = static_cast<std::uint8_t>(first);
    reply[1] = static_cast<std::uint8_t>(second);
    return Hex(reply);
}

TEST(PassRecord, RecordsEveryCallWithTheExactReportsRepliesAndCodes) {
    // A data report has a 4-byte header, so it carries at most 60 message bytes: 7 fit in one
    // report, and 70 need two.
    const Bytes one = {0x57, 0x05, 0x90, 0x01, 0x02, 0x03, 0xF2};  // one data report
    const Bytes two = Pattern(70);                                  // 60 + 10 bytes
    const std::string w1 = "write 65 " + DataReport(one, 0, 7);
    // A sound remote answers OK; the refusing one answers KO in the same 65-byte read.
    const std::string ok = "read 65 " + Reply('O', 'K');
    // The platform's own codes, so the same cases hold on each platform.
    const std::string timeout = std::to_string(usb_qvl::TimeoutError());
    const std::string gone = std::to_string(usb_qvl::NoDeviceError());
    // Whether EACCES counts as a permission error depends on the platform, and the expected
    // outcome follows the same check.
    const RemoteOutcome refused_access =
        usb_qvl::IsPermissionError(EACCES) ? RemoteOutcome::kAccessRefused : RemoteOutcome::kNotOpened;
    struct Case {
        const char* name;
        Bytes message;
        std::function<void(SimulatedRemote&)> fault;
        std::vector<std::string> calls;
        RemoteOutcome outcome;
    };
    // A failed write ends the remote's calls, so no read follows "write 32 short". A 3-byte reply
    // still counts as refused. A failed open stops before any later call.
    const Case cases[] = {
        {"sound", one, [](SimulatedRemote&) {}, {"open-w", "open-r", w1, ok}, RemoteOutcome::kProgrammed},
        {"silent",
         one,
         [](SimulatedRemote& r) { r.fault = RemoteFault::kNoReply; },
         {"open-w", "open-r", w1, "read 0 fail " + timeout},
         RemoteOutcome::kSilent},
        {"refusing",
         one,
         [](SimulatedRemote& r) { r.fault = RemoteFault::kRefuse; },
         {"open-w", "open-r", w1, "read 65 " + Reply('K', 'O')},
         RemoteOutcome::kRefused},
        {"short reply",
         one,
         [](SimulatedRemote& r) { r.fault = RemoteFault::kShortReply; },
         {"open-w", "open-r", w1, "read 3 short 4F 4B"},
         RemoteOutcome::kRefused},
        {"taking only part of a report",
         one,
         [](SimulatedRemote& r) { r.fault = RemoteFault::kShortWrite; },
         {"open-w", "open-r", "write 32 short " + DataReport(one, 0, 7)},
         RemoteOutcome::kPartlyTaken},
        {"unplugged after the first report",
         two,
         [](SimulatedRemote& r) {
             // fault_at 1 strikes at the second report. The first is answered OK and the second
             // write goes through, but its read fails with the no-device code.
             r.fault = RemoteFault::kVanish;
             r.fault_at = 1;
         },
         {"open-w", "open-r", "write 65 " + DataReport(two, 0, 60), ok, "write 65 " + DataReport(two, 60, 10),
          "read 0 fail " + gone},
         RemoteOutcome::kUnplugged},
        {"busy",
         one,
         [](SimulatedRemote& r) { r.open_error = EBUSY; },
         {"open-w fail " + std::to_string(EBUSY)},
         RemoteOutcome::kNotOpened},
        {"no permission",
         one,
         [](SimulatedRemote& r) { r.open_error = EACCES; },
         {"open-w fail " + std::to_string(EACCES)},
         refused_access},
        {"no permission to read",
         one,
         [](SimulatedRemote& r) { r.read_open_error = EPERM; },
         {"open-w", "open-r fail " + std::to_string(EPERM)},
         usb_qvl::IsPermissionError(EPERM) ? RemoteOutcome::kAccessRefused : RemoteOutcome::kNotOpened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedPlatform platform;
        // The other device is listed, so interfaces is 2, but remotes_found stays 1.
        platform.AddOtherDevice("HID\\VID_046D&PID_C077");
        SimulatedRemote& remote = platform.AddRemote();
        remote.hardware_id = "HID\\VID_04D8&PID_003F&REV_0002";
        c.fault(remote);
        SteppingClock clock;
        const PassRecord record = RunProgrammingPass(platform, c.message, clock);

        EXPECT_TRUE(record.listed);
        EXPECT_EQ(record.interfaces, 2u);
        EXPECT_EQ(record.remotes_found, 1u);
        EXPECT_EQ(record.message_size, c.message.size());
        ASSERT_EQ(record.remotes.size(), 1u);
        EXPECT_EQ(record.remotes[0].path, remote.path);
        EXPECT_EQ(record.remotes[0].hardware_id, "HID\\VID_04D8&PID_003F&REV_0002");
        EXPECT_EQ(Described(record.remotes[0]), c.calls);
        EXPECT_EQ(record.remotes[0].outcome, c.outcome);
        // At most six calls in any case, so no event is left out.
        EXPECT_EQ(record.remotes[0].events_left_out, 0u);
        // The text the dialog shows comes from the record.
        PassOutcome outcome;
        outcome.Add(c.outcome);
        // The record's shown text must equal what a PassOutcome built from the single outcome
        // gives.
        EXPECT_EQ(record.shown, outcome.Text());
        // Every handle the pass opened must be closed again, on the failure paths as well.
        EXPECT_EQ(platform.OpenHandleCount(), 0u);
    }
}

TEST(PassRecord, TimesCountFromTheStartOfThePassAndTheStartIsLocalTime) {
    SimulatedPlatform platform;
    platform.AddRemote();
    platform.AddRemote().fault = RemoteFault::kNoReply;
    SteppingClock clock;
    // Two remotes of four calls each give eight times, 250 apart. The second remote's first call
    // at 1250 follows the first remote's last at 1000, so times count from the start of the pass,
    // not from each remote.
    const PassRecord record = RunProgrammingPass(platform, {0x57, 0x02, 0x59}, clock);
    ASSERT_EQ(record.remotes.size(), 2u);
    std::vector<long long> at;
    for (const RemoteRecord& remote : record.remotes) {
        for (const CableEvent& event : remote.events) at.push_back(event.at.count());
    }
    // One tick at the start, one after each call.
    EXPECT_EQ(at, (std::vector<long long>{250, 500, 750, 1000, 1250, 1500, 1750, 2000}));
    // started_known says the start could be read as local time; the hour and second are those the
    // SteppingClock gives.
    EXPECT_TRUE(record.started_known);
    EXPECT_EQ(record.started.tm_hour, 14);
    EXPECT_EQ(record.started.tm_sec, 9);
}

TEST(PassRecord, FailedListingIsRecordedWithItsCode) {
    SimulatedPlatform platform;
    platform.AddRemote();
    // The listing fails although a remote is present, so no remote may be recorded.
    platform.list_error = EIO;
    SteppingClock clock;
    const PassRecord record = RunProgrammingPass(platform, {0x57, 0x02, 0x59}, clock);
    EXPECT_FALSE(record.listed);
    EXPECT_EQ(record.list_error, static_cast<std::uint32_t>(EIO));
    EXPECT_TRUE(record.remotes.empty());
    // The record text gives both the raw code and the system's words for it.
    EXPECT_NE(PassRecordText(record).find("The listing of the USB devices failed: error " + std::to_string(EIO) +
                                          " (" + usb_qvl::ErrorText(EIO) + ")"),
              std::string::npos)
        << PassRecordText(record);
}

TEST(PassLog, KeepsTheLastPassesEachBoundedAndNumberedInTheSession) {
    SteppingClock clock;
    PassLog log;
    // An empty log still prints a line saying so.
    EXPECT_NE(PassLogText(log).find("No programming pass has run in this session yet."), std::string::npos);

    // Passes users meet: three silent remotes, and ten sound ones; both are kept whole.
    const Bytes message = Pattern(131);  // the longest program with its clock record: 3 reports
    const auto three_silent = [&] {
        SimulatedPlatform platform;
        for (int i = 0; i < 3; ++i) platform.AddRemote().fault = RemoteFault::kNoReply;
        return RunProgrammingPass(platform, message, clock);
    };
    const auto ten_sound = [&] {
        SimulatedPlatform platform;
        for (int i = 0; i < 10; ++i) platform.AddRemote();
        return RunProgrammingPass(platform, message, clock);
    };
    const PassRecord silent = three_silent();
    ASSERT_EQ(silent.remotes.size(), 3u);
    // A silent remote stops after its first read times out: two opens, one write, one read.
    for (const RemoteRecord& remote : silent.remotes) EXPECT_EQ(remote.events.size(), 4u);
    const PassRecord ten = ten_sound();
    ASSERT_EQ(ten.remotes.size(), 10u);
    for (const RemoteRecord& remote : ten.remotes) {
        EXPECT_EQ(remote.events.size(), 8u);  // two opens, three reports and their replies
        EXPECT_EQ(remote.events_left_out, 0u);
    }

    // A pass beyond every bound keeps its first remotes and calls and counts the rest.
    SimulatedPlatform many;
    for (int i = 0; i < 40; ++i) many.AddRemote();
    // 6000 bytes make 100 reports of 60. A full record would then be 2 opens plus 100 writes and
    // 100 reads, more than kMostEvents, and the rest is counted in events_left_out.
    const PassRecord huge = RunProgrammingPass(many, Pattern(6000), clock);
    EXPECT_EQ(huge.remotes_found, 40u);
    // Only the first kMostRemotes of the 40 keep a record, yet the outcome still counts all 40 as
    // programmed.
    ASSERT_EQ(huge.remotes.size(), PassRecord::kMostRemotes);
    EXPECT_EQ(huge.remotes[0].events.size(), RemoteRecord::kMostEvents);
    EXPECT_EQ(huge.remotes[0].events_left_out, 2u + 2u * 100u - RemoteRecord::kMostEvents);
    EXPECT_EQ(huge.outcome.Count(RemoteOutcome::kProgrammed), 40);

    for (int pass = 1; pass <= 100; ++pass) {
        // Pass 1 adds silent, pass 2 ten, pass 3 huge, and so on in turn.
        log.Add(pass % 3 == 0 ? huge : pass % 3 == 1 ? silent : ten);
    }
    ASSERT_EQ(log.Passes().size(), PassLog::kMostPasses);
    // Only the last kMostPasses are kept, each with its number in the session. Passes 81 to 100
    // surviving means that bound is 20.
    EXPECT_EQ(log.Passes().front().number, 81);
    EXPECT_EQ(log.Passes().back().number, 100);
    EXPECT_EQ(log.Passes().back().remotes.size(), 3u) << "pass 100 is the silent one";
    const std::string text = PassLogText(log);
    EXPECT_EQ(text.find("Pass 80,"), std::string::npos);
    EXPECT_NE(text.find("Pass 81,"), std::string::npos);
    // The huge passes each record kMostRemotes of their 40 remotes, and the 24 without a record
    // are summed in this line.
    EXPECT_NE(text.find("24 more remotes programmed without a record of each call"), std::string::npos);
}

}  // namespace
