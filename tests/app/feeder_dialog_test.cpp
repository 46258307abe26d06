// Program > Feeder...: the owner's measure of the feeder, checked as typed, kept in the
// settings with the recent files, and the summary's estimate that follows from it.

#include "app/feeder_dialog.h"

#include "app/feeder_settings.h"
#include "support/app_test_support.h"
#include "support/wx_testing.h"

#include <wx/choice.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>

#include <string>

// Types the given texts and units into the dialog and answers it with result.
template <>
class wxExpectModal<FeederDialog> : public wxExpectModalBase<FeederDialog, wxExpectModal<FeederDialog>> {
public:
    // The texts are kept as pointers, not copies, so they must outlive the expectation; the units
    // are positions in the unit choices, as in the Unit enum below.
    wxExpectModal(int result, const char* rate, int rate_unit, const char* hopper, int hopper_unit)
        : result_(result), rate_(rate), hopper_(hopper), rate_unit_(rate_unit), hopper_unit_(hopper_unit) {}

protected:
    // ChangeValue and SetSelection fill the controls without sending text or choice events, and
    // the dialog's OK handling is not run here: result is simply handed back as the modal's
    // answer.
    int OnInvoked(FeederDialog* dlg) const override {
        EXPECT_EQ(dlg->GetTitle(), "Tarnel Feeder - Feeder");
        FindNamed<wxTextCtrl>(dlg, "feed_rate_text")->ChangeValue(rate_);
        FindNamed<wxChoice>(dlg, "feed_rate_unit_choice")->SetSelection(rate_unit_);
        FindNamed<wxTextCtrl>(dlg, "hopper_text")->ChangeValue(hopper_);
        FindNamed<wxChoice>(dlg, "hopper_unit_choice")->SetSelection(hopper_unit_);
        return result_;
    }

private:
    int result_;
    const char* rate_;
    const char* hopper_;
    int rate_unit_, hopper_unit_;
};

