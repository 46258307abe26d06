#include "model/program_summary.h"

#include "model/simple_program.h"
#include "model/translation.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr std::uint32_t kDaySeconds = 24 * 60 * 60;
constexpr std::uint32_t kWeekSeconds = 7 * kDaySeconds;
const char* const kDayNames[7] = {TR_NOOP("Sunday"),   TR_NOOP("Monday"), TR_NOOP("Tuesday"),
                                  TR_NOOP("Wednesday"), TR_NOOP("Thursday"), TR_NOOP("Friday"),
                                  TR_NOOP("Saturday")};
// The week as people read it: Monday first.
constexpr int kMondayFirst[7] = {1, 2, 3, 4, 5, 6, 0};

// The count for TrPlural, which picks the form of a text by it.
unsigned long PluralCount(std::uint64_t n) { return static_cast<unsigned long>(n); }

// "48 feeds": format, the form of the text for n, with n in it.
std::string Counted(std::uint64_t n, const std::string& format) { return FormatText(format, {std::to_string(n)}); }

std::string FeedsWords(std::uint64_t feeds) {
    // TRANSLATORS: %s is a number of feeds (a feed: the feeder spinning once).
    return Counted(feeds, TrPlural("%s feed", "%s feeds", PluralCount(feeds)));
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
bool NextMorning(std::uint32_t stop_seconds) { return stop_seconds < kDaySeconds / 2; }

// "06:00-09:00", "22:00-02:00 the next morning", "all day from 06:00".
std::string WindowText(std::uint32_t start_s, std::uint32_t stop_s) {
    // TRANSLATORS: a feeding window that goes round the clock; %s is its start, e.g. 06:00.
    if (start_s == stop_s) return FormatText(Tr("all day from %s"), {ClockText(start_s)});
    const std::string start = ClockText(start_s), stop = ClockText(stop_s);
    if (stop_s > start_s) return start + "-" + stop;
    // TRANSLATORS: a feeding window from a time (first %s) to a time before noon on the next
    // day (second %s).
    if (NextMorning(stop_s)) return FormatText(Tr("%s-%s the next morning"), {start, stop});
    // TRANSLATORS: a feeding window from a time (first %s) to a time in the afternoon of the
    // next day (second %s).
    return FormatText(Tr("%s-%s the next day"), {start, stop});
}

std::uint32_t WindowSeconds(std::uint32_t start_s, std::uint32_t stop_s) {
    return stop_s > start_s ? stop_s - start_s : kDaySeconds - start_s + stop_s;
}

// "a", "a and b", "a, b and c".
std::string JoinedWithAnd(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i == 0) {
            text = parts[i];
        } else if (i + 1 == parts.size()) {
            // TRANSLATORS: joins the last item of a list to the ones before it ("a, b and c").
            text = FormatText(Tr("%s and %s"), {text, parts[i]});
        } else {
            // TRANSLATORS: joins an item of a list, not the last, to the ones before it
            // ("a, b and c"); also joins a count of feeds to their feeding time.
            text = FormatText(Tr("%s, %s"), {text, parts[i]});
        }
    }
    return text;
}

// "48 feeds, 24 minutes", with "about " in front when approximate.
std::string TotalsWords(const FeedTotals& totals) {
    const std::string feeds = FeedsWords(totals.feeds), time = DurationWords(totals.feeding_ms);
    // TRANSLATORS: a count of feeds (first %s) and their feeding time (second %s), when the
    // count may be one more or less.
    if (totals.approximate) return FormatText(Tr("about %s, %s"), {feeds, time});
    return FormatText(Tr("%s, %s"), {feeds, time});
}

// "every 15 minutes", but "every hour" rather than "every 1 hour".
std::string EveryWords(std::uint32_t ms) {
    switch (ms) {
        case 1000: return Tr("every second");
        case 60000: return Tr("every minute");
        case 3600000: return Tr("every hour");
        case kDaySeconds * 1000: return Tr("every day");
        default: break;
    }
    // TRANSLATORS: how often the feeder feeds; %s is a duration such as "15 minutes".
    return FormatText(Tr("every %s"), {DurationWords(ms)});
}

