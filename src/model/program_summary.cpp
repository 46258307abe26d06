#include "model/program_summary.h"

#include "model/simple_program.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr std::uint32_t kDaySeconds = 24 * 60 * 60;
constexpr std::uint32_t kWeekSeconds = 7 * kDaySeconds;
const char* const kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};
// The week as people read it: Monday first.
constexpr int kMondayFirst[7] = {1, 2, 3, 4, 5, 6, 0};

std::string Counted(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "06:00", or "06:00:30" when the seconds matter.
std::string ClockText(std::uint32_t seconds) {
    seconds %= kDaySeconds;
    char text[16];
    if (seconds % 60 == 0) {
        std::snprintf(text, sizeof text, "%02u:%02u", seconds / 3600, seconds / 60 % 60);
    } else {
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    }
    return text;
}

// The day after the stop, as people say it: before noon it is the next morning.
std::string NextDayWords(std::uint32_t stop_seconds) {
    return stop_seconds < kDaySeconds / 2 ? " the next morning" : " the next day";
}

// "06:00-09:00", "22:00-02:00 the next morning", "all day from 06:00".
std::string WindowText(std::uint32_t start_s, std::uint32_t stop_s) {
    if (start_s == stop_s) return "all day from " + ClockText(start_s);
    std::string text = ClockText(start_s) + "-" + ClockText(stop_s);
    if (stop_s < start_s) text += NextDayWords(stop_s);
    return text;
}

std::uint32_t WindowSeconds(std::uint32_t start_s, std::uint32_t stop_s) {
    return stop_s > start_s ? stop_s - start_s : kDaySeconds - start_s + stop_s;
}

// "a", "a and b", "a, b and c".
std::string JoinedWithAnd(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
        text += parts[i];
    }
    return text;
}

// "48 feeds, 24 minutes", with "about " in front when approximate.
std::string TotalsWords(const FeedTotals& totals) {
    return std::string(totals.approximate ? "about " : "") +
           Counted(totals.feeds, "feed", "feeds") + ", " + DurationWords(totals.feeding_ms);
}

// The period after "every": "15 minutes", but "hour" rather than "1 hour".
std::string EveryWords(std::uint32_t ms) {
    const std::string words = DurationWords(ms);
    const bool one_unit = words.rfind("1 ", 0) == 0 && words.find(' ', 2) == std::string::npos;
    return one_unit ? words.substr(2) : words;
}

// Days given by their positions in the Monday-first week, in order: three or more days in a
// row read "Monday to Friday", others are listed ("Monday, Wednesday and Friday").
std::string DayNames(const std::vector<int>& positions) {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < positions.size();) {
        std::size_t end = i + 1;
        while (end < positions.size() && positions[end] == positions[end - 1] + 1) ++end;
        if (end - i >= 3) {
            parts.push_back(std::string(kDayNames[kMondayFirst[positions[i]]]) + " to " +
                            kDayNames[kMondayFirst[positions[end - 1]]]);
        } else {
            for (std::size_t j = i; j < end; ++j) parts.push_back(kDayNames[kMondayFirst[positions[j]]]);
        }
        i = end;
    }
    return JoinedWithAnd(parts);
}

