// The week view on a real display: painting into a bitmap, clicks on bands answered through
// the interval dialog.

#include "advanced/week_view.h"

#include "advanced/advanced_test_support.h"
#include "program/advanced_program_panel.h"
#include "support/printers.h"

#include <wx/frame.h>
#include <wx/toolbar.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace advanced_test;

// Client area 500 x 300: columns of 71 pixels, hours of 12, grid 497 x 288.
const wxSize kClient(500, 300);
// Seven columns of 71 pixels take 497 of the 500, so the last vertical line stands at x 497 and x
// 498 to 499 stay blank, as the first test checks.
const int kCol = 71;
// Twenty-four hours of 12 pixels make the grid 288 high, leaving y 289 to 299 blank; four hours
// make one 48-pixel block, the step used for outlines and labels below.
const int kRow = 12;

// Binds the base fixture's view to its paint and click helpers; each test fills List() first, then
// paints so the click has rectangles to hit.
class WeekViewTest : public AdvancedPanelTest {
protected:
    // Paints at 500 x 300, which also sets the rectangles the next click is tested against.
    wxImage Paint() {
        return PaintToImage(kClient, [&](wxDC& dc, wxSize size) { view->Draw(dc, size); });
    }
    // typed, when given, is entered into the dialog before it is answered with result; the values
    // the dialog showed are returned for comparison with the interval clicked.
    IntervalValues ClickAndAnswer(int x, int y, int result, const IntervalValues* typed = nullptr) {
        return AdvancedPanelTest::ClickAndAnswer(view, x, y, result, typed);
    }
};

TEST_F(WeekViewTest, GridOutlinesEveryFourHoursOnAWhiteGrid) {
    const wxImage image = Paint();
    // Vertical lines at x 0, 71, ..., 497, each sampled at y block * 48 + 24, the middle of a
    // four-hour block and away from every horizontal line.
    for (int d = 0; d <= 7; ++d) {
        const int x = d * kCol;
        for (int block = 0; block < 6; ++block) {
            SCOPED_TRACE("vertical line " + std::to_string(d) + ", block " + std::to_string(block));
            EXPECT_TRUE(IsDark(image, x, block * 48 + 24)) << ColourAt(image, x, block * 48 + 24);
        }
    }
    for (int block = 0; block <= 6; ++block) {
        const int y = block * 4 * kRow;
        for (int d = 0; d < 7; ++d) {
            SCOPED_TRACE("horizontal line at y " + std::to_string(y) + ", column " + std::to_string(d));
            // Sampled 3 pixels in from each end of the column, so a dark pixel can only come from
            // the horizontal line and not from a vertical one.
            EXPECT_TRUE(IsDark(image, d * kCol + 3, y)) << ColourAt(image, d * kCol + 3, y);
            EXPECT_TRUE(IsDark(image, d * kCol + kCol - 3, y));
        }
    }
    // One pixel wide, white inside, nothing dark beyond the grid.
    const std::string white = ColourName(*wxWHITE);
    // x 1 and x 70 lie just beside the lines at 0 and 71, and y 30 lies below block 0's labels;
    // white there shows the lines are one pixel wide.
    EXPECT_EQ(ColourAt(image, 1, 30), white);
    EXPECT_EQ(ColourAt(image, kCol - 1, 30), white);
    // One pixel below and above the line at y 48 in Wednesday's column (x 218): both white, so
    // horizontal lines are one pixel tall too.
    EXPECT_EQ(ColourAt(image, 3 * kCol + 5, 4 * kRow + 1), white);
    EXPECT_EQ(ColourAt(image, 3 * kCol + 5, 4 * kRow - 1), white);
    EXPECT_TRUE(DarkPixels(image, 7 * kCol + 1, 0, kClient.x - 1, kClient.y - 1).IsEmpty());
    EXPECT_TRUE(DarkPixels(image, 0, 24 * kRow + 1, kClient.x - 1, kClient.y - 1).IsEmpty());
}

