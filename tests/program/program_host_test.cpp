// Program panels talk to the window that hosts them only through ProgramHost and show its
// document: a recording host stands in for the main window, and a panel it does not host
// reaches neither it nor its document.

#include "program/advanced_program_panel.h"
#include "program/program_host.h"
#include "program/simple_program_panel.h"
#include "simple/timing_editor.h"

#include "support/gui_test_support.h"

#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the window: requests are recorded as text in `calls` and command refreshes are
// counted. `hosted` decides which panel counts as hosted, and `document` is the one every panel
// shows.
class RecordingHost : public ProgramHost {
public:
    const ProgramPanel* HostedProgram() const override { return hosted; }
    ProgramDocument& HostedDocument() override { return document; }
    void RequestNewProgram() override { calls.push_back("new"); }
    void RequestOpenProgram() override { calls.push_back("open"); }
    // Returns empty values because none of these tests reads them.
    std::vector<std::string> RecentProgramFiles() const override { return {}; }
    void RequestOpenProgramFile(const std::string& path) override { calls.push_back("open " + path); }
    bool SaveHostedProgram() override {
        calls.push_back("save");
        return true;
    }
    void ProgramCommandsChanged() override { ++commands_changed; }
    PassLog* UsbPassLog() override { return nullptr; }
    FeedEstimate FeederEstimate() const override { return {}; }

    ProgramDocument document;
    const ProgramPanel* hosted = nullptr;
    std::vector<std::string> calls;
    int commands_changed = 0;
};

class ProgramHostTest : public testing::Test {
protected:
    void SetUp() override {
        // The frame is shown so panels lay out, then destroyed in TearDown. wx removes a destroyed
        // top-level window only while events are processed, hence the pump.
        frame = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(900, 600));
        frame->Show();
    }
    void TearDown() override {
        frame->Destroy();
        PumpFor(10);
    }
    // Builds the event a toolbar click makes, with the panel's tool bar as its source, and runs it
    // through the panel's own handlers.
    void SendTool(ProgramPanel* panel, int id) {
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(FindNamed<wxToolBar>(panel, "tool_bar"));
        panel->ProcessWindowEvent(event);
    }

    wxFrame* frame = nullptr;
    RecordingHost host;
};

TEST_F(ProgramHostTest, HostedPanelReportsItsStateAndAsksForTheDocumentCommands) {
    auto* panel = new ProgramPanelTARNEL3(frame, &host);
    // `hosted` is set before Init, so Init already finds itself hosted.
    host.hosted = panel;
    panel->Init();
    EXPECT_TRUE(host.document.GetProgram().IsSimple()) << "the panel shows the host's document";
    EXPECT_FALSE(FindNamed<wxToolBar>(panel, "tool_bar")->GetToolEnabled(ProgramPanel::kSaveTool));
    // Setting the save status marks the host's document modified, which enables Save.
    panel->SetSaveStatus(true);
    EXPECT_TRUE(host.document.IsModified());
    SendTool(panel, ProgramPanel::kNewProgramTool);
    SendTool(panel, ProgramPanel::kOpenProgramTool);
    SendTool(panel, ProgramPanel::kSaveTool);
    // Each tool turns into one request to the host, in the order the tools were sent.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"new", "open", "save"}));
    EXPECT_TRUE(FindNamed<wxToolBar>(panel, "tool_bar")->GetToolEnabled(ProgramPanel::kSaveTool));
}

TEST_F(ProgramHostTest, EditorChangesReachTheHostsDocumentThroughThePanel) {
    auto* simple = new ProgramPanelTARNEL3(frame, &host);
    host.hosted = simple;
    // A committed change of a field marks the program unsaved.
    wxTextCtrl* pause = FindNamed<wxTextCtrl>(simple, "pause_text");
    ASSERT_NE(pause, nullptr);
    // The field is given a starting value, then a focus change around ChangeValue, which sends no
    // text event, commits the edit the way leaving the field would.
    simple->GetEditor()->SetPauseTimeText("00:20:00");
    wxFocusEvent enter(wxEVT_SET_FOCUS, pause->GetId());
    enter.SetEventObject(pause);
    pause->ProcessWindowEvent(enter);
    pause->ChangeValue("00:30:00");
    wxFocusEvent leave(wxEVT_KILL_FOCUS, pause->GetId());
    leave.SetEventObject(pause);
    pause->ProcessWindowEvent(leave);
    EXPECT_TRUE(host.document.IsModified());
    ASSERT_NE(host.document.GetHistory().NextUndo(), nullptr);
    // The committed edit becomes one undoable step in the host document's history.
    EXPECT_EQ(ChangeName(*host.document.GetHistory().NextUndo()), "Change Pause Duration");
    EXPECT_EQ(host.document.GetProgram().GetSimple().texts.pause, "00:30:00");
    // Editing a field sends no request to the host.
    EXPECT_TRUE(host.calls.empty());

    simple->Destroy();
    // The simple panel is removed and the document reset before the Advanced panel is built on the
    // same host.
    host.document.Reset(Program(), "");
    auto* advanced = new ProgramPanelTARNEL3A(frame, &host);
    host.hosted = advanced;
    // Building the Advanced panel turns the host's document into an Advanced program.
    EXPECT_TRUE(host.document.GetProgram().IsAdvanced());
    advanced->SetIntervalsSaveStatus(true);
    EXPECT_TRUE(host.document.IsModified());
}

TEST_F(ProgramHostTest, PanelThatIsNotHostedLeavesTheHostAlone) {
    // Both panels get the same host, but only the base panel is marked as hosted.
    auto* hosted = new ProgramPanel(frame, &host);
    host.hosted = hosted;
    auto* other = new ProgramPanelTARNEL3(frame, &host);
    other->Init();
    other->SetSaveStatus(true);
    SendTool(other, ProgramPanel::kNewProgramTool);
    SendTool(other, ProgramPanel::kSaveTool);
    // Tools and save status from a panel the host does not host record no call and leave the
    // document unmodified.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(host.document.IsModified());
    // Its own tools still follow the document.
    host.document.SetModified(true);
    EXPECT_TRUE(FindNamed<wxToolBar>(other, "tool_bar")->GetToolEnabled(ProgramPanel::kSaveTool));
}

}  // namespace
