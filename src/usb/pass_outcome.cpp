#include "usb/pass_outcome.h"

#include <iterator>

#include "model/translation.h"
#include "usb/platform.h"

namespace {

// Whether the text of a pass that was not a success has a line (CountLine) for the remotes of
// one outcome, in the order of the lines; the outcomes without one are told otherwise.
struct OutcomeLine {
    RemoteOutcome outcome;
    bool told;
    bool may_hold_part;  // such a remote may hold the chunks written before the failure
};

constexpr OutcomeLine kOutcomeLines[] = {
    {RemoteOutcome::kSilent, true, true},
    {RemoteOutcome::kRefused, true, true},
    {RemoteOutcome::kPartlyTaken, true, true},
    {RemoteOutcome::kUnplugged, true, true},
    {RemoteOutcome::kNotOpened, true, false},
    {RemoteOutcome::kProgrammed, false, false},
    {RemoteOutcome::kGone, false, false},
    {RemoteOutcome::kAccessRefused, false, false},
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
std::string CountLine(RemoteOutcome outcome, int count) {
    const auto n = static_cast<unsigned long>(count);
    std::string format;
    switch (outcome) {
        case RemoteOutcome::kSilent:
            // TRANSLATORS: the lines after a programming pass that was not a success; %s is a
            // number of remotes.
            format = TrPlural("%s remote did not answer.", "%s remotes did not answer.", n);
            break;
        case RemoteOutcome::kRefused:
            format = TrPlural("%s remote refused the program.", "%s remotes refused the program.", n);
            break;
        case RemoteOutcome::kPartlyTaken:
            format = TrPlural("%s remote took only part of a report sent to it.",
                              "%s remotes took only part of a report sent to them.", n);
            break;
        case RemoteOutcome::kUnplugged:
            format = TrPlural("%s remote was unplugged during the transfer.",
                              "%s remotes were unplugged during the transfer.", n);
            break;
        case RemoteOutcome::kNotOpened:
            format = TrPlural("%s remote could not be opened.", "%s remotes could not be opened.", n);
            break;
        default:
            break;
    }
    return FormatText(format, {std::to_string(count)});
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
            // TRANSLATORS: %s is the system's reason.
            return FormatText(Tr("The USB remotes could not be listed: %s."), {listing_reason}) + "\n" +
                   Tr("Press Retry to list them again.");
        }
        return Tr("No USB device found.") + "\n" + Tr("Please connect a USB remote.");
    }
    if (Succeeded()) {
        // TRANSLATORS: %s is the number of remotes programmed.
        return FormatText(TrPlural("Sucessfully programmed %s device.", "Sucessfully programmed %s devices.",
                                   static_cast<unsigned long>(programmed)),
                          {std::to_string(programmed)});
    }
    std::string text = programmed == 0 ? Tr("No remote was programmed.")
                                       // TRANSLATORS: %1$s remotes of the %2$s plugged in took
                                       // the program; said as "remotes" even of one.
                                       : FormatText(Tr("Programmed %1$s of %2$s remotes."),
                                                    {std::to_string(programmed), std::to_string(Present())});
    int failed = 0;
    int may_hold_part = 0;
    for (const OutcomeLine& line : kOutcomeLines) {
        const int count = Count(line.outcome);
        if (!line.told || count == 0) continue;
        text += "\n" + CountLine(line.outcome, count);
        failed += count;
        if (line.may_hold_part) may_hold_part += count;
    }
    if (may_hold_part > 0) {
        text += "\n" + Tr("Such a remote may hold a partial program until it is programmed again.");
    }
    if (listing_failed) {
        // TRANSLATORS: %s is the system's reason.
        text += "\n" + FormatText(Tr("The USB remotes could not all be listed (%s), so a remote may have been left out."),
                                  {listing_reason});
    }
    if (failed > 0 || listing_failed) {
        text += "\n" + Tr("Check the connection and press Retry.");
    }
    // Without the udev rule a plugged-in remote cannot be opened: say what is missing.
    if (Count(RemoteOutcome::kAccessRefused) > 0) {
        text += "\n" + Tr("A remote was found but could not be opened: install the udev rule (see README) "
                          "to allow access.");
    }
    return text;
}
