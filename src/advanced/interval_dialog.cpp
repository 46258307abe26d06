/*
 * Builds the interval dialog and runs its edit flow. The base constructor lays out two labelled
 * field pairs (hours and feed timing), seven day toggles and three buttons, then binds every
 * handler to the virtual members; the destructor unbinds the same set. The derived dialog
 * overrides those handlers. Each text change re-reads all four fields through ReadIntervalField,
 * which updates the reading beside each field and turns refused fields red. Accepting re-checks
 * the typed texts with CheckIntervalTexts before the modal loop ends. AskIntervalChange fills a
 * Modify dialog from an interval and turns its modal result into an IntervalChange.
 */
#include "advanced/interval_dialog.h"

#include "model/interval_input.h"
#include "resources/accessibility.h"
#include "resources/style.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace {

// The day toggles' own labels, as short as a narrow button needs.
const char* const kDayLabels[7] = {
    // TRANSLATORS: Sunday, abbreviated as the label of a narrow day toggle.
    wxTRANSLATE("Su"),
    // TRANSLATORS: Monday, abbreviated as the label of a narrow day toggle.
    wxTRANSLATE("M"),
    // TRANSLATORS: Tuesday, abbreviated as the label of a narrow day toggle.
    wxTRANSLATE("Tu"),
    // TRANSLATORS: Wednesday, abbreviated as the label of a narrow day toggle.
    wxTRANSLATE("W"),
    // TRANSLATORS: Thursday, abbreviated as the label of a narrow day toggle.
    wxTRANSLATE("Th"),
    // TRANSLATORS: Friday, abbreviated as the label of a narrow day toggle.
    wxTRANSLATE("F"),
    // TRANSLATORS: Saturday, abbreviated as the label of a narrow day toggle.
    wxTRANSLATE("Sa")};
// What a screen reader says for a day toggle, whose own label is an abbreviation.
const char* const kDayNames[7] = {
    wxTRANSLATE("Sunday"),   wxTRANSLATE("Monday"), wxTRANSLATE("Tuesday"), wxTRANSLATE("Wednesday"),
    wxTRANSLATE("Thursday"), wxTRANSLATE("Friday"), wxTRANSLATE("Saturday")};

}  // namespace

