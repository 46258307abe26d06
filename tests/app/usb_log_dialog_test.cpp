// "Help > USB Log...": the record of the session's programming passes as the user reads,
// copies and saves it.

#include "app/usb_log_dialog.h"

#include "doubles/simulated_remote.h"
#include "resources/accessibility.h"
#include "support/app_test_support.h"
#include "support/gui_test_support.h"
#include "support/hex.h"
#include "support/wx_testing.h"
#include "usb/pass_record.h"
#include "usb/programming_dialog.h"
#include "usb/usb_test_support.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Reads what the USB log window shows and closes it.
template <>
class wxExpectModal<UsbLogDialog> : public wxExpectModalBase<UsbLogDialog, wxExpectModal<UsbLogDialog>> {
public:
    // text must outlive the expectation; OnInvoked writes the log's text through it.
    explicit wxExpectModal(std::string* text) : text_(text) {}

protected:
    // A placeholder is stored when log_text is missing, so a wrong layout fails the comparison
    // instead of crashing. wxID_CLOSE becomes the modal result.
    int OnInvoked(UsbLogDialog* dialog) const override {
        auto* log_text = FindNamed<wxTextCtrl>(dialog, "log_text");
        *text_ = log_text ? log_text->GetValue().utf8_string() : "(no log text)";
        return wxID_CLOSE;
    }
    wxString GetDefaultDescription() const override { return "the USB log"; }

private:
    // Not owned: it points at the caller's string.
    std::string* text_;
};

namespace {

using Bytes = std::vector<std::uint8_t>;
using usb_qvl::SimulatedPlatform;

// text as a text file of this platform holds it: lines ended by CR LF on Windows, as its
// editors read them, by LF elsewhere.
std::string AsSaved(const std::string& text) {
#ifdef _WIN32
    // On Windows each LF becomes CR LF, so "a\nb" is saved as "a\r\nb".
    const char* const line_end = "\r\n";
#else
    const char* const line_end = "\n";
#endif
    // Every character other than LF is copied unchanged.
    std::string saved;
    for (const char c : text) {
        if (c == '\n') saved += line_end;
        else saved += c;
    }
    return saved;
}

// The log shows whole 64-byte reports, so the expected bytes are padded with zeros: {0x4F, 0x4B}
// becomes those two bytes followed by 62 zeros.
std::string Report(Bytes start) {
    start.resize(64, 0x00);
    return Hex(start);
}

// A simulated USB platform and a stepping clock make each pass's log text fixed, so tests compare
// it whole.
class UsbLogTest : public testing::Test {
protected:
    // One pass of the programming dialog over two remotes, the second silent, into log.
    void RunPassOfTwoOneSilent() {
        // The first remote answers; the second is given the no-reply fault.
        platform.AddRemote();
        platform.AddRemote().fault = usb_qvl::RemoteFault::kNoReply;
        // The dialog records its pass into log, which the USB log dialogs below then read.
        USBProgramDialog dialog(nullptr, message, false, &log);
        // With the stepping clock, the times in the log are fixed, as the 0.250 ms steps in the
        // expected text show.
        dialog.UsePassClock(clock);
        dialog.ProgramAll();
    }
    // Reads the text the dialog actually displays, which tests compare with Text().
    std::string Shown(UsbLogDialog& dialog) {
        return FindNamed<wxTextCtrl>(&dialog, "log_text")->GetValue().utf8_string();
    }

