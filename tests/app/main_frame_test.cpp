// The main window on a real display: title rules, the document flows and their dialogs.

#include "app/main_frame.h"

#include "app/about_dialog.h"
#include "app/mode_dialog.h"
#include "files/program_file.h"
#include "messages/quorvel_devices.h"
#include "program/advanced_program_panel.h"
#include "program/simple_program_panel.h"
#include "support/app_test_support.h"
#include "support/file_mode.h"
#include "support/gui_test_support.h"
#include "support/write_failure.h"
#include "support/wx_testing.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Reads the About box's title and text.
template <>
class wxExpectModal<AboutDlg> : public wxExpectModalBase<AboutDlg, wxExpectModal<AboutDlg>> {
public:
    // The About expectation takes two caller-owned strings and fills them while the dialog is
    // modal, so both must outlive the wxTEST_DIALOG call that uses it.
    wxExpectModal(wxString* title, wxString* text) : title_(title), text_(text) {}

protected:
    // The testing framework calls this when the About box opens modally: it copies the title and
    // the label named "about_text", then returns wxID_OK so the dialog ends as if OK were pressed.
    // If no such label is found, *text_ keeps whatever the caller put there, so a test of the text
    // then fails on its contents rather than crashing.
    int OnInvoked(AboutDlg* dlg) const override {
        *title_ = dlg->GetTitle();
        if (auto* label = FindNamed<wxStaticText>(dlg, "about_text")) *text_ = label->GetLabel();
        return wxID_OK;
    }

private:
    // Not owned here; each use in this file passes the address of a local that lives through the
    // whole expectation.
    wxString* title_;
    wxString* text_;
};

namespace {

// These are the result codes the mode dialog returns for Simple and Advanced. Handing them to
// wxExpectModal<AdvanceSelectDialog> chooses the mode without a click.
const int kSimple = AdvanceSelectDialog::kSimpleResult;
const int kAdvanced = AdvanceSelectDialog::kAdvancedResult;
// This is the first paragraph of the open error for content that is not a program file.
// NotAProgramText appends a second paragraph naming the file.
const char* const kOpenError =
    "Unable to load file. Please verify the file is a quorvel timer file and the path is valid.";

// The open error for a file that is not a program file at all.
std::string NotAProgramText(const std::string& path) {
    // For a path "/t/bad.qvl" the result is kOpenError, a blank line, then the sentence quoting
    // "/t/bad.qvl". It is used where the content cannot be taken as a program file at all.
    return std::string(kOpenError) + "\n\nThe file \"" + path +
           "\" is not a quorvel timer file, so this program cannot open it.";
}

// The open error for a file that was not read, with the reason and what to do.
std::string UnreadFileText(const std::string& path, const std::string& reason) {
    // The reason follows a single blank line and is written as full sentences. This form covers
    // files refused before or without reading: missing, a folder, a special file, no permission,
    // too large.
    return "Unable to open \"" + path + "\".\n\n" + reason;
}

// This is for files that were read but hold no program a panel can take. The reason is spliced
// mid-sentence, so callers pass it lowercase and without a final period, e.g. "it names no device"
// gives "...can open: it names no device. Please choose another file."
std::string RefusedFileText(const std::string& path, const std::string& reason) {
    return "Unable to open \"" + path + "\".\n\nThis file holds no feeding program this program "
           "can open: " + reason + ". Please choose another file.";
}

// Adds two helpers to MainWindowTest: pressing a tool of the hosted panel, and reading whether a
// File menu item is enabled.
class MainFrameTest : public MainWindowTest {
protected:
    // Presses a tool of the hosted panel; New and Open run once the click has been handled.
    void Tool(int id) {
        // The tool event is built by hand so it reaches the handler directly. The toolbar is set
        // as its event object so a handler that looks at the source sees what a real click gives.
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(ToolBar());
        // The event goes to the hosted panel rather than to the frame, because the toolbar tools
        // are handled by the panel.
        frame->GetProgramPanel()->ProcessWindowEvent(event);
        // Pumping events here lets the deferred New and Open work run inside the wxTEST_DIALOG
        // that wraps Tool. Without it, the expected dialogs would not appear before the
        // expectations are checked.
        PumpFor(30);
    }
    // Looks the item up by its exact File-menu label, ellipsis included, as the menu shows it.
    bool MenuEnabled(const char* item) {
        return frame->GetMenuBar()->IsEnabled(frame->GetMenuBar()->FindMenuItem("File", item));
    }
};

// Checks the window as constructed, before any program exists: the four menus in order, the File
// and Help items, the Undo/Redo state, the window position, the toolbar tools and their tooltips,
// and the program controls being absent.
TEST_F(MainFrameTest, StartsEmpty) {
    EXPECT_TRUE(IsEmptyState());
    wxMenuBar* menus = frame->GetMenuBar();
    // Asserted first, so the label indices that follow cannot run past the menu count.
    ASSERT_EQ(menus->GetMenuCount(), 4u);
    EXPECT_EQ(menus->GetMenuLabel(0), "&File");
    EXPECT_EQ(menus->GetMenuLabel(1), "&Edit");
    EXPECT_EQ(menus->GetMenuLabel(2), "&Program");
    EXPECT_EQ(menus->GetMenuLabel(3), "&Help");
    // Both items must exist before their enabled state is read. With no edit made there is nothing
    // to undo or redo.
    for (const char* item : {"Undo", "Redo"}) {
        const int id = menus->FindMenuItem("Edit", item);
        ASSERT_NE(id, wxNOT_FOUND) << item;
        EXPECT_FALSE(menus->IsEnabled(id)) << item << " with nothing to take back or make again";
    }
    // Only presence is checked here; which of these items are enabled is left to other tests.
    for (const char* item : {"New...", "Open...", "Save...", "Save As...", "Exit"})
        EXPECT_NE(menus->FindMenuItem("File", item), wxNOT_FOUND) << item;
    EXPECT_NE(menus->FindMenuItem("Help", "About"), wxNOT_FOUND);
    // In the empty state the menu's Save is enabled while the Save tool is not.
    // SaveInTheEmptyStateWritesOnlyTheRoot uses this menu item.
    EXPECT_TRUE(MenuEnabled("Save...")) << "Save is offered in the empty state";
    // The new window is placed at the screen origin.
    EXPECT_EQ(frame->GetPosition(), wxPoint(0, 0));

    // The toolbar must exist before its tools are queried.
    wxToolBar* tools = ToolBar();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->GetToolEnabled(ProgramPanel::kNewProgramTool));
    EXPECT_TRUE(tools->GetToolEnabled(ProgramPanel::kOpenProgramTool));
    EXPECT_FALSE(tools->GetToolEnabled(ProgramPanel::kSaveTool));
    // The Add tool comes only with an Advanced panel (see NewPlacesThePanelOfTheChosenMode), so
    // FindById gives null here.
    EXPECT_EQ(tools->FindById(ProgramPanel::kAddTool), nullptr);
    EXPECT_EQ(tools->GetToolShortHelp(ProgramPanel::kNewProgramTool), "Create a new program");
    EXPECT_EQ(tools->GetToolShortHelp(ProgramPanel::kOpenProgramTool), "Open an existing program");
    EXPECT_EQ(tools->GetToolShortHelp(ProgramPanel::kSaveTool), "Save the program");
    // The empty state has no program to measure, sum up or write: those controls come with one.
    for (const char* name : {"size_gauge", "usb_program_button", "summary_text", "plugged_remotes_text"}) {
        // A control that does not exist passes, just as one that exists but is not shown on
        // screen.
        const wxWindow* control = FindNamed(frame, name);
        EXPECT_TRUE(!control || !control->IsShownOnScreen()) << name;
    }
}

