// The Simple program panel in the main window: its message and gauge, its file body through
// Save and Open, and the "USB Program" check of an invalid program.

#include "program/simple_program_panel.h"

#include "support/app_test_support.h"
#include "support/gui_test_support.h"
#include "support/hex.h"
#include "support/program_values.h"
#include "support/wx_testing.h"

#include <wx/gauge.h>
#include <wx/weakref.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The six texts are in the order of the SimpleProgramTexts fields: test run, pause, feed from,
// feed until, feed every, feed for. The file below holds the last two as off_time and on_time.
const SimpleProgramTexts kInitialTexts{"00:00:10", "00:15:00", "00:00:00",
                                       "00:00:00", "00:15:00", "00:00:30"};

// The file New and an unedited Save write.
const char* const kInitialFile =
    "<Quorvel_9259 version=\"100\" device=\"TN3\">\n"
    "\t<TarnelFeeder3 program_type=\"2\">\n"
    "\t\t<options TestRunTime=\"00:00:10\" PauseTime=\"00:15:00\"/>\n"
    "\t\t<FeedInterval start_day=\"254\" start_time=\"00:00:00\" end_day=\"254\""
    " end_time=\"00:00:00\" on_time=\"00:00:30\" off_time=\"00:15:00\"/>\n"
    "\t</TarnelFeeder3>\n"
    "</Quorvel_9259>\n"
    "\n";

// The editor's group that shows the fields of a program type.
const char* TypeGroup(int type) {
    // Any type not named here, kTimingProgram among them, maps to the timing group, so every int
    // gets a group name.
    switch (type) {
        case kTestRunProgram: return "test_run_panel";
        case kPauseProgram: return "pause_panel";
        case kDisableProgram: return "disable_panel";
        default: return "timing_panel";
    }
}

class SimpleProgramPanelTest : public SimpleProgramTest {
protected:
    // The :: makes the call reach the free ExpectTexts helper; unqualified, it would name this
    // member and recurse.
    void ExpectTexts(const SimpleProgramTexts& expected) { ::ExpectTexts(Editor()->GetTexts(), expected); }
    void SaveAs(const std::string& path) {
        // wxTEST_DIALOG runs the menu command and answers the modal file dialog it opens with
        // path.
        wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(path));
    }
    void Open(const std::string& path) {
        wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialog(path));
    }
};

// Each case fills all six fields and then picks a type. The other types' fields hold "abc", which
// the message must ignore; the disable case shows this with every field unreadable.
TEST_F(SimpleProgramPanelTest, MessageComesFromTheTypeAndItsFields) {
    struct Case {
        const char* name;
        int type;
        SimpleProgramTexts texts;
        const char* message;
    };
    const SimpleProgramTexts junk{"abc", "abc", "abc", "abc", "abc", "abc"};
    const Case cases[] = {
        {"initial timing", kTimingProgram, kInitialTexts,
         "57 12 90 0F 01 FE 00 00 FE 00 00 00 00 75 30 00 0D 46 70 74 8A"},
        {"timing 06:00 to 18:00", kTimingProgram,
         {"abc", "abc", "06:00:00", "18:00:00", "00:15:00", "00:00:30"},
         "57 12 90 0F 01 FE 54 60 FE FD 20 00 00 75 30 00 0D 46 70 45 2C"},
        {"test run", kTestRunProgram, {"00:00:10", "abc", "abc", "abc", "abc", "abc"},
         "57 04 91 00 27 10 CC"},
        {"test run of 20 s", kTestRunProgram, {"20 s", "00:00:01", "01:00:00", "abc", "abc", "abc"},
         "57 04 91 00 4E 20 03"},
        {"pause", kPauseProgram, {"00:00:01", "00:15:00", "abc", "abc", "abc", "abc"},
         "57 04 92 0D BB A0 FE"},
        {"disable", kDisableProgram, junk, "57 04 90 01 00 01 96"},
    };
    // The texts go in before the type is chosen, so the type change is what rebuilds the message
    // from them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor()->SetTexts(c.texts);
        SelectType(c.type);
        EXPECT_EQ(Message(), c.message);
    }
}