TEST_F(WeekViewTest, LabelsAreCentredAtTheTopOfTheirBlocks) {
    const wxImage image = Paint();
    const int text_height = view->GetTextExtent("Wednesday").y;
    const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // A day name wider than its column spills into its neighbours; centring is checked where
    // no name spills.
    bool fits[7];
    // A name fits when its width is at most 67 pixels, the column less 4.
    for (int d = 0; d < 7; ++d) fits[d] = view->GetTextExtent(days[d]).x <= kCol - 4;
    for (int d = 0; d < 7; ++d) {
        const int x0 = d * kCol;
        for (int hour = 0; hour < 24; hour += 4) {
            const int y_top = hour * kRow;
            SCOPED_TRACE(hour == 0 ? std::string(days[d])
                                   : std::string(days[d]) + " " + std::to_string(hour) + ":00");
            // Inside the block, between its outlines.
            const wxRect text = DarkPixels(image, x0 + 1, y_top + 1, x0 + kCol - 1, y_top + 4 * kRow - 1);
            ASSERT_FALSE(text.IsEmpty());
            // The label starts in the upper half of a text height below the block's top and ends
            // within one text height: it sits on the block's first line.
            EXPECT_LT(text.GetTop(), y_top + text_height / 2) << "text top " << text.GetTop();
            EXPECT_LE(text.GetBottom(), y_top + text_height) << "text bottom " << text.GetBottom();
            // Only day names, drawn at hour 0, can spill: one that does not fit widens the ink box
            // of its own column and of its neighbours.
            const bool spills = hour == 0 && (!fits[d] || (d > 0 && !fits[d - 1]) || (d < 6 && !fits[d + 1]));
            if (!spills) {
                // Left plus right of the ink equals twice its centre; the column's centre doubled
                // is 2 * x0 + 71, e.g. 213 for Monday, so the label is within 2 pixels of centred.
                EXPECT_NEAR(text.GetLeft() + text.GetRight(), 2 * x0 + kCol, 4)
                    << "text from x " << text.GetLeft() << " to " << text.GetRight();
            }
        }
    }
    // Hour labels stand at y 48, 96, 144, 192, 240: nothing is drawn in the rows just above.
    for (int y_top : {48, 96, 144, 192, 240}) {
        SCOPED_TRACE("label at y " + std::to_string(y_top));
        // From just below the previous block's label down to the line at y_top, e.g. y text_height
        // + 1 to 47 for y_top 48, nothing dark is drawn.
        EXPECT_TRUE(DarkPixels(image, 1, y_top - 48 + text_height + 1, kCol - 1, y_top - 1).IsEmpty());
        EXPECT_FALSE(DarkPixels(image, 1, y_top + 1, kCol - 1, y_top + text_height).IsEmpty());
    }
}

