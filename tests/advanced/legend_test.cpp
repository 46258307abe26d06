// The legend on a real display: painting into a bitmap, clicks on entries answered through the
// interval dialog.

#include "advanced/legend.h"

#include "advanced/advanced_test_support.h"
#include "advanced/week_view.h"
#include "program/advanced_program_panel.h"
#include "support/printers.h"

#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/toolbar.h>

#include <optional>

namespace {

using namespace advanced_test;

// Checks the legend panel beside the week view in AdvancedPanelTest's frame by painting it into a
// 150 by 400 bitmap and by sending it clicks and keys. LegendTest derives the entry geometry from
// text heights, so BoxTop(k) finds entry k's band. Tests fill the shared interval list through
// List(), paint, act, and answer the interval dialog or the delete question through wxTEST_DIALOG.
// Results are read from the list, SaveEnabled, GetCurrentEntry and painted colours, the week
// view's included. LegendKeyboardTest starts each test with three intervals, one without days, and
// the legend focused.
const wxSize kClient(150, 400);
// 149, the last column, where the frame's right edge is painted; kBottom, 399, is likewise the
// last row.
const int kRight = kClient.x - 1;   // w of the drawing
const int kBottom = kClient.y - 1;  // h of the drawing

class LegendTest : public AdvancedPanelTest {
protected:
    void SetUp() override {
        AdvancedPanelTest::SetUp();
        // The paintings here are of the legend without the keyboard's focus. wxMSW hands a
        // shown frame's focus to its first control that takes it, the legend; GTK does not.
        // "USB Program" holds it on both.
        wxWindow* usb = FindNamed(panel, "usb_program_button");
        ASSERT_NE(usb, nullptr);
        usb->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return usb->HasFocus(); }));
        separator = legend->GetTextExtent("Legend").y + 10;
        line = legend->GetTextExtent("Every").y + 2;
        box = 2 * line;
    }

    // Entries begin 5 pixels under the separator and follow without gaps: with separator 23 and
    // box 30, entry 2 begins at 88.
    int BoxTop(int k) const { return separator + 5 + k * box; }
    // Draws through the legend's own Draw into a kClient-sized image; tests paint before clicking,
    // so a click meets a painting of the list as it then stands.
    wxImage Paint() {
        return PaintToImage(kClient, [&](wxDC& dc, wxSize size) { legend->Draw(dc, size); });
    }
    // Forwards to the panel fixture with the legend as target and returns what the dialog showed;
    // typed, when given, holds the values entered before answering.
    IntervalValues ClickAndAnswer(int x, int y, int result, const IntervalValues* typed = nullptr) {
        return AdvancedPanelTest::ClickAndAnswer(legend, x, y, result, typed);
    }

    int separator = 0;  // y of the line under the title
    int line = 0;       // height of one text line of an entry
    int box = 0;        // height of one entry
};

// A fixed maximum equal to the width keeps the legend at 150 device-independent pixels; it sits
// right of the view at the view's height.
TEST_F(LegendTest, StandsBesideTheWeekViewAtAFixedWidth) {
    EXPECT_EQ(legend->GetSize().x, legend->FromDIP(150));
    EXPECT_EQ(legend->GetMaxSize().x, legend->FromDIP(150));
    EXPECT_GT(legend->GetPosition().x, view->GetPosition().x + view->GetSize().x);
    EXPECT_EQ(legend->GetSize().y, view->GetSize().y);
}

TEST_F(LegendTest, WithoutIntervalsShowsTitleSeparatorAndFrame) {
    const wxImage image = Paint();
    const wxRect title = DarkPixels(image, 1, 1, kRight - 1, separator - 1);
    ASSERT_FALSE(title.IsEmpty());
    EXPECT_GE(title.GetTop(), 5);
    // Centred: the title's dark ends add up to kRight within 4, as 50 and 99 add to 149.
    EXPECT_NEAR(title.GetLeft() + title.GetRight(), kRight, 4) << "title from x " << title.GetLeft()
                                                               << " to " << title.GetRight();
    for (int x : {1, 75, kRight - 1}) EXPECT_TRUE(IsDark(image, x, separator)) << "separator at x " << x;
    for (const wxPoint& p : {wxPoint(75, 0), wxPoint(kRight, 200), wxPoint(75, kBottom), wxPoint(0, 200)})
        EXPECT_TRUE(IsDark(image, p.x, p.y)) << "frame at " << p.x << ", " << p.y;
    EXPECT_TRUE(DarkPixels(image, 1, separator + 1, kRight - 1, kBottom - 1).IsEmpty());
    EXPECT_EQ(ColourAt(image, 75, 200), ColourName(*wxWHITE));
}

