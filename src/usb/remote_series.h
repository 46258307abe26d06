#pragma once
// Programming remotes one after another as they are plugged in: each remote once per plug-in,
// through the same programming pass and pass record as "USB Program", with a running tally.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "usb/pass_outcome.h"
#include "usb/pass_record.h"
#include "usb/platform.h"
#include "usb/plugged_remotes.h"

class RemoteSeries {
public:
    // Lists the remotes; forgets those no longer listed (unplugged: programmed again when they
    // come back) and runs one programming pass over those listed that it has not taken since
    // they were plugged in, writing the message that frame gives (called only then, so that
    // the clock record is read just before the pass). A remote is taken whatever its outcome,
    // so one that stays plugged in is written once, not again and again; one gone before it
    // could be opened is not taken. Returns true with the pass in *record when it ran one;
    // false when no new remote was listed, or the listing failed (the remotes taken are kept
    // then, and ListingFailed() says so until a listing succeeds).
    bool Step(usb_qvl::Platform& platform, const std::function<std::vector<std::uint8_t>()>& frame,
              PassClock& clock, PassRecord* record);

    // Counts a pass over platform's remotes run outside the series (the first pass of the
    // programming dialog) as its step: the remotes it recorded are taken, but for those gone
    // before they could be opened, and its outcomes join the tally. A pass over more remotes
    // than its record holds (PassRecord::kMostRemotes) names not all of them: then every remote
    // listed now is taken too, so that none is written twice in one plug-in (one plugged in
    // since the pass waits for its next plug-in).
    void Take(const PassRecord& pass, usb_qvl::Platform& platform);

    // What the latest Step's listing found, counted as the count beside "USB Program" shows it.
    const PluggedRemotes& Plugged() const { return plugged; }
    bool ListingFailed() const { return listing_failed; }
    std::uint32_t ListError() const { return list_error; }
    // Every outcome of every pass so far, counted.
    const PassOutcome& Tally() const { return tally; }
    // "3 programmed", "12 programmed, 1 did not answer": the programmed count, then each other
    // outcome met, in RemoteOutcome order, in the words of the USB log.
    std::string TallyText() const;
    // The worst of the series: a remote that did not take the program (kSomeDidNotTake); else a
    // listing that ever failed (kNotListed); else no remote ever programmed (kNoRemote); else
    // kAllTook.
    PassVerdict Worst() const;

private:
    // Adds the outcomes of pass to the tally and notes a listing it failed.
    void Count(const PassRecord& pass);

    std::set<std::string> taken;  // the paths listed and programmed since they were plugged in
    PassOutcome tally;
    PluggedRemotes plugged;
    bool listing_failed = false;
    bool ever_not_listed = false;
    std::uint32_t list_error = 0;
};
