// The outcome of a programming pass as the dialog states it, from the outcomes of its remotes.

#include "usb/pass_outcome.h"

#include "support/printers.h"
#include "usb/platform.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <string>
#include <vector>

namespace {

using O = RemoteOutcome;

// Each case feeds its outcomes to a fresh PassOutcome and checks both the success flag and the
// exact dialog text. Gone remotes drop out of every count, so two gone read as no device at all,
// and gone beside programmed reads as 1 device programmed.
TEST(ProgrammingPass, OutcomeTextCountsWhatBecameOfThePresentRemotes) {
    const std::string partial =
        "Such a remote may hold a partial program until it is programmed again.\n"
        "Check the connection and press Retry.";
    struct Case {
        const char* name;
        std::vector<RemoteOutcome> outcomes;
        bool succeeded;
        std::string text;
    };
    // "Programmed 1 of 3" counts every remote that was not gone. Any remote that did not take
    // makes the pass fail, even beside a programmed one. Silent, refusing and partly taking
    // remotes add the warning about a partial program; remotes that could not be opened keep only
    // the retry line.
    const Case cases[] = {
        {"none listed", {}, false, "No USB device found.\nPlease connect a USB remote."},
        {"every one gone before opening", {O::kGone, O::kGone}, false,
         "No USB device found.\nPlease connect a USB remote."},
        {"one gone beside a programmed one", {O::kGone, O::kProgrammed}, true,
         "Sucessfully programmed 1 device."},
        {"two programmed", {O::kProgrammed, O::kProgrammed}, true,
         "Sucessfully programmed 2 devices."},
        {"two silent", {O::kSilent, O::kSilent}, false,
         "No remote was programmed.\n2 remotes did not answer.\n" + partial},
        {"two refusing, one programmed", {O::kRefused, O::kProgrammed, O::kRefused}, false,
         "Programmed 1 of 3 remotes.\n2 remotes refused the program.\n" + partial},
        {"two not opened", {O::kNotOpened, O::kNotOpened}, false,
         "No remote was programmed.\n2 remotes could not be opened.\n"
         "Check the connection and press Retry."},
        {"one taking part of a report, one programmed", {O::kPartlyTaken, O::kProgrammed}, false,
         "Programmed 1 of 2 remotes.\n1 remote took only part of a report sent to it.\n" + partial},
        {"two taking part of a report", {O::kPartlyTaken, O::kPartlyTaken}, false,
         "No remote was programmed.\n2 remotes took only part of a report sent to them.\n" + partial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassOutcome outcome;
        // A new PassOutcome per case, so counts from an earlier case cannot carry over.
        for (RemoteOutcome remote : c.outcomes) outcome.Add(remote);
        EXPECT_EQ(outcome.Succeeded(), c.succeeded);
        EXPECT_EQ(outcome.Text(), c.text);
    }
}

// A listing that failed is told as such, with the system's reason, never as no device; the
// remotes listed before the failure are programmed, but the pass is no success.
TEST(ProgrammingPass, AFailedListingIsNotAnAbsence) {
    // The reason comes from the platform's own words for its code, so each expected text is built
    // from it rather than written out.
    const std::uint32_t error = usb_qvl::UnexplainedError();
    const std::string reason = usb_qvl::ErrorText(error);
    const std::string left_out =
        "The USB remotes could not all be listed (" + reason + "), so a remote may have been left out.\n";
    struct Case {
        const char* name;
        std::vector<RemoteOutcome> outcomes;  // of the remotes listed before the failure
        std::string text;
    };
    // When no listed remote has an outcome other than gone, the failed listing replaces the
    // no-device message. Otherwise the counts come first, and the left_out line goes just before
    // the final retry line.
    const Case cases[] = {
        {"nothing listed", {}, "The USB remotes could not be listed: " + reason + ".\nPress Retry to list them again."},
        {"the one listed gone", {O::kGone},
         "The USB remotes could not be listed: " + reason + ".\nPress Retry to list them again."},
        {"two listed and programmed", {O::kProgrammed, O::kProgrammed},
         "Programmed 2 of 2 remotes.\n" + left_out + "Check the connection and press Retry."},
        {"one listed and silent", {O::kSilent},
         "No remote was programmed.\n1 remote did not answer.\n"
         "Such a remote may hold a partial program until it is programmed again.\n" +
             left_out + "Check the connection and press Retry."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassOutcome outcome;
        // Here the failure is marked before any outcome is added; the verdict test below marks it
        // after them.
        outcome.SetListingFailed(error);
        for (RemoteOutcome remote : c.outcomes) outcome.Add(remote);
        // A failed listing is never a success, even when every remote that was listed took its
        // program.
        EXPECT_FALSE(outcome.Succeeded());
        EXPECT_EQ(outcome.Text(), c.text);
    }
}

// The system's own words for a code: one line, without the final period the sentence adds.
TEST(ProgrammingPass, VerdictPutsAFailedListingBeforeWhatTheListedRemotesDid) {
    struct Case {
        const char* name;
        std::vector<RemoteOutcome> outcomes;
        bool listing_failed;
        PassVerdict verdict;
    };
    // kNotListed wins whenever the listing failed, whatever the listed remotes did. Otherwise gone
    // remotes are ignored: programmed, gone, programmed gives kAllTook, and a lone gone remote
    // gives kNoRemote. A single remote refused access is enough for kSomeDidNotTake.
    const Case cases[] = {
        {"every one programmed", {O::kProgrammed, O::kGone, O::kProgrammed}, false, PassVerdict::kAllTook},
        {"none listed", {}, false, PassVerdict::kNoRemote},
        {"every one gone before opening", {O::kGone}, false, PassVerdict::kNoRemote},
        {"one of two silent", {O::kProgrammed, O::kSilent}, false, PassVerdict::kSomeDidNotTake},
        {"the only one refused access", {O::kAccessRefused}, false, PassVerdict::kSomeDidNotTake},
        {"the listing failed at once", {}, true, PassVerdict::kNotListed},
        {"the listing failed after one programmed", {O::kProgrammed}, true, PassVerdict::kNotListed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassOutcome outcome;
        for (RemoteOutcome o : c.outcomes) outcome.Add(o);
        // Marked after the outcomes, the reverse of the order used in the listing test.
        if (c.listing_failed) outcome.SetListingFailed(EIO);
        EXPECT_EQ(outcome.Verdict(), c.verdict);
    }
}

TEST(ProgrammingPass, ErrorTextsAreTheSystemsWords) {
    // These are the three codes the pass tests build their texts from. Each must have a system
    // message rather than the fallback "error N", fit on one line and end without a period,
    // because texts such as ": reason." add their own period.
    for (const std::uint32_t error : {usb_qvl::UnexplainedError(), usb_qvl::NoDeviceError(), usb_qvl::TimeoutError()}) {
        SCOPED_TRACE(error);
        const std::string text = usb_qvl::ErrorText(error);
        EXPECT_NE(text, "error " + std::to_string(error)) << "the system has words for it";
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
        EXPECT_NE(text.back(), '.') << text;
    }
#ifndef _WIN32
    // Only off Windows, where an errno code such as EIO has this fixed wording.
    EXPECT_EQ(usb_qvl::ErrorText(EIO), "Input/output error");
#endif
}

}  // namespace
