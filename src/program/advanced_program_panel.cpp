#include "program/advanced_program_panel.h"

#include "advanced/legend.h"
#include "advanced/week_view.h"
#include "messages/program_message.h"
#include "program/program_changes.h"
#include "program/program_host.h"
#include "resources/images.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

ProgramPanelTARNEL3A::ProgramPanelTARNEL3A(wxWindow* parent, ProgramHost* host)
    : ProgramPanel(parent, host) {
    tool_bar->AddTool(kAddTool, "Add", images::AddInterval(), wxNullBitmap, wxITEM_NORMAL, "Add",
                      wxEmptyString);
    tool_bar->Realize();
    // The legend asks this panel for the week view's list, so the week view comes first.
    editor = new TarnelFeeder3APanel(program_window, this);
    program_sizer->Add(editor, 1, wxEXPAND | wxALL, 5);
    legend = new TarnelFeeder3LegendPanel(program_window, this);
    program_sizer->Add(legend, 0, wxEXPAND | wxALL, 5);
    ShowProgramControls();
    Bind(wxEVT_TOOL, &ProgramPanelTARNEL3A::OnAdd, this, kAddTool);
}

ProgramPanelTARNEL3A::~ProgramPanelTARNEL3A() {
    Unbind(wxEVT_TOOL, &ProgramPanelTARNEL3A::OnAdd, this, kAddTool);
    // The legend refers to the week view's list: it goes first.
    legend->Destroy();
    editor->Destroy();
}

void ProgramPanelTARNEL3A::Init() {
    SetSaveStatus(false);
    UpdateSize();
}

void ProgramPanelTARNEL3A::ComputeMessage(std::vector<std::uint8_t>& message) {
    BeginProgramRecordMessage(message);
    editor->AppendMessage(message);
    EndProgramRecordMessage(message);
}

bool ProgramPanelTARNEL3A::ValidateProgram(std::string*) { return true; }

void ProgramPanelTARNEL3A::GetXML(XML_Tag& parent) const { editor->GetXML(parent); }

bool ProgramPanelTARNEL3A::SetXML(const XML_Tag& parent) {
    const bool loaded = editor->SetXML(parent);
    legend->ListChanged();
    return loaded;
}

void ProgramPanelTARNEL3A::UpdateIntervals() {
    Refresh();
    editor->Refresh();
    legend->Refresh();
    legend->ListChanged();
}

std::vector<TN3Interval>& ProgramPanelTARNEL3A::GetIntervalList() {
    return editor->GetIntervalList();
}

void ProgramPanelTARNEL3A::ChangeIntervals(const IntervalChange& change) {
    if (ChangesNothing(change)) return;
    ApplyIntervalChange(GetIntervalList(), change);
    SetSaveStatus(true);
    UpdateIntervals();
    if (ProgramHost* hosted_by = Host())
        hosted_by->ProgramChangeMade(std::make_unique<IntervalCommand>(*this, change));
}

void ProgramPanelTARNEL3A::ShowChange(const IntervalChange& change, bool made) {
    std::vector<TN3Interval>& intervals = GetIntervalList();
    const std::size_t position =
        made ? ApplyIntervalChange(intervals, change) : RevertIntervalChange(intervals, change);
    UpdateSize();
    UpdateIntervals();
    if (!intervals.empty()) legend->SelectEntry(position);
    KeepFocus(legend);
}

void ProgramPanelTARNEL3A::AddInterval() {
    editor->OnAdd();
    UpdateIntervals();
}

void ProgramPanelTARNEL3A::OnAdd(wxCommandEvent&) { AddInterval(); }

bool ProgramPanelTARNEL3A::IsCommandEnabled(ProgramCommand command) const {
    switch (command) {
        case ProgramCommand::kAddInterval:
            return true;
        case ProgramCommand::kModifyInterval:
        case ProgramCommand::kDeleteInterval:
            return legend->GetCurrentEntry().has_value();
        case ProgramCommand::kUSBProgram:
            return ProgramPanel::IsCommandEnabled(command);
    }
    return false;
}

void ProgramPanelTARNEL3A::RunCommand(ProgramCommand command) {
    if (!IsCommandEnabled(command)) return;
    switch (command) {
        case ProgramCommand::kAddInterval:
            AddInterval();
            return;
        case ProgramCommand::kModifyInterval:
            legend->ModifyCurrentEntry();
            return;
        case ProgramCommand::kDeleteInterval:
            legend->DeleteCurrentEntry();
            return;
        case ProgramCommand::kUSBProgram:
            ProgramPanel::RunCommand(command);
            return;
    }
}

void ProgramPanelTARNEL3A::OnUSBProgram(wxCommandEvent&) { ProgramRemotes(true); }
