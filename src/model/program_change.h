#pragma once
// The changes a user makes to a program, each with what it was before and after, so that it
// can be taken back and made again: a Simple field's committed text, the Simple program type,
// and an interval added, modified or deleted. Each change also names itself for the Edit menu.

#include "model/simple_program.h"
#include "model/tn3_interval.h"

#include <cstddef>
#include <string>
#include <vector>

// The field's text in texts.
std::string& SimpleFieldText(SimpleProgramTexts& texts, SimpleField field);
const std::string& SimpleFieldText(const SimpleProgramTexts& texts, SimpleField field);

// A Simple field left (or Enter pressed) with a text other than the one it had: before is the
// text it had, after the text it was left with (normalised when it was valid).
struct SimpleFieldChange {
    SimpleField field = SimpleField::kTestRun;
    std::string before, after;
};
// "Change Feed Every", after the label of the field.
std::string ChangeName(const SimpleFieldChange& change);

// Another program type chosen; before and after are SimpleProgramTypes.
struct SimpleTypeChange {
    int before = kTimingProgram;
    int after = kTimingProgram;
};
std::string ChangeName(const SimpleTypeChange& change);  // "Change Program Type"

enum class IntervalEdit { kAdd, kModify, kDelete };

// One interval added at the end of the list, modified at its place, or deleted from its place.
// before is the interval as it was (modify, delete), after as it became (add, modify).
struct IntervalChange {
    IntervalEdit edit = IntervalEdit::kAdd;
    std::size_t index = 0;
    TN3Interval before{0, "", "", "", ""};
    TN3Interval after{0, "", "", "", ""};
};
// "Add Interval", "Modify Interval" or "Delete Interval".
std::string ChangeName(const IntervalChange& change);

// Whether two intervals are the same interval of a program (days, times, validity); the
// rectangles they were last drawn in do not count.
bool SameInterval(const TN3Interval& a, const TN3Interval& b);
// Whether applying change would leave intervals as they are: a modify to the same values.
bool ChangesNothing(const IntervalChange& change);

// Makes change in intervals, or takes it back. The list must be as the change found it (for
// ApplyIntervalChange) or as the change left it (for RevertIntervalChange); an index past the
// list's end changes nothing. Returns the list position the change concerns now, kept within
// the list (0 when the list is empty).
std::size_t ApplyIntervalChange(std::vector<TN3Interval>& intervals, const IntervalChange& change);
std::size_t RevertIntervalChange(std::vector<TN3Interval>& intervals, const IntervalChange& change);
