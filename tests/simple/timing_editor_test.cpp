// The Simple timing editor in a real main window: layout, committing a field on leaving it,
// the colour of invalid texts, the save status, Enter, and the program type.

#include "simple/timing_editor.h"

#include "model/time_text.h"

#include "support/app_test_support.h"
#include "support/gui_test_support.h"
#include "support/wx_testing.h"
#include "support/printers.h"

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The fields are in SimpleProgramTexts order, so index i pairs with the i-th initial text below.
const char* const kFieldNames[] = {"test_run_text",   "pause_text",      "feed_from_text",
                                   "feed_until_text", "feed_every_text", "feed_for_text"};
// One group per program type, in the type choice's order: Test Run, Pause, Timing, Disable.
const char* const kGroupNames[] = {"test_run_panel", "pause_panel", "timing_panel",
                                   "disable_panel"};

class TimingEditorTest : public SimpleProgramTest {
protected:
    // All three signs of unsaved work must agree: the save status, an asterisk ending the title,
    // and an enabled Save tool.
    bool Modified() {
        return frame->GetSaveStatus() && frame->GetTitle().EndsWith("*") && SaveToolEnabled();
    }
    // This is not the negation of Modified: a mix of the signs fails both.
    bool Unmodified() {
        return !frame->GetSaveStatus() && !frame->GetTitle().EndsWith("*") && !SaveToolEnabled();
    }
    // A red field reports a background of its own, with black text that stays readable
    // under a dark theme; a reset one has neither colour of its own.
    bool IsRed(wxTextCtrl* field) {
        // A field counts as red only if it uses a background of its own and that background is the
        // panel's invalid colour.
        const bool red = field->UseBackgroundColour() &&
                         field->GetBackgroundColour() == TarnelFeeder3Panel::InvalidColour();
        // The text colour must be set exactly when the background is, so a reset field also drops
        // the black text.
        EXPECT_EQ(field->UseForegroundColour(), red) << "text colour kept after the background";
        if (red) {
            EXPECT_EQ(field->GetForegroundColour(), *wxBLACK);
        }
        return red;
    }
};

TEST_F(TimingEditorTest, StartsWithTheTimingGroupAndTheInitialTexts) {
    auto* choice = FindNamed<wxChoice>(Editor(), "program_type_choice");
    ASSERT_NE(choice, nullptr);
    // Four entries; GetString(type) in a later test relies on each type value being its entry's
    // position.
    ASSERT_EQ(choice->GetCount(), 4u);
    const char* const types[] = {"Test Run", "Pause", "Timing", "Disable"};
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(choice->GetString(i), types[i]);
    EXPECT_EQ(Editor()->GetProgramType(), kTimingProgram);
    for (const char* group : kGroupNames)
        EXPECT_EQ(FindNamed(Editor(), group)->IsShown(), std::string(group) == "timing_panel")
            << group;

    const char* const initial[] = {"00:00:10", "00:15:00", "00:00:00",
                                   "00:00:00", "00:15:00", "00:00:30"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kFieldNames[i]);
        wxTextCtrl* field = Field(kFieldNames[i]);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetValue(), initial[i]);
        // Each field has a 20-point font, is at least 150 DIP wide, and takes Enter itself.
        EXPECT_EQ(field->GetFont().GetPointSize(), 20);
        EXPECT_GE(field->GetSize().x, field->FromDIP(150));
        EXPECT_TRUE(field->HasFlag(wxTE_PROCESS_ENTER));
        EXPECT_FALSE(IsRed(field));
    }
    // The initial texts read as 10 s = 10000 ms, 15 min = 900000 ms and 30 s = 30000 ms.
    EXPECT_EQ(Editor()->GetTestRunTimeMS(), 10000u);
    EXPECT_EQ(Editor()->GetPauseTimeMS(), 900000u);
    EXPECT_EQ(Editor()->GetOffTimeMS(), 900000u);
    EXPECT_EQ(Editor()->GetOnTimeMS(), 30000u);
    // IsValid accepts a null pointer when the message is not wanted.
    EXPECT_TRUE(Editor()->IsValid(nullptr));
    EXPECT_TRUE(Unmodified());
}

