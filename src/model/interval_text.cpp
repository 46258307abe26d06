#include "model/interval_text.h"

#include "model/translation.h"

#include <vector>

namespace {

const char* const kDayNames[7] = {TR_NOOP("Sunday"),   TR_NOOP("Monday"), TR_NOOP("Tuesday"),
                                  TR_NOOP("Wednesday"), TR_NOOP("Thursday"), TR_NOOP("Friday"),
                                  TR_NOOP("Saturday")};

bool HasDay(std::uint8_t days, int day) { return (days & (2u << day)) != 0; }

}  // namespace

std::string DaysText(std::uint8_t days) {
    std::vector<std::string> parts;
    bool whole_week = false;
    for (int day = 0; day < 7;) {
        if (!HasDay(days, day)) {
            ++day;
            continue;
        }
        int last = day;
        while (last + 1 < 7 && HasDay(days, last + 1)) ++last;
        if (last - day >= 2) {
            whole_week = day == 0 && last == 6;
            // TRANSLATORS: a run of days, e.g. "Monday to Friday".
            parts.push_back(FormatText(Tr("%s to %s"), {Tr(kDayNames[day]), Tr(kDayNames[last])}));
        } else {
            for (int d = day; d <= last; ++d) parts.push_back(Tr(kDayNames[d]));
        }
        day = last + 1;
    }
    if (parts.empty()) return Tr("No day");
    if (whole_week) return Tr("Every day");

    std::string text = parts.front();
    for (std::size_t k = 1; k < parts.size(); ++k) {
        // TRANSLATORS: joins the last item of a list to the ones before it ("a, b and c").
        if (k + 1 == parts.size()) text = FormatText(Tr("%s and %s"), {text, parts[k]});
        // TRANSLATORS: joins an item of a list, not the last, to the ones before it
        // ("a, b and c"); also joins a count of feeds to their feeding time.
        else text = FormatText(Tr("%s, %s"), {text, parts[k]});
    }
    return text;
}

std::string IntervalText(const TN3Interval& interval) {
    // TRANSLATORS: %1$s is the interval's days ("Monday to Friday"); %2$s and %3$s the times it
    // starts and stops (hh:mm:ss); %4$s how often it feeds and %5$s for how long (hh:mm:ss).
    return FormatText(Tr("%1$s, %2$s to %3$s, every %4$s for %5$s"),
                      {DaysText(interval.start.day_mask), interval.GetStart(), interval.GetStop(),
                       interval.GetOffTime(), interval.GetOnTime()});
}

std::string LegendEntryText(std::size_t index, std::size_t count, const TN3Interval& interval) {
    // TRANSLATORS: the week view's legend: "Interval 2 of 3: " and the interval's days and times.
    return FormatText(Tr("Interval %1$s of %2$s: %3$s"),
                      {std::to_string(index + 1), std::to_string(count), IntervalText(interval)});
}
