#include "usb/remote_series.h"

#include "model/translation.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "usb/pass_log_text.h"
#include "usb/plugged_remotes.h"
#include "usb/programming_pass.h"

namespace {

// The platform of one pass of a series: lists only the remotes the series has not taken yet;
// every other call goes to the real platform unchanged.
class NewRemotesPlatform : public usb_qvl::Platform {
public:
    NewRemotesPlatform(usb_qvl::Platform& i_inner, const std::set<std::string>& i_paths)
        : inner(i_inner), paths(i_paths) {}

    bool ListInterfaces(std::vector<usb_qvl::HidInterface>& interfaces) override {
        std::vector<usb_qvl::HidInterface> listed;
        const bool result = inner.ListInterfaces(listed);
        for (const usb_qvl::HidInterface& hid : listed) {
            if (paths.count(hid.path) > 0) interfaces.push_back(hid);
        }
        return result;
    }
    usb_qvl::Handle Open(const std::string& path, usb_qvl::OpenMode mode) override { return inner.Open(path, mode); }
    int Write(usb_qvl::Handle handle, const usb_qvl::ReportBuffer& report) override {
        return inner.Write(handle, report);
    }
    int Read(usb_qvl::Handle handle, usb_qvl::ReportBuffer& report, int wait_ms) override {
        return inner.Read(handle, report, wait_ms);
    }
    void DiscardPending(usb_qvl::Handle handle) override { inner.DiscardPending(handle); }
    void Close(usb_qvl::Handle handle) override { inner.Close(handle); }
    std::uint32_t LastError() const override { return inner.LastError(); }
    std::uint32_t AccessError(const std::string& path) override { return inner.AccessError(path); }

private:
    usb_qvl::Platform& inner;
    const std::set<std::string>& paths;
};

}  // namespace

bool RemoteSeries::Step(usb_qvl::Platform& platform, const std::function<std::vector<std::uint8_t>()>& frame,
                        PassClock& clock, PassRecord* record) {
    const PluggedRemoteList list = ListPluggedRemotes(platform);
    plugged = CountPluggedRemotes(list);
    listing_failed = !list.listed;
    if (!list.listed) {
        ever_not_listed = true;
        list_error = list.list_error;
        return false;
    }
    std::set<std::string> listed;
    for (const PluggedRemote& remote : list.remotes) listed.insert(remote.path);
    for (auto it = taken.begin(); it != taken.end();) {
        it = listed.count(*it) > 0 ? std::next(it) : taken.erase(it);
    }
    std::set<std::string> fresh;
    std::set_difference(listed.begin(), listed.end(), taken.begin(), taken.end(),
                        std::inserter(fresh, fresh.end()));
    if (fresh.empty()) return false;

    NewRemotesPlatform only_fresh(platform, fresh);
    PassRecord pass = RunProgrammingPass(only_fresh, frame(), clock);
    // A remote gone before it could be opened is not taken; neither are those a listing that
    // failed during the pass did not reach. Remotes beyond the record's bound are taken unseen.
    std::set<std::string> gone;
    for (const RemoteRecord& remote : pass.remotes) {
        if (remote.outcome == RemoteOutcome::kGone) gone.insert(remote.path);
        else if (!pass.listed) taken.insert(remote.path);
    }
    if (pass.listed) {
        for (const std::string& path : fresh) {
            if (gone.count(path) == 0) taken.insert(path);
        }
    }
    Count(pass);
    if (record != nullptr) *record = std::move(pass);
    return true;
}

void RemoteSeries::Take(const PassRecord& pass, usb_qvl::Platform& platform) {
    std::set<std::string> gone;
    for (const RemoteRecord& remote : pass.remotes) {
        if (remote.outcome == RemoteOutcome::kGone) {
            gone.insert(remote.path);
        } else {
            taken.insert(remote.path);
        }
    }
    if (pass.remotes_found > pass.remotes.size()) {
        for (const PluggedRemote& remote : ListPluggedRemotes(platform).remotes) {
            if (gone.count(remote.path) == 0) taken.insert(remote.path);
        }
    }
    Count(pass);
}

void RemoteSeries::Count(const PassRecord& pass) {
    for (std::size_t i = 0; i < PassOutcome::kOutcomeCount; ++i) {
        const auto outcome = static_cast<RemoteOutcome>(i);
        if (outcome == RemoteOutcome::kGone) continue;
        for (int n = pass.outcome.Count(outcome); n > 0; --n) tally.Add(outcome);
    }
    if (pass.outcome.ListingFailed()) ever_not_listed = true;
}

std::string RemoteSeries::TallyText() const {
    const int programmed = tally.Count(RemoteOutcome::kProgrammed);
    // TRANSLATORS: the tally of remotes programmed one after another; %s is a number of remotes.
    std::string text = FormatText(TrPlural("%s programmed", "%s programmed", static_cast<unsigned long>(programmed)),
                                  {std::to_string(programmed)});
    for (std::size_t i = 0; i < PassOutcome::kOutcomeCount; ++i) {
        const auto outcome = static_cast<RemoteOutcome>(i);
        const int count = tally.Count(outcome);
        if (outcome == RemoteOutcome::kProgrammed || count == 0) continue;
        // TRANSLATORS: the tally goes on with each other outcome: %1$s is the tally so far
        // ("5 programmed"), %2$s a number of remotes, %3$s what became of them ("did not answer").
        text = FormatText(Tr("%1$s, %2$s %3$s"), {text, std::to_string(count), RemoteOutcomeWords(outcome)});
    }
    return text;
}

PassVerdict RemoteSeries::Worst() const {
    if (tally.Present() > tally.Count(RemoteOutcome::kProgrammed)) return PassVerdict::kSomeDidNotTake;
    if (ever_not_listed) return PassVerdict::kNotListed;
    if (tally.Count(RemoteOutcome::kProgrammed) == 0) return PassVerdict::kNoRemote;
    return PassVerdict::kAllTook;
}
