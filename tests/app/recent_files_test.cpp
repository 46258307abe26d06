// File > Open Recent: the files last opened or saved, most recent first, kept in the user's
// configuration folder across a restart; a vanished file is dropped with a message. Settings
// that cannot be read or written cost at most the list, never a message or a crash.

#include "app/recent_files.h"

#include "app/main_frame.h"
#include "app/user_config.h"
#include "support/app_test_support.h"
#include "support/file_mode.h"
#include "support/full_disk.h"
#include "support/gui_test_support.h"
#include "support/user_config_file.h"
#include "support/wx_testing.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#ifndef __WINDOWS__
#include <sys/stat.h>
#endif

namespace {

const char* const kSimpleProgram = "<Quorvel_9259 version=\"100\" device=\"TN3\"/>\n\n";

// Takes every log message while it lives: a message would reach the user as a log window.
class ScopedLogRecorder : public wxLog {
public:
    ScopedLogRecorder() : previous(wxLog::SetActiveTarget(this)) {}
    ~ScopedLogRecorder() override { wxLog::SetActiveTarget(previous); }

    std::vector<std::string> messages;

protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override {
        messages.push_back(message.utf8_string());
    }

private:
    wxLog* previous;
};

// A main window whose configuration lives in a test folder given as XDG_CONFIG_HOME, as the
// program sets it up at start-up; the old environment and configuration come back afterwards.
class RecentFilesTest : public MainWindowTest {
protected:
    void SetUp() override {
        had_config_home = wxGetEnv("XDG_CONFIG_HOME", &old_config_home);
        wxSetEnv("XDG_CONFIG_HOME", wxString::FromUTF8(config_home.path()));
        // Where the platform does not follow XDG_CONFIG_HOME, an earlier test's list is there.
        config_file = UserConfigFile(config_home.path());
        std::error_code ignored;  // none there yet is the usual case
        std::filesystem::remove(ConfigPath(), ignored);
        UseUserConfig();
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        delete wxConfigBase::Set(nullptr);
        if (had_config_home)
            wxSetEnv("XDG_CONFIG_HOME", old_config_home);
        else
            wxUnsetEnv("XDG_CONFIG_HOME");
    }

    // Ends this window and its configuration and starts both again from what is on disk.
    void Restart() {
        frame->Destroy();
        ASSERT_TRUE(PumpUntil([&] { return !frame; }));
        delete wxConfigBase::Set(nullptr);
        UseUserConfig();
        frame = new MainFrame();
        frame->Show();
        PumpFor(10);
    }

    // A path as the platform writes it (the file dialog's form), with its own separators.
    std::string NativePath(const std::string& name) {
        return wxFileName(wxString::FromUTF8(dir.File(name))).GetFullPath().utf8_string();
    }
    std::string ProgramFile(const std::string& name) {
        const std::string path = NativePath(name);
        WriteWholeFile(path, kSimpleProgram);
        return path;
    }

    wxMenu* RecentMenu() {
        wxMenuItem* item = frame->GetMenuBar()->FindItem(
            frame->GetMenuBar()->FindMenuItem("File", "Open Recent"));
        return item ? item->GetSubMenu() : nullptr;
    }
    // The labels of the Open Recent entries, in menu order. wxMSW puts a left-to-right
    // embedding mark before each path, so that it reads left to right in any locale; it is not
    // part of what the user reads.
    std::vector<std::string> MenuLabels() {
        std::vector<std::string> labels;
        if (wxMenu* menu = RecentMenu())
            for (wxMenuItem* item : menu->GetMenuItems()) {
                wxString label = item->GetItemLabel();
                label.Replace(wxString(wxUniChar(0x202A)), wxString());
                labels.push_back(label.utf8_string());
            }
        return labels;
    }
    static std::string Entry(int number, const std::string& path) {
        return "&" + std::to_string(number) + " " + path;
    }
    void Choose(int number) {
        wxCommandEvent event(wxEVT_MENU, RecentFiles::kFirstId + number - 1);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    std::string Title() { return frame->GetTitle().utf8_string(); }
    std::filesystem::path ConfigPath() const { return std::filesystem::u8path(config_file); }

    TempDir config_home;
    std::string config_file;
    wxString old_config_home;
    bool had_config_home = false;
};

// Settings that cannot be written: the list works for the session, nothing is said, the
// program files are untouched, and ending needs nothing of the settings file.
class UnwritableSettingsTest : public RecentFilesTest {
protected:
    void TearDown() override {
        RecentFilesTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(ConfigPath(), ignored);  // outside the test folder on Windows
    }

