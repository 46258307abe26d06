/*
 * Connects the Simple timing editor to the panel's document. Committed fields and chosen types go
 * to the document through Make, which records them for undo. Live text and type settings are
 * written into the program with no history entry, so the gauge follows each keystroke. On undo or
 * redo, ProgramChanged hands the before or after value back to the editor.
 */
#include "program/simple_program_panel.h"

#include "files/simple_program_file.h"
#include "model/program.h"
#include "simple/timing_editor.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

ProgramPanelTARNEL3::ProgramPanelTARNEL3(wxWindow* parent, ProgramHost* host)
    : ProgramPanel(parent, host) {
    // A program that is not Simple is replaced without history, so the editor always gets a Simple
    // one to show; a Simple program stays as it is.
    if (!GetDocument().GetProgram().IsSimple()) GetDocument().EditWithoutHistory() = Program(SimpleProgram{});
    editor = new TarnelFeeder3Panel(program_window, this);
    editor->ShowProgram(GetDocument().GetProgram().GetSimple());
    program_sizer->Add(editor, 1, wxEXPAND | wxALL, 5);
    // Runs once the editor is in the sizer, so the panel is fitted around it.
    ShowProgramControls();
}

void ProgramPanelTARNEL3::Init() {
    SetSaveStatus(false);
    UpdateSize();
}

bool ProgramPanelTARNEL3::SetXML(const XML_Tag& parent) {
    SimpleProgram simple;
    if (!ReadSimpleProgramBody(parent, simple.type, simple.texts)) return false;
    // Runs only after the whole body has been read into a local, so a rejected body leaves the
    // document untouched; the file's path is kept.
    GetDocument().Reset(Program(simple), GetDocument().GetPath());
    editor->ShowProgram(simple);
    UpdateSize();
    return true;
}

void ProgramPanelTARNEL3::SimpleFieldCommitted(const SimpleFieldChange& change) {
    if (MayChangeDocument()) GetDocument().Make(change);
}

void ProgramPanelTARNEL3::SimpleTypeChosen(const SimpleTypeChange& change) {
    if (MayChangeDocument()) GetDocument().Make(change);
}

void ProgramPanelTARNEL3::SimpleTextSet(SimpleField field, const std::string& text) {
    if (!MayChangeDocument()) return;
    SimpleFieldText(GetDocument().EditWithoutHistory().EditSimple().texts, field) = text;
    UpdateSize();
}

void ProgramPanelTARNEL3::SimpleTypeSet(int program_type) {
    if (!MayChangeDocument()) return;
    GetDocument().EditWithoutHistory().EditSimple().type = program_type;
    UpdateSize();
}

void ProgramPanelTARNEL3::ProgramChanged(const ProgramChange& change, Step step) {
    // A change that has just been made is already shown by the editor, so only the gauge follows.
    // A redo shows the change's after value and an undo its before value.
    if (step == Step::kMade) {
        UpdateSize();
        return;
    }
    const bool made = step == Step::kRedone;
    if (const auto* field = std::get_if<SimpleFieldChange>(&change)) ShowChange(*field, made);
    if (const auto* type = std::get_if<SimpleTypeChange>(&change)) ShowChange(*type, made);
}

bool ProgramPanelTARNEL3::HasTyping() const { return editor->HasTyping(); }

bool ProgramPanelTARNEL3::UndoTyping() {
    if (!editor->UndoTyping()) return false;
    // The Save tool is refreshed because IsUnsaved counts the typing that is now gone.
    DocumentStateChanged();
    return true;
}

void ProgramPanelTARNEL3::CommitTyping() { editor->CommitFocusedField(); }

void ProgramPanelTARNEL3::ShowChange(const SimpleFieldChange& change, bool made) {
    wxWindow* shown = editor->RestoreFieldText(change.field, made ? change.after : change.before);
    UpdateSize();
    KeepFocus(shown);
}

void ProgramPanelTARNEL3::ShowChange(const SimpleTypeChange& change, bool made) {
    wxWindow* shown = editor->RestoreProgramType(made ? change.after : change.before);
    UpdateSize();
    KeepFocus(shown);
}

void ProgramPanelTARNEL3::SimpleFieldUnchanged() {
    DocumentStateChanged();
    CommandsChanged();
}

void ProgramPanelTARNEL3::SimpleProgramEntered() { SetProgramFocus(); }

void ProgramPanelTARNEL3::OnUSBProgram(wxCommandEvent&) {
    ProgramRemotes();
}
