#pragma once
// A full disk under a folder for a while, to test how writes that run out of space are handled.

#include <string>

// While one lives, folder is the mount point of a new 16 KiB memory file system filled up to
// its last byte, so every new file or write there fails for lack of space, even for root. It
// needs the right to mount (root on Linux); where that is missing, Mounted() is false and
// Reason() says why.
class ScopedFullDisk {
public:
    explicit ScopedFullDisk(const std::string& folder);
    ~ScopedFullDisk();
    ScopedFullDisk(const ScopedFullDisk&) = delete;
    ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;

    bool Mounted() const { return mounted; }
    const std::string& Reason() const { return reason; }

private:
    std::string folder;
    bool mounted = false;
    std::string reason;
};