// The four cases cross saved and unsaved with and without a file. A file adds " - name" to the
// title, and unsaved adds "*" at the very end. Unsaved with no file therefore ends in " - *".
TEST_F(MainFrameTest, TitleFollowsFileNameAndSaveStatus) {
    // status is the value passed to SetSaveStatus, where true means unsaved. An empty file_name
    // means no program is saved for that case.
    struct Case { const char* name; bool status; const char* file_name; const char* title; };
    const Case cases[] = {
        {"unsaved without file", true, "", "Tarnel Feeder Programmer - *"},
        {"saved without file", false, "", "Tarnel Feeder Programmer"},
        {"unsaved with file", true, "a.qvl", "Tarnel Feeder Programmer - a.qvl*"},
        {"saved with file", false, "a.qvl", "Tarnel Feeder Programmer - a.qvl"},
    };
    // Each case starts from the empty state and returns to it, so no case sees the file name of
    // the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only cases that name a file create a program and save it there, which gives the title a
        // name to show.
        if (*c.file_name) {
            NewSimpleProgram();
            const std::string path = dir.File(c.file_name);
            wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(path));
        }
        // The title is read right after this call, so the frame has to update it at once rather
        // than on a later event.
        frame->SetSaveStatus(c.status);
        EXPECT_EQ(frame->GetTitle(), c.title);
        // Marked saved again before Clear, so the next case starts from the empty state with
        // nothing unsaved.
        frame->SetSaveStatus(false);
        frame->Clear();
    }
}

TEST_F(MainFrameTest, NewPlacesThePanelOfTheChosenMode) {
    // A new program counts as saved: plain title and Save tool off. The USB button that the empty
    // state hides is now shown.
    NewSimpleProgram();
    EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer");
    EXPECT_FALSE(ToolBar()->GetToolEnabled(ProgramPanel::kSaveTool));
    EXPECT_TRUE(FindNamed(frame, "usb_program_button")->IsShown());

    // The Simple program is saved, so New asks no question and goes straight to the mode dialog,
    // which is answered Advanced.
    wxTEST_DIALOG(Tool(ProgramPanel::kNewProgramTool), wxExpectModal<AdvanceSelectDialog>(kAdvanced));
    // The Advanced choice hosts a ProgramPanelTARNEL3A. Its toolbar gains the Add tool that the
    // empty state lacks.
    ASSERT_NE(dynamic_cast<ProgramPanelTARNEL3A*>(frame->GetProgramPanel()), nullptr);
    EXPECT_NE(ToolBar()->FindById(ProgramPanel::kAddTool), nullptr);
    EXPECT_EQ(ToolBar()->GetToolShortHelp(ProgramPanel::kAddTool), "Add");
}

// The empty state needs less width than a program's gauge, button and texts: a window narrowed to
// the empty state's minimum widens for the first program, and keeps that width as its minimum.
TEST_F(MainFrameTest, AWindowNarrowedInTheEmptyStateWidensForTheFirstProgram) {
    // Shrinks the window to the empty state's minimum and waits until the size is actually
    // applied, since resizing can complete asynchronously.
    frame->SetSize(frame->GetMinSize());
    ASSERT_TRUE(PumpUntil([&] { return frame->GetSize() == frame->GetMinSize(); }));
    NewSimpleProgram();
    // needed is the width the program panel asks for. It must be positive, or the width checks
    // below would pass with nothing to widen for.
    const int needed = frame->GetProgramPanel()->GetMinSize().x;
    ASSERT_GT(needed, 0);
    // Polled, because the window widens through later layout events. On failure the message
    // reports the client width against the required width.
    EXPECT_TRUE(PumpUntil([&] { return frame->GetClientSize().x >= needed; }))
        << frame->GetClientSize().x << " of " << needed;
    // Raising the minimum keeps the user from dragging the window narrower than the program again.
    EXPECT_GE(frame->GetMinClientSize().x, needed);
    wxWindow* usb = FindNamed(frame, "usb_program_button");
    // The USB button must lie entirely inside the panel's client area, i.e. it is not cut off at
    // the right edge.
    EXPECT_TRUE(wxRect(frame->GetProgramPanel()->GetClientSize()).Contains(usb->GetRect()));
}

TEST_F(MainFrameTest, CancellingNewOrOpenKeepsTheProgramAsItWas) {
    // A program from a file, so that its name, path and title can all be seen to stay.
    NewSimpleProgram();
    // Saving to kept.qvl gives the program a path, a name and a title that every cancelled flow
    // must leave alone.
    const std::string path = dir.File("kept.qvl");
    wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(path));
    // Held to prove afterwards that the same panel object is still hosted, not a replacement.
    ProgramPanel* program = frame->GetProgramPanel();

    // Menu and tool entries are both covered, spread across the table rather than crossed with
    // every case.
    enum Flow { kNewByMenu, kNewByTool, kOpenByMenu, kOpenByTool };
    // mode_result is the mode dialog's answer in New cases. Open cases set it to 0, where it is
    // never used.
    struct Case { const char* name; Flow flow; bool unsaved; int mode_result; };
    const Case cases[] = {
        {"New, clean, Cancel", kNewByMenu, false, AdvanceSelectDialog::kCancelResult},
        {"New, clean, close box", kNewByTool, false, wxID_CANCEL},
        {"New, unsaved, Cancel", kNewByTool, true, AdvanceSelectDialog::kCancelResult},
        {"New, unsaved, close box", kNewByMenu, true, wxID_CANCEL},
        {"Open, clean", kOpenByMenu, false, 0},
        {"Open, unsaved", kOpenByTool, true, 0},
    };
    // The cases run on one program in turn, so each one also shows that the previous cancel left
    // it usable.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on the panel rather than the frame, so the checks below also show the frame taking
        // its title and Save tool state from the panel.
        frame->GetProgramPanel()->SetSaveStatus(c.unsaved);
        const wxString title = frame->GetTitle();
        const bool is_new = c.flow == kNewByMenu || c.flow == kNewByTool;
        // Holding the start in a function lets each of the four dialog branches below begin
        // whichever flow the case names.
        const std::function<void()> start = [&] {
            switch (c.flow) {
                case kNewByMenu: Menu("File", "New..."); break;
                case kNewByTool: Tool(ProgramPanel::kNewProgramTool); break;
                case kOpenByMenu: Menu("File", "Open..."); break;
                case kOpenByTool: Tool(ProgramPanel::kOpenProgramTool); break;
            }
        };
        // For New on an unsaved program: No to the save prompt, then Cancel or the close box on
        // the mode dialog.
        if (c.unsaved && is_new) {
            wxTEST_DIALOG(start(), ExpectMessageBox(wxID_NO, "", "Save before closing?"),
                          wxExpectModal<AdvanceSelectDialog>(c.mode_result));
        } else if (c.unsaved) {
            wxTEST_DIALOG(start(), ExpectMessageBox(wxID_NO, "", "Save before opening?"),
                          ExpectFileDialog("", wxID_CANCEL));
        } else if (is_new) {
            wxTEST_DIALOG(start(), wxExpectModal<AdvanceSelectDialog>(c.mode_result));
        } else {
            // A clean program gets no save prompt: Open goes straight to its file dialog, which is
            // cancelled.
            wxTEST_DIALOG(start(), ExpectFileDialog("", wxID_CANCEL));
        }

        // Whatever the flow, the panel, path, name, unsaved state and title are unchanged, and the
        // Save tool still follows the unsaved state.
        EXPECT_EQ(frame->GetProgramPanel(), program);
        EXPECT_EQ(frame->GetFilePath(), path);
        EXPECT_EQ(frame->GetFileName(), "kept.qvl");
        EXPECT_EQ(frame->GetSaveStatus(), c.unsaved);
        EXPECT_EQ(frame->GetTitle(), title);
        EXPECT_EQ(SaveToolEnabled(), c.unsaved);
    }
}

