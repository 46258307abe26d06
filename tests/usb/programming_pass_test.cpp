// The outcome of a programming pass as the dialog states it, from the outcomes of its remotes.

#include "usb/programming_pass.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using O = RemoteOutcome;

// Each case feeds its outcomes through Add in order, then checks Succeeded and Text. The cases
// show that a kGone remote is left out of every count: a pass where all remotes are gone reads
// like one where none were found, and one gone beside one programmed reads as one device.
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
    // The sentence about a partial program is added for silent and refusing remotes but not for
    // ones that could not be opened. With one of three programmed, the text names both counts and
    // the pass still fails.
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassOutcome outcome;
        for (RemoteOutcome remote : c.outcomes) outcome.Add(remote);
        EXPECT_EQ(outcome.Succeeded(), c.succeeded);
        EXPECT_EQ(outcome.Text(), c.text);
    }
}

}  // namespace
