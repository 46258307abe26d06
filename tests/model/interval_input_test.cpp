/*
 * Tests the checks a dialog puts on the four typed texts of an interval: start, stop, frequency
 * and duration. CheckIntervalTexts judges all four at once, returning the first refusal and, on
 * success, the canonical hours:minutes:seconds texts. ReadIntervalField judges a single field and
 * gives the value it read and a fuller refusal. The canonical texts are then fed to TN3Interval to
 * show that what is stored is what was typed, and the last test ties the two checks together.
 */
#include "model/interval_input.h"

#include "model/tn3_interval.h"
#include "model/time_text.h"

#include <gtest/gtest.h>

#include <string>

// The cases set the limits. Start and stop may be up to 24:00:00 inclusive. Frequency runs from
// 00:01:00 to under 24:00:00. Duration runs from 00:00:10 to under 24:00:00 and must not pass the
// frequency. Only whole seconds are allowed. Fields are checked start, stop, frequency, duration,
// with the comparison last, so when there are several faults only the first is named.
TEST(IntervalInput, Validation) {
    struct Case {
        const char* name;
        IntervalTexts typed;  // start, stop, frequency, duration
        const char* error;    // empty when accepted
    };
    const Case cases[] = {
        {"dialog defaults", {"00:00:00", "00:00:00", "00:15:00", "00:00:30"}, ""},
        {"start 24:00:00", {"24:00:00", "06:00:00", "00:15:00", "00:00:30"}, ""},
        {"start 24:00:01", {"24:00:01", "06:00:00", "00:15:00", "00:00:30"}, "Invalid start time."},
        {"start 25:00:00", {"25:00:00", "06:00:00", "00:15:00", "00:00:30"}, "Invalid start time."},
        {"empty start before a wrong stop", {"", "x", "00:15:00", "00:00:30"}, "Invalid start time."},
        {"non-numeric start", {"six", "06:00:00", "00:15:00", "00:00:30"}, "Invalid start time."},
        {"signed start", {"-5 s", "06:00:00", "00:15:00", "00:00:30"}, "Invalid start time."},
        {"trailing blank", {"06:00:00 ", "06:00:00", "00:15:00", "00:00:30"}, "Invalid start time."},
        {"stop 24:00:00", {"06:00:00", "24:00:00", "00:15:00", "00:00:30"}, ""},
        {"stop 24:00:01", {"06:00:00", "24:00:01", "00:15:00", "00:00:30"}, "Invalid stop time."},
        {"empty stop", {"06:00:00", "", "00:15:00", "00:00:30"}, "Invalid stop time."},
        {"frequency 00:00:59", {"06:00:00", "18:00:00", "00:00:59", "00:00:30"}, "Invalid frequency time."},
        {"frequency 00:01:00", {"06:00:00", "18:00:00", "00:01:00", "00:00:30"}, ""},
        {"duration 00:00:09", {"06:00:00", "18:00:00", "00:15:00", "00:00:09"}, "Invalid duration time."},
        {"duration 00:00:10", {"06:00:00", "18:00:00", "00:15:00", "00:00:10"}, ""},
        {"frequency before duration", {"06:00:00", "18:00:00", "x", "y"}, "Invalid frequency time."},
        {"unit and clock forms", {"6 h", "18:00", "15 min", "30 s"}, ""},
        // Only what is stored as typed is accepted.
        {"fractional start", {"06:00:00.5", "18:00:00", "00:15:00", "00:00:30"}, "Invalid start time."},
        {"fractional stop", {"06:00:00", "0:0:0.001", "00:15:00", "00:00:30"}, "Invalid stop time."},
        {"fractional frequency", {"06:00:00", "18:00:00", "1.5 s", "00:00:10"}, "Invalid frequency time."},
        {"fractional duration", {"06:00:00", "18:00:00", "00:15:00", "00:00:30.5"}, "Invalid duration time."},
        {"frequency of 24 hours", {"06:00:00", "18:00:00", "24:00:00", "00:00:30"}, "Invalid frequency time."},
        {"frequency of a day", {"06:00:00", "18:00:00", "1 day", "00:00:30"}, "Invalid frequency time."},
        {"frequency just under a day", {"06:00:00", "18:00:00", "23:59:59", "00:00:30"}, ""},
        {"duration of 24 hours", {"06:00:00", "18:00:00", "23:59:59", "24:00:00"}, "Invalid duration time."},
        {"duration longer than frequency", {"06:00:00", "18:00:00", "00:01:00", "00:01:01"},
         "Duration must not be longer than frequency."},
        {"duration equal to frequency", {"06:00:00", "18:00:00", "00:01:00", "60 s"}, ""},
        {"field rules come before the comparison", {"x", "18:00:00", "00:01:00", "00:02:00"},
         "Invalid start time."},
    };
    for (const Case& c : cases) {
        // The trace carries all four texts, so a failure shows the exact input.
        SCOPED_TRACE(std::string(c.name) + ": '" + c.typed.start + "' '" + c.typed.stop + "' every '" +
                     c.typed.frequency + "' for '" + c.typed.duration + "'");
        // Sentinel values show which outputs are written: an accepted input must leave the error
        // untouched, and a refused one must leave the canonical texts untouched.
        std::string error = "untouched";
        IntervalTexts canonical{"a", "b", "c", "d"};
        const bool accepted = CheckIntervalTexts(c.typed, &canonical, &error);
        // An empty expected error means the case must be accepted.
        EXPECT_EQ(accepted, c.error[0] == '\0');
        if (accepted) {
            EXPECT_EQ(error, "untouched");
        } else {
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(canonical.start, "a");
        }
        // Both outputs may be null, and the verdict must not depend on whether they are asked for.
        EXPECT_EQ(CheckIntervalTexts(c.typed, nullptr, nullptr), accepted);
    }
}