TEST_F(MainFrameTest, SavePromptGuardsUnsavedPrograms) {
    // Cancel, or closing the box, keeps the program and its unsaved state.
    NewSimpleProgram();
    // Compared after each flow to show that no prompt answer swapped in a new panel.
    ProgramPanel* program = frame->GetProgramPanel();
    // The program is marked unsaved so that New and Open both have to ask first.
    frame->SetSaveStatus(true);
    // Cancel on the save prompt ends New before its mode dialog opens. The caption is checked here
    // and left empty in later expectations.
    wxTEST_DIALOG(Menu("File", "New..."),
                  ExpectMessageBox(wxID_CANCEL, "Quorvel - Save Program?", "Save before closing?"));
    // Open is stopped the same way, before its file dialog.
    wxTEST_DIALOG(Menu("File", "Open..."),
                  ExpectMessageBox(wxID_CANCEL, "Quorvel - Save Program?", "Save before opening?"));
    EXPECT_EQ(frame->GetProgramPanel(), program);
    EXPECT_TRUE(frame->GetSaveStatus());

    // Yes for a program without a file asks for one; cancelling that cancels the flow.
    wxTEST_DIALOG(Menu("File", "New..."), ExpectMessageBox(wxID_YES, "", "Save before closing?"),
                  ExpectFileDialog("", wxID_CANCEL, "Please select the file to save"));
    // Cancelling the Save dialog abandons New: same panel, still unsaved.
    EXPECT_EQ(frame->GetProgramPanel(), program);
    EXPECT_TRUE(frame->GetSaveStatus());

    // Yes with a file chosen saves, then goes on (here to an open dialog that is cancelled).
    const std::string path = dir.File("kept.qvl");
    // The dialogs come in order: the prompt, the Save dialog choosing kept.qvl, then Open's own
    // file dialog, which is cancelled. The save stands even though the Open goes no further.
    wxTEST_DIALOG(Menu("File", "Open..."), ExpectMessageBox(wxID_YES, "", "Save before opening?"),
                  ExpectFileDialog(path), ExpectFileDialog("", wxID_CANCEL));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(frame->GetProgramPanel(), program);
    // The save cleared the unsaved state, and the title now names the file.
    EXPECT_FALSE(frame->GetSaveStatus());
    EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer - kept.qvl");

    // No goes on without saving.
    NewSimpleProgram();
    // A fresh Simple program, marked unsaved, for the No case.
    frame->SetSaveStatus(true);
    // No discards the unsaved program without writing it, and New continues to the mode dialog,
    // answered Advanced.
    wxTEST_DIALOG(Menu("File", "New..."), ExpectMessageBox(wxID_NO, "", "Save before closing?"),
                  wxExpectModal<AdvanceSelectDialog>(kAdvanced));
    EXPECT_NE(dynamic_cast<ProgramPanelTARNEL3A*>(frame->GetProgramPanel()), nullptr);
    // The new program starts saved.
    EXPECT_FALSE(frame->GetSaveStatus());
}

TEST_F(MainFrameTest, ClosingAsksFirstAndCancelKeepsTheWindow) {
    // NewSimpleProgram and SetSaveStatus(true) give an unsaved program, so every close below must
    // ask first.
    NewSimpleProgram();
    // Without this, the closes would proceed with no prompt to expect.
    frame->SetSaveStatus(true);
    // Bound after the window's own handler, so it sees the close first.
    bool could_veto = false;
    // Skip passes the event on to the frame's own handling; without it the close would stop in
    // this lambda.
    frame->Bind(wxEVT_CLOSE_WINDOW, [&could_veto](wxCloseEvent& event) {
        could_veto = event.CanVeto();
        event.Skip();
    });
    // Exit from the File menu: Cancel on the prompt must leave the window alive.
    wxTEST_DIALOG(Menu("File", "Exit"),
                  ExpectMessageBox(wxID_CANCEL, "Quorvel - Save Program?", "Save before exiting?"));
    EXPECT_TRUE(could_veto) << "Exit must ask through a close that Cancel can veto";
    EXPECT_FALSE(frame->IsBeingDeleted());
    bool closed = true;
    // wxWindow::Close returns false when the close was vetoed. closed starts true, so the check
    // fails if the veto did not happen.
    wxTEST_DIALOG(closed = frame->Close(), ExpectMessageBox(wxID_CANCEL, "", "Save before exiting?"));
    EXPECT_FALSE(closed) << "the cancelled close was not vetoed";
    EXPECT_FALSE(frame->IsBeingDeleted());
    // No lets the close go ahead. frame reads as null once the window is destroyed, which
    // PumpUntil waits for.
    wxTEST_DIALOG(frame->Close(), ExpectMessageBox(wxID_NO, "", "Save before exiting?"));
    EXPECT_TRUE(PumpUntil([&] { return !frame; }));
}