ProgramSummary SimpleSummary(const SimpleProgram& simple) {
    ProgramSummary summary;
    const SimpleProgramTexts& texts = simple.texts;
    switch (simple.type) {
        case kTestRunProgram:
            summary.headline = "A test run of " + DurationWords(DurationMs(texts.test_run)) + ".";
            return summary;
        case kPauseProgram:
            summary.headline = "Pauses feeding for " + DurationWords(DurationMs(texts.pause)) + ".";
            return summary;
        case kDisableProgram:
            summary.headline = "Never feeds.";
            return summary;
        default:
            break;
    }
    // Timing: one window on all seven days.
    const std::uint32_t start_s = DurationMs(texts.feed_from) / 1000;
    const std::uint32_t stop_s = DurationMs(texts.feed_until) / 1000;
    const std::uint32_t on_ms = DurationMs(texts.feed_for);
    const std::uint32_t every_ms = DurationMs(texts.feed_every);
    const FeedTotals daily = WindowFeeds(start_s * 1000, stop_s * 1000, on_ms, every_ms);
    for (FeedTotals& day : summary.days) day = daily;
    summary.week = daily;
    summary.week.feeds *= 7;
    summary.week.feeding_ms *= 7;

    std::string when = "Every day from " + ClockText(start_s) + " until " + ClockText(stop_s);
    if (stop_s < start_s) when += NextDayWords(stop_s);
    if (stop_s == start_s) when = "Every day around the clock from " + ClockText(start_s);
    summary.headline = when + ": feeds for " + DurationWords(on_ms) + " every " +
                       EveryWords(every_ms) + ". " +
                       (daily.approximate ? "About " : "") +
                       Counted(daily.feeds, "feed", "feeds") + " and " +
                       DurationWords(daily.feeding_ms) + " of feeding a day.";
    return summary;
}

// One interval's window on one day, placed in the week from Sunday 00:00.
struct DayWindow {
    int weekday;
    std::uint32_t start_s;
    std::uint32_t stop_s;
    std::size_t interval;  // list position
    FeedTotals feeds;

    std::uint32_t WeekStart() const { return weekday * kDaySeconds + start_s; }
    std::uint32_t Length() const { return WindowSeconds(start_s, stop_s); }
    std::string Text() const { return WindowText(start_s, stop_s); }
};

// Whether b starts inside a, on the week that wraps from Saturday into Sunday.
bool StartsInside(const DayWindow& b, const DayWindow& a) {
    return (b.WeekStart() + kWeekSeconds - a.WeekStart()) % kWeekSeconds < a.Length();
}

ProgramSummary AdvancedSummary(const std::vector<TN3Interval>& intervals) {
    ProgramSummary summary;
    std::vector<DayWindow> windows;
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        const TN3Interval& interval = intervals[i];
        const FeedTotals feeds = WindowFeeds(interval.start.time_ms, interval.stop.time_ms,
                                             interval.on.time_ms, interval.off.time_ms);
        for (int day = 0; day < 7; ++day) {
            if ((interval.start.day_mask & day_bits::ForWeekday(day)) == 0) continue;
            windows.push_back({day, interval.start.time_ms / 1000 % kDaySeconds,
                               interval.stop.time_ms / 1000 % kDaySeconds, i, feeds});
            summary.days[day] += feeds;
            summary.week += feeds;
        }
    }
    if (windows.empty()) {
        summary.headline = intervals.empty() ? "Never feeds." : "Never feeds: no interval is set to a day.";
        return summary;
    }
    std::stable_sort(windows.begin(), windows.end(), [](const DayWindow& a, const DayWindow& b) {
        return a.WeekStart() < b.WeekStart();
    });

    // What each day says after its name; equal texts make one line.
    std::string day_texts[7];
    std::string day_overlaps[7];
    for (int day = 0; day < 7; ++day) {
        std::vector<std::string> parts;
        std::vector<std::string> overlaps;
        for (const DayWindow& window : windows) {
            if (window.weekday != day) continue;
            parts.push_back(window.Text());
            for (const DayWindow& other : windows) {
                if (other.interval == window.interval || !StartsInside(window, other)) continue;
                // Equal starts are said once, by the later interval of the list.
                if (other.WeekStart() == window.WeekStart() && other.interval > window.interval) continue;
                std::string of = other.Text();
                if (other.weekday != day) of = std::string(kDayNames[other.weekday]) + "'s " + of;
                overlaps.push_back(window.Text() + " overlaps " + of);
            }
        }
        if (parts.empty()) {
            day_texts[day] = "no feeding";
            continue;
        }
        day_texts[day] = JoinedWithAnd(parts) + ", " + TotalsWords(summary.days[day]);
        if (!overlaps.empty()) day_overlaps[day] = "; " + JoinedWithAnd(overlaps);
    }
    bool said[7] = {};
    for (int i = 0; i < 7; ++i) {
        const int day = kMondayFirst[i];
        if (said[day]) continue;
        std::vector<int> group;  // positions in the Monday-first week
        for (int j = i; j < 7; ++j) {
            const int other = kMondayFirst[j];
            if (day_texts[other] == day_texts[day] && day_overlaps[other] == day_overlaps[day]) {
                group.push_back(j);
            }
        }
        for (int j : group) said[kMondayFirst[j]] = true;
        std::string line = group.size() == 7 ? "Every day" : DayNames(group);
        // The totals of a group are those of each of its days.
        const bool each = group.size() > 1 && summary.days[day].feeds > 0;
        line += ": " + day_texts[day] + (each ? " each day" : "") + day_overlaps[day] + ".";
        summary.day_lines.push_back(line);
    }
    summary.headline = "Each week: " + TotalsWords(summary.week) + " of feeding.";
    return summary;
}
}  // namespace

