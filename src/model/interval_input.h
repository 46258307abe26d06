#pragma once
// The input rules of the interval dialog: which four typed times are accepted, how each typed
// text is read while the user types, and the texts an accepted interval stores.

#include <string>

struct IntervalTexts {
    std::string start, stop, frequency, duration;
};

// Checks the four texts the user typed, in the order start, stop, frequency, duration, each as
// a duration: start and stop at most 24 hours; frequency from 1 minute and duration from
// 10 seconds, both under 24 hours; whole seconds only; the duration not longer than the
// frequency. On success returns true and, when canonical is not null, fills it with the texts
// to store in the interval (times of day, "00:00:30", "24:00:00"); otherwise returns false
// with the message of the first failed rule in *error (when error is not null).
bool CheckIntervalTexts(const IntervalTexts& typed, IntervalTexts* canonical, std::string* error);

enum class IntervalField { kStart, kStop, kFrequency, kDuration };

// How the dialog reads one field of typed, by the rules of CheckIntervalTexts.
struct IntervalFieldReading {
    // "= 00:06:00": the time the text is read as ("06:00" is six minutes), hours not split into
    // days; "= 00:00:00 (midnight)" for a start or stop of 24 hours, which the interval stores
    // as 00:00:00; empty when the text is not a time.
    std::string reading;
    // Why the dialog would refuse the field, saying what to type instead; empty when the field
    // passes. The duration is compared with the frequency only while the frequency passes, so
    // a field is never refused for another field's fault.
    std::string refusal;
};
IntervalFieldReading ReadIntervalField(const IntervalTexts& typed, IntervalField field);