// A close that cannot be vetoed (the system ending the session) always ends the program; the
// save prompt comes without Cancel, and again after a save that did not happen.
TEST_F(MainFrameTest, ACloseThatCannotBeVetoedEndsAfterOfferingToSave) {
    // This is the prompt for a close that cannot be vetoed: the usual question plus a paragraph
    // saying unsaved changes will be lost.
    const std::string forced =
        "Save before exiting?\n\nThe program is being closed and cannot stay open: unsaved "
        "changes are lost unless you save them now.";
    // The caption of the error box shown when a save fails.
    const std::string error_caption = "Quorvel - Save file error";
    // with_file saves the program to path first. read_only then makes that file unwritable, so
    // that Yes fails. close runs the case's dialog sequence. saved says whether path should end up
    // holding a program.
    struct Case {
        const char* name;
        bool with_file;
        bool read_only;
        std::function<void()> close;
        bool saved;
    };
    // Every case closes with Close(true), which cannot be vetoed, so the window must be gone
    // whatever is answered.
    const Case cases[] = {
        {"No closes without saving", true, false,
         [&] { wxTEST_DIALOG(frame->Close(true), ExpectMessageBox(wxID_NO, "Quorvel - Save Program?", forced)); },
         false},
        {"Yes saves, then closes", true, false,
         [&] { wxTEST_DIALOG(frame->Close(true), ExpectMessageBox(wxID_YES, "", forced)); }, true},
        {"the file dialog cancelled: asked again", false, false,
         [&] {
             // With no file, Yes opens a Save dialog. Cancelling it brings the forced prompt back,
             // and No then ends the program.
             wxTEST_DIALOG(frame->Close(true), ExpectMessageBox(wxID_YES, "", forced),
                           ExpectFileDialog("", wxID_CANCEL), ExpectMessageBox(wxID_NO, "", forced));
         },
         false},
        {"the save failing: asked again", true, true,
         [&] {
             // On a read-only file each Yes fails with an error box and the prompt returns. The
             // second No is the only way out, and the window still goes.
             wxTEST_DIALOG(frame->Close(true), ExpectMessageBox(wxID_YES, "", forced),
                           ExpectMessageBox(wxID_OK, error_caption), ExpectMessageBox(wxID_YES, "", forced),
                           ExpectMessageBox(wxID_OK, error_caption), ExpectMessageBox(wxID_NO, "", forced));
         },
         false},
    };
    // All cases share one path. It is removed at the start of each case so leftovers cannot affect
    // the checks.
    const std::string path = dir.File("forced.qvl");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case destroys the window, so later cases first build and show a new one and pump
        // briefly so it appears.
        if (!frame) {
            frame = new MainFrame();
            frame->Show();
            PumpFor(10);
        }
        NewSimpleProgram();
        // Deleting the file first means exists() below reflects only what this case did.
        std::filesystem::remove(path);
        if (c.with_file) {
            wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(path));
            // A marker written over the saved program after Save As. A later save shows up as the
            // marker disappearing.
            WriteWholeFile(path, "before the close");
            if (c.read_only) {
                // Mode 0444 lets everyone read but no one write. It is set back to 0644 at the end
                // of the case so the next case can overwrite the file.
                ASSERT_EQ(chmod(path.c_str(), 0444), 0);
            }
        }
        frame->SetSaveStatus(true);
        c.close();
        // The window must end in every case; the message reports it if it stays.
        EXPECT_TRUE(PumpUntil([&] { return !frame; })) << "the window stayed";
        if (c.saved) {
            // rfind with position 0 matches only at the start, so this checks the file now begins
            // with the root element a save writes.
            EXPECT_EQ(ReadWholeFile(path).rfind("<Quorvel_9259", 0), 0u) << "not saved";
        } else {
            // Without a save, the file exists only in cases that created one, and it still holds
            // the marker.
            EXPECT_EQ(std::filesystem::exists(path), c.with_file);
            if (c.with_file) {
                EXPECT_EQ(ReadWholeFile(path), "before the close");
            }
        }
        if (c.read_only) {
            chmod(path.c_str(), 0644);
        }
    }
}

TEST_F(MainFrameTest, SavingIntoAFolderThatIsGoneSaysSo) {
    NewSimpleProgram();
    // A real folder is created and used as the save location, then removed before the next Save.
    const std::string folder = dir.File("removed");
    std::filesystem::create_directory(folder);
    wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(folder + "/program.qvl"));
    // Taken back from the frame so the expected message quotes exactly the path the frame holds.
    const std::string path = frame->GetFilePath().utf8_string();
    // Removing the folder leaves the frame holding a path whose folder no longer exists.
    std::filesystem::remove_all(folder);
    // Marked unsaved so the menu Save writes to the known path without asking for a file.
    frame->SetSaveStatus(true);
    // The error names the file and explains the missing folder. Nothing is written and the folder
    // is not recreated.
    wxTEST_DIALOG(Menu("File", "Save..."),
                  ExpectMessageBox(wxID_OK, "Quorvel - Save file error",
                                   "Unable to save file \"" + path + "\".\n\nIts folder does not exist (any "
                                   "more): it may have been removed, renamed or disconnected. Nothing "
                                   "was written. Please save the program with Save As into a folder "
                                   "that exists."));
    // The failed save keeps the unsaved state, so the changes are still offered for saving.
    EXPECT_TRUE(frame->GetSaveStatus());
    // The test folder is empty: the save did not recreate the removed folder or leave any other
    // file behind.
    EXPECT_TRUE(FolderEntries(dir.path()).empty());
}

TEST_F(MainFrameTest, ClosingASavedProgramAsksNothing) {
    // The fixture's window holds nothing unsaved, so Close shows no prompt and the window is
    // destroyed.
    frame->Close();
    EXPECT_TRUE(PumpUntil([&] { return !frame; }));
}

TEST_F(MainFrameTest, SaveInTheEmptyStateWritesOnlyTheRoot) {
    // This file is written from the empty state, with no program hosted.
    const std::string path = dir.File("empty.qvl");
    // Save in the empty state asks for a file, as for any program that has none.
    wxTEST_DIALOG(Menu("File", "Save..."), ExpectFileDialog(path, wxID_OK, "Please select the file to save"));
    // Only the root element with its version attribute is written: no device and no body.
    EXPECT_EQ(ReadWholeFile(path), WithLineEnds("<Quorvel_9259 version=\"100\"/>\n\n"));
    // The title takes the saved file's name, even though no program is hosted.
    EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer - empty.qvl");
    // The frame still hosts the plain panel of the empty state after saving.
    EXPECT_TRUE(IsPlainPanel(frame->GetProgramPanel()));

    // It holds no program: opening it says so and changes nothing.
    wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialog(path, wxID_OK, "Please select the file to open"),
                  ExpectMessageBox(wxID_OK, "Quorvel - Open file error", RefusedFileText(path, "it names no device")));
    // The refused open keeps the plain panel and the title of the file that was just saved.
    EXPECT_TRUE(IsPlainPanel(frame->GetProgramPanel()));
    EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer - empty.qvl");
}

TEST_F(MainFrameTest, SaveAppendsTheExtensionAndTheTitleNamesTheFileWritten) {
    // typed is the name entered in the dialog. written is the file expected on disk and in the
    // title.
    struct Case { const char* typed; const char* written; };
    // An existing ".qvl" in any letter case is kept as typed. A name whose last extension is
    // something else gets ".qvl" added, even if ".qvl" appears earlier in it.
    const Case cases[] = {
        {"plain", "plain.qvl"},
        {"CAPS.QVL", "CAPS.QVL"},
        {"mixed.qVl", "mixed.qVl"},
        {"done.qvl", "done.qvl"},
        {"not.qvl.txt", "not.qvl.txt.qvl"},
    };
    // One program is saved under each name in turn, then opened back from that file.
    NewSimpleProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Built from written rather than typed, because the title names the file actually written.
        const std::string title = std::string("Tarnel Feeder Programmer - ") + c.written;
        wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(dir.File(c.typed)));
        EXPECT_TRUE(std::filesystem::exists(dir.File(c.written)));
        // Catches the extension being added to a name that already ends in ".qvl".
        EXPECT_FALSE(std::filesystem::exists(dir.File(c.written) + ".qvl")) << "extension added twice";
        EXPECT_EQ(frame->GetTitle(), title) << "after Save As";
        // The frame's path is the written file, extension included.
        EXPECT_EQ(frame->GetFilePath(), dir.File(c.written));
        // Opening the written file gives the same title, so Save As and Open name the file the
        // same way.
        wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialog(dir.File(c.written)));
        EXPECT_EQ(frame->GetTitle(), title) << "after Open";
    }
}

