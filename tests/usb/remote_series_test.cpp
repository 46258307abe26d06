// Programming remotes as they are plugged in: each remote once per plug-in, again after it
// comes back, and the running tally, over simulated remotes.

#include "usb/remote_series.h"

#include "doubles/simulated_remote.h"
#include "usb/pass_log_text.h"
#include "usb/programming_pass.h"
#include "usb/usb_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using usb_qvl::RemoteFault;
using usb_qvl::SimulatedPlatform;
using usb_qvl::SimulatedRemote;

// The message fits in one data report, so each write adds exactly one entry to a remote's received
// list, and the counts at the end count writes.
const Bytes kMessage{0x57, 0x05, 0x90, 0x01, 0x02, 0x03, 0xF2};  // one data report

TEST(RemoteSeries, WritesEachRemoteOncePerPlugInAndKeepsTheTally) {
    SimulatedPlatform platform;
    SteppingClock clock;
    RemoteSeries series;
    // frames is compared with passes to show that the message is framed only when a pass actually
    // runs.
    int frames = 0;
    const auto frame = [&] {
        ++frames;
        return kMessage;
    };
    // One step of the series after change: the paths the pass took, in order ("" when no pass
    // ran), and the tally after it.
    struct Step {
        const char* name;
        std::function<void(SimulatedPlatform&)> change;
        std::string programmed;
        std::string tally;
    };
    const Step steps[] = {
        {"nothing plugged in", [](SimulatedPlatform&) {}, "", "0 programmed"},
        {"the first remote", [](SimulatedPlatform& p) { p.AddRemote(); }, "/sim/hidraw0 programmed", "1 programmed"},
        {"it stays", [](SimulatedPlatform&) {}, "", "1 programmed"},
        {"two more at once beside it",
         [](SimulatedPlatform& p) {
             p.AddRemote();
             // The second remote added here is silent, so one pass reports one programmed and one
             // that did not answer.
             p.AddRemote().fault = RemoteFault::kNoReply;
         },
         "/sim/hidraw1 programmed, /sim/hidraw2 did not answer", "2 programmed, 1 did not answer"},
        {"the silent one stays: not written again", [](SimulatedPlatform&) {}, "", "2 programmed, 1 did not answer"},
        {"the first leaves", [](SimulatedPlatform& p) { p.RemoveRemote(*p.Remotes()[0]); }, "",
         "2 programmed, 1 did not answer"},
        {"the listing fails: nothing forgotten", [](SimulatedPlatform& p) { p.list_error = EIO; }, "",
         "2 programmed, 1 did not answer"},
        {"the listing works again", [](SimulatedPlatform& p) { p.list_error = 0; }, "",
         "2 programmed, 1 did not answer"},
        {"the first comes back", [](SimulatedPlatform& p) { p.Remotes()[0]->present = true; },
         "/sim/hidraw0 programmed", "3 programmed, 1 did not answer"},
        {"a busy one", [](SimulatedPlatform& p) { p.AddRemote().open_error = EBUSY; },
         "/sim/hidraw3 could not be opened", "3 programmed, 1 could not be opened, 1 did not answer"},
    };
    int passes = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(platform);
        PassRecord record;
        // Step returns whether a pass ran; the record is read only then.
        const bool ran = series.Step(platform, frame, clock, &record);
        std::string programmed;
        if (ran) {
            ++passes;
            for (const RemoteRecord& remote : record.remotes) {
                if (!programmed.empty()) programmed += ", ";
                programmed += remote.path + " " + RemoteOutcomeWords(remote.outcome);
            }
        }
        EXPECT_EQ(programmed, step.programmed);
        EXPECT_EQ(series.TallyText(), step.tally);
        EXPECT_EQ(frames, passes) << "the message is framed once a pass, only when one runs";
        // After every step no handle stays open, whether or not a pass ran.
        EXPECT_EQ(platform.OpenHandleCount(), 0u);
    }
    const std::vector<SimulatedRemote*> remotes = platform.Remotes();
    // remotes[0] received two writes, one for each time it was plugged in.
    EXPECT_EQ(remotes[0]->received.size(), 2u) << "written once, and once again after coming back";
    EXPECT_EQ(remotes[1]->received.size(), 1u);
    EXPECT_EQ(remotes[2]->received.size(), 1u) << "a silent remote that stays is not written again";
    // After a mix of programmed, silent and busy remotes, the worst verdict of the series is
    // kSomeDidNotTake.
    EXPECT_EQ(series.Worst(), PassVerdict::kSomeDidNotTake);
}

