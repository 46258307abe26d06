/*
 * Reads the current time as local time through the reentrant POSIX conversion.
 */
#include "usb/platform/local_clock.h"

bool ReadLocalClock(std::tm& local) {
    const std::time_t now = std::time(nullptr);
    return localtime_r(&now, &local) != nullptr;
}