// The dialog asks about the name it was given; a name that gets ".qvl" added afterwards is
// asked about here, before the file of that name is replaced.
TEST_F(MainFrameTest, SaveAsksBeforeReplacingTheFileTheAddedExtensionNames) {
    // kept.qvl is written anew with the content "kept" before every case.
    const std::string path = dir.File("kept.qvl");
    // The frame's own replace question, asked about the name that gains ".qvl" after the dialog
    // closes.
    const std::string question = "A file named \"kept.qvl\" already exists. Do you want to replace it?";
    struct Case {
        const char* name;
        std::function<void()> save;
        bool replaced;
    };
    // The cases are: typed with the extension, typed without it and declined then cancelled,
    // declined then renamed, and typed without it and accepted.
    const Case cases[] = {
        {"typed with its extension: the dialog's own question, none more",
         [&] { wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(path)); }, true},
        {"typed without it, declined: back to the dialog, which is cancelled",
         [&] {
             // After No, the Save dialog opens again. Cancelling it leaves kept.qvl untouched.
             wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(dir.File("kept")),
                           ExpectMessageBox(wxID_NO, "Quorvel - Save file", question),
                           ExpectFileDialog("", wxID_CANCEL, "Please select the file to save"));
         },
         false},
        {"typed without it, declined, then another name",
         [&] {
             // After No, the next name, "other", also gets ".qvl" added and becomes the program's
             // file.
             wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(dir.File("kept")),
                           ExpectMessageBox(wxID_NO, "Quorvel - Save file", question),
                           ExpectFileDialog(dir.File("other")));
             // The program now belongs to other.qvl, and kept.qvl still holds "kept".
             EXPECT_EQ(frame->GetFilePath(), dir.File("other.qvl"));
         },
         false},
        {"typed without it, accepted",
         [&] {
             // Yes replaces kept.qvl with the program.
             wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(dir.File("kept")),
                           ExpectMessageBox(wxID_YES, "Quorvel - Save file", question));
         },
         true},
    };
    NewSimpleProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting the content each case lets "replaced" be judged by whether the content
        // changed.
        WriteWholeFile(path, "kept");
        c.save();
        // replaced means the file no longer holds the "kept" marker.
        EXPECT_EQ(ReadWholeFile(path) != "kept", c.replaced);
        if (c.replaced) {
            // After a replace, the program's path is kept.qvl.
            EXPECT_EQ(frame->GetFilePath(), path);
        }
    }
}

TEST_F(MainFrameTest, SaveToolAndMenuItemAreOfferedWhileSomethingIsUnsaved) {
    // Checks both the tool and the menu item. Save As stays enabled in every state; only Save
    // follows the unsaved state.
    auto expect_save_offered = [&](bool offered, const char* when) {
        EXPECT_EQ(SaveToolEnabled(), offered) << "tool, " << when;
        EXPECT_EQ(MenuEnabled("Save..."), offered) << "menu, " << when;
        EXPECT_TRUE(MenuEnabled("Save As...")) << when;
    };
    // A new program starts saved, so Save is not offered.
    NewSimpleProgram();
    expect_save_offered(false, "after New");
    // SetSaveStatus(true) on the panel makes Save available in both places.
    frame->GetProgramPanel()->SetSaveStatus(true);
    expect_save_offered(true, "after an edit");

    const std::string path = dir.File("p.qvl");
    // The first Save has no file yet, so it asks for one.
    wxTEST_DIALOG(Menu("File", "Save..."), ExpectFileDialog(path));
    expect_save_offered(false, "after the menu's first Save");
    frame->GetProgramPanel()->SetSaveStatus(true);
    // Needs no wxTEST_DIALOG, since no dialog opens.
    Menu("File", "Save...");  // the file is known: no dialog
    EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer - p.qvl");
    expect_save_offered(false, "after the menu's Save");
    frame->GetProgramPanel()->SetSaveStatus(true);
    // The toolbar's Save writes to the same file and clears the state too.
    Tool(ProgramPanel::kSaveTool);
    expect_save_offered(false, "after the tool's Save");

    // Opening a file and starting a new Advanced program both arrive saved, with Save not offered.
    wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialog(path));
    expect_save_offered(false, "after Open");
    // The program is saved, so New goes straight to the mode dialog.
    wxTEST_DIALOG(Menu("File", "New..."),
                  wxExpectModal<AdvanceSelectDialog>(kAdvanced));
    expect_save_offered(false, "after New Advanced");
}

TEST_F(MainFrameTest, MenuCommandsHaveTheirShortcuts) {
    // flags and key are checked on the menu item's accelerator. shown is the tab-separated suffix
    // the item label must end with.
    struct Case { const char* menu; const char* item; int flags; int key; const char* shown; };
    const Case cases[] = {
        {"File", "New...", wxACCEL_CTRL, 'N', "\tCtrl+N"},
        {"File", "Open...", wxACCEL_CTRL, 'O', "\tCtrl+O"},
        {"File", "Save...", wxACCEL_CTRL, 'S', "\tCtrl+S"},
        {"File", "Save As...", wxACCEL_CTRL | wxACCEL_SHIFT, 'S', "\tCtrl+Shift+S"},
        {"File", "Print...", wxACCEL_CTRL, 'P', "\tCtrl+P"},
        {"File", "Exit", wxACCEL_CTRL, 'Q', "\tCtrl+Q"},
        {"Help", "About", wxACCEL_NORMAL, WXK_F1, "\tF1"},
    };
    // The menus are fetched once and reused for every case.
    wxMenuBar* menus = frame->GetMenuBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // FindMenuItem gives the item's id, and FindItem turns the id into the item; the ASSERT
        // stops the case if the label is not found.
        wxMenuItem* item = menus->FindItem(menus->FindMenuItem(c.menu, c.item));
        ASSERT_NE(item, nullptr);
        // wxMenuItem::GetAccel returns a new entry that the caller owns, hence the unique_ptr.
        const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        ASSERT_NE(accel, nullptr);
        EXPECT_EQ(accel->GetFlags(), c.flags);
        // For F1 the key code is WXK_F1 with no modifier flag.
        EXPECT_EQ(accel->GetKeyCode(), c.key);
        // The label check catches a shortcut that works but is not shown in the menu.
        EXPECT_TRUE(item->GetItemLabel().EndsWith(c.shown)) << item->GetItemLabel();
    }
}

TEST_F(MainFrameTest, FilesThatAreNotProgramFilesShowTheOpenError) {
    struct Case { const char* name; const char* content; };
    // The contents fail in different ways: an element left unclosed, the root name in the wrong
    // letter case, a line break before the root, and bytes that are not XML.
    const Case cases[] = {
        {"incomplete", "<Quorvel_9259 version=\"100\">\n\t<TarnelFeeder3>\n"},
        {"wrong root", "<quorvel_9259 version=\"100\" device=\"TN3\"/>\n"},
        {"leading line break", "\n<Quorvel_9259 version=\"100\"/>\n"},
        {"binary", "\x89PNG\r\n\x1a\n"},
    };
    // Every case reuses bad.qvl, rewritten with that case's content first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("bad.qvl");
        // The file is rewritten so each case opens only its own content.
        WriteWholeFile(path, c.content);
        // All of these get the same not-a-program error, whichever way the content fails.
        wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialog(path),
                      ExpectMessageBox(wxID_OK, "Quorvel - Open file error", NotAProgramText(path)));
        // The failed open leaves the window in its empty state, and the file is not touched.
        EXPECT_TRUE(IsEmptyState());
        EXPECT_EQ(ReadWholeFile(path), c.content);
    }
}