namespace {

// Positions of the entries in both unit choices: index 0 shows "g", 1 "kg", 2 "lb".
enum Unit { kG = 0, kKg = 1, kLb = 2 };

std::string Text(wxWindow* dialog, const char* name) {
    return FindNamed<wxTextCtrl>(dialog, name)->GetValue().utf8_string();
}
std::string Unit(wxWindow* dialog, const char* name) {
    return FindNamed<wxChoice>(dialog, name)->GetStringSelection().utf8_string();
}

// Presses the dialog's OK as a click would.
void PressOK(FeederDialog& dialog) {
    // Sends the button event straight to the OK button, so the dialog's own OK handling (checking
    // the amounts, then ending) runs without ShowModal; the dialog must have a wxID_OK child.
    wxWindow* ok = dialog.FindWindow(wxID_OK);
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    press.SetEventObject(ok);
    ok->ProcessWindowEvent(press);
}

TEST(FeederDialogTest, UnitsFollowTheMeasurementSystemUntilAnEstimateIsKept) {
    // With no kept estimate the third argument picks the units: false gives g and kg, true gives
    // lb for both. A kept estimate's units win over it, as "shown" below keeps g and kg though
    // built with true.
    FeederDialog metric(nullptr, FeedEstimate(), false);
    EXPECT_EQ(Text(&metric, "feed_rate_text"), "");
    EXPECT_EQ(Unit(&metric, "feed_rate_unit_choice"), "g");
    EXPECT_EQ(Unit(&metric, "hopper_unit_choice"), "kg");
    FeederDialog pounds(nullptr, FeedEstimate(), true);
    EXPECT_EQ(Unit(&pounds, "feed_rate_unit_choice"), "lb");
    EXPECT_EQ(Unit(&pounds, "hopper_unit_choice"), "lb");

    FeedEstimate kept;
    kept.rate = 0.5;
    kept.rate_unit = FeedUnit::kGram;
    kept.hopper = 25;
    kept.hopper_unit = FeedUnit::kKilogram;
    FeederDialog shown(nullptr, kept, true);
    EXPECT_EQ(Text(&shown, "feed_rate_text"), "0.5");
    EXPECT_EQ(Unit(&shown, "feed_rate_unit_choice"), "g");
    EXPECT_EQ(Text(&shown, "hopper_text"), "25");
    EXPECT_EQ(Unit(&shown, "hopper_unit_choice"), "kg");
}

TEST(FeederDialogTest, OKRefusesAnAmountThatIsNoNumberAndKeepsTheDialogOpen) {
    FeederDialog dialog(nullptr, FeedEstimate(), false);
    // Shown modelessly so that IsShown tells whether OK ended the dialog or kept it open.
    dialog.Show();
    FindNamed<wxTextCtrl>(&dialog, "feed_rate_text")->ChangeValue("0.5");
    FindNamed<wxTextCtrl>(&dialog, "hopper_text")->ChangeValue("a bag");
    wxTEST_DIALOG(PressOK(dialog),
                  ExpectMessageBox(wxID_OK, "Invalid Amount",
                                   "The amount the hopper holds is not a number. Please type it in "
                                   "digits, such as 25 or 0.5, or leave it empty."));
    EXPECT_TRUE(dialog.IsShown());

    FindNamed<wxTextCtrl>(&dialog, "hopper_text")->ChangeValue("");
    PressOK(dialog);
    EXPECT_FALSE(dialog.IsShown()) << "OK ended the dialog";
    const FeedEstimate estimate = dialog.GetEstimate();
    EXPECT_DOUBLE_EQ(estimate.rate, 0.5);
    EXPECT_EQ(estimate.hopper, 0) << "an empty hopper is not given";
}

TEST(FeederSettings, KeptAndReadBackAndDamagedValuesCostOnlyTheEstimate) {
    // An empty stream gives an empty in-memory config, so nothing touches the settings on disk.
    wxStringInputStream nothing("");
    wxFileConfig config(nothing);
    FeedEstimate estimate;
    estimate.rate = 0.02;
    estimate.rate_unit = FeedUnit::kPound;
    estimate.hopper = 40;
    estimate.hopper_unit = FeedUnit::kPound;
    WriteFeedEstimate(config, estimate);
    FeedEstimate read = ReadFeedEstimate(config);
    EXPECT_DOUBLE_EQ(read.rate, 0.02);
    EXPECT_EQ(read.rate_unit, FeedUnit::kPound);
    EXPECT_DOUBLE_EQ(read.hopper, 40);

    // A unit the reader does not know drops the hopper alone; an unreadable rate drops the whole
    // estimate.
    config.Write("/Feeder/HopperUnit", "stone");
    read = ReadFeedEstimate(config);
    EXPECT_DOUBLE_EQ(read.rate, 0.02) << "a damaged hopper leaves the rate";
    EXPECT_EQ(read.hopper, 0);
    config.Write("/Feeder/FeedPerSecond", "lots");
    EXPECT_FALSE(ReadFeedEstimate(config).IsSet());

    // Writing an unset estimate removes the group rather than storing zeros.
    WriteFeedEstimate(config, FeedEstimate());
    EXPECT_FALSE(config.HasGroup("/Feeder")) << "no estimate keeps nothing";
}

// Installs an empty in-memory global config before the base SetUp builds the window, so the menu
// reads and writes it; TearDown deletes it only after the window is gone, using the old config
// that Set(nullptr) returns.
class FeederMenuTest : public SimpleProgramTest {
protected:
    void SetUp() override {
        wxConfigBase::Set(new wxFileConfig(nothing));
        SimpleProgramTest::SetUp();
    }
    void TearDown() override {
        SimpleProgramTest::TearDown();
        delete wxConfigBase::Set(nullptr);
    }
    std::string Summary() {
        return FindNamed<wxTextCtrl>(frame->GetProgramPanel(), "summary_text")->GetValue().utf8_string();
    }
    wxStringInputStream nothing{""};
};

TEST_F(FeederMenuTest, TheEstimateJoinsTheSummaryAndIsKeptInTheSettings) {
    Commit("feed_from_text", "06:00:00");
    Commit("feed_until_text", "18:00:00");
    const std::string plain = Summary();
    EXPECT_EQ(plain.find("of feed a day"), std::string::npos);

    // "0,5" with a comma is taken as 0.5. The summary's 720 g is 0.5 g per second over 1440
    // seconds of feeding a day; 25 kg / 720 g is about 34.7, shown as about 35 days.
    wxTEST_DIALOG(Menu("Program", "Feeder..."), wxExpectModal<FeederDialog>(wxID_OK, "0,5", kG, "25", kKg));
    EXPECT_EQ(Summary(), plain + " About 720 g of feed a day; a full hopper (25 kg) lasts about 35 days.");
    wxString kept;
    EXPECT_TRUE(wxConfigBase::Get()->Read("/Feeder/FeedPerSecond", &kept));
    // The setting is written with a dot, whatever separator was typed.
    EXPECT_EQ(kept, "0.5");

    // Cancel changes nothing; an empty feed turns the estimate off.
    wxTEST_DIALOG(Menu("Program", "Feeder..."), wxExpectModal<FeederDialog>(wxID_CANCEL, "", kG, "", kKg));
    EXPECT_NE(Summary().find("720 g"), std::string::npos);
    // OK with an empty feed rate switches the estimate off, and with it the /Feeder group in the
    // settings.
    wxTEST_DIALOG(Menu("Program", "Feeder..."), wxExpectModal<FeederDialog>(wxID_OK, "", kG, "", kKg));
    EXPECT_EQ(Summary(), plain);
    EXPECT_FALSE(wxConfigBase::Get()->HasGroup("/Feeder"));
}

}  // namespace