TEST_F(WeekViewTest, BandColoursFollowListPositionAndTheFirstLiesOnTop) {
    // Nine one-hour bands on Thursday, two hours apart: the ninth has the first's colour.
    for (int k = 0; k < 9; ++k) {
        // Band k runs from hour 2k+1 to 2k+2: k 0 gives 01:00:00 to 02:00:00, k 8 gives 17:00:00
        // to 18:00:00; the zero pad is added only while the hour is a single digit.
        const std::string start = (k < 5 ? "0" : "") + std::to_string(2 * k + 1) + ":00:00";
        const std::string stop = (k < 4 ? "0" : "") + std::to_string(2 * k + 2) + ":00:00";
        // Day bits follow the columns as these tests use them: column d answers to bit 1 << (d +
        // 1), so 0x20 is Thursday, column 4.
        List().emplace_back(0x20, start, stop, "00:00:30", "00:15:00");
    }
    // Tuesday: the first interval lies inside the second.
    List().emplace_back(0x08, "06:00:00", "12:00:00", "00:00:30", "00:15:00");
    List().emplace_back(0x08, "04:00:00", "14:00:00", "00:00:30", "00:15:00");
    const wxImage image = Paint();

    // x 350, near the right of Thursday's column, away from the centred labels.
    const int x = 4 * kCol + kCol - 5;
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE("interval " + std::to_string(k));
        // y (2k+1) * 12 + 6 is the middle of band k's hour, e.g. y 66 for k 2; the hour after it
        // stays white.
        EXPECT_EQ(ColourAt(image, x, (2 * k + 1) * kRow + 6), ColourName(IntervalColour(k)));
        EXPECT_EQ(ColourAt(image, x, (2 * k + 2) * kRow + 6), ColourName(*wxWHITE));
    }
    // Pins the colour of position 8, so the palette's values and its length are both caught by
    // this test.
    EXPECT_EQ(ColourName(IntervalColour(8)), ColourName(wxColour(207, 71, 0)));
    // x 202 in Tuesday's column at 09:00 lies inside both 06:00 to 12:00 (position 9) and 04:00 to
    // 14:00 (position 10).
    EXPECT_EQ(ColourAt(image, 2 * kCol + 60, 9 * kRow), ColourName(IntervalColour(9)))
        << "the overlap shows the earlier interval";
    // 04:30 and 13:30 lie outside the inner interval, so only the outer band shows there.
    EXPECT_EQ(ColourAt(image, 2 * kCol + 60, 4 * kRow + 6), ColourName(IntervalColour(10)));
    EXPECT_EQ(ColourAt(image, 2 * kCol + 60, 13 * kRow + 6), ColourName(IntervalColour(10)));
}

TEST_F(WeekViewTest, LabelsOnABandReadInBlackOrWhiteWhicheverContrastsMore) {
    for (std::size_t k = 0; k < palette::kIntervalColourCount; ++k) {
        SCOPED_TRACE("colour " + std::to_string(k));
        // Intervals without a day are not drawn: the band of position k covers every label.
        List().assign(k, TN3Interval(0x00, "00:00:00", "00:00:00", "00:00:30", "00:15:00"));
        // 0xFE sets the bits of all seven columns; 00:00 to 23:00 covers the labels at hours 0 and
        // 12 checked below.
        List().emplace_back(0xFE, "00:00:00", "23:00:00", "00:00:30", "00:15:00");
        const wxImage image = Paint();
        const wxColour ink = style::TextColourOn(IntervalColour(k));
        const wxColour other = ink == *wxWHITE ? *wxBLACK : *wxWHITE;
        for (int hour : {0, 12}) {
            SCOPED_TRACE(hour == 0 ? "Monday" : "12:00");
            const int top = hour * kRow + 1;  // below the block's outline
            // The label's rows: from just below the outline to a little more than one hour below
            // it.
            const int bottom = top + kRow + 2;
            // Monday's column less its outlines: the chosen ink must appear there and the other of
            // black and white must not.
            EXPECT_FALSE(InkPixels(image, ink, kCol + 2, top, 2 * kCol - 2, bottom).IsEmpty());
            EXPECT_TRUE(InkPixels(image, other, kCol + 2, top, 2 * kCol - 2, bottom).IsEmpty());
        }
    }
}

