// The count of plugged-in remotes beside "USB Program": found by listing, never by opening.

#include "usb/plugged_remotes.h"

#include "doubles/simulated_remote.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

namespace {

using usb_qvl::SimulatedPlatform;

// Each case builds a fresh simulated platform, lets attach plug in devices, and checks the count's
// text and hint. Where EACCES counts as a permission error, a refused remote adds "access denied"
// and the udev hint; elsewhere it reads as simply plugged in.
TEST(PluggedRemotes, CountsTheListedRemotesAndThoseThisUserMayNotOpen) {
    // Windows has no access rules for HID devices: there a refused remote is simply plugged in.
    const bool rules = usb_qvl::IsPermissionError(EACCES);
    const std::string udev_hint =
        "This user may not open a remote. Install the udev rule 70-tarnel-feeder.rules (see README, "
        "\"Connecting remotes\"), then unplug the remote and plug it in again.";
    // name labels the failure through SCOPED_TRACE, attach sets up the platform, and text and hint
    // are the two outputs expected from the listing.
    struct Case {
        const char* name;
        std::function<void(SimulatedPlatform&)> attach;
        std::string text;
        std::string hint;
    };
    const Case cases[] = {
        {"nothing", [](SimulatedPlatform&) {}, "No remote plugged in", ""},
        {"another HID device only", [](SimulatedPlatform& p) { p.AddOtherDevice("HID\\VID_046D&PID_C077"); },
         "No remote plugged in", ""},
        {"one", [](SimulatedPlatform& p) { p.AddRemote(); }, "1 remote plugged in", ""},
        {"three beside another device",
         [](SimulatedPlatform& p) {
             p.AddRemote();
             p.AddOtherDevice("HID\\VID_046D&PID_C077");
             p.AddRemote();
             p.AddRemote();
         },
         "3 remotes plugged in", ""},
        {"one unplugged of two",
         [](SimulatedPlatform& p) {
             p.AddRemote();
             // The second remote is added and removed at once, so exactly one of the two stays
             // listed.
             p.RemoveRemote(p.AddRemote());
         },
         "1 remote plugged in", ""},
        {"a busy one counts", [](SimulatedPlatform& p) { p.AddRemote().open_error = EBUSY; },
         "1 remote plugged in", ""},
        {"one that may not be opened", [](SimulatedPlatform& p) { p.AddRemote().open_error = EACCES; },
         rules ? "1 remote plugged in, but access to it is denied" : "1 remote plugged in", rules ? udev_hint : ""},
        {"two that may not be read",
         [](SimulatedPlatform& p) {
             // Two refused remotes switch the text to the plural "them" and the hint to "some
             // remotes".
             p.AddRemote().read_open_error = EPERM;
             p.AddRemote().read_open_error = EPERM;
         },
         rules ? "2 remotes plugged in, but access to them is denied" : "2 remotes plugged in",
         rules ? "This user may not open some remotes. Install the udev rule 70-tarnel-feeder.rules (see README, "
                 "\"Connecting remotes\"), then unplug the remote and plug it in again."
               : ""},
        {"one refused of three",
         [](SimulatedPlatform& p) {
             // Only one of the three is refused, so the text counts all three and names the single
             // denial.
             p.AddRemote();
             p.AddRemote().open_error = EACCES;
             p.AddRemote();
         },
         rules ? "3 remotes plugged in, access to 1 denied" : "3 remotes plugged in", rules ? udev_hint : ""},
        {"the listing fails",
         [](SimulatedPlatform& p) {
             p.AddRemote();
             // The listing error hides the remote added before it: the text says nothing can be
             // listed, and the hint carries the error number and its ErrorText.
             p.list_error = EIO;
         },
         "USB remotes cannot be listed",
         "The USB remotes could not be listed (error " + std::to_string(EIO) + ": " + usb_qvl::ErrorText(EIO) +
             "). The count tries again by itself; unplug the remote and plug it in again if it stays."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedPlatform platform;
        c.attach(platform);
        // The count comes only from the listing, so the simulated platform has to report open
        // errors without an open being made.
        const PluggedRemotes remotes = FindPluggedRemotes(platform);
        EXPECT_EQ(PluggedRemotesText(remotes), c.text);
        EXPECT_EQ(PluggedRemotesHint(remotes), c.hint);
        // This holds in every case, including the refused and busy ones, so their state is known
        // from the listing alone.
        EXPECT_EQ(platform.opens, 0u) << "the count opened a remote";
    }
}

}  // namespace