TEST_F(TimingEditorTest, LeavingAFieldNormalisesItAndMarksRealChanges) {
    struct Case {
        const char* name;
        int type;
        const char* field;
        const char* typed;
        const char* shown;
        bool red;
        bool modified;
    };
    // Only a change of value marks the program: "10s" normalises to the unchanged 00:00:10 and
    // stays unmodified. 25 h shows as 1d 01:00:00, which is fine as a period but red as a
    // feed-until time past the day.
    const Case cases[] = {
        {"same value in another form", kTestRunProgram, "test_run_text", "10s", "00:00:10", false,
         false},
        {"new value", kTestRunProgram, "test_run_text", "20 s", "00:00:20", false, true},
        {"new value that is too short", kTestRunProgram, "test_run_text", "5 s", "00:00:05", true,
         true},
        {"invalid text stays", kPauseProgram, "pause_text", "abc", "abc", true, true},
        {"minutes", kTimingProgram, "feed_every_text", "1 m", "00:01:00", false, true},
        {"unchanged text", kTimingProgram, "feed_from_text", "00:00:00", "00:00:00", false, false},
        {"hours past a day", kTimingProgram, "feed_every_text", "25 h", "1d 01:00:00", false, true},
        {"a time past the day's end", kTimingProgram, "feed_until_text", "25 h", "1d 01:00:00",
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the initial texts, with its field's group shown and, after Init,
        // an unmodified program, which the assert checks.
        Editor()->SetTexts(SimpleProgramTexts{"00:00:10", "00:15:00", "00:00:00", "00:00:00",
                                              "00:15:00", "00:00:30"});
        SelectType(c.type);
        Panel()->Init();
        ASSERT_TRUE(Unmodified());

        Commit(c.field, c.typed);
        EXPECT_EQ(Field(c.field)->GetValue().utf8_string(), c.shown);
        EXPECT_EQ(IsRed(Field(c.field)), c.red);
        EXPECT_EQ(Modified(), c.modified) << "title \"" << frame->GetTitle().utf8_string() << "\"";
        if (!c.modified) {
            EXPECT_TRUE(Unmodified());
        }
    }
}

TEST_F(TimingEditorTest, ARedFieldStaysRedWhileItsTextWouldBeRefused) {
    SelectType(kPauseProgram);
    Commit("pause_text", "abc");
    wxTextCtrl* pause = Field("pause_text");
    ASSERT_TRUE(IsRed(pause));
    // An unreadable text reads as 0 ms.
    EXPECT_EQ(Editor()->GetPauseTimeMS(), 0u);
    std::string error;
    EXPECT_FALSE(Editor()->IsValid(&error));
    EXPECT_EQ(error, "Invalid pause duration.");

    // Taking the focus changes nothing: the text is still refused.
    ASSERT_TRUE(FocusOn(pause));
    EXPECT_TRUE(IsRed(pause));
    EXPECT_EQ(pause->GetValue(), "abc");

    // Leaving it again unchanged is no new change.
    frame->GetProgramPanel()->SetSaveStatus(false);
    // Moving the focus to the USB button leaves the field; with the status cleared first, any new
    // mark would show.
    ASSERT_TRUE(FocusOn(UsbButton()));
    EXPECT_TRUE(IsRed(pause));
    EXPECT_FALSE(frame->GetSaveStatus());

    // A corrected text turns it back when it is taken.
    Commit("pause_text", "5 m");
    EXPECT_FALSE(IsRed(pause));
    // The tooltip carrying the refusal is cleared along with the colour.
    EXPECT_TRUE(pause->GetToolTipText().empty());
}

TEST_F(TimingEditorTest, SettersPutTextsInUnformattedAndUnmarked) {
    // Setters skip normalisation: "5 s" stays as typed yet reads as 5000 ms, and "abc" reads as 0.
    Editor()->SetTestRunText("5 s");
    Editor()->SetOnTimeText("abc");
    EXPECT_EQ(Field("test_run_text")->GetValue(), "5 s");
    EXPECT_EQ(Editor()->GetTestRunText(), "5 s");
    EXPECT_EQ(Editor()->GetTestRunTimeMS(), 5000u);
    EXPECT_EQ(Field("feed_for_text")->GetValue(), "abc");
    EXPECT_EQ(Editor()->GetOnTimeMS(), 0u);
    EXPECT_TRUE(Unmodified());
    // A text put in is coloured as one typed would be (a file may hold such texts).
    EXPECT_TRUE(IsRed(Field("test_run_text")));
    EXPECT_TRUE(IsRed(Field("feed_for_text")));

    // UTF-8 in, UTF-8 out.
    Editor()->SetPauseTimeText("1 \xc3\xa4");
    EXPECT_EQ(Field("pause_text")->GetValue(), wxString::FromUTF8("1 \xc3\xa4"));
    EXPECT_EQ(Editor()->GetPauseTimeText(), "1 \xc3\xa4");
}

TEST_F(TimingEditorTest, ValidationChecksEveryFieldWhateverTheType) {
    // With Disable chosen, validation still checks the fields of the other types.
    SelectType(kDisableProgram);
    Editor()->SetOnTimeText("abc");
    std::string error;
    EXPECT_FALSE(Editor()->IsValid(&error));
    EXPECT_EQ(error, "Invalid feed for interval.");
    EXPECT_FALSE(Editor()->IsValid(nullptr));

    Editor()->SetOnTimeText("00:00:10");
    Editor()->SetTestRunText("5 s");
    EXPECT_FALSE(Editor()->IsValid(&error));
    EXPECT_EQ(error, "Test run duration must be at least 10 seconds.");
}

TEST_F(TimingEditorTest, EnterMovesTheFocusToUsbProgramAndCommits) {
    wxTextCtrl* field = Field("feed_for_text");
    ASSERT_TRUE(FocusOn(field));
    field->SetValue("45 s");
    wxUIActionSimulator keys;
    // A real Return key press goes through the platform, so the field's own Enter handling runs;
    // the focus change is then waited for.
    keys.Char(WXK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == UsbButton(); }))
        << "focus is on " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : "nothing");
    EXPECT_EQ(field->GetValue(), "00:00:45");
    EXPECT_TRUE(Modified());
}

