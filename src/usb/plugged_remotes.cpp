/*
 * Lists the remotes through a usb_qvl::System on the given platform and asks the platform for each
 * path's access error without opening it. The remotes whose node is gone since the listing are
 * left out. The list is then turned into counts, tab-separated lines, a translated text and a
 * tooltip hint. Only ListPluggedRemotes touches the platform; the other functions work on its
 * result, so FindPluggedRemotes is just the list followed by its count.
 */
#include "usb/plugged_remotes.h"

#include <memory>
#include <vector>

#include "model/translation.h"
#include "usb/usb_qvl.h"

PluggedRemoteList ListPluggedRemotes(usb_qvl::Platform& platform) {
    PluggedRemoteList list;
    usb_qvl::System system(platform);
    std::vector<std::unique_ptr<usb_qvl::Device>> devices;
    // listed takes GetDevices' result, while devices keeps whatever was found even when the
    // listing failed, so a partial listing is still counted.
    list.listed = system.GetDevices(usb_qvl::kRemoteVendorId, usb_qvl::kRemoteProductId, devices);
    // last_error is read right after GetDevices, so it belongs to this listing.
    list.list_error = system.last_error;
    for (const auto& device : devices) {
        const std::uint32_t error = platform.AccessError(device->path);
        // Only a gone-device error drops a remote; any other error keeps it, marked refused only
        // when IsPermissionError says so, which on Windows is never.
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
                 (remote.access_refused ? Tr("this user may not open it") : Tr("may be opened")) + "\n";
    }
    return lines;
}

std::string PluggedRemotesText(const PluggedRemotes& remotes) {
    // A failed listing that still found remotes falls through to the count here, and the hint
    // tells of the failure.
    if (!remotes.listed && remotes.count == 0) return Tr("USB remotes cannot be listed");
    if (remotes.count == 0) return Tr("No remote plugged in");
    // n chooses the plural form; count is the text put in for %s.
    const auto n = static_cast<unsigned long>(remotes.count);
    const std::string count = std::to_string(remotes.count);
    // For example, 2 refused of 2 gives "2 remotes plugged in, but access to them is denied", and
    // 1 of 3 gives "3 remotes plugged in, access to 1 denied".
    if (remotes.access_refused == remotes.count) {
        // TRANSLATORS: %s is the number of remotes plugged in, none of which this user may open.
        return FormatText(TrPlural("%s remote plugged in, but access to it is denied",
                                   "%s remotes plugged in, but access to them is denied", n),
                          {count});
    }
    if (remotes.access_refused > 0) {
        // TRANSLATORS: %1$s is the number of remotes plugged in, %2$s how many of them this user
        // may not open.
        return FormatText(TrPlural("%1$s remote plugged in, access to %2$s denied",
                                   "%1$s remotes plugged in, access to %2$s denied", n),
                          {count, std::to_string(remotes.access_refused)});
    }
    // TRANSLATORS: %s is the number of remotes plugged in.
    return FormatText(TrPlural("%s remote plugged in", "%s remotes plugged in", n), {count});
}

std::string PluggedRemotesHint(const PluggedRemotes& remotes) {
    std::string hint;
    if (remotes.access_refused > 0) {
        // TRANSLATORS: "Connecting remotes" is a section of the README, which is in English.
        hint = remotes.access_refused == 1
                   ? Tr("This user may not open a remote. Install the udev rule 70-tarnel-feeder.rules (see "
                        "README, \"Connecting remotes\"), then unplug the remote and plug it in again.")
                   : Tr("This user may not open some remotes. Install the udev rule 70-tarnel-feeder.rules (see "
                        "README, \"Connecting remotes\"), then unplug the remote and plug it in again.");
    }
    if (!remotes.listed) {
        // When both the access hint and the listing hint apply, they go on separate lines.
        if (!hint.empty()) hint += "\n";
        // A count of zero chooses "could not be listed"; remotes found despite the failure choose
        // "could not all be listed".
        const std::string error = std::to_string(remotes.list_error), reason = usb_qvl::ErrorText(remotes.list_error);
        // TRANSLATORS: %1$s is the system's error number, %2$s its reason.
        hint += remotes.count == 0
                    ? FormatText(Tr("The USB remotes could not be listed (error %1$s: %2$s). The count tries again by "
                                    "itself; unplug the remote and plug it in again if it stays."),
                                 {error, reason})
                    // TRANSLATORS: %1$s is the system's error number, %2$s its reason.
                    : FormatText(Tr("The USB remotes could not all be listed (error %1$s: %2$s). The count tries again "
                                    "by itself; unplug the remote and plug it in again if it stays."),
                                 {error, reason});
    }
    return hint;
}
