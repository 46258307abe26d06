#pragma once
// TimeText: a typed time, parsed from and printed to text, as a duration or a time of day.

#include <cstdint>
#include <string>

// A day mask of 0 makes the value a duration; any other mask makes it a time of day on the
// weekdays whose bits are set (0x02 Sunday ... 0x80 Saturday, 2 << weekday).
class TimeText {
public:
    virtual ~TimeText() = default;

    // Stores i_day, then parses text in duration mode (i_day == 0) or time-of-day mode.
    // Returns false and keeps time_ms when the text is not of the grammar; texts with a sign
    // or whose value does not fit in 32 bits of milliseconds are refused, never wrapped.
    // Fractions are truncated to whole milliseconds from the decimal text as written
    // ('4.35 s' is 4350 ms); a time of day wraps into its day ('23:75:00' is 00:15:00);
    // parsing does not depend on the locale.
    bool SetFromText(const std::string& text, const std::uint8_t& i_day);

    // The canonical text of the value in its mode ("00:00:10", "1d 01:01:01.5", "25:00:00").
    virtual std::string GetText() const;

    bool valid = false;
    std::uint32_t time_ms = 0;
    std::uint8_t day_mask = 0;
};

// Weekday mask bits shared by time texts, intervals, program files and messages.
namespace day_bits {
constexpr std::uint8_t kSunday = 0x02;
constexpr std::uint8_t kEveryDay = 0xFE;
constexpr std::uint8_t ForWeekday(int weekday) { return static_cast<std::uint8_t>(2u << weekday); }
// The 24-bit day-and-time value of the program records and the clock record: the weekday mask
// in bits 23 to 17, the seconds since midnight from bit 0 (a count of 65536 or more sets bit
// 16, which no weekday uses). Sent most significant byte first.
constexpr std::uint32_t DayAndTime(std::uint8_t days, std::uint32_t ms) {
    return ((static_cast<std::uint32_t>(days) << 16) | (ms / 1000u)) & 0xFFFFFFu;
}
}  // namespace day_bits
