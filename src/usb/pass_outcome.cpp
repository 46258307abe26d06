#include "usb/pass_outcome.h"

#include <iterator>

#include "usb/platform.h"

namespace {

// What the text of a pass that was not a success says of the remotes of one outcome, in the
// order of the lines; null for the outcomes told otherwise.
struct OutcomeLine {
    RemoteOutcome outcome;
    const char* one;
    const char* many;
    bool may_hold_part;  // such a remote may hold the chunks written before the failure
};

constexpr OutcomeLine kOutcomeLines[] = {
    {RemoteOutcome::kSilent, " remote did not answer.", " remotes did not answer.", true},
    {RemoteOutcome::kRefused, " remote refused the program.", " remotes refused the program.", true},
    {RemoteOutcome::kPartlyTaken, " remote took only part of a report sent to it.",
     " remotes took only part of a report sent to them.", true},
    {RemoteOutcome::kUnplugged, " remote was unplugged during the transfer.",
     " remotes were unplugged during the transfer.", true},
    {RemoteOutcome::kNotOpened, " remote could not be opened.", " remotes could not be opened.", false},
    {RemoteOutcome::kProgrammed, nullptr, nullptr, false},
    {RemoteOutcome::kGone, nullptr, nullptr, false},
    {RemoteOutcome::kAccessRefused, nullptr, nullptr, false},
};

// Every outcome has exactly one line and a place in the count.
constexpr bool EveryOutcomeHasOneLine() {
    int lines[PassOutcome::kOutcomeCount] = {};
    for (const OutcomeLine& line : kOutcomeLines) {
        const auto index = static_cast<std::size_t>(line.outcome);
        if (index >= PassOutcome::kOutcomeCount) return false;
        ++lines[index];
    }
    for (int count : lines) {
        if (count != 1) return false;
    }
    return true;
}
static_assert(std::size(kOutcomeLines) == PassOutcome::kOutcomeCount && EveryOutcomeHasOneLine(),
              "RemoteOutcome::kLast must be the last outcome, and every outcome needs its line here");

// "1 remote did not answer." or "2 remotes did not answer."
std::string CountLine(int count, const char* one, const char* many) {
    return std::to_string(count) + (count == 1 ? one : many);
}

}  // namespace

void PassOutcome::Add(RemoteOutcome outcome) { ++counts[static_cast<std::size_t>(outcome)]; }

void PassOutcome::SetListingFailed(std::uint32_t error) {
    listing_failed = true;
    listing_error = error;
}

int PassOutcome::Count(RemoteOutcome outcome) const {
    return counts[static_cast<std::size_t>(outcome)];
}

int PassOutcome::Present() const {
    int present = 0;
    for (int count : counts) present += count;
    return present - Count(RemoteOutcome::kGone);
}

bool PassOutcome::Succeeded() const {
    const int programmed = Count(RemoteOutcome::kProgrammed);
    return !listing_failed && programmed > 0 && programmed == Present();
}

PassVerdict PassOutcome::Verdict() const {
    if (listing_failed) return PassVerdict::kNotListed;
    if (Present() == 0) return PassVerdict::kNoRemote;
    return Succeeded() ? PassVerdict::kAllTook : PassVerdict::kSomeDidNotTake;
}

std::string PassOutcome::Text() const {
    const int programmed = Count(RemoteOutcome::kProgrammed);
    const std::string listing_reason = listing_failed ? usb_qvl::ErrorText(listing_error) : std::string();
    if (Present() == 0) {
        // A failed listing is not an absence: it says nothing of what is plugged in.
        if (listing_failed) {
            return "The USB remotes could not be listed: " + listing_reason + ".\nPress Retry to list them again.";
        }
        return "No USB device found.\nPlease connect a USB remote.";
    }
    if (Succeeded()) {
        return "Sucessfully programmed " + std::to_string(programmed) +
               (programmed == 1 ? " device." : " devices.");
    }
    std::string text = programmed == 0 ? "No remote was programmed."
                                       : "Programmed " + std::to_string(programmed) + " of " +
                                             std::to_string(Present()) + " remotes.";
    int failed = 0;
    int may_hold_part = 0;
    for (const OutcomeLine& line : kOutcomeLines) {
        const int count = Count(line.outcome);
        if (line.one == nullptr || count == 0) continue;
        text += "\n" + CountLine(count, line.one, line.many);
        failed += count;
        if (line.may_hold_part) may_hold_part += count;
    }
    if (may_hold_part > 0) {
        text += "\nSuch a remote may hold a partial program until it is programmed again.";
    }
    if (listing_failed) {
        text += "\nThe USB remotes could not all be listed (" + listing_reason + "), so a remote may have been left out.";
    }
    if (failed > 0 || listing_failed) {
        text += "\nCheck the connection and press Retry.";
    }
    // Without the udev rule a plugged-in remote cannot be opened: say what is missing.
    if (Count(RemoteOutcome::kAccessRefused) > 0) {
        text += "\nA remote was found but could not be opened: install the udev rule (see README) "
                "to allow access.";
    }
    return text;
}