    SimulatedPlatform platform;
    // Members are built in order, so platform exists before use_platform and outlives it.
    usb_qvl::ScopedPlatform use_platform{platform};
    SteppingClock clock;
    // Shared by the pass and every dialog a test makes, so the dialog shows what the pass
    // recorded.
    PassLog log;
    // The seven message bytes appear in each write report after four leading bytes.
    const Bytes message{0x57, 0x05, 0x90, 0x01, 0x02, 0x03, 0xF2};
    TempDir dir;
};

TEST_F(UsbLogTest, ShowsEveryCallOfAPassOfTwoRemotesOneSilent) {
    RunPassOfTwoOneSilent();
    UsbLogDialog dialog(nullptr, log);
    // Both remotes get the same write report, since they receive the same message.
    const std::string written = Report({0x44, 0x00, 0x00, 0x07, 0x57, 0x05, 0x90, 0x01, 0x02, 0x03, 0xF2});
    // The timeout is built from the platform's own error number and text, so the expected string
    // matches on each platform.
    const std::string timeout = "error " + std::to_string(usb_qvl::TimeoutError()) + " (" +
                                usb_qvl::ErrorText(usb_qvl::TimeoutError()) + ")";
    // The calls of both remotes share one timeline that steps 0.250 ms per call, and the silent
    // remote's read ends the pass with its failure.
    const std::string expected =
        "USB log of this session: pass 1 (up to the last 20 are kept).\n"
        "\n"
        "Pass 1, started 2025-01-06 14:05:09, 7 bytes for each remote\n"
        "Found 2 remotes among 2 HID devices\n"
        "Remote 1: /sim/hidraw0  HID\\VID_04D8&PID_003F&REV_0002\n"
        "      0.250 ms  open for writing\n"
        "      0.500 ms  open for reading\n"
        "      0.750 ms  write  " + written + "\n"
        "      1.000 ms  read   " + Report({0x4F, 0x4B}) + "\n"
        "  Outcome: programmed\n"
        "Remote 2: /sim/hidraw1  HID\\VID_04D8&PID_003F&REV_0002\n"
        "      1.250 ms  open for writing\n"
        "      1.500 ms  open for reading\n"
        "      1.750 ms  write  " + written + "\n"
        "      2.000 ms  read   failed: " + timeout + "\n"
        "  Outcome: did not answer\n"
        "The dialog showed:\n"
        "  Programmed 1 of 2 remotes.\n"
        "  1 remote did not answer.\n"
        "  Such a remote may hold a partial program until it is programmed again.\n"
        "  Check the connection and press Retry.\n";
    // What is displayed and what Text() returns must match, because copy and save use Text().
    EXPECT_EQ(Shown(dialog), expected);
    EXPECT_EQ(dialog.Text(), expected);
    EXPECT_EQ(GetAccessibleName(FindNamed(&dialog, "log_text")).utf8_string(), "USB log");
    // With passes in the log, each button is enabled and has an accessible name.
    for (const char* name : {"copy_button", "save_button", "close_button"}) {
        SCOPED_TRACE(name);
        auto* button = FindNamed<wxButton>(&dialog, name);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsEnabled());
        EXPECT_FALSE(GetAccessibleName(button).empty());
    }
}

// With no pass yet, a hint is shown and copy and save are disabled.
TEST_F(UsbLogTest, EmptyLogSaysSoAndOffersNothingToCopyOrSave) {
    UsbLogDialog dialog(nullptr, log);
    EXPECT_EQ(Shown(dialog),
              "No programming pass has run in this session yet.\n"
              "Press \"USB Program\" to write the program into the remotes plugged in; every pass of "
              "this session then shows here.\n");
    EXPECT_FALSE(FindNamed(&dialog, "copy_button")->IsEnabled());
    EXPECT_FALSE(FindNamed(&dialog, "save_button")->IsEnabled());
}

// The hint of an empty log is prose that wraps at the window's edge (at 96 DPI on Windows it
// ran off it); a log of passes keeps each report on one line and scrolls sideways. Either way
// the log comes first in the tab order.
TEST_F(UsbLogTest, TheHintWrapsAndReportsKeepTheirLines) {
    struct Case {
        const char* name;
        bool with_pass;
        bool wraps;
    };
    const Case cases[] = {{"empty log: the hint", false, true}, {"a pass", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.with_pass) RunPassOfTwoOneSilent();
        UsbLogDialog dialog(nullptr, log);
        auto* log_text = FindNamed<wxTextCtrl>(&dialog, "log_text");
        ASSERT_NE(log_text, nullptr);
        EXPECT_EQ(Shown(dialog), dialog.Text());
        // Wrapping means neither wxTE_DONTWRAP nor wxHSCROLL is set on the control.
        EXPECT_EQ(!log_text->HasFlag(wxTE_DONTWRAP) && !log_text->HasFlag(wxHSCROLL), c.wraps);
        // The first child comes first in tab order.
        EXPECT_EQ(dialog.GetChildren().GetFirst()->GetData(), log_text);
        EXPECT_GT(log_text->GetSize().GetWidth(), dialog.GetClientSize().GetWidth() / 2) << "the log fills the window";
    }
}

