#pragma once
// TarnelFeeder3IntervalDialogBase and TarnelFeeder3IntervalDialog: the dialog in which an
// Advanced interval's hours, days and feed timing are typed, and the edit flow built on it.

#include "model/interval_input.h"
#include "model/program_change.h"
#include "model/tn3_interval.h"

#include <wx/dialog.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class wxButton;
class wxStaticText;
class wxTextCtrl;
class wxToggleButton;

// Builds the controls; its handlers only skip.
class TarnelFeeder3IntervalDialogBase : public wxDialog {
public:
    TarnelFeeder3IntervalDialogBase(wxWindow* parent, wxWindowID id = wxID_ANY,
                                    const wxString& title = wxEmptyString,
                                    const wxPoint& pos = wxDefaultPosition,
                                    const wxSize& size = wxDefaultSize,
                                    long style = wxDEFAULT_DIALOG_STYLE);
    ~TarnelFeeder3IntervalDialogBase() override;

protected:
    virtual void OnKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnSetFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnText(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTextEnter(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDelete(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAdd(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCancel(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDayToggle(wxCommandEvent& event) { event.Skip(); }

    // The four fields in the order start, stop, frequency, duration, and beside each the text
    // that says how it is read.
    std::array<wxTextCtrl*, 4> Fields() const;
    std::array<wxStaticText*, 4> Readings() const;

    wxTextCtrl* start_field;
    wxStaticText* start_reading;
    wxTextCtrl* stop_field;
    wxStaticText* stop_reading;
    std::array<wxToggleButton*, 7> day_toggles;  // Sunday to Saturday
    wxTextCtrl* frequency_field;
    wxStaticText* frequency_reading;
    wxTextCtrl* duration_field;
    wxStaticText* duration_reading;
    wxButton* delete_button;
    wxButton* add_button;
    wxButton* cancel_button;
};

class TarnelFeeder3IntervalDialog : public TarnelFeeder3IntervalDialogBase {
public:
    // Modal results.
    enum Result { kCancelled = 0, kAccepted = 1, kDeleted = 2 };

    // Modify mode shows "Modify" and "Delete"; Add mode shows "Add" only.
    TarnelFeeder3IntervalDialog(wxWindow* parent, const wxString& title, bool modify);

    // Presses exactly the toggles of the days in the mask and fills the four fields.
    void Set(std::uint8_t days, const std::string& start, const std::string& stop,
             const std::string& on, const std::string& off);
    // The pressed days as a weekday mask; 0 when none is pressed.
    std::uint8_t GetDays() const;
    // The field texts (UTF-8). While the four texts are acceptable these are the canonical
    // time-of-day texts of the accepted values, so what the dialog accepted is what is stored.
    std::string GetStart() const;
    std::string GetStop() const;
    std::string GetOnTime() const;   // the duration field
    std::string GetOffTime() const;  // the frequency field
    // The four texts above, checked once: the canonical texts while the typed texts pass the
    // checks, else the typed texts.
    IntervalTexts GetTexts() const;
    // A fresh interval of the pressed days and the four texts.
    TN3Interval GetInterval() const;

protected:
    // As the user types, each field's reading follows, and a field the dialog would refuse
    // turns red with the reason as its tooltip.
    void OnText(wxCommandEvent& event) override;
    void OnDelete(wxCommandEvent& event) override;
    void OnAdd(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;
    void OnDayToggle(wxCommandEvent& event) override;

private:
    IntervalTexts TypedTexts() const;
    // Shows how each field is read now, and marks the fields that would be refused.
    void ShowReadings();
    // Colours each day toggle for its state, so pressed and released stand clearly apart.
    void ShowDayStates();
};

// The Modify flow shared by the week view and the legend: opens the dialog with parent for the
// interval at index and returns its result, with the change it asks for in *change when the
// user accepted (a kModify to the accepted values) or deleted (a kDelete). The list is not
// touched. An index past the list's end opens nothing and returns kCancelled.
int AskIntervalChange(wxWindow* parent, const std::vector<TN3Interval>& intervals,
                      std::size_t index, IntervalChange* change);
