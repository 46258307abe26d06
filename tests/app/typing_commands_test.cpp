// Typing in a field is part of the program: while a field holds typing of its own the window
// counts as unsaved, and every command that reads or replaces the program commits it first,
// exactly as leaving the field would. "Saved" always means the file holds what the window shows.

#include "support/app_test_support.h"
#include "support/file_test_support.h"
#include "support/wx_testing.h"

#include <wx/textctrl.h>

#include <functional>
#include <string>

namespace {

class TypingCommandsTest : public SimpleProgramTest {
protected:
    void SetUp() override {
        SimpleProgramTest::SetUp();
        path = dir.File("typed.qvl");
        wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(path));
        ASSERT_FALSE(frame->GetSaveStatus());
    }
    // Types text into the named field and stays there.
    void Type(const char* name, const char* text) {
        wxTextCtrl* field = Field(name);
        ASSERT_TRUE(FocusOn(field));
        field->SetValue(text);
    }
    bool ShowsUnsaved() {
        return frame->GetSaveStatus() && frame->GetTitle().EndsWith("*") && SaveToolEnabled() &&
               MenuEnabled("Save...");
    }
    bool ShowsSaved() {
        return !frame->GetSaveStatus() && !frame->GetTitle().EndsWith("*") && !SaveToolEnabled();
    }
    bool MenuEnabled(const char* item) {
        return frame->GetMenuBar()->IsEnabled(frame->GetMenuBar()->FindMenuItem("File", item));
    }
    bool FileHoldsEvery(const char* text) {
        return ReadWholeFile(path).find(std::string("off_time=\"") + text + "\"") != std::string::npos;
    }

    TempDir dir;
    std::string path;
};

TEST_F(TypingCommandsTest, TypingCountsAsUnsavedUntilItIsTakenBack) {
    Type("feed_every_text", "33 min");
    EXPECT_TRUE(ShowsUnsaved());
    frame->Undo();  // the typing
    EXPECT_EQ(Field("feed_every_text")->GetValue(), "00:15:00");
    EXPECT_TRUE(ShowsSaved());
}

TEST_F(TypingCommandsTest, CommandsThatReplaceTheProgramCommitTheTypingAndAsk) {
    struct Case {
        const char* name;
        std::function<void()> command;
        const char* question;
    };
    const Case cases[] = {
        {"New", [&] { Menu("File", "New..."); }, "Save before closing?"},
        {"Open", [&] { Menu("File", "Open..."); }, "Save before opening?"},
        {"a file to open (recent, dropped)", [&] { frame->OpenProgramFile(wxString::FromUTF8(path)); },
         "Save before opening?"},
        {"Exit", [&] { Menu("File", "Exit"); }, "Save before exiting?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Type("feed_every_text", "33 min");
        wxTEST_DIALOG(c.command(), ExpectMessageBox(wxID_CANCEL, "Quorvel - Save Program?", c.question));
        // Cancelled: the program stays, with the typing committed as leaving the field would.
        ASSERT_NE(Panel(), nullptr);
        EXPECT_EQ(Field("feed_every_text")->GetValue(), "00:33:00");
        EXPECT_EQ(frame->GetDocument().GetProgram().GetSimple().texts.feed_every, "00:33:00");
        EXPECT_TRUE(ShowsUnsaved());
        frame->Undo();  // the committed change
        EXPECT_TRUE(ShowsSaved());
    }
}

TEST_F(TypingCommandsTest, SaveWritesTheTypingNormalisedAndTheSavedMarkIsWhereTheFileIs) {
    Type("feed_for_text", "20 s");
    Type("feed_every_text", "33 min");  // leaving feed for committed it
    Menu("File", "Save...");
    EXPECT_TRUE(FileHoldsEvery("00:33:00")) << ReadWholeFile(path);
    EXPECT_EQ(Field("feed_every_text")->GetValue(), "00:33:00");
    EXPECT_TRUE(ShowsSaved());

    // The file holds feed every 00:33:00: taking it back is unsaved, making it again is saved.
    ASSERT_TRUE(FocusOn(UsbButton()));
    frame->Undo();
    EXPECT_EQ(Field("feed_every_text")->GetValue(), "00:15:00");
    EXPECT_TRUE(ShowsUnsaved());
    frame->Redo();
    EXPECT_TRUE(ShowsSaved());
    Menu("File", "Exit");  // asks nothing: a question would fail the test
    EXPECT_TRUE(PumpUntil([&] { return !frame; })) << "the window stayed";
}

}  // namespace