// Nine entries whose times differ, with entry 1 carrying no days to show that it is listed all the
// same.
TEST_F(LegendTest, EntriesAreStackedInListColoursWithTheirTimes) {
    for (int k = 0; k < 9; ++k)
        List().emplace_back(k == 1 ? 0 : 0xFE, "06:00:00", "12:00:00", "00:00:" + std::to_string(10 + k),
                            "00:" + std::to_string(10 + k) + ":00");
    const wxImage image = Paint();
    EXPECT_EQ(BoxTop(0), separator + 5);
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE("entry " + std::to_string(k));
        const std::string colour = ColourName(IntervalColour(k));
        const wxColour ink = style::TextColourOn(IntervalColour(k));
        // Each band fills box rows from BoxTop(k) across to the right edge, and its text is found
        // by the ink style::TextColourOn picks for that band.
        EXPECT_EQ(ColourAt(image, 70, BoxTop(k)), colour) << "first row";
        EXPECT_EQ(ColourAt(image, 70, BoxTop(k) + box - 1), colour) << "last row";
        EXPECT_EQ(ColourAt(image, kRight - 1, BoxTop(k) + line), colour);
        for (int row = 0; row < 2; ++row) {
            const int top = BoxTop(k) + row * line;
            // Labels are sought in columns 1 to 60 and values from 61 onward; each value must end
            // 2 to 6 pixels short of the right side.
            const wxRect label = InkPixels(image, ink, 1, top, 60, top + line - 1);
            const wxRect value = InkPixels(image, ink, 61, top, kRight - 1, top + line - 1);
            EXPECT_FALSE(label.IsEmpty()) << (row == 0 ? "Every" : "For");
            ASSERT_FALSE(value.IsEmpty()) << "line " << row;
            EXPECT_LE(value.GetRight(), kRight - 2) << "the value is right-aligned";
            EXPECT_GE(value.GetRight(), kRight - 6) << "the value is right-aligned";
        }
    }
    // White below the ninth band, and the ninth band's colour is the first one again.
    EXPECT_EQ(ColourAt(image, 70, BoxTop(9)), ColourName(*wxWHITE));
    EXPECT_EQ(ColourName(IntervalColour(8)), ColourName(IntervalColour(0)));
}

