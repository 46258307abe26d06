#pragma once
// The operating system's side of program files: reading a whole regular file and replacing a
// file's content in one step. One implementation per platform, chosen by the build.

#include <cstddef>
#include <string>

enum class ReadResult {
    kRead,
    kNotFound,          // no file by that name (also: a folder on the way is missing)
    kPermissionDenied,  // the user may not read the file, or may not look into its folder
    kFolder,            // the name is a folder's
    kNotRegularFile,    // a pipe, device or socket: refused without reading, as it could block
    kTooLarge,          // the file holds more than the bound: nothing was read
    kUnusableName,      // the name cannot be given to the system (Windows: it is not UTF-8)
    kFailed,            // it was found but could not be opened or read otherwise
};

// Reads the whole file at path (any length) into bytes, exactly as stored, when it holds at most
// max_bytes. path is the system's form of the name: its bytes on POSIX, UTF-8 on Windows. The
// size is checked before reading, and reading stops past the bound, so a file that grows
// meanwhile is still refused. Pipes and devices are refused, as they could block forever. bytes
// holds the content only on kRead.
ReadResult ReadRegularFile(const std::string& path, std::size_t max_bytes, std::string& bytes);

enum class ReplaceResult {
    kReplaced,
    kReadOnly,  // the file exists and may not be written (no write permission for anyone, or
                // not for this user, or a read-only file system): refused, even where the
                // system would let the user replace it
    kNoFolder,  // the folder the file goes in does not exist, or was removed during the call
    kReservedName,  // Windows: the name is one Windows keeps for a device ("con", "nul.txt",
                    // "com1.qvl"; see IsWindowsDeviceName), which no file may have
    kFailed,    // the file could not be created, written or put in place, or the name is
                // taken by something that is not a regular file (a folder, pipe or device)
};

// Replaces the content of the file at path (named as for ReadRegularFile) with bytes, exactly as given, without ever
// leaving a half-written file: the bytes go to a new file in the same folder that nobody sees
// before it is complete and flushed (hidden: "." and as much of the name as fits in one folder
// entry), and that is then put in place in one step. Symbolic links are followed, dangling ones
// included, so the file they name is written (and created) and the links kept. A replaced file
// keeps what its user gave it: on Linux its permission bits (and its owner where allowed); on
// Windows its access rules, owner, attributes (hidden, system, archive) and other streams. A new
// file gets the usual ones. Paths of any length the system allows are taken (on Windows also
// beyond 260 characters). On any result but kReplaced the old file is untouched and no
// temporary file is left, with one exception on Windows: where the system has removed the old
// file but the new one cannot take its name, the new content stays in the hidden file, the only
// copy left. A process killed during the call leaves at most a hidden file, which a later call
// for the same file removes once it is more than an hour old.
// POSIX: the folder is opened once and every step is done inside it, so a folder moved or
// replaced by a link during the call is still the one written (the file goes along with it).
ReplaceResult ReplaceFileContent(const std::string& path, const std::string& bytes);