TEST_F(TimingEditorTest, ChangingTheTypeShowsOneGroupAndMarksOnlyTheTypeChanged) {
    // A small window, so the editor scrolls and must grow for the taller groups.
    frame->SetSize(frame->GetMinSize());
    PumpFor(20);
    SelectType(kPauseProgram);
    Commit("pause_text", "abc");  // one red field, program modified
    const SimpleProgramTexts before = Editor()->GetTexts();
    struct Case {
        int type;
        const char* group;
        int message_length;
    };
    const Case cases[] = {{kTestRunProgram, "test_run_panel", 7},
                          {kPauseProgram, "pause_panel", 7},
                          {kDisableProgram, "disable_panel", 7},
                          {kTimingProgram, "timing_panel", 21}};
    // The cases run twice, from unsaved and from saved, since a type change must leave the program
    // unsaved either way.
    for (bool modified : {true, false}) {
        SCOPED_TRACE(modified ? "unsaved before" : "saved before");
        frame->GetProgramPanel()->SetSaveStatus(modified);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.group);
            SelectType(c.type);
            EXPECT_EQ(Editor()->GetProgramType(), c.type);
            for (const char* group : kGroupNames) {
                wxWindow* panel = FindNamed(Editor(), group);
                EXPECT_EQ(panel->IsShown(), std::string(group) == c.group) << group;
            }
            wxWindow* shown = FindNamed(Editor(), c.group);
            EXPECT_GT(shown->GetSize().y, 0);
            // Compared in the editor's client coordinates: the shown group must lie wholly inside
            // them.
            EXPECT_TRUE(wxRect(Editor()->GetClientSize()).Contains(shown->GetRect()))
                << "the shown group does not fit in the editor";
            // The gauge shows 7 bytes for each short type and 21 for Timing.
            EXPECT_EQ(Gauge()->GetValue(), c.message_length);

            // Switching types must leave every text, and the red pause field, untouched.
            const SimpleProgramTexts now = Editor()->GetTexts();
            EXPECT_TRUE(now.test_run == before.test_run && now.pause == before.pause &&
                        now.feed_from == before.feed_from && now.feed_until == before.feed_until &&
                        now.feed_every == before.feed_every && now.feed_for == before.feed_for);
            EXPECT_TRUE(IsRed(Field("pause_text")));
            EXPECT_FALSE(IsRed(Field("test_run_text")));
            // The file keeps the type, so a saved program becomes unsaved.
            EXPECT_TRUE(frame->GetSaveStatus());
            EXPECT_TRUE(SaveToolEnabled());
        }
    }
}

