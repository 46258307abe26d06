#pragma once
// ProgramPanelTARNEL3A: the program panel of an Advanced program, with the week view, the
// legend and the "Add" tool.

#include "advanced/interval_host.h"
#include "program/program_panel.h"

class TarnelFeeder3APanel;
class TarnelFeeder3LegendPanel;

class ProgramPanelTARNEL3A : public ProgramPanel, public IntervalHost {
public:
    // Shows the document's Advanced program; a document that holds none gets a new one.
    explicit ProgramPanelTARNEL3A(wxWindow* parent, ProgramHost* host = nullptr);
    ~ProgramPanelTARNEL3A() override;

    void Init() override;
    // Reads the file's body through the week view, then lists it in the legend.
    bool SetXML(const XML_Tag& parent) override;

    // Repaints the whole panel, week view and legend included.
    void UpdateIntervals() override;
    // The document's interval list.
    const std::vector<TN3Interval>& GetIntervalList() const override;
    void ChangeIntervals(const IntervalChange& change) override;
    void LoadIntervals(const std::vector<TN3Interval>& intervals) override;
    // Shows the program as change left it (made) or found it, for undo and redo; the legend's
    // current entry becomes the changed interval's.
    void ShowChange(const IntervalChange& change, bool made);
    // The week view and the legend mark the program unsaved through here.
    void SetIntervalsSaveStatus(bool status) override { SetSaveStatus(status); }
    // The week view's add flow, then a repaint: the "Add" tool, Insert on the legend and the
    // Program menu.
    void AddInterval() override;
    void CurrentIntervalChanged() override { CommandsChanged(); }
    // The "Add" tool.
    virtual void OnAdd(wxCommandEvent& event);

    // Add always; Modify and Delete while the legend has a current entry, on which they work.
    bool IsCommandEnabled(ProgramCommand command) const override;
    void RunCommand(ProgramCommand command) override;

protected:
    void OnUSBProgram(wxCommandEvent& event) override;
    // Every view of the intervals follows a change; undo and redo also choose its entry.
    void ProgramChanged(const ProgramChange& change, Step step) override;

    TarnelFeeder3APanel* editor = nullptr;
    TarnelFeeder3LegendPanel* legend = nullptr;
};
