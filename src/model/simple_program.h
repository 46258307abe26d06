#pragma once
// The Simple program's types, its six duration texts and the rules they must satisfy.

#include <cstdint>
#include <string>

// Index of the Simple editor's type choice.
enum SimpleProgramType {
    kTestRunProgram = 0,
    kPauseProgram = 1,
    kTimingProgram = 2,
    kDisableProgram = 3,
};

// The editor's six fields as typed (UTF-8). feed_every is the whole feeding period (the off
// time), feed_for the length of one feeding (the on time).
struct SimpleProgramTexts {
    std::string test_run, pause, feed_from, feed_until, feed_every, feed_for;
};

// The six fields, in the order the validation checks them.
enum class SimpleField { kTestRun, kPause, kFeedFrom, kFeedUntil, kFeedEvery, kFeedFor };
constexpr SimpleField kSimpleFields[] = {SimpleField::kTestRun,   SimpleField::kPause,
                                         SimpleField::kFeedFrom,  SimpleField::kFeedUntil,
                                         SimpleField::kFeedEvery, SimpleField::kFeedFor};

// Milliseconds of a duration text; 0 when the text is not a valid duration.
std::uint32_t DurationMs(const std::string& text);

// The message of the first check that refuses field in texts, or empty when the field passes
// its own checks. A field's checks may read another field (feed for must not be longer than a
// valid feed every); a field is never refused for another field's fault.
std::string SimpleFieldError(const SimpleProgramTexts& texts, SimpleField field);

// The editor's validation: false with the first failing check's message in *error_str
// (when not null). All six texts are checked whatever the program type.
bool ValidateSimpleProgram(const SimpleProgramTexts& texts, std::string* error_str);
