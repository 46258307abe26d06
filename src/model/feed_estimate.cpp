#include "model/feed_estimate.h"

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

// "850 g", "1.2 kg", "12 kg", "2.6 lb": two figures or whole units, as a kitchen scale reads.
std::string AmountText(double grams, bool pounds) {
    char text[64];
    // What would print as 0.0: a trace, not nothing.
    if ((pounds ? grams / kGramsPerPound : grams) < 0.05) return pounds ? "less than 0.1 lb" : "less than 0.1 g";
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
    if (days < 1) return "less than a day";
    if (days >= 100 * 365) return "more than a hundred years";
    const long whole = std::lround(days);
    return "about " + std::to_string(whole) + (whole == 1 ? " day" : " days");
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
    const bool trace = amount.rfind("less than", 0) == 0;
    std::string sentence = (trace ? "L" + amount.substr(1) : "About " + amount) + " of feed a day" +
                           (days_differ ? " on average" : "");
    if (estimate.hopper > 0) {
        const double hopper_grams = Grams(estimate.hopper, estimate.hopper_unit);
        sentence += "; a full hopper (" + FeedAmountText(estimate.hopper) + " " +
                    FeedUnitName(estimate.hopper_unit) + ") lasts " + LastsText(hopper_grams / day_grams);
    }
    return sentence + ".";
}

ProgramSummary SummarizeProgram(const Program& program, const FeedEstimate& estimate) {
    ProgramSummary summary = SummarizeProgram(program);
    const std::string sentence = FeedEstimateSentence(program, summary, estimate);
    if (!sentence.empty()) summary.headline += " " + sentence;
    return summary;
}