// A click on row BoxTop(k + 1) still picks entry k, so the row where bands meet belongs to the
// upper one; the title, the separator and the row after the last band open nothing.
TEST_F(LegendTest, AClickOpensTheEntryUnderIt) {
    List() = {
        TN3Interval(0x02, "06:00:00", "12:00:00", "00:00:30", "00:15:00"),
        TN3Interval(0x00, "08:00:00", "10:00:00", "00:00:40", "00:16:00"),  // no day
    };
    struct Case { const char* name; int x, y; int expected; };
    const Case cases[] = {
        {"first entry", 70, BoxTop(0) + 3, 0},
        {"left edge of the second", 0, BoxTop(1) + line, 1},
        {"line where two entries meet", 70, BoxTop(1), 0},
        {"bottom edge of the last", kRight, BoxTop(2), 1},
        {"title", 70, 5, -1},
        {"separator", 70, separator, -1},
        {"below the entries", 70, BoxTop(2) + 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paint();
        if (c.expected < 0) {
            ClickAt(legend, c.x, c.y);  // a dialog here would fail the test
            continue;
        }
        // Cancelling shows the clicked interval's stored values and leaves the list and Save
        // untouched.
        const IntervalValues shown = ClickAndAnswer(c.x, c.y, TarnelFeeder3IntervalDialog::kCancelled);
        EXPECT_EQ(Describe(shown), Describe(List()[c.expected]));
    }
    EXPECT_FALSE(SaveEnabled());
}

// The interval without days is opened from the legend and given Saturday, 0x80; the typed "40 s"
// and "16 m" are stored as 00:00:40 and 00:16:00.
TEST_F(LegendTest, AnIntervalWithoutDaysIsEditedHere) {
    List() = {
        TN3Interval(0x02, "06:00:00", "12:00:00", "00:00:30", "00:15:00"),
        TN3Interval(0x00, "08:00:00", "10:00:00", "00:00:40", "00:16:00"),
    };
    Paint();
    const IntervalValues typed{0x80, "08:00:00", "10:00:00", "40 s", "16 m"};
    const IntervalValues shown =
        ClickAndAnswer(70, BoxTop(1) + 3, TarnelFeeder3IntervalDialog::kAccepted, &typed);
    EXPECT_EQ(shown.days, 0);
    EXPECT_EQ(Describe(List()), (std::vector<std::string>{
                                    "0x02 06:00:00-12:00:00 every 00:15:00 for 00:00:30",
                                    "0x80 08:00:00-10:00:00 every 00:16:00 for 00:00:40",
                                }));
    EXPECT_TRUE(SaveEnabled());
}

// Once the first of three is deleted, the remaining two move up and take the first two colours,
// here and on the repainted week view.
TEST_F(LegendTest, DeletingTheFirstRecoloursTheOthersHereAndOnTheWeekView) {
    List() = {
        TN3Interval(0x02, "06:00:00", "12:00:00", "00:00:30", "00:15:00"),
        TN3Interval(0x04, "06:00:00", "12:00:00", "00:00:40", "00:16:00"),
        TN3Interval(0x08, "06:00:00", "12:00:00", "00:00:50", "00:17:00"),
    };
    Paint();
    ClickAndAnswer(70, BoxTop(0) + 3, TarnelFeeder3IntervalDialog::kDeleted);
    EXPECT_EQ(Describe(List()), (std::vector<std::string>{
                                    "0x04 06:00:00-12:00:00 every 00:16:00 for 00:00:40",
                                    "0x08 06:00:00-12:00:00 every 00:17:00 for 00:00:50",
                                }));
    EXPECT_TRUE(SaveEnabled());

    const wxImage image = Paint();
    EXPECT_EQ(ColourAt(image, 70, BoxTop(0) + 3), ColourName(IntervalColour(0)));
    EXPECT_EQ(ColourAt(image, 70, BoxTop(1) + 3), ColourName(IntervalColour(1)));
    EXPECT_EQ(ColourAt(image, 70, BoxTop(2) + 3), ColourName(*wxWHITE));
    const wxImage week = PaintToImage(wxSize(500, 300), [&](wxDC& dc, wxSize size) { view->Draw(dc, size); });
    EXPECT_EQ(ColourAt(week, 71 + 60, 9 * 12 + 6), ColourName(IntervalColour(0)));
    EXPECT_EQ(ColourAt(week, 142 + 60, 9 * 12 + 6), ColourName(IntervalColour(1)));
}

// The painting still shows two entries while the list holds one; a click on the second opens
// nothing and changes nothing.
TEST_F(LegendTest, AClickOnAnEntryWhoseIntervalIsGoneIsIgnored) {
    List() = {
        TN3Interval(0x02, "06:00:00", "12:00:00", "00:00:30", "00:15:00"),
        TN3Interval(0x04, "06:00:00", "12:00:00", "00:00:40", "00:16:00"),
    };
    Paint();
    List().pop_back();  // changed without a repaint
    ClickAt(legend, 70, BoxTop(1) + 3);  // a dialog here would fail the test
    EXPECT_EQ(List().size(), 1u);
    EXPECT_FALSE(SaveEnabled());
}


// The legend from the keyboard: focus, arrows, Enter and Delete.
class LegendKeyboardTest : public LegendTest {
protected:
    void SetUp() override {
        LegendTest::SetUp();
        // The list is replaced after LegendTest's setup, and the focus is waited for because it
        // arrives through the event loop.
        List() = {
            TN3Interval(0x02, "06:00:00", "12:00:00", "00:00:30", "00:15:00"),
            TN3Interval(0x00, "08:00:00", "10:00:00", "00:00:40", "00:16:00"),  // no day
            TN3Interval(0x08, "06:00:00", "12:00:00", "00:00:50", "00:17:00"),
        };
        legend->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return legend->HasFocus(); }));
    }
    // Sends a key-down straight to the legend's handlers, with no platform keyboard or focus
    // routing between; real keys go through wxUIActionSimulator instead.
    void Press(int key) {
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = key;
        press.SetEventObject(legend);
        legend->ProcessWindowEvent(press);
    }
};

TEST_F(LegendKeyboardTest, TakesTheFocusThatTheWeekViewLeavesToIt) {
    // The legend takes keyboard focus and the view does not, so Shift+Tab from USB Program lands
    // on the legend.
    EXPECT_TRUE(legend->AcceptsFocusFromKeyboard());
    EXPECT_FALSE(view->AcceptsFocusFromKeyboard());
    // Shift+Tab from "USB Program" goes back past nothing else to the legend.
    wxWindow* usb = FindNamed(panel, "usb_program_button");
    ASSERT_NE(usb, nullptr);
    usb->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return usb->HasFocus(); }));
    wxUIActionSimulator keys;
    keys.Char(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(PumpUntil([&] { return legend->HasFocus(); }))
        << "focus is on " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : "nothing");
}

