#pragma once
// Program values as tests state and compare them: intervals as one line of text each, and the
// Simple program's texts field by field. No wxWidgets.

#include "model/simple_program.h"
#include "model/tn3_interval.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// "0x14 06:00:00-18:00:00 every 00:15:00 for 00:00:30": days, start-stop, off time, on time.
inline std::string Describe(const TN3Interval& interval) {
    char days[8];
    std::snprintf(days, sizeof days, "0x%02X", static_cast<unsigned>(interval.start.day_mask));
    return std::string(days) + " " + interval.GetStart() + "-" + interval.GetStop() + " every " +
           interval.GetOffTime() + " for " + interval.GetOnTime();
}

inline std::vector<std::string> Describe(const std::vector<TN3Interval>& intervals) {
    std::vector<std::string> result;
    for (const TN3Interval& interval : intervals) result.push_back(Describe(interval));
    return result;
}

// Each text of actual equals the one of expected; a failure names the field.
inline void ExpectTexts(const SimpleProgramTexts& actual, const SimpleProgramTexts& expected) {
    EXPECT_EQ(actual.test_run, expected.test_run) << "test run";
    EXPECT_EQ(actual.pause, expected.pause) << "pause";
    EXPECT_EQ(actual.feed_from, expected.feed_from) << "feed from";
    EXPECT_EQ(actual.feed_until, expected.feed_until) << "feed until";
    EXPECT_EQ(actual.feed_every, expected.feed_every) << "feed every";
    EXPECT_EQ(actual.feed_for, expected.feed_for) << "feed for";
}
