/*
 * Reports never running under Wine, so SKIP_UNDER_WINE skips nothing.
 */
#include "support/wine.h"

bool RunningUnderWine() { return false; }
