#pragma once
// ProgramPanelTARNEL3: the program panel of a Simple program.

#include "program/program_panel.h"
#include "simple/timing_editor_host.h"

class TarnelFeeder3Panel;

class ProgramPanelTARNEL3 : public ProgramPanel, private TimingEditorHost {
public:
    explicit ProgramPanelTARNEL3(wxWindow* parent, ProgramHost* host = nullptr);

    void Init() override;
    void ComputeMessage(std::vector<std::uint8_t>& message) override;
    bool ValidateProgram(std::string* error_string) override;
    void GetXML(XML_Tag& parent) const override;
    bool SetXML(const XML_Tag& parent) override;

    TarnelFeeder3Panel* GetEditor() const { return editor; }

    bool HasTyping() const override;
    bool UndoTyping() override;
    // Shows the program as change left it (made) or found it, for undo and redo.
    void ShowChange(const SimpleFieldChange& change, bool made);
    void ShowChange(const SimpleTypeChange& change, bool made);

protected:
    void OnUSBProgram(wxCommandEvent& event) override;
    // The editor's changes mark the program unsaved and go to the host's history; Enter in a
    // field moves on to "USB Program".
    void SimpleFieldCommitted(const SimpleFieldChange& change) override;
    void SimpleTypeChosen(const SimpleTypeChange& change) override;
    void SimpleProgramEntered() override;

    TarnelFeeder3Panel* editor = nullptr;
};
