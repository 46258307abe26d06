#include "files/windows_reparse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Reading link targets from reparse data as FSCTL_GET_REPARSE_POINT returns it. Wine can make
// no Windows symbolic links (CreateSymbolicLinkW there creates nothing), so the data is built
// here byte by byte.

namespace {

// These are the reparse tags that ReparseData writes as the buffer's first four bytes; ReparseData
// adds the flags field only for kSymbolicLink.
constexpr std::uint32_t kSymbolicLink = 0xA000000C;
constexpr std::uint32_t kJunction = 0xA0000003;

// Writes the low byte first and drops any bits above 16; it takes std::size_t so byte lengths can
// be passed directly, for example 22 becomes 0x16 0x00.
void Put16(std::vector<unsigned char>& bytes, std::size_t value) {
    bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    bytes.push_back(static_cast<unsigned char>(value >> 8 & 0xFF));
}

// Writes the low half and then the high half, so kJunction becomes the bytes 03 00 00 A0.
void Put32(std::vector<unsigned char>& bytes, std::uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

// Reparse data of the given tag: substitute name, then print name, little-endian UTF-16;
// symbolic links carry flags before the names.
std::vector<unsigned char> ReparseData(std::uint32_t tag, const std::wstring& substitute, const std::wstring& print,
                                       std::uint32_t flags = 0) {
    std::vector<unsigned char> body;
    // These are the substitute name's offset (0), the substitute name's length in bytes, the print
    // name's offset right after it, and the print name's length.
    Put16(body, 0);
    Put16(body, substitute.size() * 2);
    Put16(body, substitute.size() * 2);
    Put16(body, print.size() * 2);
    if (tag == kSymbolicLink) Put32(body, flags);
    // The names are stored back to back without a terminator, each wchar_t cut to 16 bits. For
    // "..\plan.qvl" (11 characters) with flags, the body is 8 + 4 + 44 = 56 bytes and the whole
    // buffer 64.
    for (const wchar_t c : substitute + print) Put16(body, static_cast<std::uint16_t>(c));
    std::vector<unsigned char> bytes;
    Put32(bytes, tag);
    // The header holds the tag, the body's length and a zero reserved field, 8 bytes in all, so
    // the body starts at offset 8.
    Put16(bytes, body.size());
    Put16(bytes, 0);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

TEST(WindowsReparseData, LinksAndJunctionsNameTheirTargets) {
    struct Case {
        const char* name;
        std::vector<unsigned char> data;
        std::wstring target;
        bool relative;
    };
    const Case cases[] = {
        {"absolute symbolic link",
         ReparseData(kSymbolicLink, L"\\??\\C:\\Daten\\Wochenplan \u00e4.qvl", L"C:\\Daten\\Wochenplan \u00e4.qvl"),
         L"\\\\?\\C:\\Daten\\Wochenplan \u00e4.qvl", false},
        {"relative symbolic link", ReparseData(kSymbolicLink, L"..\\plan.qvl", L"..\\plan.qvl", 1), L"..\\plan.qvl",
         true},
        {"link to a share", ReparseData(kSymbolicLink, L"\\??\\UNC\\server\\share\\p.qvl", L"\\\\server\\share\\p.qvl"),
         L"\\\\?\\UNC\\server\\share\\p.qvl", false},
        {"junction", ReparseData(kJunction, L"\\??\\D:\\Programme", L"D:\\Programme"), L"\\\\?\\D:\\Programme", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring target;
        // relative starts opposite to the expected value, so the test passes only if the call
        // writes it.
        bool relative = !c.relative;
        ASSERT_TRUE(LinkTargetFromReparseData(c.data.data(), c.data.size(), target, relative));
        EXPECT_EQ(target, c.target);
        EXPECT_EQ(relative, c.relative);
    }
}

TEST(WindowsReparseData, OtherReparsePointsAndDamagedDataAreNoLinks) {
    const std::vector<unsigned char> link = ReparseData(kSymbolicLink, L"\\??\\C:\\p.qvl", L"C:\\p.qvl");
    std::vector<unsigned char> name_past_end = link;
    name_past_end[8 + 2] = 0xF0;  // the substitute name's length
    std::vector<unsigned char> odd_length = link;
    // A length of 3 bytes is not a whole number of UTF-16 units.
    odd_length[8 + 2] = 3;
    std::vector<unsigned char> longer_than_given = link;
    // Byte 4 is the low byte of the body length; adding 2 claims two more bytes than the buffer
    // handed over holds.
    longer_than_given[4] = static_cast<unsigned char>(longer_than_given[4] + 2);
    struct Case { const char* name; std::vector<unsigned char> data; };
    // Cut short keeps 12 bytes, ending inside the name fields; header only keeps the 8-byte
    // header.
    const Case cases[] = {
        {"deduplicated file", ReparseData(0x80000013, L"x", L"x")},
        {"cut short", std::vector<unsigned char>(link.begin(), link.begin() + 12)},
        {"header only", std::vector<unsigned char>(link.begin(), link.begin() + 8)},
        {"name past the data", name_past_end},
        {"half a character", odd_length},
        {"data longer than handed over", longer_than_given},
        {"empty name", ReparseData(kSymbolicLink, L"", L"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring target = L"unchanged";
        bool relative = false;
        // Every damaged or foreign buffer must make the call return false.
        EXPECT_FALSE(LinkTargetFromReparseData(c.data.data(), c.data.size(), target, relative));
    }
}

}  // namespace