TEST_F(SimpleProgramPanelTest, GaugeFollowsTheMessageLength) {
    wxGauge* gauge = Gauge();
    wxWindow* button = UsbButton();
    // 21 is the byte count of the initial Timing message: its text has 21 two-digit groups.
    EXPECT_EQ(gauge->GetValue(), 21) << "after New";
    EXPECT_TRUE(button->IsEnabled());

    SelectType(kTestRunProgram);
    EXPECT_EQ(gauge->GetValue(), 7) << "after the type change";
    EXPECT_TRUE(frame->GetSaveStatus()) << "the file keeps the type, so choosing one is a change";

    // An edit refreshes it too, whatever it showed before.
    gauge->SetValue(0);
    // A test run message keeps 7 bytes whatever its duration, so 7 after the gauge was zeroed can
    // only come from the refresh.
    Commit("test_run_text", "20 s");
    EXPECT_EQ(gauge->GetValue(), 7) << "after an edit";

    // Opening a file shows its message length, not 0.
    const std::string path = dir.File("gauge.qvl");
    // The program is saved as Timing and then switched to Pause, so it is unsaved and Open asks
    // first. Answering No lets the file's Timing type be the one checked.
    SelectType(kTimingProgram);
    SaveAs(path);
    SelectType(kPauseProgram);
    wxTEST_DIALOG(Menu("File", "Open..."), ExpectMessageBox(wxID_NO, "", "Save before opening?"),
                  ExpectFileDialog(path));
    // The gauge and button are fetched again after Open, not through the pointers above, in case
    // Open put a new panel in place.
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Gauge()->GetValue(), 21) << "after Open";
    EXPECT_TRUE(UsbButton()->IsEnabled());
}

TEST_F(SimpleProgramPanelTest, ANewProgramSavedUneditedHasTheInitialTexts) {
    const std::string path = dir.File("new.qvl");
    // The written file is compared whole, so attribute order, tabs and the trailing blank line all
    // matter.
    SaveAs(path);
    EXPECT_EQ(ReadWholeFile(path), WithLineEnds(kInitialFile));
}

TEST_F(SimpleProgramPanelTest, SaveAndOpenRestoreEveryField) {
    const SimpleProgramTexts edited{"00:00:20", "01:00:00", "06:00:00",
                                    "18:00:00", "00:30:00", "00:00:45"};
    // Each field is committed while its own type is chosen, since only that type's group is shown.
    // Shorthand such as "1 h" is stored normalised, as the edited texts show.
    SelectType(kTestRunProgram);
    Commit("test_run_text", "20 s");
    SelectType(kPauseProgram);
    Commit("pause_text", "1 h");
    SelectType(kTimingProgram);
    Commit("feed_from_text", "6 h");
    Commit("feed_until_text", "18 h");
    Commit("feed_every_text", "30 m");
    Commit("feed_for_text", "45 s");
    ExpectTexts(edited);
    const std::string path = dir.File("edited.qvl");
    SaveAs(path);
    EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer - edited.qvl");

    // New brings back the initial texts, so the Open below must restore every edited field from
    // the file.
    NewSimpleProgram();
    ExpectTexts(kInitialTexts);
    Open(path);
    ASSERT_NE(Panel(), nullptr);
    ExpectTexts(edited);
    EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer - edited.qvl");
    // A freshly opened file counts as saved, so the Save tool is off.
    EXPECT_FALSE(SaveToolEnabled());
}

