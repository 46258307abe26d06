/*
 * Mounts nothing on Windows; Mounted() stays false and Reason() says why.
 */
#include "support/full_disk.h"

ScopedFullDisk::ScopedFullDisk(const std::string& folder)
    : folder(folder), reason("Windows has no small file system to mount over a folder") {}

ScopedFullDisk::~ScopedFullDisk() = default;
