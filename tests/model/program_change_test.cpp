// The program changes that undo and redo take back and make again: each change made and taken
// back leaves the interval list exactly as before, at the same place in the order.

#include "model/program_change.h"

#include "support/program_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The three intervals differ in days and times, so Describe tells each apart in the lists compared
// below.
const TN3Interval kMorning(0x14, "06:00:00", "09:00:00", "00:00:30", "00:15:00");
const TN3Interval kEvening(0x80, "18:00:00", "21:00:00", "00:01:00", "01:00:00");
const TN3Interval kNight(0xFE, "23:00:00", "02:00:00", "00:00:10", "00:30:00");

// Each case applies one change to the two-interval list, takes it back, then applies it again. The
// returned position is where the edited place ends up. Deleting the last of two returns 0, the new
// last index, and taking back an add at index 2 returns 1.
TEST(ProgramChange, EachIntervalChangeMadeAndTakenBackRestoresTheList) {
    struct Case {
        const char* name;
        IntervalChange change;
        std::vector<std::string> after;
        std::size_t position_after, position_back;
    };
    const std::vector<TN3Interval> start{kMorning, kEvening};
    const Case cases[] = {
        {"add at the end", {IntervalEdit::kAdd, 2, kNight, kNight},
         {Describe(kMorning), Describe(kEvening), Describe(kNight)}, 2, 1},
        {"modify the first", {IntervalEdit::kModify, 0, kMorning, kNight},
         {Describe(kNight), Describe(kEvening)}, 0, 0},
        {"delete the first, the second moves up", {IntervalEdit::kDelete, 0, kMorning, kMorning},
         {Describe(kEvening)}, 0, 0},
        {"delete the last", {IntervalEdit::kDelete, 1, kEvening, kEvening},
         {Describe(kMorning)}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TN3Interval> list = start;
        EXPECT_EQ(ApplyIntervalChange(list, c.change), c.position_after);
        EXPECT_EQ(Describe(list), c.after);
        EXPECT_EQ(RevertIntervalChange(list, c.change), c.position_back);
        EXPECT_EQ(Describe(list), Describe(start));
        // Made again after being taken back: the same list as the first time.
        ApplyIntervalChange(list, c.change);
        EXPECT_EQ(Describe(list), c.after);
    }
}

// An index past the list, as with a delete at 5 or a modify at 1 in a one-item list, returns 0 and
// leaves the list alone. Taking back an add on an empty list does the same.
TEST(ProgramChange, AChangeThatDoesNotFitTheListChangesNothing) {
    std::vector<TN3Interval> list{kMorning};
    EXPECT_EQ(ApplyIntervalChange(list, {IntervalEdit::kDelete, 5, kEvening, kEvening}), 0u);
    EXPECT_EQ(ApplyIntervalChange(list, {IntervalEdit::kModify, 1, kEvening, kNight}), 0u);
    EXPECT_EQ(Describe(list), std::vector<std::string>{Describe(kMorning)});
    std::vector<TN3Interval> empty;
    EXPECT_EQ(RevertIntervalChange(empty, {IntervalEdit::kAdd, 0, kNight, kNight}), 0u);
    EXPECT_TRUE(empty.empty());
}

// Only a modify whose new interval has the same days and the same texts counts as empty. Here add
// and delete count as changes even with identical values.
TEST(ProgramChange, OnlyAModifyToTheSameValuesChangesNothing) {
    TN3Interval drawn = kMorning;
    drawn.GenRegions(497, 288);  // the rectangles of a paint do not make another interval
    EXPECT_TRUE(ChangesNothing({IntervalEdit::kModify, 0, kMorning, drawn}));
    EXPECT_FALSE(ChangesNothing({IntervalEdit::kModify, 0, kMorning, kEvening}));
    // The same times on other days, and a value that became invalid, are changes.
    EXPECT_FALSE(ChangesNothing(
        {IntervalEdit::kModify, 0, kMorning, TN3Interval(0x16, "06:00:00", "09:00:00", "00:00:30", "00:15:00")}));
    EXPECT_FALSE(ChangesNothing(
        {IntervalEdit::kModify, 0, kMorning, TN3Interval(0x14, "06:00:00", "09:00:00", "30 s", "00:15:00")}));
    EXPECT_FALSE(ChangesNothing({IntervalEdit::kAdd, 0, kMorning, kMorning}));
    EXPECT_FALSE(ChangesNothing({IntervalEdit::kDelete, 0, kMorning, kMorning}));
}

// Each change kind maps to the label the Edit menu shows for it.
TEST(ProgramChange, NamesSayWhatChangedAsTheEditMenuShowsIt) {
    const std::pair<SimpleField, const char*> fields[] = {
        {SimpleField::kTestRun, "Change Test Run Duration"}, {SimpleField::kPause, "Change Pause Duration"},
        {SimpleField::kFeedFrom, "Change Feed From"},        {SimpleField::kFeedUntil, "Change Feed Until"},
        {SimpleField::kFeedEvery, "Change Feed Every"},      {SimpleField::kFeedFor, "Change Feed For"}};
    // Only the field decides the name; the two texts do not appear in it.
    for (const auto& [field, name] : fields) EXPECT_EQ(ChangeName(SimpleFieldChange{field, "a", "b"}), name);
    EXPECT_EQ(ChangeName(SimpleTypeChange{kTimingProgram, kPauseProgram}), "Change Program Type");
    EXPECT_EQ(ChangeName(IntervalChange{IntervalEdit::kAdd, 0, kMorning, kMorning}), "Add Interval");
    EXPECT_EQ(ChangeName(IntervalChange{IntervalEdit::kModify, 0, kMorning, kNight}), "Modify Interval");
    EXPECT_EQ(ChangeName(IntervalChange{IntervalEdit::kDelete, 0, kMorning, kMorning}), "Delete Interval");
}

// SimpleFieldText returns a reference to the member, so assigning through it writes that field
// alone. Walking kSimpleFields with marks a to f and reading the fields back in struct order
// checks two things: that each field maps to its own member, and that kSimpleFields lists them
// with test run first and feed for last.
TEST(ProgramChange, SimpleFieldTextReachesEachFieldByItself) {
    SimpleProgramTexts texts;
    char mark = 'a';
    for (SimpleField field : kSimpleFields) SimpleFieldText(texts, field) = std::string(1, mark++);
    EXPECT_EQ(texts.test_run + texts.pause + texts.feed_from + texts.feed_until + texts.feed_every +
                  texts.feed_for,
              "abcdef");
    // The cast selects the const overload, which must reach the same member.
    EXPECT_EQ(SimpleFieldText(static_cast<const SimpleProgramTexts&>(texts), SimpleField::kFeedEvery), "e");
}

}  // namespace