// The legend asks for every key (so that Windows hands it the arrows and Enter); Tab and
// Shift+Tab must still take the focus out of it, without choosing an entry.
TEST_F(LegendKeyboardTest, TabAndShiftTabLeaveIt) {
    wxWindow* usb = FindNamed(panel, "usb_program_button");
    ASSERT_NE(usb, nullptr);
    const auto focus_name = [] {
        return wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : wxString("nothing");
    };
    wxUIActionSimulator keys;
    // Both Tab and Shift+Tab reach USB Program, and neither chooses an entry on the way out.
    for (const int modifiers : {int(wxMOD_NONE), int(wxMOD_SHIFT)}) {
        SCOPED_TRACE(modifiers == wxMOD_SHIFT ? "Shift+Tab" : "Tab");
        legend->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return legend->HasFocus(); }));
        keys.Char(WXK_TAB, modifiers);
        // "USB Program" is the panel's only other control that the keyboard reaches.
        EXPECT_TRUE(PumpUntil([&] { return usb->HasFocus(); })) << "focus is on " << focus_name();
        EXPECT_EQ(legend->GetCurrentEntry(), std::nullopt);
    }
}

TEST_F(LegendKeyboardTest, ArrowsChooseTheEntryAndTheFocusedOneIsOutlined) {
    const std::optional<std::size_t> none;
    struct Step { const char* name; int key; std::optional<std::size_t> current; };
    // Run in order on one legend: moves stop at the first and last entries, Home and End jump
    // there, and Left and Right act as Up and Down.
    const Step steps[] = {
        {"focus: none chosen yet", 0, none},
        {"the first Down chooses the first", WXK_DOWN, 0},
        {"Down", WXK_DOWN, 1},          {"Down", WXK_DOWN, 2},
        {"past the last", WXK_DOWN, 2}, {"Up", WXK_UP, 1}, {"Home", WXK_HOME, 0},
        {"past the first", WXK_UP, 0},  {"End", WXK_END, 2}, {"Left", WXK_LEFT, 1},
        {"Right", WXK_RIGHT, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.key) Press(step.key);
        EXPECT_EQ(legend->GetCurrentEntry(), step.current);
        const wxImage image = Paint();
        for (std::size_t k = 0; k < List().size(); ++k) {
            const int middle = BoxTop(static_cast<int>(k)) + box / 2;
            const wxColour band = IntervalColour(k);
            // The current band is outlined at its left and right columns in its text colour; the
            // other bands keep their fill there.
            const wxColour outline = step.current == k ? style::TextColourOn(band) : band;
            EXPECT_EQ(ColourAt(image, 1, middle), ColourName(outline)) << "entry " << k;
            EXPECT_EQ(ColourAt(image, kRight - 1, middle), ColourName(outline)) << "entry " << k;
        }
        // With no entry to outline, a thick frame shows that the legend has the focus.
        EXPECT_EQ(IsDark(image, kRight - 1, kBottom - 10), !step.current) << "the frame's inner edge";
    }
    // A real key reaches the legend as the events above do.
    wxUIActionSimulator keys;
    keys.Char(WXK_UP);
    EXPECT_TRUE(PumpUntil([&] { return legend->GetCurrentEntry() == std::optional<std::size_t>(1); }));

    // Navigate moves the focus onward; once it has left, entry 1's band is painted without the
    // outline.
    legend->Navigate();  // the focus leaves: no outline
    ASSERT_TRUE(PumpUntil([&] { return !legend->HasFocus(); }));
    const wxImage image = Paint();
    EXPECT_EQ(ColourAt(image, 1, BoxTop(1) + box / 2), ColourName(IntervalColour(1)));
}

