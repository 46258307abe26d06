// The names a screen reader announces, read back from the toolkit's accessibility objects.

#include "resources/accessibility.h"

#include "advanced/advanced_test_support.h"
#include "advanced/interval_dialog.h"
#include "app/mode_dialog.h"
#include "support/app_test_support.h"
#include "support/gui_test_support.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One expectation: the wxWindow name that finds the control, and the exact text a screen reader
// should announce for it.
struct Named {
    const char* window;  // wxWindow name
    const char* accessible;
};

void ExpectNames(wxWindow* root, const std::vector<Named>& expected) {
    for (const Named& n : expected) {
        SCOPED_TRACE(n.window);
        wxWindow* window = FindNamed(root, n.window);
        // An ASSERT in a void helper returns from ExpectNames only. The names after a window not
        // found go unchecked, while the test goes on.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(GetAccessibleName(window).utf8_string(), n.accessible);
    }
}

// Every control a user can reach has a name to announce, given or derived from its text.
void ExpectEveryControlNamed(wxWindow* root) {
    // The walk is depth first over every descendant, hidden ones included. Only text controls,
    // buttons of any wxAnyButton kind (toggle buttons among them) and choices must have a name.
    for (wxWindow* child : root->GetChildren()) {
        ExpectEveryControlNamed(child);
        const bool control = dynamic_cast<wxTextCtrl*>(child) || dynamic_cast<wxAnyButton*>(child) ||
                             dynamic_cast<wxChoice*>(child);
        if (control) {
            EXPECT_FALSE(GetAccessibleName(child).empty())
                << "no accessible name for " << child->GetName().utf8_string();
        }
    }
}

TEST(AccessibleNames, TheModeButtonsSayTheirLabels) {
    AdvanceSelectDialog dialog(nullptr, wxID_ANY, "Create New - Select Mode");
    ExpectNames(&dialog, {{"simple_button", "Simple"}, {"advanced_button", "Advanced"}});
    ExpectEveryControlNamed(&dialog);
}

TEST(AccessibleNames, TheIntervalDialogsFieldsAndDaysSayTheirLabels) {
    // Both the Add and the Modify form of the dialog are built and checked the same way.
    for (bool modify : {false, true}) {
        SCOPED_TRACE(modify ? "Modify" : "Add");
        TarnelFeeder3IntervalDialog dialog(nullptr, "Tarnel Feeder", modify);
        ExpectNames(&dialog, {{"start_field", "Start"},
                              {"stop_field", "Stop"},
                              {"frequency_field", "Frequency"},
                              {"duration_field", "Duration"},
                              {"day_toggle_0", "Sunday"},
                              {"day_toggle_1", "Monday"},
                              {"day_toggle_6", "Saturday"}});
        ExpectEveryControlNamed(&dialog);
    }
}

class SimpleEditorNames : public SimpleProgramTest {};

TEST_F(SimpleEditorNames, TheSixFieldsAndTheTypeSayTheirLabels) {
    ExpectNames(Editor(), {{"test_run_text", "Test Run Duration"},
                           {"pause_text", "Pause Duration"},
                           {"feed_from_text", "Feed from"},
                           {"feed_until_text", "until"},
                           {"feed_every_text", "Feed every"},
                           {"feed_for_text", "for"},
                           {"program_type_choice", "Program Remote for"}});
    // The scan covers the whole frame, not only the editor.
    ExpectEveryControlNamed(frame);
}

class AdvancedEditorNames : public advanced_test::AdvancedPanelTest {};

// The legend's accessible name follows the keyboard. It gives a count while no interval is
// current, and otherwise the current interval's place and details.
TEST_F(AdvancedEditorNames, TheLegendSaysWhichIntervalTheKeyboardIsOn) {
    EXPECT_EQ(GetAccessibleName(view).utf8_string(), "Week view");
    EXPECT_EQ(GetAccessibleName(legend).utf8_string(), "Legend, no intervals");
    EXPECT_EQ(GetAccessibleDescription(legend).utf8_string(),
              "Legend of the intervals. Up and Down choose an interval, Enter changes it, Delete "
              "deletes it, Insert adds one.");
    // Two intervals with equal times, told apart by their days.
    List() = {TN3Interval(0x7C, "06:00:00", "18:00:00", "00:00:30", "00:15:00"),
              TN3Interval(0x54, "06:00:00", "18:00:00", "00:00:30", "00:15:00"),
              TN3Interval(0xFE, "22:00:00", "02:00:00", "00:01:00", "01:00:00")};
    // Sends a key-down event straight to the legend's handlers, bypassing the platform's input
    // queue, so each step's effect is seen at once.
    const auto press = [&](int key) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetEventObject(legend);
        legend->ProcessWindowEvent(event);
    };
    struct Step { const char* name; std::function<void()> act; const char* said; };
    // The steps run in order, each from the state the previous one left. In the details, 06:00:00
    // to 18:00:00 every 15 minutes is 12 h / 15 min = 48 feeds of 30 s, 24 minutes a day. 22:00:00
    // to 02:00:00 crosses midnight: 4 h hourly, 4 feeds of a minute.
    const Step steps[] = {
        {"the focus arrives",
         [&] {
             // The focus goes elsewhere first, so moving it to the legend is a real arrival;
             // before any key, the name is still the count.
             FocusOn(FindNamed(panel, "usb_program_button"));
             FocusOn(legend);
         },
         "Legend, 3 intervals"},
        {"the first Down", [&] { press(WXK_DOWN); },
         "Interval 1 of 3: Monday to Friday, 06:00:00 to 18:00:00, every 00:15:00 for 00:00:30; "
         "about 48 feeds, 24 minutes a day"},
        {"Down", [&] { press(WXK_DOWN); },
         "Interval 2 of 3: Monday, Wednesday and Friday, 06:00:00 to 18:00:00, every 00:15:00 for "
         "00:00:30; about 48 feeds, 24 minutes a day"},
        {"End", [&] { press(WXK_END); },
         "Interval 3 of 3: Every day, 22:00:00 to 02:00:00, every 01:00:00 for 00:01:00; "
         "about 4 feeds, 4 minutes a day"},
        {"the focus leaves and comes back",
         [&] {
             // Leaving and returning keeps the current interval; the name does not fall back to
             // the count.
             FocusOn(FindNamed(panel, "usb_program_button"));
             FocusOn(legend);
         },
         "Interval 3 of 3: Every day, 22:00:00 to 02:00:00, every 01:00:00 for 00:01:00; "
         "about 4 feeds, 4 minutes a day"},
        {"the list shrinks elsewhere",
         [&] {
             // Removing the current, last interval from the list behind the legend moves the
             // keyboard to the new last one, 2 of 2.
             List().pop_back();
             panel->UpdateIntervals();
         },
         "Interval 2 of 2: Monday, Wednesday and Friday, 06:00:00 to 18:00:00, every 00:15:00 for "
         "00:00:30; about 48 feeds, 24 minutes a day"},
        {"the list empties", [&] {
             // An empty list returns the name to the count form.
             List().clear();
             panel->UpdateIntervals();
         }, "Legend, no intervals"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(GetAccessibleName(legend).utf8_string(), step.said);
    }
}

}  // namespace
