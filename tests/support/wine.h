#pragma once
// Tests that cannot pass under Wine for a reason of Wine itself skip there, with the reason.

#include <gtest/gtest.h>

// True when the test program runs under Wine (never on Linux or on Windows itself).
bool RunningUnderWine();

// Skips the current test under Wine; reason says what Wine lacks.
#define SKIP_UNDER_WINE(reason) \
    if (RunningUnderWine()) GTEST_SKIP() << "Wine: " << (reason)
