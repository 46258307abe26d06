// A program file opened in the window: the panel that shows it gives the message the file's
// program gives on its own.

#include "files/program_file.h"
#include "messages/program_encoder.h"
#include "model/program.h"
#include "program/program_panel.h"
#include "support/app_test_support.h"
#include "support/file_test_support.h"
#include "support/hex.h"

namespace {

using ProgramFromFileTest = MainWindowTest;

// For each file, the panel loaded by LoadProgramFile must give the same bytes as EncodeProgram on
// what ReadProgram reads from the same path. Hex makes any difference readable.
TEST_F(ProgramFromFileTest, ThePanelShowingAFileGivesTheFilesMessage) {
    const char* const files[] = {
        "<Quorvel_9259 version=\"100\" device=\"TN3\"><TarnelFeeder3 program_type=\"1\">"
        "<options TestRunTime=\"00:00:20\" PauseTime=\"45 min\"/></TarnelFeeder3></Quorvel_9259>\n",
        "<Quorvel_9259 version=\"100\" device=\"TN3A\"><TarnelFeeder3A>"
        "<FeedInterval days=\"20\" start=\"06:00:00\" stop=\"09:00:00\" on=\"00:00:30\" off=\"00:15:00\"/>"
        "<FeedInterval days=\"128\" start=\"22:00:00\" stop=\"02:00:00\" on=\"00:01:00\" off=\"01:00:00\"/>"
        "</TarnelFeeder3A></Quorvel_9259>\n",
    };
    TempDir dir;
    for (const char* text : files) {
        SCOPED_TRACE(text);
        // The same path is overwritten on each pass.
        const std::string path = dir.File("shown.qvl");
        WriteWholeFile(path, text);
        const ProgramFileContent read = ReadProgram(path);
        ASSERT_TRUE(read.Opened());
        ASSERT_TRUE(frame->LoadProgramFile(wxString::FromUTF8(path)));
        std::vector<std::uint8_t> shown;
        frame->GetProgramPanel()->ComputeMessage(shown);
        EXPECT_EQ(Hex(shown), Hex(EncodeProgram(read.program)));
        // A fresh program of the same mode must encode differently, so the match cannot come from
        // a panel that ignored the file.
        const Program fresh = read.program.IsSimple() ? Program(SimpleProgram{}) : Program(AdvancedProgram{});
        EXPECT_NE(Hex(shown), Hex(EncodeProgram(fresh))) << "the file's program was not read";
    }
}

}  // namespace
