/*
 * Checks the USB remote protocol against a simulated platform. It covers USBTimerDevice::SetData,
 * which sends a message as reports made of a 4-byte header and up to 60 data bytes, and the
 * helpers that build a time record and frame a program message with it. The SetData tests connect
 * a timer to a simulated remote. They then read back both the reports the remote received and the
 * memory it now holds, so the traffic and its effect are checked separately. The framing tests
 * compare hex strings against literal bytes.
 */
#include "usb/remote_protocol.h"

#include "doubles/simulated_remote.h"
#include "usb/usb_test_support.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using usb_qvl::RemoteFault;
using usb_qvl::SimulatedPlatform;

// Members initialise in declaration order, so remote is bound before device reads remote.path.
class RemoteSetData : public ::testing::Test {
protected:
    SimulatedPlatform platform;
    usb_qvl::SimulatedRemote& remote = platform.AddRemote();
    usb_qvl::Device device{remote.path};

    // The bytes the remote holds from address, wrapping at 64 KiB.
    std::vector<std::uint8_t> Memory(std::size_t address, std::size_t size) const {
        std::vector<std::uint8_t> bytes;
        // The modulo matches the 16-bit address wrap, so address 65500 plus 40 reads
        // remote.memory[4].
        for (std::size_t i = 0; i < size; ++i) bytes.push_back(remote.memory[(address + i) % 65536]);
        return bytes;
    }
};

