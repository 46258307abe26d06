/*
 * Mounts a 16 KiB tmpfs over the folder and fills it with files so later writes there fail for
 * lack of space; the destructor detaches the mount.
 */
#include "support/full_disk.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

ScopedFullDisk::ScopedFullDisk(const std::string& folder) : folder(folder) {
    if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k,mode=0755") != 0) {
        reason = "cannot mount a small file system on " + folder + " (" + std::strerror(errno) +
                 "): a full disk needs the right to mount, as root has";
        return;
    }
    mounted = true;
    // One file takes every block; what is left over (a part block) goes to a second.
    for (const char* name : {"filler", "rest"}) {
        const int fd = open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        // A file that cannot be created stops the filling; the mount stays.
        if (fd < 0) break;
        char block[512] = {};
        while (write(fd, block, sizeof block) > 0) {
        }
        // After whole blocks are refused, single bytes use up the last part block.
        while (write(fd, block, 1) > 0) {
        }
        close(fd);
    }
}

ScopedFullDisk::~ScopedFullDisk() {
    // MNT_DETACH unmounts lazily, so files still open there do not block it.
    if (mounted) umount2(folder.c_str(), MNT_DETACH);
}