    void ExpectTheListKeptForTheSession() {
        ScopedLogRecorder log;
        const std::string opened = ProgramFile("opened.qvl");
        const std::string saved = NativePath("saved.qvl");
        frame->OpenProgramFile(wxString::FromUTF8(opened));
        wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(saved));
        EXPECT_EQ(MenuLabels(), (std::vector<std::string>{Entry(1, saved), Entry(2, opened)}));
        Choose(2);
        EXPECT_EQ(Title(), "Tarnel Feeder Programmer - opened.qvl");
        EXPECT_EQ(MenuLabels(), (std::vector<std::string>{Entry(1, opened), Entry(2, saved)}));
        EXPECT_EQ(ReadWholeFile(opened), kSimpleProgram);
        EXPECT_NE(ReadWholeFile(saved).find("device=\"TN3\""), std::string::npos);

        frame->Destroy();
        EXPECT_TRUE(PumpUntil([&] { return !frame; }));
        delete wxConfigBase::Set(nullptr);
        EXPECT_EQ(log.messages, std::vector<std::string>{});
    }
};

TEST_F(UnwritableSettingsTest, SettingsPathIsAFolder) {
    ASSERT_TRUE(std::filesystem::create_directories(ConfigPath()));
    ExpectTheListKeptForTheSession();
    EXPECT_TRUE(std::filesystem::is_directory(ConfigPath()));
}

TEST_F(UnwritableSettingsTest, SettingsFolderIsReadOnly) {
    if (!ScopedFileMode::Supported()) {
        GTEST_SKIP() << "Windows: nothing the tests can set stops writing into a folder (the "
                        "read-only attribute is ignored on folders; Wine checks only the Linux "
                        "permissions, which root passes)";
    }
    ScopedFileMode read_only(config_home.path(), 0555);
    ExpectTheListKeptForTheSession();
    EXPECT_FALSE(std::filesystem::exists(ConfigPath()));
}

TEST_F(UnwritableSettingsTest, DiskIsFull) {
    ScopedFullDisk full(config_home.path());
    if (!full.Mounted()) GTEST_SKIP() << full.Reason();
    ExpectTheListKeptForTheSession();
    EXPECT_FALSE(std::filesystem::exists(ConfigPath()));
}

// A damaged settings file costs its content and no more: the window starts without a word,
// with the well-formed entries that name absolute paths, and the list works from there on.
TEST_F(RecentFilesTest, DamagedSettingsNeverAskOrBlock) {
    const std::string kept = ProgramFile("kept.qvl");
    const std::string dollar = ProgramFile("price$HOME.qvl");
    std::string garbage(4096, '\0');
    std::mt19937 random(16);
    for (char& byte : garbage) byte = static_cast<char>(random());
    std::string huge = "[RecentFiles]\nfile1=" + kept + "\n";
    huge.resize(10 * 1000 * 1000, '#');
    // As the settings file writes a Windows path: backslashes doubled.
    wxString escaped = wxString::FromUTF8(kept);
    escaped.Replace("\\", "\\\\");
    const std::string kept_entry = escaped.utf8_string();
    struct Case {
        const char* name;
        std::function<void()> make;
        std::vector<std::string> listed;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [&] { WriteWholeFile(config_file, garbage); }, {}},
        {"a line without a key", [&] { WriteWholeFile(config_file, "[RecentFiles]\n=value\n"); }, {}},
        {"a value without a line end", [&] { WriteWholeFile(config_file, "[RecentFiles]\nfile1=" + kept_entry); },
         {Entry(1, kept)}},
        {"10 MB", [&] { WriteWholeFile(config_file, huge); }, {}},
        {"a folder", [&] { std::filesystem::create_directories(ConfigPath()); }, {}},
        {"entries partly damaged",
         [&] {
             WriteWholeFile(config_file, "[RecentFiles]\nfile1=relative.qvl\nfile2=\"" + kept_entry +
                                             "\nfile3=" + kept_entry + "\\\nfile4=" + kept_entry +
                                             "\n[Other group!]\nfile5=" + kept_entry + "\n\xFF\xFE=x\n");
         },
         {Entry(1, kept)}},
        {"a dollar sign in a name",
         [&] {
             wxString entry = wxString::FromUTF8(dollar);
             entry.Replace("\\", "\\\\");
             WriteWholeFile(config_file, "[RecentFiles]\nfile1=" + entry.utf8_string() + "\n");
         },
         {Entry(1, dollar)}},
#ifndef __WINDOWS__
        {"a pipe", [&] { ASSERT_EQ(mkfifo(config_file.c_str(), 0600), 0); }, {}},
#endif
    };
    const std::string opened = ProgramFile("opened.qvl");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        std::filesystem::remove_all(ConfigPath(), ignored);
        c.make();
        const bool regular = std::filesystem::is_regular_file(ConfigPath());
        ScopedLogRecorder log;
        Restart();
        EXPECT_EQ(MenuLabels(), c.listed);
        EXPECT_EQ(log.messages, std::vector<std::string>{});

