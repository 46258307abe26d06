#include "files/file_access.h"

#include "files/windows_names.h"
#include "files/windows_reparse.h"

#include <windows.h>

#include <aclapi.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Longest name of one folder entry, in UTF-16 units (NTFS, exFAT and FAT long names).
constexpr std::size_t kMostNameUnits = 255;
// Longest chain of symbolic links followed by hand (dangling ones); Windows itself stops at 63.
constexpr int kMostLinkHops = 63;
// The attributes a replaced file keeps; the others describe the storage, not the user's choice.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// UTF-8 to the UTF-16 the wide Windows functions take; false for text that is not UTF-8.
bool ToWide(const std::string& utf8, std::wstring& wide) {
    wide.clear();
    if (utf8.empty()) return true;
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                           static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0) return false;
    wide.resize(static_cast<std::size_t>(length));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                               wide.data(), length) == length;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

// path made absolute and normalized ("/" as "\", "." and ".." resolved), without a "\\?\"
// prefix; false when Windows cannot make it so. Works at any length.
bool FullPath(const std::wstring& path, std::wstring& full) {
    if (StartsWith(path, L"\\\\?\\") || StartsWith(path, L"\\\\.\\")) {
        full = path;
        return true;
    }
    full.assign(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
        full.assign(length, L'\0');
        length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (length == 0 || length >= full.size()) return false;
    full.resize(length);
    return true;
}

// The form of a full path the wide functions take at any length: the "\\?\" prefix lifts the
// 260-character limit (it needs an absolute, normalized path, which FullPath gives).
std::wstring Long(const std::wstring& full) {
    if (StartsWith(full, L"\\\\?\\") || StartsWith(full, L"\\\\.\\")) return full;
    if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// A "\\?\" path as Windows returns it, in the plain form FullPath gives.
std::wstring Plain(const std::wstring& path) {
    if (StartsWith(path, L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
    if (StartsWith(path, L"\\\\?\\") && path.size() >= 6 && path[5] == L':') return path.substr(4);
    return path;
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring NameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

class FileHandle {
public:
    explicit FileHandle(HANDLE i_handle) : handle(i_handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle; }
    bool Close() {
        if (!IsOpen()) return true;
        const bool closed = CloseHandle(handle) != 0;
        handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle;
};

bool WriteAll(HANDLE file, const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0) return false;
        data += written;
        left -= written;
    }
    return true;
}

// The final name of the existing file at full (through every link and junction on the way);
// false when it does not open or Windows cannot name it.
bool FinalPathOf(const std::wstring& full, std::wstring& final_path) {
    FileHandle file(CreateFileW(Long(full).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.IsOpen()) return false;
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file.get(), name.data(), static_cast<DWORD>(name.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length >= name.size()) {
        name.assign(length + 1, L'\0');
        length = GetFinalPathNameByHandleW(file.get(), name.data(), static_cast<DWORD>(name.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    if (length == 0 || length >= name.size()) return false;
    name.resize(length);
    final_path = Plain(name);
    return true;
}

// The path the link at full names, made full; false when full is no symbolic link or junction.
bool ReadLink(const std::wstring& full, std::wstring& next) {
    FileHandle link(CreateFileW(Long(full).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                nullptr));
    if (!link.IsOpen()) return false;
    std::vector<unsigned char> data(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD size = 0;
    if (!DeviceIoControl(link.get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                         static_cast<DWORD>(data.size()), &size, nullptr)) {
        return false;
    }
    std::wstring target;
    bool relative = false;
    if (!LinkTargetFromReparseData(data.data(), size, target, relative)) return false;
    if (relative) {
        // "\x" is relative to the link's drive, anything else to its folder.
        const std::wstring folder = FolderOf(full);
        const bool drive = folder.size() >= 2 && folder[1] == L':';
        target = target[0] == L'\\' && drive ? folder.substr(0, 2) + target : folder + L"\\" + target;
    }
    return FullPath(target, next);
}

// The file a save of full writes: full itself, or the file its symbolic links finally name,
// which need not exist (a dangling link names the file to create). False for a loop or a
// link that cannot be read.
bool FollowLinks(const std::wstring& full, std::wstring& target) {
    target = full;
    for (int hop = 0; hop <= kMostLinkHops; ++hop) {
        // An existing file: Windows follows the whole chain itself.
        std::wstring final_path;
        if (FinalPathOf(target, final_path)) {
            target = final_path;
            return true;
        }
        const DWORD attributes = GetFileAttributesW(Long(target).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
        // A link whose target is missing: one step by hand.
        std::wstring next;
        if (!ReadLink(target, next)) return false;
        target = next;
    }
    return false;
}

// name cut to at most units UTF-16 units, never between the two halves of a surrogate pair.
std::wstring Capped(const std::wstring& name, std::size_t units) {
    if (name.size() <= units) return name;
    std::size_t end = units;
    if (end > 0 && name[end - 1] >= 0xD800 && name[end - 1] <= 0xDBFF) --end;
    return name.substr(0, end);
}

// Every hidden name made for a file name: the start "." as much of the name as fits and ".",
// then the process ID in hexadecimal, "-" and a decimal count, then ".tmp". The name is cut so
// that the longest such name (8 hexadecimal digits, 10 decimal ones) is one folder entry.
const wchar_t kHiddenSuffix[] = L".tmp";
constexpr std::size_t kLongestHiddenMiddle = 8 + 1 + 10;
std::wstring HiddenPrefix(const std::wstring& name) {
    const std::size_t suffix_length = sizeof kHiddenSuffix / sizeof kHiddenSuffix[0] - 1;
    return L"." + Capped(name, kMostNameUnits - 2 - kLongestHiddenMiddle - suffix_length) + L".";
}

bool IsHiddenNameOf(const std::wstring& entry, const std::wstring& prefix) {
    const std::size_t suffix_length = sizeof kHiddenSuffix / sizeof kHiddenSuffix[0] - 1;
    if (entry.size() <= prefix.size() + suffix_length || entry.compare(0, prefix.size(), prefix) != 0 ||
        entry.compare(entry.size() - suffix_length, suffix_length, kHiddenSuffix) != 0) {
        return false;
    }
    const std::wstring middle = entry.substr(prefix.size(), entry.size() - prefix.size() - suffix_length);
    const std::size_t dash = middle.find(L'-');
    if (dash == 0 || dash == std::wstring::npos || dash + 1 == middle.size()) return false;
    const auto is_digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    const auto is_hex = [&](wchar_t c) { return is_digit(c) || (c >= L'a' && c <= L'f'); };
    return std::all_of(middle.begin(), middle.begin() + static_cast<std::ptrdiff_t>(dash), is_hex) &&
           std::all_of(middle.begin() + static_cast<std::ptrdiff_t>(dash) + 1, middle.end(), is_digit);
}

// Removes what saves of target that were killed left beside it: files with exactly the hidden
// names made for it, last written more than an hour ago (no save takes so long). Best effort:
// nothing here fails the save.
void RemoveStaleHiddenFiles(const std::wstring& target) {
    const std::wstring folder = FolderOf(target) + L"\\";
    const std::wstring prefix = HiddenPrefix(NameOf(target));
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(Long(folder + prefix + L"*" + kHiddenSuffix).c_str(), FindExInfoBasic,
                                           &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return;
    FILETIME now_time;
    GetSystemTimeAsFileTime(&now_time);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    constexpr unsigned long long kStaleTicks = 60ull * 60 * 10000000;  // an hour in 100 ns
    std::vector<std::wstring> stale;
    do {
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
            IsHiddenNameOf(found.cFileName, prefix) && ticks(now_time) > ticks(found.ftLastWriteTime) &&
            ticks(now_time) - ticks(found.ftLastWriteTime) > kStaleTicks) {
            stale.push_back(folder + found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    for (const std::wstring& path : stale) DeleteFileW(Long(path).c_str());
}

// A new, empty, hidden file beside target (see HiddenPrefix); false with the Windows error code
// in error when none could be made.
bool CreateTemporaryBeside(const std::wstring& target, std::wstring& temp_path, HANDLE& handle, DWORD& error) {
    const std::wstring start = FolderOf(target) + L"\\" + HiddenPrefix(NameOf(target));
    const unsigned long process = GetCurrentProcessId();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        wchar_t middle[40];
        swprintf(middle, sizeof middle / sizeof middle[0], L"%lx-%u", process,
                 static_cast<unsigned>(GetTickCount()) + attempt);
        temp_path = start + middle + kHiddenSuffix;
        handle = CreateFileW(Long(temp_path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN,
                             nullptr);
        if (handle != INVALID_HANDLE_VALUE) return true;
        error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

// Gives the file at to the access rules of the file at from (best effort): inherited entries
// come from the folder again, explicit ones are copied, a protected list stays protected.
void CopyAccessRules(const std::wstring& from, const std::wstring& to) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(from.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                              nullptr, &descriptor) != ERROR_SUCCESS) {
        return;
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (GetSecurityDescriptorControl(descriptor, &control, &revision)) {
        const SECURITY_INFORMATION protection =
            (control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION;
        std::wstring to_name = to;
        SetNamedSecurityInfoW(to_name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | protection, nullptr,
                              nullptr, dacl, nullptr);
    }
    LocalFree(descriptor);
}

// Puts the complete file temp in the place of the existing file target. ReplaceFileW keeps
// target's access rules, owner, attributes and other streams. Where it reports that it could
// not replace and left target as it was, a plain rename does it, with the rules copied over.
bool PutInPlaceOf(const std::wstring& target, const std::wstring& temp) {
    const std::wstring long_target = Long(target);
    const std::wstring long_temp = Long(temp);
    if (ReplaceFileW(long_target.c_str(), long_temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
        return true;
    }
    switch (GetLastError()) {
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
            // Both files kept their names: the old one is untouched.
            CopyAccessRules(long_target, long_temp);
            return MoveFileExW(long_temp.c_str(), long_target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
            // The old file is gone and the new one still has its temporary name: it must go
            // in place now, as the only copy left.
            return MoveFileExW(long_temp.c_str(), long_target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
        default:
            return false;
    }
}

// Why a file could not be opened for reading, from the system's error code.
ReadResult ReadFailureOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
        case ERROR_FILENAME_EXCED_RANGE:
            return ReadResult::kNotFound;
        case ERROR_ACCESS_DENIED:
            return ReadResult::kPermissionDenied;
        default:
            return ReadResult::kFailed;
    }
}

}  // namespace

ReadResult ReadRegularFile(const std::string& path, std::size_t max_bytes, std::string& bytes) {
    if (path.empty()) return ReadResult::kNotFound;
    std::wstring wide_path;
    std::wstring full;
    if (!ToWide(path, wide_path)) return ReadResult::kUnusableName;
    if (!FullPath(wide_path, full)) return ReadResult::kNotFound;
    // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS (access denied): tell it first.
    const DWORD attributes = GetFileAttributesW(Long(full).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return ReadResult::kFolder;
    }
    FileHandle file(CreateFileW(Long(full).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) return ReadFailureOf(GetLastError());
    // A pipe or a device (CON, a COM port) could block forever.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) return ReadResult::kNotRegularFile;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return ReadResult::kFailed;
    if (static_cast<unsigned long long>(size.QuadPart) > max_bytes) return ReadResult::kTooLarge;
    // One byte more than the bound: a file that grew meanwhile is still refused.
    std::string content(max_bytes + 1, '\0');
    std::size_t filled = 0;
    while (filled < content.size()) {
        DWORD count = 0;
        const std::size_t want = std::min<std::size_t>(content.size() - filled, 1u << 30);
        if (!ReadFile(file.get(), content.data() + filled, static_cast<DWORD>(want), &count, nullptr)) {
            return ReadResult::kFailed;
        }
        if (count == 0) break;
        filled += count;
    }
    if (filled > max_bytes) return ReadResult::kTooLarge;
    content.resize(filled);
    bytes = std::move(content);
    return ReadResult::kRead;
}

ReplaceResult ReplaceFileContent(const std::string& path, const std::string& bytes) {
    std::wstring wide_path;
    std::wstring full;
    std::wstring target;
    if (path.empty() || !ToWide(path, wide_path)) return ReplaceResult::kFailed;
    // Told before the system sees the name: it would take it for the device and fail the save
    // for another reason, or write to the device.
    const std::size_t slash = path.find_last_of("\\/");
    if (IsWindowsDeviceName(slash == std::string::npos ? path : path.substr(slash + 1))) {
        return ReplaceResult::kReservedName;
    }
    if (!FullPath(wide_path, full) || !FollowLinks(full, target)) return ReplaceResult::kFailed;
    const DWORD attributes = GetFileAttributesW(Long(target).c_str());
    const bool replacing = attributes != INVALID_FILE_ATTRIBUTES;
    if (replacing) {
        // A folder or device is never replaced.
        if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return ReplaceResult::kFailed;
        // A read-only file is one its owner chose to keep.
        if (attributes & FILE_ATTRIBUTE_READONLY) return ReplaceResult::kReadOnly;
    }

    RemoveStaleHiddenFiles(target);
    std::wstring temp_path;
    HANDLE temp_handle = INVALID_HANDLE_VALUE;
    DWORD error = 0;
    if (!CreateTemporaryBeside(target, temp_path, temp_handle, error)) {
        return error == ERROR_PATH_NOT_FOUND ? ReplaceResult::kNoFolder : ReplaceResult::kFailed;
    }
    FileHandle temp(temp_handle);
    bool ok = WriteAll(temp.get(), bytes);
    ok = ok && FlushFileBuffers(temp.get()) != 0;
    ok = temp.Close() && ok;
    // In place, the new file shows the old one's attributes (hidden, archive...), or none.
    const DWORD kept = replacing ? attributes & kKeptAttributes : 0;
    ok = ok && SetFileAttributesW(Long(temp_path).c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL) != 0;
    // One step puts the new file in place, so the old one is either whole or replaced. A new
    // name is not forced over a file that appeared meanwhile.
    ok = ok && (replacing ? PutInPlaceOf(target, temp_path)
                          : MoveFileExW(Long(temp_path).c_str(), Long(target).c_str(), MOVEFILE_WRITE_THROUGH) != 0);
    // Only where ReplaceFileW lost the old file and the new one could not take its place is the
    // temporary file the last copy of the content; then it stays.
    const bool last_copy = replacing && GetFileAttributesW(Long(target).c_str()) == INVALID_FILE_ATTRIBUTES;
    if (!ok && !last_copy) DeleteFileW(Long(temp_path).c_str());
    return ok ? ReplaceResult::kReplaced : ReplaceResult::kFailed;
}