// Days given by their positions in the Monday-first week, in order: three or more days in a
// row read "Monday to Friday", others are listed ("Monday, Wednesday and Friday").
std::string DayNames(const std::vector<int>& positions) {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < positions.size();) {
        std::size_t end = i + 1;
        while (end < positions.size() && positions[end] == positions[end - 1] + 1) ++end;
        if (end - i >= 3) {
            // TRANSLATORS: a run of days, e.g. "Monday to Friday".
            parts.push_back(FormatText(Tr("%s to %s"), {Tr(kDayNames[kMondayFirst[positions[i]]]),
                                                         Tr(kDayNames[kMondayFirst[positions[end - 1]]])}));
        } else {
            for (std::size_t j = i; j < end; ++j) parts.push_back(Tr(kDayNames[kMondayFirst[positions[j]]]));
        }
        i = end;
    }
    return JoinedWithAnd(parts);
}

// "Every day from 06:00 until 18:00: feeds for 30 seconds every 15 minutes."
std::string TimingSentence(std::uint32_t start_s, std::uint32_t stop_s, const std::string& on,
                           const std::string& every) {
    const std::string start = ClockText(start_s), stop = ClockText(stop_s);
    // TRANSLATORS: %1$s is a time of day; %2$s how long each feed lasts ("30 seconds"); %3$s
    // how often ("every 15 minutes", "every hour").
    if (stop_s == start_s) return FormatText(Tr("Every day around the clock from %1$s: feeds for %2$s %3$s."), {start, on, every});
    // TRANSLATORS: %1$s and %2$s are times of day; %3$s how long each feed lasts ("30 seconds");
    // %4$s how often ("every 15 minutes", "every hour").
    if (stop_s > start_s) return FormatText(Tr("Every day from %1$s until %2$s: feeds for %3$s %4$s."), {start, stop, on, every});
    if (NextMorning(stop_s)) {
        // TRANSLATORS: as "Every day from %1$s until %2$s: ...", with the stop before noon of the
        // next day.
        return FormatText(Tr("Every day from %1$s until %2$s the next morning: feeds for %3$s %4$s."),
                          {start, stop, on, every});
    }
    // TRANSLATORS: as "Every day from %1$s until %2$s: ...", with the stop in the afternoon of
    // the next day.
    return FormatText(Tr("Every day from %1$s until %2$s the next day: feeds for %3$s %4$s."), {start, stop, on, every});
}