TEST_F(MainFrameTest, AFileTooLargeForAProgramIsRefusedBeforeReading) {
    const std::string path = dir.File("huge.qvl");
    // A valid Simple program header, so the size alone decides whether the file is refused.
    std::string content = "<Quorvel_9259 version=\"100\" device=\"TN3\"/>\n";
    // Padded with line breaks to one byte past kMaxProgramFileBytes.
    content.resize(kMaxProgramFileBytes + 1, '\n');
    WriteWholeFile(path, content);
    // The size is checked before reading, so the refusal takes the UnreadFileText form, not the
    // not-a-program one.
    wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialog(path),
                  ExpectMessageBox(wxID_OK, "Quorvel - Open file error",
                                   UnreadFileText(path, "The file is larger than 1 MiB, too large "
                                                        "to be a quorvel timer file, so it was not "
                                                        "read. Please choose a quorvel timer file.")));
    EXPECT_TRUE(IsEmptyState());

    // One byte less is read as usual.
    content.pop_back();
    // At exactly kMaxProgramFileBytes the file is read and opens normally.
    WriteWholeFile(path, content);
    wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialog(path));
    // The device "TN3" opens in a ProgramPanelTARNEL3.
    EXPECT_NE(dynamic_cast<ProgramPanelTARNEL3*>(frame->GetProgramPanel()), nullptr);
}

// Every file that cannot be read is named in the open error with the reason, in plain words,
// and the program hosted before stays.
TEST_F(MainFrameTest, EachRefusedFileIsNamedWithTheReason) {
    // These reason texts follow the blank line that UnreadFileText puts after the file name.
    const std::string kNotFound = "The file was not found: it may have been moved, renamed or "
                                  "deleted. Please check its name, or choose it with Open.";
    const std::string kFolder = "This is a folder, not a file. Please choose a program file (.qvl) in it.";
    const std::string kSpecial = "This is a special file (such as a pipe or a socket), not a regular "
                                 "file, so it was not read. Please choose a program file (.qvl).";
    const std::string kDenied = "Permission denied: you may not read this file. Please ask its "
                                "owner to let you read it, or open a copy of it.";
    // A valid program file that only the "unreadable" case makes unreadable, through
    // ScopedFileMode.
    WriteWholeFile(dir.File("secret.qvl"), "<Quorvel_9259 version=\"100\" device=\"TN3\"/>\n");
    struct Case {
        const char* name;
        std::string path;
        std::string reason;
        // posix_only marks cases that are skipped where ScopedFileMode reports no support.
        bool posix_only;
    };
#ifdef __WINDOWS__
    // A name that denotes a device rather than a regular file.
    const char* const device = "NUL";
#else
    // A name that denotes a device rather than a regular file.
    const char* const device = "/dev/null";
    // A named pipe with no writer, which an ordinary open for reading would wait on.
    ASSERT_EQ(mkfifo(dir.File("pipe.qvl").c_str(), 0600), 0);
#endif
    // The program hosted before stays through every refusal below.
    std::vector<Case> cases = {
        {"missing", dir.File("missing.qvl"), kNotFound, false},
        {"in a missing folder", dir.File("gone/missing.qvl"), kNotFound, false},
        {"a folder", dir.path(), kFolder, false},
        {"a device", device, kSpecial, false},
        {"a pipe", dir.File("pipe.qvl"), kSpecial, true},
        {"unreadable", dir.File("secret.qvl"), kDenied, true},
    };
    // A Simple program is hosted first so each refusal can be seen to leave it in place.
    NewSimpleProgram();
    ProgramPanel* program = frame->GetProgramPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Windows has no pipes in its folders, and no permission the tests can deny under Wine.
        if (c.posix_only && !ScopedFileMode::Supported()) continue;
        // Used only by the case that needs the file unreadable, and held for that iteration alone.
        std::unique_ptr<ScopedFileMode> unreadable;
        // Mode 0 takes away every permission, including read.
        if (c.reason == kDenied) unreadable = std::make_unique<ScopedFileMode>(c.path, 0);
        // OpenProgramFile is called directly, as for a file given at start-up, without the file
        // dialog.
        wxTEST_DIALOG(frame->OpenProgramFile(wxString::FromUTF8(c.path)),
                      ExpectMessageBox(wxID_OK, "Quorvel - Open file error", UnreadFileText(c.path, c.reason)));
        // Each refusal keeps the same panel object hosted.
        EXPECT_EQ(frame->GetProgramPanel(), program);
    }

#ifdef __WINDOWS__
    // Half of a UTF-16 surrogate pair has no UTF-8 form: the name cannot reach the file functions.
    // (On Linux the same text is just another byte name.)
    const wxString unusable = wxString::FromUTF8(dir.File("half")) + wxUniChar(0xD800) + ".qvl";
    // The expected name shows U+FFFD in place of the lone surrogate.
    wxTEST_DIALOG(frame->OpenProgramFile(unusable),
                  ExpectMessageBox(wxID_OK, "Quorvel - Open file error",
                                   UnreadFileText(dir.File("half") + "\uFFFD.qvl",
                                                  "The file's name cannot be passed to the system (it "
                                                  "is not valid Unicode), so the file cannot be opened "
                                                  "by it. Please rename the file and open it again.")));
    // This refusal too leaves the hosted panel in place.
    EXPECT_EQ(frame->GetProgramPanel(), program);
#endif

    // The same reasons come when the file is chosen in the file dialog.
    wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialog(dir.path()),
                  ExpectMessageBox(wxID_OK, "Quorvel - Open file error", UnreadFileText(dir.path(), kFolder)));
    // A folder chosen in the dialog is refused with the same reason as one passed directly.
    EXPECT_EQ(frame->GetProgramPanel(), program);
}

// A file name need not be UTF-8 on Linux: such a file opens by its bytes and shows with the
// replacement character; when it is missing, the open error names it the same way.
TEST_F(MainFrameTest, AFileNameThatIsNotUtf8OpensByItsBytes) {
    // ScopedFileMode::Supported serves here as the test for a file system that stores names as
    // bytes.
    if (!ScopedFileMode::Supported()) GTEST_SKIP() << "Windows file names are UTF-16 text, never bytes";
    // The byte 0xE9 standing alone is not valid UTF-8, so the name cannot be read as UTF-8 text.
    const std::string bytes = dir.File("caf\xE9.qvl");
    WriteWholeFile(bytes, "<Quorvel_9259 version=\"100\" device=\"TN3\"/>\n");
    // wxConvFileName converts the name as the file system stores it. An empty result would mean
    // the name was lost, so the test stops there.
    const wxString path(bytes.c_str(), *wxConvFileName);
    ASSERT_FALSE(path.empty());

    // Opened by its bytes, directly and without the file dialog.
    frame->OpenProgramFile(path);
    // The title shows U+FFFD where the byte that is not UTF-8 stands.
    EXPECT_EQ(frame->GetTitle().utf8_string(), "Tarnel Feeder Programmer - caf\uFFFD.qvl");
    // The frame keeps the converted path, which still leads to the same file.
    EXPECT_EQ(frame->GetFilePath(), path);
    EXPECT_NE(dynamic_cast<ProgramPanelTARNEL3*>(frame->GetProgramPanel()), nullptr);

    // Saved back to the same file, not to one named by the replacement characters.
    frame->SetSaveStatus(true);
    // The file is known, so Save writes at once without a dialog.
    Menu("File", "Save...");
    EXPECT_FALSE(frame->GetSaveStatus());
    // Only the original name is in the folder: no second file was created under a name spelled
    // with the replacement character.
    EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"caf\xE9.qvl"});
    // The program's body element shows the save replaced the file's content.
    EXPECT_NE(ReadWholeFile(bytes).find("<TarnelFeeder3"), std::string::npos);

    // Removing the file turns the next open into the not-found case.
    std::remove(bytes.c_str());
    // The file is missing, and the error names it with the replacement character, as the title
    // does.
    wxTEST_DIALOG(frame->OpenProgramFile(path),
                  ExpectMessageBox(wxID_OK, "Quorvel - Open file error",
                                   UnreadFileText(dir.File("caf\uFFFD.qvl"),
                                                  "The file was not found: it may have been moved, "
                                                  "renamed or deleted. Please check its name, or "
                                                  "choose it with Open.")));
}

