// The interval dialog shown for real: its modes, its day toggles and the wiring of its buttons
// to the input rules (the rules themselves are tested without a display).

#include "advanced/interval_dialog.h"

#include "advanced/advanced_test_support.h"
#include "resources/accessibility.h"
#include "resources/palette.h"
#include "support/window_pixels.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

using namespace advanced_test;

// Opens the interval dialog on a real display and reaches its controls by name, as Field and
// Button do for its text fields and buttons. Tests build it in Add or Modify mode and fill it
// through Set or by typing. They read it back through ShownValues, the getters, and the value
// ShowModalAndAct returns once a button clicked inside its lambda ends the modal loop. Message
// boxes raised while the dialog is modal are answered through wxTEST_DIALOG. Fill and
// LabelContrast reduce painted day toggles to colours, so the last test can measure both toggle
// states in the running theme.
wxTextCtrl* Field(wxWindow* dialog, const char* name) { return FindNamed<wxTextCtrl>(dialog, name); }
wxButton* Button(wxWindow* dialog, const char* name) { return FindNamed<wxButton>(dialog, name); }

// Add mode, the false third argument, starts with all seven day bits set (0xFE), start and stop at
// 00:00:00, a 15-minute frequency and a 30-second duration; Describe lists the frequency before
// the duration.
TEST(IntervalDialog, AddModeShowsItsDefaultsAndAcceptsThem) {
    TarnelFeeder3IntervalDialog dialog(nullptr, "Tarnel Feeder - Add", false);
    EXPECT_EQ(dialog.GetTitle(), "Tarnel Feeder - Add");
    EXPECT_EQ(Button(&dialog, "add_button")->GetLabel(), "Add");
    EXPECT_FALSE(Button(&dialog, "delete_button")->IsShown());
    EXPECT_EQ(Describe(ShownValues(&dialog)), "0xFE 00:00:00-00:00:00 every 00:15:00 for 00:00:30");
    const char* const labels[] = {"Su", "M", "Tu", "W", "Th", "F", "Sa"};
    for (int day = 0; day < 7; ++day) {
        auto* toggle = FindNamed<wxToggleButton>(&dialog, "day_toggle_" + std::to_string(day));
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->GetLabel(), labels[day]);
        EXPECT_EQ(toggle->GetFont().GetPointSize(), 20);
    }
    // 0xFE presses every toggle; bit 0 has no toggle, so GetDays keeps it clear.
    EXPECT_EQ(dialog.GetDays(), 0xFE);

    // The click runs inside the modal loop, so the dialog's own handler checks the defaults,
    // accepts them and ends the loop with kAccepted.
    const int result = ShowModalAndAct(dialog, [&] { ClickButton(Button(&dialog, "add_button")); });
    EXPECT_EQ(result, TarnelFeeder3IntervalDialog::kAccepted);
}

TEST(IntervalDialog, ModifyModeOffersDeleteAndCancel) {
    // Each case builds its own dialog so every modal show starts from the constructor's state; the
    // Modify label and the visible Delete button come from the true third argument.
    struct Case { const char* button; int result; };
    for (const Case c : {Case{"delete_button", TarnelFeeder3IntervalDialog::kDeleted},
                         Case{"cancel_button", TarnelFeeder3IntervalDialog::kCancelled}}) {
        SCOPED_TRACE(c.button);
        TarnelFeeder3IntervalDialog dialog(nullptr, "Tarnel Feeder - Modify", true);
        EXPECT_EQ(Button(&dialog, "add_button")->GetLabel(), "Modify");
        EXPECT_TRUE(Button(&dialog, "delete_button")->IsShown());
        EXPECT_EQ(ShowModalAndAct(dialog, [&] { ClickButton(Button(&dialog, c.button)); }), c.result);
    }
}

