#pragma once
// The words for an interval that a screen reader speaks and a question shows: its days as
// ranges, its hours and its feed timing, and the legend's entry for it.

#include "model/tn3_interval.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The days of a weekday mask in the week view's order, Sunday to Saturday: "Every day", "No
// day", runs of three or more days as "Monday to Friday", other days by name, the last joined
// with "and" ("Sunday, Tuesday to Thursday and Saturday"). Bit 0x01, never a day, is ignored.
std::string DaysText(std::uint8_t days);

// "Monday to Friday, 06:00:00 to 18:00:00, every 00:15:00 for 00:00:30"
std::string IntervalText(const TN3Interval& interval);

// "Interval 2 of 3: " and IntervalText, for the interval at index (from 0) of count.
std::string LegendEntryText(std::size_t index, std::size_t count, const TN3Interval& interval);
