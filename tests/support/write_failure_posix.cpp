/*
 * Lowers the soft file size limit to 8 bytes while the object lives, ignoring SIGXFSZ so larger
 * writes fail rather than ending the process.
 */
#include "support/write_failure.h"

#include <sys/resource.h>

#include <csignal>

ScopedWriteFailure::ScopedWriteFailure() {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    old_limit = limit.rlim_cur;
    limit.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedWriteFailure::~ScopedWriteFailure() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is put back; the hard limit read here stays as it was.
    limit.rlim_cur = static_cast<rlim_t>(old_limit);
    setrlimit(RLIMIT_FSIZE, &limit);
}

bool ScopedWriteFailure::Supported() { return true; }