TEST_F(TimingEditorTest, AFieldIsRedExactlyWhileUsbProgramWouldRefuseIt) {
    // Steps typed one after the other; after each, the red fields and their tooltips.
    struct Refusal {
        const char* field;
        const char* message;
    };
    struct Step {
        const char* field;
        const char* typed;
        std::vector<Refusal> red;
    };
    // The steps are cumulative: each leaves its texts for the next, so a field can turn red or
    // back through another field's edit.
    const Step steps[] = {
        {"test_run_text", "5 s", {{"test_run_text", "Test run duration must be at least 10 seconds."}}},
        {"test_run_text", "5 h", {{"test_run_text", "Test run duration is too long."}}},
        {"test_run_text", "x", {{"test_run_text", "Invalid test run duration."}}},
        {"test_run_text", "10 s", {}},
        {"pause_text", "5 h", {{"pause_text", "Pause duration is too long."}}},
        {"pause_text", "0 s", {}},
        {"feed_from_text", "24:00:01", {{"feed_from_text", "Invalid feed from time."}}},
        {"feed_until_text", "8 pm",
         {{"feed_from_text", "Invalid feed from time."},
          {"feed_until_text", "Invalid feed until time."}}},
        {"feed_from_text", "24:00:00", {{"feed_until_text", "Invalid feed until time."}}},
        {"feed_until_text", "20:00:00", {}},
        {"feed_every_text", "59 s",
         {{"feed_every_text", "Feed every interval must be at least 1 minute."}}},
        {"feed_for_text", "9 s",
         {{"feed_every_text", "Feed every interval must be at least 1 minute."},
          {"feed_for_text", "Feed for interval must be at least 10 seconds."}}},
        // Longer than the period: refused only against a period that is itself readable.
        {"feed_for_text", "2 m",
         {{"feed_every_text", "Feed every interval must be at least 1 minute."},
          {"feed_for_text", "Feed for interval must not be longer than feed every interval."}}},
        {"feed_every_text", "often", {{"feed_every_text", "Invalid feed every interval."}}},
        {"feed_every_text", "1 m",
         {{"feed_for_text", "Feed for interval must not be longer than feed every interval."}}},
        // Changing the period alone turns the feed-for field back.
        {"feed_every_text", "2 m", {}},
    };
    // At 59 s, feed every is refused but readable, so feed for at 2 m is compared with it and
    // refused. At "often" the period cannot be read and feed for loses its red. At 1 m it is
    // longer again, and at 2 m, equal, it passes.
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.field) + " <- '" + step.typed + "'");
        // The type is picked from the field so its group is shown for Commit: test run and pause
        // have their own groups, the other four share Timing.
        SelectType(step.field == std::string("test_run_text") ? kTestRunProgram
                   : step.field == std::string("pause_text")  ? kPauseProgram
                                                               : kTimingProgram);
        Commit(step.field, step.typed);
        for (const char* name : kFieldNames) {
            SCOPED_TRACE(name);
            std::string expected;
            // The last refusal naming the field gives the expected tooltip; with none, the field
            // must be neither red nor carry a tooltip.
            for (const Refusal& refusal : step.red) {
                if (name == std::string(refusal.field)) expected = refusal.message;
            }
            EXPECT_EQ(IsRed(Field(name)), !expected.empty());
            EXPECT_EQ(Field(name)->GetToolTipText().utf8_string(), expected);
        }
        // "USB Program" refuses with the first red field's message.
        std::string error;
        // Each red list is in field order, so its first entry is the message IsValid reports.
        EXPECT_EQ(Editor()->IsValid(&error), step.red.empty());
        if (!step.red.empty()) {
            EXPECT_EQ(error, step.red.front().message);
        }
    }
}