TEST_F(SimpleProgramPanelTest, TheProgramTypeIsKeptSoUsbProgramSendsWhatWasSaved) {
    struct Case { const char* name; int type; const char* message; };
    const Case cases[] = {
        {"test run", kTestRunProgram, "57 04 91 00 27 10 CC"},
        {"pause", kPauseProgram, "57 04 92 0D BB A0 FE"},
        {"timing", kTimingProgram, "57 12 90 0F 01 FE 00 00 FE 00 00 00 00 75 30 00 0D 46 70 74 8A"},
        {"disable", kDisableProgram, "57 04 90 01 00 01 96"},
    };
    // One path is reused: each case overwrites the file the previous case wrote.
    const std::string path = dir.File("typed.qvl");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New, pick the type, save, New again, then open: the type must come from the file, not
        // from the editor's state.
        NewSimpleProgram();
        SelectType(c.type);
        SaveAs(path);
        NewSimpleProgram();
        Open(path);
        ASSERT_NE(Panel(), nullptr);
        EXPECT_EQ(Editor()->GetProgramType(), c.type);
        EXPECT_EQ(Message(), c.message);
        // A message of n bytes is written as 3n - 1 characters: two hex digits per byte and a
        // space between. For "57 04 91 00 27 10 CC", 20 characters give (20 + 1) / 3 = 7.
        EXPECT_EQ(Gauge()->GetValue(), static_cast<int>(std::string(c.message).size() + 1) / 3);
        EXPECT_FALSE(frame->GetSaveStatus()) << "reading the type is not a change";
        // Only the chosen type's group is shown, as after choosing it.
        for (const char* group : {"test_run_panel", "pause_panel", "timing_panel", "disable_panel"})
            EXPECT_EQ(FindNamed(Editor(), group)->IsShown(),
                      group == std::string(TypeGroup(c.type))) << group;
    }

    // A file written before the type was kept opens as Timing.
    std::string old_file = kInitialFile;
    // Removes the program_type attribute, leading space included, so the file looks like one
    // written without the type.
    old_file.erase(old_file.find(" program_type=\"2\""), std::string(" program_type=\"2\"").size());
    WriteWholeFile(path, old_file);
    NewSimpleProgram();
    // Disable is chosen first so that ending on Timing proves the type was read as the default,
    // not left over from the editor. The choice also makes the program unsaved, hence the save
    // prompt.
    SelectType(kDisableProgram);
    wxTEST_DIALOG(Menu("File", "Open..."), ExpectMessageBox(wxID_NO, "", "Save before opening?"),
                  ExpectFileDialog(path));
    EXPECT_EQ(Editor()->GetProgramType(), kTimingProgram);
    ExpectTexts(kInitialTexts);
}

TEST_F(SimpleProgramPanelTest, BodiesThePanelRefusesAreReportedAndTheProgramStays) {
    struct Case {
        const char* name;
        const char* content;
    };
    const Case cases[] = {
        {"advanced body",
         "<Quorvel_9259 version=\"100\" device=\"TN3\">\n\t<TarnelFeeder3A>\n\t\t<FeedInterval "
         "days=\"254\" start=\"00:00:00\" stop=\"01:00:00\" on=\"00:00:10\" off=\"00:01:00\"/>\n"
         "\t</TarnelFeeder3A>\n</Quorvel_9259>\n\n"},
        {"missing attribute",
         "<Quorvel_9259 version=\"100\" device=\"TN3\">\n\t<TarnelFeeder3>\n\t\t<options "
         "TestRunTime=\"00:00:20\"/>\n\t</TarnelFeeder3>\n</Quorvel_9259>\n\n"},
        {"unknown child",
         "<Quorvel_9259 version=\"100\" device=\"TN3\">\n\t<TarnelFeeder3>\n\t\t<Options "
         "TestRunTime=\"00:00:20\" PauseTime=\"00:00:20\"/>\n\t</TarnelFeeder3>\n</Quorvel_9259>"
         "\n\n"},
        {"program type out of range",
         "<Quorvel_9259 version=\"100\" device=\"TN3\"><TarnelFeeder3 program_type=\"4\"/>"
         "</Quorvel_9259>\n"},
    };
    // One committed edit leaves the program unsaved, so every Open below asks to save first.
    // Answering No keeps the edited texts to compare against.
    Commit("feed_for_text", "1 m");
    const SimpleProgramTexts edited = Editor()->GetTexts();
    // The panel pointer is taken once; each refused Open must leave this same panel in place.
    ProgramPanel* program = frame->GetProgramPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("other.qvl");
        WriteWholeFile(path, c.content);
        wxTEST_DIALOG(Menu("File", "Open..."), ExpectMessageBox(wxID_NO, "", "Save before opening?"),
                      ExpectFileDialog(path),
                      ExpectMessageBox(wxID_OK, "Quorvel - Open file error",
                                       "Unable to open \"" + path + "\".\n\nThis file holds no "
                                       "feeding program this program can open: its content is not a "
                                       "valid Simple program (it may be damaged, or hold a program of "
                                       "the other mode). Please choose another file."));
        EXPECT_EQ(frame->GetProgramPanel(), program);
        ExpectTexts(edited);
        EXPECT_TRUE(frame->GetSaveStatus());
        // The refused file is left on disk exactly as written.
        EXPECT_EQ(ReadWholeFile(path), c.content);
    }

    // A file without a body opens with the initial texts.
    const std::string path = dir.File("bare.qvl");
    // A root element with no program inside is not refused: it opens as a fresh program with the
    // initial texts.
    WriteWholeFile(path, "<Quorvel_9259 version=\"100\" device=\"TN3\"/>\n");
    wxTEST_DIALOG(Menu("File", "Open..."), ExpectMessageBox(wxID_NO, "", "Save before opening?"),
                  ExpectFileDialog(path));
    ASSERT_NE(Panel(), nullptr);
    ExpectTexts(kInitialTexts);
}

