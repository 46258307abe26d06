/*
 * Tests for WriteProgramFile and ReadProgramFile, which save an XML_Tag tree to a file and read it
 * back, each reporting its outcome as a SaveResult or ProgramReadResult. Every fixture test gets a
 * fresh temporary folder. After successful saves and after refused, failing, killed, size-limited
 * or permission-limited ones, the tests check the exact bytes, the file modes and the set of
 * folder entries. OnReplaceStep lets a test run code before each ReplaceStep of a save, through
 * replace_step_hook. The hook must be set to null again right after that save. The tests that act
 * as another user fork and switch to user 65534 when run as root.
 */
#include "files/program_file.h"

#include "files/replace_steps.h"
#include "support/file_mode.h"
#include "support/file_test_support.h"
#include "support/printers.h"
#include "xml/xml_tag.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// What the test that changes the folder during a save does before each of its steps.
std::function<int(ReplaceStep)> replace_step_hook;
}  // namespace

// Runs before each step of a save and returns the hook's value, or 0 when no hook is set. The
// tests return EOPNOTSUPP or ESTALE from it to make a step fail with that error.
int OnReplaceStep(ReplaceStep step) { return replace_step_hook ? replace_step_hook(step) : 0; }

namespace {

// The exact bytes a save of SimpleRoot must produce: tab indentation, attributes in the order they
// were added, empty elements self-closed, and one extra empty line after the root.
const char kSimpleFile[] =
    "<Quorvel_9259 version=\"100\" device=\"TN3\">\n"
    "\t<TarnelFeeder3>\n"
    "\t\t<options TestRunTime=\"00:00:10\" PauseTime=\"00:15:00\"/>\n"
    "\t\t<FeedInterval start_day=\"254\" start_time=\"00:00:00\" end_day=\"254\" "
    "end_time=\"00:00:00\" on_time=\"00:00:30\" off_time=\"00:15:00\"/>\n"
    "\t</TarnelFeeder3>\n"
    "</Quorvel_9259>\n"
    "\n";

// Builds the tree that kSimpleFile holds. The day attributes are passed as the int 254 and must be
// written as the same text a string would give. The tree has 4 elements and 10 attributes, and
// TooLargeProgramsAreNotWritten relies on that count.
XML_Tag SimpleRoot() {
    XML_Tag root("Quorvel_9259");
    root.AddAttribute("version", "100");
    root.AddAttribute("device", "TN3");
    XML_Tag& body = root.NewChild("TarnelFeeder3");
    XML_Tag& options = body.NewChild("options");
    options.AddAttribute("TestRunTime", "00:00:10");
    options.AddAttribute("PauseTime", "00:15:00");
    XML_Tag& interval = body.NewChild("FeedInterval");
    interval.AddAttribute("start_day", 254);
    interval.AddAttribute("start_time", "00:00:00");
    interval.AddAttribute("end_day", 254);
    interval.AddAttribute("end_time", "00:00:00");
    interval.AddAttribute("on_time", "00:00:30");
    interval.AddAttribute("off_time", "00:15:00");
    return root;
}

// temp is declared before dir, so it is constructed first and dir can copy its path.
class ProgramFile : public ::testing::Test {
protected:
    TempDir temp;
    const fs::path dir{temp.path()};
};

}  // namespace

// Besides the exact bytes, the folder must hold only the saved file, so no temporary file may be
// left behind.
TEST_F(ProgramFile, WritesTheTreeAndOneEmptyLine) {
    const fs::path path = dir / "simple.qvl";
    ASSERT_EQ(WriteProgramFile(path.string(), SimpleRoot()), SaveResult::kSaved);
    EXPECT_EQ(ReadWholeFile(path), kSimpleFile);
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"simple.qvl"});
}

TEST_F(ProgramFile, RoundTrip) {
    XML_Tag root("Quorvel_9259");
    root.AddAttribute("version", "100");
    root.AddAttribute("device", "TN3A");
    XML_Tag& body = root.NewChild("TarnelFeeder3A");
    // The three values are written as int attributes. The round trip compares XmlText, so reading
    // must give back the same text for each number.
    for (int days : {0x14, 0x80, 0xFE}) {
        XML_Tag& interval = body.NewChild("FeedInterval");
        interval.AddAttribute("days", days);
        interval.AddAttribute("start", "20:00:00");
        interval.AddAttribute("stop", "02:00:00");
        interval.AddAttribute("on", "00:00:30");
        interval.AddAttribute("off", "00:15:00");
    }
    const fs::path path = dir / "advanced.qvl";
    ASSERT_EQ(WriteProgramFile(path.string(), root), SaveResult::kSaved);
    // The result argument is optional; this call omits it.
    const XML_Tag back = ReadProgramFile(path.string());
    EXPECT_TRUE(back.valid);
    EXPECT_EQ(XmlText(back), XmlText(root));

    // Saving again replaces the old content entirely.
    ASSERT_EQ(WriteProgramFile(path.string(), SimpleRoot()), SaveResult::kSaved);
    EXPECT_EQ(ReadWholeFile(path), kSimpleFile);
}

