/*
 * Builds the Simple program form and keeps its six time fields in step with an optional host. The
 * base class creates the type choice and four groups: Test Run, Pause, Timing and Disable. It
 * routes each field's focus, text and Enter events to virtual handlers. The derived panel shows
 * only the chosen type's group and records a field's text when the field gets the focus. On
 * leaving the field it normalises the text, recolours every refused field and reports a differing
 * text to the host as a change. The Set methods tell the host without a change, while the Show and
 * Restore methods only update the screen.
 */
#include "simple/timing_editor.h"

#include "simple/timing_editor_host.h"
#include "model/time_text.h"
#include "resources/accessibility.h"
#include "resources/style.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>

namespace {
// wxTRANSLATE only marks the text for extraction; wxGetTranslation translates it where the label
// is built.
const char* const kDisableText =
    // TRANSLATORS: the explanation shown when "Disable" is chosen ("recieved" is the English
    // text's own spelling of "received").
    wxTRANSLATE("Program the remote to disable the unit.\n\nThe unit will still have power and charge "
                "in sunlight. The motor will NOT activate automatically until the unit is reprogrammed "
                "with new timing settings.\n\nThe unit will still activate the motor when a test run "
                "signal is recieved.");

// Logical pixels, converted with FromDIP when the label is wrapped.
constexpr int kDisableWrapWidth = 680;

wxStaticText* NewLabel(wxWindow* parent, const wxString& text) {
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    label->SetFont(style::LargeFont());
    return label;
}

// text is the field's starting value and name becomes its window name. Every field gets the large
// font and room for the widest time text, and is at least 150 logical pixels wide.
wxTextCtrl* NewField(wxWindow* parent, const char* name, const char* text) {
    auto* field = new wxTextCtrl(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                                 wxTE_PROCESS_ENTER | wxTE_NO_VSCROLL);
    field->SetName(name);
    style::SizeTimeField(field, 150);
    return field;
}

// An empty item with proportion 1. In the four-column timing grid, each one also fills a cell.
void AddSpacer(wxSizer* sizer) { sizer->Add(0, 0, 1, wxEXPAND, 0); }

wxPanel* NewGroup(wxWindow* parent, const char* name) {
    auto* group = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    group->SetName(name);
    return group;
}

// Layout and then Fit make the group's size its sizer's minimum, so the outer sizer sees the
// group's real size.
void FinishGroup(wxPanel* group, wxSizer* sizer) {
    group->SetSizer(sizer);
    group->Layout();
    sizer->Fit(group);
}

// A hidden group of one labelled duration field, as the Test Run and Pause types show.
wxPanel* NewDurationGroup(wxWindow* parent, const char* name, const wxString& label,
                          const char* field_name, const char* text, wxTextCtrl** field) {
    wxPanel* group = NewGroup(parent, name);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    AddSpacer(sizer);
    sizer->Add(NewLabel(group, label), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    *field = NewField(group, field_name, text);
    SetAccessibleName(*field, label);
    sizer->Add(*field, 0, wxALL, 5);
    FinishGroup(group, sizer);
    // Hidden from the start, because Timing is selected first and ShowGroupOf later shows only one
    // group.
    group->Hide();
    return group;
}
}  // namespace

TarnelFeeder3PanelBase::TarnelFeeder3PanelBase(wxWindow* parent, wxWindowID id,
                                               const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style) {
    main_sizer = new wxBoxSizer(wxVERTICAL);

    auto* type_row = new wxBoxSizer(wxHORIZONTAL);
    // TRANSLATORS: a label before a choice of what the remote is programmed for: "Test Run",
    // "Pause", "Timing" or "Disable".
    type_row->Add(NewLabel(this, _("Program Remote for")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // TRANSLATORS: the choices after "Program Remote for", each a kind of program.
    const wxString types[] = {_("Test Run"), _("Pause"), _("Timing"), _("Disable")};
    program_type_choice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       WXSIZEOF(types), types);
    program_type_choice->SetFont(style::LargeFont());
    program_type_choice->SetName("program_type_choice");
    // The selection index is used as the program type throughout, so the items' order has to match
    // the type values. Timing starts selected, matching chosen_type's initial value.
    program_type_choice->SetSelection(kTimingProgram);
    type_row->Add(program_type_choice, 0, wxALL, 5);
    main_sizer->Add(type_row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    test_run_panel = NewDurationGroup(this, "test_run_panel", _("Test Run Duration"), "test_run_text",
                                      "00:00:10", &test_run_text);
    main_sizer->Add(test_run_panel, 0, wxLEFT | wxTOP, 10);

    pause_panel = NewDurationGroup(this, "pause_panel", _("Pause Duration"), "pause_text", "00:15:00",
                                   &pause_text);
    main_sizer->Add(pause_panel, 0, wxLEFT | wxTOP, 10);

    timing_panel = NewGroup(this, "timing_panel");
    // The grid is filled row by row, four cells to a row. A spacer, the heading and two spacers
    // put "Operating Hours" in the second column, above the first field. The next row is label,
    // field, label, field. The Feed Duration rows repeat the same pattern.
    auto* timing_sizer = new wxFlexGridSizer(4, 0, 0);
    timing_sizer->SetFlexibleDirection(wxBOTH);
    timing_sizer->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    const int side_label = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
    AddSpacer(timing_sizer);
    timing_sizer->Add(NewLabel(timing_panel, _("Operating Hours")), 0, wxALIGN_CENTER_HORIZONTAL, 0);
    AddSpacer(timing_sizer);
    AddSpacer(timing_sizer);
    // TRANSLATORS: "Feed from", "until": labels before two time fields (hh:mm:ss), read as
    // "Feed from <time> until <time>".
    timing_sizer->Add(NewLabel(timing_panel, _("Feed from")), 0, side_label, 0);
    feed_from_text = NewField(timing_panel, "feed_from_text", "00:00:00");
    timing_sizer->Add(feed_from_text, 0, wxALL, 5);
    // TRANSLATORS: the label between the two time fields of "Feed from <time> until <time>".
    timing_sizer->Add(NewLabel(timing_panel, _("until")), 0, side_label, 0);
    feed_until_text = NewField(timing_panel, "feed_until_text", "00:00:00");
    timing_sizer->Add(feed_until_text, 0, wxALL, 5);
    AddSpacer(timing_sizer);
    timing_sizer->Add(NewLabel(timing_panel, _("Feed Duration")), 0,
                      wxALIGN_CENTER_HORIZONTAL | wxTOP, 15);
    AddSpacer(timing_sizer);
    AddSpacer(timing_sizer);
    // TRANSLATORS: "Feed every", "for": labels before two duration fields (hh:mm:ss), read as
    // "Feed every <duration> for <duration>": how often the unit feeds and how long each feed is.
    timing_sizer->Add(NewLabel(timing_panel, _("Feed every")), 0, side_label, 0);
    feed_every_text = NewField(timing_panel, "feed_every_text", "00:15:00");
    timing_sizer->Add(feed_every_text, 0, wxALL, 5);
    // TRANSLATORS: the label between the two duration fields of "Feed every <duration> for
    // <duration>".
    timing_sizer->Add(NewLabel(timing_panel, _("for")), 0, side_label, 0);
    feed_for_text = NewField(timing_panel, "feed_for_text", "00:00:30");
    timing_sizer->Add(feed_for_text, 0, wxALL, 5);
    FinishGroup(timing_panel, timing_sizer);
    main_sizer->Add(timing_panel, 0, wxLEFT | wxTOP, 10);
    // A screen reader names each control by the label beside it.
    SetAccessibleName(program_type_choice, _("Program Remote for"));
    SetAccessibleName(feed_from_text, _("Feed from"));
    SetAccessibleName(feed_until_text, _("until"));
    SetAccessibleName(feed_every_text, _("Feed every"));
    SetAccessibleName(feed_for_text, _("for"));

    disable_panel = NewGroup(this, "disable_panel");
    auto* disable_sizer = new wxBoxSizer(wxVERTICAL);
    // Translated at run time from the marked text, then wrapped at kDisableWrapWidth converted to
    // physical pixels.
    wxStaticText* disable_label = NewLabel(disable_panel, wxGetTranslation(kDisableText));
    // Wrapped as wide as the default main window allows, so the whole explanation shows there
    // without scrolling.
    disable_label->Wrap(FromDIP(kDisableWrapWidth));
    disable_sizer->Add(disable_label, 0, wxALL, 5);
    FinishGroup(disable_panel, disable_sizer);
    // Hidden until Disable is chosen.
    disable_panel->Hide();
    main_sizer->Add(disable_panel, 0, wxEXPAND | wxLEFT | wxTOP, 10);

    SetSizer(main_sizer);
    Layout();
    // Fit sets the panel's size to the sizer's minimum for the groups shown at this point.
    main_sizer->Fit(this);

    // The member pointers name the base's virtual handlers, so events reach the overrides of
    // TarnelFeeder3Panel.
    program_type_choice->Bind(wxEVT_CHOICE, &TarnelFeeder3PanelBase::OnProgramTypeChoice, this);
    for (wxTextCtrl* text : {test_run_text, pause_text, feed_from_text, feed_until_text,
                             feed_every_text, feed_for_text})
        BindTextEvents(text);
}

// Each Unbind names the same event, handler and object as its Bind, which it needs in order to
// remove that binding.
TarnelFeeder3PanelBase::~TarnelFeeder3PanelBase() {
    program_type_choice->Unbind(wxEVT_CHOICE, &TarnelFeeder3PanelBase::OnProgramTypeChoice, this);
    for (wxTextCtrl* text : {test_run_text, pause_text, feed_from_text, feed_until_text,
                             feed_every_text, feed_for_text})
        UnbindTextEvents(text);
}

// Focus events are not command events and do not travel up to the editor: each field gets
// its own connection.
void TarnelFeeder3PanelBase::BindTextEvents(wxTextCtrl* text) {
    text->Bind(wxEVT_KILL_FOCUS, &TarnelFeeder3PanelBase::OnKillFocus, this);
    text->Bind(wxEVT_SET_FOCUS, &TarnelFeeder3PanelBase::OnSetFocus, this);
    text->Bind(wxEVT_TEXT, &TarnelFeeder3PanelBase::OnText, this);
    text->Bind(wxEVT_TEXT_ENTER, &TarnelFeeder3PanelBase::OnTextEnter, this);
}

void TarnelFeeder3PanelBase::UnbindTextEvents(wxTextCtrl* text) {
    text->Unbind(wxEVT_KILL_FOCUS, &TarnelFeeder3PanelBase::OnKillFocus, this);
    text->Unbind(wxEVT_SET_FOCUS, &TarnelFeeder3PanelBase::OnSetFocus, this);
    text->Unbind(wxEVT_TEXT, &TarnelFeeder3PanelBase::OnText, this);
    text->Unbind(wxEVT_TEXT_ENTER, &TarnelFeeder3PanelBase::OnTextEnter, this);
}

TarnelFeeder3Panel::TarnelFeeder3Panel(wxWindow* parent, TimingEditorHost* host)
    : TarnelFeeder3PanelBase(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL),
      host(host) {}

// Timing is the fallback: any value other than the three named types, such as wxNOT_FOUND, shows
// the timing group. Afterwards exactly one group is shown.
void TarnelFeeder3Panel::ShowGroupOf(int program_type) {
    wxPanel* shown = timing_panel;
    if (program_type == kTestRunProgram) shown = test_run_panel;
    if (program_type == kPauseProgram) shown = pause_panel;
    if (program_type == kDisableProgram) shown = disable_panel;
    for (wxPanel* group : {test_run_panel, pause_panel, timing_panel, disable_panel})
        group->Show(group == shown);
}

// before is the type last chosen or set, and after is read from the choice. The group is shown and
// laid out every time, but the host hears only of a real change, and only then is the parent laid
// out again.
void TarnelFeeder3Panel::OnProgramTypeChoice(wxCommandEvent&) {
    const SimpleTypeChange change{chosen_type, GetProgramType()};
    chosen_type = change.after;
    ShowGroupOf(change.after);
    main_sizer->Layout();
    // The file keeps the type, so choosing another is a change of the program (and of its
    // message).
    if (host && change.after != change.before) {
        host->SimpleTypeChosen(change);
        GetParent()->Layout();
    }
}

// ShowProgramType updates chosen_type, so a later choice is compared against this type.
void TarnelFeeder3Panel::SetProgramType(int program_type) {
    ShowProgramType(program_type);
    if (host) host->SimpleTypeSet(program_type);
}

// SetSelection sends no choice event, so OnProgramTypeChoice does not run and the host is not
// told.
void TarnelFeeder3Panel::ShowProgramType(int program_type) {
    program_type_choice->SetSelection(program_type);
    chosen_type = program_type;
    ShowGroupOf(program_type);
    main_sizer->Layout();
}

// Unlike SetProgramType, this tells the host nothing, and it also lays out the parent.
wxWindow* TarnelFeeder3Panel::RestoreProgramType(int program_type) {
    ShowProgramType(program_type);
    GetParent()->Layout();
    return program_type_choice;
}

// A linear search of the six-entry table. field is written only on a match, so on false it keeps
// its old value.
bool TarnelFeeder3Panel::FieldFor(const wxWindow* control, SimpleField& field) const {
    for (const auto& [name, text] : Fields()) {
        if (text != control) continue;
        field = name;
        return true;
    }
    return false;
}

// FindFocus returns the focused window anywhere in the application. The result is non-null only
// when that window is one of the six fields.
wxTextCtrl* TarnelFeeder3Panel::FocusedField() const {
    SimpleField field;
    return FieldFor(FindFocus(), field) ? FieldOf(field) : nullptr;
}

// Compares with text_at_focus, which OnSetFocus and each commit update. For example, entering a
// field that holds 00:15:00 and typing 00:20:00 makes this true until the field is committed.
bool TarnelFeeder3Panel::HasTyping() const {
    const wxTextCtrl* focused = FocusedField();
    return focused && focused->GetValue() != text_at_focus;
}

bool TarnelFeeder3Panel::UndoTyping() {
    if (!HasTyping()) return false;
    wxTextCtrl* focused = FocusedField();
    // ChangeValue sends no text event. The caret is put at the end of the restored text.
    focused->ChangeValue(text_at_focus);
    focused->SetInsertionPointEnd();
    return true;
}

// When the field has the focus, text_at_focus becomes the restored text, so leaving the field
// without typing reports nothing. The field is returned only while it is visible on screen;
// otherwise the type choice is returned.
wxWindow* TarnelFeeder3Panel::RestoreFieldText(SimpleField field, const std::string& str) {
    wxTextCtrl* text = FieldOf(field);
    if (FocusedField() == text) text_at_focus = wxString::FromUTF8(str);
    ShowFieldText(field, str);
    return text->IsShownOnScreen() ? static_cast<wxWindow*>(text) : program_type_choice;
}

// Records the field's text on entry; CommitField compares against it.
void TarnelFeeder3Panel::OnSetFocus(wxFocusEvent& event) {
    auto* text = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    if (!text) return;
    text_at_focus = text->GetValue();
}

void TarnelFeeder3Panel::OnKillFocus(wxFocusEvent& event) {
    // GTK needs its own focus-out handling (caret, selection) whatever this handler does.
    event.Skip();
    // Commits the field that is losing the focus, comparing against the text_at_focus recorded
    // when it was entered.
    if (auto* text = dynamic_cast<wxTextCtrl*>(event.GetEventObject())) CommitField(text);
}

void TarnelFeeder3Panel::CommitFocusedField() {
    if (wxTextCtrl* text = FocusedField()) CommitField(text);
}

// When the text parses, it is replaced with TimeText's own form, but only if the two differ. Text
// that does not parse stays as typed and is coloured by ShowRefusedFields.
void TarnelFeeder3Panel::CommitField(wxTextCtrl* text) {
    TimeText parsed;
    if (parsed.SetFromText(text->GetValue().utf8_string(), 0)) {
        const wxString canonical = wxString::FromUTF8(parsed.GetText());
        if (text->GetValue() != canonical) text->ChangeValue(canonical);
    }
    // A field's checks may read another field: all six are shown again.
    ShowRefusedFields();
    SimpleField field;
    // The comparison runs after normalisation, so typing that normalises back to the entered text
    // counts as unchanged and sends SimpleFieldUnchanged.
    if (text->GetValue() == text_at_focus || !FieldFor(text, field)) {
        if (host) host->SimpleFieldUnchanged();
        return;
    }
    // before is the text held on entry or at the last commit, and after is the committed text,
    // both in UTF-8.
    const SimpleFieldChange change{field, text_at_focus.utf8_string(), text->GetValue().utf8_string()};
    // Committed: leaving it again without typing changes nothing more.
    text_at_focus = text->GetValue();
    if (host) host->SimpleFieldCommitted(change);
}

// FieldOf and FieldFor search this table, and ShowRefusedFields walks it in this order.
std::array<std::pair<SimpleField, wxTextCtrl*>, 6> TarnelFeeder3Panel::Fields() const {
    return {{{SimpleField::kTestRun, test_run_text},
             {SimpleField::kPause, pause_text},
             {SimpleField::kFeedFrom, feed_from_text},
             {SimpleField::kFeedUntil, feed_until_text},
             {SimpleField::kFeedEvery, feed_every_text},
             {SimpleField::kFeedFor, feed_for_text}}};
}

// Reads all six texts once, then asks SimpleFieldError about each field; an empty message means
// the text is accepted.
void TarnelFeeder3Panel::ShowRefusedFields() {
    const SimpleProgramTexts texts = GetTexts();
    for (const auto& [field, text] : Fields()) {
        const std::string error = SimpleFieldError(texts, field);
        const bool refused = !error.empty();
        if (refused) {
            text->SetToolTip(wxString::FromUTF8(error));
        } else {
            text->UnsetToolTip();
        }
        // UseBackgroundColour is true while the field has its own background. When that already
        // matches refused, only the tooltip changes and the field is not repainted.
        if (text->UseBackgroundColour() == refused) continue;
        // Dark text on the light red, whatever the theme's text colour.
        text->SetBackgroundColour(refused ? InvalidColour() : wxNullColour);
        text->SetForegroundColour(refused ? *wxBLACK : wxNullColour);
        text->Refresh();
    }
}

// Enter tells the host only; the field is committed later, when it loses the focus or through
// CommitFocusedField.
void TarnelFeeder3Panel::OnTextEnter(wxCommandEvent&) {
    if (host) host->SimpleProgramEntered();
}

// Each getter converts the field's raw text, so typing not yet committed counts.
std::uint32_t TarnelFeeder3Panel::GetTestRunTimeMS() const { return DurationMs(GetTestRunText()); }
std::uint32_t TarnelFeeder3Panel::GetPauseTimeMS() const { return DurationMs(GetPauseTimeText()); }
std::uint32_t TarnelFeeder3Panel::GetStartTimeMS() const { return DurationMs(GetStartTimeText()); }
std::uint32_t TarnelFeeder3Panel::GetStopTimeMS() const { return DurationMs(GetStopTimeText()); }
std::uint32_t TarnelFeeder3Panel::GetOffTimeMS() const { return DurationMs(GetOffTimeText()); }
std::uint32_t TarnelFeeder3Panel::GetOnTimeMS() const { return DurationMs(GetOnTimeText()); }

// Returns wxNOT_FOUND when nothing is selected, which ShowGroupOf treats as Timing.
int TarnelFeeder3Panel::GetProgramType() const { return program_type_choice->GetSelection(); }

wxTextCtrl* TarnelFeeder3Panel::FieldOf(SimpleField field) const {
    for (const auto& [name, text] : Fields())
        if (name == field) return text;
    return nullptr;  // not reached: the table holds every field
}

std::string TarnelFeeder3Panel::FieldText(SimpleField field) const {
    return FieldOf(field)->GetValue().utf8_string();
}

// Shows the text first and then tells the host, which ShowFieldText alone never does.
void TarnelFeeder3Panel::SetFieldText(SimpleField field, const std::string& str) {
    ShowFieldText(field, str);
    if (host) host->SimpleTextSet(field, str);
}

void TarnelFeeder3Panel::ShowFieldText(SimpleField field, const std::string& str) {
    // SetValue sends a text event, which only the base's skipping OnText handles. text_at_focus is
    // not updated, so if this field has the focus, leaving it reports the new text as a change;
    // RestoreFieldText sets text_at_focus first for this reason.
    FieldOf(field)->SetValue(wxString::FromUTF8(str));
    ShowRefusedFields();
}

std::string TarnelFeeder3Panel::GetTestRunText() const { return FieldText(SimpleField::kTestRun); }
std::string TarnelFeeder3Panel::GetPauseTimeText() const { return FieldText(SimpleField::kPause); }
std::string TarnelFeeder3Panel::GetStartTimeText() const { return FieldText(SimpleField::kFeedFrom); }
std::string TarnelFeeder3Panel::GetStopTimeText() const { return FieldText(SimpleField::kFeedUntil); }
std::string TarnelFeeder3Panel::GetOffTimeText() const { return FieldText(SimpleField::kFeedEvery); }
std::string TarnelFeeder3Panel::GetOnTimeText() const { return FieldText(SimpleField::kFeedFor); }

void TarnelFeeder3Panel::SetTestRunText(const std::string& str) { SetFieldText(SimpleField::kTestRun, str); }
void TarnelFeeder3Panel::SetPauseTimeText(const std::string& str) { SetFieldText(SimpleField::kPause, str); }
void TarnelFeeder3Panel::SetStartTimeText(const std::string& str) {
    SetFieldText(SimpleField::kFeedFrom, str);
}
void TarnelFeeder3Panel::SetStopTimeText(const std::string& str) {
    SetFieldText(SimpleField::kFeedUntil, str);
}
void TarnelFeeder3Panel::SetOffTimeText(const std::string& str) {
    SetFieldText(SimpleField::kFeedEvery, str);
}
void TarnelFeeder3Panel::SetOnTimeText(const std::string& str) { SetFieldText(SimpleField::kFeedFor, str); }

// Validation reads the fields' current texts, including typing not yet committed.
bool TarnelFeeder3Panel::IsValid(std::string* error_str) const {
    return ValidateSimpleProgram(GetTexts(), error_str);
}

SimpleProgramTexts TarnelFeeder3Panel::GetTexts() const {
    SimpleProgramTexts texts;
    texts.test_run = GetTestRunText();
    texts.pause = GetPauseTimeText();
    texts.feed_from = GetStartTimeText();
    texts.feed_until = GetStopTimeText();
    texts.feed_every = GetOffTimeText();
    texts.feed_for = GetOnTimeText();
    return texts;
}

// Each call recolours all six fields and tells the host, so the host hears six SimpleTextSet
// calls. A field whose check reads a later field may show red until that later field is set.
void TarnelFeeder3Panel::SetTexts(const SimpleProgramTexts& texts) {
    SetTestRunText(texts.test_run);
    SetPauseTimeText(texts.pause);
    SetStartTimeText(texts.feed_from);
    SetStopTimeText(texts.feed_until);
    SetOffTimeText(texts.feed_every);
    SetOnTimeText(texts.feed_for);
}

void TarnelFeeder3Panel::ShowProgram(const SimpleProgram& program) {
    // Only shows the texts and the type; neither reaches the host. SimpleFieldText picks each
    // field's text out of program.texts.
    for (SimpleField field : kSimpleFields) ShowFieldText(field, SimpleFieldText(program.texts, field));
    ShowProgramType(program.type);
}
