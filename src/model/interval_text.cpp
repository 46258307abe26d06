#include "model/interval_text.h"

#include <vector>

namespace {

const char* const kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};

bool HasDay(std::uint8_t days, int day) { return (days & (2u << day)) != 0; }

}  // namespace

std::string DaysText(std::uint8_t days) {
    std::vector<std::string> parts;
    for (int day = 0; day < 7;) {
        if (!HasDay(days, day)) {
            ++day;
            continue;
        }
        int last = day;
        while (last + 1 < 7 && HasDay(days, last + 1)) ++last;
        if (last - day >= 2) {
            parts.push_back(std::string(kDayNames[day]) + " to " + kDayNames[last]);
        } else {
            for (int d = day; d <= last; ++d) parts.push_back(kDayNames[d]);
        }
        day = last + 1;
    }
    if (parts.empty()) return "No day";
    if (parts.size() == 1 && parts.front() == "Sunday to Saturday") return "Every day";

    std::string text = parts.front();
    for (std::size_t k = 1; k < parts.size(); ++k)
        text += (k + 1 == parts.size() ? " and " : ", ") + parts[k];
    return text;
}

std::string IntervalText(const TN3Interval& interval) {
    return DaysText(interval.start.day_mask) + ", " + interval.GetStart() + " to " +
           interval.GetStop() + ", every " + interval.GetOffTime() + " for " +
           interval.GetOnTime();
}

std::string LegendEntryText(std::size_t index, std::size_t count, const TN3Interval& interval) {
    return "Interval " + std::to_string(index + 1) + " of " + std::to_string(count) + ": " +
           IntervalText(interval);
}
