#include "usb/plugged_remotes.h"

#include <memory>
#include <vector>

#include "usb/usb_qvl.h"

namespace {

// "1 remote", "3 remotes"
std::string RemoteCount(int count) { return std::to_string(count) + (count == 1 ? " remote" : " remotes"); }

}  // namespace

PluggedRemoteList ListPluggedRemotes(usb_qvl::Platform& platform) {
    PluggedRemoteList list;
    usb_qvl::System system(platform);
    std::vector<std::unique_ptr<usb_qvl::Device>> devices;
    list.listed = system.GetDevices(usb_qvl::kRemoteVendorId, usb_qvl::kRemoteProductId, devices);
    list.list_error = system.last_error;
    for (const auto& device : devices) {
        const std::uint32_t error = platform.AccessError(device->path);
        if (usb_qvl::IsDeviceGoneError(error)) continue;
        list.remotes.push_back({device->path, device->hardware_id, usb_qvl::IsPermissionError(error)});
    }
    return list;
}

PluggedRemotes FindPluggedRemotes(usb_qvl::Platform& platform) {
    return CountPluggedRemotes(ListPluggedRemotes(platform));
}

PluggedRemotes CountPluggedRemotes(const PluggedRemoteList& list) {
    PluggedRemotes remotes;
    remotes.listed = list.listed;
    remotes.list_error = list.list_error;
    for (const PluggedRemote& remote : list.remotes) {
        ++remotes.count;
        if (remote.access_refused) ++remotes.access_refused;
    }
    return remotes;
}

std::string PluggedRemoteLines(const PluggedRemoteList& list) {
    std::string lines;
    for (const PluggedRemote& remote : list.remotes) {
        lines += remote.path + "\t" + remote.hardware_id + "\t" +
                 (remote.access_refused ? "this user may not open it" : "may be opened") + "\n";
    }
    return lines;
}

std::string PluggedRemotesText(const PluggedRemotes& remotes) {
    if (!remotes.listed && remotes.count == 0) return "USB remotes cannot be listed";
    if (remotes.count == 0) return "No remote plugged in";
    std::string text = RemoteCount(remotes.count) + " plugged in";
    if (remotes.access_refused == remotes.count) {
        text += remotes.count == 1 ? ", but access to it is denied" : ", but access to them is denied";
    } else if (remotes.access_refused > 0) {
        text += ", access to " + std::to_string(remotes.access_refused) + " denied";
    }
    return text;
}

std::string PluggedRemotesHint(const PluggedRemotes& remotes) {
    std::string hint;
    if (remotes.access_refused > 0) {
        hint = "This user may not open " + std::string(remotes.access_refused == 1 ? "a remote" : "some remotes") +
               ". Install the udev rule 70-tarnel-feeder.rules (see README, \"Connecting remotes\"), "
               "then unplug the remote and plug it in again.";
    }
    if (!remotes.listed) {
        if (!hint.empty()) hint += "\n";
        hint += std::string(remotes.count == 0 ? "The USB remotes could not be listed" : "The USB remotes could not all be listed") +
                " (error " + std::to_string(remotes.list_error) + ": " +
                usb_qvl::ErrorText(remotes.list_error) +
                "). The count tries again by itself; unplug the remote and plug it in again if it stays.";
    }
    return hint;
}