TEST_F(ProgramFile, Reading) {
    // CR LF line ends and a trailing blank line must still read as one valid element.
    WriteWholeFile(dir / "crlf.qvl", "<Quorvel_9259 version=\"100\">\r\n</Quorvel_9259>\r\n\r\n");
    // Preset to a value other than the expected one, so the check proves the call set it to kRead.
    ProgramReadResult result = ProgramReadResult::kNotFound;
    const XML_Tag crlf = ReadProgramFile((dir / "crlf.qvl").string(), &result);
    EXPECT_EQ(result, ProgramReadResult::kRead);
    EXPECT_TRUE(crlf.valid);
    EXPECT_EQ(crlf.tag, "Quorvel_9259");
}

// Every file that gives no element says why.
TEST_F(ProgramFile, ReasonsForNotReading) {
    // Used both as the byte order mark case and as a plain file for the "below a file" path.
    WriteWholeFile(dir / "bom.qvl", std::string("\xEF\xBB\xBF") + kSimpleFile);
    // The first 60 bytes end inside the document, so no whole element can be parsed.
    WriteWholeFile(dir / "truncated.qvl", std::string(kSimpleFile).substr(0, 60));
    // Not in the case table; its mode is set to 0 only after the loop.
    WriteWholeFile(dir / "secret.qvl", kSimpleFile);
    // A FIFO with no writer: opening it for reading blocks under POSIX, so the reader must refuse
    // it by its type without blocking.
    ASSERT_EQ(mkfifo((dir / "pipe.qvl").c_str(), 0600), 0);
    // A name that is not UTF-8 is read by its bytes.
    WriteWholeFile(dir / "caf\xE9.qvl", kSimpleFile);
    struct Case {
        const char* name;
        std::string path;
        ProgramReadResult result;
    };
    const Case cases[] = {
        {"missing", (dir / "missing.qvl").string(), ProgramReadResult::kNotFound},
        {"in a missing folder", (dir / "missing" / "x.qvl").string(), ProgramReadResult::kNotFound},
        {"below a file", (dir / "bom.qvl" / "x.qvl").string(), ProgramReadResult::kNotFound},
        {"empty name", "", ProgramReadResult::kNotFound},
        {"folder", dir.string(), ProgramReadResult::kFolder},
        {"pipe (returns, never blocks)", (dir / "pipe.qvl").string(), ProgramReadResult::kNotRegularFile},
        {"device", "/dev/null", ProgramReadResult::kNotRegularFile},
        {"byte order mark", (dir / "bom.qvl").string(), ProgramReadResult::kNotAnElement},
        {"truncated", (dir / "truncated.qvl").string(), ProgramReadResult::kNotAnElement},
        {"name not UTF-8", (dir / "caf\xE9.qvl").string(), ProgramReadResult::kRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Preset to kRead, so every case that expects another result proves the call overwrote it.
        // valid must be true for kRead and false for every other result.
        ProgramReadResult result = ProgramReadResult::kRead;
        const XML_Tag root = ReadProgramFile(c.path, &result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(root.valid, c.result == ProgramReadResult::kRead);
    }

    // With mode 0 the file cannot be opened, and the reader must report kPermissionDenied rather
    // than kNotFound.
    ScopedFileMode unreadable((dir / "secret.qvl").string(), 0);
    ProgramReadResult result = ProgramReadResult::kRead;
    EXPECT_FALSE(ReadProgramFile((dir / "secret.qvl").string(), &result).valid);
    EXPECT_EQ(result, ProgramReadResult::kPermissionDenied);
}

TEST_F(ProgramFile, Permissions) {
    // A fresh file gets 0666 masked by umask 027, which is 0640. The old mask is restored right
    // after the save, before any ASSERT could leave the test with the mask still changed.
    const mode_t old_mask = umask(027);
    const fs::path fresh = dir / "fresh.qvl";
    const SaveResult result = WriteProgramFile(fresh.string(), SimpleRoot());
    umask(old_mask);
    ASSERT_EQ(result, SaveResult::kSaved);
    struct stat info;
    ASSERT_EQ(stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // Replacing a file keeps its mode.
    const fs::path kept = dir / "kept.qvl";
    // 0604 is not what umask 027 gives, so keeping it shows the replacing file copies the old
    // file's mode.
    WriteWholeFile(kept, "old");
    ASSERT_EQ(chmod(kept.c_str(), 0604), 0);
    ASSERT_EQ(WriteProgramFile(kept.string(), SimpleRoot()), SaveResult::kSaved);
    ASSERT_EQ(stat(kept.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
}

// Where a save puts the new content, what it refuses, and that a refusal changes nothing.
TEST_F(ProgramFile, SaveTargets) {
    const std::string old_bytes = "<Quorvel_9259 version=\"100\"/>\n\n";
    // 251 'n' bytes plus ".qvl" make a 255-byte name. Any longer temporary name built from it
    // would not fit, so the save must shorten its hidden names (see
    // StaleHiddenFilesOfTheSameFileAreRemoved).
    const std::string longest_name = std::string(255 - 4, 'n') + ".qvl";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;  // fills the fresh folder
        const char* save_to;                           // relative to the folder
        SaveResult result;
        const char* written;            // the file that then holds the new content, or null
        std::set<std::string> entries;  // the folder afterwards
    };
    const Case cases[] = {
        {"link to a file",
         [&](const fs::path& d) {
             // The link's target is relative, so it resolves in the link's own folder. The save
             // must write real.qvl and leave link.qvl a link.
             WriteWholeFile(d / "real.qvl", old_bytes);
             fs::create_symlink("real.qvl", d / "link.qvl");
         },
         "link.qvl", SaveResult::kSaved, "real.qvl", {"link.qvl", "real.qvl"}},
        {"link to a link to a file in another folder",
         [&](const fs::path& d) {
             fs::create_directory(d / "sub");
             WriteWholeFile(d / "sub/real.qvl", old_bytes);
             // An absolute link inside sub, reached through the relative link below: the chain
             // crosses folders, and the content must land in sub/real.qvl.
             fs::create_symlink(d / "sub/real.qvl", d / "sub/inner");
             fs::create_symlink("sub/inner", d / "link.qvl");
         },
         "link.qvl", SaveResult::kSaved, "sub/real.qvl", {"link.qvl", "sub"}},
        {"dangling link: its target is created",
         [&](const fs::path& d) { fs::create_symlink("new.qvl", d / "link.qvl"); },
         "link.qvl", SaveResult::kSaved, "new.qvl", {"link.qvl", "new.qvl"}},
        {"dangling link into a missing folder",
         [&](const fs::path& d) { fs::create_symlink("nowhere/new.qvl", d / "link.qvl"); },
         "link.qvl", SaveResult::kNoFolder, nullptr, {"link.qvl"}},
        {"link loop",
         [&](const fs::path& d) {
             // Two links pointing at each other can never reach a file. The save must fail with
             // kWriteFailed and create nothing.
             fs::create_symlink("b.qvl", d / "a.qvl");
             fs::create_symlink("a.qvl", d / "b.qvl");
         },
         "a.qvl", SaveResult::kWriteFailed, nullptr, {"a.qvl", "b.qvl"}},
        {"read-only file",
         [&](const fs::path& d) {
             WriteWholeFile(d / "locked.qvl", old_bytes);
             // Read permission only, for everyone. The refusal must be kReadOnly, even though the
             // writable folder would let the file be replaced by a rename.
             fs::permissions(d / "locked.qvl",
                             fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "locked.qvl", SaveResult::kReadOnly, nullptr, {"locked.qvl"}},
        {"link to a read-only file",
         [&](const fs::path& d) {
             WriteWholeFile(d / "locked.qvl", old_bytes);
             // The read-only check must also hold when the save goes through a link to the file.
             fs::permissions(d / "locked.qvl", fs::perms::owner_read);
             fs::create_symlink("locked.qvl", d / "link.qvl");
         },
         "link.qvl", SaveResult::kReadOnly, nullptr, {"link.qvl", "locked.qvl"}},
        {"new file with the longest name", [](const fs::path&) {}, longest_name.c_str(),
         SaveResult::kSaved, longest_name.c_str(), {longest_name}},
        {"existing file with the longest name",
         [&](const fs::path& d) { WriteWholeFile(d / longest_name, old_bytes); }, longest_name.c_str(),
         SaveResult::kSaved, longest_name.c_str(), {longest_name}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so no case sees another case's files.
        TempDir folder;
        const fs::path d = folder.path();
        c.prepare(d);
        // Every file reachable in the folder, through links too, and its bytes.
        const auto contents = [&] {
            std::map<std::string, std::string> files;
            std::error_code no_file;
            for (const auto& entry : fs::recursive_directory_iterator(d)) {
                if (entry.is_regular_file(no_file)) files[entry.path()] = ReadWholeFile(entry.path());
            }
            return files;
        };
        // A snapshot taken before the save. A refused save must leave exactly this.
        std::map<std::string, std::string> expected = contents();

        EXPECT_EQ(WriteProgramFile((d / c.save_to).string(), SimpleRoot()), c.result);

        if (c.written != nullptr) {
            // The written file, and every name that leads to it, holds the new content.
            expected[d / c.written] = kSimpleFile;
            expected[d / c.save_to] = kSimpleFile;
            std::error_code no_file;
            for (auto& [name, bytes] : expected) {
                if (fs::equivalent(name, d / c.written, no_file)) bytes = kSimpleFile;
            }
        }
        EXPECT_EQ(contents(), expected);
        EXPECT_EQ(FolderEntries(d), c.entries);
        // A save that renamed a new file over link.qvl would replace the link with a regular file.
        if (std::string(c.save_to) == "link.qvl") {
            EXPECT_TRUE(fs::is_symlink(d / "link.qvl"));
        }
    }
}

// A file the user may not write is refused also when the system would let the user replace it
// (write permission on the folder), and also for the superuser.
TEST_F(ProgramFile, AFileOfAnotherUserIsRefused) {
    // Only root can fork a child that switches to another user.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    const fs::path path = dir / "theirs.qvl";
    WriteWholeFile(path, kSimpleFile);
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    // The file is root's and writable only by root, while the folder is writable by all. User
    // 65534 could therefore replace the file by renaming, yet the save must still refuse it.
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // setgid comes before setuid, because after dropping to an ordinary user the process can
        // no longer change its group. Exit code 2 marks a failed switch.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        // The child reports through its exit code and leaves with _exit, so no gtest or atexit
        // handlers run in the forked process.
        _exit(WriteProgramFile(path.string(), XML_Tag("Quorvel_9259")) == SaveResult::kReadOnly ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the save as user 65534 was not refused as read-only (status " << status << ")";
    // A refused save must leave both the content and the folder entries unchanged.
    EXPECT_EQ(ReadWholeFile(path), kSimpleFile);
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"theirs.qvl"});
}

// A save killed at any moment leaves the old or the new file, complete, and nothing else the
// user sees in the folder.
TEST_F(ProgramFile, AKilledSaveLeavesNoVisibleFile) {
    const fs::path path = dir / "program.qvl";
    XML_Tag big = SimpleRoot();
    // 256 KiB of padding makes each save take long enough to be killed part of the way through.
    big.AddAttribute("padding", std::string(256 * 1024, 'x'));
    // The full bytes a save of big writes, including the extra line end.
    const std::string new_bytes = XmlText(big) + "\n";
    WriteWholeFile(path, kSimpleFile);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves over and over until it is killed. A killed child may leave hidden
            // temporary files behind.
            for (;;) WriteProgramFile(path.string(), big);
        }
        // The delay is 1000 + (round * 997) % 20000 microseconds. For example, round 3 waits 1000
        // + 2991 = 3991 µs. This spreads the kill moments over roughly 1 to 21 ms.
        usleep(static_cast<useconds_t>(1000 + (round * 997) % 20000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    for (const std::string& name : FolderEntries(dir)) {
        // Names starting with '.' are accepted as leftovers that the user does not see. Any other
        // extra name fails the test.
        EXPECT_TRUE(name == "program.qvl" || name[0] == '.') << "visible leftover " << name;
    }
    const std::string content = ReadWholeFile(path);
    // The file must be complete, either the old content or the new content, never a mix.
    EXPECT_TRUE(content == kSimpleFile || content == new_bytes) << content.size() << " bytes";
}

// Files are refused before reading when larger than the bound, however large.
TEST_F(ProgramFile, SizeBound) {
    std::string at_bound = kSimpleFile;
    // Padded with line ends up to exactly kMaxProgramFileBytes. The extra blank lines must still
    // parse to the same tree as SimpleRoot.
    at_bound.resize(kMaxProgramFileBytes, '\n');
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool valid, too_large;
    };
    const Case cases[] = {
        {"at the bound", [&](const fs::path& p) { WriteWholeFile(p, at_bound); }, true, false},
        {"one byte over", [&](const fs::path& p) { WriteWholeFile(p, at_bound + "\n"); }, false, true},
        {"100 MB (sparse)",
         [&](const fs::path& p) {
             WriteWholeFile(p, kSimpleFile);
             // resize_file extends the file with a hole, so it reports 100 MB without 100 MB being
             // written.
             fs::resize_file(p, 100u * 1000 * 1000);
         },
         false, true},
        {"missing", [](const fs::path&) {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / "file.qvl";
        // Removes the previous case's file. The "missing" case relies on this and must not report
        // kTooLarge.
        fs::remove(path);
        c.make(path);
        ProgramReadResult result = ProgramReadResult::kRead;
        const XML_Tag root = ReadProgramFile(path.string(), &result);
        EXPECT_EQ(root.valid, c.valid);
        EXPECT_EQ(result == ProgramReadResult::kTooLarge, c.too_large);
        if (c.valid) {
            EXPECT_EQ(XmlText(root), XmlText(SimpleRoot()));
        }
    }
}

TEST_F(ProgramFile, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    const std::string old_bytes = "<Quorvel_9259 version=\"100\"/>\n\n";
    struct Case {
        const char* name;
        // prepare runs inside the loop, after old.qvl has been rewritten.
        std::function<fs::path()> prepare;  // returns the path to save to
        fs::path folder;                    // checked for leftovers
        SaveResult result;
    };
    const fs::path plain_file = dir / "plain";
    const fs::path old_file = dir / "old.qvl";
    const fs::path non_empty_folder = dir / "folder.qvl";
    const Case cases[] = {
        {"parent is a regular file",
         [&] {
             // The parent of the target is a regular file. This counts as a write failure, not as
             // a missing folder.
             WriteWholeFile(plain_file, old_bytes);
             return plain_file / "x.qvl";
         },
         dir, SaveResult::kWriteFailed},
        {"folder does not exist", [&] { return dir / "nowhere" / "x.qvl"; }, dir, SaveResult::kNoFolder},
        {"target is a non-empty folder",
         [&] {
             fs::create_directory(non_empty_folder);
             WriteWholeFile(non_empty_folder / "inside", old_bytes);
             // Saving onto a folder must fail and leave the folder and its content alone. This is
             // checked after the loop.
             return non_empty_folder;
         },
         dir, SaveResult::kWriteFailed},
        {"target is a pipe",
         [&] {
             const fs::path pipe = dir / "pipe.qvl";
             // Created only if absent, so later cases never fail on an existing FIFO.
             if (!fs::exists(pipe)) mkfifo(pipe.c_str(), 0600);
             return pipe;
         },
         dir, SaveResult::kWriteFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unrelated file in the same folder that each failed save must leave intact.
        WriteWholeFile(old_file, old_bytes);
        const fs::path target = c.prepare();
        // Taken after prepare, so the case's own files are expected. Only a leftover from the save
        // would differ.
        const std::set<std::string> prepared = FolderEntries(c.folder);
        EXPECT_EQ(WriteProgramFile(target.string(), SimpleRoot()), c.result);
        EXPECT_EQ(FolderEntries(c.folder), prepared);
        EXPECT_EQ(ReadWholeFile(old_file), old_bytes);
    }
    EXPECT_EQ(ReadWholeFile(non_empty_folder / "inside"), old_bytes);
    EXPECT_EQ(ReadWholeFile(plain_file), old_bytes);
    // A save that renamed a regular file over the FIFO would pass the entry checks but fail here.
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.qvl")) << "a pipe was replaced by a file";
}

TEST_F(ProgramFile, WriteFailingMidwayLeavesTheOldFile) {
    const fs::path path = dir / "program.qvl";
    const std::string old_bytes = kSimpleFile;
    WriteWholeFile(path, old_bytes);
    XML_Tag big = SimpleRoot();
    // 64 KiB of padding is far beyond the 1024-byte limit set below.
    big.AddAttribute("padding", std::string(1 << 16, 'x'));

    // A file size limit makes write() fail part of the way through, even for root.
    struct rlimit old_limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    struct rlimit small = old_limit;
    small.rlim_cur = 1024;
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG instead of killing the
    // process. The signal is ignored before the limit is lowered and restored after the limit is
    // raised again.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const SaveResult result = WriteProgramFile(path.string(), big);
    // Restored before any ASSERT, so a failure cannot leave the small limit in force for later
    // tests.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(result, SaveResult::kWriteFailed);
    EXPECT_EQ(ReadWholeFile(path), old_bytes);
    // No temporary file of the failed save may remain.
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"program.qvl"});
}

TEST_F(ProgramFile, ReadOnlyFolderLeavesTheOldFile) {
    const fs::path path = dir / "program.qvl";
    WriteWholeFile(path, kSimpleFile);
    // Anybody may write the file itself; only the folder forbids the save.
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    // 0555 forbids creating or renaming entries in the folder, while the file itself stays
    // writable.
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    if (geteuid() != 0) {
        EXPECT_EQ(WriteProgramFile(path.string(), SimpleRoot()), SaveResult::kWriteFailed);
    } else {
        // Root writes into read-only folders: the save runs as an ordinary user instead.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            _exit(WriteProgramFile(path.string(), SimpleRoot()) == SaveResult::kWriteFailed ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the save as user 65534 did not fail cleanly (status " << status << ")";
    }
    // Gives back write permission on the folder, so its entries can be removed again.
    chmod(dir.c_str(), 0700);
    EXPECT_EQ(ReadWholeFile(path), kSimpleFile);
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"program.qvl"});
}

// A program that would make a file the reader refuses is not written; the largest that is
// written reads back.
TEST_F(ProgramFile, TooLargeProgramsAreNotWritten) {
    // Adds count FeedInterval children under the body, each with one attribute "p" of padding 'x'
    // bytes.
    const auto with_intervals = [](std::size_t count, std::size_t padding) {
        XML_Tag root = SimpleRoot();
        XML_Tag& body = root.children[0];
        for (std::size_t i = 0; i < count; ++i) {
            body.NewChild("FeedInterval").AddAttribute("p", std::string(padding, 'x'));
        }
        return root;
    };
    // SimpleRoot holds 4 elements and 10 attributes.
    const std::size_t most_elements = kXmlMaxElements - 4;
    // One padded interval: the file (with its extra line end) grows by one byte a padding byte.
    const std::size_t padding_to_bound = kMaxProgramFileBytes - (XmlText(with_intervals(1, 0)).size() + 1);
    struct Case {
        const char* name;
        XML_Tag root;
        SaveResult result;
    };
    const Case cases[] = {
        {"elements at the bound", with_intervals(most_elements, 0), SaveResult::kSaved},
        {"one element more", with_intervals(most_elements + 1, 0), SaveResult::kTooLarge},
        {"file at the size bound", with_intervals(1, padding_to_bound), SaveResult::kSaved},
        {"file one byte over", with_intervals(1, padding_to_bound + 1), SaveResult::kTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / "program.qvl";
        // Each case starts from kSimpleFile, which refused saves must leave in place.
        WriteWholeFile(path, kSimpleFile);
        EXPECT_EQ(WriteProgramFile(path.string(), c.root), c.result);
        EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"program.qvl"});
        // Compared as truth values: the texts are too long to print.
        const std::string expected = c.result == SaveResult::kSaved ? XmlText(c.root) + "\n" : kSimpleFile;
        EXPECT_TRUE(ReadWholeFile(path) == expected);
        // Every case must read back as valid. Saved files show that the writer's bounds match the
        // reader's, and refused ones show that the old file stayed.
        EXPECT_EQ(ReadProgramFile(path.string()).valid, true);
    }
}

TEST_F(ProgramFile, UnwritableContentWritesNothing) {
    const fs::path path = dir / "program.qvl";
    WriteWholeFile(path, kSimpleFile);
    XML_Tag root = SimpleRoot();
    // A double quote inside an attribute value. The save must refuse the tree as
    // kUnwritableContent and write nothing.
    root.children[0].children[0].AddAttribute("note", "say \"hi\"");
    EXPECT_EQ(WriteProgramFile(path.string(), root), SaveResult::kUnwritableContent);
    EXPECT_EQ(ReadWholeFile(path), kSimpleFile);
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"program.qvl"});

    // A refused save to a new name must not create the file at all.
    EXPECT_EQ(WriteProgramFile((dir / "new.qvl").string(), root), SaveResult::kUnwritableContent);
    EXPECT_FALSE(fs::exists(dir / "new.qvl"));
}

namespace {

// Labels for SCOPED_TRACE. The return after the switch covers values outside the enumerators.
const char* StepName(ReplaceStep step) {
    switch (step) {
        case ReplaceStep::kLookAtFile: return "look at the old file";
        case ReplaceStep::kCheckPermission: return "check permission";
        case ReplaceStep::kCreateUnnamed: return "create unnamed";
        case ReplaceStep::kCreateNamed: return "create named";
        case ReplaceStep::kWrite: return "write";
        case ReplaceStep::kName: return "name";
        case ReplaceStep::kPlace: return "place";
        case ReplaceStep::kSyncFolder: return "sync folder";
    }
    return "?";
}

// Every entry under folder, links not followed, as "name" or "name -> link target", with the
// content of regular files.
std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        if (entry.is_symlink()) tree[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file()) tree[name] = ReadWholeFile(entry.path());
        else tree[name] = "(folder)";
    }
    return tree;
}

}  // namespace