TEST_F(WeekViewTest, EveryPartOfALabelReadsOverWhatLiesUnderIt) {
    const wxColour white = *wxWHITE;
    // Four intervals without a day, never drawn: the next one takes the dark red of position 4,
    // on which only white reads.
    const auto after_four_undrawn = [](const TN3Interval& band) {
        // Four dayless intervals push the appended band to position 4.
        std::vector<TN3Interval> list(4, TN3Interval(0x00, "00:00:00", "00:00:00", "00:00:30", "00:15:00"));
        list.push_back(band);
        return list;
    };
    struct Case {
        const char* name;
        std::vector<TN3Interval> intervals;
        int column, hour;  // the label
    };
    const Case cases[] = {
        {"4:00 over a band's upper edge", {TN3Interval(0x04, "04:30:00", "10:00:00", "00:00:30", "00:15:00")}, 1, 4},
        {"4:00 over a dark band's lower edge",
         after_four_undrawn(TN3Interval(0x04, "01:00:00", "04:30:00", "00:00:30", "00:15:00")), 1, 4},
        {"4:00 where a dark and a light band meet",
         {TN3Interval(0x04, "04:30:00", "08:00:00", "00:00:30", "00:15:00"),
          TN3Interval(0x04, "02:00:00", "04:30:00", "00:00:30", "00:15:00")}, 1, 4},
        {"a day name over a dark band's lower edge",
         after_four_undrawn(TN3Interval(0x02, "00:00:00", "00:35:00", "00:00:30", "00:15:00")), 0, 0},
    };
    const int text_height = view->GetTextExtent("Wednesday").y;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Where the label's letters are: its dark pixels with no band painted.
        List().clear();
        // Painted with no intervals, dark pixels are exactly the letters and the grid's outlines;
        // the outlines are excluded by the loops below.
        const wxImage plain = Paint();
        List() = c.intervals;
        const wxImage banded = Paint();  // also renews the bands' rectangles

        const int x0 = c.column * kCol, y_top = c.hour * kRow;
        // Per colour under the letters: letter pixels, and those that stand out at 3:1.
        std::map<std::string, std::pair<int, int>> parts;
        // Rows y_top + 1 to y_top + text_height and the column's interior: the label's area.
        for (int y = y_top + 1; y <= y_top + text_height; ++y) {
            for (int x = x0 + 1; x < x0 + kCol; ++x) {
                if (!IsDark(plain, x, y)) continue;
                // The band painted on top there: the first interval's.
                wxColour under = white;
                // Walks positions from last to first, so the first interval whose painted region
                // holds the pixel is chosen last, matching the band drawn on top.
                for (std::size_t i = List().size(); i-- > 0;)
                    for (const TN3Region& r : List()[i].regions)
                        if (r.x <= x && x < r.x + r.width && r.y <= y && y < r.y + r.height)
                            under = IntervalColour(i);
                const palette::Rgb letter{banded.GetRed(x, y), banded.GetGreen(x, y), banded.GetBlue(x, y)};
                const palette::Rgb ground{under.Red(), under.Green(), under.Blue()};
                // Keyed by the ground's colour name: how many letter pixels lie over it, and how
                // many of them reach a 3:1 contrast against it.
                auto& [letters, readable] = parts[ColourName(under)];
                ++letters;
                if (palette::ContrastRatio(letter, ground) >= 3.0) ++readable;
            }
        }
        // A label lying wholly on one ground would not test an edge.
        EXPECT_GE(parts.size(), 2u) << "the label does not cross an edge";
        for (const auto& [under, count] : parts) {
            SCOPED_TRACE("the part over " + under);
            if (count.first < 5) continue;  // a sliver at an edge
            // At least 80 % must stand out: e.g. 40 letter pixels need 32.
            EXPECT_GE(count.second * 10, count.first * 8)
                << count.second << " of " << count.first << " letter pixels stand out at 3:1";
        }
    }
}

