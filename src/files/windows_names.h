#pragma once
// The file names Windows keeps for its devices, which no file may have.

#include <string>

// True when name (one folder entry, UTF-8, not a path) names a device on Windows instead of a
// file: CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9 (also with the superscript digits 1, 2
// and 3), CONIN$ and CONOUT$, in any case, alone or followed by an extension ("nul.txt",
// "Com1.tar.gz") or by spaces before it ("con .qvl"). A name that only starts with one is a
// file's ("console.qvl", "com10").
bool IsWindowsDeviceName(const std::string& name);
