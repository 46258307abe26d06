#include "files/file_access.h"

#include "files/program_file.h"
#include "support/unique_folder.h"
#include "support/printers.h"
#include "xml/xml_tag.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

// Saving and reading program files through the Windows functions (wide paths, replace in one step).

namespace {

namespace fs = std::filesystem;

// A folder and a file name with letters outside ASCII and outside the ANSI code page.
const char kFolderName[] = "Programme F\xC3\xBCtterung \xE6\x97\xA5\xE6\x9C\xAC";
const char kFileName[] = "Wochenplan \xC3\xA4\xC3\xB6 \xCE\xB1\xCE\xB2.qvl";

std::string Utf8(const fs::path& path) { return path.u8string(); }

fs::path FromUtf8(const std::string& text) { return fs::u8path(text); }

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(Utf8(entry.path().filename()));
    return names;
}

XML_Tag SmallRoot(const char* device) {
    XML_Tag root("Quorvel_9259");
    root.AddAttribute("version", "100");
    root.AddAttribute("device", device);
    return root;
}

std::string Text(const XML_Tag& tag) {
    std::ostringstream out;
    out << tag;
    return out.str();
}

class WindowsFileAccess : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FromUtf8(MakeUniqueTempFolder("tarnel-files-")) / FromUtf8(kFolderName);
        fs::create_directory(dir);
        file = dir / FromUtf8(kFileName);
    }
    void TearDown() override {
        // A read-only attribute would stop the removal.
        SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::error_code ignored;
        fs::remove_all(dir.parent_path(), ignored);
    }

    fs::path dir;
    fs::path file;
};

TEST_F(WindowsFileAccess, NonAsciiFolderAndFileNamesRoundTrip) {
    ASSERT_EQ(WriteProgramFile(Utf8(file), SmallRoot("TN3")), SaveResult::kSaved);
    EXPECT_EQ(Entries(dir), std::set<std::string>{kFileName}) << "the file under its own name, no temporary file";
    const XML_Tag back = ReadProgramFile(Utf8(file));
    EXPECT_TRUE(back.valid);
    EXPECT_EQ(Text(back), Text(SmallRoot("TN3")));

    // Saving again replaces the whole content.
    ASSERT_EQ(WriteProgramFile(Utf8(file), SmallRoot("TN3A")), SaveResult::kSaved);
    EXPECT_EQ(ReadBytes(file), Text(SmallRoot("TN3A")) + "\n");
    EXPECT_EQ(Entries(dir), std::set<std::string>{kFileName});
}

TEST_F(WindowsFileAccess, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const std::string old_content = "old content\r\n";
    struct Case { const char* name; std::function<fs::path()> prepare; ReplaceResult result; };
    const Case cases[] = {
        {"read-only file (refused as such)",
         [&] {
             WriteBytes(file, old_content);
             SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_READONLY);
             return file;
         },
         ReplaceResult::kReadOnly},
        {"target is a folder",
         [&] {
             const fs::path folder = dir / "folder.qvl";
             fs::create_directory(folder);
             WriteBytes(folder / "inside.txt", old_content);
             return folder;
         },
         ReplaceResult::kFailed},
        {"folder missing", [&] { return dir / "missing" / "x.qvl"; }, ReplaceResult::kNoFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = c.prepare();
        const std::set<std::string> before = Entries(dir);
        EXPECT_EQ(ReplaceFileContent(Utf8(target), "new content"), c.result);
        EXPECT_EQ(Entries(dir), before);
        if (fs::is_regular_file(target)) {
            EXPECT_EQ(ReadBytes(target), old_content);
        }
        if (fs::is_directory(target)) {
            EXPECT_EQ(ReadBytes(target / "inside.txt"), old_content);
        }
    }
}

// Hidden files that saves of the same file left when they were killed are removed once they
// are more than an hour old; nothing else is.
TEST_F(WindowsFileAccess, StaleHiddenFilesOfTheSameFileAreRemoved) {
    struct Entry {
        std::string name;
        int age_minutes;
        bool removed;
        bool folder = false;
    };
    // As a save names them: ".", the name, ".", the process ID in hexadecimal, "-", a count, ".tmp".
    const std::string prefix = std::string(".") + kFileName + ".";
    const Entry entries[] = {
        {prefix + "1a2b-12345.tmp", 120, true},
        {prefix + "ff-0.tmp", 61, true},
        {prefix + "1a2b-12346.tmp", 59, false},
        {prefix + "1a2b12345.tmp", 120, false},
        {prefix + "1a2b-12x45.tmp", 120, false},
        {prefix + "1a2b-12345.tmp.txt", 120, false},
        {prefix.substr(1) + "1a2b-12345.tmp", 120, false},
        {".other.qvl.1a2b-12345.tmp", 120, false},
        {prefix + "1a2b-99.tmp", 120, false, true},
    };
    std::set<std::string> kept{kFileName};
    for (const Entry& e : entries) {
        const fs::path path = dir / FromUtf8(e.name);
        if (e.folder) fs::create_directory(path);
        else WriteBytes(path, "left over");
        const HANDLE handle = CreateFileW(path.wstring().c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE) << e.name;
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        ULARGE_INTEGER when;
        when.LowPart = now.dwLowDateTime;
        when.HighPart = now.dwHighDateTime;
        when.QuadPart -= static_cast<ULONGLONG>(e.age_minutes) * 60 * 10000000;
        const FILETIME written{when.LowPart, when.HighPart};
        EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &written)) << e.name;
        CloseHandle(handle);
        if (!e.removed) kept.insert(e.name);
    }
    ASSERT_EQ(WriteProgramFile(Utf8(file), SmallRoot("TN3")), SaveResult::kSaved);
    EXPECT_EQ(Entries(dir), kept);
}

TEST_F(WindowsFileAccess, ReadingOnlyRegularFiles) {
    constexpr std::size_t kBound = 1024;
    std::string bytes = "unchanged";
    EXPECT_EQ(ReadRegularFile(Utf8(dir / "missing.qvl"), kBound, bytes), ReadResult::kFailed);
    EXPECT_EQ(ReadRegularFile(Utf8(dir), kBound, bytes), ReadResult::kFailed) << "a folder";
    EXPECT_EQ(ReadRegularFile("NUL", kBound, bytes), ReadResult::kFailed) << "a device";
    EXPECT_EQ(ReadRegularFile("", kBound, bytes), ReadResult::kFailed);
    WriteBytes(file, std::string(kBound + 1, 'x'));
    EXPECT_EQ(ReadRegularFile(Utf8(file), kBound, bytes), ReadResult::kTooLarge);
    EXPECT_EQ(bytes, "unchanged");

    WriteBytes(file, std::string("a\0b\r\n", 5));
    ASSERT_EQ(ReadRegularFile(Utf8(file), kBound, bytes), ReadResult::kRead);
    EXPECT_EQ(bytes, std::string("a\0b\r\n", 5)) << "bytes as they are, no text-mode translation";
}

TEST_F(WindowsFileAccess, PathThatIsNotUtf8IsRefused) {
    const std::string not_utf8 = Utf8(dir) + "\\\xFF\xFE.qvl";
    EXPECT_EQ(ReplaceFileContent(not_utf8, "x"), ReplaceResult::kFailed);
    std::string bytes;
    EXPECT_EQ(ReadRegularFile(not_utf8, 1024, bytes), ReadResult::kFailed);
    EXPECT_TRUE(Entries(dir).empty());
}

}  // namespace