// The file's folder moved, replaced by a link to another folder, or removed right before each
// step of a save, with unnamed files and without them: the save goes on in the folder it
// opened, or fails as a folder that is gone; no other file is left anywhere.
TEST_F(ProgramFile, FolderChangedAtEachStepOfASave) {
    enum class Change { kMoved, kReplacedByLink, kRemoved };
    const std::pair<Change, const char*> changes[] = {
        {Change::kMoved, "moved"}, {Change::kReplacedByLink, "replaced by a link"}, {Change::kRemoved, "removed"}};
    const ReplaceStep steps[] = {ReplaceStep::kLookAtFile, ReplaceStep::kCheckPermission, ReplaceStep::kCreateUnnamed,
                                 ReplaceStep::kCreateNamed, ReplaceStep::kWrite,          ReplaceStep::kName,
                                 ReplaceStep::kPlace,      ReplaceStep::kSyncFolder};
    const std::string old_bytes = "<Quorvel_9259 version=\"100\"/>\n\n";
    std::set<ReplaceStep> changed_before;
    // When unnamed is false, the hook fails kCreateUnnamed with EOPNOTSUPP, which drives the save
    // to its hidden named-file way instead.
    for (const bool unnamed : {true, false}) {
        for (const ReplaceStep step : steps) {
            for (const auto& [change, change_name] : changes) {
                SCOPED_TRACE(std::string(unnamed ? "unnamed file, " : "hidden file, ") + change_name +
                             " before: " + StepName(step));
                // A fresh root for each combination, holding work, with the old file, and an empty
                // other.
                TempDir temp_root;
                const fs::path root = temp_root.path();
                const fs::path work = root / "work";
                fs::create_directory(work);
                fs::create_directory(root / "other");
                WriteWholeFile(work / "program.qvl", old_bytes);
                bool changed = false;
                // Makes the change once, at the chosen step. The flag keeps it from happening
                // again if that step comes up more than once.
                replace_step_hook = [&](ReplaceStep now) {
                    if (now == step && !changed) {
                        changed = true;
                        switch (change) {
                            case Change::kMoved: fs::rename(work, root / "moved"); break;
                            case Change::kReplacedByLink:
                                fs::rename(work, root / "moved");
                                fs::create_directory_symlink("other", work);
                                break;
                            case Change::kRemoved: fs::remove_all(work); break;
                        }
                    }
                    // Applies on every call, also after the change, so the chosen way of saving
                    // stays in force.
                    return !unnamed && now == ReplaceStep::kCreateUnnamed ? EOPNOTSUPP : 0;
                };
                const SaveResult result = WriteProgramFile((work / "program.qvl").string(), SimpleRoot());
                // The hook captures this iteration's locals by reference, so it must not stay set
                // past this save.
                replace_step_hook = nullptr;
                // Steps that belong only to the other way of saving never run, and their
                // combinations are skipped.
                if (!changed) continue;  // a step of the other way of saving
                changed_before.insert(step);

                // other must stay an empty folder: nothing may be written through the link that
                // replaced work.
                std::map<std::string, std::string> expected{{"other", "(folder)"}};
                SaveResult expected_result = SaveResult::kSaved;
                switch (change) {
                    case Change::kMoved:
                        expected["moved"] = "(folder)";
                        // The save goes on in the folder it opened, so the new content ends up in
                        // the moved folder.
                        expected["moved/program.qvl"] = kSimpleFile;
                        break;
                    case Change::kReplacedByLink:
                        expected["moved"] = "(folder)";
                        expected["moved/program.qvl"] = kSimpleFile;
                        expected["work"] = "-> other";
                        break;
                    case Change::kRemoved:
                        // Removed after the new file was in place: it was saved, then removed.
                        if (step != ReplaceStep::kSyncFolder) expected_result = SaveResult::kNoFolder;
                        break;
                }
                EXPECT_EQ(result, expected_result);
                EXPECT_EQ(Tree(root), expected);
            }
        }
    }
    // Every step must have been reached by at least one of the two ways of saving.
    EXPECT_EQ(changed_before.size(), std::size(steps)) << "a step was never reached (no unnamed files here?)";
}