// A file dialog that gives no name for the chosen file (GTK does so for a name its conversion
// cannot read) is answered with the reason, not with a missing file.
TEST_F(MainFrameTest, AChosenFileWithoutAUsableNameIsExplained) {
    // An empty path from the file dialog is treated as a name that could not be read, not as a
    // missing file.
    wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialog(""),
                  ExpectMessageBox(wxID_OK, "Quorvel - Open file error",
                                   "Unable to open the chosen file.\n\nIts name cannot be read as "
                                   "text (it is not valid UTF-8), so the file cannot be opened by "
                                   "it. Please rename the file and open it again."));
    // Nothing opened: the window stays in its empty state.
    EXPECT_TRUE(IsEmptyState());
}

TEST_F(MainFrameTest, AFileThatCannotBecomeAProgramIsNamedAndTheProgramStays) {
    // A catalog device that no program panel serves.
    QuorvelDevices& catalog = Singleton<QuorvelDevices>::instance;
    // A catalog entry added for this test and popped at its end, so later tests see the catalog as
    // before.
    catalog.devices.push_back({"TN9", "Other feeder", 99, ""});

    struct Case { const char* name; const char* content; const char* reason; };
    // A null reason marks content that fails before any device is looked at; it is reported with
    // NotAProgramText.
    const Case cases[] = {
        {"not XML", "\x89PNG\r\n\x1a\n", nullptr},
        {"no device", "<Quorvel_9259 version=\"100\"/>\n", "it names no device"},
        {"empty device", "<Quorvel_9259 version=\"100\" device=\"\"/>\n", "it names no device"},
        {"unknown device", "<Quorvel_9259 version=\"100\" device=\"TN7\"/>\n",
         "the device \"TN7\" is not one this program knows"},
        {"device name in another case", "<Quorvel_9259 version=\"100\" device=\"tn3\"/>\n",
         "the device \"tn3\" is not one this program knows"},
        {"device without an editor", "<Quorvel_9259 version=\"100\" device=\"TN9\"/>\n",
         "this program has no editor for the device \"TN9\""},
        {"other mode's body",
         "<Quorvel_9259 version=\"100\" device=\"TN3A\"><TarnelFeeder3/></Quorvel_9259>\n",
         "its content is not a valid Advanced program (it may be damaged, or hold a program of "
         "the other mode)"},
        {"refused body",
         "<Quorvel_9259 version=\"100\" device=\"TN3\"><TarnelFeeder3><options/>"
         "</TarnelFeeder3></Quorvel_9259>\n",
         "its content is not a valid Simple program (it may be damaged, or hold a program of the "
         "other mode)"},
    };

    // An unsaved program from a file, whose every part must survive.
    NewSimpleProgram();
    // Saving to kept.qvl gives the program a path and title that every refusal must leave alone.
    const std::string kept = dir.File("kept.qvl");
    wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(kept));
    ProgramPanel* program = frame->GetProgramPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marked unsaved each time, so the save prompt appears and is answered No.
        frame->GetProgramPanel()->SetSaveStatus(true);
        const std::string path = dir.File("refused.qvl");
        WriteWholeFile(path, c.content);
        // The not-XML case gets the not-a-program text, and every other case gets the refused text
        // with its reason.
        const std::string text = c.reason ? RefusedFileText(path, c.reason) : NotAProgramText(path);
        // Even after No to the prompt, the open is refused and the unsaved program stays as it
        // was.
        wxTEST_DIALOG(Menu("File", "Open..."), ExpectMessageBox(wxID_NO, "", "Save before opening?"),
                      ExpectFileDialog(path),
                      ExpectMessageBox(wxID_OK, "Quorvel - Open file error", text));
        EXPECT_EQ(frame->GetProgramPanel(), program);
        EXPECT_EQ(frame->GetFilePath(), kept);
        EXPECT_TRUE(frame->GetSaveStatus());
        // Still unsaved, so the title keeps its asterisk.
        EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer - kept.qvl*");
        // The catalog's current device is still "TN3": refused files must not leave their device
        // selected.
        EXPECT_EQ(catalog.GetDeviceName(), "TN3") << "the hosted program would save as another device";
    }
    // Removes the TN9 entry this test added.
    catalog.devices.pop_back();
}

TEST_F(MainFrameTest, AFailedSaveAsChangesNothing) {
    // ScopedWriteFailure::Supported decides whether writes can be made to fail here.
    if (!ScopedWriteFailure::Supported()) GTEST_SKIP() << "Windows cannot make every file write fail";
    struct Case { const char* name; const char* file; };
    // One program already saved to a file and one never saved; a failed Save As must change
    // neither.
    const Case cases[] = {{"program with a file", "first.qvl"}, {"program without a file", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewSimpleProgram();
        std::string first;
        // Only the case with a file saves first; for the other, first stays empty, matching the
        // unset path checked below.
        if (*c.file) {
            first = dir.File(c.file);
            wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(first));
        }
        // Marked unsaved so the failed Save As has a state to keep.
        frame->GetProgramPanel()->SetSaveStatus(true);
        // Title and name are recorded before the failure so they can be compared after it.
        const wxString title = frame->GetTitle();
        const wxString name = frame->GetFileName();

        const std::string other = dir.File("other.qvl");
        {
            // Writes fail while this object lives. The inner braces end it before the checks, so
            // the later Save can succeed.
            ScopedWriteFailure failure;
            wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(other),
                          ExpectMessageBox(wxID_OK, "Quorvel - Save file error"));
        }
        // The failed write left nothing at other.qvl, not even a partial file.
        EXPECT_FALSE(std::filesystem::exists(other));
        // The path is still first: empty in the case with no file.
        EXPECT_EQ(frame->GetFilePath(), first);
        EXPECT_EQ(frame->GetFileName(), name);
        EXPECT_EQ(frame->GetTitle(), title);
        EXPECT_TRUE(frame->GetSaveStatus());

        // The next Save goes where the last successful one went (or asks, as before).
        if (*c.file) {
            // Save goes back to first.qvl and clears the unsaved state.
            Menu("File", "Save...");
            EXPECT_FALSE(frame->GetSaveStatus());
            EXPECT_FALSE(std::filesystem::exists(other));
        } else {
            // With no file, Save asks for one as before, and the dialog is cancelled.
            wxTEST_DIALOG(Menu("File", "Save..."), ExpectFileDialog("", wxID_CANCEL));
        }
        // Marked saved so the next case's NewSimpleProgram meets no prompt.
        frame->SetSaveStatus(false);
    }
}

