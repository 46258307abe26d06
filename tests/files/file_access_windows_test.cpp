#include "files/file_access.h"

#include "files/program_file.h"
#include "support/printers.h"
#include "support/unique_folder.h"
#include "support/wine.h"
#include "xml/xml_tag.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

// Saving and reading program files through the Windows functions (wide paths of any length,
// replace in one step keeping what the old file had, links followed, CR LF line ends).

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

// The "\\?\" form of an absolute path, which the wide functions take at any length.
std::wstring Long(const fs::path& path) { return L"\\\\?\\" + path.wstring(); }

// The names in folder, hidden ones included; read with the wide functions, so at any length.
std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((Long(folder) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.insert(Utf8(fs::path(name)));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// Removes folder with everything in it, at any path length, read-only and hidden files
// included; a link is removed, not what it names.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            const bool is_folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                                   !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
            if (is_folder) RemoveTree(path);
            else if (!DeleteFileW(path.c_str())) RemoveDirectoryW(path.c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

DWORD Attributes(const fs::path& path) { return GetFileAttributesW(Long(path).c_str()); }

// The file's access rules (its DACL) in the security descriptor language, e.g. "D:P(A;;FA;;;WD)".
std::wstring AccessRules(const fs::path& path) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.wstring().c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
        return L"(unreadable)";
    }
    LPWSTR text = nullptr;
    ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                         &text, nullptr);
    const std::wstring rules = text != nullptr ? text : L"(unreadable)";
    LocalFree(text);
    LocalFree(descriptor);
    return rules;
}

bool SetAccessRules(const fs::path& path, const std::wstring& rules) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(rules.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
        return false;
    }
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    std::wstring name = path.wstring();
    const bool set = GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) &&
                     SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                                           DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                           nullptr, dacl, nullptr) == ERROR_SUCCESS;
    LocalFree(descriptor);
    return set;
}

// The SID of the user running the test, e.g. "S-1-5-21-...".
std::wstring CurrentUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return L"";
    unsigned char buffer[256];
    DWORD size = 0;
    std::wstring sid;
    if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) {
        LPWSTR text = nullptr;
        if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &text)) sid = text;
        LocalFree(text);
    }
    CloseHandle(token);
    return sid;
}

std::wstring Wide(const char* utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
    if (length > 1) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), length);
    return wide;
}

// Under Wine: the unix name of a Windows path (empty outside Wine).
std::wstring UnixPath(const std::wstring& path) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    const auto unix_name = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unix_name == nullptr) return L"";
    char* name = unix_name(path.c_str());
    const std::wstring wide = name != nullptr ? Wide(name) : L"";
    HeapFree(GetProcessHeap(), 0, name);
    return wide;
}

// Under Wine: starts a unix program, which Wine does like any other (it does not follow it to
// its end, so the caller waits for what the program does).
bool RunUnix(std::wstring command) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// Waits up to 10 s until the file at path is there (or, with present false, gone).
void WaitForFile(const fs::path& path, bool present) {
    for (int i = 0; i < 200 && (GetFileAttributesW(Long(path).c_str()) != INVALID_FILE_ATTRIBUTES) != present; ++i) {
        Sleep(50);
    }
}

// Under Wine: a unix symbolic link to an existing file, made with the system's ln. Wine makes
// no Windows symbolic links (CreateSymbolicLinkW there returns TRUE and creates nothing) but
// shows a unix link to an existing file as that file.
bool MakeUnixLink(const fs::path& link, const std::wstring& target) {
    std::wstring unix_target = target;
    if (target.find(L':') != std::wstring::npos) {
        unix_target = UnixPath(target);
    } else {
        std::replace(unix_target.begin(), unix_target.end(), L'\\', L'/');
    }
    const std::wstring unix_link = UnixPath(link.wstring());
    if (unix_target.empty() || unix_link.empty()) return false;
    if (!RunUnix(L"/bin/ln -s \"" + unix_target + L"\" \"" + unix_link + L"\"")) return false;
    WaitForFile(link, true);
    return true;
}

// Removes the symbolic link, not what it names. Under Wine that takes the unix rm: Wine's
// DeleteFileW on a unix link removes the file it names.
void RemoveSymbolicLink(const fs::path& link) {
    if (!RunningUnderWine()) {
        DeleteFileW(Long(link).c_str());
    } else if (RunUnix(L"/bin/rm -f \"" + UnixPath(link.wstring()) + L"\"")) {
        WaitForFile(link, false);
    }
}

