#pragma once
// What the program panel says beside its size gauge about a message too large for a remote.

#include <cstddef>
#include <string>

// The most bytes of a program's message (EncodeProgram) a remote takes.
constexpr std::size_t kMaxProgramMessageSize = 126;

// "133 of 126 bytes: remove an interval" while length is over limit; empty while it fits.
// Only an Advanced program can grow past the limit, one interval record at a time.
std::string OversizeText(std::size_t length, std::size_t limit);
