#include "support/file_mode.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Reads the calling thread's capabilities and sets the first 32 of its effective set to what
// change makes of them; false when the system refuses.
template <typename Change>
bool ChangeEffective(Change change, unsigned* old_effective) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    *old_effective = data[0].effective;
    data[0].effective = change(data[0].effective);
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

ScopedFileMode::ScopedFileMode(const std::string& path, unsigned mode) : path(path) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0) old_mode = info.st_mode & 07777;
    chmod(path.c_str(), mode);
    dropped = ChangeEffective([](unsigned effective) { return effective & ~kOverrides; }, &old_effective);
}

ScopedFileMode::~ScopedFileMode() {
    unsigned ignored = 0;
    if (dropped) ChangeEffective([this](unsigned) { return old_effective; }, &ignored);
    chmod(path.c_str(), old_mode);
}

bool ScopedFileMode::Supported() { return true; }
