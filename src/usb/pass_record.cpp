/*
 * Reads the real clocks behind PassClock and keeps the session's last passes, oldest first.
 */
#include "usb/pass_record.h"

#include <utility>

#include "usb/platform/local_clock.h"

bool PassClock::LocalNow(std::tm& now) { return ReadLocalClock(now); }

std::chrono::steady_clock::time_point PassClock::Tick() { return std::chrono::steady_clock::now(); }

void PassLog::Add(PassRecord record) {
    // Numbers keep rising after old passes drop out.
    record.number = ++passes_run;
    passes.push_back(std::move(record));
    while (passes.size() > kMostPasses) passes.pop_front();
}
