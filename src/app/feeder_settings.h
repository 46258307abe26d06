#pragma once
// The feed estimate's values as settings of this computer, kept with the recent files and
// never in a program file.

#include "model/feed_estimate.h"

class wxConfigBase;

// The estimate kept in config; no estimate when none is kept or what is kept does not read
// (a damaged settings file costs the estimate, nothing else).
FeedEstimate ReadFeedEstimate(wxConfigBase& config);
// Keeps estimate in config (written to its file by the caller's Flush); an estimate that is
// not set removes the kept values.
void WriteFeedEstimate(wxConfigBase& config, const FeedEstimate& estimate);
