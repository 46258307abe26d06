// The Simple and the Advanced message encoders on any values: every message keeps the size rule
// (7 + 14 bytes an interval for a program record, 7 for a command), its length bytes and its
// checksums, and the framing for the remote grows it by exactly the time record.

#include "fuzz_support.h"

#include "messages/interval_message.h"
#include "model/tn3_interval.h"
#include "messages/program_message.h"
#include "model/simple_program.h"
#include "usb/remote_protocol.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kRecordBytes = 14;
// Past 17 intervals the one-byte counts wrap; the rule must hold modulo 256 there too.
constexpr std::size_t kMostIntervals = 40;

std::uint8_t Sum(const Message& message, std::size_t from, std::size_t to) {
    std::uint8_t sum = 0;
    for (std::size_t i = from; i < to; ++i) sum = static_cast<std::uint8_t>(sum + message[i]);
    return sum;
}

std::uint32_t Field(const Message& message, std::size_t at, std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) value = (value << 8) | message[at + i];
    return value;
}

// A program record message of count intervals: code, length, record code, record length,
// count, the records, record checksum, message checksum.
void CheckProgramRecordFrame(const Message& message, std::size_t count) {
    const std::size_t size = 7 + kRecordBytes * count;
    FUZZ_CHECK(message.size() == size);
    FUZZ_CHECK(message[0] == 0x57);
    FUZZ_CHECK(message[1] == static_cast<std::uint8_t>(size - 3));
    FUZZ_CHECK(message[2] == 0x90);
    FUZZ_CHECK(message[3] == static_cast<std::uint8_t>(1 + kRecordBytes * count));
    FUZZ_CHECK(message[4] == static_cast<std::uint8_t>(count));
    FUZZ_CHECK(message[size - 2] == Sum(message, 3, size - 2));
    FUZZ_CHECK(message[size - 1] == Sum(message, 1, size - 1));
}

void CheckRecord(const Message& message, std::size_t index, const IntervalRecordValues& values) {
    const std::size_t at = 5 + kRecordBytes * index;
    FUZZ_CHECK(Field(message, at, 3) == (((std::uint32_t{values.days} << 16) | values.start_ms / 1000) & 0xFFFFFFu));
    FUZZ_CHECK(Field(message, at + 3, 3) == ((0xFE0000u | values.stop_ms / 1000) & 0xFFFFFFu));
    FUZZ_CHECK(Field(message, at + 6, 4) == values.on_ms);
    FUZZ_CHECK(Field(message, at + 10, 4) == values.off_ms - values.on_ms);
}

void CheckAdvanced(FuzzedDataProvider& input) {
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, kMostIntervals);
    std::vector<TN3Interval> intervals;
    std::vector<IntervalRecordValues> expected;
    for (std::size_t i = 0; i < count; ++i) {
        IntervalRecordValues values{input.ConsumeIntegral<std::uint8_t>(), input.ConsumeIntegral<std::uint32_t>(),
                                    input.ConsumeIntegral<std::uint32_t>(), input.ConsumeIntegral<std::uint32_t>(),
                                    input.ConsumeIntegral<std::uint32_t>()};
        TN3Interval interval(values.days, "", "", "", "");
        // Stored values are encoded whether their texts parsed or not.
        interval.start.day_mask = values.days;
        interval.start.time_ms = values.start_ms;
        interval.stop.time_ms = values.stop_ms;
        interval.on.time_ms = values.on_ms;
        interval.off.time_ms = values.off_ms;
        intervals.push_back(interval);
        expected.push_back(values);
    }
    Message message{0x01, 0x02};  // whatever was there before is replaced
    BeginProgramRecordMessage(message);
    AppendIntervalMessage(message, intervals);
    EndProgramRecordMessage(message);
    CheckProgramRecordFrame(message, count);
    for (std::size_t i = 0; i < count; ++i) CheckRecord(message, i, expected[i]);

    // Framing for the remote inserts the 5-byte time record and grows the length byte by 5;
    // the time record carries its own checksum.
    TimeText now;
    now.valid = true;
    now.time_ms = input.ConsumeIntegral<std::uint32_t>();
    now.day_mask = input.ConsumeIntegral<std::uint8_t>();
    Message framed;
    FrameProgramMessage(message, true, now, framed);
    FUZZ_CHECK(framed.size() == message.size() + 5);
    FUZZ_CHECK(framed[1] == static_cast<std::uint8_t>(message[1] + 5));
    FUZZ_CHECK(framed[2] == 0x60);
    FUZZ_CHECK(framed[6] == Sum(framed, 3, 6));
    FUZZ_CHECK(std::equal(message.begin() + 2, message.end(), framed.begin() + 7));
}

void CheckSimple(FuzzedDataProvider& input) {
    const int program_type = input.ConsumeIntegral<int>();
    SimpleMessageValues values{input.ConsumeIntegral<std::uint32_t>(), input.ConsumeIntegral<std::uint32_t>(),
                               input.ConsumeIntegral<std::uint32_t>(), input.ConsumeIntegral<std::uint32_t>(),
                               input.ConsumeIntegral<std::uint32_t>(), input.ConsumeIntegral<std::uint32_t>()};
    Message message(input.ConsumeIntegralInRange<std::size_t>(0, 300), 0xEE);
    ComputeSimpleMessage(message, program_type, values);
    if (program_type == kTestRunProgram || program_type == kPauseProgram) {
        FUZZ_CHECK(message.size() == 7);
        FUZZ_CHECK(message[0] == 0x57);
        FUZZ_CHECK(message[1] == 4);
        FUZZ_CHECK(message[2] == (program_type == kTestRunProgram ? 0x91 : 0x92));
        const std::uint32_t ms = program_type == kTestRunProgram ? values.test_run_ms : values.pause_ms;
        FUZZ_CHECK(Field(message, 3, 3) == (ms & 0xFFFFFFu));
        FUZZ_CHECK(message[6] == Sum(message, 1, 6));
        return;
    }
    if (program_type == kDisableProgram) {
        CheckProgramRecordFrame(message, 0);
        return;
    }
    CheckProgramRecordFrame(message, 1);
    CheckRecord(message, 0, {0xFE, values.start_ms, values.stop_ms, values.on_ms, values.off_ms});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool()) {
        CheckSimple(input);
    } else {
        CheckAdvanced(input);
    }
    return 0;
}
