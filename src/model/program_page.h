#pragma once
// The text of a program's printed page: which program it is, when it was printed, its type and
// what it makes the feeder do.

#include "model/feed_estimate.h"
#include "model/program.h"
#include "model/translation.h"

#include <cstddef>
#include <string>
#include <vector>

// The page's first lines name the program: its file, the date printed and its type. The
// summary's lines follow them.
constexpr std::size_t kPageHeadLines = 3;

// What a page says in place of a file name for a program that has no file yet, in English:
// Tr(kUntitledProgram) where it is shown.
constexpr const char* kUntitledProgram = TR_NOOP("Untitled program");

// "Simple: Timing", "Simple: Test Run", "Simple: Pause", "Simple: Disable", "Advanced", or
// "No program".
std::string ProgramTypeName(const Program& program);

// The lines of program's page: file_name (kUntitledProgram when empty), "Printed " and date,
// the type, then every line of the program's summary (SummaryText), with the feed estimate
// when one is given.
std::vector<std::string> ProgramPageLines(const std::string& file_name, const std::string& date,
                                          const Program& program, const FeedEstimate& estimate = {});
