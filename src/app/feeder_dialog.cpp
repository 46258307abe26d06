/*
 * Asks for the feed thrown per second and, optionally, what a full hopper holds, each amount with
 * its own unit choice. The constructor fills the fields from the current estimate or, when none is
 * set, with units suited to the system's measurement system; OnOK intercepts OK to refuse text
 * that does not read as an amount; GetEstimate reads the fields back after OK. AskFeedEstimate
 * shows the dialog modally and, on OK, replaces the caller's estimate and stores it in the
 * application's settings.
 */
#include "app/feeder_dialog.h"

#include "app/feeder_settings.h"
#include "app/measurement_system.h"
#include "resources/accessibility.h"
#include "resources/style.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
// The constructor selects static_cast<int>(unit), so each FeedUnit's value must equal its position
// in this array.
constexpr FeedUnit kUnits[] = {FeedUnit::kGram, FeedUnit::kKilogram, FeedUnit::kPound};

wxChoice* UnitChoice(wxWindow* parent, const char* name, const wxString& spoken, FeedUnit unit) {
    auto* choice = new wxChoice(parent, wxID_ANY);
    for (FeedUnit each : kUnits) choice->Append(FeedUnitName(each));
    choice->SetSelection(static_cast<int>(unit));
    choice->SetName(name);
    SetAccessibleName(choice, spoken);
    return choice;
}

FeedUnit ChosenUnit(const wxChoice* choice) {
    const int selection = choice->GetSelection();
    // No selection (-1) or an index past the array's three entries falls back to grams.
    return selection >= 0 && selection < 3 ? kUnits[selection] : FeedUnit::kGram;
}

// The amount typed, or 0 for an empty field; false when the text does not read as an amount.
bool TypedAmount(const wxTextCtrl* field, double* amount) {
    const std::string text = field->GetValue().utf8_string();
    // Text of only spaces and tabs counts as empty and reads as 0.
    if (text.find_first_not_of(" \t") == std::string::npos) {
        *amount = 0;
        return true;
    }
    return ParseFeedAmount(text, amount);
}

// Zero or negative amounts show as an empty field, so an estimate that is not set opens with both
// fields blank.
wxString ShownAmount(double amount) { return amount > 0 ? wxString::FromUTF8(FeedAmountText(amount)) : wxString(); }
}  // namespace

FeederDialog::FeederDialog(wxWindow* parent, const FeedEstimate& estimate, bool in_pounds)
    : wxDialog(parent, wxID_ANY, _("Tarnel Feeder - Feeder")) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* intro = new wxStaticText(
        this, wxID_ANY,
        _("Tell how much feed your feeder throws per second of spinning, and the summary "
          "estimates the feed a day and how long a full hopper lasts. These values are kept on "
          "this computer, never in the program file. Leave the feed empty for no estimate."));
    intro->SetName("feeder_intro_text");
    intro->Wrap(FromDIP(420));
    sizer->Add(intro, 0, wxBOTTOM, FromDIP(10));

    // An estimate that is set keeps its own units; otherwise a pounds system gets pounds for both
    // amounts, and any other system gets grams per second and kilograms for the hopper.
    const bool fresh = !estimate.IsSet();
    const FeedUnit rate_unit = fresh ? (in_pounds ? FeedUnit::kPound : FeedUnit::kGram) : estimate.rate_unit;
    const FeedUnit hopper_unit = fresh ? (in_pounds ? FeedUnit::kPound : FeedUnit::kKilogram) : estimate.hopper_unit;

    // Three columns, label, field and unit, with the fields' column taking any extra width.
    auto* grid = new wxFlexGridSizer(3, FromDIP(5), FromDIP(5));
    grid->AddGrowableCol(1);
    // One row an amount: its label, its field and its unit.
    auto add_row = [&](const wxString& label, const char* name, const wxString& spoken, double amount,
                       const char* unit_name, const wxString& unit_spoken, FeedUnit unit, wxTextCtrl** field,
                       wxChoice** choice) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        *field = new wxTextCtrl(this, wxID_ANY, ShownAmount(amount));
        (*field)->SetName(name);
        SetAccessibleName(*field, spoken);
        grid->Add(*field, 1, wxEXPAND);
        *choice = UnitChoice(this, unit_name, unit_spoken, unit);
        grid->Add(*choice, 0, wxALIGN_CENTER_VERTICAL);
    };
    add_row(_("Feed &thrown per second:"), "feed_rate_text", _("Feed thrown per second of spinning"), estimate.rate,
            "feed_rate_unit_choice", _("Unit of the feed per second"), rate_unit, &rate_text, &rate_unit_choice);
    add_row(_("&Hopper holds (optional):"), "hopper_text", _("What a full hopper holds"), estimate.hopper,
            "hopper_unit_choice", _("Unit of the hopper"), hopper_unit, &hopper_text, &hopper_unit_choice);
    sizer->Add(grid, 0, wxEXPAND);

    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxTOP, FromDIP(10));
    SetSizerAndFit(style::WithDialogMargin(this, sizer));
    style::CentreOnParentWhenShown(this, true);
    rate_text->SetFocus();
    // OK is routed through OnOK first, and the destructor unbinds it again.
    Bind(wxEVT_BUTTON, &FeederDialog::OnOK, this, wxID_OK);
}

