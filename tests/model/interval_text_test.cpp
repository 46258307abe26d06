// The words for intervals that the legend speaks and the delete question shows.

#include "model/interval_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IntervalText, DaysReadAsRangesAndNames) {
    struct Case {
        std::uint8_t days;
        const char* text;
    };
    const Case cases[] = {
        {0xFE, "Every day"},
        {0xFF, "Every day"},  // bit 0x01 is never a day
        {0x00, "No day"},
        {0x01, "No day"},
        {0x02, "Sunday"},
        {0x80, "Saturday"},
        {0x7C, "Monday to Friday"},
        {0x54, "Monday, Wednesday and Friday"},
        {0x82, "Sunday and Saturday"},  // the week runs Sunday to Saturday, as on the view
        {0x0C, "Monday and Tuesday"},   // two days in a row are named, not a range
        {0x1C, "Monday to Wednesday"},
        {0xE2, "Sunday and Thursday to Saturday"},
        {0xB2, "Sunday, Wednesday, Thursday and Saturday"},
        {0xFC, "Monday to Saturday"},
        {0x7E, "Sunday to Friday"},
        {0xBA, "Sunday, Tuesday to Thursday and Saturday"},
        {0xAA, "Sunday, Tuesday, Thursday and Saturday"},
        {0xEE, "Sunday to Tuesday and Thursday to Saturday"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DaysText(c.days), c.text);
    }
}

TEST(IntervalText, EntriesSayTheirPlaceDaysHoursAndTiming) {
    struct Case {
        std::size_t index, count;
        TN3Interval interval;
        const char* text;
    };
    const Case cases[] = {
        {1, 3, TN3Interval(0x7C, "06:00:00", "18:00:00", "00:00:30", "00:15:00"),
         "Interval 2 of 3: Monday to Friday, 06:00:00 to 18:00:00, every 00:15:00 for 00:00:30"},
        {0, 1, TN3Interval(0xFE, "22:00:00", "02:00:00", "00:01:00", "01:00:00"),
         "Interval 1 of 1: Every day, 22:00:00 to 02:00:00, every 01:00:00 for 00:01:00"},
        {8, 9, TN3Interval(0x00, "08:00:00", "10:00:00", "00:00:40", "00:16:00"),
         "Interval 9 of 9: No day, 08:00:00 to 10:00:00, every 00:16:00 for 00:00:40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LegendEntryText(c.index, c.count, c.interval), c.text);
    }
}

}  // namespace