TEST_F(RemoteSetData, ChunksOfSixtyInAddressOrder) {
    struct Case {
        const char* name;
        std::size_t size;
        std::uint16_t offset;
        std::vector<std::string> headers;  // "D", address low, address high, n of each report
    };
    // Wrap case: 70 bytes at 65500 (0xFFDC) give 60 bytes there and then 10 bytes (0x0A) at 65560
    // mod 65536 = 24 (0x18). Base 1024 gives chunks at 0x0400, 0x043C and 0x0478 of 60, 60 and 10
    // bytes.
    const Case cases[] = {
        {"empty message: no traffic", 0, 0, {}},
        {"one byte", 1, 0, {"44 00 00 01"}},
        {"60 bytes: one full report", 60, 0, {"44 00 00 3C"}},
        {"61 bytes: a last report of one byte", 61, 0, {"44 00 00 3C", "44 3C 00 01"}},
        {"base 1024 is little-endian", 130, 1024, {"44 00 04 3C", "44 3C 04 3C", "44 78 04 0A"}},
        {"addresses wrap at 64 KiB", 70, 65500, {"44 DC FF 3C", "44 18 00 0A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's remote lives across all cases, so its received reports are cleared each
        // time.
        remote.received.clear();
        const std::vector<std::uint8_t> message = Pattern(c.size);
        {
            USBTimerDevice timer(platform);
            ASSERT_TRUE(timer.Connect(&device));
            EXPECT_TRUE(timer.SetData(message, c.offset));
        }
        EXPECT_EQ(platform.OpenHandleCount(), 0u) << "the destructor closes";
        std::vector<std::string> headers;
        std::vector<std::uint8_t> payload;
        for (const auto& report : remote.received) {
            headers.push_back(Hex(report.data(), 4));
            // report[3] is the number of data bytes in the report, and only those join the
            // payload; any bytes after them are not compared.
            payload.insert(payload.end(), report.begin() + 4, report.begin() + 4 + report[3]);
        }
        EXPECT_EQ(headers, c.headers);
        EXPECT_EQ(Hex(payload), Hex(message));
        // Reading memory back shows the remote stored each chunk at its address, not only that the
        // bytes were sent.
        EXPECT_EQ(Hex(Memory(c.offset, c.size)), Hex(message));
    }
}

// A 150-byte message takes three reports, and each fault strikes at fault_at 1. The expected count
// of two received reports shows this is the second report. Sending must stop there while the first
// chunk stays in memory.
TEST_F(RemoteSetData, FirstFailureEndsTheTransfer) {
    struct Case { const char* name; RemoteFault fault; std::array<std::uint8_t, 2> refusal; };
    const Case cases[] = {
        {"\"ok\" in lower case", RemoteFault::kRefuse, {{'o', 'k'}}},
        {"\"KO\"", RemoteFault::kRefuse, {{'K', 'O'}}},
        {"\"O\" alone", RemoteFault::kRefuse, {{'O', 0}}},
        {"short reply", RemoteFault::kShortReply, {}},
        {"no reply", RemoteFault::kNoReply, {}},
        {"unplugged after the second report", RemoteFault::kVanish, {}},
        {"second report taken only in part", RemoteFault::kShortWrite, {}},
    };
    const std::vector<std::uint8_t> message = Pattern(150);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        remote.received.clear();
        // The kVanish case leaves the remote absent, so presence is restored before each later
        // case.
        remote.present = true;
        remote.fault = c.fault;
        remote.fault_at = 1;
        remote.refusal = c.refusal;
        USBTimerDevice timer(platform);
        ASSERT_TRUE(timer.Connect(&device));
        EXPECT_FALSE(timer.SetData(message, 0));
        EXPECT_EQ(remote.received.size(), 2u) << "no report after the failed one";
        // short_write is expected only for the partial-write fault, which tells it apart from the
        // reply faults.
        EXPECT_EQ(timer.short_write, c.fault == RemoteFault::kShortWrite);
        EXPECT_EQ(Hex(Memory(0, 60)), Hex(std::vector<std::uint8_t>(message.begin(), message.begin() + 60)))
            << "the acknowledged chunk stays written";
    }
}

// Without Connect, a 5-byte message fails while an empty one still returns true. Neither sends
// anything to the remote.
TEST(RemoteSetDataUnconnected, FailsWithoutTraffic) {
    SimulatedPlatform platform;
    usb_qvl::SimulatedRemote& remote = platform.AddRemote();
    USBTimerDevice timer(platform);
    EXPECT_FALSE(timer.SetData(Pattern(5), 0));
    EXPECT_TRUE(timer.SetData({}, 0));
    EXPECT_TRUE(remote.received.empty());
}

// 50709 s is 14:05:09, or 0xC615. 86399 needs 17 bits, and its top bit shows in the day byte 0x81.
// In each case the last byte equals the low byte of the sum of the three bytes before it.
TEST(RemoteFraming, TimeRecords) {
    struct Case { const char* name; std::uint32_t seconds; std::uint8_t day_mask; const char* record; };
    const Case cases[] = {
        {"Monday 14:05:09", 50709, 0x04, "60 04 C6 15 DF"},
        {"Saturday 23:59:59", 86399, 0x80, "60 81 51 7F 51"},
        {"Sunday 00:00:00", 0, 0x02, "60 02 00 00 02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = TimeRecord(TimeOfDay(c.day_mask, c.seconds));
        EXPECT_EQ(Hex(record.data(), record.size()), c.record);
    }
}

// The five-byte record goes in after the first two bytes, and the length byte grows by 5 modulo
// 256. For example, 0x07 becomes 0x0C, 0xFC wraps to 0x01 and 0x00 becomes 0x05. The remaining
// bytes, the last one included, follow unchanged.
TEST(RemoteFraming, TimeRecordFollowsTheTwoLeadingBytes) {
    const TimeText monday = TimeOfDay(0x04, 50709);
    struct Case { const char* name; std::vector<std::uint8_t> program; const char* framed; };
    const Case cases[] = {
        {"checksum copied unchanged", {0x57, 0x07, 0x90, 0x01, 0x02, 0x03, 0xEE},
         "57 0C 60 04 C6 15 DF 90 01 02 03 EE"},
        {"length byte 252 wraps to 1", {0x57, 0xFC, 0x90, 0x42}, "57 01 60 04 C6 15 DF 90 42"},
        {"two bytes only", {0x57, 0x00}, "57 05 60 04 C6 15 DF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> msg;
        FrameProgramMessage(c.program, true, monday, msg);
        EXPECT_EQ(Hex(msg), c.framed);
        // msg is reused here, so the second result shows that framing replaces msg's content
        // rather than appending to it.
        FrameProgramMessage(c.program, false, monday, msg);
        EXPECT_EQ(Hex(msg), Hex(c.program)) << "without time sync the message goes byte for byte";
    }
}

TEST(RemoteFraming, ProgramShorterThanTwoBytesFramesNothing) {
    for (const std::vector<std::uint8_t>& program : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0x57}}) {
        SCOPED_TRACE(Hex(program));
        for (bool sync_time : {false, true}) {
            // msg starts non-empty so that leftover content would show.
            std::vector<std::uint8_t> msg = {0xAA};
            FrameProgramMessage(program, sync_time, TimeOfDay(0x02, 0), msg);
            EXPECT_TRUE(msg.empty()) << Hex(msg);
        }
    }
}

TEST(RemoteFraming, LocalTimeOfDayReadsTheLocalClock) {
    const std::time_t before = std::time(nullptr);
    const TimeText now = LocalTimeOfDay();
    const std::time_t after = std::time(nullptr);
    // The test runs on one thread, so the portable std::localtime is safe here.
    const std::tm local_before = *std::localtime(&before);
    const std::tm local_after = *std::localtime(&after);
    auto seconds_of = [](const std::tm& t) { return static_cast<std::uint32_t>((t.tm_hour * 60 + t.tm_min) * 60 + t.tm_sec); };
    EXPECT_TRUE(now.valid);
    // Only whole seconds are taken, so the millisecond part is zero.
    EXPECT_EQ(now.time_ms % 1000, 0u);
    // before and after bracket the call, so a second or weekday that changes during it still
    // matches one of them.
    EXPECT_TRUE(now.time_ms / 1000 == seconds_of(local_before) || now.time_ms / 1000 == seconds_of(local_after))
        << now.time_ms << " ms";
    EXPECT_TRUE(now.day_mask == day_bits::ForWeekday(local_before.tm_wday) ||
                now.day_mask == day_bits::ForWeekday(local_after.tm_wday));
}

}  // namespace
