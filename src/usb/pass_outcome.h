#pragma once
// How each remote of a programming pass ended, and what the programming dialog says of a pass.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

enum class RemoteOutcome {
    kProgrammed,     // took the whole message
    kGone,           // listed, but gone before it could be opened: it holds nothing new
    kAccessRefused,  // present, but the user may not open it (the udev rule is missing)
    kNotOpened,      // present, but opening it failed otherwise (busy, I/O error)
    kSilent,         // a report went unanswered within the reply bound
    kRefused,        // a report was answered with something other than a full "OK"
    kUnplugged,      // gone during the transfer
    kPartlyTaken,    // a report was taken only in part (fewer bytes than sent, with no error)
    kLast = kPartlyTaken,  // not an outcome of its own: a new outcome goes above and becomes kLast
};

// What a pass came to as a whole, worst first among the failures.
enum class PassVerdict {
    kAllTook,        // Succeeded(): every present remote took the whole message
    kNotListed,      // the listing failed, so a remote may have been left out
    kNoRemote,       // listed, and no remote was present
    kSomeDidNotTake  // listed, and at least one present remote did not take the whole message
};

// The outcomes of one pass, counted, and whether the remotes could be listed.
class PassOutcome {
public:
    static constexpr std::size_t kOutcomeCount = static_cast<std::size_t>(RemoteOutcome::kLast) + 1;

    void Add(RemoteOutcome outcome);
    // The listing of the devices failed with this platform error code (usb_qvl::ErrorText);
    // the remotes added are those listed before the failure.
    void SetListingFailed(std::uint32_t error);
    bool ListingFailed() const { return listing_failed; }
    int Count(RemoteOutcome outcome) const;
    // Remotes that were there for the pass: every listed one but those gone before opening.
    int Present() const;
    // The remotes were listed, at least one was present and every present one took the whole
    // message.
    bool Succeeded() const;
    // kNotListed whenever the listing failed, even with remotes programmed; else as it says.
    PassVerdict Verdict() const;
    // The dialog's outcome text, lines separated by '\n': the success texts; "No USB device
    // found." when no remote was present, or that the devices could not be listed and why;
    // else how many were programmed and what became of the others.
    std::string Text() const;

private:
    std::array<int, kOutcomeCount> counts{};
    bool listing_failed = false;
    std::uint32_t listing_error = 0;
};
