#pragma once
// FeederDialog ("Feeder..." in the Program menu): the owner's measure of the feeder, from which
// the summary estimates the feed a day and how long a full hopper lasts.

#include "model/feed_estimate.h"

#include <wx/dialog.h>

class wxChoice;
class wxTextCtrl;

class FeederDialog : public wxDialog {
public:
    // Shows estimate; when it is not set, the units of the measurement system the user's
    // system is set to (pounds when in_pounds).
    FeederDialog(wxWindow* parent, const FeedEstimate& estimate, bool in_pounds);
    ~FeederDialog() override;

    // The estimate as typed: not set when the feed per second is left empty or 0. Call after
    // the dialog ended with wxID_OK, which it does only for amounts that read.
    FeedEstimate GetEstimate() const;

private:
    // OK: ends the dialog when both amounts read, else says which does not and keeps it open.
    void OnOK(wxCommandEvent& event);

    wxTextCtrl* rate_text;
    wxChoice* rate_unit_choice;
    wxTextCtrl* hopper_text;
    wxChoice* hopper_unit_choice;
};

// Program > Feeder...: the dialog over parent for estimate. On OK, estimate takes the new
// values, which are kept in the settings for the next session, and the answer is true.
bool AskFeedEstimate(wxWindow* parent, FeedEstimate& estimate);