// Makes link a symbolic link to target (absolute, or relative to the link's folder); false where
// this system makes none for this user (Windows without Developer Mode or the privilege).
bool MakeSymbolicLink(const fs::path& link, const std::wstring& target) {
    if (RunningUnderWine()) return MakeUnixLink(link, target);
    return CreateSymbolicLinkW(link.wstring().c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0;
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
    void TearDown() override { RemoveTree(Long(dir.parent_path())); }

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
    EXPECT_EQ(ReadBytes(file), Text(SmallRoot("TN3A")) + kXmlLineEnd);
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

// A name Windows keeps for a device, typed with or without an extension, is refused as such
// before anything is written (the system would take it for the device); a name that only starts
// like one is a file's.
TEST_F(WindowsFileAccess, DeviceNamesAreRefusedAsSuch) {
    for (const char* name : {"con", "CON.qvl", "nul.txt", "Nul.qvl", "com1.qvl", "LPT1", "aux .qvl", "prn.tar.gz"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReplaceFileContent(Utf8(dir / name), "new content"), ReplaceResult::kReservedName);
        EXPECT_EQ(WriteProgramFile(Utf8(dir / name), SmallRoot("TN3")), SaveResult::kReservedName);
        EXPECT_EQ(Entries(dir), std::set<std::string>{}) << "nothing written";
    }
    ASSERT_EQ(WriteProgramFile(Utf8(dir / "console.qvl"), SmallRoot("TN3")), SaveResult::kSaved);
    EXPECT_EQ(Entries(dir), std::set<std::string>{"console.qvl"});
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
    EXPECT_EQ(ReadRegularFile(Utf8(dir / "missing.qvl"), kBound, bytes), ReadResult::kNotFound);
    EXPECT_EQ(ReadRegularFile(Utf8(dir / "missing" / "x.qvl"), kBound, bytes), ReadResult::kNotFound);
    EXPECT_EQ(ReadRegularFile(Utf8(dir), kBound, bytes), ReadResult::kFolder);
    EXPECT_EQ(ReadRegularFile("NUL", kBound, bytes), ReadResult::kNotRegularFile) << "a device";
    EXPECT_EQ(ReadRegularFile("", kBound, bytes), ReadResult::kNotFound);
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
    EXPECT_EQ(ReadRegularFile(not_utf8, 1024, bytes), ReadResult::kUnusableName);
    EXPECT_TRUE(Entries(dir).empty());
}

TEST_F(WindowsFileAccess, SavedFilesEndTheirLinesWithCrLfAndKeepValuesAsTheyAre) {
    XML_Tag root = SmallRoot("TN3");
    root.AddAttribute("note", "two\nlines");
    root.NewChild("TarnelFeeder3").NewChild("options");
    ASSERT_EQ(WriteProgramFile(Utf8(file), root), SaveResult::kSaved);
    const std::string lf_text =
        "<Quorvel_9259 version=\"100\" device=\"TN3\" note=\"two\nlines\">\n"
        "\t<TarnelFeeder3>\n"
        "\t\t<options/>\n"
        "\t</TarnelFeeder3>\n"
        "</Quorvel_9259>\n"
        "\n";
    EXPECT_EQ(ReadBytes(file),
              "<Quorvel_9259 version=\"100\" device=\"TN3\" note=\"two\nlines\">\r\n"
              "\t<TarnelFeeder3>\r\n"
              "\t\t<options/>\r\n"
              "\t</TarnelFeeder3>\r\n"
              "</Quorvel_9259>\r\n"
              "\r\n")
        << "CR LF after every line, the value's own line break as it is";
    EXPECT_EQ(Text(ReadProgramFile(Utf8(file))), Text(root));
    WriteBytes(file, lf_text);
    EXPECT_EQ(Text(ReadProgramFile(Utf8(file))), Text(root)) << "LF line ends read the same";
}

TEST_F(WindowsFileAccess, ReplacedFileKeepsItsAccessRulesAndAttributes) {
    constexpr DWORD kChosen = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    WriteBytes(file, "old");
    // Protected rules of the file's own: the system, the user and everyone may do anything.
    const std::wstring custom = L"D:P(A;;FA;;;SY)(A;;FA;;;" + CurrentUserSid() + L")(A;;FA;;;WD)";
    ASSERT_TRUE(SetAccessRules(file, custom));
    const std::wstring rules = AccessRules(file);
    ASSERT_TRUE(SetFileAttributesW(Long(file).c_str(), kChosen));

    // A new file gets the usual rules and attributes, which differ from the chosen ones.
    const fs::path fresh = dir / "fresh.qvl";
    ASSERT_EQ(ReplaceFileContent(Utf8(fresh), "fresh"), ReplaceResult::kReplaced);
    ASSERT_NE(AccessRules(fresh), rules);
    EXPECT_EQ(Attributes(fresh) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), 0u);

    ASSERT_EQ(ReplaceFileContent(Utf8(file), "new"), ReplaceResult::kReplaced);
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(Attributes(file) & kChosen, kChosen);
    // Wine's ReplaceFileW is a plain rename that carries nothing of the old file over, and Wine
    // keeps no access rules of a file's own: it derives them from the unix mode bits, which the
    // rename takes from the new file. Windows' ReplaceFileW keeps the rules.
    if (!RunningUnderWine()) {
        EXPECT_EQ(AccessRules(file), rules);
    }
    EXPECT_EQ(Entries(dir), (std::set<std::string>{kFileName, "fresh.qvl"}));
}

TEST_F(WindowsFileAccess, SymbolicLinksAreWrittenThroughToTheirTargets) {
    const fs::path target = dir / "target.qvl";
    WriteBytes(target, "old");
    struct Case { const char* name; const char* link; std::wstring names; };
    const Case cases[] = {
        {"absolute link", "absolute.qvl", target.wstring()},
        {"relative link", "relative.qvl", L"target.qvl"},
        {"link to a link", "chain.qvl", L"relative.qvl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path link = dir / c.link;
        if (!MakeSymbolicLink(link, c.names) || ReadBytes(link) != ReadBytes(target)) {
            GTEST_SKIP() << "this Windows makes no symbolic links for this user (Developer Mode is off)";
        }
        ASSERT_EQ(ReplaceFileContent(Utf8(link), c.name), ReplaceResult::kReplaced);
        EXPECT_EQ(ReadBytes(target), c.name);
        // Still a link: what the target holds shows through it.
        WriteBytes(target, "changed");
        EXPECT_EQ(ReadBytes(link), "changed");
    }
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"target.qvl", "absolute.qvl", "relative.qvl", "chain.qvl"}));
    // Under Wine a link whose target is gone can no longer be seen, so neither removed: the
    // links go first.
    for (const char* link : {"chain.qvl", "relative.qvl", "absolute.qvl"}) RemoveSymbolicLink(dir / link);
    EXPECT_EQ(Entries(dir), std::set<std::string>{"target.qvl"});
}

