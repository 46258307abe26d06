#pragma once
// The C run-time clock read as local time (time zone applied). One implementation per
// platform, chosen by the build: the thread-safe call is spelt differently on each.

#include <ctime>

// Fills local with the current local time; false when the clock cannot be converted.
bool ReadLocalClock(std::tm& local);
