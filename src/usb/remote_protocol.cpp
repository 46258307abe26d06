/*
 * Implements the remote's data transfer and the framing of a program with an optional clock
 * record. SetData splits a message into data reports, each carrying an address, a length and up to
 * 60 bytes, and waits for an "OK" reply to each before sending the next. LocalTimeOfDay reads the
 * local clock into a TimeText, TimeRecord packs it into five bytes, and FrameProgramMessage
 * splices that record in after the program's first two bytes.
 */
#include "usb/remote_protocol.h"

#include "usb/platform/local_clock.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr std::uint8_t kDataReport = 0x44;
constexpr std::size_t kMostDataBytes = 60;
constexpr std::uint8_t kTimeRecord = 0x60;
constexpr std::size_t kTimeRecordSize = 5;
constexpr int kFullReport = 64;

}  // namespace

USBTimerDevice::~USBTimerDevice() { Close(); }

bool USBTimerDevice::SetData(const std::vector<std::uint8_t>& message, const std::uint16_t& offset) {
    short_write = false;
    std::size_t pos = 0;
    while (pos < message.size()) {
        const std::size_t n = std::min(kMostDataBytes, message.size() - pos);
        // The address wraps at 16 bits: an offset of 65500 at pos 60 gives 24.
        const unsigned address = (offset + pos) % 65536u;
        // Layout: kind, address low byte, address high byte, count, then the data from byte 4; the
        // remaining bytes are zero.
        std::uint8_t data[kFullReport] = {kDataReport, static_cast<std::uint8_t>(address & 0xFF),
                                          static_cast<std::uint8_t>(address >> 8),
                                          static_cast<std::uint8_t>(n)};
        std::copy_n(message.begin() + static_cast<std::ptrdiff_t>(pos), n, data + 4);
        if (!connected) return false;
        if (Send64(data) != kFullReport) {
            // Set only when the write fell short without an error code, which lets ProgramRemote
            // tell a part-taken report from an unplugged one.
            short_write = last_error == 0;
            return false;
        }
        std::uint8_t reply[kFullReport];
        if (!connected || Recv64(reply) != kFullReport) return false;
        if (reply[0] != 'O' || reply[1] != 'K') return false;
        pos += n;
    }
    return true;
}

TimeText LocalTimeOfDay() {
    std::tm local{};
    TimeText time_of_day;
    if (!ReadLocalClock(local)) return time_of_day;
    // A leap second (tm_sec 60) is held at the day's last second.
    const std::uint32_t seconds =
        std::min<std::uint32_t>((local.tm_hour * 60u + local.tm_min) * 60u + local.tm_sec, 86399u);
    time_of_day.valid = true;
    time_of_day.time_ms = seconds * 1000u;
    time_of_day.day_mask = day_bits::ForWeekday(local.tm_wday);
    return time_of_day;
}

std::array<std::uint8_t, 5> TimeRecord(const TimeText& now) {
    const std::uint32_t value = day_bits::DayAndTime(now.day_mask, now.time_ms);
    const auto high = static_cast<std::uint8_t>(value >> 16);
    const auto middle = static_cast<std::uint8_t>(value >> 8);
    const auto low = static_cast<std::uint8_t>(value);
    // The uint8_t cast keeps the sum modulo 256.
    return {kTimeRecord, high, middle, low, static_cast<std::uint8_t>(high + middle + low)};
}

void FrameProgramMessage(const std::vector<std::uint8_t>& program, bool sync_time, const TimeText& now,
                         std::vector<std::uint8_t>& msg) {
    msg.clear();
    if (program.size() < 2) return;
    msg.reserve(program.size() + kTimeRecordSize);
    msg.push_back(program[0]);
    if (sync_time) {
        // The length byte grows by the 5 inserted bytes and wraps: 253 becomes 2.
        msg.push_back(static_cast<std::uint8_t>(program[1] + kTimeRecordSize));
        const auto record = TimeRecord(now);
        msg.insert(msg.end(), record.begin(), record.end());
    } else {
        msg.push_back(program[1]);
    }
    msg.insert(msg.end(), program.begin() + 2, program.end());
}
