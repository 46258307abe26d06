#include "files/file_access.h"

#include <windows.h>

#include <algorithm>
#include <string>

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

// A new, empty, hidden file beside target, named after it with a leading "."; false when none
// could be made.
bool CreateTemporaryBeside(const std::wstring& target, std::wstring& temp_path, HANDLE& handle) {
    const std::size_t slash = target.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
    const std::wstring name = slash == std::wstring::npos ? target : target.substr(slash + 1);
    const unsigned long process = GetCurrentProcessId();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        wchar_t suffix[40];
        swprintf(suffix, sizeof suffix / sizeof suffix[0], L".%lx-%u.tmp", process,
                 static_cast<unsigned>(GetTickCount()) + attempt);
        temp_path = folder + L"." + name + suffix;
        handle = CreateFileW(temp_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (handle != INVALID_HANDLE_VALUE) return true;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return false;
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

    std::wstring temp_path;
    HANDLE temp_handle = INVALID_HANDLE_VALUE;
    if (!CreateTemporaryBeside(target, temp_path, temp_handle)) return ReplaceResult::kFailed;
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