TEST_F(MainFrameTest, SavingOverAReadOnlyFileIsRefused) {
    NewSimpleProgram();
    // The existing file that the read-only Save As targets.
    const std::string path = dir.File("read-only.qvl");
    const std::string old_content = "<Quorvel_9259 version=\"100\" device=\"TN3\"/>\n\n";
    WriteWholeFile(path, old_content);
    // Mode 0444 makes the file read-only before the save is tried.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    frame->SetSaveStatus(true);
    // Save As picks the read-only file itself. The error explains why and suggests another name.
    wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(path),
                  ExpectMessageBox(wxID_OK, "Quorvel - Save file error",
                                   "Unable to save file \"" + path + "\".\n\nThe file is read-only, "
                                   "so it was not changed. Please save the program under another "
                                   "name with Save As, or allow writing to the file."));
    // The read-only file keeps its old content.
    EXPECT_EQ(ReadWholeFile(path), old_content);
    // The program stays marked unsaved after the refused save.
    EXPECT_TRUE(frame->GetSaveStatus());
    // Only the original file remains: no replacement or temporary file was left.
    EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"read-only.qvl"});
}

TEST_F(MainFrameTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
    if (!ScopedWriteFailure::Supported()) GTEST_SKIP() << "Windows cannot make every file write fail";
    NewSimpleProgram();
    // The existing file that the program is saved over.
    const std::string path = dir.File("old.qvl");
    const std::string old_content = "<Quorvel_9259 version=\"100\" device=\"TN3\"/>\n\n";
    WriteWholeFile(path, old_content);
    // Save As over old.qvl succeeds. written holds what that save put in the file, which a failed
    // save must leave intact.
    wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(path));
    frame->SetSaveStatus(true);
    const std::string written = ReadWholeFile(path);

    // Compared after the failures to show the program was not replaced.
    ProgramPanel* program = frame->GetProgramPanel();
    // Starts at -1 so the check below needs SaveProgram to have returned kSaveFailed.
    int result = -1;
    {
        // While this object lives, both saves inside the braces fail.
        ScopedWriteFailure failure;
        // SaveProgram is called directly so its result can be checked; it reports the failure in
        // an error box.
        wxTEST_DIALOG(result = frame->SaveProgram(false),
                      ExpectMessageBox(wxID_OK, "Quorvel - Save file error"));
        // A save asked for by the New flow fails the same way and stops the flow.
        wxTEST_DIALOG(Menu("File", "New..."), ExpectMessageBox(wxID_YES, "", "Save before closing?"),
                      ExpectMessageBox(wxID_OK, "Quorvel - Save file error"));
    }

    // The direct save returned kSaveFailed.
    EXPECT_EQ(result, MainFrame::kSaveFailed);
    // Neither failure touched the file.
    EXPECT_EQ(ReadWholeFile(path), written);
    EXPECT_EQ(frame->GetProgramPanel(), program);
    EXPECT_TRUE(frame->GetSaveStatus());
    EXPECT_EQ(frame->GetFilePath(), path);
    // Counts every entry in the folder: old.qvl must be the only one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()), 1)
        << "a temporary file was left behind";
}

TEST_F(MainFrameTest, ShortcutKeysReachTheCommands) {
    NewSimpleProgram();
    // The USB button takes the keyboard focus, so the keys travel from a control inside the panel
    // up to the frame's accelerators.
    ASSERT_TRUE(FocusOn(FindNamed(frame, "usb_program_button")));
    wxUIActionSimulator keys;
    // Ctrl+O, then a pump long enough for the Open dialog to appear inside the expectation, where
    // it is cancelled.
    wxTEST_DIALOG({
        keys.Char('o', wxMOD_CONTROL);
        PumpFor(300);
    }, ExpectFileDialog("", wxID_CANCEL, "Please select the file to open"));
    wxString title, text;
    // F1 opens the About box, whose title is checked after it closes.
    wxTEST_DIALOG({
        keys.Char(WXK_F1);
        PumpFor(300);
    }, wxExpectModal<AboutDlg>(&title, &text));
    EXPECT_EQ(title, "Tarnel Feeder - About");
}

// Whichever way a program arrives, the keyboard starts on its first control, so that Tab goes
// on from there without a click: the program type of a Simple program, the legend of an Advanced
// one (the week view is not in the Tab order).
TEST_F(MainFrameTest, TheFocusStartsOnTheProgramsFirstControl) {
    // simple.qvl holds only a TN3 root. advanced.qvl holds a TN3A root with an empty body element.
    const std::string simple = dir.File("simple.qvl");
    const std::string advanced = dir.File("advanced.qvl");
    WriteWholeFile(simple, "<Quorvel_9259 version=\"100\" device=\"TN3\"/>\n\n");
    WriteWholeFile(advanced, "<Quorvel_9259 version=\"100\" device=\"TN3A\">\n\t<TarnelFeeder3A/>\n"
                             "</Quorvel_9259>\n\n");
    // arrive brings a program by one route, and focused is the name of the control that should
    // then hold the keyboard.
    struct Case {
        const char* name;
        std::function<void()> arrive;
        const char* focused;
    };
    // The routes are: New in each mode, Open of each file, and a direct open as at start-up.
    const Case cases[] = {
        {"New, Simple",
         [&] { wxTEST_DIALOG(Menu("File", "New..."), wxExpectModal<AdvanceSelectDialog>(kSimple)); },
         "program_type_choice"},
        {"New, Advanced",
         [&] { wxTEST_DIALOG(Menu("File", "New..."), wxExpectModal<AdvanceSelectDialog>(kAdvanced)); },
         "legend"},
        {"Open, Simple", [&] { wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialog(simple)); },
         "program_type_choice"},
        {"Open, Advanced", [&] { wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialog(advanced)); },
         "legend"},
        // As the program does with a file named on its command line.
        {"a file to start with", [&] { frame->OpenProgramFile(wxString::FromUTF8(advanced)); }, "legend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From the second case on, the program arrives while the one before has the keyboard.
        c.arrive();
        // Each route must leave a real program hosted, not the empty state's plain panel.
        ASSERT_FALSE(IsPlainPanel(frame->GetProgramPanel()));
        // Returns "nothing" when no window has the focus, so the failure message stays readable.
        const auto focus_name = [] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus ? focus->GetName().utf8_string() : std::string("nothing");
        };
        // Polled, since the focus can move only after the new panel is shown.
        EXPECT_TRUE(PumpUntil([&] { return focus_name() == c.focused; })) << "focus is on " << focus_name();
    }
}

TEST_F(MainFrameTest, AboutShowsThreeLines) {
    wxString title, text;
    // About opens from the Help menu, and the expectation reads its title and text.
    wxTEST_DIALOG(Menu("Help", "About"), wxExpectModal<AboutDlg>(&title, &text));
    EXPECT_EQ(title, "Tarnel Feeder - About");
    // The text is split at its line breaks and must give exactly three lines.
    const wxArrayString lines = wxSplit(text, '\n');
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Tarnel Feeder Programmer");
    EXPECT_EQ(lines[1], "Version 2.28");
    // The third line is checked only for containing this text.
    EXPECT_TRUE(lines[2].Contains(".example"));
}

}  // namespace
