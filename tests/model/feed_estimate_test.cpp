// The feed a program uses: a day's feed from the owner's measure of the feeder, how long a full
// hopper lasts, and the amounts as the owner types them.

#include "model/feed_estimate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A Timing program that feeds for 30 seconds at each step from 06:00 to 18:00. The every text sets
// the step, and a text that is no time makes the program unsendable.
Program Timing(const std::string& every = "00:15:00") {
    SimpleProgram simple;
    simple.type = kTimingProgram;
    simple.texts.feed_from = "06:00:00";
    simple.texts.feed_until = "18:00:00";
    simple.texts.feed_every = every;
    simple.texts.feed_for = "00:00:30";
    return Program(simple);
}

// The hopper defaults to 0 kilograms, which the cases without a hopper rely on to leave out the
// hopper clause.
FeedEstimate Measure(double rate, FeedUnit rate_unit, double hopper = 0, FeedUnit hopper_unit = FeedUnit::kKilogram) {
    FeedEstimate estimate;
    estimate.rate = rate;
    estimate.rate_unit = rate_unit;
    estimate.hopper = hopper;
    estimate.hopper_unit = hopper_unit;
    return estimate;
}

// Rate is feed per second of spinning, times 1440 seconds a day. A rate of 0.001 kg gives 1.44 kg,
// shown as 1.4, and 25 / 1.44 is about 17 days. A rate of 0.01 lb gives 14.4 lb, and 50 / 14.4 is
// about 3 days. Feeding every 24 minutes gives 30 feeds, which is 900 seconds and 1000 grams,
// shown as 1 kg.
TEST(FeedEstimate, AddsTheFeedOfADayAndHowLongAHopperLasts) {
    SimpleProgram test_run;
    test_run.type = kTestRunProgram;
    // 0x7C feeds only Monday to Friday, so 1440 g on five days averages 1440 * 5 / 7, about 1029
    // g. At that rate 1.5 kg lasts about 1 day.
    const Program uneven(AdvancedProgram{{TN3Interval(0x7C, "06:00:00", "18:00:00", "00:00:30", "00:15:00")}});
    struct Case {
        const char* name;
        Program program;
        FeedEstimate estimate;
        const char* sentence;
    } const cases[] = {
        // 48 feeds of 30 seconds: 1440 seconds of spinning a day.
        {"grams", Timing(), Measure(0.5, FeedUnit::kGram), "About 720 g of feed a day."},
        {"kilograms, a hopper", Timing(), Measure(0.001, FeedUnit::kKilogram, 25),
         "About 1.4 kg of feed a day; a full hopper (25 kg) lasts about 17 days."},
        {"pounds, a hopper in pounds", Timing(), Measure(0.01, FeedUnit::kPound, 50, FeedUnit::kPound),
         "About 14 lb of feed a day; a full hopper (50 lb) lasts about 3 days."},
        {"a hopper of less than a day", Timing(), Measure(2, FeedUnit::kGram, 500, FeedUnit::kGram),
         "About 2.9 kg of feed a day; a full hopper (500 g) lasts less than a day."},
        {"whole kilograms", Timing("00:24:00"), Measure(1000.0 / 900, FeedUnit::kGram),
         "About 1 kg of feed a day."},
        {"days that differ: the average", uneven, Measure(1, FeedUnit::kGram, 1.5),
         "About 1 kg of feed a day on average; a full hopper (1.5 kg) lasts about 1 day."},
        {"a hopper that outlasts its owner", Timing(), Measure(0.000001, FeedUnit::kGram, 1000000),
         "Less than 0.1 g of feed a day; a full hopper (1000000 kg) lasts more than a hundred years."},
        {"no estimate", Timing(), FeedEstimate{}, ""},
        {"a test run does not feed each day", Program(test_run), Measure(1, FeedUnit::kGram), ""},
        {"a program that cannot be sent", Timing("x"), Measure(1, FeedUnit::kGram), ""},
        {"an Advanced program that never feeds", Program(AdvancedProgram{}), Measure(1, FeedUnit::kGram), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FeedEstimateSentence(c.program, SummarizeProgram(c.program), c.estimate), c.sentence);
    }
    // The summary's headline carries it.
    EXPECT_EQ(SummarizeProgram(Timing(), Measure(0.5, FeedUnit::kGram)).headline,
              "Every day from 06:00 until 18:00: feeds for 30 seconds every 15 minutes. "
              "About 48 feeds and 24 minutes of feeding a day. About 720 g of feed a day.");
}

// ParseFeedAmount accepts a comma as the decimal point, a leading point and surrounding blanks. It
// refuses signs, exponents, several points, units and 99999999. The value starts at -1, so a parse
// that left it unset would show.
TEST(FeedEstimate, AmountsReadAsTyped) {
    const struct {
        const char* text;
        bool read;
        double value;
    } cases[] = {
        {"25", true, 25},  {"0,5", true, 0.5},  {" 1.25 ", true, 1.25}, {".5", true, 0.5},
        {"", false, 0},    {"abc", false, 0},   {"-1", false, 0},       {"1.2.3", false, 0},
        {"1e5", false, 0}, {"99999999", false, 0}, {"12 kg", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -1;
        EXPECT_EQ(ParseFeedAmount(c.text, &value), c.read);
        if (c.read) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
    // FeedAmountText writes no trailing zeros, so an amount that is read back prints as it was
    // typed.
    EXPECT_EQ(FeedAmountText(25), "25");
    EXPECT_EQ(FeedAmountText(0.5), "0.5");
    EXPECT_EQ(FeedAmountText(1.25), "1.25");
    FeedUnit unit = FeedUnit::kGram;
    EXPECT_TRUE(FeedUnitFromName("lb", &unit));
    EXPECT_EQ(unit, FeedUnit::kPound);
    EXPECT_FALSE(FeedUnitFromName("stone", &unit));
}

}  // namespace
