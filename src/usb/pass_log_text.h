#pragma once
// The USB log's text: the record of each programming pass of the session as the user reads it.

#include <string>

#include "usb/pass_record.h"

// What became of one remote, as the log and the command line say it: "programmed", "did not
// answer"...
std::string RemoteOutcomeWords(RemoteOutcome outcome);
// One line per remote the record holds, in the order programmed: "PATH: outcome words". A pass
// over more than PassRecord::kMostRemotes remotes tells only of the first ones.
std::string PassRemotesText(const PassRecord& record);

// The record as the USB log shows it: lines separated by '\n', reports in hexadecimal, 64
// bytes a line, with the time since the pass began.
std::string PassRecordText(const PassRecord& record);
// Every pass of the log, oldest first, after a line saying which they are.
std::string PassLogText(const PassLog& log);
