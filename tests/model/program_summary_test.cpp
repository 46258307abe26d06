// What a program makes the feeder do: the sentences of every program type, and the totals
// checked against a count made second by second.

#include "model/program_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a Simple program from its texts; by default it has a 06:00 to 18:00 window with a 30
// second feed every 15 minutes.
Program Simple(int type, const std::string& from = "06:00:00", const std::string& until = "18:00:00",
               const std::string& every = "00:15:00", const std::string& for_ = "00:00:30") {
    SimpleProgram simple;
    simple.type = type;
    simple.texts.feed_from = from;
    simple.texts.feed_until = until;
    simple.texts.feed_every = every;
    simple.texts.feed_for = for_;
    return Program(simple);
}

Program Advanced(std::vector<TN3Interval> intervals) { return Program(AdvancedProgram{std::move(intervals)}); }

TN3Interval Interval(std::uint8_t days, const char* start, const char* stop, const char* on, const char* off) {
    return TN3Interval(days, start, stop, on, off);
}

TEST(ProgramSummary, SaysWhatEachProgramDoes) {
    struct Case {
        const char* name;
        Program program;
        const char* text;
    };
    SimpleProgram test_run;
    test_run.type = kTestRunProgram;
    SimpleProgram pause;
    pause.type = kPauseProgram;
    std::vector<TN3Interval> eight;
    // Eight every-day intervals, each ten minutes long at the start of hours 1 to 8; because these
    // hours are single digits, prefixing 0 gives two-digit clock text.
    for (int hour = 1; hour <= 8; ++hour) {
        const std::string h = "0" + std::to_string(hour);
        eight.push_back(Interval(0xFE, (h + ":00:00").c_str(), (h + ":10:00").c_str(), "00:00:10", "00:10:00"));
    }
    // Worked totals: 22:00 to 02:00 hourly feeds at 22, 23, 0 and 1, and 4 times 90 s is 6
    // minutes. 06:00:30 to 18:00 is 43170 s, which holds 102 whole periods of 420 s, so 103 feeds
    // and 1030 s. On Monday, 2 hourly feeds plus 3 ten-minute feeds make 5; the week adds 2 each
    // for Wednesday and Friday, 6 for Saturday and 2 for Sunday, for 17. In these cases "about"
    // goes with a window where a further feed would start exactly at its stop.
    const Case cases[] = {
        {"no program", Program(), ""},
        {"test run", Program(test_run), "A test run of 10 seconds."},
        {"pause", Program(pause), "Pauses feeding for 15 minutes."},
        {"disable, whatever its times", Simple(kDisableProgram, "23:00:00", "01:00:00"), "Never feeds."},
        {"timing: a feed would start at the stop", Simple(kTimingProgram),
         "Every day from 06:00 until 18:00: feeds for 30 seconds every 15 minutes. "
         "About 48 feeds and 24 minutes of feeding a day."},
        {"timing past midnight", Simple(kTimingProgram, "22:00:00", "02:00:00", "01:00:00", "00:01:30"),
         "Every day from 22:00 until 02:00 the next morning: feeds for 1 minute 30 seconds every "
         "hour. About 4 feeds and 6 minutes of feeding a day."},
        {"a window shorter than one period", Simple(kTimingProgram, "06:00:00", "06:10:00", "00:15:00", "00:00:20"),
         "Every day from 06:00 until 06:10: feeds for 20 seconds every 15 minutes. "
         "1 feed and 20 seconds of feeding a day."},
        {"seconds that matter, no feed at the stop",
         Simple(kTimingProgram, "06:00:30", "18:00:00", "00:07:00", "00:00:10"),
         "Every day from 06:00:30 until 18:00: feeds for 10 seconds every 7 minutes. "
         "103 feeds and 17 minutes 10 seconds of feeding a day."},
        {"equal times are the whole day", Simple(kTimingProgram, "00:00:00", "00:00:00"),
         "Every day around the clock from 00:00: feeds for 30 seconds every 15 minutes. "
         "About 96 feeds and 48 minutes of feeding a day."},
        {"feeds longer than the period: the refusing field instead",
         Simple(kTimingProgram, "06:00:00", "18:00:00", "00:01:00", "00:02:00"),
         "This program cannot be sent: Feed for interval must not be longer than feed every interval."},
        {"no interval", Advanced({}), "Never feeds."},
        {"intervals on no day", Advanced({Interval(0, "06:00:00", "07:00:00", "00:00:10", "00:01:00")}),
         "Never feeds: no interval is set to a day."},
        {"working days grouped, the weekend empty",
         Advanced({Interval(0x7C, "06:00:00", "09:00:00", "00:00:30", "00:15:00"),
                   Interval(0x7C, "17:00:00", "19:00:00", "00:00:30", "00:15:00")}),
         "Each week: about 100 feeds, 50 minutes of feeding.\n"
         "Monday to Friday: 06:00-09:00 and 17:00-19:00, about 20 feeds, 10 minutes each day.\n"
         "Saturday and Sunday: no feeding."},
        {"overlaps on a day and across midnight",
         Advanced({Interval(0x04, "08:00:00", "10:00:00", "00:01:00", "01:00:00"),
                   Interval(0x04, "09:00:00", "09:30:00", "00:00:10", "00:10:00"),
                   Interval(0x50, "22:00:00", "02:00:00", "00:01:00", "02:00:00"),
                   Interval(0x80, "23:00:00", "01:00:00", "00:00:30", "00:20:00"),
                   Interval(0x02, "00:30:00", "01:00:00", "00:00:30", "00:20:00")}),
         "Each week: about 17 feeds, 10 minutes 30 seconds of feeding.\n"
         "Monday: 08:00-10:00 and 09:00-09:30, about 5 feeds, 2 minutes 30 seconds; "
         "09:00-09:30 overlaps 08:00-10:00.\n"
         "Tuesday and Thursday: no feeding.\n"
         "Wednesday and Friday: 22:00-02:00 the next morning, about 2 feeds, 2 minutes each day.\n"
         "Saturday: 23:00-01:00 the next morning, about 6 feeds, 3 minutes.\n"
         "Sunday: 00:30-01:00, 2 feeds, 1 minute; 00:30-01:00 overlaps Saturday's 23:00-01:00 the next morning."},
        {"the same interval twice overlaps itself once",
         Advanced({Interval(0x08, "06:00:00", "07:00:00", "00:00:10", "00:30:00"),
                   Interval(0x08, "06:00:00", "07:00:00", "00:00:10", "00:30:00")}),
         "Each week: about 4 feeds, 40 seconds of feeding.\n"
         "Monday and Wednesday to Sunday: no feeding.\n"
         "Tuesday: 06:00-07:00 and 06:00-07:00, about 4 feeds, 40 seconds; 06:00-07:00 overlaps 06:00-07:00."},
        {"a feed longer than its period: one feed per window",
         Advanced({Interval(0xFE, "06:00:00", "07:00:00", "00:02:00", "00:01:00")}),
         "Each week: about 7 feeds, 14 minutes of feeding.\n"
         "Every day: 06:00-07:00, about 1 feed, 2 minutes each day."},
        {"eight intervals", Advanced(eight),
         "Each week: about 56 feeds, 9 minutes 20 seconds of feeding.\n"
         "Every day: 01:00-01:10, 02:00-02:10, 03:00-03:10, 04:00-04:10, 05:00-05:10, 06:00-06:10, "
         "07:00-07:10 and 08:00-08:10, about 8 feeds, 1 minute 20 seconds each day."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An absent program gives the empty string, and the Advanced expectations show the
        // summary's lines joined by newlines.
        EXPECT_EQ(SummaryText(SummarizeProgram(c.program)), c.text);
    }
}

TEST(ProgramSummary, DurationsReadAsPeopleSayThem) {
    // Durations in milliseconds: zero parts are left out, as in "2 hours" and "1 day 3 hours"; a
    // part of a second shows as a decimal, and a count of one takes the singular unit.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0 seconds"},
        {1000, "1 second"},
        {30000, "30 seconds"},
        {90000, "1 minute 30 seconds"},
        {7200000, "2 hours"},
        {3661000, "1 hour 1 minute 1 second"},
        {2500, "2.5 seconds"},
        {250, "0.25 seconds"},
        {27 * 3600000ull, "1 day 3 hours"},
    };
    // Streams the milliseconds into the failure message so that a mismatch names its case.
    for (const auto& [ms, text] : cases) EXPECT_EQ(DurationWords(ms), text) << ms;
}