FeedTotals& operator+=(FeedTotals& sum, const FeedTotals& more) {
    sum.feeds += more.feeds;
    sum.feeding_ms += more.feeding_ms;
    sum.approximate = sum.approximate || more.approximate;
    return sum;
}

FeedTotals WindowFeeds(std::uint32_t start_ms, std::uint32_t stop_ms, std::uint32_t on_ms,
                       std::uint32_t off_ms) {
    FeedTotals totals;
    if (off_ms == 0) return totals;
    const std::uint64_t window_ms =
        std::uint64_t{WindowSeconds(start_ms / 1000 % kDaySeconds, stop_ms / 1000 % kDaySeconds)} * 1000;
    if (on_ms > off_ms) {
        totals.feeds = 1;
        totals.feeding_ms = on_ms;
        totals.approximate = true;
        return totals;
    }
    // Feeds start at 0, off, 2 off... while inside the window.
    totals.feeds = (window_ms + off_ms - 1) / off_ms;
    totals.feeding_ms = totals.feeds * on_ms;
    // The next feed after the last would start this close after the window's end.
    totals.approximate = totals.feeds * off_ms - window_ms < 1000;
    return totals;
}

std::string IntervalFeedsText(const TN3Interval& interval) {
    const FeedTotals feeds = WindowFeeds(interval.start.time_ms, interval.stop.time_ms,
                                         interval.on.time_ms, interval.off.time_ms);
    return TotalsWords(feeds) + " a day";
}

std::string DurationWords(std::uint64_t ms) {
    const std::uint64_t days = ms / (kDaySeconds * 1000ull);
    const std::uint64_t hours = ms / 3600000 % 24;
    const std::uint64_t minutes = ms / 60000 % 60;
    const std::uint64_t seconds_ms = ms % 60000;
    std::vector<std::string> parts;
    if (days) parts.push_back(Counted(days, "day", "days"));
    if (hours) parts.push_back(Counted(hours, "hour", "hours"));
    if (minutes) parts.push_back(Counted(minutes, "minute", "minutes"));
    if (seconds_ms % 1000 != 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%llu.%03llu", static_cast<unsigned long long>(seconds_ms / 1000),
                      static_cast<unsigned long long>(seconds_ms % 1000));
        std::string number = text;
        number.erase(number.find_last_not_of('0') + 1);
        parts.push_back(number + " seconds");
    } else if (seconds_ms != 0 || parts.empty()) {
        parts.push_back(Counted(seconds_ms / 1000, "second", "seconds"));
    }
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
    return text;
}

ProgramSummary SummarizeProgram(const Program& program) {
    std::string error;
    if (program.GetMode() == Program::Mode::kNone) return ProgramSummary();
    if (!program.Validate(&error)) {
        ProgramSummary summary;
        summary.problem = "This program cannot be sent: " + error;
        return summary;
    }
    if (program.IsSimple()) return SimpleSummary(program.GetSimple());
    return AdvancedSummary(program.GetIntervals());
}

std::string SummaryText(const ProgramSummary& summary) {
    if (!summary.problem.empty()) return summary.problem;
    std::string text = summary.headline;
    for (const std::string& line : summary.day_lines) text += "\n" + line;
    return text;
}
