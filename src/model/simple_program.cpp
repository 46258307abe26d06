/*
 * Checks the six Simple editor texts. Each text is read as a duration through TimeText's duration
 * mode, then held to that field's bounds. SimpleFieldError picks one field's checks, and
 * ValidateSimpleProgram walks kSimpleFields in order, stopping at the first field it refuses. Feed
 * for is the only check that also reads another field.
 */
#include "model/simple_program.h"

#include "model/time_text.h"
#include "model/translation.h"

#include <utility>

namespace {

constexpr std::uint32_t kMinTestRunMs = 10000;
// The test-run and pause commands carry 24 bits of milliseconds.
constexpr std::uint32_t kCommandLimitMs = 16777216;
constexpr std::uint32_t kDayMs = 86400000;
constexpr std::uint32_t kMinFeedEveryMs = 60000;
constexpr std::uint32_t kMinFeedForMs = 10000;

bool ParseDuration(const std::string& text, std::uint32_t* ms) {
    TimeText time;
    // Day 0 selects TimeText's duration reading, so forms such as "1 day 0:00:00", "1:30:00",
    // "1:30" and "90 s" parse, while a 12-hour text such as "1:00:00 PM" matches no pattern and
    // fails.
    if (!time.SetFromText(text, 0)) return false;
    *ms = time.time_ms;
    return true;
}

std::string TestRunError(const std::string& text) {
    std::uint32_t ms = 0;
    if (!ParseDuration(text, &ms)) return Tr("Invalid test run duration.");
    if (ms < kMinTestRunMs) return Tr("Test run duration must be at least 10 seconds.");
    // The largest accepted test run is 16777215 ms, about 16777 seconds.
    if (ms >= kCommandLimitMs) return Tr("Test run duration is too long.");
    return {};
}

std::string PauseError(const std::string& text) {
    std::uint32_t ms = 0;
    if (!ParseDuration(text, &ms)) return Tr("Invalid pause duration.");
    // A pause has no minimum, so "0 s" passes.
    if (ms >= kCommandLimitMs) return Tr("Pause duration is too long.");
    return {};
}

// Feed from and until are times since midnight; 24:00:00 is the end of the day.
bool IsTimeOfDay(const std::string& text) {
    std::uint32_t ms = 0;
    // The bound is inclusive so that 24:00:00 (86400000 ms) passes; 24:00:01 is refused.
    return ParseDuration(text, &ms) && ms <= kDayMs;
}

std::string FeedEveryError(const std::string& text) {
    std::uint32_t ms = 0;
    if (!ParseDuration(text, &ms)) return Tr("Invalid feed every interval.");
    if (ms < kMinFeedEveryMs) return Tr("Feed every interval must be at least 1 minute.");
    return {};
}

std::string FeedForError(const std::string& text, const std::string& feed_every_text) {
    std::uint32_t ms = 0, feed_every = 0;
    if (!ParseDuration(text, &ms)) return Tr("Invalid feed for interval.");
    if (ms < kMinFeedForMs) return Tr("Feed for interval must be at least 10 seconds.");
    // The message carries the pause between feeds as every minus for.
    if (ParseDuration(feed_every_text, &feed_every) && ms > feed_every) {
        return Tr("Feed for interval must not be longer than feed every interval.");
    }
    return {};
}

}  // namespace

std::uint32_t DurationMs(const std::string& text) {
    std::uint32_t ms = 0;
    // A valid zero duration and an invalid text both return 0.
    return ParseDuration(text, &ms) ? ms : 0;
}

std::string SimpleFieldError(const SimpleProgramTexts& texts, SimpleField field) {
    switch (field) {
        case SimpleField::kTestRun:
            return TestRunError(texts.test_run);
        case SimpleField::kPause:
            return PauseError(texts.pause);
        case SimpleField::kFeedFrom:
            return IsTimeOfDay(texts.feed_from) ? std::string() : Tr("Invalid feed from time.");
        case SimpleField::kFeedUntil:
            return IsTimeOfDay(texts.feed_until) ? std::string() : Tr("Invalid feed until time.");
        case SimpleField::kFeedEvery:
            return FeedEveryError(texts.feed_every);
        case SimpleField::kFeedFor:
            return FeedForError(texts.feed_for, texts.feed_every);
    }
    // Reached only for a value outside the six enumerators, which then passes.
    return {};
}

bool ValidateSimpleProgram(const SimpleProgramTexts& texts, std::string* error_str) {
    // Each field's checks come before the next field's, so the first refused field's first
    // failing check is the one a user reads.
    for (SimpleField field : kSimpleFields) {
        std::string error = SimpleFieldError(texts, field);
        if (error.empty()) continue;
        if (error_str != nullptr) *error_str = std::move(error);
        return false;
    }
    return true;
}
