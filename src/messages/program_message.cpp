/*
 * Builds the remote's messages: a leading code, a length byte, a command code and a payload,
 * closed by a one-byte sum, with numbers written most significant byte first. Test run and pause
 * are short commands carrying one 24-bit millisecond value. All other programs become a program
 * record whose own length and sum sit inside the outer ones, so BeginProgramRecordMessage,
 * AppendIntervalRecords and EndProgramRecordMessage must run in that order on the same message.
 */
#include "messages/program_message.h"

#include "model/time_text.h"
#include "model/simple_program.h"

#include <cstddef>

namespace {

constexpr std::uint8_t kMessageCode = 0x57;
constexpr std::uint8_t kProgramRecordCode = 0x90;
constexpr std::uint8_t kTestRunCode = 0x91;
constexpr std::uint8_t kPauseCode = 0x92;
constexpr std::size_t kLengthOffset = 1;
constexpr std::size_t kRecordLengthOffset = 3;

// Writes only the low 24 bits, high byte first: 0x012345 becomes 01 23 45.
void Append24(Message& message, std::uint32_t value) {
    message.push_back(static_cast<std::uint8_t>(value >> 16));
    message.push_back(static_cast<std::uint8_t>(value >> 8));
    message.push_back(static_cast<std::uint8_t>(value));
}

void Append32(Message& message, std::uint32_t value) {
    message.push_back(static_cast<std::uint8_t>(value >> 24));
    Append24(message, value);
}

// Stores the count of bytes after offset and before the end at offset, then appends the sum
// of the bytes from offset to the end.
void CloseLengthAndSum(Message& message, std::size_t offset) {
    // For a six-byte command message with offset 1, this gives 6 - 1 - 1 = 4: the code and the
    // three value bytes. The length is stored before summing, so the sum includes it.
    message[offset] = static_cast<std::uint8_t>(message.size() - offset - 1);
    std::uint8_t sum = 0;
    for (std::size_t i = offset; i < message.size(); ++i) {
        sum = static_cast<std::uint8_t>(sum + message[i]);
    }
    message.push_back(sum);
}

void CommandMessage(Message& message, std::uint8_t code, std::uint32_t ms) {
    message.clear();
    message.push_back(kMessageCode);
    message.push_back(0);
    message.push_back(code);
    Append24(message, ms);
    CloseLengthAndSum(message, kLengthOffset);
}

}  // namespace

void BeginProgramRecordMessage(Message& message) {
    message.clear();
    message.push_back(kMessageCode);
    message.push_back(0);
    message.push_back(kProgramRecordCode);
    // This is the record's length placeholder; it and the outer one at index 1 stay zero until
    // EndProgramRecordMessage runs.
    message.push_back(0);
}

void AppendIntervalRecords(Message& message, const std::vector<IntervalRecordValues>& intervals) {
    message.push_back(static_cast<std::uint8_t>(intervals.size()));
    for (const IntervalRecordValues& interval : intervals) {
        Append24(message, day_bits::DayAndTime(interval.days, interval.start_ms));
        // The stop field always carries every day, whatever the interval's days.
        Append24(message, day_bits::DayAndTime(day_bits::kEveryDay, interval.stop_ms));
        Append32(message, interval.on_ms);
        // The pause from the end of one feeding to the start of the next.
        Append32(message, interval.off_ms - interval.on_ms);
    }
}

void EndProgramRecordMessage(Message& message) {
    // Without a byte at index 3 there is no record to close, and writing the length there would
    // run past the end.
    if (message.size() <= kRecordLengthOffset) return;
    // The inner record is closed first, so its sum is one of the bytes the outer sum covers.
    CloseLengthAndSum(message, kRecordLengthOffset);
    CloseLengthAndSum(message, kLengthOffset);
}

void ComputeSimpleMessage(Message& message, int program_type, const SimpleMessageValues& values) {
    if (program_type == kTestRunProgram) {
        CommandMessage(message, kTestRunCode, values.test_run_ms);
        return;
    }
    if (program_type == kPauseProgram) {
        CommandMessage(message, kPauseCode, values.pause_ms);
        return;
    }
    BeginProgramRecordMessage(message);
    if (program_type == kDisableProgram) {
        // Disabling sends a record with zero intervals.
        AppendIntervalRecords(message, {});
    } else {
        AppendIntervalRecords(
            message, {{day_bits::kEveryDay, values.start_ms, values.stop_ms, values.on_ms, values.off_ms}});
    }
    EndProgramRecordMessage(message);
}