// Take folds a pass run outside the series into its state. Both remotes of that pass count as
// already handled, the silent one included, and their outcomes join the tally. Only a later
// arrival or a returning remote is written again.
TEST(RemoteSeries, PassTakenFromOutsideIsNotWrittenAgain) {
    SimulatedPlatform platform;
    SteppingClock clock;
    SimulatedRemote& first = platform.AddRemote();
    SimulatedRemote& silent = platform.AddRemote();
    silent.fault = RemoteFault::kNoReply;
    RemoteSeries series;
    series.Take(RunProgrammingPass(platform, kMessage, clock), platform);
    EXPECT_EQ(series.TallyText(), "1 programmed, 1 did not answer");
    PassRecord record;
    EXPECT_FALSE(series.Step(platform, [] { return kMessage; }, clock, &record))
        << "both remotes of the pass taken already";
    SimulatedRemote& later = platform.AddRemote();
    ASSERT_TRUE(series.Step(platform, [] { return kMessage; }, clock, &record));
    ASSERT_EQ(record.remotes.size(), 1u);
    EXPECT_EQ(record.remotes[0].path, later.path);
    platform.RemoveRemote(first);
    // A removal by itself makes Step run no pass.
    EXPECT_FALSE(series.Step(platform, [] { return kMessage; }, clock, &record));
    first.present = true;
    EXPECT_TRUE(series.Step(platform, [] { return kMessage; }, clock, &record));
    EXPECT_EQ(first.received.size(), 2u) << "once in the pass, once again after coming back";
    EXPECT_EQ(silent.received.size(), 1u);
    EXPECT_EQ(later.received.size(), 1u);
    EXPECT_EQ(series.TallyText(), "3 programmed, 1 did not answer");
}

// The record lists at most kMostRemotes remotes while remotes_found counts all of them. Take must
// still mark every remote of the pass as handled, so none is written a second time.
TEST(RemoteSeries, PassOverMoreRemotesThanItsRecordNamesIsTakenWhole) {
    SimulatedPlatform platform;
    SteppingClock clock;
    for (std::size_t i = 0; i < PassRecord::kMostRemotes + 2; ++i) platform.AddRemote();
    const PassRecord pass = RunProgrammingPass(platform, kMessage, clock);
    ASSERT_LT(pass.remotes.size(), pass.remotes_found);
    RemoteSeries series;
    series.Take(pass, platform);
    // Step accepts a null record.
    EXPECT_FALSE(series.Step(platform, [] { return kMessage; }, clock, nullptr));
    for (const SimulatedRemote* remote : platform.Remotes()) {
        EXPECT_EQ(remote->received.size(), 1u) << remote->path << " written twice";
    }
    EXPECT_EQ(series.TallyText(), std::to_string(PassRecord::kMostRemotes + 2) + " programmed");
}

// One Step per case. No remotes gives kNoRemote, a failed listing gives the separate kNotListed,
// and a refusal gives kSomeDidNotTake.
TEST(RemoteSeries, WorstOutcomeOfTheSeries) {
    struct Case {
        const char* name;
        std::function<void(SimulatedPlatform&)> setup;
        PassVerdict worst;
    };
    const Case cases[] = {
        {"nothing ever plugged in", [](SimulatedPlatform&) {}, PassVerdict::kNoRemote},
        {"every remote programmed", [](SimulatedPlatform& p) { p.AddRemote(); }, PassVerdict::kAllTook},
        {"a listing failed", [](SimulatedPlatform& p) { p.list_error = EIO; }, PassVerdict::kNotListed},
        {"a remote refused it", [](SimulatedPlatform& p) { p.AddRemote().fault = RemoteFault::kRefuse; },
         PassVerdict::kSomeDidNotTake},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh platform and series, so no verdict carries over from an earlier
        // case.
        SimulatedPlatform platform;
        c.setup(platform);
        SteppingClock clock;
        RemoteSeries series;
        series.Step(platform, [] { return kMessage; }, clock, nullptr);
        EXPECT_EQ(series.Worst(), c.worst);
    }
}

}  // namespace
