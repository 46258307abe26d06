// Program panels talk to the window that hosts them only through ProgramHost: a recording host
// stands in for the main window, and a panel it does not host reaches it not at all.

#include "program/advanced_program_panel.h"
#include "program/program_host.h"
#include "program/simple_program_panel.h"
#include "simple/timing_editor.h"

#include "support/gui_test_support.h"

#include <wx/cmdproc.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingHost : public ProgramHost {
public:
    const ProgramPanel* HostedProgram() const override { return hosted; }
    void ProgramSaveStatusChanged(bool status) override {
        calls.push_back(status ? "unsaved" : "saved");
    }
    void RequestNewProgram() override { calls.push_back("new"); }
    void RequestOpenProgram() override { calls.push_back("open"); }
    bool SaveHostedProgram() override {
        calls.push_back("save");
        return true;
    }
    void ProgramCommandsChanged() override { ++commands_changed; }
    PassLog* UsbPassLog() override { return nullptr; }
    void ProgramChangeMade(std::unique_ptr<wxCommand> change) override {
        calls.push_back("change: " + change->GetName().utf8_string());
    }

    const ProgramPanel* hosted = nullptr;
    std::vector<std::string> calls;
    int commands_changed = 0;
};

class ProgramHostTest : public testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(900, 600));
        frame->Show();
    }
    void TearDown() override {
        frame->Destroy();
        PumpFor(10);
    }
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
    host.hosted = panel;
    panel->Init();
    panel->SetSaveStatus(true);
    SendTool(panel, ProgramPanel::kNewProgramTool);
    SendTool(panel, ProgramPanel::kOpenProgramTool);
    SendTool(panel, ProgramPanel::kSaveTool);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"saved", "unsaved", "new", "open", "save"}));
    EXPECT_TRUE(FindNamed<wxToolBar>(panel, "tool_bar")->GetToolEnabled(ProgramPanel::kSaveTool));
}

TEST_F(ProgramHostTest, EditorChangesReachTheHostThroughThePanel) {
    auto* simple = new ProgramPanelTARNEL3(frame, &host);
    host.hosted = simple;
    // A committed change of a field marks the program unsaved.
    wxTextCtrl* pause = FindNamed<wxTextCtrl>(simple, "pause_text");
    ASSERT_NE(pause, nullptr);
    simple->GetEditor()->SetPauseTimeText("00:20:00");
    wxFocusEvent enter(wxEVT_SET_FOCUS, pause->GetId());
    enter.SetEventObject(pause);
    pause->ProcessWindowEvent(enter);
    pause->ChangeValue("00:30:00");
    wxFocusEvent leave(wxEVT_KILL_FOCUS, pause->GetId());
    leave.SetEventObject(pause);
    pause->ProcessWindowEvent(leave);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"unsaved", "change: Change Pause Duration"}));

    host.calls.clear();
    auto* advanced = new ProgramPanelTARNEL3A(frame, &host);
    host.hosted = advanced;
    advanced->SetIntervalsSaveStatus(true);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"unsaved"}));
}

TEST_F(ProgramHostTest, PanelThatIsNotHostedLeavesTheHostAlone) {
    auto* hosted = new ProgramPanel(frame, &host);
    host.hosted = hosted;
    auto* other = new ProgramPanelTARNEL3(frame, &host);
    other->Init();
    other->SetSaveStatus(true);
    SendTool(other, ProgramPanel::kNewProgramTool);
    SendTool(other, ProgramPanel::kSaveTool);
    EXPECT_TRUE(host.calls.empty());
    // Its own tools still follow its state.
    EXPECT_TRUE(FindNamed<wxToolBar>(other, "tool_bar")->GetToolEnabled(ProgramPanel::kSaveTool));
}

}  // namespace