FeederDialog::~FeederDialog() { Unbind(wxEVT_BUTTON, &FeederDialog::OnOK, this, wxID_OK); }

void FeederDialog::OnOK(wxCommandEvent& event) {
    double amount = 0;
    // The rate is checked before the hopper; the first field that does not read is reported,
    // focused and its text selected, and returning without Skip keeps the dialog open.
    for (wxTextCtrl* field : {rate_text, hopper_text}) {
        if (TypedAmount(field, &amount)) continue;
        const wxString problem =
            field == rate_text ? _("The feed thrown per second is not a number. Please type it in digits, "
                                   "such as 25 or 0.5, or leave it empty.")
                               : _("The amount the hopper holds is not a number. Please type it in digits, "
                                   "such as 25 or 0.5, or leave it empty.");
        wxMessageDialog refusal(this, problem, _("Invalid Amount"), wxOK | wxICON_ERROR | wxCENTRE);
        refusal.ShowModal();
        field->SetFocus();
        field->SelectAll();
        return;
    }
    event.Skip();  // the dialog's own OK ends it
}

FeedEstimate FeederDialog::GetEstimate() const {
    FeedEstimate estimate;
    // A rate that is empty, 0, negative or unreadable gives an estimate that is not set, whatever
    // the hopper says: rate "0" with hopper "20" yields no estimate.
    if (!TypedAmount(rate_text, &estimate.rate) || estimate.rate <= 0) return FeedEstimate();
    estimate.rate_unit = ChosenUnit(rate_unit_choice);
    // An empty or non-positive hopper is stored as 0 and its unit left at the default.
    if (TypedAmount(hopper_text, &estimate.hopper) && estimate.hopper > 0) {
        estimate.hopper_unit = ChosenUnit(hopper_unit_choice);
    } else {
        estimate.hopper = 0;
    }
    return estimate;
}

bool AskFeedEstimate(wxWindow* parent, FeedEstimate& estimate) {
    FeederDialog dialog(parent, estimate, SystemMeasuresInPounds());
    // Cancel leaves estimate untouched and returns false.
    if (dialog.ShowModal() != wxID_OK) return false;
    estimate = dialog.GetEstimate();
    // Get(false) creates no settings object; without one the new estimate holds only for this
    // session.
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        WriteFeedEstimate(*config, estimate);
        // Settings that cannot be written cost only the estimate's next session: no message.
        wxLogNull quiet;
        config->Flush();
    }
    return true;
}
