#pragma once
// How much feed a program uses: the owner's measure of what the feeder throws per second of
// spinning and, optionally, what the hopper holds, turned into the feed of a day and the days
// a full hopper lasts.

#include "model/program_summary.h"

#include <string>

enum class FeedUnit { kGram, kKilogram, kPound };

// The units' own names, as the settings keep them and the dialog offers them: "g", "kg", "lb".
const char* FeedUnitName(FeedUnit unit);
// The unit of a name; false for any other text.
bool FeedUnitFromName(const std::string& name, FeedUnit* unit);

struct FeedEstimate {
    double rate = 0;  // thrown per second of spinning, in rate_unit; 0: no estimate
    FeedUnit rate_unit = FeedUnit::kGram;
    double hopper = 0;  // what a full hopper holds, in hopper_unit; 0: not given
    FeedUnit hopper_unit = FeedUnit::kKilogram;

    bool IsSet() const { return rate > 0; }
};

// A decimal number as a person types it: digits with one "." or "," as the decimal mark,
// whatever the locale; false for anything else, a negative or an absurdly large value.
bool ParseFeedAmount(const std::string& text, double* value);
// The number as ParseFeedAmount reads it back: "25", "0.5", "1.25".
std::string FeedAmountText(double value);

// "about 1.2 kg of feed a day" ... as one sentence to add to the summary: the feed of a day (on
// average over the week where the days differ) and, with a hopper, how long it lasts. Empty
// without an estimate or for a program that does not feed day after day (a test run, a pause,
// disabling, a program that cannot be sent). Amounts are in pounds when the rate is, else in
// grams or kilograms.
std::string FeedEstimateSentence(const Program& program, const ProgramSummary& summary,
                                 const FeedEstimate& estimate);

// SummarizeProgram, with FeedEstimateSentence added to the headline.
ProgramSummary SummarizeProgram(const Program& program, const FeedEstimate& estimate);
