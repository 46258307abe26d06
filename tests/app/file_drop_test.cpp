// Dropping files on the main window: a ".qvl" file opens as with Open, anything else is
// ignored. The drop is driven through the window's drop target, as GTK would call it.

#include "app/file_drop_target.h"

#include "app/main_frame.h"
#include "support/app_test_support.h"
#include "support/gui_test_support.h"
#include "support/wx_testing.h"

#include <wx/arrstr.h>

#include <string>
#include <vector>

namespace {

class FileDropTest : public MainWindowTest {
protected:
    // Drops files on the middle of the window and lets the open that follows run.
    bool Drop(const std::vector<std::string>& paths) {
        // Calls the frame's file drop target directly at the middle of the client area, as the
        // toolkit would, then pumps so the open that the drop sets off can run. The return value
        // is the target's acceptance, not whether the open worked.
        auto* target = dynamic_cast<wxFileDropTarget*>(frame->GetDropTarget());
        EXPECT_NE(target, nullptr) << "the main window takes no dropped files";
        // The failed expectation marks the test, while returning false lets the remaining cases
        // run.
        if (!target) return false;
        wxArrayString names;
        for (const std::string& path : paths) names.Add(wxString::FromUTF8(path));
        const wxSize size = frame->GetClientSize();
        const bool accepted = target->OnDropFiles(size.x / 2, size.y / 2, names);
        PumpFor(20);
        return accepted;
    }
    std::string Title() { return frame->GetTitle().utf8_string(); }
};

TEST_F(FileDropTest, AProgramFileOpensAndOtherFilesAreIgnored) {
    // Upper-case ".QVL" still counts as a program file. notes.txt holds a valid program but is
    // still refused because of its extension.
    const std::string program = dir.File("dropped.QVL");
    WriteWholeFile(program, "<Quorvel_9259 version=\"100\" device=\"TN3A\"/>\n\n");
    WriteWholeFile(dir.File("notes.txt"), "<Quorvel_9259 version=\"100\" device=\"TN3\"/>\n");

    struct Case {
        const char* name;
        std::vector<std::string> files;
        bool accepted;
        const char* title;
    };
    const Case cases[] = {
        {"a text file", {dir.File("notes.txt")}, false, "Tarnel Feeder Programmer"},
        {"a folder", {dir.path()}, false, "Tarnel Feeder Programmer"},
        {"a program file after others",
         {dir.File("notes.txt"), program, dir.File("notes.txt")},
         true,
         "Tarnel Feeder Programmer - dropped.QVL"},
    };
    // The cases run in turn on one window: refused drops leave the plain title, and in a mixed
    // drop only the program file is opened.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Drop(c.files), c.accepted);
        EXPECT_EQ(Title(), c.title);
    }
    // The TN3A device makes the dropped file open as an Advanced program, which is not the plain
    // panel.
    EXPECT_FALSE(IsPlainPanel(frame->GetProgramPanel())) << "the Advanced program did not open";
}

// The file has the ".qvl" extension but no device, so the drop is accepted and the open then
// fails, showing its error box and leaving the plain panel in place.
TEST_F(FileDropTest, ADroppedFileThatIsNoProgramShowsTheOpenError) {
    const std::string path = dir.File("broken.qvl");
    WriteWholeFile(path, "<Quorvel_9259 version=\"100\">\n");
    wxTEST_DIALOG(EXPECT_TRUE(Drop({path})),
                  ExpectMessageBox(wxID_OK, "Quorvel - Open file error"));
    EXPECT_TRUE(IsPlainPanel(frame->GetProgramPanel()));
}

TEST_F(FileDropTest, AnUnsavedProgramIsOfferedForSavingFirst) {
    const std::string path = dir.File("dropped.qvl");
    WriteWholeFile(path, "<Quorvel_9259 version=\"100\" device=\"TN3\"/>\n\n");
    wxTEST_DIALOG(Menu("File", "New..."),
                  wxExpectModal<AdvanceSelectDialog>(AdvanceSelectDialog::kAdvancedResult));
    frame->SetSaveStatus(true);

    wxTEST_DIALOG(Drop({path}), ExpectMessageBox(wxID_CANCEL, "Quorvel - Save Program?",
                                                 "Save before opening?"));
    EXPECT_TRUE(frame->GetSaveStatus());
    EXPECT_EQ(Title(), "Tarnel Feeder Programmer - *");

    wxTEST_DIALOG(Drop({path}), ExpectMessageBox(wxID_NO, "Quorvel - Save Program?"));
    EXPECT_EQ(Title(), "Tarnel Feeder Programmer - dropped.qvl");
}

}  // namespace
