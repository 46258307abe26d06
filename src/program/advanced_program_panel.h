#pragma once
// ProgramPanelTARNEL3A: the program panel of an Advanced program, with the week view, the
// legend and the "Add" tool.

#include "advanced/interval_host.h"
#include "program/program_panel.h"

class TarnelFeeder3APanel;
class TarnelFeeder3LegendPanel;

class ProgramPanelTARNEL3A : public ProgramPanel, public IntervalHost {
public:
    explicit ProgramPanelTARNEL3A(wxWindow* parent, ProgramHost* host = nullptr);
    ~ProgramPanelTARNEL3A() override;

    void Init() override;
    // 0x57, length, one program record with every interval in list order, checksum.
    void ComputeMessage(std::vector<std::uint8_t>& message) override;
    // Always true: the interval dialog has checked every value.
    bool ValidateProgram(std::string* error_string) override;
    void GetXML(XML_Tag& parent) const override;
    bool SetXML(const XML_Tag& parent) override;

    // Repaints the whole panel, week view and legend included.
    void UpdateIntervals() override;
    // The week view's interval list itself, not a copy.
    std::vector<TN3Interval>& GetIntervalList() override;
    void ChangeIntervals(const IntervalChange& change) override;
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

    TarnelFeeder3APanel* editor = nullptr;
    TarnelFeeder3LegendPanel* legend = nullptr;
};
