#include "files/windows_reparse.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint32_t kSymbolicLinkTag = 0xA000000C;  // IO_REPARSE_TAG_SYMLINK
constexpr std::uint32_t kMountPointTag = 0xA0000003;    // IO_REPARSE_TAG_MOUNT_POINT (junction)
constexpr std::uint32_t kRelativeFlag = 1;              // SYMLINK_FLAG_RELATIVE
// Tag, data length and a reserved field precede the link's own part.
constexpr std::size_t kHeaderBytes = 8;

std::uint16_t U16(const unsigned char* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

std::uint32_t U32(const unsigned char* at) {
    return static_cast<std::uint32_t>(U16(at)) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
}

}  // namespace

bool LinkTargetFromReparseData(const unsigned char* data, std::size_t size, std::wstring& target,
                               bool& relative) {
    if (data == nullptr || size < kHeaderBytes) return false;
    const std::uint32_t tag = U32(data);
    const std::size_t data_length = U16(data + 4);
    if (kHeaderBytes + data_length > size) return false;
    // Both kinds start with the substitute name's offset and length, then the print name's;
    // a symbolic link adds its flags before the names.
    std::size_t names_start = kHeaderBytes + 8;
    relative = false;
    switch (tag) {
        case kSymbolicLinkTag:
            names_start += 4;
            if (names_start > kHeaderBytes + data_length) return false;
            relative = (U32(data + kHeaderBytes + 8) & kRelativeFlag) != 0;
            break;
        case kMountPointTag:
            if (names_start > kHeaderBytes + data_length) return false;
            break;
        default:
            return false;
    }
    const std::size_t offset = U16(data + kHeaderBytes);
    const std::size_t length = U16(data + kHeaderBytes + 2);
    if (length == 0 || length % 2 != 0 || names_start + offset + length > kHeaderBytes + data_length) return false;
    target.assign(length / 2, L'\0');
    for (std::size_t i = 0; i < target.size(); ++i) {
        target[i] = static_cast<wchar_t>(U16(data + names_start + offset + 2 * i));
    }
    // The substitute name is an NT path; "\??\" names the same place as "\\?\" does for Windows.
    if (!relative && target.compare(0, 4, L"\\??\\") == 0) target[1] = L'\\';
    return true;
}
