#pragma once
// What a Windows symbolic link or junction names, read from its reparse data (the bytes
// FSCTL_GET_REPARSE_POINT returns), so that a link is followed even when its target is missing.

#include <cstddef>
#include <string>

// The path the link's reparse data names, as written in it: absolute (the "\??\" prefix of an
// absolute name turned into "\\?\") or, for a relative symbolic link, relative to the folder
// holding the link. False for data that is not a symbolic link or junction, or that is malformed
// (sizes or offsets past its end).
bool LinkTargetFromReparseData(const unsigned char* data, std::size_t size, std::wstring& target,
                               bool& relative);
