/*
 * The panel for an Advanced program: it puts its week-view editor and its legend in the base
 * panel's program window, reads the intervals from the shared document and hands edits to the
 * document as IntervalChange values. The document then calls ProgramChanged, which refreshes the
 * views, and on undo and redo also chooses the legend's entry. Commands from the tool bar, the
 * menu and the legend end in AddInterval or in the legend's current entry.
 */
#include "program/advanced_program_panel.h"

#include "advanced/legend.h"
#include "advanced/week_view.h"
#include "model/program.h"
#include "program/program_tool_bar.h"
#include "resources/images.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

ProgramPanelTARNEL3A::ProgramPanelTARNEL3A(wxWindow* parent, ProgramHost* host)
    : ProgramPanel(parent, host) {
    // Without history, so that swapping in an empty Advanced program is not an undo step; the
    // editor and legend built below then have intervals to read.
    if (!GetDocument().GetProgram().IsAdvanced()) GetDocument().EditWithoutHistory() = Program(AdvancedProgram{});
    // TRANSLATORS: the label and the tool tip of the tool that adds an interval to the week.
    tool_bar->AddTool(kAddTool, _("Add"), images::AddInterval(), wxNullBitmap, wxITEM_NORMAL, _("Add"),
                      wxEmptyString);
    // The base has already realized the tool bar; the added tool appears only after realizing it
    // again.
    tool_bar->Realize();
    editor = new TarnelFeeder3APanel(program_window, this);
    program_sizer->Add(editor, 1, wxEXPAND | wxALL, 5);
    legend = new TarnelFeeder3LegendPanel(program_window, this);
    program_sizer->Add(legend, 0, wxEXPAND | wxALL, 5);
    // Comes after the editor and the legend are in program_sizer, since it lays out and fits the
    // panel around them.
    ShowProgramControls();
    Bind(wxEVT_TOOL, &ProgramPanelTARNEL3A::OnAdd, this, kAddTool);
}

ProgramPanelTARNEL3A::~ProgramPanelTARNEL3A() {
    Unbind(wxEVT_TOOL, &ProgramPanelTARNEL3A::OnAdd, this, kAddTool);
    legend->Destroy();
    editor->Destroy();
}

void ProgramPanelTARNEL3A::Init() {
    // SetSaveStatus(false) does not refresh the gauge (only true does), so UpdateSize is called
    // here.
    SetSaveStatus(false);
    UpdateSize();
}

bool ProgramPanelTARNEL3A::SetXML(const XML_Tag& parent) {
    const bool loaded = editor->SetXML(parent);
    // The legend is rebuilt after the editor has loaded, from the list just read.
    legend->ListChanged();
    return loaded;
}

void ProgramPanelTARNEL3A::UpdateIntervals() {
    Refresh();
    editor->Refresh();
    legend->Refresh();
    legend->ListChanged();
}

const std::vector<TN3Interval>& ProgramPanelTARNEL3A::GetIntervalList() const {
    return GetDocument().GetProgram().GetIntervals();
}

void ProgramPanelTARNEL3A::ChangeIntervals(const IntervalChange& change) {
    // A panel that is not the hosted one drops the change; otherwise the document makes it and
    // reports it back through ProgramChanged with kMade.
    if (MayChangeDocument()) GetDocument().Make(change);
}

void ProgramPanelTARNEL3A::LoadIntervals(const std::vector<TN3Interval>& intervals) {
    // The path is kept, so the new intervals are saved to the same file.
    GetDocument().Reset(Program(AdvancedProgram{intervals}), GetDocument().GetPath());
    UpdateIntervals();
    UpdateSize();
}

void ProgramPanelTARNEL3A::ProgramChanged(const ProgramChange& change, Step step) {
    const auto* interval_change = std::get_if<IntervalChange>(&change);
    // Changes of other kinds are ignored by this panel.
    if (!interval_change) return;
    if (step == Step::kMade) {
        UpdateSize();
        UpdateIntervals();
        return;
    }
    // kRedone passes true and any other step, undo, false; ShowChange treats both alike.
    ShowChange(*interval_change, step == Step::kRedone);
}

// The document has made the change, or taken it back, already: only the views follow.
void ProgramPanelTARNEL3A::ShowChange(const IntervalChange& change, bool) {
    const std::vector<TN3Interval>& intervals = GetIntervalList();
    // The index is clamped to the last interval: index 5 with three intervals left selects entry
    // 2; an empty list selects nothing.
    const std::size_t position = intervals.empty() ? 0 : std::min(change.index, intervals.size() - 1);
    UpdateSize();
    UpdateIntervals();
    if (!intervals.empty()) legend->SelectEntry(position);
    // Focus moves to the legend only when no window has it or the focused one is no longer on
    // screen.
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
            // The base enables it only while the "USB Program" button is shown and enabled, that
            // is while the message fits.
            return ProgramPanel::IsCommandEnabled(command);
    }
    // Reached only by a value outside the enum's cases.
    return false;
}

void ProgramPanelTARNEL3A::RunCommand(ProgramCommand command) {
    // Checked again so that a menu or key left stale cannot modify or delete without a current
    // entry.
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

// Replaces the base's empty handler: ProgramRemotes validates, encodes and opens the USB
// programming dialog.
void ProgramPanelTARNEL3A::OnUSBProgram(wxCommandEvent&) { ProgramRemotes(); }