TEST_F(SimpleProgramPanelTest, TextsAFileCannotHoldRefuseTheSave) {
    const std::string path = dir.File("kept.qvl");
    SaveAs(path);
    const std::string old_content = ReadWholeFile(path);
    // Each text holds a character used in the file's markup: a double quote, which would end an
    // attribute value, or an angle bracket.
    for (const char* text : {"00:\"15", "<1 m", "1 m>"}) {
        SCOPED_TRACE(text);
        Commit("feed_from_text", text);
        ASSERT_TRUE(frame->GetSaveStatus());
        // Save writes to the path saved above, so the error box is expected and the file must keep
        // its old content.
        wxTEST_DIALOG(Menu("File", "Save..."), ExpectMessageBox(wxID_OK, "Quorvel - Save file error"));
        EXPECT_EQ(ReadWholeFile(path), old_content);
        EXPECT_TRUE(frame->GetSaveStatus());
        EXPECT_TRUE(SaveToolEnabled());
        // A setter puts a readable start text back before the next case.
        Editor()->SetStartTimeText("00:00:00");
    }
}

TEST_F(SimpleProgramPanelTest, ReplacingTheProgramWhileAFieldHasTheFocus) {
    // The tool bar and the menu do not take the focus, so the field still has it when New
    // runs: its typing is committed first, so New asks before it is lost; declined, the new
    // program starts clean.
    wxTextCtrl* field = Field("feed_for_text");
    ASSERT_TRUE(FocusOn(field));
    // SetValue changes the text without leaving the field, so the edit is still uncommitted when
    // New runs.
    field->SetValue("abc");
    // A weak reference, since the new panel may be allocated where the old one was.
    wxWeakRef<ProgramPanel> old_panel = frame->GetProgramPanel();
    // The save prompt is declined, then Simple is chosen in the mode dialog, which builds the
    // replacing program.
    wxTEST_DIALOG(Menu("File", "New..."), ExpectMessageBox(wxID_NO, "Quorvel - Save Program?", "Save before closing?"),
                  wxExpectModal<AdvanceSelectDialog>(AdvanceSelectDialog::kSimpleResult));
    EXPECT_FALSE(old_panel) << "the old panel was not replaced";
    PumpFor(20);
    EXPECT_FALSE(frame->GetSaveStatus());
    EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer");
    EXPECT_FALSE(SaveToolEnabled());
    // The feed-for field shows the initial 00:00:30, not the abc typed before New.
    EXPECT_EQ(Editor()->GetOnTimeText(), "00:00:30");
}

TEST_F(SimpleProgramPanelTest, UsbProgramRefusesAnInvalidProgramWithItsFirstMessage) {
    struct Case {
        const char* name;
        SimpleProgramTexts texts;
        const char* message;
    };
    // The pause case has two refused fields, pause ("abc") and feed for ("5 s", under 10 seconds).
    // It expects the pause message, so the first refused field in checking order decides the text.
    const Case cases[] = {
        {"test run too short", {"00:00:05", "abc", "00:00:00", "00:00:00", "00:15:00", "00:00:30"},
         "Test run duration must be at least 10 seconds."},
        {"pause before feed for", {"00:00:10", "abc", "00:00:00", "00:00:00", "00:15:00", "5 s"},
         "Invalid pause duration."},
        {"feed for longer than feed every",
         {"00:00:10", "00:15:00", "00:00:00", "00:00:00", "00:01:00", "00:01:01"},
         "Feed for interval must not be longer than feed every interval."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor()->SetTexts(c.texts);
        std::string error;
        // ValidateProgram and the USB Program button must agree: the message returned here is the
        // one the box below shows.
        EXPECT_FALSE(Panel()->ValidateProgram(&error));
        EXPECT_EQ(error, c.message);
        wxTEST_DIALOG(ClickButton(UsbButton()),
                      ExpectMessageBox(wxID_OK, "Invalid Program", c.message));
    }
}

}  // namespace