// Toggle k follows bit k + 1 of the mask and bit 0 has no toggle: 0x83, bits 0, 1 and 7, presses
// Sunday and Saturday, and GetDays reads back 0x82.
TEST(IntervalDialog, SetPressesExactlyTheDaysOfTheMask) {
    TarnelFeeder3IntervalDialog dialog(nullptr, "Tarnel Feeder - Modify", true);
    struct Case { std::uint8_t days; const char* pressed; };
    const Case cases[] = {{0x14, "-M-W---"}, {0xFE, "SMTWTFS"}, {0x00, "-------"}, {0x83, "S-----S"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        // The fourth text is the duration and the fifth the frequency, as the Describe below
        // shows: for 00:00:30, every 00:15:00.
        dialog.Set(c.days, "06:00:00", "18:00:00", "00:00:30", "00:15:00");
        std::string pressed;
        for (int day = 0; day < 7; ++day) {
            auto* toggle = FindNamed<wxToggleButton>(&dialog, "day_toggle_" + std::to_string(day));
            pressed += toggle->GetValue() ? "SMTWTFS"[day] : '-';
        }
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(dialog.GetDays(), c.days & 0xFE);
    }
    // The loop's last case left 0x83; setting 0x14 again makes the mask printed by Describe a
    // known one.
    dialog.Set(0x14, "06:00:00", "18:00:00", "00:00:30", "00:15:00");
    EXPECT_EQ(Describe(ShownValues(&dialog)), "0x14 06:00:00-18:00:00 every 00:15:00 for 00:00:30");
}

// Two rounds inside one modal show: the first is refused and leaves the dialog modal with every
// text as typed; the second is accepted although its values sit at the edges.
TEST(IntervalDialog, ARefusedTimeKeepsTheDialogOpenWithTheTexts) {
    TarnelFeeder3IntervalDialog dialog(nullptr, "Tarnel Feeder - Add", false);
    const int result = ShowModalAndAct(dialog, [&] {
        Field(&dialog, "start_field")->SetValue("25:00:00");
        Field(&dialog, "stop_field")->SetValue("nonsense");
        // Only the start's refusal is reported though the stop is unreadable too; the single
        // message box is answered with OK, which returns to the still-modal dialog.
        wxTEST_DIALOG(ClickButton(Button(&dialog, "add_button")),
                      ExpectMessageBox(wxID_OK, "Invalid Time", "Invalid start time."));
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(Describe(ShownValues(&dialog)), "0xFE 25:00:00-nonsense every 00:15:00 for 00:00:30");

        // Every day released, a start of 24:00:00, a duration as long as the frequency.
        Field(&dialog, "start_field")->SetValue("24:00:00");
        Field(&dialog, "stop_field")->SetValue("6:00:00");
        Field(&dialog, "frequency_field")->SetValue("1 h");
        Field(&dialog, "duration_field")->SetValue("60 min");
        for (int day = 0; day < 7; ++day)
            FindNamed<wxToggleButton>(&dialog, "day_toggle_" + std::to_string(day))->SetValue(false);
        ClickButton(Button(&dialog, "add_button"));
    });
    EXPECT_EQ(result, TarnelFeeder3IntervalDialog::kAccepted);
    EXPECT_EQ(dialog.GetDays(), 0);
    // The fields keep the typed texts after the dialog closes; only the getters convert them,
    // "6:00:00" to 06:00:00 and "60 min" to 01:00:00.
    EXPECT_EQ(Describe(ShownValues(&dialog)), "0x00 24:00:00-6:00:00 every 1 h for 60 min");
    EXPECT_EQ(dialog.GetStop(), "06:00:00");
    EXPECT_EQ(dialog.GetOnTime(), "01:00:00");
}

TEST(IntervalDialog, GettersGiveTheTextsToStore) {
    TarnelFeeder3IntervalDialog dialog(nullptr, "Tarnel Feeder - Add", false);
    dialog.Set(0x02, "6:00:00", "1 day", "30 s", "1.5 h");
    EXPECT_EQ(dialog.GetStart(), "06:00:00");
    EXPECT_EQ(dialog.GetStop(), "24:00:00");
    EXPECT_EQ(dialog.GetOnTime(), "00:00:30");
    EXPECT_EQ(dialog.GetOffTime(), "01:30:00");
    // Texts that are not accepted are handed back as they stand.
    dialog.Set(0x02, "6:00:00", "soon", "30 s", "1.5 h");
    // The start, converted a moment ago, also comes back as typed once the stop is refused.
    EXPECT_EQ(dialog.GetStart(), "6:00:00");
    EXPECT_EQ(dialog.GetStop(), "soon");
}

// The cases run in order on one dialog and only some clear their field, so the typing cases build
// on each other: "0", "06", "06:0", "06:00", "06:00:00". Two parts read as minutes and seconds,
// which is why 06:00 reads as six minutes.
TEST(IntervalDialog, EachFieldSaysHowItIsReadAsTheUserTypes) {
    TarnelFeeder3IntervalDialog dialog(nullptr, "Tarnel Feeder - Add", false);
    struct Case {
        const char* name;
        const char* field;
        const char* typed;  // appended to the field's text, as keys would
        bool clear;         // the field emptied first
        const char* reading;
        const char* refusal;  // empty: the field is not marked
    };
    const Case cases[] = {
        {"the defaults", "start_field", "", false, "= 00:00:00", ""},
        {"emptied", "start_field", "", true, "",
         "Invalid start time: not a time. Type hours:minutes:seconds, for example 06:30:00."},
        {"typing 0", "start_field", "0", false, "",
         "Invalid start time: not a time. Type hours:minutes:seconds, for example 06:30:00."},
        {"typing 06", "start_field", "6", false, "",
         "Invalid start time: not a time. Type hours:minutes:seconds, for example 06:30:00."},
        {"typing 06:0", "start_field", ":0", false, "= 00:06:00", ""},
        {"typing 06:00, six minutes", "start_field", "0", false, "= 00:06:00", ""},
        {"typing 06:00:00", "start_field", ":00", false, "= 06:00:00", ""},
        {"stop past the day", "stop_field", "25:00:00", true, "= 25:00:00",
         "Invalid stop time: the stop must be at most 24:00:00."},
        {"frequency under a minute", "frequency_field", "30 s", true, "= 00:00:30",
         "Invalid frequency time: the frequency must be at least 00:01:00."},
        {"frequency of an hour", "frequency_field", "1 h", true, "= 01:00:00", ""},
        {"duration longer than the frequency", "duration_field", "2 h", true, "= 02:00:00",
         "Duration must not be longer than frequency."},
        {"duration of a minute", "duration_field", "1:00", true, "= 00:01:00", ""},
        // A day is stored as midnight, 00:00:00, and read so.
        {"start 24:00:00", "start_field", "24:00:00", true, "= 00:00:00 (midnight)", ""},
        {"start 1 day", "start_field", "1 day", true, "= 00:00:00 (midnight)", ""},
        {"stop 24 h", "stop_field", "24 h", true, "= 00:00:00 (midnight)", ""},
        {"stop 1440 min", "stop_field", "1440 min", true, "= 00:00:00 (midnight)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxTextCtrl* field = Field(&dialog, c.field);
        ASSERT_NE(field, nullptr);
        // The text changes as keys would change it, so the reading and the marking must already
        // follow the new text when the checks run.
        if (c.clear) field->Clear();
        field->AppendText(c.typed);
        const std::string name = std::string(c.field).substr(0, std::string(c.field).find('_'));
        auto* reading = FindNamed<wxStaticText>(&dialog, name + "_reading");
        ASSERT_NE(reading, nullptr);
        EXPECT_EQ(reading->GetLabel().utf8_string(), c.reading);
        // The accessible description carries the refusal when there is one and the reading
        // otherwise; a refused stop of 25:00:00 still reads "= 25:00:00" beside it.
        EXPECT_EQ(GetAccessibleDescription(field).utf8_string(), c.refusal[0] ? c.refusal : c.reading);
        const bool refused = c.refusal[0] != '\0';
        // Only a refused field gets its own background; any other keeps the platform's.
        EXPECT_EQ(field->UseBackgroundColour(), refused);
        if (refused) {
            // A refused field is filled with the invalid colour and written in black, and its
            // tooltip repeats the refusal.
            EXPECT_EQ(ColourName(field->GetBackgroundColour()), ColourName(style::InvalidFieldColour()));
            EXPECT_EQ(ColourName(field->GetForegroundColour()), ColourName(*wxBLACK));
            ASSERT_NE(field->GetToolTip(), nullptr);
            EXPECT_EQ(field->GetToolTip()->GetTip().utf8_string(), c.refusal);
        } else {
            EXPECT_EQ(field->GetToolTip(), nullptr);
        }
        // Beside its field, on the same line.
        const wxRect at = field->GetRect();
        EXPECT_GE(reading->GetRect().GetLeft(), at.GetRight());
        EXPECT_LT(reading->GetRect().GetTop(), at.GetBottom());
        EXPECT_GT(reading->GetRect().GetBottom(), at.GetTop());
    }
    // Set shows the readings of what it puts in.
    dialog.Set(0xFE, "6:00", "18:00:00", "00:00:30", "00:15:00");
    // Set's "6:00" has two parts, so it reads as six minutes, 00:06:00, just as typed text does.
    EXPECT_EQ(FindNamed<wxStaticText>(&dialog, "start_reading")->GetLabel(), "= 00:06:00");
    // Set's texts are checked as typed ones are: a 00:00:30 duration under a 00:15:00 frequency
    // leaves the duration field unmarked.
    EXPECT_FALSE(Field(&dialog, "duration_field")->UseBackgroundColour());
}

// The colour most of the image's pixels have: a control's fill.
wxColour Fill(const wxImage& image) {
    std::map<unsigned long, int> counts;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            ++counts[(unsigned long)image.GetRed(x, y) << 16 | image.GetGreen(x, y) << 8 | image.GetBlue(x, y)];
    unsigned long most = 0;
    int count = 0;
    // Only a strictly larger count replaces the leader, and the map iterates keys in ascending
    // order, so a tie goes to the numerically smallest colour.
    for (const auto& [rgb, n] : counts)
        if (n > count) std::tie(most, count) = std::make_pair(rgb, n);
    return wxColour((most >> 16) & 0xFF, (most >> 8) & 0xFF, most & 0xFF);
}

palette::Rgb Rgb(const wxColour& colour) { return {colour.Red(), colour.Green(), colour.Blue()}; }

// The strongest contrast of a pixel in the middle half of the image (the label) against fill.
double LabelContrast(const wxImage& image, const wxColour& fill) {
    // Starting at 1.0 makes an image of fill alone yield 1.0. The loops cover a quarter to three
    // quarters of each axis, rows 10 to 29 for a 40-pixel height.
    double best = 1.0;
    for (int y = image.GetHeight() / 4; y < image.GetHeight() * 3 / 4; ++y)
        for (int x = image.GetWidth() / 4; x < image.GetWidth() * 3 / 4; ++x)
            best = std::max(best, palette::ContrastRatio(Rgb(fill), {image.GetRed(x, y), image.GetGreen(x, y),
                                                                     image.GetBlue(x, y)}));
    return best;
}

// Pressed and released fills must differ by at least 3:1, and each letter must reach 4.5:1 against
// its own fill, in whichever theme the run uses.
TEST(IntervalDialog, PressedAndReleasedDaysStandThreeToOneApart) {
    // Run again with GTK_THEME=Adwaita:dark (ctest's gui.dark_theme): make sure it took.
    const char* theme = std::getenv("GTK_THEME");
    // When the variable asks for a dark theme, the test stops unless wxWidgets reports a dark
    // appearance, so a dark run cannot quietly measure light colours.
    if (theme && std::string(theme).find(":dark") != std::string::npos) {
        ASSERT_TRUE(wxSystemSettings::GetAppearance().IsDark()) << "GTK_THEME=" << theme;
    }
    TarnelFeeder3IntervalDialog dialog(nullptr, "Tarnel Feeder - Modify", true);
    dialog.Set(0x14, "06:00:00", "18:00:00", "00:00:30", "00:15:00");  // Monday and Wednesday
    const int rc = ShowModalAndAct(dialog, [&] {
        // Lets the newly shown dialog handle its pending events before the toggles change.
        PumpFor(100);
        auto* monday = FindNamed<wxToggleButton>(&dialog, "day_toggle_1");
        auto* tuesday = FindNamed<wxToggleButton>(&dialog, "day_toggle_2");
        // Tuesday pressed as a user does, Monday released.
        for (wxToggleButton* toggle : {monday, tuesday}) {
            // SetValue alone sends no event, so each flip is followed by a wxEVT_TOGGLEBUTTON
            // carrying the new state, which reaches the dialog's handler as a click would.
            toggle->SetValue(!toggle->GetValue());
            wxCommandEvent press(wxEVT_TOGGLEBUTTON, toggle->GetId());
            press.SetEventObject(toggle);
            press.SetInt(toggle->GetValue());
            toggle->ProcessWindowEvent(press);
        }
        PumpFor(500);  // the theme's transition from one state's colours to the other's
        struct Pair { const char* name; const char* pressed; const char* released; };
        // Wednesday pressed and Sunday released come from Set, Tuesday and Monday from the events
        // above, so both ways a state can arise are measured.
        const Pair pairs[] = {{"as Set left them", "day_toggle_3", "day_toggle_0"},
                              {"as the user left them", "day_toggle_2", "day_toggle_1"}};
        for (const Pair& p : pairs) {
            SCOPED_TRACE(p.name);
            const wxImage pressed = PaintedPixels(FindNamed(&dialog, p.pressed));
            const wxImage released = PaintedPixels(FindNamed(&dialog, p.released));
            ASSERT_TRUE(pressed.IsOk() && released.IsOk());
            const wxColour on = Fill(pressed), off = Fill(released);
            EXPECT_GE(palette::ContrastRatio(Rgb(on), Rgb(off)), 3.0)
                << "pressed " << ColourName(on) << ", released " << ColourName(off) << " in a "
                << (wxSystemSettings::GetAppearance().IsDark() ? "dark" : "light") << " theme";
            EXPECT_GE(LabelContrast(pressed, on), 4.5) << "the pressed day's letter";
            EXPECT_GE(LabelContrast(released, off), 4.5) << "the released day's letter";
        }
        ClickButton(Button(&dialog, "cancel_button"));
    });
    EXPECT_EQ(rc, TarnelFeeder3IntervalDialog::kCancelled);
}

}  // namespace