TarnelFeeder3IntervalDialogBase::TarnelFeeder3IntervalDialogBase(wxWindow* parent, wxWindowID id,
                                                                 const wxString& title,
                                                                 const wxPoint& pos,
                                                                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style) {
    const wxFont font = style::LargeFont();
    // Each call creates a new static text in the shared large font; the lambdas capture font by
    // reference, so it must outlive the constructor's body, which it does.
    auto label = [&](const wxString& text) {
        auto* static_text = new wxStaticText(this, wxID_ANY, text);
        static_text->SetFont(font);
        return static_text;
    };
    auto field = [&](const wxString& text, const char* name) {
        // wxTE_PROCESS_ENTER makes Enter raise wxEVT_TEXT_ENTER on the field, which the
        // constructor binds to OnTextEnter.
        auto* text_field = new wxTextCtrl(this, wxID_ANY, text, wxDefaultPosition,
                                          wxDefaultSize, wxTE_PROCESS_ENTER);
        text_field->SetName(name);
        style::SizeTimeField(text_field, 165);
        return text_field;
    };
    // Beside a field, in the normal font, how its text is read; wide enough for a whole day
    // so that the dialog keeps its width while the user types.
    auto reading = [&](const char* name) {
        auto* reading_text = new wxStaticText(this, wxID_ANY, wxEmptyString);
        reading_text->SetName(name);
        // Measures the widest reading a day can give, fixes that as the minimum width, then clears
        // the text. A reading therefore starts empty but keeps its column width.
        reading_text->SetLabel("= 24:00:00");
        reading_text->SetMinSize(wxSize(reading_text->GetBestSize().x, -1));
        reading_text->SetLabel(wxEmptyString);
        return reading_text;
    };
    // Two labels centred over two fields, each field with its reading beside it.
    auto field_pair = [&](const wxString& left, const wxString& right, wxTextCtrl* left_field,
                          wxStaticText* left_reading, wxTextCtrl* right_field,
                          wxStaticText* right_reading) {
        SetAccessibleName(left_field, left);
        SetAccessibleName(right_field, right);
        // Four columns: field, reading, field, reading. The first row holds the two labels, with
        // zero-size spacers under the reading columns so each label sits over its own field.
        auto* grid = new wxFlexGridSizer(4, 0, 0);
        grid->Add(label(left), 0, wxALIGN_CENTER);
        grid->AddSpacer(0);
        grid->Add(label(right), 0, wxALIGN_CENTER);
        grid->AddSpacer(0);
        grid->Add(left_field, 0, wxALL, 5);
        grid->Add(left_reading, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
        grid->Add(right_field, 0, wxALL, 5);
        grid->Add(right_reading, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
        return grid;
    };
    auto button = [&](const wxString& text, const char* name) {
        auto* push_button = new wxButton(this, wxID_ANY, text);
        push_button->SetFont(font);
        push_button->SetName(name);
        return push_button;
    };

    auto* dialog_sizer = new wxBoxSizer(wxVERTICAL);

    dialog_sizer->Add(label(_("Operating Hours")), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 5);
    start_field = field("00:00:00", "start_field");
    start_reading = reading("start_reading");
    stop_field = field("00:00:00", "stop_field");
    stop_reading = reading("stop_reading");
    wxFlexGridSizer* hours_grid = field_pair(
        // TRANSLATORS: "Start", "Stop": labels over the two times of day (hh:mm:ss) between which
        // the interval feeds.
        _("Start"), _("Stop"), start_field, start_reading, stop_field, stop_reading);
    dialog_sizer->Add(hours_grid, 0, wxALIGN_CENTER_HORIZONTAL);

    dialog_sizer->Add(label(_("Operating Days")), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 20);
    auto* days_sizer = new wxBoxSizer(wxHORIZONTAL);
    // Index day runs 0 (Sunday) to 6 (Saturday), matching kDayLabels, kDayNames and the
    // day_toggles order.
    for (int day = 0; day < 7; ++day) {
        auto* toggle = new wxToggleButton(this, wxID_ANY, wxGetTranslation(kDayLabels[day]),
                                          wxDefaultPosition, FromDIP(wxSize(50, -1)));
        toggle->SetFont(font);
        // Narrow, but never narrower than a longer language's abbreviation needs.
        const int label_width = toggle->GetTextExtent(toggle->GetLabelText()).x + FromDIP(16);
        if (label_width > FromDIP(50)) toggle->SetMinSize(wxSize(label_width, -1));
        toggle->SetName(wxString::Format("day_toggle_%d", day));
        // Every day starts pressed; Set later presses exactly the days of the interval's mask.
        toggle->SetValue(true);
        SetAccessibleName(toggle, wxGetTranslation(kDayNames[day]));
        days_sizer->Add(toggle, 0);
        day_toggles[day] = toggle;
    }
    dialog_sizer->Add(days_sizer, 0, wxALIGN_CENTER_HORIZONTAL);

    dialog_sizer->Add(label(_("Feed Duration")), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 20);
    frequency_field = field("00:15:00", "frequency_field");
    frequency_reading = reading("frequency_reading");
    duration_field = field("00:00:30", "duration_field");
    duration_reading = reading("duration_reading");
    wxFlexGridSizer* feed_grid = field_pair(
        // TRANSLATORS: "Frequency", "Duration": labels over two durations (hh:mm:ss): how often a
        // feed starts and how long each feed lasts.
        _("Frequency"), _("Duration"), frequency_field, frequency_reading, duration_field, duration_reading);
    dialog_sizer->Add(feed_grid, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);

    auto* button_sizer = new wxBoxSizer(wxHORIZONTAL);
    delete_button = button(_("Delete"), "delete_button");
    add_button = button(_("Add"), "add_button");
    cancel_button = button(_("Cancel"), "cancel_button");
    button_sizer->Add(delete_button, 0, wxALL, 5);
    // A stretchable spacer at least 75 DIP wide with proportion 1. Because the row is added with
    // wxEXPAND, any extra width goes here, pushing Delete left and Add and Cancel right.
    button_sizer->Add(FromDIP(75), 0, 1);
    button_sizer->Add(add_button, 0, wxALL, 5);
    button_sizer->Add(cancel_button, 0, wxALL, 5);
    dialog_sizer->Add(button_sizer, 0, wxEXPAND);

    // Enter in a field confirms (the fields' own Enter events are left unhandled) and Escape
    // cancels, as the buttons do.
    add_button->SetDefault();
    // Escape then acts as a click on Cancel, so it reaches OnCancel and ends the dialog with
    // kCancelled.
    SetEscapeId(cancel_button->GetId());

    wxSizer* margin_sizer = style::WithDialogMargin(this, dialog_sizer);
    SetSizer(margin_sizer);
    Layout();
    // Fit sizes the dialog to the margin sizer's minimum, which already includes the fixed reading
    // widths set above.
    margin_sizer->Fit(this);
    style::CentreOnParentWhenShown(this, true);

    // The handlers are bound to base members that are virtual, so events reach the derived
    // overrides once the object is fully built.
    for (wxTextCtrl* text_field : Fields()) {
        text_field->Bind(wxEVT_KILL_FOCUS, &TarnelFeeder3IntervalDialogBase::OnKillFocus, this);
        text_field->Bind(wxEVT_SET_FOCUS, &TarnelFeeder3IntervalDialogBase::OnSetFocus, this);
        text_field->Bind(wxEVT_TEXT, &TarnelFeeder3IntervalDialogBase::OnText, this);
        text_field->Bind(wxEVT_TEXT_ENTER, &TarnelFeeder3IntervalDialogBase::OnTextEnter, this);
    }
    for (wxToggleButton* toggle : day_toggles)
        toggle->Bind(wxEVT_TOGGLEBUTTON, &TarnelFeeder3IntervalDialogBase::OnDayToggle, this);
    delete_button->Bind(wxEVT_BUTTON, &TarnelFeeder3IntervalDialogBase::OnDelete, this);
    add_button->Bind(wxEVT_BUTTON, &TarnelFeeder3IntervalDialogBase::OnAdd, this);
    cancel_button->Bind(wxEVT_BUTTON, &TarnelFeeder3IntervalDialogBase::OnCancel, this);
}

TarnelFeeder3IntervalDialogBase::~TarnelFeeder3IntervalDialogBase() {
    // Unbind must use exactly the same event types, handlers and this pointer as the Bind calls in
    // the constructor, or the binding stays in place.
    for (wxTextCtrl* text_field : Fields()) {
        text_field->Unbind(wxEVT_KILL_FOCUS, &TarnelFeeder3IntervalDialogBase::OnKillFocus, this);
        text_field->Unbind(wxEVT_SET_FOCUS, &TarnelFeeder3IntervalDialogBase::OnSetFocus, this);
        text_field->Unbind(wxEVT_TEXT, &TarnelFeeder3IntervalDialogBase::OnText, this);
        text_field->Unbind(wxEVT_TEXT_ENTER, &TarnelFeeder3IntervalDialogBase::OnTextEnter, this);
    }
    for (wxToggleButton* toggle : day_toggles)
        toggle->Unbind(wxEVT_TOGGLEBUTTON, &TarnelFeeder3IntervalDialogBase::OnDayToggle, this);
    delete_button->Unbind(wxEVT_BUTTON, &TarnelFeeder3IntervalDialogBase::OnDelete, this);
    add_button->Unbind(wxEVT_BUTTON, &TarnelFeeder3IntervalDialogBase::OnAdd, this);
    cancel_button->Unbind(wxEVT_BUTTON, &TarnelFeeder3IntervalDialogBase::OnCancel, this);
}

// This order is shared with Readings() and with the IntervalField order in ShowReadings; all three
// must change together.
std::array<wxTextCtrl*, 4> TarnelFeeder3IntervalDialogBase::Fields() const {
    return {start_field, stop_field, frequency_field, duration_field};
}

std::array<wxStaticText*, 4> TarnelFeeder3IntervalDialogBase::Readings() const {
    return {start_reading, stop_reading, frequency_reading, duration_reading};
}

TarnelFeeder3IntervalDialog::TarnelFeeder3IntervalDialog(wxWindow* parent, const wxString& title,
                                                         bool modify)
    : TarnelFeeder3IntervalDialogBase(parent, wxID_ANY, title) {
    add_button->SetLabel(modify ? _("Modify") : _("Add"));
    // Hiding Delete in Add mode changes the button row, so the Layout below is needed to close the
    // gap.
    delete_button->Show(modify);
    // Runs once on the initial texts. Without it the readings would stay empty until the first
    // keystroke.
    ShowReadings();
    ShowDayStates();
    Layout();
}

void TarnelFeeder3IntervalDialog::ShowReadings() {
    // Reads all four fields on every call, so ReadIntervalField sees the whole set of texts while
    // it judges each field.
    const IntervalTexts typed = TypedTexts();
    const std::array<IntervalField, 4> order = {IntervalField::kStart, IntervalField::kStop,
                                                IntervalField::kFrequency, IntervalField::kDuration};
    bool grown = false;
    for (std::size_t k = 0; k < order.size(); ++k) {
        wxTextCtrl* field = Fields()[k];
        wxStaticText* reading_text = Readings()[k];
        const IntervalFieldReading reading = ReadIntervalField(typed, order[k]);
        reading_text->SetLabel(wxString::FromUTF8(reading.reading));
        // Set once any reading's best width exceeds its current width; for example "= 100:00:00"
        // is wider than the "= 24:00:00" the column was sized for.
        grown = grown || reading_text->GetBestSize().x > reading_text->GetSize().x;

        const bool refused = !reading.refusal.empty();
        // For a refused field, screen readers get the refusal reason and the tooltip shows it; for
        // an accepted field they get the reading.
        const wxString said = wxString::FromUTF8(refused ? reading.refusal : reading.reading);
        SetAccessibleDescription(field, said);
        if (refused) {
            field->SetToolTip(said);
        } else {
            field->UnsetToolTip();
        }
        // Skips the colour change and Refresh when the field's custom background already matches
        // its refused state, so only fields whose state flipped are repainted.
        if (field->UseBackgroundColour() == refused) continue;
        // Dark text on the light red, whatever the theme's text colour, as in the Simple editor.
        field->SetBackgroundColour(refused ? style::InvalidFieldColour() : wxNullColour);
        // Setting wxNullColour on both colours restores the theme's defaults once the field is
        // accepted again.
        field->SetForegroundColour(refused ? *wxBLACK : wxNullColour);
        field->Refresh();
    }
    // A reading longer than a day's ("= 100:00:00") makes room for itself.
    if (grown) {
        Layout();
        // Raises the dialog's minimum and current size to the grown layout; this only ever grows
        // the dialog.
        GetSizer()->SetSizeHints(this);
    }
}

void TarnelFeeder3IntervalDialog::ShowDayStates() {
    const palette::ToggleColours colours = style::DayToggleColours();
    for (wxToggleButton* toggle : day_toggles) {
        const bool pressed = toggle->GetValue();
        // Pressed and released toggles each take both a background and a text colour from the same
        // palette entry.
        toggle->SetBackgroundColour(style::Colour(pressed ? colours.pressed : colours.released));
        toggle->SetForegroundColour(
            style::Colour(pressed ? colours.pressed_text : colours.released_text));
        toggle->Refresh();
    }
}

void TarnelFeeder3IntervalDialog::OnText(wxCommandEvent& event) {
    ShowReadings();
    // Skip lets the event continue to any other handlers.
    event.Skip();
}

void TarnelFeeder3IntervalDialog::OnDayToggle(wxCommandEvent& event) {
    ShowDayStates();
    event.Skip();
}

void TarnelFeeder3IntervalDialog::Set(std::uint8_t days, const std::string& start,
                                      const std::string& stop, const std::string& on,
                                      const std::string& off) {
    for (int day = 0; day < 7; ++day)
        day_toggles[day]->SetValue((days & (2u << day)) != 0);
    // ChangeValue raises no wxEVT_TEXT, so OnText does not run; that is why ShowReadings is called
    // explicitly below.
    start_field->ChangeValue(wxString::FromUTF8(start));
    stop_field->ChangeValue(wxString::FromUTF8(stop));
    // The on time goes to the duration field and the off time to the frequency field, mirroring
    // GetOnTime and GetOffTime.
    duration_field->ChangeValue(wxString::FromUTF8(on));
    frequency_field->ChangeValue(wxString::FromUTF8(off));
    ShowReadings();
    ShowDayStates();
}

std::uint8_t TarnelFeeder3IntervalDialog::GetDays() const {
    unsigned days = 0;
    for (int day = 0; day < 7; ++day)
        if (day_toggles[day]->GetValue()) days |= 2u << day;
    return static_cast<std::uint8_t>(days);
}

IntervalTexts TarnelFeeder3IntervalDialog::TypedTexts() const {
    IntervalTexts typed;
    typed.start = start_field->GetValue().utf8_string();
    typed.stop = stop_field->GetValue().utf8_string();
    typed.frequency = frequency_field->GetValue().utf8_string();
    typed.duration = duration_field->GetValue().utf8_string();
    return typed;
}

IntervalTexts TarnelFeeder3IntervalDialog::GetTexts() const {
    const IntervalTexts typed = TypedTexts();
    IntervalTexts canonical;
    // canonical is only meaningful when the check passes. On failure the typed texts are returned
    // unchanged, so a caller never receives a half-filled set.
    return CheckIntervalTexts(typed, &canonical, nullptr) ? canonical : typed;
}

// Each getter runs the full check again; GetInterval calls GetTexts once, so all four of its texts
// come from a single check.
std::string TarnelFeeder3IntervalDialog::GetStart() const { return GetTexts().start; }
std::string TarnelFeeder3IntervalDialog::GetStop() const { return GetTexts().stop; }
std::string TarnelFeeder3IntervalDialog::GetOnTime() const { return GetTexts().duration; }
std::string TarnelFeeder3IntervalDialog::GetOffTime() const { return GetTexts().frequency; }

TN3Interval TarnelFeeder3IntervalDialog::GetInterval() const {
    const IntervalTexts texts = GetTexts();
    // Argument order here is duration before frequency, matching the on and off times that Set
    // takes.
    return TN3Interval(GetDays(), texts.start, texts.stop, texts.duration, texts.frequency);
}

void TarnelFeeder3IntervalDialog::OnAdd(wxCommandEvent&) {
    std::string error;
    // The check runs on the typed texts. A refusal leaves the dialog open with the fields
    // untouched, so the user can correct them.
    if (CheckIntervalTexts(TypedTexts(), nullptr, &error)) {
        EndModal(kAccepted);
        return;
    }
    // Over this dialog, so that it opens where the user is looking.
    wxMessageDialog refusal(this, wxString::FromUTF8(error), _("Invalid Time"),
                            wxOK | wxICON_ERROR | wxCENTRE);
    refusal.ShowModal();
}

void TarnelFeeder3IntervalDialog::OnDelete(wxCommandEvent&) { EndModal(kDeleted); }

void TarnelFeeder3IntervalDialog::OnCancel(wxCommandEvent&) { EndModal(kCancelled); }

int AskIntervalChange(wxWindow* parent, const std::vector<TN3Interval>& intervals,
                      std::size_t index, IntervalChange* change) {
    // Returns before any dialog is built, and *change is not written.
    if (index >= intervals.size()) return TarnelFeeder3IntervalDialog::kCancelled;
    const TN3Interval& interval = intervals[index];
    // TRANSLATORS: the title of the dialog that changes an interval; "Tarnel Feeder" is the
    // product's name.
    TarnelFeeder3IntervalDialog dialog(parent, _("Tarnel Feeder - Modify"), true);
    // The interval's start day_mask drives the toggles, so its bit layout must match the one Set
    // uses.
    dialog.Set(interval.start.day_mask, interval.GetStart(), interval.GetStop(),
               interval.GetOnTime(), interval.GetOffTime());
    const int result = dialog.ShowModal();
    // *change is written only for kAccepted and kDeleted. Any other modal result, including
    // kCancelled, leaves it untouched.
    if (result == TarnelFeeder3IntervalDialog::kAccepted) {
        *change = IntervalChange{IntervalEdit::kModify, index, interval, dialog.GetInterval()};
    } else if (result == TarnelFeeder3IntervalDialog::kDeleted) {
        *change = IntervalChange{IntervalEdit::kDelete, index, interval, interval};
    } else {
        return TarnelFeeder3IntervalDialog::kCancelled;
    }
    return result;
}
