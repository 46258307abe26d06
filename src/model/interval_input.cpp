#include "model/interval_input.h"

#include "model/time_text.h"
#include "model/translation.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kDayMs = 86400000;

// The texts that refuse a field, in English, translated where they are shown.
struct FieldRule {
    std::uint32_t min_ms;
    std::uint32_t max_ms;
    const char* invalid;      // "Invalid start time."
    const char* invalid_for;  // "Invalid start time: %s", with what is wrong
    const char* too_short;    // "the frequency must be at least %s.", for a field with a least value
    const char* too_long;     // "the start must be at most %s."
};

const FieldRule& RuleOf(IntervalField field) {
    // The refusals of an interval's start, stop, frequency and duration.
    static const FieldRule kStart{0, kDayMs, TR_NOOP("Invalid start time."),
                                  // TRANSLATORS: %s is what is wrong, a sentence.
                                  TR_NOOP("Invalid start time: %s"), nullptr,
                                  // TRANSLATORS: %s is a time (hh:mm:ss).
                                  TR_NOOP("the start must be at most %s.")};
    static const FieldRule kStop{0, kDayMs, TR_NOOP("Invalid stop time."),
                                 // TRANSLATORS: %s is what is wrong, a sentence.
                                 TR_NOOP("Invalid stop time: %s"), nullptr,
                                 // TRANSLATORS: %s is a time (hh:mm:ss).
                                 TR_NOOP("the stop must be at most %s.")};
    static const FieldRule kFrequency{60000, kDayMs - 1, TR_NOOP("Invalid frequency time."),
                                      // TRANSLATORS: %s is what is wrong, a sentence.
                                      TR_NOOP("Invalid frequency time: %s"),
                                      // TRANSLATORS: %s is a time (hh:mm:ss).
                                      TR_NOOP("the frequency must be at least %s."),
                                      // TRANSLATORS: %s is a time (hh:mm:ss).
                                      TR_NOOP("the frequency must be less than %s.")};
    static const FieldRule kDuration{10000, kDayMs - 1, TR_NOOP("Invalid duration time."),
                                     // TRANSLATORS: %s is what is wrong, a sentence.
                                     TR_NOOP("Invalid duration time: %s"),
                                     // TRANSLATORS: %s is a time (hh:mm:ss).
                                     TR_NOOP("the duration must be at least %s."),
                                     // TRANSLATORS: %s is a time (hh:mm:ss).
                                     TR_NOOP("the duration must be less than %s.")};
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
std::string Message(const FieldRule& rule) { return Tr(rule.invalid); }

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

const char* const kDurationOverFrequency = TR_NOOP("Duration must not be longer than frequency.");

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
    if (duration_ms > frequency_ms) return Fail(error, Tr(kDurationOverFrequency));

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
        // TRANSLATORS: what a typed 24:00:00 is stored as; %s is 00:00:00.
        reading.reading = FormatText(Tr("= %s (midnight)"), {TimeOfDayText(0)});
    else if (check != FieldCheck::kNotATime)
        reading.reading = "= " + TimeOfDayText(value.time_ms);
    // "Invalid start time: ..." followed by what is wrong and what to type.
    const std::string invalid = Tr(rule.invalid_for);
    switch (check) {
        case FieldCheck::kPasses:
            break;
        case FieldCheck::kNotATime:
            reading.refusal =
                FormatText(invalid, {Tr("not a time. Type hours:minutes:seconds, for example 06:30:00.")});
            return reading;
        case FieldCheck::kFraction:
            reading.refusal =
                FormatText(invalid, {Tr("only whole seconds can be stored. Leave out the fraction.")});
            return reading;
        case FieldCheck::kTooShort:
            reading.refusal = FormatText(invalid, {FormatText(Tr(rule.too_short), {TimeOfDayText(rule.min_ms)})});
            return reading;
        case FieldCheck::kTooLong:
            reading.refusal = FormatText(invalid, {FormatText(Tr(rule.too_long), {TimeOfDayText(kDayMs)})});
            return reading;
    }
    if (field == IntervalField::kDuration) {
        TimeText frequency;
        if (CheckField(typed.frequency, RuleOf(IntervalField::kFrequency), frequency) ==
                FieldCheck::kPasses &&
            value.time_ms > frequency.time_ms)
            reading.refusal = Tr(kDurationOverFrequency);
    }
    return reading;
}
