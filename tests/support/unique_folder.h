#pragma once
// A new folder of the test's own in the system's temporary folder, on Linux and on Windows.

#include <string>

// Creates a folder named prefix plus a random part in the temporary folder and returns its
// path; throws std::runtime_error when none can be made.
std::string MakeUniqueTempFolder(const std::string& prefix);
