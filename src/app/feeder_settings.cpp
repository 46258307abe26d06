/*
 * Keeps the feed estimate in the settings' /Feeder group as amount text and unit names. Reading
 * needs a readable rate pair and treats the hopper pair as optional, falling back to its defaults;
 * writing clears the group first, so an estimate that is not set, or one without a hopper, leaves
 * no stale keys.
 */
#include "app/feeder_settings.h"

#include <wx/config.h>

namespace {
const char* const kGroup = "/Feeder";
const char* const kRateKey = "/Feeder/FeedPerSecond";
const char* const kRateUnitKey = "/Feeder/FeedPerSecondUnit";
const char* const kHopperKey = "/Feeder/HopperHolds";
const char* const kHopperUnitKey = "/Feeder/HopperUnit";

// The amount and unit kept under the two keys; false when either is missing or does not read.
bool ReadAmount(wxConfigBase& config, const char* key, const char* unit_key, double* amount, FeedUnit* unit) {
    wxString text, unit_name;
    return config.Read(key, &text) && config.Read(unit_key, &unit_name) &&
           ParseFeedAmount(text.utf8_string(), amount) && FeedUnitFromName(unit_name.utf8_string(), unit);
}
}  // namespace

FeedEstimate ReadFeedEstimate(wxConfigBase& config) {
    FeedEstimate estimate;
    // A missing or unreadable rate pair discards the whole estimate, hopper included.
    if (!ReadAmount(config, kRateKey, kRateUnitKey, &estimate.rate, &estimate.rate_unit)) return FeedEstimate();
    if (!ReadAmount(config, kHopperKey, kHopperUnitKey, &estimate.hopper, &estimate.hopper_unit)) {
        estimate.hopper = 0;
        // Both hopper fields go back to their defaults, so a half-read pair leaves no partial
        // value.
        estimate.hopper_unit = FeedEstimate().hopper_unit;
    }
    return estimate;
}

void WriteFeedEstimate(wxConfigBase& config, const FeedEstimate& estimate) {
    // Clearing first removes hopper keys left over from an earlier estimate that had a hopper.
    config.DeleteGroup(kGroup);
    if (!estimate.IsSet()) return;
    config.Write(kRateKey, wxString::FromUTF8(FeedAmountText(estimate.rate)));
    config.Write(kRateUnitKey, FeedUnitName(estimate.rate_unit));
    if (estimate.hopper > 0) {
        config.Write(kHopperKey, wxString::FromUTF8(FeedAmountText(estimate.hopper)));
        config.Write(kHopperUnitKey, FeedUnitName(estimate.hopper_unit));
    }
}
