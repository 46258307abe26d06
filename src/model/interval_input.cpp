#include "model/interval_input.h"

#include "model/time_text.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kDayMs = 86400000;

struct FieldRule {
    std::uint32_t min_ms;
    std::uint32_t max_ms;
    const char* name;  // "start": the field in the texts that refuse it
};

const FieldRule& RuleOf(IntervalField field) {
    static const FieldRule kStart{0, kDayMs, "start"};
    static const FieldRule kStop{0, kDayMs, "stop"};
    static const FieldRule kFrequency{60000, kDayMs - 1, "frequency"};
    static const FieldRule kDuration{10000, kDayMs - 1, "duration"};
    switch (field) {
        case IntervalField::kStart:
            return kStart;
        case IntervalField::kStop:
            return kStop;
        case IntervalField::kFrequency:
            return kFrequency;
        case IntervalField::kDuration:
            return kDuration;
    }
    return kStart;
}

// The dialog's refusal when a field fails on confirming: "Invalid start time."
std::string Message(const FieldRule& rule) { return std::string("Invalid ") + rule.name + " time."; }

const std::string& TextOf(const IntervalTexts& texts, IntervalField field) {
    switch (field) {
        case IntervalField::kStart:
            return texts.start;
        case IntervalField::kStop:
            return texts.stop;
        case IntervalField::kFrequency:
            return texts.frequency;
        case IntervalField::kDuration:
            return texts.duration;
    }
    return texts.start;
}

enum class FieldCheck { kPasses, kNotATime, kFraction, kTooShort, kTooLong };

// The interval stores its values as times of day, which hold whole seconds; a value the
// dialog accepts must be stored as it was typed.
FieldCheck CheckField(const std::string& text, const FieldRule& rule, TimeText& value) {
    if (!value.SetFromText(text, 0)) return FieldCheck::kNotATime;
    if (value.time_ms % 1000 != 0) return FieldCheck::kFraction;
    if (value.time_ms < rule.min_ms) return FieldCheck::kTooShort;
    if (value.time_ms > rule.max_ms) return FieldCheck::kTooLong;
    return FieldCheck::kPasses;
}

// Printed with hours not split into days, so that 24:00:00 stays as typed.
std::string TimeOfDayText(std::uint32_t ms) {
    TimeText value;
    value.valid = true;
    value.time_ms = ms;
    value.day_mask = day_bits::kEveryDay;
    return value.GetText();
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

const char* const kDurationOverFrequency = "Duration must not be longer than frequency.";

}  // namespace

bool CheckIntervalTexts(const IntervalTexts& typed, IntervalTexts* canonical, std::string* error) {
    const IntervalField order[] = {IntervalField::kStart, IntervalField::kStop,
                                   IntervalField::kFrequency, IntervalField::kDuration};
    std::uint32_t ms[4] = {};
    for (int k = 0; k < 4; ++k) {
        const FieldRule& rule = RuleOf(order[k]);
        TimeText value;
        if (CheckField(TextOf(typed, order[k]), rule, value) != FieldCheck::kPasses)
            return Fail(error, Message(rule));
        ms[k] = value.time_ms;
    }
    const std::uint32_t frequency_ms = ms[2], duration_ms = ms[3];
    if (duration_ms > frequency_ms) return Fail(error, kDurationOverFrequency);

    if (canonical) {
        canonical->start = TimeOfDayText(ms[0]);
        canonical->stop = TimeOfDayText(ms[1]);
        canonical->frequency = TimeOfDayText(frequency_ms);
        canonical->duration = TimeOfDayText(duration_ms);
    }
    return true;
}

IntervalFieldReading ReadIntervalField(const IntervalTexts& typed, IntervalField field) {
    const FieldRule& rule = RuleOf(field);
    TimeText value;
    const FieldCheck check = CheckField(TextOf(typed, field), rule, value);
    IntervalFieldReading reading;
    // A start or stop of 24 hours is stored as the time of day it names, 00:00:00: the reading
    // says so, rather than echo a time the interval will never show.
    if (check == FieldCheck::kPasses && value.time_ms == kDayMs)
        reading.reading = "= " + TimeOfDayText(0) + " (midnight)";
    else if (check != FieldCheck::kNotATime)
        reading.reading = "= " + TimeOfDayText(value.time_ms);
    // "Invalid start time: ..." followed by what is wrong and what to type.
    const std::string invalid = std::string("Invalid ") + rule.name + " time: ";
    const std::string the_field = std::string("the ") + rule.name;
    switch (check) {
        case FieldCheck::kPasses:
            break;
        case FieldCheck::kNotATime:
            reading.refusal =
                invalid + "not a time. Type hours:minutes:seconds, for example 06:30:00.";
            return reading;
        case FieldCheck::kFraction:
            reading.refusal = invalid + "only whole seconds can be stored. Leave out the fraction.";
            return reading;
        case FieldCheck::kTooShort:
            reading.refusal = invalid + the_field + " must be at least " + TimeOfDayText(rule.min_ms) + ".";
            return reading;
        case FieldCheck::kTooLong:
            reading.refusal = invalid + the_field +
                              (rule.max_ms == kDayMs ? " must be at most " : " must be less than ") +
                              TimeOfDayText(kDayMs) + ".";
            return reading;
    }
    if (field == IntervalField::kDuration) {
        TimeText frequency;
        if (CheckField(typed.frequency, RuleOf(IntervalField::kFrequency), frequency) ==
                FieldCheck::kPasses &&
            value.time_ms > frequency.time_ms)
            reading.refusal = kDurationOverFrequency;
    }
    return reading;
}