TEST_F(WindowsFileAccess, DanglingLinkCreatesTheFileItNames) {
    SKIP_UNDER_WINE(
        "a dangling unix symbolic link is no file at all to Windows programs (GetFileAttributesW and FindFirstFileW "
        "find nothing, FSCTL_GET_REPARSE_POINT no reparse point; any rename replaces it), and CreateSymbolicLinkW "
        "makes nothing; the link's data is read in WindowsReparseData");
    const fs::path link = dir / "link.qvl";
    if (!MakeSymbolicLink(link, L"sub\\missing.qvl")) {
        GTEST_SKIP() << "this Windows makes no symbolic links for this user (Developer Mode is off)";
    }
    fs::create_directory(dir / "sub");
    ASSERT_EQ(ReplaceFileContent(Utf8(link), "new"), ReplaceResult::kReplaced);
    EXPECT_EQ(ReadBytes(dir / "sub" / "missing.qvl"), "new");
    EXPECT_NE(Attributes(link) & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << "the link stays a link";
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"link.qvl", "sub"}));
}

TEST_F(WindowsFileAccess, LongestNamesAndPathsBeyond260CharactersSaveAndOpen) {
    // The most one folder entry may hold: the temporary name must be cut to fit beside it.
    const std::string longest_name = std::string(251, 'n') + ".qvl";
    // Beyond the 260 characters that bound a Windows path without the "\\?\" form. Wine has
    // no such bound, so under Wine this shows that long paths work, not that the form is used.
    fs::path deep = dir;
    while (deep.wstring().size() <= 300) {
        deep /= std::string(60, 'd');
        ASSERT_TRUE(CreateDirectoryW(Long(deep).c_str(), nullptr));
    }
    struct Case { const char* name; fs::path folder; std::string file_name; };
    const Case cases[] = {
        {"255-character name", dir, longest_name},
        {"path beyond 260 characters", deep, "plan.qvl"},
        {"both", deep, longest_name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = c.folder / c.file_name;
        ASSERT_EQ(WriteProgramFile(Utf8(path), SmallRoot("TN3")), SaveResult::kSaved) << "a new file";
        ASSERT_EQ(WriteProgramFile(Utf8(path), SmallRoot("TN3A")), SaveResult::kSaved) << "replacing it";
        const XML_Tag back = ReadProgramFile(Utf8(path));
        EXPECT_TRUE(back.valid);
        EXPECT_EQ(Text(back), Text(SmallRoot("TN3A")));
        const std::set<std::string> entries = Entries(c.folder);
        EXPECT_EQ(entries.count(c.file_name), 1u);
        for (const std::string& entry : entries) EXPECT_NE(entry[0], '.') << "a temporary file left: " << entry;
    }
}

}  // namespace
