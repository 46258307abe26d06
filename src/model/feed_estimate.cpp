#include "model/feed_estimate.h"

#include "model/translation.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr double kGramsPerPound = 453.59237;
// No feeder throws a tonne a second, nor holds a thousand tonnes: larger values are typing slips.
constexpr double kLargestAmount = 1e6;

double Grams(double amount, FeedUnit unit) {
    switch (unit) {
        case FeedUnit::kGram: return amount;
        case FeedUnit::kKilogram: return amount * 1000;
        case FeedUnit::kPound: return amount * kGramsPerPound;
    }
    return amount;
}

// What would print as 0.0: a trace, not nothing.
bool IsTrace(double grams, bool pounds) { return (pounds ? grams / kGramsPerPound : grams) < 0.05; }

// "850 g", "1.2 kg", "12 kg", "2.6 lb": two figures or whole units, as a kitchen scale reads;
// "0.1 g" or "0.1 lb" for a trace, the least it tells.
std::string AmountText(double grams, bool pounds) {
    char text[64];
    if (IsTrace(grams, pounds)) return pounds ? "0.1 lb" : "0.1 g";
    if (pounds) {
        const double lb = grams / kGramsPerPound;
        std::snprintf(text, sizeof text, lb < 10 ? "%.1f lb" : "%.0f lb", lb);
    } else if (grams < 1000) {
        std::snprintf(text, sizeof text, grams < 10 ? "%.1f g" : "%.0f g", grams);
    } else {
        const double kg = grams / 1000;
        std::snprintf(text, sizeof text, kg < 10 ? "%.1f kg" : "%.0f kg", kg);
    }
    std::string shown = text;
    // "2.0 kg" reads "2 kg".
    const std::size_t zero = shown.find(".0 ");
    if (zero != std::string::npos) shown.erase(zero, 2);
    return shown;
}

// "about 20 days", "less than a day", and for a hopper no feeder empties in a lifetime "more
// than a hundred years" rather than a count beyond what a number holds.
std::string LastsText(double days) {
    if (days < 1) return Tr("less than a day");
    if (days >= 100 * 365) return Tr("more than a hundred years");
    const long whole = std::lround(days);
    // TRANSLATORS: how long a full hopper lasts; %s is a number of days.
    return FormatText(TrPlural("about %s day", "about %s days", static_cast<unsigned long>(whole)),
                      {std::to_string(whole)});
}

// The sentence's first part alone, a whole sentence: amount is the feed of a day ("1.2 kg").
std::string DaySentence(const std::string& amount, bool trace, bool days_differ) {
    if (trace) {
        // TRANSLATORS: %s is the least amount told, "0.1 g" or "0.1 lb".
        return days_differ ? FormatText(Tr("Less than %s of feed a day on average."), {amount})
                           // TRANSLATORS: %s is the least amount told, "0.1 g" or "0.1 lb".
                           : FormatText(Tr("Less than %s of feed a day."), {amount});
    }
    // TRANSLATORS: %s is an amount of feed, e.g. "1.2 kg".
    return days_differ ? FormatText(Tr("About %s of feed a day on average."), {amount})
                       // TRANSLATORS: %s is an amount of feed, e.g. "1.2 kg".
                       : FormatText(Tr("About %s of feed a day."), {amount});
}

// The sentence with the hopper: hopper is what a full one holds ("25 kg"), lasts how long it
// lasts ("about 20 days").
std::string HopperSentence(const std::string& amount, bool trace, bool days_differ, const std::string& hopper,
                           const std::string& lasts) {
    // TRANSLATORS: %1$s is the least amount told ("0.1 g"); %2$s what a full hopper holds
    // ("25 kg"); %3$s how long it lasts ("about 20 days", "less than a day").
    if (trace && days_differ) return FormatText(Tr("Less than %1$s of feed a day on average; a full hopper (%2$s) lasts %3$s."), {amount, hopper, lasts});
    // TRANSLATORS: as "Less than %1$s of feed a day on average; ...".
    if (trace) return FormatText(Tr("Less than %1$s of feed a day; a full hopper (%2$s) lasts %3$s."), {amount, hopper, lasts});
    // TRANSLATORS: %1$s is an amount of feed ("1.2 kg"); %2$s what a full hopper holds
    // ("25 kg"); %3$s how long it lasts ("about 20 days", "less than a day").
    if (days_differ) return FormatText(Tr("About %1$s of feed a day on average; a full hopper (%2$s) lasts %3$s."), {amount, hopper, lasts});
    // TRANSLATORS: as "About %1$s of feed a day on average; ...".
    return FormatText(Tr("About %1$s of feed a day; a full hopper (%2$s) lasts %3$s."), {amount, hopper, lasts});
}
}  // namespace

const char* FeedUnitName(FeedUnit unit) {
    switch (unit) {
        case FeedUnit::kGram: return "g";
        case FeedUnit::kKilogram: return "kg";
        case FeedUnit::kPound: return "lb";
    }
    return "g";
}

bool FeedUnitFromName(const std::string& name, FeedUnit* unit) {
    for (FeedUnit candidate : {FeedUnit::kGram, FeedUnit::kKilogram, FeedUnit::kPound}) {
        if (name == FeedUnitName(candidate)) {
            *unit = candidate;
            return true;
        }
    }
    return false;
}

bool ParseFeedAmount(const std::string& text, double* value) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const std::size_t last = text.find_last_not_of(" \t");
    double whole = 0, fraction = 0, scale = 1;
    bool digits = false, mark = false;
    for (std::size_t i = first; i <= last; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (mark) {
                scale /= 10;
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10 + (c - '0');
                if (whole > kLargestAmount) return false;
            }
        } else if ((c == '.' || c == ',') && !mark) {
            mark = true;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    *value = whole + fraction;
    return true;
}

std::string FeedAmountText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string shown = text;
    shown.erase(shown.find_last_not_of('0') + 1);
    if (!shown.empty() && shown.back() == '.') shown.pop_back();
    return shown;
}

std::string FeedEstimateSentence(const Program& program, const ProgramSummary& summary,
                                 const FeedEstimate& estimate) {
    if (!estimate.IsSet() || !summary.problem.empty()) return {};
    const bool daily = program.IsAdvanced() || (program.IsSimple() && program.GetSimple().type == kTimingProgram);
    if (!daily) return {};
    bool days_differ = false;
    for (const FeedTotals& day : summary.days) days_differ = days_differ || day.feeding_ms != summary.days[0].feeding_ms;
    const double grams_per_second = Grams(estimate.rate, estimate.rate_unit);
    const double day_grams = static_cast<double>(summary.week.feeding_ms) / 7000.0 * grams_per_second;
    if (day_grams <= 0) return {};
    const bool pounds = estimate.rate_unit == FeedUnit::kPound;
    const std::string amount = AmountText(day_grams, pounds);
    const bool trace = IsTrace(day_grams, pounds);
    if (!(estimate.hopper > 0)) return DaySentence(amount, trace, days_differ);
    const double hopper_grams = Grams(estimate.hopper, estimate.hopper_unit);
    const std::string hopper = FeedAmountText(estimate.hopper) + " " + FeedUnitName(estimate.hopper_unit);
    return HopperSentence(amount, trace, days_differ, hopper, LastsText(hopper_grams / day_grams));
}

ProgramSummary SummarizeProgram(const Program& program, const FeedEstimate& estimate) {
    ProgramSummary summary = SummarizeProgram(program);
    const std::string sentence = FeedEstimateSentence(program, summary, estimate);
    if (!sentence.empty()) summary.headline += " " + sentence;
    return summary;
}