// Whether window shows whole: inside visible, and at least its best size.
testing::AssertionResult ShowsWhole(wxWindow* window, const wxRect& visible) {
    // Screen coordinates, to compare with the visible area the caller builds the same way.
    const wxRect rect = window->GetScreenRect();
    const wxSize best = window->GetBestSize();
    const std::string what = window->GetName().utf8_string() + " \"" +
                             window->GetLabel().Left(30).utf8_string() + "\"";
    if (!visible.Contains(rect)) {
        std::ostringstream text;
        PrintTo(rect, &text);
        text << " is not inside the visible area ";
        PrintTo(visible, &text);
        return testing::AssertionFailure() << what << " at " << text.str();
    }
    // The best size catches a control squeezed by its sizer even when it lies inside the area.
    if (rect.width < best.x || rect.height < best.y) {
        return testing::AssertionFailure() << what << " is clipped: " << rect.width << " x "
                                           << rect.height << " for " << best.x << " x " << best.y;
    }
    return testing::AssertionSuccess();
}

void CollectTexts(wxWindow* window, std::vector<wxWindow*>& texts) {
    for (wxWindow* child : window->GetChildren()) {
        // A hidden window's whole subtree is skipped, so the texts of the other types' groups are
        // never collected.
        if (!child->IsShown()) continue;
        if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxTextCtrl*>(child) ||
            dynamic_cast<wxChoice*>(child)) {
            texts.push_back(child);
        }
        CollectTexts(child, texts);
    }
}

TEST_F(TimingEditorTest, EveryTextShowsWholeInTheDefaultWindow) {
    // The check is only meaningful at the default size of 800 x 600 DIP.
    ASSERT_EQ(frame->GetSize(), frame->FromDIP(wxSize(800, 600)));
    wxWindow* program_window = FindNamed(frame->GetProgramPanel(), "program_window");
    ASSERT_NE(program_window, nullptr);
    for (int type : {kTestRunProgram, kPauseProgram, kTimingProgram, kDisableProgram}) {
        SCOPED_TRACE(FindNamed<wxChoice>(Editor(), "program_type_choice")->GetString(type));
        SelectType(type);
        PumpFor(20);
        // The visible area is the program window's client area placed at its screen position.
        const wxRect visible(program_window->GetScreenPosition(), program_window->GetClientSize());
        // The client area on the screen: the frame's own position is that of its outer edge,
        // which lies above the menu bar (and, on MSW, the title bar and border).
        const wxRect frame_area(frame->ClientToScreen(frame->GetClientAreaOrigin()),
                                frame->GetClientSize());
        EXPECT_TRUE(frame_area.Contains(visible))
            << testing::PrintToString(visible) << " outside " << testing::PrintToString(frame_area);
        std::vector<wxWindow*> texts;
        CollectTexts(Editor(), texts);
        // At least three shown texts are required, so an empty collection cannot pass.
        EXPECT_GE(texts.size(), 3u);
        for (wxWindow* text : texts) EXPECT_TRUE(ShowsWhole(text, visible));
    }
}

TEST_F(TimingEditorTest, FieldsAreWideEnoughForEveryTextTheEditorWrites) {
    TimeText longest;
    longest.valid = true;
    // UINT32_MAX ms, about 49.7 days, is the largest time a 32-bit millisecond count holds; its
    // text is the longest the editor writes.
    longest.time_ms = UINT32_MAX;
    const std::string written[] = {"2d 00:00:00.001", longest.GetText(), "00:00:00.001"};
    for (const char* name : kFieldNames) {
        wxTextCtrl* field = Field(name);
        for (const std::string& text : written) {
            SCOPED_TRACE(std::string(name) + " '" + text + "'");
            // The outer width is checked against the control's size for the text, and the client
            // width against the bare text extent.
            EXPECT_GE(field->GetSize().x, field->GetSizeFromText(text).x);
            EXPECT_GE(field->GetClientSize().x, field->GetTextExtent(text).x);
        }
    }
}

}  // namespace
