#include "files/file_access.h"

#include "files/replace_steps.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Longest chain of symbolic links followed, as the kernel's own limit.
constexpr int kMostLinkHops = 40;
// Longest name of one folder entry on the file systems in use.
constexpr std::size_t kMostNameBytes = NAME_MAX;
// The random part at the end of a hidden name.
constexpr std::size_t kRandomBytes = 6;
constexpr int kMostNameAttempts = 100;
// A hidden file of a save is older than this only when that save was killed: no save takes so long.
constexpr std::time_t kStaleSeconds = 60 * 60;

class Descriptor {
public:
    explicit Descriptor(int i_fd) : fd(i_fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd; }
    bool IsOpen() const { return fd >= 0; }
    // close's result: on some file systems a write error shows only there.
    int Close() {
        if (fd < 0) return 0;
        const int result = close(fd);
        fd = -1;
        return result;
    }

private:
    int fd;
};

// Runs the system call of one step (call returns true on success), after the test hook where
// one is defined. Returns 0, or the errno value it failed with (never 0 on failure).
template <typename Call>
int RunStep(ReplaceStep step, Call call) {
    if (OnReplaceStep != nullptr) {
        if (const int injected = OnReplaceStep(step)) return injected;
    }
    errno = 0;
    if (call()) return 0;
    return errno != 0 ? errno : EIO;
}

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

// Opened for reading where allowed, so that it can be listed and flushed; else only as a
// place to work in.
int OpenFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES) return fd;
    return open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// What a failed step means: a folder removed meanwhile, or a failure of its own. A local file
// system fails the steps in a removed folder with ENOENT and keeps its handle open with no links;
// a network or FUSE file system fails them, and the handle itself, with ESTALE.
ReplaceResult Failure(int folder, int error) {
    if (error == ESTALE) return ReplaceResult::kNoFolder;
    struct stat info;
    if (fstat(folder, &info) != 0) {
        // A handle that can no longer be examined names a folder that is gone.
        return errno == ESTALE || error == ENOENT ? ReplaceResult::kNoFolder : ReplaceResult::kFailed;
    }
    return error == ENOENT && info.st_nlink == 0 ? ReplaceResult::kNoFolder : ReplaceResult::kFailed;
}

// The start of every hidden name for the file base: ".", as much of base as fits and ".", so
// that with the random part it is never longer than one folder entry may be.
std::string HiddenPrefix(const std::string& base) {
    return "." + base.substr(0, kMostNameBytes - 2 - kRandomBytes) + ".";
}

bool IsRandomLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A new hidden name for the file base: its prefix and random letters and digits.
std::string HiddenName(const std::string& base) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = HiddenPrefix(base);
    for (std::size_t i = 0; i < kRandomBytes; ++i) name += kLetters[pick(random)];
    return name;
}

bool IsHiddenNameOf(const std::string& name, const std::string& prefix) {
    return name.size() == prefix.size() + kRandomBytes && name.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), IsRandomLetter);
}

// Removes what saves of base that were killed left in folder: regular files with exactly the
// hidden names made for base, last written more than an hour ago. Best effort: an unreadable
// folder is not cleaned, and nothing here fails the save.
void RemoveStaleHiddenFiles(int folder, const std::string& base) {
    const int listing_fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing_fd < 0) return;
    DIR* listing = fdopendir(listing_fd);
    if (listing == nullptr) {
        close(listing_fd);
        return;
    }
    const std::string prefix = HiddenPrefix(base);
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
        if (IsHiddenNameOf(entry->d_name, prefix)) names.emplace_back(entry->d_name);
    }
    closedir(listing);
    const std::time_t now = std::time(nullptr);
    for (const std::string& name : names) {
        struct stat info;
        if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            now - info.st_mtime > kStaleSeconds) {
            unlinkat(folder, name.c_str(), 0);
        }
    }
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
// (hidden) only once it is complete. Returns 0, or the errno value of the failure, also where
// the file system or /proc does not allow it; a failure leaves no name.
int WriteUnnamed(int folder, const std::string& base, const std::string& bytes, const Attributes& attributes,
                 std::string& placed) {
    int fd = -1;
    int error = RunStep(ReplaceStep::kCreateUnnamed, [&] {
        fd = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        return fd >= 0;
    });
    if (error != 0) return error;
    Descriptor file(fd);
    error = RunStep(ReplaceStep::kWrite, [&] { return Fill(fd, bytes, attributes); });
    if (error != 0) return error;
    const std::string by_descriptor = "/proc/self/fd/" + std::to_string(fd);
    error = EEXIST;
    for (int attempt = 0; error == EEXIST && attempt < kMostNameAttempts; ++attempt) {
        placed = HiddenName(base);
        error = RunStep(ReplaceStep::kName, [&] {
            return linkat(AT_FDCWD, by_descriptor.c_str(), folder, placed.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                   (errno != EEXIST && linkat(fd, "", folder, placed.c_str(), AT_EMPTY_PATH) == 0);
        });
    }
    return error;
}

// Writes the content under a hidden name, which a killed process leaves behind. Returns 0, or
// the errno value of the failure, after which nothing is left.
int WriteHidden(int folder, const std::string& base, const std::string& bytes, const Attributes& attributes,
                std::string& placed) {
    int fd = -1;
    int error = EEXIST;
    for (int attempt = 0; error == EEXIST && attempt < kMostNameAttempts; ++attempt) {
        placed = HiddenName(base);
        error = RunStep(ReplaceStep::kCreateNamed, [&] {
            fd = openat(folder, placed.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            return fd >= 0;
        });
    }
    if (error != 0) return error;
    Descriptor file(fd);
    error = RunStep(ReplaceStep::kWrite, [&] { return Fill(fd, bytes, attributes); });
    if (file.Close() != 0 && error == 0) error = errno != 0 ? errno : EIO;
    if (error != 0) unlinkat(folder, placed.c_str(), 0);
    return error;
}

// Why a file could not be looked at or opened for reading, from the system's error number.
ReadResult ReadFailureOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return ReadResult::kNotFound;
        case EACCES:
        case EPERM:
            return ReadResult::kPermissionDenied;
        case EISDIR:
            return ReadResult::kFolder;
        case ENXIO:  // a socket, or a device with nothing behind it
            return ReadResult::kNotRegularFile;
        default:
            return ReadResult::kFailed;
    }
}

