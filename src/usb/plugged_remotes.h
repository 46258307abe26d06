#pragma once
// How many remotes are plugged in, and whether this user may open them, found without opening
// any: the count beside "USB Program".

#include <cstdint>
#include <string>
#include <vector>

#include "usb/platform.h"

// How often the count lists the remotes on a platform that gives no notice of device changes:
// often enough to follow a plug or unplug within a second.
constexpr int kPluggedRemotesPollMs = 500;

struct PluggedRemotes {
    bool listed = true;  // false: the listing failed with list_error, and count is what it gave
    std::uint32_t list_error = 0;
    int count = 0;           // remotes plugged in
    int access_refused = 0;  // of those, the ones this user may not open (the udev rule is missing)

    bool operator==(const PluggedRemotes& other) const {
        return listed == other.listed && list_error == other.list_error && count == other.count &&
               access_refused == other.access_refused;
    }
    bool operator!=(const PluggedRemotes& other) const { return !(*this == other); }
};

// One remote plugged in.
struct PluggedRemote {
    std::string path;
    std::string hardware_id;
    bool access_refused = false;  // this user may not open it (the udev rule is missing)
};

// The remotes plugged in, in the order a programming pass takes them.
struct PluggedRemoteList {
    bool listed = true;  // false: the listing failed with list_error, and remotes is what it gave
    std::uint32_t list_error = 0;
    std::vector<PluggedRemote> remotes;
};

// Lists the remotes as a programming pass does and asks the platform whether each may be
// opened (Platform::AccessError); opens none. A remote whose node is gone since the listing is
// left out.
PluggedRemoteList ListPluggedRemotes(usb_qvl::Platform& platform);

// The list, counted.
PluggedRemotes CountPluggedRemotes(const PluggedRemoteList& list);

// ListPluggedRemotes, counted.
// Lists the remotes as a programming pass does and asks the platform whether each may be
// opened (Platform::AccessError); opens none. A remote whose node is gone since the listing is
// not counted.
PluggedRemotes FindPluggedRemotes(usb_qvl::Platform& platform);

// "PATH\tHARDWARE-ID\tmay be opened" or "...\tthis user may not open it", one line a remote.
std::string PluggedRemoteLines(const PluggedRemoteList& list);

// "No remote plugged in", "1 remote plugged in", "3 remotes plugged in", or that some of them
// may not be opened, or that the remotes cannot be listed.
std::string PluggedRemotesText(const PluggedRemotes& remotes);
// What the user can do about what the text says, for its tooltip; empty when nothing is wrong.
std::string PluggedRemotesHint(const PluggedRemotes& remotes);