// Every accepted form is rewritten as two-digit hours:minutes:seconds. Units are read
// case-insensitively, a two-part time is minutes:seconds (0:10 gives 00:00:10), extra seconds
// carry over (0:0:90 gives 00:01:30), and a whole day becomes 24:00:00.
TEST(IntervalInput, CanonicalTextsAreWhatTheIntervalReads) {
    struct Case {
        const char* typed;
        const char* canonical;
    };
    const Case cases[] = {
        {"00:00:00", "00:00:00"}, {"24:00:00", "24:00:00"}, {"1 day", "24:00:00"},
        {"30 s", "00:00:30"},     {"0:10", "00:00:10"},     {"1.5 h", "01:30:00"},
        {"0:0:90", "00:01:30"},   {"10.30.00", "10:30:00"}, {" 06:00:00", "06:00:00"},
        {"15 MIN", "00:15:00"},   {"23:59:59", "23:59:59"}, {"1d 00:00:00", "24:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "'");
        // As start and stop; as frequency and duration where the rules allow the value.
        TimeText typed;
        ASSERT_TRUE(typed.SetFromText(c.typed, 0));
        // Frequency needs at least a minute and less than a day. Anything that passes this also
        // meets duration's ten-second minimum, and using equal texts keeps duration from exceeding
        // frequency. For example, 30 s is 30000 ms, so it is tried only as start and stop.
        const bool fits_feed = typed.time_ms >= 60000 && typed.time_ms < 86400000;
        const IntervalTexts input{c.typed, c.typed, fits_feed ? c.typed : "00:15:00",
                                  fits_feed ? c.typed : "00:00:30"};
        IntervalTexts canonical;
        std::string error;
        // Any refusal here stops the case at once and prints the reason, since the checks that
        // follow would read unset canonical texts.
        ASSERT_TRUE(CheckIntervalTexts(input, &canonical, &error)) << error;
        EXPECT_EQ(canonical.start, c.canonical);
        EXPECT_EQ(canonical.stop, c.canonical);
        if (fits_feed) {
            EXPECT_EQ(canonical.frequency, c.canonical);
            EXPECT_EQ(canonical.duration, c.canonical);
        }

        // The fourth argument takes the duration and the fifth the frequency, the reverse of the
        // IntervalTexts order.
        const TN3Interval interval(0xFE, canonical.start, canonical.stop, canonical.duration,
                                   canonical.frequency);
        EXPECT_TRUE(interval.start.valid);
        // Start and stop are times of day, so a full day wraps to midnight: 24:00:00 is 86400000
        // ms, and 86400000 % 86400000 is 0.
        EXPECT_EQ(interval.start.time_ms, typed.time_ms % 86400000u);
        EXPECT_EQ(interval.stop.time_ms, typed.time_ms % 86400000u);
        if (fits_feed) {
            EXPECT_TRUE(interval.on.valid);
            EXPECT_EQ(interval.on.time_ms, typed.time_ms);
            EXPECT_EQ(interval.off.time_ms, typed.time_ms);
        }
    }
}

// The reading echoes the parsed value, marking a full day at start or stop as midnight, and it is
// empty when the text is no time at all. The refusal names the rule that failed. Some cases leave
// start and stop empty, because fields other than the one read are not judged.
TEST(IntervalInput, EachFieldIsReadAsTheDialogWillTakeIt) {
    struct Case {
        const char* name;
        IntervalTexts typed;  // start, stop, frequency, duration
        IntervalField field;
        const char* reading;
        const char* refusal;  // empty when the field passes
    };
    const IntervalField kStart = IntervalField::kStart, kStop = IntervalField::kStop,
                        kFrequency = IntervalField::kFrequency, kDuration = IntervalField::kDuration;
    const Case cases[] = {
        {"minutes:seconds", {"06:00", "18:00:00", "00:15:00", "00:00:30"}, kStart, "= 00:06:00", ""},
        {"hours:minutes:seconds", {"06:00:00", "18:00:00", "00:15:00", "00:00:30"}, kStart, "= 06:00:00", ""},
        {"a unit", {"6 h", "18:00:00", "00:15:00", "00:00:30"}, kStart, "= 06:00:00", ""},
        // 24 hours is stored as the time of day it names.
        {"24 hours", {"00:00:00", "24:00:00", "00:15:00", "00:00:30"}, kStop, "= 00:00:00 (midnight)", ""},
        {"a day in days", {"1 day", "18:00:00", "00:15:00", "00:00:30"}, kStart, "= 00:00:00 (midnight)", ""},
        {"a day in minutes", {"06:00:00", "1440 min", "00:15:00", "00:00:30"}, kStop, "= 00:00:00 (midnight)", ""},
        {"midnight typed as 0", {"0:00:00", "18:00:00", "00:15:00", "00:00:30"}, kStart, "= 00:00:00", ""},
        {"past the day", {"25:00:00", "18:00:00", "00:15:00", "00:00:30"}, kStart, "= 25:00:00",
         "Invalid start time: the start must be at most 24:00:00."},
        {"stop past the day", {"06:00:00", "24:00:01", "00:15:00", "00:00:30"}, kStop, "= 24:00:01",
         "Invalid stop time: the stop must be at most 24:00:00."},
        {"empty", {"", "18:00:00", "00:15:00", "00:00:30"}, kStart, "",
         "Invalid start time: not a time. Type hours:minutes:seconds, for example 06:30:00."},
        {"not a time", {"06:00:00", "six", "00:15:00", "00:00:30"}, kStop, "",
         "Invalid stop time: not a time. Type hours:minutes:seconds, for example 06:30:00."},
        {"a fraction", {"06:00:00.5", "18:00:00", "00:15:00", "00:00:30"}, kStart, "= 06:00:00.5",
         "Invalid start time: only whole seconds can be stored. Leave out the fraction."},
        {"frequency under a minute", {"", "", "59 s", "00:00:30"}, kFrequency, "= 00:00:59",
         "Invalid frequency time: the frequency must be at least 00:01:00."},
        {"frequency of a minute", {"", "", "1 min", "00:00:30"}, kFrequency, "= 00:01:00", ""},
        {"frequency of a day", {"", "", "24:00:00", "00:00:30"}, kFrequency, "= 24:00:00",
         "Invalid frequency time: the frequency must be less than 24:00:00."},
        {"duration under 10 seconds", {"", "", "00:15:00", "9 s"}, kDuration, "= 00:00:09",
         "Invalid duration time: the duration must be at least 00:00:10."},
        {"duration of a day", {"", "", "00:15:00", "1 d"}, kDuration, "= 24:00:00",
         "Invalid duration time: the duration must be less than 24:00:00."},
        {"duration longer than frequency", {"", "", "00:01:00", "00:01:01"}, kDuration, "= 00:01:01",
         "Duration must not be longer than frequency."},
        {"duration equal to frequency", {"", "", "00:01:00", "60 s"}, kDuration, "= 00:01:00", ""},
        // The frequency's own fault is shown at the frequency only.
        {"duration beside a refused frequency", {"", "", "30 s", "00:00:40"}, kDuration, "= 00:00:40", ""},
        {"duration beside no frequency", {"", "", "", "00:00:40"}, kDuration, "= 00:00:40", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IntervalFieldReading reading = ReadIntervalField(c.typed, c.field);
        // The refusal adds the reason after the field name that CheckIntervalTexts reports. The
        // duration-versus-frequency rule reads the same in both.
        EXPECT_EQ(reading.reading, c.reading);
        EXPECT_EQ(reading.refusal, c.refusal);
    }
}

// A field passes exactly when confirming the dialog would not stop at it.
TEST(IntervalInput, TheReadingRefusesWhatConfirmingRefuses) {
    // The texts sit around each limit: empty, not a time, the minute and ten-second bounds,
    // 24:00:00 and just past it, a fraction, a day in units, a sign, and overflowing seconds.
    const char* const texts[] = {"", "x", "0", "9", "10", "59", "1:00", "06:00", "6 h", "23:59:59",
                                 "24:00:00", "24:00:01", "1.5", "1 d", "-5 s", "0:0:90"};
    const IntervalField fields[] = {IntervalField::kStart, IntervalField::kStop,
                                    IntervalField::kFrequency, IntervalField::kDuration};
    // k indexes both slot and fields, so the two arrays must list the fields in the same order.
    for (int k = 0; k < 4; ++k) {
        for (const char* text : texts) {
            SCOPED_TRACE("field " + std::to_string(k) + " '" + text + "'");
            // The other fields pass, and no duration of 10 s to 23:59:59 exceeds a frequency
            // that passes: any refusal is this field's.
            IntervalTexts typed{"06:00:00", "18:00:00", "23:59:59", "00:00:10"};
            // Pointers to each member let one loop replace the field under test in place.
            std::string* const slot[] = {&typed.start, &typed.stop, &typed.frequency, &typed.duration};
            *slot[k] = text;
            const bool accepted = CheckIntervalTexts(typed, nullptr, nullptr);
            EXPECT_EQ(ReadIntervalField(typed, fields[k]).refusal.empty(), accepted);
        }
    }
}
