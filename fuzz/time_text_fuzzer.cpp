// The time grammar on any text, in duration and time-of-day mode: a refused text keeps the
// value, and a text that parses prints to a text that parses to the same value.

#include "fuzz_support.h"

#include "model/time_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the mode: 0 a duration, any other value a day mask.
    const std::uint8_t day = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    constexpr std::uint32_t kUntouched = 0xA5A5A5A5u;
    TimeText time;
    time.time_ms = kUntouched;
    if (!time.SetFromText(text, day)) {
        FUZZ_CHECK(time.time_ms == kUntouched);
        return 0;
    }

    const std::string printed = time.GetText();
    TimeText again;
    FUZZ_CHECK(again.SetFromText(printed, day));
    FUZZ_CHECK(again.time_ms == time.time_ms);
    FUZZ_CHECK(again.day_mask == time.day_mask);
    // The printed text is canonical: printing it again changes nothing.
    FUZZ_CHECK(again.GetText() == printed);
    return 0;
}