// Feeds counted second by second over two days: a feed starts at each second of the window
// (cut to whole seconds) that is a whole number of periods after its start.
FeedTotals CountedBySecond(std::uint32_t start_s, std::uint32_t stop_s, std::uint32_t on_s, std::uint32_t off_s) {
    const std::uint32_t day = 86400;
    // A stop that is not after the start ends on the next day, so equal times count a whole day,
    // and 86399 to 1 counts the two seconds around midnight.
    const std::uint32_t end = stop_s > start_s ? stop_s : stop_s + day;
    FeedTotals totals;
    for (std::uint32_t t = start_s; t < end; ++t) {
        // Only seconds that are a whole number of periods after the start begin a feed; each feed
        // adds its full length in milliseconds.
        if ((t - start_s) % off_s != 0) continue;
        ++totals.feeds;
        totals.feeding_ms += on_s * 1000ull;
    }
    return totals;
}

// WindowFeeds must match the second-by-second count for ordinary windows, a window past midnight,
// equal times, a period longer than the window, a stop one second before the start and a feed
// length of zero.
TEST(ProgramSummary, TotalsAgreeWithACountOverTheDay) {
    struct Case {
        std::uint32_t start_s, stop_s, on_s, off_s;
    } const cases[] = {
        {6 * 3600, 18 * 3600, 30, 900},  {22 * 3600, 2 * 3600, 90, 3600}, {0, 0, 30, 900},
        {21601, 64799, 10, 420},         {0, 60, 10, 61},                  {86399, 1, 1, 1},
        {12 * 3600, 12 * 3600 - 1, 7, 7}, {3600, 7200, 0, 3599},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start_s) + " " + std::to_string(c.stop_s));
        const FeedTotals expected = CountedBySecond(c.start_s, c.stop_s, c.on_s, c.off_s);
        // WindowFeeds takes milliseconds. Adding 999 ms to the start and 500 ms to the stop checks
        // that parts of a second change nothing, since the count cuts both to whole seconds.
        const FeedTotals got = WindowFeeds(c.start_s * 1000 + 999, c.stop_s * 1000 + 500, c.on_s * 1000, c.off_s * 1000);
        EXPECT_EQ(got.feeds, expected.feeds);
        EXPECT_EQ(got.feeding_ms, expected.feeding_ms);
        // About exactly when one more feed would start at the stop.
        const std::uint32_t end = c.stop_s > c.start_s ? c.stop_s : c.stop_s + 86400;
        // 06:00 to 18:00 every 900 s spans 43200 s, which divides evenly, so the total is
        // approximate. 3600 to 7200 every 3599 s leaves a remainder of 1, so that total is exact.
        EXPECT_EQ(got.approximate, (end - c.start_s) % c.off_s == 0);
    }
    // A Simple Timing program's days and week follow its one window.
    const ProgramSummary summary = SummarizeProgram(Simple(kTimingProgram, "05:30:00", "21:10:00", "00:13:00", "00:00:45"));
    const FeedTotals day = CountedBySecond(5 * 3600 + 1800, 21 * 3600 + 600, 45, 780);
    for (const FeedTotals& d : summary.days) EXPECT_EQ(d.feeds, day.feeds);
    EXPECT_EQ(summary.week.feeds, 7 * day.feeds);
    EXPECT_EQ(summary.week.feeding_ms, 7 * day.feeding_ms);
}

// IntervalFeedsText gives one day of a single interval, whatever its days. 06:00 to 18:00 every 15
// minutes is about 48 feeds, 24 minutes. A 10 minute window gives one 20 second feed with no
// "about".
TEST(ProgramSummary, IntervalFeedsForTheWeekViewAndLegend) {
    EXPECT_EQ(IntervalFeedsText(Interval(0x04, "06:00:00", "18:00:00", "00:00:30", "00:15:00")),
              "about 48 feeds, 24 minutes a day");
    EXPECT_EQ(IntervalFeedsText(Interval(0x04, "06:00:00", "06:10:00", "00:00:20", "00:15:00")),
              "1 feed, 20 seconds a day");
    // A period of 0 (an interval whose text did not parse) counts nothing and divides by nothing.
    EXPECT_EQ(IntervalFeedsText(Interval(0x04, "06:00:00", "07:00:00", "00:00:20", "x")), "0 feeds, 0 seconds a day");
}

}  // namespace
