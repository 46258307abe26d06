#pragma once
// The body of a Simple program file: the "TarnelFeeder3" element with the program type and the
// editor's six texts.

#include "model/simple_program.h"

#include <string>

class XML_Tag;

// Adds "device" = device_name to root, then the child "TarnelFeeder3" with "program_type" (the
// SimpleProgramType, 0 to 3) holding "options" (TestRunTime, PauseTime) and "FeedInterval"
// (start_day, start_time, end_day, end_time, on_time, off_time), the texts written unchanged.
// Readers that know no "program_type" ignore it and see the same body as before.
void WriteSimpleProgramBody(XML_Tag& root, const std::string& device_name, int program_type,
                            const SimpleProgramTexts& texts);

// Reads the body under root into program_type and texts. Every child of root must be
// "TarnelFeeder3", and each of its children "options" or "FeedInterval" with all their text
// attributes; repeated elements apply in turn, fields that no element names keep the texts
// passed in, other attributes are ignored. The type is that of the last body carrying a
// "program_type", kTimingProgram when none does (files written before the type was kept).
// Returns false, with program_type and texts untouched, for any other body, including a
// "program_type" that is not one of the four types.
bool ReadSimpleProgramBody(const XML_Tag& root, int& program_type, SimpleProgramTexts& texts);