// On a network or FUSE file system a folder removed during a save fails every later step with a
// stale handle (ESTALE) instead of ENOENT, while a local look at the folder still finds it: the
// save says the folder is gone, and leaves the old file and nothing else.
TEST_F(ProgramFile, StaleFolderHandleFromEachStepOnIsNoFolder) {
    const ReplaceStep steps[] = {ReplaceStep::kLookAtFile, ReplaceStep::kCheckPermission, ReplaceStep::kCreateUnnamed,
                                 ReplaceStep::kCreateNamed, ReplaceStep::kWrite,          ReplaceStep::kName,
                                 ReplaceStep::kPlace,      ReplaceStep::kSyncFolder};
    const std::string old_bytes = "<Quorvel_9259 version=\"100\"/>\n\n";
    std::set<ReplaceStep> stale_from;
    for (const bool unnamed : {true, false}) {
        for (const ReplaceStep step : steps) {
            SCOPED_TRACE(std::string(unnamed ? "unnamed file, " : "hidden file, ") + "stale from: " + StepName(step));
            TempDir temp_work;
            const fs::path work = temp_work.path();
            WriteWholeFile(work / "program.qvl", old_bytes);
            bool stale = false;
            // Returns ESTALE from the chosen step and from every later step. Earlier steps behave
            // as in FolderChangedAtEachStepOfASave.
            replace_step_hook = [&](ReplaceStep now) {
                if (now == step) stale = true;
                if (stale) return ESTALE;
                return !unnamed && now == ReplaceStep::kCreateUnnamed ? EOPNOTSUPP : 0;
            };
            const SaveResult result = WriteProgramFile((work / "program.qvl").string(), SimpleRoot());
            replace_step_hook = nullptr;
            // The chosen step belongs only to the other way of saving.
            if (!stale) continue;  // a step of the other way of saving
            stale_from.insert(step);
            if (step == ReplaceStep::kSyncFolder) {
                // The new file was in place before the folder went stale.
                EXPECT_EQ(result, SaveResult::kSaved);
                // kSyncFolder comes after the new file is in place, so the save counts as done.
                EXPECT_EQ(Tree(work), (std::map<std::string, std::string>{{"program.qvl", kSimpleFile}}));
            } else {
                EXPECT_EQ(result, SaveResult::kNoFolder);
                // A stale folder at any earlier step leaves the old bytes and no temporary file.
                EXPECT_EQ(Tree(work), (std::map<std::string, std::string>{{"program.qvl", old_bytes}}));
            }
        }
    }
    EXPECT_EQ(stale_from.size(), std::size(steps)) << "a step was never reached (no unnamed files here?)";
}

