// File > Open Recent: the files last opened or saved, most recent first, kept in the user's
// configuration folder across a restart; a vanished file is dropped with a message.

#include "app/recent_files.h"

#include "app/main_frame.h"
#include "app/user_config.h"
#include "support/app_test_support.h"
#include "support/gui_test_support.h"
#include "support/user_config_file.h"
#include "support/wx_testing.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kSimpleProgram = "<Quorvel_9259 version=\"100\" device=\"TN3\"/>\n\n";

// A main window whose configuration lives in a test folder given as XDG_CONFIG_HOME, as the
// program sets it up at start-up; the old environment and configuration come back afterwards.
class RecentFilesTest : public MainWindowTest {
protected:
    void SetUp() override {
        had_config_home = wxGetEnv("XDG_CONFIG_HOME", &old_config_home);
        wxSetEnv("XDG_CONFIG_HOME", wxString::FromUTF8(config_home.path()));
        // Where the platform does not follow XDG_CONFIG_HOME, an earlier test's list is there.
        config_file = UserConfigFile(config_home.path());
        wxRemoveFile(wxString::FromUTF8(config_file));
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

    TempDir config_home;
    std::string config_file;
    wxString old_config_home;
    bool had_config_home = false;
};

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
