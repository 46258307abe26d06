#include "files/file_access.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Longest chain of symbolic links followed, as the kernel's own limit.
constexpr int kMostLinkHops = 40;
// Longest name of one folder entry on the file systems in use.
constexpr std::size_t kMostNameBytes = NAME_MAX;
constexpr char kSuffixPattern[] = "XXXXXX";

// The process umask, read without changing it where the kernel reports it.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    // The application runs no other threads, so setting and restoring is safe here.
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

std::string ParentFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links from path to the name they finally lead to, which need not exist (a
// dangling link names the file to create). False for a loop or an unreadable link.
bool FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop <= kMostLinkHops; ++hop) {
        struct stat info;
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        char next[PATH_MAX];
        const ssize_t length = readlink(target.c_str(), next, sizeof next);
        if (length <= 0 || static_cast<std::size_t>(length) == sizeof next) return false;
        const std::string link(next, static_cast<std::size_t>(length));
        target = link[0] == '/' ? link : ParentFolder(target) + "/" + link;
    }
    return false;
}

// What a careful editor refuses to replace: a file nobody may write, or one this user may not
// write. The superuser passes the access check, so the permission bits are looked at too.
bool MayWrite(const std::string& target, const struct stat& info) {
    return (info.st_mode & 0222) != 0 && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

// A hidden name in folder for the file being written: ".", as much of base as fits, "." and
// the pattern, never longer than one folder entry may be.
std::string HiddenPattern(const std::string& folder, const std::string& base) {
    const std::size_t room = kMostNameBytes - 2 - (sizeof kSuffixPattern - 1);
    return folder + "/." + base.substr(0, room) + "." + kSuffixPattern;
}

// Replaces the pattern at the end of name with random letters and digits.
void FillPattern(std::string& name) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    const std::size_t start = name.size() - (sizeof kSuffixPattern - 1);
    for (std::size_t i = start; i < name.size(); ++i) name[i] = kLetters[pick(random)];
}

bool WriteAll(int fd, const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The old file's owner and permissions (or the usual ones for a new file) for the new content.
struct Attributes {
    bool replacing;
    struct stat old_file;
    mode_t mode;
};

// Writes bytes to fd with the attributes and flushes them to the disk.
bool Fill(int fd, const std::string& bytes, const Attributes& attributes) {
    if (!WriteAll(fd, bytes)) return false;
    if (attributes.replacing && fchown(fd, attributes.old_file.st_uid, attributes.old_file.st_gid) != 0) {
        // Not permitted: the saving user owns the new file, as with any new file.
    }
    return fchmod(fd, attributes.mode) == 0 && fsync(fd) == 0;
}

// Writes the content to a file without a name, which vanishes with the process, and names it
// (hidden) only once it is complete. False where the file system or /proc does not allow it.
bool WriteUnnamed(const std::string& folder, const std::string& base, const std::string& bytes,
                  const Attributes& attributes, std::string& placed) {
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = Fill(fd, bytes, attributes);
    const std::string by_descriptor = "/proc/self/fd/" + std::to_string(fd);
    bool linked = false;
    for (int attempt = 0; ok && !linked && attempt < 100; ++attempt) {
        placed = HiddenPattern(folder, base);
        FillPattern(placed);
        linked = linkat(AT_FDCWD, by_descriptor.c_str(), AT_FDCWD, placed.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                 (errno != EEXIST && linkat(fd, "", AT_FDCWD, placed.c_str(), AT_EMPTY_PATH) == 0);
        ok = linked || errno == EEXIST;
    }
    close(fd);
    return linked;
}

// Writes the content under a hidden name, which a killed process leaves behind.
bool WriteHidden(const std::string& folder, const std::string& base, const std::string& bytes,
                 const Attributes& attributes, std::string& placed) {
    placed = HiddenPattern(folder, base);
    const int fd = mkostemp(placed.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const bool filled = Fill(fd, bytes, attributes);
    if (close(fd) == 0 && filled) return true;
    unlink(placed.c_str());
    return false;
}

// Makes the rename itself durable; a failure here does not undo a completed save.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

ReadResult ReadRegularFile(const std::string& path, std::size_t max_bytes, std::string& bytes) {
    // Non-blocking, so that opening a pipe returns at once; a regular file ignores the flag.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ReadResult::kFailed;
    struct stat info;
    ReadResult result = ReadResult::kFailed;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        result = static_cast<std::uintmax_t>(info.st_size) > max_bytes ? ReadResult::kTooLarge
                                                                         : ReadResult::kRead;
    }
    bytes.clear();
    if (result == ReadResult::kRead) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    while (result == ReadResult::kRead) {
        const ssize_t count = read(fd, chunk, sizeof chunk);
        if (count == 0) break;
        if (count < 0) {
            if (errno != EINTR) result = ReadResult::kFailed;
            continue;
        }
        if (bytes.size() + static_cast<std::size_t>(count) > max_bytes) result = ReadResult::kTooLarge;
        else bytes.append(chunk, static_cast<std::size_t>(count));
    }
    close(fd);
    if (result != ReadResult::kRead) bytes.clear();
    return result;
}

ReplaceResult ReplaceFileContent(const std::string& path, const std::string& bytes) {
    std::string target;
    if (path.empty() || !FollowLinks(path, target)) return ReplaceResult::kFailed;
    Attributes attributes{};
    attributes.replacing = stat(target.c_str(), &attributes.old_file) == 0 &&
                           S_ISREG(attributes.old_file.st_mode);
    if (attributes.replacing && !MayWrite(target, attributes.old_file)) return ReplaceResult::kReadOnly;
    attributes.mode = attributes.replacing ? (attributes.old_file.st_mode & 07777)
                                           : (0666 & ~CurrentUmask());

    const std::string folder = ParentFolder(target);
    const std::string base = BaseName(target);
    std::string placed;
    if (!WriteUnnamed(folder, base, bytes, attributes, placed) &&
        !WriteHidden(folder, base, bytes, attributes, placed))
        return ReplaceResult::kFailed;
    if (rename(placed.c_str(), target.c_str()) != 0) {
        unlink(placed.c_str());
        return ReplaceResult::kFailed;
    }
    SyncFolder(folder);
    return ReplaceResult::kReplaced;
}
