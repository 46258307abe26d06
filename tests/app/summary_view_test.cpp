// The summary under the editor: what the program makes the feeder do, shown as each change is
// made, selectable and named for a screen reader, three lines high; an Advanced program's days
// one tick away.

#include "advanced/advanced_test_support.h"
#include "resources/accessibility.h"
#include "support/app_test_support.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <string>

namespace {

using advanced_test::IntervalValues;

// These tests cover the read-only summary box on the program panel and the checkbox beside it that
// unfolds an Advanced program's days. Both controls are looked up by name on each call. The Simple
// test commits fields, changes the type and undoes, checking the text after each step; a field
// only reaches the summary once it is committed. The Advanced test ticks the days open, adds an
// interval, undoes and folds the days again, comparing the box's height with its folded height. A
// window with no program must show neither control.
class SummaryViewTest : public SimpleProgramTest {
protected:
    wxTextCtrl* Summary() { return FindNamed<wxTextCtrl>(frame->GetProgramPanel(), "summary_text"); }
    wxCheckBox* DaysCheck() { return FindNamed<wxCheckBox>(frame->GetProgramPanel(), "summary_days_check"); }
    std::string Shown() { return Summary()->GetValue().utf8_string(); }
    // Setting the value alone sends no checkbox event, so a wxEVT_CHECKBOX carrying the new state
    // is built and processed here, then events are pumped so the summary and layout can follow.
    void TickDays(bool ticked) {
        wxCheckBox* check = DaysCheck();
        check->SetValue(ticked);
        wxCommandEvent event(wxEVT_CHECKBOX, check->GetId());
        event.SetEventObject(check);
        event.SetInt(ticked);
        check->ProcessWindowEvent(event);
        PumpFor(10);
    }
    // The height of the summary in lines of its font.
    double Lines() { return static_cast<double>(Summary()->GetSize().y) / Summary()->GetCharHeight(); }
};

TEST_F(SummaryViewTest, SimpleSummaryFollowsEachChangeAndUndo) {
    wxTextCtrl* summary = Summary();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->IsShownOnScreen());
    EXPECT_FALSE(summary->IsEditable());
    EXPECT_EQ(GetAccessibleName(summary), "Summary");
    EXPECT_FALSE(DaysCheck()->IsShown()) << "a Simple program has no days to show";
    // 24 hours at one feed every 15 minutes gives 96 feeds; 96 × 30 seconds is 48 minutes.
    EXPECT_EQ(Shown(),
              "Every day around the clock from 00:00: feeds for 30 seconds every 15 minutes. "
              "About 96 feeds and 48 minutes of feeding a day.");
    EXPECT_LE(Lines(), 4.0) << "more than three lines and its borders";

    Commit("feed_from_text", "06:00:00");
    Commit("feed_until_text", "18:00:00");
    // 06:00 until 18:00 is 12 hours, so 48 feeds and 24 minutes.
    EXPECT_EQ(Shown(),
              "Every day from 06:00 until 18:00: feeds for 30 seconds every 15 minutes. "
              "About 48 feeds and 24 minutes of feeding a day.");
    // Typing that is not committed yet is not in the program.
    ASSERT_TRUE(FocusOn(Field("feed_every_text")));
    Field("feed_every_text")->SetValue("1 h");
    EXPECT_EQ(Shown().substr(0, 33), "Every day from 06:00 until 18:00:");
    EXPECT_NE(Shown().find("every 15 minutes"), std::string::npos);
    // Moving focus off the field commits "1 h": 12 hours give 12 feeds of 30 seconds, which is 6
    // minutes.
    ASSERT_TRUE(FocusOn(UsbButton()));
    EXPECT_NE(Shown().find("every hour. About 12 feeds and 6 minutes of feeding a day."), std::string::npos)
        << Shown();

    Commit("feed_for_text", "5 s");
    // A refusal replaces the whole summary instead of sitting beside it.
    EXPECT_EQ(Shown(), "This program cannot be sent: Feed for interval must be at least 10 seconds.");
    SelectType(kDisableProgram);
    EXPECT_EQ(Shown(), "This program cannot be sent: Feed for interval must be at least 10 seconds.")
        << "every field is checked, whatever the type";
    frame->Undo();  // the type
    frame->Undo();  // feed for
    SelectType(kPauseProgram);
    EXPECT_EQ(Shown(), "Pauses feeding for 15 minutes.");
    // This undoes the Pause type; the committed "1 h" is still in the program.
    frame->Undo();
    EXPECT_NE(Shown().find("every hour"), std::string::npos) << Shown();
}

TEST_F(SummaryViewTest, AdvancedSummaryShowsTheWeekAndItsDaysOneTickAway) {
    const IntervalValues weekdays{0x7C, "06:00:00", "09:00:00", "00:00:30", "00:15:00"};
    ASSERT_NE(advanced_test::NewAdvancedProgram(frame, {weekdays}), nullptr);
    // 3 hours at 15 minutes is 12 feeds a day; over five days that is 60 feeds, and 12 × 30
    // seconds × 5 is 30 minutes.
    EXPECT_EQ(Shown(), "Each week: about 60 feeds, 30 minutes of feeding.");
    ASSERT_TRUE(DaysCheck()->IsShownOnScreen());
    EXPECT_FALSE(DaysCheck()->IsChecked());
    EXPECT_FALSE(GetAccessibleName(DaysCheck()).empty());
    const int folded_height = Summary()->GetSize().y;
    EXPECT_LE(Lines(), 4.0);

    TickDays(true);
    EXPECT_EQ(Shown(),
              "Each week: about 60 feeds, 30 minutes of feeding.\n"
              "Monday to Friday: 06:00-09:00, about 12 feeds, 6 minutes each day.\n"
              "Saturday and Sunday: no feeding.");
    EXPECT_GE(Summary()->GetSize().y, folded_height) << "the days take the room they need";

    // The days follow a change while shown, and fold away again.
    const IntervalValues saturday{0x80, "20:00:00", "21:00:00", "00:01:00", "00:30:00"};
    wxTEST_DIALOG(Menu("Program", "Add Interval..."),
                  wxExpectModal<TarnelFeeder3IntervalDialog>(TarnelFeeder3IntervalDialog::kAccepted, &saturday));
    // The new interval gives 1 hour at 30 minutes, so 2 feeds of 1 minute; that adds 2 feeds and 2
    // minutes to the week.
    EXPECT_EQ(Shown(),
              "Each week: about 62 feeds, 32 minutes of feeding.\n"
              "Monday to Friday: 06:00-09:00, about 12 feeds, 6 minutes each day.\n"
              "Saturday: 20:00-21:00, about 2 feeds, 2 minutes.\n"
              "Sunday: no feeding.");
    frame->Undo();
    // The days are still unfolded here, so only the week line, its first 49 characters, is
    // compared.
    EXPECT_EQ(Shown().substr(0, 49), "Each week: about 60 feeds, 30 minutes of feeding.");
    TickDays(false);
    EXPECT_EQ(Shown(), "Each week: about 60 feeds, 30 minutes of feeding.");
    EXPECT_EQ(Summary()->GetSize().y, folded_height);
}

TEST_F(MainWindowTest, NoSummaryWithoutAProgram) {
    ProgramPanel* panel = frame->GetProgramPanel();
    for (const char* name : {"summary_text", "summary_days_check"}) {
        const wxWindow* control = FindNamed(panel, name);
        // A missing control passes as well as a hidden one.
        EXPECT_TRUE(!control || !control->IsShownOnScreen()) << name;
    }
}

}  // namespace