// Each key goes to a new legend on the same list, so nothing is chosen yet: End picks the last
// entry, 2, and every other key the first.
TEST_F(LegendKeyboardTest, EveryKeyThatChoosesStartsAtTheFirstOrTheLast) {
    struct Case { const char* name; int key; std::size_t chosen; };
    const Case cases[] = {
        {"Down", WXK_DOWN, 0}, {"Right", WXK_RIGHT, 0}, {"Up", WXK_UP, 0},
        {"Left", WXK_LEFT, 0}, {"Home", WXK_HOME, 0},   {"End", WXK_END, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh legend: nothing chosen yet.
        auto* fresh = new TarnelFeeder3LegendPanel(frame, List());
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = c.key;
        press.SetEventObject(fresh);
        EXPECT_FALSE(fresh->GetCurrentEntry().has_value());
        fresh->ProcessWindowEvent(press);
        EXPECT_EQ(fresh->GetCurrentEntry(), std::optional<std::size_t>(c.chosen));
        fresh->Destroy();
    }
    // Enter and Delete work on a chosen entry only: nothing opens or asks here.
    Press(WXK_RETURN);
    Press(WXK_DELETE);
    EXPECT_EQ(List().size(), 3u);
}

// The first Down chooses entry 0 and the second entry 1; Enter opens that entry in Modify mode
// with its stored values, and the accepted answer replaces it while it stays current.
TEST_F(LegendKeyboardTest, EnterOpensTheCurrentIntervalForModify) {
    Press(WXK_DOWN);
    Press(WXK_DOWN);  // the interval without a day, which the week view cannot show
    const IntervalValues typed{0x80, "08:00:00", "10:00:00", "00:00:45", "00:16:00"};
    IntervalValues shown;
    wxTEST_DIALOG(Press(WXK_RETURN),
                  wxExpectModal<TarnelFeeder3IntervalDialog>(TarnelFeeder3IntervalDialog::kAccepted,
                                                             &typed, &shown, "Tarnel Feeder - Modify"));
    EXPECT_EQ(Describe(shown), "0x00 08:00:00-10:00:00 every 00:16:00 for 00:00:40");
    EXPECT_EQ(Describe(List()[1]), "0x80 08:00:00-10:00:00 every 00:16:00 for 00:00:45");
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(legend->GetCurrentEntry(), std::optional<std::size_t>(1));
}

// End chooses the third interval, 0x08, which the question names Tuesday along with its position
// and the list's size; No keeps everything.
TEST_F(LegendKeyboardTest, DeleteAsksNamingTheDaysAndTimesAndDeletesOnlyOnYes) {
    Press(WXK_END);
    wxTEST_DIALOG(Press(WXK_DELETE),
                  ExpectMessageBox(wxID_NO, "Tarnel Feeder - Delete",
                                   "Delete interval 3 of 3: Tuesday, 06:00:00 to 12:00:00, every "
                                   "00:17:00 for 00:00:50?"));
    EXPECT_EQ(List().size(), 3u);
    EXPECT_FALSE(SaveEnabled());

    // Yes removes it and enables Save, and the current entry becomes 1, the new last.
    wxTEST_DIALOG(Press(WXK_DELETE), ExpectMessageBox(wxID_YES, "Tarnel Feeder - Delete"));
    EXPECT_EQ(Describe(List()), (std::vector<std::string>{
                                    "0x02 06:00:00-12:00:00 every 00:15:00 for 00:00:30",
                                    "0x00 08:00:00-10:00:00 every 00:16:00 for 00:00:40",
                                }));
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(legend->GetCurrentEntry(), std::optional<std::size_t>(1))
        << "the current entry stays within the list";

    // Two intervals that differ only in their days are told apart.
    List()[1] = TN3Interval(0x7C, "06:00:00", "12:00:00", "00:00:30", "00:15:00");
    // 0x7C is named as the range Monday to Friday, which tells this interval apart from the first
    // one, whose times are the same.
    wxTEST_DIALOG(Press(WXK_DELETE),
                  ExpectMessageBox(wxID_NO, "Tarnel Feeder - Delete",
                                   "Delete interval 2 of 2: Monday to Friday, 06:00:00 to 12:00:00, "
                                   "every 00:15:00 for 00:00:30?"));

    // With the list empty neither key asks or opens anything, and the current entry is cleared.
    List().clear();
    Press(WXK_DELETE);  // nothing to delete: no question
    Press(WXK_RETURN);  // nothing to open
    EXPECT_FALSE(legend->GetCurrentEntry().has_value());
}

// Insert opens the dialog in Add mode; the accepted interval is appended to the end of the list,
// and no entry becomes current.
TEST_F(LegendKeyboardTest, InsertAddsAnInterval) {
    const IntervalValues typed{0x7C, "06:00:00", "18:00:00", "00:00:30", "00:15:00"};
    wxTEST_DIALOG(Press(WXK_INSERT),
                  wxExpectModal<TarnelFeeder3IntervalDialog>(TarnelFeeder3IntervalDialog::kAccepted,
                                                             &typed, nullptr, "Tarnel Feeder - Add"));
    ASSERT_EQ(List().size(), 4u);
    EXPECT_EQ(Describe(List()[3]), "0x7C 06:00:00-18:00:00 every 00:15:00 for 00:00:30");
    EXPECT_TRUE(SaveEnabled());
    EXPECT_FALSE(legend->GetCurrentEntry().has_value()) << "adding chooses no entry";
}

}  // namespace