        // The list goes on from there; a folder or pipe in the file's place stays as it is.
        frame->OpenProgramFile(wxString::FromUTF8(opened));
        EXPECT_EQ(MenuLabels().front(), Entry(1, opened));
        EXPECT_EQ(std::filesystem::is_regular_file(ConfigPath()), regular);
    }
    std::error_code ignored;
    std::filesystem::remove_all(ConfigPath(), ignored);
}

TEST_F(RecentFilesTest, OpenedAndSavedFilesAreListedMostRecentFirstAfterARestart) {
    EXPECT_TRUE(MenuLabels().empty());
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(frame->GetMenuBar()->FindMenuItem("File", "Open Recent")))
        << "an empty Open Recent submenu should be disabled";

    const std::string first = ProgramFile("first.qvl");
    const std::string second = ProgramFile("second.qvl");
    const std::string saved = NativePath("saved.qvl");
    frame->OpenProgramFile(wxString::FromUTF8(first));
    wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialog(second));
    wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(saved));
    frame->OpenProgramFile(wxString::FromUTF8(first));  // moves up, not listed twice

    Restart();
    const std::vector<std::string> expected = {Entry(1, first), Entry(2, saved), Entry(3, second)};
    EXPECT_EQ(MenuLabels(), expected);
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(frame->GetMenuBar()->FindMenuItem("File", "Open Recent")));
    wxString written = wxString::FromUTF8(saved);  // as the file writes it: backslashes doubled
    written.Replace("\\", "\\\\");
    EXPECT_NE(ReadWholeFile(config_file).find(written.utf8_string()), std::string::npos)
        << "the list is not kept in the user's configuration file " << config_file;

    Choose(2);
    EXPECT_EQ(Title(), "Tarnel Feeder Programmer - saved.qvl");
    EXPECT_EQ(frame->GetFilePath().utf8_string(), saved);
    EXPECT_EQ(MenuLabels().front(), Entry(1, saved));
}

// Open and Save As start where the user works: the open program's folder, else the folder last
// used for program files (also after a restart), else Documents; a name typed bare lands there.
TEST_F(RecentFilesTest, FileDialogsStartInTheProgramsFolderElseTheLastOneElseDocuments) {
    const std::string documents = wxStandardPaths::Get().GetDocumentsDir().utf8_string();
    const std::string work = NativePath("work");
    const std::string other = NativePath("other");
    std::filesystem::create_directories(std::filesystem::u8path(work));
    std::filesystem::create_directories(std::filesystem::u8path(other));
    const std::string in_work = ProgramFile("work/in_work.qvl");
    struct Case {
        const char* name;
        std::function<void()> before;
        std::string folder;
    };
    const Case cases[] = {
        {"nothing used yet: Documents", [] {}, documents},
        {"a program opened from work: its folder",
         [&] { frame->OpenProgramFile(wxString::FromUTF8(in_work)); }, work},
        {"a program saved in other: its folder",
         [&] { wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(other + "/in_other.qvl")); }, other},
        {"a new program: the folder last used",
         [&] { wxTEST_DIALOG(Menu("File", "New..."), wxExpectModal<AdvanceSelectDialog>(AdvanceSelectDialog::kSimpleResult)); },
         other},
        {"after a restart: the folder last used", [&] { Restart(); }, other},
        {"the folder last used gone: Documents",
         [&] { std::filesystem::remove_all(std::filesystem::u8path(other)); }, documents},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        frame->SetSaveStatus(false);
        std::string open_folder, save_folder;
        wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialog("", wxID_CANCEL, "", &open_folder));
        EXPECT_EQ(open_folder, c.folder) << "Open";
        if (IsPlainPanel(frame->GetProgramPanel())) continue;  // nothing to save
        wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog("", wxID_CANCEL, "", &save_folder));
        EXPECT_EQ(save_folder, c.folder) << "Save As";
    }
}

