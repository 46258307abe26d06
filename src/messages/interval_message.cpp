/*
 * Copies each stored interval into the flat values the message writes and passes the whole list to
 * AppendIntervalRecords, which writes the count and the records.
 */
#include "messages/interval_message.h"

#include "model/tn3_interval.h"
#include "messages/program_message.h"

void AppendIntervalMessage(std::vector<std::uint8_t>& message,
                           const std::vector<TN3Interval>& intervals) {
    std::vector<IntervalRecordValues> records;
    records.reserve(intervals.size());
    for (const TN3Interval& interval : intervals) {
        // Only start's day mask is read; stop's days are not used.
        records.push_back(IntervalRecordValues{interval.start.day_mask, interval.start.time_ms,
                                               interval.stop.time_ms, interval.on.time_ms,
                                               interval.off.time_ms});
    }
    AppendIntervalRecords(message, records);
}
