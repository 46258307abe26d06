#pragma once
// ProgramPanelTARNEL3: the program panel of a Simple program.

#include "program/program_panel.h"
#include "simple/timing_editor_host.h"

class TarnelFeeder3Panel;

class ProgramPanelTARNEL3 : public ProgramPanel, private TimingEditorHost {
public:
    // Shows the document's Simple program; a document that holds none gets a new one.
    explicit ProgramPanelTARNEL3(wxWindow* parent, ProgramHost* host = nullptr);

    void Init() override;
    bool SetXML(const XML_Tag& parent) override;

    TarnelFeeder3Panel* GetEditor() const { return editor; }

    bool HasTyping() const override;
    bool UndoTyping() override;
    void CommitTyping() override;
    // Shows the program as change left it (made) or found it, for undo and redo.
    void ShowChange(const SimpleFieldChange& change, bool made);
    void ShowChange(const SimpleTypeChange& change, bool made);

protected:
    void OnUSBProgram(wxCommandEvent& event) override;
    // The editor's changes go to the document; Enter in a field moves on to "USB Program".
    void SimpleFieldCommitted(const SimpleFieldChange& change) override;
    void SimpleTypeChosen(const SimpleTypeChange& change) override;
    void SimpleTextSet(SimpleField field, const std::string& text) override;
    void SimpleTypeSet(int program_type) override;
    void SimpleFieldUnchanged() override;
    void SimpleProgramEntered() override;
    // Undo and redo show the change again; a change made in the editor shows already.
    void ProgramChanged(const ProgramChange& change, Step step) override;

    TarnelFeeder3Panel* editor = nullptr;
};