// Saving writes exactly Text(), with the platform's line ends, to the chosen name.
TEST_F(UsbLogTest, SavesTheWholeLogAsATextFile) {
    RunPassOfTwoOneSilent();
    UsbLogDialog dialog(nullptr, log);
    auto* status = FindNamed<wxStaticText>(&dialog, "status_text");
    // Nothing is written before the user saves.
    EXPECT_TRUE(FolderEntries(dir.path()).empty());

    struct Case {
        const char* name;
        std::string typed;
        std::string file;
    };
    // .txt is added only to a name with no extension; another extension is kept.
    const Case cases[] = {
        {"named with its extension", "log.txt", "log.txt"},
        {"named without one gets .txt", "support", "support.txt"},
        {"another extension is kept", "pass.log", "pass.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxTEST_DIALOG(ClickButton(FindNamed(&dialog, "save_button")), ExpectFileDialog(dir.File(c.typed)));
        // The file holds the whole log with this platform's line ends.
        EXPECT_EQ(ReadWholeFile(dir.File(c.file)), AsSaved(dialog.Text()));
        EXPECT_EQ(status->GetLabel().utf8_string(), "The log was saved to \"" + dir.File(c.file) + "\".");
    }
    // The three saves made exactly three files and nothing else.
    EXPECT_EQ(FolderEntries(dir.path()), (std::set<std::string>{"log.txt", "support.txt", "pass.log"}));

    // A read-only file: the user is told, and it keeps its content.
    const std::string kept = dir.File("pass.log");
    // The file is filled and then every write bit is removed, so the save must fail and leave
    // "kept".
    WriteWholeFile(kept, "kept");
    std::filesystem::permissions(kept, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                           std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    wxTEST_DIALOG(ClickButton(FindNamed(&dialog, "save_button")), ExpectFileDialog(kept),
                  ExpectMessageBox(wxID_OK, "Tarnel Feeder - Save USB log error",
                                   "Unable to save the USB log to \"" + kept +
                                       "\".\n\nThe file is read-only, so it was not changed. Please save "
                                       "the log under another name, or allow writing to the file."));
    EXPECT_EQ(ReadWholeFile(kept), "kept");
    // A cancelled file dialog writes nothing either.
    wxTEST_DIALOG(ClickButton(FindNamed(&dialog, "save_button")), ExpectFileDialog("", wxID_CANCEL));
    EXPECT_EQ(FolderEntries(dir.path()), (std::set<std::string>{"log.txt", "support.txt", "pass.log"}));
}

// The dialog asks about the name it was given; a name that gets ".txt" added afterwards is
// asked about here, before the file of that name is replaced.
TEST_F(UsbLogTest, SaveAsksBeforeReplacingTheFileTheAddedExtensionNames) {
    RunPassOfTwoOneSilent();
    UsbLogDialog dialog(nullptr, log);
    const std::string path = dir.File("name.txt");
    // The name with the added extension already exists, so the question names "name.txt".
    const std::string question = "A file named \"name.txt\" already exists. Do you want to replace it?";
    auto save = [&] { ClickButton(FindNamed(&dialog, "save_button")); };
    struct Case {
        const char* name;
        std::function<void()> act;
        bool replaced;
    };
    const Case cases[] = {
        {"typed with its extension: the dialog's own question, none more",
         [&] { wxTEST_DIALOG(save(), ExpectFileDialog(path)); }, true},
        {"typed without it, declined: back to the dialog, which is cancelled",
         [&] {
             // Declining the replace question reopens the file dialog, which the test cancels.
             wxTEST_DIALOG(save(), ExpectFileDialog(dir.File("name")),
                           ExpectMessageBox(wxID_NO, "Tarnel Feeder - Save USB log", question),
                           ExpectFileDialog("", wxID_CANCEL, "Save the USB log"));
         },
         false},
        {"typed without it, accepted",
         [&] {
             wxTEST_DIALOG(save(), ExpectFileDialog(dir.File("name")),
                           ExpectMessageBox(wxID_YES, "Tarnel Feeder - Save USB log", question));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a file holding "kept", so a replaced file is told from a kept one.
        WriteWholeFile(path, "kept");
        c.act();
        EXPECT_EQ(ReadWholeFile(path), c.replaced ? AsSaved(dialog.Text()) : "kept");
    }
}

// Save starts in the folder the main window gives (where the user works), else in Documents.
TEST_F(UsbLogTest, SaveStartsInTheGivenFolderElseDocuments) {
    RunPassOfTwoOneSilent();
    // A folder that is given is used as it is; an empty one falls back to Documents.
    const std::pair<std::string, std::string> cases[] = {
        {dir.path(), dir.path()}, {"", wxStandardPaths::Get().GetDocumentsDir().utf8_string()}};
    for (const auto& [given, expected] : cases) {
        SCOPED_TRACE("given \"" + given + "\"");
        UsbLogDialog dialog(nullptr, log, wxString::FromUTF8(given));
        std::string folder;
        wxTEST_DIALOG(ClickButton(FindNamed(&dialog, "save_button")),
                      ExpectFileDialog("", wxID_CANCEL, "Save the USB log", &folder));
        EXPECT_EQ(folder, expected);
    }
}

// Copying puts the whole log on the clipboard and says so in the status line.
TEST_F(UsbLogTest, CopiesTheWholeLogToTheClipboard) {
    RunPassOfTwoOneSilent();
    UsbLogDialog dialog(nullptr, log);
    ClickButton(FindNamed(&dialog, "copy_button"));
    EXPECT_EQ(FindNamed<wxStaticText>(&dialog, "status_text")->GetLabel(), "The log was copied to the clipboard.");
    wxTextDataObject copied;
    {
        // The locker opens the clipboard for this block and closes it at the end of it; !clipboard
        // is true if opening failed.
        wxClipboardLocker clipboard;
        ASSERT_FALSE(!clipboard);
        ASSERT_TRUE(wxTheClipboard->GetData(copied));
    }
    // The clipboard holds Text() unchanged.
    EXPECT_EQ(copied.GetText().utf8_string(), dialog.Text());
}

TEST_F(UsbLogTest, StartsInTheLogAndTabReachesTheButtons) {
    RunPassOfTwoOneSilent();
    UsbLogDialog dialog(nullptr, log);
    std::vector<std::string> focus;
    const auto focused = [] {
        wxWindow* window = wxWindow::FindFocus();
        return window ? window->GetName().utf8_string() : std::string("(none)");
    };
    // The body runs while the dialog is modal; Escape then ends it with wxID_CLOSE.
    const int rc = ShowModalAndAct(dialog, [&] {
        // Xvfb has no window manager to activate the dialog.
        dialog.SetFocus();
        PumpUntil([&] { return focused() == "log_text"; });
        focus.push_back(focused());
        wxUIActionSimulator keys;
        // Three tabs are expected to reach copy, save and close in that order.
        for (int tab = 0; tab < 3; ++tab) {
            const std::string before = focused();
            keys.Char(WXK_TAB);
            // Each tab waits for the focus to leave the control it was on; if it never leaves, the
            // same name is recorded again and the comparison fails.
            PumpUntil([&] { return focused() != before; }, 1000);
            focus.push_back(focused());
        }
        keys.Char(WXK_ESCAPE);
    });
    EXPECT_EQ(focus, (std::vector<std::string>{"log_text", "copy_button", "save_button", "close_button"}));
    EXPECT_EQ(rc, wxID_CLOSE);
}

// The whole road: "USB Program" records its passes in the window's log, which Help shows.
class UsbLogMenuTest : public SimpleProgramTest {
protected:
    // Built in order, so the platform outlives the scope that installs it.
    SimulatedPlatform platform;
    usb_qvl::ScopedPlatform use_platform{platform};
};

// Answers the programming dialog once its pass has run (Retry runs another).
class AnswerProgramDialog : public wxExpectModalBase<USBProgramDialog, AnswerProgramDialog> {
public:
    explicit AnswerProgramDialog(bool retry = false) : retry_(retry) {}

protected:
    // With retry, Retry is clicked once, which runs another pass before the dialog returns
    // wxID_OK.
    int OnInvoked(USBProgramDialog* dialog) const override {
        if (retry_) ClickButton(FindNamed(dialog, "retry_button"));
        return wxID_OK;
    }

private:
    bool retry_;
};

// The main window's log collects every pass of the session, in order, and Help shows it.
TEST_F(UsbLogMenuTest, HelpShowsThePassesOfUsbProgramNewestLast) {
    std::string text;
    wxTEST_DIALOG(Menu("Help", "USB Log..."), wxExpectModal<UsbLogDialog>(&text));
    EXPECT_NE(text.find("No programming pass has run in this session yet."), std::string::npos) << text;

    SelectType(kTestRunProgram);
    // With nothing plugged in, the first click gives pass 1 and Retry gives pass 2.
    wxTEST_DIALOG(ClickButton(UsbButton()), AnswerProgramDialog(true));  // nothing plugged in, then Retry
    // With a remote added, the next click gives pass 3.
    platform.AddRemote();
    wxTEST_DIALOG(ClickButton(UsbButton()), AnswerProgramDialog());
    wxTEST_DIALOG(Menu("Help", "USB Log..."), wxExpectModal<UsbLogDialog>(&text));
    const auto pass1 = text.find("Pass 1,");
    const auto pass2 = text.find("Pass 2,");
    const auto pass3 = text.find("Pass 3,");
    // Pass 3 must exist; pass 1 and pass 2 are checked by their order.
    ASSERT_NE(pass3, std::string::npos) << text;
    EXPECT_LT(pass1, pass2);
    EXPECT_LT(pass2, pass3);
    // The searches start at each pass's position, so the lines are looked for from that pass
    // onward.
    EXPECT_NE(text.find("Found 0 remotes among 0 HID devices", pass1), std::string::npos) << text;
    EXPECT_NE(text.find("  No USB device found.\n  Please connect a USB remote.\n", pass2), std::string::npos);
    // Pass 3 finds the added remote and programs it.
    EXPECT_NE(text.find("Remote 1: /sim/hidraw0  HID\\VID_04D8&PID_003F&REV_0002\n", pass3), std::string::npos);
    EXPECT_NE(text.find("  Outcome: programmed\n", pass3), std::string::npos);
    EXPECT_NE(text.find("  Sucessfully programmed 1 device.\n", pass3), std::string::npos);
}

}  // namespace
