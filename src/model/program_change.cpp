/*
 * Maps Simple fields to their texts and names each change for the Edit menu, then makes and takes
 * back interval changes on a list. Apply and revert mirror each other: an add inserts after and
 * its revert erases at the same index; a delete erases and its revert inserts before; a modify
 * replaces with after or before. The list helpers bound every index, so an index out of range
 * appends or does nothing, and WithinList clamps the returned position.
 */
#include "model/program_change.h"

#include "model/translation.h"

#include <algorithm>
#include <cstddef>

std::string& SimpleFieldText(SimpleProgramTexts& texts, SimpleField field) {
    switch (field) {
        case SimpleField::kTestRun: return texts.test_run;
        case SimpleField::kPause: return texts.pause;
        case SimpleField::kFeedFrom: return texts.feed_from;
        case SimpleField::kFeedUntil: return texts.feed_until;
        case SimpleField::kFeedEvery: return texts.feed_every;
        case SimpleField::kFeedFor: return texts.feed_for;
    }
    return texts.test_run;  // not reached: every field is named above
}

const std::string& SimpleFieldText(const SimpleProgramTexts& texts, SimpleField field) {
    // Reuses the mutable overload by casting away const; the result is only read, because it is
    // bound to a const reference.
    return SimpleFieldText(const_cast<SimpleProgramTexts&>(texts), field);
}

std::string ChangeName(const SimpleFieldChange& change) {
    // The field's label as the editor shows it, in the title case of a menu item.
    // TRANSLATORS: the names of changes, shown after "Undo" and "Redo" in the Edit menu.
    switch (change.field) {
        case SimpleField::kTestRun: return Tr("Change Test Run Duration");
        case SimpleField::kPause: return Tr("Change Pause Duration");
        case SimpleField::kFeedFrom: return Tr("Change Feed From");
        case SimpleField::kFeedUntil: return Tr("Change Feed Until");
        case SimpleField::kFeedEvery: return Tr("Change Feed Every");
        case SimpleField::kFeedFor: return Tr("Change Feed For");
    }
    return Tr("Change Field");  // not reached
}

std::string ChangeName(const SimpleTypeChange&) { return Tr("Change Program Type"); }

std::string ChangeName(const IntervalChange& change) {
    switch (change.edit) {
        case IntervalEdit::kAdd: return Tr("Add Interval");
        case IntervalEdit::kModify: return Tr("Modify Interval");
        case IntervalEdit::kDelete: return Tr("Delete Interval");
    }
    return Tr("Change Interval");  // not reached
}

namespace {
// Two times count as equal when their validity, milliseconds and day mask all agree.
bool SameValue(const TimeText& a, const TimeText& b) {
    return a.valid == b.valid && a.time_ms == b.time_ms && a.day_mask == b.day_mask;
}

// Example: deleting index 2 of three intervals leaves two, and min(2, 1) gives 1, the new last
// item; an empty list gives 0.
std::size_t WithinList(const std::vector<TN3Interval>& intervals, std::size_t index) {
    return intervals.empty() ? 0 : std::min(index, intervals.size() - 1);
}

void Insert(std::vector<TN3Interval>& intervals, std::size_t index, const TN3Interval& interval) {
    // An index past the end is clamped to the size, so the interval is appended: index 5 on a list
    // of three inserts at 3.
    intervals.insert(intervals.begin() + static_cast<std::ptrdiff_t>(std::min(index, intervals.size())),
                     interval);
}

void Erase(std::vector<TN3Interval>& intervals, std::size_t index) {
    if (index < intervals.size()) intervals.erase(intervals.begin() + static_cast<std::ptrdiff_t>(index));
}

void Replace(std::vector<TN3Interval>& intervals, std::size_t index, const TN3Interval& interval) {
    if (index < intervals.size()) intervals[index] = interval;
}
}  // namespace

bool SameInterval(const TN3Interval& a, const TN3Interval& b) {
    return SameValue(a.start, b.start) && SameValue(a.stop, b.stop) && SameValue(a.on, b.on) &&
           SameValue(a.off, b.off);
}

// An add or a delete always changes the list's length, so only a modify can leave it as it was.
bool ChangesNothing(const IntervalChange& change) {
    return change.edit == IntervalEdit::kModify && SameInterval(change.before, change.after);
}

std::size_t ApplyIntervalChange(std::vector<TN3Interval>& intervals, const IntervalChange& change) {
    switch (change.edit) {
        case IntervalEdit::kAdd:
            Insert(intervals, change.index, change.after);
            break;
        case IntervalEdit::kModify:
            Replace(intervals, change.index, change.after);
            break;
        case IntervalEdit::kDelete:
            Erase(intervals, change.index);
            break;
    }
    return WithinList(intervals, change.index);
}

// This relies on the list being as the change left it: undoing an add erases the item at the index
// where it was inserted.
std::size_t RevertIntervalChange(std::vector<TN3Interval>& intervals, const IntervalChange& change) {
    switch (change.edit) {
        case IntervalEdit::kAdd:
            Erase(intervals, change.index);
            break;
        case IntervalEdit::kModify:
            Replace(intervals, change.index, change.before);
            break;
        case IntervalEdit::kDelete:
            Insert(intervals, change.index, change.before);
            break;
    }
    return WithinList(intervals, change.index);
}