TEST_F(RecentFilesTest, KeepsTheNineLatestAndNotFilesThatFailedToOpen) {
    std::vector<std::string> paths;
    for (int i = 1; i <= 11; ++i) {
        paths.push_back(ProgramFile("program" + std::to_string(i) + ".qvl"));
        frame->OpenProgramFile(wxString::FromUTF8(paths.back()));
    }
    const std::string not_a_program = dir.File("notes.qvl");
    WriteWholeFile(not_a_program, "shopping list\n");
    wxTEST_DIALOG(frame->OpenProgramFile(wxString::FromUTF8(not_a_program)),
                  ExpectMessageBox(wxID_OK, "Quorvel - Open file error"));
    WriteWholeFile(dir.File("other.qvl"), "<Quorvel_9259 version=\"100\" device=\"TN9\"/>\n");
    wxTEST_DIALOG(frame->OpenProgramFile(wxString::FromUTF8(dir.File("other.qvl"))),
                  ExpectMessageBox(wxID_OK, "Quorvel - Open file error"));

    std::vector<std::string> expected;
    for (int i = 0; i < RecentFiles::kMaxFiles; ++i) expected.push_back(Entry(i + 1, paths[10 - i]));
    EXPECT_EQ(MenuLabels(), expected);
}

TEST_F(RecentFilesTest, AVanishedFileIsRemovedWithAMessageAndTheProgramStays) {
    const std::string kept = ProgramFile("kept.qvl");
    const std::string gone = ProgramFile("gone.qvl");
    frame->OpenProgramFile(wxString::FromUTF8(gone));
    frame->OpenProgramFile(wxString::FromUTF8(kept));
    ASSERT_EQ(std::remove(gone.c_str()), 0);

    wxTEST_DIALOG(Choose(2), ExpectMessageBox(wxID_OK, "Quorvel - Open Recent",
                                             "The file \"" + gone +
                                                 "\" no longer exists, so it was removed from "
                                                 "the recent files.\n\nIf it was moved or "
                                                 "renamed, please open it with Open."));
    EXPECT_EQ(Title(), "Tarnel Feeder Programmer - kept.qvl");
    EXPECT_EQ(MenuLabels(), std::vector<std::string>{Entry(1, kept)});
    Restart();
    EXPECT_EQ(MenuLabels(), std::vector<std::string>{Entry(1, kept)});
}

TEST_F(RecentFilesTest, ChoosingAnEntryAsksToSaveAnUnsavedProgramFirst) {
    const std::string path = ProgramFile("listed.qvl");
    frame->OpenProgramFile(wxString::FromUTF8(path));
    wxTEST_DIALOG(Menu("File", "New..."),
                  wxExpectModal<AdvanceSelectDialog>(AdvanceSelectDialog::kAdvancedResult));
    frame->SetSaveStatus(true);

    wxTEST_DIALOG(Choose(1), ExpectMessageBox(wxID_CANCEL, "Quorvel - Save Program?",
                                              "Save before opening?"));
    EXPECT_TRUE(frame->GetSaveStatus()) << "Cancel must keep the unsaved program";
    EXPECT_TRUE(frame->GetFilePath().empty());

    wxTEST_DIALOG(Choose(1), ExpectMessageBox(wxID_NO, "Quorvel - Save Program?"));
    EXPECT_EQ(Title(), "Tarnel Feeder Programmer - listed.qvl");
}

}  // namespace
