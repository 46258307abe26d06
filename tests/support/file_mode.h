#pragma once
// Gives a file or folder other permissions for a while, obeyed also when the tests run as root.

#include <string>

// While one lives, path has the permission bits mode (0 for a file nobody may read, 0555 for a
// folder nobody may write into) and this thread obeys them: for root, who passes every
// permission check otherwise, the thread's capabilities to override them are dropped from its
// effective set. Windows has no such means (a folder's read-only attribute does not stop
// writes, and Wine checks only the Linux permissions, which root passes): there Supported() is
// false and it does nothing.
class ScopedFileMode {
public:
    ScopedFileMode(const std::string& path, unsigned mode);
    ~ScopedFileMode();
    ScopedFileMode(const ScopedFileMode&) = delete;
    ScopedFileMode& operator=(const ScopedFileMode&) = delete;

    static bool Supported();

private:
    std::string path;
    unsigned old_mode = 0;
    unsigned old_effective = 0;
    bool dropped = false;
};
