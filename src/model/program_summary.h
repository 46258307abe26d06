#pragma once
// What a program makes the feeder do, in plain words and numbers: the sentences the window,
// the command line and the USB log show, and the daily and weekly totals behind them.

#include "model/program.h"
#include "model/tn3_interval.h"

#include <cstdint>
#include <string>
#include <vector>

// Feeds that start inside one feeding window (or a whole day's windows) and the time they
// spin. approximate: a feed would start within a second of a window's end, so the remote's
// own rounding of the times to whole seconds may give one feed more or less.
struct FeedTotals {
    std::uint64_t feeds = 0;
    std::uint64_t feeding_ms = 0;
    bool approximate = false;
};

FeedTotals& operator+=(FeedTotals& sum, const FeedTotals& more);

// The feeds of one window as the remote is sent it: starting at start_ms and ending at
// stop_ms (both cut to whole seconds, as the message carries them; a stop at or before the
// start ends on the next day, so equal times are a whole day), one feed of on_ms every
// off_ms. A period shorter than a feed makes the remote wait the wrapped pause, so the window
// then holds its first feed only (approximate). A period of 0 counts no feeds.
FeedTotals WindowFeeds(std::uint32_t start_ms, std::uint32_t stop_ms, std::uint32_t on_ms,
                       std::uint32_t off_ms);

// "about 48 feeds, 24 minutes a day": an interval's feeds on each of its days, for the week
// view's band and the legend.
std::string IntervalFeedsText(const TN3Interval& interval);

// A duration as people say it: "30 seconds", "1 minute 30 seconds", "2 hours",
// "1 day 3 hours", "2.5 seconds"; never hh:mm:ss.
std::string DurationWords(std::uint64_t ms);

struct ProgramSummary {
    // Not empty when the program cannot be sent: the field that stops it. Then nothing else
    // is set.
    std::string problem;
    // Simple: the whole summary in one or two sentences. Advanced: the week's total.
    std::string headline;
    // Advanced: one line per group of days with the same feeding, Monday first.
    std::vector<std::string> day_lines;
    // Advanced: the feeds of each weekday (0 Sunday ... 6 Saturday, the day a window starts
    // on) and of the week. Simple Timing: every day has the daily feeds.
    FeedTotals days[7];
    FeedTotals week;
};

// The summary of program; an empty summary for no program.
ProgramSummary SummarizeProgram(const Program& program);

// The summary as lines of text: the problem alone, or the headline and the day lines.
std::string SummaryText(const ProgramSummary& summary);