// What a name that is not a regular file is.
ReadResult KindOf(const struct stat& info) {
    return S_ISDIR(info.st_mode) ? ReadResult::kFolder : ReadResult::kNotRegularFile;
}

}  // namespace

ReadResult ReadRegularFile(const std::string& path, std::size_t max_bytes, std::string& bytes) {
    bytes.clear();
    if (path.empty()) return ReadResult::kNotFound;
    // Looked at before opening, so that a device is never opened (opening some acts on them).
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return ReadFailureOf(errno);
    if (!S_ISREG(info.st_mode)) return KindOf(info);
    // Non-blocking, so that opening a pipe put there meanwhile returns at once; a regular file
    // ignores the flag.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ReadFailureOf(errno);
    ReadResult result = ReadResult::kRead;
    if (fstat(fd, &info) != 0) {
        result = ReadResult::kFailed;
    } else if (!S_ISREG(info.st_mode)) {
        result = KindOf(info);
    } else if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
        result = ReadResult::kTooLarge;
    }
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
    const std::string base = BaseName(target);
    // Every step names its files relative to this one handle: a folder moved or replaced by a
    // link meanwhile is still the one written and cleaned up, and a removed one fails every
    // step, so no file is ever left in a folder the save did not mean.
    Descriptor folder(OpenFolder(ParentFolder(target)));
    if (!folder.IsOpen()) {
        return errno == ENOENT || errno == ESTALE ? ReplaceResult::kNoFolder : ReplaceResult::kFailed;
    }
    RemoveStaleHiddenFiles(folder.get(), base);

    Attributes attributes{};
    attributes.replacing = RunStep(ReplaceStep::kLookAtFile, [&] {
                               return fstatat(folder.get(), base.c_str(), &attributes.old_file, 0) == 0;
                           }) == 0;
    // A folder, pipe or device is never replaced by a file, as on Windows.
    if (attributes.replacing && !S_ISREG(attributes.old_file.st_mode)) return ReplaceResult::kFailed;
    if (attributes.replacing) {
        // What a careful editor refuses to replace: a file nobody may write, or one this user
        // may not write. The superuser passes the access check, so the bits are looked at too.
        if ((attributes.old_file.st_mode & 0222) == 0) return ReplaceResult::kReadOnly;
        const int error = RunStep(ReplaceStep::kCheckPermission, [&] {
            return faccessat(folder.get(), base.c_str(), W_OK, AT_EACCESS) == 0;
        });
        // Only a refusal is read-only; a file or folder gone meanwhile is not.
        if (error == EACCES || error == EPERM || error == EROFS) return ReplaceResult::kReadOnly;
        if (error != 0) return Failure(folder.get(), error);
    }
    attributes.mode = attributes.replacing ? (attributes.old_file.st_mode & 07777)
                                           : (0666 & ~CurrentUmask());

    std::string placed;
    int error = WriteUnnamed(folder.get(), base, bytes, attributes, placed);
    if (error != 0) error = WriteHidden(folder.get(), base, bytes, attributes, placed);
    if (error != 0) return Failure(folder.get(), error);
    error = RunStep(ReplaceStep::kPlace, [&] {
        return renameat(folder.get(), placed.c_str(), folder.get(), base.c_str()) == 0;
    });
    if (error != 0) {
        unlinkat(folder.get(), placed.c_str(), 0);
        return Failure(folder.get(), error);
    }
    // Makes the rename itself durable; a failure here does not undo a completed save.
    RunStep(ReplaceStep::kSyncFolder, [&] { return fsync(folder.get()) == 0; });
    return ReplaceResult::kReplaced;
}