ProgramSummary SimpleSummary(const SimpleProgram& simple) {
    ProgramSummary summary;
    const SimpleProgramTexts& texts = simple.texts;
    switch (simple.type) {
        case kTestRunProgram:
            // TRANSLATORS: %s is a duration such as "30 seconds".
            summary.headline = FormatText(Tr("A test run of %s."), {DurationWords(DurationMs(texts.test_run))});
            return summary;
        case kPauseProgram:
            // TRANSLATORS: %s is a duration such as "2 hours".
            summary.headline = FormatText(Tr("Pauses feeding for %s."), {DurationWords(DurationMs(texts.pause))});
            return summary;
        case kDisableProgram:
            summary.headline = Tr("Never feeds.");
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

    const std::string feeds = FeedsWords(daily.feeds), time = DurationWords(daily.feeding_ms);
    // TRANSLATORS: a count of feeds (first %s) and their feeding time (second %s) each day; the
    // "About" form when the count may be one more or less.
    const std::string day_sentence = daily.approximate ? FormatText(Tr("About %s and %s of feeding a day."), {feeds, time})
                                                       // TRANSLATORS: as "About %s and %s of feeding a day."
                                                       : FormatText(Tr("%s and %s of feeding a day."), {feeds, time});
    summary.headline = TimingSentence(start_s, stop_s, DurationWords(on_ms), EveryWords(every_ms)) + " " + day_sentence;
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

// A day's line: its days, then their windows and totals (each day's, for a group of days with
// feeds), then the overlaps.
std::string DayLine(const std::string& days, const std::string& windows, const std::string& totals, bool each,
                    const std::string& overlaps) {
    // TRANSLATORS: %s is a day or days ("Monday", "Monday to Friday", "Every day").
    if (windows.empty()) return FormatText(Tr("%s: no feeding."), {days});
    if (overlaps.empty()) {
        // TRANSLATORS: %1$s is a day or days ("Monday to Friday"); %2$s their feeding windows
        // ("06:00-09:00 and 18:00-20:00"); %3$s the feeds and feeding time ("48 feeds, 24 minutes").
        if (!each) return FormatText(Tr("%1$s: %2$s, %3$s."), {days, windows, totals});
        // TRANSLATORS: as "%1$s: %2$s, %3$s.", for several days with those totals each.
        return FormatText(Tr("%1$s: %2$s, %3$s each day."), {days, windows, totals});
    }
    // TRANSLATORS: as "%1$s: %2$s, %3$s.", followed by the windows that overlap (%4$s, e.g.
    // "06:00-09:00 overlaps 08:00-10:00").
    if (!each) return FormatText(Tr("%1$s: %2$s, %3$s; %4$s."), {days, windows, totals, overlaps});
    // TRANSLATORS: as "%1$s: %2$s, %3$s each day.", followed by the windows that overlap (%4$s).
    return FormatText(Tr("%1$s: %2$s, %3$s each day; %4$s."), {days, windows, totals, overlaps});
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
        summary.headline = intervals.empty() ? Tr("Never feeds.") : Tr("Never feeds: no interval is set to a day.");
        return summary;
    }
    std::stable_sort(windows.begin(), windows.end(), [](const DayWindow& a, const DayWindow& b) {
        return a.WeekStart() < b.WeekStart();
    });

    // What each day says after its name; equal texts make one line.
    std::string day_texts[7];
    std::string day_totals[7];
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
                if (other.weekday == day) {
                    // TRANSLATORS: two feeding windows of one day ("06:00-09:00 overlaps 08:00-10:00").
                    overlaps.push_back(FormatText(Tr("%s overlaps %s"), {window.Text(), other.Text()}));
                } else {
                    // TRANSLATORS: %1$s is a feeding window ("00:00-01:00"); %2$s the day before's
                    // name; %3$s that day's window ("23:00-02:00 the next morning").
                    overlaps.push_back(FormatText(Tr("%1$s overlaps %2$s's %3$s"),
                                                  {window.Text(), Tr(kDayNames[other.weekday]), other.Text()}));
                }
            }
        }
        if (parts.empty()) continue;
        day_texts[day] = JoinedWithAnd(parts);
        day_totals[day] = TotalsWords(summary.days[day]);
        day_overlaps[day] = JoinedWithAnd(overlaps);
    }
    bool said[7] = {};
    for (int i = 0; i < 7; ++i) {
        const int day = kMondayFirst[i];
        if (said[day]) continue;
        std::vector<int> group;  // positions in the Monday-first week
        for (int j = i; j < 7; ++j) {
            const int other = kMondayFirst[j];
            if (day_texts[other] == day_texts[day] && day_totals[other] == day_totals[day] &&
                day_overlaps[other] == day_overlaps[day]) {
                group.push_back(j);
            }
        }
        for (int j : group) said[kMondayFirst[j]] = true;
        const std::string days = group.size() == 7 ? Tr("Every day") : DayNames(group);
        // The totals of a group are those of each of its days.
        const bool each = group.size() > 1 && summary.days[day].feeds > 0;
        summary.day_lines.push_back(DayLine(days, day_texts[day], day_totals[day], each, day_overlaps[day]));
    }
    // TRANSLATORS: %s is the week's feeds and feeding time ("336 feeds, 2 hours 48 minutes").
    summary.headline = FormatText(Tr("Each week: %s of feeding."), {TotalsWords(summary.week)});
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
    // TRANSLATORS: %s is the feeds and feeding time of one day ("48 feeds, 24 minutes").
    return FormatText(Tr("%s a day"), {TotalsWords(feeds)});
}

std::string DurationWords(std::uint64_t ms) {
    const std::uint64_t days = ms / (kDaySeconds * 1000ull);
    const std::uint64_t hours = ms / 3600000 % 24;
    const std::uint64_t minutes = ms / 60000 % 60;
    const std::uint64_t seconds_ms = ms % 60000;
    std::vector<std::string> parts;
    if (days) parts.push_back(Counted(days, TrPlural("%s day", "%s days", PluralCount(days))));
    if (hours) parts.push_back(Counted(hours, TrPlural("%s hour", "%s hours", PluralCount(hours))));
    if (minutes) parts.push_back(Counted(minutes, TrPlural("%s minute", "%s minutes", PluralCount(minutes))));
    if (seconds_ms % 1000 != 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%llu.%03llu", static_cast<unsigned long long>(seconds_ms / 1000),
                      static_cast<unsigned long long>(seconds_ms % 1000));
        std::string number = text;
        number.erase(number.find_last_not_of('0') + 1);
        // TRANSLATORS: %s is a number of seconds with a fraction, e.g. 2.5.
        parts.push_back(FormatText(Tr("%s seconds"), {number}));
    } else if (seconds_ms != 0 || parts.empty()) {
        const std::uint64_t seconds = seconds_ms / 1000;
        parts.push_back(Counted(seconds, TrPlural("%s second", "%s seconds", PluralCount(seconds))));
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
        // TRANSLATORS: %s is why, e.g. "Invalid pause duration."
        summary.problem = FormatText(Tr("This program cannot be sent: %s"), {error});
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
