#pragma once
// The operating system's side of program files: reading a whole regular file and replacing a
// file's content in one step. One implementation per platform, chosen by the build.

#include <string>

// Reads the whole file at path (UTF-8) into bytes. False when it cannot be opened or read, or
// when it is not a regular file (a pipe or device could block forever).
bool ReadRegularFile(const std::string& path, std::string& bytes);

// Replaces the content of the file at path (UTF-8) with bytes without ever leaving a
// half-written file: the bytes go to a temporary file in the same folder, which is flushed and
// put in place in one step. A symbolic link is followed, so the file it names is replaced and
// the link kept. False on any failure; the old file is then untouched and no temporary file is
// left.
bool ReplaceFileContent(const std::string& path, const std::string& bytes);