// Hidden files that saves of the same file left when they were killed are removed once they
// are more than an hour old; nothing else is.
TEST_F(ProgramFile, StaleHiddenFilesOfTheSameFileAreRemoved) {
    const std::string longest_name = std::string(255 - 4, 'n') + ".qvl";
    struct Entry {
        std::string name;
        int age_minutes;
        bool removed;
        enum { kFile, kFolder, kLink } kind = kFile;
    };
    for (const std::string& target : {std::string("program.qvl"), longest_name}) {
        SCOPED_TRACE(target.size() > 20 ? "the longest name" : target);
        // As a save names them: ".", the name (cut to leave room), ".", six letters or digits.
        const std::string prefix = "." + target.substr(0, 255 - 8) + ".";
        // Only regular files with exactly this prefix, exactly six letters or digits, and an age
        // over an hour are removed. 120 and 61 minutes are removed and 59 is kept. Five letters,
        // an underscore, a missing leading dot, another file's name, a folder and a link are all
        // kept.
        const Entry entries[] = {
            {prefix + "Ab12Cd", 120, true},
            {prefix + "zz09ZZ", 61, true},
            {prefix + "Xy98Wv", 59, false},
            {prefix + "Ab12C", 120, false},
            {prefix + "Ab_2Cd", 120, false},
            {prefix.substr(1) + "Ab12Cd", 120, false},
            {".other.qvl.Ab12Cd", 120, false},
            {prefix + "Dir123", 120, false, Entry::kFolder},
            {prefix + "Link12", 120, false, Entry::kLink},
        };
        TempDir folder;
        const fs::path d = folder.path();
        // The save itself creates the target, so it is expected among the kept entries.
        std::set<std::string> kept{target};
        for (const Entry& e : entries) {
            const fs::path path = d / e.name;
            if (e.kind == Entry::kFile) WriteWholeFile(path, "left over");
            if (e.kind == Entry::kFolder) fs::create_directory(path);
            // The target does not exist yet, so this link dangles.
            if (e.kind == Entry::kLink) fs::create_symlink(target, path);
            const timespec when{time(nullptr) - e.age_minutes * 60, 0};
            const timespec times[2] = {when, when};
            // AT_SYMLINK_NOFOLLOW sets the link's own times. Following the dangling link would
            // fail.
            ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << e.name;
            if (!e.removed) kept.insert(e.name);
        }
        ASSERT_EQ(WriteProgramFile((d / target).string(), SimpleRoot()), SaveResult::kSaved);
        EXPECT_EQ(FolderEntries(d), kept);
    }
}