TEST_F(WeekViewTest, AClickOpensTheFirstIntervalHitThere) {
    List() = {
        TN3Interval(0x08, "06:00:00", "12:00:00", "00:00:30", "00:15:00"),  // inside the next
        TN3Interval(0x08, "04:00:00", "14:00:00", "00:00:40", "00:16:00"),
        TN3Interval(0x02, "08:00:00", "10:00:00", "00:00:50", "00:17:00"),  // beside the next
        TN3Interval(0x04, "08:00:00", "10:00:00", "00:01:00", "00:18:00"),
        TN3Interval(0x80, "22:00:00", "02:00:00", "00:01:10", "00:19:00"),  // past midnight
        TN3Interval(0x00, "08:00:00", "10:00:00", "00:01:20", "00:20:00"),  // no day
    };
    struct Case { const char* name; int x, y; int expected; };
    // Position 4 runs 22:00 to 02:00 on Saturday and wraps into Sunday's first hours; position 5
    // has no day and can never be hit.
    const Case cases[] = {
        {"overlap", 2 * kCol + 30, 8 * kRow, 0},
        {"outer band only", 2 * kCol + 30, 13 * kRow, 1},
        {"shared column edge", kCol, 9 * kRow, 2},
        {"Monday side", kCol + 1, 9 * kRow, 3},
        {"Saturday before midnight", 6 * kCol + 30, 23 * kRow, 4},
        {"Sunday after midnight", 30, kRow, 4},
        {"empty grid", 4 * kCol + 30, 12 * kRow, -1},
        {"beyond the grid", 7 * kCol + 2, 9 * kRow, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Painted again before each click, as the click is tested against the rectangles of the
        // last paint.
        Paint();
        if (c.expected < 0) {
            ClickAt(view, c.x, c.y);  // a dialog here would fail the test
            continue;
        }
        const TN3Interval& interval = List()[c.expected];
        // Cancelling must leave the list as it was, checked after the loop.
        const IntervalValues shown = ClickAndAnswer(c.x, c.y, TarnelFeeder3IntervalDialog::kCancelled);
        EXPECT_EQ(Describe(shown), Describe(interval));
    }
    EXPECT_EQ(List().size(), 6u);
    // Opening and cancelling the dialog does not mark the program unsaved.
    EXPECT_FALSE(SaveEnabled());
}

// The band under the pointer tells its interval and the feeds of each of its days in a
// tooltip; the first interval answers where bands overlap, as a click does.
TEST_F(WeekViewTest, TheBandUnderThePointerSaysWhatItFeeds) {
    List() = {
        TN3Interval(0x08, "06:00:00", "12:00:00", "00:00:30", "00:15:00"),
        TN3Interval(0x08, "04:00:00", "14:00:00", "00:00:40", "00:16:00"),
    };
    Paint();
    const struct {
        const char* name;
        int x, y;
        const char* tip;
    } cases[] = {
        {"overlap", 2 * kCol + 30, 8 * kRow,
         "Tuesday, 06:00:00 to 12:00:00, every 00:15:00 for 00:00:30\nAbout 24 feeds, 12 minutes a day"},
        {"outer band only", 2 * kCol + 30, 13 * kRow,
         "Tuesday, 04:00:00 to 14:00:00, every 00:16:00 for 00:00:40\n38 feeds, 25 minutes 20 seconds a day"},
        {"empty grid", 4 * kCol + 30, 12 * kRow, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A motion event sent straight to the view, without a real pointer; the tooltip is read
        // back at once.
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetEventObject(view);
        motion.SetPosition(wxPoint(c.x, c.y));
        view->ProcessWindowEvent(motion);
        // Over an empty cell the tooltip text is empty.
        EXPECT_EQ(view->GetToolTipText().utf8_string(), c.tip);
    }
}

TEST_F(WeekViewTest, ModifySetsTheAcceptedValuesInPlace) {
    List() = {
        TN3Interval(0x08, "06:00:00", "12:00:00", "00:00:30", "00:15:00"),
        TN3Interval(0x10, "06:00:00", "12:00:00", "00:00:40", "00:16:00"),
    };
    Paint();
    // Fields in the dialog's order: days, start, stop, on time, off time; 0x14 sets Monday and
    // Wednesday, 1.5 h becomes 01:30:00, 2 min becomes every 00:02:00.
    const IntervalValues typed{0x14, "7:00:00", "1.5 h", "30 s", "2 min"};
    // Wednesday at 08:00 hits only position 1 (0x10), so that one is replaced while position 0 is
    // left alone.
    ClickAndAnswer(3 * kCol + 30, 8 * kRow, TarnelFeeder3IntervalDialog::kAccepted, &typed);
    EXPECT_EQ(Describe(List()), (std::vector<std::string>{
                                    "0x08 06:00:00-12:00:00 every 00:15:00 for 00:00:30",
                                    "0x14 07:00:00-01:30:00 every 00:02:00 for 00:00:30",
                                }));
    EXPECT_EQ(List()[1].on.time_ms, 30000u) << "30 s is stored as typed";
    EXPECT_EQ(List()[1].off.time_ms, 120000u);
    EXPECT_TRUE(SaveEnabled());

    // The next paint draws the new days and hours: from 07:00 on Monday and Wednesday.
    const wxImage image = Paint();
    // 07:30 on Monday and Wednesday now shows colour 1, and 06:30 is white, as the old 06:00 start
    // is gone.
    EXPECT_EQ(ColourAt(image, kCol + 60, 7 * kRow + 6), ColourName(IntervalColour(1)));
    EXPECT_EQ(ColourAt(image, 3 * kCol + 60, 7 * kRow + 6), ColourName(IntervalColour(1)));
    EXPECT_EQ(ColourAt(image, 3 * kCol + 60, 6 * kRow + 6), ColourName(*wxWHITE));
}

TEST_F(WeekViewTest, DeleteShiftsTheColoursOfLaterIntervals) {
    List() = {
        TN3Interval(0x02, "06:00:00", "12:00:00", "00:00:30", "00:15:00"),
        TN3Interval(0x04, "06:00:00", "12:00:00", "00:00:40", "00:16:00"),
        TN3Interval(0x08, "06:00:00", "12:00:00", "00:00:50", "00:17:00"),
    };
    const int y = 9 * kRow + 6;
    wxImage image = Paint();
    // Tuesday's band is position 2 before the delete.
    EXPECT_EQ(ColourAt(image, 2 * kCol + 60, y), ColourName(IntervalColour(2)));

    // Monday at 09:30 hits only position 1, which the dialog's answer deletes.
    ClickAndAnswer(kCol + 30, y, TarnelFeeder3IntervalDialog::kDeleted);
    EXPECT_EQ(Describe(List()), (std::vector<std::string>{
                                    "0x02 06:00:00-12:00:00 every 00:15:00 for 00:00:30",
                                    "0x08 06:00:00-12:00:00 every 00:17:00 for 00:00:50",
                                }));
    EXPECT_TRUE(SaveEnabled());
    image = Paint();
    EXPECT_EQ(ColourAt(image, kCol + 60, y), ColourName(*wxWHITE));
    // Tuesday's interval moved to position 1 and takes its colour.
    EXPECT_EQ(ColourAt(image, 2 * kCol + 60, y), ColourName(IntervalColour(1)));
}

TEST_F(WeekViewTest, CancelChangesNothingAndKeepsTheSaveState) {
    List() = {TN3Interval(0x02, "06:00:00", "12:00:00", "00:00:30", "00:15:00")};
    const IntervalValues typed{0x80, "01:00:00", "02:00:00", "00:00:10", "00:01:00"};
    for (bool unsaved : {false, true}) {
        // Both the dialog's own cancel result and the standard cancel id must change nothing.
        for (int result : {int(TarnelFeeder3IntervalDialog::kCancelled), int(wxID_CANCEL)}) {
            SCOPED_TRACE(std::string(unsaved ? "unsaved" : "saved") + ", result " + std::to_string(result));
            // Set before each round, so the check below shows cancel keeps whichever state it
            // found.
            panel->SetSaveStatus(unsaved);
            Paint();
            // The typed values would change every field if they were kept.
            ClickAndAnswer(30, 8 * kRow, result, &typed);
            EXPECT_EQ(Describe(List()), std::vector<std::string>{
                                            "0x02 06:00:00-12:00:00 every 00:15:00 for 00:00:30"});
            EXPECT_EQ(SaveEnabled(), unsaved);
        }
    }
}

}  // namespace
