#pragma once
// TarnelFeeder3PanelBase and TarnelFeeder3Panel: the Simple program form (program type and
// six duration fields) with normalisation on leaving a field and validation on request.

#include "model/program.h"
#include "model/simple_program.h"
#include "resources/style.h"

#include <wx/panel.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>

class wxBoxSizer;
class wxChoice;
class wxTextCtrl;
class TimingEditorHost;

// Builds the controls and connects their events; its handlers only skip.
class TarnelFeeder3PanelBase : public wxPanel {
public:
    TarnelFeeder3PanelBase(wxWindow* parent, wxWindowID id = wxID_ANY,
                           const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~TarnelFeeder3PanelBase() override;

protected:
    virtual void OnProgramTypeChoice(wxCommandEvent& event) { event.Skip(); }
    virtual void OnKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnSetFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnText(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTextEnter(wxCommandEvent& event) { event.Skip(); }

    wxBoxSizer* main_sizer;
    wxChoice* program_type_choice;
    wxPanel* test_run_panel;
    wxTextCtrl* test_run_text;
    wxPanel* pause_panel;
    wxTextCtrl* pause_text;
    wxPanel* timing_panel;
    wxTextCtrl* feed_from_text;
    wxTextCtrl* feed_until_text;
    wxTextCtrl* feed_every_text;
    wxTextCtrl* feed_for_text;
    wxPanel* disable_panel;

private:
    void BindTextEvents(wxTextCtrl* text);
    void UnbindTextEvents(wxTextCtrl* text);
};

class TarnelFeeder3Panel : public TarnelFeeder3PanelBase {
public:
    // Background of a field whose text "USB Program" would refuse; its tooltip says why.
    static wxColour InvalidColour() { return style::InvalidFieldColour(); }

    // host, when given, hears of the editor's changes; it must outlive the editor.
    explicit TarnelFeeder3Panel(wxWindow* parent, TimingEditorHost* host = nullptr);

    // Milliseconds of each field's duration; 0 while its text is not a valid duration.
    virtual std::uint32_t GetTestRunTimeMS() const;
    virtual std::uint32_t GetPauseTimeMS() const;
    virtual std::uint32_t GetStartTimeMS() const;
    virtual std::uint32_t GetStopTimeMS() const;
    virtual std::uint32_t GetOffTimeMS() const;
    virtual std::uint32_t GetOnTimeMS() const;
    // Selected index of the type choice: a SimpleProgramType.
    virtual int GetProgramType() const;
    // Selects a SimpleProgramType and shows its group, as choosing it would, but without
    // marking the program changed; the host's program takes it.
    void SetProgramType(int program_type);
    // Field texts as UTF-8, unchanged.
    virtual std::string GetTestRunText() const;
    virtual std::string GetPauseTimeText() const;
    virtual std::string GetStartTimeText() const;
    virtual std::string GetStopTimeText() const;
    virtual std::string GetOffTimeText() const;
    virtual std::string GetOnTimeText() const;
    // Put str into the field unchanged; not reformatted until the user leaves the field, but
    // coloured at once when it would be refused. The host's program takes it, without a change.
    virtual void SetTestRunText(const std::string& str);
    virtual void SetPauseTimeText(const std::string& str);
    virtual void SetStartTimeText(const std::string& str);
    virtual void SetStopTimeText(const std::string& str);
    virtual void SetOffTimeText(const std::string& str);
    virtual void SetOnTimeText(const std::string& str);

    // False with the first failing check's message in *error_str (when not null).
    bool IsValid(std::string* error_str) const;

    // All six texts at once, as the fields hold them.
    SimpleProgramTexts GetTexts() const;
    void SetTexts(const SimpleProgramTexts& texts);
    // Shows program (the host's own): its type and its six texts, none of it told to the host.
    void ShowProgram(const SimpleProgram& program);

    // Undo and redo. A field that has the focus and holds typing not yet committed (a text
    // other than the one it had when it got the focus or was last committed) has typing of its
    // own to take back; UndoTyping puts that text back and returns true, or returns false.
    bool HasTyping() const;
    bool UndoTyping();
    // Commits the focused field's typing exactly as leaving the field would: the text is
    // normalised when valid, the fields are coloured, and a text other than the committed one
    // goes to the host as a change. Nothing when no field has the focus.
    void CommitFocusedField();
    // Puts a committed text back into field, as committed: leaving the field later is a change
    // only when it was typed over. Returns the control that shows the field, or the type
    // choice while the field's group is hidden.
    wxWindow* RestoreFieldText(SimpleField field, const std::string& str);
    // Selects a type as SetProgramType does and lays the editor out again; returns the choice.
    wxWindow* RestoreProgramType(int program_type);

protected:
    void OnProgramTypeChoice(wxCommandEvent& event) override;
    void OnKillFocus(wxFocusEvent& event) override;
    void OnSetFocus(wxFocusEvent& event) override;
    void OnTextEnter(wxCommandEvent& event) override;

private:
    void ShowGroupOf(int program_type);
    // Commits text's typing (see CommitFocusedField).
    void CommitField(wxTextCtrl* text);
    // The six fields with the validation's name of each.
    std::array<std::pair<SimpleField, wxTextCtrl*>, 6> Fields() const;
    // The field's control from that table, its text, and a new text (the fields are shown
    // again, as a field's checks may read another field).
    wxTextCtrl* FieldOf(SimpleField field) const;
    // The field a control is, when it is one of the six.
    bool FieldFor(const wxWindow* control, SimpleField& field) const;
    // The field that has the keyboard focus, or null.
    wxTextCtrl* FocusedField() const;
    std::string FieldText(SimpleField field) const;
    void SetFieldText(SimpleField field, const std::string& str);
    // Shows a text or a type the host's program holds already.
    void ShowFieldText(SimpleField field, const std::string& str);
    void ShowProgramType(int program_type);
    // Colours each field red, with the refusing check's message as its tooltip, exactly while
    // "USB Program" would refuse its text; resets the others.
    void ShowRefusedFields();

    // The focused field's text when it got the focus or was last committed.
    wxString text_at_focus;
    // The type last chosen or set: what a new choice changes.
    int chosen_type = kTimingProgram;
    TimingEditorHost* const host;
};
