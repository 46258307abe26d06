#include "files/file_access.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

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

// The file a symbolic link names, so that it is replaced and the link kept; any other path as
// it is.
std::wstring ResolveTarget(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
    FileHandle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.IsOpen()) return path;
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file.get(), resolved.data(), static_cast<DWORD>(resolved.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length >= resolved.size()) {
        resolved.resize(length + 1);
        length = GetFinalPathNameByHandleW(file.get(), resolved.data(), static_cast<DWORD>(resolved.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    if (length == 0 || length >= resolved.size()) return path;
    resolved.resize(length);
    return resolved;
}

// The folder part of target, with its final separator, and the name part.
void SplitPath(const std::wstring& target, std::wstring& folder, std::wstring& name) {
    const std::size_t slash = target.find_last_of(L"\\/");
    folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
    name = slash == std::wstring::npos ? target : target.substr(slash + 1);
}

// The start and end of every hidden name made for the file name: "." name "." before, ".tmp"
// after, with the process ID in hexadecimal, "-" and a decimal count between them.
std::wstring HiddenPrefix(const std::wstring& name) { return L"." + name + L"."; }
const wchar_t kHiddenSuffix[] = L".tmp";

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
    std::wstring folder, name;
    SplitPath(target, folder, name);
    const std::wstring prefix = HiddenPrefix(name);
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW((folder + prefix + L"*" + kHiddenSuffix).c_str(), FindExInfoBasic,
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
    for (const std::wstring& path : stale) DeleteFileW(path.c_str());
}

// A new, empty, hidden file beside target, named after it with a leading "."; false with the
// Windows error code in error when none could be made.
bool CreateTemporaryBeside(const std::wstring& target, std::wstring& temp_path, HANDLE& handle, DWORD& error) {
    std::wstring folder, name;
    SplitPath(target, folder, name);
    const unsigned long process = GetCurrentProcessId();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        wchar_t middle[40];
        swprintf(middle, sizeof middle / sizeof middle[0], L"%lx-%u", process,
                 static_cast<unsigned>(GetTickCount()) + attempt);
        temp_path = folder + HiddenPrefix(name) + middle + kHiddenSuffix;
        handle = CreateFileW(temp_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (handle != INVALID_HANDLE_VALUE) return true;
        error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

}  // namespace

ReadResult ReadRegularFile(const std::string& path, std::size_t max_bytes, std::string& bytes) {
    std::wstring wide_path;
    if (path.empty() || !ToWide(path, wide_path)) return ReadResult::kFailed;
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open.
    FileHandle file(CreateFileW(wide_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // A pipe or a device (CON, a COM port) could block forever.
    if (!file.IsOpen() || GetFileType(file.get()) != FILE_TYPE_DISK) return ReadResult::kFailed;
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
    if (path.empty() || !ToWide(path, wide_path)) return ReplaceResult::kFailed;
    const std::wstring target = ResolveTarget(wide_path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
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
    // The replacement shows as an ordinary file once in place.
    ok = ok && SetFileAttributesW(temp_path.c_str(), FILE_ATTRIBUTE_NORMAL) != 0;
    // One rename puts the new file in place, so the old one is either whole or replaced.
    ok = ok && MoveFileExW(temp_path.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok) DeleteFileW(temp_path.c_str());
    return ok ? ReplaceResult::kReplaced : ReplaceResult::kFailed;
}
